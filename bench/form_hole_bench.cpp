// 200 simple-hole features in a plate, all of one shared diameter
// expression: the model update after the diameter is edited (every hole
// built again), against the same tools and cuts made directly with the
// host's modelling kernel (kernel.h: the turned profiles, then one boolean
// per hole, and the one multi-tool subtract), in one run.  The ratios are
// printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace {
constexpr int kFormHoles = 200;
constexpr double kFormPitch = 5, kFormWidth = 10, kFormThick = 5;

double form_plate_length() { return kFormPitch * kFormHoles + 10; }

struct FormWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    bool ok = false;
    FormWorkspace() : BenchWorkspace("zy_form_hole_bench") {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        std::string len = std::to_string(form_plate_length());
        char w[] = "10", t[] = "5";
        char* edges[3] = {len.data(), w, t};
        double corner[3] = {0, 0, 0};
        zy_tag_t plate = NULL_TAG, body = NULL_TAG, top = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate) != 0 ||
            ZY_MODL_ask_feat_body(plate, &body) != 0)
            return;
        zy_list_p_t faces = nullptr;
        ZY_MODL_ask_body_faces(body, &faces);
        for (zy_list_p_t n = faces; n; n = n->next) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                d[2] * norm > 0.5)
                top = n->item;
        }
        ZY_MODL_delete_list(&faces);
        if (ZY_MODL_create_exp(const_cast<char*>("hd=2")) != 0) return;
        for (int i = 1; i <= kFormHoles; ++i) {
            double loc[3] = {kFormPitch * i, kFormWidth / 2, kFormThick}, down[3] = {0, 0, -1};
            char dia[] = "hd", depth[] = "3", tip[] = "118";
            zy_tag_t f = NULL_TAG;
            if (ZY_MODL_create_simple_hole(loc, down, dia, depth, tip, top, NULL_TAG, &f) != 0) return;
        }
        ok = true;
    }
};

FormWorkspace& form_ws() {
    static FormWorkspace w;
    return w;
}

std::map<std::string, double> g_form_ns;

void form_record(const std::string& what, std::chrono::steady_clock::time_point t0) {
    g_form_ns[what] = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FormUpdateAfterDiameterEdit(benchmark::State& state) {
    FormWorkspace& w = form_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ZY_MODL_edit_exp(const_cast<char*>((flip++ % 2) ? "hd=2" : "hd=2.5"));
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        if (ZY_MODL_update() != 0) state.SkipWithError("the update failed");
        form_record("update", t0);
    }
}

KN::Body form_kernel_hole(int i, double d) {
    KN::Frame f = {{kFormPitch * i, kFormWidth / 2, kFormThick}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const double r = d / 2;
    return KN::make_revolved_profile(f, {0, 0, r, 0, r, 3, 0, 3 + r / std::tan(59 * M_PI / 180)},
                                     {"top", "wall", "tip", "axis"})
        .body;
}

KN::Body form_kernel_plate() {
    KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {form_plate_length(), kFormWidth, kFormThick};
    return KN::make_block(f, lengths).body;
}

// The same tools, cut one boolean at a time.
void BM_FormKernelBooleans(benchmark::State& state) {
    int flip = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const double d = (flip++ % 2) ? 2 : 2.5;
        KN::Body plate = form_kernel_plate();
        for (int i = 1; i <= kFormHoles; ++i) plate = KN::boolean(plate, form_kernel_hole(i, d), KN::boolean_subtract).body;
        benchmark::DoNotOptimize(plate);
        form_record("kernel booleans", t0);
    }
}

// The same tools, cut in one multi-tool subtract.
void BM_FormKernelSubtractAll(benchmark::State& state) {
    int flip = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const double d = (flip++ % 2) ? 2 : 2.5;
        std::vector<KN::Body> tools;
        for (int i = 1; i <= kFormHoles; ++i) tools.push_back(form_kernel_hole(i, d));
        KN::Result r = KN::subtract_all(form_kernel_plate(), tools);
        benchmark::DoNotOptimize(r);
        form_record("kernel subtract all", t0);
    }
}

BENCHMARK(BM_FormUpdateAfterDiameterEdit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormKernelBooleans)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormKernelSubtractAll)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        const double update = g_form_ns["update"], booleans = g_form_ns["kernel booleans"],
                     all = g_form_ns["kernel subtract all"];
        if (update > 0 && booleans > 0 && all > 0)
            std::printf("\n%d holes: update / kernel booleans one by one: %.2f; update / kernel multi-tool subtract: "
                        "%.2f\n",
                        kFormHoles, update / booleans, update / all);
    });
}
