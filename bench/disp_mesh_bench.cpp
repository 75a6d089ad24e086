// Element-node results on a display mesh through the interface against
// the same arrays filled directly, in one run: a strip of 25,000, 50,000
// and 100,000 quadrilaterals.  Interface: ZY_SF_ask_elem_node_results
// (the record prepared by the host), the values written, set
// (ZY_SF_set_elem_node_results), asked again, summed and both records
// freed.  Direct: the same arrays (elements, node counts, rows of nodes and
// of values) allocated as the host allocates them (malloc, every entry
// written) and filled from the mesh's tags, the values kept in a flat array
// that lives from run to run (as the mesh's colours do) and copied into a
// second set of arrays, summed and freed.
// Thread CPU time, fastest runs made in turns; the table gives the ratio
// (aim: under 2 at 100,000, no object look-up per value) and the
// interface's growth as the elements double.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf_disp_mesh.h"

namespace {

struct DispMeshWorkspace : BenchWorkspace {
    std::map<int, zy_tag_t> meshes;  // by element count
    // The mesh's element and node tags as the direct run starts from them.
    std::map<int, std::pair<std::vector<zy_tag_t>, std::vector<zy_tag_t>>> tags;
    DispMeshWorkspace() : BenchWorkspace("zy_disp_mesh_bench") {
        zy_tag_t part = NULL_TAG;
        if (dir.empty() || ZY_PART_new(file_of("results.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        for (int n : {25000, 50000, 100000}) {
            std::vector<double> xyz;
            std::vector<int> labels, connectivity, elements;
            for (int i = 0; i <= n; ++i)
                for (int j = 0; j < 2; ++j) {
                    labels.push_back(2 * i + j + 1);
                    xyz.insert(xyz.end(), {double(i), double(j), 0.0});
                }
            for (int i = 0; i < n; ++i) {
                connectivity.insert(connectivity.end(), {2 * i + 1, 2 * i + 3, 2 * i + 4, 2 * i + 2});
                elements.push_back(i + 1);
            }
            const ZY_SF_disp_mesh_t data = {2,          static_cast<int>(labels.size()), xyz.data(), 4, n,
                                            labels.data(), connectivity.data(),          elements.data()};
            zy_tag_t mesh = NULL_TAG;
            if (ZY_SF_create_disp_mesh(&data, &mesh) != 0) return;
            meshes[n] = mesh;
            ZY_SF_elem_node_results_t r{};
            if (ZY_SF_ask_elem_node_results(mesh, &r) != 0) return;
            auto& [el, nodes] = tags[n];
            el.assign(r.elements, r.elements + r.num_elements);
            for (int i = 0; i < r.num_elements; ++i) nodes.insert(nodes.end(), r.nodes[i], r.nodes[i] + 4);
            ZY_SF_free_elem_node_results(&r);
        }
    }
};
DispMeshWorkspace& ws() {
    static DispMeshWorkspace w;
    return w;
}

double value_of(int element, int k) { return 0.5 * element + k; }

// Through the interface: nanoseconds, or -1 on a failure.
double interface_run(int n) {
    const zy_tag_t mesh = ws().meshes[n];
    const double t0 = zy_bench_cpu_ns();
    ZY_SF_elem_node_results_t r{}, back{};
    if (ZY_SF_ask_elem_node_results(mesh, &r) != 0) return -1;
    for (int i = 0; i < r.num_elements; ++i)
        for (int k = 0; k < r.nodes_per_element[i]; ++k) r.values[i][k] = value_of(i, k);
    if (ZY_SF_set_elem_node_results(&r) != 0 || ZY_SF_ask_elem_node_results(mesh, &back) != 0) return -1;
    double sum = 0;
    for (int i = 0; i < back.num_elements; ++i)
        for (int k = 0; k < back.nodes_per_element[i]; ++k) sum += back.values[i][k];
    ZY_SF_free_elem_node_results(&r);
    ZY_SF_free_elem_node_results(&back);
    benchmark::DoNotOptimize(sum);
    return zy_bench_cpu_ns() - t0;
}

// The same record's arrays, allocated and filled directly.
struct Arrays {
    zy_tag_t* elements;
    int* counts;
    zy_tag_t** nodes;
    double** values;
    zy_tag_t* node_block;
    double* value_block;
    Arrays(int n, const std::vector<zy_tag_t>& el, const std::vector<zy_tag_t>& nodes_in) {
        elements = static_cast<zy_tag_t*>(std::malloc(size_t(n) * sizeof(zy_tag_t)));
        counts = static_cast<int*>(std::malloc(size_t(n) * sizeof(int)));
        nodes = static_cast<zy_tag_t**>(std::malloc(size_t(n) * sizeof(zy_tag_t*)));
        values = static_cast<double**>(std::malloc(size_t(n) * sizeof(double*)));
        node_block = static_cast<zy_tag_t*>(std::malloc(size_t(n) * 4 * sizeof(zy_tag_t)));
        value_block = static_cast<double*>(std::malloc(size_t(n) * 4 * sizeof(double)));
        for (int i = 0; i < n; ++i) {
            elements[i] = el[size_t(i)];
            counts[i] = 4;
            nodes[i] = node_block + 4 * i;
            values[i] = value_block + 4 * i;
            for (int k = 0; k < 4; ++k) nodes[i][k] = nodes_in[size_t(4 * i + k)];
        }
    }
    ~Arrays() {
        for (void* p : {static_cast<void*>(elements), static_cast<void*>(counts), static_cast<void*>(nodes),
                        static_cast<void*>(values), static_cast<void*>(node_block), static_cast<void*>(value_block)})
            std::free(p);
    }
};

double direct_run(int n) {
    const auto& [el, nodes] = ws().tags[n];
    static std::map<int, std::vector<double>> kept_of;  // by element count
    std::vector<double>& kept = kept_of[n];
    kept.resize(size_t(n) * 4);
    const double t0 = zy_bench_cpu_ns();
    {
        Arrays a(n, el, nodes);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < a.counts[i]; ++k) a.values[i][k] = value_of(i, k);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 4; ++k) kept[size_t(4 * i + k)] = a.values[i][k];
    }
    Arrays back(n, el, nodes);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) back.values[i][k] = kept[size_t(4 * i + k)];
    double sum = 0;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < back.counts[i]; ++k) sum += back.values[i][k];
    benchmark::DoNotOptimize(sum);
    return zy_bench_cpu_ns() - t0;
}

std::map<int, std::pair<double, double>> g_best;  // elements: interface, direct

void BM_ResultsInTurns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!ws().meshes.count(n)) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    auto& best = g_best[n];
    for (auto _ : state) {
        const double a = interface_run(n);
        const double b = direct_run(n);
        if (a < 0) {
            state.SkipWithError("the interface refused the results");
            return;
        }
        if (best.first == 0 || a < best.first) best.first = a;
        if (best.second == 0 || b < best.second) best.second = b;
    }
}
BENCHMARK(BM_ResultsInTurns)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\n%-9s %14s %14s %8s %8s\n", "elements", "interface ms", "direct ms", "ratio", "growth");
            double last = 0;
            for (const auto& [n, b] : g_best) {
                if (b.second <= 0) continue;
                std::printf("%-9d %14.2f %14.2f %8.2f", n, b.first / 1e6, b.second / 1e6, b.first / b.second);
                if (last > 0)
                    std::printf(" %8.2f\n", b.first / last);
                else
                    std::printf(" %8s\n", "");
                last = b.first;
            }
            std::printf("(aim: ratio under 2 at 100,000 elements; growth 2 is linear)\n");
        },
        [] { ws(); });
}
