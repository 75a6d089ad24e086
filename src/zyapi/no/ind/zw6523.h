// Shared parts of the numbered split, section and division (zy6523, zy6524,
// zy6525): their start, their two input lists, their cutting plane, and
// their temporary mark, set around the kernel operation, rolled back and
// removed unless the call succeeded, then removed keeping what was done
// (this host collects no temporary marks left behind).
#pragma once
#include "host/feat/plane_object.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "zw6500.h"

namespace zw6523 {

// Status 1, no results yet (the first `capacity` cleared), then the checks
// of the counts and addresses: 0 to go on, else the status.
inline int start(const zy_tag_t* bodies, const int* body_count, const zy_tag_t* cutter, const int* capacity,
                 const int* result_count, zy_tag_t results[], int* status) {
    zw6500::start(false);
    *status = 1;
    if (!result_count) return zy::arg_code(6);
    if (!capacity) return zy::arg_code(4);
    if (!results) return zy::arg_code(7);
    for (int j = 0; j < *capacity; ++j) results[j] = NULL_TAG;
    if (!body_count) return zy::arg_code(2);
    if (*body_count < 1 || *capacity < 1) return zw6500::ERR_count;
    if (!bodies) return zy::arg_code(1);
    if (!cutter) return zy::arg_code(3);
    return 0;
}

// The two input lists: the bodies' kernel bodies (tags) and host tags
// (integers), at the same positions.
class InputLists {
public:
    // 0, or the code of a list that could not be made.
    int make() {
        static const int tags = KI_list_tags, integers = KI_list_integers;
        int list = 0, code = 0;
        crlist(&tags, &list, &code);
        bodies_.reset(list);
        if (zw6500::failed(code)) return code;
        crlist(&integers, &list, &code);
        hosts_.reset(list);
        return zw6500::failed(code) ? code : 0;
    }
    // Puts a body of the work part at `position`: 0, or the code.
    int put(int position, zy_tag_t body) {
        static const int one = 1;
        int kernel = 0, code = 0;
        const int b = bodies_.get(), h = hosts_.get();
        es7010_no_occ(&body, &kernel);
        pttgli(&b, &position, &one, &kernel, &code);
        if (zw6500::failed(code)) return code;
        ptinli(&h, &position, &one, reinterpret_cast<const int*>(&body), &code);
        return zw6500::failed(code) ? code : 0;
    }
    int bodies() const { return bodies_.get(); }
    int hosts() const { return hosts_.get(); }

private:
    KI_entity_guard bodies_, hosts_;
};

// The cutting plane of the section and the division: a plane object's
// (a surface made for the call, kept by `keep`), or a planar face's (a face
// is its own surface in this host: nothing to copy).  0, or the code: a
// kernel failure, or 875235 for a cutter that is neither.
inline int cutting_surface(const zy_tag_t* cutter, int* surface, KI_entity_guard* keep) {
    constexpr int bad_cutter = 875235, plane_surface = 22;
    switch (es0001(cutter)) {
        case PLANE_object_type: {
            double origin[3], normal[3];
            int code = 0;
            zy5375(cutter, origin, normal);
            pxplsu(origin, normal, surface, &code);
            keep->reset(*surface);
            return zw6500::failed(code) ? code : 0;
        }
        case zw6500::kBodyType: {
            tag_t face = 0;
            int n = 0;
            es7034(cutter, &face, &n);
            if (!face || pxpsus(face) != plane_surface) return bad_cutter;
            static const int surface_option = 1;
            int a = 0, b = 0;
            px_ftn_ask_tags_of_face(&face, &surface_option, &a, &b, surface);
            return 0;
        }
        default: return bad_cutter;
    }
}

class TempMark {
public:
    TempMark() = default;
    void set(const char* name) { CMERR_set_temp_undo_mark(&mark_, name); }
    void keep() { ok_ = true; }
    ~TempMark() {
        if (!mark_) return;
        if (ok_) CMERR_delete_to_mark(mark_, nullptr);
        else CMERR_undo_and_delete_mark(&mark_, nullptr);
    }
    TempMark(const TempMark&) = delete;
    TempMark& operator=(const TempMark&) = delete;

private:
    int mark_ = 0;
    bool ok_ = false;
};

}  // namespace zw6523
