// Silhouettes, shadow curves, loops and view curves (shadow.h).
#include "host/curve/shadow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/vde.h"
#include "host/display/view_camera.h"
#include "host/error/error.h"
#include "host/kernel/measure.h"
#include "host/kernel/special1_silhouette.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"

namespace {

constexpr int shadow_samples = 16;
constexpr int shadow_halvings = 30;

double shadow_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

std::vector<std::pair<KN::Topology, int>> shadow_faces(tag_t body) {
    const KN::Topology t = TOPO_ask_body(body).topology;
    std::vector<std::pair<KN::Topology, int>> faces;
    if (t.IsNull()) return faces;
    for (int f = 0; f < KN::face_count(t); ++f) faces.push_back({t, f});
    return faces;
}

// Casts the two rays of a point of a piece: true when exactly one side of
// its projection meets a solid.
struct ShadowCaster {
    std::vector<KN::Entity> solids;
    double d[3];
    double back;    // how far behind a point the rays start
    double offset;  // how far to the side of the projection

    bool bounds(const KN::Curve& c, double t) const {
        double e[6];
        KN::evaluate(c, t, 1, e);
        // The side of the projection: the view direction across the tangent.
        double s[3] = {d[1] * e[5] - d[2] * e[4], d[2] * e[3] - d[0] * e[5], d[0] * e[4] - d[1] * e[3]};
        const double len = std::sqrt(shadow_dot(s, s)), tl = std::sqrt(shadow_dot(e + 3, e + 3));
        if (!(len > 1e-9 * tl) || !(tl > 0)) return false;  // the piece runs along the view here
        int hit = 0;
        for (int side : {-1, 1}) {
            double o[3];
            for (int k = 0; k < 3; ++k) o[k] = e[k] + side * offset * s[k] / len - back * d[k];
            if (!KN::ray_hits(solids, o, d, 1).empty()) ++hit;
        }
        return hit == 1;
    }
};

// The parameter between `a` (bounding: `a_in`) and `b` where the piece
// starts or stops bounding.
double shadow_edge_of_run(const ShadowCaster& caster, const KN::Curve& c, double a, double b, bool a_in) {
    for (int i = 0; i < shadow_halvings; ++i) {
        const double m = 0.5 * (a + b);
        if (caster.bounds(c, m) == a_in)
            a = m;
        else
            b = m;
    }
    return 0.5 * (a + b);
}

void shadow_pieces(const ShadowCaster& caster, const KN::Curve& c, std::vector<KN::Curve>* out) {
    const KN::Range r = KN::ask_range(c);
    const double step = (r.end - r.start) / shadow_samples;
    std::vector<bool> in(shadow_samples);
    for (int i = 0; i < shadow_samples; ++i) in[i] = caster.bounds(c, r.start + (i + 0.5) * step);
    for (int i = 0; i < shadow_samples;) {
        if (!in[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < shadow_samples && in[j + 1]) ++j;
        const double ti = r.start + (i + 0.5) * step, tj = r.start + (j + 0.5) * step;
        const double t0 = i == 0 ? r.start : shadow_edge_of_run(caster, c, ti, ti - step, true);
        const double t1 = j == shadow_samples - 1 ? r.end : shadow_edge_of_run(caster, c, tj, tj + step, true);
        if (i == 0 && j == shadow_samples - 1)
            out->push_back(c);
        else if (KN::length(c, t0, t1) > 1e3 * KN_distance_tolerance)
            out->push_back(KN::trimmed(c, t0, t1));
        i = j + 1;
    }
}

// Start, middle and end of a curve projected along `d`, and its middle's
// depth along `d`.
struct ShadowTrace {
    double p[3][3];
    double depth;
};
ShadowTrace shadow_trace(const KN::Curve& c, const double d[3]) {
    ShadowTrace tr;
    const KN::Range r = KN::ask_range(c);
    const double ts[3] = {r.start, 0.5 * (r.start + r.end), r.end};
    for (int i = 0; i < 3; ++i) {
        double e[3];
        KN::evaluate(c, ts[i], 0, e);
        const double along = shadow_dot(e, d);
        if (i == 1) tr.depth = along;
        for (int k = 0; k < 3; ++k) tr.p[i][k] = e[k] - along * d[k];
    }
    return tr;
}
bool shadow_near(const double a[3], const double b[3], double tol) {
    return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol && std::fabs(a[2] - b[2]) <= tol;
}
bool shadow_same(const ShadowTrace& a, const ShadowTrace& b, double tol) {
    if (!shadow_near(a.p[1], b.p[1], tol)) return false;
    return (shadow_near(a.p[0], b.p[0], tol) && shadow_near(a.p[2], b.p[2], tol)) ||
           (shadow_near(a.p[0], b.p[2], tol) && shadow_near(a.p[2], b.p[0], tol));
}

void shadow_end(const KN::Curve& c, bool at_end, double out[3]) {
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, at_end ? r.end : r.start, 0, out);
}

}  // namespace

void SHADOW_ask_view(tag_t view, double direction[3], bool* perspective, double eye[3]) {
    double m[9];
    VIEW_ask_matrix(view, m);
    for (int k = 0; k < 3; ++k) direction[k] = -m[6 + k];
    DSS_perspective_t p{};
    *perspective = VIEW_ask_perspective(view, &p) && (p.flags & DSS_PER_on);
    if (*perspective) {
        double t[3];
        VIEW_ask_origin(view, t);
        const double v[3] = {p.vector[0] - t[0], p.vector[1] - t[1], p.vector[2] + p.distance - t[2]};
        for (int k = 0; k < 3; ++k) eye[k] = m[k] * v[0] + m[3 + k] * v[1] + m[6 + k] * v[2];
    }
}

std::vector<KN::Curve> SHADOW_silhouette(tag_t body, tag_t view) {
    double d[3], eye[3];
    bool perspective = false;
    SHADOW_ask_view(view, d, &perspective, eye);
    const auto faces = shadow_faces(body);
    if (faces.empty()) return {};
    return perspective ? KN::silhouette_curves_from_eye(faces, eye) : KN::silhouette_curves(faces, d);
}

std::vector<KN::Curve> SHADOW_curves(const std::vector<tag_t>& bodies, const double direction[3]) {
    ShadowCaster caster;
    const double n = std::sqrt(shadow_dot(direction, direction));
    for (int k = 0; k < 3; ++k) caster.d[k] = direction[k] / n;
    std::vector<KN::Curve> candidates;
    double box[6] = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    for (tag_t b : bodies) {
        const KN::Topology t = TOPO_ask_body(b).topology;
        if (t.IsNull()) continue;
        KN::Entity e;
        e.topology = t;
        e.kind = KN::entity_body;
        caster.solids.push_back(e);
        double bb[6];
        KN::box(e, nullptr, false, bb);
        for (int k = 0; k < 3; ++k) {
            box[k] = std::min(box[k], bb[k]);
            box[3 + k] = std::max(box[3 + k], bb[3 + k]);
        }
        for (int i = 0; i < KN::edge_count(t); ++i) candidates.push_back(KN::edge_curve(t, i));
        for (const KN::Curve& c : KN::silhouette_curves(shadow_faces(b), caster.d)) candidates.push_back(c);
    }
    if (caster.solids.empty()) return {};
    const double size = std::sqrt((box[3] - box[0]) * (box[3] - box[0]) + (box[4] - box[1]) * (box[4] - box[1]) +
                                  (box[5] - box[2]) * (box[5] - box[2]));
    caster.back = 2 * size + 1;
    caster.offset = std::max(1e-5 * size, 1e3 * KN_distance_tolerance);
    std::vector<KN::Curve> pieces;
    for (const KN::Curve& c : candidates) shadow_pieces(caster, c, &pieces);
    // Of pieces that project onto each other, the one nearest the viewer.
    std::vector<ShadowTrace> traces;
    std::vector<KN::Curve> out;
    const double tol = std::max(1e-6 * size, 10 * KN_distance_tolerance);
    for (const KN::Curve& c : pieces) {
        const ShadowTrace tr = shadow_trace(c, caster.d);
        size_t i = 0;
        while (i < traces.size() && !shadow_same(traces[i], tr, tol)) ++i;
        if (i == traces.size()) {
            traces.push_back(tr);
            out.push_back(c);
        } else if (tr.depth < traces[i].depth) {
            traces[i] = tr;
            out[i] = c;
        }
    }
    return out;
}

std::vector<tag_t> SHADOW_shown_bodies(const std::vector<tag_t>& bodies) {
    const LAYER_mask_s shown = DSS_LIST_shown_layers(DSS_VIEW_ask_work_view());
    std::vector<tag_t> out;
    for (tag_t b : bodies) {
        DISP_props_s props;
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(b);
        if (o && DSS_LIST_is_shown_object(*o, shown, &props)) out.push_back(b);
    }
    if (out.empty()) ERROR_raise("shadow", __LINE__, SHADOW_ERR_no_solids, "No Solids Found");
    return out;
}

std::vector<std::vector<int>> SHADOW_make_loops(const std::vector<KN::Curve>& curves, double tolerance,
                                                int* closed) {
    const size_t n = curves.size();
    std::vector<std::array<double, 3>> starts(n), ends(n);
    for (size_t i = 0; i < n; ++i) {
        shadow_end(curves[i], false, starts[i].data());
        shadow_end(curves[i], true, ends[i].data());
    }
    std::vector<bool> used(n, false);
    std::vector<std::vector<int>> loops, chains;
    // The unused curve with an end at `p`, or -1.
    auto next_at = [&](const double p[3]) {
        for (size_t j = 0; j < n; ++j)
            if (!used[j] && (shadow_near(starts[j].data(), p, tolerance) || shadow_near(ends[j].data(), p, tolerance)))
                return static_cast<int>(j);
        return -1;
    };
    for (size_t i = 0; i < n; ++i) {
        if (used[i]) continue;
        used[i] = true;
        std::vector<int> chain = {static_cast<int>(i)};
        std::array<double, 3> head = starts[i], tail = ends[i];
        for (int j; (j = next_at(tail.data())) >= 0;) {
            used[j] = true;
            chain.push_back(j);
            tail = shadow_near(starts[j].data(), tail.data(), tolerance) ? ends[j] : starts[j];
        }
        for (int j; (j = next_at(head.data())) >= 0;) {
            used[j] = true;
            chain.insert(chain.begin(), j);
            head = shadow_near(ends[j].data(), head.data(), tolerance) ? starts[j] : ends[j];
        }
        (shadow_near(head.data(), tail.data(), tolerance) ? loops : chains).push_back(chain);
    }
    *closed = static_cast<int>(loops.size());
    loops.insert(loops.end(), chains.begin(), chains.end());
    return loops;
}

std::vector<tag_t> SHADOW_make_curves(const std::vector<KN::Curve>& curves, tag_t view) {
    std::vector<tag_t> out;
    for (const KN::Curve& c : curves) {
        const tag_t t = CURVE_create_of_geometry(c);
        if (view && VDE_convert_to_view_filter(view, t)) VDE_convert_to_view(view, t);
        out.push_back(t);
    }
    return out;
}
