// Associative lines and arcs: the recipe, its solution in a plane, and the
// LINE and ARC feature kinds whose output is the curve.
#include "host/curve/line_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/topology.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/sketch/sketch.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr double kLineArcDefaultLength = 100.0;  // a line whose end no constraint or limit fixes

// The recipe as a feature keeps it: objects as positions in the feature's
// inputs (-1 none).  Immutable.
struct LineArcData : TRX::FeatureData {
    struct Constraint {
        int kind = 0, role = 0, solve_role = 0, input = -1, help_type = 0;
        double value = 0;
        std::string text;
        double help_point[3] = {0, 0, 0};
        double tangent_point[3] = {0, 0, 0};
        bool flag = false, on_support = false;
    };
    struct Limit {
        int kind = ABC_limit_value, input = -1;
        double value = 0, parameter = 0;
        std::string text;
    };
    int curve_type = 0, arc_subtype = 2;
    std::vector<Constraint> constraints;
    Limit start, end;
    bool associative = true;
    int support_input = -1;
    unsigned char plane_flag = 0;
    bool plane_mode = false;
};

void line_arc_put3(PART_STORE::Writer& out, const double v[3]) {
    for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void line_arc_get3(PART_STORE::Reader& in, double v[3]) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}
void line_arc_put_limit(PART_STORE::Writer& out, const LineArcData::Limit& l) {
    out.PutI32(l.kind);
    out.PutI32(l.input);
    out.PutF64(l.value);
    out.PutF64(l.parameter);
    out.PutString(l.text);
}
LineArcData::Limit line_arc_get_limit(PART_STORE::Reader& in) {
    LineArcData::Limit l;
    l.kind = in.GetI32();
    l.input = in.GetI32();
    l.value = in.GetF64();
    l.parameter = in.GetF64();
    l.text = in.GetString();
    return l;
}

// Version 1: curve type, arc subtype, the constraints, the limits, the
// plane settings.
void line_arc_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const LineArcData&>(data);
    out.PutI32(d.curve_type);
    out.PutI32(d.arc_subtype);
    out.PutI32(static_cast<int32_t>(d.constraints.size()));
    for (const LineArcData::Constraint& c : d.constraints) {
        out.PutI32(c.kind);
        out.PutI32(c.role);
        out.PutI32(c.solve_role);
        out.PutI32(c.input);
        out.PutI32(c.help_type);
        out.PutF64(c.value);
        out.PutString(c.text);
        line_arc_put3(out, c.help_point);
        line_arc_put3(out, c.tangent_point);
        out.PutBool(c.flag);
        out.PutBool(c.on_support);
    }
    line_arc_put_limit(out, d.start);
    line_arc_put_limit(out, d.end);
    out.PutBool(d.associative);
    out.PutI32(d.support_input);
    out.PutI32(d.plane_flag);
    out.PutBool(d.plane_mode);
}
TRX::FeatureDataPtr line_arc_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<LineArcData>();
    d->curve_type = in.GetI32();
    d->arc_subtype = in.GetI32();
    const int n = in.GetI32();
    if (n < 0 || n > 64) return nullptr;
    for (int i = 0; i < n; ++i) {
        LineArcData::Constraint c;
        c.kind = in.GetI32();
        c.role = in.GetI32();
        c.solve_role = in.GetI32();
        c.input = in.GetI32();
        c.help_type = in.GetI32();
        c.value = in.GetF64();
        c.text = in.GetString();
        line_arc_get3(in, c.help_point);
        line_arc_get3(in, c.tangent_point);
        c.flag = in.GetBool();
        c.on_support = in.GetBool();
        d->constraints.push_back(c);
    }
    d->start = line_arc_get_limit(in);
    d->end = line_arc_get_limit(in);
    d->associative = in.GetBool();
    d->support_input = in.GetI32();
    d->plane_flag = static_cast<unsigned char>(in.GetI32());
    d->plane_mode = in.GetBool();
    return d;
}

int line_arc_add_input(std::vector<TRX::FeatureInput>* inputs, std::vector<tag_t>* objects, tag_t object) {
    if (!object) return -1;
    for (size_t i = 0; i < objects->size(); ++i)
        if ((*objects)[i] == object) return static_cast<int>(i);
    inputs->push_back(CURVE_feature_input(object));
    objects->push_back(object);
    return static_cast<int>(objects->size() - 1);
}

// The recipe as feature data with its inputs.
std::shared_ptr<LineArcData> line_arc_data_of(const CURVE_ABC_create_data_s& r, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<LineArcData>();
    std::vector<tag_t> objects;
    d->curve_type = r.curve_type;
    d->arc_subtype = r.arc_subtype;
    for (const ABC_constraint_s& c : r.constraints) {
        LineArcData::Constraint k;
        k.kind = c.kind;
        k.role = c.role;
        k.solve_role = c.solve_role;
        k.input = line_arc_add_input(inputs, &objects, c.object);
        k.help_type = c.help_type;
        k.value = c.value;
        k.text = c.text;
        std::memcpy(k.help_point, c.help_point, sizeof k.help_point);
        std::memcpy(k.tangent_point, c.tangent_point, sizeof k.tangent_point);
        k.flag = c.flag;
        k.on_support = c.on_support;
        d->constraints.push_back(k);
    }
    auto limit = [&](const ABC_limit_s& l) {
        LineArcData::Limit k;
        k.kind = l.kind;
        k.value = l.value;
        k.text = l.text;
        k.parameter = l.parameter;
        k.input = line_arc_add_input(inputs, &objects, l.object);
        return k;
    };
    d->start = limit(r.start_limit);
    d->end = limit(r.end_limit);
    d->associative = r.associative;
    d->support_input = line_arc_add_input(inputs, &objects, r.support_plane);
    d->plane_flag = r.plane_flag;
    d->plane_mode = r.plane_mode;
    return d;
}

const LineArcData* line_arc_data(const FEAT_record& f) { return dynamic_cast<const LineArcData*>(f.data.get()); }

bool line_arc_point(tag_t object, double xyz[3]) { return object && SO_ask_point(object, xyz); }

// A plane frame from its origin and normal, X along `x_hint` where it can.
KN::Frame line_arc_frame(const double origin[3], const double normal[3], const double x_hint[3]) {
    KN::Frame f{};
    double n = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    for (int i = 0; i < 3; ++i) {
        f.origin[i] = origin[i];
        f.z[i] = normal[i] / n;
    }
    double x[3] = {x_hint[0], x_hint[1], x_hint[2]};
    double d = x[0] * f.z[0] + x[1] * f.z[1] + x[2] * f.z[2];
    for (int i = 0; i < 3; ++i) x[i] -= d * f.z[i];
    double lx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (lx < 1e-9) {
        const double alt[3] = {std::fabs(f.z[0]) < 0.9 ? 1.0 : 0.0, std::fabs(f.z[0]) < 0.9 ? 0.0 : 1.0, 0.0};
        d = alt[0] * f.z[0] + alt[1] * f.z[1] + alt[2] * f.z[2];
        for (int i = 0; i < 3; ++i) x[i] = alt[i] - d * f.z[i];
        lx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    }
    for (int i = 0; i < 3; ++i) f.x[i] = x[i] / lx;
    f.y[0] = f.z[1] * f.x[2] - f.z[2] * f.x[1];
    f.y[1] = f.z[2] * f.x[0] - f.z[0] * f.x[2];
    f.y[2] = f.z[0] * f.x[1] - f.z[1] * f.x[0];
    return f;
}

// The plane of a planar face now; false for any other object.
bool line_arc_face_plane(tag_t face, KN::Frame* plane) {
    if (DATUM_ask_plane_frame(face, plane)) return true;  // a datum plane carries the curve as a face would
    TOPO_entity e;
    if (!face || !OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) || !TOPO_ask_face(face, &e)) return false;
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    if (s.kind != KN::surface_plane) return false;
    const double x[3] = {1, 0, 0};
    double n[3] = {s.direction[0], s.direction[1], s.direction[2]};
    *plane = line_arc_frame(s.point, n, x);
    return true;
}

// The point on `object` at a normalised parameter.
bool line_arc_point_at(tag_t object, double parameter, double xyz[3]) {
    if (!CURVE_has_kernel_curve(object)) return false;
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, r.start + (r.end - r.start) * parameter, 0, xyz);
    return true;
}

double line_arc_dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Where the whole line or circle of `g` meets the limit's object nearest
// `near`; false when they do not meet.
bool line_arc_limit_point(const KN::PlanarLineArc& g, const ABC_limit_s& l, const double near[3], double out[3]) {
    if (!CURVE_has_kernel_curve(l.object)) return false;
    KN::Curve whole;
    if (g.arc) {
        whole = KN::make_circle_arc(g.frame, g.radius, 0, 2 * M_PI);
    } else {
        double d[3], a[3], b[3];
        const double len = line_arc_dist(g.start, g.end);
        for (int i = 0; i < 3; ++i) d[i] = (g.end[i] - g.start[i]) / len;
        const double reach = 1e6;
        for (int i = 0; i < 3; ++i) {
            a[i] = g.start[i] - reach * d[i];
            b[i] = g.start[i] + reach * d[i];
        }
        whole = KN::make_line(a, b);
    }
    double target[3] = {near[0], near[1], near[2]};
    line_arc_point_at(l.object, l.parameter, target);
    bool found = false;
    double best = 0;
    for (const KN::Intersection& x : KN::intersect(whole, CURVE_ask_kernel_curve(l.object))) {
        const double dd = line_arc_dist(x.point, target);
        if (!found || dd < best) {
            best = dd;
            std::memcpy(out, x.point, 3 * sizeof(double));
            found = true;
        }
    }
    return found;
}

// The angle of a point on the arc from its start, in (0, 2 pi].
double line_arc_angle(const KN::PlanarLineArc& g, const double p[3]) {
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = p[i] - g.frame.origin[i];
    const double x = v[0] * g.frame.x[0] + v[1] * g.frame.x[1] + v[2] * g.frame.x[2];
    const double y = v[0] * g.frame.y[0] + v[1] * g.frame.y[1] + v[2] * g.frame.y[2];
    double a = std::atan2(y, x);
    if (a < 0) a += 2 * M_PI;
    return a;
}

// Applies the limits to a solution.  Lines: a limit by value is the
// distance along the line from its solved start; arcs: the angle in
// degrees from its solved start.  A limit by object moves that end to the
// meeting nearest the limit's point.
void line_arc_limits(const CURVE_ABC_create_data_s& r, KN::PlanarLineArc* g) {
    for (const ABC_limit_s* l : {&r.start_limit, &r.end_limit})
        if ((l->kind == ABC_limit_value && !std::isfinite(l->value)) ||
            (l->kind == ABC_limit_object && !std::isfinite(l->parameter)))
            ERROR_raise("curve", __LINE__, KN_ERR_bad_parameter, "a limit not finite");
    if (!g->arc) {
        double d[3];
        const double len = line_arc_dist(g->start, g->end);
        for (int i = 0; i < 3; ++i) d[i] = (g->end[i] - g->start[i]) / len;
        double s[3], e[3];
        std::memcpy(s, g->start, sizeof s);
        std::memcpy(e, g->end, sizeof e);
        if (g->free_end && r.end_limit.kind != ABC_limit_value)
            for (int i = 0; i < 3; ++i) e[i] = g->start[i] + kLineArcDefaultLength * d[i];
        if (r.start_limit.kind == ABC_limit_value)
            for (int i = 0; i < 3; ++i) s[i] = g->start[i] + r.start_limit.value * d[i];
        if (r.end_limit.kind == ABC_limit_value)
            for (int i = 0; i < 3; ++i) e[i] = g->start[i] + r.end_limit.value * d[i];
        KN::PlanarLineArc base = *g;
        if (r.start_limit.kind == ABC_limit_object && !line_arc_limit_point(base, r.start_limit, s, s))
            ERROR_raise("curve", __LINE__, ABC_ERR_no_solution, "the start limit does not meet the line");
        if (r.end_limit.kind == ABC_limit_object && !line_arc_limit_point(base, r.end_limit, e, e))
            ERROR_raise("curve", __LINE__, ABC_ERR_no_solution, "the end limit does not meet the line");
        std::memcpy(g->start, s, sizeof s);
        std::memcpy(g->end, e, sizeof e);
        if (line_arc_dist(s, e) <= KN_distance_tolerance)
            ERROR_raise("curve", __LINE__, ABC_ERR_no_solution, "the limits leave no line");
        return;
    }
    double a0 = 0, a1 = g->sweep;
    if (r.start_limit.kind == ABC_limit_value) a0 = r.start_limit.value * M_PI / 180.0;
    if (r.end_limit.kind == ABC_limit_value) a1 = r.end_limit.value * M_PI / 180.0;
    double p[3];
    if (r.start_limit.kind == ABC_limit_object) {
        if (!line_arc_limit_point(*g, r.start_limit, g->start, p))
            ERROR_raise("curve", __LINE__, ABC_ERR_no_solution, "the start limit does not meet the arc");
        a0 = line_arc_angle(*g, p);
    }
    if (r.end_limit.kind == ABC_limit_object) {
        if (!line_arc_limit_point(*g, r.end_limit, g->end, p))
            ERROR_raise("curve", __LINE__, ABC_ERR_no_solution, "the end limit does not meet the arc");
        a1 = line_arc_angle(*g, p);
    }
    if (!(a1 > a0) || a1 - a0 > 2 * M_PI + 1e-12 || !std::isfinite(a0) || !std::isfinite(a1))
        ERROR_raise("curve", __LINE__, ABC_ERR_no_solution, "the limits leave no arc");
    // The frame turned so that the arc starts at angle 0.
    const double c = std::cos(a0), s = std::sin(a0);
    KN::Frame f = g->frame;
    for (int i = 0; i < 3; ++i) {
        f.x[i] = c * g->frame.x[i] + s * g->frame.y[i];
        f.y[i] = -s * g->frame.x[i] + c * g->frame.y[i];
    }
    g->frame = f;
    g->sweep = a1 - a0;
    for (int i = 0; i < 3; ++i) {
        g->start[i] = f.origin[i] + g->radius * f.x[i];
        g->end[i] = f.origin[i] + g->radius * (std::cos(g->sweep) * f.x[i] + std::sin(g->sweep) * f.y[i]);
    }
}

// The kernel's constraints of a recipe.
std::vector<KN::PlanarConstraint> line_arc_planar(const CURVE_ABC_create_data_s& r) {
    std::vector<KN::PlanarConstraint> out;
    std::vector<tag_t> tangents;
    for (const ABC_constraint_s& c : r.constraints) {
        KN::PlanarConstraint k;
        k.role = c.solve_role;  // as the record gave it (`role` may be renumbered for the host)
        k.value = c.value;
        if (c.help_type == ABC_help_point || c.help_type == ABC_help_tangent) {
            k.has_help = true;
            std::memcpy(k.help, c.help_type == ABC_help_tangent ? c.tangent_point : c.help_point, sizeof k.help);
        }
        switch (c.kind) {
            case ABC_kind_point: {
                // The end point a tangent also fixes is the tangent's own business.
                if (std::find(tangents.begin(), tangents.end(), c.object) != tangents.end()) continue;
                if (!line_arc_point(c.object, k.arg.point)) {
                    // An extracted point whose source went is an input gone.
                    const bool gone = !TAG_ask_pointer_of_tag(c.object) ||
                                      OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(c.object));
                    ERROR_raise("curve", __LINE__, gone ? FEAT_ERR_bad_input : KN_ERR_not_this_kind,
                                "constraint object %u is no point", c.object);
                }
                k.kind = KN::planar_through;
                break;
            }
            case ABC_kind_tangent:
            case ABC_kind_angle:
                if (!c.object || !CURVE_has_kernel_curve(c.object))
                    ERROR_raise("curve", __LINE__, KN_ERR_not_this_kind, "constraint object %u is no curve", c.object);
                k.arg.curve = CURVE_ask_kernel_curve(c.object);
                k.kind = c.kind == ABC_kind_tangent ? KN::planar_tangent : KN::planar_angle;
                if (c.kind == ABC_kind_tangent) tangents.push_back(c.object);
                break;
            case ABC_kind_along_x:
            case ABC_kind_along_y:
            case ABC_kind_along_z: {
                double origin[3];
                if (!SO_ask_direction(c.object, origin, k.dir)) {
                    // No direction object: the axis of the work coordinate system.
                    double rows[9];
                    WCS_ask_frame(origin, rows);
                    std::memcpy(k.dir, rows + 3 * (c.kind - ABC_kind_along_x), sizeof k.dir);
                }
                k.kind = KN::planar_direction;
                break;
            }
            case ABC_kind_radius: k.kind = KN::planar_radius; break;
            default: continue;  // kept, solves as nothing
        }
        out.push_back(k);
    }
    return out;
}

void line_arc_args(const CURVE_ABC_create_data_s& r, std::vector<KN::PlanarArg>* args, double first[3], bool* has_first) {
    for (const ABC_constraint_s& c : r.constraints) {
        KN::PlanarArg a{KN::Curve(), {0, 0, 0}};
        if (line_arc_point(c.object, a.point)) {
            if (!*has_first) std::memcpy(first, a.point, 3 * sizeof(double));
            *has_first = true;
            args->push_back(a);
        } else if (c.object && CURVE_has_kernel_curve(c.object)) {
            a.curve = CURVE_ask_kernel_curve(c.object);
            if (!*has_first) {
                const KN::Range rg = KN::ask_range(a.curve);
                KN::evaluate(a.curve, rg.start, 0, first);
                *has_first = true;
            }
            args->push_back(a);
        }
    }
}

const char* line_arc_kind_name(int curve_type) { return curve_type == 1 ? "ARC" : "LINE"; }

// The recipe of a feature with its objects as named now.
CURVE_ABC_create_data_s line_arc_recipe(const FEAT_record& f) {
    CURVE_ABC_create_data_s r;
    ABC_get_recipe_from_parms(f, &r, nullptr, nullptr);
    return r;
}

// An arc's matrix (rows X, Y, Z of its frame) and its data in it (start
// and end angle, centre in the matrix's coordinates, radius).
void line_arc_arc_data(const KN::PlanarLineArc& g, double values[9], double data[6]) {
    std::memcpy(values, g.frame.x, sizeof g.frame.x);
    std::memcpy(values + 3, g.frame.y, sizeof g.frame.y);
    std::memcpy(values + 6, g.frame.z, sizeof g.frame.z);
    data[0] = 0;
    data[1] = g.sweep;
    for (int i = 0; i < 3; ++i)
        data[2 + i] = values[3 * i] * g.frame.origin[0] + values[3 * i + 1] * g.frame.origin[1] +
                      values[3 * i + 2] * g.frame.origin[2];
    data[5] = g.radius;
}

// Gives the feature's output curve the geometry of a solved recipe.
void line_arc_give(tag_t output, const KN::PlanarLineArc& g) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(output);
    if (OM_cast<TRX::CURVE::Line>(o)) {
        if (g.arc) ERROR_raise("curve", __LINE__, ABC_ERR_not_abc_feature, "the output is a line");
        LINE_set_end_points(output, g.start, g.end);
        return;
    }
    auto* a = OM_cast<TRX::CURVE::Arc>(o);
    if (!a || !g.arc) ERROR_raise("curve", __LINE__, ABC_ERR_not_abc_feature, "the output is no arc");
    auto* m = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(a->matrix));
    if (!m) ERROR_raise("curve", __LINE__, ABC_ERR_not_abc_feature, "the arc has no matrix");
    double values[9], data[6];
    line_arc_arc_data(g, values, data);
    if (std::memcmp(values, m->m, sizeof values) != 0) {
        OM_note_modify(m);
        std::memcpy(m->m, values, sizeof values);
    }
    ARC_set_data(output, data);
}

// A new output curve of a solution in `part`.
tag_t line_arc_make(tag_t part, const KN::PlanarLineArc& g) {
    if (!g.arc) {
        const double coords[6] = {g.start[0], g.start[1], g.start[2], g.end[0], g.end[1], g.end[2]};
        return ES_create_line_in_part(part, coords);
    }
    double values[9], data[6];
    line_arc_arc_data(g, values, data);
    return ES_create_arc(data, ES_create_matrix_in_part(part, values, 3));
}

// The kind's solve: the recipe again, its output given the solution.  A
// feature that is not associative keeps the curve it was made (or last
// edited) with.
void line_arc_solve(FEAT_record& f) {
    if (const LineArcData* d = line_arc_data(f); d && !d->associative) return;
    CURVE_ABC_create_data_s r = line_arc_recipe(f);
    if (const int rc = ABC_get_solved_geom(&r)) ERROR_raise("curve", __LINE__, rc, "%s", FREC_ask_proper_name(f).c_str());
    line_arc_give(f.body, r.geometry);
}

// What the solution reads: the data, and each input as it is now (not
// for a feature that is not associative: it does not follow them).
std::string line_arc_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    if (f.data) line_arc_write(*f.data, w);
    if (const LineArcData* d = line_arc_data(f); !d || !d->associative) return w.Bytes();
    CURVE_put_input_states(f, w);
    double origin[3], rows[9];
    WCS_ask_frame(origin, rows);
    for (double v : rows) w.PutF64(v);
    return w.Bytes();
}

// The points the recipe extracted from the caller's points (its inputs)
// go with the feature, unless another feature still reads them.
void line_arc_erase(FEAT_record& f) {
    std::vector<tag_t> gone;
    for (const TRX::FeatureInput& in : f.inputs) {
        const auto* p = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(in.object));
        if (!p || p->kind != TRX::SO_parms::extract_point) continue;
        if (std::find(gone.begin(), gone.end(), in.object) != gone.end()) continue;
        bool shared = false;
        for (const FEAT_record* g : FEAT_ask_features(f.OwningPart()))
            for (const TRX::FeatureInput& other : g->inputs) shared = shared || (g != &f && other.object == in.object);
        if (!shared) gone.push_back(in.object);
    }
    for (tag_t t : gone) OM_delete_object(t);
}

const bool line_arc_registered = [] {
    for (const char* type : {"LINE", "ARC"}) {
        FeatureKind k;
        k.type = type;
        k.data_version = 1;
        k.output = feature_output_curve;
        k.write = line_arc_write;
        k.read = line_arc_read;
        k.solve = line_arc_solve;
        k.fingerprint = line_arc_fingerprint;
        k.erase = line_arc_erase;
        FEAT_register_kind(k);
    }
    return true;
}();

}  // namespace

// The input naming `object`: a face or edge by its name in its body, a
// feature as a feature, anything else as itself.
TRX::FeatureInput CURVE_feature_input(tag_t object) { return FEAT_input_of_object(object); }

tag_t CURVE_object_of_input(const TRX::FeatureInput& in) { return FEAT_object_of_input(in); }

std::vector<tag_t> CURVE_expand_input(tag_t object) {
    std::vector<tag_t> out;
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return out;
    double p[3];
    if (const SKET_sketch* s = OM_cast<SKET_sketch>(o)) {
        for (tag_t m : s->members)
            if (std::find(s->references.begin(), s->references.end(), m) == s->references.end() &&
                TAG_ask_pointer_of_tag(m) && (SO_ask_point(m, p) || CURVE_has_kernel_curve(m)))
                out.push_back(m);
    } else if (const FEAT_record* f = OM_cast<FEAT_record>(o)) {
        const FeatureKind* k = FEAT_find_kind(f->type);
        if (!k || k->output != feature_output_curve) return out;
        std::vector<tag_t> outs;
        if (f->body) outs.push_back(f->body);
        outs.insert(outs.end(), f->pieces.begin(), f->pieces.end());
        for (tag_t t : outs)
            if (t != object && !OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(t)))
                for (tag_t m : CURVE_expand_input(t)) out.push_back(m);
    } else if (SO_ask_point(object, p) || CURVE_has_kernel_curve(object)) {
        out.push_back(object);
    }
    return out;
}

void CURVE_put_input_states(const FEAT_record& f, PART_STORE::Writer& w) {
    char buf[160];
    auto put3 = [&](char what, const double* v) {
        std::snprintf(buf, sizeof buf, "%c%.17g,%.17g,%.17g", what, v[0], v[1], v[2]);
        w.PutString(buf);
    };
    for (const TRX::FeatureInput& in : f.inputs) {
        const tag_t t = CURVE_object_of_input(in);
        TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        double p[3], q[3];
        KN::Frame frame;
        if (!o) {
            w.PutString("gone");
        } else if (SO_ask_point(t, p)) {
            put3('p', p);
        } else if (OM_cast<TRX::SO_parms>(o) && !SO_ask_direction(t, q, p)) {
            w.PutString("source gone");
        } else if (SO_ask_direction(t, q, p)) {
            put3('d', p);
        } else if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge ||
                   OM_cast<TRX::SolidBody>(o)) {
            const TRX::SolidBody* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(in.object));
            w.PutI64(b ? static_cast<int64_t>(b->shape.Id()) : 0);
        } else if (OM_cast<TRX::DatumPlane>(o) && DATUM_ask_plane_frame(t, &frame)) {
            put3('o', frame.origin);
            put3('n', frame.z);
        } else if (OM_cast<TRX::DatumAxis>(o) && DATUM_ask_axis(t, p, q)) {
            put3('a', p);
            put3('u', q);
        } else if (CURVE_has_kernel_curve(t)) {
            w.PutI64(static_cast<int64_t>(CURVE_ask_kernel_curve(t).Id()));
        } else if (OM_cast<SKET_sketch>(o) || OM_cast<FEAT_record>(o)) {
            // A sketch or curve feature: what it stands for now.
            w.PutI64(t);
            for (tag_t m : CURVE_expand_input(t)) {
                if (SO_ask_point(m, p))
                    put3('p', p);
                else
                    w.PutI64(static_cast<int64_t>(CURVE_ask_kernel_curve(m).Id()));
            }
        } else {
            w.PutI64(t);
        }
    }
}

void ABC_init_recipe_data(CURVE_ABC_create_data_s* recipe) { *recipe = CURVE_ABC_create_data_s(); }

void ABC_common_init_recipe_data(CURVE_ABC_create_data_s* recipe) {
    recipe->start_limit = ABC_limit_s();
    recipe->end_limit = ABC_limit_s();
    recipe->end_limit.kind = ABC_limit_none;
    recipe->associative = true;
}

void ABC_init_constraint(ABC_constraint_s* constraint) { *constraint = ABC_constraint_s(); }

void ABC_convert_real_2_string(double value, std::string* text) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    *text = buf;
}

bool ABC_point_param(tag_t object, bool normalised, const double point[3], double* parameter) {
    if (!CURVE_has_kernel_curve(object)) return false;
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    const KN::Range r = KN::ask_range(c);
    const double t = KN::closest_point(c, point).parameter;
    *parameter = normalised && r.end != r.start ? (t - r.start) / (r.end - r.start) : t;
    return true;
}

bool ABC_process_presel_face_for_support_plane(CURVE_ABC_create_data_s* recipe, tag_t face) {
    KN::Frame plane;
    if (!line_arc_face_plane(face, &plane)) return false;
    recipe->support_plane = face;
    recipe->plane = plane;
    recipe->has_plane = true;
    return true;
}

int ABC_infer_plane(CURVE_ABC_create_data_s* recipe, int, int) {
    try {
        std::vector<KN::PlanarArg> args;
        double first[3] = {0, 0, 0};
        bool has_first = false;
        line_arc_args(*recipe, &args, first, &has_first);
        double origin[3], rows[9];
        WCS_ask_frame(origin, rows);
        KN::Frame plane;
        const double hint[3] = {first[0] + rows[3], first[1] + rows[4], first[2] + rows[5]};
        if (args.size() >= 2 && KN::common_plane(args, hint, &plane)) {
            // The normal on the side of the work coordinate system's Z.
            if (plane.z[0] * rows[6] + plane.z[1] * rows[7] + plane.z[2] * rows[8] < 0)
                for (int i = 0; i < 3; ++i) {
                    plane.z[i] = -plane.z[i];
                    plane.y[i] = -plane.y[i];
                }
            recipe->plane = plane;
        } else {
            recipe->plane = line_arc_frame(has_first ? first : origin, rows + 6, rows);
        }
        recipe->has_plane = true;
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int ABC_get_solved_geom(CURVE_ABC_create_data_s* recipe) {
    try {
        if (!recipe->has_plane) {
            if (recipe->support_plane) {
                if (!ABC_process_presel_face_for_support_plane(recipe, recipe->support_plane)) return ABC_ERR_bad_support;
            } else if (const int rc = ABC_infer_plane(recipe, 0, 0)) {
                return rc;
            }
        }
        const std::vector<KN::PlanarConstraint> cs = line_arc_planar(*recipe);
        KN::PlanarLineArc g = KN::solve_line_arc(recipe->plane, recipe->curve_type == 1, recipe->arc_subtype == 1, cs);
        line_arc_limits(*recipe, &g);
        recipe->geometry = g;
        recipe->solved = true;
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int ABC_create_curve_and_frec(CURVE_ABC_create_data_s* recipe, tag_t part, int, void*, void*, tag_t* feature) {
    if (!recipe->solved)
        if (const int rc = ABC_get_solved_geom(recipe)) return rc;
    const tag_t output = line_arc_make(part, recipe->geometry);
    std::vector<TRX::FeatureInput> inputs;
    auto data = line_arc_data_of(*recipe, &inputs);
    FEAT_record* f = FEAT_create_curve_feature(part, line_arc_kind_name(recipe->curve_type), data, inputs, output);
    *feature = f->Tag();
    return 0;
}

int ABC_edit_curve_and_frec(CURVE_ABC_create_data_s* recipe, tag_t part, int, void*, void*) {
    FEAT_record* f = CM_ask_object_of_eid(recipe->feature);
    if (!f || !ABC_ask_parms_of_frec(recipe->feature) || f->OwningPart() != part) return ABC_ERR_not_abc_feature;
    if (!recipe->solved)
        if (const int rc = ABC_get_solved_geom(recipe)) return rc;
    const bool was_arc = OM_cast<TRX::CURVE::Arc>(TAG_ask_pointer_of_tag(f->body)) != nullptr;
    if (was_arc != recipe->geometry.arc) {
        // A line becomes an arc (or the other way): a new output object.
        const tag_t old = f->body;
        const tag_t output = line_arc_make(part, recipe->geometry);
        OM_note_modify(f);
        f->body = output;
        if (TAG_ask_pointer_of_tag(old)) OM_delete_object(old);
    }
    line_arc_give(f->body, recipe->geometry);
    std::vector<TRX::FeatureInput> inputs;
    auto data = line_arc_data_of(*recipe, &inputs);
    FEAT_edit_curve_feature(f, line_arc_kind_name(recipe->curve_type), data, inputs);
    return 0;
}

namespace TRX {
namespace CURVE {
// The mark of a curve made as analysis geometry.
class AnalysisCurve : public OM::Object {
    TRX_OM_CLASS(AnalysisCurve, OM::Object)
public:
    tag_t curve = 0;
};
}  // namespace CURVE
}  // namespace TRX

namespace {
const bool line_arc_cae_registered = [] {
    using namespace PART_STORE;
    RegisterClass(
        "AnalysisCurve",
        [](const TRX::OM::Object& o, Writer& out) { out.PutRef(static_cast<const TRX::CURVE::AnalysisCurve&>(o).curve); },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CURVE::AnalysisCurve> m(new TRX::CURVE::AnalysisCurve);
            m->curve = static_cast<tag_t>(in.GetRef());
            return m;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& m = static_cast<TRX::CURVE::AnalysisCurve&>(o);
            m.curve = pids.TagOf(m.curve);
        });
    return true;
}();
}  // namespace

int ABC_cae_create_curve(CURVE_ABC_create_data_s* recipe, tag_t part, int update_option, tag_t* curve) {
    if (!part || !PART_is_cae_part(part)) return 1765054;
    if (update_option != SO_update_after_modeling) return ABC_ERR_bad_curve_type;
    if (!recipe->solved)
        if (const int rc = ABC_get_solved_geom(recipe)) return rc;
    const tag_t made = line_arc_make(part, recipe->geometry);
    OM_create<TRX::CURVE::AnalysisCurve>(part)->curve = made;
    *curve = made;
    return 0;
}

bool ABC_is_cae_curve(tag_t curve) {
    const TRX::OM::Object* c = curve ? TAG_ask_pointer_of_tag(curve) : nullptr;
    return c && OM_find_in_part<TRX::CURVE::AnalysisCurve>(
                    c->OwningPart(), [&](const TRX::CURVE::AnalysisCurve& m) { return m.curve == curve; });
}

void ABC_remove_obj_from_graphics(tag_t) {}

const FEAT_record* ABC_ask_parms_of_frec(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && line_arc_data(*f) ? f : nullptr;
}

tag_t ABC_ask_output_curve(const FEAT_record& f) { return f.body; }

void ABC_get_recipe_from_parms(const FEAT_record& f, CURVE_ABC_create_data_s* r, void*, void*) {
    const LineArcData* d = line_arc_data(f);
    if (!d) ERROR_raise("curve", __LINE__, ABC_ERR_not_abc_feature, "%s", FREC_ask_proper_name(f).c_str());
    auto object = [&](int input) -> tag_t {
        const tag_t t =
            input >= 0 && static_cast<size_t>(input) < f.inputs.size() ? CURVE_object_of_input(f.inputs[input]) : 0;
        return t && TAG_ask_pointer_of_tag(t) ? t : 0;
    };
    ABC_init_recipe_data(r);
    r->curve_type = d->curve_type;
    r->arc_subtype = d->arc_subtype;
    for (const LineArcData::Constraint& k : d->constraints) {
        ABC_constraint_s c;
        c.kind = k.kind;
        c.role = k.role;
        c.solve_role = k.solve_role;
        c.object = object(k.input);
        c.value = k.value;
        c.text = k.text;
        c.help_type = k.help_type;
        std::memcpy(c.help_point, k.help_point, sizeof c.help_point);
        std::memcpy(c.tangent_point, k.tangent_point, sizeof c.tangent_point);
        c.flag = k.flag;
        c.on_support = k.on_support;
        if (k.input >= 0 && !c.object)
            ERROR_raise("curve", __LINE__, FEAT_ERR_bad_input, "%s: an input is gone", FREC_ask_proper_name(f).c_str());
        r->constraints.push_back(c);
    }
    auto limit = [&](const LineArcData::Limit& k, ABC_limit_s* l) {
        l->kind = k.kind;
        l->value = k.value;
        l->text = k.text;
        l->parameter = k.parameter;
        l->object = object(k.input);
        if (k.input >= 0 && !l->object)
            ERROR_raise("curve", __LINE__, FEAT_ERR_bad_input, "%s: a limit is gone", FREC_ask_proper_name(f).c_str());
    };
    limit(d->start, &r->start_limit);
    limit(d->end, &r->end_limit);
    r->associative = d->associative;
    r->plane_flag = d->plane_flag;
    r->plane_mode = d->plane_mode;
    if (d->support_input >= 0) {
        r->support_plane = object(d->support_input);
        if (!r->support_plane)
            ERROR_raise("curve", __LINE__, ABC_ERR_bad_support, "%s: the support is gone", FREC_ask_proper_name(f).c_str());
    }
}
