// The previous level's post-processing against the host's own work, in one
// run, in turns: the host fringe thresholds of a 1,000,000-value result
// through ZY_SF_POST_initialise_fringe_params against
// SFPPR_ask_extreme_results called directly (goal: under 1.2), and the
// VRML export of a shell mesh of about 100,000 elements through
// ZY_SF_POST_export_vrml against the writer given the same vertices, faces
// and colours (goal: under 1.5).
#include <benchmark/benchmark.h>

#include <cstdio>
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

constexpr int kValues = 1000000;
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

struct Thresholds : BenchWorkspace {
    int model = 0;
    bool ok = false;
    Thresholds() : BenchWorkspace("zy_prev_post_bench") {
        std::vector<int> ids(kValues);
        std::vector<double> values(kValues);
        for (int i = 0; i < kValues; ++i) {
            ids[i] = i + 1;
            values[i] = ((i * 7919) % kValues) * 1e-3;
        }
        ok = write_file(file_of("big.zyrs"), ids, values) && ZY_SF_POST_initialize() == 0 &&
             open_current(file_of("big.zyrs"), &model);
    }
};

// A bar of 500 x 500 x 5 meshed with quadrilaterals (element size 4.8: about
// 100,000 elements), as the
// simulation's FEM; its nodes' x as the shown temperature.
struct Export : BenchWorkspace {
    int model = 0;
    int elements = 0;
    bool ok = false;
    std::vector<VRML_shape_s> shapes;  // the same vertices, faces and colours
    std::string out;
    Export() : BenchWorkspace("zy_prev_vrml_bench") { ok = Make(); }
    bool Make() {
        double corner[3] = {0, 0, 0};
        char x[] = "500", y[] = "500", z[] = "5";
        char* edges[3] = {x, y, z};
        zy_tag_t part = NULL_TAG, block = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, mesh = NULL_TAG;
        const std::string fem_name = file_of("plate");
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) ||
            ZY_SF_create_fem(fem_name.c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) ||
            ZY_PART_set_display_part(fem))
            return false;
        int n = 0, nf = 0;
        zy_tag_t *bodies = nullptr, *faces = nullptr;
        if (ZY_SF_ask_all_polygon_bodies(&n, &bodies) || n != 1) return false;
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_type = 2;
        p.element_size = 4.8;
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
        if (!write_file(file_of("plate.zyrs"), m.node_ids, values)) return false;
        if (ZY_SF_create_simulation(fem_name.c_str(), fem, 0, nullptr, &sim) || ZY_PART_set_display_part(sim) ||
            !open_current(file_of("plate.zyrs"), &model))
            return false;
        out = file_of("plate.wrl");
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

Thresholds& thresholds() {
    static Thresholds t;
    return t;
}
Export& exporter() {
    static Export e;
    return e;
}

double g_thr_interface = 0, g_thr_direct = 0, g_vrml_interface = 0, g_vrml_direct = 0;

void BM_Thresholds(benchmark::State& state) {
    if (!thresholds().ok) {
        state.SkipWithError("no result file");
        return;
    }
    ZY_SF_POST_fringe_params_s block{};
    ZY_SF_POST_fringe_params_s* p = &block;
    zy_bench_in_turns(
        state,
        [&] { return ZY_SF_POST_initialise_fringe_params(&p, 0, 8, 0, 0, 0, 0, 0, 0, 0, 1) == 0 ? 1L : 0L; },
        [&] {
            SFPPR_result_type_loc_t loc;
            double lo = 0, hi = 0;
            int result = 0;
            SFPPM_ask_result_num(thresholds().model, &result);
            return SFPPR_ask_extreme_results(result, &loc, &lo, &hi) == 0 ? 1L : 0L;
        },
        &g_thr_interface, &g_thr_direct);
}

void BM_Vrml(benchmark::State& state) {
    thresholds();  // the post-processor started
    if (!exporter().ok) {
        state.SkipWithError("no mesh");
        return;
    }
    Export& e = exporter();
    zy_bench_in_turns(
        state, [&] { return ZY_SF_POST_export_vrml(e.out.c_str()) == 0 ? 1L : 0L; },
        [&] { return VRML_write_file(e.out, "direct", e.shapes) == 0 ? 1L : 0L; }, &g_vrml_interface,
        &g_vrml_direct);
}

BENCHMARK(BM_Thresholds)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_Vrml)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nhost thresholds, 1,000,000 values: interface %.1f us, direct %.1f us, ratio %.2f (goal < 1.2)\n",
                    g_thr_interface / 1e3, g_thr_direct / 1e3, g_thr_direct > 0 ? g_thr_interface / g_thr_direct : 0);
        std::printf("VRML of %d elements: interface %.1f ms, direct %.1f ms, ratio %.2f (goal < 1.5)\n",
                    exporter().elements, g_vrml_interface / 1e6, g_vrml_direct / 1e6,
                    g_vrml_direct > 0 ? g_vrml_interface / g_vrml_direct : 0);
    });
}
