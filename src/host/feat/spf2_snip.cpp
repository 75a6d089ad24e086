// Snip surfaces (spf2.h): the SNIP_SURFACE kind, which cuts one face of
// its sheet in place.
#include <memory>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf2.h"
#include "host/kernel/snip.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

namespace {

// Inputs: the face, then the curves.  Sizes: value_a, value_b.
struct Spf2SnipData : TRX::FeatureData {
    SNIPSRF_data_t core;  // its face and curves live in the inputs
};

const Spf2SnipData* spf2_snip_data(const FEAT_record& f) { return dynamic_cast<const Spf2SnipData*>(f.data.get()); }

KN::Result spf2_snip_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const Spf2SnipData* d = spf2_snip_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || f.inputs.empty() || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("spf2_snip", __LINE__, FEAT_ERR_no_kernel_body, "the snipped sheet is not built");
    const int face = FEAT_resolve_found(*names, KN::entity_face, f.inputs[0].entity, FEAT_ERR_no_kernel_body,
                                        "the snipped face");
    KN::SnipSpec spec;
    spec.mode = d->core.kind == 3 ? 1 : 0;
    std::copy(d->core.point, d->core.point + 3, spec.point);
    spec.keep = d->core.remove == 0;
    spec.range[0] = d->core.range[0];
    spec.range[1] = d->core.range[1];
    if (spec.mode == 0)
        for (size_t i = 1; i < f.inputs.size(); ++i) {
            const KN::Curve c = CURVE_ask_kernel_curve(FEAT_object_of_input(f.inputs[i]));
            if (c.IsNull()) ERROR_raise("spf2_snip", __LINE__, FEAT_ERR_no_kernel_body, "a snip curve is gone");
            spec.curves.push_back(c);
        }
    return KN::snip_face(*shape, face, spec);
}

void spf2_snip_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const SNIPSRF_data_t& c = static_cast<const Spf2SnipData&>(data).core;
    for (int v : {c.remove, c.kind, c.curve_option, c.option_b, c.count_a, c.count_b, c.option}) out.PutI32(v);
    for (double v : {c.point[0], c.point[1], c.point[2], c.value_a, c.value_b, c.range[0], c.range[1]}) out.PutF64(v);
}
TRX::FeatureDataPtr spf2_snip_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2SnipData>();
    SNIPSRF_data_t& c = d->core;
    for (int* v : {&c.remove, &c.kind, &c.curve_option, &c.option_b, &c.count_a, &c.count_b, &c.option}) *v = in.GetI32();
    for (double* v : {&c.point[0], &c.point[1], &c.point[2], &c.value_a, &c.value_b, &c.range[0], &c.range[1]})
        *v = in.GetF64();
    return d;
}

const bool spf2_snip_registered = [] {
    FeatureKind k;
    k.type = SNIP_feature_type;
    k.output = feature_output_modify;
    k.build = spf2_snip_build;
    k.write = spf2_snip_write;
    k.read = spf2_snip_read;
    FEAT_register_kind(k);
    return true;
}();

std::vector<TRX::FeatureInput> spf2_snip_inputs(const SNIPSRF_data_t& data, const TRX::FeatureInput& face) {
    std::vector<TRX::FeatureInput> inputs = {face};
    if (data.kind != 3)
        for (tag_t c : data.curves) inputs.push_back(FEAT_input_of_object(c));
    return inputs;
}

}  // namespace

int SNIPSRF_check_snip_cv(const SNIPSRF_data_t& data) {
    if (data.kind == 3) return 0;
    if (data.curves.empty()) return 875098;
    for (tag_t c : data.curves)
        if (CURVE_ask_kernel_curve(c).IsNull()) return 875098;
    return 0;
}

bool SNIPSRF_is_a(const FEAT_record* f) { return f && f->type == SNIP_feature_type && spf2_snip_data(*f); }

int SNIPSRF_create_frec(const SNIPSRF_data_t& data, FEAT_record** feature) {
    *feature = nullptr;
    try {
        auto d = std::make_shared<Spf2SnipData>();
        d->core = data;
        const std::vector<TRX::FeatureInput> inputs = spf2_snip_inputs(data, FEAT_input_of_object(data.face));
        return FEAT_create_tool_feature(SNIP_feature_type, 1, inputs[0].object, d,
                                        {TRX::UString::FromUtf8(data.texts[0].c_str()),
                                         TRX::UString::FromUtf8(data.texts[1].c_str())},
                                        inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SNIPSRF_read_frec(const FEAT_record* f, SNIPSRF_data_t* data) {
    if (!SNIPSRF_is_a(f)) return FEAT_ERR_not_a_feature;
    *data = spf2_snip_data(*f)->core;
    data->face = f->inputs.empty() ? 0 : FEAT_object_of_input(f->inputs[0]);
    data->curves.clear();
    for (size_t i = 1; i < f->inputs.size(); ++i) data->curves.push_back(FEAT_object_of_input(f->inputs[i]));
    for (size_t i = 0; i < 2 && i < f->sizes.size(); ++i) {
        double v = 0;
        EXP_ask_value_of_exp(f->sizes[i], &v);
        (i == 0 ? data->value_a : data->value_b) = v;
    }
    return 0;
}

int SNIPSRF_set_parms(FEAT_record* f, const SNIPSRF_data_t& data) {
    try {
        if (!SNIPSRF_is_a(f) || f->inputs.empty()) return FEAT_ERR_not_a_feature;
        auto d = std::make_shared<Spf2SnipData>();
        d->core = data;
        FEAT_set_inputs(f, spf2_snip_inputs(data, f->inputs[0]));
        FEAT_set_feature_data(f, d);
        for (size_t i = 0; i < 2 && i < f->sizes.size(); ++i) EXP::edit(f->sizes[i], data.texts[i]);
        UPDATE_log_object_to_update(f);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
