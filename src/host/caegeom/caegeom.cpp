// The CAE geometry of FEM parts (see caegeom.h).
#include "host/caegeom/caegeom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/kernel/storage.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"

namespace {

using TRX::CAEGEOM_body;
using TRX::CAEGEOM_entity;

template <class T>
T* caegeom_as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

template <class T>
T* caegeom_checked(tag_t tag, const char* what) {
    T* o = caegeom_as<T>(tag);
    if (!o) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no %s", tag, what);
    return o;
}

const char* caegeom_class_of(KN::EntityKind kind) {
    return kind == KN::entity_face ? "CAEGEOM_face" : kind == KN::entity_edge ? "CAEGEOM_edge" : "CAEGEOM_vertex";
}

const std::vector<std::string>& caegeom_names_of(const CAEGEOM_body& b, KN::EntityKind kind) {
    return kind == KN::entity_face ? b.names.faces : kind == KN::entity_edge ? b.names.edges : b.names.vertices;
}

KN::EntityKind caegeom_kind_of(const CAEGEOM_entity& e) {
    switch (e.EntitySubtype()) {
        case CAEGEOM_face_subtype: return KN::entity_face;
        case CAEGEOM_edge_subtype: return KN::entity_edge;
        default: return KN::entity_vertex;
    }
}

void caegeom_write_entity(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& e = static_cast<const CAEGEOM_entity&>(o);
    out.PutRef(e.body);
    out.PutString(e.name);
}
template <class T>
std::unique_ptr<TRX::OM::Object> caegeom_read_entity(PART_STORE::Reader& in) {
    std::unique_ptr<T> e(new T);
    e->body_pid = in.GetRef();
    e->name = in.GetString();
    return e;
}
void caegeom_resolve_entity(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& e = static_cast<CAEGEOM_entity&>(o);
    e.body = pids.TagOf(e.body_pid);
    e.body_pid = 0;
}

const bool caegeom_registered = [] {
    PART_STORE::RegisterClass(
        "CAEGEOM_body",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& b = static_cast<const CAEGEOM_body&>(o);
            out.PutString(b.source);
            TOPO_put_reference(out, b.design);
            out.PutString(b.shape.IsNull() ? std::string() : KN::write_body(b.shape));
            out.PutString(KN::write_names(b.names));
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<CAEGEOM_body> b(new CAEGEOM_body);
            b->source = in.GetString();
            b->design = TOPO_get_reference(in);
            std::string shape = in.GetString();
            std::string names = in.GetString();
            // The kernel's readers check what they are given (KN_ERR_bad_data).
            if (!shape.empty()) b->shape = KN::read_body(shape);
            b->names = KN::read_names(names);
            return b;
        });
    PART_STORE::RegisterClass("CAEGEOM_face", caegeom_write_entity, caegeom_read_entity<TRX::CAEGEOM_face>,
                              caegeom_resolve_entity);
    PART_STORE::RegisterClass(
        "CAEGEOM_composite",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& c = static_cast<const TRX::CAEGEOM_composite&>(o);
            out.PutRef(c.body);
            out.PutI32(static_cast<int32_t>(c.members.size()));
            for (const std::string& m : c.members) out.PutString(m);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CAEGEOM_composite> c(new TRX::CAEGEOM_composite);
            c->body_pid = in.GetRef();
            // Each name read takes bytes of the payload: a count past its end
            // ends in the store's "corrupt".
            const int n = in.GetI32();
            for (int i = 0; i < n; ++i) c->members.push_back(in.GetString());
            return c;
        },
        caegeom_resolve_entity);
    PART_STORE::RegisterClass("CAEGEOM_edge", caegeom_write_entity, caegeom_read_entity<TRX::CAEGEOM_edge>,
                              caegeom_resolve_entity);
    PART_STORE::RegisterClass("CAEGEOM_vertex", caegeom_write_entity, caegeom_read_entity<TRX::CAEGEOM_vertex>,
                              caegeom_resolve_entity);
    return true;
}();

// The design body of a CAE body now (0 when its part is not loaded or the
// body is gone or has no solid).
tag_t caegeom_design_body(const CAEGEOM_body& b) {
    tag_t part = PART__ask_cae_link_part(b.OwningPart(), b.source.c_str());
    if (part == 0) return 0;
    TOPO_outcome out;
    if (TOPO_resolve_reference(part, b.design, &out) != 0 || out.outcome != KN::name_found || out.tags.empty())
        return 0;
    return out.tags[0];
}

// The entity objects of a body by name, per kind.
using caegeom_index = std::map<std::string, tag_t>;

// Composites are not found by name: `composites` (when given) gets them.
void caegeom_collect(const CAEGEOM_body& b, caegeom_index objects[3],
                     std::vector<TRX::CAEGEOM_composite*>* composites = nullptr) {
    for (tag_t t : OM_ask_part_objects(b.OwningPart())) {
        CAEGEOM_entity* e = caegeom_as<CAEGEOM_entity>(t);
        if (!e || e->body != b.Tag()) continue;
        if (auto* c = OM_cast<TRX::CAEGEOM_composite>(e)) {
            if (composites) composites->push_back(c);
            continue;
        }
        objects[caegeom_kind_of(*e) - 1][e->name] = t;
    }
}

// The indices of a composite's faces in its body's solid now, cached
// against the solid: none while any of its faces' names is gone (the
// composite is then gone as a whole, never a part of itself).
const std::vector<int>& caegeom_member_indices(const TRX::CAEGEOM_composite& c, const CAEGEOM_body& b) {
    if (c.shape_id != b.shape.Id()) {
        c.indices.clear();
        for (const std::string& m : c.members) {
            KN::Lookup l = KN::resolve(b.names, KN::entity_face, m);
            if (l.outcome != KN::name_found || l.indices.empty()) {
                c.indices.clear();
                break;
            }
            if (std::find(c.indices.begin(), c.indices.end(), l.indices[0]) == c.indices.end())
                c.indices.push_back(l.indices[0]);
        }
        c.index = c.indices.empty() ? -1 : c.indices[0];
        c.shape_id = b.shape.Id();
    }
    return c.indices;
}

// The objects of a body's entities of one kind by index, composites
// applied: a member face answers its composite; an edge or vertex whose
// faces all lie in one composite answers `inner` (the composite, or 0).
std::vector<tag_t> caegeom_lookup(const CAEGEOM_body& b, KN::EntityKind kind, bool inner_to_composite) {
    const std::vector<std::string>& names = caegeom_names_of(b, kind);
    caegeom_index objects[3];
    std::vector<TRX::CAEGEOM_composite*> composites;
    caegeom_collect(b, objects, &composites);
    std::vector<tag_t> out(names.size(), 0);
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = objects[kind - 1].find(names[i]);
        if (it != objects[kind - 1].end()) out[i] = it->second;
    }
    if (composites.empty() || b.shape.IsNull()) return out;
    const KN::Topology t = KN::topology(b.shape);
    std::vector<tag_t> face_owner(static_cast<size_t>(KN::face_count(t)), 0);
    for (const TRX::CAEGEOM_composite* c : composites)
        for (int f : caegeom_member_indices(*c, b))
            if (f >= 0 && static_cast<size_t>(f) < face_owner.size() && !face_owner[static_cast<size_t>(f)])
                face_owner[static_cast<size_t>(f)] = c->Tag();
    if (kind == KN::entity_face) {
        for (size_t i = 0; i < out.size() && i < face_owner.size(); ++i)
            if (face_owner[i]) out[i] = face_owner[i];
        return out;
    }
    // The composite every face of an edge lies in (0: none, or several).
    auto edge_owner = [&](int e) -> tag_t {
        tag_t owner = 0;
        for (int f : KN::edge_faces(t, e)) {
            const tag_t o = face_owner[static_cast<size_t>(f)];
            if (!o || (owner && o != owner)) return 0;
            owner = o;
        }
        return owner;
    };
    for (size_t i = 0; i < out.size(); ++i) {
        tag_t owner = 0;
        if (kind == KN::entity_edge) {
            owner = edge_owner(static_cast<int>(i));
        } else {
            const std::vector<int> edges = KN::vertex_edges(t, static_cast<int>(i));
            for (size_t k = 0; k < edges.size(); ++k) {
                const tag_t o = edge_owner(edges[k]);
                if (!o || (owner && o != owner)) {
                    owner = 0;
                    break;
                }
                owner = o;
            }
        }
        if (owner) out[i] = inner_to_composite ? owner : 0;
    }
    return out;
}

// Gives every name of the body an object.
void caegeom_make_entities(CAEGEOM_body& b) {
    caegeom_index objects[3];
    caegeom_collect(b, objects);
    for (KN::EntityKind kind : {KN::entity_face, KN::entity_edge, KN::entity_vertex}) {
        for (const std::string& name : caegeom_names_of(b, kind)) {
            if (objects[kind - 1].count(name)) continue;
            CAEGEOM_entity* e = nullptr;
            if (kind == KN::entity_face)
                e = OM_create<TRX::CAEGEOM_face>(b.OwningPart());
            else if (kind == KN::entity_edge)
                e = OM_create<TRX::CAEGEOM_edge>(b.OwningPart());
            else
                e = OM_create<TRX::CAEGEOM_vertex>(b.OwningPart());
            e->body = b.Tag();
            e->name = name;
            objects[kind - 1][name] = e->Tag();
        }
    }
}

// The names of a design body, its edges and vertices named too.
KN::NameTable caegeom_names_of_design(const TRX::SolidBody& s) {
    KN::NameTable names = FEAT_ask_body_names(s);
    if (names.edges.size() != static_cast<size_t>(KN::edge_count(s.shape)) || names.vertices.empty())
        KN::name_edges(s.shape, &names);
    return names;
}

// Takes the design body's solid when it has a new one.
CAEGEOM_body& caegeom_sync(CAEGEOM_body& b) {
    tag_t design = caegeom_design_body(b);
    const TRX::SolidBody* s = caegeom_as<TRX::SolidBody>(design);
    if (s && !s->shape.IsNull() && (b.shape.IsNull() || s->shape.Id() != b.shape.Id())) {
        OM_note_modify(&b);
        b.shape = s->shape;
        b.names = caegeom_names_of_design(*s);
        caegeom_make_entities(b);
    }
    return b;
}

CAEGEOM_body& caegeom_body(tag_t tag) { return caegeom_sync(*caegeom_checked<CAEGEOM_body>(tag, "CAE body")); }

void caegeom_put(const std::vector<tag_t>& tags, int* count, tag_t** array) { CAEGEOM_hand_out(tags, count, array); }

// The objects of the entities given by index, in that order, each once
// (a composite stands for all its faces), without those that have none.
std::vector<tag_t> caegeom_objects(const CAEGEOM_body& b, KN::EntityKind kind, const std::vector<int>& indices,
                                   tag_t except = 0) {
    const std::vector<tag_t> all = caegeom_lookup(b, kind, false);
    std::vector<tag_t> out;
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= all.size()) continue;
        const tag_t t = all[static_cast<size_t>(i)];
        if (t && t != except && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// Each index once, in first-seen order, of all the lists.
std::vector<int> caegeom_union(const std::vector<std::vector<int>>& lists) {
    std::vector<int> out;
    for (const auto& l : lists)
        for (int i : l)
            if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    return out;
}

// The edges of a face object: of every face it stands for.
std::vector<int> caegeom_face_edges(const CAEGEOM_ref& r) {
    std::vector<std::vector<int>> lists;
    for (int f : r.indices) lists.push_back(KN::face_edges(r.topology, f));
    return caegeom_union(lists);
}

std::vector<int> caegeom_all(int n) {
    std::vector<int> v(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
    return v;
}

void caegeom_copy3(const double* from, double* to) { std::memcpy(to, from, 3 * sizeof(double)); }

// The edge's curve and its range.
struct caegeom_edge_curve {
    KN::Curve curve;
    KN::Range range;
};
caegeom_edge_curve caegeom_curve_of(tag_t edge) {
    CAEGEOM_ref r = CAEGEOM_ask_ref(edge);
    if (r.kind != KN::entity_edge) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no CAE edge", edge);
    caegeom_edge_curve c;
    c.curve = KN::edge_curve(r.topology, r.index);
    c.range = KN::ask_range(c.curve);
    return c;
}

CAEGEOM_ref caegeom_ref_of_kind(tag_t tag, KN::EntityKind kind) {
    CAEGEOM_ref r = CAEGEOM_ask_ref(tag);
    if (r.kind != kind)
        ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no %s", tag, caegeom_class_of(kind));
    return r;
}

}  // namespace

void CAEGEOM_make_bodies(tag_t fem, const char* source, const std::vector<tag_t>& design_bodies) {
    for (tag_t d : design_bodies) {
        const TRX::SolidBody* s = caegeom_as<TRX::SolidBody>(d);
        if (!s || s->shape.IsNull())
            ERROR_raise(__FILE__, __LINE__, FEAT_ERR_no_kernel_body, "body %u has no solid", d);
    }
    for (tag_t d : design_bodies) {
        const TRX::SolidBody* s = caegeom_as<TRX::SolidBody>(d);
        CAEGEOM_body* b = OM_create<CAEGEOM_body>(fem);
        b->source = source;
        TOPO_ask_reference(d, &b->design);
        b->shape = s->shape;
        b->names = caegeom_names_of_design(*s);
        caegeom_make_entities(*b);
    }
}

std::vector<tag_t> CAEGEOM_ask_solid_bodies(tag_t part) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part)) {
        const TRX::SolidBody* s = caegeom_as<TRX::SolidBody>(t);
        if (s && !s->shape.IsNull() && s->shape.Kind() == KN::body_solid) out.push_back(t);
    }
    return out;
}

CAEGEOM_ref CAEGEOM_ask_ref(tag_t object) {
    CAEGEOM_ref r;
    if (CAEGEOM_body* b = caegeom_as<CAEGEOM_body>(object)) {
        r.body = &caegeom_sync(*b);
        if (r.body->shape.IsNull()) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_gone, "CAE body %u has no solid", object);
        r.topology = KN::topology(r.body->shape);
        return r;
    }
    const CAEGEOM_entity* e = caegeom_checked<CAEGEOM_entity>(object, "CAE geometry");
    r.body = &caegeom_body(e->body);
    r.kind = caegeom_kind_of(*e);
    if (r.body->shape.IsNull()) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_gone, "CAE body %u has no solid", e->body);
    if (const auto* c = OM_cast<TRX::CAEGEOM_composite>(e)) {
        r.indices = caegeom_member_indices(*c, *r.body);
        if (r.indices.empty())
            ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_gone, "a face of composite %u is not in its body now", object);
        r.topology = KN::topology(r.body->shape);
        r.index = r.indices[0];
        return r;
    }
    if (e->shape_id != r.body->shape.Id()) {
        KN::Lookup l = KN::resolve(r.body->names, r.kind, e->name);
        e->index = l.outcome == KN::name_found && !l.indices.empty() ? l.indices[0] : -1;
        e->shape_id = r.body->shape.Id();
    }
    if (e->index < 0) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_gone, "%s is not in its body now", e->name.c_str());
    r.topology = KN::topology(r.body->shape);
    r.index = e->index;
    if (r.kind == KN::entity_face) r.indices = {r.index};
    return r;
}

KN::Entity CAEGEOM_ask_entity(tag_t object) {
    CAEGEOM_ref r = CAEGEOM_ask_ref(object);
    KN::Entity e;
    e.topology = r.topology;
    e.kind = r.kind;
    e.index = r.index;
    return e;
}

tag_t CAEGEOM_ask_object(const TRX::CAEGEOM_body& body, KN::EntityKind kind, int index) {
    const std::vector<std::string>& names = caegeom_names_of(body, kind);
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return 0;
    return caegeom_lookup(body, kind, false)[static_cast<size_t>(index)];
}

std::vector<tag_t> CAEGEOM_ask_objects(const TRX::CAEGEOM_body& body, KN::EntityKind kind) {
    return caegeom_lookup(body, kind, false);
}

std::vector<tag_t> CAEGEOM_ask_places(const TRX::CAEGEOM_body& body, KN::EntityKind kind) {
    return caegeom_lookup(body, kind, true);
}

TRX::CAEGEOM_body& CAEGEOM_ask_body(tag_t body) { return caegeom_body(body); }

std::vector<TRX::CAEGEOM_composite*> CAEGEOM_ask_composites(const TRX::CAEGEOM_body& body) {
    caegeom_index objects[3];
    std::vector<TRX::CAEGEOM_composite*> out;
    caegeom_collect(body, objects, &out);
    return out;
}

int SF_entity_ask_solid_type(tag_t body) {
    const CAEGEOM_body* b = caegeom_as<CAEGEOM_body>(body);
    if (!b) return 0;
    return CAEAPP_ask_body_type(body);
}

void CAEOBJ_status_ask_caegeom_bodies(tag_t fem, int* count, tag_t** bodies) {
    if (fem == 0) fem = CONTEXT_ask_work_part();
    std::vector<tag_t> out;
    if (PART_is_fem_part(fem))
        for (tag_t t : OM_ask_part_objects(fem))
            if (CAEGEOM_body* b = caegeom_as<CAEGEOM_body>(t)) {
                caegeom_sync(*b);
                out.push_back(t);
            }
    caegeom_put(out, count, bodies);
}

int CAEAPP_ask_body_type(tag_t body) {
    const CAEGEOM_body& b = caegeom_body(body);
    return b.shape.IsNull() ? 0 : b.shape.Kind() == KN::body_solid ? 1 : 2;
}

void CAEAPP_body_ask_cae_edges(tag_t body, int* count, tag_t** edges) {
    CAEGEOM_ref r = caegeom_ref_of_kind(body, KN::entity_body);
    caegeom_put(caegeom_objects(*r.body, KN::entity_edge, caegeom_all(KN::edge_count(r.topology))), count, edges);
}

void CAEAPP_body_ask_cae_faces(tag_t body, int* count, tag_t** faces) {
    CAEGEOM_ref r = caegeom_ref_of_kind(body, KN::entity_body);
    caegeom_put(caegeom_objects(*r.body, KN::entity_face, caegeom_all(KN::face_count(r.topology))), count, faces);
}

double SFUTIL_body_ask_volume_and_centroid(tag_t body, double centroid[3]) {
    CAEGEOM_ref r = caegeom_ref_of_kind(body, KN::entity_body);
    KN::MassProps m = KN::mass_props(r.body->shape);
    caegeom_copy3(m.centre, centroid);
    return m.volume;
}

void SFUTIL_ask_bounding_box(tag_t object, double box[6]) {
    const CAEGEOM_ref r = CAEGEOM_ask_ref(object);
    if (r.indices.size() < 2) {
        KN::box(CAEGEOM_ask_entity(object), nullptr, true, box);
        return;
    }
    // A composite: the box of its faces' boxes.
    for (size_t i = 0; i < r.indices.size(); ++i) {
        KN::Entity e;
        e.topology = r.topology;
        e.kind = KN::entity_face;
        e.index = r.indices[i];
        double b[6];
        KN::box(e, nullptr, true, b);
        for (int k = 0; k < 3; ++k) {
            box[k] = i == 0 ? b[k] : std::min(box[k], b[k]);
            box[3 + k] = i == 0 ? b[3 + k] : std::max(box[3 + k], b[3 + k]);
        }
    }
}

void CAEAPP_body_ask_base_body(tag_t cae_body, tag_t* design_body) {
    *design_body = caegeom_design_body(caegeom_body(cae_body));
}

tag_t CAEAPP_body_ask_cae_body(tag_t design_body) {
    TOPO_reference ref;
    if (!caegeom_as<TRX::SolidBody>(design_body) || !TOPO_ask_reference(design_body, &ref)) {
        if (!TAG_ask_pointer_of_tag(design_body))
            ERROR_raise(__FILE__, __LINE__, OM_ERR_deleted_tag, "tag %u is deleted", design_body);
        ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no body", design_body);
    }
    for (int i = 0; i < PART_ask_num_parts(); ++i) {
        tag_t part = PART_ask_nth_part(i);
        if (!PART_is_fem_part(part)) continue;
        for (tag_t t : OM_ask_part_objects(part))
            if (CAEGEOM_body* b = caegeom_as<CAEGEOM_body>(t); b && b->design.body_pid == ref.body_pid &&
                                                                  caegeom_design_body(*b) == design_body)
                return t;
    }
    return 0;
}

void CAEAPP_face_ask_cae_edges(tag_t face, int* count, tag_t** edges) {
    CAEGEOM_ref r = caegeom_ref_of_kind(face, KN::entity_face);
    caegeom_put(caegeom_objects(*r.body, KN::entity_edge, caegeom_face_edges(r)), count, edges);
}

void CAEAPP_face_ask_cae_body(tag_t face, tag_t* body) { *body = caegeom_ref_of_kind(face, KN::entity_face).body->Tag(); }

double SFUTIL_face_ask_area(tag_t face) {
    CAEGEOM_ref r = caegeom_ref_of_kind(face, KN::entity_face);
    double area = 0;
    for (int f : r.indices) area += KN::face_area(r.topology, f);
    return area;
}

void CAEAPP_face_ask_adj_cae_faces(tag_t face, int* count, tag_t** faces) {
    CAEGEOM_ref r = caegeom_ref_of_kind(face, KN::entity_face);
    std::vector<int> adjacent;
    for (int e : caegeom_face_edges(r))
        for (int f : KN::edge_faces(r.topology, e))
            if (std::find(r.indices.begin(), r.indices.end(), f) == r.indices.end() &&
                std::find(adjacent.begin(), adjacent.end(), f) == adjacent.end())
                adjacent.push_back(f);
    caegeom_put(caegeom_objects(*r.body, KN::entity_face, adjacent, face), count, faces);
}

void SFUTIL_face_closest_pt(tag_t face, int option, const TRX::Math::Point3& point, double closest[3], double uv[2],
                            double normal[3], double distance[1], int where[1], double tolerance) {
    CAEGEOM_ref r = caegeom_ref_of_kind(face, KN::entity_face);
    const double p[3] = {point.x, point.y, point.z};
    // A composite: the closest of its faces' closest points.
    KN::FaceClosest c{};
    for (size_t i = 0; i < r.indices.size(); ++i) {
        KN::FaceClosest k = KN::face_closest_point(r.topology, r.indices[i], p, option == 0, tolerance);
        if (i == 0 || k.distance < c.distance) c = k;
    }
    caegeom_copy3(c.point, closest);
    uv[0] = c.uv[0];
    uv[1] = c.uv[1];
    caegeom_copy3(c.normal, normal);
    distance[0] = c.distance;
    where[0] = c.where;
}

void SFUTIL_face_ask_xyz_from_uv(tag_t face, const double uv[2], double point[3]) {
    CAEGEOM_ref r = caegeom_ref_of_kind(face, KN::entity_face);
    double out[36];
    KN::face_evaluate(r.topology, r.index, uv[0], uv[1], 0, out);
    caegeom_copy3(out, point);
}

void CAEAPP_edge_ask_cae_faces(tag_t edge, int* count, tag_t** faces) {
    CAEGEOM_ref r = caegeom_ref_of_kind(edge, KN::entity_edge);
    caegeom_put(caegeom_objects(*r.body, KN::entity_face, KN::edge_faces(r.topology, r.index)), count, faces);
}

void CAEAPP_edge_ask_cae_body(tag_t edge, tag_t* body) { *body = caegeom_ref_of_kind(edge, KN::entity_edge).body->Tag(); }

double SFUTIL_edge_ask_length(tag_t edge) {
    caegeom_edge_curve c = caegeom_curve_of(edge);
    return std::fabs(KN::length(c.curve, c.range.start, c.range.end));
}

void SFUTIL_edge_project(tag_t edge, const TRX::Math::Point3& point, TRX::Math::Point3* closest, double* parameter,
                         int* status) {
    caegeom_edge_curve c = caegeom_curve_of(edge);
    const double p[3] = {point.x, point.y, point.z};
    KN::Closest k = KN::closest_point(c.curve, p);
    *closest = {k.point[0], k.point[1], k.point[2]};
    if (parameter) {
        double whole = KN::length(c.curve, c.range.start, c.range.end);
        *parameter = whole > 0 ? KN::length(c.curve, c.range.start, k.parameter) / whole : 0.0;
    }
    if (status) *status = 0;
}

void SFUTIL_edge_get_XYZ_from_length_param(tag_t edge, double parameter, double point[3]) {
    if (!std::isfinite(parameter)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "length parameter");
    caegeom_edge_curve c = caegeom_curve_of(edge);
    double whole = KN::length(c.curve, c.range.start, c.range.end);
    double t = KN::parameter_at_length(c.curve, c.range.start, parameter * whole);
    KN::evaluate(c.curve, t, 0, point);
}

namespace {
// The n + 1 points at equal lengths along the curve over its range.
void caegeom_points_at_equal_lengths(const caegeom_edge_curve& c, const std::function<int(double length)>& pieces,
                                     std::vector<double>* xyz) {
    const double length = std::fabs(KN::length(c.curve, c.range.start, c.range.end));
    const int n = pieces(length);
    if (n < 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "pieces %d", n);
    const double step = length / n;
    xyz->reserve(xyz->size() + 3 * (static_cast<size_t>(n) + 1));
    double t = c.range.start, p[3];
    for (int k = 0; k <= n; ++k) {
        // Each piece measured from the last point; the end is the end.
        if (k == n)
            t = c.range.end;
        else if (k > 0)
            t = KN::parameter_at_length(c.curve, t, step);
        KN::evaluate(c.curve, t, 0, p);
        xyz->insert(xyz->end(), p, p + 3);
    }
}
}  // namespace

void SFUTIL_edge_points_at_equal_lengths(tag_t edge, const std::function<int(double length)>& pieces,
                                         std::vector<double>* xyz) {
    caegeom_points_at_equal_lengths(caegeom_curve_of(edge), pieces, xyz);
}

void SFUTIL_curve_points_at_equal_lengths(tag_t curve, const std::function<int(double length)>& pieces,
                                          std::vector<double>* xyz) {
    caegeom_edge_curve c;
    c.curve = CURVE_ask_kernel_curve(curve);
    c.range = KN::ask_range(c.curve);
    caegeom_points_at_equal_lengths(c, pieces, xyz);
}

void CAEAPP_edge_ask_adj_cae_edges(tag_t edge, int* count, tag_t** edges) {
    CAEGEOM_ref r = caegeom_ref_of_kind(edge, KN::entity_edge);
    std::vector<int> adjacent;
    for (int v : KN::edge_vertices(r.topology, r.index))
        for (int e : KN::vertex_edges(r.topology, v))
            if (e != r.index && std::find(adjacent.begin(), adjacent.end(), e) == adjacent.end()) adjacent.push_back(e);
    caegeom_put(caegeom_objects(*r.body, KN::entity_edge, adjacent), count, edges);
}

void SFUTIL_edge_ask_endpts(tag_t edge, double start[3], double end[3], double start_tangent[3],
                            double end_tangent[3]) {
    caegeom_edge_curve c = caegeom_curve_of(edge);
    const double ts[2] = {c.range.start, c.range.end};
    double* points[2] = {start, end};
    double* tangents[2] = {start_tangent, end_tangent};
    for (int i = 0; i < 2; ++i) {
        double d[6];
        KN::evaluate(c.curve, ts[i], 1, d);
        caegeom_copy3(d, points[i]);
        double n = std::sqrt(d[3] * d[3] + d[4] * d[4] + d[5] * d[5]);
        for (int k = 0; k < 3; ++k) tangents[i][k] = n > 0 ? d[3 + k] / n : 0.0;
    }
}

namespace {
// A CAE geometry object, or a body, face or edge of a design part.
KN::Entity caegeom_any_entity(tag_t object) {
    if (caegeom_as<CAEGEOM_body>(object) || caegeom_as<CAEGEOM_entity>(object)) return CAEGEOM_ask_entity(object);
    TOPO_entity t;
    KN::Entity e;
    if (TOPO_ask_face(object, &t) || TOPO_ask_edge(object, &t)) {
        e.topology = t.topology;
        e.kind = caegeom_as<TRX::SolidFace>(object) ? KN::entity_face : KN::entity_edge;
        e.index = t.index;
        return e;
    }
    if (caegeom_as<TRX::SolidBody>(object)) return KN::body_entity(FEAT_ask_body_shape(object));
    if (!TAG_ask_pointer_of_tag(object)) ERROR_raise(__FILE__, __LINE__, OM_ERR_deleted_tag, "tag %u is deleted", object);
    ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u has no geometry to measure", object);
}
}  // namespace

int SFUTIL_find_minimum_distance(tag_t first, tag_t second, double* distance, double on_first[3],
                                 double on_second[3]) {
    KN::Entity a = caegeom_any_entity(first);
    KN::Entity b = caegeom_any_entity(second);
    *distance = KN::min_distance(a, b, on_first, on_second);
    return 0;
}

int SFUTIL_ask_closest_point(const double point[3], tag_t object, double closest[3], double* distance) {
    KN::Entity a = caegeom_any_entity(object);
    KN::Entity p;
    p.kind = KN::entity_point;
    caegeom_copy3(point, p.point);
    double on_point[3];
    *distance = KN::min_distance(a, p, closest, on_point);
    return 0;
}

std::vector<tag_t> CAEAPP_vertex_ask_cae_edges(tag_t vertex) {
    CAEGEOM_ref r = caegeom_ref_of_kind(vertex, KN::entity_vertex);
    return caegeom_objects(*r.body, KN::entity_edge, KN::vertex_edges(r.topology, r.index));
}

void CAEGEOM_hand_out(const std::vector<tag_t>& tags, int* count, tag_t** array) {
    *count = 0;
    *array = nullptr;
    if (tags.empty()) return;
    *array = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), *array);
    *count = static_cast<int>(tags.size());
}
