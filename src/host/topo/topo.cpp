// The topology service: face and edge objects of bodies, one per
// persistent name, kept matched to the bodies' kernel bodies by name.
#include "host/topo/topo.h"
#include "host/om/om_gone.h"
#include "host/topo/topo_lookup.h"
#include "host/kernel/surface_props.h"
#include "host/surf/surf.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/om/om_notes.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ssoffset.h"
#include "host/reset.h"
#include "host/testing.h"
#include "host/testing_kept.h"

using TRX::SolidBody;

namespace {

struct Cache {
    uint64_t shape_id = 0;
    bool synced = false;
    TOPO_body body;
    KN::NameTable names;
    // Every object made for the body, by name, whether its name is in the
    // body now or not.
    std::map<std::string, tag_t> faces_by_name, edges_by_name;
};

std::unordered_map<tag_t, Cache>& caches() {
    static auto& c = *new std::unordered_map<tag_t, Cache>;
    return c;
}

SolidBody* body_of(tag_t tag) { return OM_cast<SolidBody>(TAG_ask_pointer_of_tag(tag)); }

TOPO_own_shape_fn& own_shapes() {
    static TOPO_own_shape_fn fn = nullptr;
    return fn;
}

// A body, or another object with a shape of its own (TOPO_register_own_shapes).
bool topo_is_body(tag_t tag) { return body_of(tag) || (own_shapes() && own_shapes()(tag, nullptr)); }

template <class T>
T* object_of(tag_t tag) {
    return OM_cast<T>(TAG_ask_pointer_of_tag(tag));
}

// Gives a new face or edge object what was stored against its name.
void give_stored(const SolidBody* b, int kind, const std::string& name, TRX::OM::Object& o) {
    if (!b) return;
    for (const TRX::EntityUserData& d : b->stored_user_data)
        if (d.kind == kind && d.name == name) {
            o.SetName(d.object_name);
            o.SetExtras(d.extras);
            return;
        }
}

// Puts a record of what a user set on an entity into the body's stored
// records (an empty record goes).
void put_stored(SolidBody& b, const TRX::EntityUserData& d) {
    auto& all = b.stored_user_data;
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const TRX::EntityUserData& x) { return x.kind == d.kind && x.name == d.name; }),
              all.end());
    if (!d.object_name.empty() || !d.extras.empty()) all.push_back(d);
}

// Matches the names of one kind against the objects held: an object whose
// name is there takes its index; the others answer nothing until their
// name comes back; new names get new objects.
template <class T>
std::vector<tag_t> match(tag_t body, const SolidBody* b, int kind, uint64_t shape_id,
                         const std::vector<std::string>& names, std::map<std::string, tag_t>& by_name) {
    for (auto& [name, t] : by_name) object_of<T>(t)->index = -1;
    std::vector<tag_t> out;
    out.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = by_name.find(names[i]);
        T* o = nullptr;
        if (it != by_name.end()) {
            o = object_of<T>(it->second);
        } else {
            auto made = std::make_unique<T>();
            made->body = body;
            made->name = names[i];
            give_stored(b, kind, names[i], *made);
            o = made.get();
            by_name.emplace(names[i], OM_add_transient_object(std::move(made), TAG_ask_pointer_of_tag(body)->OwningPart()));
        }
        o->shape_id = shape_id;
        o->index = int(i);
        out.push_back(o->Tag());
    }
    return out;
}

void drop(Cache& c) {
    for (auto& [name, t] : c.faces_by_name) OM_delete_transient_object(t);
    for (auto& [name, t] : c.edges_by_name) OM_delete_transient_object(t);
    c = Cache();
}

// What a user sets on a face or an edge (its name, its extras) lives with
// its body: a change is noted on the body with the action that puts the
// entity's record back, on the body and on the object of that name, so it
// is undone and marks the part modified like a change of the body.
void note_entity_change(TRX::OM::Object& o) {
    TRX::EntityUserData was;
    tag_t body = 0;
    if (const auto* f = OM_cast<TRX::SolidFace>(&o)) {
        was.kind = KN::entity_face;
        was.name = f->name;
        body = f->body;
    } else if (const auto* e = OM_cast<TRX::SolidEdge>(&o)) {
        was.kind = KN::entity_edge;
        was.name = e->name;
        body = e->body;
    } else {
        return;
    }
    SolidBody* b = body_of(body);
    if (!b) return;
    was.object_name = o.Name();
    was.extras = o.Extras();
    OM_note_undo(b, [body, was] {
        SolidBody* back = body_of(body);
        if (!back) return;
        put_stored(*back, was);
        auto c = caches().find(body);
        if (c == caches().end()) return;
        const auto& by_name = was.kind == KN::entity_face ? c->second.faces_by_name : c->second.edges_by_name;
        auto it = by_name.find(was.name);
        if (it == by_name.end()) return;
        if (TRX::OM::Object* entity = TAG_ask_pointer_of_tag(it->second)) {
            entity->SetName(was.object_name);
            entity->SetExtras(was.extras);
        }
    });
}

// A body about to be deleted takes what its faces and edges carry into its
// stored records: undo brings the body back with them, whether or not its
// face objects went meanwhile.
void keep_entity_data(tag_t tag) {
    SolidBody* b = body_of(tag);
    if (b && caches().count(tag)) b->stored_user_data = TOPO_ask_user_data(*b);
}

const bool topo_hooks_registered = [] {
    OM_register_transient_note_hook("topology", note_entity_change);
    OM_register_delete_hook("topology", keep_entity_data);
    return true;
}();

// True when a table names each face and edge of the topology once.
bool fits(const KN::NameTable& n, const KN::Topology& t) {
    if (int(n.faces.size()) != KN::face_count(t) || int(n.edges.size()) != KN::edge_count(t)) return false;
    for (const std::vector<std::string>* list : {&n.faces, &n.edges}) {
        std::vector<std::string> s = *list;
        std::sort(s.begin(), s.end());
        if (std::adjacent_find(s.begin(), s.end()) != s.end()) return false;
    }
    return true;
}

// The cache of a body brought up to its kernel body as it stands.
Cache& topo_sync(tag_t body) {
    SolidBody* b = body_of(body);
    TOPO_own_shape own;
    if (!b && !(own_shapes() && own_shapes()(body, &own)))
        ERROR_raise("topo", __LINE__, FEAT_ERR_no_kernel_body, "object %u is not a body", body);
    const KN::Body& shape = b ? b->shape : own.shape;
    Cache& c = caches()[body];
    const uint64_t id = shape.IsNull() ? 0 : shape.Id();
    if (c.synced && id == c.shape_id) return c;
    c.synced = true;
    c.shape_id = id;
    if (id == 0) {
        // No kernel body: every name of the body answers nothing for now.
        for (auto& [name, t] : c.faces_by_name) object_of<TRX::SolidFace>(t)->index = -1;
        for (auto& [name, t] : c.edges_by_name) object_of<TRX::SolidEdge>(t)->index = -1;
        c.body = TOPO_body();
        c.names = KN::NameTable();
        return c;
    }
    c.body.topology = KN::topology(shape);
    c.names = b ? FEAT_ask_body_names(*b) : std::move(own.names);
    if (!fits(c.names, c.body.topology)) {
        // A stored table that does not name this body (a damaged file):
        // names by the kernel's order, as for a body no feature named.
        ERROR_note("topo", __LINE__, "body %u: its name table does not fit it\n", body);
        c.names = KN::names_of_plain(shape, b ? "B" + std::to_string(b->PersistentId()) : "O" + std::to_string(body));
    }
    c.body.faces = match<TRX::SolidFace>(body, b, KN::entity_face, id, c.names.faces, c.faces_by_name);
    c.body.edges = match<TRX::SolidEdge>(body, b, KN::entity_edge, id, c.names.edges, c.edges_by_name);
    return c;
}

// The cache of the body of a face or edge, brought up to date; null when
// the body is not there.  A deleted body's cache stays while undo may bring
// the body back, so that its faces and edges answer under the same tags
// then; it goes with the body once it is gone for good (topo_gone).  An
// object that is no longer a body takes its faces and edges with it.
template <class T>
Cache* cache_of(tag_t tag, T** object) {
    T* o = object_of<T>(tag);
    if (!o) return nullptr;
    const tag_t body = o->body;
    if (!TAG_ask_pointer_of_tag(body)) return nullptr;
    if (!topo_is_body(body)) {
        auto it = caches().find(body);
        if (it != caches().end()) {
            drop(it->second);
            caches().erase(it);
        } else {
            OM_delete_transient_object(tag);
        }
        return nullptr;
    }
    Cache* c = &topo_sync(body);
    *object = object_of<T>(tag);
    return c;
}

template <class T>
bool resolve(tag_t tag, TOPO_entity* out) {
    T* o = nullptr;
    Cache* c = cache_of<T>(tag, &o);
    if (!c || !o) return false;
    // Within the update, a curve kind's solve reads the body as built at
    // its place in the history.
    const KN::Topology* at = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_solving_state(o->body, &at, &names)) {
        const KN::Lookup l = KN::resolve(
            *names, std::is_same_v<T, TRX::SolidFace> ? KN::entity_face : KN::entity_edge, o->name);
        if (l.outcome != KN::name_found || l.indices.size() != 1) return false;
        out->body = o->body;
        out->topology = *at;
        out->index = l.indices.front();
        return true;
    }
    if (o->index < 0 || c->body.topology.IsNull()) return false;
    out->body = o->body;
    out->topology = c->body.topology;
    out->index = o->index;
    return true;
}

// The part before the first ':' of a face name: the prefix of what made it.
std::string prefix_of(const std::string& name) { return name.substr(0, name.find(':')); }

// An edge name without the marks that tell apart edges between the same
// faces: "E(...)".
std::string edge_base(const std::string& name) {
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '(') ++depth;
        if (name[i] == ')' && --depth == 0) return name.substr(0, i + 1);
    }
    return name;
}

template <class T>
TOPO_outcome outcome_of(tag_t tag, bool face) {
    TOPO_outcome out;
    T* o = nullptr;
    Cache* c = cache_of<T>(tag, &o);
    if (!c || !o) return out;
    const KN::Lookup l = KN::resolve(c->names, face ? KN::entity_face : KN::entity_edge, o->name);
    out.outcome = l.outcome;
    const std::vector<tag_t>& tags = face ? c->body.faces : c->body.edges;
    for (int i : l.indices)
        if (i >= 0 && i < int(tags.size())) out.tags.push_back(tags[i]);
    return out;
}

// Tags of the body's entities of one kind whose names share `key` with the
// object's, the object excluded.
template <class T, class K>
std::vector<tag_t> fellows(tag_t tag, bool face, K key) {
    std::vector<tag_t> out;
    T* o = nullptr;
    Cache* c = cache_of<T>(tag, &o);
    if (!c || !o) return out;
    const TOPO_outcome now = outcome_of<T>(tag, face);
    if (now.outcome == KN::name_split) {
        for (tag_t t : now.tags)
            if (t != tag) out.push_back(t);
        return out;
    }
    if (o->index < 0) return out;
    const std::string mine = key(o->name);
    for (tag_t t : face ? c->body.faces : c->body.edges)
        if (t != tag && key(object_of<T>(t)->name) == mine) out.push_back(t);
    return out;
}

// Edges are one more source of kernel curves for the curve service.
KN::Curve edge_source(const TRX::OM::Object& object) {
    if (!OM_cast<TRX::SolidEdge>(&object)) return KN::Curve();
    TOPO_entity e;
    if (!TOPO_ask_edge(object.Tag(), &e)) return KN::Curve();
    return KN::edge_curve(e.topology, e.index);
}

// Faces are one more source of kernel surfaces for the surface service.
KN::Surface face_source(const TRX::OM::Object& object) {
    if (!OM_cast<TRX::SolidFace>(&object)) return KN::Surface();
    TOPO_entity e;
    if (!TOPO_ask_face(object.Tag(), &e)) return KN::Surface();
    return KN::face_surface_of(e.topology, e.index);
}

struct Register {
    Register() {
        CURVE_register_source(edge_source);
        SURFACE_register_source(face_source);
    }
} registered;

// Kernel tags: a body's by its object, a face's or edge's by its body's and
// its name; both ways, for the session.
struct KernelTags {
    int last = 0;
    std::unordered_map<tag_t, int> of_body;
    std::map<std::pair<tag_t, std::string>, int> of_entity;  // (body, "<kind>:<name>")
    struct Named {
        tag_t body;
        int kind;  // KN::entity_body, entity_face or entity_edge
        std::string name;
    };
    std::unordered_map<int, Named> named;
};
KernelTags& kernel_tags() {
    static KernelTags k;
    return k;
}

int kernel_tag(tag_t body, int kind, const std::string& name) {
    KernelTags& k = kernel_tags();
    if (kind == KN::entity_body) {
        auto [it, made] = k.of_body.emplace(body, 0);
        if (made) {
            it->second = ++k.last;
            k.named[it->second] = {body, kind, std::string()};
        }
        return it->second;
    }
    auto [it, made] = k.of_entity.emplace(std::make_pair(body, std::to_string(kind) + ":" + name), 0);
    if (made) {
        it->second = ++k.last;
        k.named[it->second] = {body, kind, name};
    }
    return it->second;
}

// Bodies gone for good take their caches (the kernel topology, which
// holds the whole solid, the name table, the face and edge objects) and
// their kernel tags with them.
void topo_gone(const tag_t* tags, size_t count) {
    KernelTags& k = kernel_tags();
    for (size_t i = 0; i < count; ++i) {
        const tag_t body = tags[i];
        auto it = caches().find(body);
        if (it != caches().end()) {
            Cache gone = std::move(it->second);
            caches().erase(it);
            drop(gone);  // removes its face and edge objects: told again, nested
        }
        auto kb = k.of_body.find(body);
        if (kb != k.of_body.end()) {
            k.named.erase(kb->second);
            k.of_body.erase(kb);
        }
        for (auto e = k.of_entity.lower_bound({body, std::string()}); e != k.of_entity.end() && e->first.first == body;) {
            k.named.erase(e->second);
            e = k.of_entity.erase(e);
        }
    }
}
const bool topo_gone_registered = (OM_register_gone_hook("topology", topo_gone), true);

void topo_left(std::vector<std::string>*) {}
void topo_reset() {
    caches().clear();
    kernel_tags() = KernelTags();
}
const HOST_reset_registration topo_registration{{"topology", HOST_RESET_service, topo_left, topo_reset}};

}  // namespace

int HOST_TEST_topology_cached(unsigned body) {
    return body ? static_cast<int>(caches().count(body)) : static_cast<int>(caches().size());
}

const TOPO_body& TOPO_ask_body(tag_t body) { return topo_sync(body).body; }

void TOPO_register_own_shapes(TOPO_own_shape_fn fn) { own_shapes() = fn; }

const KN::NameTable& TOPO_ask_body_names(tag_t body) { return topo_sync(body).names; }

namespace {
// The face (or edge) object of a name in a body, made for it when it has
// none yet (see TOPO_ask_edge_of_name).
template <class T>
tag_t topo_object_of_name(tag_t body, const std::string& name, int kind,
                          std::map<std::string, tag_t> Cache::*by_name) {
    if (!topo_is_body(body) || name.empty()) return 0;
    const SolidBody* b = body_of(body);
    Cache& c = topo_sync(body);
    auto it = (c.*by_name).find(name);
    if (it != (c.*by_name).end()) return it->second;
    // A name not in the body now: its object answers nothing until the
    // name comes back, as any entity whose name went.
    auto made = std::make_unique<T>();
    made->body = body;
    made->name = name;
    made->shape_id = c.shape_id;
    give_stored(b, kind, name, *made);
    const tag_t t = OM_add_transient_object(std::move(made), TAG_ask_pointer_of_tag(body)->OwningPart());
    (c.*by_name).emplace(name, t);
    return t;
}
}  // namespace

tag_t TOPO_ask_edge_of_name(tag_t body, const std::string& name) {
    return topo_object_of_name<TRX::SolidEdge>(body, name, KN::entity_edge, &Cache::edges_by_name);
}
tag_t TOPO_ask_face_of_name(tag_t body, const std::string& name) {
    return topo_object_of_name<TRX::SolidFace>(body, name, KN::entity_face, &Cache::faces_by_name);
}

bool TOPO_ask_face(tag_t face, TOPO_entity* out) {
    if (HOST__fault_code("TOPO_ask_face")) return false;  // as a face whose name has gone
    return resolve<TRX::SolidFace>(face, out);
}
bool TOPO_ask_edge(tag_t edge, TOPO_entity* out) { return resolve<TRX::SolidEdge>(edge, out); }

tag_t TOPO_ask_body_of(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (auto* f = OM_cast<TRX::SolidFace>(o)) return f->body;
    if (auto* e = OM_cast<TRX::SolidEdge>(o)) return e->body;
    return 0;
}

std::string TOPO_ask_name(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (auto* f = OM_cast<TRX::SolidFace>(o)) return f->name;
    if (auto* e = OM_cast<TRX::SolidEdge>(o)) return e->name;
    return std::string();
}

tag_t TOPO_ask_face_feature(tag_t face) {
    auto* f = object_of<TRX::SolidFace>(face);
    if (!f) return 0;
    FEAT_record* r = FEAT_ask_feature_of_prefix(f->OwningPart(), prefix_of(f->name));
    return r ? r->Tag() : 0;
}

namespace {
// The bodies a feature's faces are on: its body, then the further bodies it
// made when its result fell apart; those with a kernel body.
std::vector<tag_t> topo_feature_bodies(const FEAT_record& f) {
    std::vector<tag_t> bodies;
    for (size_t i = 0; i <= f.pieces.size(); ++i) {
        const tag_t b = i == 0 ? f.body : f.pieces[i - 1];
        if (body_of(b) && !body_of(b)->shape.IsNull()) bodies.push_back(b);
    }
    return bodies;
}
}  // namespace

std::vector<tag_t> TOPO_ask_feature_faces(tag_t feature) {
    std::vector<tag_t> out;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return out;
    const std::string prefix = FEAT_name_prefix(*f);
    for (tag_t b : topo_feature_bodies(*f))
        for (tag_t t : topo_sync(b).body.faces)
            if (prefix_of(object_of<TRX::SolidFace>(t)->name) == prefix) out.push_back(t);
    return out;
}

tag_t TOPO_ask_feature_face_of_name(tag_t feature, const std::string& name) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || prefix_of(name) != FEAT_name_prefix(*f)) return 0;
    for (tag_t b : topo_feature_bodies(*f)) {
        const Cache& c = topo_sync(b);
        const auto it = c.faces_by_name.find(name);
        // Objects of names not in the body now have no index.
        if (it != c.faces_by_name.end() && object_of<TRX::SolidFace>(it->second)->index >= 0) return it->second;
    }
    return 0;
}

TOPO_outcome TOPO_ask_outcome(tag_t object) {
    if (object_of<TRX::SolidFace>(object)) return outcome_of<TRX::SolidFace>(object, true);
    if (object_of<TRX::SolidEdge>(object)) return outcome_of<TRX::SolidEdge>(object, false);
    return TOPO_outcome();
}

std::vector<tag_t> TOPO_ask_split_faces(tag_t face) {
    return fellows<TRX::SolidFace>(face, true, [](const std::string& n) {
        // Only pieces have fellows: a whole face's root is its name.
        const std::string root = KN::name_root(n);
        return root == n ? n : root;
    });
}
std::vector<tag_t> TOPO_ask_split_edges(tag_t edge) {
    return fellows<TRX::SolidEdge>(edge, false, edge_base);
}

std::vector<tag_t> TOPO_ask_merged_faces(tag_t face) {
    std::vector<tag_t> out;
    TRX::SolidFace* o = nullptr;
    Cache* c = cache_of<TRX::SolidFace>(face, &o);
    if (!c || !o) return out;
    const TOPO_outcome now = outcome_of<TRX::SolidFace>(face, true);
    if (now.outcome == KN::name_merged) return now.tags;
    if (now.outcome != KN::name_found) return out;
    // The faces held under names that went into this one.
    for (auto& [name, t] : c->faces_by_name)
        if (t != face && object_of<TRX::SolidFace>(t)->index < 0) {
            const TOPO_outcome other = outcome_of<TRX::SolidFace>(t, true);
            if (other.outcome == KN::name_merged && other.tags == std::vector<tag_t>{face}) out.push_back(t);
        }
    return out;
}

tag_t TOPO_ask_alive(tag_t object) {
    const TOPO_outcome now = TOPO_ask_outcome(object);
    switch (now.outcome) {
        case KN::name_found: return object;
        case KN::name_merged:
        case KN::name_split: return now.tags.empty() ? 0 : now.tags.front();
        default: return 0;
    }
}

bool TOPO_ask_reference(tag_t object, TOPO_reference* out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (auto* b = OM_cast<SolidBody>(o)) {
        *out = {b->PersistentId(), KN::entity_body, std::string()};
        return true;
    }
    const tag_t body = TOPO_ask_body_of(object);
    if (!body || !body_of(body)) return false;
    *out = {body_of(body)->PersistentId(), OM_cast<TRX::SolidFace>(o) ? KN::entity_face : KN::entity_edge,
            TOPO_ask_name(object)};
    return true;
}

int TOPO_resolve_reference(tag_t part, const TOPO_reference& ref, TOPO_outcome* out) {
    *out = TOPO_outcome();
    SolidBody* b = nullptr;
    for (tag_t t : OM_ask_part_objects_of_class(part, SolidBody::ThisClassId()))
        if (SolidBody* s = body_of(t); s && s->PersistentId() == ref.body_pid) b = s;
    if (!b || ref.body_pid == 0 ||
        (ref.kind != KN::entity_body && ref.kind != KN::entity_face && ref.kind != KN::entity_edge))
        return FEAT_ERR_no_body_reference;
    if (b->shape.IsNull()) return 0;
    if (ref.kind == KN::entity_body) {
        *out = {KN::name_found, {b->Tag()}};
        return 0;
    }
    const Cache& c = topo_sync(b->Tag());
    const KN::Lookup l = KN::resolve(c.names, KN::EntityKind(ref.kind), ref.name);
    out->outcome = l.outcome;
    const std::vector<tag_t>& tags = ref.kind == KN::entity_face ? c.body.faces : c.body.edges;
    for (int i : l.indices) out->tags.push_back(tags[i]);
    return 0;
}

namespace {
constexpr int32_t kReferenceForm = 1;
}

void TOPO_put_reference(PART_STORE::Writer& out, const TOPO_reference& ref) {
    out.PutI32(kReferenceForm);
    out.PutI64(static_cast<int64_t>(ref.body_pid));
    out.PutI32(ref.kind);
    out.PutString(ref.name);
}

TOPO_reference TOPO_get_reference(PART_STORE::Reader& in) {
    if (in.GetI32() != kReferenceForm) throw std::runtime_error("a reference of an unknown form");
    TOPO_reference ref;
    ref.body_pid = static_cast<uint64_t>(in.GetI64());
    ref.kind = in.GetI32();
    ref.name = in.GetString();
    return ref;
}

int TOPO_ask_kernel_tag(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (OM_cast<SolidBody>(o)) return kernel_tag(object, KN::entity_body, std::string());
    if (auto* f = OM_cast<TRX::SolidFace>(o)) return kernel_tag(f->body, KN::entity_face, f->name);
    if (auto* e = OM_cast<TRX::SolidEdge>(o)) return kernel_tag(e->body, KN::entity_edge, e->name);
    return 0;
}

int TOPO_ask_highest_kernel_tag() { return kernel_tags().last; }

tag_t TOPO_ask_object_of_kernel_tag(int kernel_tag) {
    auto it = kernel_tags().named.find(kernel_tag);
    if (it == kernel_tags().named.end() || !topo_is_body(it->second.body)) return 0;
    const KernelTags::Named& n = it->second;
    if (n.kind == KN::entity_body) return n.body;
    Cache& c = topo_sync(n.body);
    const auto& by_name = n.kind == KN::entity_face ? c.faces_by_name : c.edges_by_name;
    auto o = by_name.find(n.name);
    if (o == by_name.end()) return 0;
    TOPO_entity e;
    const bool live = n.kind == KN::entity_face ? resolve<TRX::SolidFace>(o->second, &e)
                                                : resolve<TRX::SolidEdge>(o->second, &e);
    return live ? o->second : 0;
}

std::vector<TRX::EntityUserData> TOPO_ask_user_data(const SolidBody& body) {
    std::map<std::pair<int, std::string>, TRX::EntityUserData> all;
    for (const TRX::EntityUserData& d : body.stored_user_data) all[{d.kind, d.name}] = d;
    auto it = caches().find(body.Tag());
    if (it != caches().end()) {
        auto take = [&](int kind, const std::map<std::string, tag_t>& by_name) {
            for (const auto& [name, t] : by_name) {
                const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
                if (!o) continue;
                if (o->Name().empty() && o->Extras().empty()) {
                    all.erase({kind, name});
                    continue;
                }
                all[{kind, name}] = {kind, name, o->Name(), o->Extras()};
            }
        };
        take(KN::entity_face, it->second.faces_by_name);
        take(KN::entity_edge, it->second.edges_by_name);
    }
    std::vector<TRX::EntityUserData> out;
    for (auto& [key, d] : all) out.push_back(std::move(d));
    return out;
}

// The classes: 22 plane, 16 cylinder, 17 cone, 18 sphere, 19 torus or any
// other surface of revolution, 20 extrusion (a curve swept along a line),
// 43 B-spline or Bezier, 65 the kernel's offset of another surface (what an
// offset of a free-form face makes: offsets of analytic faces stay
// analytic), 25 any other.
int pxpsus(tag_t object) {
    TOPO_entity e;
    if (!TOPO_ask_face(object, &e)) return 0;
    switch (KN::face_surface(e.topology, e.index).kind) {
        case KN::surface_plane: return 22;
        case KN::surface_cylinder: return 16;
        case KN::surface_cone: return 17;
        case KN::surface_sphere: return 18;
        case KN::surface_torus:
        case KN::surface_revolution: return 19;
        case KN::surface_bspline: return 43;
        default:
            if (KN::face_is_offset(e.topology, e.index)) return 65;
            return KN::face_is_extrusion(e.topology, e.index) ? 20 : 25;
    }
}

namespace {

// The face inside a maker's role "<prefix>:<role>(<face name>)", when the
// brackets hold one face name (a role over several faces, "beside(...)",
// names none).
std::string topo_inner_face_name(const std::string& name) {
    const size_t colon = name.find(':');
    const size_t open = name.find('(', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || open == std::string::npos || name.back() != ')') return std::string();
    const std::string inner = name.substr(open + 1, name.size() - open - 2);
    int depth = 0;
    for (char c : inner) {
        depth += c == '(' || c == '{' ? 1 : c == ')' || c == '}' ? -1 : 0;
        if (depth == 0 && c == ',') return std::string();
    }
    return inner.find(':') == std::string::npos ? std::string() : inner;
}

}  // namespace

// The base of an offset face: the face it was offset from, where the
// feature that made it still has that face.  An offset-surface feature's
// face has its feature's base face (its input as it names it now); a face
// a maker named after one face of another body ("far(<face>)" of a
// thickened sheet) has that face while it is in its feature's body.  A
// face an offset feature moved in place (face offsets, hollows) kept its
// own name: the face it was offset from is gone, and so is one whose
// feature's input was deleted or consumed.  Each answers 0.
tag_t pxbase(tag_t object) {
    if (pxpsus(object) != 65) return 0;
    tag_t base = 0;
    const tag_t feature = TOPO_ask_face_feature(object);
    if (feature && SS_is_a(feature)) {
        base = get_ssoffset_data(feature);
    } else {
        const std::string inner = topo_inner_face_name(TOPO_ask_name(object));
        const FEAT_record* maker = inner.empty() ? nullptr
                                                 : FEAT_ask_feature_of_prefix(TAG_ask_pointer_of_tag(object)->OwningPart(),
                                                                              prefix_of(inner));
        if (maker && maker->body != TOPO_ask_body_of(object)) base = TOPO_ask_face_of_name(maker->body, inner);
    }
    TOPO_entity e;
    return base && base != object && TOPO_ask_face(base, &e) ? base : 0;
}
