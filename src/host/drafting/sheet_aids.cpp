// What the sheet walk draws of an annotation besides its blocks and text
// (sheet_pieces.h): the border of an ID symbol by its type, and the newer
// leaders of text aids (labels, ID symbols, GD&T symbols, and any other
// annotation that keeps leaders of that kind) with their arrowheads.
//
// Where a leader runs.  Its stored points run from the annotation's origin
// through its intermediate points to its attach point.  The origin and the
// intermediate points are absolute, on the sheet as the annotation is; the
// attach point of a leader whose view is a member view of the drawing is
// the model point that view shows (the creation converts a point given on
// the drawing), drawn where the view shows it.  On paper a leader leaves
// its aid's outline, not its origin: a label or a frame from the middle of
// the side of its box nearer the leader's next point, out along a stub of
// the settings' stub length when that point lies beyond it; an ID symbol
// from its border where the line to that point crosses it, a datum symbol
// from its triangle's apex unless that line would cross the symbol.  A
// leader with an end segment of its own is drawn as its points stand.  Its
// end carries the settings' first arrowhead type; a datum symbol's, the
// datum's filled triangle standing on the feature.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "host/annot/text_aid.h"
#include "host/annot/text_layout.h"
#include "host/drafting/sheet_pieces.h"

namespace {

using TRX::ANNOT::Annotation;

constexpr double kAidsPi = 3.14159265358979323846;
constexpr int kAidsDatumType = 9;

// The ID symbol type of an annotation (0 for any other annotation).
int aids_id_type(const Annotation& an) {
    if (an.type != ANN_drafting_type || an.subtype != ANN_subtype_id_symbol) return 0;
    return an.int_params.size() > static_cast<size_t>(ANN_TXT_int_id_type) ? an.int_params[ANN_TXT_int_id_type] : 0;
}

// The first crossing (t > t_min) of the ray from `from` along unit `d` with
// the sheet pieces [first, last) (lines and arcs); infinity for none.
double aids_ray_hit(const std::vector<DRAW_sheet_annotation_s>& pieces, size_t first, size_t last,
                    const double from[2], const double d[2], double t_min = 1e-9) {
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = first; i < last; ++i) {
        const DRAW_sheet_annotation_s& p = pieces[i];
        if (p.kind == DRAW_annot_line) {
            const double ex = p.segment[2] - p.segment[0], ey = p.segment[3] - p.segment[1];
            const double den = d[0] * ey - d[1] * ex;
            if (std::fabs(den) < 1e-12) continue;
            const double wx = p.segment[0] - from[0], wy = p.segment[1] - from[1];
            const double t = (wx * ey - wy * ex) / den, u = (wx * d[1] - wy * d[0]) / den;
            if (t > t_min && u >= -1e-9 && u <= 1 + 1e-9) best = std::min(best, t);
        } else if (p.kind == DRAW_annot_arc) {
            const double wx = from[0] - p.center[0], wy = from[1] - p.center[1];
            const double b = wx * d[0] + wy * d[1], c = wx * wx + wy * wy - p.radius * p.radius;
            const double disc = b * b - c;
            if (disc < 0) continue;
            for (double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)}) {
                if (!(t > t_min)) continue;
                double a = std::atan2(wy + t * d[1], wx + t * d[0]) - p.start;
                a = std::fmod(a, 2 * kAidsPi);
                if (a < 0) a += 2 * kAidsPi;
                if (a <= p.end - p.start + 1e-9) best = std::min(best, t);
            }
        }
    }
    return best;
}

// The border of an ID symbol in its plane, drawn; its centre and (a datum)
// its apex on the sheet.
void aids_id_border(std::vector<DRAW_sheet_annotation_s>& out, const Annotation& an, const SanLooks& l,
                    const SanFrame& f, double centre[2], double apex[2], bool* has_apex) {
    double o[3];
    ANN_map_point_from_abs_to_ann(an.Tag(), an.origin, o);
    ANN_IDSYM_shape_s shape;
    ANN_IDSYM_ask_shape(an.Tag(), o, &shape);
    for (const auto& s : shape.lines) {
        const double q0[3] = {s[0], s[1], o[2]}, q1[3] = {s[2], s[3], o[2]};
        san_add_line(out, an.Tag(), l, f, q0, q1);
    }
    for (const auto& a : shape.arcs) {
        const double c[3] = {a[0], a[1], o[2]};
        double end = a[4];
        if (end <= a[3]) end += 2 * kAidsPi;  // a whole circle runs from its start to start + 2 pi
        san_add_arc(out, an.Tag(), l, f, c, a[2], a[3], end);
    }
    const double qc[3] = {shape.centre[0], shape.centre[1], o[2]}, qa[3] = {shape.apex[0], shape.apex[1], o[2]};
    f.to_sheet(qc, centre);
    f.to_sheet(qa, apex);
    *has_apex = shape.has_apex;
}

// The box of a label's or frame's text (with its frames) on the sheet: its
// corners in the plane mapped.
struct AidsBox {
    double lo[2], hi[2];  // in the plane
    bool ok = false;
};
AidsBox aids_text_box(const Annotation& an) {
    AidsBox b;
    if (an.texts.empty()) return b;
    const TEXT_box_s t = TEXT_LAYOUT_ask_box(an.Tag());
    b.lo[0] = t.corner[0];
    b.hi[0] = t.corner[0] + t.length;
    b.lo[1] = t.corner[1] - t.height;
    b.hi[1] = t.corner[1];
    namespace TD = TRX::Annot::TextDisplay;
    const std::shared_ptr<const TD::DisplayObserver> o = TRX::Annot::Utility::ObserveTextRenderingKept(an.Tag(), 1);
    if (o && o->status == 0)
        for (const TD::LineTokenData& k : o->frames)
            for (const TD::LineData& d : k.lines)
                for (const auto* p : {&d.start, &d.end}) {
                    b.lo[0] = std::min(b.lo[0], p->x);
                    b.hi[0] = std::max(b.hi[0], p->x);
                    b.lo[1] = std::min(b.lo[1], p->y);
                    b.hi[1] = std::max(b.hi[1], p->y);
                }
    b.ok = b.hi[0] >= b.lo[0] && b.hi[1] >= b.lo[1];
    return b;
}

// Where a leader leaves a label's or frame's box toward `next` (sheet):
// the middle of the nearer side, and a stub's end when `next` lies beyond it.
void aids_box_start(const AidsBox& b, double z, const SanFrame& f, const double next[2], double stub,
                    std::vector<std::array<double, 2>>* path) {
    const double mid_y = (b.lo[1] + b.hi[1]) / 2, mid_x = (b.lo[0] + b.hi[0]) / 2;
    const double ql[3] = {b.lo[0], mid_y, z}, qr[3] = {b.hi[0], mid_y, z}, qc[3] = {mid_x, mid_y, z};
    double left[2], right[2], centre[2];
    f.to_sheet(ql, left);
    f.to_sheet(qr, right);
    f.to_sheet(qc, centre);
    const bool use_left = std::hypot(next[0] - left[0], next[1] - left[1]) < std::hypot(next[0] - right[0], next[1] - right[1]);
    const double* side = use_left ? left : right;
    path->push_back({side[0], side[1]});
    double out[2] = {side[0] - centre[0], side[1] - centre[1]};
    const double n = std::hypot(out[0], out[1]);
    if (!(n > 0) || !(stub > 0)) return;
    out[0] /= n;
    out[1] /= n;
    if ((next[0] - side[0]) * out[0] + (next[1] - side[1]) * out[1] > stub)
        path->push_back({side[0] + stub * out[0], side[1] + stub * out[1]});
}

// The datum's filled triangle on the feature at `tip`, its base across the
// leader arriving along unit `u`, its apex back along the leader.
void aids_datum_triangle(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const double tip[2],
                         const double u[2], double height) {
    if (!(height > 0)) return;  // an arrow size of nothing draws no triangle
    const SanFrame sheet;
    const double half = height / std::sqrt(3.0);
    const double b0[3] = {tip[0] - half * u[1], tip[1] + half * u[0], 0}, b1[3] = {tip[0] + half * u[1], tip[1] - half * u[0], 0};
    const double apex[3] = {tip[0] - height * u[0], tip[1] - height * u[1], 0};
    san_add_line(out, a, l, sheet, b0, b1);
    san_add_line(out, a, l, sheet, b1, apex);
    san_add_line(out, a, l, sheet, apex, b0);
    constexpr int kFill = 6;
    for (int i = 1; i < kFill; ++i) {
        const double t = static_cast<double>(i) / kFill;
        const double at[3] = {b0[0] + t * (b1[0] - b0[0]), b0[1] + t * (b1[1] - b0[1]), 0};
        san_add_line(out, a, l, sheet, apex, at);
    }
}

}  // namespace

void san_add_aids(std::vector<DRAW_sheet_annotation_s>& out, const Annotation& an, const ANN_settings& s,
                  const SanLooks& l, const SanFrame& f, double arrow, const std::vector<tag_t>& members) {
    const tag_t t = an.Tag();
    const int id_type = aids_id_type(an);
    double id_centre[2] = {0, 0}, id_apex[2] = {0, 0};
    bool has_apex = false;
    const size_t border_first = out.size();
    if (id_type != 0) aids_id_border(out, an, l, f, id_centre, id_apex, &has_apex);
    const size_t border_end = out.size();
    if (!an.new_leaders || an.leaders.empty()) return;
    const bool boxed = an.type == ANN_drafting_type &&
                       (an.subtype == ANN_subtype_label || an.subtype == ANN_subtype_gdt_symbol ||
                        an.subtype == ANN_subtype_weld_symbol);
    const AidsBox box = boxed ? aids_text_box(an) : AidsBox();
    double plane_origin[3];
    ANN_map_point_from_abs_to_ann(t, an.origin, plane_origin);
    const tag_t part = an.OwningPart();
    const SanFrame sheet;
    const int head_type = s.ints[ANN_SLOT_first_arrow_type];
    const double included = s.reals[ANN_RSLOT_extra_value_1], dot = s.reals[ANN_RSLOT_dot_diameter];
    const double stub = s.reals[ANN_RSLOT_stub_length];
    for (size_t i = 0; i < an.leaders.size(); ++i) {
        const ANN_leader& leader = an.leaders[i];
        if (leader.kind != ANN_leader_polyline || leader.points.size() < 2) continue;
        // The attach point where its view shows it.
        tag_t view = i < an.associations.size() ? ANN_resolve_ref(part, an.associations[i].view) : 0;
        // An attach point of a view that is gone is a model point the sheet
        // cannot place: no leader rather than one to the wrong place.
        if (i < an.associations.size() && view == 0 &&
            (an.associations[i].view.by_key || an.associations[i].view.by_name || an.associations[i].view.tag != 0))
            continue;
        if (view != 0 && std::find(members.begin(), members.end(), view) == members.end()) view = 0;
        std::vector<std::array<double, 2>> pts;
        for (size_t k = 0; k < leader.points.size(); ++k) {
            double at[2];
            if (k + 1 == leader.points.size() && view != 0)
                MAP_model_to_drawing(view, leader.points[k].data(), at);
            else
                f.abs_to_sheet(leader.points[k].data(), at);
            if (std::isfinite(at[0]) && std::isfinite(at[1])) pts.push_back({at[0], at[1]});
        }
        if (pts.size() != leader.points.size()) continue;  // a point the sheet cannot show
        std::vector<std::array<double, 2>> path;
        if (leader.has_end_segment) {
            path = pts;
        } else {
            const double next[2] = {pts[1][0], pts[1][1]};
            // A datum's leader leaves its triangle's apex unless it would
            // run back across the symbol; then its border, as a balloon's.
            bool from_apex = has_apex;
            if (has_apex) {
                const double dx = next[0] - id_apex[0], dy = next[1] - id_apex[1], n = std::hypot(dx, dy);
                const double d[2] = {n > 0 ? dx / n : 0, n > 0 ? dy / n : 0};
                from_apex = n > 0 && !(aids_ray_hit(out, border_first, border_end, id_apex, d, 1e-6) < n);
            }
            if (id_type != 0 && from_apex) {
                path.push_back({id_apex[0], id_apex[1]});
            } else if (id_type != 0) {
                double d[2] = {next[0] - id_centre[0], next[1] - id_centre[1]};
                const double n = std::hypot(d[0], d[1]);
                double hit = std::numeric_limits<double>::infinity();
                if (n > 0) {
                    d[0] /= n;
                    d[1] /= n;
                    hit = aids_ray_hit(out, border_first, border_end, id_centre, d);
                }
                if (std::isfinite(hit) && hit < n)
                    path.push_back({id_centre[0] + hit * d[0], id_centre[1] + hit * d[1]});
                else
                    path.push_back({id_centre[0], id_centre[1]});
            } else if (box.ok) {
                aids_box_start(box, plane_origin[2], f, next, stub, &path);
            } else {
                path.push_back(pts[0]);
            }
            path.insert(path.end(), pts.begin() + 1, pts.end());
        }
        for (size_t k = 1; k < path.size(); ++k) {
            const double q0[3] = {path[k - 1][0], path[k - 1][1], 0}, q1[3] = {path[k][0], path[k][1], 0};
            if (std::hypot(q1[0] - q0[0], q1[1] - q0[1]) > 1e-9) san_add_line(out, t, l, sheet, q0, q1);
        }
        // The head at the attach point, pointing the way the leader arrives.
        const std::array<double, 2>& tip = path.back();
        const std::array<double, 2>* from = nullptr;
        for (size_t k = path.size() - 1; k-- > 0;)
            if (std::hypot(tip[0] - path[k][0], tip[1] - path[k][1]) > 1e-9) {
                from = &path[k];
                break;
            }
        if (!from) continue;
        const double len = std::hypot(tip[0] - (*from)[0], tip[1] - (*from)[1]);
        const double u[2] = {(tip[0] - (*from)[0]) / len, (tip[1] - (*from)[1]) / len};
        if (id_type == kAidsDatumType) {
            aids_datum_triangle(out, t, l, tip.data(), u, arrow);
            continue;
        }
        ANN_component_data_s d{};
        d.data_kind = 1;
        d.anchor[0] = tip[0];
        d.anchor[1] = tip[1];
        d.direction[0] = u[0];
        d.direction[1] = u[1];
        san_add_arrowhead(out, t, l, sheet, d, arrow, included, head_type, dot);
    }
}
