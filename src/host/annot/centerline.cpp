// Centerlines of the annotation layer: drafting points on their objects,
// the validators, the factories, the shape and re-measuring (centerline.h).
#include "host/annot/centerline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/annot/annot_assoc.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"

using TRX::ANNOT::Annotation;

namespace {

constexpr double kClinePi = 3.14159265358979323846;

struct ClineVec {
    double x = 0, y = 0, z = 0;
};

ClineVec cline_sub(const ClineVec& a, const ClineVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double cline_len2d(const ClineVec& v) { return std::hypot(v.x, v.y); }

void cline_rotate(const double m[9], const double in[3], double out[3]) {
    double p[3] = {in[0], in[1], in[2]};
    for (int r = 0; r < 3; ++r) out[r] = m[3 * r] * p[0] + m[3 * r + 1] * p[1] + m[3 * r + 2] * p[2];
}

[[noreturn]] void cline_refuse(const char* what) {
    ERROR_raise("centerline", __LINE__, ERROR_bad_argument_code, "%s", what);
}

int cline_type_of(tag_t object, int* subtype = nullptr) {
    int type = 0, sub = 0;
    RM_ask_entity_type_and_subtype(object, &type, &sub);
    if (subtype) *subtype = sub;
    return type;
}

bool cline_alive(tag_t t) { return t != 0 && TAG_ask_pointer_of_tag(t) != nullptr; }

// A drafting point's position in a plane.
ClineVec cline_point_in(tag_t point, const double m[9]) {
    double abs[3], p[3];
    ANN_DRFPT_ask_position(point, abs);
    cline_rotate(m, abs, p);
    return {p[0], p[1], p[2]};
}

std::vector<ClineVec> cline_points_in(int n, const tag_t points[], const double m[9]) {
    std::vector<ClineVec> out;
    for (int i = 0; i < n; ++i) out.push_back(cline_point_in(points[i], m));
    return out;
}

void cline_current_matrix(double m[9]) { ANN_MATRIX_ask_matrix(0, m); }

// The object a drafting point stands on (its first association), resolved.
tag_t cline_object_under(tag_t point) {
    if (ANN_DRFPT_ask_num_assocs(point) < 1) return 0;
    ANN_ASSOC_object_s a;
    ANN_DRFPT_ask_assoc_data(point, 1, &a);
    return a.object;
}

// Centre of the circle through three plane points; false when collinear.
bool cline_circle_through(const ClineVec& a, const ClineVec& b, const ClineVec& c, ClineVec* center) {
    double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    double d = 2 * (bx * cy - by * cx);
    double scale = std::max({1.0, bx * bx + by * by, cx * cx + cy * cy});
    if (std::fabs(d) <= CLINE_tolerance * scale) return false;
    double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    center->x = a.x + (cy * b2 - by * c2) / d;
    center->y = a.y + (bx * c2 - cx * b2) / d;
    center->z = a.z;
    return true;
}

bool cline_same(const ClineVec& a, const ClineVec& b) { return cline_len2d(cline_sub(a, b)) <= CLINE_tolerance; }

// The shared checks of the validators: the index, coincidence.
int cline_first_checks(int i, int n, const std::vector<ClineVec>& p) {
    if (n < 1 || i < 1 || i > n) return CLINE_too_few;
    if (n > CLINE_max_points) return CLINE_too_many;
    for (int k = 0; k < i - 1; ++k)
        if (cline_same(p[k], p[i - 1])) return CLINE_coincident;
    return CLINE_valid;
}

int cline_against_center(int i, const std::vector<ClineVec>& p, const ClineVec& c) {
    double r0 = cline_len2d(cline_sub(p[0], c));
    double ri = cline_len2d(cline_sub(p[i - 1], c));
    if (ri <= CLINE_tolerance) return CLINE_at_center;
    if (std::fabs(ri - r0) > CLINE_tolerance * std::max(1.0, r0)) return CLINE_off_line;
    return CLINE_valid;
}

// --- Shape ---------------------------------------------------------------------------

struct ClineShape {
    std::vector<std::array<double, 6>> lines;
    struct Arc {
        ClineVec c;
        double r, a0, a1;
    };
    std::vector<Arc> arcs;
    void Line(const ClineVec& a, const ClineVec& b) { lines.push_back({a.x, a.y, a.z, b.x, b.y, b.z}); }
    // A cross at p: along `dir` (unit) and across it, each 2E long.
    void Cross(const ClineVec& p, double ux, double uy) {
        const double e = CLINE_extension;
        Line({p.x - e * ux, p.y - e * uy, p.z}, {p.x + e * ux, p.y + e * uy, p.z});
        Line({p.x + e * uy, p.y - e * ux, p.z}, {p.x - e * uy, p.y + e * ux, p.z});
    }
};

void cline_unit(double dx, double dy, double* ux, double* uy) {
    double l = std::hypot(dx, dy);
    if (l <= CLINE_tolerance) {
        *ux = 1;
        *uy = 0;
    } else {
        *ux = dx / l;
        *uy = dy / l;
    }
}

// The line through points along first-to-last, E past the extremes;
// `shift` moves it sideways (to the left).
void cline_line_through(const std::vector<ClineVec>& p, double shift, ClineShape* s) {
    double ux, uy;
    cline_unit(p.back().x - p.front().x, p.back().y - p.front().y, &ux, &uy);
    double lo = 0, hi = 0;
    for (const ClineVec& q : p) {
        double t = (q.x - p[0].x) * ux + (q.y - p[0].y) * uy;
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    lo -= CLINE_extension;
    hi += CLINE_extension;
    double nx = -uy * shift, ny = ux * shift;
    s->Line({p[0].x + lo * ux + nx, p[0].y + lo * uy + ny, p[0].z}, {p[0].x + hi * ux + nx, p[0].y + hi * uy + ny, p[0].z});
}

// The shortest arc about c holding every point: its start and end angles.
void cline_partial_range(const std::vector<ClineVec>& p, const ClineVec& c, double* a0, double* a1) {
    std::vector<double> ang;
    for (const ClineVec& q : p) {
        double a = std::atan2(q.y - c.y, q.x - c.x);
        if (a < 0) a += 2 * kClinePi;
        ang.push_back(a);
    }
    std::sort(ang.begin(), ang.end());
    // The widest gap between neighbours is left out.
    size_t gap_after = ang.size() - 1;
    double widest = ang.front() + 2 * kClinePi - ang.back();
    for (size_t k = 0; k + 1 < ang.size(); ++k)
        if (ang[k + 1] - ang[k] > widest) {
            widest = ang[k + 1] - ang[k];
            gap_after = k;
        }
    *a0 = ang[(gap_after + 1) % ang.size()];
    *a1 = *a0 + (2 * kClinePi - widest);
}

void cline_circle_shape(int subtype, const std::vector<ClineVec>& p, const ClineVec& c, ClineShape* s) {
    double r = cline_len2d(cline_sub(p[0], c));
    bool partial = subtype == CLINE_subtype_partial_circle || subtype == CLINE_subtype_partial_bolt;
    bool bolt = subtype == CLINE_subtype_full_bolt || subtype == CLINE_subtype_partial_bolt;
    if (partial) {
        double a0, a1;
        cline_partial_range(p, c, &a0, &a1);
        double ext = r > CLINE_tolerance ? CLINE_extension / r : 0;
        s->arcs.push_back({c, r, a0 - ext, a1 + ext});
    } else {
        s->arcs.push_back({c, r, 0, 2 * kClinePi});
    }
    if (bolt)
        for (const ClineVec& q : p) {
            double ux, uy;
            cline_unit(q.x - c.x, q.y - c.y, &ux, &uy);
            s->Cross(q, ux, uy);
        }
}

void cline_apply_shape(Annotation& a, const ClineShape& s) {
    a.lines.clear();
    a.arcs.clear();
    for (const auto& l : s.lines) {
        ANN_line_block b;
        b.number = static_cast<int>(a.lines.size()) + 1;
        b.group_key = b.number;
        b.kind = 4;
        std::memcpy(b.segment, l.data(), sizeof b.segment);
        a.lines.push_back(b);
    }
    for (const auto& arc : s.arcs) {
        ANN_arc_block b;
        b.number = static_cast<int>(a.arcs.size()) + 1;
        b.group_key = b.number;
        b.block_id = static_cast<int>(a.lines.size() + a.arcs.size()) + 1;
        b.kind = 4;
        b.center[0] = arc.c.x;
        b.center[1] = arc.c.y;
        b.center[2] = arc.c.z;
        b.radius = arc.r;
        b.start_angle = arc.a0;
        b.end_angle = arc.a1;
        a.arcs.push_back(b);
    }
}

// The end points of a block centerline's object (plane coordinates).
void cline_object_ends(tag_t object, const double m[9], ClineVec* first, ClineVec* last) {
    double p0[3], p1[3];
    if (OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(object))) {
        ES_ask_coordinates_of_point(object, p0);
        std::memcpy(p1, p0, sizeof p0);
    } else if (CURVE_has_kernel_curve(object)) {
        KN::Curve c = CURVE_ask_kernel_curve(object);
        KN::Range r = KN::ask_range(c);
        KN::evaluate(c, r.start, 0, p0);
        KN::evaluate(c, r.end, 0, p1);
    } else {
        cline_refuse("a block centerline needs points or curves");
    }
    double q0[3], q1[3];
    cline_rotate(m, p0, q0);
    cline_rotate(m, p1, q1);
    *first = {q0[0], q0[1], q0[2]};
    *last = {q1[0], q1[1], q1[2]};
}

ClineVec cline_mid(const ClineVec& a, const ClineVec& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

void cline_block_line(tag_t o1, tag_t o2, const double m[9], ClineShape* s) {
    ClineVec a0, a1, b0, b1;
    cline_object_ends(o1, m, &a0, &a1);
    cline_object_ends(o2, m, &b0, &b1);
    s->Line(cline_mid(a0, b0), cline_mid(a1, b1));
}

// The annotation's origin from a plane position (the rows' transpose).
void cline_set_origin(Annotation& a, const double m[9], const ClineVec& p) {
    for (int c = 0; c < 3; ++c) a.origin[c] = m[c] * p.x + m[3 + c] * p.y + m[6 + c] * p.z;
}

// --- What a centerline keeps ---------------------------------------------------------

double cline_real(const Annotation& a, int k) {
    return static_cast<size_t>(k) < a.real_params.size() ? a.real_params[k] : 0.0;
}
int cline_int(const Annotation& a, int k) { return static_cast<size_t>(k) < a.int_params.size() ? a.int_params[k] : 0; }

ClineVec cline_stored_position(const Annotation& a) {
    return {cline_real(a, CLINE_real_position), cline_real(a, CLINE_real_position + 1),
            cline_real(a, CLINE_real_position + 2)};
}

void cline_store_position(Annotation& a, const double p[3]) {
    for (int c = 0; c < 3; ++c) a.real_params[CLINE_real_position + c] = p[c];
}

// The position (plane) an extra object gives: an arc's centre or a point.
bool cline_extra_position(tag_t object, const double m[9], double out[3]) {
    ANN_ASSOC_object_s as;
    ANN_ASSOC_init_assoc_object(&as);
    as.object = object;
    as.type = cline_type_of(object) == CURVE_point_type ? ANN_ASSOC_end_point : ANN_ASSOC_arc_centre;
    double abs[3];
    if (!ANN_ask_position_of_assoc(as, abs)) return false;
    cline_rotate(m, abs, out);
    return true;
}

ANN_association cline_assoc_of(tag_t object, int type, int modifier, tag_t view) {
    ANN_association x;
    ANN_ASSOC_init_assoc_object(&x.data);
    x.data.object = object;
    x.data.type = type;
    x.data.modifier = modifier;
    x.data.view = view;
    x.object = ANN_make_ref(object);
    x.view = ANN_make_ref(view);
    return x;
}

// A new centerline of a subtype over drafting points (and an extra object).
Annotation cline_new(int subtype, int n, const tag_t points[], const tag_t views[], tag_t extra) {
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = subtype;
    a.int_params.assign(CLINE_int_count, 0);
    a.real_params.assign(CLINE_real_count, 0.0);
    a.int_params[CLINE_int_points] = n;
    for (int i = 0; i < n; ++i) {
        if (!ANN_DRFPT_is_draft_point(points[i])) cline_refuse("a centerline needs drafting points");
        a.associations.push_back(cline_assoc_of(points[i], ANN_ASSOC_end_point, 0, views ? views[i] : 0));
        tag_t under = cline_object_under(points[i]);
        if (cline_alive(under)) a.dependencies.push_back(ANN_make_ref(under));
    }
    if (extra) {
        if (!cline_alive(extra)) cline_refuse("the centerline's extra object is gone");
        int type = cline_type_of(extra) == CURVE_point_type ? ANN_ASSOC_end_point : ANN_ASSOC_arc_centre;
        a.associations.push_back(cline_assoc_of(extra, type, 0, 0));
        a.dependencies.push_back(ANN_make_ref(extra));
        a.int_params[CLINE_int_extra] = 1;
    }
    if (n > 0 && views && views[0]) a.view = ANN_make_ref(views[0]);
    return a;
}

tag_t cline_part_of(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) cline_refuse("no object");
    return o->OwningPart();
}

// The drafting points of a centerline, resolved (0 for a gone one).
std::vector<tag_t> cline_points_of(const Annotation& a) {
    int n = std::min<int>(cline_int(a, CLINE_int_points), static_cast<int>(a.associations.size()));
    std::vector<tag_t> out;
    for (int i = 0; i < n; ++i) out.push_back(ANN_resolve_ref(a.OwningPart(), a.associations[i].object));
    return out;
}

tag_t cline_extra_of(const Annotation& a) {
    // After the drafting points; an offset center point's arc comes first.
    size_t n = a.subtype == CLINE_subtype_offset_point ? 1 : static_cast<size_t>(std::max(0, cline_int(a, CLINE_int_points)));
    if (!cline_int(a, CLINE_int_extra) || a.associations.size() <= n) return 0;
    return ANN_resolve_ref(a.OwningPart(), a.associations[n].object);
}

void cline_annotation_matrix(const Annotation& a, double m[9]) {
    static const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(m, id, sizeof id);
    if (a.matrix) ES_ask_elements_of_matrix(a.matrix, m);
}

// Builds the shape of a centerline from what it keeps and its objects as
// they are now; false when one of them is gone.
bool cline_build(Annotation& a, const double m[9]) {
    ClineShape s;
    if (a.subtype == CLINE_subtype_block) {
        std::vector<tag_t> objs;
        for (const ANN_association& x : a.associations) objs.push_back(ANN_resolve_ref(a.OwningPart(), x.object));
        if (objs.size() < 2 || !objs[0] || !objs[1]) return false;
        cline_block_line(objs[0], objs[1], m, &s);
        if (objs.size() >= 4) {
            if (!objs[2] || !objs[3]) return false;
            cline_block_line(objs[2], objs[3], m, &s);
        }
        cline_apply_shape(a, s);
        const auto& l = s.lines.front();
        cline_set_origin(a, m, {l[0], l[1], l[2]});
        return true;
    }
    std::vector<tag_t> pts = cline_points_of(a);
    for (tag_t p : pts)
        if (!p) return false;
    for (tag_t p : pts) ANN_DRFPT_update(p);
    std::vector<ClineVec> p = cline_points_in(static_cast<int>(pts.size()), pts.data(), m);
    tag_t extra = cline_extra_of(a);
    if (cline_int(a, CLINE_int_extra) && !extra) return false;
    double pos[3];
    if (extra) {
        if (!cline_extra_position(extra, m, pos)) return false;
        cline_store_position(a, pos);
    }
    switch (a.subtype) {
        case CLINE_subtype_linear:
            if (p.empty()) return false;
            cline_line_through(p, 0, &s);
            break;
        case CLINE_subtype_full_circle:
        case CLINE_subtype_partial_circle:
        case CLINE_subtype_full_bolt:
        case CLINE_subtype_partial_bolt: {
            if (p.empty()) return false;
            ClineVec c = cline_stored_position(a);
            if (cline_int(a, CLINE_int_center_mode) == 2 && p.size() >= 3 && cline_circle_through(p[0], p[1], p[2], &c)) {
                double cc[3] = {c.x, c.y, c.z};
                cline_store_position(a, cc);
            }
            cline_circle_shape(a.subtype, p, c, &s);
            break;
        }
        case CLINE_subtype_cylinder: {
            if (p.size() != 2) return false;
            double shift = cline_real(a, CLINE_real_distance);
            if (cline_int(a, CLINE_int_cyl_mode) == 2) {
                double ux, uy;
                cline_unit(p[1].x - p[0].x, p[1].y - p[0].y, &ux, &uy);
                ClineVec q = cline_stored_position(a);
                shift = (q.x - p[0].x) * -uy + (q.y - p[0].y) * ux;
            }
            cline_line_through(p, shift, &s);
            break;
        }
        case CLINE_subtype_symmetric: {
            if (p.size() != 2) return false;
            cline_line_through(p, 0, &s);
            double ux, uy;
            cline_unit(p[1].x - p[0].x, p[1].y - p[0].y, &ux, &uy);
            for (const ClineVec& q : p)
                s.Line({q.x + CLINE_extension * uy, q.y - CLINE_extension * ux, q.z},
                       {q.x - CLINE_extension * uy, q.y + CLINE_extension * ux, q.z});
            break;
        }
        case CLINE_subtype_offset_point: {
            // The arc is the association's object itself.
            if (a.associations.empty()) return false;
            tag_t arc = ANN_resolve_ref(a.OwningPart(), a.associations[0].object);
            double c[3];
            if (!arc || !cline_extra_position(arc, m, c)) return false;
            int kind = cline_int(a, CLINE_int_offset_kind);
            double d = cline_real(a, CLINE_real_distance);
            ClineVec q = cline_stored_position(a);
            ClineVec at{c[0], c[1], c[2]};
            switch (kind) {
                case 1: case 2: at.x += d; break;
                case 4: case 5: at.y += d; break;
                case 3: at.x = q.x; break;
                case 6: at.y = q.y; break;
                default: return false;
            }
            s.Cross(at, 1, 0);
            cline_set_origin(a, m, at);
            if (kind != 2 && kind != 5) s.Line({c[0], c[1], c[2]}, at);
            break;
        }
        default: return false;
    }
    cline_apply_shape(a, s);
    // The origin: the circle's centre, else the first point (absolute).
    ClineVec o = p.empty() ? ClineVec{} : p[0];
    if (a.subtype >= CLINE_subtype_full_circle && a.subtype <= CLINE_subtype_partial_bolt) o = cline_stored_position(a);
    if (a.subtype != CLINE_subtype_offset_point) cline_set_origin(a, m, o);
    return true;
}

Annotation* cline_make(Annotation& a, tag_t part) {
    double m[9];
    cline_current_matrix(m);
    // Made, then shaped: one that cannot be shaped goes again.
    tag_t made = ANN_create(part, a, m);
    Annotation* out = ANN__annotation_of_tag(made);
    if (!cline_build(*out, m)) {
        OM_delete_object(made);
        cline_refuse("the centerline's objects do not make one");
    }
    return out;
}

Annotation* cline_circle(int subtype, int n, const tag_t points[], const tag_t views[], const double center[3],
                         tag_t center_object) {
    if (n < 1 || n > CLINE_max_points || !points || !center) cline_refuse("bad centerline points");
    Annotation a = cline_new(subtype, n, points, views, center_object);
    a.int_params[CLINE_int_center_mode] = center_object ? 1 : 2;
    cline_store_position(a, center);
    return cline_make(a, cline_part_of(points[0]));
}

bool cline_remeasure(tag_t annotation) {
    Annotation* a = ANN__annotation_of_tag(annotation);
    double m[9];
    cline_annotation_matrix(*a, m);
    Annotation copy = *a;
    if (!cline_build(copy, m)) return false;
    OM_note_modify(a);
    a->lines = copy.lines;
    a->arcs = copy.arcs;
    std::memcpy(a->origin, copy.origin, sizeof a->origin);
    a->real_params = copy.real_params;
    return true;
}

const bool cline_registered = [] {
    for (int subtype = CLINE_subtype_linear; subtype <= CLINE_subtype_block; ++subtype)
        ANNOT_register_remeasure(ANN_drafting_type, subtype, cline_remeasure);
    return true;
}();

}  // namespace

// --- Drafting points --------------------------------------------------------------------

void k25dpt(int kind, tag_t object, tag_t* point) {
    HOST__check_fault("k25dpt");
    if (!point) cline_refuse("no output");
    *point = 0;
    if (!cline_alive(object)) return;
    int subtype = 0;
    int type = cline_type_of(object, &subtype);
    ANN_ASSOC_object_s as;
    ANN_ASSOC_init_assoc_object(&as);
    as.object = object;
    if (kind == 4 && type == CURVE_point_type) {
        as.type = ANN_ASSOC_end_point;
    } else if (kind == 8 && (type == CURVE_arc_type || (type == 70 && subtype == TOPO_edge_subtype)) &&
               k26700(object) == 1) {
        as.type = ANN_ASSOC_arc_centre;
    } else {
        return;
    }
    double at[3];
    if (!ANN_ask_position_of_assoc(as, at)) return;
    *point = ANN_DRFPT_add_draft_point(as, at);
}

tag_t ANN_DRFPT_add_draft_point(const ANN_ASSOC_object_s& assoc, const double position[3]) {
    HOST__check_fault("ANN_DRFPT_add_draft_point");
    if (!cline_alive(assoc.object)) cline_refuse("a drafting point needs an object");
    for (int c = 0; c < 3; ++c)
        if (!std::isfinite(position[c])) cline_refuse("the drafting point's position is not finite");
    TRX::ANNOT::DraftingPoint data;
    ANN_association x;
    x.data = assoc;
    x.object = ANN_make_ref(assoc.object);
    x.object2 = ANN_make_ref(assoc.object2);
    x.view = ANN_make_ref(assoc.view);
    data.associations.push_back(x);
    data.own = assoc;
    std::memcpy(data.points[0], position, 3 * sizeof(double));
    return ANN_DRFPT_create(cline_part_of(assoc.object), data);
}

void ANN_DRFPT_ask_position(tag_t point, double position[3]) {
    double pts[2][3];
    ANN_DRFPT_ask_data(point, pts);
    for (int c = 0; c < 3; ++c) position[c] = pts[0][c] + pts[1][c];
}

void ANN_MATRIX_ask_matrix(int, double matrix[9]) { ANN_TMP_ask_matrix(ANN_TMP_ask_current_temp_data(), matrix); }

// --- Validators ---------------------------------------------------------------------------

int ANN_CLINE_validate_linear_points(int, int i, int n, const tag_t points[], const tag_t[]) {
    HOST__check_fault("ANN_CLINE_validate_linear_points");
    if (!points || n < 1) return CLINE_too_few;
    double m[9];
    cline_current_matrix(m);
    std::vector<ClineVec> p = cline_points_in(std::min(n, CLINE_max_points + 1), points, m);
    if (int r = cline_first_checks(i, n, p)) return r;
    if (n < 2) return CLINE_too_few;
    if (i < 3) return CLINE_valid;
    double ux, uy;
    cline_unit(p[1].x - p[0].x, p[1].y - p[0].y, &ux, &uy);
    double off = std::fabs((p[i - 1].x - p[0].x) * -uy + (p[i - 1].y - p[0].y) * ux);
    return off > CLINE_tolerance * std::max(1.0, cline_len2d(cline_sub(p[i - 1], p[0]))) ? CLINE_off_line : CLINE_valid;
}

int k2575v(int i, int n, const tag_t points[], const tag_t[], const double center[3]) {
    HOST__check_fault("k2575v");
    if (!points || !center || n < 1) return CLINE_too_few;
    double m[9];
    cline_current_matrix(m);
    std::vector<ClineVec> p = cline_points_in(std::min(n, CLINE_max_points + 1), points, m);
    if (int r = cline_first_checks(i, n, p)) return r;
    return cline_against_center(i, p, {center[0], center[1], center[2]});
}

int k2575w(int i, int n, const tag_t points[], const tag_t[], double center[3]) {
    HOST__check_fault("k2575w");
    if (!points || !center || n < 3) return CLINE_too_few;
    double m[9];
    cline_current_matrix(m);
    std::vector<ClineVec> p = cline_points_in(std::min(n, CLINE_max_points + 1), points, m);
    if (int r = cline_first_checks(i, n, p)) return r;
    ClineVec c;
    if (!cline_circle_through(p[0], p[1], p[2], &c)) return CLINE_collinear;
    center[0] = c.x;
    center[1] = c.y;
    center[2] = c.z;
    return cline_against_center(i, p, c);
}

int ANN_CLINE_validate_drafting_points_2(int i, int n, const tag_t points[], const tag_t views[],
                                         const double center[3]) {
    return k2575v(i, n, points, views, center);
}

int ANN_CLINE_validate_drafting_points(int i, int n, const tag_t points[], const tag_t views[], double center[3]) {
    return k2575w(i, n, points, views, center);
}

// --- Factories -------------------------------------------------------------------------------

namespace TRX {
namespace Annot {

TRX::ANNOT::Annotation* LineCenterlineFactory::FromAssociativity(int n, const tag_t points[], const tag_t views[]) {
    HOST__check_fault("LineCenterlineFactory");
    if (n < 1 || n > CLINE_max_points || !points) cline_refuse("bad centerline points");
    Annotation a = cline_new(CLINE_subtype_linear, n, points, views, 0);
    return cline_make(a, cline_part_of(points[0]));
}

#define CLINE_CIRCLE_FACTORY_BODY(Name, subtype)                                                          \
    TRX::ANNOT::Annotation* Name::FromAssociativity(int n, const tag_t points[], const tag_t views[],      \
                                                    const double center[3], tag_t center_object) {         \
        HOST__check_fault(#Name);                                                                         \
        return cline_circle(subtype, n, points, views, center, center_object);                            \
    }
CLINE_CIRCLE_FACTORY_BODY(FullCircleCenterlineFactory, CLINE_subtype_full_circle)
CLINE_CIRCLE_FACTORY_BODY(PartialCircleCenterlineFactory, CLINE_subtype_partial_circle)
CLINE_CIRCLE_FACTORY_BODY(FullBoltCenterlineFactory, CLINE_subtype_full_bolt)
CLINE_CIRCLE_FACTORY_BODY(PartialBoltCenterlineFactory, CLINE_subtype_partial_bolt)
#undef CLINE_CIRCLE_FACTORY_BODY

TRX::ANNOT::Annotation* CylinderCenterlineFactory::FromAssociativity(const tag_t points[2], const tag_t views[2],
                                                                     int mode, const double position[3],
                                                                     double distance, tag_t offset_object) {
    HOST__check_fault("CylinderCenterlineFactory");
    if (!points || (mode != 1 && mode != 2) || !std::isfinite(distance)) cline_refuse("bad cylindrical centerline");
    Annotation a = cline_new(CLINE_subtype_cylinder, 2, points, views, mode == 2 ? offset_object : 0);
    a.int_params[CLINE_int_cyl_mode] = mode;
    a.real_params[CLINE_real_distance] = distance;
    if (position) cline_store_position(a, position);
    return cline_make(a, cline_part_of(points[0]));
}

TRX::ANNOT::Annotation* SymmetricCenterlineFactory::FromAssociativity(const tag_t points[2], const tag_t views[2]) {
    HOST__check_fault("SymmetricCenterlineFactory");
    if (!points) cline_refuse("bad symmetrical centerline");
    Annotation a = cline_new(CLINE_subtype_symmetric, 2, points, views, 0);
    return cline_make(a, cline_part_of(points[0]));
}

TRX::ANNOT::Annotation* BlockCenterlineFactory::FromAssociativity(const tag_t first[2], const tag_t second[2],
                                                                  const tag_t views[4]) {
    HOST__check_fault("BlockCenterlineFactory");
    if (!first || !cline_alive(first[0]) || !cline_alive(first[1])) cline_refuse("a block centerline needs a pair");
    bool two = second && second[0] && second[1];
    if (two && (!cline_alive(second[0]) || !cline_alive(second[1]))) cline_refuse("the second pair is gone");
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = CLINE_subtype_block;
    a.int_params.assign(CLINE_int_count, 0);
    a.real_params.assign(CLINE_real_count, 0.0);
    for (int k = 0; k < (two ? 4 : 2); ++k) {
        tag_t o = k < 2 ? first[k] : second[k - 2];
        a.associations.push_back(cline_assoc_of(o, ANN_ASSOC_end_point, 0, views ? views[k] : 0));
        a.dependencies.push_back(ANN_make_ref(o));
    }
    return cline_make(a, cline_part_of(first[0]));
}

}  // namespace Annot

TRX::ANNOT::Annotation* ANN_OFFPTFactory::FromAssociativity(tag_t object, tag_t view, int kind,
                                                            const double position[3], double distance,
                                                            tag_t second_object) {
    HOST__check_fault("ANN_OFFPTFactory");
    if (!cline_alive(object) || k26700(object) != 1) cline_refuse("an offset centre point needs an arc");
    if (kind < 1 || kind > 6 || !std::isfinite(distance)) cline_refuse("bad offset centre point");
    Annotation a;
    a.type = ANN_drafting_type;
    a.subtype = CLINE_subtype_offset_point;
    a.int_params.assign(CLINE_int_count, 0);
    a.real_params.assign(CLINE_real_count, 0.0);
    a.int_params[CLINE_int_offset_kind] = kind;
    a.real_params[CLINE_real_distance] = distance;
    if (position) cline_store_position(a, position);
    a.associations.push_back(cline_assoc_of(object, ANN_ASSOC_arc_centre, 0, view));
    a.dependencies.push_back(ANN_make_ref(object));
    if (second_object && (kind == 3 || kind == 6)) {
        if (!cline_alive(second_object)) cline_refuse("the second object is gone");
        a.associations.push_back(cline_assoc_of(second_object, cline_type_of(second_object) == CURVE_point_type
                                                                   ? ANN_ASSOC_end_point
                                                                   : ANN_ASSOC_arc_centre,
                                                0, 0));
        a.dependencies.push_back(ANN_make_ref(second_object));
        a.int_params[CLINE_int_extra] = 1;
    }
    return cline_make(a, cline_part_of(object));
}

}  // namespace TRX

// --- Inquiry -----------------------------------------------------------------------------------

bool ANN_CLINE_is_centerline(tag_t object) {
    const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(object));
    return a && a->type == ANN_drafting_type && a->subtype >= CLINE_subtype_linear && a->subtype <= CLINE_subtype_block;
}

bool ANN_CLINE_is_block_centerline(tag_t centerline) {
    const Annotation* a = ANN__annotation_of_tag(centerline);
    return a->type == ANN_drafting_type && a->subtype == CLINE_subtype_block;
}

void ANN_CLINE_ask_data(tag_t centerline, std::vector<int>* ints, std::vector<double>* reals) {
    if (!ANN_CLINE_is_centerline(centerline))
        ERROR_raise("centerline", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a centerline", centerline);
    const Annotation* a = ANN__annotation_of_tag(centerline);
    if (ints) *ints = a->int_params;
    if (reals) *reals = a->real_params;
}

bool DWG_is_object_on_drawing(tag_t object) {
    tag_t drawing = DWG_ask_current_drawing();
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!drawing || !o) return false;
    std::vector<tag_t> views = DWG_ask_member_views(drawing);
    if (const Annotation* a = OM_cast<Annotation>(o)) {
        tag_t v = ANN_resolve_ref(a->OwningPart(), a->view);
        if (v == 0) return false;
        return v == DWG_ask_drawing_view(drawing) || std::find(views.begin(), views.end(), v) != views.end();
    }
    if (o->OwningPart() != TAG_ask_pointer_of_tag(drawing)->OwningPart()) return false;
    tag_t shown = object;
    if (tag_t body = TOPO_ask_body_of(object)) shown = body;
    for (tag_t v : views)
        if (VDE_is_visible_in_view(shown, v)) return true;
    return false;
}
