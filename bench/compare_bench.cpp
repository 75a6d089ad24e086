// The topology benchmark's plate (a block with a 100 x 100 pattern of
// holes, about 10,000 faces) compared with itself moved 10 mm
// (ZY_MODL_model_compare of the body against the body under a moved
// matrix: every face and edge moved), against walking both sides' faces
// with their areas directly through the kernel (KN::face_area_centre), in
// one run; the ratio is printed at the end (aim: under 3, which no matcher
// that tries all pairs can meet).  ZY_COMPARE_BENCH_PATTERN sets the
// pattern's side (default 100).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_mdlcmp.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

int pattern() {
    const char* s = getenv("ZY_COMPARE_BENCH_PATTERN");
    int n = s ? atoi(s) : 100;
    return n > 0 ? n : 100;
}

struct Workspace : BenchWorkspace {
    std::string file;
    zy_tag_t part = NULL_TAG;
    zy_tag_t body = NULL_TAG;
    KN::Topology topology;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_compare_bench") {
        file = dir + "/plate.prt";
        zy_tag_t feature = NULL_TAG;
        const int n = pattern();
        const double pitch = 3, size = n * pitch;
        std::string side = std::to_string(size);
        std::vector<char> s(side.begin(), side.end());
        s.push_back('\0');
        char height[] = "2";
        char* edges[3] = {s.data(), s.data(), height};
        double corner[3] = {0, 0, 0};
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
            ZY_MODL_ask_feat_body(feature, &body) != 0)
            return;
        // The holes go in with one pass of the kernel: the plate's solid is
        // replaced in its body object, as an update would.
        std::vector<KN::Body> holes;
        const double axis[3] = {0, 0, 1};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double origin[3] = {pitch * (i + 0.5), pitch * (j + 0.5), -1};
                holes.push_back(KN::make_cylinder(origin, axis, 1.0, 4).body);
            }
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        b->shape = KN::subtract_all(b->shape, holes).body;
        topology = KN::topology(b->shape);
        // The face and edge objects are derived once, on the first inquiry:
        // not part of the walks timed.
        zy_list_p_t faces = nullptr;
        ZY_MODL_ask_body_faces(body, &faces);
        ZY_MODL_delete_list(&faces);
        std::printf("pattern %d x %d: %d faces, %d edges\n", n, n, KN::face_count(topology), KN::edge_count(topology));
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double compare_cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double kMoved[16] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// One comparison; the faces listed on side 0.
long compare_interface() {
    ZY_MODL_compare_data_t data;
    long n = 0;
    if (ZY_MODL_model_compare(ws().part, ws().body, kIdentity, ws().part, ws().body, kMoved, 1, 0, 0, 0, 0, 0,
                              &data) == 0)
        n = data.side[0].faces.count;
    ZY_MODL_free_compare_data(&data);
    return n;
}

// Both sides' faces with their areas, in the kernel.
long compare_kernel() {
    long n = 0;
    double area = 0, centre[3];
    for (int side = 0; side < 2; ++side)
        for (int f = 0, c = KN::face_count(ws().topology); f < c; ++f) {
            KN::face_area_centre(ws().topology, f, &area, centre);
            ++n;
        }
    return n;
}

double g_best_interface_ns = 0, g_best_kernel_ns = 0;
void BM_CompareInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    long n = 0;
    for (auto _ : state) {
        double t0 = compare_cpu_ns();
        n += compare_interface();
        const double a = compare_cpu_ns() - t0;
        t0 = compare_cpu_ns();
        n += compare_kernel();
        const double b = compare_cpu_ns() - t0;
        if (g_best_interface_ns == 0 || a < g_best_interface_ns) g_best_interface_ns = a;
        if (g_best_kernel_ns == 0 || b < g_best_kernel_ns) g_best_kernel_ns = b;
    }
    benchmark::DoNotOptimize(n);
}

BENCHMARK(BM_CompareInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best_kernel_ns > 0)
                std::printf("fastest in turns: comparison %.1f ms, faces with areas in the kernel %.1f ms; "
                            "comparison / kernel: %.2f (aim: under 3)\n",
                            g_best_interface_ns / 1e6, g_best_kernel_ns / 1e6, g_best_interface_ns / g_best_kernel_ns);
        },
        [] { ws(); });
}
