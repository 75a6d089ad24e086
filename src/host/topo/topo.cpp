// The topology service: face and edge objects of bodies, kept matched to
// the bodies' kernel solids by their stable keys.
#include "host/topo/topo.h"

#include <cstdlib>
#include <unordered_map>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/reset.h"

namespace {

struct Cache {
    uint64_t shape_id = 0;
    TOPO_body body;
};

std::unordered_map<tag_t, Cache>& caches() {
    static auto& c = *new std::unordered_map<tag_t, Cache>;
    return c;
}

TRX::SolidBody* body_of(tag_t tag) { return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag)); }

// The tools of the features that build a body, in history order.
std::vector<KN::Tool> tools_of(tag_t body, tag_t part) {
    std::vector<KN::Tool> out;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->body == body && FEAT_is_active(*f) && !f->tool.IsNull()) out.push_back({f->Tag(), f->tool});
    return out;
}

// Matches new keys against the objects held: an object whose key is still
// there keeps its tag; the others go; new keys get new objects.
template <class T>
std::vector<tag_t> match(tag_t body, tag_t part, uint64_t shape_id, const std::vector<std::string>& keys,
                         const std::vector<tag_t>& old) {
    std::unordered_map<std::string, tag_t> held;
    for (tag_t t : old)
        if (T* o = OM_cast<T>(TAG_ask_pointer_of_tag(t))) held.emplace(o->key, t);
    std::vector<tag_t> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        auto it = held.find(keys[i]);
        if (it != held.end()) {
            T* o = OM_cast<T>(TAG_ask_pointer_of_tag(it->second));
            o->shape_id = shape_id;
            o->index = int(i);
            out.push_back(it->second);
            held.erase(it);
            continue;
        }
        auto o = std::make_unique<T>();
        o->body = body;
        o->key = keys[i];
        o->shape_id = shape_id;
        o->index = int(i);
        out.push_back(OM_add_transient_object(std::move(o), part));
    }
    for (auto& [key, t] : held) OM_delete_transient_object(t);
    return out;
}

void drop(Cache& c) {
    for (tag_t t : c.body.faces) OM_delete_transient_object(t);
    for (tag_t t : c.body.edges) OM_delete_transient_object(t);
    c = Cache();
}

// The cache of a body brought up to its solid as it stands.
Cache& sync(tag_t body) {
    TRX::SolidBody* b = body_of(body);
    if (!b) ERROR_raise("topo", __LINE__, FEAT_ERR_no_kernel_body, "object %u is not a body", body);
    Cache& c = caches()[body];
    const uint64_t id = b->shape.IsNull() ? 0 : b->shape.Id();
    if (id == c.shape_id && (id != 0 || c.body.topology.IsNull())) return c;
    if (id == 0) {
        drop(c);
        return c;
    }
    KN::Topology t = KN::topology(b->shape);
    std::vector<std::string> fkeys = KN::face_keys(t, tools_of(body, b->OwningPart()));
    std::vector<std::string> ekeys = KN::edge_keys(t, fkeys);
    c.body.faces = match<TRX::SolidFace>(body, b->OwningPart(), id, fkeys, c.body.faces);
    c.body.edges = match<TRX::SolidEdge>(body, b->OwningPart(), id, ekeys, c.body.edges);
    c.body.topology = t;
    c.shape_id = id;
    return c;
}

template <class T>
bool resolve(tag_t tag, bool face, TOPO_entity* out) {
    T* o = OM_cast<T>(TAG_ask_pointer_of_tag(tag));
    if (!o) return false;
    const tag_t body = o->body;
    if (!body_of(body)) {
        // The body is gone (deleted, or undone): so are its faces and edges.
        auto it = caches().find(body);
        if (it != caches().end()) {
            drop(it->second);
            caches().erase(it);
        }
        OM_delete_transient_object(tag);
        return false;
    }
    Cache& c = sync(body);  // matches the objects again, or deletes this one
    o = OM_cast<T>(TAG_ask_pointer_of_tag(tag));
    if (!o || c.body.topology.IsNull() || o->shape_id != c.shape_id) return false;
    const std::vector<tag_t>& tags = face ? c.body.faces : c.body.edges;
    if (o->index < 0 || o->index >= int(tags.size()) || tags[o->index] != tag) return false;
    out->body = body;
    out->topology = c.body.topology;
    out->index = o->index;
    return true;
}

// Keys of pieces: "<base>:<n>" (faces) and "<base>/<n>" (edges).
std::string key_base(const std::string& key, char sep) { return key.substr(0, key.rfind(sep)); }

template <class T>
std::vector<tag_t> siblings(tag_t tag, bool face, char sep) {
    std::vector<tag_t> out;
    TOPO_entity e;
    if (!resolve<T>(tag, face, &e)) return out;
    const std::string base = key_base(OM_cast<T>(TAG_ask_pointer_of_tag(tag))->key, sep);
    const Cache& c = caches()[e.body];
    for (tag_t t : face ? c.body.faces : c.body.edges)
        if (t != tag && key_base(OM_cast<T>(TAG_ask_pointer_of_tag(t))->key, sep) == base) out.push_back(t);
    return out;
}

// Edges are one more source of kernel curves for the curve service.
KN::Curve edge_source(const TRX::OM::Object& object) {
    if (!OM_cast<TRX::SolidEdge>(&object)) return KN::Curve();
    TOPO_entity e;
    if (!TOPO_ask_edge(object.Tag(), &e)) return KN::Curve();
    return KN::edge_curve(e.topology, e.index);
}

struct Register {
    Register() { CURVE_register_source(edge_source); }
} registered;

void left(std::vector<std::string>*) {}
void reset() { caches().clear(); }
const HOST_reset_registration registration{{"topology", HOST_RESET_service, left, reset}};

}  // namespace

const TOPO_body& TOPO_ask_body(tag_t body) { return sync(body).body; }

bool TOPO_ask_face(tag_t face, TOPO_entity* out) {
    if (HOST__fault_code("TOPO_ask_face")) return false;  // as a face whose solid has gone
    return resolve<TRX::SolidFace>(face, true, out);
}
bool TOPO_ask_edge(tag_t edge, TOPO_entity* out) { return resolve<TRX::SolidEdge>(edge, false, out); }

tag_t TOPO_ask_body_of(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (auto* f = OM_cast<TRX::SolidFace>(o)) return f->body;
    if (auto* e = OM_cast<TRX::SolidEdge>(o)) return e->body;
    return 0;
}

namespace {
// The feature named by a face key's first field.
tag_t key_feature(const std::string& key) { return static_cast<tag_t>(std::strtoul(key.c_str(), nullptr, 10)); }
}  // namespace

tag_t TOPO_ask_face_feature(tag_t face) {
    auto* f = OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face));
    if (!f) return 0;
    tag_t feature = key_feature(f->key);
    return CM_ask_object_of_eid(feature) ? feature : 0;
}

std::vector<tag_t> TOPO_ask_feature_faces(tag_t feature) {
    std::vector<tag_t> out;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !body_of(f->body) || body_of(f->body)->shape.IsNull()) return out;
    for (tag_t t : sync(f->body).body.faces)
        if (key_feature(OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t))->key) == feature) out.push_back(t);
    return out;
}

std::vector<tag_t> TOPO_ask_split_faces(tag_t face) { return siblings<TRX::SolidFace>(face, true, ':'); }
std::vector<tag_t> TOPO_ask_split_edges(tag_t edge) { return siblings<TRX::SolidEdge>(edge, false, '/'); }
