// Opening a part file, in one run, in two comparisons:
//   - its stored geometry checked before the kernel's engine reads it
//     (kernel.h, "Checks of stored geometry": the walk of the kernel bytes,
//     then the engine's checks of each body read) against the same open with
//     the checks off (KN::set_stored_checks(false));
//   - the SQLite file read through the part store's guard (the schema
//     checked for real tables, every statement under a progress budget:
//     PART_STORE::GuardedDb) against the same open without it
//     (PART_STORE::SetReadGuard(false)).
// Only this measurement turns either off.  Three parts:
//   model  a block with a hole through it (a feature subtracted), a second
//          block, a line, an arc and a cubic spline;
//   plate  a block with a pattern of holes (ZY_PART_READ_BENCH_PATTERN per
//          side, default 20: about 400 holes, 1,600 faces), a body much
//          larger than the bytes of everything else in its file;
//   points ZY_PART_READ_BENCH_POINTS points (default 20,000): many small
//          rows, where a cost per row of the guard would show.
// Each open is timed alone (thread CPU time; the close is not timed); the
// kinds of open run in turns and the fastest of each is kept, so that the
// load of a shared machine falls alike on all.  The ratios checked /
// unchecked and guarded / unguarded are printed per part at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

int pattern() {
    const char* s = getenv("ZY_PART_READ_BENCH_PATTERN");
    int n = s ? atoi(s) : 20;
    return n > 0 ? n : 20;
}

zy_tag_t block(double x, double y, double z, const char* a, const char* b, const char* c) {
    char sa[32], sb[32], sc[32];
    std::snprintf(sa, sizeof sa, "%s", a);
    std::snprintf(sb, sizeof sb, "%s", b);
    std::snprintf(sc, sizeof sc, "%s", c);
    char* e[3] = {sa, sb, sc};
    double o[3] = {x, y, z};
    zy_tag_t f = NULL_TAG;
    return ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, o, e, &f) == 0 ? f : NULL_TAG;
}

int point_count() {
    const char* s = getenv("ZY_PART_READ_BENCH_POINTS");
    int n = s ? atoi(s) : 20000;
    return n > 0 ? n : 20000;
}

struct Workspace : BenchWorkspace {
    std::string model, plate, points;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_part_read_bench") {
        model = dir + "/model.prt";
        plate = dir + "/plate.prt";
        points = dir + "/points.prt";
        ok = make_model() && make_plate() && make_points();
    }

    bool make_points() {
        zy_tag_t part = NULL_TAG, t = NULL_TAG;
        if (ZY_PART_new(points.c_str(), ZY_PART_METRIC, &part) != 0) return false;
        for (int i = 0; i < point_count(); ++i) {
            double c[3] = {double(i), 0.5 * i, 0};
            if (ZY_CURVE_create_point(c, &t) != 0) return false;
        }
        return ZY_PART_save() == 0 && ZY_PART_close_all() == 0;
    }

    bool make_model() {
        zy_tag_t part = NULL_TAG, body = NULL_TAG, hole = NULL_TAG;
        if (ZY_PART_new(model.c_str(), ZY_PART_METRIC, &part) != 0) return false;
        zy_tag_t f = block(0, 0, 0, "10", "20", "30");
        if (!f || ZY_MODL_ask_feat_body(f, &body) != 0) return false;
        double origin[3] = {5, 10, -1}, axis[3] = {0, 0, 1};
        char height[] = "40", diameter[] = "4";
        if (ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, height, diameter, axis, &hole) != 0) return false;
        if (!block(50, 0, 0, "5", "5", "5")) return false;
        ZY_CURVE_line_t l{{0, 0, 0}, {100, 0, 0}};
        zy_tag_t t = NULL_TAG;
        if (ZY_CURVE_create_line(&l, &t) != 0) return false;
        double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
        double poles[] = {0, 0, 0, 1, 1, 2, 0, 1, 3, 2, 0, 1, 4, 0, 0, 1};
        ZY_CURVE_spline_t sp = {4, 4, 0, knots, poles, 0, 1};
        int n = 0;
        ZY_CURVE_state_t* st = nullptr;
        if (ZY_CURVE_create_spline(&sp, &t, &n, &st) != 0) return false;
        ZY_free(st);
        double pts[9] = {0, 0, 0, 10, 10, 0, 20, 0, 0};
        if (ZY_CURVE_create_arc_thru_3pts(1, pts, pts + 3, pts + 6, &t) != 0) return false;
        return ZY_PART_save() == 0 && ZY_PART_close_all() == 0;
    }

    // The holes go in with one pass of the kernel, the plate's solid
    // replaced in its body object (as bench/topology_bench does).
    bool make_plate() {
        zy_tag_t part = NULL_TAG, body = NULL_TAG;
        const int n = pattern();
        const double pitch = 3;
        if (ZY_PART_new(plate.c_str(), ZY_PART_METRIC, &part) != 0) return false;
        const std::string side = std::to_string(n * pitch);
        zy_tag_t f = block(0, 0, 0, side.c_str(), side.c_str(), "2");
        if (!f || ZY_MODL_ask_feat_body(f, &body) != 0) return false;
        std::vector<KN::Body> holes;
        const double axis[3] = {0, 0, 1};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double origin[3] = {pitch * (i + 0.5), pitch * (j + 0.5), -1};
                holes.push_back(KN::make_cylinder(origin, axis, 1.0, 4).body);
            }
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        if (!b) return false;
        OM_note_modify(b);
        b->shape = KN::subtract_all(b->shape, holes).body;
        std::printf("plate %d x %d holes: %d faces, %zu bytes of kernel data\n", n, n, KN::face_count(b->shape),
                    KN::write_body(b->shape).size());
        return ZY_PART_save() == 0 && ZY_PART_close_all() == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// One open of the file with the checks and the guard on or off: its CPU
// time, or -1 when it failed.  The parts are closed after, untimed, and
// both left on.
double timed_open(const std::string& file, bool checked, bool guarded) {
    KN::set_stored_checks(checked);
    PART_STORE::SetReadGuard(guarded);
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    const double t0 = cpu_ns();
    const int rc = ZY_PART_open(file.c_str(), &part, &ls);
    const double t = cpu_ns() - t0;
    ZY_PART_free_load_status(&ls);
    ZY_PART_close_all();
    KN::set_stored_checks(true);
    PART_STORE::SetReadGuard(true);
    return rc == 0 ? t : -1;
}

struct Best {
    double checked = 0, unchecked = 0, unguarded = 0;  // `checked` is guarded too
};
Best g_model, g_plate, g_points;

void keep_least(double* best, double t) {
    if (*best == 0 || t < *best) *best = t;
}

// Opens in turns: checked and guarded, unchecked, unguarded; keeps the
// fastest of each.
void in_turns(benchmark::State& state, const std::string& file, Best* best) {
    if (!ws().ok) {
        state.SkipWithError("the parts were not made");
        return;
    }
    for (auto _ : state) {
        const double a = timed_open(file, true, true);
        const double b = timed_open(file, false, true);
        const double c = timed_open(file, true, false);
        if (a < 0 || b < 0 || c < 0) {
            state.SkipWithError("open failed");
            return;
        }
        keep_least(&best->checked, a);
        keep_least(&best->unchecked, b);
        keep_least(&best->unguarded, c);
    }
}

void BM_ModelInTurns(benchmark::State& state) { in_turns(state, ws().model, &g_model); }
void BM_PlateInTurns(benchmark::State& state) { in_turns(state, ws().plate, &g_plate); }
void BM_PointsInTurns(benchmark::State& state) { in_turns(state, ws().points, &g_points); }

BENCHMARK(BM_ModelInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlateInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PointsInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nopen of a part file, fastest of each (thread CPU time):\n");
        std::printf("%-6s %14s %14s %8s %14s %8s\n", "part", "checked us", "unchecked us", "ratio", "unguarded us",
                    "ratio");
        for (const auto& [name, best] : {std::make_pair("model", g_model), std::make_pair("plate", g_plate),
                                         std::make_pair("points", g_points)}) {
            if (best.unchecked <= 0 || best.unguarded <= 0) continue;
            std::printf("%-6s %14.1f %14.1f %8.3f %14.1f %8.3f\n", name, best.checked / 1e3, best.unchecked / 1e3,
                        best.checked / best.unchecked, best.unguarded / 1e3, best.checked / best.unguarded);
        }
    });
}
