// Writing a body of about 170,000 triangles into a binary STL file through
// the interface (ZY_STD_open_binary_stl_file, ZY_STD_put_solid_in_stl_file,
// ZY_STD_close_stl_file) against meshing it with the kernel's function
// (KN::facets) and writing the same bytes directly (synced, as the file
// layer syncs what it writes), in one run; then the
// interface again on a body of twice the triangles (growth).  The ratios
// are of the fastest runs made in turns.  ZY_STL_BENCH_SIZE sets the largest
// facet side (default 0.8: 166,656 triangles on a 100 x 100 x 2 plate; the
// kernel's mesher goes in steps: 0.78 gives 355,456).
//
// Reading: a flat grid of n x n squares (two facets each) as binary STL,
// once 0.5 units wide (a 500 mm plate written in metres: the whole model
// within one file unit) and once 500 units wide, imported with the default
// parameters (equal vertices merged) in turns at 320,000 facets (aim: the
// two within 1.5 of each other), then the narrow grid at 80,000, 160,000
// and 320,000 facets (growth as the facets double).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_std.h"

namespace {

double facet_size() {
    const char* s = getenv("ZY_STL_BENCH_SIZE");
    const double v = s ? atof(s) : 0.8;
    return v > 0 ? v : 0.8;
}

struct Workspace : BenchWorkspace {
    zy_tag_t body = NULL_TAG;
    KN::Body kernel_body;
    std::string file, direct;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_stl_bench") {
        zy_tag_t part = NULL_TAG, feature = NULL_TAG;
        char side[] = "100", height[] = "2";
        char* edges[3] = {side, side, height};
        double corner[3] = {0, 0, 0};
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
            ZY_MODL_ask_feat_body(feature, &body) != 0)
            return;
        kernel_body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))->shape;
        file = file_of("interface.stl");
        direct = file_of("direct.stl");
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long g_triangles[2] = {0, 0};

double write_interface(double size, long* triangles) {
    const double t0 = zy_bench_cpu_ns();
    void* h = nullptr;
    int n = 0;
    ZY_STD_stl_error_p_t errors = nullptr;
    ZY_STD_open_binary_stl_file(const_cast<char*>(ws().file.c_str()), 0, const_cast<char*>("bench"), &h);
    ZY_STD_put_solid_in_stl_file(h, NULL_TAG, ws().body, 0, 0, size, &n, &errors);
    ZY_STD_close_stl_file(h);
    const double t = zy_bench_cpu_ns() - t0;
    ZY_free(errors);
    if (FILE* f = std::fopen(ws().file.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        *triangles = (std::ftell(f) - 84) / 50;
        std::fclose(f);
    }
    return t;
}

// The same mesh and bytes, without the interface: the kernel's mesh, each
// facet's normal from its vertices, floats little-endian, one write.
double write_direct(double size) {
    const double t0 = zy_bench_cpu_ns();
    KN::MeshParameters p;
    p.max_facet_size = size;
    const KN::Mesh m = KN::facets(ws().kernel_body, p);
    const size_t nt = m.triangles.size() / 3;
    std::string out(84 + 50 * nt, '\0');
    std::memcpy(&out[0], "bench", 5);
    const uint32_t count = uint32_t(nt);
    std::memcpy(&out[80], &count, 4);
    char* q = &out[84];
    for (size_t t = 0; t < nt; ++t, q += 50) {
        float v[4][3];
        for (int k = 0; k < 3; ++k) {
            const double* n = &m.nodes[3 * size_t(m.corner_node[size_t(m.triangles[3 * t + size_t(k)])])];
            for (int i = 0; i < 3; ++i) v[k + 1][i] = float(n[i]);
        }
        double e1[3], e2[3];
        for (int i = 0; i < 3; ++i) e1[i] = double(v[2][i]) - v[1][i], e2[i] = double(v[3][i]) - v[1][i];
        double c[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (int i = 0; i < 3; ++i) v[0][i] = float(len > 0 ? c[i] / len : 0);
        std::memcpy(q, v, 48);
    }
    // Synced as the file layer syncs what it writes: a file left in the
    // page cache would be flushed by the next sync of the file system,
    // inside the interface's turn.
    if (FILE* f = std::fopen(ws().direct.c_str(), "wb")) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
    }
    return zy_bench_cpu_ns() - t0;
}

struct Best {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (a == 0 || x < a) a = x;
        if (b == 0 || y < b) b = y;
    }
};
Best g_write, g_growth, g_direct_growth;

void BM_WriteInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("no plate");
        return;
    }
    for (auto _ : state) g_write.take(write_interface(facet_size(), &g_triangles[0]), write_direct(facet_size()));
}
// Both at the size above and at a side of 1/sqrt(2) of it (about twice
// the triangles; the kernel's mesher decides how many).
void BM_Growth(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("no plate");
        return;
    }
    for (auto _ : state) {
        g_growth.take(write_interface(facet_size(), &g_triangles[0]),
                      write_interface(facet_size() / std::sqrt(2.0), &g_triangles[1]));
        g_direct_growth.take(write_direct(facet_size()), write_direct(facet_size() / std::sqrt(2.0)));
    }
}

// A binary STL of an n x n grid `width` wide; its name.
std::string grid_file(int n, double width) {
    char name[64];
    std::snprintf(name, sizeof name, "grid-%d-%g.stl", n, width);
    const std::string file = ws().file_of(name);
    std::string out(84, '\0');
    const uint32_t count = uint32_t(2 * n * n);
    std::memcpy(&out[80], &count, 4);
    auto facet = [&](const float a[2], const float b[2], const float c[2]) {
        float rec[12] = {0, 0, 1, a[0], a[1], 0, b[0], b[1], 0, c[0], c[1], 0};
        out.append(reinterpret_cast<const char*>(rec), sizeof rec);
        out.append(2, '\0');
    };
    const double step = width / n;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float p00[2] = {float(i * step), float(j * step)}, p10[2] = {float((i + 1) * step), float(j * step)};
            const float p01[2] = {float(i * step), float((j + 1) * step)};
            const float p11[2] = {float((i + 1) * step), float((j + 1) * step)};
            facet(p00, p10, p11);
            facet(p00, p11, p01);
        }
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
    return file;
}

// One import of the file (the model made is deleted after); its time.
double import_once(const std::string& file) {
    ZY_STD_stl_params_t p;
    ZY_STD_set_default_stl_params(&p);
    int facets = 0;
    zy_tag_t model = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    const int rc = ZY_STD_import_stl_binary_file(const_cast<char*>(file.c_str()), &p, &facets, &model);
    const double t = zy_bench_cpu_ns() - t0;
    if (rc == 0) ZY_OBJ_delete_object(model);
    return rc == 0 ? t : 0;
}

Best g_units, g_import_growth, g_import_growth2;

void BM_ImportMetresAndMillimetres(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("no part");
        return;
    }
    const std::string narrow = grid_file(400, 0.5), wide = grid_file(400, 500);
    for (auto _ : state) g_units.take(import_once(narrow), import_once(wide));
}
void BM_ImportGrowth(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("no part");
        return;
    }
    const std::string a = grid_file(200, 0.5), b = grid_file(283, 0.5), c = grid_file(400, 0.5);
    for (auto _ : state) {
        const double ta = import_once(a), tb = import_once(b), tc = import_once(c);
        g_import_growth.take(ta, tb);
        g_import_growth2.take(tb, tc);
    }
}

BENCHMARK(BM_WriteInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportMetresAndMillimetres)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Growth)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_write.b > 0)
                std::printf("\nbinary STL of %ld triangles, fastest in turns: interface %.1f ms, kernel and direct "
                            "write %.1f ms; interface / direct: %.2f (aim: under 1.2)\n",
                            g_triangles[0], g_write.a / 1e6, g_write.b / 1e6, g_write.a / g_write.b);
            if (g_growth.a > 0)
                std::printf("growth: %ld triangles %.1f ms, %ld triangles %.1f ms: %.2f for %.2f times the triangles "
                            "(kernel and direct write: %.2f); interface / direct at the larger: %.2f\n",
                            g_triangles[0], g_growth.a / 1e6, g_triangles[1], g_growth.b / 1e6, g_growth.b / g_growth.a,
                            double(g_triangles[1]) / double(g_triangles[0]), g_direct_growth.b / g_direct_growth.a,
                            g_growth.b / g_direct_growth.b);
            if (g_units.b > 0)
                std::printf("import of a 320,000-facet grid, fastest in turns: 0.5 units wide %.1f ms, 500 units wide "
                            "%.1f ms; narrow / wide: %.2f (aim: within 1.5)\n",
                            g_units.a / 1e6, g_units.b / 1e6, g_units.a / g_units.b);
            if (g_import_growth.a > 0)
                std::printf("import growth of the narrow grid: 80,000 facets %.1f ms, 160,178 %.1f ms (%.2f), "
                            "320,000 %.1f ms (%.2f)\n",
                            g_import_growth.a / 1e6, g_import_growth.b / 1e6, g_import_growth.b / g_import_growth.a,
                            g_import_growth2.b / 1e6, g_import_growth2.b / g_import_growth2.a);
        },
        [] { ws(); });
}
