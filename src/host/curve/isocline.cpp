// Isocline curves: the kind "ISOCLINE", its data, solve and fingerprint,
// and the host's services over it.
#include "host/curve/isocline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/ocf.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/special1_silhouette.h"
#include "host/part/part.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kIsoclineType = "ISOCLINE";
constexpr int kIsoclineKeyAngle = 1 << 16;  // an output's key: its angle's place, then its piece

struct IsoclineData : TRX::FeatureData {
    double direction[3] = {0, 0, 1};
    unsigned char range = 0;
    int setting_1 = 0, setting_2 = 0;
    double tolerance = 0;
    int output_type = 0, degree = 7, segments = 1, flag = 1;
    std::vector<int> keys;  // the outputs' keys, in output order
};

const IsoclineData* isocline_data(const FEAT_record& f) { return dynamic_cast<const IsoclineData*>(f.data.get()); }

void isocline_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const IsoclineData&>(data);
    for (double v : d.direction) out.PutF64(v);
    out.PutBool(d.range != 0);
    for (int v : {d.setting_1, d.setting_2}) out.PutI32(v);
    out.PutF64(d.tolerance);
    for (int v : {d.output_type, d.degree, d.segments, d.flag}) out.PutI32(v);
    out.PutI32(static_cast<int32_t>(d.keys.size()));
    for (int k : d.keys) out.PutI32(k);
}

TRX::FeatureDataPtr isocline_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<IsoclineData>();
    for (double& v : d->direction) v = in.GetF64();
    d->range = in.GetBool() ? 1 : 0;
    for (int* v : {&d->setting_1, &d->setting_2}) *v = in.GetI32();
    d->tolerance = in.GetF64();
    for (int* v : {&d->output_type, &d->degree, &d->segments, &d->flag}) *v = in.GetI32();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 24) return nullptr;
    for (int i = 0; i < n; ++i) d->keys.push_back(in.GetI32());
    return d;
}

tag_t isocline_input(const FEAT_record& f, size_t at) {
    const tag_t t = at < f.inputs.size() ? CURVE_object_of_input(f.inputs[at]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

// The face objects a face, a body or a face collector stands for now.
std::vector<tag_t> isocline_faces_of(tag_t object) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return {};
    if (OM_cast<TRX::SolidFace>(o)) return {object};
    if (OM_cast<TRX::SolidBody>(o)) return TOPO_ask_body(object).faces;
    if (SC_is_collector(object)) return SC_ask_faces(object);
    return {};
}

// The values of the feature's texts: its size expressions once it has
// them, else those of the data being made.
thread_local const std::vector<double>* isocline_making_values = nullptr;

std::vector<double> isocline_values(const FEAT_record& f) {
    std::vector<double> v;
    if (!f.sizes.empty()) {
        for (tag_t e : f.sizes) v.push_back(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    } else if (isocline_making_values) {
        v = *isocline_making_values;
    }
    return v;
}

void isocline_solve(FEAT_record& f) {
    const IsoclineData* d = isocline_data(f);
    if (!d) ERROR_raise("isocline", __LINE__, ISOCLINE_ERR_failed, "not an isocline feature");
    const tag_t stand_in = isocline_input(f, 0);
    if (!stand_in) ERROR_raise("isocline", __LINE__, FEAT_ERR_bad_input, "the faces are gone");
    std::vector<std::pair<KN::Topology, int>> faces;
    TOPO_entity e;
    for (tag_t face : isocline_faces_of(stand_in))
        if (TOPO_ask_face(face, &e)) faces.push_back({e.topology, e.index});
    if (faces.empty()) ERROR_raise("isocline", __LINE__, FEAT_ERR_bad_input, "no face is left");
    const std::vector<double> v = isocline_values(f);
    for (double x : v)
        if (!std::isfinite(x)) ERROR_raise("isocline", __LINE__, FEAT_ERR_bad_input, "an angle is gone");
    if (v.size() < (d->range ? 3u : 1u)) ERROR_raise("isocline", __LINE__, FEAT_ERR_bad_input, "no angle");
    const std::vector<double> angles =
        ISOCLINE_angles(d->range != 0, v[0], d->range ? v[1] : 0, d->range ? v[2] : 0, d->setting_2 != 0);
    if (angles.empty()) ERROR_raise("isocline", __LINE__, ISOCLINE_ERR_failed, "the angles are out of range");
    std::vector<KN::Curve> curves;
    std::vector<int> keys;
    for (size_t a = 0; a < angles.size(); ++a) {
        const std::vector<KN::Curve> out = KN::isocline_curves(faces, d->direction, angles[a] * M_PI / 180);
        for (size_t p = 0; p < out.size(); ++p) {
            // A whole circle comes as the periodic circle: its outputs are
            // clamped splines over one turn.
            const KN::Range r = KN::ask_range(out[p]);
            curves.push_back(KN::is_periodic(out[p]) ? KN::trimmed(out[p], r.start, r.end) : out[p]);
            keys.push_back(static_cast<int>(a + 1) * kIsoclineKeyAngle +
                           static_cast<int>(std::min<size_t>(p, kIsoclineKeyAngle - 2)) + 1);
        }
    }
    if (curves.empty()) ERROR_raise("isocline", __LINE__, ISOCLINE_ERR_failed, "the faces have no such isocline");
    CURVE_give_keyed_feature_outputs(f, curves, keys, d->keys);
    if (keys != d->keys) {
        auto n = std::make_shared<IsoclineData>(*d);
        n->keys = keys;
        OM_note_modify(&f);
        f.data = n;
    }
}

// What the isoclines read: the data, the angles' values, each input as it
// is now (the bodies by their geometry) and the faces the stand-in gives.
std::string isocline_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const IsoclineData* d = isocline_data(f);
    if (!d) return w.Bytes();
    IsoclineData plain = *d;
    plain.keys.clear();
    isocline_write(plain, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    for (tag_t face : isocline_faces_of(isocline_input(f, 0))) w.PutI32(static_cast<int32_t>(face));
    return w.Bytes();
}

const bool isocline_registered = [] {
    FeatureKind k;
    k.type = kIsoclineType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = isocline_write;
    k.read = isocline_read;
    k.solve = isocline_solve;
    k.fingerprint = isocline_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

// The kind's data and inputs of a description: the faces' stand-in, then
// the bodies of its faces (so that the feature follows them).
std::shared_ptr<IsoclineData> isocline_data_of(const ISOCLINE_data_s& s, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<IsoclineData>();
    for (int k = 0; k < 3; ++k) d->direction[k] = s.direction[k];
    d->range = s.range ? 1 : 0;
    d->setting_1 = s.setting_1;
    d->setting_2 = s.setting_2;
    d->tolerance = s.tolerance;
    d->output_type = s.output_type;
    d->degree = s.degree;
    d->segments = s.segments;
    d->flag = s.flag;
    const tag_t stand_in = static_cast<tag_t>(s.setting_1);
    inputs->push_back(CURVE_feature_input(stand_in));
    std::vector<tag_t> bodies;
    for (tag_t face : isocline_faces_of(stand_in)) {
        const tag_t b = TOPO_ask_body_of(face);
        if (b && b != stand_in && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
    }
    for (tag_t b : bodies) inputs->push_back(CURVE_feature_input(b));
    return d;
}

std::vector<std::string> isocline_texts(const ISOCLINE_data_s& s) {
    if (s.range) return {s.angle, s.range_1, s.range_2};
    return {s.angle};
}

FEAT_record* isocline_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && isocline_data(*f) ? f : nullptr;
}

// The texts' values, or the first text's code.
int isocline_evaluate(const ISOCLINE_data_s& s, tag_t part, std::vector<double>* values) {
    for (const std::string& t : isocline_texts(s)) {
        double v = 0;
        if (const int rc = OCF_evaluate_text(part, t, &v)) return rc;
        values->push_back(v);
    }
    return 0;
}

}  // namespace

std::vector<double> ISOCLINE_angles(bool range, double angle, double start, double end, bool both) {
    std::vector<double> base;
    if (!range) {
        base.push_back(angle);
    } else {
        if (!(angle > 0) || !std::isfinite(angle)) return {};
        const double steps = std::floor(std::fabs(end - start) / angle + 1e-9);
        if (!(steps < ISOCLINE_max_angles)) return {};
        const double sign = end >= start ? 1 : -1;
        for (int i = 0; i <= static_cast<int>(steps); ++i) base.push_back(start + sign * angle * i);
    }
    std::vector<double> out;
    for (double a : base) {
        if (!(a >= 0 && a <= 180)) return {};
        out.push_back(a);
        if (both && std::fabs(180 - 2 * a) > 1e-9) out.push_back(180 - a);
    }
    if (out.size() > static_cast<size_t>(ISOCLINE_max_angles)) return {};
    return out;
}

int ISOCLINE_validate_input(const ISOCLINE_data_s& d, tag_t part) {
    const tag_t stand_in = static_cast<tag_t>(d.setting_1);
    const TRX::OM::Object* o = stand_in ? TAG_ask_pointer_of_tag(stand_in) : nullptr;
    if (!o || isocline_faces_of(stand_in).empty()) return ISOCLINE_ERR_faces;
    if (o->OwningPart() != part) return FEAT_ERR_bad_input;
    if (d.setting_2 != 0 && d.setting_2 != 1) return ISOCLINE_ERR_sides;
    double l2 = 0;
    for (double v : d.direction) l2 += v * v;
    if (!std::isfinite(l2) || !(l2 > 1e-20)) return ISOCLINE_ERR_direction;
    std::vector<double> v;
    if (const int rc = isocline_evaluate(d, part, &v)) return rc;
    if (!d.range) return v[0] >= 0 && v[0] <= 180 ? 0 : ISOCLINE_ERR_angle;
    if (!(v[0] > 0)) return ISOCLINE_ERR_angle;
    if (!(v[1] >= 0 && v[1] <= 180)) return ISOCLINE_ERR_range_1;
    if (!(v[2] >= 0 && v[2] <= 180)) return ISOCLINE_ERR_range_2;
    if (ISOCLINE_angles(true, v[0], v[1], v[2], d.setting_2 != 0).empty()) return ISOCLINE_ERR_angle;
    return 0;
}

int ISOCLINE_create_frec(ISOCLINE_data_s* d) {
    d->feature = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (const int rc = ISOCLINE_validate_input(*d, part)) return rc;
    std::vector<double> values;
    if (const int rc = isocline_evaluate(*d, part, &values)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = isocline_data_of(*d, &inputs);
    isocline_making_values = &values;
    FEAT_record* f = nullptr;
    try {
        f = FEAT_create_curve_feature(part, kIsoclineType, data, inputs, 0);
    } catch (...) {
        isocline_making_values = nullptr;
        throw;
    }
    isocline_making_values = nullptr;
    CURVE_set_feature_sizes(f, isocline_texts(*d));
    d->feature = f->Tag();
    return 0;
}

int ISOCLINE_update_frec(const ISOCLINE_data_s& d) {
    FEAT_record* f = isocline_feature(d.feature);
    if (!f) return ISOCLINE_ERR_not_isocline;
    if (const int rc = ISOCLINE_validate_input(d, f->OwningPart())) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = isocline_data_of(d, &inputs);
    data->keys = isocline_data(*f)->keys;  // the outputs keep their tags where their keys agree
    CURVE_set_feature_sizes(f, isocline_texts(d));
    FEAT_edit_curve_feature(f, kIsoclineType, data, inputs);
    return 0;
}

int ISOCLINE_read_frec(tag_t feature, ISOCLINE_data_s* out) {
    const FEAT_record* f = isocline_feature(feature);
    if (!f) return ISOCLINE_ERR_not_isocline;
    const IsoclineData& d = *isocline_data(*f);
    ISOCLINE_data_s s;
    s.feature = feature;
    for (int k = 0; k < 3; ++k) s.direction[k] = d.direction[k];
    s.range = d.range != 0;
    std::string* texts[3] = {&s.angle, &s.range_1, &s.range_2};
    for (size_t i = 0; i < f->sizes.size() && i < 3; ++i)
        if (TAG_ask_pointer_of_tag(f->sizes[i])) *texts[i] = EXP::ask_assignment(f->sizes[i]);
    // The faces as they are named now: setting_1 follows a face's new object.
    const tag_t stand_in = isocline_input(*f, 0);
    s.setting_1 = stand_in ? static_cast<int>(stand_in) : d.setting_1;
    s.setting_2 = d.setting_2;
    s.tolerance = d.tolerance;
    s.output_type = d.output_type;
    s.degree = d.degree;
    s.segments = d.segments;
    s.flag = d.flag;
    *out = s;
    return 0;
}

bool ISOCLINE_frec_is_a_isocline(tag_t feature) { return isocline_feature(feature) != nullptr; }

double ISOCLINE_ask_tol(tag_t feature) {
    const FEAT_record* f = isocline_feature(feature);
    return f ? isocline_data(*f)->tolerance : 0;
}

int ISOCLINE_ask_output_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = isocline_feature(feature);
    if (!f) return ISOCLINE_ERR_not_isocline;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}
