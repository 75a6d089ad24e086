// The deviation of adjacent edges: gaps and kinks where edges meet.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl_geo.h"
#include "zy_modl_topo_internal.h"

namespace {

constexpr int devchk_ERR_no_count = 674026;

struct DevchkEnd {
    double point[3];
    double tangent[3];  // pointing away from the edge, along its run out of this end
};

// The two ends of an edge's curve with the directions leaving them.
void devchk_ends(const KN::Curve& c, DevchkEnd ends[2]) {
    const KN::Range r = KN::ask_range(c);
    double v[6];
    KN::evaluate(c, r.start, 1, v);
    std::memcpy(ends[0].point, v, 3 * sizeof(double));
    for (int k = 0; k < 3; ++k) ends[0].tangent[k] = -v[3 + k];
    KN::evaluate(c, r.end, 1, v);
    std::memcpy(ends[1].point, v, 3 * sizeof(double));
    std::memcpy(ends[1].tangent, v + 3, 3 * sizeof(double));
}

double devchk_dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The angle (degrees) between the run into one end and the run out of
// the other: 0 where the edges continue straight.
double devchk_kink(const double into[3], const double out[3]) {
    const double a[3] = {-into[0], -into[1], -into[2]};
    const double x[3] = {a[1] * out[2] - a[2] * out[1], a[2] * out[0] - a[0] * out[2], a[0] * out[1] - a[1] * out[0]};
    const double s = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    const double c = a[0] * out[0] + a[1] * out[1] + a[2] * out[2];
    return std::atan2(s, c) * 57.29577951308232;
}

}  // namespace

// Mended: with no address for the record count, 674026 before the check runs.
ZY_API(cpe) int ZY_MODL_devchk_adjacent_edges(int num_edges, zy_tag_t* edges, double tolerances[2], int option,
                                              int* num_records, ZY_MODL_edge_deviation_t** records) {
    ZY_TRACE("ZY_MODL_devchk_adjacent_edges");
    ZY_CHECK_INIT();
    if (num_edges <= 0) return 1;
    if (!num_records) return devchk_ERR_no_count;
    *num_records = 0;
    ZY_CHECK_ARG(edges != nullptr, 2);
    ZY_CHECK_ARG(tolerances != nullptr, 3);
    ZY_CHECK_ARG(records != nullptr, 6);
    ZY_TRY {
        *records = nullptr;
        const double gap_tol = tolerances[0] > 0 ? tolerances[0] : KN_distance_tolerance;
        const double angle_tol = tolerances[1] > 0 ? tolerances[1] : 0.5;
        std::vector<std::vector<DevchkEnd>> ends;
        for (int i = 0; i < num_edges; ++i) {
            if (!zy::topo::is_solid(edges[i], 3)) return zy::topo::ERR_not_edge;
            std::vector<DevchkEnd> e(2);
            devchk_ends(CURVE_ask_kernel_curve(edges[i]), e.data());
            ends.push_back(e);
        }
        std::vector<ZY_MODL_edge_deviation_t> found;
        for (int i = 0; i < num_edges; ++i)
            for (int j = i + 1; j < num_edges; ++j) {
                // The nearest pair of ends; the edges are adjacent when it
                // lies within ten times the distance tolerance.
                int bi = 0, bj = 0;
                double best = HUGE_VAL;
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b) {
                        const double d = devchk_dist(ends[i][a].point, ends[j][b].point);
                        if (d < best) best = d, bi = a, bj = b;
                    }
                if (best > 10 * gap_tol) continue;
                const DevchkEnd &p = ends[i][bi], &q = ends[j][bj];
                const double kink = devchk_kink(p.tangent, q.tangent);
                int kind = 0;
                if (best > gap_tol) kind = 1;
                else if (option == 1 && kink > angle_tol) kind = 2;
                if (!kind) continue;
                ZY_MODL_edge_deviation_t r{};
                r.item_1 = int(edges[i]);
                r.item_2 = int(edges[j]);
                std::memcpy(r.reals_1, p.point, 3 * sizeof(double));
                std::memcpy(r.reals_1 + 3, q.point, 3 * sizeof(double));
                r.item_3 = kind;
                r.reals_2[0] = best;
                r.reals_2[1] = kink;
                std::memcpy(r.reals_2 + 2, p.tangent, 3 * sizeof(double));
                std::memcpy(r.reals_2 + 5, q.tangent, 3 * sizeof(double));
                found.push_back(r);
            }
        if (!found.empty()) {
            auto* out = static_cast<ZY_MODL_edge_deviation_t*>(SM_alloc(found.size() * sizeof(ZY_MODL_edge_deviation_t)));
            std::memcpy(out, found.data(), found.size() * sizeof(ZY_MODL_edge_deviation_t));
            *records = out;
        }
        *num_records = int(found.size());
        return 0;
    }
    ZY_CATCH;
}
