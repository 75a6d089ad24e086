// Face normals, face curves, sheet bounding and hollowing.
#include <algorithm>
#include <cmath>

#include "host/kernel/facejoin.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "zw5300.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_surface.h"

namespace {

// Two parameter limits the host takes for equal.
bool zy5407_equal(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

}  // namespace

ZY_API(cpe) int zy5411(const zy_tag_t* face) {
    ZY_LEGACY_VALUE(zy5411, traced, no_init_test, no_handler, not_retiring, -1) {
        const tag_t object = zw5300::modelling_face(face);
        TOPO_entity e;
        if (!object || !TOPO_ask_face(object, &e)) return -1;
        if (!KN::face_rectangular(e.topology, e.index)) return 0;
        zw5300::FaceData d;
        if (!zw5300::read(object, &d)) return 0;
        if (d.kind == zw5300::kKindPlane) return 0;
        // Faces of free-form surfaces are full rectangles only at the
        // surface's own limits.
        if (d.kind == zw5300::kKindBSurface || d.kind == zw5300::kKindOther) {
            double own[4];
            KN::face_surface_bounds(e.topology, e.index, own);
            for (int i = 0; i < 4; ++i)
                if (!zy5407_equal(own[i], d.box[i])) return 0;
        }
        return 1;
    } ZY_LEGACY_END;
}
