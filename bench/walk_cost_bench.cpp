// What the model update costs against what changed, at sizes that double:
//
//   unites   a plate with n bosses united onto it one after another (n = 25,
//            50, 100): the update after the plate's length is edited (every
//            boss built again), after the middle boss's diameter is edited
//            and after the last boss's; against the kernel's n unites
//            chained and its one multi-tool unite of the same bosses;
//   mirror   a plate with n holes and a mirror set of them about a datum
//            plane (n = 25, 50): the update after the plate's length is
//            edited and after one seed's diameter is edited (the middle
//            one, the last one);
//   pattern  a plate with a hole and a linear pattern of it (n = 50, 100,
//            200 positions): the update after the plate's length is edited,
//            against the kernel's one multi-tool subtract of the n holes;
//   blends   a plate with n holes, each followed by a blend of that hole's
//            top rim (n = 25, 50, 100): the update after the plate's
//            length is edited (every hole and blend built again) against
//            the kernel's n subtracts and n fillets chained in the same
//            order, and the update after the middle hole's diameter is
//            edited against the full update and against the kernel's
//            operations from the middle hole on (on the plate the first
//            half made), which such an update must run again; the four
//            taken in turns in each iteration;
//   reopen   the hole plate of n = 100 saved and opened again: the open
//            (the file read) against the first update after an edit of the
//            last hole (no result kept in memory yet: built from the state
//            the part stores before its last hole) and the same update
//            before the close.
//
// Each figure is the minimum over the iterations (thread CPU time); the
// table at the end gives the ratios and the growth of each as n doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/datum.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_exp.h"
#include "zy_modl_fset.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

namespace {
constexpr double kPitch = 6, kWidth = 12, kThick = 5;

double plate_length(int n) { return kPitch * n + 12; }

struct Model {
    zy_tag_t part = NULL_TAG;
    bool ok = false;
};

std::map<std::string, double> g_ns;  // by "<what>/<n>": the fastest iteration

void keep(const std::string& what, int n, double ns) {
    double& best = g_ns[what + "/" + std::to_string(n)];
    if (best == 0 || ns < best) best = ns;
}

zy_tag_t make_plate(int n, const std::string& file, zy_tag_t* part, double width = kWidth) {
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, part) != 0 || ZY_ASSEM_set_work_part(*part) != 0) return NULL_TAG;
    std::string len = "len=" + std::to_string(plate_length(n));
    char w[16], t[16];
    std::snprintf(w, sizeof w, "%g", width);
    std::snprintf(t, sizeof t, "%g", kThick);
    char* edges[3] = {len.data(), w, t};
    double corner[3] = {0, 0, 0};
    zy_tag_t plate = NULL_TAG, body = NULL_TAG;
    if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate) != 0 ||
        ZY_MODL_ask_feat_body(plate, &body) != 0)
        return NULL_TAG;
    return body;
}

// A cylinder at position i of the plate: a boss standing on it (unite) or
// a hole through it (subtract), its diameter the expression d<i>.
bool cylinder(zy_tag_t body, int i, int sign) {
    std::string d = "d" + std::to_string(i) + "=2";
    char h[] = "7";
    double origin[3] = {kPitch * (i + 1), kWidth / 2, sign == ZY_SIGN_UNITE ? 2.0 : -1.0}, dir[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG;
    return ZY_MODL_create_cylinder(static_cast<ZY_FEATURE_SIGNS>(sign), body, origin, h, d.data(), dir, &f) == 0;
}

// The blend on each hole's top rim.
constexpr double kRimBlend = 0.5;

// The edge a hole feature made on the plate's top: its closed rim (one
// vertex) at the top's height.
zy_tag_t top_rim_of(zy_tag_t hole) {
    zy_list_p_t l = nullptr;
    if (ZY_MODL_ask_feat_edges(hole, &l) != 0) return NULL_TAG;
    int count = 0;
    ZY_MODL_ask_list_count(l, &count);
    zy_tag_t rim = NULL_TAG;
    for (int i = 0; i < count && !rim; ++i) {
        zy_tag_t e = NULL_TAG;
        double p[3], q[3];
        int verts = 0;
        if (ZY_MODL_ask_list_item(l, i, &e) == 0 && ZY_MODL_ask_edge_verts(e, p, q, &verts) == 0 && verts == 1 &&
            std::fabs(p[2] - kThick) < 1e-6)
            rim = e;
    }
    ZY_MODL_delete_list(&l);
    return rim;
}

// A hole at position i followed by a blend of its top rim.
bool hole_and_blend(zy_tag_t part, zy_tag_t body, int i) {
    zy_tag_t hole = NULL_TAG;
    if (!cylinder(body, i, ZY_SIGN_SUBTRACT) || ZY_MODL_ask_current_feature(part, &hole) != 0) return false;
    const zy_tag_t rim = top_rim_of(hole);
    if (!rim) return false;
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, rim);
    char radius[16];
    std::snprintf(radius, sizeof radius, "%g", kRimBlend);
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    const int rc = ZY_MODL_create_blend(radius, l, options, 0.01, &blend);
    ZY_MODL_delete_list(&l);
    return rc == 0;
}

struct Workspace : BenchWorkspace {
    std::map<int, Model> unites, mirrors, patterns, blends;
    Model reopen;
    std::string reopen_file;
    Workspace() : BenchWorkspace("zy_walk_cost_bench") {
        for (int n : {25, 50, 100}) {
            Model& m = unites[n];
            zy_tag_t body = make_plate(n, file_of("unites" + std::to_string(n) + ".prt"), &m.part);
            bool built = body != NULL_TAG;
            for (int i = 0; i < n && built; ++i) built = cylinder(body, i, ZY_SIGN_UNITE);
            m.ok = built;
        }
        for (int n : {25, 50}) {
            Model& m = mirrors[n];
            // The seeds on the plate's first half, their images on the other.
            zy_tag_t body = make_plate(2 * n, file_of("mirror" + std::to_string(n) + ".prt"), &m.part);
            bool built = body != NULL_TAG;
            std::vector<zy_tag_t> seeds;
            for (int i = 0; i < n && built; ++i) {
                built = cylinder(body, i, ZY_SIGN_SUBTRACT);
                zy_tag_t last = NULL_TAG;
                if (built) {
                    ZY_MODL_ask_current_feature(m.part, &last);
                    seeds.push_back(last);
                }
            }
            const double origin[3] = {plate_length(2 * n) / 2, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
            tag_t feature = 0, plane = 0, set = 0;
            built = built && ABS_DPLANE_create_frec(origin, rows, &feature, &plane) == 0 &&
                    ZY_MODL_create_mirror_set(seeds.data(), static_cast<int>(seeds.size()), plane, &set) == 0;
            m.ok = built;
        }
        for (int n : {25, 50, 100}) {
            Model& m = blends[n];
            zy_tag_t body = make_plate(n, file_of("blends" + std::to_string(n) + ".prt"), &m.part);
            bool built = body != NULL_TAG;
            for (int i = 0; i < n && built; ++i) built = hole_and_blend(m.part, body, i);
            m.ok = built;
        }
        for (int n : {50, 100, 200}) {
            Model& m = patterns[n];
            const int rows = n / 10;
            zy_tag_t body = make_plate(10, file_of("pattern" + std::to_string(n) + ".prt"), &m.part, kPitch * rows + kWidth);
            bool built = body != NULL_TAG && cylinder(body, 0, ZY_SIGN_SUBTRACT);
            zy_tag_t master = NULL_TAG;
            unsigned set = 0;
            ZY_MODL_ask_current_feature(m.part, &master);
            const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
            char dx[16], dy[16], ny[16];
            std::snprintf(dx, sizeof dx, "%g", kPitch);
            std::snprintf(dy, sizeof dy, "%g", kPitch);
            std::snprintf(ny, sizeof ny, "%d", rows);
            built = built && HOST_TEST_create_linear_iset(master, x, y, "10", dx, ny, dy, &set) == 0 &&
                    ZY_MODL_update() == 0;
            m.ok = built;
        }
        {
            reopen_file = file_of("reopen100.prt");
            zy_tag_t body = make_plate(100, reopen_file, &reopen.part);
            bool built = body != NULL_TAG;
            for (int i = 0; i < 100 && built; ++i) built = cylinder(body, i, ZY_SIGN_SUBTRACT);
            reopen.ok = built && ZY_PART_save() == 0;
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

bool work_in(Model& m, benchmark::State& state) {
    if (!m.ok || ZY_ASSEM_set_work_part(m.part) != 0) {
        state.SkipWithError("the part was not built");
        return false;
    }
    return true;
}

// One edit, then the update timed; the edit flips between two values.
void timed_update(benchmark::State& state, const std::string& what, int n, const std::string& name, double a,
                  double b) {
    int flip = 0;
    const double best = zy_bench_fastest(
        state,
        [&] {
            const std::string text = name + "=" + std::to_string((flip++ % 2) ? a : b);
            return ZY_MODL_edit_exp(const_cast<char*>(text.c_str())) == 0;
        },
        [] { return ZY_MODL_update() == 0; }, [] { return true; }, "the update failed");
    if (best > 0) keep(what, n, best);
    // Back to the first value, built.
    const std::string text = name + "=" + std::to_string(a);
    ZY_MODL_edit_exp(const_cast<char*>(text.c_str()));
    ZY_MODL_update();
}

// --- Unites --------------------------------------------------------------------------

void BM_UniteUpdate(benchmark::State& state, int which) {
    const int n = static_cast<int>(state.range(0));
    Model& m = ws().unites[n];
    if (!work_in(m, state)) return;
    if (which == 0)
        timed_update(state, "unite full", n, "len", plate_length(n), plate_length(n) + 1);
    else
        timed_update(state, which == 1 ? "unite middle" : "unite last", n,
                     "d" + std::to_string(which == 1 ? n / 2 : n - 1), 2, 2.5);
}
void BM_UniteFull(benchmark::State& s) { BM_UniteUpdate(s, 0); }
void BM_UniteMiddle(benchmark::State& s) { BM_UniteUpdate(s, 1); }
void BM_UniteLast(benchmark::State& s) { BM_UniteUpdate(s, 2); }

KN::Body kernel_plate(int n, double extra) {
    KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {plate_length(n) + extra, kWidth, kThick};
    return KN::make_block(f, lengths).body;
}
KN::Body kernel_cylinder(double x, double y, double z, double d) {
    const double origin[3] = {x, y, z}, dir[3] = {0, 0, 1};
    return KN::make_cylinder(origin, dir, d, 7).body;
}

// The kernel's own ways to the bossed plate: n unites one after another,
// and one multi-tool unite.
void BM_KernelUnites(benchmark::State& state, bool chained) {
    const int n = static_cast<int>(state.range(0));
    int flip = 0;
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        KN::Body plate = kernel_plate(n, (flip++ % 2) ? 0 : 1);
        std::vector<KN::Body> tools;
        for (int i = 0; i < n; ++i) tools.push_back(kernel_cylinder(kPitch * (i + 1), kWidth / 2, 2, 2));
        if (chained)
            for (const KN::Body& t : tools) plate = KN::boolean(plate, t, KN::boolean_unite).body;
        else
            plate = KN::unite_all(plate, tools).body;
        benchmark::DoNotOptimize(plate);
        keep(chained ? "kernel unites chained" : "kernel unite all", n, zy_bench_cpu_ns() - t0);
    }
}
void BM_KernelUnitesChained(benchmark::State& s) { BM_KernelUnites(s, true); }
void BM_KernelUniteAll(benchmark::State& s) { BM_KernelUnites(s, false); }

// --- Mirror sets ---------------------------------------------------------------------

void BM_MirrorUpdate(benchmark::State& state, int which) {
    const int n = static_cast<int>(state.range(0));
    Model& m = ws().mirrors[n];
    if (!work_in(m, state)) return;
    if (which == 0)
        timed_update(state, "mirror full", n, "len", plate_length(2 * n), plate_length(2 * n) + 1);
    else
        timed_update(state, which == 1 ? "mirror seed middle" : "mirror seed last", n,
                     "d" + std::to_string(which == 1 ? n / 2 : n - 1), 2, 2.5);
}
void BM_MirrorFull(benchmark::State& s) { BM_MirrorUpdate(s, 0); }
void BM_MirrorSeedMiddle(benchmark::State& s) { BM_MirrorUpdate(s, 1); }
void BM_MirrorSeedLast(benchmark::State& s) { BM_MirrorUpdate(s, 2); }

// --- Patterns ------------------------------------------------------------------------

void BM_PatternFull(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Model& m = ws().patterns[n];
    if (!work_in(m, state)) return;
    timed_update(state, "pattern full", n, "len", plate_length(10), plate_length(10) + 1);
}

// The kernel's own way to the patterned plate: the block, the n tools, one
// multi-tool subtract.
void BM_KernelPattern(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int rows = n / 10;
    int flip = 0;
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double lengths[3] = {plate_length(10) + ((flip++ % 2) ? 0 : 1), kPitch * rows + kWidth, kThick};
        KN::Body plate = KN::make_block(f, lengths).body;
        std::vector<KN::Body> tools;
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < 10; ++i) tools.push_back(kernel_cylinder(kPitch * (i + 1), kWidth / 2 + kPitch * r, -1, 2));
        KN::Result res = KN::subtract_all(plate, tools);
        benchmark::DoNotOptimize(res);
        keep("kernel pattern", n, zy_bench_cpu_ns() - t0);
    }
}

// --- Holes and blends ---------------------------------------------------------------

// The kernel's own way to the same plate: each hole subtracted, then its
// top rim (found through the subtract's history: the edge of the hole's
// side at the top's height) filleted, one after another on the whole body.
bool kernel_hole_and_blend(KN::Body* plate, int i) {
    const double origin[3] = {kPitch * (i + 1), kWidth / 2, -1}, dir[3] = {0, 0, 1};
    const KN::Result tool = KN::make_cylinder(origin, dir, 2, 7);
    const auto side = std::find(tool.labels.begin(), tool.labels.end(), "side");
    if (side == tool.labels.end()) return false;
    const KN::Result cut = KN::boolean(*plate, tool.body, KN::boolean_subtract);
    const KN::Fate& fate = cut.inputs.at(1).faces.at(size_t(side - tool.labels.begin()));
    if (fate.modified.size() != 1) return false;
    const KN::Topology t = KN::topology(cut.body);
    KN::FilletEdge rim;
    for (int e : KN::face_edges(t, fate.modified[0])) {
        KN::Entity x;
        x.topology = t;
        x.kind = KN::entity_edge;
        x.index = e;
        double box[6];
        KN::box(x, nullptr, false, box);
        if (box[2] > kThick - 1e-3) rim.edge = e;
    }
    if (rim.edge < 0) return false;
    rim.radius = kRimBlend;
    *plate = KN::fillet(cut.body, {rim}).body;
    return true;
}

// The four measures in turns in each iteration (the machine is shared:
// the load changes between two benchmarks, and the ratios are taken of
// runs under the same load): the update after the plate's length is
// edited, the kernel's whole chain, the update after the middle hole's
// diameter is edited, and the kernel's chain from the middle hole on, on
// the plate the first half made (untimed): what an update that builds
// again only the edited hole and what follows it must run.
void BM_HoleBlendChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Model& m = ws().blends[n];
    if (!work_in(m, state)) return;
    const std::string middle = "d" + std::to_string(n / 2);
    int flip = 0;
    auto update = [&](const std::string& what, const std::string& name, double value) {
        const std::string text = name + "=" + std::to_string(value);
        if (ZY_MODL_edit_exp(text.c_str()) != 0) return false;
        const double t0 = zy_bench_cpu_ns();
        const bool ok = ZY_MODL_update() == 0;
        keep(what, n, zy_bench_cpu_ns() - t0);
        return ok;
    };
    auto kernel = [&](const std::string& what, int from) {
        KN::Body plate = kernel_plate(n, flip % 2);
        bool built = true;
        for (int i = 0; i < from && built; ++i) built = kernel_hole_and_blend(&plate, i);
        const double t0 = zy_bench_cpu_ns();
        for (int i = from; i < n && built; ++i) built = kernel_hole_and_blend(&plate, i);
        benchmark::DoNotOptimize(plate);
        keep(what, n, zy_bench_cpu_ns() - t0);
        return built;
    };
    for (auto _ : state) {
        ++flip;
        const bool ok = update("hole blend full", "len", plate_length(n) + flip % 2) &&
                        kernel("kernel holes blends chained", 0) &&
                        update("hole blend middle", middle, flip % 2 ? 2.5 : 2) &&
                        kernel("kernel holes blends from middle", n / 2);
        if (!ok) {
            state.SkipWithError("an update failed or a hole's rim was not found");
            break;
        }
    }
    // Back to the first values, built.
    update("hole blend back", "len", plate_length(n));
    update("hole blend back", middle, 2);
}

// --- Reopen --------------------------------------------------------------------------

void BM_Reopen(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.reopen.ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    for (auto _ : state) {
        // Before the close: the results of the last update are in memory.
        ZY_ASSEM_set_work_part(w.reopen.part);
        ZY_MODL_edit_exp(const_cast<char*>("d99=2.5"));
        double t0 = zy_bench_cpu_ns();
        ZY_MODL_update();
        keep("edit kept", 100, zy_bench_cpu_ns() - t0);
        ZY_MODL_edit_exp(const_cast<char*>("d99=2"));
        ZY_MODL_update();
        ZY_PART_close(w.reopen.part, 0, 0);
        t0 = zy_bench_cpu_ns();
        ZY_PART_load_status_s status{};
        if (ZY_PART_open(w.reopen_file.c_str(), &w.reopen.part, &status) != 0) {
            state.SkipWithError("the part did not open");
            return;
        }
        keep("open", 100, zy_bench_cpu_ns() - t0);
        ZY_PART_free_load_status(&status);
        ZY_ASSEM_set_work_part(w.reopen.part);
        ZY_MODL_edit_exp(const_cast<char*>("d99=2.5"));
        t0 = zy_bench_cpu_ns();
        if (ZY_MODL_update() != 0) state.SkipWithError("the update failed");
        keep("edit after open", 100, zy_bench_cpu_ns() - t0);
        ZY_MODL_edit_exp(const_cast<char*>("d99=2"));
        ZY_MODL_update();
    }
}

BENCHMARK(BM_UniteFull)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_UniteMiddle)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_UniteLast)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_KernelUnitesChained)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_KernelUniteAll)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MirrorFull)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MirrorSeedMiddle)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MirrorSeedLast)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_PatternFull)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_KernelPattern)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_HoleBlendChain)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Reopen)->Unit(benchmark::kMillisecond)->Iterations(3);

double at(const std::string& what, int n) {
    auto it = g_ns.find(what + "/" + std::to_string(n));
    return it == g_ns.end() ? 0 : it->second;
}
void ratio_line(const char* label, double a, double b) {
    if (a > 0 && b > 0) std::printf("  %-52s %8.3f\n", label, a / b);
}
void growth_line(const std::string& what, const std::vector<int>& sizes) {
    std::printf("  growth of %-26s", what.c_str());
    for (size_t i = 1; i < sizes.size(); ++i)
        if (at(what, sizes[i - 1]) > 0 && at(what, sizes[i]) > 0)
            std::printf("  %d->%d: %.2fx", sizes[i - 1], sizes[i], at(what, sizes[i]) / at(what, sizes[i - 1]));
    std::printf("\n");
}
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nMinimum of the iterations (ms), ratios and growth as n doubles:\n");
        for (const auto& [k, ns] : g_ns) std::printf("  %-40s %10.2f\n", k.c_str(), ns / 1e6);
        for (int n : {25, 50, 100}) {
            std::printf("unites, n = %d:\n", n);
            ratio_line("full update / kernel unites chained", at("unite full", n), at("kernel unites chained", n));
            ratio_line("full update / kernel one multi-tool unite", at("unite full", n), at("kernel unite all", n));
            ratio_line("edit of the middle boss / full update", at("unite middle", n), at("unite full", n));
            ratio_line("edit of the last boss / full update", at("unite last", n), at("unite full", n));
        }
        growth_line("unite full", {25, 50, 100});
        growth_line("unite middle", {25, 50, 100});
        growth_line("unite last", {25, 50, 100});
        growth_line("kernel unites chained", {25, 50, 100});
        for (int n : {25, 50}) {
            std::printf("mirror set, n = %d:\n", n);
            ratio_line("edit of the middle seed / full update", at("mirror seed middle", n), at("mirror full", n));
            ratio_line("edit of the last seed / full update", at("mirror seed last", n), at("mirror full", n));
        }
        growth_line("mirror full", {25, 50});
        for (int n : {50, 100, 200}) {
            std::printf("pattern, n = %d:\n", n);
            ratio_line("full update / kernel multi-tool subtract", at("pattern full", n), at("kernel pattern", n));
        }
        growth_line("pattern full", {50, 100, 200});
        for (int n : {25, 50, 100}) {
            std::printf("holes and blends, n = %d:\n", n);
            ratio_line("full update / kernel holes and blends chained", at("hole blend full", n),
                       at("kernel holes blends chained", n));
            ratio_line("edit of the middle hole / full update", at("hole blend middle", n), at("hole blend full", n));
            ratio_line("kernel from the middle hole on / whole chain", at("kernel holes blends from middle", n),
                       at("kernel holes blends chained", n));
            ratio_line("edit of the middle hole / kernel from it on", at("hole blend middle", n),
                       at("kernel holes blends from middle", n));
        }
        growth_line("hole blend full", {25, 50, 100});
        growth_line("hole blend middle", {25, 50, 100});
        growth_line("kernel holes blends chained", {25, 50, 100});
        growth_line("kernel holes blends from middle", {25, 50, 100});
        std::printf("reopen, 100 holes:\n");
        ratio_line("first update after open / the open", at("edit after open", 100), at("open", 100));
        ratio_line("first update after open / same update kept", at("edit after open", 100), at("edit kept", 100));
    });
}
