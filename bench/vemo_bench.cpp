// One source body linked into 200 bodies in 20 parts (10 each, each placed
// by a transform of its own): the source's length edited and the session
// updated (the source rebuilt, every link rebuilt from it), against the
// same geometry made directly with the host's modelling kernel (kernel.h:
// the block made again and 200 copies placed with KN::transformed), in
// turns in one run.  The ratio is printed at the end (aim: under 3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "host/vemo/vemo.h"  // link transforms: no export makes one from a matrix
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_vemo.h"


namespace {

constexpr int kParts = 20, kPerPart = 10;

struct Workspace : BenchWorkspace {
    zy_tag_t source = NULL_TAG, body = NULL_TAG;
    std::vector<zy_tag_t> linked;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_vemo_bench") {
        if (ZY_PART_new(file_of("source.prt").c_str(), ZY_PART_METRIC, &source) != 0) return;
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("len=10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t f = NULL_TAG;
        if (ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f) != 0 || ZY_MODL_ask_feat_body(f, &body) != 0) return;
        for (int p = 0; p < kParts; ++p) {
            zy_tag_t part = NULL_TAG;
            if (ZY_PART_new(file_of("target" + std::to_string(p) + ".prt").c_str(), ZY_PART_METRIC, &part) != 0)
                return;
            for (int i = 0; i < kPerPart; ++i) {
                const double m[16] = {1, 0, 0, 50.0 * i, 0, 1, 0, 50.0 * p, 0, 0, 1, 0, 0, 0, 0, 1};
                zy_tag_t link = NULL_TAG;
                if (ZY_VEMO_create_linked_body(body, VEMO_create_xform(part, m), part, false, &link) != 0) return;
                linked.push_back(link);
            }
        }
        ok = ZY_ASSEM_set_work_part(source) == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_session = 0, g_kernel = 0;

void BM_EditSourceAndUpdate_vs_KernelCopies(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.ok) {
        state.SkipWithError("workspace not built");
        return;
    }
    int turn = 0;
    zy_bench_in_turns(
        state,
        [&] {
            const std::string len = "len=" + std::to_string(10 + (++turn % 2));
            int rc = ZY_MODL_edit_exp(len.c_str());
            rc |= ZY_MODL_update();
            return rc == 0 ? 1 : 0;
        },
        [&] {
            KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            const double lengths[3] = {10.0 + (turn % 2), 20, 30};
            KN::Result block = KN::make_block(frame, lengths);
            long faces = 0;
            for (int p = 0; p < kParts; ++p)
                for (int i = 0; i < kPerPart; ++i) {
                    const double m[12] = {1, 0, 0, 50.0 * i, 0, 1, 0, 50.0 * p, 0, 0, 1, 0};
                    faces += KN::face_count(KN::transformed(block.body, m).body);
                }
            return static_cast<int>(faces > 0);
        },
        &g_session, &g_kernel);
}
BENCHMARK(BM_EditSourceAndUpdate_vs_KernelCopies)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        if (g_session > 0 && g_kernel > 0)
            std::printf("\n200 links in 20 parts: edit and update %.1f ms, kernel block and 200 copies %.1f ms: "
                        "ratio %.2f (aim: under 3)\n",
                        g_session / 1e6, g_kernel / 1e6, g_session / g_kernel);
    });
    return zy_bench_main(argc, argv, reporter);
}
