// A plate carrying 100 small blocks, the 400 convex top edges of the blocks
// rounded in one ZY_MODL_create_edge_blend call (the feature made and its
// body built), against KN::fillet on the same body and edges through the
// host's modelling kernel, in one run; the same edges chamfered in one
// ZY_MODL_create_chamfer call against KN::chamfer; and the naming of the fillet's
// result as the update does it (the body's full table, edges included,
// carried through the fillet's history).  Each figure is the fastest
// iteration's processor time; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/chamfer.h"
#include "host/kernel/kernel.h"
#include "host/om/om.h"
#include "host/topo/topo.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kBlendRows = 10;  // 10 x 10 blocks, 4 top edges each
constexpr double kBlendPitch = 5, kBlendSide = 2, kBlendThick = 5, kBlendRadius = 0.5;

struct BlendWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG;
    std::vector<zy_tag_t> edges;
    bool ok = false;
    BlendWorkspace() : BenchWorkspace("zy_blend_bench") {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        const std::string side = std::to_string(kBlendPitch * kBlendRows + kBlendPitch);
        const std::string thick = std::to_string(kBlendThick), block = std::to_string(kBlendSide);
        char* plate_edges[3] = {const_cast<char*>(side.c_str()), const_cast<char*>(side.c_str()),
                                const_cast<char*>(thick.c_str())};
        double corner[3] = {0, 0, 0};
        zy_tag_t plate = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, plate_edges, &plate) != 0 ||
            ZY_MODL_ask_feat_body(plate, &body) != 0)
            return;
        for (int i = 1; i <= kBlendRows; ++i)
            for (int j = 1; j <= kBlendRows; ++j) {
                double c[3] = {kBlendPitch * i, kBlendPitch * j, kBlendThick};
                char* e[3] = {const_cast<char*>(block.c_str()), const_cast<char*>(block.c_str()),
                              const_cast<char*>(block.c_str())};
                zy_tag_t f = NULL_TAG;
                if (ZY_MODL_create_block(ZY_SIGN_UNITE, body, c, e, &f) != 0) return;
            }
        // The blocks' top edges: both ends at the blocks' top height.
        const double top = kBlendThick + kBlendSide;
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_edges(body, &list) != 0) return;
        for (zy_list_p_t n = list; n; n = n->next) {
            double a[3], b[3];
            int count = 0;
            if (ZY_MODL_ask_edge_verts(n->item, a, b, &count) == 0 && count == 2 && std::fabs(a[2] - top) < 1e-9 &&
                std::fabs(b[2] - top) < 1e-9)
                edges.push_back(n->item);
        }
        ZY_MODL_delete_list(&list);
        ok = edges.size() == 4u * kBlendRows * kBlendRows;
    }
};

BlendWorkspace& blend_ws() {
    static BlendWorkspace w;
    return w;
}

// The fastest iteration of each (CPU ns).
std::map<std::string, double> g_blend_ns;

void blend_record(const std::string& what, double t0) {
    const double t = zy_bench_cpu_ns() - t0;
    double& b = g_blend_ns[what];
    if (b == 0 || t < b) b = t;
}

// One blend feature over all 400 edges, undone after each turn.
void BM_BlendCreateEdgeBlend(benchmark::State& state) {
    BlendWorkspace& w = blend_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    std::vector<ZY_MODL_edge_blend_edge_t> items(w.edges.size());
    for (size_t i = 0; i < w.edges.size(); ++i) {
        std::memset(&items[i], 0, sizeof items[i]);
        items[i].edge = w.edges[i];
    }
    ZY_MODL_edge_blend_t rec;
    std::memset(&rec, 0, sizeof rec);
    std::snprintf(rec.radius, sizeof rec.radius, "%g", kBlendRadius);
    rec.tolerance = 0.01;
    rec.options[0] = rec.options[1] = rec.options[2] = 1;
    rec.num_edges = static_cast<int>(items.size());
    rec.edges = items.data();
    for (auto _ : state) {
        state.PauseTiming();
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "blend bench", &mark);
        state.ResumeTiming();
        const double t0 = zy_bench_cpu_ns();
        zy_tag_t feature = NULL_TAG;
        if (ZY_MODL_create_edge_blend(&rec, &feature) != 0) state.SkipWithError("the blend failed");
        blend_record("interface", t0);
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
    }
}

// The workspace's edges as the kernel's fillet takes them; false when one
// has no kernel edge.
bool fillet_edges(const BlendWorkspace& w, std::vector<KN::FilletEdge>* out) {
    for (zy_tag_t t : w.edges) {
        TOPO_entity e;
        if (!TOPO_ask_edge(t, &e)) return false;
        KN::FilletEdge f;
        f.edge = e.index;
        f.radius = kBlendRadius;
        out->push_back(f);
    }
    return true;
}

// The same body and edges rounded by the kernel directly.
void BM_BlendKernelFillet(benchmark::State& state) {
    BlendWorkspace& w = blend_ws();
    if (!w.ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    const KN::Body shape = FEAT_ask_body_shape(w.body);
    std::vector<KN::FilletEdge> edges;
    if (!fillet_edges(w, &edges)) {
        state.SkipWithError("an edge has no kernel edge");
        return;
    }
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        KN::Result r = KN::fillet(shape, edges);
        benchmark::DoNotOptimize(r);
        blend_record("kernel", t0);
    }
}

// The naming the update adds to the fillet: the body's table (edges named
// from its faces once), carried through the fillet's history.
void BM_BlendNaming(benchmark::State& state) {
    BlendWorkspace& w = blend_ws();
    const auto* body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(w.body));
    if (!w.ok || !body) {
        state.SkipWithError("the part was not built");
        return;
    }
    const KN::Body shape = FEAT_ask_body_shape(w.body);
    const KN::NameTable faces_only = FEAT_ask_body_names(*body);
    std::vector<KN::FilletEdge> edges;
    if (!fillet_edges(w, &edges)) {
        state.SkipWithError("an edge has no kernel edge");
        return;
    }
    const KN::Result r = KN::fillet(shape, edges);
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        KN::NameTable table = faces_only;
        table.edges.clear();
        table.edge_origins.clear();
        table.vertices.clear();
        KN::name_edges(shape, &table);
        KN::NameTable out = KN::carry_names(r, {&table}, "F999");
        benchmark::DoNotOptimize(out);
        blend_record("naming", t0);
    }
}

// One chamfer feature over all 400 edges, undone after each turn.
void BM_ChamferCreate(benchmark::State& state) {
    BlendWorkspace& w = blend_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    const std::string size = std::to_string(kBlendRadius);
    char none[] = "";
    for (auto _ : state) {
        state.PauseTiming();
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "chamfer bench", &mark);
        zy_list_p_t list = nullptr;
        ZY_MODL_create_list(&list);
        for (zy_tag_t e : w.edges) ZY_MODL_put_list_item(list, e);
        state.ResumeTiming();
        const double t0 = zy_bench_cpu_ns();
        zy_tag_t feature = NULL_TAG;
        if (ZY_MODL_create_chamfer(1, const_cast<char*>(size.c_str()), none, none, list, &feature) != 0)
            state.SkipWithError("the chamfer failed");
        blend_record("chamfer interface", t0);
        state.PauseTiming();
        ZY_MODL_delete_list(&list);
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
    }
}

// The same body and edges chamfered by the kernel directly.
void BM_ChamferKernel(benchmark::State& state) {
    BlendWorkspace& w = blend_ws();
    if (!w.ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    const KN::Body shape = FEAT_ask_body_shape(w.body);
    std::vector<KN::FilletEdge> fillet;
    if (!fillet_edges(w, &fillet)) {
        state.SkipWithError("an edge has no kernel edge");
        return;
    }
    std::vector<int> edges;
    for (const KN::FilletEdge& e : fillet) edges.push_back(e.edge);
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        KN::Result r = KN::chamfer(shape, edges, KN::chamfer_symmetric, kBlendRadius, 0, 0, false);
        benchmark::DoNotOptimize(r);
        blend_record("chamfer kernel", t0);
    }
}

BENCHMARK(BM_BlendKernelFillet)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BlendNaming)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BlendCreateEdgeBlend)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ChamferKernel)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ChamferCreate)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        const double api = g_blend_ns["interface"], kernel = g_blend_ns["kernel"], naming = g_blend_ns["naming"];
        if (api > 0 && kernel > 0)
            std::printf("\n%d edges, fastest iterations (CPU): ZY_MODL_create_edge_blend %.1f ms, KN::fillet %.1f ms, "
                        "naming %.1f ms; interface / kernel %.2f, naming / kernel %.3f\n",
                        4 * kBlendRows * kBlendRows, api / 1e6, kernel / 1e6, naming / 1e6, api / kernel,
                        naming / kernel);
        const double chamfer = g_blend_ns["chamfer interface"], chamfer_kernel = g_blend_ns["chamfer kernel"];
        if (chamfer > 0 && chamfer_kernel > 0)
            std::printf("%d edges chamfered, fastest iterations (CPU): ZY_MODL_create_chamfer %.1f ms, "
                        "KN::chamfer %.1f ms; interface / kernel %.2f\n",
                        4 * kBlendRows * kBlendRows, chamfer / 1e6, chamfer_kernel / 1e6, chamfer / chamfer_kernel);
    });
}
