// The kernel bridge over a body of about 10,000 faces (the topology
// bench's plate, hole_plate.h, built once): the kernel tag of every face
// and the face of every kernel tag through the interface
// (ZY_BK_ask_bk_tag_of_object, ZY_BK_ask_object_of_bk_tag) against the
// topology service called directly (TOPO_ask_kernel_tag,
// TOPO_ask_object_of_kernel_tag), in turns in one run, the fastest walk of
// each kept; and the interface's walk of the first half of the faces
// against all of them (the growth as the input doubles: 2 when each call
// costs the same, no scan per call).  ZY_TOPOLOGY_BENCH_PATTERN sets the
// pattern's side (default 100).
//
// The second case: a block whose height 200 measured distances read (its
// top to its bottom), each driving the height of a cylinder of its own;
// the update after an edit of the block's length (each measure taken
// again at its place, the cylinders left as built since their heights
// stay) against the 200 measures made directly through the kernel
// (KN::min_distance of the two faces); and 100 measures against 200.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_bk.h"
#include "zy_gexp.h"
#include "zy_modl_exp.h"
#include "zy_modl_update.h"
#include "zy_assem.h"
#include "zy_part.h"
#include "zy_core.h"
#include "zy_modl.h"

namespace {

int pattern() {
    const char* s = getenv("ZY_TOPOLOGY_BENCH_PATTERN");
    int n = s ? atoi(s) : 100;
    return n > 0 ? n : 100;
}

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> faces;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_bk_bench") {
        zy_tag_t part = NULL_TAG, body = NULL_TAG;
        KN::Topology topology;
        if (!bench_hole_plate(dir + "/plate.prt", pattern(), &part, &body, &topology)) return;
        zy_list_p_t l = nullptr;
        if (ZY_MODL_ask_body_faces(body, &l) != 0) return;
        for (zy_list_p_t n = l; n; n = n->next) faces.push_back(n->item);
        ZY_MODL_delete_list(&l);
        ok = !faces.empty();
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// Each walk: tag to kernel tag and back for the first `n` faces; the faces
// that came back as themselves.
long walk_interface(size_t n) {
    long same = 0;
    for (size_t i = 0; i < n; ++i) {
        int k = 0;
        zy_tag_t back = NULL_TAG;
        ZY_BK_ask_bk_tag_of_object(ws().faces[i], &k);
        ZY_BK_ask_object_of_bk_tag(k, &back);
        same += back == ws().faces[i];
    }
    return same;
}
long walk_direct(size_t n) {
    long same = 0;
    for (size_t i = 0; i < n; ++i) {
        const int k = TOPO_ask_kernel_tag(ws().faces[i]);
        same += TOPO_ask_object_of_kernel_tag(k) == ws().faces[i];
    }
    return same;
}

// A block and `count` measures of its height, each driving a cylinder.
struct Measures {
    zy_tag_t part = NULL_TAG, top = NULL_TAG, bottom = NULL_TAG;
    int count = 0;
    bool ok = false;
    bool longer = false;
    explicit Measures(int n) : count(n) {
        zy_tag_t block = NULL_TAG, body = NULL_TAG;
        const std::string name = ws().file_of("measures" + std::to_string(n) + ".prt");
        if (ZY_PART_new(name.c_str(), ZY_PART_METRIC, &part) != 0) return;
        double corner[3] = {0, 0, 0};
        const std::string lx = "lx" + std::to_string(n) + "=10";
        char* edges[3] = {const_cast<char*>(lx.c_str()), const_cast<char*>("20"), const_cast<char*>("30")};
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) != 0) return;
        ZY_MODL_ask_feat_body(block, &body);
        zy_list_p_t l = nullptr;
        ZY_MODL_ask_body_faces(body, &l);
        for (zy_list_p_t f = l; f; f = f->next) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f->item, &type, p, d, box, &r, &r2, &sense) != 0) continue;
            if (box[2] > 29.9 && box[5] > 29.9) top = f->item;
            if (box[2] < 0.1 && box[5] < 0.1) bottom = f->item;
        }
        ZY_MODL_delete_list(&l);
        for (int i = 0; i < n; ++i) {
            zy_tag_t feature = NULL_TAG, exp = NULL_TAG, cylinder = NULL_TAG;
            if (ZY_GEXP_create_distance(top, NULL_TAG, bottom, NULL_TAG, &feature, &exp) != 0) return;
            char* text = nullptr;
            ZY_MODL_ask_exp_tag_string(exp, &text);
            const std::string s = text ? text : "";
            ZY_free(text);
            const std::string height = s.substr(0, s.find('=')) + "/2";
            double origin[3] = {20.0 + 3 * i, 0, 0}, axis[3] = {0, 0, 1};
            if (ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>(height.c_str()),
                                        const_cast<char*>("2"), axis, &cylinder) != 0)
                return;
        }
        ok = top && bottom;
    }
    // The block made longer or shorter, and the part updated.
    long update() {
        zy_tag_t previous = NULL_TAG;
        ZY_PART_set_display_part(part);
        ZY_ASSEM_set_work_part_quietly(part, &previous);
        longer = !longer;
        const std::string text = "lx" + std::to_string(count) + (longer ? "=11" : "=10");
        ZY_MODL_edit_exp(text.c_str());
        return ZY_MODL_update() == 0;
    }
    // The same measures through the kernel.
    long direct() const {
        double sum = 0;
        for (int i = 0; i < count; ++i) {
            TOPO_entity a, b;
            if (!TOPO_ask_face(top, &a) || !TOPO_ask_face(bottom, &b)) return 0;
            KN::Entity ea, eb;
            ea.topology = a.topology;
            ea.kind = KN::entity_face;
            ea.index = a.index;
            eb.topology = b.topology;
            eb.kind = KN::entity_face;
            eb.index = b.index;
            double pa[3], pb[3];
            sum += KN::min_distance(ea, eb, pa, pb);
        }
        return sum > 0;
    }
};

double g_interface = 0, g_direct = 0, g_all = 0, g_half = 0;
double g_update = 0, g_measure = 0, g_update_half = 0, g_update_all = 0;

void BM_InterfaceAndDirectInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    const size_t all = ws().faces.size();
    zy_bench_in_turns(
        state, [all] { return walk_interface(all); }, [all] { return walk_direct(all); }, &g_interface, &g_direct);
    if (walk_interface(all) != static_cast<long>(all)) state.SkipWithError("a face did not come back");
}
void BM_HalfAndAllInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    const size_t all = ws().faces.size();
    zy_bench_in_turns(
        state, [all] { return walk_interface(all / 2); }, [all] { return walk_interface(all); }, &g_half, &g_all);
}
Measures& measures(int n) {
    static Measures half(100);
    static Measures all(200);
    return n == 100 ? half : all;
}

void BM_MeasuredUpdateAndDirectInTurns(benchmark::State& state) {
    Measures& all = measures(200);
    if (!all.ok) {
        state.SkipWithError("the measures were not built");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return all.update(); }, [&] { return all.direct(); }, &g_update, &g_measure);
}
void BM_MeasuredUpdateHalfAndAllInTurns(benchmark::State& state) {
    Measures& half = measures(100);
    Measures& all = measures(200);
    if (!half.ok || !all.ok) {
        state.SkipWithError("the measures were not built");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return half.update(); }, [&] { return all.update(); }, &g_update_half, &g_update_all);
}
BENCHMARK(BM_InterfaceAndDirectInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MeasuredUpdateAndDirectInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MeasuredUpdateHalfAndAllInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_HalfAndAllInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_direct > 0 && g_half > 0 && g_all > 0)
                std::printf("\n%zu faces, fastest walks: interface %.3f ms, topology service %.3f ms; interface / "
                            "direct: %.2f (aim: under 2); all faces / half of them: %.2f (2: no scan per call)\n",
                            ws().faces.size(), g_interface / 1e6, g_direct / 1e6, g_interface / g_direct,
                            g_all / g_half);
            if (g_update > 0 && g_measure > 0 && g_update_half > 0)
                std::printf("200 measured features, fastest: update %.3f ms, measures through the kernel %.3f ms; "
                            "update / measures: %.2f (aim: under 2); 200 / 100 measures: %.2f\n",
                            g_update / 1e6, g_measure / 1e6, g_update / g_measure, g_update_all / g_update_half);
        },
        [] { ws(); });
}
