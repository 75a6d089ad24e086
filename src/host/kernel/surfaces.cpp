// The kernel's surfaces: a face's surface held once (its engine surface,
// an adaptor that keeps the engine's evaluation caches, the face's
// placement and turn), its evaluation, closest points, and the
// intersection of a curve with a bounded face.
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Surface.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/surfaces.h"

namespace KN {

struct SurfaceGeometry {
    Handle(Geom_Surface) surface;  // in the face's own coordinates
    GeomAdaptor_Surface adaptor;   // the same, with the engine's caches
    gp_Trsf placement;             // where the face puts it
    bool placed = false;
    bool reversed = false;  // the face's normal is against the surface's
    double box[4] = {0, 0, 0, 0};
    uint64_t id;
    SurfaceGeometry();
    ~SurfaceGeometry();
};

namespace {
std::atomic<uint64_t> surf_next_id{1};
std::atomic<long> surf_live{0};

const SurfaceGeometry& surf_of(const Surface& s) {
    if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no surface");
    return *s.Geometry();
}

void surf_put(const gp_XYZ& v, double* out) {
    out[0] = v.X();
    out[1] = v.Y();
    out[2] = v.Z();
}

// One evaluation into 36 doubles (the layout of surface_evaluate).
void surf_evaluate_one(const SurfaceGeometry& g, double u, double v, int order, double* out) {
    if (!std::isfinite(u) || !std::isfinite(v))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "surface parameter not finite");
    std::memset(out, 0, sizeof(double) * 36);
    gp_Pnt p;
    gp_Vec du, dv, duu, dvv, duv, duuu, dvvv, duuv, duvv;
    switch (order) {
        case 0: g.adaptor.D0(u, v, p); break;
        case 1: g.adaptor.D1(u, v, p, du, dv); break;
        case 2: g.adaptor.D2(u, v, p, du, dv, duu, dvv, duv); break;
        default: g.adaptor.D3(u, v, p, du, dv, duu, dvv, duv, duuu, dvvv, duuv, duvv); break;
    }
    if (g.placed) {
        p.Transform(g.placement);
        for (gp_Vec* d : {&du, &dv, &duu, &dvv, &duv, &duuu, &dvvv, &duuv, &duvv}) d->Transform(g.placement);
    }
    surf_put(p.XYZ(), out);
    if (order >= 1) {
        surf_put(du.XYZ(), out + 3);
        surf_put(dv.XYZ(), out + 6);
        gp_Vec n = du.Crossed(dv);
        surf_put(n.XYZ(), out + 33);
        if (n.Magnitude() > 1e-300) {
            n.Normalize();
            if (g.reversed) n.Reverse();
            surf_put(n.XYZ(), out + 9);
        }
    }
    if (order >= 2) {
        surf_put(duu.XYZ(), out + 12);
        surf_put(duv.XYZ(), out + 15);
        surf_put(dvv.XYZ(), out + 18);
    }
    if (order >= 3) {
        surf_put(duuu.XYZ(), out + 21);
        surf_put(duuv.XYZ(), out + 24);
        surf_put(duvv.XYZ(), out + 27);
        surf_put(dvvv.XYZ(), out + 30);
    }
}

void need_order(int order) {
    if (order < 0 || order > 3) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "derivative order %d", order);
}

void need_point(const double p[3]) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "point not finite");
}

// The point in the surface's own coordinates.
gp_Pnt surf_local(const SurfaceGeometry& g, const double p[3]) {
    gp_Pnt q(p[0], p[1], p[2]);
    if (g.placed) q.Transform(g.placement.Inverted());
    return q;
}
}  // namespace

SurfaceGeometry::SurfaceGeometry() : id(surf_next_id++) { ++surf_live; }
SurfaceGeometry::~SurfaceGeometry() { --surf_live; }

uint64_t Surface::Id() const { return geometry_ ? geometry_->id : 0; }
long ask_live_surfaces() { return surf_live.load(); }

Surface face_surface_of(const Topology& t, int face) {
    return guarded("face surface", [&] {
        const TopoDS_Face& f = engine_face(t, face);
        TopLoc_Location loc;
        Handle(Geom_Surface) s = BRep_Tool::Surface(f, loc);
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "face without a surface");
        auto g = std::make_shared<SurfaceGeometry>();
        g->surface = s;
        g->adaptor.Load(s);
        if (!loc.IsIdentity()) {
            g->placement = loc.Transformation();
            g->placed = true;
        }
        g->reversed = f.Orientation() == TopAbs_REVERSED;
        BRepTools::UVBounds(f, g->box[0], g->box[1], g->box[2], g->box[3]);
        return Surface(std::shared_ptr<const SurfaceGeometry>(std::move(g)));
    });
}

void surface_box(const Surface& s, double out[4]) { std::memcpy(out, surf_of(s).box, sizeof(double) * 4); }

void surface_evaluate(const Surface& s, double u, double v, int order, double out[36]) {
    guarded("surface evaluate", [&] {
        need_order(order);
        surf_evaluate_one(surf_of(s), u, v, order, out);
    });
}

void surface_evaluate_many(const Surface& s, int n, const double* uv, int order, double* out) {
    guarded("surface evaluate", [&] {
        need_order(order);
        const SurfaceGeometry& g = surf_of(s);
        for (int i = 0; i < n; ++i) surf_evaluate_one(g, uv[2 * i], uv[2 * i + 1], order, out + 36 * i);
    });
}

SurfacePoint surface_closest_point(const Surface& s, const double p[3]) {
    return guarded("closest point", [&] {
        need_point(p);
        const SurfaceGeometry& g = surf_of(s);
        GeomAPI_ProjectPointOnSurf proj(surf_local(g, p), g.surface);
        if (!proj.IsDone() || proj.NbPoints() < 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no closest point on the surface");
        SurfacePoint c;
        gp_Pnt q = proj.NearestPoint();
        proj.LowerDistanceParameters(c.uv[0], c.uv[1]);
        if (g.placed) q.Transform(g.placement);
        surf_put(q.XYZ(), c.point);
        c.distance = q.Distance(gp_Pnt(p[0], p[1], p[2]));
        return c;
    });
}

SurfacePoint face_closest_point(const Topology& t, int face, const double p[3]) {
    return guarded("closest point", [&] {
        need_point(p);
        Entity a, b;
        a.topology = t;
        a.kind = entity_face;
        a.index = face;
        b.kind = entity_point;
        std::memcpy(b.point, p, sizeof b.point);
        SurfacePoint c;
        double pb[3];
        c.distance = min_distance(a, b, c.point, pb);
        // The parameters of that point, looked for within the face's box.
        const Surface s = face_surface_of(t, face);
        const SurfaceGeometry& g = surf_of(s);
        GeomAPI_ProjectPointOnSurf proj(surf_local(g, c.point), g.surface, g.box[0], g.box[1], g.box[2], g.box[3]);
        if (proj.IsDone() && proj.NbPoints() > 0) {
            proj.LowerDistanceParameters(c.uv[0], c.uv[1]);
        } else {
            const SurfacePoint whole = surface_closest_point(s, c.point);
            c.uv[0] = whole.uv[0];
            c.uv[1] = whole.uv[1];
        }
        return c;
    });
}

std::vector<FaceHit> intersect_face(const Curve& c, const Topology& t, int face, bool extend) {
    return guarded("curve and face", [&] {
        Handle(Geom_Curve) gc = engine_curve_of(c);
        double first = gc->FirstParameter(), last = gc->LastParameter();
        if (extend) {
            Handle(Geom_TrimmedCurve) tc = Handle(Geom_TrimmedCurve)::DownCast(gc);
            if (!tc.IsNull()) gc = tc->BasisCurve();
            first = gc->FirstParameter(), last = gc->LastParameter();
            // An endless curve (a line) is taken far beyond the face.
            if (Precision::IsInfinite(first) || Precision::IsInfinite(last)) {
                Bnd_Box b;
                BRepBndLib::Add(engine_face(t, face), b);
                const double reach = std::sqrt(b.SquareExtent()) + 1;
                gp_Pnt o = gc->Value(0);
                double xmin, ymin, zmin, xmax, ymax, zmax;
                b.Get(xmin, ymin, zmin, xmax, ymax, zmax);
                const double far = o.Distance(gp_Pnt((xmin + xmax) / 2, (ymin + ymax) / 2, (zmin + zmax) / 2)) + reach;
                first = std::max(first, -far);
                last = std::min(last, far);
            }
        }
        IntCurvesFace_Intersector inter(engine_face(t, face), 1e-7);
        Handle(GeomAdaptor_Curve) hc = new GeomAdaptor_Curve(gc);
        inter.Perform(hc, first, last);
        std::vector<FaceHit> out;
        if (!inter.IsDone()) return out;
        for (int i = 1; i <= inter.NbPnt(); ++i) {
            FaceHit h;
            surf_put(inter.Pnt(i).XYZ(), h.point);
            h.t = inter.WParameter(i);
            h.uv[0] = inter.UParameter(i);
            h.uv[1] = inter.VParameter(i);
            out.push_back(h);
        }
        return out;
    });
}

}  // namespace KN
