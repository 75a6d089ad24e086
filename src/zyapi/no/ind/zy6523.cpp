// Bodies of the work part split by a plane object, a face or another body.
// The pieces take the bodies' place; a failed split changes nothing.
#include "host/feat/plane_object.h"
#include "host/rm/rm.h"
#include "zw6500.h"
#include "zw6523.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int kZy6523BadCutter = 875235;

}  // namespace

ZY_API(cpe) void zy6523(const zy_tag_t* bodies, const int* body_count, const zy_tag_t* cutter, const int* capacity,
                        int* status, int* result_count, zy_tag_t results[]) {
    if (!status) return zw6500::fail(zy::arg_code(5));
    const bool earliest = zy::at_level(zy::Level::Earliest);
    auto work = [&]() -> int {
        if (result_count) *result_count = 0;
        if (const int rc = zw6523::start(bodies, body_count, cutter, capacity, result_count, results, status)) return rc;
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
        static const int one = 1;
        zw6523::InputLists lists;
        int code = lists.make();
        if (code != 0) return code;
        const int body_list = lists.bodies(), tag_list = lists.hosts();
        for (int i = 1; i <= *body_count; ++i) {
            const zy_tag_t body = bodies[i - 1];
            if (!zw6500::is_body(body)) return zw6500::ERR_not_body;
            // The earliest level passes every body on as it is.
            if (!earliest && !zw6500::in_work_part(body)) return zw6500::ERR_not_work_part;
            if (const int rc = lists.put(i, body)) return rc;
        }
        zw6523::TempMark mark;
        mark.set("ZYAPI zy6523");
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
