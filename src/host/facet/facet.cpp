// The facet service (facet.h): the current parameters, models made from
// solids through the kernel's mesher, and what the interface asks of them.
#include "host/facet/facet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/facet/facet_internal.h"
#include "host/feat/feat.h"
#include "host/kernel/facets.h"
#include "host/om/store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/topo/topo.h"

using TRX::Facet::Parameters;

// The model the last tag named (FACET_find_walk).
FACET_walk FACET_last_walk;
const uint64_t* const FACET_store_changes = &TRX::OM::ObjectStore::Get().changes;

namespace {

Parameters& facet_current() {
    static Parameters p;
    return p;
}
FACET_walk& facet_last() { return FACET_last_walk; }
const HOST_reset_registration facet_registration{{"facet parameters", HOST_RESET_service, nullptr, [] {
                                                      facet_current() = Parameters();
                                                      facet_last() = FACET_walk();
                                                  }}};

void facet_check_parameters(const Parameters& p) {
    const double values[] = {p.length_1, p.angle_1, p.length_2, p.angle_2, p.length_3, p.length_4, p.length_5};
    for (double v : values)
        if (!std::isfinite(v) || v < 0)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "faceting tolerance %g out of range", v);
}

TRX::Facet::FacetTopology& facet_topology(tag_t model) {
    FACET_ask_body(model);
    TRX::Facet::FacetTopology* t = facet_last().topology;
    if (!t || !t->data) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_model, "Invalid model");
    return *t;
}

// The solid body of a tag, or the code that refuses it.
TRX::SolidBody* facet_solid(tag_t solid, int* error) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(solid);
    auto* b = OM_cast<TRX::SolidBody>(o);
    *error = !o ? OM_ERR_deleted_tag : !b ? 875032 : b->shape.IsNull() || b->shape.Kind() != KN::body_solid ? 875288 : 0;
    return *error ? nullptr : b;
}

double facet_dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Newell's normal of a facet (unit; 0 for a facet without area).
void facet_normal(const FACET_model_data& d, int facet, double n[3]) {
    const FACET_topology_data& t = *d.topology;
    const int count = t.VertexCount(facet);
    n[0] = n[1] = n[2] = 0;
    // The vertices scaled by a power of two (exact) to about 1, so that the
    // products cannot leave the doubles however large or small the model.
    double largest = 0;
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < 3; ++i)
            largest = std::max(largest, std::fabs(d.vertices[3 * size_t(t.VertexAt(facet, k)) + size_t(i)]));
    const int shift = largest > 0 && std::isfinite(largest) ? -std::ilogb(largest) : 0;
    for (int k = 0; k < count; ++k) {
        const double* pa = &d.vertices[3 * size_t(t.VertexAt(facet, k))];
        const double* pb = &d.vertices[3 * size_t(t.VertexAt(facet, (k + 1) % count))];
        double a[3], b[3];
        for (int i = 0; i < 3; ++i) a[i] = std::ldexp(pa[i], shift), b[i] = std::ldexp(pb[i], shift);
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const double len = std::sqrt(facet_dot(n, n));
    for (int k = 0; k < 3; ++k) n[k] = len > 0 ? n[k] / len : 0;
}

}  // namespace

// --- Derived data -------------------------------------------------------------------

void FACET_derive(FACET_model_data& d, int face_count) {
    const FACET_topology_data& t = *d.topology;
    const int slots = t.SlotCount();
    // The slots as plain arrays: where each starts, and the vertex list.
    d.slot_start.assign(size_t(slots) + 1, 0);
    std::vector<uint32_t>& start = d.slot_start;
    for (int f = 0; f < slots; ++f) start[size_t(f) + 1] = t.End(f) & FACET_topology_data::kEndMask;
    const uint32_t mask = t.IndexMask();
    d.slot_vertices.resize(start[size_t(slots)]);
    for (uint32_t i = 0; i < start[size_t(slots)]; ++i) d.slot_vertices[i] = int32_t(t.Entry(i) & mask);
    const size_t nv = d.vertices.size() / 3;
    d.face_facets.assign(size_t(std::max(face_count, 0)), {});
    d.facet_count = 0;
    d.max_verts = 0;
    for (int f = 0; f < slots; ++f) {
        const int n = int(start[size_t(f) + 1] - start[size_t(f)]);
        if (n == 0) continue;
        d.max_verts = std::max(d.max_verts, n);
        if (n >= 3) ++d.facet_count;
        const int face = d.facet_face[size_t(f)];
        if (face >= 0 && face < face_count) d.face_facets[size_t(face)].push_back(f);
    }
    // The box and the tolerance of a vertex lookup.
    for (int k = 0; k < 3; ++k) {
        d.box[k] = nv ? HUGE_VAL : 0;
        d.box[3 + k] = nv ? -HUGE_VAL : 0;
    }
    for (size_t v = 0; v < nv; ++v)
        for (int k = 0; k < 3; ++k) {
            d.box[k] = std::min(d.box[k], d.vertices[3 * v + k]);
            d.box[3 + k] = std::max(d.box[3 + k], d.vertices[3 * v + k]);
        }
    const double diag = std::sqrt(std::pow(d.box[3] - d.box[0], 2) + std::pow(d.box[4] - d.box[1], 2) +
                                  std::pow(d.box[5] - d.box[2], 2));
    d.lookup_tolerance = std::max(KN_distance_tolerance, 1e-6 * diag);
    d.hash.clear();
    d.has_neighbours = false;
}

const FACET_model_data& FACET_ask_neighbours(const FACET_model_data& d) {
    if (d.has_neighbours) return d;
    const int slots = d.topology->SlotCount();
    const std::vector<uint32_t>& start = d.slot_start;
    const uint32_t entries = start[size_t(slots)];
    const std::vector<int32_t>& verts = d.slot_vertices;
    const size_t nv = d.vertices.size() / 3;
    // Vertex to facets.
    d.vertex_facets_start.assign(nv + 1, 0);
    for (uint32_t i = 0; i < entries; ++i) ++d.vertex_facets_start[size_t(verts[i]) + 1];
    for (size_t v = 0; v < nv; ++v) d.vertex_facets_start[v + 1] += d.vertex_facets_start[v];
    d.vertex_facets.assign(size_t(d.vertex_facets_start[nv]), 0);
    {
        std::vector<int32_t> fill(d.vertex_facets_start.begin(), d.vertex_facets_start.end() - 1);
        for (int f = 0; f < slots; ++f)
            for (uint32_t i = start[size_t(f)]; i < start[size_t(f) + 1]; ++i) d.vertex_facets[size_t(fill[size_t(verts[i])]++)] = f;
    }
    // Facet normals (Newell's).
    std::vector<double> normals(size_t(slots) * 3, 0.0);
    for (int f = 0; f < slots; ++f) {
        const uint32_t s = start[size_t(f)], n = start[size_t(f) + 1] - s;
        double* nf = &normals[3 * size_t(f)];
        for (uint32_t k = 0; k < n; ++k) {
            const double* a = &d.vertices[3 * size_t(verts[s + k])];
            const double* b = &d.vertices[3 * size_t(verts[s + (k + 1) % n])];
            nf[0] += (a[1] - b[1]) * (a[2] + b[2]);
            nf[1] += (a[2] - b[2]) * (a[0] + b[0]);
            nf[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
        const double len = std::sqrt(facet_dot(nf, nf));
        for (int k = 0; k < 3; ++k) nf[k] = len > 0 ? nf[k] / len : 0;
    }
    // Neighbours: the facet around the edge's start that holds the edge the
    // other way round.
    d.adjacent.assign(entries, -1);
    d.adjacent_edge.assign(entries, -1);
    d.edge_convexity.assign(entries, 0);
    bool closed = true, concave = false;
    for (int f = 0; f < slots; ++f) {
        const uint32_t s = start[size_t(f)], n = start[size_t(f) + 1] - s;
        for (uint32_t k = 0; k < n; ++k) {
            const int32_t a = verts[s + k], b = verts[s + (k + 1) % n];
            const uint32_t i = s + k;
            int g = -1, gk = -1;
            if (!d.built_adjacent.empty()) {
                // As the builder set it: the edge there is the one that
                // names this facet, else the one between the same vertices.
                g = d.built_adjacent[i];
                if (g >= 0 && (g >= slots || start[size_t(g)] == start[size_t(g) + 1])) g = -1;
                if (g >= 0) {
                    const uint32_t hs = start[size_t(g)], hn = start[size_t(g) + 1] - hs;
                    for (uint32_t m = 0; m < hn && gk < 0; ++m)
                        if (d.built_adjacent[hs + m] == f) gk = int(m);
                    for (uint32_t m = 0; m < hn && gk < 0; ++m) {
                        const int32_t p = verts[hs + m], q = verts[hs + (m + 1) % hn];
                        if ((p == a && q == b) || (p == b && q == a)) gk = int(m);
                    }
                }
            }
            for (int32_t j = d.vertex_facets_start[size_t(a)];
                 d.built_adjacent.empty() && j < d.vertex_facets_start[size_t(a) + 1] && g < 0; ++j) {
                const int h = d.vertex_facets[size_t(j)];
                if (h == f) continue;
                const uint32_t hs = start[size_t(h)], hn = start[size_t(h) + 1] - hs;
                for (uint32_t m = 0; m < hn; ++m)
                    if (verts[hs + m] == b && verts[hs + (m + 1) % hn] == a) {
                        g = h;
                        gk = int(m);
                        break;
                    }
            }
            if (g < 0) {
                closed = false;
                continue;
            }
            d.adjacent[i] = g;
            d.adjacent_edge[i] = int8_t(gk);
            // Convex where the neighbour's far vertices lie below this
            // facet's plane.
            const double* pa = &d.vertices[3 * size_t(a)];
            double worst = 0, scale = 0;
            const uint32_t gs = start[size_t(g)], gn = start[size_t(g) + 1] - gs;
            for (uint32_t m = 0; m < gn; ++m) {
                const int32_t v = verts[gs + m];
                if (v == a || v == b) continue;
                const double* pv = &d.vertices[3 * size_t(v)];
                const double w[3] = {pv[0] - pa[0], pv[1] - pa[1], pv[2] - pa[2]};
                const double h = facet_dot(w, &normals[3 * size_t(f)]);
                scale = std::max(scale, std::sqrt(facet_dot(w, w)));
                if (std::fabs(h) > std::fabs(worst)) worst = h;
            }
            const double eps = 1e-9 * std::max(scale, 1.0);
            d.edge_convexity[i] = int8_t(worst < -eps ? 1 : worst > eps ? -1 : 0);
            if (worst > eps) concave = true;
        }
    }
    d.convex = slots > 0 && closed && !concave;
    d.has_neighbours = true;
    return d;
}

void FACET_apply_smooth_angle(FACET_model_data& d, double angle) {
    FACET_ask_neighbours(d);
    FACET_topology_data& t = *d.topology;
    const uint32_t hidden = t.HiddenFlag();
    for (int f = 0; f < t.SlotCount(); ++f) {
        double nf[3];
        facet_normal(d, f, nf);
        for (int k = 0; k < t.VertexCount(f); ++k) {
            const uint32_t i = t.Start(f) + uint32_t(k);
            bool hide = false;
            if (angle >= 0 && d.adjacent[i] >= 0) {
                double ng[3];
                facet_normal(d, d.adjacent[i], ng);
                const double c = std::max(-1.0, std::min(1.0, facet_dot(nf, ng)));
                hide = std::acos(c) < angle;
            }
            t.SetEntry(i, hide ? t.Entry(i) | hidden : t.Entry(i) & ~hidden);
        }
    }
}

std::shared_ptr<FACET_model_data> FACET_copy_data(const FACET_model_data& d) {
    auto c = std::make_shared<FACET_model_data>();
    c->single = d.single;
    c->vertices = d.vertices;
    c->normals = d.normals;
    c->params = d.params;
    c->topology = d.topology->Clone();
    c->entry_normal = d.entry_normal;
    c->facet_face = d.facet_face;
    c->built_adjacent = d.built_adjacent;
    return c;
}

namespace {

// A model's data from the kernel's mesh.
std::shared_ptr<FACET_model_data> facet_data_of_mesh(KN::Mesh&& m, bool single, int face_count) {
    auto d = std::make_shared<FACET_model_data>();
    d->single = single;
    d->vertices = std::move(m.nodes);
    d->normals = std::move(m.corner_normals);
    d->params = std::move(m.corner_params);
    if (single) {
        for (auto* v : {&d->vertices, &d->normals, &d->params})
            for (double& x : *v) x = double(float(x));
    }
    const size_t nt = m.triangle_face.size();
    std::vector<int> counts(nt, 3), vertices(3 * nt);
    for (size_t i = 0; i < 3 * nt; ++i) vertices[i] = m.corner_node[size_t(m.triangles[i])];
    d->topology = FACET_make_topology_data(counts, vertices, int(d->vertices.size() / 3));
    d->entry_normal.assign(m.triangles.begin(), m.triangles.end());
    d->facet_face.assign(m.triangle_face.begin(), m.triangle_face.end());
    FACET_derive(*d, face_count);
    return d;
}

KN::MeshParameters facet_mesh_parameters(const Parameters& p) {
    KN::MeshParameters m;
    m.surface_tolerance = p.length_1;
    m.surface_angle = p.angle_1;
    m.edge_tolerance = p.length_2;
    m.edge_angle = p.angle_2;
    m.max_facet_size = p.length_3;
    return m;
}

// Facets the solid into the model's data, names and parameters.
void facet_make(TRX::Facet::FacetTopology& t, const TRX::SolidBody& b, const Parameters& p) {
    const KN::NameTable names = FEAT_ask_body_names(b);
    auto data = facet_data_of_mesh(KN::facets(b.shape, facet_mesh_parameters(p)), p.number_storage == 2,
                                   int(names.faces.size()));
    if (t.smooth_angle >= 0) FACET_apply_smooth_angle(*data, t.smooth_angle);
    t.data = std::move(data);
    t.face_names = names.faces;
    t.parameters = p;
    t.faceted_id = b.shape.Id();
}

}  // namespace

// --- Parameters -------------------------------------------------------------------

void FACET_ask_faceting_parms(Parameters* out) { *out = facet_current(); }

int FACET_set_faceting_parms(const Parameters& p) {
    facet_check_parameters(p);
    facet_current() = p;
    facet_current().flag_3 = p.flag_3 ? 1 : 0;
    return 0;
}

void FACET_ask_parms_of_topology(tag_t model, Parameters* out) { *out = facet_topology(model).parameters; }

// --- Making and keeping models ----------------------------------------------------

tag_t FACET_facet_body(tag_t solid, const char* name, const Parameters& p, int* error) {
    *error = 0;
    TRX::SolidBody* b = facet_solid(solid, error);
    if (!b) return 0;
    try {
        facet_check_parameters(p);
        std::unique_ptr<TRX::Facet::FacetTopology> t(new TRX::Facet::FacetTopology);
        t->solid = solid;
        facet_make(*t, *b, p);
        t->SetName(name ? name : "");
        return OM_add_object(std::move(t), b->OwningPart());
    } catch (const TRX::Error::Exception& e) {
        *error = e.askCode();
        return 0;
    }
}

tag_t FACET_make_model_of_mesh(tag_t part, const char* name, std::vector<double> vertices,
                               const std::vector<int>& triangles, double smooth_angle) {
    const size_t nv = vertices.size() / 3, nt = triangles.size() / 3;
    if (nt == 0) ERROR_raise(__FILE__, __LINE__, FACET_ERR_insufficient, "a model needs facets");
    for (int v : triangles)
        if (v < 0 || size_t(v) >= nv) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_vertex, "Invalid vertex id");
    // A part file keeps finite numbers only: a model that could not be read
    // back is never made.
    for (double x : vertices)
        if (!std::isfinite(x)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a vertex that is not finite");
    auto d = std::make_shared<FACET_model_data>();
    d->vertices = std::move(vertices);
    d->normals.resize(9 * nt);
    d->params.assign(6 * nt, 0.0);
    d->topology = FACET_make_topology_data(std::vector<int>(nt, 3), triangles, int(nv));
    d->entry_normal.resize(3 * nt);
    for (size_t i = 0; i < 3 * nt; ++i) d->entry_normal[i] = int32_t(i);
    d->facet_face.assign(nt, 0);
    for (size_t f = 0; f < nt; ++f) {
        double n[3];
        facet_normal(*d, int(f), n);
        for (int k = 0; k < 3; ++k) std::memcpy(&d->normals[9 * f + 3 * size_t(k)], n, sizeof n);
    }
    FACET_derive(*d, 1);
    std::unique_ptr<TRX::Facet::FacetTopology> t(new TRX::Facet::FacetTopology);
    if (smooth_angle >= 0) FACET_apply_smooth_angle(*d, smooth_angle);
    t->smooth_angle = smooth_angle;
    t->data = std::move(d);
    t->face_names = {"mesh"};
    t->parameters = facet_current();
    t->SetName(name ? name : "");
    return OM_add_object(std::move(t), part);
}

int FACET_refacet_body_with_parms(tag_t model, const Parameters& p) {
    TRX::Facet::FacetTopology& t = facet_topology(model);
    facet_check_parameters(p);
    int error = 0;
    TRX::SolidBody* b = t.solid ? facet_solid(t.solid, &error) : nullptr;
    if (!b) ERROR_raise(__FILE__, __LINE__, 875288, "the model has no solid to facet");
    TRX::Facet::FacetTopology made(t);
    facet_make(made, *b, p);
    OM_note_modify(&t);
    t.data = made.data;
    t.face_names = made.face_names;
    t.parameters = made.parameters;
    t.faceted_id = made.faceted_id;
    return 0;
}

bool FACET_is_topology_out_of_date(tag_t model) {
    TRX::Facet::FacetTopology& t = facet_topology(model);
    if (!t.solid) return false;
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t.solid));
    return !b || b->shape.IsNull() || b->shape.Id() != t.faceted_id;
}

void FACET_ask_dependent_topologys(tag_t solid, int* count, tag_t** models) {
    std::vector<tag_t> found;
    if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(solid))
        for (tag_t m : OM_ask_part_objects(o->OwningPart()))
            if (auto* t = OM_cast<TRX::Facet::FacetTopology>(TAG_ask_pointer_of_tag(m)); t && t->solid == solid)
                found.push_back(m);
    *count = int(found.size());
    *models = static_cast<tag_t*>(SM_alloc(found.size() * sizeof(tag_t)));
    if (!found.empty()) std::memcpy(*models, found.data(), found.size() * sizeof(tag_t));
}

tag_t FACET_ask_definition(tag_t model) {
    const tag_t s = facet_topology(model).solid;
    return TAG_ask_pointer_of_tag(s) ? s : 0;
}

tag_t FACET_is_solid_body_available(tag_t model) {
    const tag_t s = facet_topology(model).solid;
    int error = 0;
    return s && facet_solid(s, &error) ? s : 0;
}

void FACET_disassociate_from_def(tag_t model) {
    TRX::Facet::FacetTopology& t = facet_topology(model);
    if (!t.solid) return;
    OM_note_modify(&t);
    t.solid = 0;
}

void FACET_hide_smooth_edges(tag_t model, double angle) {
    TRX::Facet::FacetTopology& t = facet_topology(model);
    if (!std::isfinite(angle) || angle < 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "smooth-edge angle %g out of range", angle);
    auto data = FACET_copy_data(*t.data);
    FACET_derive(*data, int(t.face_names.size()));
    FACET_apply_smooth_angle(*data, angle);
    OM_note_modify(&t);
    t.smooth_angle = angle;
    t.data = std::move(data);
}

bool FACET_is_topol_convex(tag_t model) { return FACET_ask_neighbours(*facet_topology(model).data).convex; }

// --- Faces ------------------------------------------------------------------------

int FACET_ask_num_faces(tag_t model) { return int(facet_topology(model).face_names.size()); }

int FACET_ask_face_id_of_tag(tag_t model, tag_t face) {
    TRX::Facet::FacetTopology& t = facet_topology(model);
    const tag_t proto = OCC_is_occurrence(face) ? OCC_ask_prototype_of_occ(face) : face;
    if (!t.solid || TOPO_ask_body_of(proto) != t.solid)
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_solid_face, "Invalid solid face tag");
    const std::string name = TOPO_ask_name(proto);
    auto it = std::find(t.face_names.begin(), t.face_names.end(), name);
    return it == t.face_names.end() ? -1 : int(it - t.face_names.begin());
}

tag_t FACET_ask_tag_of_face_id(tag_t model, int face_id) {
    TRX::Facet::FacetTopology& t = facet_topology(model);
    if (face_id < 0 || size_t(face_id) >= t.face_names.size())
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_face_id, "Invalid face id");
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t.solid));
    if (!b) return 0;
    TOPO_outcome out;
    TOPO_reference ref{b->PersistentId(), KN::entity_face, t.face_names[size_t(face_id)]};
    if (TOPO_resolve_reference(b->OwningPart(), ref, &out) != 0 || out.outcome != KN::name_found || out.tags.empty())
        return 0;
    return out.tags[0];
}

namespace {
const std::vector<int>& facet_face_list(tag_t model, int face_id) {
    const FACET_model_data& d = *facet_topology(model).data;
    if (face_id < 0 || size_t(face_id) >= d.face_facets.size())
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_face_id, "Invalid face id");
    return d.face_facets[size_t(face_id)];
}
}  // namespace

int FACET_ask_facets_in_face(tag_t model, int face_id) { return int(facet_face_list(model, face_id).size()); }

int FACET_ask_first_facet_in_face(tag_t model, int face_id) {
    const std::vector<int>& l = facet_face_list(model, face_id);
    return l.empty() ? -1 : l.front();
}

int FACET_ask_next_facet_in_face(tag_t model, int face_id, int facet) {
    const std::vector<int>& l = facet_face_list(model, face_id);
    auto it = std::upper_bound(l.begin(), l.end(), facet);
    return it == l.end() ? -1 : *it;
}

// --- Facets -----------------------------------------------------------------------

const FACET_walk* FACET_find_walk(tag_t tag) {
    // The last answer stands while no stored object changed (a deletion, an
    // undo and a part's close are changes).  Occurrences and other transient
    // objects go without counting as changes: their tags are looked up again.
    FACET_walk& last = facet_last();
    const uint64_t changes = OM_ask_change_count();
    if (tag && tag == last.tag && changes == last.changes && (!last.check_tag || TAG_ask_pointer_of_tag(tag)))
        return last.body ? &last : nullptr;
    const bool occurrence = OCC_is_occurrence(tag);
    const tag_t proto = occurrence ? OCC_ask_prototype_of_occ(tag) : tag;
    TRX::Facet::FacetedBody* body = OM_cast<TRX::Facet::FacetedBody>(TAG_ask_pointer_of_tag(proto));
    FACET_walk w;
    if (body) {
        double f[2];
        PART_ask_bk_scale_factors(tag, f);  // may refuse: nothing is kept then
        w.scale = f[0];
    }
    w.tag = tag;
    w.changes = changes;
    w.body = body;
    w.topology = OM_cast<TRX::Facet::FacetTopology>(body);
    w.check_tag = occurrence || OM_is_transient(tag);
    last = w;
    return body ? &last : nullptr;
}

TRX::Facet::FacetedBody* FACET_ask_body(tag_t tag) {
    const FACET_walk* w = FACET_ask_walk(tag);
    return w ? w->body : nullptr;
}

const FACET_model_data& FACET_ask_data(tag_t model) { return *facet_topology(model).data; }

int FACET_ask_first_facet_id(tag_t model) { return FACET_ask_next_facet_id(model, -1); }

int FACET_ask_next_facet_id(tag_t model, int facet) {
    const FACET_walk* w = FACET_ask_walk(model);
    if (!w) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_model, "Invalid model");
    return FACET_walk_next(*w, facet);
}

int FACET_ask_number_of_non_degenerate_facets(tag_t model) {
    TRX::Facet::FacetedBody* b = FACET_ask_body(model);
    if (!b) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_model, "Invalid model");
    auto* t = OM_cast<TRX::Facet::FacetTopology>(b);
    return t && t->data ? t->data->facet_count : 0;
}

int FACET_ask_max_fct_verts_in_topl(tag_t model) {
    auto* t = OM_cast<TRX::Facet::FacetTopology>(FACET_ask_body(model));
    if (!FACET_ask_body(model)) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_model, "Invalid model");
    return t && t->data ? t->data->max_verts : 0;
}

int FACET_ask_num_vertices_of_facet(tag_t model, int facet) { return FACET_ask_data(model).topology->VertexCount(facet); }

int FACET_ask_vertices_of_facet(tag_t model, int facet, double (*out)[3]) {
    const FACET_model_data& d = FACET_ask_data(model);
    int32_t v[FACET_max_slot_vertices];
    const int n = d.topology->SlotVertices(facet, v);
    for (int k = 0; k < n; ++k) std::memcpy(out[k], &d.vertices[3 * size_t(v[k])], sizeof out[k]);
    return n;
}

int FACET_ask_normals_of_facet(tag_t model, int facet, double (*out)[3]) {
    const FACET_model_data& d = FACET_ask_data(model);
    const int n = d.topology->VertexCount(facet);
    const uint32_t s = d.topology->Start(facet);
    for (int k = 0; k < n; ++k) std::memcpy(out[k], &d.normals[3 * size_t(d.entry_normal[s + uint32_t(k)])], sizeof out[k]);
    return n;
}

int FACET_ask_params_of_facet(tag_t model, int facet, double (*out)[3]) {
    const FACET_model_data& d = FACET_ask_data(model);
    const int n = d.topology->VertexCount(facet);
    const uint32_t s = d.topology->Start(facet);
    for (int k = 0; k < n; ++k) {
        const size_t c = size_t(d.entry_normal[s + uint32_t(k)]);
        out[k][0] = d.params[2 * c];
        out[k][1] = d.params[2 * c + 1];
        out[k][2] = 0;
    }
    return n;
}

bool FACET_is_facet_convex(tag_t model, int facet) {
    // A facet is convex when every turn along its boundary goes the way of
    // its normal.
    const FACET_model_data& d = FACET_ask_data(model);
    double n[3];
    facet_normal(d, facet, n);
    const FACET_topology_data& t = *d.topology;
    const int count = t.VertexCount(facet);
    for (int k = 0; k < count; ++k) {
        const double* a = &d.vertices[3 * size_t(t.VertexAt(facet, k))];
        const double* b = &d.vertices[3 * size_t(t.VertexAt(facet, (k + 1) % count))];
        const double* c = &d.vertices[3 * size_t(t.VertexAt(facet, (k + 2) % count))];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        const double x[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        if (facet_dot(x, n) < -KN_distance_tolerance_sq) return false;
    }
    return true;
}

int FACET_ask_face_id_of_facet(tag_t model, int facet) { return FACET_ask_data(model).facet_face[size_t(facet)]; }

tag_t FACET_ask_solid_face_of_facet(tag_t model, int facet) {
    const int face = FACET_ask_face_id_of_facet(model, facet);
    return face < 0 ? 0 : FACET_ask_tag_of_face_id(model, face);
}

void FACET_ask_facet_plane_eqn(tag_t model, int facet, double normal[3], double* d) {
    const FACET_model_data& m = FACET_ask_data(model);
    facet_normal(m, facet, normal);
    *d = -facet_dot(normal, &m.vertices[3 * size_t(m.topology->VertexAt(facet, 0))]);
}

int FACET_ask_edge_convexity(tag_t model, int facet, int edge) {
    const FACET_model_data& d = FACET_ask_neighbours(FACET_ask_data(model));
    return d.edge_convexity[d.topology->Start(facet) + uint32_t(edge)];
}

int FACET_ask_vertex_convexity(tag_t model, int facet, int vertex) {
    const FACET_model_data& d = FACET_ask_neighbours(FACET_ask_data(model));
    const FACET_topology_data& t = *d.topology;
    const int v = t.VertexAt(facet, vertex);
    bool convex = false, concave = false;
    for (int32_t i = d.vertex_facets_start[size_t(v)]; i < d.vertex_facets_start[size_t(v) + 1]; ++i) {
        const int g = d.vertex_facets[size_t(i)];
        const int n = t.VertexCount(g);
        for (int k = 0; k < n; ++k) {
            if (t.VertexAt(g, k) != v && t.VertexAt(g, (k + 1) % n) != v) continue;
            const int c = d.edge_convexity[t.Start(g) + uint32_t(k)];
            convex |= c > 0;
            concave |= c < 0;
        }
    }
    return convex && concave ? 2 : convex ? 1 : concave ? -1 : 0;
}

bool FACET_ask_facet_at_edge(tag_t model, int facet, int edge, int* adjacent) {
    const FACET_model_data& d = FACET_ask_neighbours(FACET_ask_data(model));
    const int32_t g = d.adjacent[d.topology->Start(facet) + uint32_t(edge)];
    if (g < 0) return false;
    *adjacent = g;
    return true;
}

bool FACET_identify_common_edge(tag_t model, int facet, int adjacent, int* edge_in_facet, int* edge_in_adjacent) {
    const FACET_model_data& d = FACET_ask_neighbours(FACET_ask_data(model));
    const uint32_t s = d.topology->Start(facet);
    for (int k = 0; k < d.topology->VertexCount(facet); ++k)
        if (d.adjacent[s + uint32_t(k)] == adjacent) {
            *edge_in_facet = k;
            *edge_in_adjacent = d.adjacent_edge[s + uint32_t(k)];
            return true;
        }
    return false;
}

TRX::Facet::FacetedBody* FACET_ask_model_of_topol(tag_t model) {
    TRX::Facet::FacetedBody* b = FACET_ask_body(model);
    if (!b) ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_model, "Invalid model");
    return b;
}

namespace {
// The vertex of the data within its lookup tolerance of a point, -1 none.
int facet_find_vertex(const FACET_model_data& d, const double point[3]) {
    const size_t nv = d.vertices.size() / 3;
    if (nv == 0) return -1;
    // Cells of at least the tolerance: a vertex within it of the point is in
    // one of the 27 cells around the point's.
    const double tol = d.lookup_tolerance;
    double cell = tol * 2;
    for (int k = 0; k < 3; ++k) cell = std::max(cell, (d.box[3 + k] - d.box[k]) / std::cbrt(double(nv) + 1));
    auto coord = [&](double x, int k) {
        return int64_t(std::floor((std::min(std::max(x, d.box[k] - cell), d.box[3 + k] + cell) - d.box[k]) / cell)) + 1;
    };
    auto key = [](int64_t i, int64_t j, int64_t k) { return uint64_t(i) << 42 | uint64_t(j) << 21 | uint64_t(k); };
    if (d.hash.empty()) {
        d.hash.reserve(nv);
        for (size_t v = 0; v < nv; ++v) {
            const double* p = &d.vertices[3 * v];
            d.hash[key(coord(p[0], 0), coord(p[1], 1), coord(p[2], 2))].push_back(int(v));
        }
    }
    const int64_t c[3] = {coord(point[0], 0), coord(point[1], 1), coord(point[2], 2)};
    int best = -1;
    double best_d = tol * tol;
    for (int64_t i = c[0] - 1; i <= c[0] + 1; ++i)
        for (int64_t j = c[1] - 1; j <= c[1] + 1; ++j)
            for (int64_t k = c[2] - 1; k <= c[2] + 1; ++k) {
                auto it = d.hash.find(key(i, j, k));
                if (it == d.hash.end()) continue;
                for (int v : it->second) {
                    const double* p = &d.vertices[3 * size_t(v)];
                    const double w[3] = {p[0] - point[0], p[1] - point[1], p[2] - point[2]};
                    const double dd = facet_dot(w, w);
                    if (dd <= best_d) {
                        best_d = dd;
                        best = v;
                    }
                }
            }
    return best;
}
}  // namespace

int FACET_ask_vertex_index(TRX::Facet::FacetedBody* model, const double point[3], bool add) {
    auto* t = OM_cast<TRX::Facet::FacetTopology>(model);
    if (!t || !t->data) return -1;
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2])) return -1;
    const FACET_model_data& d = *t->data;
    const int found = facet_find_vertex(d, point);
    // A new point becomes a pending vertex, which the next facet added
    // takes in when it uses it.
    if (found >= 0 || !add) return found;
    const size_t nv = d.vertices.size() / 3;
    const double tol_sq = d.lookup_tolerance * d.lookup_tolerance;
    std::vector<double>& pending = t->pending_vertices;
    for (size_t k = 0; k < pending.size() / 3; ++k) {
        const double w[3] = {pending[3 * k] - point[0], pending[3 * k + 1] - point[1], pending[3 * k + 2] - point[2]};
        if (facet_dot(w, w) <= std::max(tol_sq, KN_distance_tolerance_sq)) return int(nv + k);
    }
    if (nv + pending.size() / 3 >= size_t(0x3FFFFFFF))
        ERROR_raise(__FILE__, __LINE__, FACET_ERR_invalid_vertex, "Invalid vertex id");
    pending.insert(pending.end(), point, point + 3);
    return int(nv + pending.size() / 3 - 1);
}

// --- Faceted objects that hold a face ---------------------------------------------

bool FACET_ask_face_of_object(tag_t object, TOPO_entity* out) {
    auto* f = OM_cast<TRX::Facet::FacetFace>(TAG_ask_pointer_of_tag(object));
    if (!f || f->face_name.empty()) return false;
    TOPO_outcome found;
    if (TOPO_resolve_reference(f->OwningPart(), {f->body_pid, KN::entity_face, f->face_name}, &found) != 0 ||
        found.outcome != KN::name_found || found.tags.empty())
        return false;
    return TOPO_ask_face(found.tags[0], out);
}

// --- Test controls ----------------------------------------------------------------

unsigned HOST_TEST_make_faceted_face(unsigned face, unsigned part) {
    std::unique_ptr<TRX::Facet::FacetFace> o(new TRX::Facet::FacetFace);
    o->subtype = FACET_face_subtype;
    TOPO_reference ref;
    if (face && TOPO_ask_reference(face, &ref)) {
        o->body_pid = ref.body_pid;
        o->face_name = ref.name;
        part = TAG_ask_pointer_of_tag(face)->OwningPart();
    }
    return OM_add_object(std::move(o), part);
}

void HOST_TEST_empty_facet_slot(unsigned model, int facet) {
    TRX::Facet::FacetTopology& t = facet_topology(model);
    const FACET_topology_data& old = *t.data->topology;
    std::vector<int> counts, vertices;
    std::vector<int32_t> normals;
    for (int f = 0; f < old.SlotCount(); ++f) {
        counts.push_back(f == facet ? 0 : old.VertexCount(f));
        if (f == facet) continue;
        for (int k = 0; k < old.VertexCount(f); ++k) {
            vertices.push_back(old.VertexAt(f, k));
            normals.push_back(t.data->entry_normal[old.Start(f) + uint32_t(k)]);
        }
    }
    auto data = FACET_copy_data(*t.data);
    data->topology = FACET_make_topology_data(counts, vertices, int(data->vertices.size() / 3));
    data->entry_normal = normals;
    FACET_derive(*data, int(t.face_names.size()));
    OM_note_modify(&t);
    t.data = std::move(data);
}
