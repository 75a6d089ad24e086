// A sheet-metal part: a tab of 41 sides (its thickness the part's
// thickness preference) with a 90-degree flange off 40 of its top edges,
// and its flat solid.  The model update after the thickness preference is
// edited (the tab, the 40 flanges and the flat solid built again), against
// the same builds and the unfold done directly with the host's modelling
// kernel (kernel.h: no part, no expression, no feature), in turns in one
// run.  The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "host/kernel/sheet_metal.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_kzsm.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_sket.h"

namespace {

constexpr int kSides = 41, kFlanges = 40;
constexpr double kRadius = 200, kBend = 2, kLeg = 10;

void corner(int i, double z, double p[3]) {
    const double a = 2 * M_PI * i / kSides;
    p[0] = kRadius * std::cos(a);
    p[1] = kRadius * std::sin(a);
    p[2] = z;
}

// The straight edge between the two points, by the midpoint of its ends.
template <class Ends>
int nearest_edge(int count, Ends ends, const double a[3], const double b[3]) {
    const double m[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
    for (int e = 0; e < count; ++e) {
        double p[3], q[3];
        if (!ends(e, p, q)) continue;
        if (std::hypot((p[0] + q[0]) / 2 - m[0], (p[1] + q[1]) / 2 - m[1], (p[2] + q[2]) / 2 - m[2]) < 1e-6 &&
            std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) > 1)
            return e;
    }
    return -1;
}

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG;
    bool ok = false;

    std::vector<zy_tag_t> body_edges() {
        zy_list_p_t l = nullptr;
        std::vector<zy_tag_t> out;
        if (ZY_MODL_ask_body_edges(body, &l) != 0) return out;
        for (zy_list_p_t n = l; n; n = n->next) out.push_back(n->item);
        ZY_MODL_delete_list(&l);
        return out;
    }
    zy_tag_t edge_between(const double a[3], const double b[3]) {
        const std::vector<zy_tag_t> edges = body_edges();
        const int e = nearest_edge(int(edges.size()),
                                   [&](int i, double* p, double* q) {
                                       int n = 0;
                                       return ZY_MODL_ask_edge_verts(edges[i], p, q, &n) == 0 && n == 2;
                                   },
                                   a, b);
        return e < 0 ? NULL_TAG : edges[e];
    }

    Workspace() : BenchWorkspace("zy_sheet_metal_bench") { ok = build(); }
    bool build() {
        if (ZY_PART_new(file_of("sheet.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return false;
        char name[31] = "POLY";
        zy_tag_t s = NULL_TAG;
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        if (ZY_SKET_initialize_sketch(name, &s) != 0 ||
            ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s) != 0)
            return false;
        std::vector<zy_tag_t> lines;
        for (int i = 0; i < kSides; ++i) {
            ZY_CURVE_line_t l;
            corner(i, 0, l.start_point);
            corner(i + 1, 0, l.end_point);
            zy_tag_t t = NULL_TAG;
            if (ZY_CURVE_create_line(&l, &t) != 0) return false;
            lines.push_back(t);
        }
        if (ZY_SKET_add_objects(s, kSides, lines.data()) != 0 || ZY_SKET_terminate_sketch() != 0) return false;
        ZY_KZSM_tab_data_t tab;
        ZY_KZSM_init_tab_data(&tab);
        tab.object = s;
        std::snprintf(tab.length, sizeof tab.length, "2");
        zy_tag_t* made = nullptr;
        if (ZY_KZSM_create_tab(&tab, &made) != 0) return false;
        const zy_tag_t tab_feature = made[0];
        ZY_free(made);
        // The tab's thickness is the preference from now on.
        ZY_KZSM_init_tab_data(&tab);
        if (ZY_KZSM_ask_tab(tab_feature, &tab) != 0) return false;
        std::snprintf(tab.length, sizeof tab.length, "SM_thickness");
        if (ZY_KZSM_edit_tab(tab_feature, &tab) != 0 || ZY_MODL_edit_exp("SM_thickness=2") != 0 ||
            ZY_MODL_update() != 0 || ZY_MODL_ask_feat_body(tab_feature, &body) != 0)
            return false;
        for (int i = 0; i < kFlanges; ++i) {
            double a[3], b[3];
            corner(i, 2, a);
            corner(i + 1, 2, b);
            ZY_KZSM_flange_data_t d;
            ZY_KZSM_flange_sketch_data_t sk;
            ZY_KZSM_init_flange_data(&d);
            ZY_KZSM_init_flange_sketch_data(&sk);
            d.edge = edge_between(a, b);
            d.length_1 = const_cast<char*>("2");
            sk.type = 0;
            sk.exp_1 = const_cast<char*>("10");
            if (d.edge == NULL_TAG || ZY_KZSM_create_flange(&d, &sk, &made) != 0) return false;
            ZY_free(made);
        }
        // The flat solid from the top face, the thickness read at the side
        // without a flange.
        ZY_KZSM_flat_solid_data_t flat;
        ZY_KZSM_init_flat_solid(&flat);
        double a[3], b[3];
        corner(kFlanges, 2, a);
        corner(kFlanges + 1, 2, b);
        flat.edge = edge_between(a, b);
        zy_list_p_t faces = nullptr;
        if (ZY_MODL_ask_body_faces(body, &faces) != 0) return false;
        for (zy_list_p_t n = faces; n; n = n->next) {
            int type = 0, norm = 0;
            double pt[3], dir[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(n->item, &type, pt, dir, box, &r, &rd, &norm) == 0 && type == 22 &&
                dir[2] * norm > 0.5 && std::fabs(box[2] - 2) < 1e-6 && box[3] - box[0] > kRadius)
                flat.object = n->item;
        }
        ZY_MODL_delete_list(&faces);
        if (!flat.object || !flat.edge || ZY_KZSM_create_flat_solid(&flat, &made) != 0) return false;
        ZY_free(made);
        return ZY_MODL_update() == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The same builds straight through the kernel: the plate, the 40 flanges
// one after another (each edge found by its place), the unfold.
double kernel_builds(double t) {
    std::vector<KN::Curve> curves;
    std::vector<std::string> labels;
    for (int i = 0; i < kSides; ++i) {
        double a[3], b[3];
        corner(i, 0, a);
        corner(i + 1, 0, b);
        curves.push_back(KN::make_line(a, b));
        labels.push_back("side " + std::to_string(i + 1));
    }
    const double up[3] = {0, 0, 1};
    KN::Body body = KN::make_plate(curves, labels, up, t).body;
    for (int i = 0; i < kFlanges; ++i) {
        double a[3], b[3];
        corner(i, t, a);
        corner(i + 1, t, b);
        const KN::Topology topo = KN::topology(body);
        KN::FlangeSpec s;
        s.edge = nearest_edge(KN::edge_count(topo),
                              [&](int e, double* p, double* q) {
                                  const std::vector<int> v = KN::edge_vertices(topo, e);
                                  if (v.size() != 2) return false;
                                  KN::vertex_point(topo, v[0], p);
                                  KN::vertex_point(topo, v[1], q);
                                  return true;
                              },
                              a, b);
        s.angle = 90;
        s.inner_radius = kBend;
        s.length = kLeg;
        s.neutral_factor = 0.33;
        body = KN::make_flange(body, s).body;
    }
    const KN::Topology topo = KN::topology(body);
    KN::UnfoldSpec u;
    u.thickness = t;
    u.neutral_factor = 0.33;
    for (int f = 0; f < KN::face_count(topo) && u.stationary_face < 0; ++f) {
        double area, c[3];
        KN::face_area_centre(topo, f, &area, c);
        if (std::fabs(c[2] - t) < 1e-6 && std::hypot(c[0], c[1]) < 1) u.stationary_face = f;
    }
    return KN::volume(KN::unfold(body, u).result.body);
}

double g_update_ns = 0, g_kernel_ns = 0;

void BM_UpdateAfterThicknessEdit_vs_Kernel(benchmark::State& state) {
    if (!ws().ok || ZY_ASSEM_set_work_part(ws().part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    int flip = 0;
    zy_bench_in_turns(
        state,
        [&] {
            const bool odd = (flip % 2) != 0;
            ZY_MODL_edit_exp(odd ? "SM_thickness=2" : "SM_thickness=2.5");
            return ZY_MODL_update() == 0 ? 1L : 0L;
        },
        [&] {
            const bool odd = (flip++ % 2) != 0;
            return kernel_builds(odd ? 2 : 2.5) > 0 ? 1L : 0L;
        },
        &g_update_ns, &g_kernel_ns);
}

BENCHMARK(BM_UpdateAfterThicknessEdit_vs_Kernel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_update_ns <= 0 || g_kernel_ns <= 0) return;
        std::printf("\n40 flanges and the flat solid after a thickness edit: update %.1f ms, kernel %.1f ms, "
                    "update / kernel: %.2f\n",
                    g_update_ns / 1e6, g_kernel_ns / 1e6, g_update_ns / g_kernel_ns);
    });
}
