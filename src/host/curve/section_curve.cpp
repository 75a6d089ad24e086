// Section-curve features: the kind "SECTION_CURVE", its plane sets, solve
// and fingerprint, and the plain-curve section.
#include "host/curve/section_curve.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/facet/facet.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/plane_object.h"
#include "host/kernel/curves.h"
#include "host/kernel/section.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kSectionType = "SECTION_CURVE";
constexpr int kMaxPlanes = 10000;

// The data a feature keeps beside its inputs, which hold the objects cut
// (`objects` of them) and then the plane set's objects.
struct SectionData : TRX::FeatureData {
    int type = 0;
    int objects = 0;
    double parallel[3] = {0, 0, 0};
    double radial[3] = {0, 0, 0};
    int method = 0, count = 0;
    double values[5] = {0, 0, 0, 0, 0};
    int fit_method = 0;
    bool second_option = false;
    int output_type = 0, max_degree = 0, max_segments = 0;
    double tolerance = 0;
    // Per output: its key, (object + 1) * 65536 + plane + 1.
    std::vector<int> keys;
};

const SectionData* section_data(const FEAT_record& f) { return dynamic_cast<const SectionData*>(f.data.get()); }

void section_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SectionData&>(data);
    for (int v : {d.type, d.objects, d.method, d.count, d.fit_method, d.output_type, d.max_degree, d.max_segments})
        out.PutI32(v);
    for (double v : d.parallel) out.PutF64(v);
    for (double v : d.radial) out.PutF64(v);
    for (double v : d.values) out.PutF64(v);
    out.PutF64(d.tolerance);
    out.PutBool(d.second_option);
    out.PutI32(static_cast<int32_t>(d.keys.size()));
    for (int v : d.keys) out.PutI32(v);
}

TRX::FeatureDataPtr section_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SectionData>();
    for (int* v : {&d->type, &d->objects, &d->method, &d->count, &d->fit_method, &d->output_type, &d->max_degree,
                   &d->max_segments})
        *v = in.GetI32();
    for (double& v : d->parallel) v = in.GetF64();
    for (double& v : d->radial) v = in.GetF64();
    for (double& v : d->values) v = in.GetF64();
    d->tolerance = in.GetF64();
    d->second_option = in.GetBool();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 24 || d->objects < 0 || d->type < 0 || d->type > 3) return nullptr;
    for (int i = 0; i < n; ++i) d->keys.push_back(in.GetI32());
    return d;
}

[[noreturn]] void section_bad(int line, const char* what) {
    ERROR_raise("section_curve", line, FEAT_ERR_bad_input, "%s", what);
}

bool section_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The origin and unit normal of a plane object or datum plane now.
bool section_plane_of(tag_t plane, KN::Frame* frame) {
    const TRX::OM::Object* o = plane ? TAG_ask_pointer_of_tag(plane) : nullptr;
    if (!o) return false;
    if (const auto* p = OM_cast<TRX::PlaneObject>(o)) {
        *frame = KN::Frame{{p->origin[0], p->origin[1], p->origin[2]}, {0, 0, 0}, {0, 0, 0},
                           {p->normal[0], p->normal[1], p->normal[2]}};
        return true;
    }
    return RM_ask_entity_type(plane) == DATUM_plane_type && DATUM_ask_plane_frame(plane, frame);
}

KN::Frame section_frame(const double origin[3], const double normal[3]) {
    return KN::Frame{{origin[0], origin[1], origin[2]}, {0, 0, 0}, {0, 0, 0}, {normal[0], normal[1], normal[2]}};
}

// Stations start, start + step, ... up to end (start alone for a step of
// 0; a step against the way from start to end gives none past start).
std::vector<double> section_stations(double start, double end, double step) {
    std::vector<double> out = {start};
    if (step == 0 || (end - start) / step <= 0) return out;
    const double n = std::floor((end - start) / step + 1e-9);
    if (n >= kMaxPlanes) section_bad(__LINE__, "too many planes");
    for (int i = 1; i <= static_cast<int>(n); ++i) out.push_back(start + i * step);
    return out;
}

std::vector<KN::Frame> section_parallel(tag_t base, const double v[3]) {
    KN::Frame frame;
    if (!section_plane_of(base, &frame)) section_bad(__LINE__, "the base plane is gone");
    std::vector<KN::Frame> out;
    for (double at : section_stations(v[0], v[1], v[2])) {
        const double o[3] = {frame.origin[0] + at * frame.z[0], frame.origin[1] + at * frame.z[1],
                             frame.origin[2] + at * frame.z[2]};
        out.push_back(section_frame(o, frame.z));
    }
    return out;
}

bool section_axis_of(tag_t axis, double point[3], double direction[3]) {
    const TRX::OM::Object* o = axis ? TAG_ask_pointer_of_tag(axis) : nullptr;
    if (!o) return false;
    const int type = RM_ask_entity_type(axis);
    if (type == DATUM_axis_type) return DATUM_ask_axis(axis, point, direction);
    return type == SO_axis_type && SO_ask_direction(axis, point, direction);
}

std::vector<KN::Frame> section_radial(tag_t axis, tag_t point, const double v[3]) {
    double o[3], d[3], p[3];
    if (!section_axis_of(axis, o, d)) section_bad(__LINE__, "the axis is gone");
    if (!point || !TAG_ask_pointer_of_tag(point) || !SO_ask_point(point, p)) section_bad(__LINE__, "the point is gone");
    const double dn = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(dn > 0)) section_bad(__LINE__, "an axis of no direction");
    for (double& c : d) c /= dn;
    // u: from the axis toward the point, square to the axis; w = d x u.
    double u[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    const double along = u[0] * d[0] + u[1] * d[1] + u[2] * d[2];
    for (int i = 0; i < 3; ++i) u[i] -= along * d[i];
    const double un = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (un <= 1e-9) section_bad(__LINE__, "the point is on the axis");
    for (double& c : u) c /= un;
    const double w[3] = {d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]};
    std::vector<KN::Frame> out;
    for (double deg : section_stations(v[0], v[1], v[2])) {
        const double a = deg * M_PI / 180.0;
        // The plane holds the axis and r = cos a u + sin a w; its normal is
        // d x r = cos a w - sin a u.
        const double n[3] = {std::cos(a) * w[0] - std::sin(a) * u[0], std::cos(a) * w[1] - std::sin(a) * u[1],
                             std::cos(a) * w[2] - std::sin(a) * u[2]};
        out.push_back(section_frame(o, n));
    }
    return out;
}

std::vector<KN::Frame> section_perpcrv(const INTSEC_perpcrv_data_s& p) {
    if (!p.curve || !TAG_ask_pointer_of_tag(p.curve) || !CURVE_has_kernel_curve(p.curve))
        section_bad(__LINE__, "the curve is gone");
    const KN::Curve c = CURVE_ask_kernel_curve(p.curve);
    const KN::Range r = KN::ask_range(c);
    const double total = KN::length(c, r.start, r.end);
    std::vector<double> params;
    auto at_length = [&](double s) { return KN::parameter_at_length(c, r.start, std::clamp(s, 0.0, total)); };
    switch (p.method) {
    case 1:
    case 2:
        if (p.count < 1 || p.count > kMaxPlanes) section_bad(__LINE__, "a count out of range");
        for (int i = 0; i < p.count; ++i) {
            const double f = p.count == 1 ? p.values[0] : p.values[0] + (p.values[1] - p.values[0]) * i / (p.count - 1);
            params.push_back(p.method == 1 ? at_length(f * total + p.values[3])
                                           : std::clamp(r.start + f * (r.end - r.start), r.start, r.end));
        }
        if (p.method == 2 && p.values[3] != 0)
            for (double& t : params) t = at_length(KN::length(c, r.start, t) + p.values[3]);
        break;
    case 3:
        for (double s : section_stations(p.values[0] * total, p.values[1] * total, p.values[2]))
            params.push_back(at_length(s + p.values[3]));
        break;
    case 4: {
        double xyz[3];
        if (!p.second || !TAG_ask_pointer_of_tag(p.second) || !SO_ask_point(p.second, xyz))
            section_bad(__LINE__, "the point is gone");
        const double t = KN::closest_point(c, xyz).parameter;
        params.push_back(p.values[3] != 0 ? at_length(KN::length(c, r.start, t) + p.values[3]) : t);
        break;
    }
    default:
        break;
    }
    std::vector<KN::Frame> out;
    double last = 0;
    for (size_t i = 0; i < params.size(); ++i) {
        const double s = KN::length(c, r.start, params[i]);
        if (i > 0 && std::fabs(s - last) < p.values[4]) continue;
        last = s;
        double e[6];
        KN::evaluate(c, params[i], 1, e);
        out.push_back(section_frame(e, e + 3));
    }
    return out;
}

// What one object of the section is now.
struct SectionObject {
    enum Kind { none, faces, mesh, curve } kind = none;
    KN::FaceSet faces_of;
    std::vector<double> triangles;
    KN::Curve geometry;
};

SectionObject section_object_of(tag_t t) {
    SectionObject s;
    const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o) section_bad(__LINE__, "an object is gone");
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(t, &type, &subtype);
    if (type == FEAT_solid_type && subtype == FEAT_body_subtype) {
        // Its faces as they resolve now (within an update, as built up to
        // the feature).
        TOPO_entity e;
        for (tag_t face : TOPO_ask_body(t).faces)
            if (TOPO_ask_face(face, &e)) s.faces_of.faces.push_back({e.topology, e.index});
        s.kind = SectionObject::faces;
    } else if (type == FEAT_solid_type && subtype == TOPO_face_subtype) {
        TOPO_entity e;
        if (!TOPO_ask_face(t, &e)) section_bad(__LINE__, "a face is gone");
        s.faces_of.faces.push_back({e.topology, e.index});
        s.kind = SectionObject::faces;
    } else if (type == FACET_type) {
        for (int f = FACET_ask_first_facet_id(t); f >= 0; f = FACET_ask_next_facet_id(t, f)) {
            const int n = FACET_ask_num_vertices_of_facet(t, f);
            if (n < 3) continue;
            std::vector<double> v(3 * static_cast<size_t>(n));
            FACET_ask_vertices_of_facet(t, f, reinterpret_cast<double(*)[3]>(v.data()));
            for (int k = 1; k + 1 < n; ++k)
                for (int corner : {0, k, k + 1})
                    s.triangles.insert(s.triangles.end(), &v[3 * corner], &v[3 * corner] + 3);
        }
        s.kind = SectionObject::mesh;
    } else if (CURVE_has_kernel_curve(t)) {
        s.geometry = CURVE_ask_kernel_curve(t);
        s.kind = SectionObject::curve;
    }
    // A plane among the objects meets another plane in an unbounded line,
    // which is no curve: it is cut by nothing.
    return s;
}

// One result of the section: the object and plane (keyed), and a curve or
// a point.
struct SectionOut {
    int object = 0, plane = 0;
    CURVE_solved_output output;
};

std::vector<SectionOut> section_compute(const std::vector<tag_t>& objects, const std::vector<KN::Frame>& planes) {
    std::vector<SectionOut> out;
    std::vector<KN::FaceSet> shapes;
    std::vector<int> shape_object;
    std::vector<SectionObject> resolved;
    for (tag_t t : objects) resolved.push_back(section_object_of(t));
    for (size_t i = 0; i < resolved.size(); ++i) {
        const SectionObject& s = resolved[i];
        if (s.kind == SectionObject::faces) {
            shapes.push_back(s.faces_of);
            shape_object.push_back(static_cast<int>(i));
        }
    }
    std::vector<SectionOut> cut;
    for (const KN::SectionPiece& p : KN::section_curves(shapes, planes)) {
        SectionOut o;
        o.object = shape_object[p.shape];
        o.plane = p.plane;
        o.output.curve = p.curve;
        cut.push_back(o);
    }
    // In the order of the objects, plane by plane.
    size_t next = 0;
    for (size_t i = 0; i < resolved.size(); ++i) {
        const SectionObject& s = resolved[i];
        if (s.kind == SectionObject::faces) {
            while (next < cut.size() && cut[next].object == static_cast<int>(i)) out.push_back(cut[next++]);
            continue;
        }
        for (size_t p = 0; p < planes.size(); ++p) {
            if (s.kind == SectionObject::mesh) {
                for (const KN::Curve& c : KN::section_mesh(s.triangles, planes[p].origin, planes[p].z)) {
                    SectionOut o;
                    o.object = static_cast<int>(i);
                    o.plane = static_cast<int>(p);
                    o.output.curve = c;
                    out.push_back(o);
                }
            } else if (s.kind == SectionObject::curve) {
                for (const KN::Intersection& x : KN::intersect_plane(s.geometry, planes[p].origin, planes[p].z)) {
                    SectionOut o;
                    o.object = static_cast<int>(i);
                    o.plane = static_cast<int>(p);
                    std::copy(x.point, x.point + 3, o.output.point);
                    out.push_back(o);
                }
            }
        }
    }
    return out;
}

int section_key(int object, int plane) { return (object + 1) * 65536 + plane + 1; }

// The objects the feature cuts now (inputs that no longer resolve raise).
std::vector<tag_t> section_objects_of(const FEAT_record& f, const SectionData& d) {
    std::vector<tag_t> out;
    for (int i = 0; i < d.objects && static_cast<size_t>(i) < f.inputs.size(); ++i) {
        const tag_t t = CURVE_object_of_input(f.inputs[i]);
        if (!t || !TAG_ask_pointer_of_tag(t)) section_bad(__LINE__, "an object the section cuts is gone");
        out.push_back(t);
    }
    return out;
}

tag_t section_input(const FEAT_record& f, size_t i) {
    return i < f.inputs.size() ? CURVE_object_of_input(f.inputs[i]) : 0;
}

// The data of a feature as the host's section data.
INTSEC_data_s section_read_data(const FEAT_record& f, const SectionData& d, bool resolve_objects) {
    INTSEC_data_s s;
    s.associative = true;
    s.type = d.type;
    if (resolve_objects) s.objects = section_objects_of(f, d);
    const size_t at = static_cast<size_t>(d.objects);
    switch (d.type) {
    case INTSEC_type_selected:
        for (size_t i = at; i < f.inputs.size(); ++i) s.planes.push_back(section_input(f, i));
        break;
    case INTSEC_type_parallel:
        s.base_plane = section_input(f, at);
        std::copy(d.parallel, d.parallel + 3, s.parallel);
        break;
    case INTSEC_type_radial:
        s.axis = section_input(f, at);
        s.point = section_input(f, at + 1);
        std::copy(d.radial, d.radial + 3, s.radial);
        break;
    default:
        s.perp.curve = section_input(f, at);
        s.perp.second = section_input(f, at + 1);
        s.perp.method = d.method;
        s.perp.count = d.count;
        std::copy(d.values, d.values + 5, s.perp.values);
        break;
    }
    s.fit_method = d.fit_method;
    s.second_option = d.second_option;
    s.output_type = d.output_type;
    s.max_degree = d.max_degree;
    s.max_segments = d.max_segments;
    s.tolerance = d.tolerance;
    return s;
}

void section_solve(FEAT_record& f) {
    const SectionData* d = section_data(f);
    if (!d) ERROR_raise("section_curve", __LINE__, INTSEC_ERR_not_section, "not a section feature");
    const INTSEC_data_s s = section_read_data(f, *d, true);
    const std::vector<SectionOut> cut = section_compute(s.objects, INTSEC_planes(s));
    // An output keeps its object and plane where it can: a plane that stops
    // meeting an object drops its curves, the others keep their tags.
    std::vector<CURVE_solved_output> outputs;
    std::vector<int> keys;
    for (const SectionOut& o : cut) {
        outputs.push_back(o.output);
        keys.push_back(section_key(o.object, o.plane));
    }
    CURVE_give_keyed_feature_results(f, outputs, keys, d->keys);
    if (keys != d->keys) {
        auto n = std::make_shared<SectionData>(*d);
        n->keys = keys;
        OM_note_modify(&f);
        f.data = n;
    }
}

std::string section_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const SectionData* d = section_data(f);
    if (!d) return w.Bytes();
    SectionData plain = *d;
    plain.keys.clear();
    section_write(plain, w);
    CURVE_put_input_states(f, w);
    // Within an update, the bodies cut as built up to the feature.
    for (int i = 0; i < d->objects && static_cast<size_t>(i) < f.inputs.size(); ++i) {
        const KN::Body* shape = nullptr;
        const KN::NameTable* names = nullptr;
        const tag_t body = f.inputs[i].object;
        w.PutI64(body && FEAT_ask_building_state(body, &shape, &names) ? static_cast<int64_t>(shape->Id()) : 0);
    }
    return w.Bytes();
}

const bool section_registered = [] {
    FeatureKind k;
    k.type = kSectionType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = section_write;
    k.read = section_read;
    k.solve = section_solve;
    k.fingerprint = section_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* section_feature(tag_t feature) {
    FEAT_record* f = feature ? CM_ask_object_of_eid(feature) : nullptr;
    return f && section_data(*f) ? f : nullptr;
}

}  // namespace

std::vector<KN::Frame> INTSEC_planes(const INTSEC_data_s& d) {
    std::vector<KN::Frame> out;
    switch (d.type) {
    case INTSEC_type_selected:
        for (tag_t p : d.planes) {
            KN::Frame frame;
            if (!section_plane_of(p, &frame)) section_bad(__LINE__, "a plane is gone");
            out.push_back(frame);
        }
        break;
    case INTSEC_type_parallel:
        if (!section_finite(d.parallel, 3)) section_bad(__LINE__, "a value that is not finite");
        out = section_parallel(d.base_plane, d.parallel);
        break;
    case INTSEC_type_radial:
        if (!section_finite(d.radial, 3)) section_bad(__LINE__, "a value that is not finite");
        out = section_radial(d.axis, d.point, d.radial);
        break;
    default:
        if (!section_finite(d.perp.values, 5)) section_bad(__LINE__, "a value that is not finite");
        out = section_perpcrv(d.perp);
        break;
    }
    return out;
}

int INTSEC_create_feature(const INTSEC_data_s& s, tag_t* feature) {
    auto d = std::make_shared<SectionData>();
    d->type = s.type;
    d->objects = static_cast<int>(s.objects.size());
    std::copy(s.parallel, s.parallel + 3, d->parallel);
    std::copy(s.radial, s.radial + 3, d->radial);
    d->method = s.perp.method;
    d->count = s.perp.count;
    std::copy(s.perp.values, s.perp.values + 5, d->values);
    d->fit_method = s.fit_method;
    d->second_option = s.second_option;
    d->output_type = s.output_type;
    d->max_degree = s.max_degree;
    d->max_segments = s.max_segments;
    d->tolerance = s.tolerance;
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t t : s.objects) inputs.push_back(CURVE_feature_input(t));
    switch (s.type) {
    case INTSEC_type_selected:
        for (tag_t p : s.planes) inputs.push_back(CURVE_feature_input(p));
        break;
    case INTSEC_type_parallel:
        inputs.push_back(CURVE_feature_input(s.base_plane));
        break;
    case INTSEC_type_radial:
        inputs.push_back(CURVE_feature_input(s.axis));
        inputs.push_back(CURVE_feature_input(s.point));
        break;
    default:
        inputs.push_back(CURVE_feature_input(s.perp.curve));
        // The second tag is kept only when it names something.
        inputs.push_back(s.perp.second ? CURVE_feature_input(s.perp.second) : TRX::FeatureInput());
        break;
    }
    // No curve at all is a failed creation, not an empty feature.
    if (section_compute(s.objects, INTSEC_planes(s)).empty()) return INTSEC_ERR_no_section;
    FEAT_record* f = FEAT_create_curve_feature(CONTEXT_ask_work_part(), kSectionType, d, inputs, 0);
    *feature = f->Tag();
    return 0;
}

int INTSEC_curves(const INTSEC_data_s& s, std::vector<tag_t>* curves) {
    curves->clear();
    for (const SectionOut& o : section_compute(s.objects, INTSEC_planes(s)))
        curves->push_back(o.output.curve.IsNull() ? ES_create_point(o.output.point)
                                                   : CURVE_create_of_geometry(o.output.curve));
    return curves->empty() ? INTSEC_ERR_no_section : 0;
}

bool INTSEC_is_section(tag_t feature) { return section_feature(feature) != nullptr; }

int INTSEC_read(tag_t feature, INTSEC_data_s* out) {
    const FEAT_record* f = section_feature(feature);
    if (!f) return INTSEC_ERR_not_readable;
    INTSEC_data_s s = section_read_data(*f, *section_data(*f), false);
    for (int i = 0; i < section_data(*f)->objects; ++i) {
        const tag_t t = section_input(*f, static_cast<size_t>(i));
        if (t && TAG_ask_pointer_of_tag(t)) s.objects.push_back(t);
    }
    *out = s;
    return 0;
}

int INTSEC_ask_curves(tag_t feature, std::vector<tag_t>* curves) {
    const FEAT_record* f = section_feature(feature);
    if (!f) return INTSEC_ERR_not_readable;
    CURVE_ask_feature_outputs(*f, curves);
    return 0;
}

int INTSEC_ask_section_curve_parents(tag_t curve, tag_t* feature, tag_t* object, int* plane_index, tag_t* plane) {
    *feature = *object = *plane = 0;
    *plane_index = 0;
    size_t at = 0;
    const FEAT_record* f = CURVE_ask_feature_of_output(curve, &at);
    const SectionData* d = f ? section_data(*f) : nullptr;
    if (!d) return 1;
    if (at >= d->keys.size()) return 2;
    const int key = d->keys[at];
    const int o = key / 65536 - 1, p = key % 65536 - 1;
    *feature = f->Tag();
    *object = section_input(*f, static_cast<size_t>(o));
    *plane_index = p;
    *plane = section_input(*f, static_cast<size_t>(d->objects) + (d->type == INTSEC_type_selected ? p : 0));
    return 0;
}
