// Offset-curve features: the kind "OFFSET_CURVE", its data, solve and
// fingerprint, and the host's offset services over it.
#include "host/curve/offset.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kOffcrvType = "OFFSET_CURVE";

struct OffcrvData : TRX::FeatureData {
    int method = 0, flag = 0, corner_option = 0;
    bool has_corner_value = false;
    double corner_value = 0, tolerance = 0, distance_tolerance = 0;
    int output_type = 0, degree = 7, segments = 1;
    std::string distance, second;
    std::vector<int> sizes, directions;  // per chain
    bool has_direction = false;           // the last input is the smart direction
};

const OffcrvData* offcrv_data(const FEAT_record& f) { return dynamic_cast<const OffcrvData*>(f.data.get()); }

void offcrv_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const OffcrvData&>(data);
    for (int v : {d.method, d.flag, d.corner_option, d.output_type, d.degree, d.segments}) out.PutI32(v);
    out.PutBool(d.has_corner_value);
    for (double v : {d.corner_value, d.tolerance, d.distance_tolerance}) out.PutF64(v);
    out.PutString(d.distance);
    out.PutString(d.second);
    out.PutI32(static_cast<int32_t>(d.sizes.size()));
    for (size_t i = 0; i < d.sizes.size(); ++i) {
        out.PutI32(d.sizes[i]);
        out.PutI32(d.directions[i]);
    }
    out.PutBool(d.has_direction);
}

TRX::FeatureDataPtr offcrv_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<OffcrvData>();
    for (int* v : {&d->method, &d->flag, &d->corner_option, &d->output_type, &d->degree, &d->segments}) *v = in.GetI32();
    d->has_corner_value = in.GetBool();
    for (double* v : {&d->corner_value, &d->tolerance, &d->distance_tolerance}) *v = in.GetF64();
    d->distance = in.GetString();
    d->second = in.GetString();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) return nullptr;
    for (int i = 0; i < n; ++i) {
        d->sizes.push_back(in.GetI32());
        d->directions.push_back(in.GetI32());
    }
    d->has_direction = in.GetBool();
    return d;
}

// The distance values: the size expressions once the feature has them,
// else the texts (while the feature is being made).
std::vector<double> offcrv_values(const FEAT_record& f, const OffcrvData& d) {
    std::vector<double> v;
    if (!f.sizes.empty()) {
        for (tag_t e : f.sizes) v.push_back(EXP::ask_value(e));
        return v;
    }
    v.push_back(EXP::evaluate(f.OwningPart(), EXP::dissect(d.distance).formula));
    if (d.method == 1) v.push_back(EXP::evaluate(f.OwningPart(), EXP::dissect(d.second).formula));
    return v;
}

KN::OffsetCorners offcrv_corners(int option) {
    switch (option) {
        case 1: return KN::offset_corner_sharp;
        case 2: return KN::offset_corner_single;
        default: return KN::offset_corner_arc;
    }
}

// The kernel curves of the chain members (inputs [at, at + n)).
std::vector<KN::Curve> offcrv_chain_curves(const FEAT_record& f, size_t at, int n) {
    std::vector<KN::Curve> out;
    for (int k = 0; k < n; ++k) {
        const tag_t t = at + k < f.inputs.size() ? CURVE_object_of_input(f.inputs[at + k]) : 0;
        if (!t || !TAG_ask_pointer_of_tag(t))
            ERROR_raise("offset", __LINE__, FEAT_ERR_bad_input, "a curve of the chain is gone");
        out.push_back(CURVE_ask_kernel_curve(t));
    }
    return out;
}

// The offsets of every chain, in chain order.
std::vector<KN::Curve> offcrv_compute(const FEAT_record& f, const OffcrvData& d, const std::vector<double>& values) {
    static const double kUp[3] = {0, 0, 1};
    std::vector<KN::Curve> all;
    double vector[3] = {0, 0, 0};
    if (d.method == 3) {
        double origin[3];
        const tag_t dir = d.has_direction && !f.inputs.empty() ? CURVE_object_of_input(f.inputs.back()) : 0;
        if (!dir || !SO_ask_direction(dir, origin, vector))
            ERROR_raise("offset", __LINE__, OFFCRV_ERR_bad_direction, "no smart direction");
        for (double& c : vector) c *= values[0];
    }
    size_t at = 0;
    for (size_t i = 0; i < d.sizes.size(); ++i) {
        const std::vector<KN::Curve> chain = offcrv_chain_curves(f, at, d.sizes[i]);
        at += d.sizes[i];
        std::vector<KN::Curve> out;
        if (d.method == 3) {
            out = KN::translate_curves(chain, vector);
        } else {
            const double dist = values[0] * (d.directions[i] < 0 ? -1 : 1);
            out = KN::offset_chain(chain, dist, offcrv_corners(d.corner_option), kUp);
            if (d.method == 1) {
                double n[3] = {0, 0, 1};
                KN::chain_plane_normal(chain, kUp, n);
                const double h[3] = {n[0] * values[1], n[1] * values[1], n[2] * values[1]};
                out = KN::translate_curves(out, h);
            }
        }
        all.insert(all.end(), out.begin(), out.end());
    }
    return all;
}

void offcrv_solve(FEAT_record& f) {
    const OffcrvData* d = offcrv_data(f);
    if (!d) ERROR_raise("offset", __LINE__, OFFCRV_ERR_not_offset, "not an offset-curve feature");
    const std::vector<double> values = offcrv_values(f, *d);
    CURVE_give_feature_outputs(f, offcrv_compute(f, *d, values));
    if (!f.sizes.empty() && values != f.built) {
        OM_note_modify(&f);
        f.built = values;
    }
}

// What the offsets read: the data, the distance values, each chain member
// as it is now (an edge by its body's geometry), the direction.
std::string offcrv_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const OffcrvData* d = offcrv_data(f);
    if (!d) return w.Bytes();
    offcrv_write(*d, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

const bool offcrv_registered = [] {
    FeatureKind k;
    k.type = kOffcrvType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = offcrv_write;
    k.read = offcrv_read;
    k.solve = offcrv_solve;
    k.fingerprint = offcrv_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

// The kind's data and inputs of a description.
std::shared_ptr<OffcrvData> offcrv_data_of(const OFFCRV_instance_s& s, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<OffcrvData>();
    d->method = s.method;
    d->flag = s.flag;
    d->corner_option = s.corner_option;
    d->has_corner_value = s.has_corner_value;
    d->corner_value = s.corner_value;
    d->tolerance = s.tolerance;
    d->distance_tolerance = s.distance_tolerance;
    d->output_type = s.output_type;
    d->degree = s.degree;
    d->segments = s.segments;
    d->distance = s.distance;
    d->second = s.second;
    for (const OFFCRV_chain_s& c : s.chains) {
        d->sizes.push_back(static_cast<int>(c.objects.size()));
        d->directions.push_back(c.direction);
        for (tag_t t : c.objects) inputs->push_back(CURVE_feature_input(t));
    }
    if (s.method == 3) {
        d->has_direction = true;
        inputs->push_back(CURVE_feature_input(s.direction));
    }
    return d;
}

void offcrv_set_sizes(FEAT_record* f, const OffcrvData& d) {
    std::vector<std::string> texts{d.distance};
    if (d.method == 1) texts.push_back(d.second);
    CURVE_set_feature_sizes(f, texts);
}

}  // namespace

// A size expression of a text: an assignment names its expression (made
// or given the formula), a bare formula is a system expression owned by
// the feature (`old` given that formula when it is one).
static tag_t curve_feature_size(tag_t part, tag_t feature, const std::string& text, tag_t old) {
    const EXP::Assignment a = EXP::dissect(text);
    tag_t e = 0;
    if (!a.name.empty()) {
        e = EXP::find(part, a.name);
        if (e) EXP::edit(e, a.formula);
        else e = EXP::create(part, text);
    } else if (old && TAG_ask_pointer_of_tag(old) && EXP::ask_owner(old) == feature) {
        EXP::edit(old, a.formula);
        e = old;
    } else {
        e = EXP::create_system(part, a.formula, std::string(), feature);
    }
    EXP::add_feature(e, feature);
    return e;
}

void CURVE_set_feature_sizes(FEAT_record* f, const std::vector<std::string>& texts) {
    const tag_t part = f->OwningPart();
    std::vector<tag_t> sizes;
    for (size_t i = 0; i < texts.size(); ++i)
        sizes.push_back(curve_feature_size(part, f->Tag(), texts[i], i < f->sizes.size() ? f->sizes[i] : 0));
    for (tag_t old : f->sizes)
        if (std::find(sizes.begin(), sizes.end(), old) == sizes.end() && TAG_ask_pointer_of_tag(old)) {
            EXP::remove_feature(old, f->Tag());
            if (EXP::ask_owner(old) == f->Tag()) EXP::remove(old);
        }
    OM_note_modify(f);
    f->sizes = sizes;
    f->built.clear();
    for (tag_t e : sizes) f->built.push_back(EXP::ask_value(e));
}

void CURVE_give_feature_outputs(FEAT_record& f, const std::vector<KN::Curve>& curves) {
    CURVE_give_keyed_feature_outputs(f, curves, std::vector<int>(curves.size(), 0), std::vector<int>());
}

void CURVE_give_keyed_feature_outputs(FEAT_record& f, const std::vector<KN::Curve>& curves,
                                      const std::vector<int>& keys, const std::vector<int>& old_keys) {
    std::vector<CURVE_solved_output> outputs(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) outputs[i].curve = curves[i];
    CURVE_give_keyed_feature_results(f, outputs, keys, old_keys);
}

void CURVE_give_keyed_feature_results(FEAT_record& f, const std::vector<CURVE_solved_output>& outputs,
                                      const std::vector<int>& keys, const std::vector<int>& old_keys) {
    std::vector<tag_t> outs;
    if (f.body) outs.push_back(f.body);
    outs.insert(outs.end(), f.pieces.begin(), f.pieces.end());
    std::vector<bool> taken(outs.size(), false);
    std::vector<tag_t> now;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const bool point = outputs[i].curve.IsNull();
        const KN::Curve spline = point ? KN::Curve() : KN::make_bspline(KN::ask_bspline(outputs[i].curve));
        const int key = i < keys.size() ? keys[i] : 0;
        auto fits = [&](size_t j) {
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(outs[j]);
            return !taken[j] && o && (OM_cast<TRX::CURVE::Point>(o) != nullptr) == point &&
                   (j < old_keys.size() ? old_keys[j] : 0) == key;
        };
        size_t j = 0;
        while (j < outs.size() && !fits(j)) ++j;
        if (j < outs.size()) {
            taken[j] = true;
            if (point)
                POINT_set_coordinates(outs[j], outputs[i].point);
            else
                SPLINE_set_geometry(outs[j], spline);
            now.push_back(outs[j]);
        } else if (point) {
            now.push_back(ES_create_point(outputs[i].point));
        } else {
            const KN::Range r = KN::ask_range(spline);
            now.push_back(SPLINE_create(KN::ask_bspline(spline), r.start, r.end));
        }
    }
    for (size_t j = 0; j < outs.size(); ++j)
        if (!taken[j] && TAG_ask_pointer_of_tag(outs[j])) OM_delete_object(outs[j]);
    const tag_t body = now.empty() ? 0 : now[0];
    const std::vector<tag_t> pieces(now.empty() ? now.end() : now.begin() + 1, now.end());
    if (body != f.body || pieces != f.pieces) {
        OM_note_modify(&f);
        f.body = body;
        f.pieces = pieces;
    }
}

int OFFCRV_validate_input(const OFFCRV_instance_s& d) {
    if (d.method != 0 && d.method != 1 && d.method != 3) return OFFCRV_ERR_bad_method;
    if (d.corner_option < 0 || d.corner_option > 2) return OFFCRV_ERR_bad_method;
    if (d.distance.size() >= OFFCRV_text_bytes || d.second.size() >= OFFCRV_text_bytes) return 1105004;
    if (d.chains.empty()) return OFFCRV_ERR_no_chain;
    for (const OFFCRV_chain_s& c : d.chains) {
        if (c.objects.empty()) return OFFCRV_ERR_no_chain;
        for (tag_t t : c.objects)
            if (!CURVE_has_kernel_curve(t) || SO_is_so(t)) return OFFCRV_ERR_bad_object;
    }
    if (d.method == 3) {
        double o[3], v[3];
        if (!SO_ask_direction(d.direction, o, v)) return OFFCRV_ERR_bad_direction;
    }
    return 0;
}

bool OFFCRV_frec_is_a_offset_curve(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && offcrv_data(*f);
}

int OFFCRV_create_frec(const OFFCRV_instance_s& d, tag_t* feature) {
    if (const int rc = OFFCRV_validate_input(d)) return rc;
    const tag_t part = CONTEXT_ask_work_part();
    std::vector<TRX::FeatureInput> inputs;
    auto data = offcrv_data_of(d, &inputs);
    FEAT_record* f = FEAT_create_curve_feature(part, kOffcrvType, data, inputs, 0);
    offcrv_set_sizes(f, *data);
    *feature = f->Tag();
    return 0;
}

int OFFCRV_update_frec(const OFFCRV_instance_s& d, tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !offcrv_data(*f)) return OFFCRV_ERR_not_offset;
    if (const int rc = OFFCRV_validate_input(d)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = offcrv_data_of(d, &inputs);
    offcrv_set_sizes(f, *data);
    FEAT_edit_curve_feature(f, kOffcrvType, data, inputs);
    return 0;
}

int OFFCRV_read_frec(tag_t feature, OFFCRV_instance_s* out) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const OffcrvData* d = f ? offcrv_data(*f) : nullptr;
    if (!d) return OFFCRV_ERR_not_offset;
    OFFCRV_instance_s s;
    s.method = d->method;
    s.flag = d->flag;
    s.corner_option = d->corner_option;
    s.has_corner_value = d->has_corner_value;
    s.corner_value = d->corner_value;
    s.tolerance = d->tolerance;
    s.distance_tolerance = d->distance_tolerance;
    s.output_type = d->output_type;
    s.degree = d->degree;
    s.segments = d->segments;
    // The texts as the expressions hold them now.
    s.distance = !f->sizes.empty() && TAG_ask_pointer_of_tag(f->sizes[0]) ? EXP::ask_assignment(f->sizes[0]) : d->distance;
    s.second = f->sizes.size() > 1 && TAG_ask_pointer_of_tag(f->sizes[1]) ? EXP::ask_assignment(f->sizes[1]) : d->second;
    size_t at = 0;
    for (size_t i = 0; i < d->sizes.size(); ++i) {
        OFFCRV_chain_s c;
        c.direction = d->directions[i];
        for (int k = 0; k < d->sizes[i] && at < f->inputs.size(); ++k) c.objects.push_back(CURVE_object_of_input(f->inputs[at++]));
        s.chains.push_back(c);
    }
    if (d->has_direction && !f->inputs.empty()) s.direction = CURVE_object_of_input(f->inputs.back());
    *out = s;
    return 0;
}

int OFFCRV_ask_offset_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !offcrv_data(*f)) return OFFCRV_ERR_not_offset;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}

void CURVE_ask_feature_outputs(const FEAT_record& f, std::vector<tag_t>* curves) {
    curves->clear();
    if (f.body && TAG_ask_pointer_of_tag(f.body)) curves->push_back(f.body);
    for (tag_t p : f.pieces)
        if (TAG_ask_pointer_of_tag(p)) curves->push_back(p);
}

FEAT_record* CURVE_ask_feature_of_output(tag_t curve, size_t* index) {
    const TRX::OM::Object* o = curve ? TAG_ask_pointer_of_tag(curve) : nullptr;
    if (!o) return nullptr;
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart())) {
        const FeatureKind* k = FEAT_find_kind(f->type);
        if (!k || k->output != feature_output_curve) continue;
        if (f->body == curve) {
            *index = 0;
            return f;
        }
        const auto at = std::find(f->pieces.begin(), f->pieces.end(), curve);
        if (at != f->pieces.end() && f->body) {
            *index = 1 + static_cast<size_t>(at - f->pieces.begin());
            return f;
        }
    }
    return nullptr;
}

int CURVE_release_feature_outputs(tag_t feature, FEAT_record* f) {
    OM_note_modify(f);
    f->body = 0;
    f->pieces.clear();
    int error = 0;
    ui_delete_feature({feature}, &error);
    return error;
}

int OFFCRV_remove_parms(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !offcrv_data(*f)) return OFFCRV_ERR_not_offset;
    // The curves are the caller's now: the feature lets go of them first.
    return CURVE_release_feature_outputs(feature, f);
}

int OFFCRV_compute_vectors_profile(const OFFCRV_chain_s& chain, const double reference[3], int* orientation,
                                   double direction[3], double second[3], double third[3]) {
    if (chain.objects.empty()) return OFFCRV_ERR_no_chain;
    std::vector<KN::Curve> curves;
    for (tag_t t : chain.objects) {
        if (!CURVE_has_kernel_curve(t)) return OFFCRV_ERR_bad_object;
        curves.push_back(CURVE_ask_kernel_curve(t));
    }
    int rc = 0;
    double n[3] = {reference[0], reference[1], reference[2]};
    if (!KN::chain_plane_normal(curves, reference, n)) {
        rc = 1395069;
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (double& c : n) c /= l > 0 ? l : 1;
    }
    double pd[6];
    KN::evaluate(curves[0], KN::ask_range(curves[0]).start, 1, pd);
    const double* t = pd + 3;
    const double lt = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    double d[3] = {t[1] * n[2] - t[2] * n[1], t[2] * n[0] - t[0] * n[2], t[0] * n[1] - t[1] * n[0]};  // t x n
    const double ld = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i) {
        direction[i] = ld > 0 ? d[i] / ld : 0;
        second[i] = n[i];
        third[i] = lt > 0 ? t[i] / lt : 0;
    }
    *orientation = chain.direction < 0 ? -1 : 1;
    return rc;
}
