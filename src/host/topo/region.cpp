// Face regions (region.h).
#include "host/topo/region.h"

#include <algorithm>
#include <cmath>

std::vector<int> TOPO_grow_faces(const KN::Topology& t, const std::vector<int>& seeds, const std::vector<int>& boundary,
                                 const std::function<bool(int)>& crosses) {
    const int n = KN::face_count(t);
    std::vector<char> in(size_t(std::max(n, 0)), 0), stop(in.size(), 0);
    for (int b : boundary)
        if (b >= 0 && b < n) stop[size_t(b)] = 1;
    std::vector<int> todo;
    for (int s : seeds)
        if (s >= 0 && s < n && !in[size_t(s)]) {
            in[size_t(s)] = 1;
            todo.push_back(s);
        }
    while (!todo.empty()) {
        const int f = todo.back();
        todo.pop_back();
        for (int e : KN::face_edges(t, f)) {
            bool checked = false, allowed = true;
            for (int g : KN::edge_faces(t, e)) {
                if (g < 0 || g >= n || in[size_t(g)] || stop[size_t(g)]) continue;
                // The edge is asked once, and only when it leads somewhere new.
                if (!checked && crosses) allowed = crosses(e);
                checked = true;
                if (!allowed) break;
                in[size_t(g)] = 1;
                todo.push_back(g);
            }
        }
    }
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (in[size_t(i)]) out.push_back(i);
    return out;
}

std::vector<int> TOPO_grow_region(const KN::Topology& t, const std::vector<int>& seeds,
                                  const std::vector<int>& boundary, const std::vector<int>& extra) {
    std::vector<int> out = boundary.empty() ? seeds : TOPO_grow_faces(t, seeds, boundary, nullptr);
    const int n = KN::face_count(t);
    for (int x : extra) out.push_back(x);
    out.erase(std::remove_if(out.begin(), out.end(), [n](int f) { return f < 0 || f >= n; }), out.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::function<bool(int)> TOPO_crosses_under_angle(const KN::Topology& t, double degrees) {
    const double limit = degrees * M_PI / 180;
    return [t, limit](int e) {
        const double a = KN::edge_dihedral_angle(t, e);
        return a >= 0 && a < limit;
    };
}
