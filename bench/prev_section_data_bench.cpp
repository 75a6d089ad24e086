// The previous level's section data of a beam mesh: every section's record
// (type, frame at the first two nodes on its geometry, orientation,
// offsets, dimension expressions) through ZY_SF_ask_mesh_sections and
// ZY_SF_free_section_data, against reading the same nodes, section and
// vector in the host directly, in one run, in turns.  The mesh, of the 1D
// mesher, lies on four edges of a block; sizes 50,000 and 100,000 elements, so the table shows
// the growth as the input doubles.  Thread CPU time, fastest run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/caegeom/caegeom.h"
#include "host/matl/section.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/recipe.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_mat.h"
#include "zy_sf_mesh_1d.h"
#include "zy_sf_retired.h"

namespace {

constexpr int kEdges = 4;

struct Workspace : BenchWorkspace {
    Workspace() : BenchWorkspace("zy_prev_section_data_bench") {}
    zy_tag_t fem = NULL_TAG;
    std::vector<zy_tag_t> edges;
    std::map<int, zy_tag_t> meshes;
    zy_tag_t section = NULL_TAG;
    bool ready() {
        if (fem) return true;
        zy_tag_t part = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        double corner[3] = {0, 0, 0};
        if (ZY_PART_new(file_of("b.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &feature) != 0 ||
            ZY_SF_create_fem(file_of("b").c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) != 0 ||
            ZY_PART_set_display_part(fem) != 0)
            return false;
        int n = 0;
        zy_tag_t* a = nullptr;
        if (ZY_SF_ask_all_polygon_bodies(&n, &a) != 0 || n != 1) return false;
        body = a[0];
        ZY_free(a);
        CAEAPP_body_ask_cae_edges(body, &n, &a);
        edges.assign(a, a + std::min(n, kEdges));
        ZY_free(a);
        const double dims[2] = {10, 20};
        return edges.size() == kEdges &&
               ZY_SF_create_section(2, "Rect", dims, nullptr, nullptr, 0, nullptr, &section) == 0;
    }
    // The beam mesh of the 1D mesher of `elements` elements (spread over
    // the edges) with the section and an orientation vector; the mesh of
    // the other size goes first (an edge takes one beam mesh).
    zy_tag_t mesh(int elements) {
        if (meshes.count(elements)) return meshes[elements];
        for (const auto& [n, m] : meshes)
            if (m) SFOM_remove_mesh_recipe(m);
        meshes.clear();
        ZY_SF_1d_mesh_parms_t p{};
        p.element_type = SFOM_ELM_bar;
        p.density_type = 1;
        p.num_elements = elements / kEdges;
        zy_tag_t m = NULL_TAG;
        ZY_SF_beam_orientation_t o{NULL_TAG, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}};
        if (ZY_SF_create_1d_mesh(&p, nullptr, kEdges, edges.data(), 0, nullptr, &m) != 0 ||
            ZY_SF_link_section(section, m) != 0 || ZY_SF_edit_beam_orientation(m, &o) != 0)
            return meshes[elements] = 0;
        return meshes[elements] = m;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

zy_tag_t g_mesh = NULL_TAG;

// Through the interface: the sum of the records' origins and axes.
double through_interface() {
    int n = 0;
    ZY_SF_section_data_s** data = nullptr;
    if (ZY_SF_ask_mesh_sections(g_mesh, &n, &data) != 0) return -1;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) sum += data[i]->origin[k] + data[i]->axis[k] + data[i]->orientation[k];
    ZY_SF_free_section_data(n, data);
    return sum;
}

// The same in the host: per geometry of the recipe, the nodes of the first
// element along it (both on it or its vertices), their unit direction, the
// section's type and expressions and the orientation vector.
double direct() {
    const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(g_mesh);
    const auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(c->recipe));
    const TRX::CaeFem::MeshData& m = *c->mesh;
    const auto* v = OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(SFSEC_ask_orientation(g_mesh)));
    double sum = 0;
    for (tag_t g : r->geometry) {
        double type = 0;
        SFSEC_ask_real_property(SFSEC_locate_section(g_mesh), "section type", &type);
        benchmark::DoNotOptimize(SFSEC_get_section_dim_properties(ws().section));
        int first = -1, second = -1;
        SF1D_first_element_along(g_mesh, g, &first, &second);
        const double* a = &m.xyz[3 * static_cast<size_t>(first)];
        const double* b = &m.xyz[3 * static_cast<size_t>(second)];
        const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int k = 0; k < 3; ++k) sum += a[k] + d[k] / len + v->v[k];
    }
    return sum;
}

struct Best {
    double interface = 0, direct = 0;
};
std::map<int, Best> g_best;

void BM_SectionDataInTurns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!ws().ready() || !(g_mesh = ws().mesh(n))) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    if (std::fabs(through_interface() - direct()) > 1e-6) {
        state.SkipWithError("the two readings disagree");
        return;
    }
    Best& b = g_best[n];
    zy_bench_in_turns(state, through_interface, direct, &b.interface, &b.direct);
    zy_bench_best_by_size()[n] = b.interface;
}
BENCHMARK(BM_SectionDataInTurns)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nsection data of a beam mesh through the interface, fastest in turns (thread CPU):\n");
        zy_bench_growth_table("elements", {50000, 100000}, 1, "ns");
        for (const auto& [n, b] : g_best)
            std::printf("%d elements: interface %.3f ms, host %.3f ms, interface / host %.2f (aim: under 2)\n", n,
                        b.interface / 1e6, b.direct / 1e6, b.interface / b.direct);
    });
}
