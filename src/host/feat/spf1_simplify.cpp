// Simplify and imprint features (spf1_simplify.h).
#include "host/feat/spf1_simplify.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/special1.h"
#include "host/om/om.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/kernel/name_index.h"
#include "host/update/update.h"

namespace {

// The list counts of a simplify, in the order of its inputs: faces_a,
// faces_b, faces_c, edges_a, edges_b, imprint features.  Its one size is
// the expression (a formula naming it).
struct Spf1SimplData : TRX::FeatureData {
    int counts[6] = {0, 0, 0, 0, 0, 0};
};
// An imprint: its faces are its first inputs, the datum plane its last.
struct Spf1ImprData : TRX::FeatureData {
    int kind = simpl_kind_imprint_faces;
};

const Spf1SimplData* spf1_simpl_data(const FEAT_record& f) {
    return f.type == SIMPL_feature_type ? dynamic_cast<const Spf1SimplData*>(f.data.get()) : nullptr;
}
const Spf1ImprData* spf1_impr_data(const FEAT_record& f) {
    return f.type == SIMPL_imprint_loop_type || f.type == SIMPL_imprint_faces_type
               ? dynamic_cast<const Spf1ImprData*>(f.data.get())
               : nullptr;
}

// --- Plans in kernel terms ----------------------------------------------------------

struct Spf1Sets {
    std::set<int> a, b, c, retained_edges, walls;
    double value = 0;
};
struct Spf1Plan {
    std::vector<int> removed;
    std::vector<std::vector<int>> groups;
};

// Groups of `faces` joined across edges that are not walls.
std::vector<std::vector<int>> spf1_groups(const KN::Topology& t, const std::set<int>& faces,
                                          const std::set<int>& walls) {
    std::map<int, int> parent;
    for (int f : faces) parent[f] = f;
    std::function<int(int)> root = [&](int x) { return parent[x] == x ? x : parent[x] = root(parent[x]); };
    const int edges = KN::edge_count(t);
    for (int e = 0; e < edges; ++e) {
        if (walls.count(e)) continue;
        const std::vector<int> fs = KN::edge_faces(t, e);
        for (size_t i = 1; i < fs.size(); ++i)
            if (faces.count(fs[0]) && faces.count(fs[i])) parent[root(fs[0])] = root(fs[i]);
    }
    std::map<int, std::vector<int>> by_root;
    for (int f : faces) by_root[root(f)].push_back(f);
    std::vector<std::vector<int>> out;
    for (auto& g : by_root) out.push_back(g.second);
    std::sort(out.begin(), out.end());
    return out;
}

double spf1_extent(const KN::Topology& t, const std::vector<int>& faces) {
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int f : faces) {
        KN::Entity e;
        e.topology = t;
        e.kind = KN::entity_face;
        e.index = f;
        double b[6];
        KN::box(e, nullptr, true, b);
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], b[i]);
            hi[i] = std::max(hi[i], b[3 + i]);
        }
    }
    double d = 0;
    for (int i = 0; i < 3; ++i) d += (hi[i] - lo[i]) * (hi[i] - lo[i]);
    return std::sqrt(d);
}

Spf1Plan spf1_plan(const KN::Topology& t, const Spf1Sets& s) {
    const int n = KN::face_count(t);
    std::set<int> removed(s.c.begin(), s.c.end());
    std::set<int> candidates;
    for (int f = 0; f < n; ++f)
        if (!s.a.count(f) && !s.b.count(f) && !s.c.count(f)) candidates.insert(f);
    if (s.value > 0) {
        for (const std::vector<int>& g : spf1_groups(t, candidates, s.walls)) {
            if (spf1_extent(t, g) > s.value * (1 + 1e-12)) continue;
            bool held = false;
            for (int f : g) {
                for (int e : KN::face_edges(t, f)) {
                    if (s.retained_edges.count(e)) held = true;
                    for (int other : KN::edge_faces(t, e))
                        if (s.b.count(other)) held = true;
                }
            }
            if (!held) removed.insert(g.begin(), g.end());
        }
    }
    if (removed.empty()) ERROR_raise("spf1_simplify", __LINE__, SIMPL_ERR_nothing_removed, "no face to remove");
    if (int(removed.size()) >= n) ERROR_raise("spf1_simplify", __LINE__, SIMPL_ERR_all_removed, "every face removed");
    Spf1Plan p;
    p.removed.assign(removed.begin(), removed.end());
    p.groups = spf1_groups(t, removed, s.walls);
    return p;
}

// The edges of topology `t` (named by `names`) that imprint `g` made: each
// between two pieces of one face it imprinted, with its ends in its plane.
std::set<int> spf1_imprint_edges(const KN::Topology& t, const KN::NameTable& names, const FEAT_record& g) {
    std::set<int> out;
    const Spf1ImprData* d = spf1_impr_data(g);
    if (!d || g.inputs.empty()) return out;
    KN::Frame plane;
    if (!DATUM_ask_plane_frame(g.inputs.back().object, &plane)) return out;
    // The roots of the names of the faces it imprinted.
    std::set<std::string> roots;
    for (size_t i = 0; i + 1 < g.inputs.size(); ++i) {
        if (d->kind == simpl_kind_imprint_faces) {
            roots.insert(KN::name_root(g.inputs[i].entity));
            continue;
        }
        // Around a loop: the faces across the edges of the loop face.
        const KN::Lookup l = KN::resolve(names, KN::entity_face, g.inputs[i].entity);
        if (l.outcome != KN::name_found || l.indices.empty()) continue;
        for (int e : KN::face_edges(t, l.indices.front()))
            for (int f : KN::edge_faces(t, e))
                if (f != l.indices.front() && size_t(f) < names.faces.size()) roots.insert(KN::name_root(names.faces[size_t(f)]));
    }
    const int edges = KN::edge_count(t);
    for (int e = 0; e < edges; ++e) {
        const std::vector<int> fs = KN::edge_faces(t, e);
        if (fs.size() != 2 || size_t(std::max(fs[0], fs[1])) >= names.faces.size()) continue;
        const std::string r0 = KN::name_root(names.faces[size_t(fs[0])]);
        if (r0 != KN::name_root(names.faces[size_t(fs[1])]) || !roots.count(r0)) continue;
        bool in_plane = true;
        for (int v : KN::edge_vertices(t, e)) {
            double p[3];
            KN::vertex_point(t, v, p);
            double dist = 0;
            for (int i = 0; i < 3; ++i) dist += (p[i] - plane.origin[i]) * plane.z[i];
            if (std::fabs(dist) > 1e-6) in_plane = false;
        }
        if (in_plane) out.insert(e);
    }
    return out;
}

// The object an input names: a face or edge whose name is no longer in its
// body still has its object (which answers nothing until the name comes
// back).
tag_t spf1_object_of_input(const TRX::FeatureInput& in) {
    const tag_t t = FEAT_object_of_input(in);
    if (t || in.entity.empty()) return t;
    return in.kind == TRX::feature_input_face ? TOPO_ask_face_of_name(in.object, in.entity)
                                              : TOPO_ask_edge_of_name(in.object, in.entity);
}

int spf1_index(const KN::NameTable& names, KN::EntityKind kind, const std::string& name) {
    return FEAT_resolve_found(names, kind, name, FEAT_ERR_no_kernel_body,
                              kind == KN::entity_edge ? "the simplify's edge" : "the simplify's face");
}

// The sets of a simplify in the building state of its body.
Spf1Sets spf1_sets_of(const FEAT_record& f, const Spf1SimplData& d, const KN::Topology& t, const KN::NameTable& names,
                      double value) {
    Spf1Sets s;
    s.value = value;
    size_t at = 0;
    // A simplify names many faces: the table is indexed once.
    const KN::NameIndex face_index(names, KN::entity_face), edge_index(names, KN::entity_edge);
    auto index_of = [&](KN::EntityKind kind, const std::string& name) {
        const KN::Lookup l = (kind == KN::entity_edge ? edge_index : face_index).resolve(name);
        if (l.outcome == KN::name_found && l.indices.size() == 1) return l.indices.front();
        return spf1_index(names, kind, name);  // raises with what became of it
    };
    std::set<int>* faces[3] = {&s.a, &s.b, &s.c};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < d.counts[k]; ++i, ++at) faces[k]->insert(index_of(KN::entity_face, f.inputs.at(at).entity));
    std::set<int>* edges[2] = {&s.retained_edges, &s.walls};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < d.counts[3 + k]; ++i, ++at)
            edges[k]->insert(index_of(KN::entity_edge, f.inputs.at(at).entity));
    for (int i = 0; i < d.counts[5]; ++i, ++at) {
        const FEAT_record* g = CM_ask_object_of_eid(f.inputs.at(at).object);
        if (g) {
            const std::set<int> e = spf1_imprint_edges(t, names, *g);
            s.walls.insert(e.begin(), e.end());
        }
    }
    return s;
}

KN::Result spf1_remove(const KN::Body& body, const std::vector<int>& faces) {
    if (body.Kind() != KN::body_solid) ERROR_raise("spf1_simplify", __LINE__, SIMPL_ERR_not_solid, "not a solid");
    try {
        return KN::remove_faces(body, faces);
    } catch (const TRX::Error::Exception& e) {
        ERROR_raise("spf1_simplify", __LINE__, SIMPL_ERR_cannot_remove, "the faces cannot be removed (%d)", e.askCode());
    }
}

KN::Result spf1_simpl_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const Spf1SimplData* d = spf1_simpl_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_no_kernel_body, "the simplified body is not built");
    const KN::Topology t = KN::topology(*shape);
    const Spf1Plan p = spf1_plan(t, spf1_sets_of(f, *d, t, *names, v.empty() ? 0.0 : v[0]));
    return spf1_remove(*shape, p.removed);
}

// The faces an imprint imprints in a state: its faces, or those around
// its loop face.
std::vector<int> spf1_imprint_faces(const FEAT_record& f, const Spf1ImprData& d, const KN::Topology& t,
                                    const KN::NameTable& names) {
    std::set<int> out;
    for (size_t i = 0; i + 1 < f.inputs.size(); ++i) {
        const int face = spf1_index(names, KN::entity_face, f.inputs[i].entity);
        if (d.kind == simpl_kind_imprint_faces) {
            out.insert(face);
            continue;
        }
        for (const KN::Loop& loop : KN::face_loops(t, face)) {
            if (loop.kind != KN::loop_outer) continue;
            for (int e : loop.edges)
                for (int g : KN::edge_faces(t, e))
                    if (g != face) out.insert(g);
        }
    }
    return std::vector<int>(out.begin(), out.end());
}

KN::Result spf1_impr_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const Spf1ImprData* d = spf1_impr_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || f.inputs.size() < 2 || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_no_kernel_body, "the imprinted body is not built");
    KN::Frame plane;
    if (!DATUM_ask_plane_frame(f.inputs.back().object, &plane))
        ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_bad_input, "the imprint's datum plane is gone");
    const KN::Topology t = KN::topology(*shape);
    return KN::imprint_plane(*shape, spf1_imprint_faces(f, *d, t, *names), plane.origin, plane.z, nullptr);
}

void spf1_simpl_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    for (int c : static_cast<const Spf1SimplData&>(data).counts) out.PutI32(c);
}
TRX::FeatureDataPtr spf1_simpl_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf1SimplData>();
    for (int& c : d->counts) c = in.GetI32();
    return d;
}
void spf1_impr_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const Spf1ImprData&>(data).kind);
}
TRX::FeatureDataPtr spf1_impr_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf1ImprData>();
    d->kind = in.GetI32();
    return d;
}

const bool spf1_simplify_registered = [] {
    FeatureKind k;
    k.type = SIMPL_feature_type;
    k.output = feature_output_modify;
    k.build = spf1_simpl_build;
    k.write = spf1_simpl_write;
    k.read = spf1_simpl_read;
    FEAT_register_kind(k);
    k.build = spf1_impr_build;
    k.write = spf1_impr_write;
    k.read = spf1_impr_read;
    k.type = SIMPL_imprint_loop_type;
    FEAT_register_kind(k);
    k.type = SIMPL_imprint_faces_type;
    FEAT_register_kind(k);
    return true;
}();

// --- Records and plans in object terms ---------------------------------------------------

int spf1_face_index(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_bad_input, "no face %u", face);
    return e.index;
}
int spf1_edge_index(tag_t edge) {
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_bad_input, "no edge %u", edge);
    return e.index;
}

tag_t spf1_expression_size(const SIMPL_record& r, TRX::UString* text) {
    // The simplify's size names the expression, so that it follows it.
    const EXP::Assignment a = EXP::dissect(EXP::ask_assignment(r.expression));
    *text = TRX::UString::FromUtf8(a.name.empty() ? a.formula.c_str() : a.name.c_str());
    return r.expression;
}

std::shared_ptr<Spf1SimplData> spf1_simpl_new_data(const SIMPL_record& r, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<Spf1SimplData>();
    const std::vector<tag_t>* lists[6] = {&r.faces_a, &r.faces_b, &r.faces_c, &r.edges_a, &r.edges_b, &r.imprints};
    for (int k = 0; k < 6; ++k) {
        d->counts[k] = int(lists[k]->size());
        for (tag_t t : *lists[k]) inputs->push_back(FEAT_input_of_object(t));
    }
    return d;
}

}  // namespace

int SIMPL_ask_kind(const FEAT_record* f) {
    if (!f) return -1;
    if (spf1_simpl_data(*f)) return simpl_kind_simplify;
    if (const Spf1ImprData* d = spf1_impr_data(*f)) return d->kind;
    return -1;
}

SIMPL_plan SIMPL_plan_of(const SIMPL_record& r) {
    if (r.faces_a.empty()) ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_bad_input, "no retained face");
    const tag_t body = TOPO_ask_body_of(r.faces_a[0]);
    const TOPO_body& b = TOPO_ask_body(body);
    Spf1Sets s;
    for (tag_t t : r.faces_a) s.a.insert(spf1_face_index(t));
    for (tag_t t : r.faces_b) s.b.insert(spf1_face_index(t));
    for (tag_t t : r.faces_c) s.c.insert(spf1_face_index(t));
    for (tag_t t : r.edges_a) s.retained_edges.insert(spf1_edge_index(t));
    for (tag_t t : r.edges_b) s.walls.insert(spf1_edge_index(t));
    for (tag_t g : r.imprints)
        for (tag_t e : SIMPL_ask_imprint_edges(*CM_ask_object_of_eid(g))) s.walls.insert(spf1_edge_index(e));
    double value = 0;
    if (EXP_ask_value_of_exp(r.expression, &value) != 0) value = 0;
    s.value = value;
    const Spf1Plan p = spf1_plan(b.topology, s);
    SIMPL_plan out;
    out.faces_before = int(b.faces.size());
    std::set<int> gone(p.removed.begin(), p.removed.end());
    for (size_t i = 0; i < b.faces.size(); ++i) (gone.count(int(i)) ? out.removed : out.kept).push_back(b.faces[i]);
    for (const std::vector<int>& g : p.groups) {
        out.groups.emplace_back();
        for (int i : g) out.groups.back().push_back(b.faces[size_t(i)]);
    }
    return out;
}

int SIMPL_create(const SIMPL_record& r, FEAT_record** f, SIMPL_plan* plan) {
    *f = nullptr;
    try {
        *plan = SIMPL_plan_of(r);
        const auto* body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(TOPO_ask_body_of(r.faces_a[0])));
        if (!body || body->shape.Kind() != KN::body_solid) return SIMPL_ERR_not_solid;
        std::vector<TRX::FeatureInput> inputs;
        auto d = spf1_simpl_new_data(r, &inputs);
        TRX::UString size;
        spf1_expression_size(r, &size);
        return FEAT_create_tool_feature(SIMPL_feature_type, 1, TOPO_ask_body_of(r.faces_a[0]), d, {size}, inputs, f);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SIMPL_edit(FEAT_record* f, const SIMPL_record& r, SIMPL_plan* plan) {
    try {
        if (!f || !spf1_simpl_data(*f)) return FEAT_ERR_not_a_feature;
        UNDO_run_under_invisible_mark([&] {
            const tag_t part = f->OwningPart();
            // The plan is made on the body as it stands before the feature.
            FEAT_record* current = CM_part_get_current_feature(part);
            const std::vector<FEAT_record*> all = FEAT_ask_features(part);
            const auto at = std::find(all.begin(), all.end(), f);
            if (at != all.begin() && at != all.end()) {
                if (int rc = FREC_make_current_feature(*(at - 1)))
                    ERROR_raise("spf1_simplify", __LINE__, rc, "the history cannot be rolled");
                FEAT_rebuild_part(part);
                *plan = SIMPL_plan_of(r);
                if (int rc = FREC_make_current_feature(current))
                    ERROR_raise("spf1_simplify", __LINE__, rc, "the history cannot be rolled");
            } else {
                *plan = SIMPL_plan_of(r);
            }
            std::vector<TRX::FeatureInput> inputs;
            auto d = spf1_simpl_new_data(r, &inputs);
            TRX::UString size;
            spf1_expression_size(r, &size);
            FEAT_set_inputs(f, inputs);
            FEAT_set_feature_data(f, d);
            if (!f->sizes.empty() && EXP::dissect(EXP::ask_assignment(f->sizes[0])).formula != size.ToUtf8()) {
                if (int rc = EXP_edit_exp(part, f->sizes[0], size))
                    ERROR_raise("spf1_simplify", __LINE__, rc, "the expression cannot be given");
            }
            UPDATE_log_object_to_update(f);
            FEAT_rebuild_part(part);
        });
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

SIMPL_record SIMPL_ask(const FEAT_record& f) {
    const Spf1SimplData* d = spf1_simpl_data(f);
    if (!d) ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_not_a_feature, "no simplify");
    SIMPL_record r;
    std::vector<tag_t>* lists[6] = {&r.faces_a, &r.faces_b, &r.faces_c, &r.edges_a, &r.edges_b, &r.imprints};
    size_t at = 0;
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < d->counts[k] && at < f.inputs.size(); ++i, ++at)
            lists[k]->push_back(spf1_object_of_input(f.inputs[at]));
    if (!f.sizes.empty()) {
        const std::string formula = EXP::dissect(EXP::ask_assignment(f.sizes[0])).formula;
        const tag_t named = EXP::find(f.OwningPart(), formula);
        r.expression = named ? named : f.sizes[0];
    }
    return r;
}

int SIMPL_create_imprint(SIMPL_kind kind, const std::vector<tag_t>& faces, tag_t plane, FEAT_record** f) {
    *f = nullptr;
    try {
        if (faces.empty()) return FEAT_ERR_bad_input;
        auto d = std::make_shared<Spf1ImprData>();
        d->kind = kind;
        std::vector<TRX::FeatureInput> inputs;
        for (tag_t t : faces) inputs.push_back(FEAT_input_of_object(t));
        inputs.push_back(FEAT_input_of_object(plane));
        const char* type = kind == simpl_kind_imprint_loop ? SIMPL_imprint_loop_type : SIMPL_imprint_faces_type;
        return FEAT_create_tool_feature(type, 1, TOPO_ask_body_of(faces[0]), d, {}, inputs, f);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void SIMPL_edit_imprint(FEAT_record* f, const std::vector<tag_t>& faces, tag_t plane) {
    if (!f || !spf1_impr_data(*f)) ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_not_a_feature, "no imprint");
    std::vector<TRX::FeatureInput> inputs;
    if (faces.empty())
        inputs.assign(f->inputs.begin(), f->inputs.end() - 1);
    else
        for (tag_t t : faces) inputs.push_back(FEAT_input_of_object(t));
    inputs.push_back(plane ? FEAT_input_of_object(plane) : f->inputs.back());
    FEAT_set_inputs(f, inputs);
    UPDATE_log_object_to_update(f);
}

void SIMPL_ask_imprint(const FEAT_record& f, std::vector<tag_t>* faces, tag_t* plane) {
    if (!spf1_impr_data(f) || f.inputs.empty())
        ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_not_a_feature, "no imprint");
    faces->clear();
    for (size_t i = 0; i + 1 < f.inputs.size(); ++i) faces->push_back(spf1_object_of_input(f.inputs[i]));
    *plane = f.inputs.back().object;
}

std::vector<tag_t> SIMPL_ask_imprint_edges(const FEAT_record& f) {
    std::vector<tag_t> out;
    auto* body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(f.body));
    if (!body || body->shape.IsNull()) return out;
    const TOPO_body& b = TOPO_ask_body(f.body);
    for (int e : spf1_imprint_edges(b.topology, FEAT_ask_body_names(*body), f))
        if (size_t(e) < b.edges.size()) out.push_back(b.edges[size_t(e)]);
    return out;
}

FEAT_record* SIMPL_ask_parent_feature(tag_t object) {
    if (FEAT_record* f = CM_ask_object_of_eid(object)) return f;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (OM_cast<TRX::SolidFace>(o)) return CM_ask_object_of_eid(TOPO_ask_face_feature(object));
    if (OM_cast<TRX::SolidEdge>(o)) {
        TOPO_entity e;
        if (!TOPO_ask_edge(object, &e)) return nullptr;
        const TOPO_body& b = TOPO_ask_body(e.body);
        FEAT_record* latest = nullptr;
        for (int face : KN::edge_faces(e.topology, e.index)) {
            FEAT_record* g = size_t(face) < b.faces.size() ? CM_ask_object_of_eid(TOPO_ask_face_feature(b.faces[size_t(face)])) : nullptr;
            if (g && (!latest || g->time_stamp > latest->time_stamp)) latest = g;
        }
        return latest;
    }
    if (OM_cast<TRX::DatumPlane>(o)) {
        for (FEAT_record* g : FEAT_ask_features(o->OwningPart()))
            if (DATUM_ask_datum_of_frec(*g) == object) return g;
    }
    return nullptr;
}

std::string SIMPL_ask_datum_feature_type(tag_t plane) {
    const FEAT_record* f = SIMPL_ask_parent_feature(plane);
    return f ? f->AskTypeName() : std::string();
}
