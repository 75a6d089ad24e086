// Containment of points in a body, and of parameter points in a face.
#include <vector>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "zy_frame.h"
#include "zy_modl_topo.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

ZY_API(cpe) int ZY_MODL_ask_point_containment(double point[3], zy_tag_t body, int* result) {
    ZY_TRACE("ZY_MODL_ask_point_containment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 1);
    ZY_CHECK_ARG(result != nullptr, 3);
    ZY_TRY {
        *result = 0;
        int type = 0, subtype = 0;
        if (!type_of(body, &type, &subtype) || type != kSolidType) return ERR_not_body;
        Context c = context_of(body, "ZY_MODL_ask_point_containment");
        tag_t b = TOPO_ask_body_of(c.proto);
        *result = KN::classify_point(FEAT_ask_body_shape(b ? b : c.proto), point);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_MODL_ask_uv_points_containment(int count, double* u, double* v, zy_tag_t face, int* results) {
    ZY_TRACE("ZY_MODL_ask_uv_points_containment");
    ZY_CHECK_INIT();
    if (count < 0 || !u || !v || !results) return 875179;
    ZY_TRY {
        for (int i = 0; i < count; ++i) results[i] = 0;
        if (!is_solid(face, TOPO_face_subtype)) return ERR_not_face;
        TOPO_entity e;
        if (!TOPO_ask_face(OCC_is_occurrence(face) ? OCC_ask_prototype_of_occ(face) : face, &e)) return ERR_no_kernel;
        for (int i = 0; i < count; ++i) results[i] = KN::face_classify(e.topology, e.index, u[i], v[i]);
        return 0;
    }
    ZY_CATCH;
}
