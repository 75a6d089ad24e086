// Intersection-curve features: the kind "INTERSECTION_CURVE", its data,
// solve and fingerprint, and the host's services over it.
#include "host/curve/icurve.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/surfaces.h"
#include "host/part/part.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kIcurveType = "INTERSECTION_CURVE";

struct IcurveData : TRX::FeatureData {
    double tolerance = 0, angle_tolerance = 0;
    double preferences[2] = {0, 0};
    int output_type = 0, degree = 0, segments = 0;
    int kinds[2] = {0, 0};
    bool given[2] = {false, false};
    // Per output: the index of the face of each set it lies on (in the
    // set's faces as they resolve), -1 for none.
    std::vector<int> on;
};

const IcurveData* icurve_data(const FEAT_record& f) { return dynamic_cast<const IcurveData*>(f.data.get()); }

void icurve_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const IcurveData&>(data);
    for (double v : {d.tolerance, d.angle_tolerance, d.preferences[0], d.preferences[1]}) out.PutF64(v);
    for (int v : {d.output_type, d.degree, d.segments, d.kinds[0], d.kinds[1]}) out.PutI32(v);
    out.PutBool(d.given[0]);
    out.PutBool(d.given[1]);
    out.PutI32(static_cast<int32_t>(d.on.size()));
    for (int v : d.on) out.PutI32(v);
}

TRX::FeatureDataPtr icurve_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<IcurveData>();
    for (double* v : {&d->tolerance, &d->angle_tolerance, &d->preferences[0], &d->preferences[1]}) *v = in.GetF64();
    for (int* v : {&d->output_type, &d->degree, &d->segments, &d->kinds[0], &d->kinds[1]}) *v = in.GetI32();
    d->given[0] = in.GetBool();
    d->given[1] = in.GetBool();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 24) return nullptr;
    for (int i = 0; i < n; ++i) d->on.push_back(in.GetI32());
    return d;
}

// What stands for set i now: the plane, or the collector.
tag_t icurve_stand_in(const FEAT_record& f, int i) {
    const tag_t t = static_cast<size_t>(i) < f.inputs.size() ? CURVE_object_of_input(f.inputs[i]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

// The faces (or the plane) of a set now, and the kernel's set of them.
struct IcurveSet {
    std::vector<tag_t> members;
    KN::FaceSet kernel;
};

IcurveSet icurve_set_of(tag_t stand_in) {
    IcurveSet s;
    KN::Frame frame;
    if (!stand_in) ERROR_raise("icurve", __LINE__, FEAT_ERR_bad_input, "a set is gone");
    if (OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(stand_in))) {
        if (!DATUM_ask_plane_frame(stand_in, &frame)) ERROR_raise("icurve", __LINE__, FEAT_ERR_bad_input, "no plane");
        s.members.push_back(stand_in);
        s.kernel.planes.push_back(frame);
        return s;
    }
    TOPO_entity e;
    for (tag_t face : SC_ask_faces(stand_in))
        if (TOPO_ask_face(face, &e)) {
            s.members.push_back(face);
            s.kernel.faces.push_back({e.topology, e.index});
        }
    if (s.members.empty()) ERROR_raise("icurve", __LINE__, FEAT_ERR_bad_input, "a set has no face");
    return s;
}

void icurve_solve(FEAT_record& f) {
    const IcurveData* d = icurve_data(f);
    if (!d) ERROR_raise("icurve", __LINE__, ICURVES_ERR_not_icurve, "not an intersection-curve feature");
    const IcurveSet a = icurve_set_of(icurve_stand_in(f, 0)), b = icurve_set_of(icurve_stand_in(f, 1));
    const std::vector<KN::SectionCurve> cut = KN::intersect_face_sets(a.kernel, b.kernel);
    if (cut.empty()) ERROR_raise("icurve", __LINE__, ICURVES_ERR_no_curve, "the sets do not meet");
    // An output keeps the faces it lies on where it can.
    auto key = [](int p, int q) { return (p + 1) * 65536 + (q + 1); };
    std::vector<KN::Curve> curves;
    std::vector<int> keys, on, old;
    for (const KN::SectionCurve& c : cut) {
        curves.push_back(c.curve);
        keys.push_back(key(c.on[0], c.on[1]));
        on.push_back(c.on[0]);
        on.push_back(c.on[1]);
    }
    for (size_t k = 0; k + 1 < d->on.size(); k += 2) old.push_back(key(d->on[k], d->on[k + 1]));
    CURVE_give_keyed_feature_outputs(f, curves, keys, old);
    if (on != d->on) {
        auto n = std::make_shared<IcurveData>(*d);
        n->on = on;
        OM_note_modify(&f);
        f.data = n;
    }
}

// What the section reads: the data and each input as it is now (the
// bodies the sets read by their geometry, a plane by its place).
std::string icurve_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const IcurveData* d = icurve_data(f);
    if (!d) return w.Bytes();
    IcurveData plain = *d;
    plain.on.clear();
    icurve_write(plain, w);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

// The collectors the feature made for its sets go with it, unless
// another feature reads them too.
void icurve_erase(FEAT_record& f) {
    const IcurveData* d = icurve_data(f);
    if (!d) return;
    for (int i = 0; i < 2; ++i) {
        const tag_t c = icurve_stand_in(f, i);
        if (!c || d->given[i] || !SC_is_collector(c)) continue;
        bool shared = false;
        for (FEAT_record* g : FEAT_ask_features(f.OwningPart()))
            for (const TRX::FeatureInput& in : g->inputs)
                shared = shared || (g != &f && in.object == c);
        if (!shared) OM_delete_object(c);
    }
}

const bool icurve_registered = [] {
    FeatureKind k;
    k.type = kIcurveType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = icurve_write;
    k.read = icurve_read;
    k.solve = icurve_solve;
    k.fingerprint = icurve_fingerprint;
    k.erase = icurve_erase;
    FEAT_register_kind(k);
    return true;
}();

// The data and inputs of a description: what stands for each set, then
// the bodies the sets read.
std::shared_ptr<IcurveData> icurve_data_of(const ICURVES_data_t& s, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<IcurveData>();
    d->tolerance = s.tolerance;
    d->angle_tolerance = s.angle_tolerance;
    d->preferences[0] = s.preferences[0];
    d->preferences[1] = s.preferences[1];
    d->output_type = s.output_type;
    d->degree = s.degree;
    d->segments = s.segments;
    std::vector<tag_t> bodies;
    for (int i = 0; i < 2; ++i) {
        d->kinds[i] = s.sets[i].kind;
        d->given[i] = s.sets[i].given;
        inputs->push_back(CURVE_feature_input(s.sets[i].collector));
        for (tag_t face : SC_ask_faces(s.sets[i].collector)) {
            const tag_t b = TOPO_ask_body_of(face);
            if (b && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
        }
    }
    for (tag_t b : bodies) inputs->push_back(CURVE_feature_input(b));
    return d;
}

FEAT_record* icurve_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && icurve_data(*f) ? f : nullptr;
}

}  // namespace

int ICURVES_create_feature(const ICURVES_data_t& d, tag_t* feature) {
    if (d.sets[0].kind == ICURVES_set_plane && d.sets[1].kind == ICURVES_set_plane) return ICURVES_ERR_two_planes;
    std::vector<TRX::FeatureInput> inputs;
    auto data = icurve_data_of(d, &inputs);
    FEAT_record* f = FEAT_create_curve_feature(CONTEXT_ask_work_part(), kIcurveType, data, inputs, 0);
    *feature = f->Tag();
    return 0;
}

int ICURVES_update_feature(const ICURVES_data_t& d, tag_t feature) {
    FEAT_record* f = icurve_feature(feature);
    if (!f) return ICURVES_ERR_not_icurve;
    if (d.sets[0].kind == ICURVES_set_plane && d.sets[1].kind == ICURVES_set_plane) return ICURVES_ERR_two_planes;
    const IcurveData old = *icurve_data(*f);
    const tag_t was[2] = {icurve_stand_in(*f, 0), icurve_stand_in(*f, 1)};
    std::vector<TRX::FeatureInput> inputs;
    auto data = icurve_data_of(d, &inputs);
    data->on = old.on;
    FEAT_edit_curve_feature(f, kIcurveType, data, inputs);
    // Collectors the feature made for its old sets go with them.
    for (int i = 0; i < 2; ++i)
        if (was[i] && !old.given[i] && SC_is_collector(was[i]) && was[i] != d.sets[0].collector &&
            was[i] != d.sets[1].collector)
            OM_delete_object(was[i]);
    return 0;
}

bool ICURVES_is_icurve(tag_t feature) { return icurve_feature(feature) != nullptr; }

int ICURVES_read_parms(tag_t feature, ICURVES_data_t* out) {
    const FEAT_record* f = icurve_feature(feature);
    if (!f) return ICURVES_ERR_not_icurve;
    const IcurveData& d = *icurve_data(*f);
    ICURVES_data_t s;
    s.tolerance = d.tolerance;
    s.angle_tolerance = d.angle_tolerance;
    s.preferences[0] = d.preferences[0];
    s.preferences[1] = d.preferences[1];
    s.output_type = d.output_type;
    s.degree = d.degree;
    s.segments = d.segments;
    for (int i = 0; i < 2; ++i) {
        s.sets[i].kind = d.kinds[i];
        s.sets[i].given = d.given[i];
        s.sets[i].collector = icurve_stand_in(*f, i);
    }
    *out = s;
    return 0;
}

int ICURVES_set_curve_fit(tag_t feature, int method, int degree, int segments) {
    FEAT_record* f = icurve_feature(feature);
    if (!f) return ICURVES_ERR_not_icurve;
    auto d = std::make_shared<IcurveData>(*icurve_data(*f));
    d->output_type = method;
    d->degree = degree;
    d->segments = segments;
    const std::vector<TRX::FeatureInput> inputs = f->inputs;
    FEAT_edit_curve_feature(f, kIcurveType, d, inputs);
    return 0;
}

int ICURVES_ask_developed_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = icurve_feature(feature);
    if (!f) return ICURVES_ERR_not_icurve;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}

int ICURVES_ask_curve_parents(tag_t curve, tag_t* feature, tag_t parents[2]) {
    *feature = parents[0] = parents[1] = 0;
    size_t at = 0;
    const FEAT_record* f = CURVE_ask_feature_of_output(curve, &at);
    const IcurveData* d = f ? icurve_data(*f) : nullptr;
    if (!d) return 1;
    *feature = f->Tag();
    for (size_t i = 0; i < 2; ++i) {
        const int face = 2 * at + i < d->on.size() ? d->on[2 * at + i] : -1;
        const std::vector<tag_t> members = icurve_set_of(icurve_stand_in(*f, static_cast<int>(i))).members;
        if (face >= 0 && static_cast<size_t>(face) < members.size()) parents[i] = members[face];
    }
    return 0;
}
