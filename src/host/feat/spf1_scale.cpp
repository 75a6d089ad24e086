// Scale features (spf1_scale.h).
#include "host/feat/spf1_scale.h"

#include <memory>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/special1.h"
#include "host/om/om.h"
#include "host/update/update.h"

namespace {

// The kind and which of the three reference slots hold an input (the
// inputs are the given references in slot order).
struct Spf1ScaleData : TRX::FeatureData {
    int kind = 0;
    bool has_ref[3] = {false, false, false};
};

const Spf1ScaleData* spf1_scale_data(const FEAT_record& f) {
    return f.type == SCALE_feature_type ? dynamic_cast<const Spf1ScaleData*>(f.data.get()) : nullptr;
}

// The object in reference slot `slot` now (0 when none is given).
tag_t spf1_scale_reference(const FEAT_record& f, const Spf1ScaleData& d, int slot) {
    size_t at = 0;
    for (int i = 0; i < slot; ++i) at += d.has_ref[i] ? 1 : 0;
    if (!d.has_ref[slot] || at >= f.inputs.size()) return 0;
    return FEAT_object_of_input(f.inputs[at]);
}

void spf1_scale_point(tag_t t, double out[3]) {
    out[0] = out[1] = out[2] = 0;
    if (!t) return;
    auto* p = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(t));
    if (!p) ERROR_raise("spf1_scale", __LINE__, SCALE_ERR_bad_reference, "the scale point %u is no point", t);
    for (int i = 0; i < 3; ++i) out[i] = p->xyz[i];
}

void spf1_scale_direction(tag_t t, double out[3]) {
    out[0] = out[1] = 0;
    out[2] = 1;
    if (!t) return;
    double at[3];
    if (auto* l = OM_cast<TRX::CURVE::Line>(TAG_ask_pointer_of_tag(t))) {
        for (int i = 0; i < 3; ++i) out[i] = l->end[i] - l->start[i];
    } else if (!DATUM_ask_axis(t, at, out)) {
        ERROR_raise("spf1_scale", __LINE__, SCALE_ERR_bad_reference, "the scale axis %u is no line or datum axis", t);
    }
}

void spf1_scale_frame(tag_t t, double origin[3], double rows[9]) {
    for (int i = 0; i < 9; ++i) rows[i] = i % 4 == 0 ? 1.0 : 0.0;
    origin[0] = origin[1] = origin[2] = 0;
    if (!t) return;
    if (!OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(t)))
        ERROR_raise("spf1_scale", __LINE__, SCALE_ERR_bad_reference, "the scale frame %u is no coordinate system", t);
    ES_ask_csys_origin(t, origin);
    ES_ask_elements_of_matrix(ES_ask_matrix_tag_of_entity(t), rows);
}

// The body as the history stands at the feature, scaled.
KN::Result spf1_scale_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const Spf1ScaleData* d = spf1_scale_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("spf1_scale", __LINE__, FEAT_ERR_no_kernel_body, "the scaled body is not built");
    if (v.size() != 3) ERROR_raise("spf1_scale", __LINE__, FEAT_ERR_bad_size, "a scale holds three factors");
    const int used = d->kind + 1;
    for (int i = 0; i < used; ++i)
        if (!(v[size_t(i)] > 0))
            ERROR_raise("spf1_scale", __LINE__, FEAT_ERR_bad_size, "scale factor %d is %g", i + 1, v[size_t(i)]);
    double m[12];
    if (d->kind == 0) {
        double c[3];
        spf1_scale_point(spf1_scale_reference(f, *d, 0), c);
        KN::scale_uniform_map(c, v[0], m);
    } else if (d->kind == 1) {
        double p[3], dir[3];
        spf1_scale_point(spf1_scale_reference(f, *d, 0), p);
        spf1_scale_direction(spf1_scale_reference(f, *d, 1), dir);
        KN::scale_axial_map(p, dir, v[0], v[1], m);
    } else {
        double origin[3], rows[9];
        spf1_scale_frame(spf1_scale_reference(f, *d, 2), origin, rows);
        KN::scale_frame_map(origin, rows, v.data(), m);
    }
    return KN::scaled(*shape, m, o);
}

void spf1_scale_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf1ScaleData&>(data);
    out.PutI32(d.kind);
    for (bool b : d.has_ref) out.PutBool(b);
}
TRX::FeatureDataPtr spf1_scale_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf1ScaleData>();
    d->kind = in.GetI32();
    for (bool& b : d->has_ref) b = in.GetBool();
    if (d->kind < 0 || d->kind > 2) return nullptr;
    return d;
}

const bool spf1_scale_registered = [] {
    FeatureKind k;
    k.type = SCALE_feature_type;
    k.output = feature_output_modify;
    k.build = spf1_scale_build;
    k.write = spf1_scale_write;
    k.read = spf1_scale_read;
    FEAT_register_kind(k);
    return true;
}();

// The kind's data and inputs for the host data; the references the kind
// does not read are dropped.
std::shared_ptr<Spf1ScaleData> spf1_scale_new_data(const SCALE_data_t& data, std::vector<TRX::FeatureInput>* inputs) {
    if (data.kind < 0 || data.kind > 2)
        ERROR_raise("spf1_scale", __LINE__, SCALE_ERR_bad_kind, "scale kind %d", data.kind);
    auto d = std::make_shared<Spf1ScaleData>();
    d->kind = data.kind;
    const bool read[3][3] = {{true, false, false}, {true, true, false}, {false, false, true}};
    for (int i = 0; i < 3; ++i) {
        if (!read[data.kind][i] || !data.references[i]) continue;
        tag_t t = data.references[i];
        // Checked now, so that a wrong object is refused at once.
        double a[3], b[9];
        if (i == 0) spf1_scale_point(t, a);
        if (i == 1) spf1_scale_direction(t, a);
        if (i == 2) spf1_scale_frame(t, a, b);
        d->has_ref[i] = true;
        inputs->push_back(FEAT_input_of_object(t));
    }
    return d;
}

}  // namespace

bool SCALE_is_a(const FEAT_record* f) { return f && spf1_scale_data(*f); }

int SCALE_make_scale(const SCALE_data_t& data, const std::vector<tag_t>& bodies, std::vector<FEAT_record*>* features) {
    features->clear();
    try {
        std::vector<TRX::FeatureInput> inputs;
        auto d = spf1_scale_new_data(data, &inputs);
        std::vector<TRX::UString> sizes;
        for (const std::string& s : data.factors) sizes.push_back(TRX::UString::FromUtf8(s.c_str()));
        for (tag_t body : bodies) {
            FEAT_record* f = nullptr;
            if (int rc = FEAT_create_tool_feature(SCALE_feature_type, 1, body, d, sizes, inputs, &f)) return rc;
            features->push_back(f);
        }
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void SCALE_edit(FEAT_record* f, const SCALE_data_t& data) {
    if (!SCALE_is_a(f)) ERROR_raise("spf1_scale", __LINE__, FEAT_ERR_not_a_feature, "no scale feature");
    std::vector<TRX::FeatureInput> inputs;
    auto d = spf1_scale_new_data(data, &inputs);
    FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, d);
    for (int i = 0; i <= data.kind && size_t(i) < f->sizes.size(); ++i)
        SPF1_edit_size(f, size_t(i), data.factors[i]);
    UPDATE_log_object_to_update(f);
}

SCALE_data_t SCALE_read_frec_data(const FEAT_record& f) {
    const Spf1ScaleData* d = spf1_scale_data(f);
    if (!d) ERROR_raise("spf1_scale", __LINE__, FEAT_ERR_not_a_feature, "no scale feature");
    SCALE_data_t out;
    out.kind = d->kind;
    for (int i = 0; i < 3; ++i) out.references[i] = spf1_scale_reference(f, *d, i);
    for (size_t i = 0; i < 3 && i < f.sizes.size(); ++i) out.factors[i] = SPF1_size_text(f.sizes[i]);
    return out;
}
