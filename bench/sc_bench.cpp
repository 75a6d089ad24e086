// A smart face container of one region rule (15: grown from the plate's
// top face across every edge whose faces meet at under 95 degrees, so the
// whole plate) on the topology benchmark's plate with holes, asked through
// the interface (ZY_MODL_ask_smart_face_container) against the region
// grower on the same topology called directly (TOPO_grow_faces with the
// same edge test), in one run, in turns.  Two plates, of 70 x 70 and
// 100 x 100 holes (about 4,900 and 10,000 faces), give the growth as the
// faces double.  Thread CPU time, fastest run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/kernel/kernel.h"
#include "host/topo/region.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_sc.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

namespace {

constexpr double kValue = 95;

struct Plate {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, container = NULL_TAG;
    KN::Topology topology;
    int top = -1;  // the top face's index
};

struct Workspace : BenchWorkspace {
    Workspace() : BenchWorkspace("zy_sc_bench") {}
    std::map<int, Plate> plates;
    // The plate of `n` x `n` holes with its container, made when first asked
    // for (no container when it could not be made).
    const Plate& plate(int n) {
        if (plates.count(n)) return plates[n];
        Plate& p = plates[n];
        if (!bench_hole_plate(dir + "/plate" + std::to_string(n) + ".prt", n, &p.part, &p.body, &p.topology)) return p;
        const TOPO_body& b = TOPO_ask_body(p.body);
        for (size_t i = 0; i < b.faces.size() && p.top < 0; ++i) {
            double box[6];
            if (ZY_MODL_ask_bounding_box(b.faces[i], box) == 0 && box[2] > 2 - 1e-6 && box[5] < 2 + 1e-6)
                p.top = static_cast<int>(i);
        }
        if (p.top < 0) return p;
        int type = 15;
        ZY_SC_input_data_t rule;
        ZY_MODL_init_sc_input_data(type, &rule);
        rule.face_region_value_input.seed_face = b.faces[size_t(p.top)];
        rule.face_region_value_input.value = kValue;
        if (ZY_MODL_create_smart_face_container(p.part, 1, &type, &rule, &p.container) != 0) p.container = NULL_TAG;
        return p;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

long through_interface(const Plate& p) {
    int nr = 0, nf = 0;
    int* types = nullptr;
    ZY_SC_input_data_t* rules = nullptr;
    zy_tag_t* faces = nullptr;
    if (ZY_MODL_ask_smart_face_container(p.container, &nr, &types, &rules, &nf, &faces) != 0) return -1;
    for (int i = 0; i < nr; ++i) ZY_MODL_free_sc_input_data(types[i], &rules[i]);
    ZY_free(types);
    ZY_free(rules);
    ZY_free(faces);
    return nf;
}

long direct(const Plate& p) {
    const double limit = kValue * M_PI / 180;
    return static_cast<long>(TOPO_grow_faces(p.topology, {p.top}, {}, [&](int e) {
                                 const double a = KN::edge_dihedral_angle(p.topology, e);
                                 return a >= 0 && a < limit;
                             }).size());
}

struct Best {
    double interface = 0, direct = 0;
    int faces = 0;
};
std::map<int, Best> g_best;

void BM_RegionContainerInTurns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Plate& p = ws().plate(n);
    if (!p.container) {
        state.SkipWithError("the plate or its container was not made");
        return;
    }
    const long faces = direct(p);
    if (through_interface(p) != faces || faces != KN::face_count(p.topology)) {
        state.SkipWithError("the two walks disagree, or the region is not the whole plate");
        return;
    }
    Best& b = g_best[n];
    b.faces = static_cast<int>(faces);
    zy_bench_in_turns(
        state, [&] { return through_interface(p); }, [&] { return direct(p); }, &b.interface, &b.direct);
    zy_bench_best_by_size()[b.faces] = b.interface;
}
BENCHMARK(BM_RegionContainerInTurns)->Arg(70)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nregion container through the interface, fastest in turns (thread CPU):\n");
        std::vector<int> sizes;
        for (const auto& [n, b] : g_best) sizes.push_back(b.faces);
        zy_bench_growth_table("faces", sizes, 1, "ns");
        for (const auto& [n, b] : g_best)
            std::printf("%d x %d holes (%d faces): interface %.2f ms, grower %.2f ms, interface / grower %.2f "
                        "(aim: under 2)\n",
                        n, n, b.faces, b.interface / 1e6, b.direct / 1e6, b.interface / b.direct);
    });
}
