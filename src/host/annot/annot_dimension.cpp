// Dimensions: the factories, measuring in a view's frame, the layout of
// lines, arcs and arrows, and re-measuring (annot_dimension.h).
#include "host/annot/annot_dimension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "host/annot/annot_assoc.h"
#include "host/annot/annot_data.h"
#include "host/annot/text_layout.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/update/update.h"

using TRX::ANNOT::Annotation;

namespace {

constexpr double kDimPi = 3.14159265358979323846;
constexpr double kDimTiny = 1e-9;
constexpr double kDimMeet = 1e-6;  // ends this close meet at a corner

// A failure of a check: the code the factory reports.
struct DimRefusal {
    int code;
};

void dim_rotate(const double m[9], const double in[3], double out[3]) {
    double p[3] = {in[0], in[1], in[2]};
    for (int r = 0; r < 3; ++r) out[r] = m[3 * r] * p[0] + m[3 * r + 1] * p[1] + m[3 * r + 2] * p[2];
}

int dim_which(int index, int count) { return count == 1 ? 0 : index + 1; }

bool dim_alive(tag_t t) { return t != 0 && TAG_ask_pointer_of_tag(t) != nullptr; }

int dim_entity_type(tag_t t) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(t, &type, &subtype);
    return type;
}

// A curve source of a kind, or false.
bool dim_curve_kind(tag_t t, KN::CurveKind kind) {
    return CURVE_has_kernel_curve(t) && KN::ask_kind(CURVE_ask_kernel_curve(t)) == kind;
}

// What one measure gives: the value and what the layout needs, all in the
// view's frame.
struct DimMeasure {
    double value = 0;
    double p1[3] = {}, p2[3] = {};  // the two points (linear kinds), line ends, ...
    double center[3] = {};
    double radius = 0, radius2 = 0;
    double a0 = 0, a1 = 0;  // angle range (radians) of an arc or of an angle
    double u[2] = {1, 0};   // the measuring direction
};

// The point an association designates, in the view's frame.
void dim_point(const ANN_ASSOC_object_s& a, int w, const double m[9], double out[3]) {
    double p[3] = {0, 0, 0};
    switch (a.type) {
        case ANN_ASSOC_drawing_position:
            out[0] = a.position[0];
            out[1] = a.position[1];
            out[2] = 0;
            return;
        case ANN_ASSOC_end_point:
            if (a.modifier != 0 && a.modifier != 2 && a.modifier != 100) throw DimRefusal{DIM_ERR_assoc_modifier + w};
            if (dim_entity_type(a.object) == CURVE_point_type) {
                ES_ask_coordinates_of_point(a.object, p);
            } else if (ANN_DRFPT_is_draft_point(a.object)) {
                double pts[2][3];
                ANN_DRFPT_ask_data(a.object, pts);
                for (int c = 0; c < 3; ++c) p[c] = pts[0][c] + pts[1][c];
            } else if (CURVE_has_kernel_curve(a.object)) {
                KN::Curve c = CURVE_ask_kernel_curve(a.object);
                KN::Range r = KN::ask_range(c);
                KN::evaluate(c, a.modifier != 0 ? r.end : r.start, 0, p);
            } else {
                throw DimRefusal{DIM_ERR_assoc_type + w};
            }
            break;
        case ANN_ASSOC_arc_centre:
        case ANN_ASSOC_arc_point: {
            if (!dim_curve_kind(a.object, KN::curve_circle)) throw DimRefusal{DIM_ERR_assoc_type + w};
            if (a.type == ANN_ASSOC_arc_point && (a.modifier < 0 || a.modifier > 100))
                throw DimRefusal{DIM_ERR_assoc_modifier + w};
            KN::Curve c = CURVE_ask_kernel_curve(a.object);
            if (a.type == ANN_ASSOC_arc_centre) {
                std::memcpy(p, KN::ask_conic(c).frame.origin, sizeof p);
            } else {
                KN::Range r = KN::ask_range(c);
                KN::evaluate(c, r.start + (r.end - r.start) * a.modifier * 0.01, 0, p);
            }
            break;
        }
        case ANN_ASSOC_intersection:
            if (!dim_alive(a.object2)) throw DimRefusal{DIM_ERR_object_invalid + w};
            if (!ANN_ask_apparent_intersection(a.object, a.object2, m, a.position, p))
                throw DimRefusal{DIM_ERR_assoc_type + w};
            break;
        default: throw DimRefusal{DIM_ERR_assoc_type + w};
    }
    dim_rotate(m, p, out);
}

// A circle or arc: centre (view frame), radius, and its angle range in the view plane.
void dim_circle(const ANN_ASSOC_object_s& a, int w, const double m[9], DimMeasure* out, bool second = false) {
    if (!dim_curve_kind(a.object, KN::curve_circle)) throw DimRefusal{DIM_ERR_assoc_type + w};
    KN::Curve c = CURVE_ask_kernel_curve(a.object);
    KN::ConicData conic = KN::ask_conic(c);
    if (second) {
        out->radius2 = conic.r1;
        return;
    }
    dim_rotate(m, conic.frame.origin, out->center);
    out->radius = conic.r1;
    KN::Range r = KN::ask_range(c);
    double s[3], e[3], sv[3], ev[3];
    KN::evaluate(c, r.start, 0, s);
    KN::evaluate(c, r.end, 0, e);
    dim_rotate(m, s, sv);
    dim_rotate(m, e, ev);
    out->a0 = std::atan2(sv[1] - out->center[1], sv[0] - out->center[0]);
    out->a1 = out->a0 + (r.end - r.start);
    out->value = KN::length(c, r.start, r.end);  // the arc length, for that kind
}

// A line's ends in the view frame.
void dim_line(const ANN_ASSOC_object_s& a, int w, const double m[9], double s[3], double e[3]) {
    if (!dim_curve_kind(a.object, KN::curve_line)) throw DimRefusal{DIM_ERR_assoc_type + w};
    KN::Curve c = CURVE_ask_kernel_curve(a.object);
    KN::Range r = KN::ask_range(c);
    double ps[3], pe[3];
    KN::evaluate(c, r.start, 0, ps);
    KN::evaluate(c, r.end, 0, pe);
    dim_rotate(m, ps, s);
    dim_rotate(m, pe, e);
}

// Checks the objects and measures; throws DimRefusal.
DimMeasure dim_measure(int subtype, const ANN_ASSOC_object_s* const objs[2], int count, tag_t part,
                       const double m[9]) {
    for (int i = 0; i < count; ++i) {
        const ANN_ASSOC_object_s& a = *objs[i];
        int w = dim_which(i, count);
        if (a.type == ANN_ASSOC_drawing_position) {
            if (!std::isfinite(a.position[0]) || !std::isfinite(a.position[1])) throw DimRefusal{DIM_ERR_bad_parameter};
            continue;
        }
        if (!dim_alive(a.object)) throw DimRefusal{DIM_ERR_object_invalid + w};
        if (TAG_ask_pointer_of_tag(a.object)->OwningPart() != part) throw DimRefusal{DIM_ERR_object_invalid + w};
    }
    DimMeasure r;
    const ANN_ASSOC_object_s& o1 = *objs[0];
    switch (subtype) {
        case DIM_subtype_horizontal:
        case DIM_subtype_vertical:
        case DIM_subtype_parallel:
        case DIM_subtype_cylindrical: {
            dim_point(o1, 1, m, r.p1);
            dim_point(*objs[1], 2, m, r.p2);
            double dx = r.p2[0] - r.p1[0], dy = r.p2[1] - r.p1[1], d = std::hypot(dx, dy);
            if (d < kDimTiny) throw DimRefusal{DIM_ERR_bad_parameter};  // coincident points
            if (subtype == DIM_subtype_horizontal) {
                r.value = std::fabs(dx);
            } else if (subtype == DIM_subtype_vertical) {
                r.value = std::fabs(dy);
                r.u[0] = 0;
                r.u[1] = 1;
            } else {
                r.value = d;
                r.u[0] = dx / d;
                r.u[1] = dy / d;
            }
            break;
        }
        case DIM_subtype_perpendicular: {
            double s[3], e[3];
            dim_line(o1, 1, m, s, e);
            dim_point(*objs[1], 2, m, r.p2);
            double dx = e[0] - s[0], dy = e[1] - s[1], len = std::hypot(dx, dy);
            if (len < kDimTiny) throw DimRefusal{DIM_ERR_bad_parameter};  // the line seen end on
            double ux = dx / len, uy = dy / len;
            double t = (r.p2[0] - s[0]) * ux + (r.p2[1] - s[1]) * uy;
            r.p1[0] = s[0] + t * ux;  // the foot
            r.p1[1] = s[1] + t * uy;
            r.p1[2] = r.p2[2];
            r.value = std::hypot(r.p2[0] - r.p1[0], r.p2[1] - r.p1[1]);
            r.center[0] = s[0];  // the line's start, for its extension
            r.center[1] = s[1];
            r.u[0] = ux;
            r.u[1] = uy;
            break;
        }
        case DIM_subtype_concentric:
            dim_circle(o1, 1, m, &r);
            dim_circle(*objs[1], 2, m, &r, true);
            r.value = std::fabs(r.radius - r.radius2);
            break;
        case DIM_subtype_arclength:
            dim_circle(o1, 0, m, &r);
            break;
        case DIM_subtype_radius:
        case DIM_subtype_folded_radius:
            dim_circle(o1, count == 1 ? 0 : 1, m, &r);
            r.value = r.radius;
            if (subtype == DIM_subtype_folded_radius) dim_point(*objs[1], 2, m, r.p2);
            break;
        case DIM_subtype_diameter:
        case DIM_subtype_hole:
            dim_circle(o1, 0, m, &r);
            r.value = 2 * r.radius;
            break;
        case DIM_subtype_angular_minor:
        case DIM_subtype_angular_major: {
            double s1[3], e1[3], s2[3], e2[3];
            dim_line(o1, 1, m, s1, e1);
            dim_line(*objs[1], 2, m, s2, e2);
            double d1[2] = {e1[0] - s1[0], e1[1] - s1[1]}, d2[2] = {e2[0] - s2[0], e2[1] - s2[1]};
            double l1 = std::hypot(d1[0], d1[1]), l2 = std::hypot(d2[0], d2[1]);
            if (l1 < kDimTiny || l2 < kDimTiny) throw DimRefusal{DIM_ERR_bad_parameter};
            double c = (d1[0] * d2[0] + d1[1] * d2[1]) / (l1 * l2);
            double angle = std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / kDimPi;
            r.value = subtype == DIM_subtype_angular_minor ? angle : 360.0 - angle;
            // The vertex: where the lines meet in the view plane (the first
            // line's start when they are parallel).
            double den = d1[0] * d2[1] - d1[1] * d2[0];
            double t = std::fabs(den) < kDimTiny ? 0 : ((s2[0] - s1[0]) * d2[1] - (s2[1] - s1[1]) * d2[0]) / den;
            r.center[0] = s1[0] + t * d1[0];
            r.center[1] = s1[1] + t * d1[1];
            r.center[2] = s1[2];
            r.a0 = std::atan2(d1[1], d1[0]);
            r.a1 = std::atan2(d2[1], d2[0]);
            break;
        }
        case DIM_subtype_chamfer: {
            double s1[3], e1[3], s2[3], e2[3];
            dim_line(o1, 1, m, s1, e1);
            dim_line(*objs[1], 2, m, s2, e2);
            const double* ends1[2] = {s1, e1};
            const double* ends2[2] = {s2, e2};
            int i1 = 0, i2 = 0;
            double best = -1;
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b) {
                    double d = std::hypot(ends1[a][0] - ends2[b][0], ends1[a][1] - ends2[b][1]);
                    if (best < 0 || d < best) {
                        best = d;
                        i1 = a;
                        i2 = b;
                    }
                }
            if (best > kDimMeet) throw DimRefusal{DIM_ERR_bad_parameter};  // the lines do not meet
            const double* corner = ends1[i1];
            double c[2] = {ends1[1 - i1][0] - corner[0], ends1[1 - i1][1] - corner[1]};
            double d[2] = {ends2[1 - i2][0] - ends2[i2][0], ends2[1 - i2][1] - ends2[i2][1]};
            double lc = std::hypot(c[0], c[1]), ld = std::hypot(d[0], d[1]);
            if (lc < kDimTiny || ld < kDimTiny) throw DimRefusal{DIM_ERR_bad_parameter};
            r.value = std::fabs(c[0] * d[0] + c[1] * d[1]) / ld;
            r.radius = std::fabs(c[0] * d[1] - c[1] * d[0]) / ld;
            r.radius2 = std::atan2(r.radius, r.value) * 180.0 / kDimPi;
            for (int k = 0; k < 3; ++k) {
                r.center[k] = corner[k];
                r.p1[k] = (ends1[0][k] + ends1[1][k]) / 2;  // the chamfer's middle
            }
            break;
        }
        default: throw DimRefusal{DIM_ERR_bad_parameter};
    }
    if (!std::isfinite(r.value)) throw DimRefusal{DIM_ERR_bad_parameter};
    return r;
}

// --- Layout ---------------------------------------------------------------------------------

// The dimension orientation setting's values the layout reads.
constexpr int kDimOrientAligned = 2;  // the text along its dimension line
constexpr int kDimOrientBroken = 3;   // the line broken round level text

ANN_component_data_s dim_record(int kind, const double at[3], const double dir[3], const ANN_settings& s) {
    ANN_component_data_s d{};
    d.data_kind = kind;
    std::memcpy(d.anchor, at, sizeof d.anchor);
    std::memcpy(d.direction, dir, sizeof d.direction);
    d.color = s.ints[ANN_SET_color];
    d.font = s.ints[ANN_SET_text_font];
    d.width = s.ints[ANN_SET_width];
    return d;
}

// A line block; an arrowhead at its start and at its end as asked.
void dim_add_line_arrows(Annotation& a, int kind, const double from[3], const double to[3], bool at_from, bool at_to,
                         const ANN_settings& s) {
    ANN_line_block b;
    b.number = static_cast<int>(a.lines.size()) + 1;
    b.group_key = b.number;
    b.kind = kind;
    std::memcpy(b.segment, from, 3 * sizeof(double));
    std::memcpy(b.segment + 3, to, 3 * sizeof(double));
    double d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    double back[3] = {-d[0], -d[1], -d[2]};
    if (at_from) b.data.push_back(dim_record(1, from, back, s));
    if (at_to) b.data.push_back(dim_record(2, to, d, s));
    a.lines.push_back(b);
}

void dim_add_line(Annotation& a, int kind, const double from[3], const double to[3], bool arrows,
                  const ANN_settings& s) {
    dim_add_line_arrows(a, kind, from, to, arrows, arrows, s);
}

// The box of a dimension's main text in its plane: its first line starts
// at the origin on its baseline (text_layout.cpp), one line of the
// dimension text's height; a text in a frame (a basic or an inspection
// dimension's) with the frame's margin (a quarter of the height) below
// and above, so its lines keep clear of the frame.
struct DimTextBox {
    double lo[2], hi[2];
};
DimTextBox dim_text_box(const Annotation& a, const double o[3], const ANN_settings& s) {
    const double h = s.reals[ANN_SET_char_size] > 0 ? s.reals[ANN_SET_char_size] : 3.5;
    const double space = s.reals[ANN_SET_text_space] > 0 ? s.reals[ANN_SET_text_space] : 1.0;
    const double aspect = s.reals[ANN_RSLOT_dim_text + 2] > 0 ? s.reals[ANN_RSLOT_dim_text + 2] : 1.0;
    const double length = a.texts.empty() ? 0 : TEXT_LAYOUT_line_length(a.texts[0], h, space, aspect);
    const bool framed = !a.texts.empty() && (a.texts[0].find("<&7") != std::string::npos ||
                                             a.texts[0].find("<&60>") != std::string::npos);
    const double margin = framed ? h / 4 : 0.0;
    return {{o[0], o[1] - margin}, {o[0] + length, o[1] + h + margin}};
}

// The part of the segment from p along the unit w (length len) that runs
// through the box grown by `gap`: [*t0, *t1], false when it misses it.
bool dim_segment_in_box(const double p[2], const double w[2], double len, const DimTextBox& b, double gap, double* t0,
                        double* t1) {
    double lo = 0, hi = len;
    for (int k = 0; k < 2; ++k) {
        const double a = b.lo[k] - gap, c = b.hi[k] + gap;
        if (std::fabs(w[k]) < 1e-12) {
            if (p[k] < a || p[k] > c) return false;
            continue;
        }
        double e0 = (a - p[k]) / w[k], e1 = (c - p[k]) / w[k];
        if (e0 > e1) std::swap(e0, e1);
        lo = std::max(lo, e0);
        hi = std::min(hi, e1);
    }
    if (!(hi > lo)) return false;
    *t0 = lo;
    *t1 = hi;
    return true;
}

// An extension line from the measured point p to the dimension line's end
// q: it starts `gap` off the point and runs `past` beyond the line.
void dim_add_extension(Annotation& a, const double p[3], const double q[3], double gap, double past,
                       const ANN_settings& s) {
    const double d[2] = {q[0] - p[0], q[1] - p[1]}, len = std::hypot(d[0], d[1]);
    if (!(len > kDimTiny)) return;
    const double w[2] = {d[0] / len, d[1] / len}, g = std::min(gap, len);
    const double from[3] = {p[0] + g * w[0], p[1] + g * w[1], p[2]};
    const double to[3] = {q[0] + past * w[0], q[1] + past * w[1], q[2]};
    dim_add_line(a, 2, from, to, false, s);
}

void dim_add_arc(Annotation& a, const double c[3], double radius, double a0, double a1, const ANN_settings& s) {
    ANN_arc_block b;
    b.number = static_cast<int>(a.arcs.size()) + 1;
    b.group_key = b.number;
    b.block_id = static_cast<int>(a.lines.size() + a.arcs.size()) + 1;
    b.kind = 1;
    std::memcpy(b.center, c, sizeof b.center);
    b.radius = radius;
    b.start_angle = std::min(a0, a1);
    b.end_angle = std::max(a0, a1);
    double p0[3] = {c[0] + radius * std::cos(b.start_angle), c[1] + radius * std::sin(b.start_angle), c[2]};
    double p1[3] = {c[0] + radius * std::cos(b.end_angle), c[1] + radius * std::sin(b.end_angle), c[2]};
    double t0[3] = {std::sin(b.start_angle), -std::cos(b.start_angle), 0};
    double t1[3] = {-std::sin(b.end_angle), std::cos(b.end_angle), 0};
    b.data.push_back(dim_record(1, p0, t0, s));
    b.data.push_back(dim_record(2, p1, t1, s));
    a.arcs.push_back(b);
}

// The shape of a dimension: its lines, arcs, arrows and text box, about
// the text's position `o` (view frame).  0, or DIM_ERR_text_not_placed
// when the text cannot stand as the settings ask (the shape is then laid
// whole, the text where it stands).
int dim_layout(Annotation& a, const DimMeasure& r, const double o[3], const ANN_settings& s) {
    a.lines.clear();
    a.arcs.clear();
    double z = o[2];
    int failure = 0;
    double text_dir[3] = {0, 0, 0};  // the text's baseline, when it is turned
    switch (a.subtype) {
        case DIM_subtype_horizontal:
        case DIM_subtype_vertical:
        case DIM_subtype_parallel:
        case DIM_subtype_cylindrical: {
            // The text's settings: aligned (2) stands the text along the
            // dimension line, turned to read from below or from the right,
            // with the line under its baseline by the text gap; otherwise the
            // text reads along the sheet's x.  The dimension line then runs
            // under the text's baseline by the text gap while it runs along
            // the text (the text stands above its line), and through the
            // text, broken round it, when it runs aslant or when the
            // orientation setting (3) asks for a broken line.
            const DimTextBox box = dim_text_box(a, o, s);
            const double text_gap = std::max(0.0, s.reals[ANN_RSLOT_text_to_line]);
            const double c[2] = {(box.lo[0] + box.hi[0]) / 2, (box.lo[1] + box.hi[1]) / 2};
            // Narrow, the text stands on its leader: the line runs through
            // the dimension's origin, unbroken.
            const bool narrow = s.ints[ANN_SLOT_narrow_display] != 0;
            const int orientation = s.ints[ANN_SLOT_dim_orientation];
            const bool aligned = !narrow && orientation == kDimOrientAligned;
            double reading[2] = {r.u[0], r.u[1]};
            if (reading[0] < -1e-9 || (std::fabs(reading[0]) <= 1e-9 && reading[1] < 0)) {
                reading[0] = -reading[0];
                reading[1] = -reading[1];
            }
            // n: across the line (the text's up when it is aligned).
            double n[2] = {-reading[1], reading[0]};
            if (!aligned) {
                n[0] = -r.u[1];
                n[1] = r.u[0];
            }
            const bool along = narrow || aligned || (std::fabs(r.u[1]) < 1e-9 && orientation != kDimOrientBroken);
            // The line's place along n (n is (0, +-1) along a level text).
            const double level = narrow    ? o[0] * n[0] + o[1] * n[1]
                                 : aligned ? o[0] * n[0] + o[1] * n[1] - text_gap
                                 : along   ? (box.lo[1] - text_gap) * n[1]
                                           : c[0] * n[0] + c[1] * n[1];
            if (aligned) {
                text_dir[0] = reading[0];
                text_dir[1] = reading[1];
            }
            double k1 = level - (r.p1[0] * n[0] + r.p1[1] * n[1]);
            double k2 = level - (r.p2[0] * n[0] + r.p2[1] * n[1]);
            double q1[3] = {r.p1[0] + k1 * n[0], r.p1[1] + k1 * n[1], z};
            double q2[3] = {r.p2[0] + k2 * n[0], r.p2[1] + k2 * n[1], z};
            double e1[3] = {r.p1[0], r.p1[1], z}, e2[3] = {r.p2[0], r.p2[1], z};
            const double past = std::max(0.0, s.reals[ANN_RSLOT_ext_past_arrow]);
            dim_add_extension(a, e1, q1, std::max(0.0, s.reals[ANN_RSLOT_first_pos_to_ext]), past, s);
            dim_add_extension(a, e2, q2, std::max(0.0, s.reals[ANN_RSLOT_second_pos_to_ext]), past, s);
            const double span = std::hypot(q2[0] - q1[0], q2[1] - q1[1]);
            double t0 = 0, t1 = 0;
            const double w[2] = {span > 0 ? (q2[0] - q1[0]) / span : 0, span > 0 ? (q2[1] - q1[1]) / span : 0};
            if (!along && span > kDimTiny && dim_segment_in_box(q1, w, span, box, text_gap, &t0, &t1)) {
                const double b0[3] = {q1[0] + t0 * w[0], q1[1] + t0 * w[1], z};
                const double b1[3] = {q1[0] + t1 * w[0], q1[1] + t1 * w[1], z};
                if (t0 > kDimTiny && span - t1 > kDimTiny) {
                    dim_add_line_arrows(a, 3, q1, b0, true, false, s);
                    dim_add_line_arrows(a, 3, b1, q2, false, true, s);
                } else {
                    // No room to break the line round the text (the text
                    // reaches past an end of it): the line is drawn whole
                    // and the layout says it could not place the text.
                    dim_add_line(a, 3, q1, q2, true, s);
                    failure = DIM_ERR_text_not_placed;
                }
            } else {
                dim_add_line(a, 3, q1, q2, true, s);
            }
            if (s.ints[ANN_SLOT_narrow_display] != 0) {
                // Narrow: the text stands off the dimension line's middle on
                // a leader at the narrow leader angle (from the dimension
                // line), as long as the narrow value or two text heights.
                double mid[3] = {(q1[0] + q2[0]) / 2, (q1[1] + q2[1]) / 2, z};
                double len = s.reals[ANN_RSLOT_narrow_value] > 0 ? s.reals[ANN_RSLOT_narrow_value]
                                                                 : 2 * s.reals[ANN_RSLOT_dim_text];
                double ang = std::atan2(r.u[1], r.u[0]) + s.reals[ANN_RSLOT_narrow_angle] * kDimPi / 180.0;
                double end[3] = {mid[0] + len * std::cos(ang), mid[1] + len * std::sin(ang), z};
                dim_add_line(a, 1, mid, end, false, s);
                // The text at the leader's end, on the side the leader
                // points to: display types 2 and 4 stand it on a stub as long
                // as the text, 1 and 3 put its middle level with the end.
                const double length = box.hi[0] - box.lo[0], h = box.hi[1] - box.lo[1];
                const bool right = std::cos(ang) >= 0;
                const bool stub = s.ints[ANN_SLOT_narrow_display] == 2 || s.ints[ANN_SLOT_narrow_display] == 4;
                double text_at[3] = {right ? end[0] + text_gap : end[0] - text_gap - length,
                                     stub ? end[1] + text_gap : end[1] - h / 2, z};
                if (stub) {
                    const double to[3] = {right ? end[0] + length + 2 * text_gap : end[0] - length - 2 * text_gap, end[1], z};
                    dim_add_line(a, 1, end, to, false, s);
                }
                double none[3] = {0, 0, 0};
                a.lines.back().data.push_back(dim_record(3, text_at, none, s));
                return failure;
            }
            break;
        }
        case DIM_subtype_perpendicular: {
            double st[3] = {r.center[0], r.center[1], z}, f[3] = {r.p1[0], r.p1[1], z}, p[3] = {r.p2[0], r.p2[1], z};
            dim_add_line(a, 2, st, f, false, s);
            dim_add_line(a, 3, f, p, true, s);
            break;
        }
        case DIM_subtype_radius:
        case DIM_subtype_folded_radius:
        case DIM_subtype_diameter:
        case DIM_subtype_hole:
        case DIM_subtype_concentric: {
            // The text outside the circle: the line runs on to a point
            // beside the text's near side, at half its height, by the text
            // gap (a leader for a concentric or folded dimension's text).
            const DimTextBox box = dim_text_box(a, o, s);
            const double text_gap = std::max(0.0, s.reals[ANN_RSLOT_text_to_line]);
            const double cx = (box.lo[0] + box.hi[0]) / 2;
            double attach[3] = {cx >= r.center[0] ? box.lo[0] - text_gap : box.hi[0] + text_gap,
                                (box.lo[1] + box.hi[1]) / 2, z};
            const double nearest[2] = {std::clamp(r.center[0], box.lo[0], box.hi[0]),
                                       std::clamp(r.center[1], box.lo[1], box.hi[1])};
            const double reach = a.subtype == DIM_subtype_concentric ? std::max(r.radius, r.radius2) : r.radius;
            const bool outside = std::hypot(nearest[0] - r.center[0], nearest[1] - r.center[1]) > reach + kDimTiny &&
                                 std::hypot(attach[0] - r.center[0], attach[1] - r.center[1]) > reach + kDimTiny;
            const double* toward = outside ? attach : o;
            double dx = toward[0] - r.center[0], dy = toward[1] - r.center[1], d = std::hypot(dx, dy);
            double u[2] = {d < kDimTiny ? 1.0 : dx / d, d < kDimTiny ? 0.0 : dy / d};
            auto at = [&](double k, double out[3]) {
                out[0] = r.center[0] + k * u[0];
                out[1] = r.center[1] + k * u[1];
                out[2] = z;
            };
            double from[3], to[3];
            if (a.subtype == DIM_subtype_diameter || a.subtype == DIM_subtype_hole) {
                at(-r.radius, from);
                at(r.radius, to);
            } else if (a.subtype == DIM_subtype_concentric) {
                at(r.radius, from);
                at(r.radius2, to);
            } else {
                at(0, from);
                at(r.radius, to);
            }
            // A radius has its arrowhead on the arc only.
            const bool radius = a.subtype == DIM_subtype_radius || a.subtype == DIM_subtype_folded_radius;
            dim_add_line_arrows(a, 3, from, to, !radius, true, s);
            if (a.subtype == DIM_subtype_folded_radius) {
                double fold[3] = {r.p2[0], r.p2[1], z};
                dim_add_line(a, 4, fold, from, false, s);
            }
            if (outside) dim_add_line(a, a.subtype == DIM_subtype_diameter || a.subtype == DIM_subtype_hole || radius ? 3 : 1,
                                      to, attach, false, s);
            break;
        }
        case DIM_subtype_arclength: {
            double c[3] = {r.center[0], r.center[1], z};
            double rad = std::hypot(o[0] - c[0], o[1] - c[1]);
            if (rad < kDimTiny) rad = r.radius;
            dim_add_arc(a, c, rad, r.a0, r.a1, s);
            for (double ang : {r.a0, r.a1}) {
                double e[3] = {c[0] + r.radius * std::cos(ang), c[1] + r.radius * std::sin(ang), z};
                double q[3] = {c[0] + rad * std::cos(ang), c[1] + rad * std::sin(ang), z};
                dim_add_line(a, 2, e, q, false, s);
            }
            break;
        }
        case DIM_subtype_angular_minor:
        case DIM_subtype_angular_major: {
            double c[3] = {r.center[0], r.center[1], z};
            double rad = std::hypot(o[0] - c[0], o[1] - c[1]);
            if (rad < kDimTiny) rad = 1.0;
            double a0 = r.a0, a1 = r.a1;
            double sweep = std::remainder(a1 - a0, 2 * kDimPi);  // the minor turn, signed
            if (a.subtype == DIM_subtype_angular_major) sweep = sweep > 0 ? sweep - 2 * kDimPi : sweep + 2 * kDimPi;
            dim_add_arc(a, c, rad, a0, a0 + sweep, s);
            break;
        }
        case DIM_subtype_chamfer: {
            double from[3] = {o[0], o[1], z}, to[3] = {r.p1[0], r.p1[1], z};
            dim_add_line(a, 1, from, to, false, s);
            double d[3] = {to[0] - from[0], to[1] - from[1], 0};
            a.lines.back().data.push_back(dim_record(2, to, d, s));
            break;
        }
        default: break;
    }
    double text_at[3] = {o[0], o[1], z};
    if (!a.lines.empty())
        a.lines.back().data.push_back(dim_record(3, text_at, text_dir, s));
    else if (!a.arcs.empty())
        a.arcs.back().data.push_back(dim_record(3, text_at, text_dir, s));
    return failure;
}

// A number with `places` decimals (0 to 6); a value that does not fit the
// buffer (far beyond any drawing's) is written in exponent form.
std::string dim_fixed(double value, int places) {
    places = std::max(0, std::min(6, places));
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.*f", places, value);
    if (n < 0 || n >= static_cast<int>(sizeof buf)) std::snprintf(buf, sizeof buf, "%.*g", places + 1, value);
    return buf;
}

std::string dim_number(double value, const ANN_settings& s) { return dim_fixed(value, s.ints[ANN_SET_decimal_places]); }

// Text tokens of the dimension text (docs/text_tokens.md).
constexpr const char* kDimDegree = "<#DG>";
constexpr const char* kDimPlusMinus = "<#PM>";

// An angle (degrees, not negative) in an angular format: 1 decimal degrees
// with `places` decimals, 2 whole degrees, 3 degrees and minutes, 4
// degrees, minutes and seconds; each with the degree sign.
std::string dim_angle(double degrees, int format, int places) {
    const std::string deg = kDimDegree;
    if (format == 2) return dim_fixed(std::round(degrees), 0) + deg;
    if (format == 3 || format == 4) {
        const double unit = format == 3 ? 60.0 : 3600.0;  // the smallest part, in parts of a degree
        if (!(std::fabs(degrees) * unit < 9e15)) return dim_fixed(degrees, places) + deg;
        const long long total = std::llround(std::fabs(degrees) * unit);
        const long long whole = total / static_cast<long long>(unit);
        const long long rest = total % static_cast<long long>(unit);
        std::string text = (degrees < 0 && total != 0 ? "-" : "") + std::to_string(whole) + deg;
        if (format == 3) return text + std::to_string(rest) + "'";
        return text + std::to_string(rest / 60) + "'" + std::to_string(rest % 60) + "\"";
    }
    return dim_fixed(degrees, places) + deg;
}

bool dim_is_angular(int subtype) {
    return subtype == DIM_subtype_angular_minor || subtype == DIM_subtype_angular_major;
}

// A value of the dimension: a length with the nominal decimal places, an
// angle in the nominal angular format.
std::string dim_value(int subtype, double value, const ANN_settings& s) {
    if (dim_is_angular(subtype)) return dim_angle(value, s.ints[ANN_SLOT_angular_nominal], s.ints[ANN_SET_decimal_places]);
    return dim_number(value, s);
}

// A deviation of the tolerance: signed, with the tolerance's decimal places
// (the second decimal-places slot) or the angular tolerance format; zero
// is "0".
std::string dim_deviation(int subtype, double value, const ANN_settings& s) {
    const int places = s.ints[ANN_SET_decimal_places + 1];
    auto format = [&](double v) {
        return dim_is_angular(subtype) ? dim_angle(v, s.ints[ANN_SLOT_angular_tolerance], places) : dim_fixed(v, places);
    };
    const std::string text = format(std::fabs(value));
    if (text == format(0.0)) return "0";
    return (value < 0 ? "-" : "+") + text;
}

// The symbol a diameter or radius value carries by its settings:
// diameter 1 the diameter sign (the text token <#D>), 2 "DIA ", 3 the
// settings' own text, 4 none;
// radius 1 "R", 2 "RAD ", 3 the settings' own text, 4 none, 5 "SR".
std::string dim_symbol(int subtype, const ANN_settings& s) {
    if (subtype == DIM_subtype_diameter || subtype == DIM_subtype_hole) {
        switch (s.ints[ANN_SLOT_diameter_symbol]) {
            case 1: return "<#D>";
            case 2: return "DIA ";
            case 3: return s.texts[0];
            default: return "";
        }
    }
    if (subtype == DIM_subtype_radius || subtype == DIM_subtype_folded_radius) {
        switch (s.ints[ANN_SLOT_radius_symbol]) {
            case 1: return "R";
            case 2: return "RAD ";
            case 3: return s.texts[1];
            case 5: return "SR";
            default: return "";
        }
    }
    return "";
}

// The measured value with its tolerance by the tolerance type (slot 3) and
// its values (real slots 35 and 36: the upper and the lower deviation),
// in the text language's tokens (docs/host/annot.md, "Tolerance types"):
//  1 none; 2 limits on one line, the larger first; 3 limits on two lines,
//  the larger above; 4 bilateral on one line (equal deviations with the
//  plus/minus sign); 5 bilateral on two lines; 6 unilateral above; 7
//  unilateral below; 8 basic, in the basic-dimension frame; 9 reference, in
//  parentheses; 10 limits on one line, the larger second; 11 limits on two
//  lines, the larger below; 12 limits and fits: the nominal value and its
//  limits stacked in parentheses; 13 reference of a diameter, in
//  parentheses; 14 not to scale, underlined; 15 basic not to scale,
//  underlined in the basic-dimension frame.
std::string dim_toleranced(int subtype, double value, const std::string& symbol, const ANN_settings& s) {
    const double upper = s.reals[ANN_RSLOT_dim_values], lower = s.reals[ANN_RSLOT_dim_values + 1];
    const bool after = s.ints[ANN_SLOT_symbol_placement] == 2;
    auto with_symbol = [&](const std::string& t) {
        if (symbol.empty()) return t;
        return after ? t + " " + symbol : symbol + t;
    };
    const std::string nominal = dim_value(subtype, value, s);
    const std::string up = dim_deviation(subtype, upper, s), low = dim_deviation(subtype, lower, s);
    const double a = value + upper, b = value + lower;
    const std::string high = dim_value(subtype, std::max(a, b), s), small = dim_value(subtype, std::min(a, b), s);
    switch (s.ints[ANN_SLOT_tolerance_type]) {
        case 2: return with_symbol(high + "-" + small);
        case 3: return with_symbol("<Rs>" + high + "<R!>" + small + "<Re>");
        case 4:
            if (up.size() > 1 && up.substr(1) == (low.size() > 1 ? low.substr(1) : low) && up[0] != low[0])
                return with_symbol(nominal) + kDimPlusMinus + up.substr(1);
            return with_symbol(nominal) + " " + up + "/" + low;
        case 5: return with_symbol(nominal) + "<Qs>" + up + "<Q!>" + low + "<Qe>";
        case 6: return with_symbol(nominal) + "<Qs>" + up + "<Q!>0<Qe>";
        case 7: return with_symbol(nominal) + "<Qs>0<Q!>" + low + "<Qe>";
        case 8: return "<&72>" + with_symbol(nominal) + "<&90>";
        case 9:
        case 13: return "(" + with_symbol(nominal) + ")";
        case 10: return with_symbol(small + "-" + high);
        case 11: return with_symbol("<Rs>" + small + "<R!>" + high + "<Re>");
        case 12: return with_symbol(nominal) + " (<Rs>" + high + "<R!>" + small + "<Re>)";
        case 14: return "<u>" + with_symbol(nominal) + "<u>";
        case 15: return "<&72><u>" + with_symbol(nominal) + "<u><&90>";
        default: return with_symbol(nominal);
    }
}

// The main text of a measure: the value with its symbol and tolerance, or
// a chamfer's form of its legs and angle; reference display in
// parentheses, inspection display in the frame with rounded ends
// (docs/text_tokens.md).  Angles carry the degree sign.
std::string dim_text(int subtype, const DimMeasure& r, const ANN_settings& s) {
    std::string text;
    if (subtype == DIM_subtype_chamfer) {
        // The tolerance is the chamfer's length's.
        const std::string leg = dim_toleranced(DIM_subtype_horizontal, r.value, std::string(), s),
                          leg2 = dim_number(r.radius, s);
        const std::string angle = dim_angle(r.radius2, s.ints[ANN_SLOT_angular_nominal], s.ints[ANN_SET_decimal_places]);
        switch (s.ints[ANN_SLOT_chamfer_form]) {
            case 2: text = angle + " X " + leg; break;
            case 3: text = leg + " X " + leg2; break;
            case 4: text = "C" + leg; break;
            default: text = leg + " X " + angle; break;
        }
    } else {
        text = dim_toleranced(subtype, r.value, dim_symbol(subtype, s), s);
    }
    if (s.ints[ANN_SLOT_reference_type] == 1) text = "(" + text + ")";
    if (s.ints[ANN_SLOT_inspection_type] == 1) text = "<&60>" + text + "<&90>";
    return text;
}

// The view the objects are seen in: the first an association names; else
// the view of a drafting curve among them (it lies in that view's plane);
// else the work view.
tag_t dim_view_of(const ANN_ASSOC_object_s* const objs[2], int count) {
    for (int i = 0; i < count; ++i)
        if (objs[i]->view != 0) return objs[i]->view;
    for (int i = 0; i < count; ++i) {
        tag_t view = 0;
        std::string key;
        if (objs[i]->object != 0 && DMV_ask_curve_key(objs[i]->object, &view, &key)) return view;
    }
    return DSS_VIEW_ask_work_view();
}

void dim_view_matrix(tag_t view, double m[9]) {
    static const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(m, id, sizeof id);
    if (view != 0) DSS_VIEW_ask_3x3(view, m);
}

tag_t dim_part_of(const ANN_ASSOC_object_s* const objs[2], int count) {
    for (int i = 0; i < count; ++i)
        if (dim_alive(objs[i]->object)) return TAG_ask_pointer_of_tag(objs[i]->object)->OwningPart();
    return CONTEXT_ask_work_part();
}

// The shared path of every kind: check, measure, build, make.
Annotation* dim_create(int subtype, int count, const ANN_ASSOC_object_s* object1, const ANN_ASSOC_object_s* object2,
                       const DIM_dim_data_s& dim, const ANN_ann_data_s& ann, int* code) {
    if (code) *code = 0;
    try {
        if (!code) throw DimRefusal{DIM_ERR_bad_parameter};
        if (!object1) throw DimRefusal{count == 1 ? DIM_ERR_object_invalid : DIM_ERR_object_invalid + 1};
        if (count == 2 && !object2) throw DimRefusal{DIM_ERR_object_invalid + 2};
        for (double v : ann.origin)
            if (!std::isfinite(v)) throw DimRefusal{DIM_ERR_bad_parameter};
        if (dim.num_appended < 0 || dim.num_appended > ANN_max_texts - 1 || (dim.num_appended > 0 && !dim.appended))
            throw DimRefusal{DIM_ERR_bad_parameter};
        const ANN_ASSOC_object_s* objs[2] = {object1, count == 2 ? object2 : object1};
        tag_t view = dim_view_of(objs, count);
        if (view != 0 && (!dim_alive(view) || DSS_VIEW_ask_active_vseq_of_tag(view) <= 0))
            throw DimRefusal{DIM_ERR_view};
        tag_t part = dim_part_of(objs, count);
        if (part == 0) throw DimRefusal{DIM_ERR_object_invalid};
        double m[9];
        dim_view_matrix(view, m);
        DimMeasure r = dim_measure(subtype, objs, count, part, m);

        ANN_settings s = ANN_ask_settings(part);
        Annotation a;
        a.type = ANN_dimension_type;
        a.subtype = subtype;
        std::memcpy(a.origin, ann.origin, sizeof a.origin);
        a.view = ANN_make_ref(view);
        std::string main = dim.main_text ? TEXT_ask_utf8(dim.main_text) : "";
        a.int_params.assign(8, 0);
        a.int_params[DIM_int_user_text] = main.empty() ? 0 : 1;
        a.int_params[DIM_int_radius_type] = dim.radius_type;
        a.real_params.assign(8, 0.0);
        a.real_params[ANN_real_arrow_length] = s.reals[ANN_SET_arrow_length];
        a.real_params[DIM_real_value] = r.value;
        if (subtype == DIM_subtype_folded_radius) {
            if (!std::isfinite(dim.fold_angle)) throw DimRefusal{DIM_ERR_bad_parameter};
            a.real_params[DIM_real_fold_angle] = dim.fold_angle;
            for (int c = 0; c < 3; ++c) {
                if (!std::isfinite(dim.fold_location[c])) throw DimRefusal{DIM_ERR_bad_parameter};
                a.real_params[DIM_real_fold_location + c] = dim.fold_location[c];
            }
        }
        a.texts.push_back(main.empty() ? dim_text(subtype, r, s) : main);
        for (int i = 0; i < dim.num_appended; ++i)
            a.texts.push_back(dim.appended[i] ? TEXT_ask_utf8(dim.appended[i]) : "");
        for (int i = 0; i < count; ++i) {
            ANN_association x;
            x.data = *objs[i];
            x.object = ANN_make_ref(objs[i]->object);
            x.object2 = ANN_make_ref(objs[i]->object2);
            x.view = ANN_make_ref(objs[i]->view);
            a.associations.push_back(x);
            // The associativities mirror the associations (annot_data.h).
            a.associativities.push_back(ANN_associativity_of(*objs[i]));
            a.associativity_objects.push_back(x.object);
        }
        double o[3];
        dim_rotate(m, ann.origin, o);
        // Laid out at the sheet sizes of the settings, whatever the view's scale.
        const int laid = dim_layout(a, r, o, ANN_scaled_settings(s, ANN_ask_size_factor(view)));
        // What it follows enters the layer's index as it is made.
        for (int i = 0; i < count; ++i) {
            if (dim_alive(objs[i]->object)) a.dependencies.push_back(ANN_make_ref(objs[i]->object));
            if (objs[i]->type == ANN_ASSOC_intersection) a.dependencies.push_back(ANN_make_ref(objs[i]->object2));
        }
        if (view != 0) a.dependencies.push_back(a.view);
        const tag_t made = ANN_create(part, a, m);
        // A text the layout could not place: the update that brings the
        // new dimension up to date lays it out again and reports it.
        if (laid != 0) {
            ANNOT_log_for_update(made);
            UPDATE_log_entity_to_update(made);
        }
        return ANN__annotation_of_tag(made);
    } catch (const DimRefusal& refusal) {
        if (code) *code = refusal.code;
        return nullptr;
    }
}

int dim_int(const Annotation& a, int i) {
    return static_cast<size_t>(i) < a.int_params.size() ? a.int_params[static_cast<size_t>(i)] : 0;
}

Annotation* dim_of_tag(tag_t dimension) {
    Annotation* a = ANN__annotation_of_tag(dimension);
    if (a->type != ANN_dimension_type)
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a dimension", dimension);
    return a;
}

// The counts of the four positions (the last the rest of the texts).
std::array<size_t, DIM_appended_positions> dim_appended_counts(const Annotation& a) {
    std::array<size_t, DIM_appended_positions> n{};
    size_t left = a.texts.empty() ? 0 : a.texts.size() - 1;
    for (int p = 0; p < DIM_appended_positions - 1; ++p) {
        n[p] = std::min(left, static_cast<size_t>(std::max(0, dim_int(a, DIM_int_appended_counts + p))));
        left -= n[p];
    }
    n[DIM_appended_positions - 1] = left;
    return n;
}

// Re-measures a dimension from its associations as they resolve now: false
// when one of its objects is gone or no longer fits.
bool dim_remeasure(tag_t dimension) {
    Annotation* a = ANN__annotation_of_tag(dimension);
    tag_t part = a->OwningPart();
    int count = static_cast<int>(a->associations.size());
    if (count < 1 || count > 2) return false;
    ANN_ASSOC_object_s objs_data[2];
    for (int i = 0; i < count; ++i) {
        ANN_ASSOC_ask_data(dimension, i + 1, &objs_data[i]);
        const ANN_association& x = a->associations[i];
        bool wanted = x.object.by_name || x.object.tag != 0;
        if (wanted && objs_data[i].object == 0) return false;  // gone
    }
    const ANN_ASSOC_object_s* objs[2] = {&objs_data[0], &objs_data[count == 2 ? 1 : 0]};
    tag_t view = ANN_resolve_ref(part, a->view);
    if (a->view.tag != 0 && view == 0) return false;
    double m[9];
    dim_view_matrix(view, m);
    DimMeasure r;
    try {
        r = dim_measure(a->subtype, objs, count, part, m);
    } catch (const DimRefusal&) {
        return false;
    }
    if (a->subtype == DIM_subtype_cylindrical && dim_int(*a, DIM_int_cyl_double) == 1) r.value *= 2;
    ANN_settings s = ANN_ask_object_settings(dimension);
    OM_note_modify(a);
    if (a->real_params.size() <= static_cast<size_t>(DIM_real_value)) a->real_params.resize(DIM_real_value + 1, 0.0);
    a->real_params[DIM_real_value] = r.value;
    bool user_text = a->int_params.size() > static_cast<size_t>(DIM_int_user_text) && a->int_params[DIM_int_user_text];
    if (!user_text) {
        if (a->texts.empty()) a->texts.emplace_back();
        a->texts[0] = dim_text(a->subtype, r, s);
    }
    double o[3];
    dim_rotate(m, a->origin, o);
    // Measured: a text that cannot stand as asked keeps the value and goes
    // on the update's failure list.
    UPDATE_report_failure(dimension, dim_layout(*a, r, o, ANN_scaled_settings(s, ANN_ask_size_factor(view))));
    return true;
}

const bool dim_registered = (ANNOT_register_remeasure(ANN_dimension_type, -1, dim_remeasure), true);

}  // namespace

void DIM_rotate_to_view(const double matrix[9], const double in[3], double out[3]) { dim_rotate(matrix, in, out); }

void DIM_rotate_from_view(const double m[9], const double in[3], double out[3]) {
    double p[3] = {in[0], in[1], in[2]};
    for (int c = 0; c < 3; ++c) out[c] = m[c] * p[0] + m[3 + c] * p[1] + m[6 + c] * p[2];
}

void DIM_add_line(TRX::ANNOT::Annotation& a, int kind, const double from[3], const double to[3]) {
    const ANN_settings none = ANN_default_settings();
    dim_add_line(a, kind, from, to, false, none);
}

ANN_component_data_s DIM_text_record(const double at[3], const ANN_settings& settings) {
    const double none[3] = {0, 0, 0};
    return dim_record(3, at, none, settings);
}

int DIM_ask_assoc_point(const ANN_ASSOC_object_s& association, const double matrix[9], double out[3]) {
    try {
        dim_point(association, 0, matrix, out);
        return 0;
    } catch (const DimRefusal& refusal) {
        return refusal.code;
    }
}

tag_t DIM_ask_view_of(const ANN_ASSOC_object_s& association) {
    const ANN_ASSOC_object_s* objs[2] = {&association, &association};
    return dim_view_of(objs, 1);
}

void DIM_ask_view_matrix(tag_t view, double matrix[9]) { dim_view_matrix(view, matrix); }

std::string DIM_format_value(double value, const ANN_settings& settings) {
    return dim_toleranced(DIM_subtype_horizontal, value, std::string(), settings);
}

void DIM_init_dim_data(DIM_dim_data_s* data) {
    *data = DIM_dim_data_s{};
    data->radius_type = 1;
}

void ANN_init_ann_data(ANN_ann_data_s* data) { *data = ANN_ann_data_s{}; }

int ANN_GBL_ask_radius_dim_type() { return 1; }

namespace TRX {
namespace Annot {
#define ANN_DIMENSION_FACTORY_BODY(Name, subtype, count)                                                      \
    TRX::ANNOT::Annotation* Name::Legacy(const ANN_ASSOC_object_s* object1, const ANN_ASSOC_object_s* object2, \
                                         const DIM_dim_data_s& dim, const ANN_ann_data_s& ann, int* code) {     \
        HOST__check_fault(#Name);                                                                             \
        return dim_create(subtype, count, object1, object2, dim, ann, code);                                  \
    }
ANN_DIMENSION_FACTORY_BODY(HorizontalDimensionFactory, DIM_subtype_horizontal, 2)
ANN_DIMENSION_FACTORY_BODY(VerticalDimensionFactory, DIM_subtype_vertical, 2)
ANN_DIMENSION_FACTORY_BODY(ParallelDimensionFactory, DIM_subtype_parallel, 2)
ANN_DIMENSION_FACTORY_BODY(PerpendicularDimensionFactory, DIM_subtype_perpendicular, 2)
ANN_DIMENSION_FACTORY_BODY(CylinderDimensionFactory, DIM_subtype_cylindrical, 2)
ANN_DIMENSION_FACTORY_BODY(ConcentricCircleDimensionFactory, DIM_subtype_concentric, 2)
ANN_DIMENSION_FACTORY_BODY(ArclengthDimensionFactory, DIM_subtype_arclength, 1)
ANN_DIMENSION_FACTORY_BODY(RadiusDimensionFactory, DIM_subtype_radius, 1)
ANN_DIMENSION_FACTORY_BODY(DiameterDimensionFactory, DIM_subtype_diameter, 1)
ANN_DIMENSION_FACTORY_BODY(HoleDimensionFactory, DIM_subtype_hole, 1)
ANN_DIMENSION_FACTORY_BODY(FoldedRadiusDimensionFactory, DIM_subtype_folded_radius, 2)
ANN_DIMENSION_FACTORY_BODY(ChamferDimensionFactory, DIM_subtype_chamfer, 2)
#undef ANN_DIMENSION_FACTORY_BODY
}  // namespace Annot
}  // namespace TRX

int DIM_ANG_create_dimension(int form, const ANN_ASSOC_object_s* object1, const ANN_ASSOC_object_s* object2,
                             const DIM_dim_data_s& dim, const ANN_ann_data_s& ann, tag_t* dimension) {
    HOST__check_fault("DIM_ANG_create_dimension");
    if (form != 1 && form != 2) return DIM_ERR_angular_form;
    if (!dimension) return DIM_ERR_bad_parameter;
    int code = 0;
    Annotation* a = dim_create(form == 1 ? DIM_subtype_angular_minor : DIM_subtype_angular_major, 2, object1, object2,
                               dim, ann, &code);
    if (a) *dimension = a->Tag();
    return code;
}

bool DIM_is_valid_object(tag_t object, tag_t view, int type, int subtype, int leg) {
    (void)view;
    if (type != ANN_dimension_type || !dim_alive(object) || (leg != 1 && leg != 2)) return false;
    const bool point = dim_entity_type(object) == CURVE_point_type || ANN_DRFPT_is_draft_point(object);
    const bool curve = CURVE_has_kernel_curve(object);
    switch (subtype) {
        case DIM_subtype_horizontal:
        case DIM_subtype_vertical:
        case DIM_subtype_parallel:
        case DIM_subtype_cylindrical: return point || curve;
        case DIM_subtype_perpendicular: return leg == 1 ? dim_curve_kind(object, KN::curve_line) : point || curve;
        case DIM_subtype_angular_minor:
        case DIM_subtype_angular_major: return dim_curve_kind(object, KN::curve_line);
        case DIM_subtype_arclength:
        case DIM_subtype_radius:
        case DIM_subtype_diameter:
        case DIM_subtype_hole:
        case DIM_subtype_concentric: return dim_curve_kind(object, KN::curve_circle);
        default: return false;
    }
}

bool DIM_is_valid_object_for_zyapi(tag_t object, tag_t view, int type, int subtype, int leg) {
    if (!DIM_is_valid_object(object, view, type, subtype, leg)) return false;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o->OwningPart() == CONTEXT_ask_work_part();
}

bool DIM_LINEAR_is_linear_dimension(tag_t dimension) {
    const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(dimension));
    return a && a->type == ANN_dimension_type && a->subtype >= DIM_subtype_horizontal &&
           a->subtype <= DIM_subtype_perpendicular;
}

DIM_NARROW_data_s DIM_NARROW_ask_data(tag_t dimension) {
    dim_of_tag(dimension);
    const ANN_settings s = ANN_ask_object_settings(dimension);
    return DIM_NARROW_data_s{s.ints[ANN_SLOT_narrow_display], s.ints[ANN_SLOT_narrow_text_orient],
                             s.reals[ANN_RSLOT_narrow_angle], s.reals[ANN_RSLOT_narrow_value]};
}

bool DIM_NARROW_is_narrow_dimension(tag_t dimension) {
    return DIM_LINEAR_is_linear_dimension(dimension) && DIM_NARROW_ask_data(dimension).display_type != 0;
}

void DIM_NARROW_set_data(tag_t dimension, const DIM_NARROW_data_s& data) {
    dim_of_tag(dimension);
    ANN_settings s = ANN_ask_object_settings(dimension);
    s.ints[ANN_SLOT_narrow_display] = data.display_type;
    s.ints[ANN_SLOT_narrow_text_orient] = data.text_orientation;
    s.reals[ANN_RSLOT_narrow_angle] = data.leader_angle;
    s.reals[ANN_RSLOT_narrow_value] = data.narrow_value;
    ANN_set_object_settings(dimension, s);
}

bool ANN_ARROW_ask_origin(tag_t annotation, double origin[3]) {
    for (const ANN_line_block& b : ANN__annotation_of_tag(annotation)->lines)
        for (const ANN_component_data_s& d : b.data)
            if (d.data_kind == 1 || d.data_kind == 2) {
                std::memcpy(origin, d.anchor, 3 * sizeof(double));
                return true;
            }
    return false;
}

void ANN_REGEN_regenerate_annotation(tag_t annotation) {
    if (!ANNOT_remeasure(annotation))
        ERROR_raise("annot", __LINE__, DIM_ERR_bad_parameter, "annotation %u cannot be measured", annotation);
}

void DIM_LINEAR_align_dim_to_arrow_pos(tag_t dimension, const double position[3], const double arrow[3]) {
    Annotation* a = dim_of_tag(dimension);
    double now[3];
    if (!ANN_ARROW_ask_origin(dimension, now)) return;
    // The arrow's shift in the annotation's plane, back into absolute terms.
    double m[9];
    DIM_ask_view_matrix(ANN_resolve_ref(a->OwningPart(), a->view), m);
    double d[3] = {arrow[0] - now[0], arrow[1] - now[1], 0}, abs[3];
    DIM_rotate_from_view(m, d, abs);
    if (std::hypot(abs[0], std::hypot(abs[1], abs[2])) < kDimTiny) return;
    OM_note_modify(a);
    for (int c = 0; c < 3; ++c) a->origin[c] = position[c] + abs[c];
    ANN_REGEN_regenerate_annotation(dimension);
}

int DIM_ASSOC_edit_assoc(tag_t dimension, const double* point1, const double* point2, int option, tag_t object,
                         tag_t view) {
    HOST__check_fault("DIM_ASSOC_edit_assoc");
    Annotation* a = dim_of_tag(dimension);
    const int count = static_cast<int>(a->associations.size());
    if (count < 1 || count > 2 || !a->associativity_objects.size() || a->subtype == DIM_subtype_ordinate_origin ||
        a->subtype == DIM_subtype_horizontal_ordinate || a->subtype == DIM_subtype_vertical_ordinate)
        return DIM_ERR_bad_parameter;
    if (!dim_alive(object)) return DIM_ERR_object_invalid;
    if (view != 0 && (!dim_alive(view) || DSS_VIEW_ask_active_vseq_of_tag(view) <= 0)) return DIM_ERR_view;
    tag_t part = a->OwningPart();
    ANN_ASSOC_object_s now[2];
    for (int i = 0; i < count; ++i) ANN_ASSOC_ask_data(dimension, i + 1, &now[i]);
    // Which association: the one given, or (0) the one whose point lies
    // nearest point1.
    tag_t dview = ANN_resolve_ref(part, a->view);
    double m[9];
    dim_view_matrix(dview, m);
    int which = option;
    if (option == 0) {
        if (!point1 || !std::isfinite(point1[0]) || !std::isfinite(point1[1]) || !std::isfinite(point1[2]))
            return DIM_ERR_bad_parameter;
        double pick[3], best = -1;
        dim_rotate(m, point1, pick);
        for (int i = 0; i < count; ++i) {
            double p[3];
            if (DIM_ask_assoc_point(now[i], m, p) != 0) continue;
            double d = std::hypot(p[0] - pick[0], p[1] - pick[1]);
            if (best < 0 || d < best) best = d, which = i + 1;
        }
        if (which == 0) return DIM_ERR_bad_parameter;
    }
    if (which < 1 || which > count) return DIM_ERR_bad_parameter;
    // The new association: the old one's kind on the new object; for an
    // end point, the end nearest point2 when it is given.
    ANN_ASSOC_object_s x = now[which - 1];
    x.object = object;
    x.view = view != 0 ? view : x.view;
    if (x.type == ANN_ASSOC_end_point && point2 && CURVE_has_kernel_curve(object)) {
        if (!std::isfinite(point2[0]) || !std::isfinite(point2[1]) || !std::isfinite(point2[2]))
            return DIM_ERR_bad_parameter;
        KN::Curve c = CURVE_ask_kernel_curve(object);
        KN::Range r = KN::ask_range(c);
        double s0[3], s1[3];
        KN::evaluate(c, r.start, 0, s0);
        KN::evaluate(c, r.end, 0, s1);
        auto d2 = [&](const double* q) {
            return (q[0] - point2[0]) * (q[0] - point2[0]) + (q[1] - point2[1]) * (q[1] - point2[1]) +
                   (q[2] - point2[2]) * (q[2] - point2[2]);
        };
        x.modifier = d2(s1) < d2(s0) ? 100 : 0;
    }
    // Measured with the new association before anything changes.
    ANN_ASSOC_object_s trial[2] = {now[0], count == 2 ? now[1] : now[0]};
    trial[which - 1] = x;
    const ANN_ASSOC_object_s* objs[2] = {&trial[0], &trial[count == 2 ? 1 : 0]};
    try {
        dim_measure(a->subtype, objs, count, part, m);
    } catch (const DimRefusal& refusal) {
        return refusal.code;
    }
    std::vector<ANNOT_associativity_s> records = ANN_ask_associativities(dimension);
    records[static_cast<size_t>(which - 1)] = ANN_associativity_of(x);
    ANN_set_associativities(dimension, records);
    ANN_REGEN_regenerate_annotation(dimension);
    return 0;
}

int DIM_FRAD_create_old(const ANN_ASSOC_object_s& arc, const ANN_ASSOC_object_s& offset, const double fold[3],
                        double fold_angle, const DIM_dim_data_s& dim, const double origin[3], tag_t* dimension) {
    HOST__check_fault("DIM_FRAD_create_old");
    *dimension = 0;
    for (int c = 0; c < 3; ++c)
        if (!std::isfinite(fold[c]) || !std::isfinite(origin[c])) return DIM_ERR_bad_parameter;
    if (!std::isfinite(fold_angle)) return DIM_ERR_bad_parameter;
    const ANN_ASSOC_object_s* objs[2] = {&arc, &offset};
    tag_t view = dim_view_of(objs, 2);
    double m[9];
    dim_view_matrix(view, m);
    DimMeasure r;
    double q[3], f[3];
    try {
        r = dim_measure(DIM_subtype_folded_radius, objs, 2, dim_part_of(objs, 2), m);
        dim_point(offset, 2, m, q);
    } catch (const DimRefusal& refusal) {
        return refusal.code;
    }
    dim_rotate(m, fold, f);
    // Where the line from Q through F meets the circle about C.
    const double dx = f[0] - q[0], dy = f[1] - q[1];
    const double a = std::hypot(dx, dy);
    double x[2] = {0, 0};
    bool found = false;
    if (a > kDimTiny) {
        const double ux = dx / a, uy = dy / a;
        const double wx = q[0] - r.center[0], wy = q[1] - r.center[1];
        const double b = wx * ux + wy * uy, c = wx * wx + wy * wy - r.radius * r.radius;
        const double disc = b * b - c;
        if (disc > kDimTiny) {
            const double t1 = -b - std::sqrt(disc), t2 = -b + std::sqrt(disc);
            const double p1[2] = {q[0] + t1 * ux, q[1] + t1 * uy}, p2[2] = {q[0] + t2 * ux, q[1] + t2 * uy};
            const double d1 = std::hypot(p1[0] - f[0], p1[1] - f[1]), d2 = std::hypot(p2[0] - f[0], p2[1] - f[1]);
            x[0] = d2 < d1 ? p2[0] : p1[0];
            x[1] = d2 < d1 ? p2[1] : p1[1];
            found = true;
        }
    }
    if (!found) {
        const double th = std::atan2(dy, dx);
        x[0] = r.center[0] + r.radius * std::cos(th);
        x[1] = r.center[1] + r.radius * std::sin(th);
    }
    double ratio = a / std::hypot(x[0] - q[0], x[1] - q[1]);
    if (!(ratio <= 1)) ratio = 0.5;  // above 1, or not a number
    double radians = std::fmod(fold_angle * 0.01745329251994328, kDimPi);
    if (radians < 0) radians = 0.7853981633974477;
    DIM_dim_data_s d = dim;
    for (int c = 0; c < 3; ++c) d.fold_location[c] = fold[c];
    d.fold_angle = fold_angle;
    ANN_ann_data_s ann;
    ANN_init_ann_data(&ann);
    std::memcpy(ann.origin, origin, sizeof ann.origin);
    int code = 0;
    Annotation* made = dim_create(DIM_subtype_folded_radius, 2, &arc, &offset, d, ann, &code);
    if (!made) return code != 0 ? code : DIM_ERR_bad_parameter;
    made->real_params[DIM_real_fold_ratio] = ratio;
    made->real_params[DIM_real_fold_radians] = radians;
    *dimension = made->Tag();
    return 0;
}

double DIM_FRAD_ask_fold_ratio(tag_t dimension) {
    const Annotation* a = dim_of_tag(dimension);
    return a->real_params.size() > static_cast<size_t>(DIM_real_fold_ratio) ? a->real_params[DIM_real_fold_ratio] : 0.0;
}

double DIM_FRAD_ask_fold_radians(tag_t dimension) {
    const Annotation* a = dim_of_tag(dimension);
    return a->real_params.size() > static_cast<size_t>(DIM_real_fold_radians) ? a->real_params[DIM_real_fold_radians]
                                                                               : 0.0;
}

double DIM_ask_value(tag_t dimension) {
    const Annotation* a = ANN__annotation_of_tag(dimension);
    if (a->type != ANN_dimension_type || a->real_params.size() <= static_cast<size_t>(DIM_real_value))
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a dimension", dimension);
    return a->real_params[DIM_real_value];
}

std::array<size_t, DIM_appended_positions> DIM_ask_appended_counts(tag_t dimension) {
    return dim_appended_counts(*dim_of_tag(dimension));
}

DIM_appended_text_s DIM_ask_appended_text(tag_t dimension) {
    const Annotation* a = dim_of_tag(dimension);
    DIM_appended_text_s out;
    auto n = dim_appended_counts(*a);
    size_t at = 1;
    for (int p = 0; p < DIM_appended_positions; ++p)
        for (size_t k = 0; k < n[p]; ++k) out[p].push_back(a->texts[at++]);
    return out;
}

void DIM_set_appended_text(tag_t dimension, const std::array<bool, DIM_appended_positions>& given,
                           const DIM_appended_text_s& lines) {
    Annotation* a = dim_of_tag(dimension);
    DIM_appended_text_s now = DIM_ask_appended_text(dimension);
    size_t total = 1;
    for (int p = 0; p < DIM_appended_positions; ++p) {
        if (!given[p]) continue;
        now[p].clear();
        for (const std::string& line : lines[p]) now[p].push_back(ANN_TEXT_store_references(a->OwningPart(), line));
        total += now[p].size();
    }
    if (total > static_cast<size_t>(ANN_max_texts))
        ERROR_raise("annot", __LINE__, DIM_ERR_bad_parameter, "%zu text lines are more than a dimension holds", total);
    OM_note_modify(a);
    std::string main = a->texts.empty() ? std::string() : a->texts[0];
    a->texts.assign(1, main);
    for (const auto& group : now) a->texts.insert(a->texts.end(), group.begin(), group.end());
    if (a->int_params.size() < static_cast<size_t>(DIM_int_cyl_double + 1))
        a->int_params.resize(DIM_int_cyl_double + 1, 0);
    for (int p = 0; p < DIM_appended_positions - 1; ++p)
        a->int_params[static_cast<size_t>(DIM_int_appended_counts + p)] = static_cast<int>(now[p].size());
    ANNOT_log_for_update(dimension);
}

bool DIM_accepts_appended_text(tag_t dimension) {
    return dim_of_tag(dimension)->subtype != DIM_subtype_ordinate_origin;
}

int DIM_CYL_ask_double_flag(tag_t dimension) { return dim_int(*dim_of_tag(dimension), DIM_int_cyl_double); }

void DIM_CYL_set_double_flag(tag_t dimension, int flag) {
    Annotation* a = dim_of_tag(dimension);
    OM_note_modify(a);
    if (a->int_params.size() < static_cast<size_t>(DIM_int_cyl_double + 1))
        a->int_params.resize(DIM_int_cyl_double + 1, 0);
    a->int_params[DIM_int_cyl_double] = flag;
    ANNOT_log_for_update(dimension);
}

double DIM_FRAD_ask_folded_angle(tag_t dimension) {
    const Annotation* a = dim_of_tag(dimension);
    return a->real_params.size() > static_cast<size_t>(DIM_real_fold_angle) ? a->real_params[DIM_real_fold_angle] : 0.0;
}

double DIM_FRAD_ask_folded_offset(tag_t dimension) {
    const Annotation* a = dim_of_tag(dimension);
    for (const ANN_line_block& b : a->lines)
        if (b.kind == 4) return std::hypot(b.segment[3] - b.segment[0], b.segment[4] - b.segment[1]);
    return 0.0;
}

bool DIM_CHAM_is_chamfer_dimension(tag_t object) {
    const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(object));
    if (!a && !TAG_ask_pointer_of_tag(object))
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u names no object", object);
    return a && a->type == ANN_dimension_type && a->subtype == DIM_subtype_chamfer;
}

namespace {
void dim_require_chamfer(tag_t dimension) {
    if (!DIM_CHAM_is_chamfer_dimension(dimension))
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a chamfer dimension", dimension);
}
}  // namespace

DIM_CHAM_data_s DIM_CHAM_ask_data(tag_t dimension) {
    dim_require_chamfer(dimension);
    ANN_settings s = ANN_ask_object_settings(dimension);
    DIM_CHAM_data_s d;
    d.form = s.ints[ANN_SLOT_chamfer_form];
    d.stub_type = s.ints[ANN_SLOT_chamfer_form + 1];
    d.leader_type = s.ints[ANN_SLOT_chamfer_form + 2];
    d.symbol_type = s.ints[ANN_SLOT_chamfer_form + 3];
    d.symbol_name = s.chamfer_symbol;
    d.space_factor = s.reals[ANN_RSLOT_chamfer_space];
    return d;
}

void DIM_CHAM_set_data(tag_t dimension, const DIM_CHAM_data_s& d) {
    dim_require_chamfer(dimension);
    ANN_settings s = ANN_ask_object_settings(dimension);
    s.ints[ANN_SLOT_chamfer_form] = d.form;
    s.ints[ANN_SLOT_chamfer_form + 1] = d.stub_type;
    s.ints[ANN_SLOT_chamfer_form + 2] = d.leader_type;
    s.ints[ANN_SLOT_chamfer_form + 3] = d.symbol_type;
    s.chamfer_symbol = d.symbol_name;
    s.reals[ANN_RSLOT_chamfer_space] = d.space_factor;
    ANN_set_object_settings(dimension, s);
    ANNOT_log_for_update(dimension);
}
