// The machining-feature recogniser (recognise.h).
#include "host/fbm/recognise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace FBM {

namespace {

constexpr double kLinear = 1e-6;   // positions and radii alike
constexpr double kAngular = 1e-9;  // cosines

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A direction with its sign fixed: the first of z, y, x that is not zero is
// negative (a vertical axis points down, into a plate from its top).
void canonical_direction(const double in[3], double out[3]) {
    double len = std::sqrt(dot3(in, in));
    for (int i = 0; i < 3; ++i) out[i] = len > 0 ? in[i] / len : 0;
    for (int i = 2; i >= 0; --i) {
        if (std::fabs(out[i]) < kAngular) continue;
        if (out[i] > 0)
            for (int j = 0; j < 3; ++j) out[j] = -out[j];
        return;
    }
}

// The key of an axis line: its canonical direction and its point closest to
// the origin, rounded.
std::string axis_key(const double point[3], const double dir_in[3]) {
    double dir[3];
    canonical_direction(dir_in, dir);
    const double s = dot3(point, dir);
    double foot[3];
    for (int i = 0; i < 3; ++i) foot[i] = point[i] - s * dir[i];
    char buf[160];
    auto r = [](double v, double q) { return std::llround(v / q); };
    std::snprintf(buf, sizeof buf, "%lld,%lld,%lld/%lld,%lld,%lld", r(dir[0], 1e-7), r(dir[1], 1e-7), r(dir[2], 1e-7),
                  r(foot[0], kLinear * 10), r(foot[1], kLinear * 10), r(foot[2], kLinear * 10));
    return buf;
}

struct UnionFind {
    std::vector<int> parent;
    explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    int find(int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(int a, int b) {
        a = find(a);
        b = find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

// What the search knows of the body: surfaces, adjacency across each edge,
// convexities asked once.
class Body {
public:
    explicit Body(const KN::Topology& t) : t_(t) {
        const int nf = KN::face_count(t), ne = KN::edge_count(t);
        surfaces_.reserve(nf);
        for (int f = 0; f < nf; ++f) surfaces_.push_back(KN::face_surface(t, f));
        edges_of_face_.resize(nf);
        edge_faces_.resize(ne);
        convexity_.assign(ne, 2);  // 2: not asked yet
        for (int e = 0; e < ne; ++e) {
            edge_faces_[e] = KN::edge_faces(t, e);
            for (int f : edge_faces_[e]) edges_of_face_[f].push_back(e);
        }
    }
    int faces() const { return static_cast<int>(surfaces_.size()); }
    const KN::SurfaceData& surface(int f) const { return surfaces_[f]; }
    const std::vector<int>& edges_of(int f) const { return edges_of_face_[f]; }
    // The other face across an edge of `f`, -1 for none.
    int across(int e, int f) const {
        const auto& fs = edge_faces_[e];
        if (fs.size() != 2) return -1;
        return fs[0] == f ? fs[1] : fs[0];
    }
    int convexity(int e) {
        if (convexity_[e] == 2) convexity_[e] = KN::edge_convexity(t_, e);
        return convexity_[e];
    }
    const KN::Topology& topology() const { return t_; }

    bool is_plane(int f) const { return surfaces_[f].kind == KN::surface_plane; }
    bool is_cylinder(int f) const { return surfaces_[f].kind == KN::surface_cylinder; }
    bool is_cone(int f) const { return surfaces_[f].kind == KN::surface_cone; }
    // The face's outward normal of a plane.
    void plane_normal(int f, double n[3]) const {
        const auto& s = surfaces_[f];
        for (int i = 0; i < 3; ++i) n[i] = s.forward ? s.direction[i] : -s.direction[i];
    }
    bool square_to(int plane, const double axis[3]) const {
        return std::fabs(std::fabs(dot3(surfaces_[plane].direction, axis)) - 1) < 1e-7;
    }
    // An inner cylinder's normal points to its axis (a hole's wall).
    bool inner(int f) const { return !surfaces_[f].forward; }

private:
    KN::Topology t_;
    std::vector<KN::SurfaceData> surfaces_;
    std::vector<std::vector<int>> edges_of_face_;
    std::vector<std::vector<int>> edge_faces_;
    std::vector<int> convexity_;
};

// The extent of a cylinder face along a canonical axis through `origin`.
void axial_range(const KN::SurfaceData& s, const double origin[3], const double dir[3], double* lo, double* hi) {
    double d[3] = {s.point[0] - origin[0], s.point[1] - origin[1], s.point[2] - origin[2]};
    const double base = dot3(d, dir);
    const double sign = dot3(s.direction, dir) >= 0 ? 1 : -1;
    const double a = base + sign * s.v[0], b = base + sign * s.v[1];
    *lo = std::min(a, b);
    *hi = std::max(a, b);
}

struct Cylinders {
    std::vector<int> faces;
    double origin[3];
    double dir[3];
};

constexpr double kTurn = 6.283185307179586;
constexpr double kTurnTolerance = 1e-6;  // radians

// A frame square to the unit axis `dir`: e1 and e2, with e1 x e2 = dir.
void square_frame(const double dir[3], double e1[3], double e2[3]) {
    double a[3] = {1, 0, 0};
    if (std::fabs(dir[0]) > 0.9) a[0] = 0, a[1] = 1;
    const double along = dot3(a, dir);
    for (int i = 0; i < 3; ++i) e1[i] = a[i] - along * dir[i];
    const double l = std::sqrt(dot3(e1, e1));
    for (int i = 0; i < 3; ++i) e1[i] /= l;
    e2[0] = dir[1] * e1[2] - dir[2] * e1[1];
    e2[1] = dir[2] * e1[0] - dir[0] * e1[2];
    e2[2] = dir[0] * e1[1] - dir[1] * e1[0];
}

// The point of a face's surface at (u, v).
void face_point(const Body& b, int face, double u, double v, double p[3]) {
    double out[36];
    KN::face_evaluate(b.topology(), face, u, v, 0, out);
    for (int i = 0; i < 3; ++i) p[i] = out[i];
}

// Whether faces of revolution about one axis (cylinders or cones, their u
// the angle about their own axis) together close a whole turn about the
// canonical axis `dir` through `origin`: a hole's or a boss's wall does; a
// rounded corner of a pocket or a pad (a quarter turn) does not.  A face
// that alone spans a whole turn settles it; otherwise each face's angles
// are taken about the common axis (faces may start their angle anywhere
// and run either way) and their union must leave no gap.
bool whole_turn(const Body& b, const std::vector<int>& faces, const double origin[3], const double dir[3]) {
    for (int f : faces) {
        const KN::SurfaceData& s = b.surface(f);
        if (s.u[1] - s.u[0] >= kTurn - kTurnTolerance) return true;
    }
    double e1[3], e2[3];
    square_frame(dir, e1, e2);
    auto angle_at = [&](int f, double u, double v) {
        double p[3];
        face_point(b, f, u, v, p);
        double d[3] = {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
        const double a = std::atan2(dot3(d, e2), dot3(d, e1));
        return a < 0 ? a + kTurn : a;
    };
    std::vector<std::pair<double, double>> spans;  // start in [0, turn), length
    for (int f : faces) {
        const KN::SurfaceData& s = b.surface(f);
        const double length = s.u[1] - s.u[0], v = 0.5 * (s.v[0] + s.v[1]);
        if (!(length > 0)) continue;
        const double start = angle_at(f, s.u[0], v);
        // Which way u runs about the common axis: the middle lies half the
        // span (under half a turn) from the start.
        double turn = angle_at(f, s.u[0] + 0.5 * length, v) - start;
        if (turn > kTurn / 2) turn -= kTurn;
        if (turn < -kTurn / 2) turn += kTurn;
        double from = turn >= 0 ? start : start - length;
        if (from < 0) from += kTurn;
        spans.emplace_back(from, length);
    }
    if (spans.empty()) return false;
    std::sort(spans.begin(), spans.end());
    // Sweep once round from the first start: covered to `reach`; a span
    // may run past a whole turn and close it.
    const double first = spans[0].first;
    double reach = first;
    for (const auto& sp : spans) {
        if (sp.first > reach + kTurnTolerance) return false;
        reach = std::max(reach, sp.first + sp.second);
    }
    return reach >= first + kTurn - kTurnTolerance;
}

// Inner (or outer) cylinders grouped by their axis line, then into
// connected runs: faces that share an edge, or that one planar face square
// to the axis joins (a step's annulus); of each run, the diameters whose
// faces close a whole turn.
std::vector<Cylinders> coaxial_runs(Body& b, bool want_inner) {
    std::unordered_map<std::string, std::vector<int>> by_axis;
    std::vector<std::string> order;
    for (int f = 0; f < b.faces(); ++f) {
        if (!b.is_cylinder(f) || b.inner(f) != want_inner) continue;
        std::string key = axis_key(b.surface(f).point, b.surface(f).direction);
        auto& v = by_axis[key];
        if (v.empty()) order.push_back(key);
        v.push_back(f);
    }
    std::vector<Cylinders> out;
    for (const std::string& key : order) {
        const std::vector<int>& group = by_axis[key];
        std::unordered_map<int, int> slot;
        for (size_t i = 0; i < group.size(); ++i) slot[group[i]] = static_cast<int>(i);
        UnionFind uf(group.size());
        std::unordered_map<int, int> annulus_first;  // plane -> first slot touching it
        const double* axis = b.surface(group[0]).direction;
        for (size_t i = 0; i < group.size(); ++i) {
            for (int e : b.edges_of(group[i])) {
                int other = b.across(e, group[i]);
                if (other < 0) continue;
                auto s = slot.find(other);
                if (s != slot.end()) {
                    uf.join(static_cast<int>(i), s->second);
                } else if (want_inner && b.is_plane(other) && b.square_to(other, axis)) {
                    auto a = annulus_first.find(other);
                    if (a == annulus_first.end())
                        annulus_first[other] = static_cast<int>(i);
                    else
                        uf.join(static_cast<int>(i), a->second);
                }
            }
        }
        std::map<int, std::vector<int>> runs;
        for (size_t i = 0; i < group.size(); ++i) runs[uf.find(static_cast<int>(i))].push_back(group[i]);
        for (auto& r : runs) {
            Cylinders c;
            const auto& s = b.surface(r.second[0]);
            canonical_direction(s.direction, c.dir);
            for (int i = 0; i < 3; ++i) c.origin[i] = s.point[i];
            // Each diameter of the run must close a whole turn: a partial
            // cylinder (a rounded corner) stays a wall of what it bounds.
            std::vector<std::pair<double, std::vector<int>>> by_radius;
            for (int f : r.second) {
                const double radius = b.surface(f).r1;
                auto it = std::find_if(by_radius.begin(), by_radius.end(),
                                       [&](const auto& g) { return std::fabs(g.first - radius) < kLinear; });
                if (it == by_radius.end())
                    by_radius.emplace_back(radius, std::vector<int>{f});
                else
                    it->second.push_back(f);
            }
            for (const auto& same : by_radius)
                if (whole_turn(b, same.second, c.origin, c.dir))
                    c.faces.insert(c.faces.end(), same.second.begin(), same.second.end());
            if (c.faces.empty()) continue;
            std::sort(c.faces.begin(), c.faces.end());  // in the body's order, as before
            out.push_back(std::move(c));
        }
    }
    return out;
}

// One step of a hole: a diameter and the axial range its cylinders cover.
struct Step {
    double radius;
    double lo, hi;
    std::vector<int> faces;
};

// Whether a face across a hole's end lies nearer its low end than its high
// end along the canonical axis (by the face's centre of area).
bool nearer_end(const Body& b, int face, const Cylinders& run, double lo, double hi) {
    double area = 0, centre[3];
    KN::face_area_centre(b.topology(), face, &area, centre);
    double d[3] = {centre[0] - run.origin[0], centre[1] - run.origin[1], centre[2] - run.origin[2]};
    const double at = dot3(d, run.dir);
    return std::fabs(at - lo) < std::fabs(at - hi);
}

// Whether a cone across a convex edge of a hole's cylinder of radius `r`
// is the hole's countersink: on the hole's axis, a whole turn, widening
// away from the cylinder to beyond the run's range [lo, hi]; `far_at` is
// where it ends along the canonical axis (the face it was sunk into).
bool countersink(const Body& b, int cone, const Cylinders& run, double r, double lo, double hi, double* far_at) {
    const KN::SurfaceData& s = b.surface(cone);
    if (std::fabs(std::fabs(dot3(s.direction, run.dir)) - 1) > 1e-7) return false;
    double d[3] = {s.point[0] - run.origin[0], s.point[1] - run.origin[1], s.point[2] - run.origin[2]};
    const double t = dot3(d, run.dir);
    for (int i = 0; i < 3; ++i) d[i] -= t * run.dir[i];
    if (dot3(d, d) > kLinear * kLinear) return false;
    if (!whole_turn(b, {cone}, run.origin, run.dir)) return false;
    // Its two rims, along one line of the cone.
    double at[2], radius[2];
    for (int k = 0; k < 2; ++k) {
        double p[3];
        face_point(b, cone, s.u[0], s.v[k], p);
        for (int i = 0; i < 3; ++i) d[i] = p[i] - run.origin[i];
        at[k] = dot3(d, run.dir);
        for (int i = 0; i < 3; ++i) d[i] -= at[k] * run.dir[i];
        radius[k] = std::sqrt(dot3(d, d));
    }
    const int wide = radius[1] > radius[0] ? 1 : 0;
    if (radius[wide] <= r + kLinear) return false;
    if (at[wide] > lo - kLinear && at[wide] < hi + kLinear) return false;
    *far_at = at[wide];
    return true;
}

void found_holes(Body& b, std::vector<Found>* out, std::vector<char>* used) {
    for (Cylinders& run : coaxial_runs(b, true)) {
        // Steps by radius.
        std::vector<Step> steps;
        for (int f : run.faces) {
            const double r = b.surface(f).r1;
            double lo, hi;
            axial_range(b.surface(f), run.origin, run.dir, &lo, &hi);
            auto it = std::find_if(steps.begin(), steps.end(),
                                   [&](const Step& s) { return std::fabs(s.radius - r) < kLinear; });
            if (it == steps.end()) {
                steps.push_back({r, lo, hi, {f}});
            } else {
                it->lo = std::min(it->lo, lo);
                it->hi = std::max(it->hi, hi);
                it->faces.push_back(f);
            }
        }
        double lo = steps[0].lo, hi = steps[0].hi;
        for (const Step& s : steps) {
            lo = std::min(lo, s.lo);
            hi = std::max(hi, s.hi);
        }
        // The ends: what lies across the cylinders' edges at the lowest and
        // the highest position along the canonical axis, and whether each
        // end is open (a convex rim) or closed (a concave bottom).
        struct End {
            bool open = false;
            int bottom = -1;  // the bottom face
            bool conical = false;
            int sink = -1;  // a countersink's cone
            double sink_at = 0;
        } at_lo, at_hi;
        for (const Step& s : steps)
            for (int f : s.faces)
                for (int e : b.edges_of(f)) {
                    int other = b.across(e, f);
                    if (other < 0 || std::find(run.faces.begin(), run.faces.end(), other) != run.faces.end())
                        continue;
                    const int cx = b.convexity(e);
                    // Which end: by the other face's place along the axis.
                    End* end = nullptr;
                    if (b.is_plane(other) && b.square_to(other, run.dir)) {
                        double d[3];
                        for (int i = 0; i < 3; ++i) d[i] = b.surface(other).point[i] - run.origin[i];
                        const double at = dot3(d, run.dir);
                        if (std::fabs(at - lo) < 1e-5 * (1 + std::fabs(lo)))
                            end = &at_lo;
                        else if (std::fabs(at - hi) < 1e-5 * (1 + std::fabs(hi)))
                            end = &at_hi;
                        if (!end) continue;  // an annulus between steps
                        if (cx > 0) end->open = true;
                        if (cx < 0) end->bottom = other;
                    } else if (b.is_cone(other) && cx < 0) {
                        // A conical bottom: at the end the cone lies beyond.
                        end = nearer_end(b, other, run, lo, hi) ? &at_lo : &at_hi;
                        end->bottom = other;
                        end->conical = true;
                    } else if (double sink_at = 0; b.is_cone(other) && cx > 0 &&
                                                   countersink(b, other, run, s.radius, lo, hi, &sink_at)) {
                        // A countersink opens the hole at its side.
                        end = sink_at < lo ? &at_lo : &at_hi;
                        end->open = true;
                        end->sink = other;
                        end->sink_at = sink_at;
                    } else if (cx > 0) {
                        // A rim on a face that is not square to the axis
                        // (a hole into a slope): open at the nearer end.
                        End* e2 = nearer_end(b, other, run, lo, hi) ? &at_lo : &at_hi;
                        e2->open = true;
                    }
                }
        const bool through = at_lo.open && at_hi.open;
        const bool closed_lo = at_lo.bottom >= 0, closed_hi = at_hi.bottom >= 0;
        if (!through && !(at_lo.open && closed_hi) && !(at_hi.open && closed_lo)) continue;
        // Entry at the open end; a through hole enters at its upper end (the
        // canonical axis points in from there).
        const bool enter_at_lo = through ? true : at_lo.open;
        // A countersink belongs to the hole: its depth and entry are taken
        // from the face it was sunk into.
        if (at_lo.sink >= 0) lo = std::min(lo, at_lo.sink_at);
        if (at_hi.sink >= 0) hi = std::max(hi, at_hi.sink_at);
        Found h;
        h.kind = steps.size() > 1 ? kind_step_hole : kind_hole;
        h.through = through;
        h.depth = hi - lo;
        const End& far = enter_at_lo ? at_hi : at_lo;
        h.bottom = through ? "THROUGH" : far.conical ? "CONICAL" : "FLAT";
        const double sign = enter_at_lo ? 1 : -1;
        const double entry = enter_at_lo ? lo : hi;
        for (int i = 0; i < 3; ++i) {
            h.direction[i] = sign * run.dir[i];
            h.point[i] = run.origin[i] + entry * run.dir[i];
        }
        // Steps from the entry.
        std::sort(steps.begin(), steps.end(),
                  [&](const Step& x, const Step& y) { return enter_at_lo ? x.lo < y.lo : x.hi > y.hi; });
        for (const Step& s : steps) {
            h.step_diameters.push_back(2 * s.radius);
            h.step_depths.push_back(s.hi - s.lo);
            for (int f : s.faces) {
                h.faces.push_back(f);
                (*used)[f] = 1;
            }
        }
        h.diameter = h.step_diameters.front();
        for (const End* end : {&at_lo, &at_hi})
            if (end->sink >= 0 && !(*used)[end->sink]) {
                h.faces.push_back(end->sink);
                (*used)[end->sink] = 1;
            }
        // The annuli and the bottom belong to the hole.
        for (const Step& s : steps)
            for (int f : s.faces)
                for (int e : b.edges_of(f)) {
                    int other = b.across(e, f);
                    if (other < 0 || (*used)[other]) continue;
                    if (b.is_plane(other) && b.square_to(other, run.dir) && b.convexity(e) < 0) {
                        h.faces.push_back(other);
                        (*used)[other] = 1;
                    }
                }
        if (far.bottom >= 0 && !(*used)[far.bottom]) {
            h.faces.push_back(far.bottom);
            (*used)[far.bottom] = 1;
        }
        out->push_back(std::move(h));
    }
}

void found_bosses(Body& b, std::vector<Found>* out) {
    for (Cylinders& run : coaxial_runs(b, false)) {
        double lo = 1e300, hi = -1e300;
        for (int f : run.faces) {
            double a, z;
            axial_range(b.surface(f), run.origin, run.dir, &a, &z);
            lo = std::min(lo, a);
            hi = std::max(hi, z);
        }
        // The foot: a plane square to the axis across a concave edge.
        int foot = -1;
        double foot_at = 0;
        for (int f : run.faces)
            for (int e : b.edges_of(f)) {
                int other = b.across(e, f);
                if (other < 0 || !b.is_plane(other) || !b.square_to(other, run.dir) || b.convexity(e) >= 0) continue;
                double d[3];
                for (int i = 0; i < 3; ++i) d[i] = b.surface(other).point[i] - run.origin[i];
                foot = other;
                foot_at = dot3(d, run.dir);
            }
        if (foot < 0) continue;
        Found boss;
        boss.kind = kind_boss;
        boss.faces = run.faces;
        boss.diameter = 2 * b.surface(run.faces[0]).r1;
        boss.height = hi - lo;
        // Up from the foot: away from it along the axis.
        const bool foot_at_lo = std::fabs(foot_at - lo) <= std::fabs(foot_at - hi);
        const double sign = foot_at_lo ? 1 : -1;
        for (int i = 0; i < 3; ++i) {
            boss.direction[i] = sign * run.dir[i];
            boss.point[i] = run.origin[i] + (foot_at_lo ? lo : hi) * run.dir[i];
        }
        out->push_back(std::move(boss));
    }
}

void found_pockets(Body& b, const std::vector<char>& used, std::vector<Found>* out) {
    const KN::Topology& t = b.topology();
    for (int f = 0; f < b.faces(); ++f) {
        if (used[f] || !b.is_plane(f)) continue;
        const std::vector<KN::Loop> loops = KN::face_loops(t, f);
        if (loops.empty() || loops[0].kind != KN::loop_outer) continue;
        double n[3];
        b.plane_normal(f, n);
        bool ok = true;
        std::vector<int> walls;
        for (int e : loops[0].edges) {
            int other = b.across(e, f);
            if (other < 0 || b.convexity(e) >= 0) {
                ok = false;
                break;
            }
            const auto& s = b.surface(other);
            bool square = false;
            if (s.kind == KN::surface_plane)
                square = std::fabs(dot3(s.direction, n)) < 1e-7;
            else if (s.kind == KN::surface_cylinder)
                square = std::fabs(std::fabs(dot3(s.direction, n)) - 1) < 1e-7;
            if (!square) {
                ok = false;
                break;
            }
            if (std::find(walls.begin(), walls.end(), other) == walls.end()) walls.push_back(other);
        }
        if (!ok || walls.empty()) continue;
        Found p;
        p.kind = kind_pocket;
        p.faces.push_back(f);
        p.faces.insert(p.faces.end(), walls.begin(), walls.end());
        p.walls = static_cast<int>(walls.size());
        for (int i = 0; i < 3; ++i) {
            p.direction[i] = n[i];
            p.point[i] = b.surface(f).point[i];
        }
        // The depth: how far the walls rise above the floor.
        double top = 0;
        for (int w : walls) {
            KN::Entity e;
            e.topology = t;
            e.kind = KN::entity_face;
            e.index = w;
            double pt[3];
            KN::EntityKind sub;
            int sub_index = 0;
            // Two more directions square to the normal to break ties.
            double d2[3], d3[3];
            square_frame(n, d2, d3);
            KN::extreme(e, n, d2, d3, pt, &sub, &sub_index);
            double d[3] = {pt[0] - p.point[0], pt[1] - p.point[1], pt[2] - p.point[2]};
            top = std::max(top, dot3(d, n));
        }
        p.depth = top;
        p.floor_area = KN::face_area(t, f);
        out->push_back(std::move(p));
    }
}

}  // namespace

const char* kind_name(int kind) {
    switch (kind) {
        case kind_hole: return "HOLE";
        case kind_step_hole: return "STEP_HOLE";
        case kind_boss: return "BOSS";
        case kind_pocket: return "POCKET";
        default: return "";
    }
}

int kind_of_name(const std::string& name) {
    for (int k = 1; k <= kKindCount; ++k)
        if (name == kind_name(k)) return k;
    return kind_none;
}

std::vector<Found> recognise(const KN::Topology& t) {
    std::vector<Found> out;
    if (t.IsNull()) return out;
    Body b(t);
    std::vector<char> used(b.faces(), 0);
    found_holes(b, &out, &used);
    found_bosses(b, &out);
    found_pockets(b, used, &out);
    return out;
}

}  // namespace FBM
