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

// Marks over the faces or edges of one topology, by index.
struct Spf1Marks {
    std::vector<char> on;
    void mark(int i) {
        if (i < 0) return;
        if (size_t(i) >= on.size()) on.resize(size_t(i) + 1, 0);
        on[size_t(i)] = 1;
    }
    bool has(int i) const { return i >= 0 && size_t(i) < on.size() && on[size_t(i)]; }
};

struct Spf1Sets {
    Spf1Marks a, b, c, retained_edges, walls;
    double value = 0;
};
struct Spf1Plan {
    std::vector<int> removed;
    std::vector<std::vector<int>> groups;
};

// Groups of the faces marked in `in` (ascending, `faces` of them) joined
// across edges that are not walls; each group ascending, the groups in
// ascending order.
std::vector<std::vector<int>> spf1_groups(const KN::Topology& t, const std::vector<char>& in,
                                          const std::vector<int>& faces, const Spf1Marks& walls) {
    const int n = int(in.size());
    std::vector<int> parent(in.size());
    for (int f = 0; f < n; ++f) parent[size_t(f)] = f;
    auto root = [&](int x) {
        while (parent[size_t(x)] != x) x = parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
        return x;
    };
    auto inside = [&](int f) { return f >= 0 && f < n && in[size_t(f)]; };
    const int edges = KN::edge_count(t);
    for (int e = 0; e < edges; ++e) {
        if (walls.has(e)) continue;
        const std::vector<int> fs = KN::edge_faces(t, e);
        if (fs.size() < 2 || !inside(fs[0])) continue;
        for (size_t i = 1; i < fs.size(); ++i)
            if (inside(fs[i])) parent[size_t(root(fs[0]))] = root(fs[i]);
    }
    // Faces ascending, so each group comes out ascending; then the groups
    // in order, as sorted vectors compare.
    std::vector<int> slot(in.size(), -1);
    std::vector<std::vector<int>> out;
    for (int f : faces) {
        int& s = slot[size_t(root(f))];
        if (s < 0) {
            s = int(out.size());
            out.emplace_back();
        }
        out[size_t(s)].push_back(f);
    }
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
    std::vector<char> removed(size_t(std::max(n, 0)), 0);
    for (int f = 0; f < n; ++f) removed[size_t(f)] = s.c.has(f);
    if (s.value > 0) {
        std::vector<char> candidates(removed.size(), 0);
        std::vector<int> listed;
        for (int f = 0; f < n; ++f)
            if (!s.a.has(f) && !s.b.has(f) && !s.c.has(f)) {
                candidates[size_t(f)] = 1;
                listed.push_back(f);
            }
        for (const std::vector<int>& g : spf1_groups(t, candidates, listed, s.walls)) {
            if (spf1_extent(t, g) > s.value * (1 + 1e-12)) continue;
            bool held = false;
            for (int f : g) {
                for (int e : KN::face_edges(t, f)) {
                    if (s.retained_edges.has(e)) held = true;
                    for (int other : KN::edge_faces(t, e))
                        if (s.b.has(other)) held = true;
                }
            }
            if (!held)
                for (int f : g) removed[size_t(f)] = 1;
        }
    }
    Spf1Plan p;
    for (int f = 0; f < n; ++f)
        if (removed[size_t(f)]) p.removed.push_back(f);
    if (p.removed.empty()) ERROR_raise("spf1_simplify", __LINE__, SIMPL_ERR_nothing_removed, "no face to remove");
    if (int(p.removed.size()) >= n) ERROR_raise("spf1_simplify", __LINE__, SIMPL_ERR_all_removed, "every face removed");
    p.groups = spf1_groups(t, removed, p.removed, s.walls);
    return p;
}

// The plan a creation has just made on its body, for the build of the
// same feature within that creation: the build takes it instead of
// working it out again when it builds on the very shape planned on, with
// the same size, and every input's name is still the name of the face or
// edge the plan read (so its look-up would give the same sets).  Armed
// only for the span of one creation (Spf1Armed), never across calls.
struct Spf1Prepared {
    bool armed = false;
    tag_t body = 0;
    uint64_t shape = 0;
    double value = 0;
    std::vector<int> inputs;  // the index of each face and edge input, in input order
    Spf1Plan plan;
};
Spf1Prepared& spf1_prepared() {
    static Spf1Prepared p;
    return p;
}
class Spf1Armed {
public:
    Spf1Armed() { spf1_prepared().armed = true; }
    ~Spf1Armed() {
        Spf1Prepared& p = spf1_prepared();
        p.armed = false;
        p.inputs.clear();
        p.plan = Spf1Plan();
    }
    Spf1Armed(const Spf1Armed&) = delete;
    Spf1Armed& operator=(const Spf1Armed&) = delete;
};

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
    Spf1Marks* faces[3] = {&s.a, &s.b, &s.c};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < d.counts[k]; ++i, ++at) faces[k]->mark(index_of(KN::entity_face, f.inputs.at(at).entity));
    Spf1Marks* edges[2] = {&s.retained_edges, &s.walls};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < d.counts[3 + k]; ++i, ++at)
            edges[k]->mark(index_of(KN::entity_edge, f.inputs.at(at).entity));
    for (int i = 0; i < d.counts[5]; ++i, ++at) {
        const FEAT_record* g = CM_ask_object_of_eid(f.inputs.at(at).object);
        if (g) {
            for (int e : spf1_imprint_edges(t, names, *g)) s.walls.mark(e);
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

// The plan the creation made, when it holds for this build (see
// Spf1Prepared); null otherwise.
const Spf1Plan* spf1_planned(const FEAT_record& f, const Spf1SimplData& d, const KN::Body& shape,
                             const KN::NameTable& names, double value) {
    const Spf1Prepared& p = spf1_prepared();
    if (!p.armed || p.body != f.body || p.shape != shape.Id() || p.value != value || d.counts[5] != 0) return nullptr;
    const size_t n = size_t(d.counts[0] + d.counts[1] + d.counts[2] + d.counts[3] + d.counts[4]);
    if (p.inputs.size() != n || f.inputs.size() < n) return nullptr;
    const size_t faces = size_t(d.counts[0] + d.counts[1] + d.counts[2]);
    for (size_t i = 0; i < n; ++i) {
        const std::vector<std::string>& table = i < faces ? names.faces : names.edges;
        const int at = p.inputs[i];
        if (at < 0 || size_t(at) >= table.size() || table[size_t(at)] != f.inputs[i].entity) return nullptr;
    }
    return &p.plan;
}

KN::Result spf1_simpl_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const Spf1SimplData* d = spf1_simpl_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_no_kernel_body, "the simplified body is not built");
    const double value = v.empty() ? 0.0 : v[0];
    if (const Spf1Plan* planned = spf1_planned(f, *d, *shape, *names, value)) return spf1_remove(*shape, planned->removed);
    const KN::Topology t = KN::topology(*shape);
    const Spf1Plan p = spf1_plan(t, spf1_sets_of(f, *d, t, *names, value));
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

namespace {

// The plan of a record on its body as it stands, in object terms, with
// what a build within the same creation needs to take it (`prepared`:
// may be null).
SIMPL_plan spf1_plan_of(const SIMPL_record& r, Spf1Prepared* prepared) {
    if (r.faces_a.empty()) ERROR_raise("spf1_simplify", __LINE__, FEAT_ERR_bad_input, "no retained face");
    const tag_t body = TOPO_ask_body_of(r.faces_a[0]);
    const TOPO_body& b = TOPO_ask_body(body);
    std::vector<int> indices;
    Spf1Sets s;
    Spf1Marks* faces[3] = {&s.a, &s.b, &s.c};
    const std::vector<tag_t>* face_lists[3] = {&r.faces_a, &r.faces_b, &r.faces_c};
    for (int k = 0; k < 3; ++k)
        for (tag_t t : *face_lists[k]) {
            indices.push_back(spf1_face_index(t));
            faces[k]->mark(indices.back());
        }
    Spf1Marks* edges[2] = {&s.retained_edges, &s.walls};
    const std::vector<tag_t>* edge_lists[2] = {&r.edges_a, &r.edges_b};
    for (int k = 0; k < 2; ++k)
        for (tag_t t : *edge_lists[k]) {
            indices.push_back(spf1_edge_index(t));
            edges[k]->mark(indices.back());
        }
    for (tag_t g : r.imprints)
        for (tag_t e : SIMPL_ask_imprint_edges(*CM_ask_object_of_eid(g))) s.walls.mark(spf1_edge_index(e));
    double value = 0;
    if (EXP_ask_value_of_exp(r.expression, &value) != 0) value = 0;
    s.value = value;
    Spf1Plan p = spf1_plan(b.topology, s);
    SIMPL_plan out;
    out.faces_before = int(b.faces.size());
    std::vector<char> gone(b.faces.size(), 0);
    for (int i : p.removed)
        if (size_t(i) < gone.size()) gone[size_t(i)] = 1;
    out.removed.reserve(p.removed.size());
    out.kept.reserve(b.faces.size() - std::min(b.faces.size(), p.removed.size()));
    for (size_t i = 0; i < b.faces.size(); ++i) (gone[i] ? out.removed : out.kept).push_back(b.faces[i]);
    for (const std::vector<int>& g : p.groups) {
        out.groups.emplace_back();
        out.groups.back().reserve(g.size());
        for (int i : g) out.groups.back().push_back(b.faces[size_t(i)]);
    }
    if (prepared) {
        const auto* solid = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        prepared->body = body;
        prepared->shape = solid ? solid->shape.Id() : 0;
        prepared->value = value;
        prepared->inputs = std::move(indices);
        prepared->plan = std::move(p);
    }
    return out;
}

}  // namespace

SIMPL_plan SIMPL_plan_of(const SIMPL_record& r) { return spf1_plan_of(r, nullptr); }

int SIMPL_create(const SIMPL_record& r, FEAT_record** f, SIMPL_plan* plan) {
    *f = nullptr;
    try {
        // The build within this creation takes the plan made here.
        const Spf1Armed armed;
        *plan = spf1_plan_of(r, &spf1_prepared());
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
