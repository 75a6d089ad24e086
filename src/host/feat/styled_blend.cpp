// The styled blend (styled_blend.h): its kind, its builder of cross-
// sections skinned into a sheet, its creation, edit and read-back.
#include "host/feat/styled_blend.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/gather.h"
#include "host/kernel/through.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/smd/smd.h"
#include "host/so/collector.h"
#include "host/so/section.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

// What the feature keeps beyond its inputs: the host data without its
// objects, and where each object stands among the inputs (-1 for none).
struct StyledData : TRX::FeatureData {
    STYBLD_data d;     // objects and wall faces left empty
    int wall_input[2] = {-1, -1};
    int string_input[5] = {-1, -1, -1, -1, -1};
    int adjacent_input[2] = {-1, -1};
};

const StyledData* styled_data_of(const FEAT_record& f) {
    return f.type == STYBLD_feature_type ? dynamic_cast<const StyledData*>(f.data.get()) : nullptr;
}

[[noreturn]] void styled_fail(const char* what) {
    ERROR_raise("styled_blend", __LINE__, STYBLD_ERR_build, "the styled blend %s", what);
}

// --- Vectors ---------------------------------------------------------------------

struct StyledV3 {
    double x = 0, y = 0, z = 0;
};
StyledV3 operator+(StyledV3 a, StyledV3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
StyledV3 operator-(StyledV3 a, StyledV3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
StyledV3 operator*(double k, StyledV3 a) { return {k * a.x, k * a.y, k * a.z}; }
double styled_dot(StyledV3 a, StyledV3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
StyledV3 styled_cross(StyledV3 a, StyledV3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double styled_norm(StyledV3 a) { return std::sqrt(styled_dot(a, a)); }
StyledV3 styled_unit(StyledV3 a) {
    const double n = styled_norm(a);
    if (!(n > 1e-12)) styled_fail("meets a direction of no length");
    return (1 / n) * a;
}
StyledV3 styled_v3(const double* p) { return {p[0], p[1], p[2]}; }

// The point X with a.X = p, b.X = q, c.X = r.
StyledV3 styled_solve3(StyledV3 a, StyledV3 b, StyledV3 c, double p, double q, double r) {
    const double det = styled_dot(a, styled_cross(b, c));
    if (std::fabs(det) < 1e-12) styled_fail("has walls that do not cross its spine");
    return (1 / det) * (p * styled_cross(b, c) + q * styled_cross(c, a) + r * styled_cross(a, b));
}

// --- Walls -----------------------------------------------------------------------

struct StyledWallFace {
    KN::Topology t;
    int index = 0;
    tag_t body = 0;
};
struct StyledWall {
    std::vector<StyledWallFace> faces;
    bool plane = false;
    StyledV3 origin, normal;
    double side = 1;  // -1: the flag turns the side
};

// The wall's point nearest to p, and its normal there toward the blend.
void styled_wall_closest(const StyledWall& w, StyledV3 p, StyledV3* q, StyledV3* n) {
    if (w.plane) {
        *q = p - styled_dot(p - w.origin, w.normal) * w.normal;
        *n = w.side * w.normal;
        return;
    }
    const StyledWallFace* best = nullptr;
    double least = 1e300;
    const double at[3] = {p.x, p.y, p.z};
    for (const StyledWallFace& f : w.faces) {
        const KN::FaceClosest c = KN::face_closest_point(f.t, f.index, at, true, 1e-9);
        if (c.distance < least) least = c.distance, best = &f;
    }
    if (!best) styled_fail("has an empty wall");
    // On the whole surface of the nearest face, so that a section beyond
    // the face's edge (an offset) still finds its wall.
    const KN::FaceClosest c = KN::face_closest_point(best->t, best->index, at, false, 1e-9);
    *q = styled_v3(c.point);
    *n = w.side * styled_unit(styled_v3(c.normal));
}

// --- Spines ----------------------------------------------------------------------

struct StyledChainCurve {
    KN::Curve c;
    bool reversed = false;
    double length = 0;
};
using StyledChain = std::vector<StyledChainCurve>;

double styled_chain_length(const StyledChain& ch) {
    double l = 0;
    for (const StyledChainCurve& c : ch) l += c.length;
    return l;
}

// The point and unit tangent at fraction s of the chain's length (each
// curve by its own parameter); beyond its ends along the end tangents.
void styled_chain_at(const StyledChain& ch, double s, StyledV3* p, StyledV3* t) {
    const double total = styled_chain_length(ch);
    if (ch.empty() || !(total > 0)) styled_fail("has a curve string of no length");
    const double want = s * total;
    double from = 0;
    for (size_t i = 0; i < ch.size(); ++i) {
        const StyledChainCurve& c = ch[i];
        const bool last = i + 1 == ch.size();
        if (want > from + c.length && !last) {
            from += c.length;
            continue;
        }
        const KN::Range r = KN::ask_range(c.c);
        double u = c.length > 0 ? (want - from) / c.length : 0;
        double beyond = 0;
        if (u < 0 && i == 0) beyond = want, u = 0;
        if (u > 1) beyond = want - from - c.length, u = 1;
        const double par = c.reversed ? r.end - u * (r.end - r.start) : r.start + u * (r.end - r.start);
        double e[6];
        KN::evaluate(c.c, par, 1, e);
        *t = styled_unit((c.reversed ? -1.0 : 1.0) * styled_v3(e + 3));
        *p = styled_v3(e) + beyond * *t;
        return;
    }
}

StyledChainCurve styled_chain_curve(const KN::Curve& c, bool reversed) {
    const KN::Range r = KN::ask_range(c);
    return {c, reversed, std::fabs(KN::length(c, r.start, r.end))};
}

// A section's first loop as a chain.
StyledChain styled_chain_of_section(tag_t section) {
    StyledChain ch;
    const std::vector<std::vector<SC_loop_curve>> loops = SC_section_ask_loops(section);
    if (loops.empty() || loops[0].empty()) styled_fail("has an empty curve string");
    for (const SC_loop_curve& lc : loops[0]) ch.push_back(styled_chain_curve(CURVE_ask_kernel_curve(lc.curve), lc.reversed));
    return ch;
}

// The edges the two walls share (faces of one state), chained end to end:
// every chain they make, each grown both ways from its first edge, so that
// no piece of a split edge and no edge before the first one gathered is
// left out.  Chains come in the order of their first edges.
std::vector<StyledChain> styled_chains_of_common_edges(const StyledWall& a, const StyledWall& b) {
    std::vector<KN::Curve> edges;
    for (const StyledWallFace& fa : a.faces)
        for (int e : KN::face_edges(fa.t, fa.index))
            for (const StyledWallFace& fb : b.faces) {
                if (fb.body != fa.body || fb.index == fa.index) continue;
                const std::vector<int> ef = KN::edge_faces(fa.t, e);
                if (std::count(ef.begin(), ef.end(), fb.index)) edges.push_back(KN::edge_curve(fa.t, e));
            }
    if (edges.empty()) styled_fail("has no spine: its walls share no edge and no first curve string is given");
    auto end_of = [](const KN::Curve& c, bool at_end) {
        const KN::Range r = KN::ask_range(c);
        double e[3];
        KN::evaluate(c, at_end ? r.end : r.start, 0, e);
        return styled_v3(e);
    };
    std::vector<bool> used(edges.size(), false);
    // An unused edge with an end at p: its index and whether it runs away
    // from p when reversed; -1 for none.
    auto touching = [&](StyledV3 p, bool* rev) {
        for (size_t i = 0; i < edges.size(); ++i) {
            if (used[i]) continue;
            for (bool r : {false, true})
                if (styled_norm(end_of(edges[i], r) - p) < 1e-6) {
                    *rev = r;
                    return int(i);
                }
        }
        return -1;
    };
    std::vector<StyledChain> chains;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::deque<StyledChainCurve> ch{styled_chain_curve(edges[first], false)};
        bool rev = false;
        // Forward: an edge that starts where the chain ends (reversed when
        // its end is there).
        for (int i; (i = touching(end_of(ch.back().c, !ch.back().reversed), &rev)) >= 0;) {
            used[size_t(i)] = true;
            ch.push_back(styled_chain_curve(edges[size_t(i)], rev));
        }
        // Backward: an edge that ends where the chain starts.
        for (int i; (i = touching(end_of(ch.front().c, ch.front().reversed), &rev)) >= 0;) {
            used[size_t(i)] = true;
            ch.push_front(styled_chain_curve(edges[size_t(i)], !rev));
        }
        chains.emplace_back(ch.begin(), ch.end());
    }
    return chains;
}

// --- Cross-sections ----------------------------------------------------------------

// A conic from e1 to e2 whose end tangents meet at v, of weight w.
KN::Curve styled_conic(StyledV3 e1, StyledV3 v, StyledV3 e2, double w) {
    if (!(w > 1e-9) || !std::isfinite(w)) styled_fail("has a cross-section that is no conic");
    KN::BSplineData b;
    b.degree = 2;
    b.poles = {e1.x, e1.y, e1.z, v.x, v.y, v.z, e2.x, e2.y, e2.z};
    b.weights = {1, w, 1};
    b.knots = {0, 0, 0, 1, 1, 1};
    return KN::make_bspline(b);
}

// The weight of the conic e1, v, e2 through s.
double styled_weight_through(StyledV3 e1, StyledV3 v, StyledV3 e2, StyledV3 s) {
    const StyledV3 a = e1 - v, b = e2 - v, d = s - v;
    const double aa = styled_dot(a, a), ab = styled_dot(a, b), bb = styled_dot(b, b), det = aa * bb - ab * ab;
    if (std::fabs(det) < 1e-12) styled_fail("has walls that meet flat");
    const double ka = (styled_dot(a, d) * bb - styled_dot(b, d) * ab) / det, kc = (styled_dot(b, d) * aa - styled_dot(a, d) * ab) / det;
    const double kb = 1 - ka - kc;
    if (!(ka > 1e-9 && kc > 1e-9 && kb > 1e-9)) styled_fail("has a shape point outside its corner");
    return kb / (2 * std::sqrt(ka * kc));
}

// One shape's numbers: type, three values, percentage, angle.
struct StyledShapeNow {
    int type = 0;
    double v[3] = {0, 0, 0};
    double percentage = 50, angle = 50;
};

StyledShapeNow styled_shape_between(const StyledShapeNow& a, const StyledShapeNow& b, double u) {
    if (a.type != b.type) return a;
    StyledShapeNow s = a;
    for (int k = 0; k < 3; ++k) s.v[k] = a.v[k] + u * (b.v[k] - a.v[k]);
    s.percentage = a.percentage + u * (b.percentage - a.percentage);
    s.angle = a.angle + u * (b.angle - a.angle);
    return s;
}

// How far p lies from the wall's faces themselves (0 for a datum plane,
// which has no bounds).
double styled_wall_gap(const StyledWall& w, StyledV3 p) {
    if (w.plane) return 0;
    double least = 1e300;
    const double at[3] = {p.x, p.y, p.z};
    for (const StyledWallFace& f : w.faces) least = std::min(least, KN::face_closest_point(f.t, f.index, at, true, 1e-9).distance);
    return least;
}

// A section must touch its walls where they are, not on their surfaces
// carried on past the faces' edges: a contact farther than `reach` from
// its wall's faces fails the blend (reach below 0: not checked).
void styled_check_contacts(const StyledWall walls[2], StyledV3 e1, StyledV3 e2, double reach) {
    if (reach < 0) return;
    if (!(styled_wall_gap(walls[0], e1) <= reach)) styled_fail("does not fit its walls: a section leaves the first wall");
    if (!(styled_wall_gap(walls[1], e2) <= reach)) styled_fail("does not fit its walls: a section leaves the second wall");
}

// The cross-section of the shape in the plane through p across t; its
// contacts checked against the walls within `reach`.
KN::Curve styled_rolled_section(const StyledWall walls[2], StyledV3 p, StyledV3 t, const StyledShapeNow& s, double reach) {
    StyledV3 q1, n1, q2, n2;
    styled_wall_closest(walls[0], p, &q1, &n1);
    styled_wall_closest(walls[1], p, &q2, &n2);
    if (s.type == 0) {
        const double r = s.v[0];
        StyledV3 c = styled_solve3(n1, n2, t, styled_dot(n1, q1) + r, styled_dot(n2, q2) + r, styled_dot(t, p));
        // Curved walls: the centre found again from the contacts nearest to it.
        for (int k = 0; k < 4; ++k) {
            styled_wall_closest(walls[0], c, &q1, &n1);
            styled_wall_closest(walls[1], c, &q2, &n2);
            c = styled_solve3(n1, n2, t, styled_dot(n1, q1) + r, styled_dot(n2, q2) + r, styled_dot(t, p));
        }
        const StyledV3 e1 = c - r * n1, e2 = c - r * n2;
        styled_check_contacts(walls, e1, e2, reach);
        const StyledV3 v = styled_solve3(n1, n2, t, styled_dot(n1, e1), styled_dot(n2, e2), styled_dot(t, p));
        const double sweep = std::acos(std::max(-1.0, std::min(1.0, styled_dot(styled_unit(e1 - c), styled_unit(e2 - c)))));
        return styled_conic(e1, v, e2, std::cos(sweep / 2));
    }
    const StyledV3 v = styled_solve3(n1, n2, t, styled_dot(n1, q1), styled_dot(n2, q2), styled_dot(t, p));
    // Along each wall away from the corner, toward the side of the other.
    StyledV3 u1 = styled_unit(styled_cross(t, n1)), u2 = styled_unit(styled_cross(t, n2));
    if (styled_dot(u1, n2) < 0) u1 = -1.0 * u1;
    if (styled_dot(u2, n1) < 0) u2 = -1.0 * u2;
    const StyledV3 e1 = v + s.v[0] * u1, e2 = v + s.v[1] * u2;
    styled_check_contacts(walls, e1, e2, reach);
    if (s.type == 1) return styled_conic(e1, v, e2, 1);
    const StyledV3 across = styled_unit(u2 - styled_dot(u2, u1) * u1);
    const double a = s.angle * M_PI / 180;
    const StyledV3 dir = std::cos(a) * u1 + std::sin(a) * across;
    StyledV3 shoulder;
    if (s.type == 2) {
        shoulder = v + s.v[2] * dir;
    } else {
        // Where the line from the corner meets the chord, then the
        // percentage of the way back to the corner.
        const StyledV3 chord = e2 - e1;
        const double det = styled_dot(dir, dir) * styled_dot(chord, chord) - styled_dot(dir, chord) * styled_dot(dir, chord);
        if (std::fabs(det) < 1e-12) styled_fail("has a shape line along its chord");
        const StyledV3 w0 = v - e1;
        const double lambda = (styled_dot(dir, chord) * styled_dot(chord, w0) - styled_dot(chord, chord) * styled_dot(dir, w0)) / det;
        const StyledV3 h = v + lambda * dir;
        shoulder = h + (s.percentage / 100) * (v - h);
    }
    return styled_conic(e1, v, e2, styled_weight_through(e1, v, e2, shoulder));
}

// Type 0: between the points of the two edge strings.
KN::Curve styled_edge_section(const StyledWall walls[2], StyledV3 e1, StyledV3 t1, StyledV3 e2, StyledV3 t2, int shape) {
    StyledV3 q, n1, n2;
    styled_wall_closest(walls[0], e1, &q, &n1);
    styled_wall_closest(walls[1], e2, &q, &n2);
    const StyledV3 t = styled_unit(t1 + t2);
    const StyledV3 v = styled_solve3(n1, n2, t, styled_dot(n1, e1), styled_dot(n2, e2), styled_dot(t, 0.5 * (e1 + e2)));
    if (styled_norm(e1 - v) < 1e-9 || styled_norm(e2 - v) < 1e-9) styled_fail("has edges on the walls' corner");
    const double at_v = std::acos(std::max(-1.0, std::min(1.0, styled_dot(styled_unit(e1 - v), styled_unit(e2 - v)))));
    return styled_conic(e1, v, e2, shape == 0 ? std::sin(at_v / 2) : 1);
}

// --- Building -------------------------------------------------------------------------

constexpr int kStyledStations = 9;

StyledWall styled_wall_of(const FEAT_record& f, const StyledData& sd, int w) {
    StyledWall out;
    out.side = sd.d.walls[w].flag ? -1 : 1;
    const int at = sd.wall_input[w];
    if (at < 0 || at >= int(f.inputs.size())) styled_fail("has lost a wall");
    const TRX::FeatureInput& in = f.inputs[size_t(at)];
    if (in.kind == TRX::feature_input_datum) {
        KN::Frame fr;
        if (!DATUM_ask_plane_frame(in.object, &fr)) styled_fail("has lost its datum plane");
        out.plane = true;
        out.origin = styled_v3(fr.origin);
        out.normal = styled_unit(styled_v3(fr.z));
        return out;
    }
    std::map<tag_t, KN::Topology> states;
    for (tag_t face : SC_ask_faces(in.object)) {
        const tag_t body = TOPO_ask_body_of(face);
        const KN::Body* shape = nullptr;
        const KN::NameTable* names = nullptr;
        if (!FEAT_ask_building_state(body, &shape, &names)) styled_fail("has a wall on a body that is not built");
        auto [it, fresh] = states.try_emplace(body);
        if (fresh) it->second = KN::topology(*shape);
        for (int i : FEAT_resolve_every_piece(*names, KN::entity_face, TOPO_ask_name(face), STYBLD_ERR_build,
                                              "the styled blend's wall face"))
            out.faces.push_back({it->second, i, body});
    }
    if (out.faces.empty()) styled_fail("has a wall without faces");
    return out;
}

StyledChain styled_string_chain(const FEAT_record& f, const StyledData& sd, int k) {
    const int at = sd.string_input[k];
    if (at < 0 || at >= int(f.inputs.size())) return StyledChain();
    return styled_chain_of_section(f.inputs[size_t(at)].object);
}

StyledShapeNow styled_shape_now(const STYBLD_shape& s) {
    StyledShapeNow n;
    n.type = s.type;
    for (int k = 0; k < 3; ++k)
        if (!s.texts[k].empty() && STYBLD_evaluate(s.texts[k], &n.v[k]) != 0)
            styled_fail("has a shape text that does not evaluate");
    n.percentage = s.percentage;
    n.angle = s.angle;
    return n;
}
StyledShapeNow styled_shape_now(const STYBLD_shape_value& s) {
    StyledShapeNow n;
    n.type = s.type;
    std::copy(s.values, s.values + 3, n.v);
    n.percentage = s.percentage;
    n.angle = s.angle;
    return n;
}

KN::Result styled_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const StyledData* sd = styled_data_of(f);
    if (!sd) styled_fail("has no data");
    const STYBLD_data& d = sd->d;
    const StyledWall walls[2] = {styled_wall_of(f, *sd, 0), styled_wall_of(f, *sd, 1)};
    if (d.type == 0) {
        std::vector<KN::Curve> sections;
        const StyledChain a = styled_string_chain(f, *sd, 1), b = styled_string_chain(f, *sd, 2);
        if (a.empty() || b.empty()) styled_fail("has lost an edge string");
        // The second string taken the way the first runs.
        StyledV3 a0, ta, b0, b1, tb;
        styled_chain_at(a, 0, &a0, &ta);
        styled_chain_at(b, 0, &b0, &tb);
        styled_chain_at(b, 1, &b1, &tb);
        const bool flip = styled_norm(b1 - a0) < styled_norm(b0 - a0);
        for (int k = 0; k < kStyledStations; ++k) {
            const double s = double(k) / (kStyledStations - 1);
            StyledV3 p1, t1, p2, t2;
            styled_chain_at(a, s, &p1, &t1);
            styled_chain_at(b, flip ? 1 - s : s, &p2, &t2);
            if (flip) t2 = -1.0 * t2;
            sections.push_back(styled_edge_section(walls, p1, t1, p2, t2, d.values[0].type));
        }
        return KN::through_curves(sections, {}, false, 0, "blend");
    }
    // Type 1 without a first string rolls along every chain of the edges its
    // walls share (a split edge gives one chain per piece); otherwise along
    // its one string.
    std::vector<StyledChain> spines;
    if (d.type == 1 && sd->string_input[0] < 0)
        spines = styled_chains_of_common_edges(walls[0], walls[1]);
    else
        spines.push_back(styled_string_chain(f, *sd, d.type == 1 ? 0 : 3));
    const StyledShapeNow first = d.type == 1 ? styled_shape_now(d.shapes[0]) : styled_shape_now(d.values[0]);
    const StyledShapeNow second = d.type == 1 ? styled_shape_now(d.shapes[1]) : styled_shape_now(d.values[1]);
    const double lo = -d.offsets[0] / 100, hi = 1 + d.offsets[1] / 100;
    if (!(hi - lo > 1e-6)) styled_fail("is offset to nothing");
    const double reach = std::max(d.tolerances[0], 1e-6);
    std::vector<KN::Result> runs;
    for (const StyledChain& spine : spines) {
        if (spine.empty()) styled_fail("has no spine");
        std::vector<KN::Curve> sections;
        for (int k = 0; k < kStyledStations; ++k) {
            const double s = lo + (hi - lo) * k / (kStyledStations - 1);
            StyledV3 p, t;
            styled_chain_at(spine, s, &p, &t);
            // Sections past the spine's ends (its offsets) may leave the walls.
            const bool inside = s >= -1e-9 && s <= 1 + 1e-9;
            sections.push_back(styled_rolled_section(walls, p, t, styled_shape_between(first, second, std::clamp(s, 0.0, 1.0)),
                                                     inside ? reach : -1));
        }
        const std::string label = runs.empty() ? std::string("blend") : "blend " + std::to_string(runs.size() + 1);
        runs.push_back(KN::through_curves(sections, {}, false, 0, label));
    }
    if (runs.size() == 1) return runs[0];
    // One sheet per chain, gathered into one tool, each face keeping its label.
    std::vector<KN::Body> bodies;
    for (const KN::Result& r : runs) bodies.push_back(r.body);
    KN::Result r = KN::gathered(bodies);
    r.labels.assign(size_t(KN::face_count(r.body)), std::string());
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t k = 0; k < r.inputs[i].faces.size(); ++k)
            for (int j : r.inputs[i].faces[k].modified)
                if (j >= 0 && size_t(j) < r.labels.size() && k < runs[i].labels.size()) r.labels[size_t(j)] = runs[i].labels[k];
    return r;
}

// --- Storage ---------------------------------------------------------------------------

void styled_put_shape_value(PART_STORE::Writer& out, const STYBLD_shape_value& v) {
    out.PutI32(v.type);
    for (double x : v.values) out.PutF64(x);
    out.PutF64(v.percentage);
    out.PutF64(v.angle);
}
STYBLD_shape_value styled_get_shape_value(PART_STORE::Reader& in) {
    STYBLD_shape_value v;
    v.type = in.GetI32();
    for (double& x : v.values) x = in.GetF64();
    v.percentage = in.GetF64();
    v.angle = in.GetF64();
    return v;
}

// Version 1: the data's fields in the record's order, then where the
// objects stand among the inputs.
void styled_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& s = static_cast<const StyledData&>(data);
    const STYBLD_data& d = s.d;
    out.PutI32(d.type);
    for (const STYBLD_wall& w : d.walls) {
        out.PutBool(w.given);
        out.PutBool(w.flag);
        out.PutBool(w.second_flag);
    }
    for (int k = 0; k < 2; ++k) {
        out.PutF64(d.adjacent_values[k]);
        out.PutI32(d.adjacent_options[k]);
    }
    for (const STYBLD_shape_value& v : d.values) styled_put_shape_value(out, v);
    for (double t : d.tolerances) out.PutF64(t);
    for (int o : d.options) out.PutI32(o);
    for (const STYBLD_shape& sh : d.shapes) {
        out.PutI32(sh.type);
        for (const std::string& t : sh.texts) out.PutString(t);
        out.PutF64(sh.percentage);
        out.PutF64(sh.angle);
    }
    out.PutBool(d.fallback);
    out.PutI32(d.option7);
    for (double o : d.offsets) out.PutF64(o);
    out.PutI32(d.expression_option);
    out.PutString(d.expression);
    out.PutI32(d.final_option);
    for (int i : s.wall_input) out.PutI32(i);
    for (int i : s.string_input) out.PutI32(i);
    for (int i : s.adjacent_input) out.PutI32(i);
}

TRX::FeatureDataPtr styled_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto s = std::make_shared<StyledData>();
    STYBLD_data& d = s->d;
    d.type = in.GetI32();
    for (STYBLD_wall& w : d.walls) {
        w.given = in.GetBool();
        w.flag = in.GetBool();
        w.second_flag = in.GetBool();
    }
    for (int k = 0; k < 2; ++k) {
        d.adjacent_values[k] = in.GetF64();
        d.adjacent_options[k] = in.GetI32();
    }
    for (STYBLD_shape_value& v : d.values) v = styled_get_shape_value(in);
    for (double& t : d.tolerances) t = in.GetF64();
    for (int& o : d.options) o = in.GetI32();
    for (STYBLD_shape& sh : d.shapes) {
        sh.type = in.GetI32();
        for (std::string& t : sh.texts) t = in.GetString();
        sh.percentage = in.GetF64();
        sh.angle = in.GetF64();
    }
    d.fallback = in.GetBool();
    d.option7 = in.GetI32();
    for (double& o : d.offsets) o = in.GetF64();
    d.expression_option = in.GetI32();
    d.expression = in.GetString();
    d.final_option = in.GetI32();
    for (int& i : s->wall_input) i = in.GetI32();
    for (int& i : s->string_input) i = in.GetI32();
    for (int& i : s->adjacent_input) i = in.GetI32();
    return s;
}

// What the blend is built from beyond its record: the names of the faces
// its walls gather now, the ends of its strings' curves, the values of its
// shape texts.
std::string styled_fingerprint(const FEAT_record& f) {
    const StyledData* sd = styled_data_of(f);
    PART_STORE::Writer w(0);
    if (!sd) return std::string();
    for (int at : sd->wall_input)
        if (at >= 0 && at < int(f.inputs.size()) && f.inputs[size_t(at)].kind != TRX::feature_input_datum)
            for (tag_t face : SC_ask_faces(f.inputs[size_t(at)].object)) w.PutString(TOPO_ask_name(face));
    for (int at : sd->string_input) {
        if (at < 0 || at >= int(f.inputs.size())) continue;
        for (tag_t c : SC_section_ask_curves(f.inputs[size_t(at)].object)) {
            if (!CURVE_has_kernel_curve(c)) continue;
            const KN::Curve k = CURVE_ask_kernel_curve(c);
            const KN::Range r = KN::ask_range(k);
            double e[3];
            for (double t : {r.start, r.end}) {
                KN::evaluate(k, t, 0, e);
                for (double x : e) w.PutF64(x);
            }
        }
    }
    for (const STYBLD_shape& sh : sd->d.shapes)
        for (const std::string& t : sh.texts) {
            double v = 0;
            w.PutF64(STYBLD_evaluate(t, &v) == 0 ? v : NAN);
        }
    return w.Bytes();
}

// The collectors it made and its sections go with it.
void styled_erase(FEAT_record& f) {
    const StyledData* sd = styled_data_of(f);
    if (!sd) return;
    for (int w = 0; w < 2; ++w) {
        const int at = sd->wall_input[w];
        if (!sd->d.walls[w].given && at >= 0 && at < int(f.inputs.size()) &&
            f.inputs[size_t(at)].kind != TRX::feature_input_datum && TAG_ask_pointer_of_tag(f.inputs[size_t(at)].object))
            OM_delete_object(f.inputs[size_t(at)].object);
    }
    for (int at : sd->string_input)
        if (at >= 0 && at < int(f.inputs.size()) && TAG_ask_pointer_of_tag(f.inputs[size_t(at)].object))
            SC_section_delete(f.inputs[size_t(at)].object);
}

const bool styled_registered = [] {
    FeatureKind k;
    k.type = STYBLD_feature_type;
    k.output = feature_output_tool;
    k.labels = {"blend"};
    k.build = styled_build;
    k.write = styled_write;
    k.read = styled_read;
    k.fingerprint = styled_fingerprint;
    k.erase = styled_erase;
    FEAT_register_kind(k);
    return true;
}();

// --- Making ------------------------------------------------------------------------------

// The feature's data and inputs for `d`, making the collectors and sections
// it needs (`made` lists them, for the caller to take back on a failure).
// `old`: the feature being edited, whose collectors and sections are kept
// where the new data has the same.
struct StyledParms {
    std::shared_ptr<StyledData> data = std::make_shared<StyledData>();
    std::vector<TRX::FeatureInput> inputs;
};

TRX::FeatureInput styled_object_input(tag_t object, int kind) {
    TRX::FeatureInput in;
    in.kind = kind;
    in.object = object;
    return in;
}

StyledParms styled_parms(const STYBLD_data& d, std::vector<tag_t>* made) {
    StyledParms p;
    p.data->d = d;
    std::set<tag_t> bodies;
    const tag_t part = CONTEXT_ask_work_part();
    for (int w = 0; w < 2; ++w) {
        STYBLD_wall& kept = p.data->d.walls[w];
        const STYBLD_wall& wall = d.walls[w];
        p.data->wall_input[w] = int(p.inputs.size());
        if (wall.plane) {
            p.inputs.push_back(FEAT_input_of_object(wall.plane));
        } else {
            tag_t c = wall.collector;
            if (!c) {
                c = SC_collector_from_faces(wall.faces);
                if (!c) ERROR_raise("styled_blend", __LINE__, FEAT_ERR_bad_input, "a wall of no faces");
                made->push_back(c);
            }
            for (tag_t face : SC_ask_faces(c)) bodies.insert(TOPO_ask_body_of(face));
            p.inputs.push_back(styled_object_input(c, TRX::feature_input_curve));
        }
        kept.faces.clear();
        kept.collector = 0;
        kept.plane = 0;
    }
    for (int k = 0; k < 5; ++k) {
        p.data->d.strings[k].clear();
        if (!d.has_string[k]) continue;
        SC_section_rule rule;
        rule.rules.push_back({SC_rule_curve_objects, d.strings[k]});
        rule.distance_tolerance = std::max(d.tolerances[0], 1e-6);
        const tag_t section = SC_create_section(part, {rule}, 0, nullptr, nullptr, false);
        made->push_back(section);
        for (tag_t o : d.strings[k])
            if (tag_t b = TOPO_ask_body_of(o)) bodies.insert(b);
        p.data->string_input[k] = int(p.inputs.size());
        p.inputs.push_back(styled_object_input(section, TRX::feature_input_curve));
    }
    for (int k = 0; k < 2; ++k) {
        p.data->d.adjacent[k] = 0;
        if (!d.adjacent[k]) continue;
        const FEAT_record* a = CM_ask_object_of_eid(d.adjacent[k]);
        if (!STYBLD_is_styled_blend(a) || a->OwningPart() != part)
            ERROR_raise("styled_blend", __LINE__, FEAT_ERR_bad_input, "object %u is no styled blend of the part",
                        d.adjacent[k]);
        p.data->adjacent_input[k] = int(p.inputs.size());
        p.inputs.push_back(FEAT_input_of_object(d.adjacent[k]));
    }
    // The bodies it reads: built again when they change.
    for (tag_t b : bodies)
        if (b) p.inputs.push_back(styled_object_input(b, TRX::feature_input_kept_body));
    return p;
}

// Deletes collectors and sections made for a blend that was not made.
void styled_delete(const std::vector<tag_t>& made) {
    for (tag_t t : made) {
        if (!TAG_ask_pointer_of_tag(t)) continue;
        if (SC_is_section(t))
            SC_section_delete(t);
        else
            OM_delete_object(t);
    }
}

// The collectors and sections of a blend's inputs that it made.
std::vector<tag_t> styled_own_objects(const FEAT_record& f) {
    std::vector<tag_t> out;
    const StyledData* sd = styled_data_of(f);
    if (!sd) return out;
    for (int w = 0; w < 2; ++w) {
        const int at = sd->wall_input[w];
        if (!sd->d.walls[w].given && at >= 0 && at < int(f.inputs.size()) &&
            f.inputs[size_t(at)].kind != TRX::feature_input_datum)
            out.push_back(f.inputs[size_t(at)].object);
    }
    for (int at : sd->string_input)
        if (at >= 0 && at < int(f.inputs.size())) out.push_back(f.inputs[size_t(at)].object);
    return out;
}

}  // namespace

void STYBLD__init_data(STYBLD_data* data, bool defaults) {
    *data = STYBLD_data();
    if (!defaults) {
        data->type = 0;
        data->final_option = 0;
    }
}

bool STYBLD_is_styled_blend(const FEAT_record* f) { return f && styled_data_of(*f); }

void STYBLD_set_adjacent_blend(STYBLD_data* data, int side, tag_t blend) {
    if (side == 0 || side == 1) data->adjacent[side] = blend;
}

int STYBLD_evaluate(const std::string& text, double* value) {
    return EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(text.c_str()), value);
}

bool STYBLD_is_newer(tag_t object, const FEAT_record& f) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    if (OM_cast<TRX::SolidFace>(o)) {
        const FEAT_record* maker = CM_ask_object_of_eid(TOPO_ask_face_feature(object));
        return maker && maker->time_stamp > f.time_stamp;
    }
    if (OM_cast<TRX::SolidEdge>(o)) {
        TOPO_entity e;
        if (!TOPO_ask_edge(object, &e)) return false;
        const TOPO_body& b = TOPO_ask_body(e.body);
        for (int face : KN::edge_faces(e.topology, e.index))
            if (face >= 0 && size_t(face) < b.faces.size() && STYBLD_is_newer(b.faces[size_t(face)], f)) return true;
        return false;
    }
    return object > f.Tag();
}

int STYBLD_create_frec(const STYBLD_data& data, tag_t* feature) {
    *feature = 0;
    std::vector<tag_t> made;
    int rc = 0;
    FEAT_record* f = nullptr;
    try {
        StyledParms p = styled_parms(data, &made);
        rc = FEAT_create_signed_feature(STYBLD_feature_type, 0, p.data, {}, p.inputs, &f);
    } catch (const TRX::Error::Exception& e) {
        rc = e.askCode();
    }
    if (rc != 0) {
        styled_delete(made);
        return rc;
    }
    *feature = CM_ask_eid_of_object(f);
    return 0;
}

void STYBLD_edit_frec(FEAT_record* f, const STYBLD_data& data) {
    if (!STYBLD_is_styled_blend(f)) ERROR_raise("styled_blend", __LINE__, FEAT_ERR_not_a_feature, "no styled blend");
    const std::vector<tag_t> old = styled_own_objects(*f);
    std::vector<tag_t> made;
    StyledParms p;
    try {
        p = styled_parms(data, &made);
        FEAT_set_inputs(f, p.inputs);
    } catch (const TRX::Error::Exception&) {
        styled_delete(made);
        throw;
    }
    FEAT_set_feature_data(f, p.data);
    // A collector the new data keeps stays; the others go.
    std::vector<tag_t> now;
    for (const TRX::FeatureInput& in : p.inputs) now.push_back(in.object);
    for (tag_t t : old)
        if (std::find(now.begin(), now.end(), t) == now.end()) UPDATE_log_entity_to_delete(t);
}

STYBLD_data STYBLD_read_parms(const FEAT_record& f) {
    const StyledData* sd = styled_data_of(f);
    if (!sd) ERROR_raise("styled_blend", __LINE__, FEAT_ERR_not_a_feature, "no styled blend");
    STYBLD_data d = sd->d;
    for (int w = 0; w < 2; ++w) {
        const int at = sd->wall_input[w];
        if (at < 0 || at >= int(f.inputs.size())) continue;
        const TRX::FeatureInput& in = f.inputs[size_t(at)];
        if (in.kind == TRX::feature_input_datum) {
            d.walls[w].plane = in.object;
            d.walls[w].faces = {in.object};
        } else {
            d.walls[w].collector = in.object;
            d.walls[w].faces = SC_ask_faces(in.object);
        }
    }
    for (int k = 0; k < 5; ++k) {
        const int at = sd->string_input[k];
        d.has_string[k] = at >= 0 && at < int(f.inputs.size());
        if (!d.has_string[k]) continue;
        for (const SC_section_rule& r : SC_ask_section_rules(f.inputs[size_t(at)].object))
            for (const SC_rule_spec& spec : r.rules) d.strings[k].insert(d.strings[k].end(), spec.objects.begin(), spec.objects.end());
    }
    for (int k = 0; k < 2; ++k) {
        const int at = sd->adjacent_input[k];
        d.adjacent[k] = at >= 0 && at < int(f.inputs.size()) ? f.inputs[size_t(at)].object : 0;
    }
    return d;
}
