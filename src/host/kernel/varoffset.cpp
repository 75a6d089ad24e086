// Faces offset by amounts that vary over them (see varoffset.h).
#include "host/kernel/varoffset.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/face_sheet.h"
#include "host/kernel/guarded.h"

namespace KN {

void face_uv_box(const Topology& t, int face, double out[4]) {
    guarded("face parameter box", [&] {
        BRepTools::UVBounds(engine_face(t, face), out[0], out[1], out[2], out[3]);
        return 0;
    });
}

namespace {

// The bilinear a + b u + c v + d u v through the four values (normal
// equations; a tiny ridge keeps it defined for points on a line).
void varoffset_bilinear(const double offsets[4], const double uv[8], double coef[4]) {
    double m[4][5] = {};
    for (int k = 0; k < 4; ++k) {
        const double row[4] = {1, uv[2 * k], uv[2 * k + 1], uv[2 * k] * uv[2 * k + 1]};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) m[i][j] += row[i] * row[j];
            m[i][4] += row[i] * offsets[k];
        }
    }
    for (int i = 0; i < 4; ++i) m[i][i] += 1e-12;
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
        for (int j = 0; j < 5; ++j) std::swap(m[c][j], m[p][j]);
        for (int r = 0; r < 4; ++r) {
            if (r == c || m[c][c] == 0) continue;
            const double f = m[r][c] / m[c][c];
            for (int j = c; j < 5; ++j) m[r][j] -= f * m[c][j];
        }
    }
    for (int i = 0; i < 4; ++i) coef[i] = m[i][i] != 0 ? m[i][4] / m[i][i] : 0;
}

}  // namespace

Result variable_offset(const Topology& t, int face, const double offsets[4], const double uv[8],
                       const std::string& label) {
    return guarded("variable offset", [&] {
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(offsets[i]) || !std::isfinite(uv[2 * i]) || !std::isfinite(uv[2 * i + 1]))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a value that is not finite");
        const TopoDS_Face& f = engine_face(t, face);
        double box[4];
        BRepTools::UVBounds(f, box[0], box[1], box[2], box[3]);
        double coef[4];
        varoffset_bilinear(offsets, uv, coef);
        const int n = 21;
        BRepAdaptor_Surface s(f);
        BRepLProp_SLProps props(s, 1, 1e-9);
        TColgp_Array2OfPnt points(1, n, 1, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double u = box[0] + (box[1] - box[0]) * i / (n - 1), v = box[2] + (box[3] - box[2]) * j / (n - 1);
                props.SetParameters(u, v);
                gp_Dir normal;
                if (props.IsNormalDefined()) {
                    normal = props.Normal();
                } else {
                    // A degenerate point (a sphere's pole): the normal just inside.
                    const double dv = (box[3] - box[2]) * 1e-6 * (j == 0 ? 1 : -1);
                    props.SetParameters(u, v + dv);
                    if (!props.IsNormalDefined())
                        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no normal at (%g, %g)", u, v);
                    normal = props.Normal();
                    props.SetParameters(u, v);
                }
                if (f.Orientation() == TopAbs_REVERSED) normal.Reverse();
                const double d = coef[0] + coef[1] * u + coef[2] * v + coef[3] * u * v;
                points(i + 1, j + 1) = props.Value().Translated(gp_Vec(normal) * d);
            }
        GeomAPI_PointsToBSplineSurface fit;
        fit.Init(points, 3, 8, GeomAbs_C2, 1e-6);
        if (!fit.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset points fit no surface");
        return engine_surface_sheet(fit.Surface(), 1e-6, label, "fitted offset surface");
    });
}

}  // namespace KN
