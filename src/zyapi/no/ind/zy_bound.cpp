// Boundaries: creating one from a chain of curves, points and edges,
// counting the boundaries of an object and reading a boundary's data.  The
// host's boundary service checks that the members join.
#include <cmath>

#include "host/bound/bound.h"
#include "host/curve/curve.h"
#include "host/display/view_store.h"
#include "host/part/part.h"
#include "host/update/update.h"
#include "zy_bound.h"
#include "zy_frame.h"

namespace {

constexpr int bound_null_boundary = 630035;

// A member the family accepts: a line, arc, conic, spline, point, or an
// object of type 70 that is an edge (subtype 3), of the work part.
bool bound_member_kind_ok(tag_t object, bool* is_point) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    *is_point = false;
    if (!o || o->OwningPart() != CONTEXT_ask_work_part()) return false;
    switch (o->EntityType()) {
        case 2: *is_point = true; return true;
        case 3: case 5: case 6: case 9: return true;
        case 70: return o->EntitySubtype() == 3;
        default: return false;
    }
}

}  // namespace

ZY_API(cpe) int ZY_BOUND_create_boundary(int type, zy_tag_t view, ZY_BOUND_tolerance_t tolerance, int count,
                                         const ZY_BOUND_object_t* objects, zy_tag_t* boundary) {
    ZY_TRACE("ZY_BOUND_create_boundary");
    ZY_CHECK_INIT();
    if (boundary) *boundary = NULL_TAG;
    if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(type == 0 || type == 1, 1);
    if (view != NULL_TAG) {
        TRX::OM::Object* v = TAG_ask_pointer_of_tag(view);
        ZY_CHECK_ARG(v && v->EntityType() == VIEW_entity_type, 2);
    }
    ZY_CHECK_ARG(tolerance.type == 0 ||
                     (tolerance.type == 1 && tolerance.value_a >= 0 && tolerance.value_b >= 0 &&
                      std::isfinite(tolerance.value_a) && std::isfinite(tolerance.value_b)),
                 3);
    ZY_CHECK_ARG(count > 0, 4);
    ZY_CHECK_ARG(boundary != nullptr, 6);
    ZY_CHECK_ARG(objects != nullptr, 5);
    // Every member is looked at; two points in a row are refused.
    bool bad = false;
    int points_in_row = 0;
    for (int i = 0; i < count; ++i) {
        bool is_point = false;
        if (!bound_member_kind_ok(objects[i].object, &is_point)) bad = true;
        points_in_row = is_point ? points_in_row + 1 : 0;
        if (points_in_row >= 2) bad = true;
    }
    ZY_CHECK_ARG(!bad, 5);
    ZY_TRY {
        *boundary = BOUND_create_boundary(type, view, tolerance, count, objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BOUND_ask_number_of_boundaries(zy_tag_t object, int* count) {
    ZY_TRACE("ZY_BOUND_ask_number_of_boundaries");
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        int n = 0;
        for (tag_t b : BOUND_ask_boundaries_of(object))
            if (!UPDATE_is_logged_for_deletion(b)) ++n;
        *count = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BOUND_ask_boundary_data(zy_tag_t boundary, ZY_BOUND_all_data_t* data) {
    ZY_TRACE("ZY_BOUND_ask_boundary_data");
    ZY_CHECK_INIT();
    if (boundary == NULL_TAG) return bound_null_boundary;
    TRX::OM::Object* b = TAG_ask_pointer_of_tag(boundary);
    ZY_CHECK_ARG(b && b->EntityType() == BOUND_type, 1);
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        BOUND_ask_boundary_data(boundary, data);
        return 0;
    }
    ZY_CATCH;
}
