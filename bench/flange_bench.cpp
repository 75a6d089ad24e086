// A flange on a 100 x 80 x 2 plate: created through the interface, its
// length edited and the model updated, then rolled back to the mark set
// before, against KN::make_flange called twice (the creation and the
// update's build) on the same plate directly with the host's kernel, in
// turns in one run.  The ratio is printed at the end (aim: under 2).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "host/kernel/sheet_metal.h"
#include "host/undo/undo.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_flange.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

namespace {

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, face = NULL_TAG, edge = NULL_TAG;
    bool ok = false;

    Workspace() : BenchWorkspace("zy_flange_bench") { ok = build(); }
    bool build() {
        if (ZY_PART_new(file_of("flange.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return false;
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("100"), const_cast<char*>("80"), const_cast<char*>("2")};
        zy_tag_t block = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &block) != 0 ||
            ZY_MODL_ask_feat_body(block, &body) != 0)
            return false;
        zy_list_p_t l = nullptr;
        if (ZY_MODL_ask_body_edges(body, &l) != 0) return false;
        for (zy_list_p_t n = l; n; n = n->next) {
            double a[3], b[3];
            int count = 0;
            if (ZY_MODL_ask_edge_verts(n->item, a, b, &count) == 0 && count == 2 && std::fabs(a[0] - 100) < 1e-9 &&
                std::fabs(b[0] - 100) < 1e-9 && std::fabs(a[2] - 2) < 1e-9 && std::fabs(b[2] - 2) < 1e-9)
                edge = n->item;
        }
        ZY_MODL_delete_list(&l);
        if (ZY_MODL_ask_body_faces(body, &l) != 0) return false;
        for (zy_list_p_t n = l; n; n = n->next) {
            double box[6];
            if (ZY_MODL_ask_bounding_box(n->item, box) == 0 && std::fabs(box[2] - 2) < 1e-9 &&
                std::fabs(box[5] - 2) < 1e-9)
                face = n->item;
        }
        ZY_MODL_delete_list(&l);
        return face && edge;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

ZY_MODL_flange_data_t record(char* length) {
    static char angle[] = "90", radius[] = "2", zero[] = "0";
    ZY_MODL_flange_data_t d = {};
    d.angle = angle;
    d.radius = radius;
    d.length = length;
    d.left_side_setting = d.right_side_setting = 1;
    d.left_taper_exp_1 = d.left_taper_exp_2 = d.right_taper_exp_1 = d.right_taper_exp_2 = zero;
    return d;
}

long interface_round() {
    char thirty[] = "30", forty[] = "40";
    const int mark = UNDO_QV_set_mark(1, nullptr, nullptr);
    double r[3];
    zy_tag_t f = NULL_TAG;
    ZY_MODL_flange_data_t d = record(thirty);
    long done = ZY_MODL_create_smd_flange(ws().face, ws().edge, &r[0], &r[1], &r[2], &d, &f) == 0;
    d = record(forty);
    done += ZY_MODL_edit_smd_flange(f, &d) == 0 && ZY_MODL_update() == 0;
    UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
    return done;
}

long kernel_round() {
    const KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {100, 80, 2};
    const KN::Body plate = KN::make_block(frame, lengths).body;
    const KN::Topology t = KN::topology(plate);
    KN::FlangeSpec s;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        const std::vector<int> v = KN::edge_vertices(t, e);
        double a[3], b[3];
        if (v.size() != 2) continue;
        KN::vertex_point(t, v[0], a);
        KN::vertex_point(t, v[1], b);
        if (std::fabs(a[0] - 100) < 1e-9 && std::fabs(b[0] - 100) < 1e-9 && std::fabs(a[2] - 2) < 1e-9 &&
            std::fabs(b[2] - 2) < 1e-9)
            s.edge = e;
    }
    s.angle = 90;
    s.inner_radius = 2;
    s.length = 30;
    long done = KN::volume(KN::make_flange(plate, s).body) > 0;
    s.length = 40;
    done += KN::volume(KN::make_flange(plate, s).body) > 0;
    return done;
}

double g_interface_ns = 0, g_kernel_ns = 0;

void BM_CreateAndUpdateFlange_vs_Kernel(benchmark::State& state) {
    if (!ws().ok || ZY_ASSEM_set_work_part(ws().part) != 0) {
        state.SkipWithError("the plate was not built");
        return;
    }
    zy_bench_in_turns(state, interface_round, kernel_round, &g_interface_ns, &g_kernel_ns);
}

BENCHMARK(BM_CreateAndUpdateFlange_vs_Kernel)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_interface_ns <= 0 || g_kernel_ns <= 0) return;
        std::printf("\nA flange created and updated: interface %.2f ms, kernel %.2f ms, interface / kernel: %.2f\n",
                    g_interface_ns / 1e6, g_kernel_ns / 1e6, g_interface_ns / g_kernel_ns);
    });
}
