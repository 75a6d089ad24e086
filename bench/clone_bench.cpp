// Cloning an assembly of 200 parts (a top part holding 199 components of
// twenty objects each) through the interface, against writing the same 200
// parts to new files with the part store directly (a save as of each); the
// clone's goal is at most 1.5 times the save as.  Both write with the part
// store's atomic save; wall-clock time, since most of it is the file system.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/part/part.h"
#include "host/part/part_internal.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_clone.h"
#include "zy_core.h"
#include "zy_part.h"

namespace {

constexpr int kParts = 200;

struct Workspace : BenchWorkspace {
    std::string out, top;
    std::vector<zy_tag_t> parts;
    Workspace() : BenchWorkspace("zy_clone_bench") {
        out = dir + "/out";
        std::filesystem::create_directory(out);
        top = dir + "/top.prt";
    }
    ~Workspace() {
        ZY_CLONE_terminate();
    }
    void clear_out() {
        std::error_code ignored;
        for (auto& e : std::filesystem::directory_iterator(out, ignored)) std::filesystem::remove(e.path(), ignored);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The assembly, written once and left loaded.
bool build() {
    Workspace& w = ws();
    if (!w.parts.empty()) return true;
    const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    std::vector<std::string> files;
    for (int i = 1; i < kParts; ++i) {
        std::string file = w.dir + "/part" + std::to_string(i) + ".prt";
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return false;
        for (int k = 0; k < 20; ++k) HOST_TEST_create_test_object(part, "object", k, k * 0.5, "payload", 0);
        if (ZY_PART_save() != 0) return false;
        w.parts.push_back(part);
        files.push_back(file);
    }
    zy_tag_t top = NULL_TAG;
    if (ZY_PART_new(w.top.c_str(), ZY_PART_METRIC, &top) != 0) return false;
    for (const std::string& f : files) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        int rc = ZY_ASSEM_add_part_to_assembly(top, f.c_str(), "", "c", origin, csys, 1, &inst, &ls);
        ZY_PART_free_load_status(&ls);
        if (rc != 0) return false;
    }
    if (ZY_PART_save() != 0) return false;
    w.parts.push_back(top);
    return true;
}

void BM_Clone(benchmark::State& state) {
    if (!build()) {
        state.SkipWithError("cannot build the assembly");
        return;
    }
    Workspace& w = ws();
    for (auto _ : state) {
        ZY_PART_load_status_s ls;
        ZY_CLONE_naming_failures_t f;
        ZY_CLONE_name_rule_def_t rule = {ZY_CLONE_name_rule_prefix, nullptr, "copy_"};
        int rc = ZY_CLONE_initialise(ZY_CLONE_clone_operation);
        if (rc == 0) rc = ZY_CLONE_add_assembly(w.top.c_str(), &ls);
        ZY_PART_free_load_status(&ls);
        if (rc == 0) rc = ZY_CLONE_set_def_directory(w.out.c_str());
        if (rc == 0) rc = ZY_CLONE_init_naming_failures(&f);
        if (rc == 0) rc = ZY_CLONE_set_name_rule(&rule, &f);
        if (rc == 0) rc = ZY_CLONE_perform_clone(&f);
        ZY_CLONE_terminate();
        if (rc != 0) state.SkipWithError("clone failed");
        state.PauseTiming();
        w.clear_out();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}

void BM_SaveAs(benchmark::State& state) {
    if (!build()) {
        state.SkipWithError("cannot build the assembly");
        return;
    }
    Workspace& w = ws();
    PART_STORE::SaveEdits none;
    for (auto _ : state) {
        int i = 0;
        for (zy_tag_t part : w.parts) {
            std::string file = w.out + "/copy_" + std::to_string(i++) + ".prt";
            if (PART__save_copy(part, file, PART__new_uid(), none) != 0) state.SkipWithError("save as failed");
        }
        state.PauseTiming();
        w.clear_out();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}

BENCHMARK(BM_Clone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The console report, then the clone over the save as.
    ZyTimesReporter reporter(ZyTimesReporter::Real, [](const ZyTimesReporter& t) {
        double c = t.ns("BM_Clone/real_time") / 1e6, s = t.ns("BM_SaveAs/real_time") / 1e6;
        if (c > 0 && s > 0)
            std::printf("\n%d parts: clone %.1f ms, save as %.1f ms, ratio %.2f (goal: at most 1.5)\n", kParts, c, s,
                        c / s);
    });
    return zy_bench_main(argc, argv, reporter);
}
