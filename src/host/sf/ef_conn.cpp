#include "host/sf/ef_conn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/sf/mesh.h"
#include "host/sflang/sflang.h"
#include "host/sm/sm.h"

namespace {

using TRX::CaeFem::ElemCollector;
using TRX::CaeFem::MeshData;

template <class T>
T* conn_as(tag_t t) {
    return t ? OM_cast<T>(TAG_ask_pointer_of_tag(t)) : nullptr;
}

// The closest point of triangle abc to p (Ericson's regions).
void conn_closest(const double* p, const double* a, const double* b, const double* c, double out[3]) {
    double ab[3], ac[3], ap[3];
    for (int k = 0; k < 3; ++k) ab[k] = b[k] - a[k], ac[k] = c[k] - a[k], ap[k] = p[k] - a[k];
    auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
    auto set = [&](double s, double t) {
        for (int k = 0; k < 3; ++k) out[k] = a[k] + s * ab[k] + t * ac[k];
    };
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return set(0, 0);
    double bp[3], cp[3];
    for (int k = 0; k < 3; ++k) bp[k] = p[k] - b[k], cp[k] = p[k] - c[k];
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return set(1, 0);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return set(d1 / (d1 - d3), 0);
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return set(0, 1);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return set(0, d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        for (int k = 0; k < 3; ++k) out[k] = b[k] + w * (c[k] - b[k]);
        return;
    }
    const double denom = 1 / (va + vb + vc);
    set(vb * denom, vc * denom);
}

// The CAE objects an edge's nodes may name: the edge and its vertices.
std::set<tag_t> conn_edge_closure(tag_t edge, tag_t body) {
    std::set<tag_t> out{edge};
    for (tag_t t : OM_ask_part_objects_of_class(TAG_ask_pointer_of_tag(body)->OwningPart(), TRX::CAEGEOM_vertex::ThisClassId())) {
        const std::vector<tag_t> at = CAEAPP_vertex_ask_cae_edges(t);
        if (std::find(at.begin(), at.end(), edge) != at.end()) out.insert(t);
    }
    return out;
}

// The meshes to read: the one given, or every mesh of the FEM part but the
// connection's own.
std::vector<const ElemCollector*> conn_meshes(tag_t given, tag_t fem, tag_t own) {
    std::vector<const ElemCollector*> out;
    if (given) {
        if (const ElemCollector* c = SFOM_collector_of(given)) out.push_back(c);
        return out;
    }
    for (tag_t r : SFOM_ask_mesh_recipes(fem))
        if (r != own)
            if (const ElemCollector* c = SFOM_collector_of(r); c && c->mesh) out.push_back(c);
    return out;
}

}  // namespace

tag_t SFOM_LANG_ask_ef_conn_elm_desc(const char* language, int neutral_type) {
    const tag_t fem = CONTEXT_ask_work_part();
    const std::vector<const SFLANG_elem_desc*> d =
        SFOM_LANG_ask_elm_defns(fem, language ? language : SFLANG_current_language, neutral_type);
    (void)d;  // descriptors are named, not objects, in this host
    return 0;
}

tag_t SFCONN_EF_create_mesh_recipe(int* neutral_type, const SFCONN_EF_info_t& info) {
    const tag_t fem = CONTEXT_ask_work_part();
    const tag_t edge = static_cast<tag_t>(info.values[0]), face = static_cast<tag_t>(info.values[1]);
    if (!conn_as<TRX::CAEGEOM_edge>(edge) || !conn_as<TRX::CAEGEOM_face>(face)) return 0;
    for (int k : {2, 3})
        if (info.values[k] && !SFOM_collector_of(static_cast<tag_t>(info.values[k]))) return 0;
    std::string bytes(sizeof info, '\0');
    std::memcpy(&bytes[0], &info, sizeof info);
    return SFEM_create_mesh_recipe(fem, SFCONN_EF_recipe_kind, *neutral_type, 0.0, 2, bytes, {edge, face}, {});
}

int SFCONN_EF_update_mesh(tag_t recipe) {
    auto* r = conn_as<TRX::CaeMesh::Recipe>(recipe);
    ElemCollector* own = r ? SFOM_collector_of(recipe) : nullptr;
    if (!own || r->parameters.size() != sizeof(SFCONN_EF_info_t)) return SF_ERR_recipe_not_found;
    SFCONN_EF_info_t info;
    std::memcpy(&info, r->parameters.data(), sizeof info);
    const tag_t edge = static_cast<tag_t>(info.values[0]), face = static_cast<tag_t>(info.values[1]);
    const tag_t fem = r->OwningPart();
    const auto* e = conn_as<TRX::CAEGEOM_edge>(edge);
    const auto* f = conn_as<TRX::CAEGEOM_face>(face);
    if (!e || !f) return SF_ERR_update_failure;
    const std::set<tag_t> on_edge = conn_edge_closure(edge, e->body);
    // The face's closure: the face, its edges and their vertices.
    std::set<tag_t> on_face{face};
    int n = 0;
    tag_t* edges = nullptr;
    CAEAPP_face_ask_cae_edges(face, &n, &edges);
    for (int i = 0; i < n; ++i)
        for (tag_t t : conn_edge_closure(edges[i], f->body)) on_face.insert(t);
    SM_free(edges);
    // The triangles of the face's meshes (corners all on its closure).
    std::vector<std::array<const double*, 3>> triangles;
    for (const ElemCollector* c : conn_meshes(static_cast<tag_t>(info.values[3]), fem, own->Tag())) {
        const MeshData& m = *c->mesh;
        if (SFOM_dimension_of_type(m.element_type) != 2) continue;
        const size_t npe = static_cast<size_t>(m.nodes_per_element);
        const int corners = SFOM_corners_of_type(m.element_type);
        for (size_t el = 0; el < m.element_count(); ++el) {
            const int* en = &m.element_nodes[el * npe];
            bool inside = true;
            for (int k = 0; k < corners && inside; ++k) inside = on_face.count(m.node_geometry[static_cast<size_t>(en[k])]) > 0;
            if (!inside) continue;
            for (int k = 1; k + 1 < corners; ++k)
                triangles.push_back({&m.xyz[3 * static_cast<size_t>(en[0])], &m.xyz[3 * static_cast<size_t>(en[k])],
                                     &m.xyz[3 * static_cast<size_t>(en[k + 1])]});
        }
    }
    auto mesh = std::make_shared<MeshData>();
    mesh->element_type = r->element_type;
    mesh->nodes_per_element = 2;
    std::set<std::array<double, 3>> done;
    for (const ElemCollector* c : conn_meshes(static_cast<tag_t>(info.values[2]), fem, own->Tag())) {
        const MeshData& m = *c->mesh;
        for (size_t i = 0; i < m.node_count(); ++i) {
            if (!on_edge.count(m.node_geometry[i])) continue;
            const double* p = &m.xyz[3 * i];
            if (!done.insert({p[0], p[1], p[2]}).second) continue;  // the same place in two meshes
            double best[3] = {0, 0, 0}, best_d = -1;
            for (const auto& t : triangles) {
                double q[3];
                conn_closest(p, t[0], t[1], t[2], q);
                const double d = std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) +
                                           (q[2] - p[2]) * (q[2] - p[2]));
                if (best_d < 0 || d < best_d) best_d = d, std::copy(q, q + 3, best);
            }
            if (best_d < 0 || (info.distance > 0 && best_d > info.distance)) continue;
            const int a = static_cast<int>(mesh->node_ids.size());
            mesh->xyz.insert(mesh->xyz.end(), {p[0], p[1], p[2], best[0], best[1], best[2]});
            mesh->node_geometry.insert(mesh->node_geometry.end(), {m.node_geometry[i], face});
            mesh->node_ids.insert(mesh->node_ids.end(), {0, 0});
            mesh->element_nodes.insert(mesh->element_nodes.end(), {a, a + 1});
            mesh->element_ids.push_back(0);
        }
    }
    if (mesh->element_ids.empty()) {
        r->SetUpdatePending(true);
        return SF_ERR_update_failure;
    }
    const int first_node = SFOM_take_node_ids(fem, static_cast<int>(mesh->node_ids.size()));
    for (size_t i = 0; i < mesh->node_ids.size(); ++i) mesh->node_ids[i] = first_node + static_cast<int>(i);
    const int first_element = SFOM_take_element_ids(fem, static_cast<int>(mesh->element_ids.size()));
    for (size_t i = 0; i < mesh->element_ids.size(); ++i) mesh->element_ids[i] = first_element + static_cast<int>(i);
    OM_note_modify(own);
    own->mesh = mesh;
    r->SetUpdatePending(false);
    return 0;
}
