// Bodies of the work part split by a plane object, a face or another body.
// The pieces take the bodies' place; a failed split changes nothing.
#include "host/feat/plane_object.h"
#include "host/rm/rm.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int kZy6523BadCutter = 875235;

// The temporary mark around the split: rolled back and removed unless the
// split succeeded, then removed keeping the split.
class Zy6523Mark {
public:
    void set() { CMERR_set_temp_undo_mark(&mark_, "ZYAPI zy6523"); }
    void keep() { ok_ = true; }
    ~Zy6523Mark() {
        if (!mark_) return;
        if (ok_) CMERR_delete_to_mark(mark_, nullptr);
        else CMERR_undo_and_delete_mark(&mark_, nullptr);
    }

private:
    int mark_ = 0;
    bool ok_ = false;
};

}  // namespace

ZY_API(cpe) void zy6523(const zy_tag_t* bodies, const int* body_count, const zy_tag_t* cutter, const int* capacity,
                        int* status, int* result_count, zy_tag_t results[]) {
    if (!status) return zw6500::fail(zy::arg_code(5));
    const bool earliest = zy::at_level(zy::Level::Earliest);
    auto work = [&]() -> int {
        zw6500::start(false);
        *status = 1;
        if (!result_count) return zy::arg_code(6);
        *result_count = 0;
        if (!capacity) return zy::arg_code(4);
        if (!results) return zy::arg_code(7);
        for (int j = 0; j < *capacity; ++j) results[j] = NULL_TAG;
        if (!body_count) return zy::arg_code(2);
        if (*body_count < 1 || *capacity < 1) return zw6500::ERR_count;
        if (!bodies) return zy::arg_code(1);
        if (!cutter) return zy::arg_code(3);
        // What cuts: a face, the solid of a body, or a plane object.
        tag_t face = 0;
        bool by_body = false;
        switch (es0001(cutter)) {
            case zw6500::kBodyType: {
                int n = 0;
                es7034(cutter, &face, &n);
                by_body = !face;
                if (by_body && !zw6500::is_body(*cutter)) return kZy6523BadCutter;
                break;
            }
            case PLANE_object_type: break;
            default: return kZy6523BadCutter;
        }
        static const int tags = KI_list_tags, integers = KI_list_integers, one = 1;
        int body_list = 0, tag_list = 0, code = 0;
        crlist(&tags, &body_list, &code);
        KI_entity_guard keep_bodies(body_list);
        if (zw6500::failed(code)) return code;
        crlist(&integers, &tag_list, &code);
        KI_entity_guard keep_tags(tag_list);
        if (zw6500::failed(code)) return code;
        for (int i = 1; i <= *body_count; ++i) {
            const zy_tag_t body = bodies[i - 1];
            if (!zw6500::is_body(body)) return zw6500::ERR_not_body;
            // The earliest level passes every body on as it is.
            if (!earliest && !zw6500::in_work_part(body)) return zw6500::ERR_not_work_part;
            int kernel = 0;
            es7010_no_occ(&body, &kernel);
            pttgli(&body_list, &i, &one, &kernel, &code);
            if (zw6500::failed(code)) return code;
            ptinli(&tag_list, &i, &one, reinterpret_cast<const int*>(&body), &code);
            if (zw6500::failed(code)) return code;
        }
        Zy6523Mark mark;
        mark.set();
        int output = 0, n = 0;
        if (by_body) {
            int kernel_cutter = 0;
            es7010_no_occ(cutter, &kernel_cutter);
            cm_ftn_split_solid(&body_list, &kernel_cutter, &output, &n, &code);
        } else {
            const tag_t by = face ? face : *cutter;
            pxsplt(&body_list, &tag_list, body_count, &by, &output, &n, &code);
        }
        KI_entity_guard keep_output(output);
        if (code != 0) return code;
        *result_count = n;
        for (int j = 1; j <= n; ++j) {
            tag_t piece = 0;
            if (by_body) {
                int kernel_piece = 0;
                gttgli(&output, &j, &one, &kernel_piece, &code);
                PX_look_checking(kernel_piece, &piece);
            } else {
                gtinli(&output, &j, &one, reinterpret_cast<int*>(&piece), &code);
            }
            if (zw6500::failed(code)) return code;
            if (j <= *capacity) results[j - 1] = piece;
        }
        // The host keeps no temporary marks: the split stays, the mark goes.
        mark.keep();
        return 0;
    };
    if (earliest) {
        ZY_LEGACY_STATUS(zy6523, traced, no_init_test, no_handler, not_retiring, status) {
            return work();
        } ZY_LEGACY_END;
    } else {
        ZY_LEGACY_STATUS(zy6523, traced, no_init_test, handler, not_retiring, status) {
            return work();
        } ZY_LEGACY_END;
    }
}
