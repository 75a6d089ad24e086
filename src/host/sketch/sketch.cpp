// The sketcher (sketch.h): sketches, constraints, the SKETCH feature kind
// and the solve of a sketch's members.
#include "host/sketch/sketch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/csys/csys.h"
#include "host/curve/bcurve.h"
#include "host/curve/curve.h"
#include "host/curve/curve_edit.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/topology.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/topo/topo.h"

using TRX::SketchConGeom;
using TRX::SketchConstraint;

namespace {

constexpr int32_t kSketchPayloadVersion = 4;  // 1: no associative members; 2: no coordinate system; 3: no dimension text
constexpr int32_t kSketchConPayloadVersion = 2;  // 1: no dimension or expression

void sketch_place_csys(SKET_sketch* s);

tag_t sketch_active = 0;

void sketch_left(std::vector<std::string>* out) {
    if (sketch_active) out->push_back("a sketch is active");
}
void sketch_kept_drop();

// Which sketch holds an object, and which constraint a dimension: one
// part's at a time, built at the first question after it was dropped.  The
// tag events drop it: a sketch or sketch constraint made, changed or given
// back by undo, anything given back, and the deletion of an object it names
// (a sketch, a member, a dimension or its constraint).  Objects made that
// are neither (a new curve, before it joins a sketch) leave it as it is.
struct SketchIndex {
    tag_t part = 0;
    bool current = false;
    std::unordered_map<tag_t, tag_t> sketch_of_member;
    std::unordered_map<tag_t, tag_t> con_of_dim;
    std::unordered_set<tag_t> held;  // the sketches and the constraints of dimensions
};
SketchIndex sketch_index;
const SketchIndex& sketch_index_of(tag_t part);

void sketch_reset() {
    sketch_active = 0;
    sketch_kept_drop();
    sketch_index = SketchIndex();
}
const HOST_reset_registration sketch_registration{{"sketch", HOST_RESET_service, sketch_left, sketch_reset}};

double sketch_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void sketch_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// 2D coordinates of a point in a frame, and back.
void sketch_to_2d(const KN::Frame& f, const double p[3], double* u, double* v) {
    const double d[3] = {p[0] - f.origin[0], p[1] - f.origin[1], p[2] - f.origin[2]};
    *u = sketch_dot(d, f.x);
    *v = sketch_dot(d, f.y);
}
void sketch_to_3d(const KN::Frame& f, double u, double v, double p[3]) {
    for (int i = 0; i < 3; ++i) p[i] = f.origin[i] + u * f.x[i] + v * f.y[i];
}

// --- The placement ---------------------------------------------------------------

// The SKETCH kind's data: whether the plane is turned over.  Its inputs:
// the placement (a face by name or a datum plane), then optionally the
// axis (a straight edge by name or a datum axis).
struct SketchFeatureData : TRX::FeatureData {
    bool reverse_normal = false;
    bool reverse_axis = false;
};

const SketchFeatureData* sketch_feature_data(const FEAT_record& f) {
    return dynamic_cast<const SketchFeatureData*>(f.data.get());
}

// A frame from an origin, a normal and a hint of X.
KN::Frame sketch_frame(const double origin[3], const double normal[3], const double x_hint[3]) {
    KN::Frame f{};
    const double n = std::sqrt(sketch_dot(normal, normal));
    for (int i = 0; i < 3; ++i) {
        f.origin[i] = origin[i];
        f.z[i] = normal[i] / n;
    }
    double x[3] = {x_hint[0], x_hint[1], x_hint[2]};
    double d = sketch_dot(x, f.z);
    for (int i = 0; i < 3; ++i) x[i] -= d * f.z[i];
    double lx = std::sqrt(sketch_dot(x, x));
    if (lx < 1e-9) {
        const double alt[3] = {std::fabs(f.z[0]) < 0.9 ? 1.0 : 0.0, std::fabs(f.z[0]) < 0.9 ? 0.0 : 1.0, 0.0};
        d = sketch_dot(alt, f.z);
        for (int i = 0; i < 3; ++i) x[i] = alt[i] - d * f.z[i];
        lx = std::sqrt(sketch_dot(x, x));
    }
    for (int i = 0; i < 3; ++i) f.x[i] = x[i] / lx;
    sketch_cross(f.z, f.x, f.y);
    return f;
}

// The plane of a placement object now: a planar face or a datum plane.
bool sketch_plane_of(tag_t object, KN::Frame* frame) {
    if (DATUM_ask_plane_frame(object, frame)) return true;
    TOPO_entity e;
    if (!object || !OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(object)) || !TOPO_ask_face(object, &e)) return false;
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    if (s.kind != KN::surface_plane) return false;
    const double x[3] = {1, 0, 0};
    *frame = sketch_frame(s.point, s.direction, x);
    return true;
}

// The direction of an axis object now: a datum axis or a straight edge.
bool sketch_axis_of(tag_t object, double direction[3]) {
    double p[3];
    if (DATUM_ask_axis(object, p, direction)) return true;
    if (!object || !OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(object)) || !CURVE_has_kernel_curve(object))
        return false;
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    const KN::Range r = KN::ask_range(c);
    double a[3], b[3];
    KN::evaluate(c, r.start, 0, a);
    KN::evaluate(c, r.end, 0, b);
    for (int i = 0; i < 3; ++i) direction[i] = b[i] - a[i];
    return sketch_dot(direction, direction) > 1e-20;
}

// The plane of a placement input where the sketch stands: a face by its
// name in its body as built at the sketch's place in the history (within
// the update), else as the body stands; a datum plane.
bool sketch_plane_of_input(const TRX::FeatureInput& in, KN::Frame* frame) {
    if (in.kind != TRX::feature_input_face) return sketch_plane_of(FEAT_object_of_input(in), frame);
    KN::Topology t;
    int index = 0;
    if (!FEAT_face_of_input(in, &t, &index)) return false;
    const KN::SurfaceData s = KN::face_surface(t, index);
    if (s.kind != KN::surface_plane) return false;
    const double x[3] = {1, 0, 0};
    *frame = sketch_frame(s.point, s.direction, x);
    return true;
}

// The direction of an axis input, read as the placement is.
bool sketch_axis_of_input(const TRX::FeatureInput& in, double direction[3]) {
    if (in.kind != TRX::feature_input_edge) return sketch_axis_of(FEAT_object_of_input(in), direction);
    KN::Topology t;
    int index = 0;
    if (!FEAT_edge_of_input(in, &t, &index)) return false;
    const KN::Curve c = KN::edge_curve(t, index);
    if (c.IsNull()) return false;
    const KN::Range r = KN::ask_range(c);
    double a[3], b[3];
    KN::evaluate(c, r.start, 0, a);
    KN::evaluate(c, r.end, 0, b);
    for (int i = 0; i < 3; ++i) direction[i] = b[i] - a[i];
    return sketch_dot(direction, direction) > 1e-20;
}

// The frame a sketch feature places its sketch in now.  A placement or
// axis that names nothing fails the feature, saying what became of it
// (gone, or split with the names of its pieces).
KN::Frame sketch_placement(const FEAT_record& f) {
    const SketchFeatureData* d = sketch_feature_data(f);
    KN::Frame frame{};
    if (!d || f.inputs.empty() || !sketch_plane_of_input(f.inputs[0], &frame))
        ERROR_raise("sketch", __LINE__, FEAT_ERR_bad_input, "%s: the placement %s", FREC_ask_proper_name(f).c_str(),
                    f.inputs.empty() ? "is gone" : FEAT_lost_input_text(f.inputs[0]).c_str());
    double axis[3];
    if (f.inputs.size() > 1) {
        if (!sketch_axis_of_input(f.inputs[1], axis))
            ERROR_raise("sketch", __LINE__, FEAT_ERR_bad_input, "%s: the axis %s", FREC_ask_proper_name(f).c_str(),
                        FEAT_lost_input_text(f.inputs[1]).c_str());
        frame = sketch_frame(frame.origin, frame.z, axis);
    }
    for (int i = 0; i < 3; ++i) {
        if (d->reverse_normal) {
            frame.z[i] = -frame.z[i];
            frame.y[i] = -frame.y[i];
        }
        if (d->reverse_axis) {
            frame.x[i] = -frame.x[i];
            frame.y[i] = -frame.y[i];
        }
    }
    return frame;
}

std::string sketch_frame_text(const KN::Frame& f) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.15g %.15g %.15g|%.15g %.15g %.15g|%.15g %.15g %.15g|%.15g %.15g %.15g", f.origin[0],
                  f.origin[1], f.origin[2], f.x[0], f.x[1], f.x[2], f.y[0], f.y[1], f.y[2], f.z[0], f.z[1], f.z[2]);
    return buf;
}

// --- Members and the solver's system ------------------------------------------------

int sketch_type_of(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    return o ? o->EntityType() : 0;
}
bool sketch_linear_type(int type) {
    return type == CURVE_line_type || type == DATUM_axis_type || type == DATUM_plane_type;
}

std::string sketch_con_key(int type, const std::vector<SketchConGeom>& geoms) {
    std::string key;
    auto put = [&](int64_t v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(type);
    for (const SketchConGeom& g : geoms) {
        put(g.object);
        put(g.where);
        put(g.index);
    }
    return key;
}

// --- Tangency at a joint ----------------------------------------------------------------
//
// A tangency of a line (or datum) and an arc, or of two arcs, named whole is
// solved at their shared point when a coincidence holds an end of the arc on
// an end of the other curve (or a point on curve holds the arc's end on it),
// or when a point on curve holds an end of the line on the arc (a line that
// starts on a circle): there the distance of the centre from the other curve
// repeats that hold to first order (both say "the arc touches it there"),
// while the radius at the shared point square to the line, or through the
// other centre, does not.  The constraint keeps its geometries as they were
// named.  A joint of two ends is also where the solve checks that the curves
// still run on from each other (sketch_solve_in).

// Whether the sketch holds a constraint of a key (sketch_con_key).
using SketchHeld = std::function<bool(const std::string&)>;

// Whether the sketch holds a point on curve of `point` on the curve `curve`
// (named either way round).
bool sketch_held_on(const SketchHeld& held, const SketchConGeom& point, tag_t curve) {
    const SketchConGeom on{curve, SKS::where_whole, 0};
    return held(sketch_con_key(SKS::con_point_on_curve, {point, on})) ||
           held(sketch_con_key(SKS::con_point_on_curve, {on, point}));
}

// The end of `arc` (1 start, 2 end; only `given` when it names one) held on
// `other`, and the end of `other` it is held on (0: anywhere on the curve).
bool sketch_joint(const SketchHeld& held, tag_t arc, int given, tag_t other, int* arc_end, int* other_end) {
    for (int e : {SKS::where_start, SKS::where_end}) {
        if (given != SKS::where_whole && e != given) continue;
        const SketchConGeom at{arc, e, 0};
        for (int f : {SKS::where_start, SKS::where_end}) {
            const SketchConGeom on{other, f, 0};
            if (held(sketch_con_key(SKS::con_coincident, {at, on})) || held(sketch_con_key(SKS::con_coincident, {on, at}))) {
                *arc_end = e;
                *other_end = f;
                return true;
            }
        }
        if (sketch_held_on(held, at, other)) {
            *arc_end = e;
            *other_end = 0;
            return true;
        }
    }
    return false;
}

// The joint of a tangency's two geometries: which of them is the arc held
// there by an end (-1: none), its end and the other's end (0: on the
// curve); or which is the line held there by an end on the arc, and that end.
struct SketchTangentJoint {
    int arc = -1;
    int arc_end = 0, other_end = 0;
    int line = -1;
    int line_end = 0;
};
SketchTangentJoint sketch_tangent_joint(const SketchHeld& held, const std::vector<SketchConGeom>& geoms) {
    SketchTangentJoint j;
    if (geoms.size() != 2) return j;
    // The other curve named whole (a line also by one of its ends: the
    // tangency still takes it whole).
    auto whole = [](const SketchConGeom& g, int type) {
        return g.where == SKS::where_whole || (type == CURVE_line_type && g.where <= SKS::where_end);
    };
    for (int i : {0, 1}) {
        const SketchConGeom& a = geoms[i];
        const SketchConGeom& o = geoms[1 - i];
        const int other = sketch_type_of(o.object);
        if (sketch_type_of(a.object) != CURVE_arc_type || a.where > SKS::where_end || !whole(o, other) ||
            !(sketch_linear_type(other) || other == CURVE_arc_type))
            continue;
        if (sketch_joint(held, a.object, a.where, o.object, &j.arc_end, &j.other_end)) {
            j.arc = i;
            return j;
        }
    }
    for (int i : {0, 1}) {
        const SketchConGeom& l = geoms[i];
        const SketchConGeom& o = geoms[1 - i];
        if (sketch_type_of(l.object) != CURVE_line_type || l.where > SKS::where_end ||
            sketch_type_of(o.object) != CURVE_arc_type || o.where != SKS::where_whole)
            continue;
        for (int e : {SKS::where_start, SKS::where_end})
            if ((l.where == SKS::where_whole || l.where == e) && sketch_held_on(held, {l.object, e, 0}, o.object)) {
                j.line = i;
                j.line_end = e;
                return j;
            }
    }
    return j;
}

// A constraint's geometries as the solver takes them: a tangency's arc at
// its joint's end, or its line at the end it holds on the arc; a line of a
// tangency otherwise whole (an end it is named by says which line, no more).
std::vector<SketchConGeom> sketch_solved_geoms(const SketchTangentJoint& j, int type,
                                               const std::vector<SketchConGeom>& geoms) {
    if (type != SKS::con_tangent) return geoms;
    std::vector<SketchConGeom> out = geoms;
    for (SketchConGeom& g : out)
        if (sketch_linear_type(sketch_type_of(g.object))) g.where = SKS::where_whole;
    if (j.arc >= 0) out[j.arc].where = j.arc_end;
    if (j.line >= 0) out[j.line].where = j.line_end;
    return out;
}
std::vector<SketchConGeom> sketch_solved_geoms(const SketchHeld& held, int type, const std::vector<SketchConGeom>& geoms) {
    return type == SKS::con_tangent ? sketch_solved_geoms(sketch_tangent_joint(held, geoms), type, geoms) : geoms;
}

// Whether a coincidence (or point on curve) about to be made joins a
// tangency the sketch holds: the arc's end to the other curve, or a line's
// end on the arc (that tangency's equation changes with it).
bool sketch_joins_tangent(const SketchHeld& held, int type, const std::vector<SketchConGeom>& geoms) {
    if ((type != SKS::con_coincident && type != SKS::con_point_on_curve) || geoms.size() != 2) return false;
    // A tangency of the two objects, each named whole or by an end.
    auto tangent = [&](tag_t x, tag_t y) {
        for (int wx = SKS::where_whole; wx <= SKS::where_end; ++wx)
            for (int wy = SKS::where_whole; wy <= SKS::where_end; ++wy) {
                const SketchConGeom gx{x, wx, 0}, gy{y, wy, 0};
                if (held(sketch_con_key(SKS::con_tangent, {gx, gy})) || held(sketch_con_key(SKS::con_tangent, {gy, gx})))
                    return true;
            }
        return false;
    };
    for (int i : {0, 1}) {
        const SketchConGeom& a = geoms[i];
        const int kind = sketch_type_of(a.object);
        if ((kind != CURVE_arc_type && kind != CURVE_line_type) ||
            (a.where != SKS::where_start && a.where != SKS::where_end))
            continue;
        const tag_t other = geoms[1 - i].object;
        // A line's end joins only by lying on the arc (an end of the arc on
        // the line's is the arc's joint).
        if (kind == CURVE_line_type && (type != SKS::con_point_on_curve || sketch_type_of(other) != CURVE_arc_type))
            continue;
        if (tangent(a.object, other)) return true;
    }
    return false;
}

struct SketchSystem {
    SKS::System system;
    std::vector<tag_t> objects;  // the object of each geometry
    std::unordered_map<tag_t, int> at;  // the geometry of each object
    std::vector<tag_t> con_tags;        // the constraint object of each of system.cons
    // The ends where a tangency holds two curves that meet there (the arc's
    // end first).
    std::vector<std::pair<SKS::Ref, SKS::Ref>> joints;
    int index(tag_t object) const {
        const auto it = at.find(object);
        return it == at.end() ? -1 : it->second;
    }
    void add(tag_t object, const SKS::Geom& g) {
        at.emplace(object, static_cast<int>(objects.size()));
        system.geoms.push_back(g);
        objects.push_back(object);
    }
};

// The solver's geometry of an object in a frame; false for a kind the
// solver does not move (it keeps its place).
bool sketch_geom_of(tag_t object, const KN::Frame& f, SKS::Geom* g) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    if (OM_cast<TRX::CURVE::Point>(o)) {
        double p[3], u, v;
        ES_ask_coordinates_of_point(object, p);
        sketch_to_2d(f, p, &u, &v);
        *g = SKS::Geom{SKS::geom_point, {u, v}};
        return true;
    }
    if (OM_cast<TRX::CURVE::Line>(o)) {
        double c[6], u1, v1, u2, v2;
        ES_ask_coordinates_of_line(object, c);
        sketch_to_2d(f, c, &u1, &v1);
        sketch_to_2d(f, c + 3, &u2, &v2);
        *g = SKS::Geom{SKS::geom_line, {u1, v1, u2, v2}};
        return true;
    }
    if (auto* a = OM_cast<TRX::CURVE::Arc>(o)) {
        auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(a->matrix));
        if (!m) return false;
        double d[6];
        ES_ask_data_of_arc(object, d);
        double centre[3];
        for (int i = 0; i < 3; ++i) centre[i] = m->m[i] * d[2] + m->m[3 + i] * d[3] + m->m[6 + i] * d[4];
        double u, v;
        sketch_to_2d(f, centre, &u, &v);
        // The arc's X in the sketch's plane; its angles turn with it (and run
        // the other way when its normal is opposite the sketch's).
        const double off = std::atan2(sketch_dot(m->m, f.y), sketch_dot(m->m, f.x));
        const bool same = sketch_dot(m->m + 6, f.z) >= 0;
        const double a0 = same ? off + d[0] : off - d[1], a1 = same ? off + d[1] : off - d[0];
        *g = SKS::Geom{SKS::geom_arc, {u, v, d[5], a0, a1}};
        return true;
    }
    if (auto* c = OM_cast<TRX::CURVE::Conic>(o); c && c->data.type == CURVE_conic_ellipse) {
        auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(c->matrix));
        if (!m) return false;
        const TRX::CURVE::ConicData& d = c->data;
        double centre[3], axis[3], u, v;
        const double cr = std::cos(d.rotation), sr = std::sin(d.rotation);
        for (int i = 0; i < 3; ++i) {
            centre[i] = m->m[i] * d.centre[0] + m->m[3 + i] * d.centre[1] + m->m[6 + i] * d.centre[2];
            axis[i] = cr * m->m[i] + sr * m->m[3 + i];
        }
        sketch_to_2d(f, centre, &u, &v);
        // Its first axis in the sketch's plane; the parameter runs the other
        // way when its normal is opposite the sketch's.
        const double rot = std::atan2(sketch_dot(axis, f.y), sketch_dot(axis, f.x));
        const bool same = sketch_dot(m->m + 6, f.z) >= 0;
        *g = SKS::Geom{SKS::geom_ellipse, {u, v, d.k1, d.k2, rot, same ? d.start : -d.end, same ? d.end : -d.start}};
        return true;
    }
    if (auto* sp = OM_cast<TRX::CURVE::Spline>(o)) {
        // A spline through points moves with its defining points (one kept
        // in step with its fit); any other keeps its place.
        if (!sp->defining || sp->out_of_sync) return false;
        const BCDF_s& df = *sp->defining;
        const int n = df.npoints() - (df.periodic ? 1 : 0);
        if (n < 2) return false;
        *g = SKS::Geom{SKS::geom_spline, {}};
        for (int i = 0; i < n; ++i) {
            double u, v;
            sketch_to_2d(f, &df.points[3 * i], &u, &v);
            g->values.push_back(u);
            g->values.push_back(v);
        }
        return true;
    }
    if (OM_cast<TRX::DatumAxis>(o)) {
        double p[3], dir[3], u, v;
        DATUM_ask_axis(object, p, dir);
        sketch_to_2d(f, p, &u, &v);
        *g = SKS::Geom{SKS::geom_datum_line, {u, v, sketch_dot(dir, f.x), sketch_dot(dir, f.y)}};
        return std::hypot(g->values[2], g->values[3]) > 1e-12;
    }
    if (OM_cast<TRX::DatumPlane>(o)) {
        // Its line of intersection with the sketch's plane.
        KN::Frame dp{};
        DATUM_ask_plane_frame(object, &dp);
        double dir[3], w[3];
        sketch_cross(f.z, dp.z, dir);
        if (sketch_dot(dir, dir) < 1e-20) return false;
        sketch_cross(f.z, dir, w);
        double q[3];
        const double h = sketch_dot(dp.origin, f.z) - sketch_dot(f.origin, f.z);
        for (int i = 0; i < 3; ++i) q[i] = dp.origin[i] - h * f.z[i];
        const double t = (sketch_dot(dp.origin, dp.z) - sketch_dot(q, dp.z)) / sketch_dot(w, dp.z);
        for (int i = 0; i < 3; ++i) q[i] += t * w[i];
        double u, v;
        sketch_to_2d(f, q, &u, &v);
        *g = SKS::Geom{SKS::geom_datum_line, {u, v, sketch_dot(dir, f.x), sketch_dot(dir, f.y)}};
        return true;
    }
    return false;
}

// Puts the sketch's frame into a curve's matrix object (rows X, Y, Z).
void sketch_put_matrix(TRX::CSYS::Matrix* m, const KN::Frame& f) {
    double values[9];
    std::memcpy(values, f.x, sizeof f.x);
    std::memcpy(values + 3, f.y, sizeof f.y);
    std::memcpy(values + 6, f.z, sizeof f.z);
    if (std::memcmp(values, m->m, sizeof values) != 0) {
        OM_note_modify(m);
        std::memcpy(m->m, values, sizeof values);
    }
}

// A vector of the frame `from` given the same components in `to`.
void sketch_turn_vector(const KN::Frame& from, const KN::Frame& to, double v[3]) {
    const double a = sketch_dot(v, from.x), b = sketch_dot(v, from.y), c = sketch_dot(v, from.z);
    for (int i = 0; i < 3; ++i) v[i] = a * to.x[i] + b * to.y[i] + c * to.z[i];
}

// A spline through points refitted through the solver's points, placed in
// `f` (its slope and curvature conditions turn with the plane; slopes it
// worked out are worked out again).  `old` is the frame it was read in.
void sketch_give_spline(tag_t object, const SKS::Geom& g, const KN::Frame& old, const KN::Frame& f) {
    BCDF_p_t df = BC_read_df_data_internal(object);
    if (!df) return;
    const int n = static_cast<int>(g.values.size() / 2);
    bool changed = std::memcmp(&old, &f, sizeof f) != 0;
    for (int i = 0; i < n && !changed; ++i) {
        double u, v;
        sketch_to_2d(old, &df->points[3 * i], &u, &v);
        changed = std::fabs(u - g.values[2 * i]) > 1e-12 || std::fabs(v - g.values[2 * i + 1]) > 1e-12;
    }
    if (!changed) return;
    for (int i = 0; i < n; ++i) sketch_to_3d(f, g.values[2 * i], g.values[2 * i + 1], &df->points[3 * i]);
    if (df->periodic) std::copy(df->points.begin(), df->points.begin() + 3, df->points.end() - 3);
    for (BCDF_condition_s& c : df->slopes) {
        sketch_turn_vector(old, f, c.vector);
        if (c.type == BCDF_slope_auto_done) c.type = BCDF_slope_auto;
        if (c.type == BCDF_slope_direction_done) c.type = BCDF_slope_direction;
    }
    for (BCDF_condition_s& c : df->curvatures) sketch_turn_vector(old, f, c.vector);
    BC_edit_exact(*df, object, 0, 1);
}

// The solver's geometry of a member that follows something else: fixed;
// a curve the solver has no form for is a polyline along it.
bool sketch_fixed_geom_of(tag_t object, const KN::Frame& f, SKS::Geom* g) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    const bool plain = OM_cast<TRX::CURVE::Point>(o) || OM_cast<TRX::CURVE::Line>(o) || OM_cast<TRX::CURVE::Arc>(o);
    if (plain) {
        if (!sketch_geom_of(object, f, g)) return false;
    } else {
        if (!CURVE_has_kernel_curve(object)) return false;
        const KN::Curve c = CURVE_ask_kernel_curve(object);
        const KN::Range r = KN::ask_range(c);
        *g = SKS::Geom{SKS::geom_spline, {}};
        constexpr int kSteps = 128;
        for (int i = 0; i <= kSteps; ++i) {
            double p[3], u, v;
            KN::evaluate(c, r.start + (r.end - r.start) * i / kSteps, 0, p);
            sketch_to_2d(f, p, &u, &v);
            g->values.push_back(u);
            g->values.push_back(v);
        }
    }
    g->fixed = true;
    return true;
}

// Gives a member the solver's geometry, placed in a frame.
void sketch_give(tag_t object, const SKS::Geom& g, const KN::Frame& f, const KN::Frame& old) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (g.kind == SKS::geom_point) {
        double p[3];
        sketch_to_3d(f, g.values[0], g.values[1], p);
        POINT_set_coordinates(object, p);
    } else if (g.kind == SKS::geom_line) {
        double a[3], b[3];
        sketch_to_3d(f, g.values[0], g.values[1], a);
        sketch_to_3d(f, g.values[2], g.values[3], b);
        LINE_set_end_points(object, a, b);
    } else if (auto* arc = OM_cast<TRX::CURVE::Arc>(o); arc && g.kind == SKS::geom_arc) {
        auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(arc->matrix));
        if (!m) return;
        double centre[3];
        sketch_to_3d(f, g.values[0], g.values[1], centre);
        double a0 = g.values[3], a1 = g.values[4];
        // Angles as the arc record keeps them: a start in [0, 2 pi).
        const double two_pi = 2 * M_PI;
        const double shift = std::floor(a0 / two_pi) * two_pi;
        a0 -= shift;
        a1 -= shift;
        const double data[6] = {a0, a1, sketch_dot(centre, f.x), sketch_dot(centre, f.y), sketch_dot(centre, f.z),
                                std::fabs(g.values[2])};
        sketch_put_matrix(m, f);
        ARC_set_data(object, data);
    } else if (auto* c = OM_cast<TRX::CURVE::Conic>(o); c && g.kind == SKS::geom_ellipse) {
        auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(c->matrix));
        if (!m) return;
        double centre[3];
        sketch_to_3d(f, g.values[0], g.values[1], centre);
        TRX::CURVE::ConicData d = c->data;
        d.centre[0] = sketch_dot(centre, f.x);
        d.centre[1] = sketch_dot(centre, f.y);
        d.centre[2] = sketch_dot(centre, f.z);
        d.k1 = std::fabs(g.values[2]);
        d.k2 = std::fabs(g.values[3]);
        d.rotation = g.values[4];
        d.start = g.values[5];
        d.end = g.values[6];
        sketch_put_matrix(m, f);
        CONIC_edit_data(object, d, c->matrix);
    } else if (g.kind == SKS::geom_spline) {
        sketch_give_spline(object, g, old, f);
    }
}

// A spline's slope constraints: the fit's slope at the held defining point
// is the direction of the other object there (a line or datum: its
// direction; a curve: its tangent at its point nearest the spline's
// point), on the side the spline runs.
void sketch_apply_slopes(const SKET_sketch& s, tag_t spline, const KN::Frame& f) {
    BCDF_p_t df;
    bool changed = false;
    for (tag_t t : s.constraints) {
        const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(t));
        if (!k || k->type != SKS::con_slope || k->geoms.size() < 2 || k->geoms[0].object != spline) continue;
        const tag_t other = k->geoms[1].object;
        if (!df) df = BC_read_df_data_internal(spline);
        if (!df || k->geoms[0].index < 0 || k->geoms[0].index >= df->npoints()) continue;
        const int at = k->geoms[0].index;
        const double* p = &df->points[3 * at];
        double dir[3] = {0, 0, 0}, q[3];
        SKS::Geom g;
        if (OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(other)) || OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(other))) {
            if (!sketch_geom_of(other, f, &g)) continue;
            for (int i = 0; i < 3; ++i) dir[i] = g.values[2] * f.x[i] + g.values[3] * f.y[i];
        } else if (CURVE_has_kernel_curve(other)) {
            const KN::Curve c = CURVE_ask_kernel_curve(other);
            const KN::Closest near = KN::closest_point(c, p);
            double d[6];
            KN::evaluate(c, near.parameter, 1, d);
            std::memcpy(dir, d + 3, sizeof dir);
        } else {
            continue;
        }
        // The side the spline runs at that point: towards the next point.
        const int next = at + 1 < df->npoints() ? at + 1 : at - 1;
        for (int i = 0; i < 3; ++i) q[i] = (df->points[3 * next + i] - p[i]) * (next > at ? 1 : -1);
        if (sketch_dot(dir, q) < 0)
            for (double& v : dir) v = -v;
        if (!(sketch_dot(dir, dir) > 1e-24)) continue;
        BCDF_condition_s cond{at + 1, BCDF_slope_direction, {dir[0], dir[1], dir[2]}};
        auto it = std::find_if(df->slopes.begin(), df->slopes.end(),
                               [&](const BCDF_condition_s& c) { return c.position == at + 1; });
        if (it != df->slopes.end()) {
            const double* v = it->vector;
            const double cross[3] = {v[1] * dir[2] - v[2] * dir[1], v[2] * dir[0] - v[0] * dir[2], v[0] * dir[1] - v[1] * dir[0]};
            const bool kept = (it->type == BCDF_slope_direction || it->type == BCDF_slope_direction_done) &&
                              sketch_dot(v, dir) > 0 &&
                              sketch_dot(cross, cross) <= 1e-24 * sketch_dot(v, v) * sketch_dot(dir, dir);
            if (kept) continue;
            *it = cond;
        }
        else
            df->slopes.push_back(cond);
        changed = true;
    }
    if (!changed) return;
    std::sort(df->slopes.begin(), df->slopes.end(),
              [](const BCDF_condition_s& a, const BCDF_condition_s& b) { return a.position < b.position; });
    for (BCDF_condition_s& c : df->slopes)
        if (c.type == BCDF_slope_auto_done) c.type = BCDF_slope_auto;
    BC_edit_exact(*df, spline, 0, 1);
}

// The members read in `frame`, those that follow something else in
// `assoc_frame` (the extraction may have placed them anew already); with
// `pending` (a constraint's key) as if the sketch held that constraint too
// for its tangencies' joints.
SketchSystem sketch_system(const SKET_sketch& s, const KN::Frame& frame, const KN::Frame& assoc_frame,
                           const std::string* pending = nullptr) {
    SketchSystem out;
    const std::unordered_set<tag_t> assoc(s.assoc.begin(), s.assoc.end());
    // What joins curves, for the tangencies.
    std::unordered_set<std::string> joining;
    if (pending) joining.insert(*pending);
    for (tag_t c : s.constraints)
        if (const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(c)))
            if (k->type == SKS::con_coincident || k->type == SKS::con_point_on_curve)
                joining.insert(sketch_con_key(k->type, k->geoms));
    const SketchHeld held = [&](const std::string& key) { return joining.count(key) > 0; };
    auto add = [&](tag_t object) {
        if (out.index(object) >= 0) return;
        SKS::Geom g;
        const bool fixed = assoc.count(object) > 0;
        if (fixed ? !sketch_fixed_geom_of(object, assoc_frame, &g) : !sketch_geom_of(object, frame, &g)) return;
        out.add(object, g);
    };
    for (tag_t m : s.members) add(m);
    for (tag_t c : s.constraints) {
        const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(c));
        if (!k) continue;
        // A dimension of reference status only measures.
        if (k->dimension && std::find(s.references.begin(), s.references.end(), k->dimension) != s.references.end())
            continue;
        for (const SketchConGeom& g : k->geoms) add(g.object);
        SKS::Constraint sc;
        sc.kind = k->type;
        bool whole = true;
        SKS::Ref* refs[3] = {&sc.a, &sc.b, &sc.c};
        const SketchTangentJoint joint =
            k->type == SKS::con_tangent ? sketch_tangent_joint(held, k->geoms) : SketchTangentJoint();
        const std::vector<SketchConGeom> solved = sketch_solved_geoms(joint, k->type, k->geoms);
        for (size_t i = 0; i < solved.size(); ++i) {
            const int gi = out.index(solved[i].object);
            if (gi < 0) whole = false;
            const SKS::Ref r{gi, solved[i].where, solved[i].index};
            if (i < 3)
                *refs[i] = r;
            else
                sc.more.push_back(r);
        }
        if (!whole) continue;  // a geometry of it is gone
        if (joint.arc >= 0 && joint.other_end != 0) {
            const SKS::Ref& arc = *refs[joint.arc];
            out.joints.push_back({arc, SKS::Ref{refs[1 - joint.arc]->geom, joint.other_end, 0}});
        }
        sc.keep = k->keep;
        // A driving dimension holds its expression's value.
        if (k->expression && !sc.keep.empty() && EXP::of_tag(k->expression)) sc.keep[0] = EXP::ask_value(k->expression);
        out.system.cons.push_back(sc);
        out.con_tags.push_back(c);
    }
    return out;
}

SKS::Constraint sketch_constraint_of(const SketchSystem& sys, int type, const std::vector<SketchConGeom>& geoms) {
    SKS::Constraint c;
    c.kind = type;
    SKS::Ref* refs[3] = {&c.a, &c.b, &c.c};
    for (size_t i = 0; i < geoms.size(); ++i) {
        const int gi = sys.index(geoms[i].object);
        if (gi < 0) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "object %u is no geometry of the sketch", geoms[i].object);
        const SKS::Ref r{gi, geoms[i].where, geoms[i].index};
        if (i < 3)
            *refs[i] = r;
        else
            c.more.push_back(r);
    }
    return c;
}

// --- What the sketch worked on keeps for its checks -----------------------------------
//
// Constraints come one at a time, each checked for a duplicate and for a
// conflict with what the sketch holds, then made.  The sketch worked on
// keeps its solver geometry with an index by object, the keys of its
// constraints (kind and geometry) and, from its first conflict check, the
// rank basis of their rows (SKS::RankBasis), so that a check costs what the
// new constraint's neighbourhood costs, not what the sketch does.  The
// sketch's own additions (a member, a constraint) extend what is kept;
// anything else that changes the sketch (a solve, a removal, undo), or that
// changes, deletes or gives back an object it reads (members, datums, their
// matrices, constraints), drops it, and the next check builds it again from
// the sketch as it stands.  The geometry a new constraint holds is compared
// with its objects as they are first (one moved by other means is read
// again).  Process state, not stored, outside undo.
struct SketchKept {
    tag_t sketch = 0;         // 0: nothing kept
    tag_t extending = 0;      // the sketch's own addition to it (or to a constraint it makes) is under way
    SketchSystem sys;         // its geometry (in `basis` once that is built) and constraints
    bool has_basis = false;
    SKS::RankBasis basis;
    std::unordered_set<tag_t> watched;
    std::unordered_set<std::string> keys;
    std::unordered_set<tag_t> members;
};
SketchKept& sketch_kept() {
    static auto* k = new SketchKept;
    return *k;
}
void sketch_kept_drop() { sketch_kept() = SketchKept(); }

// An object read, and the matrix that places it.
void sketch_kept_watch(SketchKept& k, tag_t object) {
    k.watched.insert(object);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (const auto* a = OM_cast<TRX::CURVE::Arc>(o)) k.watched.insert(a->matrix);
    if (const auto* c = OM_cast<TRX::CURVE::Conic>(o)) k.watched.insert(c->matrix);
}

void sketch_kept_observe(TAG_event_t event, tag_t tag, tag_t) {
    SketchKept& k = sketch_kept();
    if (!k.sketch || event == TAG_event_created) return;
    if (tag != k.extending && (tag == k.sketch || k.watched.count(tag) > 0)) sketch_kept_drop();
}
const bool sketch_kept_observer_added = [] {
    TAG__add_observer(sketch_kept_observe);
    return true;
}();

// The sketch's own change (of `object`: the sketch, or a constraint it
// has just made and kept): what is kept stays (and is extended by the
// caller).
class SketchExtending {
public:
    SketchExtending(SketchKept& k, tag_t object) : k_(k) { k_.extending = object; }
    ~SketchExtending() { k_.extending = 0; }
    SketchExtending(const SketchExtending&) = delete;
    SketchExtending& operator=(const SketchExtending&) = delete;

private:
    SketchKept& k_;
};

// What sketch `s` keeps, built when it keeps nothing; with its rank basis
// when `basis`.
SketchKept& sketch_kept_of(const SKET_sketch& s, bool basis) {
    SketchKept& k = sketch_kept();
    if (k.sketch != s.Tag()) {
        sketch_kept_drop();
        SketchSystem sys = sketch_system(s, s.frame, s.frame);
        std::unordered_set<std::string> keys;
        for (tag_t t : s.constraints)
            if (const auto* c = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(t))) keys.insert(sketch_con_key(c->type, c->geoms));
        k.sys = std::move(sys);
        k.keys = std::move(keys);
        k.members.insert(s.members.begin(), s.members.end());
        for (tag_t o : k.sys.objects) sketch_kept_watch(k, o);
        for (tag_t t : s.constraints) k.watched.insert(t);
        k.sketch = s.Tag();
    }
    if (basis && !k.has_basis) {
        SKS::RankBasis b(k.sys.system);  // may raise (a constraint on geometry it cannot take): nothing changes
        k.basis = std::move(b);
        k.sys.system = SKS::System();
        k.has_basis = true;
    }
    return k;
}

const SKS::System& sketch_kept_system(const SketchKept& k) { return k.has_basis ? k.basis.system() : k.sys.system; }

// Whether the geometry kept of object `gi` is what the object gives now.
bool sketch_kept_current(const SketchKept& k, const SKET_sketch& s, int gi) {
    const SKS::Geom& kept = sketch_kept_system(k).geoms[gi];
    const tag_t object = k.sys.objects[gi];
    SKS::Geom now;
    const bool read = kept.fixed ? sketch_fixed_geom_of(object, s.frame, &now) : sketch_geom_of(object, s.frame, &now);
    return read && now.kind == kept.kind && now.values == kept.values;
}

// The constraint on what `s` keeps, captured: its geometry read again when
// it moved since, a datum that is no member added (as a fixed line).
SKS::Constraint sketch_kept_constraint(const SKET_sketch& s, bool basis, int type,
                                       const std::vector<SketchConGeom>& geoms) {
    for (int attempt = 0;; ++attempt) {
        SketchKept& k = sketch_kept_of(s, basis);
        const std::vector<SketchConGeom> solved =
            sketch_solved_geoms([&](const std::string& key) { return k.keys.count(key) > 0; }, type, geoms);
        bool current = true;
        for (const SketchConGeom& g : geoms) {
            const int gi = k.sys.index(g.object);
            if (gi >= 0) {
                current = current && (attempt > 0 || sketch_kept_current(k, s, gi));
                continue;
            }
            SKS::Geom gm;
            if (!sketch_geom_of(g.object, s.frame, &gm))
                ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "object %u has no place in the sketch", g.object);
            k.sys.at.emplace(g.object, static_cast<int>(k.sys.objects.size()));
            k.sys.objects.push_back(g.object);
            if (k.has_basis)
                k.basis.add_geom(gm);
            else
                k.sys.system.geoms.push_back(gm);
            sketch_kept_watch(k, g.object);
        }
        if (!current) {
            sketch_kept_drop();
            continue;
        }
        SKS::Constraint c = sketch_constraint_of(k.sys, type, solved);
        if (k.has_basis)
            k.basis.capture(&c);
        else
            SKS::capture(k.sys.system, &c);
        return c;
    }
}

// A sketch's revision after a change: a stamp no sketch of this process had
// before.  Undo puts a sketch's revision back with its contents, so a count
// would, after as many changes as were undone, read again what a solve of
// the undone contents recorded (the SKETCH feature's fingerprint, which is
// no object's and stays), and the update would take the sketch as solved.
int sketch_last_revision = 0;
int sketch_next_revision(const SKET_sketch& s) {
    sketch_last_revision = std::max(sketch_last_revision, s.revision) + 1;
    return sketch_last_revision;
}

void sketch_touch(SKET_sketch* s) {
    OM_note_modify(s);
    s->revision = sketch_next_revision(*s);
}

// Notes for undo a change that only appends to `object`: undo runs `shrink`
// on it and puts back its versions, which costs what was appended, not a
// copy of the object (whose lists grow with the sketch).
template <class T, class Shrink>
void sketch_note_appending(T* object, Shrink shrink) {
    const tag_t tag = object->Tag();
    const int created = object->CreationVersion(), modified = object->ModificationVersion();
    OM_note_undo(object, [tag, created, modified, shrink] {
        if (auto* back = OM_cast<T>(TAG_ask_pointer_of_tag(tag))) {
            shrink(*back);
            TRX::OM::SetVersions(*back, created, modified);
        }
    });
}

// The sketch's change before a member or constraint is appended to it.
void sketch_touch_appending(SKET_sketch* s) {
    const size_t members = s->members.size(), constraints = s->constraints.size();
    const int revision = s->revision;
    sketch_note_appending(s, [members, constraints, revision](SKET_sketch& back) {
        if (back.members.size() > members) back.members.resize(members);
        if (back.constraints.size() > constraints) back.constraints.resize(constraints);
        back.revision = revision;
    });
    s->revision = sketch_next_revision(*s);
}

// --- The feature kind -------------------------------------------------------------------

// Version 1: the two turns.
void sketch_kind_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutBool(static_cast<const SketchFeatureData&>(data).reverse_normal);
    out.PutBool(static_cast<const SketchFeatureData&>(data).reverse_axis);
}
TRX::FeatureDataPtr sketch_kind_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<SketchFeatureData>();
    d->reverse_normal = in.GetBool();
    d->reverse_axis = in.GetBool();
    return d;
}

SKS::Result sketch_solve_in(SKET_sketch* s, const KN::Frame& frame);

void sketch_kind_solve(FEAT_record& f) {
    SKET_sketch* s = SKET_ask_sketch(f.body);
    if (!s) ERROR_raise("sketch", __LINE__, FEAT_ERR_bad_input, "%s: the sketch is gone", FREC_ask_proper_name(f).c_str());
    const KN::Frame frame = sketch_placement(f);
    SKET__solve_extractions(f.body);  // the curves it holds fixed, placed anew first
    // No solution (the constraints conflict, or hold only with a member of
    // no length or size): the sketch fails with its members as they were.
    if (sketch_solve_in(s, frame).status == SKS::status_failed)
        ERROR_raise("sketch", __LINE__, SKET_ERR_conflict, "%s: the sketch has no solution with its dimensions",
                    FREC_ask_proper_name(f).c_str());
    // Its sizes (the dimensions' expressions) as solved with.
    std::vector<double> values = FEAT__size_values(f);
    if (values != f.built) {
        OM_note_modify(&f);
        f.built = std::move(values);
    }
}

std::string sketch_kind_fingerprint(const FEAT_record& f) {
    const SKET_sketch* s = SKET_ask_sketch(f.body);
    std::string key = s ? std::to_string(s->revision) : std::string("gone");
    if (s) key += "|" + SKET__extractions_fingerprint(f.body);
    for (tag_t e : f.sizes) {
        char v[32];
        std::snprintf(v, sizeof v, "|%.17g", EXP::of_tag(e) ? EXP::ask_value(e) : 0.0);
        key += v;
    }
    try {
        key += "|" + sketch_frame_text(sketch_placement(f));
    } catch (const TRX::Error::Exception&) {
        key += "|placement gone";
    }
    return key;
}

// --- Storing ------------------------------------------------------------------------------

void sketch_put_frame(PART_STORE::Writer& out, const KN::Frame& f) {
    for (const double* v : {f.origin, f.x, f.y, f.z})
        for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void sketch_get_frame(PART_STORE::Reader& in, KN::Frame* f) {
    for (double* v : {f->origin, f->x, f->y, f->z})
        for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}
void sketch_put_refs(PART_STORE::Writer& out, const std::vector<tag_t>& tags) {
    out.PutI32(static_cast<int32_t>(tags.size()));
    for (tag_t t : tags) out.PutRef(t);
}
std::vector<uint64_t> sketch_get_refs(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw std::runtime_error("sketch: bad count");
    std::vector<uint64_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(in.GetRef());
    return out;
}
std::vector<tag_t> sketch_resolve_refs(const std::vector<uint64_t>& pids, const PART_STORE::PidMap& map) {
    std::vector<tag_t> out;
    for (uint64_t p : pids)
        if (tag_t t = map.TagOf(p)) out.push_back(t);
    return out;
}

// Version 1: subtype, frame, members, references, constraints, revision,
// solved revision, status and its count; version 2 adds the associative
// members, version 3 the coordinate system.
void sketch_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SKET_sketch&>(o);
    out.PutI32(kSketchPayloadVersion);
    out.PutI32(s.subtype);
    sketch_put_frame(out, s.frame);
    sketch_put_refs(out, s.members);
    sketch_put_refs(out, s.references);
    sketch_put_refs(out, s.constraints);
    out.PutI32(s.revision);
    out.PutI32(s.solved_revision);
    out.PutI32(s.status);
    out.PutI32(s.status_count);
    sketch_put_refs(out, s.assoc);
    out.PutRef(s.csys);
    out.PutF64(s.dim_text_height);
    out.PutI32(s.dim_places);
    out.PutI32(s.dim_label);
}
std::unique_ptr<TRX::OM::Object> sketch_read(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version < 1 || version > kSketchPayloadVersion) throw std::runtime_error("sketch of an unknown version");
    std::unique_ptr<SKET_sketch> s(new SKET_sketch);
    s->subtype = in.GetI32();
    sketch_get_frame(in, &s->frame);
    s->member_pids = sketch_get_refs(in);
    s->reference_pids = sketch_get_refs(in);
    s->constraint_pids = sketch_get_refs(in);
    s->revision = in.GetI32();
    s->solved_revision = in.GetI32();
    s->status = in.GetI32();
    s->status_count = in.GetI32();
    if (version >= 2) s->assoc_pids = sketch_get_refs(in);
    if (version >= 3) s->csys_pid = in.GetRef();
    if (version >= 4) {
        s->dim_text_height = in.GetF64();
        s->dim_places = in.GetI32();
        s->dim_label = in.GetI32();
        if (s->dim_places > 9 || s->dim_label < 0 || s->dim_label > 3) throw std::runtime_error("sketch: bad dimension text");
    }
    return s;
}
void sketch_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<SKET_sketch&>(o);
    s.members = sketch_resolve_refs(s.member_pids, pids);
    s.references = sketch_resolve_refs(s.reference_pids, pids);
    s.constraints = sketch_resolve_refs(s.constraint_pids, pids);
    s.assoc = sketch_resolve_refs(s.assoc_pids, pids);
    s.csys = s.csys_pid ? pids.TagOf(s.csys_pid) : 0;
    s.csys_pid = 0;
    s.assoc_pids.clear();
    s.member_pids.clear();
    s.reference_pids.clear();
    s.constraint_pids.clear();
}

// Version 1: sketch, type, geometries (object, where, index), kept values.
void sketch_con_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const SketchConstraint&>(o);
    out.PutI32(kSketchConPayloadVersion);
    out.PutRef(c.sketch);
    out.PutI32(c.type);
    out.PutI32(static_cast<int32_t>(c.geoms.size()));
    for (const SketchConGeom& g : c.geoms) {
        out.PutRef(g.object);
        out.PutI32(g.where);
        out.PutI32(g.index);
    }
    out.PutI32(static_cast<int32_t>(c.keep.size()));
    for (double v : c.keep) out.PutF64(v);
    out.PutRef(c.dimension);
    out.PutRef(c.expression);
}
std::unique_ptr<TRX::OM::Object> sketch_con_read(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version < 1 || version > kSketchConPayloadVersion) throw std::runtime_error("sketch constraint of an unknown version");
    std::unique_ptr<SketchConstraint> c(new SketchConstraint);
    c->sketch_pid = in.GetRef();
    c->type = in.GetI32();
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 16) throw std::runtime_error("sketch constraint: bad count");
    for (int32_t i = 0; i < n; ++i) {
        SketchConGeom g;
        g.object_pid = in.GetRef();
        g.where = in.GetI32();
        g.index = in.GetI32();
        c->geoms.push_back(g);
    }
    const int32_t k = in.GetI32();
    if (k < 0 || static_cast<size_t>(k) > in.Remaining() / 8) throw std::runtime_error("sketch constraint: bad count");
    for (int32_t i = 0; i < k; ++i) c->keep.push_back(in.GetF64());
    if (version >= 2) {
        c->dimension_pid = in.GetRef();
        c->expression_pid = in.GetRef();
    }
    return c;
}
void sketch_con_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<SketchConstraint&>(o);
    c.sketch = pids.TagOf(c.sketch_pid);
    c.dimension = c.dimension_pid ? pids.TagOf(c.dimension_pid) : 0;
    c.expression = c.expression_pid ? pids.TagOf(c.expression_pid) : 0;
    c.dimension_pid = c.expression_pid = 0;
    for (SketchConGeom& g : c.geoms) {
        g.object = pids.TagOf(g.object_pid);
        g.object_pid = 0;
    }
}

// The feature that makes a member of a sketch: the sketch's own.
tag_t sketch_maker_of(tag_t object) {
    const tag_t sketch = ES_find_sketch_of_member(object);
    return sketch ? SKET_ask_feature(sketch) : 0;
}

// The sketch's coordinate system and its matrix go with the feature that
// places the sketch (the sketch itself goes as its output).
void sketch_kind_erase(FEAT_record& f) {
    const SKET_sketch* s = SKET_ask_sketch(f.body);
    auto* c = s ? OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(s->csys)) : nullptr;
    if (!c) return;
    const tag_t matrix = c->matrix;
    OM_delete_object(c->Tag());
    if (OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(matrix))) OM_delete_object(matrix);
}

const bool sketch_registered = [] {
    FEAT_register_maker(sketch_maker_of);
    PART_STORE::RegisterClass("SKETCH_new_sketch", sketch_write, sketch_read, sketch_resolve);
    PART_STORE::RegisterClass("SketchConstraint", sketch_con_write, sketch_con_read, sketch_con_resolve);
    FeatureKind k;
    k.type = "SKETCH";
    k.data_version = 1;
    k.output = feature_output_curve;  // the sketch, solved in place
    k.write = sketch_kind_write;
    k.read = sketch_kind_read;
    k.solve = sketch_kind_solve;
    k.fingerprint = sketch_kind_fingerprint;
    k.erase = sketch_kind_erase;
    FEAT_register_kind(k);
    return true;
}();

// Whether a solution leaves a member that is no curve: a line of no
// length, an arc or ellipse of no size, an arc turned over.  Such a
// solution is no solution.
bool sketch_degenerate(const SKS::System& system) {
    for (const SKS::Geom& g : system.geoms) {
        if (g.fixed) continue;
        const std::vector<double>& v = g.values;
        if (g.kind == SKS::geom_line && v.size() >= 4 && std::hypot(v[2] - v[0], v[3] - v[1]) <= KN_distance_tolerance)
            return true;
        if (g.kind == SKS::geom_arc && v.size() >= 5) {
            if (!(v[2] > KN_distance_tolerance)) return true;
            // Turned over (its span run backwards or beyond a turn) or of no length.
            const double span = v[4] - v[3];
            if (!SKS::is_closed_arc(g) && (!(span * v[2] > KN_distance_tolerance) || span > 2 * M_PI + 1e-9)) return true;
        }
        if (g.kind == SKS::geom_ellipse && v.size() >= 4 && !(std::min(v[2], v[3]) > KN_distance_tolerance))
            return true;
    }
    return false;
}

// Gives each dimension of the sketch the value its geometry measures in
// `sys` (driving ones their expression's value, once solved) and its text.
void sketch_measure_dims(const SKET_sketch& s, const SketchSystem& sys) {
    std::vector<TRX::ANNOT::Annotation*> dims;
    std::vector<tag_t> exps;
    std::vector<SKS::Constraint> measures;
    for (tag_t t : s.constraints) {
        const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(t));
        if (!k || !k->dimension) continue;
        auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(k->dimension));
        if (!a) continue;
        try {
            measures.push_back(sketch_constraint_of(sys, k->type, k->geoms));
            dims.push_back(a);
            exps.push_back(k->expression);
        } catch (const TRX::Error::Exception&) {
            // A geometry of it is gone: it keeps its last value.
        }
    }
    SKS::capture(sys.system, &measures);
    for (size_t i = 0; i < dims.size(); ++i) {
        TRX::ANNOT::Annotation* a = dims[i];
        const double value = measures[i].keep.empty() ? 0.0 : measures[i].keep[0];
        // What a solve leaves of an unchanged value (rounding) is no change.
        const bool has = a->real_params.size() > static_cast<size_t>(DIM_real_value);
        if (has && std::fabs(a->real_params[DIM_real_value] - value) <= 1e-9 * (1 + std::fabs(value))) continue;
        OM_note_modify(a);
        if (!has) a->real_params.resize(DIM_real_value + 1, 0.0);
        a->real_params[DIM_real_value] = value;
        a->texts.assign(1, SKET_dim_text(s.Tag(), value, exps[i]));
    }
}

// Whether a solution turns a curve back at a tangent joint where it ran on
// from its neighbour (`before`: the joints' turns where the solve started):
// an edge run backwards between its neighbours, the outline crossing
// itself.  No solution either.
bool sketch_turned_back(const SketchSystem& sys, const std::vector<double>& before) {
    for (size_t i = 0; i < sys.joints.size(); ++i)
        if (before[i] < 0 && SKS::joint_turn(sys.system, sys.joints[i].first, sys.joints[i].second) > 0) return true;
    return false;
}

SKS::Result sketch_solve_in(SKET_sketch* s, const KN::Frame& frame) {
    SketchSystem sys = sketch_system(*s, s->frame, frame);
    std::vector<double> turns;
    for (const auto& j : sys.joints) turns.push_back(SKS::joint_turn(sys.system, j.first, j.second));
    SKS::Result r = SKS::solve(&sys.system);
    if (r.status != SKS::status_failed && (sketch_degenerate(sys.system) || sketch_turned_back(sys, turns)))
        r.status = SKS::status_failed;
    const bool moved = std::memcmp(&frame, &s->frame, sizeof frame) != 0;
    OM_note_modify(s);
    if (r.status != SKS::status_failed || moved) {
        // A failed solve keeps the members' shapes but still follows the placement.
        SketchSystem kept = r.status == SKS::status_failed ? sketch_system(*s, s->frame, frame) : sys;
        // Splines last: their slopes follow the others' directions.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < kept.objects.size(); ++i) {
                const SKS::Geom& g = kept.system.geoms[i];
                if (g.kind == SKS::geom_datum_line || g.fixed || (g.kind == SKS::geom_spline) != (pass == 1)) continue;
                sketch_give(kept.objects[i], g, frame, s->frame);
                if (pass == 1) sketch_apply_slopes(*s, kept.objects[i], frame);
            }
    }
    sketch_measure_dims(*s, r.status == SKS::status_failed ? sketch_system(*s, s->frame, s->frame) : sys);
    s->frame = frame;
    sketch_place_csys(s);
    s->status = r.status;
    s->status_count = r.status == SKS::status_over_constrained ? r.dependent : r.free_degrees;
    s->solved_revision = s->revision;
    return r;
}

}  // namespace

namespace {
// A dimensional constraint's expression and dimension go with it: the
// expression first (it raises when another expression's formula names it
// or a feature other than the sketch's uses it: the caller runs this under
// a mark), then the SKETCH feature's use of it and the dimension.
void sketch_remove_dim_of(SKET_sketch& s, const SketchConstraint& k) {
    if (k.expression && EXP::of_tag(k.expression)) {
        const tag_t exp = k.expression;
        FEAT_record* f = CM_ask_object_of_eid(SKET_ask_feature(s.Tag()));
        if (f) EXP::remove_feature(exp, f->Tag());
        EXP::remove(exp);
        if (f) {
            auto at = std::find(f->sizes.begin(), f->sizes.end(), exp);
            if (at != f->sizes.end()) {
                OM_note_modify(f);
                const size_t i = static_cast<size_t>(at - f->sizes.begin());
                f->sizes.erase(at);
                if (i < f->built.size()) f->built.erase(f->built.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    if (k.dimension && TAG_ask_pointer_of_tag(k.dimension)) {
        if (SKET_is_reference(s.Tag(), k.dimension)) SKET_set_reference_state(s.Tag(), k.dimension, false);
        OM_delete_object(k.dimension);
    }
}
}  // namespace

SKET_sketch* SKET_ask_sketch(tag_t sketch) { return OM_cast<SKET_sketch>(TAG_ask_pointer_of_tag(sketch)); }
bool SKET_is_valid_sketch(tag_t sketch) { return SKET_ask_sketch(sketch) != nullptr; }
int SKET_ask_sketch_type(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    return s ? s->subtype : -1;
}

tag_t SKET_ask_active_sketch() { return SKET_ask_sketch(sketch_active) ? sketch_active : 0; }
void SKET_set_active_sketch(tag_t sketch) { sketch_active = sketch; }

namespace {
// Puts the sketch's coordinate system at its frame, made when it has none.
void sketch_place_csys(SKET_sketch* s) {
    const KN::Frame& f = s->frame;
    double rows[9];
    for (int i = 0; i < 3; ++i) rows[i] = f.x[i], rows[3 + i] = f.y[i], rows[6 + i] = f.z[i];
    auto* c = OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(s->csys));
    auto* m = c ? OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(c->matrix)) : nullptr;
    if (!c || !m) {
        const tag_t matrix = ES_create_matrix_in_part(s->OwningPart(), rows, 3);
        c = OM_create<TRX::CSYS::CoordinateSystem>(s->OwningPart());
        c->matrix = matrix;
        std::memcpy(c->origin, f.origin, sizeof c->origin);
        OM_note_modify(s);
        s->csys = c->Tag();
        return;
    }
    if (std::memcmp(m->m, rows, sizeof rows) != 0) {
        OM_note_modify(m);
        std::memcpy(m->m, rows, sizeof rows);
    }
    if (std::memcmp(c->origin, f.origin, sizeof c->origin) != 0) {
        OM_note_modify(c);
        std::memcpy(c->origin, f.origin, sizeof c->origin);
    }
}

// The SKETCH feature of a sketch object on a placement.
FEAT_record* sketch_place(tag_t part, SKET_sketch* s, tag_t placement, tag_t axis, bool reverse_normal, bool reverse_axis,
                          bool set_frame) {
    KN::Frame plane{};
    if (!sketch_plane_of(placement, &plane))
        ERROR_raise("sketch", __LINE__, SKET_ERR_bad_placement, "object %u is no planar face or datum plane", placement);
    double dir[3];
    if (axis && !sketch_axis_of(axis, dir))
        ERROR_raise("sketch", __LINE__, SKET_ERR_bad_placement, "object %u is no straight edge or datum axis", axis);
    std::vector<TRX::FeatureInput> inputs{FEAT_input_of_object(placement)};
    if (axis) inputs.push_back(FEAT_input_of_object(axis));
    auto data = std::make_shared<SketchFeatureData>();
    data->reverse_normal = reverse_normal;
    data->reverse_axis = reverse_axis;
    if (set_frame) {
        // A new sketch's members are placed in the frame the feature gives.
        FEAT_record probe;
        probe.data = data;
        probe.inputs = inputs;
        s->frame = sketch_placement(probe);
        sketch_place_csys(s);
    }
    return FEAT_create_curve_feature(part, "SKETCH", data, inputs, s->Tag());
}
}  // namespace

tag_t SKET_create_sketch(tag_t part, tag_t placement, tag_t axis, bool reverse_normal, bool reverse_axis) {
    auto* s = OM_create<SKET_sketch>(part);
    sketch_place(part, s, placement, axis, reverse_normal, reverse_axis, true);
    return s->Tag();
}

tag_t SKET_attach_legacy_sketch(tag_t sketch, tag_t placement, tag_t axis, bool reverse_normal) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "no sketch %u", sketch);
    return sketch_place(s->OwningPart(), s, placement, axis, reverse_normal, false, false)->Tag();
}

tag_t SKET_create_legacy_sketch(tag_t part, const KN::Frame& frame) {
    auto* s = OM_create<SKET_sketch>(part);
    s->subtype = SKET_legacy_subtype;
    s->frame = frame;
    sketch_place_csys(s);
    return s->Tag();
}

tag_t SKET_ask_csys(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    return s && OM_cast<TRX::CSYS::CoordinateSystem>(TAG_ask_pointer_of_tag(s->csys)) ? s->csys : 0;
}

tag_t SKET_ask_feature(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return 0;
    for (FEAT_record* f : FEAT_ask_features(s->OwningPart()))
        if (f->type == "SKETCH" && f->body == sketch) return f->Tag();
    return 0;
}

KN::Frame SKET_ask_frame(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    return s ? s->frame : KN::Frame{};
}

void SKET_add_new_curve(tag_t sketch, tag_t curve) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    if (!s || !o || o->OwningPart() != s->OwningPart())
        ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "object %u cannot join sketch %u", curve, sketch);
    const tag_t other = ES_find_sketch_of_member(curve);
    if (other == sketch) return;
    if (other) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "object %u is a member of sketch %u", curve, other);
    const tag_t part = s->OwningPart();
    const bool index_current = sketch_index.part == part && sketch_index.current;
    SketchKept& kept = sketch_kept();
    {
        SketchExtending own(kept, sketch);
        sketch_touch_appending(s);
    }
    s->members.push_back(curve);
    // The index, when current before this change, gains it.
    if (index_current) {
        sketch_index.sketch_of_member.emplace(curve, sketch);
        sketch_index.current = true;
    }
    // What the sketch keeps for its checks gains the member (as its system would).
    if (kept.sketch == sketch) kept.members.insert(curve);
    SKS::Geom g;
    if (kept.sketch != sketch || kept.sys.index(curve) >= 0 || !sketch_geom_of(curve, s->frame, &g)) return;
    kept.sys.at.emplace(curve, static_cast<int>(kept.sys.objects.size()));
    kept.sys.objects.push_back(curve);
    if (kept.has_basis)
        kept.basis.add_geom(g);
    else
        kept.sys.system.geoms.push_back(g);
    sketch_kept_watch(kept, curve);
}

bool SKET_ask_is_member_of_sketch(tag_t sketch, tag_t object) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s || !object) return false;
    const SketchKept& kept = sketch_kept();
    if (kept.sketch == sketch) return kept.members.count(object) > 0;
    return std::find(s->members.begin(), s->members.end(), object) != s->members.end();
}

bool SKET_is_reference(tag_t sketch, tag_t object) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    return s && std::find(s->references.begin(), s->references.end(), object) != s->references.end();
}

void SKET_set_reference_state(tag_t sketch, tag_t object, bool reference) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s || SKET_is_reference(sketch, object) == reference) return;
    sketch_touch(s);
    if (reference)
        s->references.push_back(object);
    else
        s->references.erase(std::find(s->references.begin(), s->references.end(), object));
}

namespace {
// Whether the sketch holds a constraint of the key.
SketchHeld sketch_held_by(const SKET_sketch& s) {
    return [&s](const std::string& key) { return sketch_kept_of(s, false).keys.count(key) > 0; };
}
}  // namespace

tag_t SKET_create_constraint(tag_t sketch, int type, const std::vector<SketchConGeom>& geoms) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "no sketch %u", sketch);
    // A joint of a tangency named whole changes that tangency's equation:
    // what is kept is built again after it.
    const bool joins = sketch_joins_tangent(sketch_held_by(*s), type, geoms);
    SketchKept& kept = sketch_kept();
    const SKS::Constraint c = sketch_kept_constraint(*s, kept.sketch == sketch && kept.has_basis, type, geoms);
    // Raises for geometry the constraint cannot take (nothing is made).
    if (kept.has_basis)
        kept.basis.add(c);
    else
        SKS::equation_count(kept.sys.system, c);
    try {
        auto* k = OM_create<SketchConstraint>(s->OwningPart());
        k->sketch = sketch;
        k->type = type;
        k->geoms = geoms;
        k->keep = c.keep;
        {
            SketchExtending own(kept, sketch);
            sketch_touch_appending(s);
        }
        s->constraints.push_back(k->Tag());
        if (kept.sketch == sketch) {
            if (!kept.has_basis) kept.sys.system.cons.push_back(c);
            kept.watched.insert(k->Tag());
            kept.keys.insert(sketch_con_key(type, geoms));
        }
        if (joins) sketch_kept_drop();
        return k->Tag();
    } catch (...) {
        sketch_kept_drop();
        throw;
    }
}

bool SKET_check_conflict(tag_t sketch, int type, const std::vector<SketchConGeom>& geoms) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return false;
    const SketchHeld held = sketch_held_by(*s);
    // One of horizontal, vertical and constant angle holds a line's
    // direction: a second repeats it or contradicts it (no direction is
    // both, and a line held both ways has no length).
    const bool direction = type == SKS::con_horizontal || type == SKS::con_vertical || type == SKS::con_constant_angle;
    if (direction && geoms.size() == 1 && geoms[0].where == SKS::where_whole)
        for (int other : {SKS::con_horizontal, SKS::con_vertical, SKS::con_constant_angle})
            if (other != type && held(sketch_con_key(other, geoms))) return true;
    if (sketch_joins_tangent(held, type, geoms)) {
        // The sketch as it will stand: the tangency solved at its new joint.
        const std::string key = sketch_con_key(type, geoms);
        const SketchSystem sys = sketch_system(*s, s->frame, s->frame, &key);
        SKS::Constraint c = sketch_constraint_of(sys, type, geoms);
        SKS::capture(sys.system, &c);
        return SKS::conflicts(sys.system, c);
    }
    const SKS::Constraint c = sketch_kept_constraint(*s, true, type, geoms);
    return sketch_kept().basis.dependent_rows(c) > 0;
}

bool SKET_con_exist(tag_t sketch, int type, const std::vector<SketchConGeom>& geoms) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    return s && sketch_kept_of(*s, false).keys.count(sketch_con_key(type, geoms)) > 0;
}

void SKET_remove_con(tag_t sketch, tag_t constraint) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return;
    auto it = std::find(s->constraints.begin(), s->constraints.end(), constraint);
    if (it == s->constraints.end()) return;
    if (const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(constraint))) sketch_remove_dim_of(*s, *k);
    sketch_touch(s);
    s->constraints.erase(std::find(s->constraints.begin(), s->constraints.end(), constraint));
    if (TAG_ask_pointer_of_tag(constraint)) OM_delete_object(constraint);
}

tag_t SKET_ask_sketch_of_con(tag_t constraint) {
    const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(constraint));
    return k && SKET_ask_sketch(k->sketch) ? k->sketch : 0;
}

std::vector<tag_t> SKET_ask_constraints(tag_t sketch) {
    std::vector<tag_t> out;
    if (const SKET_sketch* s = SKET_ask_sketch(sketch))
        for (tag_t t : s->constraints)
            if (TAG_ask_pointer_of_tag(t)) out.push_back(t);
    return out;
}

void SKET_solve(tag_t sketch) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "no sketch %u", sketch);
    // Through the feature, which then knows what it was solved from.
    if (FEAT_record* f = CM_ask_object_of_eid(SKET_ask_feature(sketch)))
        FEAT__solve_curve(*f, false);
    else
        sketch_solve_in(s, s->frame);
}

void SKET_ask_status(tag_t sketch, int* status, int* count) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    *status = s ? s->status : SKS::status_failed;
    *count = s ? s->status_count : 0;
    if (!s || s->solved_revision == s->revision) return;
    // Its contents changed since its last solve (a new sketch before its
    // first update): what it holds as it stands, nothing moved; whether the
    // constraints hold is the next solve's to say.
    const SKS::Result r = SKS::analyse(sketch_system(*s, s->frame, s->frame).system);
    *status = r.dependent > 0    ? SKS::status_over_constrained
              : r.free_degrees > 0 ? SKS::status_under_constrained
                                   : SKS::status_solved;
    *count = r.dependent > 0 ? r.dependent : r.free_degrees;
}

bool SKET_is_out_of_date(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return false;
    if (s->solved_revision != s->revision) return true;
    const FEAT_record* f = CM_ask_object_of_eid(SKET_ask_feature(sketch));
    return f && sketch_kind_fingerprint(*f) != f->cache.key;
}

SKS::System SKET_ask_system(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    return s ? sketch_system(*s, s->frame, s->frame).system : SKS::System();
}

tag_t ES_find_sketch_of_member(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o || !object) return 0;
    if (o->EntityType() == SKET_constraint_type) return SKET_ask_sketch_of_con(object);
    if (o->EntityType() == ANN_dimension_type) return SKET_ask_sketch_of_con(SKET_ask_con_of_dim(object));
    const SketchIndex& ix = sketch_index_of(o->OwningPart());
    const auto at = ix.sketch_of_member.find(object);
    return at == ix.sketch_of_member.end() ? 0 : at->second;
}

namespace {
const SketchIndex& sketch_index_of(tag_t part) {
    if (sketch_index.part == part && sketch_index.current && part) return sketch_index;
    SketchIndex ix;
    ix.part = part;
    ix.current = true;
    // In the order of the part's objects: the first sketch naming an object holds it.
    for (tag_t t : OM_ask_part_objects_of_class(part, SKET_sketch::ThisClassId())) {
        const SKET_sketch* sk = SKET_ask_sketch(t);
        ix.held.insert(t);
        for (tag_t m : sk->members) ix.sketch_of_member.emplace(m, t);
        for (tag_t c : sk->constraints)
            if (const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(c)))
                if (k->dimension) {
                    ix.con_of_dim.emplace(k->dimension, c);
                    ix.held.insert(c);
                }
    }
    sketch_index = std::move(ix);
    return sketch_index;
}

void sketch_index_observe(TAG_event_t event, tag_t tag, tag_t part) {
    SketchIndex& ix = sketch_index;
    if (!ix.current || part != ix.part) return;
    TRX::OM::Object* o = event == TAG_event_deleted ? nullptr : TAG_ask_pointer_of_tag(tag);
    bool drop = false;
    switch (event) {
    case TAG_event_created:
    case TAG_event_modified:
        drop = OM_cast<SKET_sketch>(o) || OM_cast<SketchConstraint>(o);
        break;
    case TAG_event_deleted:
        drop = ix.held.count(tag) || ix.sketch_of_member.count(tag) || ix.con_of_dim.count(tag);
        break;
    default:
        drop = true;
        break;
    }
    if (drop) ix.current = false;
}
const bool sketch_index_observer_added = [] {
    TAG__add_observer(sketch_index_observe,
                      {TAG_every_event, {SKET_sketch::ThisClassId(), SketchConstraint::ThisClassId()}});
    return true;
}();
}  // namespace

void sk_edit_curve(tag_t sketch, tag_t) {
    if (SKET_sketch* s = SKET_ask_sketch(sketch)) sketch_touch(s);
}

// --- Geometry the sketcher makes ----------------------------------------------------

int CURVE_create_ellipse(double a, double b, double rotation, double start, double end, const double centre[3],
                         const double orientation[9], tag_t, tag_t* out) {
    *out = 0;
    for (double v : {a, b, rotation, start, end, centre[0], centre[1], centre[2]})
        if (!std::isfinite(v)) return KN_ERR_bad_parameter;
    if (!(a > 0) || !(b > 0) || end < start || end - start > 2 * M_PI + 1e-10) return KN_ERR_bad_parameter;
    if (end == start) return 0;
    try {
        const tag_t matrix = ES_create_matrix_in_part(CONTEXT_ask_work_part(), orientation, 3);
        TRX::CURVE::ConicData d;
        d.type = CURVE_conic_ellipse;
        d.rotation = rotation;
        d.start = start;
        d.end = end;
        for (int i = 0; i < 3; ++i) d.centre[i] = sketch_dot(orientation + 3 * i, centre);
        d.k1 = a;
        d.k2 = b;
        *out = CONIC_create(d, matrix);
        return 1;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

namespace {
// The end points of a curve (a point: its point twice).
void sketch_ends_of(tag_t curve, double start[3], double end[3]) {
    if (OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(curve))) {
        ES_ask_coordinates_of_point(curve, start);
        std::memcpy(end, start, 3 * sizeof(double));
        return;
    }
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, r.start, 0, start);
    KN::evaluate(c, r.end, 0, end);
}
// Which end of a line or arc (1 start, 2 end) lies nearest `p`, as the
// solver names them: an arc's start is at its first angle in the sketch's
// frame, whichever way its own matrix faces.
int sketch_nearest_end(tag_t curve, const KN::Frame& f, const double p[3]) {
    SKS::Geom g;
    double u, v;
    sketch_to_2d(f, p, &u, &v);
    if (!sketch_geom_of(curve, f, &g)) return 1;
    double su, sv, eu, ev;
    if (g.kind == SKS::geom_arc) {
        su = g.values[0] + g.values[2] * std::cos(g.values[3]);
        sv = g.values[1] + g.values[2] * std::sin(g.values[3]);
        eu = g.values[0] + g.values[2] * std::cos(g.values[4]);
        ev = g.values[1] + g.values[2] * std::sin(g.values[4]);
    } else if (g.kind == SKS::geom_line) {
        su = g.values[0], sv = g.values[1], eu = g.values[2], ev = g.values[3];
    } else {
        return 1;
    }
    return std::hypot(su - u, sv - v) <= std::hypot(eu - u, ev - v) ? 1 : 2;
}
}  // namespace

int SKET_create_simple_fillet(tag_t sketch, const tag_t curves[2], bool, const double*, const double point[3],
                              bool trim, int, double radius, std::vector<tag_t>* fillets) {
    fillets->clear();
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return SKET_ERR_refused;
    int kinds[2];
    for (int i = 0; i < 2; ++i) {
        if (!SKET_ask_is_member_of_sketch(sketch, curves[i])) return SKET_ERR_not_member;
        kinds[i] = TAG_ask_pointer_of_tag(curves[i])->EntityType();
    }
    // A conic cannot be trimmed: refused before anything is made.
    if (trim && (kinds[0] == CURVE_conic_type || kinds[1] == CURVE_conic_type)) return 875148;
    tag_t arc = 0;
    int status = 0;
    FILLET_contact_s contacts[2];
    k0568(curves, point, radius, &arc, &status, contacts);
    if (status == 2) return 875189;
    if (status == 3) return 875191;
    if (status == 4) return 875190;
    bool gone[2] = {false, false};
    for (int i = 0; i < 2 && trim; ++i) {
        if (kinds[i] == CURVE_point_type) continue;
        k0576(arc, curves[i], contacts[i], &status);
        gone[i] = status == 2;
        if (gone[i]) SKET_remove_member(sketch, curves[i]);
    }
    for (int i = 0; i < 2; ++i)
        if (gone[i]) OM_delete_object(curves[i]);
    // The trimmed ends no longer meet: what held them together (the corner's
    // coincidence, an end held on the other curve) goes; the arc's ends hold
    // them now.
    if (trim && !gone[0] && !gone[1]) {
        SketchConGeom end[2], whole[2];
        for (int i = 0; i < 2; ++i) {
            whole[i].object = end[i].object = curves[i];
            if (kinds[i] != CURVE_point_type) end[i].where = sketch_nearest_end(curves[i], s->frame, contacts[i].point);
        }
        const std::string corner[] = {sketch_con_key(SKS::con_coincident, {end[0], end[1]}),
                                      sketch_con_key(SKS::con_coincident, {end[1], end[0]}),
                                      sketch_con_key(SKS::con_point_on_curve, {end[0], whole[1]}),
                                      sketch_con_key(SKS::con_point_on_curve, {end[1], whole[0]})};
        for (tag_t c : SKET_ask_con_of_geom(sketch, curves[0])) {
            const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(c));
            if (k && std::find(std::begin(corner), std::end(corner), sketch_con_key(k->type, k->geoms)) != std::end(corner))
                SKET_remove_con(sketch, c);
        }
    }
    SKET_add_new_curve(sketch, arc);
    // The solver's relations for the lines, arcs and points it moves.
    for (int i = 0; i < 2; ++i) {
        if (gone[i]) continue;
        const int k = kinds[i];
        if (k != CURVE_line_type && k != CURVE_arc_type && k != CURVE_point_type) continue;
        SketchConGeom on_arc, other;
        on_arc.object = arc;
        other.object = curves[i];
        if (k == CURVE_point_type) {
            on_arc.where = sketch_nearest_end(arc, s->frame, contacts[i].point);
            SKET_create_constraint(sketch, SKS::con_coincident, {other, on_arc});
            continue;
        }
        if (!trim) {
            SKET_create_constraint(sketch, SKS::con_tangent, {other, on_arc});
            continue;
        }
        // Trimmed: the arc's end on the curve's end, and tangent there.
        on_arc.where = sketch_nearest_end(arc, s->frame, contacts[i].point);
        SKET_create_constraint(sketch, SKS::con_tangent, {other, on_arc});
        other.where = sketch_nearest_end(curves[i], s->frame, contacts[i].point);
        SKET_create_constraint(sketch, SKS::con_coincident, {other, on_arc});
    }
    fillets->push_back(arc);
    return 0;
}

std::vector<tag_t> SKET_ask_con_of_geom(tag_t sketch, tag_t geometry) {
    std::vector<tag_t> out;
    for (tag_t t : SKET_ask_constraints(sketch)) {
        const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(t));
        if (k && std::any_of(k->geoms.begin(), k->geoms.end(), [&](const SketchConGeom& g) { return g.object == geometry; }))
            out.push_back(t);
    }
    return out;
}

void SKET_remove_member(tag_t sketch, tag_t object) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return;
    for (tag_t c : SKET_ask_con_of_geom(sketch, object)) SKET_remove_con(sketch, c);
    auto it = std::find(s->members.begin(), s->members.end(), object);
    if (it == s->members.end()) return;
    sketch_touch(s);
    s->members.erase(it);
    s->references.erase(std::remove(s->references.begin(), s->references.end(), object), s->references.end());
    s->assoc.erase(std::remove(s->assoc.begin(), s->assoc.end(), object), s->assoc.end());
}

void SKET_add_assoc_curve(tag_t sketch, tag_t object) {
    SKET_add_new_curve(sketch, object);
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (std::find(s->assoc.begin(), s->assoc.end(), object) != s->assoc.end()) return;
    sketch_touch(s);
    s->assoc.push_back(object);
}

bool SKET_is_assoc_curve(tag_t sketch, tag_t object) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    return s && std::find(s->assoc.begin(), s->assoc.end(), object) != s->assoc.end();
}

KN::Frame SKET_ask_placement_frame(tag_t sketch) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return KN::Frame{};
    if (const FEAT_record* f = CM_ask_object_of_eid(SKET_ask_feature(sketch))) return sketch_placement(*f);
    return s->frame;
}

void SKET_ask_curve_ends(tag_t curve, double start[3], double end[3]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    if (!o || (!OM_cast<TRX::CURVE::Point>(o) && !CURVE_has_kernel_curve(curve)))
        ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "object %u has no end points", curve);
    sketch_ends_of(curve, start, end);
}

int JAUTL_SKETCH_validate_mirror_centerline(tag_t sketch, tag_t line) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(line);
    if (!o || (o->EntityType() != CURVE_line_type && o->EntityType() != DATUM_axis_type)) return 875033;
    if (o->EntityType() == CURVE_line_type && !SKET_ask_is_member_of_sketch(sketch, line)) return SKET_ERR_not_member;
    return 0;
}

int JAUTL_SKETCH_validate_mirror_members(tag_t sketch, tag_t line, int count, const tag_t* objects) {
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        if (!o || objects[i] == line) return 875033;
        const int t = o->EntityType();
        if (t != CURVE_point_type && t != CURVE_line_type && t != CURVE_arc_type && t != CURVE_conic_type && t != 9)
            return 875033;
        if (!SKET_ask_is_member_of_sketch(sketch, objects[i])) return SKET_ERR_not_member;
        for (int j = 0; j < i; ++j)
            if (objects[j] == objects[i]) return 875301;
    }
    return 0;
}

int SKET_mirror_sketch(tag_t sketch, tag_t line, int count, const tag_t* objects, bool add, std::vector<tag_t>* mirrored,
                       std::vector<tag_t>* sources) {
    mirrored->clear();
    sources->clear();
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) return SKET_ERR_refused;
    const KN::Frame f = s->frame;
    SKS::Geom axis;
    if (!sketch_geom_of(line, f, &axis)) return SKET_ERR_refused;
    // The axis as a point and a unit direction in the sketch's plane.
    double px, py, dx, dy;
    if (axis.kind == SKS::geom_line) {
        px = axis.values[0], py = axis.values[1];
        dx = axis.values[2] - px, dy = axis.values[3] - py;
    } else {
        px = axis.values[0], py = axis.values[1], dx = axis.values[2], dy = axis.values[3];
    }
    const double len = std::hypot(dx, dy);
    if (!(len > 1e-12)) return SKET_ERR_refused;
    dx /= len;
    dy /= len;
    auto reflect = [&](double u, double v, double* ru, double* rv) {
        const double t = (u - px) * dx + (v - py) * dy;
        const double fu = px + t * dx, fv = py + t * dy;
        *ru = 2 * fu - u;
        *rv = 2 * fv - v;
    };
    std::vector<SKS::Geom> geoms(count);
    for (int i = 0; i < count; ++i)
        if (!sketch_geom_of(objects[i], f, &geoms[i]) || geoms[i].kind == SKS::geom_datum_line ||
            geoms[i].kind == SKS::geom_spline)
            return 1720013;
    const double theta = std::atan2(dy, dx);
    for (int i = 0; i < count; ++i) {
        const SKS::Geom& g = geoms[i];
        tag_t made = 0;
        if (g.kind == SKS::geom_point) {
            double u, v, p[3];
            reflect(g.values[0], g.values[1], &u, &v);
            sketch_to_3d(f, u, v, p);
            made = ES_create_point(p);
        } else if (g.kind == SKS::geom_line) {
            double u1, v1, u2, v2, c[6];
            reflect(g.values[0], g.values[1], &u1, &v1);
            reflect(g.values[2], g.values[3], &u2, &v2);
            sketch_to_3d(f, u1, v1, c);
            sketch_to_3d(f, u2, v2, c + 3);
            made = ES_create_line_in_part(s->OwningPart(), c);
        } else if (g.kind == SKS::geom_ellipse) {
            // The first axis turns to 2 theta - rot and the parameter runs
            // the other way: t goes to -t.
            double u, v, centre[3], orientation[9];
            reflect(g.values[0], g.values[1], &u, &v);
            sketch_to_3d(f, u, v, centre);
            std::memcpy(orientation, f.x, sizeof f.x);
            std::memcpy(orientation + 3, f.y, sizeof f.y);
            std::memcpy(orientation + 6, f.z, sizeof f.z);
            const int rc = CURVE_create_ellipse(std::fabs(g.values[2]), std::fabs(g.values[3]), 2 * theta - g.values[4],
                                                -g.values[6], -g.values[5], centre, orientation, 0, &made);
            if (rc != 1) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "the ellipse %u cannot be mirrored", objects[i]);
        } else {
            // An arc in the sketch's frame: a direction at angle phi goes to
            // 2 theta - phi, so the span runs from the old end's image.
            double u, v, centre[3];
            reflect(g.values[0], g.values[1], &u, &v);
            sketch_to_3d(f, u, v, centre);
            double values[9];
            std::memcpy(values, f.x, sizeof f.x);
            std::memcpy(values + 3, f.y, sizeof f.y);
            std::memcpy(values + 6, f.z, sizeof f.z);
            const tag_t matrix = ES_create_matrix_in_part(s->OwningPart(), values, 3);
            double a0 = 2 * theta - g.values[4], a1 = 2 * theta - g.values[3];
            const double shift = std::floor(a0 / (2 * M_PI)) * 2 * M_PI;
            a0 -= shift;
            a1 -= shift;
            const double data[6] = {a0, a1, sketch_dot(centre, f.x), sketch_dot(centre, f.y), sketch_dot(centre, f.z),
                                    std::fabs(g.values[2])};
            made = ES_create_arc(data, matrix);
        }
        if (add) {
            // The copy stays its source's image in the line.
            SKET_add_new_curve(sketch, made);
            SketchConGeom from, to, about;
            from.object = objects[i];
            to.object = made;
            about.object = line;
            SKET_create_constraint(sketch, SKS::con_mirror, {from, to, about});
        }
        mirrored->push_back(made);
        sources->push_back(objects[i]);
    }
    return 0;
}

// --- Dimensions ----------------------------------------------------------------------

int SKET_dim_type_of_subtype(int subtype) {
    switch (subtype) {
    case DIM_subtype_horizontal: return SKS::con_horizontal_dim;
    case DIM_subtype_vertical: return SKS::con_vertical_dim;
    case DIM_subtype_parallel: return SKS::con_parallel_dim;
    case DIM_subtype_perpendicular: return SKS::con_perpendicular_dim;
    case DIM_subtype_angular_minor:
    case DIM_subtype_angular_major: return SKS::con_angular_dim;
    case DIM_subtype_radius: return SKS::con_radius_dim;
    case DIM_subtype_diameter: return SKS::con_diameter_dim;
    default: return 0;
    }
}

int SKET_dim_subtype_of_type(int type) {
    for (int subtype : {1, 2, 3, 5, 6, 9, 10})
        if (SKET_dim_type_of_subtype(subtype) == type) return subtype;
    return 0;
}

namespace {

// The point (or curve) an association of a sketch dimension names, as a
// constraint geometry; false when the object has no such point.
bool sketch_dim_geom(const ANN_ASSOC_object_s& a, SketchConGeom* g) {
    const int type = sketch_type_of(a.object);
    *g = SketchConGeom{};
    g->object = a.object;
    switch (a.type) {
    case SKET_ASSOC_end_point:
        if (type == CURVE_point_type) return true;
        g->where = a.modifier == 2 ? SKS::where_end : SKS::where_start;
        return type == CURVE_line_type || type == CURVE_arc_type || type == CURVE_conic_type ||
               type == CURVE_spline_type;
    case SKET_ASSOC_centre:
        g->where = SKS::where_centre;
        return type == CURVE_arc_type || type == CURVE_conic_type;
    case SKET_ASSOC_anchor:
        g->where = SKS::where_ellipse_centre;
        return type == CURVE_conic_type;
    case SKET_ASSOC_curve:
        return sketch_linear_type(type) || type == CURVE_arc_type;
    case SKET_ASSOC_defining: {
        // The defining point nearest the association's point.
        const tag_t sketch = ES_find_sketch_of_member(a.object);
        SKS::Geom sg;
        if (type != CURVE_spline_type || !sketch || !sketch_geom_of(a.object, SKET_ask_frame(sketch), &sg) ||
            sg.kind != SKS::geom_spline)
            return false;
        const double p[3] = {a.position[0], a.position[1], a.position_z};
        double u = 0, v = 0;
        sketch_to_2d(SKET_ask_frame(sketch), p, &u, &v);
        double best = HUGE_VAL;
        for (size_t i = 0; i + 1 < sg.values.size(); i += 2) {
            const double d = std::hypot(sg.values[i] - u, sg.values[i + 1] - v);
            if (d < best) best = d, g->index = static_cast<int>(i / 2);
        }
        g->where = SKS::where_defining;
        return best < HUGE_VAL;
    }
    default:
        return false;
    }
}
bool sketch_dim_is_point(const ANN_ASSOC_object_s& a) {
    SketchConGeom g;
    return sketch_dim_geom(a, &g) && (g.where != SKS::where_whole || sketch_type_of(a.object) == CURVE_point_type);
}

// A dimension's annotation, expression and constraint for geometry the
// checks accepted; what it holds is what it measures now.
int sketch_make_dim(SKET_sketch& s, int subtype, int type, const std::vector<SketchConGeom>& geoms,
                    const std::vector<ANN_ASSOC_object_s>& assoc, const double origin[3], tag_t* dimension,
                    tag_t* constraint, bool dependent_as_reference = false, bool* reference = nullptr) {
    bool dependent = false;
    try {
        dependent = SKET_check_conflict(s.Tag(), type, geoms);
    } catch (const TRX::Error::Exception&) {
        return SKET_ERR_no_dimension;  // the geometry gives the kind nothing to measure
    }
    if (reference) *reference = dependent;
    if (dependent && !dependent_as_reference) return SKET_ERR_dim_dependent;
    const tag_t con = SKET_create_constraint(s.Tag(), type, geoms);
    auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(con));
    const double value = k->keep.empty() ? 0.0 : k->keep[0];
    const tag_t part = s.OwningPart();
    const tag_t feature = SKET_ask_feature(s.Tag());
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    const tag_t exp = EXP::create_system(part, text, std::string(), feature);
    if (FEAT_record* f = CM_ask_object_of_eid(feature)) {
        const size_t sizes = f->sizes.size(), built = f->built.size();
        sketch_note_appending(f, [sizes, built](FEAT_record& back) {
            if (back.sizes.size() > sizes) back.sizes.resize(sizes);
            if (back.built.size() > built) back.built.resize(built);
        });
        f->sizes.push_back(exp);
        f->built.push_back(EXP::ask_value(exp));
        EXP::add_feature(exp, feature);
    }
    TRX::ANNOT::Annotation data;
    data.type = ANN_dimension_type;
    data.subtype = subtype;
    std::memcpy(data.origin, origin, sizeof data.origin);
    data.int_params.assign(DIM_int_cyl_double + 1, 0);
    data.real_params.assign(DIM_real_fold_location + 3, 0.0);
    data.real_params[DIM_real_value] = value;
    data.texts = {SKET_dim_text(s.Tag(), value, exp)};
    for (const ANN_ASSOC_object_s& a : assoc) {
        ANN_association as;
        as.data = a;
        as.object.tag = a.object;
        data.associations.push_back(as);
    }
    const KN::Frame& f = s.frame;
    const double rows[9] = {f.x[0], f.x[1], f.x[2], f.y[0], f.y[1], f.y[2], f.z[0], f.z[1], f.z[2]};
    const tag_t dim = ANN_create(part, data, rows);
    {
        // Its dimension and expression hold what the kept rows were made of.
        SketchExtending own(sketch_kept(), con);
        OM_note_modify(k);
    }
    k->dimension = dim;
    k->expression = exp;
    // It only measures: the solve leaves it out.
    if (dependent) SKET_set_reference_state(s.Tag(), dim, true);
    *dimension = dim;
    *constraint = con;
    return 0;
}

}  // namespace

// Which associations each subtype takes (a point: an end of a curve or a
// point, a centre, a conic's anchor, a spline's defining point):
//   9, 10 (radius, diameter)   the first names an arc (any kind)
//   1, 2, 3 (horizontal, vertical, parallel)   both name points
//   5 (perpendicular)          one names a line or datum, the other a point
//   6, 7 (angular)             both name lines or datums
bool SKET_is_dim_valid(int subtype, const ANN_ASSOC_object_s& a1, const ANN_ASSOC_object_s& a2) {
    switch (subtype) {
    case DIM_subtype_radius:
    case DIM_subtype_diameter:
        return sketch_type_of(a1.object) == CURVE_arc_type;
    case DIM_subtype_horizontal:
    case DIM_subtype_vertical:
    case DIM_subtype_parallel:
        return sketch_dim_is_point(a1) && sketch_dim_is_point(a2);
    case DIM_subtype_perpendicular:
        return (sketch_linear_type(sketch_type_of(a1.object)) && sketch_dim_is_point(a2)) ||
               (sketch_linear_type(sketch_type_of(a2.object)) && sketch_dim_is_point(a1));
    case DIM_subtype_angular_minor:
    case DIM_subtype_angular_major:
        return sketch_linear_type(sketch_type_of(a1.object)) && sketch_linear_type(sketch_type_of(a2.object));
    default:
        return false;
    }
}

int SKET_create_dim(tag_t sketch, int subtype, const ANN_ASSOC_object_s* assoc, const double origin[3],
                    tag_t* dimension, tag_t* constraint, bool dependent_as_reference, bool* reference) {
    *dimension = *constraint = 0;
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "no sketch %u", sketch);
    const int type = SKET_dim_type_of_subtype(subtype);
    const bool one = type == SKS::con_radius_dim || type == SKS::con_diameter_dim;
    if (!type || !SKET_is_dim_valid(subtype, assoc[0], one ? assoc[0] : assoc[1])) return SKET_ERR_no_dimension;
    std::vector<SketchConGeom> geoms;
    std::vector<ANN_ASSOC_object_s> kept;
    for (int i = 0; i < (one ? 1 : 2); ++i) {
        SketchConGeom g;
        if (!sketch_dim_geom(assoc[i], &g) && !sketch_linear_type(sketch_type_of(assoc[i].object)))
            return SKET_ERR_no_dimension;
        // Lines of a perpendicular or angular dimension and the arc of a
        // radius count whole, whichever of their points names them.
        const bool whole = one || type == SKS::con_angular_dim ||
                           (type == SKS::con_perpendicular_dim && i == 0);
        if (whole) g = SketchConGeom{assoc[i].object, 0, 0, 0};
        geoms.push_back(g);
        kept.push_back(assoc[i]);
    }
    return sketch_make_dim(*s, subtype, type, geoms, kept, origin, dimension, constraint, dependent_as_reference,
                           reference);
}

int SKET_create_perimeter_dim(tag_t sketch, const std::vector<tag_t>& curves, const double origin[3],
                              tag_t* dimension, tag_t* constraint) {
    *dimension = *constraint = 0;
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "no sketch %u", sketch);
    std::vector<SketchConGeom> geoms;
    std::vector<ANN_ASSOC_object_s> assoc;
    for (tag_t c : curves) {
        const int type = sketch_type_of(c);
        if ((type != CURVE_line_type && type != CURVE_arc_type) || !SKET_ask_is_member_of_sketch(sketch, c))
            return SKET_ERR_no_dimension;
        geoms.push_back(SketchConGeom{c, 0, 0, 0});
        ANN_ASSOC_object_s a;
        ANN_ASSOC_init_assoc_object(&a);
        a.object = c;
        a.type = SKET_ASSOC_curve;
        assoc.push_back(a);
    }
    if (geoms.empty()) return SKET_ERR_no_dimension;
    return sketch_make_dim(*s, DIM_subtype_arclength, SKS::con_perimeter_dim, geoms, assoc, origin, dimension,
                           constraint);
}

tag_t SKET_ask_con_of_dim(tag_t dimension) {
    TRX::OM::Object* o = dimension ? TAG_ask_pointer_of_tag(dimension) : nullptr;
    if (!o || o->EntityType() != ANN_dimension_type) return 0;
    const SketchIndex& ix = sketch_index_of(o->OwningPart());
    const auto at = ix.con_of_dim.find(dimension);
    return at == ix.con_of_dim.end() ? 0 : at->second;
}

tag_t SKET_ask_dim_of_con(tag_t constraint) {
    const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(constraint));
    return k && TAG_ask_pointer_of_tag(k->dimension) ? k->dimension : 0;
}

tag_t SKET_ask_exp_of_dim(tag_t dimension) {
    const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(SKET_ask_con_of_dim(dimension)));
    return k && EXP::of_tag(k->expression) ? k->expression : 0;
}

std::vector<tag_t> SKET_ask_dims(tag_t sketch) {
    std::vector<tag_t> out;
    if (const SKET_sketch* s = SKET_ask_sketch(sketch))
        for (tag_t c : s->constraints)
            if (const tag_t d = SKET_ask_dim_of_con(c)) out.push_back(d);
    return out;
}

// --- Inquiries --------------------------------------------------------------------------

int SKET_ask_con_class(int type) { return SKS::is_dimension(type) ? 3 : 2; }

bool SKET_is_planar_placement(tag_t object) {
    KN::Frame f;
    return sketch_plane_of(object, &f);
}

std::vector<tag_t> SKET_ask_all_sketches_on_face(tag_t placement) {
    std::vector<tag_t> out;
    TRX::OM::Object* o = placement ? TAG_ask_pointer_of_tag(placement) : nullptr;
    if (!o) return out;
    const TRX::FeatureInput want = FEAT_input_of_object(placement);
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), SKET_sketch::ThisClassId())) {
        const FEAT_record* f = CM_ask_object_of_eid(SKET_ask_feature(t));
        if (!f || f->inputs.empty()) continue;
        const TRX::FeatureInput& in = f->inputs[0];
        if (in.kind == want.kind && in.object == want.object && in.entity == want.entity) out.push_back(t);
    }
    return out;
}

std::vector<tag_t> SKET_ask_sketches_of_feature(tag_t feature) {
    std::vector<tag_t> out;
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return out;
    if (f->type == "SKETCH") {
        if (SKET_ask_sketch(f->body)) out.push_back(f->body);
        return out;
    }
    for (tag_t p : FEAT_ask_parents(*f)) {
        const FEAT_record* parent = CM_ask_object_of_eid(p);
        if (parent && parent->type == "SKETCH" && SKET_ask_sketch(parent->body) &&
            std::find(out.begin(), out.end(), parent->body) == out.end())
            out.push_back(parent->body);
    }
    return out;
}
