// Meshes through the interface against the host's own meshing, in one run;
// the ratios are printed at the end.
//   - Triangles on every face of the demo's block with its hole (30 x 20 x
//     10, a hole of diameter 8) at size ZY_MESH_BENCH_SIZE (default 1):
//     ZY_SF_create_trx_2d_mesh against the engine's mesher alone at the
//     same size (KN::facets_at_size: the engine's mesher told the size, as
//     the interface's mesh uses it).  Thread CPU time.  The interface again
//     at half the size gives the growth as the triangles quadruple.
//   - Tetrahedra filling the block at size ZY_MESH_BENCH_TET_SIZE (default
//     5): ZY_SF_create_trx_tet_mesh
//     against the kernel's surface mesh and the volume mesher's child
//     called directly (KN::tet_mesh).  Wall time: the mesher works in a
//     child process.
//   - Growth: the same surface mesh at sizes 1 to 0.125, each a square
//     root of two smaller (the triangles doubling): the time per triangle
//     and the growth of the whole.  The same for a curved face alone (a
//     sphere of diameter 10 at sizes 0.5 to 0.0625): through the interface,
//     and through the kernel's mesher with the face's nodes put in level by
//     level and all at once.
//   - ZY_SF_locate_node_by_id over every id of a mesh of about 100,000
//     nodes (a plate 100 x 100 x 2 meshed at 0.45) against the host's id
//     index (SFOM_locate_nodes_by_id).  Thread CPU time.
// The ratios are of the fastest runs made in turns.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/caegeom/caegeom.h"
#include "host/kernel/facets.h"
#include "host/part/part.h"
#include "host/sf/mesh.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace {

double surface_size() {
    const char* s = getenv("ZY_MESH_BENCH_SIZE");
    const double v = s ? atof(s) : 1.0;
    return v > 0 ? v : 1.0;
}

double tet_size() {
    const char* s = getenv("ZY_MESH_BENCH_TET_SIZE");
    const double v = s ? atof(s) : 5.0;
    return v > 0 ? v : 5.0;
}

double wall_ns() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// The volume mesher's library, beside the host's.
std::string tet_library() {
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(&SFEM_update_mesh), &info) == 0 || !info.dli_fname) return "libzytet.so";
    const std::string self = info.dli_fname;
    return self.substr(0, self.rfind('/') + 1) + "libzytet.so";
}

// A FEM part of the solid `make` models (true when made) in a new part, as
// the work part; its CAE body and faces.
template <class Make>
bool fem_of(const std::string& dir, const std::string& name, Make make, zy_tag_t* body, std::vector<zy_tag_t>* faces) {
    zy_tag_t part = NULL_TAG, fem = NULL_TAG;
    if (ZY_PART_new((dir + "/" + name + ".prt").c_str(), ZY_PART_METRIC, &part) != 0 || !make()) return false;
    if (ZY_SF_create_fem((dir + "/" + name).c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) != 0 ||
        ZY_PART_set_display_part(fem) != 0)
        return false;
    int n = 0;
    zy_tag_t* a = nullptr;
    if (ZY_SF_ask_all_polygon_bodies(&n, &a) != 0 || n != 1) return false;
    *body = a[0];
    ZY_free(a);
    if (ZY_SF_body_ask_faces(*body, &n, &a) != 0) return false;
    faces->assign(a, a + n);
    ZY_free(a);
    return true;
}

// A block (with a hole of diameter `hole` through it when positive).
bool fem_of_block(const std::string& dir, const std::string& name, const char* sizes[3], double hole,
                  zy_tag_t* body, std::vector<zy_tag_t>* faces) {
    return fem_of(
        dir, name,
        [&] {
            zy_tag_t feature = NULL_TAG, design = NULL_TAG, cylinder = NULL_TAG;
            char* edges[3] = {const_cast<char*>(sizes[0]), const_cast<char*>(sizes[1]), const_cast<char*>(sizes[2])};
            double corner[3] = {0, 0, 0}, centre[3] = {15, 10, -1}, up[3] = {0, 0, 1};
            char height[] = "12";
            std::string diameter = std::to_string(hole);
            return ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) == 0 &&
                   ZY_MODL_ask_feat_body(feature, &design) == 0 &&
                   (hole <= 0 ||
                    ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, design, centre, height, &diameter[0], up, &cylinder) == 0);
        },
        body, faces);
}

// A sphere of diameter 10: one curved face only.
bool fem_of_sphere(const std::string& dir, zy_tag_t* body, std::vector<zy_tag_t>* faces) {
    return fem_of(
        dir, "sphere",
        [] {
            double centre[3] = {0, 0, 0};
            char diameter[] = "10";
            zy_tag_t feature = NULL_TAG;
            return ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, diameter, &feature) == 0;
        },
        body, faces);
}

struct Workspace : BenchWorkspace {
    zy_tag_t body = NULL_TAG, plate = NULL_TAG, plate_fem = NULL_TAG, sphere = NULL_TAG;
    std::vector<zy_tag_t> faces, sphere_faces;
    KN::Body shape, sphere_shape;
    std::vector<int> ids;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_mesh_bench") {
        const char* block[3] = {"30", "20", "10"};
        if (!fem_of_block(dir, "block", block, 8, &body, &faces)) return;
        shape = OM_cast<TRX::CAEGEOM_body>(TAG_ask_pointer_of_tag(body))->shape;
        if (!fem_of_sphere(dir, &sphere, &sphere_faces)) return;
        sphere_shape = OM_cast<TRX::CAEGEOM_body>(TAG_ask_pointer_of_tag(sphere))->shape;
        // The plate of about 100,000 nodes, meshed once.
        const char* plate_sizes[3] = {"100", "100", "2"};
        std::vector<zy_tag_t> plate_faces;
        if (!fem_of_block(dir, "plate", plate_sizes, 0, &plate, &plate_faces)) return;
        plate_fem = CONTEXT_ask_work_part();
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_size = 0.45;
        p.midnode_option = 2;
        zy_tag_t mesh = NULL_TAG;
        if (ZY_SF_create_trx_2d_mesh(&p, int(plate_faces.size()), plate_faces.data(), &mesh) != 0) return;
        int n = 0;
        zy_tag_t* nodes = nullptr;
        if (ZY_SF_locate_nodes_on_mesh(mesh, &n, &nodes) != 0) return;
        for (int i = 0; i < n; ++i) {
            int number = 0;
            ZY_SF_ask_node(nodes[i], &number, nullptr, nullptr, nullptr);
            ids.push_back(number);
        }
        ZY_free(nodes);
        std::printf("block with a hole: %zu faces; plate: %zu nodes\n", faces.size(), ids.size());
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The block's FEM part is the work part for the mesh runs; the plate's for
// the id searches.
void work_in(zy_tag_t body) { ZY_PART_set_display_part(TAG_ask_pointer_of_tag(body)->OwningPart()); }

double surface_kernel() {
    const double t0 = zy_bench_cpu_ns();
    KN::Mesh m = KN::facets_at_size(ws().shape, surface_size());
    benchmark::DoNotOptimize(m.triangles.data());
    return zy_bench_cpu_ns() - t0;
}
// The interface at the size and at half of it.
double surface_at(double size) {
    ZY_SF_trx_2d_mesh_parms_t p{};
    p.element_size = size;
    p.midnode_option = 2;
    zy_tag_t mesh = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    ZY_SF_create_trx_2d_mesh(&p, int(ws().faces.size()), ws().faces.data(), &mesh);
    const double t = zy_bench_cpu_ns() - t0;
    SFOM_remove_mesh_recipe(mesh);
    return t;
}
double surface_interface() { return surface_at(surface_size()); }
double surface_half() { return surface_at(surface_size() / 2); }

double tet_interface() {
    ZY_SF_trx_tet_mesh_parms_t p{};
    p.element_size = tet_size();
    p.midnode_option = 2;
    zy_tag_t mesh = NULL_TAG;
    const double t0 = wall_ns();
    ZY_SF_create_trx_tet_mesh(&p, 1, &ws().body, &mesh);
    const double t = wall_ns() - t0;
    SFOM_remove_mesh_recipe(mesh);
    return t;
}
double tet_direct() {
    const double t0 = wall_ns();
    const KN::SurfaceMesh sm = KN::surface_mesh(ws().shape, {}, tet_size());
    KN::TetMesh tm;
    KN::tet_mesh(sm, tet_size(), tet_library(), &tm);
    benchmark::DoNotOptimize(tm.tets.data());
    return wall_ns() - t0;
}

double by_id_interface() {
    int n = 0;
    zy_tag_t* nodes = nullptr;
    const double t0 = zy_bench_cpu_ns();
    ZY_SF_locate_node_by_id(NULL_TAG, int(ws().ids.size()), ws().ids.data(), &n, &nodes);
    ZY_free(nodes);
    return zy_bench_cpu_ns() - t0;
}
double by_id_index() {
    const double t0 = zy_bench_cpu_ns();
    std::vector<tag_t> found = SFOM_locate_nodes_by_id(ws().plate_fem, ws().ids);
    benchmark::DoNotOptimize(found.data());
    return zy_bench_cpu_ns() - t0;
}

struct Best {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (a == 0 || x < a) a = x;
        if (b == 0 || y < b) b = y;
    }
};
Best g_surface, g_tet, g_id, g_growth;

template <double (*A)(), double (*B)(), Best* best, bool plate>
void in_turns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    work_in(plate ? ws().plate : ws().body);
    for (auto _ : state) best->take(A(), B());
}

void BM_SurfaceInTurns(benchmark::State& s) { in_turns<surface_interface, surface_kernel, &g_surface, false>(s); }
void BM_SurfaceGrowth(benchmark::State& s) { in_turns<surface_half, surface_interface, &g_growth, false>(s); }
void BM_TetInTurns(benchmark::State& s) { in_turns<tet_interface, tet_direct, &g_tet, false>(s); }
void BM_ByIdInTurns(benchmark::State& s) { in_turns<by_id_interface, by_id_index, &g_id, true>(s); }

// Growth: the holed block's surface mesh through the interface at sizes
// 1 / sqrt(2)^k (k = 0 .. 6, 1 to 0.125), so that the triangles about
// double from one size to the next: the fastest CPU time of each, kept by
// its triangle count (ZY_SF_count_elements).  The same for a curved face
// alone: the sphere of diameter 10 at sizes 0.5 / sqrt(2)^k (0.5 to
// 0.0625) through the interface; and through the kernel's mesher alone
// with the face's nodes put in level by level (as the interface does) and
// all at once with its boundary's.
std::vector<int> g_growth_counts, g_sphere_counts, g_sphere_levels_counts, g_sphere_once_counts;
std::map<int, double> g_sphere_best, g_sphere_levels_best, g_sphere_once_best;

double sphere_size(benchmark::State& state) { return 0.5 * std::pow(2.0, -0.5 * double(state.range(0))); }

void keep_best(double best, int count, std::map<int, double>* by_size, std::vector<int>* counts) {
    if (best > 0 && count > 0) {
        (*by_size)[count] = best;
        counts->push_back(count);
    }
}

// The interface's mesh of the faces of `body` at `size`, timed.
void interface_sizes(benchmark::State& state, zy_tag_t body, std::vector<zy_tag_t>& faces, double size,
                     std::map<int, double>* by_size, std::vector<int>* counts) {
    if (!ws().ok) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    work_in(body);
    ZY_SF_trx_2d_mesh_parms_t p{};
    p.element_size = size;
    p.midnode_option = 2;
    int count = 0;
    const double best = zy_bench_fastest(
        state, [] { return true; },
        [&] {
            zy_tag_t mesh = NULL_TAG;
            const bool made = ZY_SF_create_trx_2d_mesh(&p, int(faces.size()), faces.data(), &mesh) == 0 &&
                              ZY_SF_count_elements(mesh, &count) == 0;
            if (mesh != NULL_TAG) SFOM_remove_mesh_recipe(mesh);
            return made;
        },
        [] { return true; }, "the mesh failed");
    keep_best(best, count, by_size, counts);
}

void BM_SurfaceSizes(benchmark::State& state) {
    interface_sizes(state, ws().body, ws().faces, std::pow(2.0, -0.5 * double(state.range(0))),
                    &zy_bench_best_by_size(), &g_growth_counts);
}

void BM_SphereSizes(benchmark::State& state) {
    interface_sizes(state, ws().sphere, ws().sphere_faces, sphere_size(state), &g_sphere_best, &g_sphere_counts);
}

template <KN::FaceNodeInsertion insertion>
void BM_SphereKernelSizes(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    const double size = sphere_size(state);
    int count = 0;
    const double best = zy_bench_fastest(
        state, [] { return true; },
        [&] {
            const KN::Mesh m = KN::facets_at_size(ws().sphere_shape, size, {}, {}, insertion);
            count = int(m.triangle_face.size());
            return count > 0;
        },
        [] { return true; }, "the mesh failed");
    if (insertion == KN::FaceNodeInsertion::by_levels)
        keep_best(best, count, &g_sphere_levels_best, &g_sphere_levels_counts);
    else
        keep_best(best, count, &g_sphere_once_best, &g_sphere_once_counts);
}

BENCHMARK(BM_SurfaceInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SurfaceSizes)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SphereSizes)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_TEMPLATE(BM_SphereKernelSizes, KN::FaceNodeInsertion::by_levels)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_TEMPLATE(BM_SphereKernelSizes, KN::FaceNodeInsertion::all_at_once)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_SurfaceGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TetInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ByIdInTurns)->Unit(benchmark::kMillisecond)->Iterations(10);

void print(const char* what, const Best& b, const char* aim) {
    if (b.b > 0)
        std::printf("%s, fastest in turns: interface %.2f ms, direct %.2f ms; interface / direct: %.2f (aim: under %s)\n",
                    what, b.a / 1e6, b.b / 1e6, b.a / b.b, aim);
}

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\n");
            print("surface mesh of the holed block", g_surface, "1.2");
            if (g_growth.b > 0)
                std::printf("surface mesh at half the size (four times the triangles): %.2f ms against %.2f ms, "
                            "grown %.2f times (aim: about 4)\n",
                            g_growth.a / 1e6, g_growth.b / 1e6, g_growth.a / g_growth.b);
            print("tetrahedral mesh of the holed block (wall time)", g_tet, "1.3");
            print("every node by id of the 100,000-node plate", g_id, "3");
            if (!g_growth_counts.empty()) {
                std::printf("\nsurface mesh of the holed block at sizes 1 to 0.125 (the triangles about doubling): "
                            "CPU time per triangle and growth of the whole (2: linear)\n");
                zy_bench_growth_table("triangles", g_growth_counts, 1e3, "us");
            }
            const struct {
                const char* what;
                std::vector<int>& counts;
                std::map<int, double>& best;
            } spheres[] = {{"through the interface", g_sphere_counts, g_sphere_best},
                           {"the kernel's mesher, nodes put in level by level", g_sphere_levels_counts,
                            g_sphere_levels_best},
                           {"the kernel's mesher, nodes put in all at once", g_sphere_once_counts, g_sphere_once_best}};
            for (const auto& sphere : spheres) {
                if (sphere.counts.empty()) continue;
                std::printf("\nsurface mesh of the sphere (one curved face) at sizes 0.5 to 0.0625, %s: CPU time per "
                            "triangle and growth of the whole (2: linear)\n",
                            sphere.what);
                zy_bench_growth_table("triangles", sphere.counts, 1e3, "us", sphere.best);
            }
        },
        [] { ws(); });
}
