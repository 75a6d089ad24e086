// A closed chain of n constrained lines in a sketch (n = 100 and 400):
// each end coincident with the next line's start, each line's length held,
// the first corner fixed.  Every iteration breaks the chain a little and
// solves it again: ZY_SKET_update_sketch against the solver's core on the
// same system (SKS::solve, no part, no objects), in turns, in one run.
// The ratios are printed at the end, with the growth from 100 to 400.
// A second case: a closed chain of 200 lines whose lengths are held by 200
// length dimensions (distances between each line's ends) instead; each
// iteration changes one dimension's expression and updates the sketch,
// against the core on the same system.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "sketch_parts.h"
#include "host/csys/csys.h"
#include "host/exp/exp.h"
#include "host/curve/curve.h"
#include "host/sketch/sketch.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_part.h"
#include "zy_sket.h"

namespace {

struct Chain {
    zy_tag_t part = NULL_TAG, sketch = NULL_TAG;
    std::vector<zy_tag_t> lines;
    std::vector<std::vector<double>> ends;  // the solved ends of each line (2D = 3D here)
    bool ok = false;
};

struct Workspace : BenchWorkspace {
    std::map<int, Chain> chains;
    Chain dimensioned;  // 200 lines, lengths by dimensions
    std::vector<zy_tag_t> dims;
    Workspace() : BenchWorkspace("zy_sketch_bench") {
        build(100, false, &chains[100]);
        build(400, false, &chains[400]);
        build(200, true, &dimensioned);
    }
    void build(int n, bool by_dimensions, Chain* chain) {
        {
            Chain& c = *chain;
            const std::string base = (by_dimensions ? "dims" : "chain") + std::to_string(n);
            if (ZY_PART_new(file_of(base + ".prt").c_str(), ZY_PART_METRIC, &c.part) != 0) return;
            char name[31];
            std::snprintf(name, sizeof name, "%s%d", by_dimensions ? "DIMS" : "CHAIN", n);
            const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
            const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
            const int reference[2] = {1, 1};
            if (ZY_SKET_initialize_sketch(name, &c.sketch) != 0 ||
                ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &c.sketch) != 0)
                return;
            // A star-shaped polygon, so that no line is axis-parallel.
            std::vector<double> px, py;
            for (int i = 0; i < n; ++i) {
                const double a = 2 * M_PI * (i + 0.3) / n, r = 100 + (i % 2 ? 7 : 0);
                px.push_back(r * std::cos(a));
                py.push_back(r * std::sin(a));
            }
            bool built = true;
            for (int i = 0; i < n && built; ++i) {
                const double l[6] = {px[i], py[i], 0, px[(i + 1) % n], py[(i + 1) % n], 0};
                zy_tag_t line = NULL_TAG, h = NULL_TAG;
                built = ZY_SKET_create_line(c.sketch, l, &line, &h) == 0;
                c.lines.push_back(line);
                c.ends.push_back({l[0], l[1], l[3], l[4]});
            }
            zy_tag_t k = NULL_TAG;
            for (int i = 0; i < n && built; ++i) {
                ZY_SKET_con_geom_t e = zy_bench_con_geom(c.lines[i], 2), s = zy_bench_con_geom(c.lines[(i + 1) % n], 1);
                ZY_SKET_con_geom_t whole = zy_bench_con_geom(c.lines[i], 0);
                built = ZY_SKET_create_coincident_constraint(c.sketch, &e, &s, &k) == 0;
                if (!by_dimensions) {
                    built = built && ZY_SKET_create_constant_length_constraint(c.sketch, &whole, &k) == 0;
                    continue;
                }
                const ZY_SKET_dim_object_t a{c.lines[i], 1, 0}, b{c.lines[i], 1, 1};
                const double origin[3] = {0, 0, 0};
                zy_tag_t d = NULL_TAG;
                built = built && ZY_SKET_create_dimension(c.sketch, ZY_SKET_parallel_dim, &a, &b, origin, &d) == 0;
                dims.push_back(d);
            }
            ZY_SKET_con_geom_t first = zy_bench_con_geom(c.lines[0], 1);
            built = built && ZY_SKET_create_fixed_constraint(c.sketch, &first, &k) == 0 &&
                    ZY_SKET_update_sketch(c.sketch) == 0;
            c.ok = built;
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

std::map<std::string, double> g_best;  // by "<what>/<n>": the fastest CPU time

// The chain broken a little: each end moved by up to 0.05 (alternating).
std::vector<double> sketch_bench_broken(const std::vector<double>& e, int i, int round) {
    const double d = 0.05 * ((i + round) % 3 - 1);
    return {e[0] + d, e[1] - d, e[2] - d, e[3] + d};
}

// ZY_SKET_update_sketch, then the core on `sys`: each time kept when it is
// the least so far.
void sketch_bench_time(benchmark::State& state, zy_tag_t sketch, SKS::System* sys, double* best_update,
                       double* best_core) {
    double t0 = zy_bench_cpu_ns();
    if (ZY_SKET_update_sketch(sketch) != 0) state.SkipWithError("the update failed");
    const double tu = zy_bench_cpu_ns() - t0;
    t0 = zy_bench_cpu_ns();
    const SKS::Result r = SKS::solve(sys);
    const double tc = zy_bench_cpu_ns() - t0;
    if (r.status == SKS::status_failed) state.SkipWithError("the core failed");
    if (*best_update == 0 || tu < *best_update) *best_update = tu;
    if (*best_core == 0 || tc < *best_core) *best_core = tc;
}

void BM_UpdateAgainstCore(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Chain& c = ws().chains[n];
    char name[31];
    std::snprintf(name, sizeof name, "CHAIN%d", n);
    zy_tag_t active = NULL_TAG;
    ZY_SKET_terminate_sketch();
    if (!c.ok || ZY_ASSEM_set_work_part(c.part) != 0 || ZY_SKET_initialize_sketch(name, &active) != 0 ||
        active != c.sketch) {
        state.SkipWithError("the chain was not built");
        return;
    }
    double best_update = 0, best_core = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The interface: the lines broken, then the update.
        for (int i = 0; i < n; ++i) {
            const std::vector<double> b = sketch_bench_broken(c.ends[i], i, round);
            const double s[3] = {b[0], b[1], 0}, e[3] = {b[2], b[3], 0};
            LINE_set_end_points(c.lines[i], s, e);
        }
        sk_edit_curve(c.sketch, c.lines[0]);
        // The core: the same broken system.
        SKS::System sys = SKET_ask_system(c.sketch);
        for (int i = 0; i < n; ++i) sys.geoms[i].values = sketch_bench_broken(c.ends[i], i, round);
        sketch_bench_time(state, c.sketch, &sys, &best_update, &best_core);
    }
    g_best["update/" + std::to_string(n)] = best_update;
    g_best["core/" + std::to_string(n)] = best_core;
}

BENCHMARK(BM_UpdateAgainstCore)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(5);

// One dimension's value changed (its expression edited), then the update,
// against the core solving the same system from the same geometry.
void BM_DimensionEditAgainstCore(benchmark::State& state) {
    Workspace& w = ws();
    Chain& c = w.dimensioned;
    zy_tag_t active = NULL_TAG;
    ZY_SKET_terminate_sketch();
    char name[31] = "DIMS200";
    if (!c.ok || w.dims.empty() || ZY_ASSEM_set_work_part(c.part) != 0 || ZY_SKET_initialize_sketch(name, &active) != 0 ||
        active != c.sketch) {
        state.SkipWithError("the dimensioned chain was not built");
        return;
    }
    const tag_t exp = SKET_ask_exp_of_dim(w.dims[0]);
    const double length = EXP::ask_value(exp);
    double best_update = 0, best_core = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        EXP::edit(exp, std::to_string(length + (round % 2 ? 0.5 : 0.0)));
        SKS::System sys = SKET_ask_system(c.sketch);  // as it stands, holding the new value
        sketch_bench_time(state, c.sketch, &sys, &best_update, &best_core);
    }
    g_best["dims update"] = best_update;
    g_best["dims core"] = best_core;
}

BENCHMARK(BM_DimensionEditAgainstCore)->Unit(benchmark::kMillisecond)->Iterations(6);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        for (int n : {100, 400}) {
            const std::string k = "/" + std::to_string(n);
            const double u = g_best["update" + k], c = g_best["core" + k];
            if (u <= 0 || c <= 0) continue;
            std::printf("\nn = %d: ZY_SKET_update_sketch %.3f ms, solver core %.3f ms, ratio %.2f\n", n, u / 1e6, c / 1e6,
                        u / c);
        }
        const double u1 = g_best["update/100"], u4 = g_best["update/400"];
        const double c1 = g_best["core/100"], c4 = g_best["core/400"];
        if (u1 > 0 && u4 > 0 && c1 > 0 && c4 > 0)
            std::printf("growth from 100 to 400 lines: update %.2f, core %.2f\n", u4 / u1, c4 / c1);
        const double du = g_best["dims update"], dc = g_best["dims core"];
        if (du > 0 && dc > 0)
            std::printf("200 lines held by 200 length dimensions, one edited: ZY_SKET_update_sketch %.3f ms, "
                        "solver core %.3f ms, ratio %.2f\n",
                        du / 1e6, dc / 1e6, du / dc);
    });
}
