// Growth of instance sets of many holes: a plate with one simple hole of
// diameter 2, made into a linear instance set of n positions (n = 16, 32,
// 64, 128: 4 x 4, 8 x 4, 8 x 8, 16 x 8, pitch 6) by
// ZY_MODL_create_linear_iset; then a chamfer (offset 0.3) of the n holes'
// top rims by ZY_MODL_create_chamfer.  The set's instances are added
// first and built in one replay (one combined subtract of all their
// tools), so the set should grow as the kernel's multi-tool subtract does:
// the aim is n log n (growth 2.2 as n doubles).
//
// Each figure is the minimum over the iterations of the creation alone
// (the plate and the hole, or the set, are made untimed before it): the
// set's in thread CPU time; the chamfer's in wall time, since the engine's
// chamfer runs in the worker server (a thread's CPU time does not see it).
// The tables at the end give the time per hole and the growth of the whole
// as n doubles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_form.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

namespace {

const int kSizes[] = {16, 32, 64, 128};
constexpr double kPitch = 6, kThick = 5, kMargin = 6;

int columns(int n) { return n >= 128 ? 16 : n >= 32 ? 8 : 4; }
int rows(int n) { return n / columns(n); }

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_iset_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// The fastest run of each size, by family ("set", "chamfer").
std::map<std::string, std::map<int, double>> g_best;


// The plate's face at z = kThick facing up.
zy_tag_t iset_growth_top(zy_tag_t body) {
    zy_list_p_t l = nullptr;
    if (ZY_MODL_ask_body_faces(body, &l) != 0) return NULL_TAG;
    zy_tag_t top = NULL_TAG;
    for (zy_list_p_t n = l; n; n = n->next) {
        int type = 0, sense = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0;
        if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &r2, &sense) == 0 && type == 22 &&
            std::fabs(box[2] - kThick) < 1e-9 && std::fabs(box[5] - kThick) < 1e-9)
            top = n->item;
    }
    ZY_MODL_delete_list(&l);
    return top;
}

struct Model {
    zy_tag_t body = NULL_TAG, hole = NULL_TAG, set = NULL_TAG;
};

// A new part with the plate for n holes and its first hole; false on a failure.
bool iset_growth_plate(int n, Model* m) {
    zy_tag_t part = NULL_TAG;
    const std::string file = ws().file_of("plate" + std::to_string(++ws().serial) + ".prt");
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return false;
    std::string x = std::to_string(kPitch * (columns(n) - 1) + 2 * kMargin);
    std::string y = std::to_string(kPitch * (rows(n) - 1) + 2 * kMargin), t = std::to_string(kThick);
    char* edges[3] = {x.data(), y.data(), t.data()};
    double corner[3] = {0, 0, 0};
    zy_tag_t plate = NULL_TAG;
    if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate) != 0 ||
        ZY_MODL_ask_feat_body(plate, &m->body) != 0)
        return false;
    double at[3] = {kMargin, kMargin, kThick}, down[3] = {0, 0, -1};
    char d[] = "2", depth[] = "5", tip[] = "0";
    return ZY_MODL_create_simple_hole(at, down, d, depth, tip, iset_growth_top(m->body), NULL_TAG, &m->hole) == 0;
}

bool iset_growth_set(int n, Model* m) {
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, m->hole);
    std::string nx = std::to_string(columns(n)), ny = std::to_string(rows(n)), pitch = std::to_string(kPitch);
    const int rc = ZY_MODL_create_linear_iset(0, nx.data(), pitch.data(), ny.data(), pitch.data(), l, &m->set);
    ZY_MODL_delete_list(&l);
    return rc == 0;
}

// The short edges of the body in the plate's top plane: the holes' rims.
bool iset_growth_chamfer(Model* m, size_t want) {
    zy_list_p_t edges = nullptr, rims = nullptr;
    if (ZY_MODL_ask_body_edges(m->body, &edges) != 0) return false;
    ZY_MODL_create_list(&rims);
    size_t count = 0;
    for (zy_list_p_t n = edges; n; n = n->next) {
        double box[6];
        if (ZY_MODL_ask_bounding_box(n->item, box) == 0 &&
            std::fabs(box[2] - kThick) < 1e-9 && std::fabs(box[5] - kThick) < 1e-9 && box[3] - box[0] < 3) {
            ZY_MODL_put_list_item(rims, n->item);
            ++count;
        }
    }
    ZY_MODL_delete_list(&edges);
    zy_tag_t ch = NULL_TAG;
    char offset[] = "0.3", none[] = "";
    const int rc = count >= want ? ZY_MODL_create_chamfer(1, offset, none, none, rims, &ch) : -1;
    ZY_MODL_delete_list(&rims);
    return rc == 0;
}

void BM_SetOfHoles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Model m;
    const double best = zy_bench_fastest(
        state, [&] { return iset_growth_plate(n, &m); }, [&] { return iset_growth_set(n, &m); },
        [] { return ZY_PART_close_all() == 0; }, "the plate, its hole or the set failed");
    if (best > 0) g_best["set"][n] = best;
}
BENCHMARK(BM_SetOfHoles)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ChamferOfTheirRims(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Model m;
    const double best = zy_bench_fastest(
        state, [&] { return iset_growth_plate(n, &m) && iset_growth_set(n, &m); },
        [&] { return iset_growth_chamfer(&m, static_cast<size_t>(n)); }, [] { return ZY_PART_close_all() == 0; },
        "the set or the chamfer of its rims failed", zy_bench_wall_ns);
    if (best > 0) g_best["chamfer"][n] = best;
}
BENCHMARK(BM_ChamferOfTheirRims)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        for (const char* family : {"set", "chamfer"}) {
            std::printf("\n%s per hole (the fastest iteration), and growth as n doubles (2: linear; "
                        "n log n about 2.2)\n",
                        family[0] == 's' ? "Instance set of n holes: CPU time" : "Chamfer of the n holes' rims: wall time");
            zy_bench_best_by_size() = g_best[family];
            zy_bench_growth_table("holes", {kSizes, kSizes + std::size(kSizes)}, 1e3, "us");
        }
    });
    return zy_bench_main(argc, argv, reporter);
}
