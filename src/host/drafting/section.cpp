// The host's section service (section.h): section lines, their segments,
// the section views they drive and the cut each view projects.
#include "host/drafting/section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/boundary.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/kernel/projection.h"
#include "host/kernel/section.h"
#include "host/kernel/topology.h"
#include "host/math/math.h"
#include "host/math/vec3.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/testing_steps.h"
#include "host/testing.h"

using TRX::DISPLAY::View;
using TRX::DRAFTING::SectionLine;
using TRX::DRAFTING::SectionSegment;

namespace {

constexpr int sx_payload_version = 2;  // 2 adds the crosshatch
constexpr int sx_assoc_smart_point = 15;

// The session's defaults and current settings, and the section faces'
// areas of each view as last cut (session state).
// A section solid: what one cut body shows in one leg of a section view
// (derived: rebuilt as the view is cut again; a body and leg that stay
// keep their object).  `source` is the body's place among the view's
// sources; `faces` and `edges` the names of its section faces and of their
// edges (sorted); `hatches` the crosshatch annotations of its regions, in
// region order.
class SxSolid : public TRX::OM::Object {
    TRX_OM_CLASS(SxSolid, TRX::OM::Object)
public:
    int EntityType() const override { return SX_solid_type; }
    tag_t view = 0;
    int leg = 1;
    int source = 0;
    std::vector<std::string> faces, edges;
    std::vector<tag_t> hatches;
};

// The section solids of a view and the line's version they were cut at.
struct SxViewSolids {
    uint64_t version = 0;
    std::vector<tag_t> solids;
};

struct SxState {
    SX_lineparms defaults;
    int current[2] = {1, 1};
    // Per view: the areas, and the line's version they were cut at.
    std::map<tag_t, std::pair<uint64_t, std::vector<double>>> areas;
    std::map<tag_t, std::pair<int, int>> displayed;
    std::map<tag_t, SxViewSolids> solids;
};
SxState& sx_state() {
    static auto& s = *new SxState;
    return s;
}
void sx_reset() {
    for (auto& [view, vs] : sx_state().solids)
        for (tag_t t : vs.solids)
            if (TAG_ask_pointer_of_tag(t)) OM_delete_transient_object(t);
    sx_state() = SxState{};
}
const HOST_reset_registration sx_registration{{"section", HOST_RESET_service, nullptr, sx_reset}};

void sx_raise(int line, int code, const char* message) { ERROR_raise("section", line, code, "%s", message); }

View* sx_view(tag_t view) { return VIEW__view_of_tag(view); }

void sx_rows(tag_t view, double rows[9]) { ES_ask_elements_of_matrix(sx_view(view)->matrix, rows); }

bool sx_unit(double v[3]) {
    const double n = std::sqrt(TRX::Math::Dot3(v, v));
    if (!std::isfinite(n) || n < 1e-10) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

// View coordinates (x, y) of a model point, and back (on the plane of the
// view's centre).
void sx_to_view(const View& v, const double rows[9], const double p[3], double xy[2]) {
    double d[3] = {p[0] - v.center[0], p[1] - v.center[1], p[2] - v.center[2]};
    xy[0] = TRX::Math::Dot3(rows, d);
    xy[1] = TRX::Math::Dot3(rows + 3, d);
}
void sx_from_view(const View& v, const double rows[9], const double xy[2], double p[3]) {
    for (int i = 0; i < 3; ++i) p[i] = v.center[i] + xy[0] * rows[i] + xy[1] * rows[3 + i];
}

// The end of a curve source, a point's coordinates, or a smart point.
bool sx_end_point(tag_t object, bool last, double p[3]) {
    if (!object) return false;
    if (SO_ask_point(object, p)) return true;
    if (CURVE_has_kernel_curve(object)) {
        const KN::Curve c = CURVE_ask_kernel_curve(object);
        const KN::Range r = KN::ask_range(c);
        KN::evaluate(c, last ? r.end : r.start, 0, p);
        return true;
    }
    if (ANN_DRFPT_is_draft_point(object)) {
        double pts[2][3];
        ANN_DRFPT_ask_data(object, pts);
        for (int i = 0; i < 3; ++i) p[i] = pts[0][i] + pts[1][i];
        return true;
    }
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    if (type == CURVE_point_type) {
        ES_ask_coordinates_of_point(object, p);
        return true;
    }
    return false;
}

// The model point a host association designates now, in the view `view`
// (positions are view coordinates); false when its objects are gone or
// designate nothing.
bool sx_resolve(const ANN_ASSOC_object_s& a, tag_t view, double p[3]) {
    const View& v = *sx_view(view);
    double rows[9];
    sx_rows(view, rows);
    switch (a.type) {
        case 0:
        case ANN_ASSOC_drawing_position:
        case 5:
            sx_from_view(v, rows, a.position, p);
            return true;
        // Ends of points and curves and arc centres as the annotation layer
        // finds them; smart and drafting points besides.
        case ANN_ASSOC_end_point:
            return ANN_ask_position_of_assoc(a, p) || sx_end_point(a.object, a.modifier != 0, p);
        case ANN_ASSOC_arc_centre: return ANN_ask_position_of_assoc(a, p);
        case ANN_ASSOC_intersection: return ANN_ask_apparent_intersection(a.object, a.object2, rows, a.position, p);
        case sx_assoc_smart_point: return SO_ask_point(a.object, p);
        default: return false;
    }
}

SX_point sx_point_of(const ANN_ASSOC_object_s& a, tag_t view) {
    SX_point out;
    out.assoc.data = a;
    out.assoc.data.view = view;
    out.assoc.object = ANN_make_ref(a.object);
    out.assoc.object2 = ANN_make_ref(a.object2);
    out.assoc.view = ANN_make_ref(view);
    if (!sx_resolve(a, view, out.model))
        sx_raise(__LINE__, SX_ERR_bad_line, "a point of the section line designates nothing");
    return out;
}

// The point now (the last one when its objects are gone).
void sx_point_now(const SX_point& pt, tag_t part, tag_t view, double p[3]) {
    ANN_ASSOC_object_s a;
    SX_ask_point_assoc(pt, part, &a);
    if (!sx_resolve(a, view, p)) std::memcpy(p, pt.model, sizeof pt.model);
}

// --- The cut ----------------------------------------------------------------------

// The frame of a line's cut in its parent view: the in-plane step
// direction s and cut normal n (towards the arrow side), the parent's
// viewing direction z.
struct SxFrame {
    double s[3], n[3], z[3];
};

SxFrame sx_frame(const double step[3], const double arrow[3], const double rows[9], bool pictorial = false) {
    SxFrame f;
    if (pictorial) {
        // A pictorial cut: the plane spanned by the step and square to the
        // arrow, whatever the parent looks along; stepped outlines are swept
        // across both.
        double s[3] = {step[0], step[1], step[2]}, n[3] = {arrow[0], arrow[1], arrow[2]};
        if (!sx_unit(s)) sx_raise(__LINE__, SX_ERR_step_direction, "the step direction has no length");
        if (!sx_unit(n)) sx_raise(__LINE__, SX_ERR_arrow_direction, "the arrow direction has no length");
        if (std::fabs(TRX::Math::Dot3(s, n)) > 1e-6)
            sx_raise(__LINE__, SX_ERR_arrow_direction, "the arrow direction is not square to the step");
        std::memcpy(f.s, s, sizeof s);
        std::memcpy(f.n, n, sizeof n);
        TRX::Math::Cross3(s, n, f.z);
        return f;
    }
    std::memcpy(f.z, rows + 6, sizeof f.z);
    double s[3], w[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = step[i] - TRX::Math::Dot3(step, f.z) * f.z[i];
        w[i] = arrow[i] - TRX::Math::Dot3(arrow, f.z) * f.z[i];
    }
    if (!sx_unit(s)) sx_raise(__LINE__, SX_ERR_step_direction, "the step direction leaves no cutting plane");
    if (!sx_unit(w)) sx_raise(__LINE__, SX_ERR_arrow_direction, "the arrow direction leaves no cutting plane");
    // The normal: within the view's plane, square to s, on the arrow's side.
    double n[3];
    TRX::Math::Cross3(f.z, s, n);
    if (std::fabs(TRX::Math::Dot3(n, w)) < 1e-10)
        sx_raise(__LINE__, SX_ERR_arrow_direction, "the arrow direction runs along the cut");
    if (TRX::Math::Dot3(n, w) < 0)
        for (double& c : n) c = -c;
    std::memcpy(f.s, s, sizeof s);
    std::memcpy(f.n, n, sizeof n);
    return f;
}

// The rows of the section view: looking along the cut normal, the step
// direction to the right.
void sx_view_rows(const SxFrame& f, double rows[9]) {
    double z[3] = {-f.n[0], -f.n[1], -f.n[2]};
    double y[3];
    TRX::Math::Cross3(z, f.s, y);
    std::memcpy(rows, f.s, 3 * sizeof(double));
    std::memcpy(rows + 3, y, 3 * sizeof(double));
    std::memcpy(rows + 6, z, 3 * sizeof(double));
}

struct SxCutPoint {
    int kind;
    double a, b;         // along s and n from the origin
    double angle = 0;    // degrees (unfolded lines)
};

// The line's segment points along s and n from `origin`.
std::vector<SxCutPoint> sx_cut_points(const SectionLine& l, const SxFrame& f, const double origin[3]) {
    std::vector<SxCutPoint> out;
    for (tag_t t : l.segments) {
        const SectionSegment* s = SX__segment_of_tag(t);
        double p[3];
        sx_point_now(s->point, l.OwningPart(), l.parent, p);
        const double d[3] = {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
        out.push_back({s->kind, TRX::Math::Dot3(d, f.s), TRX::Math::Dot3(d, f.n), s->cut_angle});
    }
    return out;
}

// The removed region of a stepped line, in (a, b): each cut removes the
// material before it (b below its depth) between the boundaries, which lie
// at the bends between cuts, else halfway between them.
std::vector<std::array<double, 2>> sx_stepped_outline(const std::vector<SxCutPoint>& pts, double reach) {
    std::vector<const SxCutPoint*> cuts;
    std::vector<double> bounds;
    const SxCutPoint* bend = nullptr;
    for (const SxCutPoint& p : pts) {
        if (p.kind == SX_bend) bend = &p;
        if (p.kind != SX_cut) continue;
        if (!cuts.empty()) bounds.push_back(bend ? bend->a : 0.5 * (cuts.back()->a + p.a));
        cuts.push_back(&p);
        bend = nullptr;
    }
    if (cuts.empty()) sx_raise(__LINE__, SX_ERR_bad_line, "the section line has no cut");
    std::vector<std::array<double, 2>> out;
    out.push_back({-reach, -reach});
    out.push_back({-reach, cuts[0]->b});
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        out.push_back({bounds[i], cuts[i]->b});
        out.push_back({bounds[i], cuts[i + 1]->b});
    }
    out.push_back({reach, cuts.back()->b});
    out.push_back({reach, -reach});
    return out;
}

// The removed quarter of a half line: from the bend along the cut's side,
// before the cut.
std::vector<std::array<double, 2>> sx_half_outline(const std::vector<SxCutPoint>& pts, double reach) {
    const SxCutPoint *bend = nullptr, *cut = nullptr;
    for (const SxCutPoint& p : pts) {
        if (p.kind == SX_bend && !bend) bend = &p;
        if (p.kind == SX_cut && !cut) cut = &p;
    }
    if (!bend || !cut) sx_raise(__LINE__, SX_ERR_bad_line, "a half section line needs a bend and a cut");
    const double side = cut->a >= bend->a ? reach : -reach;
    return {{bend->a, -reach}, {bend->a, cut->b}, {side, cut->b}, {side, -reach}};
}

// The reach of a cut: beyond every body of the part and every point.
double sx_reach(const std::vector<KN::ProjectionInput>& inputs, const double origin[3]) {
    double r = 1;
    for (const KN::ProjectionInput& in : inputs) {
        double b[6];
        KN::box(KN::body_entity(in.body), in.placement, false, b);
        for (int c = 0; c < 8; ++c) {
            const double p[3] = {b[(c & 1) ? 3 : 0], b[(c & 2) ? 4 : 1], b[(c & 4) ? 5 : 2]};
            const double d[3] = {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
            r = std::max(r, std::sqrt(TRX::Math::Dot3(d, d)));
        }
    }
    return 4 * r + 100;
}

// --- Revolved and unfolded cuts -------------------------------------------------------
//
// Both cut the body in pieces and lay the pieces out in the line's plane
// (through a cut, square to the line's normal n): each piece is the body
// moved rigidly about the parent's viewing direction z, less everything
// but a strip of the plane's kept side (b >= b0 along n, between a = lo
// and a = hi along s, either end open).  Coordinates (a, b) are along s
// and n from the parent's centre.
//
// Revolved: leg 1 keeps the material on its first cut's side of the
// rotation point R (along s) and on the kept side of that cut's plane;
// leg 2's first cut and R give its plane (through R, along z), of which
// it keeps R's side towards its cut.  Leg 2's piece is turned about the
// axis through R along z until its leg points away from leg 1, and moved
// along n into leg 1's plane: the two sections lie end to end at R.
//
// Unfolded: each cut's plane passes through its point along the step
// direction turned by the cut's angle (degrees, counter-clockwise as the
// parent shows it) about z.  Consecutive cuts meet halfway between their
// points; each keeps the stretch of its plane between its two meetings
// (the first and the last open outwards).  The stretches are laid end to
// end along s in the plane of the first cut, in the line's order: the
// first cut turned about its point, each next one starting where the one
// before it ends.

struct SxStrip {
    bool has_lo = false, has_hi = false;
    double lo = 0, hi = 0, b0 = 0;
};

// A motion in (a, b): a turn by `turn` radians about `centre`, then a
// shift.
struct SxMotion {
    double turn = 0;
    double centre[2] = {0, 0};
    double shift[2] = {0, 0};
};

struct SxPiece {
    SxMotion motion;
    SxStrip strip;
};

// The removed region of a strip: all of the square of `reach` but it.
std::vector<std::array<double, 2>> sx_strip_outline(const SxStrip& k, double reach) {
    const double lo = k.has_lo ? k.lo : -reach, hi = k.has_hi ? k.hi : reach;
    std::vector<std::array<double, 2>> out = {{-reach, -reach}, {reach, -reach}};
    if (k.has_hi) {
        out.push_back({reach, reach});
        out.push_back({hi, reach});
    }
    out.push_back({hi, k.b0});
    out.push_back({lo, k.b0});
    if (k.has_lo) {
        out.push_back({lo, reach});
        out.push_back({-reach, reach});
    }
    return out;
}

// The 3x4 model transform of a motion in (a, b) (z kept).
void sx_motion_matrix(const SxFrame& f, const double origin[3], const SxMotion& m, double out[12]) {
    const double c = std::cos(m.turn), sn = std::sin(m.turn);
    // The images of s, n and z.
    double Ls[3], Ln[3];
    for (int i = 0; i < 3; ++i) {
        Ls[i] = c * f.s[i] + sn * f.n[i];
        Ln[i] = -sn * f.s[i] + c * f.n[i];
    }
    // L = Ls s^T + Ln n^T + z z^T.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[4 * r + k] = Ls[r] * f.s[k] + Ln[r] * f.n[k] + f.z[r] * f.z[k];
    // Where the model origin goes.
    const double a = -TRX::Math::Dot3(origin, f.s), b = -TRX::Math::Dot3(origin, f.n),
                 w = -TRX::Math::Dot3(origin, f.z);
    const double da = a - m.centre[0], db = b - m.centre[1];
    const double a2 = c * da - sn * db + m.centre[0] + m.shift[0];
    const double b2 = sn * da + c * db + m.centre[1] + m.shift[1];
    for (int r = 0; r < 3; ++r) out[4 * r + 3] = origin[r] + a2 * f.s[r] + b2 * f.n[r] + w * f.z[r];
}

// `m` after `p` (3x4 each; p null: the identity).
void sx_compose(const double m[12], const double* p, double out[12]) {
    if (p)
        MTX34_multiply(p, m, out);
    else
        std::memcpy(out, m, 12 * sizeof(double));
}

const SxCutPoint* sx_first_cut(const std::vector<SxCutPoint>& pts, size_t from, size_t to) {
    for (size_t i = from; i < to && i < pts.size(); ++i)
        if (pts[i].kind == SX_cut) return &pts[i];
    return nullptr;
}

std::vector<SxPiece> sx_revolved_pieces(const SectionLine& l, const SxFrame& f, const double origin[3],
                                        const std::vector<SxCutPoint>& pts) {
    if (!l.has_rotation) sx_raise(__LINE__, SX_ERR_bad_line, "a revolved section line needs its rotation point");
    double r[3];
    sx_point_now(l.rotation, l.OwningPart(), l.parent, r);
    const double d[3] = {r[0] - origin[0], r[1] - origin[1], r[2] - origin[2]};
    const double ra = TRX::Math::Dot3(d, f.s), rb = TRX::Math::Dot3(d, f.n);
    const size_t leg1 = size_t(std::max(0, l.leg1));
    const SxCutPoint* c1 = sx_first_cut(pts, 0, leg1);
    if (!c1) sx_raise(__LINE__, SX_ERR_bad_line, "leg 1 of the section line has no cut");
    const double side = c1->a - ra;
    if (std::fabs(side) < 1e-9) sx_raise(__LINE__, SX_ERR_bad_line, "leg 1's cut lies across the rotation point");
    const bool right = side > 0;
    std::vector<SxPiece> out(1);
    out[0].strip.b0 = c1->b;
    (right ? out[0].strip.has_lo : out[0].strip.has_hi) = true;
    (right ? out[0].strip.lo : out[0].strip.hi) = ra;
    if (leg1 >= pts.size()) return out;
    const SxCutPoint* c2 = sx_first_cut(pts, leg1, pts.size());
    if (!c2) sx_raise(__LINE__, SX_ERR_bad_line, "leg 2 of the section line has no cut");
    const double u[2] = {c2->a - ra, c2->b - rb};
    if (std::hypot(u[0], u[1]) < 1e-9) sx_raise(__LINE__, SX_ERR_bad_line, "leg 2's cut lies at the rotation point");
    // Leg 2 turned to point away from leg 1, then into leg 1's plane.
    SxPiece p;
    p.motion.turn = std::atan2(0.0, right ? -1.0 : 1.0) - std::atan2(u[1], u[0]);
    p.motion.centre[0] = ra;
    p.motion.centre[1] = rb;
    p.motion.shift[1] = c1->b - rb;
    p.strip.b0 = c1->b;
    (right ? p.strip.has_hi : p.strip.has_lo) = true;
    (right ? p.strip.hi : p.strip.lo) = ra;
    out.push_back(p);
    return out;
}

std::vector<SxPiece> sx_unfolded_pieces(const SxFrame& f, const std::vector<SxCutPoint>& pts) {
    std::vector<const SxCutPoint*> cuts;
    for (const SxCutPoint& p : pts)
        if (p.kind == SX_cut) cuts.push_back(&p);
    if (cuts.empty()) sx_raise(__LINE__, SX_ERR_bad_line, "the section line has no cut");
    for (const SxCutPoint* c : cuts)
        if (!std::isfinite(c->angle)) sx_raise(__LINE__, SX_ERR_bad_line, "a cut's angle is not a number");
    // Counter-clockwise as the parent shows it: n is z x s or its opposite.
    double zs[3];
    TRX::Math::Cross3(f.z, f.s, zs);
    const double hand = TRX::Math::Dot3(zs, f.n) >= 0 ? 1.0 : -1.0;
    std::vector<SxPiece> out;
    double at = 0;  // where the next stretch starts along s
    const size_t n = cuts.size();
    for (size_t k = 0; k < n; ++k) {
        const SxCutPoint& c = *cuts[k];
        const double phi = hand * c.angle * M_PI / 180;
        const double dir[2] = {std::cos(phi), std::sin(phi)};
        // Along the cut from its point to its meetings with its neighbours.
        auto along = [&](const SxCutPoint& o) {
            return dir[0] * (0.5 * (c.a + o.a) - c.a) + dir[1] * (0.5 * (c.b + o.b) - c.b);
        };
        const double lo = k > 0 ? along(*cuts[k - 1]) : 0, hi = k + 1 < n ? along(*cuts[k + 1]) : 0;
        if (k > 0 && k + 1 < n && !(hi - lo > 1e-9))
            sx_raise(__LINE__, SX_ERR_out_of_order, "the cuts of the unfolded section line overlap");
        SxPiece p;
        p.motion.turn = -phi;
        p.strip.b0 = cuts[0]->b;
        if (k == 0) {
            // Turned about its point.
            p.motion.centre[0] = c.a;
            p.motion.centre[1] = c.b;
            if (n > 1) {
                p.strip.has_hi = true;
                p.strip.hi = c.a + hi;
                at = p.strip.hi;
            }
        } else {
            // Its start, where it meets the cut before, goes to `at`.
            p.motion.centre[0] = c.a + lo * dir[0];
            p.motion.centre[1] = c.b + lo * dir[1];
            p.motion.shift[0] = at - p.motion.centre[0];
            p.motion.shift[1] = cuts[0]->b - p.motion.centre[1];
            p.strip.has_lo = true;
            p.strip.lo = at;
            if (k + 1 < n) {
                p.strip.has_hi = true;
                p.strip.hi = at + (hi - lo);
                at = p.strip.hi;
            }
        }
        out.push_back(p);
    }
    return out;
}

// The pieces of a revolved or unfolded line (raises for a line whose
// points make none).
std::vector<SxPiece> sx_pieces(const SectionLine& l, const SxFrame& f, const double origin[3],
                               const std::vector<SxCutPoint>& pts) {
    return l.kind == SX_revolved ? sx_revolved_pieces(l, f, origin, pts) : sx_unfolded_pieces(f, pts);
}

KN::SectionResult sx_cut_piece(const SxFrame& f, const double origin[3], const SxPiece& p, double reach,
                               const KN::ProjectionInput& in, const std::string& prefix) {
    double m[12], placement[12];
    sx_motion_matrix(f, origin, p.motion, m);
    sx_compose(m, in.placement, placement);
    std::vector<double> xyz;
    for (const auto& ab : sx_strip_outline(p.strip, reach))
        for (int i = 0; i < 3; ++i) xyz.push_back(origin[i] + ab[0] * f.s[i] + ab[1] * f.n[i]);
    return KN::section_by_prism(in.body, placement, in.names, xyz, f.z, reach, prefix);
}

// Cuts one body as the line says: one piece, or one per leg or cut of a
// revolved or unfolded line.
std::vector<KN::SectionResult> sx_cut_body(const SectionLine& l, const SxFrame& f, const double origin[3],
                                           const std::vector<SxCutPoint>& pts, double reach,
                                           const KN::ProjectionInput& in) {
    const std::string prefix = "section " + std::to_string(l.PersistentId());
    if (l.kind == SX_revolved || l.kind == SX_unfolded) {
        std::vector<KN::SectionResult> out;
        const std::vector<SxPiece> pieces = sx_pieces(l, f, origin, pts);
        for (size_t i = 0; i < pieces.size(); ++i)
            out.push_back(sx_cut_piece(f, origin, pieces[i], reach, in,
                                       i == 0 ? prefix : prefix + " piece " + std::to_string(i + 1)));
        return out;
    }
    if (l.kind == SX_simple && std::count_if(pts.begin(), pts.end(), [](const SxCutPoint& p) { return p.kind == SX_cut; }) == 1) {
        const SxCutPoint& cut = *std::find_if(pts.begin(), pts.end(), [](const SxCutPoint& p) { return p.kind == SX_cut; });
        double at[3], removed[3];
        for (int i = 0; i < 3; ++i) {
            at[i] = origin[i] + cut.a * f.s[i] + cut.b * f.n[i];
            removed[i] = -f.n[i];
        }
        return {KN::section_by_plane(in.body, in.placement, in.names, at, removed, prefix)};
    }
    std::vector<std::array<double, 2>> outline;
    if (l.kind == SX_half)
        outline = sx_half_outline(pts, reach);
    else
        outline = sx_stepped_outline(pts, reach);
    std::vector<double> xyz;
    for (const auto& ab : outline)
        for (int i = 0; i < 3; ++i) xyz.push_back(origin[i] + ab[0] * f.s[i] + ab[1] * f.n[i]);
    return {KN::section_by_prism(in.body, in.placement, in.names, xyz, f.z, reach, prefix)};
}

SectionLine* sx_line_of_view(tag_t view) {
    View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!v || v->view_type != VIEW_type_section || !v->drawing) return nullptr;
    for (tag_t t : OM_ask_part_objects(v->OwningPart())) {
        auto* l = OM_cast<SectionLine>(TAG_ask_pointer_of_tag(t));
        if (l && !l->breakout && std::find(l->views.begin(), l->views.end(), view) != l->views.end()) return l;
    }
    return nullptr;
}

// --- Storage ------------------------------------------------------------------------

void sx_put_point(PART_STORE::Writer& out, const SX_point& p) {
    out.PutI32(p.assoc.data.type);
    out.PutI32(p.assoc.data.modifier);
    out.PutF64(p.assoc.data.position[0]);
    out.PutF64(p.assoc.data.position[1]);
    ANN_put_ref(out, p.assoc.object);
    ANN_put_ref(out, p.assoc.object2);
    ANN_put_ref(out, p.assoc.view);
    for (double c : p.model) out.PutF64(c);
}
SX_point sx_get_point(PART_STORE::Reader& in) {
    SX_point p;
    p.assoc.data.type = in.GetI32();
    p.assoc.data.modifier = in.GetI32();
    p.assoc.data.position[0] = in.GetF64();
    p.assoc.data.position[1] = in.GetF64();
    p.assoc.object = ANN_get_ref(in);
    p.assoc.object2 = ANN_get_ref(in);
    p.assoc.view = ANN_get_ref(in);
    for (double& c : p.model) c = in.GetF64();
    return p;
}
void sx_resolve_point(SX_point& p, const PART_STORE::PidMap& pids) {
    ANN_resolve_loaded_ref(p.assoc.object, pids);
    ANN_resolve_loaded_ref(p.assoc.object2, pids);
    ANN_resolve_loaded_ref(p.assoc.view, pids);
}

void sx_put3(PART_STORE::Writer& out, const double v[3]) {
    for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void sx_get3(PART_STORE::Reader& in, double v[3]) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}

void sx_write_line(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const SectionLine&>(o);
    out.PutI32(sx_payload_version);
    out.PutI32(l.kind);
    out.PutBool(l.breakout);
    sx_put3(out, l.step);
    sx_put3(out, l.arrow);
    out.PutRef(l.parent);
    out.PutI32(static_cast<int32_t>(l.segments.size()));
    for (tag_t s : l.segments) out.PutRef(s);
    out.PutI32(static_cast<int32_t>(l.views.size()));
    for (size_t i = 0; i < l.views.size(); ++i) {
        out.PutRef(l.views[i]);
        out.PutI64(static_cast<int64_t>(i < l.cut_at.size() ? l.cut_at[i] : 0));
    }
    out.PutI32(l.leg1);
    sx_put3(out, l.hinge);
    sx_put3(out, l.frame2);
    out.PutBool(l.pictorial_cut);
    out.PutBool(l.pictorial_sxview);
    out.PutBool(l.has_rotation);
    if (l.has_rotation) sx_put_point(out, l.rotation);
    const SX_lineparms& p = l.parms;
    for (double v : {p.arrow_size, p.arrow_length, p.arrow_angle, p.arrow_past_part, p.arrow_stub}) out.PutF64(v);
    for (int v : {p.style, p.flags[0], p.flags[1], p.filled, p.current[0], p.current[1]}) out.PutI32(v);
    out.PutI32(l.status);
    out.PutI64(static_cast<int64_t>(l.version));
    out.PutI32(static_cast<int32_t>(l.hatch.size()));
    for (const ANN_hatch_family& f : l.hatch) {
        out.PutF64(f.angle);
        out.PutF64(f.spacing);
        out.PutF64(f.offset);
    }
    out.PutI32(static_cast<int32_t>(l.hatches.size()));
    for (const auto& [view, annotation] : l.hatches) {
        out.PutRef(view);
        out.PutRef(annotation);
    }
}

std::unique_ptr<TRX::OM::Object> sx_read_line(PART_STORE::Reader& in) {
    std::unique_ptr<SectionLine> l(new SectionLine);
    const int version = in.GetI32();
    if (version < 1 || version > sx_payload_version) throw std::runtime_error("a section line of an unknown version");
    l->kind = in.GetI32();
    l->breakout = in.GetBool();
    sx_get3(in, l->step);
    sx_get3(in, l->arrow);
    l->parent_pid = in.GetRef();
    const int ns = in.GetI32();
    if (ns < 0 || ns > 1000) throw std::runtime_error("a section line with a bad segment count");
    for (int i = 0; i < ns; ++i) l->segment_pids.push_back(in.GetRef());
    const int nv = in.GetI32();
    if (nv < 0 || nv > 1000) throw std::runtime_error("a section line with a bad view count");
    for (int i = 0; i < nv; ++i) {
        l->view_pids.push_back(in.GetRef());
        l->cut_at.push_back(static_cast<uint64_t>(in.GetI64()));
    }
    l->leg1 = in.GetI32();
    sx_get3(in, l->hinge);
    sx_get3(in, l->frame2);
    l->pictorial_cut = in.GetBool();
    l->pictorial_sxview = in.GetBool();
    l->has_rotation = in.GetBool();
    if (l->has_rotation) l->rotation = sx_get_point(in);
    SX_lineparms& p = l->parms;
    for (double* v : {&p.arrow_size, &p.arrow_length, &p.arrow_angle, &p.arrow_past_part, &p.arrow_stub})
        *v = in.GetF64();
    for (int* v : {&p.style, &p.flags[0], &p.flags[1], &p.filled, &p.current[0], &p.current[1]}) *v = in.GetI32();
    l->status = in.GetI32();
    l->version = static_cast<uint64_t>(in.GetI64());
    if (version >= 2) {
        const int nf = in.GetI32();
        if (nf < 0 || nf > ANN_hatch_max_families) throw std::runtime_error("a section line with bad hatch families");
        for (int i = 0; i < nf; ++i) {
            ANN_hatch_family f;
            f.angle = in.GetF64();
            f.spacing = in.GetF64();
            f.offset = in.GetF64();
            l->hatch.push_back(f);
        }
        const int nh = in.GetI32();
        if (nh < 0 || nh > 100000) throw std::runtime_error("a section line with a bad hatch count");
        for (int i = 0; i < nh; ++i) {
            const uint64_t v = in.GetRef();
            l->hatch_pids.emplace_back(v, in.GetRef());
        }
    }
    return l;
}

void sx_resolve_line(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& l = static_cast<SectionLine&>(o);
    l.parent = pids.TagOf(l.parent_pid);
    l.segments.clear();
    for (uint64_t pid : l.segment_pids)
        if (tag_t t = pids.TagOf(pid)) l.segments.push_back(t);
    l.views.clear();
    std::vector<uint64_t> cut_at;
    for (size_t i = 0; i < l.view_pids.size(); ++i)
        if (tag_t t = pids.TagOf(l.view_pids[i])) {
            l.views.push_back(t);
            cut_at.push_back(l.cut_at[i]);
        }
    l.cut_at = cut_at;
    if (l.has_rotation) sx_resolve_point(l.rotation, pids);
    l.hatches.clear();
    for (const auto& [v, a] : l.hatch_pids)
        if (tag_t vt = pids.TagOf(v), at = pids.TagOf(a); vt && at) l.hatches.emplace_back(vt, at);
    l.hatch_pids.clear();
    l.parent_pid = 0;
    l.segment_pids.clear();
    l.view_pids.clear();
}

void sx_write_segment(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SectionSegment&>(o);
    out.PutI32(sx_payload_version);
    out.PutRef(s.line);
    out.PutI32(s.kind);
    sx_put_point(out, s.point);
    out.PutF64(s.cut_angle);
}

std::unique_ptr<TRX::OM::Object> sx_read_segment(PART_STORE::Reader& in) {
    std::unique_ptr<SectionSegment> s(new SectionSegment);
    const int version = in.GetI32();
    if (version < 1 || version > sx_payload_version) throw std::runtime_error("a section segment of an unknown version");
    s->line_pid = in.GetRef();
    s->kind = in.GetI32();
    s->point = sx_get_point(in);
    s->cut_angle = in.GetF64();
    return s;
}

void sx_resolve_segment(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<SectionSegment&>(o);
    s.line = pids.TagOf(s.line_pid);
    s.line_pid = 0;
    sx_resolve_point(s.point, pids);
}

const bool sx_registered = [] {
    PART_STORE::RegisterClass("SectionLine", sx_write_line, sx_read_line, sx_resolve_line);
    PART_STORE::RegisterClass("SectionSegment", sx_write_segment, sx_read_segment, sx_resolve_segment);
    return true;
}();

tag_t sx_make_segment(SectionLine& l, int kind, const SX_point& p, double angle) {
    auto* s = OM_create<SectionSegment>(l.OwningPart());
    s->line = l.Tag();
    s->kind = kind;
    s->point = p;
    s->cut_angle = angle;
    return s->Tag();
}

// Whether the line makes a section with its points now (below).
int sx_check(const SectionLine& l);

void sx_changed(SectionLine& l) {
    OM_note_modify(&l);
    ++l.version;
}

// The line families of the part's crosshatch material: from the
// definitions the session has loaded (a section view's creation loads
// them), else read from the part's crosshatch file, as a breakout made
// before any crosshatching needs them; none when neither has the material
// (a file not found or malformed hatches nothing).
std::vector<ANN_hatch_family> sx_material_families(tag_t part) {
    const ANN_settings settings = ANN_ask_settings(part);
    for (const ANN_hatch_material& m : ANN_TMP_ask_current_temp_data()->hatch)
        if (m.name == settings.hatch_material) return m.families;
    const std::string file = ANN_resolve_data_file(settings.hatch_file);
    if (file.empty()) return {};
    try {
        const std::vector<ANN_hatch_material> read =
            settings.hatch_count > 0 ? k25h7p(file, settings.hatch_count) : k25h7b(file);
        for (const ANN_hatch_material& m : read)
            if (m.name == settings.hatch_material) return m.families;
    } catch (const TRX::Error::Exception&) {
    }
    return {};
}

}  // namespace

// --- Objects of tags -------------------------------------------------------------------

SectionLine* SX__line_of_tag(tag_t line) {
    auto* l = OM_cast<SectionLine>(TAG_ask_pointer_of_tag(line));
    if (!l) sx_raise(__LINE__, SX_ERR_not_a_line, "the tag is not a section line");
    return l;
}

SectionSegment* SX__segment_of_tag(tag_t segment) {
    auto* s = OM_cast<SectionSegment>(TAG_ask_pointer_of_tag(segment));
    if (!s) sx_raise(__LINE__, SX_ERR_not_a_segment, "the tag is not a section line segment");
    return s;
}

void SX_ask_point_assoc(const SX_point& point, tag_t part, ANN_ASSOC_object_s* out) {
    *out = point.assoc.data;
    out->object = ANN_resolve_ref(part, point.assoc.object);
    out->object2 = ANN_resolve_ref(part, point.assoc.object2);
    out->view = ANN_resolve_ref(part, point.assoc.view);
}

void SX_ask_point_assoc_now(const SX_point& point, tag_t part, tag_t view, ANN_ASSOC_object_s* out) {
    SX_ask_point_assoc(point, part, out);
    double p[3], rows[9], xy[2];
    sx_point_now(point, part, view, p);
    sx_rows(view, rows);
    sx_to_view(*sx_view(view), rows, p, xy);
    out->position[0] = xy[0];
    out->position[1] = xy[1];
}

// --- Creation ---------------------------------------------------------------------------

tag_t SX_create_sxline_and_sxview(const SX_creation_s& d) {
    HOST__check_fault("SX_create_sxline_and_sxview");
    View* parent = sx_view(d.parent);
    if (!parent->drawing) sx_raise(__LINE__, DRAW_ERR_not_member, "the parent is not a member view");
    if (d.kinds.empty() || d.kinds.size() != d.points.size())
        sx_raise(__LINE__, SX_ERR_bad_line, "a section line needs its segments");
    double rows[9];
    sx_rows(d.parent, rows);
    const SxFrame f = sx_frame(d.step, d.arrow, rows, d.pictorial);
    const tag_t part = parent->OwningPart();
    auto* l = OM_create<SectionLine>(part);
    l->kind = d.kind;
    std::memcpy(l->step, f.s, sizeof l->step);
    std::memcpy(l->arrow, f.n, sizeof l->arrow);
    l->parent = d.parent;
    l->leg1 = d.kind == SX_revolved ? d.leg1 : 0;
    // The hinge runs along the arrow, the second frame vector along the
    // step, both in the parent's coordinates.
    for (int r = 0; r < 3; ++r) {
        l->hinge[r] = TRX::Math::Dot3(rows + 3 * r, f.n);
        l->frame2[r] = TRX::Math::Dot3(rows + 3 * r, f.s);
    }
    l->pictorial_cut = d.pictorial;
    l->pictorial_sxview = d.pictorial_sxview;
    l->parms = sx_state().defaults;
    // The material's line families (none: the regions are not hatched).
    l->hatch = sx_material_families(part);
    // A simple line: arrows at both ends of its cut, beyond the parent's
    // geometry.
    std::vector<int> kinds = d.kinds;
    std::vector<ANN_ASSOC_object_s> points = d.points;
    if (d.kind == SX_simple && kinds.size() == 1) {
        SX_point cut = sx_point_of(points[0], d.parent);
        double xy[2];
        sx_to_view(*parent, rows, cut.model, xy);
        const double reach = 0.5 * std::max({parent->clip[1] - parent->clip[0], parent->clip[3] - parent->clip[2], 10.0});
        const double sx = TRX::Math::Dot3(f.s, rows), sy = TRX::Math::Dot3(f.s, rows + 3);
        ANN_ASSOC_object_s before{}, after{};
        before.type = after.type = ANN_ASSOC_drawing_position;
        before.position[0] = xy[0] - reach * sx;
        before.position[1] = xy[1] - reach * sy;
        after.position[0] = xy[0] + reach * sx;
        after.position[1] = xy[1] + reach * sy;
        kinds = {SX_arrow, SX_cut, SX_arrow};
        points = {before, points[0], after};
    }
    for (size_t i = 0; i < kinds.size(); ++i)
        l->segments.push_back(
            sx_make_segment(*l, kinds[i], sx_point_of(points[i], d.parent), i < d.angles.size() ? d.angles[i] : 0.0));
    if (d.kind == SX_revolved) {
        l->has_rotation = true;
        l->rotation = sx_point_of(d.rotation, d.parent);
    }
    // A revolved or unfolded line whose points lay out no section.
    if (d.kind == SX_revolved || d.kind == SX_unfolded)
        if (const int e = sx_check(*l)) sx_raise(__LINE__, e, "the section line as defined makes no section");
    // The view: looking along the cut's normal, centred on the parent's
    // centre, at the reference point.
    double vrows[9];
    if (d.pictorial)
        std::memcpy(vrows, rows, sizeof vrows);
    else
        sx_view_rows(f, vrows);
    const tag_t view = DMV__make_member(parent->drawing, VIEW_type_section, "SECTION", vrows, parent->center, d.scale,
                                        d.ref);
    View* made = sx_view(view);
    made->parent = d.parent;
    // What lies behind the cut is not drawn: a new section view shows no
    // hidden lines (its hidden-line setting, view-display parameter 1, off;
    // a user may turn them on again).
    made->settings.params[1] = 0;
    l->views.push_back(view);
    l->cut_at.push_back(0);
    DMV__compute(view);
    return view;
}

// --- Queries ------------------------------------------------------------------------------

tag_t SX_ask_sxline_of_sxview(tag_t view) {
    SectionLine* l = sx_line_of_view(view);
    return l ? l->Tag() : 0;
}

tag_t SX_ask_parent_view_of_sxline(tag_t line) { return SX__line_of_tag(line)->parent; }

std::vector<tag_t> SX_ask_sxviews_of_sxline(tag_t line) {
    std::vector<tag_t> out;
    for (tag_t v : SX__line_of_tag(line)->views)
        if (TAG_ask_pointer_of_tag(v)) out.push_back(v);
    return out;
}

int SX_ask_kind(tag_t line) { return SX__line_of_tag(line)->kind; }
int es202n(tag_t line) { return static_cast<int>(SX__line_of_tag(line)->segments.size()); }
tag_t es200s(tag_t segment) { return SX__segment_of_tag(segment)->line; }

bool SX_is_candidate_for_parent(tag_t view) {
    tag_t v = view;
    // A detail: its parent decides.
    for (int depth = 0; depth < 16 && v; ++depth) {
        if (SectionLine* l = sx_line_of_view(v)) return l->kind != SX_revolved && l->kind != SX_unfolded;
        View* vv = OM_cast<View>(TAG_ask_pointer_of_tag(v));
        if (!vv || vv->view_type != VIEW_type_detail) return true;
        v = vv->parent;
    }
    return true;
}

void SX_ask_sxline(tag_t line, double step[3], double arrow[3], tag_t* parent, int* num_views, tag_t** views,
                   int* num_segments, tag_t** segments, int* status) {
    SectionLine* l = SX__line_of_tag(line);
    if (step) std::memcpy(step, l->step, sizeof l->step);
    if (arrow) std::memcpy(arrow, l->arrow, sizeof l->arrow);
    if (parent) *parent = l->parent;
    const std::vector<tag_t> vs = SX_ask_sxviews_of_sxline(line);
    if (num_views) *num_views = static_cast<int>(vs.size());
    if (views) {
        *views = nullptr;
        if (!vs.empty()) {
            *views = static_cast<tag_t*>(SM_alloc(vs.size() * sizeof(tag_t)));
            std::copy(vs.begin(), vs.end(), *views);
        }
    }
    if (num_segments) *num_segments = static_cast<int>(l->segments.size());
    if (segments) {
        *segments = nullptr;
        if (!l->segments.empty()) {
            *segments = static_cast<tag_t*>(SM_alloc(l->segments.size() * sizeof(tag_t)));
            std::copy(l->segments.begin(), l->segments.end(), *segments);
        }
    }
    if (status) {
        // A point whose objects are gone is told, not cut at silently.
        *status = l->status;
        auto lost = [&](const SX_point& pt) {
            ANN_ASSOC_object_s a;
            SX_ask_point_assoc(pt, l->OwningPart(), &a);
            double p[3];
            return !sx_resolve(a, l->parent, p);
        };
        bool any = l->has_rotation && lost(l->rotation);
        for (tag_t t : l->segments) any = any || lost(SX__segment_of_tag(t)->point);
        if (*status == SX_status_current && any) *status = SX_status_point_lost;
    }
}

// --- Edits ----------------------------------------------------------------------------------

namespace {

// Whether the line still makes a cut with its segments' points now, and
// in order: cuts and bends nondecreasing along the step direction.
int sx_check(const SectionLine& l) {
    double rows[9];
    sx_rows(l.parent, rows);
    const SxFrame f = sx_frame(l.step, l.arrow, rows, l.pictorial_cut);
    const double origin[3] = {0, 0, 0};
    const std::vector<SxCutPoint> pts = sx_cut_points(l, f, origin);
    if (l.kind == SX_revolved || l.kind == SX_unfolded) {
        // Its pieces can be laid out.
        try {
            sx_pieces(l, f, origin, pts);
        } catch (const TRX::Error::Exception& e) {
            return e.askCode() == SX_ERR_out_of_order ? SX_ERR_out_of_order : SX_ERR_bad_line;
        }
        return 0;
    }
    int cuts = 0;
    double last = -std::numeric_limits<double>::infinity();
    for (const SxCutPoint& p : pts) {
        if (p.kind == SX_arrow) continue;
        cuts += p.kind == SX_cut;
        if (p.a < last - 1e-9) return SX_ERR_out_of_order;
        last = p.a;
    }
    return cuts == 0 ? SX_ERR_bad_line : 0;
}

// Where a new cut goes: before the first cut or bend beyond it along s.
size_t sx_insert_at(const SectionLine& l, const double model[3], int leg) {
    double rows[9];
    sx_rows(l.parent, rows);
    const SxFrame f = sx_frame(l.step, l.arrow, rows, l.pictorial_cut);
    const double a = TRX::Math::Dot3(model, f.s);
    size_t lo = 0, hi = l.segments.size();
    if (l.kind == SX_revolved) {
        // Within its leg.
        if (leg == 2)
            lo = size_t(l.leg1);
        else
            hi = size_t(l.leg1);
    }
    for (size_t i = lo; i < hi; ++i) {
        const SectionSegment* s = SX__segment_of_tag(l.segments[i]);
        if (s->kind == SX_arrow) {
            if (i > lo) return i;  // the closing arrow
            continue;
        }
        double p[3];
        sx_point_now(s->point, l.OwningPart(), l.parent, p);
        if (TRX::Math::Dot3(p, f.s) > a) return i;
    }
    return hi;
}

}  // namespace

int SX_edit_sxline(tag_t line, int mode, tag_t segment, const ANN_ASSOC_object_s* point, int leg, double angle,
                   tag_t* made) {
    HOST__check_fault("SX_edit_sxline");
    SectionLine* l = SX__line_of_tag(line);
    if (made) *made = 0;
    // Work on copies; the line changes only when the result is sound.
    const std::vector<tag_t> segments = l->segments;
    const int leg1 = l->leg1;
    auto restore = [&](int code) {
        l->segments = segments;
        l->leg1 = leg1;
        return code;
    };
    switch (mode) {
        case 1: {
            if (!point) return SX_ERR_bad_line;
            const SX_point p = sx_point_of(*point, l->parent);
            sx_changed(*l);
            const size_t at = sx_insert_at(*l, p.model, leg);
            const tag_t s = sx_make_segment(*l, SX_cut, p, angle);
            l->segments.insert(l->segments.begin() + static_cast<long>(at), s);
            if (l->kind == SX_revolved && (leg != 2)) ++l->leg1;
            if (const int e = sx_check(*l)) {
                OM_delete_object(s);
                return restore(e);
            }
            if (made) *made = s;
            return 0;
        }
        case 2: {
            SectionSegment* s = SX__segment_of_tag(segment);
            auto it = std::find(l->segments.begin(), l->segments.end(), segment);
            if (it == l->segments.end()) return SX_ERR_bad_line;
            if (s->kind != SX_cut) return SX_ERR_bad_line;
            int cuts = 0;
            for (tag_t t : l->segments) cuts += SX__segment_of_tag(t)->kind == SX_cut;
            if (cuts <= 1) return SX_ERR_bad_line;
            sx_changed(*l);
            if (l->kind == SX_revolved && it - l->segments.begin() < l->leg1) --l->leg1;
            l->segments.erase(it);
            OM_delete_object(segment);
            return 0;
        }
        case 3: {
            SectionSegment* s = SX__segment_of_tag(segment);
            if (s->line != line || !point) return SX_ERR_bad_line;
            const SX_point p = sx_point_of(*point, l->parent);
            const SX_point old = s->point;
            const double old_angle = s->cut_angle;
            OM_note_modify(s);
            s->point = p;
            s->cut_angle = angle;
            int e = sx_check(*l);
            if (!e && l->kind == SX_half) {
                // A half line stays within the parent's geometry.
                const View& v = *sx_view(l->parent);
                double rows[9], xy[2];
                sx_rows(l->parent, rows);
                sx_to_view(v, rows, p.model, xy);
                if (xy[0] < v.clip[0] || xy[0] > v.clip[1] || xy[1] < v.clip[2] || xy[1] > v.clip[3])
                    e = SX_ERR_outside_parent;
            }
            if (e) {
                s->point = old;
                s->cut_angle = old_angle;
                return e;
            }
            sx_changed(*l);
            return 0;
        }
        case 4: {
            if (l->kind != SX_revolved || !point) return SX_ERR_bad_line;
            const SX_point p = sx_point_of(*point, l->parent);
            const SX_point old = l->rotation;
            OM_note_modify(l);
            l->rotation = p;
            if (const int e = sx_check(*l)) {
                l->rotation = old;
                return e;
            }
            sx_changed(*l);
            return 0;
        }
        case 5: {
            double rows[9];
            sx_rows(l->parent, rows);
            try {
                sx_frame(l->step, l->arrow, rows, l->pictorial_cut);
            } catch (const TRX::Error::Exception&) {
                return SX_ERR_bad_line;
            }
            sx_changed(*l);
            return sx_check(*l);
        }
        default: return SX_ERR_bad_line;
    }
}

void SX_upd_sxviews_after_edit_sxl(tag_t line) {
    for (tag_t v : SX_ask_sxviews_of_sxline(line)) DMV__compute(v);
}

// --- Arrow display ----------------------------------------------------------------------

void SX_get_sxlparms(tag_t line, SX_lineparms* out) {
    *out = line ? SX__line_of_tag(line)->parms : sx_state().defaults;
}

void SX_set_sxlparms(tag_t line, const SX_lineparms& parms) {
    if (!line) {
        sx_state().defaults = parms;
        return;
    }
    SectionLine* l = SX__line_of_tag(line);
    OM_note_modify(l);
    l->parms = parms;
}

void SX_display_sxline(tag_t line, int mode, int flag) {
    SX__line_of_tag(line);
    sx_state().displayed[line] = {mode, flag};
}

void HOST_TEST_sx_last_display(unsigned line, int* mode, int* flag) {
    auto it = sx_state().displayed.find(line);
    *mode = it == sx_state().displayed.end() ? -1 : it->second.first;
    *flag = it == sx_state().displayed.end() ? -1 : it->second.second;
}

std::vector<double> HOST_TEST_sx_section_areas(unsigned view) { return SX_ask_section_areas(view); }

int HOST_TEST_sx_make_breakout(unsigned line) {
    auto* l = OM_cast<SectionLine>(TAG_ask_pointer_of_tag(line));
    if (!l) return 1;
    OM_note_modify(l);
    l->breakout = true;
    return 0;
}

void SX_ask_current_settings(int out[2]) {
    out[0] = sx_state().current[0];
    out[1] = sx_state().current[1];
}

// --- The cut of a view -------------------------------------------------------------------

namespace {

// The area a section face shows along the view's normal `n` (a planar face
// seen edge-on, the bend of a stepped or half cut, shows none).
double sx_shown_area(const KN::Topology& t, int face, const double n[3]) {
    const KN::SurfaceData sd = KN::face_surface(t, face);
    const double along = sd.kind == KN::surface_plane ? std::fabs(TRX::Math::Dot3(sd.direction, n)) : 1.0;
    return along > 1e-9 ? KN::face_area(t, face) * along : 0.0;
}

// Crosshatches the section faces a view shows, one annotation per region
// (type 25, subtype 6, in the view: its lines in the view's coordinates),
// in place of those it had.
// `made` gets each cut's annotations.
void sx_hatch_view(SectionLine& l, tag_t view, const SxFrame& f, const std::vector<KN::SectionResult>& cuts,
                   std::vector<std::vector<tag_t>>* made) {
    made->assign(cuts.size(), {});
    std::vector<std::pair<tag_t, tag_t>> kept;
    for (const auto& [v, a] : l.hatches) {
        if (v != view) {
            kept.emplace_back(v, a);
            continue;
        }
        if (TAG_ask_pointer_of_tag(a)) OM_delete_object(a);
    }
    const View& v = *sx_view(view);
    double rows[9];
    sx_rows(view, rows);
    for (size_t k = 0; k < cuts.size(); ++k) {
        const KN::SectionResult& c = cuts[k];
        if (c.body.IsNull()) continue;
        const KN::Topology t = KN::topology(c.body);
        for (int face : c.section_faces) {
            const KN::SurfaceData sd = KN::face_surface(t, face);
            if (sd.kind != KN::surface_plane || std::fabs(TRX::Math::Dot3(sd.direction, f.n)) <= 1e-9) continue;
            TRX::ANNOT::Annotation a;
            a.type = ANN_drafting_type;
            a.subtype = ANN_subtype_crosshatch;
            a.view = ANN_make_ref(view);
            for (const ANN_hatch_family& fam : l.hatch) {
                // The material's spacing is a sheet size.
                const double size = ANN_ask_size_factor(view);
                const std::vector<double> seg =
                    KN::hatch_face(t, face, rows, v.center, fam.angle, fam.spacing * size, fam.offset * size);
                for (size_t i = 0; i + 3 < seg.size() && a.lines.size() < size_t(ANN_max_blocks); i += 4) {
                    ANN_line_block b;
                    b.number = static_cast<int>(a.lines.size()) + 1;
                    b.group_key = b.number;
                    b.kind = 4;
                    const double s6[6] = {seg[i], seg[i + 1], 0, seg[i + 2], seg[i + 3], 0};
                    std::memcpy(b.segment, s6, sizeof s6);
                    a.lines.push_back(b);
                }
            }
            kept.emplace_back(view, ANN_create(l.OwningPart(), a, rows));
            (*made)[k].push_back(kept.back().second);
        }
    }
    OM_note_modify(&l);
    l.hatches = std::move(kept);
}

// Makes the view's section solids anew: one per cut body and leg that
// leaves material (`from` the source of each cut, `legs` its leg), with the
// section faces the view shows (not those seen edge-on); a body and leg
// that stay keep their object.
void sx_record_solids(const SectionLine& l, tag_t view, const SxFrame& f, const std::vector<KN::SectionResult>& cuts,
                      const std::vector<int>& from, const std::vector<int>& legs,
                      const std::vector<std::vector<tag_t>>& hatches) {
    SxViewSolids& vs = sx_state().solids[view];
    std::map<std::pair<int, int>, tag_t> had;
    for (tag_t t : vs.solids)
        if (auto* o = OM_cast<SxSolid>(TAG_ask_pointer_of_tag(t))) had[{o->source, o->leg}] = t;
    std::vector<tag_t> next;
    for (size_t k = 0; k < cuts.size(); ++k) {
        const KN::SectionResult& c = cuts[k];
        if (c.body.IsNull()) continue;
        SxSolid* o = nullptr;
        auto it = had.find({from[k], legs[k]});
        if (it != had.end()) {
            o = OM_cast<SxSolid>(TAG_ask_pointer_of_tag(it->second));
            next.push_back(it->second);
            had.erase(it);
        } else {
            auto made = std::make_unique<SxSolid>();
            o = made.get();
            next.push_back(OM_add_transient_object(std::move(made), l.OwningPart()));
        }
        o->view = view;
        o->source = from[k];
        o->leg = legs[k];
        o->hatches = hatches[k];
        o->faces.clear();
        o->edges.clear();
        const KN::Topology t = KN::topology(c.body);
        for (int face : c.section_faces) {
            if (sx_shown_area(t, face, f.n) <= 0) continue;
            if (face >= 0 && size_t(face) < c.names.faces.size()) o->faces.push_back(c.names.faces[size_t(face)]);
            for (int e : KN::face_edges(t, face))
                if (e >= 0 && size_t(e) < c.names.edges.size()) o->edges.push_back(c.names.edges[size_t(e)]);
        }
        for (std::vector<std::string>* names : {&o->faces, &o->edges}) {
            std::sort(names->begin(), names->end());
            names->erase(std::unique(names->begin(), names->end()), names->end());
        }
    }
    for (auto& [key, t] : had)
        if (TAG_ask_pointer_of_tag(t)) OM_delete_transient_object(t);
    vs.solids = std::move(next);
    vs.version = l.version;
}

// A section solid, its view cut at its line's present state first; raises
// for any other object and for a solid its view no longer shows.
SxSolid* sx_solid(tag_t solid) {
    auto* o = OM_cast<SxSolid>(TAG_ask_pointer_of_tag(solid));
    if (!o) sx_raise(__LINE__, SX_ERR_not_a_solid, "the object is not a section solid");
    const tag_t view = o->view;
    SectionLine* l = sx_line_of_view(view);
    if (!l) sx_raise(__LINE__, SX_ERR_not_a_solid, "the section solid's view is gone");
    auto it = sx_state().solids.find(view);
    if (it == sx_state().solids.end() || it->second.version != l->version || !SX__cut_current(view))
        DMV__compute(view);
    o = OM_cast<SxSolid>(TAG_ask_pointer_of_tag(solid));
    if (!o) sx_raise(__LINE__, SX_ERR_not_a_solid, "the view no longer shows the section solid");
    return o;
}

}  // namespace

bool SX__cut_inputs(tag_t view, std::vector<KN::ProjectionInput>* inputs, std::vector<KN::SectionResult>* cuts,
                    std::vector<int>* kept, const std::vector<bool>& whole) {
    SectionLine* l = sx_line_of_view(view);
    if (!l) return false;
    double rows[9];
    sx_rows(l->parent, rows);
    const SxFrame f = sx_frame(l->step, l->arrow, rows, l->pictorial_cut);
    const View& parent = *sx_view(l->parent);
    const std::vector<SxCutPoint> pts = sx_cut_points(*l, f, parent.center);
    const double reach = sx_reach(*inputs, parent.center);
    std::vector<KN::ProjectionInput> out;
    std::vector<double> areas;
    kept->clear();
    // Every piece first (the projection's inputs point into `cuts`).
    std::vector<int> from, legs;
    for (size_t i = 0; i < inputs->size(); ++i) {
        if (i < whole.size() && whole[i]) continue;
        std::vector<KN::SectionResult> pieces = sx_cut_body(*l, f, parent.center, pts, reach, (*inputs)[i]);
        for (size_t j = 0; j < pieces.size(); ++j) {
            cuts->push_back(std::move(pieces[j]));
            from.push_back(static_cast<int>(i));
            // A revolved line's pieces are its legs; any other line's cuts
            // are all of leg 1.
            legs.push_back(l->kind == SX_revolved ? static_cast<int>(j) + 1 : 1);
        }
    }
    for (size_t k = 0; k < cuts->size(); ++k) {
        const KN::SectionResult& c = (*cuts)[k];
        if (c.body.IsNull()) continue;
        // The area each section face shows along the arrow (faces seen
        // edge-on, the bends of a stepped or half cut, show none).
        const KN::Topology t = KN::topology(c.body);
        for (int face : c.section_faces)
            if (const double a = sx_shown_area(t, face, f.n); a > 0) areas.push_back(a);
        out.push_back({c.body, nullptr, &c.names});
        kept->push_back(from[k]);
    }
    for (size_t i = 0; i < inputs->size() && i < whole.size(); ++i)
        if (whole[i]) {
            out.push_back((*inputs)[i]);
            kept->push_back(static_cast<int>(i));
        }
    *inputs = std::move(out);
    sx_state().areas[view] = {l->version, areas};
    std::vector<std::vector<tag_t>> hatches;
    sx_hatch_view(*l, view, f, *cuts, &hatches);
    sx_record_solids(*l, view, f, *cuts, from, legs, hatches);
    // The view is cut at the line's present version.
    for (size_t i = 0; i < l->views.size(); ++i)
        if (l->views[i] == view && (i >= l->cut_at.size() || l->cut_at[i] != l->version)) {
            OM_note_modify(l);
            l->cut_at.resize(l->views.size(), 0);
            l->cut_at[i] = l->version;
        }
    return true;
}

bool SX__cut_current(tag_t view) {
    SectionLine* l = sx_line_of_view(view);
    if (!l) return true;
    for (size_t i = 0; i < l->views.size(); ++i)
        if (l->views[i] == view) return i < l->cut_at.size() && l->cut_at[i] == l->version;
    return true;
}

std::vector<tag_t> SX_ask_sxsolids_of_sxview(tag_t view, int leg) {
    SectionLine* l = sx_line_of_view(view);
    if (!l) sx_raise(__LINE__, DRAW_ERR_not_a_view, "the view is not a section view");
    auto it = sx_state().solids.find(view);
    if (it == sx_state().solids.end() || it->second.version != l->version || !SX__cut_current(view)) {
        DMV__compute(view);
        it = sx_state().solids.find(view);
    }
    std::vector<tag_t> out;
    if (it == sx_state().solids.end()) return out;
    for (tag_t t : it->second.solids) {
        const auto* o = OM_cast<SxSolid>(TAG_ask_pointer_of_tag(t));
        if (o && (l->kind != SX_revolved || o->leg == leg)) out.push_back(t);
    }
    return out;
}

void SX_ask_bound_of_section(tag_t solid, std::vector<tag_t>* edges, std::vector<int>* numbers) {
    const SxSolid* o = sx_solid(solid);
    const tag_t body = SX_ask_solid_of_section(solid);
    edges->clear();
    numbers->clear();
    for (tag_t c : DMV_ask_view_curves(o->view)) {
        tag_t view = 0, from = 0;
        int kind = 0;
        std::string source;
        if (!DMV_ask_curve_source(c, &view, &from, &kind, &source) || from != body) continue;
        // A section face is planar and has no outline of its own: an
        // outline named by one is an edge of it that the projection drew
        // as the outline of the face (where the edge lies on a seam the
        // cut passed through); those are numbered after the edges.
        const bool outline = kind == KN::projected_outline;
        const std::vector<std::string>& names = outline ? o->faces : o->edges;
        auto at = std::lower_bound(names.begin(), names.end(), source);
        if (at == names.end() || *at != source) continue;
        edges->push_back(c);
        numbers->push_back(static_cast<int>(at - names.begin()) + (outline ? static_cast<int>(o->edges.size()) : 0));
    }
}

tag_t SXE_ask_xhatch_of_section(tag_t solid) {
    const SxSolid* o = sx_solid(solid);
    for (tag_t a : o->hatches)
        if (TAG_ask_pointer_of_tag(a)) return a;
    return 0;
}

tag_t SX_ask_solid_of_section(tag_t solid) {
    const SxSolid* o = sx_solid(solid);
    const View& v = *sx_view(o->view);
    const tag_t body =
        o->source >= 0 && size_t(o->source) < v.sources.size() ? v.sources[size_t(o->source)].body : tag_t(0);
    if (!body || !TAG_ask_pointer_of_tag(body))
        sx_raise(__LINE__, SX_ERR_not_a_solid, "the body the section solid cuts is gone");
    return body;
}

std::vector<double> SX_ask_section_areas(tag_t view) {
    SectionLine* l = sx_line_of_view(view);
    if (!l) sx_raise(__LINE__, DRAW_ERR_not_a_view, "the view is not a section view");
    // Cut again when the line is not as it was at the last cut here (undo).
    auto it = sx_state().areas.find(view);
    if (it == sx_state().areas.end() || it->second.first != l->version || !SX__cut_current(view)) {
        DMV__compute(view);
        it = sx_state().areas.find(view);
    }
    return it == sx_state().areas.end() ? std::vector<double>() : it->second.second;
}

// --- Line associations and hinges ---------------------------------------------------------

void ANN_ASSOC_init_assoc_line(ANN_ASSOC_line_object_s* line) {
    *line = ANN_ASSOC_line_object_s{};
    ANN_ASSOC_init_assoc_object(&line->points[0]);
    ANN_ASSOC_init_assoc_object(&line->points[1]);
}

void ANN_ASSOC_set_line_and_points(const ANN_ASSOC_line_object_s& line, tag_t view, double p1[3], double p2[3]) {
    const View& v = *sx_view(view);
    double rows[9];
    sx_rows(view, rows);
    double a[3], b[3];
    bool ok = false;
    if (line.type == 1) {
        ok = sx_end_point(line.object, false, a) && sx_end_point(line.object, true, b);
    } else if (line.type == 2) {
        ok = sx_resolve(line.points[0], view, a) && sx_resolve(line.points[1], view, b);
    } else if (line.type == 0) {
        sx_from_view(v, rows, line.points[0].position, a);
        sx_from_view(v, rows, line.points[1].position, b);
        ok = true;
    }
    if (!ok) sx_raise(__LINE__, SX_ERR_bad_line, "the line association designates no line");
    for (const auto& [in, out] : {std::pair<const double*, double*>{a, p1}, {b, p2}}) {
        const double d[3] = {in[0] - v.center[0], in[1] - v.center[1], in[2] - v.center[2]};
        for (int r = 0; r < 3; ++r) out[r] = TRX::Math::Dot3(rows + 3 * r, d);
    }
}

void SX_set_directions(tag_t line, const double arrow[3], const double cut[3], const double hinge[3]) {
    SectionLine* l = SX__line_of_tag(line);
    double rows[9];
    sx_rows(l->parent, rows);
    OM_note_modify(l);
    std::memcpy(l->arrow, arrow, sizeof l->arrow);
    std::memcpy(l->step, cut, sizeof l->step);
    // The hinge and frame are kept in the parent's coordinates.
    for (int r = 0; r < 3; ++r) {
        l->hinge[r] = TRX::Math::Dot3(rows + 3 * r, hinge);
        l->frame2[r] = TRX::Math::Dot3(rows + 3 * r, cut);
    }
    sx_changed(*l);
}

void SX_ask_hinge_frame(tag_t line, double hinge[3], double frame2[3]) {
    const SectionLine* l = SX__line_of_tag(line);
    std::memcpy(hinge, l->hinge, sizeof l->hinge);
    std::memcpy(frame2, l->frame2, sizeof l->frame2);
}

std::vector<tag_t> SX_ask_hatches(tag_t view) {
    SectionLine* l = sx_line_of_view(view);
    if (!l) sx_raise(__LINE__, DRAW_ERR_not_a_view, "the view is not a section view");
    std::vector<tag_t> out;
    for (const auto& [v, a] : l->hatches)
        if (v == view && TAG_ask_pointer_of_tag(a)) out.push_back(a);
    return out;
}

// --- Breakouts ------------------------------------------------------------------------------

namespace {

constexpr const char* kSxBreakoutExtra = "drafting.breakout";
// The distance tolerance a breakout's curves are chained with; they are
// sampled within a quarter of it.
constexpr double kSxBreakoutTolerance = 0.02;

void sx_breakout_write(SectionLine* l, const SX_breakout_s& d) {
    PART_STORE::Writer w(l->OwningPart());
    w.PutRef(d.base_point);
    w.PutRef(d.vector);
    w.PutI32(static_cast<int>(d.curves.size()));
    for (size_t i = 0; i < d.curves.size(); ++i) {
        w.PutRef(d.curves[i]);
        w.PutBool(i < d.construction.size() && d.construction[i]);
    }
    w.PutBool(d.thru_model);
    w.PutBool(d.hl_hatching);
    OM_note_modify(l);
    l->SetExtra(kSxBreakoutExtra, w.Bytes());
}

SX_breakout_s sx_breakout_read(const SectionLine& l) {
    SX_breakout_s d;
    const std::string* bytes = l.Extra(kSxBreakoutExtra);
    if (!bytes) return d;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    d.base_point = DRAW__object_of_pid(l.OwningPart(), in.GetRef());
    d.vector = DRAW__object_of_pid(l.OwningPart(), in.GetRef());
    const int n = in.GetI32();
    for (int i = 0; i < n && in.Remaining() >= 12; ++i) {
        d.curves.push_back(DRAW__object_of_pid(l.OwningPart(), in.GetRef()));
        d.construction.push_back(in.GetBool());
    }
    d.thru_model = in.GetBool();
    d.hl_hatching = in.GetBool();
    return d;
}

SectionLine* sx_breakout_line(tag_t line) {
    SectionLine* l = SX__line_of_tag(line);
    if (!l->breakout) sx_raise(__LINE__, 1405002, "the line is not a breakout");
    return l;
}

// The prism a breakout cuts: its outline in model coordinates, the
// direction it runs along and how far it reaches each way from the
// outline's plane.
struct SxBreakoutPrism {
    std::vector<double> outline;
    double along[3];
    double reach;
};

bool sx_breakout_prism(const SectionLine& l, tag_t view, double reach, SxBreakoutPrism* out) {
    const SX_breakout_s d = sx_breakout_read(l);
    double base[3], origin[3], dir[3];
    if (!SO_ask_point(d.base_point, base) || !SO_ask_direction(d.vector, origin, dir) || !sx_unit(dir)) return false;
    std::vector<double> loop;
    tag_t bad = 0;
    if (DMV_ask_curves_loop(view, d.curves, kSxBreakoutTolerance, &loop, &bad) != 0) return false;
    const View& v = *sx_view(view);
    double rows[9];
    sx_rows(view, rows);
    // The outline in the view's plane through the base point, moved along
    // the direction by `reach` so that the prism runs from the base point
    // onwards (through the model both ways with `thru_model`).
    const double zb = TRX::Math::Dot3(rows + 6, base) - TRX::Math::Dot3(rows + 6, v.center);
    const double lift = d.thru_model ? 0.0 : reach;
    for (size_t i = 0; i + 1 < loop.size(); i += 2)
        for (int k = 0; k < 3; ++k)
            out->outline.push_back(v.center[k] + loop[i] * rows[k] + loop[i + 1] * rows[3 + k] + zb * rows[6 + k] +
                                   lift * dir[k]);
    std::copy(dir, dir + 3, out->along);
    out->reach = reach;
    return true;
}

// The breakout lines attached to a view, in the part's order.
std::vector<SectionLine*> sx_breakouts_of_view(tag_t view) {
    std::vector<SectionLine*> out;
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!v) return out;
    for (tag_t t : OM_ask_part_objects_of_class(v->OwningPart(), SectionLine::ThisClassId())) {
        auto* l = OM_cast<SectionLine>(TAG_ask_pointer_of_tag(t));
        if (l && l->breakout && std::find(l->views.begin(), l->views.end(), view) != l->views.end()) out.push_back(l);
    }
    return out;
}

std::map<tag_t, double>& sx_breakout_removed() {
    static auto& m = *new std::map<tag_t, double>;
    return m;
}
const HOST_reset_registration sx_breakout_registration{
    {"section breakouts", HOST_RESET_service, nullptr, [] { sx_breakout_removed().clear(); }}};

}  // namespace

tag_t SX_create_a_breakline(tag_t view, const SX_breakout_s& data) {
    HOST__check_fault("SX_create_a_breakline");
    const View* v = sx_view(view);
    double base[3], origin[3], dir[3];
    if (!SO_ask_point(data.base_point, base)) sx_raise(__LINE__, 1405046, "the base point is no point");
    if (!SO_ask_direction(data.vector, origin, dir) || !sx_unit(dir))
        sx_raise(__LINE__, 1405046, "the vector is no direction");
    std::vector<double> loop;
    tag_t bad = 0;
    if (const int validity = DMV_ask_curves_loop(view, data.curves, kSxBreakoutTolerance, &loop, &bad))
        ERROR_raise("section", __LINE__, validity >= 1 && validity <= 5 ? 1405050 + validity : 1405056,
                    "breakout curve %u makes no loop", bad);
    auto* l = OM_create<SectionLine>(v->OwningPart());
    l->breakout = true;
    l->parent = view;
    l->parms = sx_state().defaults;
    // Crosshatched as the view's own section regions are, or with the
    // material's families the session has loaded.
    if (const SectionLine* own = sx_line_of_view(view)) {
        l->hatch = own->hatch;
    } else {
        l->hatch = sx_material_families(v->OwningPart());
    }
    sx_breakout_write(l, data);
    return l->Tag();
}

void SX_add_breakout_to_view(tag_t line, tag_t view) {
    SectionLine* l = sx_breakout_line(line);
    sx_view(view);
    if (std::find(l->views.begin(), l->views.end(), view) == l->views.end()) {
        OM_note_modify(l);
        l->views.push_back(view);
        l->cut_at.push_back(l->version);
    }
    DMV__compute(view);
}

void SX_detach_breakout(tag_t line) {
    SectionLine* l = sx_breakout_line(line);
    const std::vector<tag_t> views = l->views;
    OM_note_modify(l);
    for (const auto& [v, a] : l->hatches)
        if (TAG_ask_pointer_of_tag(a)) OM_delete_object(a);
    l->hatches.clear();
    l->views.clear();
    l->cut_at.clear();
    sx_breakout_removed().erase(line);
    for (tag_t v : views)
        if (TAG_ask_pointer_of_tag(v)) DMV__compute(v);
}

void SX_ask_breakout(tag_t line, SX_breakout_s* out) { *out = sx_breakout_read(*sx_breakout_line(line)); }

void SX_set_breakout_curves(tag_t line, const std::vector<tag_t>& curves) {
    SectionLine* l = sx_breakout_line(line);
    SX_breakout_s d = sx_breakout_read(*l);
    d.curves = curves;
    d.construction.resize(curves.size(), false);
    sx_breakout_write(l, d);
}

double SX_ask_breakout_removed(tag_t line) {
    sx_breakout_line(line);
    auto it = sx_breakout_removed().find(line);
    return it == sx_breakout_removed().end() ? 0.0 : it->second;
}

bool SX__breakout_inputs(tag_t view, std::vector<KN::ProjectionInput>* inputs, std::vector<KN::SectionResult>* cuts,
                         std::vector<int>* kept) {
    const std::vector<SectionLine*> lines = sx_breakouts_of_view(view);
    if (lines.empty()) return false;
    const View& v = *sx_view(view);
    double rows[9];
    sx_rows(view, rows);
    SxFrame f{};
    std::copy(rows, rows + 3, f.s);
    std::copy(rows + 6, rows + 9, f.n);
    std::copy(rows + 6, rows + 9, f.z);
    const double reach = sx_reach(*inputs, v.center);
    // Each breakout cuts what the ones before it left (`cuts` is reserved
    // so that the inputs may point into it).
    cuts->reserve(cuts->size() + lines.size() * inputs->size());
    std::vector<int> index(inputs->size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int>(i);
    for (SectionLine* l : lines) {
        SxBreakoutPrism prism;
        if (!sx_breakout_prism(*l, view, reach, &prism)) continue;
        const std::string prefix = "breakout " + std::to_string(l->PersistentId());
        std::vector<KN::ProjectionInput> next;
        std::vector<int> next_index;
        std::vector<KN::SectionResult> mine;
        double removed = 0;
        for (size_t i = 0; i < inputs->size(); ++i) {
            const KN::ProjectionInput& in = (*inputs)[i];
            KN::SectionResult r = KN::section_by_prism(in.body, in.placement, in.names, prism.outline, prism.along,
                                                       prism.reach, prefix);
            removed += KN::volume(in.body) - (r.body.IsNull() ? 0.0 : KN::volume(r.body));
            if (r.body.IsNull()) continue;
            cuts->push_back(std::move(r));
            mine.push_back(cuts->back());
            next.push_back({cuts->back().body, nullptr, &cuts->back().names});
            next_index.push_back(index[i]);
        }
        *inputs = std::move(next);
        index = std::move(next_index);
        sx_breakout_removed()[l->Tag()] = removed;
        std::vector<std::vector<tag_t>> hatches;
        sx_hatch_view(*l, view, f, mine, &hatches);
    }
    *kept = std::move(index);
    return true;
}

extern "C" __attribute__((visibility("default"))) double HOST_TEST_breakout_removed(unsigned line) {
    const auto* l = OM_cast<SectionLine>(TAG_ask_pointer_of_tag(line));
    return l && l->breakout ? SX_ask_breakout_removed(line) : -1.0;
}
