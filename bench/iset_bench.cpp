// Instance sets of holes: a plate with a hole of diameter d and a linear
// instance set of it, nx by ny positions (n = 100, 200, 400: 10 x 10,
// 10 x 20, 20 x 20), made by ZY_MODL_create_linear_iset.  The update after
// the master's diameter is edited (every instance built again from the
// master's tool, built once and placed n times) against the kernel's own
// way to the same plate: the block, the n tools moved to their places and
// cut in one multi-tool subtract (KN::subtract_all).  Aim: update / kernel
// under 1.5 at 20 x 20.
//
// Each figure is the minimum over the iterations (thread CPU time); the
// table at the end gives the ratios and the growth as n doubles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_part.h"

namespace {
constexpr double kPitch = 6, kThick = 5, kMargin = 6;

int columns(int n) { return n >= 200 ? 20 : 10; }
int rows(int n) { return n / columns(n); }

struct Model {
    zy_tag_t part = NULL_TAG;
    bool ok = false;
};

std::map<std::string, double> g_ns;  // by "<what>/<n>": the fastest iteration

void keep(const std::string& what, int n, double ns) {
    double& best = g_ns[what + "/" + std::to_string(n)];
    if (best == 0 || ns < best) best = ns;
}

double plate_x(int n) { return kPitch * (columns(n) - 1) + 2 * kMargin; }
double plate_y(int n) { return kPitch * (rows(n) - 1) + 2 * kMargin; }

// The plate, its hole at (kMargin, kMargin) of diameter "d=2" and the set.
bool make_model(int n, const std::string& file, Model* m) {
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &m->part) != 0 || ZY_ASSEM_set_work_part(m->part) != 0)
        return false;
    std::string x = std::to_string(plate_x(n)), y = std::to_string(plate_y(n)), t = std::to_string(kThick);
    char* edges[3] = {x.data(), y.data(), t.data()};
    double corner[3] = {0, 0, 0};
    zy_tag_t plate = NULL_TAG, body = NULL_TAG, hole = NULL_TAG, set = NULL_TAG;
    if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate) != 0 ||
        ZY_MODL_ask_feat_body(plate, &body) != 0)
        return false;
    char d[] = "d=2", h[] = "7";
    double origin[3] = {kMargin, kMargin, -1}, dir[3] = {0, 0, 1};
    if (ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, h, d, dir, &hole) != 0) return false;
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, hole);
    std::string nx = std::to_string(columns(n)), ny = std::to_string(rows(n)), pitch = std::to_string(kPitch);
    const int rc = ZY_MODL_create_linear_iset(0, nx.data(), pitch.data(), ny.data(), pitch.data(), l, &set);
    ZY_MODL_delete_list(&l);
    return rc == 0 && ZY_MODL_update() == 0;
}

struct Workspace : BenchWorkspace {
    std::map<int, Model> models;
    Workspace() : BenchWorkspace("zy_iset_bench") {
        for (int n : {100, 200, 400}) models[n].ok = make_model(n, file_of("iset" + std::to_string(n) + ".prt"), &models[n]);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The master's diameter edited (between 2 and 2.5), then the update timed.
void BM_MasterEdit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Model& m = ws().models[n];
    if (!m.ok || ZY_ASSEM_set_work_part(m.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    int flip = 0;
    const double best = zy_bench_fastest(
        state,
        [&] {
            char text[16];
            std::snprintf(text, sizeof text, "d=%g", (flip++ % 2) ? 2.0 : 2.5);
            return ZY_MODL_edit_exp(text) == 0;
        },
        [] { return ZY_MODL_update() == 0; }, [] { return true; }, "the update failed");
    if (best > 0) keep("update after the master's edit", n, best);
}

// The kernel's way: the block, the master's tool moved to each position,
// one multi-tool subtract.
void BM_KernelSubtractAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int flip = 0;
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double lengths[3] = {plate_x(n), plate_y(n), kThick};
        KN::Body plate = KN::make_block(f, lengths).body;
        const double origin[3] = {kMargin, kMargin, -1}, dir[3] = {0, 0, 1};
        const KN::Body master = KN::make_cylinder(origin, dir, (flip++ % 2) ? 2.0 : 2.5, 7).body;
        std::vector<KN::Body> tools;
        for (int j = 0; j < rows(n); ++j)
            for (int i = 0; i < columns(n); ++i) {
                const double m[16] = {1, 0, 0, kPitch * i, 0, 1, 0, kPitch * j, 0, 0, 1, 0, 0, 0, 0, 1};
                tools.push_back(KN::transformed(master, m).body);
            }
        KN::Result res = KN::subtract_all(plate, tools);
        benchmark::DoNotOptimize(res);
        keep("kernel moved tools, one subtract", n, zy_bench_cpu_ns() - t0);
    }
}

BENCHMARK(BM_MasterEdit)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_KernelSubtractAll)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(4);

double at(const std::string& what, int n) {
    auto it = g_ns.find(what + "/" + std::to_string(n));
    return it == g_ns.end() ? 0 : it->second;
}
void growth_line(const std::string& what) {
    std::printf("  growth of %-34s", what.c_str());
    for (int n : {200, 400})
        if (at(what, n / 2) > 0 && at(what, n) > 0)
            std::printf("  %d->%d: %.2fx", n / 2, n, at(what, n) / at(what, n / 2));
    std::printf("\n");
}
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nMinimum of the iterations (ms), ratios and growth as n doubles:\n");
        for (const auto& [k, ns] : g_ns) std::printf("  %-44s %10.2f\n", k.c_str(), ns / 1e6);
        for (int n : {100, 200, 400}) {
            const double a = at("update after the master's edit", n), b = at("kernel moved tools, one subtract", n);
            if (a > 0 && b > 0) std::printf("  n = %d: update / kernel %.3f%s\n", n, a / b, n == 400 ? " (aim < 1.5)" : "");
        }
        growth_line("update after the master's edit");
        growth_line("kernel moved tools, one subtract");
    });
}
