// A section feature of parallel planes across the topology bench's plate
// (a 30 x 30 x 2 block with a 10 x 10 pattern of holes of diameter 2): the
// model update after the plate's length is edited (the block, its hole and
// the hole's pattern replayed, then the section feature cutting the new
// body and keeping its curves' tags) against KN::section_curves on the same
// body and planes, called directly with the kernel, in one run.  The plate
// is made of features, so every update cuts the holed plate again; the
// ratio of the fastest runs made in turns (wall time) is printed for 50,
// 100 and 200 planes, with the growth of each side as the planes double.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/section.h"
#include "host/kernel/surfaces.h"
#include "host/curve/curve.h"
#include "host/curve/section_curve.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_plane.h"

namespace {

constexpr double kPitch = 3, kThick = 2;
constexpr int kHoles = 10;

// Wall time in nanoseconds: the update may hand work to other threads,
// which the thread's CPU time would leave out.
double section_curve_wall_ns() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// One part: the plate, its holes and a section feature of `planes` planes
// square to Y.
struct SectionModel {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, section = NULL_TAG;
    std::string length_name;
    double length = 0;
    int planes = 0, edits = 0;
    double best_update = 0, best_kernel = 0;
    bool ok = false;

    bool make(const std::string& file, int n) {
        planes = n;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0) return false;
        length = kPitch * kHoles;
        std::string side = std::to_string(length), t = std::to_string(kThick);
        char* edges[3] = {side.data(), side.data(), t.data()};
        double corner[3] = {0, 0, 0};
        zy_tag_t block = NULL_TAG, hole = NULL_TAG, set = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) != 0 ||
            ZY_MODL_ask_feat_body(block, &body) != 0)
            return false;
        // The block's first size is its length.
        int count = 0;
        zy_tag_t* exps = nullptr;
        if (ZY_MODL_ask_exps_of_feature(block, &count, &exps) != 0 || count < 1) return false;
        char* text = nullptr;
        ZY_MODL_ask_exp_tag_string(exps[0], &text);
        ZY_free(exps);
        length_name = std::string(text).substr(0, std::string(text).find('='));
        ZY_free(text);
        char d[] = "2", h[] = "4";
        double origin[3] = {kPitch / 2, kPitch / 2, -1}, dir[3] = {0, 0, 1};
        if (ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, h, d, dir, &hole) != 0) return false;
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        ZY_MODL_put_list_item(l, hole);
        std::string nx = std::to_string(kHoles), pitch = std::to_string(kPitch);
        const int rc = ZY_MODL_create_linear_iset(0, nx.data(), pitch.data(), nx.data(), pitch.data(), l, &set);
        ZY_MODL_delete_list(&l);
        if (rc != 0 || ZY_MODL_update() != 0) return false;
        const double o[3] = {0, 0, 0}, y[3] = {0, 1, 0};
        zy_tag_t base = NULL_TAG;
        if (ZY_MODL_create_plane(o, y, &base) != 0) return false;
        ZY_CURVE_section_objects_data_t objects = {&body, 1, 1, 0, 1, 0.001};
        const double step = length * 0.98 / (planes - 1);
        ZY_CURVE_section_parallel_data_t p = {base, length * 0.01, length * 0.01 + step * (planes - 1) + step / 2,
                                              step};
        ok = ZY_CURVE_section_from_parallel_planes(&objects, &p, &section) == 0 && faces() > 6;
        return ok;
    }
    int faces() const { return KN::face_count(TOPO_ask_body(body).topology); }
    // The feature's planes, for the kernel: the plate's Y extent is not
    // edited, so they stay where the feature put them.
    std::vector<KN::Frame> frames() const {
        std::vector<KN::Frame> out;
        const double step = length * 0.98 / (planes - 1);
        for (int i = 0; i < planes; ++i)
            out.push_back(KN::Frame{{0, length * 0.01 + i * step, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}});
        return out;
    }

    // The length made longer by a hundredth of a millimetre (never a length
    // it had before, so no kept result can stand in), the model updated and
    // the feature's curves read; 0 when the update failed or cut nothing.
    double update_interface() {
        ZY_ASSEM_set_work_part(part);
        ++edits;
        const std::string edit = length_name + "=" + std::to_string(length + 0.01 * edits);
        // The edit may update the model itself: it is timed with the update.
        const double t0 = section_curve_wall_ns();
        const int edited = ZY_MODL_edit_exp(edit.c_str());
        const int updated = ZY_MODL_update();
        std::vector<tag_t> read;
        INTSEC_ask_curves(section, &read);  // the feature's curves as they stand
        const double t = section_curve_wall_ns() - t0;
        if (edited != 0 || updated != 0 || read.empty() || faces() <= 6) {
            std::printf("edit %s: %d, update: %d, %zu curves, %d faces\n", edit.c_str(), edited, updated,
                        read.size(), faces());
            return 0;
        }
        if (std::getenv("ZY_BENCH_TRACE")) {
            double sum = 0;
            for (tag_t c : read) {
                const KN::Curve k = CURVE_ask_kernel_curve(c);
                const KN::Range r = KN::ask_range(k);
                sum += KN::length(k, r.start, r.end);
            }
            std::printf("%d planes, %s: %zu curves of %.3f in all, %d faces\n", planes, edit.c_str(), read.size(),
                        sum, faces());
        }
        return t;
    }

    double section_kernel() const {
        KN::FaceSet set;
        const KN::Topology t = TOPO_ask_body(body).topology;
        for (int f = 0; f < KN::face_count(t); ++f) set.faces.push_back({t, f});
        const std::vector<KN::Frame> p = frames();
        const double t0 = section_curve_wall_ns();
        const std::vector<KN::SectionPiece> pieces = KN::section_curves({set}, p);
        benchmark::DoNotOptimize(pieces.data());
        return section_curve_wall_ns() - t0;
    }
};

struct SectionCurveWorkspace : BenchWorkspace {
    std::map<int, SectionModel> models;
    SectionCurveWorkspace() : BenchWorkspace("zy_section_curve_bench") {
        for (int n : {50, 100, 200}) models[n].make(file_of("plate" + std::to_string(n) + ".prt"), n);
    }
};

SectionCurveWorkspace& ws() {
    static SectionCurveWorkspace w;
    return w;
}

bool g_failed = false;

void BM_SectionCurveUpdateInTurns(benchmark::State& state) {
    SectionModel& m = ws().models[static_cast<int>(state.range(0))];
    if (!m.ok) {
        state.SkipWithError("the plate or its section was not made");
        return;
    }
    for (auto _ : state) {
        const double a = m.update_interface(), b = m.section_kernel();
        if (a == 0) {
            g_failed = true;
            state.SkipWithError("the update failed or cut nothing");
            return;
        }
        if (m.best_update == 0 || a < m.best_update) m.best_update = a;
        if (m.best_kernel == 0 || b < m.best_kernel) m.best_kernel = b;
    }
}

BENCHMARK(BM_SectionCurveUpdateInTurns)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\nsection planes through the holed plate, fastest of the runs in turns (wall time)\n");
            std::printf("%8s %12s %12s %8s %10s %10s\n", "planes", "update ms", "kernel ms", "ratio", "growth u",
                        "growth k");
            const SectionModel* last = nullptr;
            for (const auto& [n, m] : ws().models) {
                if (m.best_kernel <= 0) continue;
                if (last)
                    std::printf("%8d %12.1f %12.1f %8.2f %10.2f %10.2f\n", n, m.best_update / 1e6,
                                m.best_kernel / 1e6, m.best_update / m.best_kernel,
                                m.best_update / last->best_update, m.best_kernel / last->best_kernel);
                else
                    std::printf("%8d %12.1f %12.1f %8.2f %10s %10s\n", n, m.best_update / 1e6, m.best_kernel / 1e6,
                                m.best_update / m.best_kernel, "-", "-");
                last = &m;
            }
            std::printf("update / kernel aim: under 1.5%s\n", g_failed ? " (an update failed: no result)" : "");
        },
        [] { ws(); });
}
