// Combined projection curves: the kind "CPROJ_CMB", its data, solve and
// fingerprint, and the host's services over it.
#include "host/curve/cproj_cmb.h"

#include <cmath>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curve_features.h"
#include "host/part/part.h"
#include "host/so/so.h"

namespace {

constexpr const char* kCmbType = "CPROJ_CMB";

struct CmbData : TRX::FeatureData {
    int options[2] = {0, 0};
    double vectors[2][3] = {{0, 0, 0}, {0, 0, 0}};
    double distance_tolerance = 0, angle_tolerance = 0;
    int output_type = 0, degree = 7, segments = 1;
};

const CmbData* cmb_data(const FEAT_record& f) { return dynamic_cast<const CmbData*>(f.data.get()); }

void cmb_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const CmbData&>(data);
    for (int i = 0; i < 2; ++i) {
        out.PutI32(d.options[i]);
        for (double v : d.vectors[i]) out.PutF64(v);
    }
    out.PutF64(d.distance_tolerance);
    out.PutF64(d.angle_tolerance);
    for (int v : {d.output_type, d.degree, d.segments}) out.PutI32(v);
}

TRX::FeatureDataPtr cmb_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<CmbData>();
    for (int i = 0; i < 2; ++i) {
        d->options[i] = in.GetI32();
        for (double& v : d->vectors[i]) v = in.GetF64();
    }
    d->distance_tolerance = in.GetF64();
    d->angle_tolerance = in.GetF64();
    for (int* v : {&d->output_type, &d->degree, &d->segments}) *v = in.GetI32();
    return d;
}

tag_t cmb_input(const FEAT_record& f, size_t i) {
    const tag_t t = i < f.inputs.size() ? CURVE_object_of_input(f.inputs[i]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

// The tolerance of a feature being made, read by its first solve only.
thread_local const double* cmb_making_tolerance = nullptr;

void cmb_solve(FEAT_record& f) {
    const CmbData* d = cmb_data(f);
    if (!d) ERROR_raise("cproj_cmb", __LINE__, CPROJ_CMB_ERR_not_cmb, "not a combined-projection feature");
    double dirs[2][3];
    KN::Curve curves[2];
    for (int i = 0; i < 2; ++i) {
        CPROJ_CMB_curve_s c;
        c.curve = cmb_input(f, i);
        if (!c.curve || !CURVE_has_kernel_curve(c.curve))
            ERROR_raise("cproj_cmb", __LINE__, FEAT_ERR_bad_input, "curve %d is gone", i + 1);
        c.option = d->options[i];
        for (int k = 0; k < 3; ++k) c.vector[k] = d->vectors[i][k];
        if (const int rc = CPROJ_CMB_direction(c, dirs[i])) ERROR_raise("cproj_cmb", __LINE__, rc, "no direction");
        curves[i] = CURVE_ask_kernel_curve(c.curve);
    }
    double join = 0;
    if (!f.sizes.empty()) join = TAG_ask_pointer_of_tag(f.sizes[0]) ? EXP::ask_value(f.sizes[0]) : NAN;
    else if (cmb_making_tolerance) join = *cmb_making_tolerance;
    if (!std::isfinite(join)) ERROR_raise("cproj_cmb", __LINE__, FEAT_ERR_bad_input, "the tolerance is gone");
    const std::vector<KN::Curve> out = KN::combined_projection(curves[0], dirs[0], curves[1], dirs[1], join);
    if (out.empty()) ERROR_raise("cproj_cmb", __LINE__, CPROJ_CMB_ERR_failed, "the projections do not meet");
    CURVE_give_feature_outputs(f, out);
}

std::string cmb_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const CmbData* d = cmb_data(f);
    if (!d) return w.Bytes();
    cmb_write(*d, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

const bool cmb_registered = [] {
    FeatureKind k;
    k.type = kCmbType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = cmb_write;
    k.read = cmb_read;
    k.solve = cmb_solve;
    k.fingerprint = cmb_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

std::shared_ptr<CmbData> cmb_data_of(const CPROJ_CMB_data_s& s, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<CmbData>();
    for (int i = 0; i < 2; ++i) {
        d->options[i] = s.curves[i].option;
        for (int k = 0; k < 3; ++k) d->vectors[i][k] = s.curves[i].vector[k];
        inputs->push_back(CURVE_feature_input(s.curves[i].curve));
    }
    d->distance_tolerance = s.distance_tolerance;
    d->angle_tolerance = s.angle_tolerance;
    d->output_type = s.output_type;
    d->degree = s.degree;
    d->segments = s.segments;
    return d;
}

FEAT_record* cmb_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && cmb_data(*f) ? f : nullptr;
}

}  // namespace

int CPROJ_CMB_direction(const CPROJ_CMB_curve_s& c, double out[3]) {
    if (c.option == 1) {
        const double l2 = c.vector[0] * c.vector[0] + c.vector[1] * c.vector[1] + c.vector[2] * c.vector[2];
        if (!(l2 > 1e-20) || !std::isfinite(l2)) return CPROJ_CMB_ERR_no_vector;
        const double l = std::sqrt(l2);
        for (int k = 0; k < 3; ++k) out[k] = c.vector[k] / l;
        return 0;
    }
    const KN::Curve k = CURVE_ask_kernel_curve(c.curve);
    static const double kUp[3] = {0, 0, 1};
    if (KN::ask_kind(k) == KN::curve_line || !KN::chain_plane_normal({k}, kUp, out)) return CPROJ_CMB_ERR_not_planar;
    return 0;
}

int CPROJ_CMB_validate(const CPROJ_CMB_data_s& d) {
    for (const CPROJ_CMB_curve_s& c : d.curves)
        if (c.option != 0 && c.option != 1) return CPROJ_CMB_ERR_bad_option;
    for (const CPROJ_CMB_curve_s& c : d.curves) {
        const TRX::OM::Object* o = c.curve ? TAG_ask_pointer_of_tag(c.curve) : nullptr;
        if (!o) return CPROJ_CMB_ERR_no_object;
        if (!CURVE_has_kernel_curve(c.curve) || SO_is_so(c.curve)) return CPROJ_CMB_ERR_not_curve;
        if (o->OwningPart() != CONTEXT_ask_work_part()) return CPROJ_CMB_ERR_not_here;
    }
    if (d.curves[0].curve == d.curves[1].curve) return CPROJ_CMB_ERR_same_curve;
    double dirs[2][3];
    for (int i = 0; i < 2; ++i)
        if (const int rc = CPROJ_CMB_direction(d.curves[i], dirs[i])) return rc;
    const double dot = dirs[0][0] * dirs[1][0] + dirs[0][1] * dirs[1][1] + dirs[0][2] * dirs[1][2];
    if (!(std::fabs(dot) <= 1e-10)) return CPROJ_CMB_ERR_not_square;
    return 0;
}

int CPROJ_CMB_create_frec(CPROJ_CMB_data_s* d) {
    d->feature = 0;
    if (const int rc = CPROJ_CMB_validate(*d)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = cmb_data_of(*d, &inputs);
    cmb_making_tolerance = &d->tolerance_value;
    FEAT_record* f = nullptr;
    try {
        f = FEAT_create_curve_feature(CONTEXT_ask_work_part(), kCmbType, data, inputs, 0);
    } catch (...) {
        cmb_making_tolerance = nullptr;
        throw;
    }
    cmb_making_tolerance = nullptr;
    CURVE_set_feature_sizes(f, {d->tolerance});
    d->feature = f->Tag();
    return 0;
}

int CPROJ_CMB_update_frec(const CPROJ_CMB_data_s& d) {
    FEAT_record* f = cmb_feature(d.feature);
    if (!f) return CPROJ_CMB_ERR_not_cmb;
    if (const int rc = CPROJ_CMB_validate(d)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = cmb_data_of(d, &inputs);
    CURVE_set_feature_sizes(f, {d.tolerance});
    FEAT_edit_curve_feature(f, kCmbType, data, inputs);
    return 0;
}

int CPROJ_CMB_read_frec(tag_t feature, CPROJ_CMB_data_s* out) {
    const FEAT_record* f = cmb_feature(feature);
    if (!f) return CPROJ_CMB_ERR_not_cmb;
    const CmbData& d = *cmb_data(*f);
    CPROJ_CMB_data_s s;
    s.feature = feature;
    for (int i = 0; i < 2; ++i) {
        s.curves[i].curve = cmb_input(*f, i);
        s.curves[i].option = d.options[i];
        for (int k = 0; k < 3; ++k) s.curves[i].vector[k] = d.vectors[i][k];
    }
    if (!f->sizes.empty() && TAG_ask_pointer_of_tag(f->sizes[0])) {
        s.tolerance = EXP::ask_assignment(f->sizes[0]);
        s.tolerance_value = EXP::ask_value(f->sizes[0]);
    }
    s.distance_tolerance = d.distance_tolerance;
    s.angle_tolerance = d.angle_tolerance;
    s.output_type = d.output_type;
    s.degree = d.degree;
    s.segments = d.segments;
    *out = s;
    return 0;
}

bool CPROJ_CMB_frec_is_a_cproj_cmb(tag_t feature) { return cmb_feature(feature) != nullptr; }

int CPROJ_CMB_read_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = cmb_feature(feature);
    if (!f) return CPROJ_CMB_ERR_not_cmb;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}

int CPROJ_CMB_set_curve_fit(tag_t feature, int method, int degree, int segments) {
    FEAT_record* f = cmb_feature(feature);
    if (!f) return CPROJ_CMB_ERR_not_cmb;
    auto d = std::make_shared<CmbData>(*cmb_data(*f));
    d->output_type = method;
    d->degree = degree;
    d->segments = segments;
    const std::vector<TRX::FeatureInput> inputs = f->inputs;
    FEAT_edit_curve_feature(f, kCmbType, d, inputs);
    return 0;
}
