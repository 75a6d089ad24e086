// The machine-tool simulation: 100,000 motion events of a five-axis path on
// the table-table demo machine.  Through the interface, a user routine's
// work per event: the host's inverse kinematics for the tool point and axis,
// then the five axes moved through ZY_SIM_move_linear_axis and
// ZY_SIM_move_rotary_axis; directly, the same inverse kinematics and the
// host's own moves.  After the runs a table gives the interface's time over
// the direct time; the aim is under 2.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/cam/cam_session.h"
#include "host/mom/mom.h"
#include "host/sim/sim.h"
#include "workspace.h"
#include "zy_sim.h"

namespace {

constexpr int kEvents = 100000;

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    TRX::MOM_SIM* sim = nullptr;
    TRX::SIM_engine* engine = nullptr;
    std::vector<double> points, axes;
    Workspace() : BenchWorkspace("zy_sim_bench") {
        ZY_PART_new((dir + "/bench.prt").c_str(), ZY_PART_METRIC, &part);
        CAM_session_enter();
        SETUP_create(part, TRX::SETUP::machining);
        sim = MOM_SIM_create(SIM_MACHINE_load(part, "tt5.xml"));
        engine = sim->ask_engine();
        // A spiral on a dome: the tool axis leans up to 40 degrees and turns.
        for (int i = 0; i < kEvents; ++i) {
            double t = i * 0.001, lean = 0.7 * (0.5 + 0.5 * std::sin(t * 0.1)), turn = t;
            double ax[3] = {std::sin(lean) * std::cos(turn), std::sin(lean) * std::sin(turn), std::cos(lean)};
            double p[3] = {40 * std::cos(turn * 0.3), 30 * std::sin(turn * 0.3), 10 + 5 * std::sin(t)};
            points.insert(points.end(), p, p + 3);
            axes.insert(axes.end(), ax, ax + 3);
        }
    }
    ~Workspace() {
        MOM_destroy(sim);
        CAM_session_exit();
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

char kX[] = "X", kY[] = "Y", kZ[] = "Z", kA[] = "A", kC[] = "C";
char* const kNames[5] = {kX, kZ, kY, kA, kC};  // in the definition's order

void BM_SimulateInterface(benchmark::State& state) {
    Workspace& w = ws();
    const SIM_machine_def_s& def = w.engine->machine().def;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            std::vector<double> q = SIM_inverse(def, w.engine->zcs, &w.points[3 * i], &w.axes[3 * i], w.engine->position,
                                                w.engine->rot_dir_mode, w.engine->allow_reversal);
            int rc = 0;
            for (int a = 0; a < 5; ++a)
                rc |= def.axes[a].rotary ? ZY_SIM_move_rotary_axis(w.engine, kNames[a], q[a], 0.0)
                                         : ZY_SIM_move_linear_axis(w.engine, kNames[a], q[a], 0.0);
            if (rc != 0) state.SkipWithError("move failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

void BM_SimulateDirect(benchmark::State& state) {
    Workspace& w = ws();
    const SIM_machine_def_s& def = w.engine->machine().def;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            std::vector<double> q = SIM_inverse(def, w.engine->zcs, &w.points[3 * i], &w.axes[3 * i], w.engine->position,
                                                w.engine->rot_dir_mode, w.engine->allow_reversal);
            for (int a = 0; a < 5; ++a)
                def.axes[a].rotary ? SIM_move_rotary_axis(w.engine, kNames[a], q[a], 0.0)
                                   : SIM_move_linear_axis(w.engine, kNames[a], q[a], 0.0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

BENCHMARK(BM_SimulateInterface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateDirect)->Unit(benchmark::kMillisecond);

void sim_bench_setup() { ::setenv("ZYHOST_MACHINE_DIRS", ZY_BENCH_MACHINE_DIR, 1); }

}  // namespace

int main(int argc, char** argv) {
    sim_bench_setup();
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter& t) {
        double i = t.ns("BM_SimulateInterface") / kEvents, d = t.ns("BM_SimulateDirect") / kEvents;
        std::printf("\n%d motion events, CPU time per event, and the interface over the direct calls (aim: under 2)\n",
                    kEvents);
        std::printf("%-12s %14s %14s %10s\n", "simulation", "interface ns", "direct ns", "ratio");
        if (i > 0 && d > 0) std::printf("%-12s %14.1f %14.1f %10.2f\n", "tt5", i, d, i / d);
    });
    return zy_bench_main(argc, argv, reporter);
}
