// The depth-buffer visibility pass (see visibility.h).  Plain arithmetic on
// meshes: nothing of the engine is used.
#include "host/kernel/visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/error/error.h"
#include "host/kernel/base.h"

namespace KN {

namespace {

struct Basis {
    double u[3], v[3], d[3];
};

Basis basis_of(const std::array<double, 3>& dir) {
    Basis b;
    const double n = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    if (!(n > 1e-12) || !std::isfinite(n))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a view direction of no length");
    for (int i = 0; i < 3; ++i) b.d[i] = dir[size_t(i)] / n;
    // u: perpendicular to d, from the axis least along it.
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(b.d[i]) < std::fabs(b.d[k])) k = i;
    double a[3] = {0, 0, 0};
    a[k] = 1;
    b.u[0] = a[1] * b.d[2] - a[2] * b.d[1];
    b.u[1] = a[2] * b.d[0] - a[0] * b.d[2];
    b.u[2] = a[0] * b.d[1] - a[1] * b.d[0];
    const double un = std::sqrt(b.u[0] * b.u[0] + b.u[1] * b.u[1] + b.u[2] * b.u[2]);
    for (double& x : b.u) x /= un;
    b.v[0] = b.d[1] * b.u[2] - b.d[2] * b.u[1];
    b.v[1] = b.d[2] * b.u[0] - b.d[0] * b.u[2];
    b.v[2] = b.d[0] * b.u[1] - b.d[1] * b.u[0];
    return b;
}

// The nodes of the meshes where they are placed, 3 doubles each.
std::vector<std::vector<double>> placed_nodes(const std::vector<PlacedMesh>& meshes) {
    std::vector<std::vector<double>> out(meshes.size());
    for (size_t m = 0; m < meshes.size(); ++m) {
        const std::vector<double>& n = meshes[m].mesh->nodes;
        if (!meshes[m].placed) {
            out[m] = n;
            continue;
        }
        const double* t = meshes[m].motion;
        out[m].resize(n.size());
        for (size_t i = 0; i + 2 < n.size(); i += 3)
            for (int r = 0; r < 3; ++r)
                out[m][i + size_t(r)] = t[4 * r] * n[i] + t[4 * r + 1] * n[i + 1] + t[4 * r + 2] * n[i + 2] + t[4 * r + 3];
    }
    return out;
}

}  // namespace

int raster_visible_faces(const std::vector<PlacedMesh>& meshes, const std::vector<std::array<double, 3>>& directions,
                         double cell, std::vector<std::vector<char>>* visible) {
    if (!(cell > 0) || !std::isfinite(cell)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a cell size not above 0");
    const std::vector<std::vector<double>> nodes = placed_nodes(meshes);
    std::vector<Basis> bases;
    for (const auto& d : directions) bases.push_back(basis_of(d));
    int marked = 0;
    std::vector<float> depth;
    std::vector<int> owner;  // mesh index * 2^20 + face... kept as two arrays
    std::vector<int> owner_mesh;
    std::vector<double> px, py, pz;
    for (const Basis& b : bases) {
        // The box of everything seen along this direction.
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        bool any = false;
        for (const std::vector<double>& n : nodes)
            for (size_t i = 0; i + 2 < n.size(); i += 3) {
                const double x = b.u[0] * n[i] + b.u[1] * n[i + 1] + b.u[2] * n[i + 2];
                const double y = b.v[0] * n[i] + b.v[1] * n[i + 1] + b.v[2] * n[i + 2];
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                any = true;
            }
        if (!any) continue;
        const double wx = (x1 - x0) / cell, wy = (y1 - y0) / cell;
        if (!(wx < 1e7) || !(wy < 1e7) || (std::floor(wx) + 1) * (std::floor(wy) + 1) > double(kMaxRasterCells))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a cell size of %g asks for too many cells", cell);
        const int nx = int(std::floor(wx)) + 1, ny = int(std::floor(wy)) + 1;
        depth.assign(size_t(nx) * size_t(ny), std::numeric_limits<float>::infinity());
        owner.assign(depth.size(), -1);
        owner_mesh.assign(depth.size(), -1);
        for (size_t m = 0; m < meshes.size(); ++m) {
            const Mesh& mesh = *meshes[m].mesh;
            const std::vector<double>& n = nodes[m];
            const size_t count = n.size() / 3;
            px.resize(count), py.resize(count), pz.resize(count);
            for (size_t i = 0; i < count; ++i) {
                const double* p = &n[3 * i];
                px[i] = (b.u[0] * p[0] + b.u[1] * p[1] + b.u[2] * p[2] - x0) / cell;
                py[i] = (b.v[0] * p[0] + b.v[1] * p[1] + b.v[2] * p[2] - y0) / cell;
                pz[i] = b.d[0] * p[0] + b.d[1] * p[1] + b.d[2] * p[2];
            }
            for (size_t t = 0; t < mesh.triangle_face.size(); ++t) {
                int k[3];
                for (int j = 0; j < 3; ++j) k[j] = mesh.corner_node[size_t(mesh.triangles[3 * t + size_t(j)])];
                const double ax = px[size_t(k[0])], ay = py[size_t(k[0])], az = pz[size_t(k[0])];
                const double bx = px[size_t(k[1])], by = py[size_t(k[1])], bz = pz[size_t(k[1])];
                const double cx = px[size_t(k[2])], cy = py[size_t(k[2])], cz = pz[size_t(k[2])];
                const double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
                if (std::fabs(area) < 1e-12) continue;  // seen edge-on
                // Cells whose centres (i + 0.5, j + 0.5) may lie inside.
                const int i0 = std::max(0, int(std::ceil(std::min({ax, bx, cx}) - 0.5)));
                const int i1 = std::min(nx - 1, int(std::floor(std::max({ax, bx, cx}) - 0.5)));
                const int j0 = std::max(0, int(std::ceil(std::min({ay, by, cy}) - 0.5)));
                const int j1 = std::min(ny - 1, int(std::floor(std::max({ay, by, cy}) - 0.5)));
                const int face = mesh.triangle_face[t];
                for (int j = j0; j <= j1; ++j) {
                    const double y = j + 0.5;
                    for (int i = i0; i <= i1; ++i) {
                        const double x = i + 0.5;
                        const double w0 = ((bx - x) * (cy - y) - (by - y) * (cx - x)) / area;
                        const double w1 = ((cx - x) * (ay - y) - (cy - y) * (ax - x)) / area;
                        const double w2 = 1 - w0 - w1;
                        if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9) continue;
                        const float z = float(w0 * az + w1 * bz + w2 * cz);
                        const size_t c = size_t(j) * size_t(nx) + size_t(i);
                        if (z < depth[c]) {
                            depth[c] = z;
                            owner[c] = face;
                            owner_mesh[c] = int(m);
                        }
                    }
                }
            }
        }
        for (size_t c = 0; c < owner.size(); ++c) {
            if (owner[c] < 0) continue;
            std::vector<char>& v = (*visible)[size_t(owner_mesh[c])];
            if (size_t(owner[c]) < v.size() && !v[size_t(owner[c])]) {
                v[size_t(owner[c])] = 1;
                ++marked;
            }
        }
    }
    return marked;
}

}  // namespace KN
