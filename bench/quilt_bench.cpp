// A quilt of a 20 x 20 grid over a cylinder face through the interface
// (ZY_MODL_create_quilt, type 3: the record's checks, the feature made and
// built, its sheet fitted and checked, then deleted) timed against the
// same work done with the kernel directly (the driver's grid evaluated,
// KN::ray_hits for each point, KN::points_bsurface through the hits), in
// turns in one run; the ratio of the fastest runs is printed at the end
// (aim: under 1.5), with the growth as the grid's side doubles (20 x 20 to
// 40 x 40: four times the points), both through the interface.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/measure.h"
#include "host/kernel/surfaces.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_modl_quilt.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

constexpr int kGrid = 20;

struct QuiltBenchWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, side = NULL_TAG, driver = NULL_TAG, body = NULL_TAG;
    bool ok = false;
    QuiltBenchWorkspace() : BenchWorkspace("zy_quilt_bench") {
        if (ZY_PART_new(file_of("quilt.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        if (ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("20"), const_cast<char*>("20"),
                                    dir, &f) != 0)
            return;
        if (ZY_MODL_ask_feat_body(f, &body) != 0) return;
        int n = 0;
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_faces(body, &list) != 0) return;
        ZY_MODL_ask_list_count(list, &n);
        for (int i = 0; i < n; ++i) {
            zy_tag_t face = NULL_TAG;
            int type = 0;
            ZY_MODL_ask_list_item(list, i, &face);
            if (ZY_MODL_ask_face_type(face, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE) side = face;
        }
        ZY_MODL_delete_list(&list);
        const int two = 2, flag = 0;
        const double knots[4] = {0, 0, 1, 1};
        const double poles[16] = {30, -5, 2, 1, 30, 5, 2, 1, 30, -5, 18, 1, 30, 5, 18, 1};
        zy5440(&two, &two, &two, &two, nullptr, nullptr, &flag, nullptr, &flag, nullptr, knots, knots, poles, &driver);
        ok = side != NULL_TAG && driver != NULL_TAG;
    }
};

QuiltBenchWorkspace& quilt_ws() {
    static QuiltBenchWorkspace w;
    return w;
}

double g_interface = 0, g_kernel = 0, g_small = 0, g_large = 0;

long quilt_through_interface(int option) {
    QuiltBenchWorkspace& w = quilt_ws();
    zy_tag_t target = w.side;
    ZY_MODL_quilt_type3_t r{};
    r.option = option;
    r.num_targets = 1;
    r.targets = &target;
    const char* tols[4] = {"0.001", "5", "0.001", "30"};
    for (int i = 0; i < 4; ++i) r.tolerances[i] = const_cast<char*>(tols[i]);
    r.vector[0] = -1;
    r.driver = w.driver;
    ZY_MODL_quilt_data_u u;
    u.type3 = &r;
    zy_tag_t feature = NULL_TAG;
    int info = 0;
    const int rc = ZY_MODL_create_quilt(3, &u, &feature, &info);
    if (rc == 0) ZY_OBJ_delete_object(feature);
    return rc == 0 ? info : 0;
}

// The same grid projected and fitted with the kernel directly.
long quilt_with_kernel() {
    QuiltBenchWorkspace& w = quilt_ws();
    TOPO_entity drv;
    if (!TOPO_ask_face(w.driver, &drv)) return 0;
    const KN::Surface s = KN::face_surface_of(drv.topology, drv.index);
    double box[4];
    KN::surface_box(s, box);
    std::vector<double> uv;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            uv.insert(uv.end(), {box[0] + (box[1] - box[0]) * i / (kGrid - 1), box[2] + (box[3] - box[2]) * j / (kGrid - 1)});
    std::vector<double> eval(uv.size() / 2 * 36);
    KN::surface_evaluate_many(s, int(uv.size() / 2), uv.data(), 1, eval.data());
    const std::vector<KN::Entity> bodies = {KN::body_entity(FEAT_ask_body_shape(w.body))};
    const double along[3] = {-1, 0, 0};
    std::vector<std::vector<double>> rows(kGrid);
    for (int k = 0; k < kGrid * kGrid; ++k) {
        const std::vector<KN::RayHit> hits = KN::ray_hits(bodies, &eval[size_t(k) * 36], along, 16);
        if (hits.empty()) return 0;
        rows[size_t(k / kGrid)].insert(rows[size_t(k / kGrid)].end(), hits[0].point, hits[0].point + 3);
    }
    const KN::Result r = KN::points_bsurface(rows, 3, 3, "quilt", true);
    return r.body.IsNull() ? 0 : kGrid * kGrid;
}

void BM_QuiltInTurns(benchmark::State& state) {
    if (!quilt_ws().ok) {
        state.SkipWithError("the cylinder and driver were not made");
        return;
    }
    zy_bench_in_turns(state, [] { return quilt_through_interface(0); }, [] { return quilt_with_kernel(); },
                      &g_interface, &g_kernel);
}

void BM_GrowthInTurns(benchmark::State& state) {
    if (!quilt_ws().ok) {
        state.SkipWithError("the cylinder and driver were not made");
        return;
    }
    zy_bench_in_turns(state, [] { return quilt_through_interface(0); }, [] { return quilt_through_interface(1); },
                      &g_small, &g_large);
}

BENCHMARK(BM_QuiltInTurns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_kernel > 0)
                std::printf("\nquilt of a 20 x 20 grid over a cylinder face, fastest in turns: interface %.2f ms, "
                            "kernel %.2f ms; interface / kernel: %.2f (aim: under 1.5)\n",
                            g_interface / 1e6, g_kernel / 1e6, g_interface / g_kernel);
            if (g_small > 0)
                std::printf("growth 20 x 20 -> 40 x 40 grid (4x the points; interface, fastest): %.2f ms -> %.2f ms, "
                            "%.2f\n",
                            g_small / 1e6, g_large / 1e6, g_large / g_small);
        },
        [] { quilt_ws(); });
}
