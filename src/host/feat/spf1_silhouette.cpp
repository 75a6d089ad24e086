// Silhouette flanges (spf1_silhouette.h).
#include "host/feat/spf1_silhouette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/ruled.h"
#include "host/kernel/special1_silhouette.h"
#include "host/kernel/topology.h"
#include "host/math/math.h"
#include "host/math/vec3.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

// The faces are the feature's inputs and the four numbers its sizes; the
// rest is kept here.
struct Spf1SilhouetteData : TRX::FeatureData {
    SFLANGE_data_t data;
    std::vector<uint64_t> pids;  // while loading
};

const Spf1SilhouetteData* spf1_silhouette_data(const FEAT_record& f) {
    return f.type == SFLANGE_feature_type ? dynamic_cast<const Spf1SilhouetteData*>(f.data.get()) : nullptr;
}

bool spf1_silhouette_unit(double v[3]) {
    double len = 0;
    return VEC3_unitize(v, 1e-12, &len, v);
}

// `d` turned by `degrees` about the unit axis `a` (right-handed).
void spf1_silhouette_turn(const double a[3], double degrees, double d[3]) {
    const double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    double cross[3];
    TRX::Math::Cross3(a, d, cross);
    const double dot = TRX::Math::Dot3(a, d);
    for (int k = 0; k < 3; ++k) d[k] = d[k] * c + cross[k] * s + a[k] * dot * (1 - c);
}

std::string spf1_silhouette_text(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// The direction the flange leaves the silhouette at a point: the mode's,
// before the angle law's turn.
void spf1_silhouette_leaving(const SFLANGE_data_t& d, const double normal[3], const double view[3], double out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = normal[k];
    if (d.mode == 1) {
        const double along = TRX::Math::Dot3(normal, view);
        for (int k = 0; k < 3; ++k) out[k] = normal[k] - along * view[k];
        if (!spf1_silhouette_unit(out))
            for (int k = 0; k < 3; ++k) out[k] = normal[k];
    } else if (d.mode == 2 || d.mode == 3) {
        for (int k = 0; k < 3; ++k) out[k] = d.mode == 2 ? view[k] : -view[k];
    }
    if (d.flags[0] && d.mode <= 1)
        for (int k = 0; k < 3; ++k) out[k] = -out[k];
}

KN::Result spf1_silhouette_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const Spf1SilhouetteData* sd = spf1_silhouette_data(f);
    if (!sd || v.size() != 4) ERROR_raise("spf1_silhouette", __LINE__, FEAT_ERR_bad_size, "a flange holds four sizes");
    const SFLANGE_data_t& d = sd->data;
    std::vector<std::pair<KN::Topology, int>> faces;
    for (const TRX::FeatureInput& in : f.inputs) {
        KN::Topology t;
        int index = -1;
        // Every face, or the flange fails: never the silhouette of a subset.
        FEAT_need_face_of_input(f, &in, "flange's face", FEAT_ERR_bad_input, &t, &index);
        faces.emplace_back(t, index);
    }
    if (faces.empty()) ERROR_raise("spf1_silhouette", __LINE__, FEAT_ERR_bad_input, "the faces of a flange are gone");
    double view[3];
    SFLANGE_view_direction(d.direction, view);
    const std::vector<KN::Curve> curves = KN::silhouette_curves(faces, view);
    if (curves.empty())
        ERROR_raise("spf1_silhouette", __LINE__, SFLANGE_ERR_no_silhouette, "the faces show no silhouette");
    const int per_piece = int(SFLANGE_rulings);
    std::vector<KN::RuledRail> rails;
    for (const KN::Curve& c : curves) {
        const KN::Range r = KN::ask_range(c);
        const double total = KN::length(c, r.start, r.end);
        for (int piece = 0; piece < 4; ++piece) {
            KN::RuledRail rail;
            rail.curve = c;
            for (int j = 0; j <= per_piece; ++j) {
                const double t = r.start + (r.end - r.start) * (piece + double(j) / per_piece) / 4.0;
                const double s = total > 0 ? KN::length(c, r.start, t) / total : 0.0;
                double at[6];
                KN::evaluate(c, t, 1, at);
                double tangent[3] = {at[3], at[4], at[5]};
                spf1_silhouette_unit(tangent);
                double normal[3] = {0, 0, 1}, best = -1;
                for (const auto& [topology, index] : faces) {
                    const KN::FaceClosest fc = KN::face_closest_point(topology, index, at, true, 1e-7);
                    if (best < 0 || fc.distance < best) {
                        best = fc.distance;
                        for (int k = 0; k < 3; ++k) normal[k] = fc.normal[k];
                    }
                }
                double out[3];
                spf1_silhouette_leaving(d, normal, view, out);
                const double angle = LAW_evaluate(d.laws[1], s) + SFLANGE_turn_offset;
                if (!(std::fabs(angle) <= SFLANGE_largest_turn))
                    ERROR_raise("spf1_silhouette", __LINE__, FEAT_ERR_bad_size, "a flange turned by %g degrees", angle);
                spf1_silhouette_turn(tangent, angle, out);
                const double length = LAW_evaluate(d.laws[0], s);
                rail.parameters.push_back(t);
                for (int k = 0; k < 3; ++k) rail.moved.push_back(at[k] + length * out[k]);
            }
            rails.push_back(std::move(rail));
        }
    }
    return KN::ruled_sheet(rails, "flange");
}

// What the sheet is built from outside the feature: the view direction and
// the texts of the laws' expressions.
std::string spf1_silhouette_fingerprint(const FEAT_record& f) {
    const Spf1SilhouetteData* sd = spf1_silhouette_data(f);
    PART_STORE::Writer w(0);
    if (!sd) return std::string();
    double view[3] = {0, 0, 0};
    try {
        SFLANGE_view_direction(sd->data.direction, view);
    } catch (const TRX::Error::Exception&) {
    }
    for (double x : view) w.PutF64(x);
    for (const MODL_law_t_data& law : sd->data.laws) {
        std::vector<tag_t> exps = law.value_exps;
        exps.insert(exps.end(), law.equation, law.equation + 2);
        for (tag_t e : exps) w.PutString(e && EXP::of_tag(e) ? EXP::ask_assignment(e) : std::string());
    }
    return w.Bytes();
}

void spf1_silhouette_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const SFLANGE_data_t& d = static_cast<const Spf1SilhouetteData&>(data).data;
    out.PutI32(d.type);
    out.PutI32(d.mode);
    out.PutI32(d.option);
    for (int s : d.settings) out.PutI32(s);
    for (bool b : d.flags) out.PutBool(b);
    for (double x : d.pipe_values) out.PutF64(x);
    out.PutBool(d.has_extra_law);
    LAW_write_section(out, d.curve);
    for (int i = 0; i < 3; ++i) LAW_write(d.laws[i], out);
    out.PutRef(d.direction);
    out.PutRef(d.base_flange);
}

TRX::FeatureDataPtr spf1_silhouette_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto sd = std::make_shared<Spf1SilhouetteData>();
    SFLANGE_data_t& d = sd->data;
    d.type = in.GetI32();
    d.mode = in.GetI32();
    d.option = in.GetI32();
    for (int& s : d.settings) s = in.GetI32();
    for (bool& b : d.flags) b = in.GetBool();
    for (double& x : d.pipe_values) x = in.GetF64();
    d.has_extra_law = in.GetBool();
    d.curve = LAW_read_section(in, &sd->pids);
    for (int i = 0; i < 3; ++i) d.laws[i] = LAW_read(in, &sd->pids);
    sd->pids.push_back(in.GetRef());
    sd->pids.push_back(in.GetRef());
    return sd;
}

void spf1_silhouette_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& sd = static_cast<Spf1SilhouetteData&>(data);
    SFLANGE_data_t& d = sd.data;
    std::vector<tag_t*> refs;
    for (std::vector<tag_t>& string : d.curve)
        for (tag_t& t : string) refs.push_back(&t);
    for (MODL_law_t_data& law : d.laws)
        for (tag_t* t : LAW_references(law)) refs.push_back(t);
    refs.push_back(&d.direction);
    refs.push_back(&d.base_flange);
    for (size_t i = 0; i < refs.size() && i < sd.pids.size(); ++i) *refs[i] = pids.TagOf(sd.pids[i]);
    sd.pids.clear();
}

const bool spf1_silhouette_registered = [] {
    FeatureKind k;
    k.type = SFLANGE_feature_type;
    k.output = feature_output_tool;
    k.labels = {"flange"};
    k.build = spf1_silhouette_build;
    k.write = spf1_silhouette_write;
    k.read = spf1_silhouette_read;
    k.resolve = spf1_silhouette_resolve;
    k.fingerprint = spf1_silhouette_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

std::shared_ptr<Spf1SilhouetteData> spf1_silhouette_new_data(const SFLANGE_data_t& data,
                                                             std::vector<TRX::FeatureInput>* inputs) {
    auto sd = std::make_shared<Spf1SilhouetteData>();
    sd->data = data;
    sd->data.faces.clear();
    if (!data.has_extra_law) sd->data.laws[2] = MODL_law_t_data();
    for (tag_t face : data.faces) inputs->push_back(FEAT_input_of_object(face));
    return sd;
}

std::vector<TRX::UString> spf1_silhouette_sizes(const SFLANGE_data_t& d) {
    std::vector<TRX::UString> sizes;
    for (double x : {d.value_1, d.value_2, d.distance_tolerance, d.angle_tolerance})
        sizes.push_back(TRX::UString::FromUtf8(spf1_silhouette_text(x).c_str()));
    return sizes;
}

}  // namespace

bool SFLANGE_is_a(const FEAT_record* f) { return f && spf1_silhouette_data(*f); }

void SFLANGE_view_direction(tag_t direction, double out[3]) {
    out[0] = out[1] = 0;
    out[2] = -1;
    if (!direction) return;
    double origin[3];
    if (!SO_ask_direction(direction, origin, out) || !spf1_silhouette_unit(out))
        ERROR_raise("spf1_silhouette", __LINE__, SFLANGE_ERR_no_silhouette, "object %u is no direction", direction);
}

void SFLANGE_take_base(SFLANGE_data_t* data) {
    if (data->type == 0 || !data->base_flange) return;
    const FEAT_record* base = CM_ask_object_of_eid(data->base_flange);
    const Spf1SilhouetteData* sd = base ? spf1_silhouette_data(*base) : nullptr;
    if (!sd) ERROR_raise("spf1_silhouette", __LINE__, FEAT_ERR_not_a_feature, "no base flange");
    const SFLANGE_data_t b = SFLANGE_read(*base);
    data->mode = b.mode;
    data->flags[2] = b.flags[2];
    data->flags[3] = b.flags[3];
    data->value_1 = b.value_1;
    for (int i = 0; i < 3; ++i) data->pipe_values[i] = b.pipe_values[i];
}

int SFLANGE_check_g1_faces(const std::vector<tag_t>& faces) {
    std::vector<TOPO_entity> es;
    for (tag_t face : faces) {
        TOPO_entity e;
        if (TOPO_ask_face(face, &e) && !e.topology.IsNull()) es.push_back(e);
    }
    for (size_t i = 0; i < es.size(); ++i) {
        for (int edge : KN::face_edges(es[i].topology, es[i].index)) {
            const std::vector<int> across = KN::edge_faces(es[i].topology, edge);
            for (size_t j = i + 1; j < es.size(); ++j) {
                if (es[j].body != es[i].body || es[j].index == es[i].index) continue;
                if (std::find(across.begin(), across.end(), es[j].index) == across.end()) continue;
                if (KN::edge_convexity(es[i].topology, edge) != 0) return SFLANGE_ERR_not_g1;
            }
        }
    }
    return 0;
}

int SFLANGE_create_tube(const SFLANGE_data_t& data, KN::Curve* centre, double direction[3], double values[3]) {
    try {
        int status = 0;
        const std::vector<LAW_chain> chains = LAW_chain_section(data.curve, &status);
        if (status != 0 || chains.empty()) return LAW_ERR_bad_section;
        SFLANGE_view_direction(data.direction, direction);
        *centre = KN::joined_curve(chains[0].curves, chains[0].reversed);
        double area = 0;
        KN::pipe_tube(*centre, data.value_1, &area);
        const KN::Range r = KN::ask_range(*centre);
        values[0] = data.value_1;
        values[1] = KN::length(*centre, r.start, r.end);
        values[2] = area;
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SFLANGE_create(const SFLANGE_data_t& data, FEAT_record** record) {
    *record = nullptr;
    try {
        std::vector<TRX::FeatureInput> inputs;
        auto sd = spf1_silhouette_new_data(data, &inputs);
        return FEAT_create_signed_feature(SFLANGE_feature_type, 0, sd, spf1_silhouette_sizes(data), inputs, record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void SFLANGE_edit(FEAT_record* f, const SFLANGE_data_t& data) {
    const Spf1SilhouetteData* old = f ? spf1_silhouette_data(*f) : nullptr;
    if (!old) ERROR_raise("spf1_silhouette", __LINE__, FEAT_ERR_not_a_feature, "no silhouette flange");
    SFLANGE_data_t given = data;
    // The edit leaves the pipe values as the feature has them.
    for (int i = 0; i < 3; ++i) given.pipe_values[i] = old->data.pipe_values[i];
    std::vector<TRX::FeatureInput> inputs;
    auto sd = spf1_silhouette_new_data(given, &inputs);
    const std::vector<TRX::UString> sizes = spf1_silhouette_sizes(given);
    FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, sd);
    for (size_t i = 0; i < sizes.size() && i < f->sizes.size(); ++i) SPF1_edit_size(f, i, sizes[i].ToUtf8());
    UPDATE_log_object_to_update(f);
}

SFLANGE_data_t SFLANGE_read(const FEAT_record& f) {
    const Spf1SilhouetteData* sd = spf1_silhouette_data(f);
    if (!sd) ERROR_raise("spf1_silhouette", __LINE__, FEAT_ERR_not_a_feature, "no silhouette flange");
    SFLANGE_data_t d = sd->data;
    for (const TRX::FeatureInput& in : f.inputs) d.faces.push_back(FEAT_object_of_input(in));
    double* values[4] = {&d.value_1, &d.value_2, &d.distance_tolerance, &d.angle_tolerance};
    for (size_t i = 0; i < 4 && i < f.sizes.size(); ++i) *values[i] = EXP::ask_value(f.sizes[i]);
    return d;
}
