// Volume meshes of tetrahedra (see facets.h): the surface mesh handed to
// the mesher library in a worker process (child.h), the result read back.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/kernel/child.h"
#include "host/kernel/facets.h"
#include "host/tet_mesher/zytet.h"

namespace KN {
namespace {

double tet_limit = kTetMeshSeconds;
int tet_fault = 0;

// Exit codes of the meshing child.
constexpr int kTetChildOk = 0;
constexpr int kTetChildBadSurface = 1;
constexpr int kTetChildFailed = 2;
constexpr int kTetChildNoMesher = 3;

template <class T>
void tet_put(std::string* out, const T* values, size_t count) {
    out->append(reinterpret_cast<const char*>(values), sizeof(T) * count);
}

// What the worker is asked: the test fault, the size, the mesher
// library's path and the surface (nodes, then triangles), each array after
// its count.
struct TetRequest {
    int32_t fault = 0;
    double size = 0;
    std::string library;
    std::vector<double> nodes;
    std::vector<int> triangles;
};

std::string tet_request(const SurfaceMesh& surface, double size, const std::string& library) {
    std::string r;
    const int32_t fault = tet_fault;
    tet_put(&r, &fault, 1);
    tet_put(&r, &size, 1);
    const uint64_t counts[3] = {library.size(), surface.nodes.size(), surface.triangles.size()};
    tet_put(&r, counts, 3);
    r += library;
    tet_put(&r, surface.nodes.data(), surface.nodes.size());
    tet_put(&r, surface.triangles.data(), surface.triangles.size());
    return r;
}

// The request read back in the worker; false for one that does not add up.
bool tet_read_request(const std::string& r, TetRequest* out) {
    uint64_t counts[3];
    const size_t head = sizeof out->fault + sizeof out->size + sizeof counts;
    if (r.size() < head) return false;
    std::memcpy(&out->fault, r.data(), sizeof out->fault);
    std::memcpy(&out->size, r.data() + sizeof out->fault, sizeof out->size);
    std::memcpy(counts, r.data() + sizeof out->fault + sizeof out->size, sizeof counts);
    const uint64_t left = r.size() - head;
    if (counts[0] > left || counts[1] > left / sizeof(double) || counts[2] > left / sizeof(int) ||
        left != counts[0] + counts[1] * sizeof(double) + counts[2] * sizeof(int))
        return false;
    const char* p = r.data() + head;
    out->library.assign(p, counts[0]);
    p += counts[0];
    out->nodes.resize(counts[1]);
    std::memcpy(out->nodes.data(), p, counts[1] * sizeof(double));
    p += counts[1] * sizeof(double);
    out->triangles.resize(counts[2]);
    std::memcpy(out->triangles.data(), p, counts[2] * sizeof(int));
    return true;
}

// In the worker: the mesher's result as the node and tetrahedron counts,
// then the nodes and the tetrahedra.
int tet_in_worker(const std::string& request, std::string* out) {
    TetRequest q;
    if (!tet_read_request(request, &q)) return kTetChildFailed;
    switch (q.fault) {
        case 1:
            return kTetChildFailed;
        case 2:
            ::raise(SIGSEGV);
            break;
        case 3:
            for (;;) ::pause();
        default:
            break;
    }
    void* handle = ::dlopen(q.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return kTetChildNoMesher;
    auto fill = reinterpret_cast<zytet_fill_fn_t>(::dlsym(handle, "zytet_fill"));
    if (!fill) return kTetChildNoMesher;
    int np = 0, ne = 0;
    double* points = nullptr;
    int* tets = nullptr;
    const int r = fill(q.nodes.data(), static_cast<int>(q.nodes.size() / 3), q.triangles.data(),
                       static_cast<int>(q.triangles.size() / 3), q.size, &np, &points, &ne, &tets);
    if (r == ZYTET_BAD_SURFACE) return kTetChildBadSurface;
    if (r != ZYTET_OK) return kTetChildFailed;
    const int32_t counts[2] = {np, ne};
    tet_put(out, counts, 2);
    tet_put(out, points, 3 * static_cast<size_t>(np));
    tet_put(out, tets, 4 * static_cast<size_t>(ne));
    std::free(points);
    std::free(tets);
    return kTetChildOk;
}

// The child's result read back; false for one that does not add up.
bool tet_read(const std::string& bytes, size_t surface_nodes, TetMesh* out) {
    int32_t counts[2];
    if (bytes.size() < sizeof counts) return false;
    std::memcpy(counts, bytes.data(), sizeof counts);
    if (counts[0] < 0 || counts[1] < 1 || static_cast<size_t>(counts[0]) < surface_nodes) return false;
    const size_t np = static_cast<size_t>(counts[0]), ne = static_cast<size_t>(counts[1]);
    if (bytes.size() != sizeof counts + 3 * np * sizeof(double) + 4 * ne * sizeof(int)) return false;
    out->nodes.resize(3 * np);
    out->tets.resize(4 * ne);
    std::memcpy(out->nodes.data(), bytes.data() + sizeof counts, 3 * np * sizeof(double));
    std::memcpy(out->tets.data(), bytes.data() + sizeof counts + 3 * np * sizeof(double), 4 * ne * sizeof(int));
    for (int n : out->tets)
        if (n < 0 || static_cast<size_t>(n) >= np) return false;
    return true;
}

const char kTetJob[] = "volume mesh";
[[maybe_unused]] const bool tet_job_registered = register_worker_job(kTetJob, tet_in_worker);

}  // namespace

TetResult tet_mesh(const SurfaceMesh& surface, double size, const std::string& library, TetMesh* out) {
    out->nodes.clear();
    out->tets.clear();
    int code = kTetChildFailed;
    std::string bytes;
    const ChildOutcome outcome =
        run_in_worker(kTetJob, tet_request(surface, size, library), tet_limit, &code, &bytes);
    if (outcome == child_timed_out) return tet_timed_out;
    if (outcome == child_failed) return tet_crashed;
    switch (code) {
        case kTetChildOk:
            break;
        case kTetChildBadSurface:
            return tet_bad_surface;
        case kTetChildNoMesher:
            return tet_no_mesher;
        default:
            return tet_failed;
    }
    if (!tet_read(bytes, surface.nodes.size() / 3, out)) {
        out->nodes.clear();
        out->tets.clear();
        return tet_failed;
    }
    return tet_ok;
}

double expected_tetrahedra(double volume, double size) {
    return std::fabs(volume) / (size * size * size / (6 * std::sqrt(2.0)));
}

void set_tet_time_limit(double seconds) { tet_limit = seconds; }
void set_tet_fault(int fault) { tet_fault = fault; }

}  // namespace KN
