// Faces grown at their sides (see enlarge.h).
#include "host/kernel/enlarge.h"

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomLib.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/face_sheet.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

Handle(Geom_Surface) enlarge_basis(const TopoDS_Face& f) {
    Handle(Geom_Surface) s = BRep_Tool::Surface(f);
    while (!s.IsNull() && s->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
        s = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)->BasisSurface();
    return s;
}

bool enlarge_is_analytic(const Handle(Geom_Surface)& s) {
    return s->IsKind(STANDARD_TYPE(Geom_Plane)) || s->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) ||
           s->IsKind(STANDARD_TYPE(Geom_ConicalSurface)) || s->IsKind(STANDARD_TYPE(Geom_SphericalSurface)) ||
           s->IsKind(STANDARD_TYPE(Geom_ToroidalSurface));
}

// The length of the iso-curve of `s` at the middle of the other direction.
double enlarge_iso_length(const Handle(Geom_BSplineSurface)& s, bool in_u, const double box[4]) {
    Handle(Geom_Curve) c = in_u ? s->VIso((box[2] + box[3]) / 2) : s->UIso((box[0] + box[1]) / 2);
    GeomAdaptor_Curve a(c);
    return GCPnts_AbscissaPoint::Length(a, in_u ? box[0] : box[2], in_u ? box[1] : box[3]);
}

}  // namespace

bool face_closed_both_ways(const Topology& t, int face) {
    return guarded("face closure", [&] {
        const TopoDS_Face& f = engine_face(t, face);
        const Handle(Geom_Surface) s = enlarge_basis(f);
        if (s.IsNull() || !s->IsUPeriodic() || !s->IsVPeriodic()) return false;
        double box[4];
        BRepTools::UVBounds(f, box[0], box[1], box[2], box[3]);
        return box[1] - box[0] >= s->UPeriod() - 1e-9 && box[3] - box[2] >= s->VPeriod() - 1e-9;
    });
}

Result enlarge_face(const Topology& t, int face, int kind, const double percent[4], double tolerance,
                    const std::string& label) {
    return guarded("enlarge face", [&] {
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(percent[i]))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a percentage that is not finite");
        if (!(tolerance > 0) || !std::isfinite(tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a tolerance that is not positive");
        if (percent[0] + percent[1] <= -100 || percent[2] + percent[3] <= -100)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a side shrunk past its opposite");
        const TopoDS_Face& f = engine_face(t, face);
        const Handle(Geom_Surface) s = enlarge_basis(f);
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a face without a surface");
        double box[4];
        BRepTools::UVBounds(f, box[0], box[1], box[2], box[3]);
        const double du = box[1] - box[0], dv = box[3] - box[2];
        double grown[4] = {box[0] - du * percent[0] / 100, box[1] + du * percent[1] / 100,
                           box[2] - dv * percent[2] / 100, box[3] + dv * percent[3] / 100};
        Handle(Geom_Surface) out;
        if (enlarge_is_analytic(s)) {
            // A periodic direction at most one period, kept centred on the face.
            if (s->IsUPeriodic() && grown[1] - grown[0] > s->UPeriod()) {
                const double mid = (grown[0] + grown[1]) / 2;
                grown[0] = mid - s->UPeriod() / 2;
                grown[1] = mid + s->UPeriod() / 2;
            }
            if (s->IsVPeriodic() && grown[3] - grown[2] > s->VPeriod()) {
                const double mid = (grown[2] + grown[3]) / 2;
                grown[2] = mid - s->VPeriod() / 2;
                grown[3] = mid + s->VPeriod() / 2;
            }
            if (s->IsKind(STANDARD_TYPE(Geom_SphericalSurface))) {
                grown[2] = std::max(grown[2], -M_PI / 2);
                grown[3] = std::min(grown[3], M_PI / 2);
            }
            if (auto cone = Handle(Geom_ConicalSurface)::DownCast(s)) {
                // Not across the apex.
                const double apex = -cone->RefRadius() / std::sin(cone->SemiAngle());
                if (apex < box[2]) grown[2] = std::max(grown[2], apex);
                if (apex > box[3]) grown[3] = std::min(grown[3], apex);
            }
            out = new Geom_RectangularTrimmedSurface(s, grown[0], grown[1], grown[2], grown[3]);
        } else {
            Handle(Geom_BSplineSurface) b = GeomConvert::SurfaceToBSplineSurface(
                new Geom_RectangularTrimmedSurface(s, box[0], box[1], box[2], box[3]));
            if (b.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face's surface as a B-surface");
            double bb[4];
            b->Bounds(bb[0], bb[1], bb[2], bb[3]);
            double lengths[2] = {enlarge_iso_length(b, true, bb), enlarge_iso_length(b, false, bb)};
            // Cut first where a side shrinks.
            double cut[4] = {bb[0], bb[1], bb[2], bb[3]};
            const double bdu = bb[1] - bb[0], bdv = bb[3] - bb[2];
            if (percent[0] < 0) cut[0] -= bdu * percent[0] / 100;
            if (percent[1] < 0) cut[1] += bdu * percent[1] / 100;
            if (percent[2] < 0) cut[2] -= bdv * percent[2] / 100;
            if (percent[3] < 0) cut[3] += bdv * percent[3] / 100;
            if (cut[0] != bb[0] || cut[1] != bb[1] || cut[2] != bb[2] || cut[3] != bb[3])
                b->Segment(cut[0], cut[1], cut[2], cut[3]);
            const int continuity = kind == 0 ? 2 : 1;
            Handle(Geom_BoundedSurface) grown_surface = b;
            for (int side = 0; side < 4; ++side) {
                if (percent[side] <= 0) continue;
                const bool in_u = side < 2;
                GeomLib::ExtendSurfByLength(grown_surface, lengths[in_u ? 0 : 1] * percent[side] / 100, continuity,
                                            in_u, side % 2 == 1);
            }
            out = grown_surface;
        }
        return engine_surface_sheet(out, 1e-7, label, "enlarged surface");
    });
}

}  // namespace KN
