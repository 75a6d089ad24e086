// A horizontal chain on 500 points through the interface
// (ZY_DRF_create_horizontal_chain_dimension: the records cast, the set and
// its 499 members made by the horizontal factory, the update) timed
// against the 499 dimensions made by the same factory directly over the
// same host records, in turns in one run; the ratio of the fastest runs is
// printed at the end (aim: under 1.5), with the growth as the points
// double: a chain on 250 points against the chain on 500, both through the
// interface.  Each made set (or the direct dimensions) is deleted before
// the next turn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/dimension_set.h"
#include "host/om/om.h"
#include "host/update/update.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_dimension_set.h"
#include "zy_part.h"

namespace {

constexpr int dimension_set_bench_points = 500;

struct DimensionSetBenchWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    std::vector<ZY_DRF_object_s> records;
    std::vector<ANN_ASSOC_object_s> host;
    bool ok = false;
    DimensionSetBenchWorkspace() : BenchWorkspace("zy_dimension_set_bench") {
        if (ZY_PART_new(file_of("chain.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        for (int i = 0; i < dimension_set_bench_points; ++i) {
            double p[3] = {3.0 * i, (i % 7) * 1.5, 0};
            zy_tag_t t = NULL_TAG;
            if (ZY_CURVE_create_point(p, &t) != 0) return;
            ZY_DRF_object_s r;
            ZY_DRF_init_object_structure(&r);
            r.object_tag = t;
            records.push_back(r);
            ANN_ASSOC_object_s h;
            ANN_ASSOC_init_assoc_object(&h);
            h.object = t;
            h.type = ANN_ASSOC_end_point;
            host.push_back(h);
        }
        ok = true;
    }
};

DimensionSetBenchWorkspace& dimension_set_ws() {
    static DimensionSetBenchWorkspace w;
    return w;
}

double g_interface = 0, g_factory = 0, g_small = 0, g_large = 0;

long dimension_set_chain(int points) {
    DimensionSetBenchWorkspace& w = dimension_set_ws();
    double origin[3] = {0, 40, 0};
    zy_tag_t set = NULL_TAG;
    if (ZY_DRF_create_horizontal_chain_dimension(w.records.data(), points, origin, &set) != 0) return 0;
    DIM_SET_delete_with_members(set);
    return 1;
}

long dimension_set_direct() {
    DimensionSetBenchWorkspace& w = dimension_set_ws();
    DIM_dim_data_s dim;
    DIM_init_dim_data(&dim);
    std::vector<tag_t> made;
    for (int k = 1; k < dimension_set_bench_points; ++k) {
        ANN_ann_data_s ann;
        ANN_init_ann_data(&ann);
        ann.origin[0] = 1.5 * (2 * k - 1);
        ann.origin[1] = 40;
        int code = 0;
        TRX::ANNOT::Annotation* a =
            TRX::Annot::HorizontalDimensionFactory::Legacy(&w.host[k - 1], &w.host[k], dim, ann, &code);
        if (!a) return 0;
        made.push_back(a->Tag());
    }
    for (tag_t t : made) OM_delete_object(t);
    return 1;
}

void BM_ChainInTurns(benchmark::State& state) {
    if (!dimension_set_ws().ok) {
        state.SkipWithError("the points were not made");
        return;
    }
    zy_bench_in_turns(
        state, [] { return dimension_set_chain(dimension_set_bench_points); }, [] { return dimension_set_direct(); },
        &g_interface, &g_factory);
}

void BM_GrowthInTurns(benchmark::State& state) {
    if (!dimension_set_ws().ok) {
        state.SkipWithError("the points were not made");
        return;
    }
    zy_bench_in_turns(
        state, [] { return dimension_set_chain(dimension_set_bench_points / 2); },
        [] { return dimension_set_chain(dimension_set_bench_points); }, &g_small, &g_large);
}

BENCHMARK(BM_ChainInTurns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_factory > 0)
                std::printf("\nA chain on 500 points, fastest in turns: interface %.2f ms, factory %.2f ms; "
                            "interface / factory: %.2f (aim: under 1.5)\n",
                            g_interface / 1e6, g_factory / 1e6, g_interface / g_factory);
            if (g_small > 0)
                std::printf("growth 250 -> 500 points (interface, fastest): %.2f ms -> %.2f ms, %.2f\n",
                            g_small / 1e6, g_large / 1e6, g_large / g_small);
        },
        [] { dimension_set_ws(); });
}
