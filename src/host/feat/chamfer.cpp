// The host's chamfer (chamfer.h): its kind, its builder over KN::chamfer,
// its creation with the instance switch, and the read-back of its inputs.
#include "host/feat/chamfer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/iset.h"
#include "host/kernel/chamfer.h"
#include "host/topo/eref.h"
#include "host/topo/topo.h"

namespace {

// The chamfer's own data; its inputs are its edges, in the order given.
struct ChamferData : TRX::FeatureData {
    int kind = CHAMFER_symmetric;
    bool flip = false;
    bool instances = true;
};

const ChamferData* chamfer_data_of(const FEAT_record& f) { return dynamic_cast<const ChamferData*>(f.data.get()); }

bool chamfer_kind_known(int kind) {
    return kind == CHAMFER_symmetric || kind == CHAMFER_two_offsets || kind == CHAMFER_offset_angle;
}

// The sizes a kind reads must be above 0, its angle inside (0, 90) degrees.
void chamfer_check_values(int kind, const std::vector<double>& v) {
    auto offset = [](double x) { return std::isfinite(x) && x > 0; };
    if (v.size() < 3 || !offset(v[0]) || (kind == CHAMFER_two_offsets && !offset(v[1])))
        ERROR_raise("chamfer", __LINE__, CHAMFER_ERR_size, "a chamfer offset is not above 0");
    if (kind == CHAMFER_offset_angle && !(std::isfinite(v[2]) && v[2] > 0 && v[2] < 90))
        ERROR_raise("chamfer", __LINE__, CHAMFER_ERR_size, "a chamfer angle of %g degrees", v[2]);
}

// The chamfer of the given edges of `shape` with this feature's sizes and data.
KN::Result chamfer_on_edges(const FEAT_record& f, const std::vector<double>& values, const KN::Body& shape,
                            const std::vector<int>& edges, const KN::Options& options) {
    const ChamferData* d = chamfer_data_of(f);
    if (!d) ERROR_raise("chamfer", __LINE__, FEAT_ERR_no_kernel_body, "the chamfer has no data");
    chamfer_check_values(d->kind, values);
    if (edges.empty()) ERROR_raise("chamfer", __LINE__, CHAMFER_ERR_build, "the chamfer has no edge");
    const double angle = values[2] * M_PI / 180;
    try {
        return KN::chamfer(shape, edges, KN::ChamferKind(d->kind), values[0], values[1], angle, d->flip, options);
    } catch (const TRX::Error::Exception& e) {
        // Sizes out of range were refused above: what is left is a chamfer
        // that does not fit.
        if (e.askCode() == KN_ERR_chamfer_size) ERROR_raise("chamfer", __LINE__, CHAMFER_ERR_size, "%s", e.what());
        throw;
    }
}

// A chamfer of one offset on both faces changes its body within that
// offset of its edges, whichever face of an edge the kernel gives first;
// the other kinds measure from the first face, so they are built alone.
double chamfer_reach(const FEAT_record& f, const std::vector<double>& values) {
    const ChamferData* d = chamfer_data_of(f);
    if (!d || d->kind != CHAMFER_symmetric || values.empty() || !std::isfinite(values[0]) || values[0] <= 0) return 0;
    return values[0];
}

KN::Result chamfer_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const ChamferData* d = chamfer_data_of(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("chamfer", __LINE__, FEAT_ERR_no_kernel_body, "the chamfer's body is not built");
    chamfer_check_values(d->kind, values);
    std::vector<int> edges;
    for (const TRX::FeatureInput& in : f.inputs)
        for (int index : FEAT_resolve_every_piece(*names, KN::entity_edge, in.entity, CHAMFER_ERR_build,
                                                  "the chamfer's edge"))
            if (std::find(edges.begin(), edges.end(), index) == edges.end()) edges.push_back(index);
    return chamfer_on_edges(f, values, *shape, edges, options);
}

// Version 1: kind, flip, instance switch.
void chamfer_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const ChamferData&>(data);
    out.PutI32(d.kind);
    out.PutBool(d.flip);
    out.PutBool(d.instances);
}

TRX::FeatureDataPtr chamfer_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<ChamferData>();
    d->kind = in.GetI32();
    d->flip = in.GetBool();
    d->instances = in.GetBool();
    return d;
}

const bool chamfer_registered = [] {
    FeatureKind k;
    k.type = "CHAMFER";
    k.output = feature_output_modify;
    k.build = chamfer_build;
    k.edge_reach = chamfer_reach;
    k.build_on_edges = chamfer_on_edges;
    k.write = chamfer_write;
    k.read = chamfer_read;
    // A chamfer of several edges keeps those that stay.
    k.lose_inputs = [](FEAT_record& f, const std::vector<size_t>& gone, bool apply) {
        return FEAT_lose_listed_inputs(f, gone, apply, TRX::feature_input_edge);
    };
    FEAT_register_kind(k);
    return true;
}();

// What the search for the instances' edges asks again and again (the
// rims of n instances ask each other: n x n questions) kept for one
// creation, while the body stays as it is: the master of each face, and for
// each face the first of its edges (in its order) towards each of the faces
// next to it.
struct ChamferInstanceLookup {
    std::unordered_map<tag_t, const FEAT_record*> masters;
    std::unordered_map<tag_t, std::unordered_map<int, int>> edge_towards;
};

// The edge of `body` between two face objects (0 for none).
tag_t chamfer_edge_between(ChamferInstanceLookup& known, tag_t body, tag_t face_a, tag_t face_b) {
    TOPO_entity a, b;
    if (!TOPO_ask_face(face_a, &a) || !TOPO_ask_face(face_b, &b) || a.body != body || b.body != body) return 0;
    const TOPO_body& tb = TOPO_ask_body(body);
    auto [at, made] = known.edge_towards.try_emplace(face_a);
    std::unordered_map<int, int>& towards = at->second;
    if (made)
        for (int e : KN::face_edges(a.topology, a.index)) {
            const std::vector<int> faces = KN::edge_faces(a.topology, e);
            if (faces.size() != 2 || e >= int(tb.edges.size())) continue;
            for (int f : faces) towards.emplace(f, e);
        }
    const auto e = towards.find(b.index);
    return e == towards.end() ? 0 : tb.edges[e->second];
}

// The master whose pattern made a face (null when no pattern's member made it).
const FEAT_record* chamfer_pattern_master(ChamferInstanceLookup& known, tag_t face) {
    auto [at, made] = known.masters.try_emplace(face, nullptr);
    if (!made) return at->second;
    const FEAT_record* maker = CM_ask_object_of_eid(TOPO_ask_face_feature(face));
    if (!maker) return nullptr;
    if (ISET_is_an_instance_frec(*maker)) return at->second = ui_get_master_feature(*maker);
    return at->second = DM_ask_all_instances_of_master(*maker).empty() ? nullptr : maker;
}

// The two faces of an edge and the master whose pattern made one of them
// (the first face's, else the second's; null when none or no edge).
struct ChamferEdgePattern {
    tag_t body = 0, fa = 0, fb = 0;
    const FEAT_record* master = nullptr;
};
ChamferEdgePattern chamfer_edge_pattern(ChamferInstanceLookup& known, tag_t edge) {
    ChamferEdgePattern p;
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) return p;
    const TOPO_body& tb = TOPO_ask_body(e.body);
    const std::vector<int> faces = KN::edge_faces(e.topology, e.index);
    if (faces.size() != 2) return p;
    p.body = e.body;
    p.fa = tb.faces[faces[0]];
    p.fb = tb.faces[faces[1]];
    p.master = chamfer_pattern_master(known, p.fa);
    if (!p.master) p.master = chamfer_pattern_master(known, p.fb);
    return p;
}

// The edges matching `edge` in the other instances of the pattern of `p`
// (the edge's, chamfer_edge_pattern): in each instance, the edge between
// the instance's faces that match the edge's faces (a face no member made
// stays itself).  Faces match by their label, so the edges found from any
// edge so found, through the same master, are the same edges.
std::vector<tag_t> chamfer_instance_edges(ChamferInstanceLookup& known, tag_t edge, const ChamferEdgePattern& p) {
    std::vector<tag_t> out;
    if (!p.master) return out;
    const FEAT_record* master = p.master;
    const tag_t fa = p.fa, fb = p.fb;
    const bool a_made = chamfer_pattern_master(known, fa) == master, b_made = chamfer_pattern_master(known, fb) == master;
    for (tag_t instance : DM_ask_all_instances_of_master(*master)) {
        const tag_t ma = a_made ? DM_ask_matching_face_in_instance(fa, instance) : fa;
        const tag_t mb = b_made ? DM_ask_matching_face_in_instance(fb, instance) : fb;
        if (!ma || !mb) continue;
        const tag_t matched = chamfer_edge_between(known, p.body, ma, mb);
        if (matched && matched != edge) out.push_back(matched);
    }
    return out;
}

// An edge object as an input: its body and name.
TRX::FeatureInput chamfer_edge_input(tag_t edge, tag_t* body) {
    if (!OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(edge)))
        ERROR_raise("chamfer", __LINE__, CHAMFER_ERR_no_edge, "object %u is not an edge", edge);
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) ERROR_raise("chamfer", __LINE__, CHAMFER_ERR_no_edge, "edge %u is gone", edge);
    TRX::FeatureInput in = FEAT_input_of_object(edge);
    if (*body && in.object != *body)
        ERROR_raise("chamfer", __LINE__, FEAT_ERR_bad_input, "the chamfer's edges are of several bodies");
    *body = in.object;
    return in;
}

}  // namespace

bool CHAMFER_is_chamfer(const FEAT_record* f) { return f && f->type == "CHAMFER" && chamfer_data_of(*f); }

int CHAMFER_ask_kind(const FEAT_record& f) {
    const ChamferData* d = chamfer_data_of(f);
    return d ? d->kind : 0;
}

bool CHAMFER_ask_flip(const FEAT_record& f) {
    const ChamferData* d = chamfer_data_of(f);
    return d && d->flip;
}

bool CHAMFER_ask_instances(const FEAT_record& f) {
    const ChamferData* d = chamfer_data_of(f);
    return d && d->instances;
}

std::vector<tag_t> CHAMFER_ask_edges(const FEAT_record& f) {
    std::vector<tag_t> out;
    for (const TRX::FeatureInput& in : f.inputs) out.push_back(EREF_find_curve_snapshot(f, in.object, in.entity));
    return out;
}

int CHAMFER_create_feature(const CHAMFER_ui_data& ui, tag_t* feature) {
    *feature = 0;
    if (ui.edges.empty()) return CHAMFER_ERR_edges;
    if (!chamfer_kind_known(ui.kind)) return FEAT_ERR_unknown_kind;
    auto data = std::make_shared<ChamferData>();
    data->kind = ui.kind;
    data->flip = ui.flip;
    data->instances = ui.instances;
    std::vector<TRX::FeatureInput> inputs;
    tag_t body = 0;
    try {
        // Each edge once, in the order given and then found (the edges of
        // the instances of n holes' rims come n times over).
        std::vector<tag_t> edges;
        std::unordered_set<tag_t> edge_seen;
        auto add = [&](tag_t edge) {
            if (edge_seen.insert(edge).second) edges.push_back(edge);
        };
        for (tag_t edge : ui.edges) add(edge);
        const size_t given = edges.size();
        // A given edge that an earlier search found through the same master
        // would find the same edges again (the n rims of a set of n holes,
        // each given, asked n instances each): it is not searched.
        ChamferInstanceLookup known;
        std::unordered_map<tag_t, const FEAT_record*> found_through;
        if (ui.instances)
            for (size_t i = 0; i < given; ++i) {
                const ChamferEdgePattern p = chamfer_edge_pattern(known, edges[i]);
                const auto found = found_through.find(edges[i]);
                if (found != found_through.end() && found->second == p.master) continue;
                for (tag_t more : chamfer_instance_edges(known, edges[i], p)) {
                    add(more);
                    found_through.emplace(more, p.master);
                }
            }
        std::unordered_set<std::string> seen;
        for (tag_t edge : edges) {
            TRX::FeatureInput in = chamfer_edge_input(edge, &body);
            if (seen.insert(in.entity).second) inputs.push_back(std::move(in));
        }
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    // A text the kind does not read may be left empty.
    const bool second = ui.kind == CHAMFER_two_offsets, angle = ui.kind == CHAMFER_offset_angle;
    auto text = [](const TRX::UString& s, bool read) {
        return !read && s.empty() ? TRX::UString::FromUtf8("0") : s;
    };
    const std::vector<TRX::UString> sizes = {ui.offset1, text(ui.offset2, second), text(ui.angle, angle)};
    FEAT_record* f = nullptr;
    const int rc = FEAT_create_tool_feature("CHAMFER", 1, body, data, sizes, inputs, &f);
    if (rc == 0) *feature = CM_ask_eid_of_object(f);
    return rc;
}
