// A plate with n simple holes in a grid (diameter 4, 10 deep in a plate 20
// thick), every fourth with a chamfer of its rim (n x 1.25 features), n =
// 100, 200 and 400 (800 too with ZY_BENCH_HOLES_LARGE=1: its part takes
// minutes to make).  Per size, in turns in each iteration (the machine is
// shared; each figure is the fastest iteration's wall time): through the
// interface the full update (the plate's width edited), the delete of an
// early hole and of a late one with its update, and the edit of a late
// hole's diameter with its update; directly with the modelling kernel
// (kernel.h, no part, no names kept, each hole's tool the turned profile
// the hole feature makes, each chamfer run as the library runs it, in the
// worker) the same plate made one operation after another (each hole cut,
// each chamfer made, on the whole body), its best way (one multi-tool cut
// of every hole, then one chamfer of every rim; each of the two steps
// timed too), the operations a late delete or edit must do again
// (from the state before that hole), and the last stretch of the update's
// grouped replay on its base (the four last holes' cut and the last rim's
// chamfer, which a full update makes beside the best way so that a change
// of a late hole builds only them).  The table at the end gives the
// ratios and the growth of each figure as n doubles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/chamfer.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_modl_list.h"
#include "zy_modl_parms.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kCols = 40;
constexpr double kPitch = 10, kThick = 20, kDepth = 10, kDiameter = 4, kChamfer = 0.5;

bool chamfered(int i) { return i % 4 == 3; }
double hole_x(int i) { return kPitch + kPitch * (i % kCols); }
double hole_y(int i) { return kPitch + kPitch * (i / kCols); }
double plate_x() { return kCols * kPitch + kPitch; }
double plate_y(int n) { return (n / kCols + 1) * kPitch + kPitch; }
// The holes deleted and edited: an early and a late one, neither chamfered.
int early_hole() { return 1; }
int late_hole(int n) { return n - 2; }

std::vector<int> sizes() {
    std::vector<int> s = {100, 200, 400};
    if (const char* e = std::getenv("ZY_BENCH_HOLES_LARGE"); e && *e == '1') s.push_back(800);
    return s;
}

// --- Through the interface --------------------------------------------------------------

struct Plate {
    zy_tag_t part = NULL_TAG, body = NULL_TAG;
    std::vector<zy_tag_t> holes;
    std::string late_diameter;  // the name of the late hole's diameter expression
    bool ok = false;
};

double box_of(zy_tag_t face, double box[6]) {
    int type = 0, sense = 0;
    double p[3], d[3], r = 0, r2 = 0;
    return ZY_MODL_ask_face_data(face, &type, p, d, box, &r, &r2, &sense) == 0 ? r : -1;
}

// The first face of a feature whose box `take` accepts, or NULL_TAG.
template <typename Take>
zy_tag_t first_face(zy_tag_t feature, Take take) {
    zy_list_p_t faces = nullptr;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_feat_faces(feature, &faces) != 0) return NULL_TAG;
    int n = 0;
    ZY_MODL_ask_list_count(faces, &n);
    for (int k = 0; k < n && !found; ++k) {
        zy_tag_t face = NULL_TAG;
        double box[6];
        ZY_MODL_ask_list_item(faces, k, &face);
        if (box_of(face, box) >= 0 && take(box)) found = face;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

// The hole's rim: the closed edge of its wall at the plate's top.
zy_tag_t rim_of(zy_tag_t hole) {
    const zy_tag_t wall = first_face(
        hole, [](const double* box) { return std::fabs(box[5] - kThick) <= 1e-6 && std::fabs(box[2] - kThick) >= 1e-6; });
    if (!wall) return NULL_TAG;
    zy_list_p_t edges = nullptr;
    zy_tag_t rim = NULL_TAG;
    ZY_MODL_ask_face_edges(wall, &edges);
    int ne = 0;
    ZY_MODL_ask_list_count(edges, &ne);
    for (int e = 0; e < ne && !rim; ++e) {
        zy_tag_t edge = NULL_TAG;
        double a[3], b[3];
        int count = 0;
        ZY_MODL_ask_list_item(edges, e, &edge);
        if (ZY_MODL_ask_edge_verts(edge, a, b, &count) == 0 && count == 1 && std::fabs(a[2] - kThick) < 1e-6)
            rim = edge;
    }
    ZY_MODL_delete_list(&edges);
    return rim;
}

// The plate's top face (the block's face at z = kThick).
zy_tag_t top_of(zy_tag_t block) {
    return first_face(
        block, [](const double* box) { return std::fabs(box[2] - kThick) < 1e-6 && std::fabs(box[5] - kThick) < 1e-6; });
}

bool make_plate(Plate& p, const std::string& file, int n) {
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &p.part) != 0 || ZY_ASSEM_set_work_part(p.part) != 0) return false;
    std::string lx = std::to_string(plate_x()), ly = "plate_w=" + std::to_string(plate_y(n)),
                lz = std::to_string(kThick);
    char* edges[3] = {lx.data(), ly.data(), lz.data()};
    double corner[3] = {0, 0, 0};
    zy_tag_t block = NULL_TAG;
    if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) != 0 ||
        ZY_MODL_ask_feat_body(block, &p.body) != 0)
        return false;
    const zy_tag_t top = top_of(block);
    if (!top) return false;
    const double t0 = zy_bench_wall_ns();
    for (int i = 0; i < n; ++i) {
        double at[3] = {hole_x(i), hole_y(i), kThick}, down[3] = {0, 0, -1};
        char d[] = "4", depth[] = "10", tip[] = "0";
        zy_tag_t h = NULL_TAG;
        if (ZY_MODL_create_simple_hole(at, down, d, depth, tip, top, NULL_TAG, &h) != 0) return false;
        p.holes.push_back(h);
        if (!chamfered(i)) continue;
        const zy_tag_t rim = rim_of(h);
        zy_list_p_t list = nullptr;
        ZY_MODL_create_list(&list);
        ZY_MODL_put_list_item(list, rim);
        zy_tag_t c = NULL_TAG;
        char size[] = "0.5", none[] = "";
        const int rc = rim ? ZY_MODL_create_chamfer(1, size, none, none, list, &c) : -1;
        ZY_MODL_delete_list(&list);
        if (rc != 0) return false;
    }
    if (ZY_MODL_update() != 0) return false;
    char *dia = nullptr, *depth = nullptr, *tip = nullptr;
    int thru = 0;
    if (ZY_MODL_ask_simple_hole_parms(p.holes[late_hole(n)], 1, &dia, &depth, &tip, &thru) != 0 || !dia) return false;
    p.late_diameter = dia;
    p.late_diameter = p.late_diameter.substr(0, p.late_diameter.find('='));
    ZY_free(dia);
    ZY_free(depth);
    ZY_free(tip);
    std::printf("n = %d: the part made in %.1f s (%d holes, %d chamfers)\n", n, (zy_bench_wall_ns() - t0) / 1e9, n,
                n / 4);
    return true;
}

struct Workspace : BenchWorkspace {
    std::map<int, Plate> plates;
    Workspace() : BenchWorkspace("zy_hole_chamfer_bench") {}
    Plate& plate(int n) {
        Plate& p = plates[n];
        if (!p.ok && p.part == NULL_TAG) p.ok = make_plate(p, file_of("plate" + std::to_string(n) + ".prt"), n);
        return p;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The feature deleted and the part updated, timed; then undone (untimed)
// and brought up to date again.
double timed_delete(zy_tag_t feature) {
    ZY_UNDO_mark_t mark = 0;
    if (ZY_UNDO_set_mark(ZY_UNDO_visible, "bench delete", &mark) != 0) return -1;
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, feature);
    const double t0 = zy_bench_wall_ns();
    int rc = ZY_MODL_delete_feature(list);
    if (rc == 0) rc = ZY_MODL_update();
    const double t = zy_bench_wall_ns() - t0;
    ZY_MODL_delete_list(&list);
    if (ZY_UNDO_undo_to_mark(mark, "bench delete") != 0 || ZY_MODL_update() != 0 || rc != 0) return -1;
    return t;
}

double timed_edit(const std::string& name, double value) {
    std::string text = name + "=" + std::to_string(value);
    if (ZY_MODL_edit_exp(text.data()) != 0) return -1;
    const double t0 = zy_bench_wall_ns();
    const int rc = ZY_MODL_update();
    return rc == 0 ? zy_bench_wall_ns() - t0 : -1;
}

// The full update: the plate's width edited (every feature is built on it).
double timed_full_update(int n, bool wider) { return timed_edit("plate_w", plate_y(n) + (wider ? 1 : 0)); }

// --- Directly with the kernel -----------------------------------------------------------

KN::Body kernel_plate(int n) {
    const KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {plate_x(), plate_y(n), kThick};
    return KN::make_block(f, lengths).body;
}
// The hole's tool as the hole feature makes it: its profile turned about
// the axis, from the plate's top down.
KN::Body kernel_hole(int i, double diameter) {
    const KN::Frame f = {{hole_x(i), hole_y(i), kThick}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const double r = diameter / 2;
    return KN::make_revolved_profile(f, {0, 0, r, 0, r, kDepth, 0, kDepth}, {"top", "wall", "floor", "axis"}).body;
}
// The rims of the listed holes in the body (found by their vertex on the top).
std::vector<int> kernel_rims(const KN::Body& b, const std::vector<int>& holes) {
    std::map<std::pair<long, long>, int> wanted;
    for (int i : holes) wanted[{std::lround(hole_x(i)), std::lround(hole_y(i))}] = i;
    const KN::Topology t = KN::topology(b);
    std::vector<int> rims;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        if (!KN::edge_is_closed(t, e)) continue;
        const std::vector<int> v = KN::edge_vertices(t, e);
        if (v.size() != 1) continue;
        double p[3];
        KN::vertex_point(t, v[0], p);
        if (std::fabs(p[2] - kThick) > 1e-6) continue;
        // The vertex lies on the circle: the nearest grid point is its centre.
        const long cx = std::lround(std::round((p[0] - kPitch) / kPitch) * kPitch + kPitch);
        const long cy = std::lround(std::round((p[1] - kPitch) / kPitch) * kPitch + kPitch);
        if (wanted.count({cx, cy})) rims.push_back(e);
    }
    return rims;
}
KN::Body kernel_chamfer(const KN::Body& b, const std::vector<int>& holes) {
    return KN::chamfer(b, kernel_rims(b, holes), KN::chamfer_symmetric, kChamfer, 0, 0, false).body;
}

// Holes [from, to) cut one after another from `b`, each chamfered one
// chamfered after its cut; `skip` left out, `edited` cut at `diameter`.
KN::Body kernel_steps(KN::Body b, int from, int to, int skip = -1, int edited = -1, double diameter = kDiameter) {
    for (int i = from; i < to; ++i) {
        if (i == skip) continue;
        b = KN::boolean(b, kernel_hole(i, i == edited ? diameter : kDiameter), KN::boolean_subtract).body;
        if (chamfered(i)) b = kernel_chamfer(b, {i});
    }
    return b;
}

// The best way: every hole in one multi-tool cut, every rim in one chamfer;
// with `cut` and `chamfer`, the wall time of each of the two steps (the cut
// with the making of its tools, as an update makes them).
KN::Body kernel_best(int n, int skip = -1, double* cut = nullptr, double* chamfer = nullptr) {
    const double t0 = zy_bench_wall_ns();
    std::vector<KN::Body> tools;
    std::vector<int> rims;
    for (int i = 0; i < n; ++i) {
        if (i == skip) continue;
        tools.push_back(kernel_hole(i, kDiameter));
        if (chamfered(i)) rims.push_back(i);
    }
    const KN::Body holes = KN::subtract_all(kernel_plate(n), tools).body;
    const double t1 = zy_bench_wall_ns();
    KN::Body out = kernel_chamfer(holes, rims);
    if (cut) *cut = t1 - t0;
    if (chamfer) *chamfer = zy_bench_wall_ns() - t1;
    return out;
}

// The last stretch of the update's grouped replay: the holes after the
// last chamfer before the last hole (its four last holes), with the
// chamfer of the last one's rim.  The update builds the rest first (the
// base a later change of the stretch starts from), then the stretch on it.
int stretch_start(int n) { return n - 4; }

// The base, made the best way: every hole before the stretch in one cut,
// their rims in one chamfer.
KN::Body kernel_base(int n) {
    std::vector<KN::Body> tools;
    std::vector<int> rims;
    for (int i = 0; i < stretch_start(n); ++i) {
        tools.push_back(kernel_hole(i, kDiameter));
        if (chamfered(i)) rims.push_back(i);
    }
    return kernel_chamfer(KN::subtract_all(kernel_plate(n), tools).body, rims);
}

// The stretch on the base: its holes in one cut, its rims in one chamfer.
KN::Body kernel_stretch(const KN::Body& base, int n) {
    std::vector<KN::Body> tools;
    std::vector<int> rims;
    for (int i = stretch_start(n); i < n; ++i) {
        tools.push_back(kernel_hole(i, kDiameter));
        if (chamfered(i)) rims.push_back(i);
    }
    return kernel_chamfer(KN::subtract_all(base, tools).body, rims);
}

// --- The runs ---------------------------------------------------------------------------

enum Figure {
    full_update,
    delete_early,
    delete_late,
    edit_late,
    kernel_sequential,
    kernel_best_way,
    kernel_best_less_one,
    kernel_from_late_delete,
    kernel_from_late_edit,
    kernel_best_cut,
    kernel_best_chamfer,
    kernel_last_stretch,
    figure_count
};
const char* const kFigureNames[figure_count] = {"full update",         "delete early + update",
                                                "delete late + update", "edit late + update",
                                                "kernel one by one",    "kernel best way",
                                                "kernel best, less one", "kernel after late delete",
                                                "kernel after late edit", "kernel best: its cut",
                                                "kernel best: its chamfer", "kernel: last stretch on base"};
std::map<int, std::vector<double>> g_best;  // by n: the fastest wall time of each figure

void keep(int n, Figure f, double t, benchmark::State& state) {
    if (t < 0) {
        state.SkipWithError(kFigureNames[f]);
        return;
    }
    std::vector<double>& row = g_best[n];
    row.resize(figure_count, 0);
    if (row[f] == 0 || t < row[f]) row[f] = t;
}

template <class Op>
double wall(Op op) {
    const double t0 = zy_bench_wall_ns();
    benchmark::DoNotOptimize(op());
    return zy_bench_wall_ns() - t0;
}

void BM_HoleChamferPlate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Plate& p = ws().plate(n);
    if (!p.ok || ZY_ASSEM_set_work_part(p.part) != 0) {
        state.SkipWithError("the part was not made");
        return;
    }
    // The kernel's state before the late hole (what a late change starts from).
    const KN::Body before_late = kernel_steps(kernel_plate(n), 0, late_hole(n));
    const KN::Body base = kernel_base(n);
    int flip = 0;
    for (auto _ : state) {
        const double d = (flip++ % 2) ? kDiameter : kDiameter + 0.5;
        // The late changes first: an update after an undone delete builds
        // every feature again (see docs/host/feat.md), which the full update
        // at the start of each iteration does anyway.
        keep(n, full_update, timed_full_update(n, flip % 2 == 1), state);
        keep(n, edit_late, timed_edit(p.late_diameter, d), state);
        keep(n, delete_late, timed_delete(p.holes[late_hole(n)]), state);
        keep(n, delete_early, timed_delete(p.holes[early_hole()]), state);
        // The kernel, as a program calling it would.
        keep(n, kernel_sequential, wall([&] { return kernel_steps(kernel_plate(n), 0, n); }), state);
        double cut = 0, chamfer = 0;
        keep(n, kernel_best_way, wall([&] { return kernel_best(n, -1, &cut, &chamfer); }), state);
        keep(n, kernel_best_cut, cut, state);
        keep(n, kernel_best_chamfer, chamfer, state);
        keep(n, kernel_best_less_one, wall([&] { return kernel_best(n, early_hole()); }), state);
        keep(n, kernel_from_late_delete, wall([&] { return kernel_steps(before_late, late_hole(n), n, late_hole(n)); }),
             state);
        keep(n, kernel_from_late_edit,
             wall([&] { return kernel_steps(before_late, late_hole(n), n, -1, late_hole(n), d); }), state);
        keep(n, kernel_last_stretch, wall([&] { return kernel_stretch(base, n); }), state);
    }
    timed_edit(p.late_diameter, kDiameter);
    timed_edit("plate_w", plate_y(n));
}

void register_sizes() {
    for (int n : sizes())
        benchmark::RegisterBenchmark("BM_HoleChamferPlate", BM_HoleChamferPlate)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
}

void print_table() {
    std::printf("\nfastest wall times (ms), n holes (n x 1.25 features):\n%-26s", "");
    for (const auto& [n, row] : g_best) std::printf(" %9d", n);
    std::printf("   growth per doubling\n");
    for (int f = 0; f < figure_count; ++f) {
        std::printf("%-26s", kFigureNames[f]);
        for (const auto& [n, row] : g_best) std::printf(" %9.1f", row.size() > size_t(f) ? row[f] / 1e6 : 0.0);
        double last = 0;
        for (const auto& [n, row] : g_best) {
            if (last > 0 && row[f] > 0) std::printf(" %5.2f", row[f] / last);
            last = row[f];
        }
        std::printf("\n");
    }
    std::printf("\nratios:\n");
    for (const auto& [n, r] : g_best) {
        if (r.size() < figure_count || r[kernel_best_way] <= 0) continue;
        std::printf("n = %d: full update / kernel best way %.2f, / kernel best way and last stretch %.2f, / kernel "
                    "one by one %.2f; delete early / kernel best less one %.2f; delete late / kernel after it %.2f; "
                    "edit late / kernel after it %.2f, / full update %.3f\n",
                    n, r[full_update] / r[kernel_best_way],
                    r[full_update] / (r[kernel_best_way] + r[kernel_last_stretch]), r[full_update] / r[kernel_sequential],
                    r[delete_early] / r[kernel_best_less_one], r[delete_late] / r[kernel_from_late_delete],
                    r[edit_late] / r[kernel_from_late_edit], r[edit_late] / r[full_update]);
    }
}
}  // namespace

int main(int argc, char** argv) {
    register_sizes();
    return zy_bench_main(argc, argv, print_table);
}
