// Datums that follow their references: 500 relative datum planes offset
// from the top face of a plate with 16 holes (60 x 60, thickness "t"), and
// the update after the thickness is edited (the plate, its holes and every
// plane placed again from the face as built), timed against the same work
// done with the kernel directly (the plate made and drilled with the
// kernel's makers and boolean, then for each plane the face's surface,
// KN::face_surface, and the construction, KN::datum_frames), in turns in
// one run; the ratio of the fastest runs is printed at the end (aim: under
// 2), with the growth as the planes double (250 against 500, both through
// the interface).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/kernel/datum_frames.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_part.h"

namespace {

constexpr int kPlanes = 500;
constexpr int kHoles = 4;  // a 4 x 4 pattern

// A plate of thickness "t=2" (expression named per part) with its holes,
// and `planes` planes offset from its top face.
bool make_plate(const std::string& file, const char* thickness, int planes, zy_tag_t* part) {
    char l[] = "60", t[32];
    std::snprintf(t, sizeof t, "%s", thickness);
    char* edges[3] = {l, l, t};
    double corner[3] = {0, 0, 0};
    zy_tag_t feature = NULL_TAG, body = NULL_TAG;
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, part) != 0 ||
        ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
        ZY_MODL_ask_feat_body(feature, &body) != 0)
        return false;
    double dir[3] = {0, 0, 1};
    char h[] = "20", d[] = "4";
    for (int i = 0; i < kHoles; ++i)
        for (int j = 0; j < kHoles; ++j) {
            double origin[3] = {7.5 + 15 * i, 7.5 + 15 * j, -5};
            zy_tag_t hole = NULL_TAG;
            if (ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, h, d, dir, &hole) != 0) return false;
        }
    zy_tag_t top = NULL_TAG;
    zy_list_p_t faces = nullptr;
    ZY_MODL_ask_body_faces(body, &faces);
    int n = 0;
    ZY_MODL_ask_list_count(faces, &n);
    for (int i = 0; i < n; ++i) {
        zy_tag_t f = NULL_TAG;
        ZY_MODL_ask_list_item(faces, i, &f);
        int type = 0, norm = 0;
        double p[3], v[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(f, &type, p, v, box, &r, &rd, &norm) == 0 && type == 22 && v[2] * norm > 0.5)
            top = f;
    }
    ZY_MODL_delete_list(&faces);
    if (!top) return false;
    for (int i = 0; i < planes; ++i) {
        int mode = 0, made = 0;
        zy_tag_t out[2];
        char offset[32], angle[] = "0";
        std::snprintf(offset, sizeof offset, "%g", 0.1 * (i + 1));
        if (ZY_MODL_create_relative_dplane(1, &top, &mode, 1, nullptr, offset, angle, &made, out) != 0) return false;
    }
    return true;
}

struct DatumBenchWorkspace : BenchWorkspace {
    zy_tag_t large = NULL_TAG, small = NULL_TAG;
    bool ok = false;
    DatumBenchWorkspace() : BenchWorkspace("zy_datum_bench") {
        ok = make_plate(file_of("small.prt"), "ts=2", kPlanes / 2, &small) &&
             make_plate(file_of("large.prt"), "tl=2", kPlanes, &large);
    }
};

DatumBenchWorkspace& datum_ws() {
    static DatumBenchWorkspace w;
    return w;
}

double g_interface = 0, g_kernel = 0, g_small = 0, g_large = 0;
int g_turn = 0;
long g_failed = 0;  // edits or updates that failed (the timings then mean nothing)

// The top plane of a part (the last relative plane) now: its height.
double last_plane_height(zy_tag_t part) {
    double z = -1;
    for (FEAT_record* f : FEAT_ask_features(part)) {
        KN::Frame frame;
        if (f->type == "DATUM_PLANE_REL" && DATUM_ask_plane_frame(f->body, &frame)) z = frame.origin[2];
    }
    return z;
}

// The thickness edited (2 and 3 in turns) and the part updated.
long edit_and_update(zy_tag_t part, const char* name) {
    if (ZY_PART_set_display_part(part) != 0) return 0;
    char text[32];
    std::snprintf(text, sizeof text, "%s=%d", name, 2 + (++g_turn % 2));
    const bool done = ZY_MODL_edit_exp(text) == 0 && ZY_MODL_update() == 0;
    if (!done) ++g_failed;
    return done ? 1L : 0L;
}

// The same with the kernel: the plate made and drilled, then each plane's
// frame from the top face's surface.
long kernel_frames() {
    const double t = 2 + (++g_turn % 2);
    KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {60, 60, t};
    KN::Body plate = KN::make_block(frame, lengths).body;
    std::vector<KN::Body> holes;
    const double axis[3] = {0, 0, 1};
    for (int i = 0; i < kHoles; ++i)
        for (int j = 0; j < kHoles; ++j) {
            const double origin[3] = {7.5 + 15 * i, 7.5 + 15 * j, -5};
            holes.push_back(KN::make_cylinder(origin, axis, 4, 20).body);
        }
    plate = KN::subtract_all(plate, holes).body;
    const KN::Topology topology = KN::topology(plate);
    int top = -1;
    for (int f = 0; f < KN::face_count(topology) && top < 0; ++f) {
        const KN::SurfaceData s = KN::face_surface(topology, f);
        if (s.kind == KN::surface_plane && std::fabs(s.point[2] - t) < 1e-9) top = f;
    }
    long n = 0;
    for (int i = 0; i < kPlanes && top >= 0; ++i) {
        const KN::SurfaceData s = KN::face_surface(topology, top);
        KN::DatumRef r;
        r.cls = KN::datum_ref_plane;
        for (int k = 0; k < 3; ++k) r.point[k] = s.point[k], r.dir[k] = s.forward ? s.direction[k] : -s.direction[k];
        const KN::Frame f = KN::datum_frames(&r, 1, 100, 1, 0.1 * (i + 1), 0);
        n += f.origin[2] > t ? 1 : 0;
    }
    return n;
}

void BM_UpdateInTurns(benchmark::State& state) {
    if (!datum_ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return edit_and_update(datum_ws().large, "tl"); }, [&] { return kernel_frames(); },
        &g_interface, &g_kernel);
}

void BM_GrowthInTurns(benchmark::State& state) {
    if (!datum_ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return edit_and_update(datum_ws().small, "ts"); },
        [&] { return edit_and_update(datum_ws().large, "tl"); }, &g_small, &g_large);
}

BENCHMARK(BM_UpdateInTurns)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_kernel > 0)
                std::printf("\n500 planes after a thickness edit, fastest in turns: interface %.2f ms, kernel %.2f ms; "
                            "interface / kernel: %.2f (aim: under 2)\n",
                            g_interface / 1e6, g_kernel / 1e6, g_interface / g_kernel);
            std::printf("check: %ld failed edits; the 500th plane of the last edit at z = %g (thickness 2 or 3 + 50)\n",
                        g_failed, last_plane_height(datum_ws().large));
            if (g_small > 0)
                std::printf("growth 250 -> 500 planes (interface, fastest): %.2f ms -> %.2f ms, %.2f\n",
                            g_small / 1e6, g_large / 1e6, g_large / g_small);
        },
        [] { datum_ws(); });
}
