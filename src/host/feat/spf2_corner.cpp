// Spherical corners (spf2.h): the SPH_CORNER kind, a sheet of its own
// made from three sheets it reads and keeps.
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf2.h"
#include "host/kernel/corner.h"
#include "host/om/om.h"

namespace {

// Inputs: the three sheets (kept bodies).  Size: the radius.
struct Spf2CornerData : TRX::FeatureData {
    int reverse[3] = {0, 0, 0};
    int options[2] = {0, 0};
};

const Spf2CornerData* spf2_corner_data(const FEAT_record& f) { return dynamic_cast<const Spf2CornerData*>(f.data.get()); }

KN::Result spf2_corner_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options&) {
    const Spf2CornerData* d = spf2_corner_data(f);
    if (!d || values.size() != 1 || f.inputs.size() != 3)
        ERROR_raise("spf2_corner", __LINE__, FEAT_ERR_bad_size, "a corner needs three sheets and a radius");
    KN::Body sheets[3];
    bool reverse[3];
    for (int i = 0; i < 3; ++i) {
        const KN::Body* shape = nullptr;
        const KN::NameTable* names = nullptr;
        if (!FEAT_ask_building_state(f.inputs[size_t(i)].object, &shape, &names))
            ERROR_raise("spf2_corner", __LINE__, FEAT_ERR_no_kernel_body, "a sheet of the corner is not built");
        sheets[i] = *shape;
        reverse[i] = d->reverse[i] != 0;
    }
    double centre[3];
    return KN::spherical_corner(sheets, reverse, values[0], centre);
}

void spf2_corner_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf2CornerData&>(data);
    for (int v : {d.reverse[0], d.reverse[1], d.reverse[2], d.options[0], d.options[1]}) out.PutI32(v);
}
TRX::FeatureDataPtr spf2_corner_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2CornerData>();
    for (int* v : {&d->reverse[0], &d->reverse[1], &d->reverse[2], &d->options[0], &d->options[1]}) *v = in.GetI32();
    return d;
}

const bool spf2_corner_registered = [] {
    FeatureKind k;
    k.type = SPH_CORNER_feature_type;
    k.output = feature_output_tool;
    k.labels = {"corner"};
    k.build = spf2_corner_build;
    k.write = spf2_corner_write;
    k.read = spf2_corner_read;
    FEAT_register_kind(k);
    return true;
}();

// The inputs of the three references (their bodies), or the code.
int spf2_corner_inputs(const SPH_CORNER_data_t& data, std::vector<TRX::FeatureInput>* inputs) {
    for (tag_t ref : data.refs) {
        const tag_t body = BREF_ask_qveid_of_bref(ref);
        if (!body) return FEAT_ERR_no_body_reference;
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_kept_body;
        in.object = body;
        inputs->push_back(in);
    }
    return 0;
}

std::shared_ptr<Spf2CornerData> spf2_corner_make(const SPH_CORNER_data_t& data) {
    auto d = std::make_shared<Spf2CornerData>();
    for (int i = 0; i < 3; ++i) d->reverse[i] = data.reverse[i];
    for (int i = 0; i < 2; ++i) d->options[i] = data.options[i];
    return d;
}

}  // namespace

tag_t BREF_ask_bref_of_eidbody(tag_t body) {
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))) return 0;
    const FEAT_record* f = FEAT_ask_creator(body);
    return f ? CM_ask_eid_of_object(f) : 0;
}

tag_t BREF_ask_qveid_of_bref(tag_t bref) {
    const FEAT_record* f = CM_ask_object_of_eid(bref);
    return f && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(f->body)) ? f->body : 0;
}

int SPH_CORNER_create_feature(const SPH_CORNER_data_t& data, FEAT_record** feature) {
    *feature = nullptr;
    try {
        std::vector<TRX::FeatureInput> inputs;
        if (const int rc = spf2_corner_inputs(data, &inputs)) return rc;
        return FEAT_create_signed_feature(SPH_CORNER_feature_type, 0, spf2_corner_make(data),
                                          {TRX::UString::FromUtf8(data.radius.c_str())}, inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SPH_CORNER_edit_feature(FEAT_record* f, const SPH_CORNER_data_t& data) {
    try {
        if (!f || f->type != SPH_CORNER_feature_type || !spf2_corner_data(*f)) return FEAT_ERR_not_a_feature;
        std::vector<TRX::FeatureInput> inputs;
        if (const int rc = spf2_corner_inputs(data, &inputs)) return rc;
        if (!f->sizes.empty()) EXP::edit(f->sizes[0], data.radius);
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, spf2_corner_make(data));
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SPH_CORNER_ask_frec_data(const FEAT_record* f, SPH_CORNER_data_t* data) {
    const Spf2CornerData* d = f && f->type == SPH_CORNER_feature_type ? spf2_corner_data(*f) : nullptr;
    if (!d) return FEAT_ERR_not_a_feature;
    *data = SPH_CORNER_data_t();
    for (int i = 0; i < 3; ++i) data->reverse[i] = d->reverse[i];
    for (int i = 0; i < 2; ++i) data->options[i] = d->options[i];
    if (!f->sizes.empty() && EXP::of_tag(f->sizes[0])) data->radius = EXP::dissect(EXP::ask_assignment(f->sizes[0])).formula;
    for (size_t i = 0; i < 3 && i < f->inputs.size(); ++i) data->refs[i] = BREF_ask_bref_of_eidbody(f->inputs[i].object);
    return 0;
}
