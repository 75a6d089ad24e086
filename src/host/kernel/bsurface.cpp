// B-spline surfaces (see bsurface.h).
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <string>
#include <vector>

#include "host/kernel/bsurface.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// Distinct knots and their multiplicities of a full sequence.
void bsurface_knots(const std::vector<double>& full, std::vector<double>* knots, std::vector<int>* mults) {
    for (double k : full) {
        if (!knots->empty() && k == knots->back()) {
            ++mults->back();
        } else {
            if (!knots->empty() && k < knots->back())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "knots that fall");
            knots->push_back(k);
            mults->push_back(1);
        }
    }
}

Result bsurface_result(const TopoDS_Shape& shape, const std::string& label) {
    Result r;
    r.body = engine_body(shape);
    r.bodies = {r.body};
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) r.labels.push_back(label);
    return r;
}

}  // namespace

Handle(Geom_BSplineSurface) engine_bsurface(const BSurfaceData& d) {
    if (d.u_order < 2 || d.v_order < 2 || d.u_order > d.u_count || d.v_order > d.v_count)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "orders %d, %d of %d, %d poles", d.u_order,
                    d.v_order, d.u_count, d.v_count);
    const size_t n = static_cast<size_t>(d.u_count) * static_cast<size_t>(d.v_count);
    if (d.poles.size() != 3 * n || (!d.weights.empty() && d.weights.size() != n) ||
        d.u_knots.size() != static_cast<size_t>(d.u_count + d.u_order) ||
        d.v_knots.size() != static_cast<size_t>(d.v_count + d.v_order))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "B-surface sizes do not agree");
    for (double v : d.poles)
        if (!std::isfinite(v)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a pole not finite");
    for (double w : d.weights)
        if (!(w > 0) || !std::isfinite(w)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a weight of %g", w);
    std::vector<double> uk, vk;
    std::vector<int> um, vm;
    bsurface_knots(d.u_knots, &uk, &um);
    bsurface_knots(d.v_knots, &vk, &vm);
    TColgp_Array2OfPnt poles(1, d.u_count, 1, d.v_count);
    TColStd_Array2OfReal weights(1, d.u_count, 1, d.v_count);
    for (int j = 0; j < d.v_count; ++j)
        for (int i = 0; i < d.u_count; ++i) {
            const size_t k = static_cast<size_t>(j) * d.u_count + i;
            poles(i + 1, j + 1) = gp_Pnt(d.poles[3 * k], d.poles[3 * k + 1], d.poles[3 * k + 2]);
            weights(i + 1, j + 1) = d.weights.empty() ? 1.0 : d.weights[k];
        }
    TColStd_Array1OfReal UK(1, static_cast<int>(uk.size())), VK(1, static_cast<int>(vk.size()));
    TColStd_Array1OfInteger UM(1, static_cast<int>(um.size())), VM(1, static_cast<int>(vm.size()));
    for (size_t i = 0; i < uk.size(); ++i) UK(int(i) + 1) = uk[i], UM(int(i) + 1) = um[i];
    for (size_t i = 0; i < vk.size(); ++i) VK(int(i) + 1) = vk[i], VM(int(i) + 1) = vm[i];
    Handle(Geom_BSplineSurface) s =
        d.weights.empty() ? new Geom_BSplineSurface(poles, UK, VK, UM, VM, d.u_order - 1, d.v_order - 1)
                          : new Geom_BSplineSurface(poles, weights, UK, VK, UM, VM, d.u_order - 1, d.v_order - 1);
    return s;
}

Result bsurface_sheet(const BSurfaceData& d, const std::string& label) {
    return guarded("B-surface", [&] {
        Handle(Geom_BSplineSurface) s = engine_bsurface(d);
        BRepBuilderAPI_MakeFace face(s, 1e-7);
        if (!face.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no face of the B-surface");
        return bsurface_result(face.Face(), label);
    });
}

bool ask_bsurface(const Topology& t, int face, BSurfaceData* out) {
    return guarded("B-surface data", [&] {
        Handle(Geom_Surface) g = BRep_Tool::Surface(engine_face(t, face));
        Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(g);
        if (s.IsNull()) return false;
        BSurfaceData d;
        d.u_order = s->UDegree() + 1;
        d.v_order = s->VDegree() + 1;
        d.u_count = s->NbUPoles();
        d.v_count = s->NbVPoles();
        d.u_periodic = s->IsUPeriodic();
        d.v_periodic = s->IsVPeriodic();
        const bool rational = s->IsURational() || s->IsVRational();
        for (int j = 1; j <= d.v_count; ++j)
            for (int i = 1; i <= d.u_count; ++i) {
                const gp_Pnt p = s->Pole(i, j);
                d.poles.insert(d.poles.end(), {p.X(), p.Y(), p.Z()});
                if (rational) d.weights.push_back(s->Weight(i, j));
            }
        TColStd_Array1OfReal uk(1, s->NbUKnots() + 0), vk(1, s->NbVKnots());
        for (int i = 1; i <= s->NbUKnots(); ++i)
            for (int m = 0; m < s->UMultiplicity(i); ++m) d.u_knots.push_back(s->UKnot(i));
        for (int i = 1; i <= s->NbVKnots(); ++i)
            for (int m = 0; m < s->VMultiplicity(i); ++m) d.v_knots.push_back(s->VKnot(i));
        *out = d;
        return true;
    });
}

Result points_bsurface(const std::vector<std::vector<double>>& rows, int u_degree, int v_degree,
                       const std::string& label, bool uniform) {
    return guarded("B-surface through points", [&] {
        if (rows.size() < 2 || rows[0].size() < 6 || rows[0].size() % 3 != 0)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "too few points");
        const int nu = static_cast<int>(rows[0].size() / 3), nv = static_cast<int>(rows.size());
        TColgp_Array2OfPnt points(1, nu, 1, nv);
        for (int j = 0; j < nv; ++j) {
            if (rows[j].size() != rows[0].size()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "rows differ");
            for (int i = 0; i < nu; ++i)
                points(i + 1, j + 1) = gp_Pnt(rows[j][3 * i], rows[j][3 * i + 1], rows[j][3 * i + 2]);
        }
        const int deg = std::max(1, std::min({u_degree, v_degree, nu - 1, nv - 1}));
        GeomAPI_PointsToBSplineSurface fit;
        fit.Init(points, uniform ? Approx_IsoParametric : Approx_ChordLength, 1,
                 std::max(deg, std::min(std::max(u_degree, v_degree), 24)), GeomAbs_C0, 1e-6);
        if (!fit.IsDone() || fit.Surface().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no surface through the points");
        BRepBuilderAPI_MakeFace face(fit.Surface(), 1e-7);
        if (!face.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no face through the points");
        return bsurface_result(face.Face(), label);
    });
}

Result face_as_bsurface(const Topology& t, int face, const std::string& label) {
    return guarded("face as B-surface", [&] {
        BRepBuilderAPI_NurbsConvert convert(engine_face(t, face), Standard_True);
        if (!convert.IsDone() || convert.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face cannot be converted");
        TopoDS_Shape s = convert.Shape();
        return bsurface_result(s, label);
    });
}

}  // namespace KN
