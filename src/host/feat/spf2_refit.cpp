// Refit faces (spf2.h): the REFIT_FACE kind, which rebuilds one face of
// its body on a refitted surface.
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf2.h"
#include "host/kernel/refit.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

namespace {

// Inputs: the face, then the object set's objects.  Sizes: the tolerance,
// then the second value (0).
struct Spf2RefitData : TRX::FeatureData {
    REFIT_CORE_data_t core;  // its face and objects live in the inputs
};

const Spf2RefitData* spf2_refit_data(const FEAT_record& f) { return dynamic_cast<const Spf2RefitData*>(f.data.get()); }

KN::Result spf2_refit_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const Spf2RefitData* d = spf2_refit_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || values.empty() || f.inputs.empty() || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("spf2_refit", __LINE__, FEAT_ERR_no_kernel_body, "the refitted face's body is not built");
    const int face = FEAT_resolve_found(*names, KN::entity_face, f.inputs[0].entity, FEAT_ERR_no_kernel_body,
                                        "the refitted face");
    KN::RefitLimits lim;
    lim.tolerance = values[0];
    lim.degree_u = d->core.counts[0];
    lim.segments_u = d->core.counts[1];
    lim.degree_v = d->core.counts[2];
    lim.segments_v = d->core.counts[3];
    lim.continuity = d->core.option_a;
    return KN::refit_face(*shape, face, lim);
}

void spf2_refit_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const REFIT_CORE_data_t& c = static_cast<const Spf2RefitData&>(data).core;
    out.PutBool(c.has_objects);
    out.PutI32(c.kind);
    out.PutF64(c.value);
    for (int v : {c.option_a, c.option_b, c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.flags[0], c.flags[1],
                  c.flags[2], c.flags[3], c.last})
        out.PutI32(v);
    for (double v : {c.value_a, c.fraction, c.value_c}) out.PutF64(v);
}

TRX::FeatureDataPtr spf2_refit_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2RefitData>();
    REFIT_CORE_data_t& c = d->core;
    c.has_objects = in.GetBool();
    c.kind = in.GetI32();
    c.value = in.GetF64();
    for (int* v : {&c.option_a, &c.option_b, &c.counts[0], &c.counts[1], &c.counts[2], &c.counts[3], &c.flags[0],
                   &c.flags[1], &c.flags[2], &c.flags[3], &c.last})
        *v = in.GetI32();
    for (double* v : {&c.value_a, &c.fraction, &c.value_c}) *v = in.GetF64();
    return d;
}

const bool spf2_refit_registered = [] {
    FeatureKind k;
    k.type = REFIT_feature_type;
    k.output = feature_output_modify;
    k.build = spf2_refit_build;
    k.write = spf2_refit_write;
    k.read = spf2_refit_read;
    FEAT_register_kind(k);
    return true;
}();

std::vector<TRX::FeatureInput> spf2_refit_inputs(const REFIT_CORE_data_t& data, tag_t face) {
    std::vector<TRX::FeatureInput> inputs = {FEAT_input_of_object(face)};
    if (data.has_objects)
        for (tag_t t : data.objects) inputs.push_back(FEAT_input_of_object(t));
    return inputs;
}

}  // namespace

int REFITSRF_validate_input_face(tag_t face) {
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face))) return 201;
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return 202;
    return 0;
}

bool REFITSRF_is_a(const FEAT_record* f) { return f && f->type == REFIT_feature_type && spf2_refit_data(*f); }

int REFITSRF_create_frec(const REFIT_CORE_data_t& data, FEAT_record** feature) {
    *feature = nullptr;
    try {
        auto d = std::make_shared<Spf2RefitData>();
        d->core = data;
        const std::vector<TRX::FeatureInput> inputs = spf2_refit_inputs(data, data.face);
        return FEAT_create_tool_feature(REFIT_feature_type, 1, inputs[0].object, d,
                                        {TRX::UString::FromUtf8(data.texts[0].c_str()),
                                         TRX::UString::FromUtf8(data.texts[1].c_str())},
                                        inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int REFITSRF_read_frec(const FEAT_record* f, REFIT_CORE_data_t* data) {
    if (!REFITSRF_is_a(f)) return FEAT_ERR_not_a_feature;
    *data = spf2_refit_data(*f)->core;
    data->face = f->inputs.empty() ? 0 : FEAT_object_of_input(f->inputs[0]);
    data->objects.clear();
    for (size_t i = 1; i < f->inputs.size(); ++i) data->objects.push_back(FEAT_object_of_input(f->inputs[i]));
    for (size_t i = 0; i < 2 && i < f->sizes.size(); ++i)
        data->texts[i] = EXP::of_tag(f->sizes[i]) ? EXP::dissect(EXP::ask_assignment(f->sizes[i])).formula : "";
    if (!f->sizes.empty()) EXP_ask_value_of_exp(f->sizes[0], &data->value_a);
    return 0;
}

int REFITSRF_edit_frec(const REFIT_CORE_data_t& data, FEAT_record* f) {
    try {
        if (!REFITSRF_is_a(f) || f->inputs.empty()) return FEAT_ERR_not_a_feature;
        auto d = std::make_shared<Spf2RefitData>();
        d->core = data;
        std::vector<TRX::FeatureInput> inputs = {f->inputs[0]};  // the feature keeps its face
        if (data.has_objects)
            for (tag_t t : data.objects) inputs.push_back(FEAT_input_of_object(t));
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        if (!f->sizes.empty()) EXP::edit(f->sizes[0], data.texts[0]);
        UPDATE_log_object_to_update(f);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
