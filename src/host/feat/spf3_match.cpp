// Matched edges (spf3.h): the MODIFY_SURFACE kind of kind 3, which
// rebuilds the face of an edge so that the edge lies on its target.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/proj.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf3.h"
#include "host/kernel/curves.h"
#include "host/kernel/match_edge.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

namespace {

constexpr double kSpf3MatchSampling = 1e-5;  // chord tolerance of the target's points
constexpr int kSpf3MatchSamples = 50;

// Inputs: the edge, the targets (types 0 to 2), the plane (types 3 and 4),
// the direction when set.  Sizes: the distance and angle tolerances.
struct Spf3MatchData : TRX::FeatureData {
    MATCH_E_data_t d;  // its objects live in the inputs
};

const Spf3MatchData* spf3_match_data(const FEAT_record& f) { return dynamic_cast<const Spf3MatchData*>(f.data.get()); }

void spf3_match_sample(const KN::Curve& c, KN::MatchTarget* t) {
    t->polylines.emplace_back();
    KN::sample(c, kSpf3MatchSampling, &t->polylines.back());
}

// The frame of a datum plane given as itself or as its feature.
bool spf3_match_plane(tag_t plane, KN::Frame* frame) {
    if (const FEAT_record* f = CM_ask_object_of_eid(plane)) plane = DATUM_ask_datum_of_frec(*f);
    return plane && DATUM_ask_plane_frame(plane, frame);
}

// The target geometry of target inputs (and the faces the check meets),
// read as the inputs stand (in a build: at the feature's place).  A lost
// reference raises FEAT_ERR_bad_input.
KN::MatchTarget spf3_match_target(int type, const std::vector<TRX::FeatureInput>& targets, tag_t plane,
                                  std::vector<KN::MatchFace>* faces) {
    KN::MatchTarget t;
    if (type == 3 || type == 4) {
        KN::Frame fr;
        if (!spf3_match_plane(plane, &fr))
            ERROR_raise("spf3_match", __LINE__, FEAT_ERR_bad_input, "the target plane cannot be read");
        t.plane = true;
        for (int i = 0; i < 3; ++i) t.point[i] = fr.origin[i], t.normal[i] = fr.z[i];
        return t;
    }
    for (const TRX::FeatureInput& in : targets) {
        KN::Topology topo;
        int index = -1;
        if (type == 0) {
            if (in.kind != TRX::feature_input_edge || !FEAT_edge_of_input(in, &topo, &index))
                ERROR_raise("spf3_match", __LINE__, FEAT_ERR_bad_input, "the target edge %s",
                            FEAT_lost_input_text(in).c_str());
            spf3_match_sample(KN::edge_curve(topo, index), &t);
            const std::vector<int> of = KN::edge_faces(topo, index);
            if (faces && !of.empty()) faces->push_back({topo, of[0]});
        } else if (type == 1) {
            if (in.kind != TRX::feature_input_face || !FEAT_face_of_input(in, &topo, &index))
                ERROR_raise("spf3_match", __LINE__, FEAT_ERR_bad_input, "the target face %s",
                            FEAT_lost_input_text(in).c_str());
            for (int e : KN::face_edges(topo, index)) spf3_match_sample(KN::edge_curve(topo, e), &t);
            if (faces) faces->push_back({topo, index});
        } else {
            spf3_match_sample(CURVE_ask_kernel_curve(in.object), &t);
        }
    }
    // A projected curve brings the face it lies on when it has exactly one.
    tag_t feature = 0, first = 0, second = 0;
    if (type == 2 && faces && !targets.empty() &&
        CPROJ_ask_proj_curve_parents(targets[0].object, &feature, &first, &second) == 0) {
        CPROJ_data_s pd;
        std::vector<tag_t> curves, on;
        TOPO_entity e;
        if (CPROJ_read(feature, &pd, &curves, &on) == 0 && on.size() == 1 && TOPO_ask_face(on[0], &e))
            faces->push_back({e.topology, e.index});
    }
    return t;
}

KN::Result spf3_match_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const Spf3MatchData* d = spf3_match_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || f.inputs.empty() || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("spf3_match", __LINE__, FEAT_ERR_no_kernel_body, "the matched face's body is not built");
    const int edge = FEAT_resolve_found(*names, KN::entity_edge, f.inputs[0].entity, FEAT_ERR_bad_input,
                                        "the matched edge");
    const size_t n = d->d.target_type <= 2 ? d->d.targets.size() : 0;
    const std::vector<TRX::FeatureInput> targets(f.inputs.begin() + 1, f.inputs.begin() + 1 + n);
    const tag_t plane = n + 1 < f.inputs.size() && d->d.target_type > 2 ? FEAT_object_of_input(f.inputs[1]) : 0;
    const KN::MatchTarget target = spf3_match_target(d->d.target_type, targets, plane, nullptr);
    return KN::match_edge(*shape, edge, target, d->d.settings_a[0] == 1);
}

void spf3_match_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const MATCH_E_data_t& d = static_cast<const Spf3MatchData&>(data).d;
    out.PutI32(d.target_type);
    out.PutI32(int(d.targets.size()));
    out.PutBool(d.direction != 0);
    for (int v : d.settings_a) out.PutI32(v);
    for (int v : d.settings_b) out.PutI32(v);
    for (int v : d.settings_c) out.PutI32(v);
    for (int v : d.settings_d) out.PutI32(v);
    for (double v : d.values) out.PutF64(v);
}

TRX::FeatureDataPtr spf3_match_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto p = std::make_shared<Spf3MatchData>();
    MATCH_E_data_t& d = p->d;
    d.target_type = in.GetI32();
    const int n = in.GetI32();
    if (n < 0 || n > 100000) return nullptr;
    d.targets.assign(size_t(n), 0);  // the objects come from the inputs
    d.direction = in.GetBool() ? 1 : 0;
    for (int& v : d.settings_a) v = in.GetI32();
    for (int& v : d.settings_b) v = in.GetI32();
    for (int& v : d.settings_c) v = in.GetI32();
    for (int& v : d.settings_d) v = in.GetI32();
    for (double& v : d.values) v = in.GetF64();
    return p;
}

const bool spf3_match_registered = [] {
    FeatureKind k;
    k.type = MODIFYSRF_feature_type;
    k.output = feature_output_modify;
    k.build = spf3_match_build;
    k.write = spf3_match_write;
    k.read = spf3_match_read;
    FEAT_register_kind(k);
    return true;
}();

// The inputs after the edge.
std::vector<TRX::FeatureInput> spf3_match_inputs(const MATCH_E_data_t& d) {
    std::vector<TRX::FeatureInput> inputs;
    if (d.target_type <= 2)
        for (tag_t t : d.targets) inputs.push_back(FEAT_input_of_object(t));
    else
        inputs.push_back(FEAT_input_of_object(d.plane));
    if (d.direction) inputs.push_back(FEAT_input_of_object(d.direction));
    return inputs;
}

std::vector<TRX::UString> spf3_match_sizes(const MATCH_E_data_t& d) {
    return {TRX::UString::FromUtf8(d.tolerance_texts[0].c_str()), TRX::UString::FromUtf8(d.tolerance_texts[1].c_str())};
}

std::shared_ptr<Spf3MatchData> spf3_match_make(const MATCH_E_data_t& data) {
    auto p = std::make_shared<Spf3MatchData>();
    p->d = data;
    p->d.tolerance_texts[0].clear();
    p->d.tolerance_texts[1].clear();
    p->d.direction = data.direction ? 1 : 0;
    return p;
}

}  // namespace

int MATCHEDGE_valid_matched_edge(tag_t edge, tag_t* face, int* side) {
    *face = 0;
    *side = -1;
    TOPO_entity e;
    if (!OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(edge)) || !TOPO_ask_edge(edge, &e)) return 1;
    int s = -1;
    const int index = KN::match_edge_face(e.topology, e.index, &s);
    if (index < 0) return 1;
    const TOPO_body& b = TOPO_ask_body(e.body);
    if (index >= int(b.faces.size())) return 1;
    *face = b.faces[size_t(index)];
    *side = s;
    return 0;
}

int MATCHEDGE_check_targets(const MATCH_E_data_t& d) {
    if (d.target_type < 0 || d.target_type > 4) return 2;
    if (d.target_type > 2) {
        KN::Frame fr;
        return spf3_match_plane(d.plane, &fr) ? 0 : 2;
    }
    if (d.targets.empty()) return 2;
    for (tag_t t : d.targets) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        TOPO_entity e;
        const bool ok = d.target_type == 0   ? OM_cast<TRX::SolidEdge>(o) && TOPO_ask_edge(t, &e)
                        : d.target_type == 1 ? OM_cast<TRX::SolidFace>(o) && TOPO_ask_face(t, &e)
                                             : o && !OM_cast<TRX::SolidEdge>(o) && !OM_cast<TRX::SolidFace>(o);
        if (!ok) return 2;
        if (d.target_type == 2) {
            try {
                CURVE_ask_kernel_curve(t);
            } catch (const TRX::Error::Exception&) {
                return 2;
            }
        }
    }
    return 0;
}

int MATCHEDGE_edges_continuity(const MATCH_E_data_t& d, int option_1, int option_2, double results[2]) {
    try {
        TOPO_entity e;
        if (!TOPO_ask_edge(d.edge, &e)) return 1;
        std::vector<TRX::FeatureInput> targets;
        if (d.target_type <= 2)
            for (tag_t t : d.targets) targets.push_back(FEAT_input_of_object(t));
        std::vector<KN::MatchFace> faces;
        const KN::MatchTarget target = spf3_match_target(d.target_type, targets, d.plane, &faces);
        const int samples = option_2 >= 2 && option_2 <= 1000 ? option_2 : kSpf3MatchSamples;
        const KN::MatchGaps g = KN::match_edge_gaps(e.topology, e.index, target, faces, samples);
        results[0] = g.gap;
        results[1] = g.angle;
        if (g.gap > d.distance_tolerance) return 1;
        return option_1 == 1 && g.angle > d.angle_tolerance ? 1 : 0;
    } catch (const TRX::Error::Exception& ex) {
        return ex.askCode();
    }
}

bool MODIFYSRF_is_a(const FEAT_record* f) {
    return f && f->type == MODIFYSRF_feature_type && spf3_match_data(*f);
}

int MODIFYSRF_create_frec(const MATCH_E_data_t& data, FEAT_record** feature) {
    *feature = nullptr;
    try {
        std::vector<TRX::FeatureInput> inputs = {FEAT_input_of_object(data.edge)};
        for (const TRX::FeatureInput& in : spf3_match_inputs(data)) inputs.push_back(in);
        return FEAT_create_tool_feature(MODIFYSRF_feature_type, 1, inputs[0].object, spf3_match_make(data),
                                        spf3_match_sizes(data), inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int MODIFYSRF_set_parms(FEAT_record* f, const MATCH_E_data_t& data) {
    try {
        if (!MODIFYSRF_is_a(f) || f->inputs.empty()) return FEAT_ERR_not_a_feature;
        TRX::FeatureInput edge = f->inputs[0];
        if (data.edge != FEAT_object_of_input(edge)) {
            edge = FEAT_input_of_object(data.edge);
            if (edge.object != f->body) return 1;  // the feature changes one body
        }
        std::vector<TRX::FeatureInput> inputs = {edge};
        for (const TRX::FeatureInput& in : spf3_match_inputs(data)) inputs.push_back(in);
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, spf3_match_make(data));
        FEAT_edit_sizes(f, spf3_match_sizes(data));
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int MODIFYSRF_3_populate_parm(const FEAT_record* f, MATCH_E_data_t* data) {
    if (!MODIFYSRF_is_a(f) || f->inputs.empty()) return FEAT_ERR_not_a_feature;
    const MATCH_E_data_t& d = spf3_match_data(*f)->d;
    *data = d;
    data->edge = FEAT_object_of_input(f->inputs[0]);
    data->edge_body = f->body;
    size_t next = 1;
    for (tag_t& t : data->targets) t = next < f->inputs.size() ? FEAT_object_of_input(f->inputs[next++]) : 0;
    data->plane = d.target_type > 2 && next < f->inputs.size() ? FEAT_object_of_input(f->inputs[next++]) : 0;
    data->direction = d.direction && next < f->inputs.size() ? FEAT_object_of_input(f->inputs[next]) : 0;
    data->plane_mode = d.target_type == 3 ? 2 : d.target_type == 4 ? 3 : 1;
    for (size_t i = 0; i < 2 && i < f->sizes.size(); ++i) {
        data->tolerance_texts[i] = EXP::of_tag(f->sizes[i]) ? EXP::dissect(EXP::ask_assignment(f->sizes[i])).formula : "";
        EXP_ask_value_of_exp(f->sizes[i], i ? &data->angle_tolerance : &data->distance_tolerance);
    }
    return 0;
}
