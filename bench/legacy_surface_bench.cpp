// The numbered face inquiries against the kernel's surface data asked
// directly (kernel.h: no object, no frame), in turns: 10,000 inquiries
// over the faces of a cylinder and a cone (zy5309 and zy5319 on every
// face; those of another type answer nothing) against KN::face_surface on
// the same faces.  The ratio of the fastest runs is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "workspace.h"

#include "zy_legacy_solid.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {
constexpr int kInquiries = 10000;

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> faces;
    std::vector<TOPO_entity> entities;
    Workspace() : BenchWorkspace("zy_legacy_surface_bench") {
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new((dir + "/surfaces.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        const double o[3] = {0, 0, 0}, up[3] = {0, 0, 1}, height = 10, diameter = 4, cone_d[2] = {6, 2};
        zy_tag_t cylinder = NULL_TAG, cone = NULL_TAG;
        zy6502(o, &height, &diameter, up, &cylinder);
        zy6504(o, &height, cone_d, up, &cone);
        for (zy_tag_t body : {cylinder, cone}) {
            zy_list_p_t list = nullptr;
            if (ZY_MODL_ask_body_faces(body, &list) != 0) continue;
            for (zy_list_p_t n = list; n; n = n->next) {
                TOPO_entity e;
                if (!TOPO_ask_face(n->item, &e)) continue;
                faces.push_back(n->item);
                entities.push_back(e);
            }
            ZY_MODL_delete_list(&list);
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_routine = 0, g_direct = 0;

void BM_FaceInquiriesAgainstKernel(benchmark::State& state) {
    if (ws().faces.empty()) {
        state.SkipWithError("no faces");
        return;
    }
    const std::vector<zy_tag_t>& faces = ws().faces;
    const std::vector<TOPO_entity>& entities = ws().entities;
    zy_bench_in_turns(
        state,
        [&] {
            double values[12] = {};
            for (int i = 0; i < kInquiries; ++i) {
                const zy_tag_t f = faces[i % faces.size()];
                if (i % 2) zy5309(&f, values);
                else zy5319(&f, values);
                benchmark::DoNotOptimize(values);
            }
            return 1L;
        },
        [&] {
            for (int i = 0; i < kInquiries; ++i) {
                const TOPO_entity& e = entities[i % entities.size()];
                KN::SurfaceData s = KN::face_surface(e.topology, e.index);
                benchmark::DoNotOptimize(s);
            }
            return 1L;
        },
        &g_routine, &g_direct);
}

BENCHMARK(BM_FaceInquiriesAgainstKernel)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct > 0 && g_routine > 0)
            std::printf("\nzy5309/zy5319 / KN::face_surface (fastest of each, %d inquiries over the faces of a "
                        "cylinder and a cone): %.2f\n",
                        kInquiries, g_routine / g_direct);
    });
}
