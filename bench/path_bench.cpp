// Writing a tool path: events through the interface against the same host
// calls made directly, in one run, nine motions to each control event (a
// feed rate).  Paths of 10,000 and 100,000 events: the time per event must
// stay flat (an append copies one event, never the path).  After the runs a
// table gives the interface's time over the direct calls' time.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_main.h"
#include "host/cam/path.h"
#include "host/undo/undo.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_path.h"

namespace {

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    Workspace() : BenchWorkspace("zy_path_bench") {
        ZY_PART_new((dir + "/bench.prt").c_str(), ZY_PART_METRIC, &part);
    }
};
void direct(CAM_path_s* path, int events);
Workspace& ws() {
    static Workspace w;
    return w;
}
// One path of the largest size written and dropped before the runs, so that
// no run pays for the first touch of the host's path memory.
void warm_up() {
    tag_t op = CAM_OPER_create(ws().part, "warm-up", "");
    direct(CAM_OPER_ask_path(op), 100000);
    OM_delete_object(op);
}

ZY_PATH_linear_motion_t move_to(int i) {
    ZY_PATH_linear_motion_t m{};
    m.position[0] = i * 0.01;
    m.position[1] = 1.0;
    m.tool_axis[2] = 1.0;
    m.feed_rate = 250.0;
    return m;
}

void through_interface(ZY_PATH_id_t path, int events) {
    for (int i = 0; i < events; ++i) {
        if (i % 10 == 0) {
            ZY_PATH_create_fedrat(path, 250.0 + i, nullptr);
        } else {
            ZY_PATH_linear_motion_t m = move_to(i);
            ZY_PATH_create_linear_motion(path, &m);
        }
    }
}

// The interface's road, written against the host without the interface.
void direct(CAM_path_s* path, int events) {
    for (int i = 0; i < events; ++i) {
        MF_output_s* out = CAM_PATH_ask_output_record(path);
        if (i % 10 == 0) {
            int error = 0;
            int mark = UNDO_QV_set_mark(1, nullptr, &error);
            void* block = CMEM_private_alloc_persistent(1, 96, __LINE__, __FILE__);
            CEVENT_s* ev = CEVENT_create_event();
            CEVENT_set_event(ev, CEVENT_fedrat, block);
            MCE_init_event(ev);
            static_cast<CEVENT_value_s*>(CEVENT_ask_data(ev, CEVENT_fedrat))->value = 250.0 + i;
            MF_output_event(ev, out->ring);
            CMEM_private_delete_object(block);
            CMEM_private_delete_object(ev);
            UNDO_QV_delete_to_mark(mark, nullptr);
        } else {
            ZY_PATH_linear_motion_t m = move_to(i);
            void* block = CMEM_private_alloc_persistent(1, 464, __LINE__, __FILE__);
            CEVENT_s* ev = CEVENT_create_event();
            CEVENT_set_event(ev, CEVENT_motion, block);
            auto* d = static_cast<CEVENT_motion_s*>(CEVENT_ask_data(ev, CEVENT_motion));
            d->feed_rate = m.feed_rate;
            d->feed_unit = m.feed_unit;
            d->motion_type = m.motion_type;
            d->flags = (d->flags & ~uint32_t(CEVENT_MOTION_system)) | CEVENT_MOTION_user;
            for (int k = 0; k < 3; ++k) {
                d->position[k] = m.position[k];
                d->tool_axis[k] = m.tool_axis[k];
            }
            MF_output_event(ev, out->ring);
            CMEM_private_delete_object(block);
            CMEM_private_delete_object(ev);
        }
    }
}

template <bool Interface>
void BM_Path(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        tag_t op = CAM_OPER_create(ws().part, "bench", "");
        CAM_path_s* path = CAM_OPER_ask_path(op);
        state.ResumeTiming();
        if (Interface)
            through_interface(reinterpret_cast<ZY_PATH_id_t>(path), events);
        else
            direct(path, events);
        state.PauseTiming();
        if (CAM_PATH_ask_event_count(path) != size_t(events)) state.SkipWithError("events missing");
        OM_delete_object(op);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * events);
}
void BM_PathInterface(benchmark::State& s) { BM_Path<true>(s); }
void BM_PathDirect(benchmark::State& s) { BM_Path<false>(s); }
BENCHMARK(BM_PathInterface)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathDirect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The console report, then time per event and the interface's ratio.
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter& t) {
        std::printf("\nCPU time per event, and the interface over the direct host calls\n");
        std::printf("%-10s %14s %14s %10s\n", "events", "interface ns", "direct ns", "ratio");
        for (int n : {10000, 100000}) {
            double i = t.ns("BM_PathInterface/" + std::to_string(n)) / n;
            double d = t.ns("BM_PathDirect/" + std::to_string(n)) / n;
            if (i <= 0 || d <= 0) continue;
            std::printf("%-10d %14.1f %14.1f %10.2f\n", n, i, d, i / d);
        }
    });
    return zy_bench_main(argc, argv, reporter, warm_up);
}
