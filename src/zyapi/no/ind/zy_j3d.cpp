// What the work view shows, handed to an outside viewer as arrays: points
// and curves as polylines, bodies as facets with normals or as their edge
// curves, faceted models as facets (docs/host/display.md, "Displayed
// geometry for outside viewers").
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/abort/abort.h"
#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/color.h"
#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/vde.h"
#include "host/display/view_ops.h"
#include "host/facet/facet.h"
#include "host/feat/feat.h"
#include "host/kbl/kbl.h"
#include "host/kernel/curves.h"
#include "host/kernel/facets.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {

constexpr int kJ3dStopped = 967;
constexpr double kJ3dTwoPi = 6.28318530717958647692;

// The record being filled and the stop flag (one extraction at a time, as
// the interface is single-threaded).
struct j3d_state_s {
    ZY_DISP_j3d_object_t* record = nullptr;
    bool stop = false;
};
j3d_state_s& j3d_state() {
    static j3d_state_s s;
    return s;
}

// Appends one primitive of n vertices (and normals, for facets) to the
// record being filled: each array grows to exactly its new size.
void j3d_append(const double* xyz, const double* normals, int n) {
    ZY_DISP_j3d_object_t* r = j3d_state().record;
    if (!r || n <= 0) return;
    const size_t old_v = static_cast<size_t>(r->num_vertices), new_v = old_v + static_cast<size_t>(n);
    r->vertices = static_cast<double*>(SM_realloc_persistent(r->vertices, 3 * new_v * sizeof(double)));
    std::memcpy(r->vertices + 3 * old_v, xyz, 3 * static_cast<size_t>(n) * sizeof(double));
    if (normals) {
        r->normals = static_cast<double*>(SM_realloc_persistent(r->normals, 3 * new_v * sizeof(double)));
        std::memcpy(r->normals + 3 * old_v, normals, 3 * static_cast<size_t>(n) * sizeof(double));
    }
    r->vertex_counts = static_cast<int*>(
        SM_realloc_persistent(r->vertex_counts, (static_cast<size_t>(r->num_primitives) + 1) * sizeof(int)));
    r->vertex_counts[r->num_primitives++] = n;
    r->num_vertices = static_cast<int>(new_v);
}

// The stop check between primitives: a user's abort request stops the
// extraction (the request is taken).
void j3d_check_stop() {
    if (ABORT_ask_flag_status()) {
        ABORT_clear_abort();
        j3d_state().stop = true;
    }
}

// The segment count of a circle's arc: from the square root of its radius
// and its sweep, at least 3.
int j3d_arc_segments(double radius, double sweep) {
    if (!(radius > 0.00001)) return 3;
    const int n = static_cast<int>(std::fabs(std::sqrt(radius) * sweep * (1 / kJ3dTwoPi) * 20));
    return n < 3 ? 3 : n;
}

// A circle's arc of `radius` about `centre` in the plane whose rows are
// `m` (X, Y, Z axes), from angle a0 over `sweep` (capped at a turn).
void j3d_arc(const double centre[3], const double m[9], double radius, double a0, double sweep) {
    if (std::fabs(sweep) > kJ3dTwoPi) sweep = kJ3dTwoPi;
    const int n = j3d_arc_segments(radius, sweep);
    std::vector<double> xyz(3 * (static_cast<size_t>(n) + 1));
    // The angles advance by rotation: cos and sin of a0 and of the step.
    const double step = sweep / n, cs = std::cos(step), ss = std::sin(step);
    double c = std::cos(a0), s = std::sin(a0);
    for (int i = 0; i <= n; ++i) {
        const double x = radius * c, y = radius * s;
        for (int k = 0; k < 3; ++k) xyz[3 * i + k] = centre[k] + x * m[k] + y * m[3 + k];
        const double c2 = c * cs - s * ss;
        s = s * cs + c * ss;
        c = c2;
    }
    j3d_append(xyz.data(), nullptr, n + 1);
}

// A curve sampled at n + 1 equal parameter steps of [t0, t1].
void j3d_sampled(const KN::Curve& curve, double t0, double t1, int n) {
    std::vector<double> xyz(3 * (static_cast<size_t>(n) + 1));
    for (int i = 0; i <= n; ++i) KN::evaluate(curve, t0 + i * (t1 - t0) / n, 0, &xyz[3 * static_cast<size_t>(i)]);
    j3d_append(xyz.data(), nullptr, n + 1);
}

// An ellipse's arc: the count from its semi-axes p and q at the middle of
// its range.
void j3d_conic(const KN::Curve& curve, double t0, double t1, double p, double q) {
    const double tm = (t0 + t1) / 2;
    const double u = -std::cos(tm) * p, v = -std::sin(tm) * q;
    const double x = std::pow(u * u + v * v, 0.25) * 20 * (t1 - t0) * (1 / kJ3dTwoPi) + 0.5;
    j3d_sampled(curve, t0, t1, x > 1.0 ? static_cast<int>(x) : 1);
}

// A spline: twenty segments per span of its knots.
void j3d_spline(const KN::Curve& curve) {
    if (curve.IsNull()) return;
    const KN::Range r = KN::ask_range(curve);
    const KN::BSplineData d = KN::ask_bspline(curve);
    int spans = 0;
    for (size_t i = 1; i < d.knots.size(); ++i)
        if (d.knots[i] > d.knots[i - 1]) ++spans;
    const double density = 20.0 * std::max(spans, 1) / std::max(std::fabs(r.end - r.start), 1e-12);
    int n = static_cast<int>(std::fabs(r.start - r.end) * density);
    j3d_sampled(curve, r.start, r.end, n < 2 ? 2 : n);
}

// A body's edges as polylines: lines by their ends, circles and their arcs
// by the arc rule, ellipses by the conic rule; spline edges add nothing.
void j3d_body_edges(const KN::Body& body) {
    const KN::Topology t = KN::topology(body);
    for (int e = 0; e < KN::edge_count(t) && !j3d_state().stop; ++e) {
        const KN::Curve c = KN::edge_curve(t, e);
        const KN::Range r = KN::ask_range(c);
        switch (KN::ask_kind(c)) {
            case KN::curve_line: {
                double xyz[6];
                KN::evaluate(c, r.start, 0, xyz);
                KN::evaluate(c, r.end, 0, xyz + 3);
                j3d_append(xyz, nullptr, 2);
                break;
            }
            case KN::curve_circle: {
                const KN::ConicData cd = KN::ask_conic(c);
                double m[9];
                for (int k = 0; k < 3; ++k) m[k] = cd.frame.x[k], m[3 + k] = cd.frame.y[k], m[6 + k] = cd.frame.z[k];
                // A closed circle runs a whole turn.
                const double sweep = KN::edge_is_closed(t, e) ? kJ3dTwoPi : cd.range.end - cd.range.start;
                j3d_arc(cd.frame.origin, m, cd.r1, cd.range.start, sweep);
                break;
            }
            case KN::curve_ellipse: {
                const KN::ConicData cd = KN::ask_conic(c);
                j3d_conic(c, r.start, r.end, cd.r1, cd.r2);
                break;
            }
            case KN::curve_bspline: std::printf("B-Spline of some sort\n"); break;
            default: break;
        }
        j3d_check_stop();
    }
}

// A body's faces as triangles with the surface normals at their corners,
// at the display's chord.
void j3d_body_facets(const KN::Body& body) {
    KN::MeshParameters p;
    p.surface_tolerance = DSS_ask_display_state().reals[0];
    const KN::Mesh m = KN::facets(body, p);
    for (size_t i = 0; i + 2 < m.triangles.size() && !j3d_state().stop; i += 3) {
        double xyz[9], n[9];
        for (int k = 0; k < 3; ++k) {
            const size_t corner = static_cast<size_t>(m.triangles[i + k]);
            std::memcpy(xyz + 3 * k, &m.nodes[3 * static_cast<size_t>(m.corner_node[corner])], 3 * sizeof(double));
            std::memcpy(n + 3 * k, &m.corner_normals[3 * corner], 3 * sizeof(double));
        }
        j3d_append(xyz, n, 3);
    }
    j3d_check_stop();
}

// A faceted model's facets, face by face.
void j3d_model_facets(tag_t model) {
    for (int face = 0; face < FACET_ask_num_faces(model) && !j3d_state().stop; ++face)
        for (int f = FACET_ask_first_facet_in_face(model, face); f >= 0; f = FACET_ask_next_facet_in_face(model, face, f)) {
            const int k = FACET_ask_num_vertices_of_facet(model, f);
            if (k <= 0) continue;
            std::vector<double> xyz(3 * static_cast<size_t>(k)), n(3 * static_cast<size_t>(k));
            FACET_ask_vertices_of_facet(model, f, reinterpret_cast<double(*)[3]>(xyz.data()));
            FACET_ask_normals_of_facet(model, f, reinterpret_cast<double(*)[3]>(n.data()));
            j3d_append(xyz.data(), n.data(), k);
        }
    j3d_check_stop();
}

// The display tolerance for a raster of 512 x 512 over the view's clip: the
// chord the display keeps (it stays after the extraction).
void j3d_tolerance(tag_t view) {
    if (!view) return;
    double clip[4];
    DSS_VIEW_ask_xy_clipping(view, clip);
    const double dx = clip[1] - clip[0], dy = clip[3] - clip[2];
    const double d = dy > 0 && dx / dy < 1.0 ? dy / 512 : dx / 512;
    DSS_display_state_s& s = DSS_ask_display_state();
    s.reals[0] = std::max(DISPLAY_ask_curve_tol() * d * 100.0, d * 0.5);
    s.reals[1] = s.reals[0];
}

// The objects the work view shows, by type in the order 70, 2, 3, 5, 6, 9,
// 139, each once.
std::vector<tag_t> j3d_collect(tag_t view) {
    std::vector<tag_t> out;
    const tag_t root = CONTEXT_ask_root_part();
    if (!root || !view) return out;
    LAYER_mask_s shown{};
    dsp452(&shown);
    for (int type : {70, 2, 3, 5, 6, 9, 139})
        for (tag_t t = OM_ask_next_part_object(root, 0); t; t = OM_ask_next_part_object(root, t)) {
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            DISP_props_s p;
            if (!o || o->EntityType() != type || !DSS_LIST_is_shown_object(*o, shown, &p) ||
                !VDE_is_visible_in_view(t, view))
                continue;
            if (type == 70 && !OM_cast<TRX::SolidBody>(o)) continue;  // a body's faces and edges: not alone
            if (type == 139 && FACET_ask_num_faces(t) <= 0) continue;
            out.push_back(t);
        }
    return out;
}

// Everything of a record but its geometry.
void j3d_head(tag_t t, ZY_DISP_j3d_object_t* r) {
    r->object = t;
    r->is_occurrence = OCC_is_occurrence(t) ? 1 : 0;
    for (int i = 0; i < 16; ++i) r->transform[i] = i % 5 == 0 ? 1.0 : 0.0;
    if (r->is_occurrence) {
        double m[16];
        OCC_ask_transform_of_occurrence(t, m);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r->transform[4 * i + j] = m[4 * j + i];
        const double w = r->transform[15];
        if (w != 0 && w != 1)
            for (int j = 0; j < 3; ++j) r->transform[12 + j] /= w;
        r->transform[15] = 1.0;
    }
    double rgb[3] = {1.0, 0.0, 0.0};
    COLOR_ask_name_rgb(ES_ask_entity_color(t), rgb);
    std::copy(rgb, rgb + 3, r->color);
    if (const TRX::OM::Object* adopted = KLINK_ask_object_to_adopt(t, nullptr, 0)) {
        int n = 0;
        char** texts = nullptr;
        KLINK_ask_reference_object_rule_text(adopted, &n, &texts);
        if (n == 1) {
            r->rule_text = texts[0];
            texts[0] = nullptr;
        }
        for (int i = 0; i < n; ++i) SM_free(texts[i]);
        SM_free(texts);
    }
}

void j3d_fill(tag_t t, int wireframe, ZY_DISP_j3d_object_t* r) {
    j3d_state().record = r;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (const auto* p = OM_cast<TRX::CURVE::Point>(o)) {
        r->is_wireframe = 1;
        j3d_append(p->xyz, nullptr, 1);
    } else if (const auto* l = OM_cast<TRX::CURVE::Line>(o)) {
        r->is_wireframe = 1;
        const double xyz[6] = {l->start[0], l->start[1], l->start[2], l->end[0], l->end[1], l->end[2]};
        j3d_append(xyz, nullptr, 2);
    } else if (const auto* a = OM_cast<TRX::CURVE::Arc>(o)) {
        r->is_wireframe = 1;
        double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (const auto* mx = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(a->matrix))) std::copy(mx->m, mx->m + 9, m);
        // The centre is in the matrix's coordinates.
        double c[3];
        for (int k = 0; k < 3; ++k) c[k] = a->centre[0] * m[k] + a->centre[1] * m[3 + k] + a->centre[2] * m[6 + k];
        j3d_arc(c, m, a->radius, a->start_angle, a->end_angle - a->start_angle);
    } else if (const auto* cn = OM_cast<TRX::CURVE::Conic>(o)) {
        r->is_wireframe = 1;
        if (!cn->geometry.IsNull()) {
            const KN::Range rg = KN::ask_range(cn->geometry);
            j3d_conic(cn->geometry, rg.start, rg.end, cn->data.k1, cn->data.k2);
        }
    } else if (const auto* s = OM_cast<TRX::CURVE::Spline>(o)) {
        r->is_wireframe = 1;
        j3d_spline(s->geometry);
    } else if (const auto* b = OM_cast<TRX::SolidBody>(o)) {
        r->is_sheet = b->shape.IsNull() || b->shape.Kind() == KN::body_solid ? 0 : 1;
        r->is_wireframe = wireframe ? 1 : 0;
        if (!b->shape.IsNull()) wireframe ? j3d_body_edges(b->shape) : j3d_body_facets(b->shape);
    } else if (o && o->EntityType() == 139) {
        r->is_sheet = 1;
        r->is_wireframe = 0;
        j3d_model_facets(t);
    }
    j3d_state().record = nullptr;
}

void j3d_release(int count, ZY_DISP_j3d_object_t* objects) {
    for (int i = 0; objects && i < count; ++i) {
        ZY_DISP_j3d_object_t& r = objects[i];
        if (r.num_primitives > 0) {
            SM_free(r.vertices);
            if (r.normals) SM_free(r.normals);
            SM_free(r.vertex_counts);
        }
        if (r.rule_text) SM_free(r.rule_text);
    }
    if (objects) SM_free(objects);
}

}  // namespace

ZY_API(cp) int ZY_DISP_j3d_geometry(zy_logical_t wireframe, int* count, ZY_DISP_j3d_object_t** objects) {
    ZY_TRACE("ZY_DISP_j3d_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    *count = 0;
    *objects = nullptr;
    ZY_TRY {
        const tag_t view = DSS_VIEW_ask_work_view();
        j3d_tolerance(view);
        const std::vector<tag_t> tags = j3d_collect(view);
        j3d_state().stop = false;
        auto* records = static_cast<ZY_DISP_j3d_object_t*>(
            SM_alloc_persistent(std::max<size_t>(tags.size(), 1) * sizeof(ZY_DISP_j3d_object_t)));
        std::memset(records, 0, std::max<size_t>(tags.size(), 1) * sizeof(ZY_DISP_j3d_object_t));
        for (size_t i = 0; i < tags.size(); ++i) j3d_head(tags[i], &records[i]);
        // Handed out now: a stop or a failure below leaves the caller the
        // array to release.
        *objects = records;
        *count = static_cast<int>(tags.size());
        for (size_t i = 0; i < tags.size(); ++i) {
            if (j3d_state().stop) return kJ3dStopped;
            j3d_fill(tags[i], wireframe, &records[i]);
        }
        return j3d_state().stop ? kJ3dStopped : 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_DISP_j3d_free_geometry(int count, ZY_DISP_j3d_object_t* objects) {
    ZY_TRACE("ZY_DISP_j3d_free_geometry");
    ZY_CHECK_INIT();
    ZY_TRY {
        j3d_release(count, objects);
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}
