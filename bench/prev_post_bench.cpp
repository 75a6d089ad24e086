// The previous level's post-processing against the host's own work, in one
// run, in turns: the host fringe thresholds of a result of 250,000, 500,000
// and 1,000,000 values through ZY_SF_POST_initialise_fringe_params against
// SFPPR_ask_extreme_results called directly (goal: under 1.2), and the
// VRML export of shell meshes of about 50,000 and 100,000 elements through
// ZY_SF_POST_export_vrml against the writer given the same vertices, faces
// and colours (goal: under 1.5).  The fastest of the turns; the growth of
// each as the input doubles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#define ZY_SF_PREVIOUS_LEVEL
#include "bench_main.h"
#include "host/post/display.h"
#include "host/post/post.h"
#include "host/post/result_file.h"
#include "host/sf/mesh.h"
#include "host/vrml/vrml.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_post.h"
#include "zy_sf_retired.h"

namespace {

const SFPPR_result_type_t kTemp{SFPPR_QUANTITY_TEMPERATURE, SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR};

// Writes a file of one nodal temperature result over the ids.
bool write_file(const std::string& file, const std::vector<int>& ids, const std::vector<double>& values) {
    SFPPR_FILE::Writer w;
    return !(w.Begin(file) || w.AddCase(1, "c", 0) || w.AddIteration(1, 1, "i") ||
             w.AddValues({1, 1, kTemp, SFPPR_COMP_SCALAR}, SFPPR_OBJECT_NODE, ids.data(), values.data(), ids.size()) ||
             w.Commit());
}

bool open_current(const std::string& file, int* model) {
    return ZY_SF_POST_open_model(file.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, model) == 0 &&
           ZY_SF_POST_initialize_model(*model) == 0;
}

// One workspace: the post-processor started once, the result files and
// meshes made when first asked for.
struct Workspace : BenchWorkspace {
    Workspace() : BenchWorkspace("zy_prev_post_bench") { ok = ZY_SF_POST_initialize() == 0; }
    bool ok = false;
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// A result file of `n` nodal temperatures, open as a model.
struct Thresholds {
    int model = 0;
    bool ok = false;
    explicit Thresholds(int n) {
        std::vector<int> ids(n);
        std::vector<double> values(n);
        for (int i = 0; i < n; ++i) {
            ids[i] = i + 1;
            values[i] = ((i * 7919L) % n) * 1e-3;
        }
        const std::string file = ws().file_of("big" + std::to_string(n) + ".zyrs");
        ok = ws().ok && write_file(file, ids, values) && open_current(file, &model);
    }
};

// A bar of 500 x 500 x 5 meshed with quadrilaterals (element size 4.8: about
// 100,000 elements; 6.8: about 50,000), as the simulation's FEM; its nodes'
// x as the shown temperature.
struct Export {
    int model = 0;
    int elements = 0;
    bool ok = false;
    zy_tag_t sim = NULL_TAG;
    std::vector<VRML_shape_s> shapes;  // the same vertices, faces and colours
    std::string out;
    explicit Export(double size) { ok = ws().ok && Make(size); }
    std::string file_of(const std::string& leaf) const { return ws().file_of(leaf); }
    bool Make(double size) {
        const std::string tag = "plate" + std::to_string(static_cast<int>(size * 10));
        double corner[3] = {0, 0, 0};
        char x[] = "500", y[] = "500", z[] = "5";
        char* edges[3] = {x, y, z};
        zy_tag_t part = NULL_TAG, block = NULL_TAG, fem = NULL_TAG, mesh = NULL_TAG;
        const std::string fem_name = file_of(tag);
        if (ZY_PART_new(file_of(tag + ".prt").c_str(), ZY_PART_METRIC, &part) ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) ||
            ZY_SF_create_fem(fem_name.c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) ||
            ZY_PART_set_display_part(fem))
            return false;
        int n = 0, nf = 0;
        zy_tag_t *bodies = nullptr, *faces = nullptr;
        if (ZY_SF_ask_all_polygon_bodies(&n, &bodies) || n != 1) return false;
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_type = 2;
        p.element_size = size;
        p.midnode_option = 2;
        const bool meshed = ZY_SF_body_ask_faces(bodies[0], &nf, &faces) == 0 &&
                            ZY_SF_create_trx_2d_mesh(&p, nf, faces, &mesh) == 0;
        ZY_free(bodies);
        ZY_free(faces);
        const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(mesh);
        if (!meshed || !c || !c->mesh) return false;
        const TRX::CaeFem::MeshData& m = *c->mesh;
        elements = static_cast<int>(m.element_count());
        std::vector<double> values;
        for (size_t i = 0; i < m.node_count(); ++i) values.push_back(m.xyz[3 * i]);
        if (!write_file(file_of(tag + ".zyrs"), m.node_ids, values)) return false;
        if (ZY_SF_create_simulation(fem_name.c_str(), fem, 0, nullptr, &sim) || ZY_PART_set_display_part(sim) ||
            !open_current(file_of(tag + ".zyrs"), &model))
            return false;
        out = file_of(tag + ".wrl");
        // The direct side's shape: every node, every element, the band colours.
        VRML_shape_s s;
        s.points = m.xyz;
        const int corners = SFOM_corners_of_type(m.element_type);
        for (size_t e = 0; e < m.element_count(); ++e) {
            for (int k = 0; k < corners; ++k) s.faces.push_back(m.element_nodes[e * m.nodes_per_element + k]);
            s.faces.push_back(-1);
        }
        for (size_t i = 0; i < m.node_count(); ++i) {
            float rgb[3];
            SFPPD_band_color(16, SFPPD_band_of(values[i], 0, 500, 16), rgb);
            s.colors.insert(s.colors.end(), rgb, rgb + 3);
        }
        shapes.push_back(std::move(s));
        return true;
    }
};

Thresholds& thresholds(int n) {
    static std::map<int, Thresholds> made;
    auto it = made.find(n);
    if (it == made.end()) it = made.emplace(n, Thresholds(n)).first;
    return it->second;
}
Export& exporter(double size) {
    static std::map<double, Export> made;
    auto it = made.find(size);
    if (it == made.end()) it = made.emplace(size, Export(size)).first;
    return it->second;
}

struct Pair {
    double interface = 0, direct = 0;
};
std::map<int, Pair> g_thr;   // by the number of values
std::map<int, Pair> g_vrml;  // by the number of elements

void BM_Thresholds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Thresholds& t = thresholds(n);
    // The model made current, as the export reads the current one.
    if (!t.ok || ZY_SF_POST_initialize_model(t.model) != 0) {
        state.SkipWithError("no result file");
        return;
    }
    ZY_SF_POST_fringe_params_s block{};
    ZY_SF_POST_fringe_params_s* p = &block;
    Pair& best = g_thr[n];
    zy_bench_in_turns(
        state,
        [&] { return ZY_SF_POST_initialise_fringe_params(&p, 0, 8, 0, 0, 0, 0, 0, 0, 0, 1) == 0 ? 1L : 0L; },
        [&] {
            SFPPR_result_type_loc_t loc;
            double lo = 0, hi = 0;
            int result = 0;
            SFPPM_ask_result_num(t.model, &result);
            return SFPPR_ask_extreme_results(result, &loc, &lo, &hi) == 0 ? 1L : 0L;
        },
        &best.interface, &best.direct);
}

void BM_Vrml(benchmark::State& state) {
    const double size = state.range(0) / 10.0;
    Export& e = exporter(size);
    // Its simulation shown and its model current, as the export reads them.
    if (!e.ok || ZY_PART_set_display_part(e.sim) != 0 || ZY_SF_POST_initialize_model(e.model) != 0) {
        state.SkipWithError("no mesh");
        return;
    }
    Pair& best = g_vrml[e.elements];
    zy_bench_in_turns(
        state, [&] { return ZY_SF_POST_export_vrml(e.out.c_str()) == 0 ? 1L : 0L; },
        [&] { return VRML_write_file(e.out, "direct", e.shapes) == 0 ? 1L : 0L; }, &best.interface, &best.direct);
}

BENCHMARK(BM_Thresholds)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Vrml)->Arg(68)->Arg(48)->Unit(benchmark::kMillisecond)->Iterations(5);

// One table: per size, each side's fastest and the ratio, and the growth
// of the interface's time for a doubling of the input (2^k where time goes
// as size^k between this size and the one before).
void print(const char* what, const char* items, const std::map<int, Pair>& by, double unit, const char* unit_name,
           double goal, const char* growth_goal) {
    std::printf("\n%s, fastest in turns:\n%10s %12s %12s %7s %7s\n", what, items, "interface", "direct", "ratio",
                "growth");
    double before = 0;
    int before_n = 0;
    for (const auto& [n, p] : by) {
        std::printf("%10d %9.2f %s %9.2f %s %7.2f", n, p.interface / unit, unit_name, p.direct / unit, unit_name,
                    p.direct > 0 ? p.interface / p.direct : 0);
        if (before > 0 && p.interface > 0 && n > before_n)
            std::printf(" %7.2f\n", std::pow(2.0, std::log(p.interface / before) / std::log(double(n) / before_n)));
        else
            std::printf("\n");
        before = p.interface;
        before_n = n;
    }
    std::printf("(goal: ratio under %.1f; growth %s)\n", goal, growth_goal);
}

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        print("host thresholds", "values", g_thr, 1e3, "us", 1.2, "about 1: the extremes are kept with the result");
        print("VRML export", "elements", g_vrml, 1e6, "ms", 1.5, "about 2: linear");
    });
}
