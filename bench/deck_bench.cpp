// The solver deck of a mesh of over 200,000 quadrilaterals (a plate 100 x
// 100 x 2 meshed at ZY_DECK_BENCH_SIZE, default 0.76: 266,592 elements)
// through the interface (ZY_SF_solve_active_solution_kz, the deck only)
// against the same GRID, CQUAD4 and PSHELL cards written directly from the
// mesh arrays, in one run; the ratio of the fastest runs made in turns is
// printed at the end.  Thread CPU time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/part/part.h"
#include "host/sf/mesh.h"
#include "host/sf/recipe.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_solution.h"

namespace {

double deck_size() {
    const char* s = getenv("ZY_DECK_BENCH_SIZE");
    const double v = s ? atof(s) : 0.76;
    return v > 0 ? v : 0.76;
}

struct Workspace : BenchWorkspace {
    zy_tag_t sim = NULL_TAG, mesh = NULL_TAG;
    const TRX::CaeFem::MeshData* data = nullptr;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_deck_bench") {
        zy_tag_t part = NULL_TAG, feature = NULL_TAG, fem = NULL_TAG, body = NULL_TAG;
        char* edges[3] = {const_cast<char*>("100"), const_cast<char*>("100"), const_cast<char*>("2")};
        double corner[3] = {0, 0, 0};
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
            ZY_SF_create_fem(file_of("plate").c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) != 0 ||
            ZY_PART_set_display_part(fem) != 0)
            return;
        int n = 0;
        zy_tag_t* a = nullptr;
        if (ZY_SF_ask_all_polygon_bodies(&n, &a) != 0 || n != 1) return;
        body = a[0];
        ZY_free(a);
        if (ZY_SF_body_ask_faces(body, &n, &a) != 0) return;
        std::vector<zy_tag_t> faces(a, a + n);
        ZY_free(a);
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_type = 2;
        p.element_size = deck_size();
        p.midnode_option = 2;
        if (ZY_SF_create_trx_2d_mesh(&p, n, faces.data(), &mesh) != 0) return;
        data = SFOM_collector_of(mesh)->mesh.get();
        zy_tag_t lang = NULL_TAG, desc = NULL_TAG, solution = NULL_TAG;
        if (ZY_SF_create_simulation(file_of("plate").c_str(), fem, 0, nullptr, &sim) != 0 ||
            ZY_PART_set_display_part(sim) != 0 || ZY_SFL_ask_cur_language_kz(&lang) != 0 ||
            ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &desc) != 0 ||
            ZY_SF_create_solution_kz(desc, NULL_TAG, "Static", &solution) != 0 ||
            ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG) != 0)
            return;
        std::printf("deck of %zu elements, %zu nodes\n", data->element_count(), data->node_count());
        ok = true;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

double through_interface() {
    const double t0 = zy_bench_cpu_ns();
    if (ZY_SF_solve_active_solution_kz(1) != 0) std::printf("the deck was not written\n");
    return zy_bench_cpu_ns() - t0;
}

// The same cards straight from the arrays: the shortest round-trip texts
// (std::to_chars) into one buffer, written with stdio.
void direct_put(std::string& out, double v) {
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
void direct_put(std::string& out, int v) {
    char buf[16];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

double direct() {
    const double t0 = zy_bench_cpu_ns();
    const TRX::CaeFem::MeshData& m = *ws().data;
    std::string out = "$ NASTRAN bulk data\nSOL 101\nCEND\nTITLE = Static\nSUBCASE 1\n  LABEL = Static\nBEGIN BULK\n";
    for (size_t i = 0; i < m.node_count(); ++i) {
        out += "GRID,";
        direct_put(out, m.node_ids[i]);
        out += ',';
        for (int k = 0; k < 3; ++k) {
            out += ',';
            direct_put(out, m.xyz[3 * i + size_t(k)]);
        }
        out += '\n';
    }
    for (size_t e = 0; e < m.element_count(); ++e) {
        out += "CQUAD4,";
        direct_put(out, m.element_ids[e]);
        out += ",1";
        for (int k = 0; k < 4; ++k) {
            out += ',';
            direct_put(out, m.node_ids[size_t(m.element_nodes[4 * e + size_t(k)])]);
        }
        out += '\n';
    }
    out += "PSHELL,1,0,\nENDDATA\n";
    FILE* f = std::fopen(ws().file_of("direct.dat").c_str(), "w");
    if (!f) return 0;
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
    return zy_bench_cpu_ns() - t0;
}

struct Best {
    double a = 0, b = 0;
} g_deck;

void BM_DeckInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    for (auto _ : state) {
        const double a = through_interface(), b = direct();
        if (g_deck.a == 0 || a < g_deck.a) g_deck.a = a;
        if (g_deck.b == 0 || b < g_deck.b) g_deck.b = b;
    }
}
BENCHMARK(BM_DeckInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_deck.b > 0)
                std::printf("\ndeck of the plate, fastest in turns: interface %.2f ms, direct %.2f ms; interface / "
                            "direct: %.2f (aim: under 1.2)\n",
                            g_deck.a / 1e6, g_deck.b / 1e6, g_deck.a / g_deck.b);
        },
        [] { ws(); });
}
