// Bounding boxes of objects: axis-parallel in absolute coordinates, and
// aligned with a coordinate system (the kernel's box, or exact).
#include <cstring>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "zy_frame.h"
#include "zy_modl_topo.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace {

// The frame of a coordinate system (null: the work coordinate system).
bool frame_of(tag_t csys, double origin[3], double rows[9]) {
    if (!csys) {
        csys = WCS_ask_tag();
        if (!csys) return false;
    }
    ES_ask_csys_origin(csys, origin);
    ES_ask_elements_of_matrix(ES_ask_matrix_tag_of_entity(csys), rows);
    return true;
}

// The box of an object in the frame, as corner, directions and extents.
int aligned(zy_tag_t object, zy_tag_t csys, bool expand, bool exact, double corner[3], double* directions,
            double distances[3]) {
    std::memset(corner, 0, sizeof(double) * 3);
    std::memset(directions, 0, sizeof(double) * 9);
    std::memset(distances, 0, sizeof(double) * 3);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return zy::arg_code(1);
    if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
        std::memcpy(corner, p->xyz, sizeof(double) * 3);
        return 0;
    }
    KN::Entity e;
    const bool solid = o->EntityType() == kSolidType;
    if (!entity_of(object, &e)) return zy::arg_code(1);
    double origin[3], r[9];
    if (!frame_of(csys, origin, r)) return solid ? zy::arg_code(2) : zy::arg_code(1);
    std::memcpy(directions, r, sizeof r);
    // Absolute to the frame: q = R (p - o).
    double m[12];
    for (int i = 0; i < 3; ++i) {
        m[4 * i] = r[3 * i];
        m[4 * i + 1] = r[3 * i + 1];
        m[4 * i + 2] = r[3 * i + 2];
        m[4 * i + 3] = -(r[3 * i] * origin[0] + r[3 * i + 1] * origin[1] + r[3 * i + 2] * origin[2]);
    }
    double b[6];
    KN::box(e, m, exact, b);
    if (expand)
        for (int i = 0; i < 3; ++i) {
            b[i] -= 0.1;
            b[3 + i] += 0.1;
        }
    for (int i = 0; i < 3; ++i) distances[i] = b[3 + i] - b[i];
    // The minimum corner back to absolute: p = o + R^T q.
    for (int i = 0; i < 3; ++i)
        corner[i] = origin[i] + r[i] * b[0] + r[3 + i] * b[1] + r[6 + i] * b[2];
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_bounding_box(zy_tag_t object, double box[6]) {
    ZY_TRACE("ZY_MODL_ask_bounding_box");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != 0, 1);
    ZY_CHECK_ARG(box != nullptr, 2);
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        if (!o) return zy::arg_code(1);
        if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
            std::memcpy(box, p->xyz, sizeof(double) * 3);
            std::memcpy(box + 3, p->xyz, sizeof(double) * 3);
            return 0;
        }
        KN::Entity e;
        if (!entity_of(object, &e)) return zy::arg_code(1);
        KN::box(e, nullptr, true, box);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_bounding_box_aligned(zy_tag_t object, zy_tag_t csys, int expand, double corner[3],
                                                 double directions[3][3], double distances[3]) {
    ZY_TRACE("ZY_MODL_ask_bounding_box_aligned");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != 0, 1);
    ZY_CHECK_ARG(corner != nullptr, 3);
    ZY_CHECK_ARG(directions != nullptr, 4);
    ZY_CHECK_ARG(distances != nullptr, 5);
    ZY_TRY {
        return aligned(object, csys, expand != 0, false, corner, &directions[0][0], distances);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_bounding_box_exact(zy_tag_t object, zy_tag_t csys, double corner[3],
                                              double directions[3][3], double distances[3]) {
    ZY_TRACE("ZY_MODL_ask_bounding_box_exact");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != 0, 1);
    ZY_CHECK_ARG(corner != nullptr, 3);
    ZY_CHECK_ARG(directions != nullptr, 4);
    ZY_CHECK_ARG(distances != nullptr, 5);
    ZY_TRY {
        return aligned(object, csys, false, true, corner, &directions[0][0], distances);
    }
    ZY_CATCH;
}
