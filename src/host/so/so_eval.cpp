// Smart objects: making them, evaluating their constructions through the
// kernel, the update stages that keep their last results, and their
// temporary display.  See docs/host/so.md.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "host/caegeom/caegeom.h"
#include "host/csys/csys.h"
#include "host/display/display_list.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_reading.h"
#include "host/kernel/measure.h"
#include "host/om/om_notes.h"
#include "host/kernel/storage.h"
#include "host/kernel/surfaces.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/part/part_store.h"
#include "host/so/so.h"
#include "host/so/xform.h"
#include "host/assy/assy.h"
#include "host/feat/plane_object.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

using TRX::SO_parms;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

// While the update's stage evaluates: the number of its pass (the later
// objects read their parents' results of this pass, SO_parms::stage_pass).
uint64_t g_stage_pass = 0;
uint64_t g_stage_passes = 0;
// Edits of constructions in place so far (SO__note_links_edited).
uint64_t g_links_edits = 0;
// The last pass the stage finished, and the change count and reading serial
// after it: the results the pass evaluated (the objects whose `stage_pass`
// is its number) are their cached values while both still hold.
uint64_t g_so_done_pass = 0;
uint64_t g_so_done_changes = ~uint64_t(0);
uint64_t g_so_done_reading = 0;

[[noreturn]] void so_fail(int line, int code, const char* what) { ERROR_raise("so", line, code, "%s", what); }

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cross(const double a[3], const double b[3], double out[3]) {
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    std::memcpy(out, c, sizeof c);
}
// Unit vector of v into out; KN_ERR_degenerate for no length.
void unit(const double v[3], double out[3]) {
    const double len = std::sqrt(dot(v, v));
    if (!(len > 1e-12) || !std::isfinite(len)) so_fail(__LINE__, KN_ERR_degenerate, "a direction of no length");
    for (int i = 0; i < 3; ++i) out[i] = v[i] / len;
}
void check_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) so_fail(__LINE__, KN_ERR_bad_parameter, "a value that is not finite");
}

// --- Reading parents -----------------------------------------------------------------

// The parents of a record as inputs (the first extract kind keeps its source apart).
// (The source as an input, apart: the other kinds need not reach the
// thread's copy.)
[[gnu::noinline]] const TRX::FeatureInput* source_input(const SO_parms& s, size_t i) {
    static thread_local TRX::FeatureInput source;
    if (i != 0 || !s.source) return nullptr;
    source.kind = TRX::feature_input_curve;
    source.object = s.source;
    return &source;
}
const TRX::FeatureInput* input(const SO_parms& s, size_t i) {
    if (s.kind == SO_parms::extract_point && s.parents.empty()) return source_input(s, i);
    return i < s.parents.size() && s.parents[i].kind != 0 ? &s.parents[i] : nullptr;
}

// The live object of a parent; SO_ERR_parent_gone when it went.
tag_t object_of(const SO_parms& s, size_t i) {
    const TRX::FeatureInput* in = input(s, i);
    if (!in) so_fail(__LINE__, SO_ERR_parent_gone, "a parent is missing");
    const tag_t t = in->kind == TRX::feature_input_face || in->kind == TRX::feature_input_edge
                        ? FEAT_object_of_input(*in)
                        : in->object;
    if (!t || !TAG_ask_pointer_of_tag(t)) so_fail(__LINE__, SO_ERR_parent_gone, "a parent is gone");
    return t;
}

// The value of a smart object now (SO_ask_value), valid until the next
// evaluation: readers copy what they need at once.
const SO_value& so_value_ref(const SO_parms& s);
const SO_value& value_of(tag_t t) { return so_value_ref(SO_ask_parms(t)); }

// A curve parent: an edge by its name (as built at this point of the
// history), an edge of CAE geometry, or any object with a kernel curve.
KN::Curve curve_of(const SO_parms& s, size_t i) {
    const TRX::FeatureInput* in = input(s, i);
    if (in && in->kind == TRX::feature_input_edge) {
        KN::Topology t;
        int index = 0;
        if (!FEAT_edge_of_input(*in, &t, &index)) so_fail(__LINE__, SO_ERR_parent_gone, "an edge parent is gone");
        return KN::edge_curve(t, index);
    }
    const tag_t o = object_of(s, i);
    if (SO_is_cae_object(o)) {
        const CAEGEOM_ref r = CAEGEOM_ask_ref(o);
        if (r.kind != KN::entity_edge) so_fail(__LINE__, SO_ERR_bad_parent, "a CAE parent that is no edge");
        return KN::edge_curve(r.topology, r.index);
    }
    if (!CURVE_has_kernel_curve(o)) so_fail(__LINE__, SO_ERR_bad_parent, "a parent that is no curve");
    return CURVE_ask_kernel_curve(o);
}

// A face parent: a face by its name, or a face of CAE geometry.
void face_of(const SO_parms& s, size_t i, KN::Topology* t, int* index) {
    const TRX::FeatureInput* in = input(s, i);
    if (in && in->kind == TRX::feature_input_face) {
        if (!FEAT_face_of_input(*in, t, index)) so_fail(__LINE__, SO_ERR_parent_gone, "a face parent is gone");
        return;
    }
    const tag_t o = object_of(s, i);
    if (SO_is_cae_object(o)) {
        const CAEGEOM_ref r = CAEGEOM_ask_ref(o);
        if (r.kind == KN::entity_face) {
            *t = r.topology;
            *index = r.index;
            return;
        }
    }
    so_fail(__LINE__, SO_ERR_bad_parent, "a parent that is no face");
}
bool is_face_parent(const SO_parms& s, size_t i) {
    const TRX::FeatureInput* in = input(s, i);
    if (!in) return false;
    if (in->kind == TRX::feature_input_face) return true;
    const tag_t o = object_of(s, i);
    return SO_is_cae_object(o) && CAEGEOM_ask_ref(o).kind == KN::entity_face;
}

// A point parent: a plain or smart point.
void point_of(const SO_parms& s, size_t i, double out[3]) {
    const tag_t o = object_of(s, i);
    if (auto* p = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(o))) {
        std::memcpy(out, p->xyz, sizeof p->xyz);
        return;
    }
    const auto* ps = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(o));
    if (!ps || ps->EntityType() != CURVE_point_type) so_fail(__LINE__, SO_ERR_bad_parent, "a parent that is no point");
    std::memcpy(out, so_value_ref(*ps).point, 3 * sizeof(double));
}

// A number parent: a smart scalar or an expression.
double number_of(const SO_parms& s, size_t i) {
    const tag_t o = object_of(s, i);
    if (const auto* e = EXP::of_tag(o)) return EXP::ask_value(e->Tag());
    const auto* ps = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(o));
    if (!ps || ps->EntityType() != SO_scalar_type) so_fail(__LINE__, SO_ERR_bad_parent, "a parent that is no scalar");
    return so_value_ref(*ps).number;
}

// A vector parent of the family `type` (a smart offset's displacement,
// a smart direction's unit vector); a direction parent may also be a datum
// axis or a line (from its start to its end).
void vector_of(const SO_parms& s, size_t i, int type, double origin[3], double out[3]) {
    const tag_t o = object_of(s, i);
    const auto* ps = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(o));
    if (ps && (ps->EntityType() == type || (type == SO_direction_type && ps->EntityType() == SO_axis_type))) {
        const SO_value& v = so_value_ref(*ps);
        std::memcpy(origin, v.point, sizeof v.point);
        std::memcpy(out, v.vector, sizeof v.vector);
        return;
    }
    if (type == SO_direction_type) {
        if (DATUM_ask_axis(o, origin, out)) return;
        if (const auto* l = OM_cast<TRX::CURVE::Line>(TAG_ask_pointer_of_tag(o))) {
            double d[3];
            for (int k = 0; k < 3; ++k) d[k] = l->end[k] - l->start[k];
            unit(d, out);
            std::memcpy(origin, l->start, sizeof l->start);
            return;
        }
    }
    so_fail(__LINE__, SO_ERR_bad_parent, type == SO_offset_type ? "a parent that is no offset"
                                                                : "a parent that is no direction");
}

// The curve's parameter at the fraction f of its range.
// The curve's parameter at the fraction `f` of its range; one beyond any
// number the model holds fails the smart object.
double param_at(const KN::Curve& c, double f) {
    const KN::Range r = KN::ask_range(c);
    const double t = r.start + f * (r.end - r.start);
    if (!std::isfinite(t)) so_fail(__LINE__, KN_ERR_bad_parameter, "a fraction of the curve beyond the model");
    return t;
}

// The face's surface parameters at fractions (fu, fv) of its parameter box.
void face_uv(const KN::Topology& t, int face, double fu, double fv, double* u, double* v) {
    const KN::SurfaceData d = KN::face_surface(t, face);
    *u = d.u[0] + fu * (d.u[1] - d.u[0]);
    *v = d.v[0] + fv * (d.v[1] - d.v[0]);
}

// Of the points (x, y, z triples), the one nearest the help point parent
// `help` (the first when there is none).
template <class Hits, class XYZ>
void nearest(const SO_parms& s, size_t help, const Hits& hits, XYZ xyz, double out[3]) {
    if (hits.empty()) so_fail(__LINE__, KN_ERR_no_solution, "the parents do not meet");
    size_t best = 0;
    if (input(s, help)) {
        double h[3];
        point_of(s, help, h);
        double best_d = INFINITY;
        for (size_t k = 0; k < hits.size(); ++k) {
            const double* p = xyz(hits[k]);
            const double d[3] = {p[0] - h[0], p[1] - h[1], p[2] - h[2]};
            if (dot(d, d) < best_d) {
                best_d = dot(d, d);
                best = k;
            }
        }
    }
    std::memcpy(out, xyz(hits[best]), 3 * sizeof(double));
}

void reverse_if(int flag, double v[3]) {
    if (flag & 0xff)
        for (int k = 0; k < 3; ++k) v[k] = -v[k];
}

// The frame of a plane parent: a datum plane or a planar face.
void plane_of(const SO_parms& s, size_t i, double origin[3], double normal[3]) {
    const tag_t o = object_of(s, i);
    if (PLANE_is_plane(o)) {
        double data[6];
        ES_ask_plane_data(o, data);
        std::memcpy(origin, data, 3 * sizeof(double));
        std::memcpy(normal, data + 3, 3 * sizeof(double));
        return;
    }
    KN::Frame f;
    if (DATUM_ask_plane_frame(o, &f)) {
        std::memcpy(origin, f.origin, sizeof f.origin);
        std::memcpy(normal, f.z, sizeof f.z);
        return;
    }
    if (!is_face_parent(s, i)) so_fail(__LINE__, SO_ERR_bad_parent, "a parent that is no plane");
    KN::Topology t;
    int face = 0;
    face_of(s, i, &t, &face);
    const KN::SurfaceData d = KN::face_surface(t, face);
    if (d.kind != KN::surface_plane) so_fail(__LINE__, SO_ERR_bad_parent, "a face that is not planar");
    std::memcpy(origin, d.point, sizeof d.point);
    for (int k = 0; k < 3; ++k) normal[k] = d.forward ? d.direction[k] : -d.direction[k];
}

void set_point(SO_value* v, const double p[3]) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
        so_fail(__LINE__, KN_ERR_bad_parameter, "a point beyond the model");
    v->kind = SO_result_point;
    std::memcpy(v->point, p, 3 * sizeof(double));
}
void set_dir(SO_value* v, const double origin[3], const double dir[3]) {
    v->kind = SO_result_point_vector;
    std::memcpy(v->point, origin, 3 * sizeof(double));
    unit(dir, v->vector);
}
void set_offset(SO_value* v, const double base[3], const double d[3]) {
    v->kind = SO_result_vector;
    std::memcpy(v->point, base, 3 * sizeof(double));
    std::memcpy(v->vector, d, 3 * sizeof(double));
}

// A vector on a face at fractions (fu, fv): option 0 the normal, 1 along
// u, 2 along v, 3 the direction parent `sdir` laid into the tangent plane.
void face_vector(const SO_parms& s, int option, size_t sdir, bool unit_length, double point[3], double out[3]) {
    KN::Topology t;
    int face = 0;
    face_of(s, 0, &t, &face);
    double u, v;
    face_uv(t, face, number_of(s, 1), number_of(s, 2), &u, &v);
    const KN::FaceProps p = KN::face_props(t, face, u, v, 1e30);
    std::memcpy(point, p.point, sizeof p.point);
    double d[3];
    switch (option) {
        case 0: std::memcpy(d, p.normal, sizeof d); break;
        case 1: std::memcpy(d, p.du, sizeof d); break;
        case 2: std::memcpy(d, p.dv, sizeof d); break;
        default: {
            double o[3], w[3];
            vector_of(s, sdir, SO_direction_type, o, w);
            const double along = dot(w, p.normal);
            for (int k = 0; k < 3; ++k) d[k] = w[k] - along * p.normal[k];
        }
    }
    if (unit_length) unit(d, d);
    std::memcpy(out, d, sizeof d);
}

// A transformation parent's frame.
XFORM_frame frame_of(const SO_parms& s, size_t i) {
    const tag_t o = object_of(s, i);
    if (!XFORM_is_xform(o)) so_fail(__LINE__, SO_ERR_wrong_class, "a parent that is no transformation");
    return XFORM_frame_of_value(value_of(o));
}
// The transformation an extract is placed by (slot i, optional): false for none.
bool placed_by(const SO_parms& s, size_t i, XFORM_frame* f) {
    if (!input(s, i)) return false;
    *f = frame_of(s, i);
    return true;
}
// An optional number parent (a scale), `otherwise` when it is left out.
double number_or(const SO_parms& s, size_t i, double otherwise) { return input(s, i) ? number_of(s, i) : otherwise; }

// The frame of an assembly-context transformation: the placement of its
// `from` occurrence seen from its `to` occurrence.
XFORM_frame assy_context_frame(const TRX::XFORM_parms& x) {
    if (!OCC_is_part_occurrence(x.occ_to) || !OCC_is_part_occurrence(x.occ_from))
        so_fail(__LINE__, SO_ERR_parent_gone, "an occurrence of the context is gone");
    double t[16], f[16];
    OCC_ask_transform_of_part_occ(x.occ_to, t);
    OCC_ask_transform_of_part_occ(x.occ_from, f);
    // inverse(t) * f, t rigid: rotation R^T, translation -R^T p.
    XFORM_frame out;
    double* axes[3] = {out.x, out.y, out.z};
    double d[3];
    for (int i = 0; i < 3; ++i) d[i] = f[i * 4 + 3] - t[i * 4 + 3];
    for (int i = 0; i < 3; ++i) {
        out.origin[i] = t[0 * 4 + i] * d[0] + t[1 * 4 + i] * d[1] + t[2 * 4 + i] * d[2];
        for (int j = 0; j < 3; ++j)  // column j of the product
            axes[j][i] = t[0 * 4 + i] * f[0 * 4 + j] + t[1 * 4 + i] * f[1 * 4 + j] + t[2 * 4 + i] * f[2 * 4 + j];
    }
    return out;
}

void set_curve(SO_value* v, const KN::Curve& c) {
    v->kind = SO_result_curve;
    v->curve = c;
    KN::evaluate(c, KN::ask_range(c).start, 0, v->point);
}

// The arc about `centre` in the plane of the unit normal `z`, radius the
// distance of `from`, from the direction of `from` counterclockwise to the
// direction of `to` (a full turn when they coincide).
KN::Curve arc_from_to(const double centre[3], const double z[3], const double from[3], const double to[3]) {
    KN::Frame f;
    std::memcpy(f.origin, centre, sizeof f.origin);
    std::memcpy(f.z, z, sizeof f.z);
    double a[3], b[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = from[k] - centre[k];
        b[k] = to[k] - centre[k];
    }
    // Into the plane.
    const double ah = dot(a, z), bh = dot(b, z);
    for (int k = 0; k < 3; ++k) {
        a[k] -= ah * z[k];
        b[k] -= bh * z[k];
    }
    const double r = std::sqrt(dot(a, a));
    unit(a, f.x);
    cross(f.z, f.x, f.y);
    double end = std::atan2(dot(b, f.y), dot(b, f.x));
    if (end <= 1e-12) end += 2 * kPi;
    return KN::make_circle_arc(f, r, 0, end);
}

// A derivative parent of a spline: a smart offset's displacement as it is,
// or a direction's unit vector times `length` (the points' chord length).
void derivative_of(const SO_parms& s, size_t i, double length, double out[3]) {
    const auto* ps = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(object_of(s, i)));
    double o[3];
    if (ps && ps->EntityType() == SO_offset_type) {
        vector_of(s, i, SO_offset_type, o, out);
        return;
    }
    vector_of(s, i, SO_direction_type, o, out);
    for (int k = 0; k < 3; ++k) out[k] *= length;
}

// A spline through the points of parents [0, n) at `params` (empty: chord
// length, or uniform when `uniform`), closed when `closed`; `conditions`
// adds each point's derivatives.
template <class Conditions>
KN::Curve spline_through(const SO_parms& s, size_t n, int degree, bool closed, bool uniform,
                         const std::vector<double>& params, Conditions conditions) {
    if (n < 2 || degree < 1 || degree > 24) so_fail(__LINE__, KN_ERR_bad_parameter, "a spline's count or degree");
    std::vector<KN::FitPoint> fp(n + (closed ? 1 : 0));
    for (size_t i = 0; i < n; ++i) {
        point_of(s, i, fp[i].point);
        fp[i].has_d1 = fp[i].has_d2 = false;
    }
    if (closed) fp[n] = fp[0];
    double total = 0;
    for (size_t i = 0; i < fp.size(); ++i) {
        if (i > 0) {
            const double d[3] = {fp[i].point[0] - fp[i - 1].point[0], fp[i].point[1] - fp[i - 1].point[1],
                                 fp[i].point[2] - fp[i - 1].point[2]};
            total += uniform ? 1.0 : std::sqrt(dot(d, d));
        }
        fp[i].parameter = total;
    }
    if (params.size() == fp.size())
        for (size_t i = 0; i < fp.size(); ++i) fp[i].parameter = params[i];
    conditions(fp, total > 0 ? total : 1.0);
    if (closed) {
        fp[n].has_d1 = fp[n].has_d2 = false;  // the first point's conditions hold for the closing one
    }
    return KN::fit_through_points(degree, closed, fp);
}

SO_value evaluate(const SO_parms& s) {
    SO_value v;
    const double zero[3] = {0, 0, 0};
    switch (s.kind) {
        // Scalars.
        case SO_parms::scalar_double:
            v.kind = SO_result_number;
            v.number = s.value;
            break;
        case SO_parms::scalar_exp: {
            const tag_t e = object_of(s, 0);
            if (!EXP::of_tag(e)) so_fail(__LINE__, SO_ERR_not_expression, "a parent that is no expression");
            v.kind = SO_result_number;
            v.number = EXP::ask_value(e);
            break;
        }
        case SO_parms::scalar_dist_2_points: {
            double a[3], b[3];
            point_of(s, 0, a);
            point_of(s, 1, b);
            const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            v.kind = SO_result_number;
            v.number = std::sqrt(dot(d, d));
            break;
        }
        case SO_parms::scalar_length_curve: {
            const KN::Curve c = curve_of(s, 0);
            const KN::Range r = KN::ask_range(c);
            v.kind = SO_result_number;
            v.number = KN::length(c, r.start, r.end);
            break;
        }
        case SO_parms::scalar_extract:
            if (input(s, 1)) frame_of(s, 1);  // a number is not moved, but it must be a transformation
            v.kind = SO_result_number;
            v.number = number_of(s, 0);
            break;
        // Offsets.
        case SO_parms::offset_doubles: set_offset(&v, s.origin, s.vector); break;
        case SO_parms::offset_dir_dist: {
            double o[3], d[3];
            vector_of(s, 0, SO_direction_type, o, d);
            const double dist = number_of(s, 1);
            const double w[3] = {d[0] * dist, d[1] * dist, d[2] * dist};
            set_offset(&v, o, w);
            break;
        }
        case SO_parms::offset_three_scalars: {
            const double w[3] = {number_of(s, 0), number_of(s, 1), number_of(s, 2)};
            set_offset(&v, zero, w);
            break;
        }
        case SO_parms::offset_cylindrical: {
            const double r = number_of(s, 0), a = number_of(s, 1) * kDegree, z = number_of(s, 2);
            const double w[3] = {r * std::cos(a), r * std::sin(a), z};
            set_offset(&v, zero, w);
            break;
        }
        case SO_parms::offset_spherical: {
            const double r = number_of(s, 0), a = number_of(s, 1) * kDegree, b = number_of(s, 2) * kDegree;
            const double w[3] = {r * std::sin(b) * std::cos(a), r * std::sin(b) * std::sin(a), r * std::cos(b)};
            set_offset(&v, zero, w);
            break;
        }
        case SO_parms::offset_curve_cvtr: {
            const KN::Curve c = curve_of(s, 0);
            double a[3], b[3];
            KN::evaluate(c, param_at(c, 0), 0, a);
            KN::evaluate(c, param_at(c, number_of(s, 1)), 0, b);
            const double w[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            set_offset(&v, a, w);
            break;
        }
        case SO_parms::offset_surf_cvtr: {
            double p[3], w[3];
            face_vector(s, s.option == 2 ? 3 : s.option, 3, (s.flag & 0xff) != 0, p, w);
            set_offset(&v, p, w);
            break;
        }
        case SO_parms::offset_extract: {
            double o[3], w[3];
            vector_of(s, 0, SO_offset_type, o, w);
            XFORM_frame by;
            if (placed_by(s, 1, &by)) {
                XFORM_apply_point(by, o, o);
                XFORM_apply_vector(by, w, w);
            }
            set_offset(&v, o, w);
            break;
        }
        // Points.
        case SO_parms::extract_point: {
            double p[3];
            point_of(s, 0, p);
            XFORM_frame by;
            if (placed_by(s, 1, &by)) XFORM_apply_point(by, p, p);
            set_point(&v, p);
            break;
        }
        case SO_parms::point_on_curve: {
            const KN::Curve c = curve_of(s, 0);
            double p[3];
            KN::evaluate(c, param_at(c, number_of(s, 1)), 0, p);
            set_point(&v, p);
            break;
        }
        case SO_parms::point_offset: {
            double p[3], o[3], w[3];
            point_of(s, 0, p);
            vector_of(s, 1, SO_offset_type, o, w);
            for (int k = 0; k < 3; ++k) p[k] += w[k];
            set_point(&v, p);
            break;
        }
        case SO_parms::point_center_of_conic: {
            if (s.cae && is_face_parent(s, 0)) {
                KN::Topology t;
                int face = 0;
                face_of(s, 0, &t, &face);
                const KN::SurfaceData d = KN::face_surface(t, face);
                if (d.kind != KN::surface_sphere) so_fail(__LINE__, SO_ERR_wrong_class, "a face that is no sphere");
                set_point(&v, d.point);
                break;
            }
            const KN::ConicData d = KN::ask_conic(curve_of(s, 0));
            if (d.kind == KN::curve_line) so_fail(__LINE__, KN_ERR_not_this_kind, "a line has no centre");
            set_point(&v, d.frame.origin);
            break;
        }
        case SO_parms::point_two_curves: {
            const auto hits = KN::intersect(curve_of(s, 0), curve_of(s, 1));
            double p[3];
            nearest(s, 2, hits, [](const KN::Intersection& h) { return h.point; }, p);
            set_point(&v, p);
            break;
        }
        case SO_parms::point_surface_curve: {
            const KN::Curve c = curve_of(s, 1);
            double p[3];
            if (is_face_parent(s, 0)) {
                KN::Topology t;
                int face = 0;
                face_of(s, 0, &t, &face);
                const auto hits = KN::intersect_face(c, t, face, true);
                nearest(s, 2, hits, [](const KN::FaceHit& h) { return h.point; }, p);
            } else {
                double o[3], n[3];
                plane_of(s, 0, o, n);
                const auto hits = KN::intersect_plane(c, o, n, true);
                nearest(s, 2, hits, [](const KN::Intersection& h) { return h.point; }, p);
            }
            set_point(&v, p);
            break;
        }
        case SO_parms::point_on_surface: {
            KN::Topology t;
            int face = 0;
            face_of(s, 0, &t, &face);
            double u, w;
            face_uv(t, face, number_of(s, 1), number_of(s, 2), &u, &w);
            const KN::FaceProps p = KN::face_props(t, face, u, w, 1e30);
            set_point(&v, p.point);
            break;
        }
        case SO_parms::point_three_scalars: {
            const double p[3] = {number_of(s, 0), number_of(s, 1), number_of(s, 2)};
            set_point(&v, p);
            break;
        }
        case SO_parms::point_csys_three_scalars: {
            const double x = number_of(s, 0), y = number_of(s, 1), z = number_of(s, 2);
            const tag_t csys = object_of(s, 3);
            if (!TAG_ask_pointer_of_tag(csys) || TAG_ask_pointer_of_tag(csys)->EntityType() != CSYS_csys_type)
                so_fail(__LINE__, SO_ERR_bad_parent, "a parent that is no coordinate system");
            double o[3], m[9];
            ES_ask_csys_origin(csys, o);
            ES_ask_elements_of_matrix(ES_ask_matrix_tag_of_entity(csys), m);
            const double p[3] = {o[0] + x * m[0] + y * m[3] + z * m[6], o[1] + x * m[1] + y * m[4] + z * m[7],
                                 o[2] + x * m[2] + y * m[5] + z * m[8]};
            set_point(&v, p);
            break;
        }
        case SO_parms::point_on_arc_at_angle: {
            const KN::ConicData d = KN::ask_conic(curve_of(s, 0));
            if (d.kind != KN::curve_circle) so_fail(__LINE__, KN_ERR_not_this_kind, "a parent that is no arc");
            double x[3], y[3];
            std::memcpy(x, d.frame.x, sizeof x);
            if (input(s, 2)) {
                // The angle counts from the direction of the reference point.
                double r[3];
                point_of(s, 2, r);
                double w[3];
                for (int k = 0; k < 3; ++k) w[k] = r[k] - d.frame.origin[k];
                const double along = dot(w, d.frame.z);
                for (int k = 0; k < 3; ++k) w[k] -= along * d.frame.z[k];
                unit(w, x);
            }
            cross(d.frame.z, x, y);
            const double a = number_of(s, 1) * kDegree;
            double p[3];
            for (int k = 0; k < 3; ++k) p[k] = d.frame.origin[k] + d.r1 * (std::cos(a) * x[k] + std::sin(a) * y[k]);
            set_point(&v, p);
            break;
        }
        case SO_parms::point_along_curve: {
            const KN::Curve c = curve_of(s, 0);
            double from[3];
            point_of(s, 1, from);
            const double t0 = KN::closest_point(c, from).parameter;
            double dist = number_of(s, 2);
            if (s.option == 1) {
                const KN::Range r = KN::ask_range(c);
                dist = dist / 100.0 * KN::length(c, r.start, r.end);
            }
            if (s.flag & 0xff) dist = -dist;
            double p[3];
            KN::evaluate(c, KN::parameter_at_length(c, t0, dist), 0, p);
            set_point(&v, p);
            break;
        }
        case SO_parms::point_on_axis: {
            double o[3], d[3];
            vector_of(s, 0, SO_direction_type, o, d);
            const double dist = number_of(s, 1);
            const double p[3] = {o[0] + dist * d[0], o[1] + dist * d[1], o[2] + dist * d[2]};
            set_point(&v, p);
            break;
        }
        // Directions and axes.
        case SO_parms::direction:
        case SO_parms::axis_doubles:
            check_finite(s.origin, 3);
            check_finite(s.vector, 3);
            set_dir(&v, s.origin, s.vector);
            break;
        case SO_parms::dirr_two_points: {
            double a[3], b[3];
            point_of(s, 0, a);
            point_of(s, 1, b);
            const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            set_dir(&v, a, d);
            break;
        }
        case SO_parms::dirr_line:
        case SO_parms::dirr_axis_of_conic: {
            const KN::Curve c = curve_of(s, 0);
            double o[3], d[3];
            if (KN::ask_kind(c) == KN::curve_line || s.kind == SO_parms::dirr_line) {
                const KN::Range r = KN::ask_range(c);
                double b[3];
                KN::evaluate(c, r.start, 0, o);
                KN::evaluate(c, r.end, 0, b);
                for (int k = 0; k < 3; ++k) d[k] = b[k] - o[k];
            } else {
                const KN::ConicData cd = KN::ask_conic(c);
                std::memcpy(o, cd.frame.origin, sizeof o);
                std::memcpy(d, cd.frame.z, sizeof d);
            }
            reverse_if(s.flag, d);
            set_dir(&v, o, d);
            break;
        }
        case SO_parms::dirr_plane: {
            double o[3], n[3];
            plane_of(s, 0, o, n);
            reverse_if(s.flag, n);
            set_dir(&v, o, n);
            break;
        }
        case SO_parms::dirr_axis_of_surface: {
            KN::Topology t;
            int face = 0;
            face_of(s, 0, &t, &face);
            const KN::SurfaceData d = KN::face_surface(t, face);
            if (d.kind == KN::surface_bspline || d.kind == KN::surface_other)
                so_fail(__LINE__, KN_ERR_not_this_kind, "a surface without an axis");
            double w[3];
            std::memcpy(w, d.direction, sizeof w);
            reverse_if(s.flag, w);
            set_dir(&v, d.point, w);
            break;
        }
        case SO_parms::dirr_on_curve: {
            const KN::Curve c = curve_of(s, 0);
            const KN::CurveProps p = KN::curve_props(c, param_at(c, number_of(s, 1)));
            double d[3];
            std::memcpy(d, s.option == 1 ? p.normal : s.option == 2 ? p.binormal : p.tangent, sizeof d);
            reverse_if(s.flag, d);
            set_dir(&v, p.point, d);
            break;
        }
        case SO_parms::dirr_nor_to_surf_pt: {
            KN::Topology t;
            int face = 0;
            face_of(s, 0, &t, &face);
            double p[3];
            point_of(s, 1, p);
            const KN::SurfacePoint c = KN::face_closest_point(t, face, p);
            const KN::FaceProps fp = KN::face_props(t, face, c.uv[0], c.uv[1], 1e30);
            double n[3];
            std::memcpy(n, fp.normal, sizeof n);
            reverse_if(s.flag, n);
            set_dir(&v, fp.point, n);
            break;
        }
        case SO_parms::dirr_two_dirs: {
            double o[3], a[3], b[3], d[3];
            vector_of(s, 0, SO_direction_type, o, a);
            vector_of(s, 1, SO_direction_type, o, b);
            cross(a, b, d);
            set_dir(&v, zero, d);
            break;
        }
        case SO_parms::dirr_on_surf: {
            double p[3], d[3];
            face_vector(s, s.option, 3, true, p, d);
            reverse_if(s.flag, d);
            set_dir(&v, p, d);
            break;
        }
        case SO_parms::dirr_extract:
        case SO_parms::axis_extract: {
            double o[3], d[3];
            vector_of(s, 0, s.kind == SO_parms::axis_extract ? SO_axis_type : SO_direction_type, o, d);
            XFORM_frame by;
            if (placed_by(s, 1, &by)) {
                XFORM_apply_point(by, o, o);
                XFORM_apply_direction(by, d, d);
            }
            set_dir(&v, o, d);
            break;
        }
        case SO_parms::axis_point_dir: {
            double p[3], o[3], d[3];
            point_of(s, 0, p);
            vector_of(s, 1, SO_direction_type, o, d);
            set_dir(&v, p, d);
            break;
        }
        // Transformations.
        case SO_parms::xform_doubles:
            v = XFORM_value_of_frame(XFORM_frame_of_axes(s.origin, s.vector, s.yvec, 0, s.value));
            break;
        case SO_parms::xform_point_xy_dirs:
        case SO_parms::xform_point_xz_dirs:
        case SO_parms::xform_point_yz_dirs: {
            double p[3], o[3], a[3], b[3];
            point_of(s, 0, p);
            vector_of(s, 1, SO_direction_type, o, a);
            vector_of(s, 2, SO_direction_type, o, b);
            const int which = s.kind - SO_parms::xform_point_xy_dirs;
            v = XFORM_value_of_frame(XFORM_frame_of_axes(p, a, b, which, number_or(s, 3, 1.0)));
            break;
        }
        case SO_parms::xform_three_points: {
            double p[3][3];
            for (int k = 0; k < 3; ++k) point_of(s, k, p[k]);
            v = XFORM_value_of_frame(XFORM_frame_of_points(p[0], p[1], p[2], number_or(s, 3, 1.0)));
            break;
        }
        case SO_parms::xform_three_planes: {
            double o[3][3], n[3][3];
            for (int k = 0; k < 3; ++k) plane_of(s, k, o[k], n[k]);
            v = XFORM_value_of_frame(XFORM_frame_of_planes(o, n, number_or(s, 3, 1.0)));
            break;
        }
        case SO_parms::xform_offset: {
            // Slots: base, the optional object (kept, not used), offset,
            // three angles (each optional: 0), scale (optional: 1).
            const XFORM_frame base = frame_of(s, 0);
            double o[3], w[3];
            vector_of(s, 2, SO_offset_type, o, w);
            const double degrees[3] = {number_or(s, 3, 0), number_or(s, 4, 0), number_or(s, 5, 0)};
            v = XFORM_value_of_frame(XFORM_frame_offset(base, w, degrees, number_or(s, 6, 1.0)));
            break;
        }
        case SO_parms::xform_extract: {
            XFORM_frame f = frame_of(s, 0);
            XFORM_frame by;
            if (placed_by(s, 1, &by)) f = XFORM_frame_placed(f, by);
            v = XFORM_value_of_frame(f);
            break;
        }
        case SO_parms::xform_assy_context:
            v = XFORM_value_of_frame(assy_context_frame(static_cast<const TRX::XFORM_parms&>(s)));
            break;
        // Arcs, lines and curves.
        case SO_parms::arc_three_points: {
            // The circle through the three, from the first through the
            // second to the third.
            double p[3][3];
            for (int k = 0; k < 3; ++k) point_of(s, k, p[k]);
            double a[3], b[3], n[3];
            for (int k = 0; k < 3; ++k) {
                a[k] = p[1][k] - p[0][k];
                b[k] = p[2][k] - p[0][k];
            }
            cross(a, b, n);
            const double nn = dot(n, n);
            if (!(nn > 1e-18 * std::max(1.0, dot(a, a) * dot(b, b))))
                so_fail(__LINE__, KN_ERR_degenerate, "three points on one line");
            // Circumcentre: p0 + (|a|^2 (b x n) + |b|^2 (n x a)) / (2 |n|^2).
            double bxn[3], nxa[3], c[3], z[3];
            cross(b, n, bxn);
            cross(n, a, nxa);
            for (int k = 0; k < 3; ++k) c[k] = p[0][k] + (dot(a, a) * bxn[k] + dot(b, b) * nxa[k]) / (2 * nn);
            unit(n, z);
            set_curve(&v, arc_from_to(c, z, p[0], p[2]));
            break;
        }
        case SO_parms::arc_center_two_points: {
            // About the first point, from the second to the third's
            // direction, on the side where the turn is below half a turn.
            double c[3], p1[3], p2[3];
            point_of(s, 0, c);
            point_of(s, 1, p1);
            point_of(s, 2, p2);
            double a[3], b[3], n[3];
            for (int k = 0; k < 3; ++k) {
                a[k] = p1[k] - c[k];
                b[k] = p2[k] - c[k];
            }
            cross(a, b, n);
            if (!(std::sqrt(dot(n, n)) > 1e-9 * std::max(1.0, std::sqrt(dot(a, a) * dot(b, b)))))
                so_fail(__LINE__, KN_ERR_degenerate, "a centre in line with the two points");
            unit(n, n);
            set_curve(&v, arc_from_to(c, n, p1, p2));
            break;
        }
        case SO_parms::arc_radius_angles: {
            // Radius, the transformation that places it (centre its origin,
            // plane its XY, angles from its X about its Z), the two angles
            // in degrees.
            const double r = number_of(s, 0);
            const XFORM_frame f = frame_of(s, 1);
            const double a0 = number_of(s, 2) * kDegree, a1 = number_of(s, 3) * kDegree;
            if (!(r > 1e-12)) so_fail(__LINE__, KN_ERR_degenerate, "a radius that is not above 0");
            if (!(a1 > a0) || a1 - a0 > 2 * kPi + 1e-12) so_fail(__LINE__, KN_ERR_bad_parameter, "angles out of order");
            KN::Frame kf;
            std::memcpy(kf.origin, f.origin, sizeof kf.origin);
            std::memcpy(kf.x, f.x, sizeof kf.x);
            std::memcpy(kf.y, f.y, sizeof kf.y);
            std::memcpy(kf.z, f.z, sizeof kf.z);
            set_curve(&v, KN::make_circle_arc(kf, r * f.scale, a0, a1));
            break;
        }
        case SO_parms::arc_xform_two_points: {
            // In the transformation's XY plane about its origin, from the
            // first point's direction to the second's.
            const XFORM_frame f = frame_of(s, 0);
            double p1[3], p2[3];
            point_of(s, 1, p1);
            point_of(s, 2, p2);
            set_curve(&v, arc_from_to(f.origin, f.z, p1, p2));
            break;
        }
        case SO_parms::line_two_points: {
            double a[3], b[3];
            point_of(s, 0, a);
            point_of(s, 1, b);
            set_curve(&v, KN::make_line(a, b));
            break;
        }
        case SO_parms::bcurve_thru_points: {
            // ints: count, degree, closed, two kept integers; parents: the
            // points, then an optional start and end slope.
            if (s.ints.size() != 5 || s.ints[0] < 2) so_fail(__LINE__, KN_ERR_bad_parameter, "a spline's settings");
            const size_t n = static_cast<size_t>(s.ints[0]);
            set_curve(&v, spline_through(s, n, s.ints[1], s.ints[2] != 0, false, s.numbers,
                                         [&](std::vector<KN::FitPoint>& fp, double length) {
                                             if (input(s, n)) {
                                                 derivative_of(s, n, length, fp[0].d1);
                                                 fp[0].has_d1 = true;
                                             }
                                             if (input(s, n + 1) && s.ints[2] == 0) {
                                                 derivative_of(s, n + 1, length, fp.back().d1);
                                                 fp.back().has_d1 = true;
                                             }
                                         }));
            break;
        }
        case SO_parms::spline_general: {
            // ints: the n point kinds, then mode, degree, closed and the two
            // options; parents: the points, then the first, second and
            // third condition lists, each in point order.
            if (s.ints.size() < 7) so_fail(__LINE__, KN_ERR_bad_parameter, "a spline's settings");
            const size_t n = s.ints.size() - 5;
            const int* kinds = s.ints.data();
            const int mode = s.ints[n], degree = s.ints[n + 1], closed = s.ints[n + 2];
            size_t counts[3] = {0, 0, 0};
            for (size_t i = 0; i < n; ++i) {
                counts[0] += kinds[i] >= 1;
                counts[1] += kinds[i] == 2 || kinds[i] == 4;
                counts[2] += kinds[i] >= 3;
            }
            set_curve(&v, spline_through(s, n, degree, closed != 0, mode == 1, s.numbers,
                                         [&](std::vector<KN::FitPoint>& fp, double length) {
                                             size_t at[3] = {n, n + counts[0], n + counts[0] + counts[1]};
                                             for (size_t i = 0; i < n; ++i) {
                                                 const int k = kinds[i];
                                                 if (k >= 1) {
                                                     derivative_of(s, at[0]++, length, fp[i].d1);
                                                     fp[i].has_d1 = true;
                                                 }
                                                 if (k == 2 || k == 4) {
                                                     double o[3];
                                                     vector_of(s, at[1]++, SO_offset_type, o, fp[i].d2);
                                                     fp[i].has_d2 = true;
                                                 }
                                                 if (k >= 3) {
                                                     // The slope's length, given by a scalar.
                                                     const double len = number_of(s, at[2]++);
                                                     double u[3];
                                                     unit(fp[i].d1, u);
                                                     for (int c = 0; c < 3; ++c) fp[i].d1[c] = u[c] * len;
                                                 }
                                             }
                                         }));
            break;
        }
        case SO_parms::curve_extract: {
            KN::Curve c = curve_of(s, 0);
            const KN::Range r = KN::ask_range(c);
            if (!(KN::length(c, r.start, r.end) > s.value))
                so_fail(__LINE__, KN_ERR_degenerate, "a curve within the distance tolerance");
            XFORM_frame by;
            if (placed_by(s, 1, &by)) {
                double m[16];
                XFORM_matrix_of_frame(by, m);
                c = KN::transformed(c, m);
            }
            set_curve(&v, c);
            break;
        }
        default: so_fail(__LINE__, SO_ERR_wrong_class, "a smart object of an unknown construction");
    }
    check_finite(v.y, 3);
    check_finite(v.point, 3);
    check_finite(v.vector, 3);
    check_finite(&v.number, 1);
    return v;
}

// Whether the record's parents are all there (optional slots aside).
bool parents_there(const SO_parms& s) {
    for (size_t i = 0;; ++i) {
        const TRX::FeatureInput* in = input(s, i);
        if (!in) {
            if (s.kind == SO_parms::extract_point && s.parents.empty()) return i > 0 || !s.source;
            if (i >= s.parents.size()) return true;
            continue;  // an optional slot left out
        }
        const tag_t t = in->kind == TRX::feature_input_face || in->kind == TRX::feature_input_edge
                            ? FEAT_object_of_input(*in)
                            : in->object;
        if (!t || !TAG_ask_pointer_of_tag(t)) return false;
    }
}

}  // namespace

bool SO_same_value(const SO_value& a, const SO_value& b) {
    return a.kind == b.kind && std::memcmp(a.point, b.point, sizeof a.point) == 0 &&
           std::memcmp(a.vector, b.vector, sizeof a.vector) == 0 && a.number == b.number &&
           std::memcmp(a.y, b.y, sizeof a.y) == 0 && a.curve.IsNull() == b.curve.IsNull() &&
           (a.curve.IsNull() || a.curve.Id() == b.curve.Id() || KN::write_curve(a.curve) == KN::write_curve(b.curve));
}

bool SO_is_cae_object(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o && o->EntityType() == CAEGEOM_type;
}

namespace {
// Marks a smart object as being evaluated while it lives: one met again
// meanwhile (an object that depends on itself) fails with SO_ERR_cycle.
class SoEvaluating {
public:
    explicit SoEvaluating(const SO_parms& s) : s_(s) {
        if (s.evaluating) so_fail(__LINE__, SO_ERR_cycle, "a smart object that depends on itself");
        s.evaluating = true;
    }
    ~SoEvaluating() { s_.evaluating = false; }
    SoEvaluating(const SoEvaluating&) = delete;
    SoEvaluating& operator=(const SoEvaluating&) = delete;

private:
    const SO_parms& s_;
};
}  // namespace

SO_value SO_evaluate(const SO_parms& s) {
    const SoEvaluating evaluating(s);
    return evaluate(s);
}

namespace {
// True when the cache holds the result a read evaluates now: neither the
// stored objects nor the states of the history that a read within the
// update sees (a feature's build or solve at its place) changed since.
// Objects made since change none that were there (a chain of points read as
// it grows evaluates each once).
bool cache_good(const SO_parms& s) {
    const uint64_t changes = OM_ask_change_count(), reading = FEAT_ask_reading_serial();
    if (s.cache_reading == reading &&
        (s.cache_changes == changes || s.cache_edits == OM_ask_change_count_but_made()))
        return true;
    return s.stage_pass != 0 && s.stage_pass == g_so_done_pass && g_so_done_changes == changes &&
           g_so_done_reading == reading;
}

// Whether a read of `s` evaluates it (else it answers its stage result, its
// last result or its cache).
bool so_read_evaluates(const SO_parms& s) {
    if (g_stage_pass && s.stage_pass == g_stage_pass) return false;
    if (s.dumb || (s.update != SO_update_within_modeling && s.last.kind != SO_result_none)) return false;
    return !cache_good(s);
}

// While the smart objects a read needs are evaluated beforehand.
bool g_so_reading_ahead = false;

// Before `s` is evaluated: the smart objects among its ancestors that its
// evaluation would evaluate, each once, parents first, so that each reads
// its parents' cached values (a long chain is walked here, not by nested
// evaluations as deep as the chain).  A failure is left for the
// evaluation that reads it.
void so_read_ahead(const SO_parms& s) {
    struct Visit {
        const SO_parms* so;
        bool parents_done;
    };
    std::vector<Visit> todo{{&s, false}};
    std::unordered_set<const SO_parms*> seen{&s};
    std::vector<const SO_parms*> order;
    while (!todo.empty()) {
        const Visit v = todo.back();
        todo.pop_back();
        if (v.parents_done) {
            if (v.so != &s) order.push_back(v.so);
            continue;
        }
        todo.push_back({v.so, true});
        for (tag_t p : SO_ask_parents(v.so->Tag(), false)) {
            const auto* ps = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(p));
            if (ps && !ps->evaluating && seen.insert(ps).second && so_read_evaluates(*ps)) todo.push_back({ps, false});
        }
    }
    struct Ahead {
        Ahead() { g_so_reading_ahead = true; }
        ~Ahead() { g_so_reading_ahead = false; }
    } ahead;
    for (const SO_parms* a : order) {
        try {
            so_value_ref(*a);
        } catch (const TRX::Error::Exception&) {
        }
    }
}

const SO_value& so_value_ref(const SO_parms& s) {
    if (!so_read_evaluates(s)) {
        if (g_stage_pass && s.stage_pass == g_stage_pass) return s.cache;
        if (s.dumb || (s.update != SO_update_within_modeling && s.last.kind != SO_result_none)) return s.last;
        return s.cache;
    }
    if (!g_so_reading_ahead && !s.evaluating) so_read_ahead(s);
    const uint64_t now = OM_ask_change_count(), edits = OM_ask_change_count_but_made(),
                   reading = FEAT_ask_reading_serial();
    try {
        SO_value v = SO_evaluate(s);
        s.cache = std::move(v);
        s.cache_changes = now;
        s.cache_edits = edits;
        s.cache_reading = reading;
        return s.cache;
    } catch (const TRX::Error::Exception& e) {
        if (s.last.kind == SO_result_none) throw;
        // A failure no update has reported is the read's own: the object
        // fails with its code, never answers a result of inputs it no longer
        // has.  One the update reported keeps the last result the update
        // kept (the code is the object's update error code); so does one
        // whose parent went (the update makes it dumb with that result).
        if (parents_there(s) && !(s.parent_status == SO_parent_failed && s.error_code == e.askCode())) throw;
        return s.last;
    }
}
}  // namespace

void SO__note_links_edited() { ++g_links_edits; }

SO_value SO_ask_value(tag_t so) { return so_value_ref(SO_ask_parms(so)); }

std::string SO_value_key(tag_t so) {
    if (!SO_is_subclass(so)) return std::string();
    PART_STORE::Writer w(0);
    try {
        const SO_value v = SO_ask_value(so);
        w.PutI32(v.kind);
        for (int i = 0; i < 3; ++i) w.PutF64(v.point[i]);
        for (int i = 0; i < 3; ++i) w.PutF64(v.vector[i]);
        w.PutF64(v.number);
        for (int i = 0; i < 3; ++i) w.PutF64(v.y[i]);
        if (!v.curve.IsNull()) w.PutString(KN::write_curve(v.curve));
    } catch (const TRX::Error::Exception& e) {
        w.PutI32(-e.askCode());
    }
    return w.Bytes();
}

tag_t SO_create(tag_t part_object, const SO_spec& spec) {
    TRX::OM::Object* po = TAG_ask_pointer_of_tag(part_object);
    if (!po) so_fail(__LINE__, SO_ERR_bad_parent, "the object in part names no object");
    const tag_t part = po->OwningPart() ? po->OwningPart() : part_object;
    std::unique_ptr<SO_parms> s;
    switch (spec.kind) {
        case SO_parms::point_three_scalars: s.reset(new TRX::POINT_three_scalars_parms); break;
        case SO_parms::dirr_on_surf: s.reset(new TRX::DIRR_on_surf_parms); break;
        case SO_parms::offset_curve_cvtr: s.reset(new TRX::OFFSET_curve_cvtr_parms); break;
        case SO_parms::offset_surf_cvtr: s.reset(new TRX::OFFSET_surf_cvtr_parms); break;
        case SO_parms::spline_general: s.reset(new TRX::BCURVE_general_parms); break;
        default:
            if (spec.kind >= SO_parms::xform_doubles && spec.kind <= SO_parms::xform_assy_context) {
                auto* x = new TRX::XFORM_parms;
                x->occ_to = spec.occ_to;
                x->occ_from = spec.occ_from;
                s.reset(x);
            } else {
                s.reset(new SO_parms);
            }
    }
    s->kind = spec.kind;
    s->update = spec.update;
    for (size_t i = 0; i < spec.parents.size(); ++i) {
        const tag_t t = spec.parents[i];
        const bool optional = i < spec.optional.size() && spec.optional[i];
        if (!t) {
            if (!optional) so_fail(__LINE__, SO_ERR_bad_parent, "a required parent is missing");
            s->parents.emplace_back();
            continue;
        }
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o) so_fail(__LINE__, SO_ERR_bad_parent, "a parent names no live object");
        const tag_t its_part = o->OwningPart() ? o->OwningPart() : t;
        if (its_part != part && !SO_is_cae_object(t))
            ERROR_raise("so", __LINE__, SO_ERR_bad_parent, "parent %u is of another part", t);
        s->parents.push_back(FEAT_input_of_object(t));
    }
    if (s->kind == SO_parms::extract_point) {
        // The first extract kind holds its source on its own (readers of it
        // rely on that); one placed by a transformation keeps both as parents.
        s->source = s->parents.empty() ? 0 : s->parents.front().object;
        const bool placed = s->parents.size() > 1 && s->parents[1].kind != 0;
        if (!placed) s->parents.clear();
    }
    std::memcpy(s->origin, spec.origin, sizeof s->origin);
    std::memcpy(s->yvec, spec.yvec, sizeof s->yvec);
    s->ints = spec.ints;
    s->numbers = spec.numbers;
    std::memcpy(s->vector, spec.vector, sizeof s->vector);
    s->value = spec.value;
    s->option = spec.option;
    s->flag = spec.flag;
    s->dim = spec.dim;
    s->marker = spec.marker;
    s->cae = spec.cae;
    s->last = SO_evaluate(*s);
    if (s->kind == SO_parms::curve_extract) {
        const KN::CurveKind k = KN::ask_kind(s->last.curve);
        s->dim = k == KN::curve_line     ? CURVE_line_type
                 : k == KN::curve_circle ? CURVE_arc_type
                 : k == KN::curve_bspline || k == KN::curve_other ? CURVE_spline_type
                                                                    : CURVE_conic_type;
    }
    if (s->kind == SO_parms::direction) std::memcpy(s->vector, s->last.vector, sizeof s->vector);
    SO_parms* made = s.get();
    OM_add_object(std::unique_ptr<TRX::OM::Object>(s.release()), part);
    return made->Tag();
}

// --- The update -----------------------------------------------------------------------

namespace {
// The stage after the feature replay, over the smart objects of every
// loaded part: each whose parent went becomes dumb (its last result kept,
// parent status SO_parent_gone, code SO_ERR_parent_gone), except one of
// option 3, which keeps its last result with that status and code but stays
// associative; the others due now (options 1 to 3, or logged) are evaluated
// first, all of them, each reading its parents' new values, and then keep
// their new results (a failure keeps the last result: parent status
// SO_parent_failed and its code).
// Notes for undo the changes of the states and last results the stage sets
// on `changed` (objects of one part), as one action that puts back these
// fields alone (and each record's versions), which is cheaper than a copy
// of each whole record; each object still counts as changed, with its tag
// event, in the stage's order.
void note_result_changes(const std::vector<SO_parms*>& changed) {
    struct Before {
        tag_t so;
        int created, modified;
        bool dumb;
        int status, code;
        SO_value last;
    };
    std::vector<Before> before;
    before.reserve(changed.size());
    for (const SO_parms* s : changed)
        before.push_back(Before{s->Tag(), s->CreationVersion(), s->ModificationVersion(), s->dumb, s->parent_status,
                                s->error_code, s->last});
    auto kept = std::make_shared<const std::vector<Before>>(std::move(before));
    OM_note_undo_all(std::vector<TRX::OM::Object*>(changed.begin(), changed.end()), [kept] {
        for (const Before& b : *kept) {
            auto* back = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(b.so));
            if (!back) continue;
            back->dumb = b.dumb;
            back->parent_status = b.status;
            back->error_code = b.code;
            back->last = b.last;
            TRX::OM::SetVersions(*back, b.created, b.modified);
        }
    });
}

// The stage's plan of a part: its smart objects in the order the stage
// takes them (each after the smart objects among its parents, else in
// creation order), each with the objects of its parents held
// by pointer where its construction has a quick evaluation (a point offset
// from a point by a smart offset, a point extracted from a point), so
// that evaluating it is a walk along pointers: no tag is looked up and no
// class tested.  Good while no tag names another object than when it was
// made (OM_ask_objects_serial: a smart object made or deleted, undo giving
// an object back, a part opened or closed) and no construction's parents
// were edited in place (SO__note_links_edited).
struct PlanStep {
    SO_parms* s;
    tag_t tag;
    enum Quick { none, point_offset, extract_point } quick = none;
    // The parents' objects when the plan was made.
    tag_t first = 0, second = 0;
    const TRX::CURVE::Point* point = nullptr;  // a plain point parent
    const SO_parms* point_so = nullptr;        // or a smart point's
    const SO_parms* offset_so = nullptr;       // the offset's
};
struct Plan {
    uint64_t objects = ~uint64_t(0), edits = ~uint64_t(0);
    std::vector<PlanStep> steps;
};
std::unordered_map<tag_t, Plan>& so_plans() {
    static auto* plans = new std::unordered_map<tag_t, Plan>;
    return *plans;
}

// The tag of an object parent in slot i (0: none, or a face or edge).
tag_t plan_parent_tag(const SO_parms& s, size_t i) {
    const TRX::FeatureInput* in = input(s, i);
    if (!in || in->kind == TRX::feature_input_face || in->kind == TRX::feature_input_edge) return 0;
    return in->object;
}

// A point parent's object: a plain point or a smart point (false for others).
bool plan_point_parent(tag_t t, PlanStep* step) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if ((step->point = OM_cast<TRX::CURVE::Point>(o))) return true;
    step->point_so = OM_cast<SO_parms>(o);
    return step->point_so && step->point_so->EntityType() == CURVE_point_type;
}

PlanStep plan_step(SO_parms* s) {
    PlanStep step;
    step.s = s;
    step.tag = s->Tag();
    if (s->kind == SO_parms::point_offset && s->parents.size() == 2) {
        step.first = plan_parent_tag(*s, 0);
        step.second = plan_parent_tag(*s, 1);
        if (!step.first || !step.second || !plan_point_parent(step.first, &step)) return step;
        step.offset_so = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(step.second));
        if (step.offset_so && step.offset_so->EntityType() == SO_offset_type) step.quick = PlanStep::point_offset;
    } else if (s->kind == SO_parms::extract_point && s->parents.empty() && s->source) {
        step.first = s->source;
        if (plan_point_parent(step.first, &step)) step.quick = PlanStep::extract_point;
    }
    return step;
}

// The smart objects of `made` (in creation order) ordered so that each
// comes after the smart objects among its parents: a depth-first walk in
// creation order that puts an object's parents first, so that objects
// independent of each other keep their creation order, and one whose
// parents were made earlier stays where it was.  A cycle is left as it
// stands (its evaluation fails with SO_ERR_cycle).
std::vector<SO_parms*> so_parents_first(const std::vector<SO_parms*>& made) {
    std::unordered_map<tag_t, size_t> index;
    index.reserve(made.size());
    for (size_t i = 0; i < made.size(); ++i) index.emplace(made[i]->Tag(), i);
    // 0 not reached, 1 on the walk's path, 2 placed.
    std::vector<unsigned char> state(made.size(), 0);
    std::vector<SO_parms*> out;
    out.reserve(made.size());
    struct Visit {
        size_t at;
        size_t next;  // the next parent slot to look at (the source is slot 0)
    };
    std::vector<Visit> path;
    for (size_t root = 0; root < made.size(); ++root) {
        if (state[root]) continue;
        state[root] = 1;
        path.push_back({root, 0});
        while (!path.empty()) {
            Visit& v = path.back();
            const SO_parms& s = *made[v.at];
            const size_t slots = s.parents.size() + 1;
            tag_t parent = 0;
            while (!parent && v.next < slots) {
                const size_t i = v.next++;
                if (i == 0)
                    parent = s.source;
                else if (s.parents[i - 1].kind != TRX::feature_input_face &&
                         s.parents[i - 1].kind != TRX::feature_input_edge)
                    parent = s.parents[i - 1].object;
                if (!parent) continue;
                const auto found = index.find(parent);
                if (found == index.end() || state[found->second]) {
                    parent = 0;
                    continue;
                }
                state[found->second] = 1;
                path.push_back({found->second, 0});  // `v` is not used past here
            }
            if (parent) continue;
            state[v.at] = 2;
            out.push_back(made[v.at]);
            path.pop_back();
        }
    }
    return out;
}

// The plan of `part` now.
const Plan& so_plan(tag_t part) {
    Plan& plan = so_plans()[part];
    const uint64_t objects = OM_ask_objects_serial();
    if (plan.objects == objects && plan.edits == g_links_edits) return plan;
    plan.steps.clear();
    std::vector<SO_parms*> made;
    for (tag_t t : OM_ask_part_objects_of_class(part, SO_parms::ThisClassId()))
        if (auto* so = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(t))) made.push_back(so);
    for (SO_parms* so : so_parents_first(made)) plan.steps.push_back(plan_step(so));
    plan.objects = objects;
    plan.edits = g_links_edits;
    return plan;
}

// The step's construction evaluated from the parents it holds, as
// SO_evaluate evaluates it (the same reads, in the same order, the same
// failures), into `out` (left as it was on a failure): a point, the rest of
// the value as a fresh one has it.
void plan_evaluate(const PlanStep& step, SO_value* out) {
    const SoEvaluating evaluating(*step.s);
    double p[3];
    if (step.point)
        std::memcpy(p, step.point->xyz, sizeof p);
    else
        std::memcpy(p, so_value_ref(*step.point_so).point, sizeof p);
    if (step.quick == PlanStep::point_offset) {
        const SO_value& w = so_value_ref(*step.offset_so);
        for (int k = 0; k < 3; ++k) p[k] += w.vector[k];
    }
    check_finite(p, 3);
    static const SO_value fresh;
    if (out->kind != SO_result_point || !out->curve.IsNull() || out->number != 0 ||
        std::memcmp(out->vector, fresh.vector, sizeof fresh.vector) != 0 ||
        std::memcmp(out->y, fresh.y, sizeof fresh.y) != 0) {
        *out = SO_value();
        out->kind = SO_result_point;
    }
    std::memcpy(out->point, p, sizeof p);
}

// What an object due in a pass comes to where it differs from its result
// and states.
struct SoStageOutcome {
    SO_parms* s;
    tag_t tag;
    bool dumb;
    int status;
    int code;
};
// The stage's working lists, kept from one update to the next so that their
// memory is not asked for again each time; a stage that runs within
// another's (a routine told of a change updates) finds them taken and makes
// its own.
struct SoStageLists {
    std::vector<PlanStep> all;
    std::vector<SoStageOutcome> outcomes;
};
SoStageLists& so_spare_lists() {
    static auto* lists = new SoStageLists;
    return *lists;
}

void so_update_stage() {
    // The loaded parts that hold smart objects, in load order (the rest
    // have nothing to evaluate).
    const std::vector<tag_t> parts = PART__loaded_parts_holding({SO_parms::ThisClassId()});
    if (so_plans().size() > parts.size()) {  // plans of parts no longer loaded, or holding none, go
        std::unordered_map<tag_t, Plan> kept;
        for (tag_t part : parts) kept[part] = std::move(so_plans()[part]);
        so_plans() = std::move(kept);
    }
    SoStageLists lists;
    std::swap(lists, so_spare_lists());
    struct GiveBack {
        SoStageLists& lists;
        ~GiveBack() {
            lists.all.clear();
            lists.outcomes.clear();
            std::swap(lists, so_spare_lists());
        }
    } give_back{lists};
    std::vector<PlanStep>& all = lists.all;
    all.clear();
    std::vector<size_t> part_ends;  // where each part's objects end in `all`
    for (tag_t part : parts) {
        const Plan& plan = so_plan(part);
        all.insert(all.end(), plan.steps.begin(), plan.steps.end());
        part_ends.push_back(all.size());
    }
    // The plans' pointers hold while no tag names another object and no
    // construction is edited.
    const uint64_t objects = OM_ask_objects_serial(), edits = g_links_edits;
    // What each object due now comes to where it differs from its result
    // and states (compared as it is evaluated, while the record is at hand):
    // its result of this pass is its `cache` (stage_pass), a failure or a
    // parent gone keeps its last result.
    using Outcome = SoStageOutcome;
    std::vector<Outcome>& outcomes = lists.outcomes;
    outcomes.clear();
    outcomes.reserve(all.size());
    std::vector<size_t> outcome_ends;
    const uint64_t pass = g_stage_pass = ++g_stage_passes;
    struct Reset {
        ~Reset() { g_stage_pass = 0; }
    } reset;
    size_t at = 0;
    bool diverged = false;  // a result of this pass differs from what reads outside it see
    for (size_t end : part_ends) {
        for (; at < end; ++at) {
            const PlanStep& step = all[at];
            SO_parms* s = step.s;
            const bool planned = objects == OM_ask_objects_serial() && edits == g_links_edits;
            if (!planned && TAG_ask_pointer_of_tag(step.tag) != s) continue;
            if (s->dumb) continue;
            const bool quick = planned && step.quick != PlanStep::none;
            if (!quick && !parents_there(*s)) {
                const bool dumb = s->update != SO_update_tolerant;
                if (dumb || s->parent_status != SO_parent_gone || s->error_code != SO_ERR_parent_gone)
                    outcomes.push_back({s, step.tag, dumb, SO_parent_gone, SO_ERR_parent_gone});
                continue;
            }
            if (s->update == SO_update_dont_update && !UPDATE_is_entity_logged(step.tag)) continue;
            try {
                // A result a read evaluated since the last change (the
                // replay's last reads) is this pass's, while every result of
                // the pass so far is what reads outside it see: a later one
                // may read a parent that this pass moves.
                bool same;
                if (diverged || !cache_good(*s)) {
                    if (quick)
                        plan_evaluate(step, &s->cache);
                    else
                        s->cache = SO_evaluate(*s);
                    same = SO_same_value(s->cache, s->last);
                    if (s->update != SO_update_within_modeling && !same) diverged = true;
                } else {
                    same = SO_same_value(s->cache, s->last);
                }
                s->stage_pass = pass;
                if (!same || s->parent_status != SO_parents_ok || s->error_code != 0)
                    outcomes.push_back({s, step.tag, false, SO_parents_ok, 0});
            } catch (const TRX::Error::Exception& e) {
                if (s->parent_status != SO_parent_failed || s->error_code != e.askCode())
                    outcomes.push_back({s, step.tag, false, SO_parent_failed, e.askCode()});
            }
        }
        outcome_ends.push_back(outcomes.size());
    }
    g_stage_pass = 0;
    // Each part's changes noted at once, then made.
    size_t from = 0;
    std::vector<SO_parms*> changed;
    for (size_t end : outcome_ends) {
        if (from == end) continue;
        changed.clear();
        for (size_t i = from; i < end; ++i) changed.push_back(outcomes[i].s);
        const uint64_t noted = OM_ask_objects_serial();
        note_result_changes(changed);
        const bool kept = noted == OM_ask_objects_serial();
        for (; from < end; ++from) {
            const Outcome& o = outcomes[from];
            SO_parms* s = o.s;
            if (!kept && TAG_ask_pointer_of_tag(o.tag) != s) continue;  // a routine told of the change took it away
            s->dumb = o.dumb;
            s->parent_status = o.status;
            s->error_code = o.code;
            if (o.status == SO_parents_ok) s->last = s->cache;
        }
    }
    // What this pass evaluated is what a read evaluates now (the parents of
    // each read the same values), so the next reads need not walk the chains
    // again while nothing changes: its results stay the cached values of the
    // objects it evaluated (an object taken away meanwhile is out of reach,
    // and one given back by undo comes with another change count).
    g_so_done_pass = pass;
    g_so_done_changes = OM_ask_change_count();
    g_so_done_reading = FEAT_ask_reading_serial();
}

const bool so_stage = [] {
    UPDATE_register_stage("smart objects", UPDATE_stage_model + 10, so_update_stage);
    return true;
}();
}  // namespace

// --- Temporary display -------------------------------------------------------------------

namespace {
void so_draw(tag_t so, tag_t as, int vseq, int color, int marker) {
    const SO_value v = SO_ask_value(so);
    DSS_item_s item;
    item.object = as;
    item.color = color;
    if (v.kind == SO_result_point || v.kind == SO_result_number) {
        item.kind = DSS_item_markers;
        item.marker = marker >= 1 && marker <= 114 ? marker : 1;
        item.points.assign(v.point, v.point + 3);
    } else if (v.kind == SO_result_curve) {
        KN::sample(v.curve, DISPLAY_ask_curve_tol(), &item.points);
    } else {
        item.kind = DSS_item_polyline;
        item.points.assign(v.point, v.point + 3);
        for (int k = 0; k < 3; ++k) item.points.push_back(v.point[k] + v.vector[k]);
    }
    DSS_LIST_add_temporary(vseq, item);
}
}  // namespace

void SO_temp_display(tag_t so, int vseq, int color, int marker) { so_draw(so, so, vseq, color, marker); }
void SO_temp_display_delete(tag_t so, int vseq) {
    SO_ask_parms(so);
    DSS_LIST_remove_temporary(vseq, so);
}
void SO_temp_display_parents(tag_t so, int vseq, int color, int marker) {
    SO_ask_parms(so);
    for (tag_t p : SO_ask_parents(so, false)) {
        if (SO_is_subclass(p)) {
            // A scalar has no place to be drawn at.
            if (SO_ask_value(p).kind != SO_result_number) so_draw(p, so, vseq, color, marker);
        } else if (auto* pt = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(p))) {
            DSS_item_s item;
            item.kind = DSS_item_markers;
            item.object = so;
            item.color = color;
            item.marker = marker >= 1 && marker <= 114 ? marker : 1;
            item.points.assign(pt->xyz, pt->xyz + 3);
            DSS_LIST_add_temporary(vseq, item);
        } else if (CURVE_has_kernel_curve(p)) {
            DSS_item_s item;
            item.object = so;
            item.color = color;
            KN::sample(CURVE_ask_kernel_curve(p), DISPLAY_ask_curve_tol(), &item.points);
            DSS_LIST_add_temporary(vseq, item);
        }
    }
}
void SO_temp_display_parents_delete(tag_t so, int vseq) { SO_temp_display_delete(so, vseq); }
