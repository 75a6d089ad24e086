// Face data and face evaluation: the analytic data of a face, the box of
// its surface parameters, and its surface's point, derivatives and normals.
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_topo.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace zy {
namespace topo {
int public_face_type(const KN::SurfaceData& s);

FaceData face_data(const TOPO_entity& e) {
    KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    KN::Entity ent;
    ent.topology = e.topology;
    ent.kind = KN::entity_face;
    ent.index = e.index;
    FaceData out;
    KN::box(ent, nullptr, true, out.box);
    double* p = out.point;
    double* d = out.direction;
    std::memcpy(p, s.point, sizeof out.point);
    std::memcpy(d, s.direction, sizeof out.direction);
    double c[3];
    for (int i = 0; i < 3; ++i) c[i] = (out.box[i] + out.box[3 + i]) * 0.5;
    double r = s.r1;
    double cp[3] = {c[0] - p[0], c[1] - p[1], c[2] - p[2]};
    const double t = cp[0] * d[0] + cp[1] * d[1] + cp[2] * d[2];
    switch (s.kind) {
        case KN::surface_plane:  // the box centre projected into the plane
            for (int i = 0; i < 3; ++i) p[i] = c[i] - t * d[i];
            break;
        case KN::surface_cylinder:
        case KN::surface_torus:  // the axis point nearest the box centre
            for (int i = 0; i < 3; ++i) p[i] += t * d[i];
            break;
        case KN::surface_cone: {  // the radius at the middle of the parameter box
            double v[36];
            KN::face_evaluate(e.topology, e.index, (s.u[0] + s.u[1]) / 2, (s.v[0] + s.v[1]) / 2, 0, v);
            double mp[3] = {v[0] - p[0], v[1] - p[1], v[2] - p[2]};
            const double tm = mp[0] * d[0] + mp[1] * d[1] + mp[2] * d[2];
            for (int i = 0; i < 3; ++i) p[i] += tm * d[i];
            double off[3] = {v[0] - p[0], v[1] - p[1], v[2] - p[2]};
            r = std::sqrt(off[0] * off[0] + off[1] * off[1] + off[2] * off[2]);
            break;
        }
        default: break;
    }
    out.type = public_face_type(s);
    out.radius = r;
    out.rad_data = s.r2;
    out.forward = s.forward;
    return out;
}
}  // namespace topo
}  // namespace zy

namespace {

constexpr int ERR_bad_mode = 875120;

// The kernel face of a face tag (the prototype of an occurrence); raises 875288.
TOPO_entity kernel_face(zy_tag_t face) {
    Context c;
    c.proto = entity_tag(face);
    return face_entity(c);
}

// The derivative order of an evaluation mode, -1 for an unknown mode.
int order_of(int mode) {
    switch (mode) {
        case 0: return 0;
        case 1: case 10: case 11: return 1;
        case 2: return 2;
        case 3: case 33: return 3;
        default: return -1;
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_face_data(zy_tag_t face, int* type, double point[3], double dir[3], double box[6],
                                      double* radius, double* rad_data, int* norm_dir) {
    ZY_TRACE("ZY_MODL_ask_face_data");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(dir != nullptr, 4);
    ZY_CHECK_ARG(box != nullptr, 5);
    ZY_CHECK_ARG(radius != nullptr, 6);
    ZY_CHECK_ARG(rad_data != nullptr, 7);
    ZY_CHECK_ARG(norm_dir != nullptr, 8);
    ZY_TRY {
        const FaceData d = face_data(kernel_face(face));
        *type = d.type;
        std::memcpy(point, d.point, sizeof d.point);
        std::memcpy(dir, d.direction, sizeof d.direction);
        std::memcpy(box, d.box, sizeof d.box);
        *radius = d.radius;
        *rad_data = d.rad_data;
        *norm_dir = d.forward ? 1 : -1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_uv_minmax(zy_tag_t face, double uv_min_max[4]) {
    ZY_TRACE("ZY_MODL_ask_face_uv_minmax");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(uv_min_max != nullptr, 2);
    ZY_TRY {
        TOPO_entity e;
        tag_t proto = entity_tag(face);
        if (!TOPO_ask_face(proto, &e)) return 1;
        KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        uv_min_max[0] = s.u[0];
        uv_min_max[1] = s.u[1];
        uv_min_max[2] = s.v[0];
        uv_min_max[3] = s.v[1];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_evaluate_face(zy_tag_t face, int mode, double parms[2], ZY_MODL_face_eval_t* eval) {
    ZY_TRACE("ZY_MODL_evaluate_face");
    ZY_CHECK_ARG(face != 0, 1);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 3);
    ZY_CHECK_ARG(eval != nullptr, 4);
    ZY_TRY {
        std::memset(eval, 0, sizeof *eval);
        TOPO_entity e = kernel_face(face);
        const int order = order_of(mode);
        double v[36];
        KN::face_evaluate(e.topology, e.index, parms[0], parms[1], order < 0 ? 0 : order, v);
        double* out = &eval->position[0];
        std::memcpy(out, v, sizeof(double) * (order >= 3 ? 33 : order == 2 ? 21 : order == 1 ? 9 : 3));
        if (mode == 10 || mode == 33) std::memcpy(eval->unit_normal, v + 9, sizeof eval->unit_normal);
        if (mode == 11 || mode == 33) std::memcpy(eval->normal, v + 33, sizeof eval->normal);
        if (order >= 2 && mode != 33) std::memset(eval->unit_normal, 0, sizeof eval->unit_normal);
        return order < 0 ? ERR_bad_mode : 0;
    }
    ZY_CATCH;
}
