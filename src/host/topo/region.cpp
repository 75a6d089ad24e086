// Face regions (region.h).
#include "host/topo/region.h"

#include <algorithm>

std::vector<int> TOPO_grow_region(const KN::Topology& t, const std::vector<int>& seeds,
                                  const std::vector<int>& boundary, const std::vector<int>& extra) {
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
    if (!boundary.empty()) {
        while (!todo.empty()) {
            const int f = todo.back();
            todo.pop_back();
            for (int e : KN::face_edges(t, f))
                for (int g : KN::edge_faces(t, e))
                    if (g >= 0 && g < n && !in[size_t(g)] && !stop[size_t(g)]) {
                        in[size_t(g)] = 1;
                        todo.push_back(g);
                    }
        }
    }
    for (int x : extra)
        if (x >= 0 && x < n) in[size_t(x)] = 1;
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (in[size_t(i)]) out.push_back(i);
    return out;
}
