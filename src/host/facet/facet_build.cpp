// Faceted models built by hand (facet.h, "Models built by hand"): empty
// models, facets added through the vertex and normal lookups or read from a
// mesh, vertices moved, neighbours set and rebuilt, facets deleted.  The
// stored data is never changed in place (undo snapshots share it): every
// edit takes the model's data apart into plain arrays, changes them and
// makes the data again, so a failed edit leaves the model as it was.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/error/error.h"
#include "host/facet/facet.h"
#include "host/facet/facet_internal.h"
#include "host/kernel/base.h"
#include "host/part/part.h"

namespace {

// The stored part of a model's data, as plain arrays.
struct facet_plain {
    bool single = false;
    std::vector<double> vertices, normals, params;
    std::vector<int> counts, entries;
    std::vector<int32_t> entry_normal, facet_face, adjacent;
};

TRX::Facet::FacetTopology& facet_built(tag_t model) {
    auto* t = OM_cast<TRX::Facet::FacetTopology>(FACET_ask_body(model));
    if (!t || !t->data) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_model, "Invalid model");
    return *t;
}

// The model's data apart; the neighbours as they answer now.
facet_plain facet_take_apart(const FACET_model_data& d) {
    facet_plain p;
    p.single = d.single;
    p.vertices = d.vertices;
    p.normals = d.normals;
    p.params = d.params;
    const FACET_topology_data& t = *d.topology;
    p.counts.resize(size_t(t.SlotCount()));
    p.entries.reserve(d.entry_normal.size());
    for (int f = 0; f < t.SlotCount(); ++f) {
        p.counts[size_t(f)] = t.VertexCount(f);
        for (int k = 0; k < p.counts[size_t(f)]; ++k) p.entries.push_back(t.VertexAt(f, k));
    }
    p.entry_normal = d.entry_normal;
    p.facet_face = d.facet_face;
    p.adjacent = d.built_adjacent.empty() ? FACET_ask_neighbours(d).adjacent : d.built_adjacent;
    return p;
}

// The data made again from its arrays, installed in the model (noted for
// undo); `built`: the neighbours are the arrays' (else derived).
void facet_install(TRX::Facet::FacetTopology& t, facet_plain&& p, bool built) {
    auto d = std::make_shared<FACET_model_data>();
    d->single = p.single;
    if (p.single)
        for (auto* v : {&p.vertices, &p.normals, &p.params})
            for (double& x : *v) x = double(float(x));
    d->topology = FACET_make_topology_data(p.counts, p.entries, int(p.vertices.size() / 3));
    d->vertices = std::move(p.vertices);
    d->normals = std::move(p.normals);
    d->params = std::move(p.params);
    d->entry_normal = std::move(p.entry_normal);
    d->facet_face = std::move(p.facet_face);
    if (built) d->built_adjacent = std::move(p.adjacent);
    FACET_derive(*d, int(t.face_names.size()));
    if (t.smooth_angle >= 0) FACET_apply_smooth_angle(*d, t.smooth_angle);
    OM_note_modify(&t);
    t.data = std::move(d);
    t.pending_vertices.clear();
    t.pending_normals.clear();
}

// Where slot f's entries start.
size_t facet_slot_start(const facet_plain& p, int f) {
    size_t s = 0;
    for (int g = 0; g < f; ++g) s += size_t(p.counts[size_t(g)]);
    return s;
}

bool facet_is_facet(const facet_plain& p, int f) { return f >= 0 && size_t(f) < p.counts.size() && p.counts[size_t(f)] > 0; }

// Newell's normal of a polygon of points (unit, or 0 without area).
void facet_polygon_normal(const std::vector<double>& xyz, const int* v, int n, double out[3]) {
    out[0] = out[1] = out[2] = 0;
    for (int k = 0; k < n; ++k) {
        const double* a = &xyz[3 * size_t(v[k])];
        const double* b = &xyz[3 * size_t(v[(k + 1) % n])];
        out[0] += (a[1] - b[1]) * (a[2] + b[2]);
        out[1] += (a[2] - b[2]) * (a[0] + b[0]);
        out[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    for (int k = 0; k < 3; ++k) out[k] = len > 0 ? out[k] / len : 0;
}

// Appends one facet to the arrays: `vertex` indices of p.vertices,
// `normal` indices of `normals` (-1: the facet's own), `adjacent` per edge.
void facet_append(facet_plain& p, int n, const int* vertex, const int* normal, const std::vector<double>& normals,
                  const int* adjacent) {
    double own[3];
    facet_polygon_normal(p.vertices, vertex, n, own);
    p.counts.push_back(n);
    p.facet_face.push_back(-1);
    for (int k = 0; k < n; ++k) {
        p.entries.push_back(vertex[k]);
        const double* nk = normal && normal[k] >= 0 ? &normals[3 * size_t(normal[k])] : own;
        p.entry_normal.push_back(int32_t(p.normals.size() / 3));
        p.normals.insert(p.normals.end(), nk, nk + 3);
        p.params.push_back(0);
        p.params.push_back(0);
        p.adjacent.push_back(adjacent ? adjacent[k] : -1);
    }
}

}  // namespace

tag_t FACET_create_model(const char* name, tag_t owner, bool single) {
    tag_t part = owner ? 0 : CONTEXT_ask_work_part();
    if (owner) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(owner);
        if (!o) ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "the owner %u is no live object", owner);
        part = o->OwningPart() ? o->OwningPart() : owner;
    }
    if (!part) ERROR_raise(__FILE__, __LINE__, 1105012, "no part to hold the model");
    auto d = std::make_shared<FACET_model_data>();
    d->single = single;
    d->topology = FACET_make_topology_data({}, {}, 0);
    FACET_derive(*d, 0);
    std::unique_ptr<TRX::Facet::FacetTopology> t(new TRX::Facet::FacetTopology);
    t->data = std::move(d);
    FACET_ask_faceting_parms(&t->parameters);
    t->parameters.number_storage = single ? 2 : 1;
    t->SetName(name ? name : "");
    return OM_add_object(std::move(t), part);
}

int FACET_ask_vertex_normal_index(TRX::Facet::FacetedBody* model, const double normal[3]) {
    auto* t = OM_cast<TRX::Facet::FacetTopology>(model);
    if (!t || !t->data) return -1;
    const double len = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (!std::isfinite(len) || len <= 0) return -1;
    for (int k = 0; k < 3; ++k) t->pending_normals.push_back(normal[k] / len);
    return int(t->pending_normals.size() / 3 - 1);
}

int FACET_topol_add_fct_with_hints(tag_t model, int n, const int* vertex, const int* normal, const int* hints) {
    TRX::Facet::FacetTopology& t = facet_built(model);
    if (n < 3 || n > FACET_max_slot_vertices)
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_insufficient, "Insufficient vertices");
    const int nv = int(t.data->vertices.size() / 3);
    const int np = int(t.pending_vertices.size() / 3), nn = int(t.pending_normals.size() / 3);
    for (int k = 0; k < n; ++k) {
        if (vertex[k] < 0 || vertex[k] >= nv + np) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_vertex, "Invalid vertex id");
        if (normal && (normal[k] < -1 || normal[k] >= nn))
            ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_vertex, "Invalid vertex id");
    }
    facet_plain p = facet_take_apart(*t.data);
    for (int k = 0; hints && k < n; ++k)
        if (hints[k] != -1 && !facet_is_facet(p, hints[k]))
            ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_facet, "Invalid facet id");
    // The pending vertices the facet uses join the model, in order.
    std::vector<int> index(vertex, vertex + n), taken(size_t(np), -1);
    for (int& v : index) {
        if (v < nv) continue;
        int& slot = taken[size_t(v - nv)];
        if (slot < 0) {
            slot = int(p.vertices.size() / 3);
            const double* q = &t.pending_vertices[3 * size_t(v - nv)];
            p.vertices.insert(p.vertices.end(), q, q + 3);
        }
        v = slot;
    }
    const int facet = int(p.counts.size());
    facet_append(p, n, index.data(), normal, t.pending_normals, hints);
    facet_install(t, std::move(p), true);
    return facet;
}

void FACET_edit_vertex_location(tag_t model, int vertex, const double point[3]) {
    TRX::Facet::FacetTopology& t = facet_built(model);
    if (vertex < 0 || size_t(vertex) >= t.data->vertices.size() / 3)
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_vertex, "Invalid vertex id");
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(point[k])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a point not finite");
    const bool built = !t.data->built_adjacent.empty();
    facet_plain p = facet_take_apart(*t.data);
    std::memcpy(&p.vertices[3 * size_t(vertex)], point, 3 * sizeof(double));
    facet_install(t, std::move(p), built);
}

void FACET_set_facet_at_edge(tag_t model, int facet, int edge, int adjacent) {
    TRX::Facet::FacetTopology& t = facet_built(model);
    facet_plain p = facet_take_apart(*t.data);
    if (!facet_is_facet(p, facet)) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_facet, "Invalid facet id");
    if (edge < 0 || edge >= p.counts[size_t(facet)]) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_edge, "Invalid edge id");
    if (adjacent != -1 && (!facet_is_facet(p, adjacent) || adjacent == facet))
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_facet, "Invalid facet id");
    p.adjacent[facet_slot_start(p, facet) + size_t(edge)] = adjacent;
    facet_install(t, std::move(p), true);
}

void FACET_topol_delete_facet(tag_t model, int facet) {
    TRX::Facet::FacetTopology& t = facet_built(model);
    const bool built = !t.data->built_adjacent.empty();
    facet_plain p = facet_take_apart(*t.data);
    if (!facet_is_facet(p, facet)) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_facet, "Invalid facet id");
    const size_t s = facet_slot_start(p, facet), n = size_t(p.counts[size_t(facet)]);
    for (auto* v : {&p.entries, &p.entry_normal, &p.adjacent}) v->erase(v->begin() + long(s), v->begin() + long(s + n));
    p.counts[size_t(facet)] = 0;
    for (int32_t& a : p.adjacent)
        if (a == facet) a = -1;
    facet_install(t, std::move(p), built);
}

void FACET_reinitialize_topology(tag_t model) {
    TRX::Facet::FacetTopology& t = facet_built(model);
    facet_plain p;
    p.single = t.data->single;
    facet_install(t, std::move(p), false);
}

void FACET_rebuild_topology(tag_t model) {
    TRX::Facet::FacetTopology& t = facet_built(model);
    if (t.data->built_adjacent.empty()) return;
    facet_plain p = facet_take_apart(*t.data);
    facet_install(t, std::move(p), false);
}

void FACET_topol_creation_done(tag_t model) { facet_built(model); }

int FACET_topol_add_facets_from_mesh_def(tag_t model, int n_vertices, int n_normals, int n_triangles,
                                         const FACET_mesh_readers& readers) {
    TRX::Facet::FacetTopology& t = facet_built(model);
    // The arrays are sized from the counts, which must be sound first.
    constexpr int most = (1 << 28) / 3;
    if (n_vertices < 3 || n_triangles < 1 || n_normals < 0 || n_vertices > most || n_normals > most || n_triangles > most)
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_insufficient, "Insufficient vertices");
    if (n_normals > 0 && !readers.normals) ERROR_raise(__FILE__, __LINE__, FACET_ERR_insufficient, "no normal reader");
    auto read = [](int got, int capacity) {
        if (got < 0 || got > capacity) ERROR_raise(__FILE__, __LINE__, FACET_ERR_insufficient, "a mesh reader gave %d of %d", got, capacity);
        return got;
    };
    std::vector<float> xyz(3 * size_t(n_vertices)), nxyz(3 * size_t(n_normals));
    const int got_v = read(readers.vertices(3 * n_vertices, xyz.data()) , 3 * n_vertices);
    const int got_n = n_normals > 0 ? read(readers.normals(3 * n_normals, nxyz.data()), 3 * n_normals) : 0;
    std::vector<int> vi(3 * size_t(n_triangles), -1), ni(3 * size_t(n_triangles), -1);
    const int got_t = read(readers.triangles(3 * n_triangles, vi.data(), ni.data()), 3 * n_triangles);
    if (got_v > n_vertices || got_n > n_normals || got_t > n_triangles)
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_insufficient, "a mesh reader gave more than asked");
    facet_plain p = facet_take_apart(*t.data);
    const int base = int(p.vertices.size() / 3);
    for (int i = 0; i < 3 * got_v; ++i) {
        if (!std::isfinite(xyz[size_t(i)])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a point not finite");
        p.vertices.push_back(xyz[size_t(i)]);
    }
    std::vector<double> normals;
    for (int i = 0; i < got_n; ++i) {
        const double x = nxyz[3 * size_t(i)], y = nxyz[3 * size_t(i) + 1], z = nxyz[3 * size_t(i) + 2];
        const double len = std::sqrt(x * x + y * y + z * z);
        if (!std::isfinite(len) || len <= 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a normal of no length");
        normals.insert(normals.end(), {x / len, y / len, z / len});
    }
    for (int f = 0; f < got_t; ++f) {
        int v[3], nrm[3];
        for (int k = 0; k < 3; ++k) {
            const int a = vi[3 * size_t(f) + size_t(k)], b = ni[3 * size_t(f) + size_t(k)];
            if (a < 0 || a >= got_v || b < -1 || b >= got_n)
                ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_vertex, "Invalid vertex id");
            v[k] = base + a;
            nrm[k] = b;
        }
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0])
            ERROR_raise(__FILE__, __LINE__, FACET_ERR_degenerate, "Degenerate facet");
        facet_append(p, 3, v, nrm, normals, nullptr);
    }
    facet_install(t, std::move(p), !t.data->built_adjacent.empty());
    return 0;
}
