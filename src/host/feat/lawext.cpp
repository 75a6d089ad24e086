// Law extensions (see lawext.h).
#include "host/feat/lawext.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/ruled.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "host/text/ustring.h"
#include "host/update/update.h"

namespace {

constexpr int lawext_samples = 17;  // rulings per curve
constexpr int lawext_no_reference = 690009;

struct LawextData : TRX::FeatureData {
    LAWEXT_parms parms;  // faces are the feature's inputs, not kept here
    int section_kind = LAWEXT_section_kind;
    std::vector<uint64_t> pids;  // while loading
};

const LawextData& lawext_data(const FEAT_record& f) {
    const auto* d = dynamic_cast<const LawextData*>(f.data.get());
    if (!d) ERROR_raise("lawext", __LINE__, FEAT_ERR_not_a_feature, "%s is no law extension", f.type.c_str());
    return *d;
}

std::string lawext_format(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// The normal of the reference face nearest to `point`.
bool lawext_face_normal(const std::vector<std::pair<KN::Topology, int>>& faces, const double point[3],
                        double normal[3]) {
    double best = -1;
    for (const auto& [t, index] : faces) {
        const KN::FaceClosest c = KN::face_closest_point(t, index, point, true, 1e-7);
        if (best < 0 || c.distance < best) {
            best = c.distance;
            for (int k = 0; k < 3; ++k) normal[k] = c.normal[k];
        }
    }
    return best >= 0;
}

// `d` turned by `degrees` about the unit axis `a` (right-handed).
void lawext_turn(const double a[3], double degrees, double d[3]) {
    const double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    const double cross[3] = {a[1] * d[2] - a[2] * d[1], a[2] * d[0] - a[0] * d[2], a[0] * d[1] - a[1] * d[0]};
    const double dot = a[0] * d[0] + a[1] * d[1] + a[2] * d[2];
    for (int k = 0; k < 3; ++k) d[k] = d[k] * c + cross[k] * s + a[k] * dot * (1 - c);
}

KN::Result lawext_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const LAWEXT_parms& p = lawext_data(f).parms;
    int status = 0;
    const std::vector<LAW_chain> chains = LAW_chain_section(p.curves, &status);
    if (status != 0 || chains.empty())
        ERROR_raise("lawext", __LINE__, LAW_ERR_bad_section, "the section curves of a law extension make no chain");
    std::vector<LAW_chain> spine;
    if (!p.spine.empty()) {
        spine = LAW_chain_section(p.spine, &status);
        if (status != 0 || spine.size() != 1)
            ERROR_raise("lawext", __LINE__, LAW_ERR_bad_section, "the spine of a law extension makes no chain");
    }
    double direction[3] = {0, 0, 0};
    std::vector<std::pair<KN::Topology, int>> faces;
    if (p.direction) {
        if (!LAWEXT_direction(p.direction, direction))
            ERROR_raise("lawext", __LINE__, lawext_no_reference, "the direction of a law extension is gone");
    } else {
        for (const TRX::FeatureInput& in : f.inputs) {
            KN::Topology t;
            int index = -1;
            // Every reference face, or the feature fails: never a subset.
            FEAT_need_face_of_input(f, &in, "reference face", lawext_no_reference, &t, &index);
            faces.emplace_back(t, index);
        }
        if (faces.empty())
            ERROR_raise("lawext", __LINE__, lawext_no_reference, "the reference faces of a law extension are gone");
    }
    std::vector<KN::RuledRail> rails;
    for (const LAW_chain& chain : chains) {
        double before = 0;
        for (size_t i = 0; i < chain.curves.size(); ++i) {
            KN::RuledRail rail;
            rail.curve = chain.curves[i];
            const KN::Range r = KN::ask_range(rail.curve);
            for (int j = 0; j < lawext_samples; ++j) {
                const double g = double(j) / (lawext_samples - 1);
                const double t = r.start + g * (r.end - r.start);
                const double s = (before + (chain.reversed[i] ? 1 - g : g) * chain.lengths[i]) / chain.total;
                double at[6];
                KN::evaluate(rail.curve, t, 1, at);
                double tangent[3] = {at[3], at[4], at[5]};
                const double len = std::sqrt(tangent[0] * tangent[0] + tangent[1] * tangent[1] + tangent[2] * tangent[2]);
                const double sense = chain.reversed[i] ? -1.0 : 1.0;
                for (double& x : tangent) x = len > 0 ? sense * x / len : 0.0;
                double on[3], distance = 0;
                const double u = spine.empty() ? s : LAW_section_parameter(spine[0], at, on, &distance);
                double d[3] = {direction[0], direction[1], direction[2]};
                if (!p.direction) lawext_face_normal(faces, at, d);
                lawext_turn(tangent, LAW_evaluate(p.angle_law, u), d);
                const double length = LAW_evaluate(p.length_law, u);
                rail.parameters.push_back(t);
                for (int k = 0; k < 3; ++k) rail.moved.push_back(at[k] + length * d[k]);
            }
            before += chain.lengths[i];
            rails.push_back(std::move(rail));
        }
    }
    return KN::ruled_sheet(rails, "extension");
}

// What the sheet is built from outside the feature: the kernel curves of
// its sections, the smart direction, the texts of the laws' expressions.
std::string lawext_fingerprint(const FEAT_record& f) {
    const LAWEXT_parms& p = lawext_data(f).parms;
    PART_STORE::Writer w(0);
    for (const LAW_section* s : {&p.curves, &p.spine, &p.length_law.law_curve, &p.angle_law.law_curve})
        for (const std::vector<tag_t>& string : *s)
            for (tag_t t : string)
                w.PutI64(CURVE_has_kernel_curve(t) ? static_cast<int64_t>(CURVE_ask_kernel_curve(t).Id()) : -1);
    double d[3] = {0, 0, 0};
    if (p.direction) LAWEXT_direction(p.direction, d);
    for (double x : d) w.PutF64(x);
    for (const MODL_law_t_data* law : {&p.length_law, &p.angle_law}) {
        std::vector<tag_t> exps = law->value_exps;
        exps.insert(exps.end(), law->equation, law->equation + 2);
        for (tag_t e : exps) w.PutString(e && EXP::of_tag(e) ? EXP::ask_assignment(e) : std::string());
    }
    return w.Bytes();
}

void lawext_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const LawextData&>(data);
    const LAWEXT_parms& p = d.parms;
    out.PutI32(d.section_kind);
    out.PutI32(p.algorithm_version);
    LAW_write_section(out, p.curves);
    LAW_write_section(out, p.spine);
    LAW_write(p.length_law, out);
    LAW_write(p.angle_law, out);
    out.PutRef(p.direction);
    out.PutRef(p.collector);
    out.PutF64(p.angle_tolerance);
    out.PutI32(p.face_count);
    out.PutI32(p.option_1);
    out.PutI32(p.option_2);
}

TRX::FeatureDataPtr lawext_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<LawextData>();
    LAWEXT_parms& p = d->parms;
    d->section_kind = in.GetI32();
    p.algorithm_version = in.GetI32();
    p.curves = LAW_read_section(in, &d->pids);
    p.spine = LAW_read_section(in, &d->pids);
    p.length_law = LAW_read(in, &d->pids);
    p.angle_law = LAW_read(in, &d->pids);
    d->pids.push_back(in.GetRef());
    d->pids.push_back(in.GetRef());
    p.angle_tolerance = in.GetF64();
    p.face_count = in.GetI32();
    p.option_1 = in.GetI32();
    p.option_2 = in.GetI32();
    return d;
}

void lawext_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<LawextData&>(data);
    LAWEXT_parms& p = d.parms;
    std::vector<tag_t*> refs;
    for (LAW_section* s : {&p.curves, &p.spine})
        for (std::vector<tag_t>& string : *s)
            for (tag_t& t : string) refs.push_back(&t);
    for (MODL_law_t_data* law : {&p.length_law, &p.angle_law})
        for (tag_t* t : LAW_references(*law)) refs.push_back(t);
    refs.push_back(&p.direction);
    refs.push_back(&p.collector);
    for (size_t i = 0; i < refs.size() && i < d.pids.size(); ++i) *refs[i] = pids.TagOf(d.pids[i]);
    d.pids.clear();
}

const bool lawext_registered = [] {
    FeatureKind k;
    k.type = LAWEXT_feature_type;
    k.output = feature_output_tool;
    k.labels = {"extension"};
    k.build = lawext_build;
    k.write = lawext_write;
    k.read = lawext_read;
    k.resolve = lawext_resolve;
    k.fingerprint = lawext_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* lawext_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || f->type != LAWEXT_feature_type || !dynamic_cast<const LawextData*>(f->data.get()))
        ERROR_raise("lawext", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no law extension", unsigned(feature));
    return f;
}

std::shared_ptr<LawextData> lawext_new_data(const LAWEXT_parms& parms) {
    auto d = std::make_shared<LawextData>();
    d->parms = parms;
    d->parms.faces.clear();
    return d;
}

std::vector<TRX::FeatureInput> lawext_inputs(const LAWEXT_parms& parms) {
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t face : parms.faces) inputs.push_back(FEAT_input_of_object(face));
    return inputs;
}

}  // namespace

bool LAWEXT_is_a(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && f->type == LAWEXT_feature_type && dynamic_cast<const LawextData*>(f->data.get());
}

bool LAWEXT_direction(tag_t direction, double out[3]) {
    double origin[3];
    if (!SO_ask_direction(direction, origin, out)) return false;
    const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (!(len > 0)) return false;
    for (int k = 0; k < 3; ++k) out[k] /= len;
    return true;
}

int LAWEXT_create(const LAWEXT_parms& parms, FEAT_record** record) {
    *record = nullptr;
    try {
        return FEAT_create_signed_feature(LAWEXT_feature_type, 0, lawext_new_data(parms),
                                          {TRX::UString::FromUtf8(lawext_format(parms.distance_tolerance).c_str())},
                                          lawext_inputs(parms), record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void LAWEXT_edit(tag_t feature, const LAWEXT_parms& parms) {
    FEAT_record* f = lawext_feature(feature);
    // A collector the edit replaces goes with the next update.
    const tag_t old = lawext_data(*f).parms.collector;
    if (old && old != parms.collector && TAG_ask_pointer_of_tag(old)) UPDATE_log_entity_to_delete(old);
    FEAT_set_inputs(f, lawext_inputs(parms));
    auto d = lawext_new_data(parms);
    d->parms.algorithm_version = lawext_data(*f).parms.algorithm_version;
    FEAT_set_feature_data(f, d);
    if (!f->sizes.empty() && std::fabs(EXP::ask_value(f->sizes[0]) - parms.distance_tolerance) > 1e-10)
        if (int rc = EXP_edit_exp(f->OwningPart(), f->sizes[0],
                                  TRX::UString::FromUtf8(lawext_format(parms.distance_tolerance).c_str())))
            ERROR_raise("lawext", __LINE__, rc, "the tolerance expression cannot be edited");
}

LAWEXT_parms LAWEXT_ask(tag_t feature) {
    const FEAT_record* f = lawext_feature(feature);
    LAWEXT_parms p = lawext_data(*f).parms;
    for (const TRX::FeatureInput& in : f->inputs) p.faces.push_back(FEAT_object_of_input(in));
    p.distance_tolerance = f->sizes.empty() ? 0.0 : EXP::ask_value(f->sizes[0]);
    return p;
}

double HOST_TEST_body_area(uint32_t body) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    return b && !b->shape.IsNull() ? KN::surface_area(b->shape) : -1.0;
}
