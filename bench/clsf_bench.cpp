// CLSF import against the same events written through the tool-path
// exports, in one run and in turns: a file of 100,000 GOTO statements (a
// feed rate every tenth) imported as one path, and the same path written
// event by event.  The ratio of the import's time over the exports' is
// printed at the end (the aim: under 3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_main.h"
#include "host/cam/cam_session.h"
#include "host/cam/path.h"
#include "host/om/om.h"
#include "workspace.h"
#include "zy_clsf.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_path.h"

namespace {

constexpr int kClsfEvents = 100000;

struct ClsfWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    std::string file;
    ClsfWorkspace() : BenchWorkspace("zy_clsf_bench") {
        ZY_PART_new((dir + "/bench.prt").c_str(), ZY_PART_METRIC, &part);
        CAM_session_enter();
        SETUP_create(part, TRX::SETUP::machining);
        file = dir + "/bench.cls";
        FILE* f = std::fopen(file.c_str(), "w");
        std::fprintf(f, "TOOL PATH/BENCH\n");
        for (int i = 0; i < kClsfEvents; ++i) {
            if (i % 10 == 0)
                std::fprintf(f, "FEDRAT/%g\n", 250.0 + i);
            else
                std::fprintf(f, "GOTO/%g,1,0\n", i * 0.01);
        }
        std::fprintf(f, "END-OF-PATH\n");
        std::fclose(f);
    }
};
ClsfWorkspace& clsf_ws() {
    static ClsfWorkspace w;
    return w;
}

// Drops the operations the last round made.
void clsf_drop() {
    for (tag_t op : CAM_OPER_ask_operations(clsf_ws().part)) OM_delete_object(op);
}

long clsf_import() {
    ZY_CLSF_import(NULL_TAG, clsf_ws().file.c_str());
    clsf_drop();
    return 1;
}

long clsf_exports() {
    tag_t op = CAM_OPER_create(clsf_ws().part, "BENCH", "");
    auto path = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op));
    for (int i = 0; i < kClsfEvents; ++i) {
        if (i % 10 == 0) {
            ZY_PATH_create_fedrat(path, 250.0 + i, nullptr);
        } else {
            ZY_PATH_linear_motion_t m{};
            m.position[0] = i * 0.01;
            m.position[1] = 1.0;
            m.tool_axis[2] = 1.0;
            m.feed_rate = 250.0;
            ZY_PATH_create_linear_motion(path, &m);
        }
    }
    ZY_PATH_end_tool_path(path);
    clsf_drop();
    return 1;
}

double best_import = 0, best_exports = 0;

void BM_ClsfImportAgainstExports(benchmark::State& state) {
    clsf_ws();
    zy_bench_in_turns(state, clsf_import, clsf_exports, &best_import, &best_exports);
    state.counters["import_ms"] = best_import / 1e6;
    state.counters["exports_ms"] = best_exports / 1e6;
}
BENCHMARK(BM_ClsfImportAgainstExports)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (best_exports > 0)
        std::printf("100,000 events: import %.1f ms, exports %.1f ms, ratio %.2f (aim: under 3)\n", best_import / 1e6,
                    best_exports / 1e6, best_import / best_exports);
    CAM_session_exit();
    benchmark::Shutdown();
    return 0;
}
