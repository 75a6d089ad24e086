// A plate with 100 tapered general pockets (ZY_MODL_create_general_pocket,
// each feature made and its body built), against the same 100 draft-prism
// cuts made one after another by KN::pocket through the host's modelling
// kernel, in one run.  The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kPocketRows = 10;  // 10 x 10 pockets
constexpr double kPocketPitch = 5, kPocketSide = 2, kPocketThick = 5, kPocketDepth = 2, kPocketTaper = 5;

struct PocketWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, top = NULL_TAG;
    std::vector<std::vector<zy_tag_t>> outlines;
    bool ok = false;
    PocketWorkspace() : BenchWorkspace("zy_pocket_bench") {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        const std::string side = std::to_string(kPocketPitch * kPocketRows + kPocketPitch);
        const std::string thick = std::to_string(kPocketThick);
        char* plate_edges[3] = {const_cast<char*>(side.c_str()), const_cast<char*>(side.c_str()),
                                const_cast<char*>(thick.c_str())};
        double corner[3] = {0, 0, 0};
        zy_tag_t plate = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, plate_edges, &plate) != 0 ||
            ZY_MODL_ask_feat_body(plate, &body) != 0)
            return;
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_faces(body, &list) != 0) return;
        for (zy_list_p_t n = list; n; n = n->next) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                std::fabs(box[2] - kPocketThick) < 1e-9 && std::fabs(box[5] - kPocketThick) < 1e-9)
                top = n->item;
        }
        ZY_MODL_delete_list(&list);
        for (int i = 1; i <= kPocketRows; ++i)
            for (int j = 1; j <= kPocketRows; ++j) {
                const double x0 = kPocketPitch * i, y0 = kPocketPitch * j, x1 = x0 + kPocketSide, y1 = y0 + kPocketSide;
                const double p[4][3] = {{x0, y0, kPocketThick}, {x1, y0, kPocketThick}, {x1, y1, kPocketThick},
                                        {x0, y1, kPocketThick}};
                std::vector<zy_tag_t> lines;
                for (int k = 0; k < 4; ++k) {
                    ZY_CURVE_line_t l;
                    std::memcpy(l.start_point, p[k], sizeof l.start_point);
                    std::memcpy(l.end_point, p[(k + 1) % 4], sizeof l.end_point);
                    zy_tag_t t = NULL_TAG;
                    if (ZY_CURVE_create_line(&l, &t) != 0) return;
                    lines.push_back(t);
                }
                outlines.push_back(lines);
            }
        ok = top != NULL_TAG;
    }
};

PocketWorkspace& pocket_ws() {
    static PocketWorkspace w;
    return w;
}

std::map<std::string, double> g_pocket_ns;

void pocket_record(const std::string& what, std::chrono::steady_clock::time_point t0) {
    g_pocket_ns[what] = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

// 100 general pocket features, undone after each turn.
void BM_PocketCreateGeneralPockets(benchmark::State& state) {
    PocketWorkspace& w = pocket_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "pocket bench", &mark);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (std::vector<zy_tag_t>& lines : w.outlines) {
            zy_tag_t face = w.top;
            ZY_MODL_pktpad_faces_t first = {1, &face, 0};
            ZY_MODL_pktpad_floor_t floor;
            std::memset(&floor, 0, sizeof floor);
            floor.faces = &first;
            std::snprintf(floor.value, sizeof floor.value, "%g", kPocketDepth);
            ZY_MODL_pktpad_profile_t profile = {4, lines.data(), 0, nullptr};
            ZY_MODL_parm side, law1, law2;
            std::memset(&side, 0, sizeof side);
            std::memset(&law1, 0, sizeof law1);
            std::memset(&law2, 0, sizeof law2);
            std::snprintf(side.defined_by.value, sizeof side.defined_by.value, "%g", kPocketTaper);
            ZY_MODL_pktpad_outline_t outline;
            std::memset(&outline, 0, sizeof outline);
            outline.defined_by.one.outline = &profile;
            outline.defined_by.one.laws = &side;
            zy_tag_t feature = NULL_TAG;
            if (ZY_MODL_create_general_pocket(&first, &floor, &outline, &law1, &law2, &feature) != 0) {
                state.SkipWithError("a pocket failed");
                break;
            }
        }
        pocket_record("interface", t0);
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
    }
}

// The top face's index in a kernel body.
int pocket_top_face(const KN::Body& body) {
    const KN::Topology t = KN::topology(body);
    for (int f = 0; f < KN::face_count(t); ++f) {
        const KN::SurfaceData s = KN::face_surface(t, f);
        if (s.kind == KN::surface_plane && std::fabs(s.point[2] - kPocketThick) < 1e-9 && std::fabs(s.direction[2]) > 0.9)
            return f;
    }
    return -1;
}

// The same cuts by the kernel directly, one after another.
void BM_PocketKernelDraftPrisms(benchmark::State& state) {
    PocketWorkspace& w = pocket_ws();
    if (!w.ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    const KN::Body plate = FEAT_ask_body_shape(w.body);
    std::vector<std::vector<KN::Curve>> outlines;
    for (const std::vector<zy_tag_t>& lines : w.outlines) {
        std::vector<KN::Curve> curves;
        for (zy_tag_t t : lines) curves.push_back(CURVE_ask_kernel_curve(t));
        outlines.push_back(curves);
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        KN::Body body = plate;
        for (const std::vector<KN::Curve>& curves : outlines) {
            KN::Pocket p;
            p.outline = curves;
            p.face = pocket_top_face(body);
            p.height = kPocketDepth;
            p.taper = kPocketTaper;
            body = KN::pocket(body, p).body;
        }
        benchmark::DoNotOptimize(body);
        pocket_record("kernel", t0);
    }
}

BENCHMARK(BM_PocketKernelDraftPrisms)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PocketCreateGeneralPockets)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        const double api = g_pocket_ns["interface"], kernel = g_pocket_ns["kernel"];
        if (api > 0 && kernel > 0)
            std::printf("\n%d pockets: ZY_MODL_create_general_pocket / KN::pocket: %.2f\n", kPocketRows * kPocketRows,
                        api / kernel);
    });
}
