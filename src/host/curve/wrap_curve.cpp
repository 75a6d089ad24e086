// Wrap and unwrap curves: the kind "WRAP_CURVE", its data, solve and
// fingerprint, and the host's services over it.
#include "host/curve/wrap_curve.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/ocf.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curve_features.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kWrapType = "WRAP_CURVE";

struct WrapData : TRX::FeatureData {
    int option = 0, n_faces = 0, n_curves = 0;
    double distance_tolerance = 0, angle_tolerance = 0;
    std::vector<int> keys;  // the outputs' keys: the place of the curve each came from, from 1
};

const WrapData* wrap_data(const FEAT_record& f) { return dynamic_cast<const WrapData*>(f.data.get()); }

void wrap_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const WrapData&>(data);
    for (int v : {d.option, d.n_faces, d.n_curves}) out.PutI32(v);
    out.PutF64(d.distance_tolerance);
    out.PutF64(d.angle_tolerance);
    out.PutI32(static_cast<int32_t>(d.keys.size()));
    for (int k : d.keys) out.PutI32(k);
}

TRX::FeatureDataPtr wrap_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<WrapData>();
    for (int* v : {&d->option, &d->n_faces, &d->n_curves}) *v = in.GetI32();
    d->distance_tolerance = in.GetF64();
    d->angle_tolerance = in.GetF64();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 24 || d->n_faces < 0 || d->n_curves < 0) return nullptr;
    for (int i = 0; i < n; ++i) d->keys.push_back(in.GetI32());
    return d;
}

tag_t wrap_input(const FEAT_record& f, size_t at) {
    const tag_t t = at < f.inputs.size() ? CURVE_object_of_input(f.inputs[at]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

// The cylinder or cone of the faces and its development onto the plane,
// or the code: inputs are the faces, the plane, then the curves.
struct WrapSurface {
    bool cone = false;
    double point[3] = {0, 0, 0};  // a point of the cylinder's axis; the cone's apex
    double axis[3] = {0, 0, 1};   // the cone's: from the apex into the nappe of the face
    double size = 0;              // the cylinder's radius; the cone's half angle
};

// The surface of a face, or false for a face on neither.
bool wrap_surface_of(const KN::SurfaceData& s, WrapSurface* out) {
    WrapSurface w;
    std::copy(s.point, s.point + 3, w.point);
    std::copy(s.direction, s.direction + 3, w.axis);
    if (s.kind == KN::surface_cylinder) {
        w.size = s.r1;
    } else if (s.kind == KN::surface_cone && std::fabs(s.r2) > 1e-12 && std::fabs(s.r2) < M_PI / 2) {
        // The radius is r1 at the point and grows by tan(r2) along the
        // direction: the apex lies where it is 0.
        w.cone = true;
        w.size = std::fabs(s.r2);
        const double back = s.r1 / std::tan(s.r2), sign = s.r2 > 0 ? 1 : -1;
        for (int k = 0; k < 3; ++k) {
            w.point[k] = s.point[k] - back * s.direction[k];
            w.axis[k] = sign * s.direction[k];
        }
    } else {
        return false;
    }
    *out = w;
    return true;
}

int wrap_development(const std::vector<tag_t>& faces, tag_t plane, double cut_degrees, double tolerance,
                     KN::Development* out) {
    WrapSurface first;
    for (size_t i = 0; i < faces.size(); ++i) {
        TOPO_entity e;
        if (!faces[i] || !TOPO_ask_face(faces[i], &e)) return WRAP_ERR_not_face;
        WrapSurface s;
        if (!wrap_surface_of(KN::face_surface(e.topology, e.index), &s)) return WRAP_ERR_not_cylinder;
        if (i == 0) {
            first = s;
            continue;
        }
        // The same surface: kind, radius or half angle, axis direction, and
        // axis line (the cone: its apex).
        double rel[3], cross[3];
        for (int k = 0; k < 3; ++k) rel[k] = s.point[k] - first.point[k];
        if (!s.cone) {
            const double along = rel[0] * first.axis[0] + rel[1] * first.axis[1] + rel[2] * first.axis[2];
            for (int k = 0; k < 3; ++k) rel[k] -= along * first.axis[k];
        }
        cross[0] = s.axis[1] * first.axis[2] - s.axis[2] * first.axis[1];
        cross[1] = s.axis[2] * first.axis[0] - s.axis[0] * first.axis[2];
        cross[2] = s.axis[0] * first.axis[1] - s.axis[1] * first.axis[0];
        const double same_way = s.axis[0] * first.axis[0] + s.axis[1] * first.axis[1] + s.axis[2] * first.axis[2];
        if (s.cone != first.cone || std::fabs(s.size - first.size) > (s.cone ? 1e-9 : tolerance) ||
            std::hypot(cross[0], cross[1], cross[2]) > 1e-6 || (s.cone && same_way < 0) ||
            std::hypot(rel[0], rel[1], rel[2]) > tolerance)
            return WRAP_ERR_not_cylinder;
    }
    if (faces.empty()) return WRAP_ERR_not_face;
    KN::Frame frame;
    if (!plane || !DATUM_ask_plane_frame(plane, &frame)) return WRAP_ERR_not_cylinder;
    const double cut = cut_degrees * M_PI / 180;
    const bool ok = first.cone ? KN::cone_development(first.point, first.axis, first.size, frame, cut, tolerance, out)
                               : KN::cylinder_development(first.point, first.axis, first.size, frame, cut, tolerance, out);
    return ok ? 0 : WRAP_ERR_not_cylinder;
}

// A wrapped output's key: piece k (from 0, along the curve) of curve i
// (from 0); piece 0 keeps the curve's place, from 1.
int wrap_key(int n_curves, int curve, int piece) { return piece * (n_curves + 1) + curve + 1; }
int wrap_curve_of_key(int n_curves, int key) { return key >= 1 ? (key - 1) % (n_curves + 1) : -1; }

// The pieces of a wrapped curve that lie on the faces (a face's edge
// counts as on it), cut where the curve leaves and enters them: sampled,
// each change of side found by bisection.  The curve whole when it never
// leaves them; none when it never meets them.
std::vector<KN::Curve> wrap_on_faces(const KN::Curve& c, const std::vector<tag_t>& faces, double tolerance) {
    std::vector<TOPO_entity> on;
    for (tag_t t : faces) {
        TOPO_entity e;
        if (TOPO_ask_face(t, &e)) on.push_back(e);
    }
    const double near = 2 * tolerance + 1e-7;
    // On a face: near its surface, at a place of the surface within the
    // face or on its boundary.
    auto inside = [&](double t) {
        double p[3];
        KN::evaluate(c, t, 0, p);
        for (const TOPO_entity& e : on) {
            const KN::FaceClosest at = KN::face_closest_point(e.topology, e.index, p, false, 1e-9);
            if (at.where != 2 && at.distance <= near) return true;
        }
        return false;
    };
    const KN::Range r = KN::ask_range(c);
    constexpr int kSamples = 256;
    std::vector<bool> in(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) in[i] = inside(r.start + (r.end - r.start) * i / kSamples);
    if (std::all_of(in.begin(), in.end(), [](bool b) { return b; })) return {c};
    // Where the side changes between samples i and i + 1.
    auto change = [&](int i) {
        double lo = r.start + (r.end - r.start) * i / kSamples, hi = r.start + (r.end - r.start) * (i + 1) / kSamples;
        const bool lo_in = in[i];
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            (inside(mid) == lo_in ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    std::vector<KN::Curve> pieces;
    double from = in[0] ? r.start : NAN;
    for (int i = 0; i < kSamples; ++i) {
        if (in[i] == in[i + 1]) continue;
        const double at = change(i);
        if (in[i]) {
            if (KN::length(c, from, at) > near) pieces.push_back(KN::trimmed(c, from, at));
            from = NAN;
        } else {
            from = at;
        }
    }
    if (!std::isnan(from) && KN::length(c, from, r.end) > near) pieces.push_back(KN::trimmed(c, from, r.end));
    return pieces;
}

// The value of the cut line's text: the size expression once the feature
// has it, else that of the data being made.
thread_local const double* wrap_making_cut = nullptr;

void wrap_solve(FEAT_record& f) {
    const WrapData* d = wrap_data(f);
    if (!d) ERROR_raise("wrap_curve", __LINE__, WRAP_ERR_not_wrap, "not a wrap curve feature");
    std::vector<tag_t> faces;
    for (int i = 0; i < d->n_faces; ++i) {
        const tag_t t = wrap_input(f, static_cast<size_t>(i));
        if (!t) ERROR_raise("wrap_curve", __LINE__, FEAT_ERR_bad_input, "face %d is gone", i + 1);
        faces.push_back(t);
    }
    const tag_t plane = wrap_input(f, static_cast<size_t>(d->n_faces));
    if (!plane) ERROR_raise("wrap_curve", __LINE__, FEAT_ERR_bad_input, "the plane is gone");
    double cut = 180;
    if (!f.sizes.empty()) cut = TAG_ask_pointer_of_tag(f.sizes[0]) ? EXP::ask_value(f.sizes[0]) : NAN;
    else if (wrap_making_cut) cut = *wrap_making_cut;
    if (!std::isfinite(cut)) ERROR_raise("wrap_curve", __LINE__, FEAT_ERR_bad_input, "the cut line's angle is gone");
    KN::Development dev;
    if (const int rc = wrap_development(faces, plane, cut, d->distance_tolerance, &dev))
        ERROR_raise("wrap_curve", __LINE__, rc, "the faces and plane have no development");
    std::vector<KN::Curve> curves;
    std::vector<int> keys;
    for (int i = 0; i < d->n_curves; ++i) {
        const tag_t c = wrap_input(f, static_cast<size_t>(d->n_faces + 1 + i));
        if (!c || !CURVE_has_kernel_curve(c))
            ERROR_raise("wrap_curve", __LINE__, FEAT_ERR_bad_input, "curve %d is gone", i + 1);
        const KN::Curve carried = KN::develop_curve(CURVE_ask_kernel_curve(c), dev, d->option == 1, d->distance_tolerance);
        if (d->option == 1) {
            curves.push_back(carried);
            keys.push_back(wrap_key(d->n_curves, i, 0));
            continue;
        }
        // Wrapped: only what lies on the faces.
        const std::vector<KN::Curve> pieces = wrap_on_faces(carried, faces, d->distance_tolerance);
        for (size_t k = 0; k < pieces.size(); ++k) {
            curves.push_back(pieces[k]);
            keys.push_back(wrap_key(d->n_curves, i, static_cast<int>(k)));
        }
    }
    if (curves.empty()) ERROR_raise("wrap_curve", __LINE__, WRAP_ERR_off_faces, "no wrapped curve lies on the faces");
    CURVE_give_keyed_feature_outputs(f, curves, keys, d->keys);
    if (keys != d->keys) {
        auto n = std::make_shared<WrapData>(*d);
        n->keys = keys;
        OM_note_modify(&f);
        f.data = n;
    }
}

std::string wrap_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const WrapData* d = wrap_data(f);
    if (!d) return w.Bytes();
    WrapData plain = *d;
    plain.keys.clear();
    wrap_write(plain, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

const bool wrap_registered = [] {
    FeatureKind k;
    k.type = kWrapType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = wrap_write;
    k.read = wrap_read;
    k.solve = wrap_solve;
    k.fingerprint = wrap_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* wrap_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && wrap_data(*f) ? f : nullptr;
}

std::string wrap_text(const WRAP_data_s& s) { return s.text.find_first_not_of(" \t") == std::string::npos ? "180" : s.text; }

std::shared_ptr<WrapData> wrap_data_of(const WRAP_data_s& s, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<WrapData>();
    d->option = s.option;
    d->n_faces = static_cast<int>(s.faces.size());
    d->n_curves = static_cast<int>(s.curves.size());
    d->distance_tolerance = s.distance_tolerance;
    d->angle_tolerance = s.angle_tolerance;
    for (tag_t t : s.faces) inputs->push_back(CURVE_feature_input(t));
    inputs->push_back(CURVE_feature_input(s.plane));
    for (tag_t t : s.curves) inputs->push_back(CURVE_feature_input(t));
    return d;
}

}  // namespace

int WRAP_validate_input(const WRAP_data_s& d, tag_t part) {
    if (d.option != 0 && d.option != 1) return WRAP_ERR_option;
    if (!(d.distance_tolerance > 0) || !std::isfinite(d.distance_tolerance) || !(d.angle_tolerance > 0) ||
        !std::isfinite(d.angle_tolerance))
        return WRAP_ERR_option;
    if (d.faces.empty() || d.faces.size() != static_cast<size_t>(d.n_faces)) return WRAP_ERR_not_face;
    if (d.curves.empty() || d.curves.size() != static_cast<size_t>(d.n_curves)) return WRAP_ERR_not_curve;
    for (tag_t t : d.faces) {
        const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        if (!o || !OM_cast<TRX::SolidFace>(o)) return WRAP_ERR_not_face;
        if (o->OwningPart() != part) return FEAT_ERR_bad_input;
    }
    const TRX::OM::Object* p = d.plane ? TAG_ask_pointer_of_tag(d.plane) : nullptr;
    if (!p || !OM_cast<TRX::DatumPlane>(p)) return WRAP_ERR_not_cylinder;
    if (p->OwningPart() != part) return FEAT_ERR_bad_input;
    for (tag_t t : d.curves) {
        const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        if (!o || !CURVE_has_kernel_curve(t) || SO_is_so(t)) return WRAP_ERR_not_curve;
        if (o->OwningPart() != part) return FEAT_ERR_bad_input;
    }
    double cut = 180;
    if (const int rc = OCF_evaluate_text(part, wrap_text(d), &cut)) return rc;
    KN::Development dev;
    return wrap_development(d.faces, d.plane, cut, d.distance_tolerance, &dev);
}

int WRAP_create_frec(WRAP_data_s* d) {
    d->feature = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (const int rc = WRAP_validate_input(*d, part)) return rc;
    double cut = 180;
    if (const int rc = OCF_evaluate_text(part, wrap_text(*d), &cut)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = wrap_data_of(*d, &inputs);
    wrap_making_cut = &cut;
    FEAT_record* f = nullptr;
    try {
        f = FEAT_create_curve_feature(part, kWrapType, data, inputs, 0);
    } catch (...) {
        wrap_making_cut = nullptr;
        throw;
    }
    wrap_making_cut = nullptr;
    CURVE_set_feature_sizes(f, {wrap_text(*d)});
    d->feature = f->Tag();
    return 0;
}

int WRAP_update_frec(const WRAP_data_s& d) {
    FEAT_record* f = wrap_feature(d.feature);
    if (!f) return WRAP_ERR_not_wrap;
    if (const int rc = WRAP_validate_input(d, f->OwningPart())) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = wrap_data_of(d, &inputs);
    data->keys = wrap_data(*f)->keys;  // the outputs keep their tags where their keys agree
    CURVE_set_feature_sizes(f, {wrap_text(d)});
    FEAT_edit_curve_feature(f, kWrapType, data, inputs);
    return 0;
}

int WRAP_read_frec(tag_t feature, WRAP_data_s* out) {
    const FEAT_record* f = wrap_feature(feature);
    if (!f) return WRAP_ERR_not_wrap;
    const WrapData& d = *wrap_data(*f);
    WRAP_data_s s;
    s.feature = feature;
    s.option = d.option;
    for (int i = 0; i < d.n_faces; ++i) s.faces.push_back(wrap_input(*f, static_cast<size_t>(i)));
    s.plane = wrap_input(*f, static_cast<size_t>(d.n_faces));
    for (int i = 0; i < d.n_curves; ++i) s.curves.push_back(wrap_input(*f, static_cast<size_t>(d.n_faces + 1 + i)));
    s.n_faces = d.n_faces;
    s.n_curves = d.n_curves;
    if (!f->sizes.empty() && TAG_ask_pointer_of_tag(f->sizes[0])) s.text = EXP::ask_assignment(f->sizes[0]);
    s.distance_tolerance = d.distance_tolerance;
    s.angle_tolerance = d.angle_tolerance;
    *out = s;
    return 0;
}

bool WRAP_frec_is_a_wrap(tag_t feature) { return wrap_feature(feature) != nullptr; }

int WRAP_ask_output_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = wrap_feature(feature);
    if (!f) return WRAP_ERR_not_wrap;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}

int WRAP_ask_wrap_curve_parents(tag_t curve, tag_t* face, tag_t* plane, tag_t* from, tag_t* feature) {
    *face = *plane = *from = *feature = 0;
    size_t at = 0;
    const FEAT_record* f = curve ? CURVE_ask_feature_of_output(curve, &at) : nullptr;
    const WrapData* d = f ? wrap_data(*f) : nullptr;
    if (!d) return WRAP_ERR_not_wrap;
    *feature = f->Tag();
    *face = wrap_input(*f, 0);
    *plane = wrap_input(*f, static_cast<size_t>(d->n_faces));
    const int from_curve = at < d->keys.size() ? wrap_curve_of_key(d->n_curves, d->keys[at]) : -1;
    if (from_curve >= 0 && from_curve < d->n_curves)
        *from = wrap_input(*f, static_cast<size_t>(d->n_faces + 1 + from_curve));
    return 0;
}
