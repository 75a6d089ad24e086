// The host's loop mesher (see loop_mesher.h): the loops made a planar
// sheet by the kernel, meshed by the kernel's surface mesher.
#include "host/sf/loop_mesher.h"

#include <cmath>
#include <map>

#include "host/error/error.h"
#include "host/kernel/facets.h"
#include "host/kernel/topology.h"
#include "host/reset.h"
#include "host/sf/mesh.h"
#include "host/sf/sf.h"

namespace {

struct LoopFamilyMesh {
    std::vector<int> node_ids;
    std::vector<double> xyz;
    std::vector<int> element_ids;
    std::vector<int> element_nodes;  // 3 node ids each
};

std::map<int, LoopFamilyMesh>& loop_families() {
    static std::map<int, LoopFamilyMesh> families;
    return families;
}
const HOST_reset_registration loop_mesher_registration{
    {"loop mesher", HOST_RESET_service, nullptr, [] { loop_families().clear(); }}};

}  // namespace

int QVMI_meshLoops(int family, int count, const int* per_loop, const int* numbers, const double* coordinates,
                   int capacity, double size, int option_1, int option_2) {
    (void)capacity, (void)option_1, (void)option_2;
    loop_families().erase(family);
    std::vector<std::vector<double>> loops;
    std::vector<int> ids;
    std::vector<double> points;
    const double z = coordinates[2];
    double lo[3] = {1e300, 1e300, z}, hi[3] = {-1e300, -1e300, z};
    int largest = 0;
    for (int l = 0, at = 0; l < count; ++l) {
        std::vector<double> xy;
        for (int k = 0; k < per_loop[l]; ++k, ++at) {
            const double* p = coordinates + 3 * at;
            if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return SF_ERR_invalid_input;
            xy.push_back(p[0]);
            xy.push_back(p[1]);
            points.insert(points.end(), {p[0], p[1], z});
            ids.push_back(numbers[at]);
            largest = std::max(largest, numbers[at]);
            for (int c = 0; c < 2; ++c) lo[c] = std::min(lo[c], p[c]), hi[c] = std::max(hi[c], p[c]);
        }
        loops.push_back(xy);
    }
    if (!(size > 0)) size = SF_auto_esize_of_box(lo, hi, SF_MESH_PREF_ask_tiny_edge_tolerance(0));
    KN::SurfaceMesh sm;
    try {
        const KN::Body sheet = KN::plate_with_loops(loops);
        if (!KN::is_valid(sheet)) return SF_ERR_invalid_input;
        sm = KN::surface_mesh(sheet, {}, size);
    } catch (const TRX::Error::Exception&) {
        return SF_ERR_bad_mesh_data;
    }
    LoopFamilyMesh m;
    int next = largest + 1;
    for (size_t i = 0; i < sm.node_kind.size(); ++i) {
        const double* p = &sm.nodes[3 * i];
        int id = 0;
        // A corner of a loop keeps the caller's number.
        if (sm.node_kind[i] == KN::entity_vertex) {
            double best = 1e300;
            for (size_t k = 0; k < ids.size(); ++k) {
                const double d = std::hypot(points[3 * k] - p[0], points[3 * k + 1] - p[1]);
                if (d < best) best = d, id = ids[k];
            }
        }
        m.node_ids.push_back(id ? id : next++);
        m.xyz.insert(m.xyz.end(), {p[0], p[1], z});
    }
    for (size_t t = 0; t < sm.triangle_face.size(); ++t) {
        m.element_ids.push_back(static_cast<int>(t) + 1);
        for (int k = 0; k < 3; ++k) m.element_nodes.push_back(m.node_ids[static_cast<size_t>(sm.triangles[3 * t + k])]);
    }
    loop_families()[family] = std::move(m);
    return 0;
}

int QVMI_queryNumLoopFamilyNodes(int family) {
    auto it = loop_families().find(family);
    return it == loop_families().end() ? 0 : static_cast<int>(it->second.node_ids.size());
}

void QVMI_queryLoopFamilyNodes(int family, int* ids, double* coordinates) {
    auto it = loop_families().find(family);
    if (it == loop_families().end()) return;
    std::copy(it->second.node_ids.begin(), it->second.node_ids.end(), ids);
    std::copy(it->second.xyz.begin(), it->second.xyz.end(), coordinates);
}

int QVMI_queryNumLoopFamilyElements(int family) {
    auto it = loop_families().find(family);
    return it == loop_families().end() ? 0 : static_cast<int>(it->second.element_ids.size());
}

void QVMI_queryLoopFamilyElements(int family, int* ids, int* nodes_per_element, int* nodes) {
    auto it = loop_families().find(family);
    if (it == loop_families().end()) return;
    const LoopFamilyMesh& m = it->second;
    for (size_t e = 0; e < m.element_ids.size(); ++e) {
        ids[e] = m.element_ids[e];
        nodes_per_element[e] = 3;
        for (int k = 0; k < 3; ++k) nodes[8 * e + static_cast<size_t>(k)] = m.element_nodes[3 * e + static_cast<size_t>(k)];
    }
}

void QVMI_cleanupMesher(bool keep) {
    (void)keep;
    loop_families().clear();
}
