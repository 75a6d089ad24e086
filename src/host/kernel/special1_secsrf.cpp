// Section sheets (see special1_secsrf.h).
#include "host/kernel/special1_secsrf.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomFill_NSections.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColGeom_SequenceOfCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_SequenceOfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

void special1_secsrf_pole(ConicSection* c, const double p[3], double w) {
    c->poles.insert(c->poles.end(), p, p + 3);
    c->weights.push_back(w);
}

Handle(Geom_BSplineCurve) special1_secsrf_curve(const ConicSection& s) {
    const size_t n = s.weights.size();
    if (n < 3 || s.poles.size() != 3 * n || s.knots.size() != s.multiplicities.size() || s.knots.size() < 2)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a section without its poles or knots");
    TColgp_Array1OfPnt poles(1, int(n));
    TColStd_Array1OfReal weights(1, int(n));
    for (size_t i = 0; i < n; ++i) {
        const double* p = &s.poles[3 * i];
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]) || !(s.weights[i] > 0) ||
            !std::isfinite(s.weights[i]))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a section pole that is not finite");
        poles.SetValue(int(i) + 1, gp_Pnt(p[0], p[1], p[2]));
        weights.SetValue(int(i) + 1, s.weights[i]);
    }
    TColStd_Array1OfReal knots(1, int(s.knots.size()));
    TColStd_Array1OfInteger mults(1, int(s.knots.size()));
    for (size_t i = 0; i < s.knots.size(); ++i) {
        knots.SetValue(int(i) + 1, s.knots[i]);
        mults.SetValue(int(i) + 1, s.multiplicities[i]);
    }
    return new Geom_BSplineCurve(poles, weights, knots, mults, 2);
}

}  // namespace

ConicSection conic_section(const double p0[3], const double p1[3], const double p2[3], double w) {
    ConicSection c;
    special1_secsrf_pole(&c, p0, 1.0);
    special1_secsrf_pole(&c, p1, w);
    special1_secsrf_pole(&c, p2, 1.0);
    c.knots = {0.0, 1.0};
    c.multiplicities = {3, 3};
    return c;
}

ConicSection arc_section(const double centre[3], const double from[3], const double towards[3], double radius,
                         double degrees) {
    constexpr int pieces = 4;
    const double step = degrees * M_PI / 180.0 / pieces;
    const double apex = radius / std::cos(step / 2);
    ConicSection c;
    auto at = [&](double angle, double r, double out[3]) {
        for (int k = 0; k < 3; ++k) out[k] = centre[k] + r * (std::cos(angle) * from[k] + std::sin(angle) * towards[k]);
    };
    double p[3];
    at(0, radius, p);
    special1_secsrf_pole(&c, p, 1.0);
    for (int i = 0; i < pieces; ++i) {
        at((i + 0.5) * step, apex, p);
        special1_secsrf_pole(&c, p, std::cos(step / 2));
        at((i + 1) * step, radius, p);
        special1_secsrf_pole(&c, p, 1.0);
    }
    for (int i = 0; i <= pieces; ++i) {
        c.knots.push_back(double(i) / pieces);
        c.multiplicities.push_back(i == 0 || i == pieces ? 3 : 2);
    }
    return c;
}

Result section_sheet(const std::vector<ConicSection>& sections, const std::vector<double>& stations,
                     const std::string& label) {
    return guarded("section sheet", [&] {
        if (sections.size() < 2 || stations.size() != sections.size())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a section sheet needs two or more sections");
        TColGeom_SequenceOfCurve curves;
        TColStd_SequenceOfReal params;
        for (size_t i = 0; i < sections.size(); ++i) {
            const ConicSection& s = sections[i];
            if (s.weights.size() != sections[0].weights.size() || s.knots != sections[0].knots ||
                s.multiplicities != sections[0].multiplicities)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "sections of different structure");
            if (!std::isfinite(stations[i]) || (i > 0 && !(stations[i] > stations[i - 1])))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "section stations not ascending");
            curves.Append(special1_secsrf_curve(s));
            params.Append(stations[i]);
        }
        GeomFill_NSections fill(curves, params);
        fill.ComputeSurface();
        Handle(Geom_BSplineSurface) surface = fill.BSplineSurface();
        if (surface.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sections make no surface");
        BRepBuilderAPI_MakeFace face(surface, 1e-7);
        if (!face.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the section surface makes no face");
        Result r;
        r.body = engine_body(face.Face());
        r.bodies = {r.body};
        const TopologyData& d = engine_topology(r.body);
        for (int i = 1; i <= d.faces.Extent(); ++i) r.labels.push_back(label);
        return r;
    });
}

}  // namespace KN
