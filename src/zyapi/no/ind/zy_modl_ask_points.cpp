// Containment of points in a body, and of parameter points in a face;
// points along a curve.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/sm/sm.h"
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

namespace {

constexpr int ERR_curve_points = 875216;
constexpr int kMaxDepth = 16;  // at most 65537 points

double distance(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The host's point sampling of a curve: points from its start to its end,
// close enough that the curve strays from the chord between neighbours by
// at most `chord`, turns between them by at most `angle` degrees, and
// neighbours lie at most `step` apart; a tolerance of 0 or less is not
// applied, but one of them must be.
struct Sampler {
    KN::Curve curve;
    double chord, angle, step;
    std::vector<double> points;

    void at(double t, double p[3], double d[3]) {
        double v[6];
        KN::evaluate(curve, t, 1, v);
        std::memcpy(p, v, 3 * sizeof(double));
        std::memcpy(d, v + 3, 3 * sizeof(double));
    }
    bool fine(const double* a, const double* da, const double* b, const double* db, const double* m) const {
        if (step > 0 && distance(a, b) > step) return false;
        if (chord > 0) {
            double mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
            if (distance(mid, m) > chord) return false;
        }
        if (angle > 0) {
            const double na = std::sqrt(da[0] * da[0] + da[1] * da[1] + da[2] * da[2]);
            const double nb = std::sqrt(db[0] * db[0] + db[1] * db[1] + db[2] * db[2]);
            if (na > 0 && nb > 0) {
                double c = (da[0] * db[0] + da[1] * db[1] + da[2] * db[2]) / (na * nb);
                c = std::max(-1.0, std::min(1.0, c));
                if (std::acos(c) * 180 / M_PI > angle) return false;
            }
        }
        return true;
    }
    // Points after a up to and including b.
    void span(double ta, const double* a, const double* da, double tb, const double* b, const double* db, int depth) {
        double tm = (ta + tb) / 2, m[3], dm[3];
        at(tm, m, dm);
        if (depth >= kMaxDepth || (depth > 0 && fine(a, da, b, db, m)) ) {
            points.insert(points.end(), b, b + 3);
            return;
        }
        span(ta, a, da, tm, m, dm, depth + 1);
        span(tm, m, dm, tb, b, db, depth + 1);
    }
};

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_curve_points(zy_tag_t curve, double chord, double angle, double step,
                                                          int* count, double** points) {
    ZY_TRACE("ZY_MODL_ask_curve_points");
    ZY_CHECK_ARG(count != nullptr, 5);
    ZY_CHECK_ARG(points != nullptr, 6);
    *count = 0;
    *points = nullptr;
    ZY_TRY {
        if (!(chord > 0 || angle > 0 || step > 0) || !std::isfinite(chord) || !std::isfinite(angle) ||
            !std::isfinite(step))
            return ERR_curve_points;
        Sampler s{CURVE_ask_kernel_curve(curve), chord, angle, step, {}};
        KN::Range r = KN::ask_range(s.curve);
        double a[3], da[3], b[3], db[3];
        s.at(r.start, a, da);
        s.at(r.end, b, db);
        s.points.insert(s.points.end(), a, a + 3);
        s.span(r.start, a, da, r.end, b, db, 0);
        auto* out = static_cast<double*>(SM_alloc(sizeof(double) * s.points.size()));
        std::copy(s.points.begin(), s.points.end(), out);
        *points = out;
        *count = int(s.points.size() / 3);
        return 0;
    }
    ZY_CATCH;
}
