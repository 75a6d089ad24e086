// Datum planes and axes, their absolute feature kinds, and the typed
// inputs that name objects (datum.h).
#include "host/feat/datum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/plane_object.h"
#include "host/kernel/curves.h"
#include "host/kernel/datum_frames.h"
#include "host/kernel/measure.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"

namespace {

constexpr int32_t kDatumPayloadVersion = 1;
constexpr int kDatumDataVersion = DATUM_data_version;

double datum_norm(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

bool datum_unit(const double in[3], double out[3]) {
    const double n = datum_norm(in);
    if (!(n > 1e-10) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) out[i] = in[i] / n;
    return true;
}

// Every datum kind keeps its direction state and display size
// (DATUM_data); the absolute kinds nothing more, and their solve leaves the
// object where it is.  Version 1 of the absolute kinds' data was empty.
using DatumAbsoluteData = DATUM_data;

}  // namespace

void DATUM_write_data(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const DATUM_data&>(data);
    out.PutI32(d.state);
    out.PutF64(d.size);
    out.PutI32(static_cast<int32_t>(d.classes.size()));
    for (size_t i = 0; i < d.classes.size(); ++i) {
        out.PutI32(d.classes[i]);
        out.PutI32(i < d.modes.size() ? d.modes[i] : 0);
    }
    out.PutI32(d.value);
    out.PutI32(d.solution);
    out.PutI32(d.orientation);
    out.PutI32(d.fixed ? 1 : 0);
}
TRX::FeatureDataPtr DATUM_read_data(PART_STORE::Reader& in, int version) {
    auto d = std::make_shared<DATUM_data>();
    if (version == 1) return d;
    if (version != 2) return nullptr;
    d->state = in.GetI32();
    d->size = in.GetF64();
    const int n = in.GetI32();
    if (n < 0 || n > 3) return nullptr;
    for (int i = 0; i < n; ++i) {
        d->classes.push_back(in.GetI32());
        d->modes.push_back(in.GetI32());
    }
    d->value = in.GetI32();
    d->solution = in.GetI32();
    d->orientation = in.GetI32();
    d->fixed = in.GetI32() != 0;
    return d;
}

namespace {

constexpr auto datum_write_data = DATUM_write_data;
constexpr auto datum_read_data = DATUM_read_data;
void datum_solve_absolute(FEAT_record&) {}

// An absolute datum moves with its object: points by the whole matrix,
// directions by its rotation.
void datum_move_absolute(FEAT_record& f, const double m[16]) {
    auto point = [&](double p[3]) {
        double q[3];
        for (int i = 0; i < 3; ++i) q[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
        std::memcpy(p, q, sizeof q);
    };
    auto direction = [&](double d[3]) {
        double q[3];
        for (int i = 0; i < 3; ++i) q[i] = m[4 * i] * d[0] + m[4 * i + 1] * d[1] + m[4 * i + 2] * d[2];
        std::memcpy(d, q, sizeof q);
    };
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(f.body);
    if (auto* p = OM_cast<TRX::DatumPlane>(o)) {
        OM_note_modify(p);
        point(p->origin);
        direction(p->normal);
        direction(p->x);
    } else if (auto* a = OM_cast<TRX::DatumAxis>(o)) {
        OM_note_modify(a);
        point(a->point);
        direction(a->direction);
    }
}
std::string datum_fingerprint_absolute(const FEAT_record&) { return "absolute"; }

void datum_put3(PART_STORE::Writer& out, const double v[3]) {
    for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void datum_get3(PART_STORE::Reader& in, double v[3]) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}

void datum_plane_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const TRX::DatumPlane&>(o);
    out.PutI32(kDatumPayloadVersion);
    datum_put3(out, p.origin);
    datum_put3(out, p.normal);
    datum_put3(out, p.x);
}
std::unique_ptr<TRX::OM::Object> datum_plane_read(PART_STORE::Reader& in) {
    if (in.GetI32() != kDatumPayloadVersion) throw std::runtime_error("datum plane of an unknown version");
    std::unique_ptr<TRX::DatumPlane> p(new TRX::DatumPlane);
    datum_get3(in, p->origin);
    datum_get3(in, p->normal);
    datum_get3(in, p->x);
    return p;
}
void datum_axis_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const TRX::DatumAxis&>(o);
    out.PutI32(kDatumPayloadVersion);
    datum_put3(out, a.point);
    datum_put3(out, a.direction);
}
std::unique_ptr<TRX::OM::Object> datum_axis_read(PART_STORE::Reader& in) {
    if (in.GetI32() != kDatumPayloadVersion) throw std::runtime_error("datum axis of an unknown version");
    std::unique_ptr<TRX::DatumAxis> a(new TRX::DatumAxis);
    datum_get3(in, a->point);
    datum_get3(in, a->direction);
    return a;
}

// A datum axis is a line for the curve service (evaluators, measures):
// from its point, one unit along its direction.
KN::Curve datum_axis_source(const TRX::OM::Object& o) {
    const auto* a = OM_cast<TRX::DatumAxis>(&o);
    if (!a) return KN::Curve();
    const double end[3] = {a->point[0] + a->direction[0], a->point[1] + a->direction[1], a->point[2] + a->direction[2]};
    return KN::make_line(a->point, end);
}

const bool datum_registered = [] {
    PART_STORE::RegisterClass("DatumPlane", datum_plane_write, datum_plane_read);
    PART_STORE::RegisterClass("DatumAxis", datum_axis_write, datum_axis_read);
    CURVE_register_source(datum_axis_source);
    for (const char* type : {"DATUM_PLANE", "DATUM_AXIS"}) {
        FeatureKind k;
        k.type = type;
        k.data_version = kDatumDataVersion;
        k.output = feature_output_curve;  // an output object given its place in place
        k.write = datum_write_data;
        k.read = datum_read_data;
        k.solve = datum_solve_absolute;
        k.fingerprint = datum_fingerprint_absolute;
        k.move = datum_move_absolute;
        FEAT_register_kind(k);
    }
    return true;
}();

// A plane offset from a face: the distance along the face's normal.
// Version 1: the distance.
struct DatumOffsetData : TRX::FeatureData {
    double distance = 0;
};

void datum_offset_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutF64(static_cast<const DatumOffsetData&>(data).distance);
}
TRX::FeatureDataPtr datum_offset_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<DatumOffsetData>();
    d->distance = in.GetF64();
    return d;
}

// Where the offset plane stands: from its face as the update has built it
// at the feature's place (FEAT_face_of_input), else as the body stands.
void datum_offset_place(const FEAT_record& f, double origin[3], double normal[3], double x[3]) {
    const auto* d = dynamic_cast<const DatumOffsetData*>(f.data.get());
    KN::Topology t;
    int index = 0;
    if (!d || f.inputs.empty() || !FEAT_face_of_input(f.inputs[0], &t, &index))
        ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the face %s", FREC_ask_proper_name(f).c_str(),
                    f.inputs.empty() ? "is gone" : FEAT_lost_input_text(f.inputs[0]).c_str());
    const KN::SurfaceData s = KN::face_surface(t, index);
    if (s.kind != KN::surface_plane)
        ERROR_raise("datum", __LINE__, DATUM_ERR_not_a_datum, "%s: the face is no longer planar",
                    FREC_ask_proper_name(f).c_str());
    if (!datum_unit(s.direction, normal))
        ERROR_raise("datum", __LINE__, DATUM_ERR_degenerate, "%s: the face has no normal", FREC_ask_proper_name(f).c_str());
    for (int i = 0; i < 3; ++i) origin[i] = s.point[i] + d->distance * normal[i];
    double hint[3] = {1, 0, 0};
    if (std::fabs(normal[0]) > 0.9) hint[0] = 0, hint[1] = 1;
    const double dot = hint[0] * normal[0] + hint[1] * normal[1] + hint[2] * normal[2];
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = hint[i] - dot * normal[i];
    datum_unit(v, x);
}

void datum_offset_solve(FEAT_record& f) {
    auto* p = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(f.body));
    if (!p) ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the plane is gone", FREC_ask_proper_name(f).c_str());
    double origin[3], normal[3], x[3];
    datum_offset_place(f, origin, normal, x);
    if (std::memcmp(origin, p->origin, sizeof origin) == 0 && std::memcmp(normal, p->normal, sizeof normal) == 0 &&
        std::memcmp(x, p->x, sizeof x) == 0)
        return;
    OM_note_modify(p);
    std::memcpy(p->origin, origin, sizeof origin);
    std::memcpy(p->normal, normal, sizeof normal);
    std::memcpy(p->x, x, sizeof x);
}

std::string datum_offset_fingerprint(const FEAT_record& f) {
    double origin[3], normal[3], x[3];
    try {
        datum_offset_place(f, origin, normal, x);
    } catch (const TRX::Error::Exception&) {
        return "gone";
    }
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.15g %.15g %.15g|%.15g %.15g %.15g|%.15g %.15g %.15g", origin[0], origin[1],
                  origin[2], normal[0], normal[1], normal[2], x[0], x[1], x[2]);
    return buf;
}

const bool datum_offset_registered = [] {
    FeatureKind k;
    k.type = "DATUM_PLANE_OFFSET";
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = datum_offset_write;
    k.read = datum_offset_read;
    k.solve = datum_offset_solve;
    k.fingerprint = datum_offset_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

// Makes the datum object and its feature under an invisible mark, taking
// everything back on a failure.
// `sizes`: the texts of the size expressions the feature owns (empty: 0).
template <class Make>
int datum_create(const char* type, tag_t* feature, tag_t* object, Make make,
                 TRX::FeatureDataPtr data = std::make_shared<DatumAbsoluteData>(),
                 const std::vector<TRX::FeatureInput>& inputs = {}, const std::vector<std::string>& sizes = {}) {
    *feature = 0;
    *object = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return 1105012;
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        const tag_t o = make(part);
        std::vector<tag_t> exps;
        for (const std::string& t : sizes) exps.push_back(EXP::create_system(part, t.empty() ? "0" : t));
        FEAT_record* f = FEAT_create_curve_feature(part, type, data, inputs, o, exps);
        *feature = f->Tag();
        *object = o;
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        UNDO_QV_roll_back_and_delete(mark);
        *feature = 0;
        *object = 0;
        return e.askCode();
    }
}

}  // namespace

int ABS_DPLANE_create_frec(const double origin[3], const double rows[9], tag_t* feature, tag_t* plane) {
    double x[3], n[3];
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(origin[i])) return DATUM_ERR_degenerate;
    if (!datum_unit(rows, x) || !datum_unit(rows + 6, n) ||
        std::fabs(x[0] * n[0] + x[1] * n[1] + x[2] * n[2]) > 1e-9)
        return DATUM_ERR_degenerate;
    return datum_create("DATUM_PLANE", feature, plane, [&](tag_t part) {
        auto* p = OM_create<TRX::DatumPlane>(part);
        std::memcpy(p->origin, origin, sizeof p->origin);
        std::memcpy(p->normal, n, sizeof n);
        std::memcpy(p->x, x, sizeof x);
        return p->Tag();
    });
}

int ABS_DAXIS_create_frec(const double start[3], const double end[3], tag_t* feature, tag_t* axis) {
    const double d[3] = {end[0] - start[0], end[1] - start[1], end[2] - start[2]};
    double u[3];
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(start[i])) return DATUM_ERR_degenerate;
    if (!datum_unit(d, u)) return DATUM_ERR_degenerate;
    return datum_create("DATUM_AXIS", feature, axis, [&](tag_t part) {
        auto* a = OM_create<TRX::DatumAxis>(part);
        std::memcpy(a->point, start, sizeof a->point);
        std::memcpy(a->direction, u, sizeof u);
        return a->Tag();
    });
}

int DATUM_create_offset_plane(tag_t face, double distance, tag_t* feature, tag_t* plane) {
    *feature = 0;
    *plane = 0;
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) || !std::isfinite(distance)) return DATUM_ERR_not_a_datum;
    TRX::FeatureInput in;
    try {
        in = FEAT_input_of_object(face);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    auto d = std::make_shared<DatumOffsetData>();
    d->distance = distance;
    return datum_create(
        "DATUM_PLANE_OFFSET", feature, plane, [&](tag_t part) { return OM_create<TRX::DatumPlane>(part)->Tag(); }, d,
        {in});
}

bool DATUM_is_frec_a_dplane(const FEAT_record& f) {
    return OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(f.body)) != nullptr;
}

tag_t DATUM_ask_datum_of_frec(const FEAT_record& f) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(f.body);
    return OM_cast<TRX::DatumPlane>(o) || OM_cast<TRX::DatumAxis>(o) ? f.body : 0;
}

tag_t DATUM_ask_top_target_of_frec(const FEAT_record& f) {
    const tag_t part = f.OwningPart();
    for (tag_t t : OM_ask_part_objects(part))
        if (auto* h = OM_cast<TRX::FeatureHistory>(TAG_ask_pointer_of_tag(t)); h && h->target) return h->target;
    tag_t latest = 0;
    for (FEAT_record* g : FEAT_ask_features(part)) {
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(g->body));
        if (b && !b->shape.IsNull()) latest = g->body;
    }
    return latest;
}

bool create_dplane_fref(tag_t plane, DATUM_face_ref* ref) {
    if (!OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(plane))) return false;
    ref->plane = plane;
    return true;
}

bool get_face_ref_data(const DATUM_face_ref& ref, double point[3], double normal[3], double x[3]) {
    const auto* p = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(ref.plane));
    if (!p) return false;
    std::memcpy(point, p->origin, sizeof p->origin);
    std::memcpy(normal, p->normal, sizeof p->normal);
    std::memcpy(x, p->x, sizeof p->x);
    return true;
}

bool DATUM_ask_plane_frame(tag_t plane, KN::Frame* frame) {
    const auto* p = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(plane));
    if (!p) return false;
    std::memcpy(frame->origin, p->origin, sizeof p->origin);
    std::memcpy(frame->x, p->x, sizeof p->x);
    std::memcpy(frame->z, p->normal, sizeof p->normal);
    frame->y[0] = p->normal[1] * p->x[2] - p->normal[2] * p->x[1];
    frame->y[1] = p->normal[2] * p->x[0] - p->normal[0] * p->x[2];
    frame->y[2] = p->normal[0] * p->x[1] - p->normal[1] * p->x[0];
    return true;
}

bool DATUM_ask_axis(tag_t axis, double point[3], double direction[3]) {
    const auto* a = OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(axis));
    if (!a) return false;
    std::memcpy(point, a->point, sizeof a->point);
    std::memcpy(direction, a->direction, sizeof a->direction);
    return true;
}

TRX::FeatureInput FEAT_input_of_object(tag_t object) {
    TRX::FeatureInput in;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) ERROR_raise("feat", __LINE__, FEAT_ERR_bad_input, "object %u does not exist", object);
    if (OM_cast<TRX::SolidFace>(o) || OM_cast<TRX::SolidEdge>(o)) {
        in.kind = OM_cast<TRX::SolidFace>(o) ? TRX::feature_input_face : TRX::feature_input_edge;
        in.object = TOPO_ask_body_of(object);
        in.entity = TOPO_ask_name(object);
    } else if (CM_ask_object_of_eid(object)) {
        in.kind = TRX::feature_input_feature;
        in.object = object;
    } else if (OM_cast<TRX::DatumPlane>(o) || OM_cast<TRX::DatumAxis>(o) || OM_cast<TRX::PlaneObject>(o)) {
        in.kind = TRX::feature_input_datum;
        in.object = object;
    } else {
        in.kind = TRX::feature_input_curve;
        in.object = object;
    }
    return in;
}

tag_t FEAT_object_of_input(const TRX::FeatureInput& in) {
    if (in.kind != TRX::feature_input_face && in.kind != TRX::feature_input_edge) return in.object;
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(in.object))) return 0;
    // A curve kind solved within the update: the object of the name, which
    // answers from the body as built at the solve's place.
    const KN::Topology* at = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_solving_state(in.object, &at, &names))
        return in.kind == TRX::feature_input_face ? TOPO_ask_face_of_name(in.object, in.entity)
                                                  : TOPO_ask_edge_of_name(in.object, in.entity);
    const TOPO_body& b = TOPO_ask_body(in.object);
    for (tag_t t : in.kind == TRX::feature_input_face ? b.faces : b.edges)
        if (TOPO_ask_name(t) == in.entity && TOPO_ask_alive(t) == t) return t;
    return 0;
}

bool FEAT_face_of_input(const TRX::FeatureInput& in, KN::Topology* topology, int* index) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (in.kind == TRX::feature_input_face && FEAT_ask_building_state(in.object, &shape, &names)) {
        const KN::Lookup l = KN::resolve(*names, KN::entity_face, in.entity);
        if (l.outcome != KN::name_found || l.indices.empty()) return false;
        *topology = KN::topology(*shape);
        *index = l.indices.front();
        return true;
    }
    TOPO_entity e;
    if (!TOPO_ask_face(FEAT_object_of_input(in), &e)) return false;
    *topology = e.topology;
    *index = e.index;
    return true;
}

bool FEAT_edge_of_input(const TRX::FeatureInput& in, KN::Topology* topology, int* index) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (in.kind == TRX::feature_input_edge && FEAT_ask_building_state_with_edges(in.object, &shape, &names)) {
        const KN::Lookup l = KN::resolve(*names, KN::entity_edge, in.entity);
        if (l.outcome != KN::name_found || l.indices.empty()) return false;
        *topology = KN::topology(*shape);
        *index = l.indices.front();
        return true;
    }
    TOPO_entity e;
    if (!TOPO_ask_edge(FEAT_object_of_input(in), &e)) return false;
    *topology = e.topology;
    *index = e.index;
    return true;
}

std::string FEAT_lost_input_text(const TRX::FeatureInput& in) {
    const bool face = in.kind == TRX::feature_input_face;
    if (!face && in.kind != TRX::feature_input_edge) return "is gone";
    const KN::Body* shape = nullptr;
    const KN::NameTable* table = nullptr;
    if (face ? FEAT_ask_building_state(in.object, &shape, &table)
             : FEAT_ask_building_state_with_edges(in.object, &shape, &table)) {
        const KN::EntityKind kind = face ? KN::entity_face : KN::entity_edge;
        return FEAT_outcome_text(*table, kind, KN::resolve(*table, kind, in.entity));
    }
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(in.object))) return "is gone";
    const tag_t object =
        face ? TOPO_ask_face_of_name(in.object, in.entity) : TOPO_ask_edge_of_name(in.object, in.entity);
    const TOPO_outcome now = TOPO_ask_outcome(object);
    std::vector<std::string> names;
    for (tag_t t : now.tags) names.push_back(TOPO_ask_name(t));
    return FEAT_outcome_text(now.outcome, names);
}

void FEAT_need_face_of_input(const FEAT_record& f, const TRX::FeatureInput* in, const char* role, int code,
                             KN::Topology* topology, int* index) {
    if (!in || !FEAT_face_of_input(*in, topology, index))
        ERROR_raise("feat", __LINE__, code, "%s: the %s %s", FREC_ask_proper_name(f).c_str(), role,
                    in ? FEAT_lost_input_text(*in).c_str() : "is gone");
}

void FEAT_need_edge_of_input(const FEAT_record& f, const TRX::FeatureInput* in, const char* role, int code,
                             KN::Topology* topology, int* index) {
    if (!in || !FEAT_edge_of_input(*in, topology, index))
        ERROR_raise("feat", __LINE__, code, "%s: the %s %s", FREC_ask_proper_name(f).c_str(), role,
                    in ? FEAT_lost_input_text(*in).c_str() : "is gone");
}

// --- Edits of datums ----------------------------------------------------------

namespace {

// The unit direction a direction object gives: a smart direction, a datum
// axis, or a line from its start to its end.  0, DATUM_ERR_not_a_datum
// for another object, DATUM_ERR_degenerate for no length.
int datum_direction_of(tag_t object, double out[3]) {
    double origin[3], v[3];
    if (SO_ask_direction(object, origin, v) || DATUM_ask_axis(object, origin, v)) {
    } else if (const auto* l = OM_cast<TRX::CURVE::Line>(TAG_ask_pointer_of_tag(object))) {
        for (int i = 0; i < 3; ++i) v[i] = l->end[i] - l->start[i];
    } else {
        return DATUM_ERR_not_a_datum;
    }
    return datum_unit(v, out) ? 0 : DATUM_ERR_degenerate;
}

int datum_check_record(const FEAT_record* f) {
    if (!f) return FEAT_ERR_not_a_feature;
    return DATUM_is_frec_a_datum(f) ? 0 : DATUM_ERR_not_a_datum;
}

}  // namespace

bool DATUM_is_frec_a_datum(const FEAT_record* f) { return f && DATUM_ask_datum_of_frec(*f) != 0; }

bool DATUM_has_axis_parms(const FEAT_record* f) {
    return f && (f->type == "DATUM_AXIS" || f->type == "DATUM_AXIS_POINT_DIR") &&
           OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(f->body));
}

namespace {

// What a point or direction edit does with a datum so that the update keeps
// it: an absolute datum moves in place; one made through a point along a
// direction takes the new object as that input (and follows it from then
// on); one placed by other references is made fixed at its new place; a
// member of a datum coordinate system, or a datum linked from another
// part, is placed by what owns it and is not edited (FEAT_ERR_not_movable).
enum class DatumEdit { in_place, input, fix, refused };

DatumEdit datum_edit_of(const FEAT_record& f) {
    if ((f.type == "DATUM_PLANE" || f.type == "DATUM_AXIS") && f.inputs.empty()) return DatumEdit::in_place;
    if ((f.type == "DATUM_AXIS_POINT_DIR" || f.type == "DATUM_PLANE_POINT_DIR") && f.inputs.size() == 2)
        return DatumEdit::input;
    if (f.type == "DATUM_PLANE_OFFSET" || f.type == "DATUM_PLANE_REL" || f.type == "DATUM_AXIS_REL" ||
        f.type == "DATUM_AXIS_FRENET")
        return DatumEdit::fix;
    return DatumEdit::refused;
}

// Runs a datum edit: `input` is the slot of the input the object replaces
// (0 the point, 1 the direction), `move` gives the datum object its new
// place.  0 or the code of a failure (the caller's mark takes back what
// was changed).
template <class Move>
int datum_edit(FEAT_record* f, tag_t object, size_t input, Move move) {
    try {
        switch (datum_edit_of(*f)) {
            case DatumEdit::refused: return FEAT_ERR_not_movable;
            case DatumEdit::input: {
                std::vector<TRX::FeatureInput> inputs = f->inputs;
                inputs[input] = FEAT_input_of_object(object);
                OM_note_modify(f);
                FEAT_edit_curve_feature(f, f->type.c_str(), f->data, inputs);
                break;
            }
            case DatumEdit::fix:
                DATUM_convert_to_fixed_datum(f);
                move(TAG_ask_pointer_of_tag(f->body));
                break;
            case DatumEdit::in_place: move(TAG_ask_pointer_of_tag(f->body)); break;
        }
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    UPDATE_log_object_to_update(f);
    return 0;
}

}  // namespace

int DATUM_replace_point(FEAT_record* f, tag_t point) {
    if (int rc = datum_check_record(f)) return rc;
    double xyz[3];
    if (!SO_ask_point(point, xyz)) return DATUM_ERR_not_a_datum;
    for (double v : xyz)
        if (!std::isfinite(v)) return DATUM_ERR_degenerate;
    return datum_edit(f, point, 0, [&](TRX::OM::Object* o) {
        OM_note_modify(o);
        if (auto* p = OM_cast<TRX::DatumPlane>(o))
            std::memcpy(p->origin, xyz, sizeof xyz);
        else
            std::memcpy(static_cast<TRX::DatumAxis*>(o)->point, xyz, sizeof xyz);
    });
}

int DATUM_replace_direction(FEAT_record* f, tag_t direction) {
    if (int rc = datum_check_record(f)) return rc;
    double d[3];
    if (int rc = datum_direction_of(direction, d)) return rc;
    return datum_edit(f, direction, 1, [&](TRX::OM::Object* o) {
        if (auto* p = OM_cast<TRX::DatumPlane>(o)) {
            // The normal turns to the direction; X is the old X made
            // perpendicular to it (else any perpendicular).
            double x[3], along = p->x[0] * d[0] + p->x[1] * d[1] + p->x[2] * d[2];
            for (int i = 0; i < 3; ++i) x[i] = p->x[i] - along * d[i];
            if (!datum_unit(x, x)) {
                static const double kX[3] = {1, 0, 0}, kY[3] = {0, 1, 0};
                const double* axis = std::fabs(d[0]) < 0.9 ? kX : kY;
                const double c[3] = {axis[1] * d[2] - axis[2] * d[1], axis[2] * d[0] - axis[0] * d[2],
                                     axis[0] * d[1] - axis[1] * d[0]};
                datum_unit(c, x);
            }
            OM_note_modify(o);
            std::memcpy(p->normal, d, sizeof d);
            std::memcpy(p->x, x, sizeof x);
        } else {
            OM_note_modify(o);
            std::memcpy(static_cast<TRX::DatumAxis*>(o)->direction, d, sizeof d);
        }
    });
}

void DATUM_convert_to_fixed_datum(FEAT_record* f) {
    if (int rc = datum_check_record(f)) ERROR_raise("datum", __LINE__, rc, "the feature is not a datum");
    const char* fixed = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(f->body)) ? "DATUM_PLANE" : "DATUM_AXIS";
    if (f->type == fixed && f->inputs.empty()) return;  // absolute: fixed already
    // A datum that follows inputs keeps the place it has now, on its own.
    OM_note_modify(f);
    f->type = fixed;
    f->inputs.clear();
    f->cache = TRX::FeatureCache();
    // The direction state and the size stay; a reversed place is kept as it stands.
    auto d = std::make_shared<DATUM_data>();
    if (const DATUM_data* old = DATUM_ask_data(*f)) {
        d->state = old->state;
        d->size = old->size;
    }
    f->data = d;
    UPDATE_log_object_to_update(f);
}

std::string DATUM_place_key(tag_t datum) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(datum);
    PART_STORE::Writer w(0);
    if (const auto* p = OM_cast<TRX::DatumPlane>(o)) {
        datum_put3(w, p->origin);
        datum_put3(w, p->normal);
        datum_put3(w, p->x);
    } else if (const auto* a = OM_cast<TRX::DatumAxis>(o)) {
        datum_put3(w, a->point);
        datum_put3(w, a->direction);
    } else if (const auto* q = OM_cast<TRX::PlaneObject>(o)) {
        datum_put3(w, q->origin);
        datum_put3(w, q->normal);
    }
    return w.Bytes();
}

// --- A datum axis through a point along a direction ------------------------------

namespace {

// Where the axis stands: through its point object (plain or smart, read
// now: a smart one at this point of the history) along its direction
// object.  FEAT_ERR_bad_input when either is gone.
void datum_point_dir_place(const FEAT_record& f, double point[3], double dir[3]) {
    const tag_t p = f.inputs.size() == 2 ? FEAT_object_of_input(f.inputs[0]) : 0;
    const tag_t d = f.inputs.size() == 2 ? FEAT_object_of_input(f.inputs[1]) : 0;
    if (!p || !TAG_ask_pointer_of_tag(p) || !SO_ask_point(p, point))
        ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the point is gone", FREC_ask_proper_name(f).c_str());
    if (!d || !TAG_ask_pointer_of_tag(d))
        ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the direction is gone",
                    FREC_ask_proper_name(f).c_str());
    if (int rc = datum_direction_of(d, dir))
        ERROR_raise("datum", __LINE__, rc, "%s: the direction gives none", FREC_ask_proper_name(f).c_str());
}

void datum_point_dir_solve(FEAT_record& f) {
    auto* a = OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(f.body));
    if (!a) ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the axis is gone", FREC_ask_proper_name(f).c_str());
    double point[3], dir[3];
    datum_point_dir_place(f, point, dir);
    DATUM_apply_state(f, dir);
    if (std::memcmp(point, a->point, sizeof point) == 0 && std::memcmp(dir, a->direction, sizeof dir) == 0) return;
    OM_note_modify(a);
    std::memcpy(a->point, point, sizeof point);
    std::memcpy(a->direction, dir, sizeof dir);
}

std::string datum_point_dir_fingerprint(const FEAT_record& f) {
    double point[3], dir[3];
    try {
        datum_point_dir_place(f, point, dir);
        DATUM_apply_state(f, dir);
    } catch (const TRX::Error::Exception&) {
        return "gone";
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.15g %.15g %.15g|%.15g %.15g %.15g", point[0], point[1], point[2], dir[0],
                  dir[1], dir[2]);
    return buf;
}

const bool datum_point_dir_registered = [] {
    FeatureKind k;
    k.type = "DATUM_AXIS_POINT_DIR";
    k.data_version = kDatumDataVersion;
    k.output = feature_output_curve;
    k.write = datum_write_data;
    k.read = datum_read_data;
    k.solve = datum_point_dir_solve;
    k.fingerprint = datum_point_dir_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int DATUM_create_point_dir_axis(tag_t point, tag_t direction, tag_t* feature, tag_t* axis) {
    std::vector<TRX::FeatureInput> inputs;
    double p[3], d[3];
    try {
        if (!SO_ask_point(point, p)) return DATUM_ERR_not_a_datum;
        if (int rc = datum_direction_of(direction, d)) return rc;
        inputs = {FEAT_input_of_object(point), FEAT_input_of_object(direction)};
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return datum_create("DATUM_AXIS_POINT_DIR", feature, axis, [&](tag_t part) {
        auto* a = OM_create<TRX::DatumAxis>(part);
        std::memcpy(a->point, p, sizeof p);
        std::memcpy(a->direction, d, sizeof d);
        return a->Tag();
    }, std::make_shared<DatumAbsoluteData>(), inputs);
}

// --- Direction state and size -------------------------------------------------------

const DATUM_data* DATUM_ask_data(const FEAT_record& f) {
    if (!DATUM_ask_datum_of_frec(f)) return nullptr;
    return dynamic_cast<const DATUM_data*>(f.data.get());
}

void DATUM_apply_state(const FEAT_record& f, double dir[3]) {
    const DATUM_data* d = DATUM_ask_data(f);
    if (d && d->state == 2)
        for (int i = 0; i < 3; ++i) dir[i] = -dir[i];
}

namespace {

// The datum's data with one change, as new data (the old is shared by undo).
template <class Change>
std::shared_ptr<DATUM_data> datum_changed_data(const FEAT_record& f, Change change) {
    auto d = std::make_shared<DATUM_data>();
    if (const DATUM_data* old = DATUM_ask_data(f)) *d = *old;
    change(*d);
    return d;
}

bool datum_is_absolute(const FEAT_record& f) {
    return (f.type == "DATUM_PLANE" || f.type == "DATUM_AXIS") && f.inputs.empty();
}

}  // namespace

int DATUM_ask_state(const FEAT_record& f) {
    const DATUM_data* d = DATUM_ask_data(f);
    return d ? d->state : 0;
}

int DATUM_reversed_state(int state) { return state == 2 ? 1 : 2; }

void DATUM_set_state(FEAT_record* f, int state) {
    if (int rc = datum_check_record(f)) ERROR_raise("datum", __LINE__, rc, "the feature is not a datum");
    auto d = datum_changed_data(*f, [&](DATUM_data& x) { x.state = state; });
    if (datum_is_absolute(*f)) {
        OM_note_modify(f);
        f->data = d;
        return;
    }
    // A datum that follows inputs is placed again at once, turned as its state says.
    OM_note_modify(f);
    FEAT_edit_curve_feature(f, f->type.c_str(), d, std::vector<TRX::FeatureInput>(f->inputs));
}

bool DATUM_is_an_absolute_daxis(const FEAT_record& f) { return datum_is_absolute(f) && f.type == "DATUM_AXIS"; }
bool DATUM_is_an_absolute_dplane(const FEAT_record& f) { return datum_is_absolute(f) && f.type == "DATUM_PLANE"; }

void DATUM_reverse_absolute_daxis(FEAT_record* f) {
    auto* a = f && DATUM_is_an_absolute_daxis(*f) ? OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(f->body)) : nullptr;
    if (!a) ERROR_raise("datum", __LINE__, DATUM_ERR_not_a_datum, "not an absolute datum axis");
    OM_note_modify(a);
    for (double& v : a->direction) v = -v;
    UPDATE_log_object_to_update(f);
}

void DATUM_reverse_absolute_dplane(FEAT_record* f) {
    auto* p = f && DATUM_is_an_absolute_dplane(*f) ? OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(f->body)) : nullptr;
    if (!p) ERROR_raise("datum", __LINE__, DATUM_ERR_not_a_datum, "not an absolute datum plane");
    OM_note_modify(p);
    for (double& v : p->normal) v = -v;  // X stays: Y turns over with the normal
    UPDATE_log_object_to_update(f);
}

bool DATUM_is_daxis_axis_frec(const FEAT_record& f) {
    return f.type == "DATUM_AXIS_POINT_DIR" && OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(f.body));
}

void DATUM_set_size(FEAT_record* f, double size) {
    if (int rc = datum_check_record(f)) ERROR_raise("datum", __LINE__, rc, "the feature is not a datum");
    OM_note_modify(f);
    f->data = datum_changed_data(*f, [&](DATUM_data& x) { x.size = size; });
}

double DATUM_ask_size(const FEAT_record& f) {
    const DATUM_data* d = DATUM_ask_data(f);
    return d ? d->size : -1;
}

// --- A datum plane through a point normal to a direction ---------------------------

namespace {

void datum_set_plane(FEAT_record& f, const KN::Frame& fr) {
    auto* p = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(f.body));
    if (!p) ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the plane is gone", FREC_ask_proper_name(f).c_str());
    double n[3] = {fr.z[0], fr.z[1], fr.z[2]};
    DATUM_apply_state(f, n);
    if (std::memcmp(p->origin, fr.origin, sizeof p->origin) == 0 && std::memcmp(p->normal, n, sizeof n) == 0 &&
        std::memcmp(p->x, fr.x, sizeof p->x) == 0)
        return;
    OM_note_modify(p);
    std::memcpy(p->origin, fr.origin, sizeof p->origin);
    std::memcpy(p->normal, n, sizeof n);
    std::memcpy(p->x, fr.x, sizeof p->x);
}

void datum_set_axis(FEAT_record& f, const double point[3], const double direction[3]) {
    auto* a = OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(f.body));
    if (!a) ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the axis is gone", FREC_ask_proper_name(f).c_str());
    double d[3] = {direction[0], direction[1], direction[2]};
    DATUM_apply_state(f, d);
    if (std::memcmp(point, a->point, sizeof a->point) == 0 && std::memcmp(d, a->direction, sizeof d) == 0) return;
    OM_note_modify(a);
    std::memcpy(a->point, point, sizeof a->point);
    std::memcpy(a->direction, d, sizeof d);
}

std::string datum_place_text(const FEAT_record& f, void (*place)(const FEAT_record&, double[12])) {
    double v[12];
    try {
        place(f, v);
    } catch (const TRX::Error::Exception& e) {
        return "failed " + std::to_string(e.askCode());
    }
    std::string s;
    char buf[32];
    for (double x : v) {
        std::snprintf(buf, sizeof buf, "%.17g ", x);
        s += buf;
    }
    return s + std::to_string(DATUM_ask_state(f));
}

// The plane through the point normal to the direction: origin, X, Z (Y follows).
void datum_point_dir_plane_place(const FEAT_record& f, double v[12]) {
    double point[3], dir[3];
    datum_point_dir_place(f, point, dir);
    const KN::Frame fr = KN::datum_plane_frame(point, dir);
    std::memcpy(v, fr.origin, 3 * sizeof(double));
    std::memcpy(v + 3, fr.x, 3 * sizeof(double));
    std::memcpy(v + 6, fr.z, 3 * sizeof(double));
    std::memcpy(v + 9, fr.y, 3 * sizeof(double));
}

KN::Frame datum_frame_of(const double v[12]) {
    KN::Frame fr;
    std::memcpy(fr.origin, v, sizeof fr.origin);
    std::memcpy(fr.x, v + 3, sizeof fr.x);
    std::memcpy(fr.z, v + 6, sizeof fr.z);
    std::memcpy(fr.y, v + 9, sizeof fr.y);
    return fr;
}

void datum_point_dir_plane_solve(FEAT_record& f) {
    double v[12];
    datum_point_dir_plane_place(f, v);
    datum_set_plane(f, datum_frame_of(v));
}
std::string datum_point_dir_plane_fingerprint(const FEAT_record& f) {
    return datum_place_text(f, datum_point_dir_plane_place);
}

// --- Relative datums ---------------------------------------------------------------

// The geometry a reference gives now, as the construction reads it: a face
// or edge by its name at the datum's place in the history, a datum, a
// point, a direction or a curve object.  FEAT_ERR_bad_input for one that
// is gone.
KN::DatumRef datum_ref_of_input(const std::string& who, const TRX::FeatureInput& in) {
    KN::DatumRef r;
    if (in.kind == TRX::feature_input_face) {
        KN::Topology t;
        int index = 0;
        if (!FEAT_face_of_input(in, &t, &index))
            ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the reference %s", who.c_str(),
                        FEAT_lost_input_text(in).c_str());
        const KN::SurfaceData s = KN::face_surface(t, index);
        std::memcpy(r.point, s.point, sizeof r.point);
        std::memcpy(r.dir, s.direction, sizeof r.dir);
        r.radius = s.r1;
        switch (s.kind) {
            case KN::surface_plane:
                r.cls = KN::datum_ref_plane;
                if (!s.forward)
                    for (double& x : r.dir) x = -x;
                break;
            case KN::surface_cylinder: r.cls = KN::datum_ref_cylinder; break;
            case KN::surface_cone:
                r.cls = KN::datum_ref_cone;
                r.half_angle = s.r2;
                break;
            case KN::surface_sphere: r.cls = KN::datum_ref_sphere; break;
            default: {
                r.cls = KN::datum_ref_surface;
                double e[36];
                KN::face_evaluate(t, index, (s.u[0] + s.u[1]) / 2, (s.v[0] + s.v[1]) / 2, 1, e);
                std::memcpy(r.point, e, sizeof r.point);
                std::memcpy(r.dir, e + 9, sizeof r.dir);
            }
        }
        return r;
    }
    KN::Curve curve;
    if (in.kind == TRX::feature_input_edge) {
        KN::Topology t;
        int index = 0;
        if (!FEAT_edge_of_input(in, &t, &index))
            ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the reference %s", who.c_str(),
                        FEAT_lost_input_text(in).c_str());
        curve = KN::edge_curve(t, index);
    } else {
        const tag_t o = FEAT_object_of_input(in);
        TRX::OM::Object* obj = TAG_ask_pointer_of_tag(o);
        if (!obj)
            ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the reference is gone", who.c_str());
        if (const auto* p = OM_cast<TRX::DatumPlane>(obj)) {
            r.cls = KN::datum_ref_plane;
            std::memcpy(r.point, p->origin, sizeof r.point);
            std::memcpy(r.dir, p->normal, sizeof r.dir);
            return r;
        }
        if (const auto* q = OM_cast<TRX::PlaneObject>(obj)) {
            r.cls = KN::datum_ref_plane;
            std::memcpy(r.point, q->origin, sizeof r.point);
            std::memcpy(r.dir, q->normal, sizeof r.dir);
            return r;
        }
        if (DATUM_ask_axis(o, r.point, r.dir)) {
            r.cls = KN::datum_ref_line;
            return r;
        }
        if (SO_ask_point(o, r.point)) {
            r.cls = KN::datum_ref_point;
            return r;
        }
        if (SO_ask_direction(o, r.point, r.dir)) {
            r.cls = obj->EntityType() == SO_direction_type ? KN::datum_ref_direction : KN::datum_ref_line;
            return r;
        }
        curve = CURVE_ask_kernel_curve(o);
        if (curve.IsNull())
            ERROR_raise("datum", __LINE__, DATUM_ERR_not_a_datum, "%s: the reference is no geometry", who.c_str());
    }
    if (KN::ask_kind(curve) == KN::curve_line) {
        const KN::ConicData c = KN::ask_conic(curve);
        r.cls = KN::datum_ref_line;
        std::memcpy(r.point, c.frame.origin, sizeof r.point);
        std::memcpy(r.dir, c.frame.x, sizeof r.dir);
        return r;
    }
    r.cls = KN::datum_ref_curve;
    r.curve = curve;
    return r;
}

// The references of a relative datum now, each checked against the class it
// was collected under.
int datum_refs_of(const FEAT_record& f, KN::DatumRef refs[3]) {
    const DATUM_data* d = DATUM_ask_data(f);
    const int n = static_cast<int>(f.inputs.size());
    if (!d || n < 1 || n > 3 || d->classes.size() != f.inputs.size())
        ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the references are gone", FREC_ask_proper_name(f).c_str());
    for (int i = 0; i < n; ++i) {
        refs[i] = datum_ref_of_input(FREC_ask_proper_name(f), f.inputs[i]);
        if (refs[i].cls != d->classes[i])
            ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: reference %d is no longer of its class %d",
                        FREC_ask_proper_name(f).c_str(), i + 1, d->classes[i]);
    }
    return n;
}

double datum_size_value(const FEAT_record& f, size_t i) { return i < f.sizes.size() ? EXP::ask_value(f.sizes[i]) : 0.0; }

void datum_rel_plane_place(const FEAT_record& f, double v[12]) {
    KN::DatumRef refs[3];
    const int n = datum_refs_of(f, refs);
    const DATUM_data* d = DATUM_ask_data(f);
    const KN::Frame fr =
        KN::datum_frames(refs, n, d->value, d->solution, datum_size_value(f, 0), datum_size_value(f, 1));
    std::memcpy(v, fr.origin, 3 * sizeof(double));
    std::memcpy(v + 3, fr.x, 3 * sizeof(double));
    std::memcpy(v + 6, fr.z, 3 * sizeof(double));
    std::memcpy(v + 9, fr.y, 3 * sizeof(double));
}
void datum_rel_plane_solve(FEAT_record& f) {
    double v[12];
    datum_rel_plane_place(f, v);
    datum_set_plane(f, datum_frame_of(v));
}
std::string datum_rel_plane_fingerprint(const FEAT_record& f) { return datum_place_text(f, datum_rel_plane_place); }

void datum_rel_axis_place(const FEAT_record& f, double v[12]) {
    KN::DatumRef refs[3];
    const int n = datum_refs_of(f, refs);
    std::fill(v, v + 12, 0.0);
    KN::datum_axis_line(refs, n, DATUM_ask_data(f)->value, v, v + 3);
}
void datum_rel_axis_solve(FEAT_record& f) {
    double v[12];
    datum_rel_axis_place(f, v);
    datum_set_axis(f, v, v + 3);
}
std::string datum_rel_axis_fingerprint(const FEAT_record& f) { return datum_place_text(f, datum_rel_axis_place); }

// A Frenet axis: through the curve's point at the parameter (a fraction of
// its range) along its tangent (1), normal (2), binormal (3), these turned
// over (4 to 6), or the reference's direction (7: a line's or axis's
// direction, a plane's or face's normal; the tangent without one).
void datum_frenet_place(const FEAT_record& f, double v[12]) {
    const DATUM_data* d = DATUM_ask_data(f);
    if (!d || f.inputs.empty())
        ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the curve is gone", FREC_ask_proper_name(f).c_str());
    KN::Curve curve;
    if (f.inputs[0].kind == TRX::feature_input_edge) {
        KN::Topology t;
        int index = 0;
        FEAT_need_edge_of_input(f, &f.inputs[0], "curve", FEAT_ERR_bad_input, &t, &index);
        curve = KN::edge_curve(t, index);
    } else {
        const tag_t o = FEAT_object_of_input(f.inputs[0]);
        if (!TAG_ask_pointer_of_tag(o))
            ERROR_raise("datum", __LINE__, FEAT_ERR_bad_input, "%s: the curve is gone", FREC_ask_proper_name(f).c_str());
        curve = CURVE_ask_kernel_curve(o);
    }
    if (curve.IsNull())
        ERROR_raise("datum", __LINE__, DATUM_ERR_not_a_datum, "%s: the curve is no curve", FREC_ask_proper_name(f).c_str());
    const KN::Range range = KN::ask_range(curve);
    const KN::CurveProps p = KN::curve_props(curve, range.start + datum_size_value(f, 0) * (range.end - range.start));
    std::fill(v, v + 12, 0.0);
    std::memcpy(v, p.point, 3 * sizeof(double));
    const int kind = d->orientation;
    const double* dir = p.tangent;
    double turned[3];
    if (kind == 2 || kind == 5) dir = p.normal;
    if (kind == 3 || kind == 6) dir = p.binormal;
    KN::DatumRef r;  // outlives the loop below, which reads its direction
    if (kind == 7 && f.inputs.size() > 1) {
        r = datum_ref_of_input(FREC_ask_proper_name(f), f.inputs[1]);
        if (r.cls == KN::datum_ref_point || r.cls == KN::datum_ref_curve)
            ERROR_raise("datum", __LINE__, DATUM_ERR_not_a_datum, "%s: the reference gives no direction",
                        FREC_ask_proper_name(f).c_str());
        dir = r.dir;
    }
    for (int i = 0; i < 3; ++i) turned[i] = kind >= 4 && kind <= 6 ? -dir[i] : dir[i];
    if (!datum_unit(turned, v + 3))
        ERROR_raise("datum", __LINE__, DATUM_ERR_degenerate, "%s: no direction at the parameter",
                    FREC_ask_proper_name(f).c_str());
}
void datum_frenet_solve(FEAT_record& f) {
    double v[12];
    datum_frenet_place(f, v);
    datum_set_axis(f, v, v + 3);
}
std::string datum_frenet_fingerprint(const FEAT_record& f) { return datum_place_text(f, datum_frenet_place); }

const bool datum_rel_registered = [] {
    struct K {
        const char* type;
        void (*solve)(FEAT_record&);
        std::string (*fingerprint)(const FEAT_record&);
    };
    for (const K& x : {K{"DATUM_PLANE_POINT_DIR", datum_point_dir_plane_solve, datum_point_dir_plane_fingerprint},
                       K{"DATUM_PLANE_REL", datum_rel_plane_solve, datum_rel_plane_fingerprint},
                       K{"DATUM_AXIS_REL", datum_rel_axis_solve, datum_rel_axis_fingerprint},
                       K{"DATUM_AXIS_FRENET", datum_frenet_solve, datum_frenet_fingerprint}}) {
        FeatureKind k;
        k.type = x.type;
        k.data_version = kDatumDataVersion;
        k.output = feature_output_curve;
        k.write = datum_write_data;
        k.read = datum_read_data;
        k.solve = x.solve;
        k.fingerprint = x.fingerprint;
        FEAT_register_kind(k);
    }
    return true;
}();

// Makes a datum that follows inputs, under an invisible mark.
int datum_create_following(const char* type, bool plane, std::shared_ptr<DATUM_data> data,
                           const std::vector<TRX::FeatureInput>& inputs, const std::vector<std::string>& sizes,
                           tag_t* feature, tag_t* object) {
    return datum_create(
        type, feature, object,
        [&](tag_t part) {
            return plane ? OM_create<TRX::DatumPlane>(part)->Tag() : OM_create<TRX::DatumAxis>(part)->Tag();
        },
        data, inputs, sizes);
}

}  // namespace

int DATUM_create_point_dir_plane(tag_t point, tag_t direction, tag_t* feature, tag_t* plane) {
    std::vector<TRX::FeatureInput> inputs;
    try {
        double p[3], d[3];
        if (!SO_ask_point(point, p)) return DATUM_ERR_not_a_datum;
        if (int rc = datum_direction_of(direction, d)) return rc;
        inputs = {FEAT_input_of_object(point), FEAT_input_of_object(direction)};
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return datum_create_following("DATUM_PLANE_POINT_DIR", true, std::make_shared<DATUM_data>(), inputs, {}, feature,
                                  plane);
}

int DATUM_reference_class(tag_t object) {
    try {
        if (!TAG_ask_pointer_of_tag(object)) return -1;
        return datum_ref_of_input("the datum", FEAT_input_of_object(object)).cls;
    } catch (const TRX::Error::Exception&) {
        return -1;
    }
}

int DATUM_create_relative_datum(bool plane, const std::vector<tag_t>& refs, const std::vector<int>& modes, int value,
                                int solution, const std::string& offset, const std::string& angle, tag_t* feature,
                                tag_t* object) {
    auto d = std::make_shared<DATUM_data>();
    std::vector<TRX::FeatureInput> inputs;
    try {
        for (size_t i = 0; i < refs.size(); ++i) {
            const int cls = DATUM_reference_class(refs[i]);
            if (cls < 0) return DATUM_ERR_not_a_datum;
            d->classes.push_back(cls);
            d->modes.push_back(i < modes.size() ? modes[i] : 0);
            inputs.push_back(FEAT_input_of_object(refs[i]));
        }
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    d->value = value;
    d->solution = solution;
    if (plane)
        return datum_create_following("DATUM_PLANE_REL", true, d, inputs, {offset, angle}, feature, object);
    return datum_create_following("DATUM_AXIS_REL", false, d, inputs, {}, feature, object);
}

int DATUM_create_frenet_axis(tag_t curve, tag_t reference, const std::string& parameter, int orientation,
                             tag_t* feature, tag_t* axis) {
    if (orientation < 1 || orientation > 7) return KN_ERR_bad_parameter;
    auto d = std::make_shared<DATUM_data>();
    d->orientation = orientation;
    std::vector<TRX::FeatureInput> inputs;
    try {
        const int cls = DATUM_reference_class(curve);
        if (cls != KN::datum_ref_curve && cls != KN::datum_ref_line) return DATUM_ERR_not_a_datum;
        inputs.push_back(FEAT_input_of_object(curve));
        if (reference) inputs.push_back(FEAT_input_of_object(reference));
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return datum_create_following("DATUM_AXIS_FRENET", false, d, inputs, {parameter}, feature, axis);
}

FEAT_record* DATUM_ask_frec_of_datum(tag_t datum) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(datum);
    if (!OM_cast<TRX::DatumPlane>(o) && !OM_cast<TRX::DatumAxis>(o)) return nullptr;
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
        if (f->body == datum) return f;
    return nullptr;
}

void CONSTR_MNGMT_init_data(CONSTR_MNGMT_data_t* data) { *data = CONSTR_MNGMT_data_t(); }

namespace {
void datum_constr_create(bool plane, const CONSTR_MNGMT_data_t* data, FEAT_record** record, int* status) {
    *record = nullptr;
    if (!data || data->point_count != 1 || !data->point || !data->direction) {
        *status = DATUM_ERR_not_a_datum;
        return;
    }
    tag_t feature = 0, object = 0;
    *status = plane ? DATUM_create_point_dir_plane(data->point, data->direction, &feature, &object)
                    : DATUM_create_point_dir_axis(data->point, data->direction, &feature, &object);
    if (*status == 0) *record = CM_ask_object_of_eid(feature);
}
}  // namespace

void DATUM_CONSTR_axis_create_feature(const CONSTR_MNGMT_data_t* data, int, FEAT_record** record, int* status) {
    datum_constr_create(false, data, record, status);
}
void DATUM_CONSTR_plane_create_feature(const CONSTR_MNGMT_data_t* data, int, FEAT_record** record, int* status) {
    datum_constr_create(true, data, record, status);
}
