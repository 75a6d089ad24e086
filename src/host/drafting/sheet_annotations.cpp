// The annotations a sheet shows (drafting.h, DRAW_walk_annotations): each
// annotation's line and arc blocks, the arrowheads their records carry and
// its text as the text layout places it, mapped from the annotation's plane
// to the sheet.
//
// Frames.  A dimension's or a note's blocks and its text lie in its plane:
// q = R p with R the rows of its matrix object and p absolute.  So p = R^T q,
// and p is on the sheet as it is (an annotation of the sheet's own view) or
// where its member view shows it (MAP_model_to_drawing).  A crosshatch's
// segments are view coordinates of its member view (map515).
#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <map>

#include "host/annot/annot.h"
#include "host/annot/symbol_font.h"
#include "host/annot/text_layout.h"
#include "host/csys/csys.h"
#include "host/drafting/sheet_pieces.h"
#include "host/drafting/boundary.h"
#include "host/drafting/drafting.h"
#include "host/drafting/section.h"
#include "host/drafting/sheet_glyphs.h"
#include "host/drafting/view_label.h"
#include "host/display/view_store.h"
#include "host/kernel/projection.h"
#include "host/om/om.h"
#include "host/rm/rm.h"
#include "host/table/table.h"

namespace {

using TRX::ANNOT::Annotation;

constexpr double kSanPi = 3.14159265358979323846;
// The text token of the diameter symbol.
constexpr int kSanDiameterToken = 23;


namespace TD = TRX::Annot::TextDisplay;

// The characters a token adds to a run of text: its own, or the diameter
// sign for the cell of "<#D>" (the plot's fonts hold it); "" for any other.
std::string san_run_text(const TD::TokenData& t) {
    if (t.type == TEXT_tok_char) return t.text;
    if (t.type == kSanDiameterToken && t.group_marker == 3) return "\xC3\x98";
    if (t.type == TEXT_tok_degree) return "\xC2\xB0";
    if (t.type == TEXT_tok_plus_minus) return "\xC2\xB1";
    return std::string();
}

// A text piece at a plane place: the sheet's position, direction and height.
DRAW_sheet_annotation_s san_text_piece(tag_t a, const SanLooks& l, const SanFrame& f, const double at[2], double angle,
                                       double height, double z, std::string text) {
    DRAW_sheet_annotation_s s = san_piece(a, DRAW_annot_text, l);
    const double q0[3] = {at[0], at[1], z};
    const double q1[3] = {at[0] + std::cos(angle), at[1] + std::sin(angle), z};
    const double q2[3] = {at[0] - std::sin(angle), at[1] + std::cos(angle), z};
    double s0[2], s1[2], s2[2];
    f.to_sheet(q0, s0);
    f.to_sheet(q1, s1);
    f.to_sheet(q2, s2);
    s.position[0] = s0[0];
    s.position[1] = s0[1];
    s.angle = std::atan2(s1[1] - s0[1], s1[0] - s0[0]);
    s.height = height * std::hypot(s2[0] - s0[0], s2[1] - s0[1]);
    s.text = std::move(text);
    return s;
}

// A symbol's strokes in its token's cell: x scaled by the cell (its width
// 5/7 of the scale), y by the token's height, turned with the text.
void san_add_glyph(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
                   const TD::TokenData& t, const std::vector<SGL_part_s>& glyph, double z) {
    const double sy = t.height, sx = t.char_width > 0 ? t.char_width * 7 / 5 : sy;
    const double c = std::cos(t.angle), s = std::sin(t.angle);
    auto at = [&](double u, double v, double q[3]) {
        q[0] = t.position[0] + u * sx * c - v * sy * s;
        q[1] = t.position[1] + u * sx * s + v * sy * c;
        q[2] = z;
    };
    for (const SGL_part_s& p : glyph) {
        if (p.arc && std::fabs(sx - sy) <= 1e-9 * sy) {
            double q[3];
            at(p.center[0], p.center[1], q);
            san_add_arc(out, a, l, f, q, p.radius * sy, p.start + t.angle, p.end + t.angle);
            continue;
        }
        std::vector<double> pts = p.points;
        if (p.arc) {  // narrowed characters: the arc as an ellipse of segments
            pts.clear();
            constexpr int n = 32;
            for (int i = 0; i <= n; ++i) {
                const double u = p.start + (p.end - p.start) * i / n;
                pts.push_back(p.center[0] + p.radius * std::cos(u) * sy / sx);
                pts.push_back(p.center[1] + p.radius * std::sin(u));
            }
        }
        for (size_t i = 2; i + 1 < pts.size(); i += 2) {
            double q0[3], q1[3];
            at(pts[i - 2], pts[i - 1], q0);
            at(pts[i], pts[i + 1], q1);
            san_add_line(out, a, l, f, q0, q1);
        }
    }
}

// A laid-out text drawn as the layout places it: each run of characters
// from its first character's place at its height (a run goes on while each
// character stands where the one before ends, at the same height), each
// symbol as its strokes in its own cell, and the layout's bars, frames and
// dividers.  Text pieces take the text's looks; strokes its colour and
// width, solid.
void san_draw_layout(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
                     const TD::DisplayObserver& o, double z) {
    const SanLooks strokes{l.color, 1, l.width};
    struct Run {
        double at[2], end[2], angle, height;
        int line;
        std::string text;
    };
    Run run{};
    bool open = false;
    auto flush = [&] {
        if (open && !run.text.empty()) out.push_back(san_text_piece(a, l, f, run.at, run.angle, run.height, z, run.text));
        open = false;
    };
    for (const TD::TokenData& t : o.tokens) {
        const std::string chars = san_run_text(t);
        const double c = std::cos(t.angle), s = std::sin(t.angle);
        if (!chars.empty()) {
            const double tol = 1e-6 * std::max(1.0, t.height);
            const bool goes_on = open && run.line == t.line_index && std::fabs(run.height - t.height) <= tol &&
                                 std::fabs(run.angle - t.angle) <= 1e-9 &&
                                 std::hypot(run.end[0] - t.position[0], run.end[1] - t.position[1]) <= tol;
            if (!goes_on) {
                flush();
                run = Run{{t.position[0], t.position[1]}, {0, 0}, t.angle, t.height, t.line_index, std::string()};
                open = true;
            }
            run.text += chars;
            run.end[0] = t.position[0] + t.length * c;
            run.end[1] = t.position[1] + t.length * s;
            continue;
        }
        // A code that takes no room leaves the run open: the next character
        // carries it on only where it ends.
        const bool cell = t.group_marker == 0 || t.group_marker == 3;
        const std::vector<SGL_part_s>& glyph = cell ? SGL_glyph_of(t.type) : SGL_glyph_of(-1);
        if (!(t.length > 0) && glyph.empty()) continue;
        flush();
        if (!glyph.empty()) san_add_glyph(out, a, strokes, f, t, glyph, z);
    }
    flush();
    for (const auto* list : {&o.underlines, &o.overlines, &o.fraction_lines, &o.frames, &o.verticals})
        for (const TD::LineTokenData& t : *list)
            for (const TD::LineData& ln : t.lines) {
                const double q0[3] = {ln.start.x, ln.start.y, z}, q1[3] = {ln.end.x, ln.end.y, z};
                san_add_line(out, a, strokes, f, q0, q1);
            }
}

void san_add_texts(std::vector<DRAW_sheet_annotation_s>& out, const Annotation& an, const SanLooks& l,
               const SanFrame& f) {
    TD::DisplayObserver o;
    o.option = true;
    TRX::Annot::Utility::ObserveTextRendering(an.Tag(), 1, o);
    if (o.status != 0) return;
    double plane_origin[3];
    ANN_map_point_from_abs_to_ann(an.Tag(), an.origin, plane_origin);
    san_draw_layout(out, an.Tag(), l, f, o, plane_origin[2]);
}

// An annotation of a broken view drawn as the view draws its geometry: a
// crosshatch's lines clipped to each region and placed with it; any other
// annotation moved whole with the region that holds its origin, and not
// drawn when no region does (it lies in what the break leaves out).
void san_break(tag_t view, bool hatch, const Annotation& an, std::vector<DRAW_sheet_annotation_s>* pieces) {
    const std::vector<DRAW_break_place_s> places = DRAW__break_places(view);
    if (places.empty()) return;
    const TRX::DISPLAY::View& v = *VIEW__view_of_tag(view);
    const double* ref = v.ref_point;
    const double scale = v.scale;
    auto to_view = [&](const double sheet[2], double xy[2]) { MAP_drawing_to_view(view, sheet, xy); };
    std::vector<DRAW_sheet_annotation_s> out;
    if (hatch) {
        for (const DRAW_sheet_annotation_s& p : *pieces) {
            if (p.kind != DRAW_annot_line) continue;
            std::vector<double> xy(4);
            to_view(p.segment, xy.data());
            to_view(p.segment + 2, xy.data() + 2);
            for (const DRAW_break_place_s& place : places)
                for (const std::vector<double>& cut : DMV__clip_to_boundary(*place.region, xy)) {
                    DRAW_sheet_annotation_s q = p;
                    for (int k = 0; k < 2; ++k) {
                        q.segment[2 * k] = place.ref[0] + scale * cut[2 * k];
                        q.segment[2 * k + 1] = place.ref[1] + scale * cut[2 * k + 1];
                    }
                    out.push_back(std::move(q));
                }
        }
        *pieces = std::move(out);
        return;
    }
    double origin[2], xy[2];
    MAP_model_to_drawing(view, an.origin, origin);
    to_view(origin, xy);
    const DRAW_break_place_s* place = DRAW__break_place_at(places, xy);
    if (!place) {
        pieces->clear();
        return;
    }
    const double dx = place->ref[0] - ref[0], dy = place->ref[1] - ref[1];
    for (DRAW_sheet_annotation_s& p : *pieces) {
        double* at = p.kind == DRAW_annot_line ? p.segment : p.kind == DRAW_annot_arc ? p.center : p.position;
        at[0] += dx;
        at[1] += dy;
        if (p.kind == DRAW_annot_line) {
            p.segment[2] += dx;
            p.segment[3] += dy;
        }
    }
}

// Sheet units per millimetre on the sheet of a member view (1/25.4 on an
// inch sheet): the marks' sizes are sheet millimetres.
double san_sheet_mm(tag_t view) {
    const auto* v = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(view));
    if (!v || !v->drawing) return 1.0;
    int units = 0, projection = 0;
    double size[2], scale[2];
    DWG_ask_parms(v->drawing, size, scale, &units, &projection, nullptr);
    return units == DRAW_units_english ? 1 / 25.4 : 1.0;
}

// A table's host width code (0 thin, 1 normal, 2 thick, 3 the normal
// default) as a plot width.
int san_table_width(int host) { return host == 0 ? 0 : host == 2 ? 2 : 1; }

// The stretch of a text line starting at `at` along `angle` that lies in
// its cell's box, its margin h/4 kept at both ends: [lo, hi] along the line
// from its start (hi <= lo: none of it).
void san_cell_span(const double box[4], const double at[2], double angle, double h, double* lo, double* hi) {
    const double d[2] = {std::cos(angle), std::sin(angle)};
    *lo = -INFINITY;
    *hi = INFINITY;
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(d[k]) < 1e-12) {
            if (at[k] < box[k] - 1e-9 || at[k] > box[k + 2] + 1e-9) *lo = INFINITY;
            continue;
        }
        const double a = (box[k] - at[k]) / d[k], b = (box[k + 2] - at[k]) / d[k];
        *lo = std::max(*lo, std::min(a, b));
        *hi = std::min(*hi, std::max(a, b));
    }
    *lo += h / 4;
    *hi -= h / 4;
}

// One line of a table cell's text, laid out as an annotation's line is
// (the cell's height, spacing and width of characters) and drawn the same
// way, whole; in a cell whose fit methods clip (TABNOT_cell_clips) what
// would pass its box (its margin kept) at either end is left out: the
// characters and symbols whose cells reach past it, and the bars and
// frames beyond it.
void san_add_table_text(tag_t table, const TABNOT_text_s& x, std::vector<DRAW_sheet_annotation_s>* out) {
    if (!(x.height > 0)) return;
    const auto* cell = OM_cast<TRX::TABNOT_cell>(TAG_ask_pointer_of_tag(x.cell));
    const double space = cell ? cell->prefs.character_space_factor : 1.0;
    const double cell_advance = (5 + space) * x.height / 7;
    const double aspect = x.char_width > 0 && cell_advance > 0 ? x.char_width / cell_advance : 1.0;
    TD::DisplayObserver o;
    o.option = true;
    TEXT_LAYOUT_observe_line(x.text, x.height, space, aspect, o);
    const double angle = x.angle * kSanPi / 180.0, at[2] = {x.x, x.y};
    if (cell && TABNOT_cell_clips(*cell)) {
        double lo = 0, hi = 0;
        san_cell_span(cell->position.box, at, angle, x.height, &lo, &hi);
        const double eps = 1e-9;
        std::vector<TD::TokenData> kept;
        for (const TD::TokenData& t : o.tokens)
            if (!(t.length > 0) ||
                (hi > lo && t.position[0] >= lo - eps && t.position[0] + t.length - t.spacing <= hi + eps))
                kept.push_back(t);
        o.tokens = std::move(kept);
        for (auto* list : {&o.underlines, &o.overlines, &o.fraction_lines, &o.frames, &o.verticals})
            for (TD::LineTokenData& t : *list) {
                std::vector<TD::LineData> lines;
                for (TD::LineData ln : t.lines) {
                    if (!(hi > lo) || std::min(ln.start.x, ln.end.x) > hi + eps || std::max(ln.start.x, ln.end.x) < lo - eps)
                        continue;
                    ln.start.x = std::min(std::max(ln.start.x, lo), hi);
                    ln.end.x = std::min(std::max(ln.end.x, lo), hi);
                    lines.push_back(ln);
                }
                t.lines = std::move(lines);
            }
    }
    // From the line's own frame (its baseline from (0, 0) along x) to the sheet.
    const double c = std::cos(angle), s = std::sin(angle);
    auto place = [&](double& px, double& py) {
        const double u = px, v = py;
        px = x.x + u * c - v * s;
        py = x.y + u * s + v * c;
    };
    for (TD::TokenData& t : o.tokens) {
        place(t.position[0], t.position[1]);
        t.angle += angle;
    }
    for (auto* list : {&o.underlines, &o.overlines, &o.fraction_lines, &o.frames, &o.verticals})
        for (TD::LineTokenData& t : *list)
            for (TD::LineData& ln : t.lines) {
                place(ln.start.x, ln.start.y);
                place(ln.end.x, ln.end.y);
            }
    san_draw_layout(*out, table, {x.color, 1, 0}, SanFrame(), o, 0);
}

// The tabular notes (parts lists among them) of a sheet's own view: their
// laid-out borders and cell texts, in sheet coordinates.
void san_add_tables(tag_t part, tag_t sheet_view, std::vector<DRAW_sheet_annotation_s>* out) {
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::TABNOT::ThisClassId())) {
        const auto* n = OM_cast<TRX::TABNOT>(TAG_ask_pointer_of_tag(t));
        if (!n || n->view != sheet_view || RM_ask_entity_state(t) == RM_state_condemned) continue;
        for (const TABNOT_line_s& l : n->layout.lines) {
            if (l.font == 0) continue;  // a border drawn with no line
            DRAW_sheet_annotation_s s = san_piece(t, DRAW_annot_line, {l.color, l.font, san_table_width(l.width)});
            s.segment[0] = l.x0;
            s.segment[1] = l.y0;
            s.segment[2] = l.x1;
            s.segment[3] = l.y1;
            out->push_back(std::move(s));
        }
        for (const TABNOT_text_s& x : n->layout.texts)
            if (!x.text.empty()) san_add_table_text(t, x, out);
    }
}

// The marks a parent view carries of the views made from it: a section
// line's cutting line (chain, thick at its ends and bends) with an arrow
// at each end pointing the way its section view looks and the view's
// letter beyond it; a detail view's region (its circle or rectangle) with
// the detail's letter beside it.  Sizes are the line's arrow display in
// sheet millimetres; the letter's height is the arrowhead size.
constexpr int kSanChainFont = 4;

std::string san_letter_of(tag_t view) {
    VIEW_LABEL_prefs_s prefs;
    std::string letter;
    return DMV_view_label_ask_label_parms(view, &prefs, &letter) ? letter : std::string();
}

void san_add_mark_text(std::vector<DRAW_sheet_annotation_s>* out, tag_t owner, const std::string& text,
                       const double centre[2], double height) {
    if (text.empty()) return;
    DRAW_sheet_annotation_s s = san_piece(owner, DRAW_annot_text, {1, 1, 0});
    // Centred on `centre`: a character is about 0.8 of the height wide.
    s.position[0] = centre[0] - 0.4 * height * static_cast<double>(text.size());
    s.position[1] = centre[1] - 0.5 * height;
    s.height = height;
    s.text = text;
    out->push_back(std::move(s));
}

void san_add_sheet_line(std::vector<DRAW_sheet_annotation_s>* out, tag_t owner, int font, int width, double x0,
                        double y0, double x1, double y1) {
    DRAW_sheet_annotation_s s = san_piece(owner, DRAW_annot_line, {1, font, width});
    s.segment[0] = x0;
    s.segment[1] = y0;
    s.segment[2] = x1;
    s.segment[3] = y1;
    out->push_back(std::move(s));
}

void san_add_section_line(tag_t part, const TRX::DRAFTING::SectionLine& line, std::vector<DRAW_sheet_annotation_s>* out) {
    const tag_t parent = line.parent;
    std::vector<std::array<double, 2>> at;
    for (tag_t t : line.segments) {
        const auto* seg = OM_cast<TRX::DRAFTING::SectionSegment>(TAG_ask_pointer_of_tag(t));
        if (!seg) continue;
        ANN_ASSOC_object_s a{};
        SX_ask_point_assoc_now(seg->point, part, parent, &a);
        double sheet[2];
        map515(parent, a.position, sheet);
        if (std::isfinite(sheet[0]) && std::isfinite(sheet[1])) at.push_back({sheet[0], sheet[1]});
    }
    if (at.size() < 2) return;
    const double mm = san_sheet_mm(parent);
    // The step and arrow as sheet directions.
    auto sheet_dir = [&](const double d[3], double out2[2]) {
        const double o[3] = {0, 0, 0};
        double a0[2], a1[2];
        MAP_model_to_drawing(parent, o, a0);
        MAP_model_to_drawing(parent, d, a1);
        const double n = std::hypot(a1[0] - a0[0], a1[1] - a0[1]);
        out2[0] = n > 0 ? (a1[0] - a0[0]) / n : 0;
        out2[1] = n > 0 ? (a1[1] - a0[1]) / n : 0;
        return n > 0;
    };
    double step[2], arrow[2];
    if (!sheet_dir(line.step, step) || !sheet_dir(line.arrow, arrow)) return;
    SX_lineparms parms = line.parms;
    const tag_t owner = line.Tag();
    // The cutting line: along the step at each point's depth, turning along
    // the arrow between points that lie at different depths.
    std::vector<std::array<double, 2>> path{at.front()};
    for (size_t i = 1; i < at.size(); ++i) {
        const std::array<double, 2>& p = path.back();
        const double along = (at[i][0] - p[0]) * step[0] + (at[i][1] - p[1]) * step[1];
        const std::array<double, 2> corner{p[0] + along * step[0], p[1] + along * step[1]};
        if (std::hypot(corner[0] - p[0], corner[1] - p[1]) > 1e-9) path.push_back(corner);
        if (std::hypot(at[i][0] - corner[0], at[i][1] - corner[1]) > 1e-9) path.push_back(at[i]);
    }
    // Its ends stand past what the parent view shows by the line's "past
    // part" distance, along the line.
    if (const auto* pv = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(parent)); pv && pv->projection) {
        const double past = parms.arrow_past_part >= 0 && std::isfinite(parms.arrow_past_part) ? parms.arrow_past_part * mm : 5 * mm;
        for (int end = 0; end < 2 && path.size() >= 2; ++end) {
            std::array<double, 2>& e = end == 0 ? path.front() : path.back();
            const std::array<double, 2>& base = end == 0 ? path[1] : path[path.size() - 2];
            const double dx = e[0] - base[0], dy = e[1] - base[1], len = std::hypot(dx, dy);
            if (!(len > 0)) continue;
            double reach = -1;
            for (const KN::ProjectedCurve& c : pv->projection->curves)
                for (const KN::ProjectedRange& r : c.ranges)
                    for (size_t i = 0; i + 1 < r.points.size(); i += 2) {
                        const double sx = pv->ref_point[0] + pv->scale * r.points[i] - base[0];
                        const double sy = pv->ref_point[1] + pv->scale * r.points[i + 1] - base[1];
                        reach = std::max(reach, (sx * dx + sy * dy) / len);
                    }
            if (reach < 0) continue;
            e = {base[0] + (reach + past) * dx / len, base[1] + (reach + past) * dy / len};
        }
    }
    for (size_t i = 1; i < path.size(); ++i)
        san_add_sheet_line(out, owner, kSanChainFont, 0, path[i - 1][0], path[i - 1][1], path[i][0], path[i][1]);
    // Thick stubs at the ends, along the line.
    const double stub = parms.arrow_stub > 0 && std::isfinite(parms.arrow_stub) ? parms.arrow_stub * mm : 5 * mm;
    for (int end = 0; end < 2; ++end) {
        const std::array<double, 2>& e = end == 0 ? path.front() : path.back();
        const std::array<double, 2>& n = end == 0 ? path[1] : path[path.size() - 2];
        const double dx = n[0] - e[0], dy = n[1] - e[1], len = std::hypot(dx, dy);
        if (!(len > 0)) continue;
        const double k = std::min(stub, len) / len;
        san_add_sheet_line(out, owner, 1, 2, e[0], e[1], e[0] + k * dx, e[1] + k * dy);
    }
    // The arrows at both ends and the letter of the (first) section view.
    const double length = parms.arrow_length > 0 && std::isfinite(parms.arrow_length) ? parms.arrow_length * mm : 20 * mm;
    const double size = parms.arrow_size > 0 && std::isfinite(parms.arrow_size) ? parms.arrow_size * mm : 4 * mm;
    const double half = (parms.arrow_angle > 0 && std::isfinite(parms.arrow_angle) ? parms.arrow_angle : 0.5236) / 2;
    const std::string letter = line.views.empty() ? std::string() : san_letter_of(line.views.front());
    for (const std::array<double, 2>& e : {path.front(), path.back()}) {
        const double tip[2] = {e[0] + length * arrow[0], e[1] + length * arrow[1]};
        san_add_sheet_line(out, owner, 1, 0, e[0], e[1], tip[0], tip[1]);
        for (double sgn : {1.0, -1.0}) {
            const double c = std::cos(sgn * half), sn = std::sin(sgn * half);
            const double wx = arrow[0] * c - arrow[1] * sn, wy = arrow[0] * sn + arrow[1] * c;
            san_add_sheet_line(out, owner, 1, 0, tip[0], tip[1], tip[0] - size * wx, tip[1] - size * wy);
        }
        const double at_letter[2] = {tip[0] + 1.2 * size * arrow[0], tip[1] + 1.2 * size * arrow[1]};
        san_add_mark_text(out, owner, letter, at_letter, size);
    }
}

void san_add_detail_mark(const TRX::DISPLAY::View& detail, std::vector<DRAW_sheet_annotation_s>* out) {
    const TRX::DISPLAY::View* parent = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(detail.parent));
    if (!parent) return;
    double c[2];
    MAP_model_to_drawing(detail.parent, detail.center, c);
    const double k = parent->scale;
    const tag_t owner = detail.Tag();
    double corner[2];  // where the letter stands: beyond the region's upper right
    if (detail.clip_radius > 0) {
        DRAW_sheet_annotation_s s = san_piece(owner, DRAW_annot_arc, {1, 1, 0});
        s.center[0] = c[0];
        s.center[1] = c[1];
        s.radius = detail.clip_radius * k;
        s.start = 0;
        s.end = 2 * kSanPi;
        out->push_back(std::move(s));
        corner[0] = c[0] + 0.75 * s.radius;
        corner[1] = c[1] + 0.75 * s.radius;
    } else {
        const double x0 = c[0] + k * detail.clip[0], x1 = c[0] + k * detail.clip[1];
        const double y0 = c[1] + k * detail.clip[2], y1 = c[1] + k * detail.clip[3];
        san_add_sheet_line(out, owner, 1, 0, x0, y0, x1, y0);
        san_add_sheet_line(out, owner, 1, 0, x1, y0, x1, y1);
        san_add_sheet_line(out, owner, 1, 0, x1, y1, x0, y1);
        san_add_sheet_line(out, owner, 1, 0, x0, y1, x0, y0);
        corner[0] = x1;
        corner[1] = y1;
    }
    const double h = 3.5 * san_sheet_mm(detail.parent), at[2] = {corner[0] + h, corner[1] + h};
    san_add_mark_text(out, owner, san_letter_of(owner), at, h);
}

void san_add_view_marks(tag_t part, const std::vector<tag_t>& members, std::vector<DRAW_sheet_annotation_s>* out) {
    auto member = [&](tag_t v) { return v && std::find(members.begin(), members.end(), v) != members.end(); };
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::DRAFTING::SectionLine::ThisClassId())) {
        const auto* line = OM_cast<TRX::DRAFTING::SectionLine>(TAG_ask_pointer_of_tag(t));
        if (line && !line->breakout && member(line->parent)) san_add_section_line(part, *line, out);
    }
    for (tag_t v : members) {
        const auto* view = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(v));
        if (view && view->view_type == VIEW_type_detail && member(view->parent)) san_add_detail_mark(*view, out);
    }
}

}  // namespace

std::vector<DRAW_sheet_annotation_s> DRAW_walk_annotations(tag_t drawing) {
    std::vector<DRAW_sheet_annotation_s> out;
    const TRX::OM::Object* d = TAG_ask_pointer_of_tag(drawing);
    if (!d) return out;
    const tag_t part = d->OwningPart();
    const tag_t sheet_view = DWG_ask_drawing_view(drawing);
    const std::vector<tag_t> members = DWG_ask_member_views(drawing);
    for (tag_t t : OM_ask_part_objects_of_class(part, Annotation::ThisClassId())) {
        const Annotation* an = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
        // A condemned annotation is kept but not drawn.
        if (!an || RM_ask_entity_state(t) == RM_state_condemned) continue;
        SanFrame f;
        f.view = ANN_resolve_ref(part, an->view);
        if (f.view == 0) continue;
        if (f.view != sheet_view) {
            if (std::find(members.begin(), members.end(), f.view) == members.end()) continue;
            f.member = true;
        }
        if (an->matrix && TAG_ask_pointer_of_tag(an->matrix)) ES_ask_elements_of_matrix(an->matrix, f.rows);
        // Sizes of the settings are sheet sizes: the layout's units per sheet
        // size of the annotation's view.
        const double size = ANN_ask_size_factor(f.view);
        const ANN_settings s = ANN_scaled_settings(ANN_ask_object_settings(t), size);
        const bool hatch = an->type == ANN_drafting_type && an->subtype == ANN_subtype_crosshatch;
        f.view_coords = hatch && f.member;
        const SanLooks lines = hatch ? SanLooks{s.ints[ANN_SLOT_hatch_color], 1, std::max(0, s.ints[ANN_SLOT_hatch_width] - 1)}
                                  : san_looks_at(s, ANN_SLOT_line_triples);
        const SanLooks text = san_looks_at(s, ANN_SLOT_text_attributes);
        const double arrow = !an->real_params.empty() && an->real_params[ANN_real_arrow_length] > 0
                                 ? an->real_params[ANN_real_arrow_length] * size
                                 : s.reals[ANN_RSLOT_arrowhead_length];
        const double included = s.reals[ANN_RSLOT_extra_value_1];
        std::vector<DRAW_sheet_annotation_s> mine;
        const int types[2] = {s.ints[ANN_SLOT_first_arrow_type], s.ints[ANN_SLOT_second_arrow_type]};
        const double dot = s.reals[ANN_RSLOT_dot_diameter];
        auto head = [&](const ANN_component_data_s& r) {
            san_add_arrowhead(mine, t, lines, f, r, arrow, included, types[r.data_kind == 2 ? 1 : 0], dot);
        };
        for (const ANN_line_block& b : an->lines) {
            san_add_line(mine, t, lines, f, b.segment, b.segment + 3);
            for (const ANN_component_data_s& r : b.data) head(r);
        }
        for (const ANN_arc_block& b : an->arcs) {
            san_add_arc(mine, t, lines, f, b.center, b.radius, b.start_angle, b.end_angle);
            for (const ANN_component_data_s& r : b.data) head(r);
        }
        san_add_aids(mine, *an, s, lines, f, arrow, members);
        // A symbol of a symbol font keeps its font's name as its text: its
        // strokes are what it shows.
        const bool font_symbol = an->type == ANN_drafting_type && an->subtype == ANN_subtype_user_symbol &&
                                 !an->int_params.empty() && an->int_params[0] == ANN_USRSYM_kind_font;
        if (!an->texts.empty() && !hatch && !font_symbol) san_add_texts(mine, *an, text, f);
        if (f.member) san_break(f.view, hatch, *an, &mine);
        out.insert(out.end(), std::make_move_iterator(mine.begin()), std::make_move_iterator(mine.end()));
    }
    if (sheet_view) san_add_tables(part, sheet_view, &out);
    san_add_view_marks(part, members, &out);
    return out;
}
