// A closed ring of n lines (n = 250 to 2,000), each end coincident with the
// next line's start and each line as long as the next, in two kinds: with
// every corner held on one shared circle (its centre fixed, its radius
// dimensioned: the circle's three unknowns are in every point-on-curve
// equation), and plain (the first corner fixed, the first line's length
// dimensioned), the lines made first and not timed.  Building: the
// constraints and the dimension made one at a time through the exports
// (each checked for a duplicate and a conflict) and the first update.
// Update: the dimension's value made 5% larger (of the value built)
// through its expression and the sketch updated, every line moving.  After the runs a table gives the
// time per line (the minimum of the iterations, CPU time) and the growth of
// the whole as the count doubles: 2 is linear.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "sketch_parts.h"
#include "workspace.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_sket.h"

namespace {

const std::vector<int> kSizes = {250, 500, 1000, 2000};

struct Workspace : BenchWorkspace {
    int serial = 0;
    // By "<kind> build" / "<kind> update", then by size.
    std::map<std::string, std::map<int, double>> best;
    Workspace() : BenchWorkspace("zy_sketch_ring_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

struct Ring {
    zy_tag_t sketch = NULL_TAG, circle = NULL_TAG, dimension = NULL_TAG;
    std::vector<zy_tag_t> lines;
    double value = 0;  // the dimension's value as built
};

// A new part with a sketch of n lines round a circle of radius 100 (each
// corner a little off it, no line near horizontal or vertical), and the
// circle itself when `shared`.
bool ring_lines(int n, bool shared, Ring* ring) {
    *ring = Ring();
    const int serial = ++ws().serial;
    if (!zy_bench_new_sketch(ws().file_of("ring" + std::to_string(serial) + ".prt"), "RING", serial, &ring->sketch))
        return false;
    std::vector<double> px, py;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + 0.3) / n, r = 100 + 0.02 * (i % 3 - 1);
        px.push_back(r * std::cos(a));
        py.push_back(r * std::sin(a));
    }
    for (int i = 0; i < n; ++i) {
        const int k = (i + 1) % n;
        const double l[6] = {px[i], py[i], 0, px[k] + 0.01 * (i % 2), py[k] - 0.01 * (i % 2), 0};
        zy_tag_t line = NULL_TAG, h = NULL_TAG;
        if (ZY_SKET_create_line(ring->sketch, l, &line, &h) != 0 || h != NULL_TAG) return false;
        ring->lines.push_back(line);
    }
    if (!shared) return true;
    ZY_CURVE_arc_t arc;
    std::memset(&arc, 0, sizeof arc);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (ZY_CSYS_create_matrix(identity, &arc.matrix_tag) != 0) return false;
    arc.start_angle = 0;
    arc.end_angle = 2 * M_PI;
    arc.radius = 100.05;
    return ZY_SKET_create_arc(ring->sketch, &arc, &ring->circle) == 0;
}

// The ring's constraints one at a time, then its dimension; false on a refusal.
bool ring_constrain(Ring* ring) {
    const int n = static_cast<int>(ring->lines.size());
    zy_tag_t k = NULL_TAG;
    for (int i = 0; i < n; ++i) {
        ZY_SKET_con_geom_t end = zy_bench_con_geom(ring->lines[i], 2), start = zy_bench_con_geom(ring->lines[(i + 1) % n], 1);
        if (ZY_SKET_create_coincident_constraint(ring->sketch, &end, &start, &k) != 0) return false;
        if (i + 1 < n) {
            ZY_SKET_con_geom_t a = zy_bench_con_geom(ring->lines[i], 0), b = zy_bench_con_geom(ring->lines[i + 1], 0);
            if (ZY_SKET_create_equal_length_constraint(ring->sketch, &a, &b, &k) != 0) return false;
        }
        if (ring->circle != NULL_TAG) {
            ZY_SKET_con_geom_t corner = zy_bench_con_geom(ring->lines[i], 1), circle = zy_bench_con_geom(ring->circle, 0);
            circle.help_type = 1;
            const double a = 2 * M_PI * (i + 0.3) / n;
            circle.help_point[0] = 100 * std::cos(a);
            circle.help_point[1] = 100 * std::sin(a);
            if (ZY_SKET_create_point_on_curve_constraint(ring->sketch, &corner, &circle, &k) != 0) return false;
        }
    }
    const double origin[3] = {0, 0, 0};
    if (ring->circle != NULL_TAG) {
        ZY_SKET_con_geom_t centre = zy_bench_con_geom(ring->circle, ZY_SKET_arc_center);
        if (ZY_SKET_create_fixed_constraint(ring->sketch, &centre, &k) != 0) return false;
        ZY_SKET_dim_object_t c;
        ZY_SKET__init_dim_object(&c);
        c.object = ring->circle;
        c.assoc_type = 3;
        if (ZY_SKET_create_dimension(ring->sketch, ZY_SKET_radius_dim, &c, &c, origin, &ring->dimension) != 0)
            return false;
    } else {
        ZY_SKET_con_geom_t first = zy_bench_con_geom(ring->lines[0], 1);
        if (ZY_SKET_create_fixed_constraint(ring->sketch, &first, &k) != 0) return false;
        ZY_SKET_dim_object_t a, b;
        ZY_SKET__init_dim_object(&a);
        ZY_SKET__init_dim_object(&b);
        a.object = b.object = ring->lines[0];
        a.assoc_type = b.assoc_type = 1;
        b.assoc_value = 1;
        if (ZY_SKET_create_dimension(ring->sketch, ZY_SKET_parallel_dim, &a, &b, origin, &ring->dimension) != 0)
            return false;
    }
    return ZY_SKET_update_sketch(ring->sketch) == 0;
}

// Sets the dimension's value through its expression (by the name its status gives).
bool ring_set_dimension(const Ring& ring, double value) {
    zy_tag_t exp = NULL_TAG;
    char text[ZY_SKET_DIM_STATUS_TEXT_SIZE];
    double now = 0;
    int status = 0;
    if (ZY_SKET_ask_dim_status(ring.dimension, &exp, text, &now, &status) != 0) return false;
    char* eq = std::strchr(text, '=');
    if (!eq) return false;
    *eq = 0;
    char edit[400];
    std::snprintf(edit, sizeof edit, "%s=%.12g", text, value);
    return ZY_MODL_edit_exp(edit) == 0;
}

bool ring_value(Ring* ring) {
    zy_tag_t exp = NULL_TAG;
    char text[ZY_SKET_DIM_STATUS_TEXT_SIZE];
    int status = 0;
    return ZY_SKET_ask_dim_status(ring->dimension, &exp, text, &ring->value, &status) == 0;
}

bool ring_close() {
    ZY_SKET_terminate_sketch();
    ZY_PART_close_all();
    return true;
}

void ring_store(const std::string& what, int n, double best) {
    if (best > 0) ws().best[what][n] = best;
}

void BM_RingBuild(benchmark::State& state, bool shared) {
    const int n = static_cast<int>(state.range(0));
    Ring ring;
    const double best = zy_bench_fastest(
        state, [&] { return ring_lines(n, shared, &ring); }, [&] { return ring_constrain(&ring); }, ring_close,
        "a constraint or the update failed");
    ring_store(shared ? "shared build" : "plain build", n, best);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_RingUpdate(benchmark::State& state, bool shared) {
    const int n = static_cast<int>(state.range(0));
    Ring ring;
    int round = 0;
    const double best = zy_bench_fastest(
        state,
        [&] {
            if (ring.sketch == NULL_TAG && !(ring_lines(n, shared, &ring) && ring_constrain(&ring) && ring_value(&ring)))
                return false;
            return ring_set_dimension(ring, ring.value * (1 + 0.05 * ++round));
        },
        [&] { return ZY_SKET_update_sketch(ring.sketch) == 0; }, [] { return true; }, "the update failed");
    ring_close();
    ring_store(shared ? "shared update" : "plain update", n, best);
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK_CAPTURE(BM_RingBuild, shared, true)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RingBuild, plain, false)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RingUpdate, shared, true)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RingUpdate, plain, false)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        for (const char* kind : {"shared", "plain"}) {
            std::printf("\nRing of lines, %s: building (constraints one at a time, then the first update), CPU "
                        "time per line (the fastest iteration), and growth as the count doubles (2: linear)\n",
                        std::strcmp(kind, "shared") == 0 ? "every corner on one shared circle" : "no circle");
            zy_bench_growth_table("lines", kSizes, 1e3, "us", ws().best[std::string(kind) + " build"]);
            std::printf("One update after the dimension's value changed\n");
            zy_bench_growth_table("lines", kSizes, 1e3, "us", ws().best[std::string(kind) + " update"]);
        }
    });
    return zy_bench_main(argc, argv, reporter);
}
