// A plate with n hole features (each a cylinder subtracted from the plate,
// all of the diameter expression "hd"), an isocline feature and an
// offset-in-face feature on each hole's face, n = 100 and 200: the model
// update after "hd" is edited (every hole, isocline and offset built
// again), against the same kernel calls made directly through the kernel
// interface (kernel.h: the subtracts one by one, each hole face's isocline
// and offset), in one run.  The ratios, and the growth of the update as n
// doubles, are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/curve_features.h"
#include "host/kernel/kernel.h"
#include "host/kernel/special1_silhouette.h"
#include "host/sm/sm.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_update.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_modl_sc.h"

namespace {
constexpr double kPitch = 5, kWidth = 10, kThick = 4;
const double kIsoclineDir[3] = {1, 0, 1};

double plate_length(int n) { return kPitch * n + 10; }

struct Plate {
    zy_tag_t part = NULL_TAG;
    bool ok = false;
};

// A section of one curve (rule 28).
zy_tag_t section_of(zy_tag_t part, zy_tag_t curve) {
    ZY_SC_section_data_t d;
    ZY_MODL_initialize_section_data(&d);
    d.num_rules = 1;
    d.rule_types = static_cast<int*>(SM_alloc(sizeof(int)));
    d.rule_types[0] = 28;
    d.rules = static_cast<ZY_SC_input_data_t*>(SM_alloc(sizeof(ZY_SC_input_data_t)));
    ZY_MODL_init_sc_input_data(28, &d.rules[0]);
    auto* tags = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
    tags[0] = curve;
    d.rules[0].curve_dumb_input = {1, tags};
    double point[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t s = NULL_TAG;
    ZY_MODL_create_section(part, 1, &d, curve, point, dir, 0, &s);
    ZY_MODL_free_section_data(&d);
    return s;
}

// The cylindrical face of a hole feature.
zy_tag_t hole_face(zy_tag_t feature) {
    zy_list_p_t faces = nullptr;
    if (ZY_MODL_ask_feat_faces(feature, &faces) != 0) return NULL_TAG;
    int n = 0;
    ZY_MODL_ask_list_count(faces, &n);
    zy_tag_t found = NULL_TAG;
    for (int i = 0; i < n; ++i) {
        zy_tag_t f = NULL_TAG;
        int type = 0;
        ZY_MODL_ask_list_item(faces, i, &f);
        if (ZY_MODL_ask_face_type(f, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE) found = f;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

// The line along hole i's wall that its offset starts from.
void wall_line(int i, double d, double coords[6]) {
    const double x = kPitch * i + d / 2, y = kWidth / 2;
    const double c[6] = {x, y, 1, x, y, 3};
    for (int k = 0; k < 6; ++k) coords[k] = c[k];
}

bool curve_features_on(zy_tag_t part, zy_tag_t face, int i) {
    zy_tag_t iso = NULL_TAG;
    double dir[3] = {kIsoclineDir[0], kIsoclineDir[1], kIsoclineDir[2]};
    if (ZY_CURVE_create_isocline(static_cast<int>(face), 0, dir, "60", nullptr, nullptr, &iso) != 0) return false;
    double c[6];
    wall_line(i, 2, c);
    ZY_CURVE_line_t l = {{c[0], c[1], c[2]}, {c[3], c[4], c[5]}};
    zy_tag_t line = NULL_TAG;
    if (ZY_CURVE_create_line(&l, &line) != 0) return false;
    const zy_tag_t sec = section_of(part, line);
    ZY_CURVE_ocf_data_t d{};
    d.value_1 = 1e-3;
    d.value_2 = 5;
    d.value_3 = 0.01;
    if (ZY_CURVE_init_ocf_data(&d) != 0) return false;
    d.option_1 = 1;
    d.option_2 = 1;
    std::vector<char> slot(ZY_CURVE_OCF_TEXT_SIZE, '\0');
    slot[0] = '1';
    zy_tag_t f = NULL_TAG;
    const bool ok = ZY_CURVE_add_faces_ocf_data(face, &d) == 0 &&
                    ZY_CURVE_add_string_to_ocf_data(sec, 1, 1, slot.data(), &d) == 0 &&
                    ZY_CURVE_create_ocf_feature(&d, &f) == 0;
    for (int s = 0; s < d.num_strings; ++s) SM_free(d.strings[s].offsets);
    SM_free(d.strings);
    SM_free(d.face);
    return ok;
}

struct Workspace : BenchWorkspace {
    std::map<int, Plate> plates;
    Workspace() : BenchWorkspace("zy_curve_feature_bench") {
        for (int n : {100, 200}) {
            Plate& p = plates[n];
            if (ZY_PART_new(file_of("plate" + std::to_string(n) + ".prt").c_str(), ZY_PART_METRIC, &p.part) != 0 ||
                ZY_ASSEM_set_work_part(p.part) != 0)
                continue;
            std::string len = std::to_string(plate_length(n));
            char w[] = "10", t[] = "4";
            char* edges[3] = {len.data(), w, t};
            double corner[3] = {0, 0, 0};
            zy_tag_t plate = NULL_TAG, body = NULL_TAG;
            if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate) != 0 ||
                ZY_MODL_ask_feat_body(plate, &body) != 0 || ZY_MODL_create_exp("hd=2") != 0)
                continue;
            bool built = true;
            for (int i = 1; i <= n && built; ++i) {
                char h[] = "6", d[] = "hd";
                double origin[3] = {kPitch * i, kWidth / 2, -1}, dir[3] = {0, 0, 1};
                zy_tag_t f = NULL_TAG;
                built = ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, h, d, dir, &f) == 0;
                const zy_tag_t face = built ? hole_face(f) : NULL_TAG;
                built = built && face != NULL_TAG && curve_features_on(p.part, face, i);
            }
            p.ok = built;
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

std::map<std::string, double> g_ns;  // the fastest CPU time, by "<what>/<n>"

void keep(const std::string& what, int n, double ns) {
    double& best = g_ns[what + "/" + std::to_string(n)];
    if (best == 0 || ns < best) best = ns;
}

void BM_UpdateAfterDiameterEdit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Plate& p = ws().plates[n];
    if (!p.ok || ZY_ASSEM_set_work_part(p.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ZY_MODL_edit_exp(const_cast<char*>((flip++ % 2) ? "hd=2" : "hd=2.5"));
        state.ResumeTiming();
        const double t0 = zy_bench_cpu_ns();
        if (ZY_MODL_update() != 0) state.SkipWithError("the update failed");
        keep("update", n, zy_bench_cpu_ns() - t0);
    }
}

// The same kernel calls: the block, each hole subtracted in turn, then on
// each hole's face the isocline and the offset of its wall line.
void BM_KernelCalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int flip = 0;
    for (auto _ : state) {
        const double d = (flip++ % 2) ? 2 : 2.5;
        const double t0 = zy_bench_cpu_ns();
        KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double lengths[3] = {plate_length(n), kWidth, kThick};
        KN::Body plate = KN::make_block(f, lengths).body;
        for (int i = 1; i <= n; ++i) {
            const double origin[3] = {kPitch * i, kWidth / 2, -1}, dir[3] = {0, 0, 1};
            plate = KN::boolean(plate, KN::make_cylinder(origin, dir, d, 6).body, KN::boolean_subtract).body;
        }
        const KN::Topology t = KN::topology(plate);
        size_t made = 0;
        for (int face = 0; face < KN::face_count(t); ++face) {
            if (KN::face_surface(t, face).kind != KN::surface_cylinder) continue;
            const KN::SurfaceData s = KN::face_surface(t, face);
            made += KN::isocline_curves({{t, face}}, kIsoclineDir, 60 * M_PI / 180).size();
            const int i = static_cast<int>(std::lround(s.point[0] / kPitch));
            double c[6];
            wall_line(i, d, c);
            KN::FaceOffsetOptions o;
            o.method = KN::face_offset_arc;
            o.tolerance = 1e-3;
            o.angle = 5;
            made += KN::offset_in_face(KN::make_line(c, c + 3), t, face, 1, 1, o).size();
        }
        benchmark::DoNotOptimize(made);
        keep("kernel", n, zy_bench_cpu_ns() - t0);
    }
}

BENCHMARK(BM_UpdateAfterDiameterEdit)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KernelCalls)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        for (int n : {100, 200}) {
            const std::string k = "/" + std::to_string(n);
            const double update = g_ns["update" + k], kernel = g_ns["kernel" + k];
            if (update <= 0 || kernel <= 0) continue;
            std::printf("\nn = %d: update %.1f ms, kernel calls %.1f ms, update / kernel: %.2f (aim under 1.5)\n", n,
                        update / 1e6, kernel / 1e6, update / kernel);
        }
        const double a = g_ns["update/100"], b = g_ns["update/200"];
        if (a > 0 && b > 0) std::printf("growth of the update as n doubles: %.2f\n", b / a);
    });
}
