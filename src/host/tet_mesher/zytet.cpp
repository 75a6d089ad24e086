// The host's volume mesher (see zytet.h): the surface handed to the
// netgen library's volume mesher, its result read back.
#include "zytet.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace nglib {
#include <nglib.h>
}

namespace {

// Six times the signed volume of a tetrahedron.
double zytet_volume6(const double* p, const int* t) {
    const double* a = p + 3 * t[0];
    const double* b = p + 3 * t[1];
    const double* c = p + 3 * t[2];
    const double* d = p + 3 * t[3];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) + u[2] * (v[0] * w[1] - v[1] * w[0]);
}

struct zytet_mesh {
    nglib::Ng_Mesh* m = nullptr;
    zytet_mesh() {
        nglib::Ng_Init();
        m = nglib::Ng_NewMesh();
    }
    ~zytet_mesh() {
        if (m) nglib::Ng_DeleteMesh(m);
        nglib::Ng_Exit();
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int zytet_fill(const double* points, int np, const int* triangles,
                                                                 int nt, double size, int* out_np, double** out_points,
                                                                 int* out_ne, int** out_tets) {
    if (!points || !triangles || np < 4 || nt < 4 || !(size > 0) || !std::isfinite(size) || !out_np || !out_points ||
        !out_ne || !out_tets)
        return ZYTET_BAD_ARGUMENT;
    *out_np = *out_ne = 0;
    *out_points = nullptr;
    *out_tets = nullptr;
    for (int i = 0; i < 3 * nt; ++i)
        if (triangles[i] < 0 || triangles[i] >= np) return ZYTET_BAD_ARGUMENT;
    zytet_mesh mesh;
    for (int i = 0; i < np; ++i) {
        double x[3] = {points[3 * i], points[3 * i + 1], points[3 * i + 2]};
        nglib::Ng_AddPoint(mesh.m, x);
    }
    // The mesher takes the surface as it is, seen from outside.
    for (int t = 0; t < nt; ++t) {
        int pi[3] = {triangles[3 * t] + 1, triangles[3 * t + 1] + 1, triangles[3 * t + 2] + 1};
        nglib::Ng_AddSurfaceElement(mesh.m, nglib::NG_TRIG, pi);
    }
    nglib::Ng_Meshing_Parameters mp;
    mp.maxh = size;
    mp.minh = 0;
    mp.fineness = 0.5;
    // A grading of 0.5 keeps the inside at the size: at 0.3 the inside of a
    // 40 x 20 x 10 block at size 2.5 came out with sides of 3.1 on average
    // and half the tetrahedra.
    mp.grading = 0.5;
    mp.optvolmeshenable = 1;
    mp.optsteps_3d = 3;
    // A surface that overlaps itself (a side in four triangles) is refused,
    // never filled.
    mp.check_overlapping_boundary = 1;
    nglib::Ng_RestrictMeshSizeGlobal(mesh.m, size);
    // The mesher throws when it gives up.
    nglib::Ng_Result r = nglib::NG_ERROR;
    try {
        r = nglib::Ng_GenerateVolumeMesh(mesh.m, &mp);
    } catch (...) {
        return ZYTET_FAILED;
    }
    if (r == nglib::NG_SURFACE_INPUT_ERROR) return ZYTET_BAD_SURFACE;
    if (r != nglib::NG_OK) return ZYTET_FAILED;
    const int n = nglib::Ng_GetNP(mesh.m), ne = nglib::Ng_GetNE(mesh.m);
    if (n < np || ne < 1) return ZYTET_FAILED;
    double* p = static_cast<double*>(std::malloc(sizeof(double) * 3 * static_cast<size_t>(n)));
    int* t = static_cast<int*>(std::malloc(sizeof(int) * 4 * static_cast<size_t>(ne)));
    if (!p || !t) {
        std::free(p);
        std::free(t);
        return ZYTET_FAILED;
    }
    for (int i = 0; i < n; ++i) nglib::Ng_GetPoint(mesh.m, i + 1, p + 3 * i);
    // The surface's points come first and stay where they were.
    for (int i = 0; i < 3 * np; ++i)
        if (std::fabs(p[i] - points[i]) > 1e-9 * (1 + std::fabs(points[i]))) {
            std::free(p);
            std::free(t);
            return ZYTET_BAD_SURFACE;
        }
    int kept = 0;
    for (int e = 0; e < ne; ++e) {
        int pi[10];
        if (nglib::Ng_GetVolumeElement(mesh.m, e + 1, pi) != nglib::NG_TET) continue;
        int* q = t + 4 * kept;
        for (int k = 0; k < 4; ++k) q[k] = pi[k] - 1;
        if (zytet_volume6(p, q) < 0) {
            const int s = q[1];
            q[1] = q[2];
            q[2] = s;
        }
        ++kept;
    }
    if (kept == 0) {
        std::free(p);
        std::free(t);
        return ZYTET_FAILED;
    }
    *out_np = n;
    *out_points = p;
    *out_ne = kept;
    *out_tets = t;
    return ZYTET_OK;
}
