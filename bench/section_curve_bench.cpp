// A section feature of 100 parallel planes across the topology bench's
// plate (10 x 10 holes): the model update after the plate's length is
// edited (the block replayed, then the section feature cutting the new
// body and keeping its curves' tags) against KN::section_curves on the
// same body and planes, called directly with the kernel, in one run; the
// ratio of the fastest runs made in turns (wall time) is printed at the end.  The
// holes are the kernel's (hole_plate.h), so the first update replays the
// plain block; both sides cut the body the update left, with the same
// planes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/feat/feat.h"
#include "host/kernel/section.h"
#include "host/kernel/surfaces.h"
#include "host/curve/curve.h"
#include "host/curve/section_curve.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_plane.h"

namespace {

constexpr int kPlanes = 100;

// Wall time in nanoseconds: the update may hand work to other threads,
// which the thread's CPU time would leave out.
double section_curve_wall_ns() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
constexpr int kPattern = 10;

struct SectionCurveWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, block = NULL_TAG, section = NULL_TAG;
    std::string length_name;
    double length = 0;
    bool ok = false;
    SectionCurveWorkspace() : BenchWorkspace("zy_section_curve_bench") {
        KN::Topology topology;
        if (!bench_hole_plate(file_of("plate.prt"), kPattern, &part, &body, &topology)) return;
        zy_list_p_t features = nullptr;
        if (ZY_MODL_ask_body_feats(body, &features) != 0 || !features) return;
        block = features->item;
        ZY_MODL_delete_list(&features);
        int n = 0;
        // The block's first size is its length.
        zy_tag_t* exps = nullptr;
        if (ZY_MODL_ask_exps_of_feature(block, &n, &exps) != 0 || n < 1) return;
        char* text = nullptr;
        ZY_MODL_ask_exp_tag_string(exps[0], &text);
        ZY_MODL_ask_exp_tag_value(exps[0], &length);
        ZY_free(exps);
        length_name = std::string(text).substr(0, std::string(text).find('='));
        ZY_free(text);
        const double origin[3] = {0, 0, 0}, y[3] = {0, 1, 0};
        zy_tag_t base = NULL_TAG;
        if (ZY_MODL_create_plane(origin, y, &base) != 0) return;
        ZY_CURVE_section_objects_data_t o = {&body, 1, 1, 0, 1, 0.001};
        const double step = length * 0.98 / (kPlanes - 1);
        ZY_CURVE_section_parallel_data_t p = {base, length * 0.01, length * 0.01 + step * (kPlanes - 1) + step / 2,
                                              step};
        ok = ZY_CURVE_section_from_parallel_planes(&o, &p, &section) == 0;
    }
    // The planes of the feature, for the kernel.
    std::vector<KN::Frame> planes() const {
        std::vector<KN::Frame> out;
        const double step = length * 0.98 / (kPlanes - 1);
        for (int i = 0; i < kPlanes; ++i)
            out.push_back(KN::Frame{{0, length * 0.01 + i * step, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}});
        return out;
    }
};

SectionCurveWorkspace& ws() {
    static SectionCurveWorkspace w;
    return w;
}

int g_edits = 0;

// The length made longer by a hundredth of a millimetre (never a length it
// had before, so no kept result can stand in), the model updated and the
// feature's curves read.
double update_interface() {
    ++g_edits;
    const std::string edit = ws().length_name + "=" + std::to_string(ws().length + 0.01 * g_edits);
    // The edit may update the model itself: it is timed with the update.
    const double t0 = section_curve_wall_ns();
    const int edited = ZY_MODL_edit_exp(edit.c_str());
    const int updated = ZY_MODL_update();
    std::vector<tag_t> read;
    INTSEC_ask_curves(ws().section, &read);  // the feature's curves as they stand
    const double t = section_curve_wall_ns() - t0;
    if (edited != 0 || updated != 0) std::printf("edit %s: %d, update: %d\n", edit.c_str(), edited, updated);
    if (std::getenv("ZY_BENCH_TRACE")) {
        std::vector<tag_t> curves;
        INTSEC_ask_curves(ws().section, &curves);
        double sum = 0;
        for (tag_t c : curves) {
            const KN::Curve k = CURVE_ask_kernel_curve(c);
            const KN::Range r = KN::ask_range(k);
            sum += KN::length(k, r.start, r.end);
        }
        std::printf("%s: %zu curves of %.3f in all, %d faces\n", edit.c_str(), curves.size(), sum,
                    KN::face_count(TOPO_ask_body(ws().body).topology));
    }
    return t;
}

double section_kernel() {
    KN::FaceSet set;
    const KN::Topology t = TOPO_ask_body(ws().body).topology;
    for (int f = 0; f < KN::face_count(t); ++f) set.faces.push_back({t, f});
    const std::vector<KN::Frame> planes = ws().planes();
    const double t0 = section_curve_wall_ns();
    const std::vector<KN::SectionPiece> pieces = KN::section_curves({set}, planes);
    benchmark::DoNotOptimize(pieces.data());
    return section_curve_wall_ns() - t0;
}

double g_interface = 0, g_kernel = 0;

void BM_SectionCurveUpdateInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate or its section was not made");
        return;
    }
    for (auto _ : state) {
        const double a = update_interface(), b = section_kernel();
        if (g_interface == 0 || a < g_interface) g_interface = a;
        if (g_kernel == 0 || b < g_kernel) g_kernel = b;
    }
}

BENCHMARK(BM_SectionCurveUpdateInTurns)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_kernel > 0)
                std::printf("\n%d section planes through the plate, fastest in turns: update after a length edit "
                            "%.1f ms, kernel section %.1f ms; update / kernel: %.2f (aim: under 1.5)\n",
                            kPlanes, g_interface / 1e6, g_kernel / 1e6, g_interface / g_kernel);
        },
        [] { ws(); });
}
