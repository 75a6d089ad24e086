// Midsurfaces of thin solids.
#include "host/kernel/midsurface.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// A sheet result whose faces are labelled "mid", each face made from one
// of `sources` (with its label) by that source's label.
Result midsurface_made(const TopoDS_Shape& shape,
                       const std::vector<std::pair<TopoDS_Shape, std::string>>& sources = {}) {
    Result r;
    r.body = engine_body(shape);
    r.bodies = {r.body};
    r.labels = engine_labels_from(shape, sources, engine_made_on_surface(shape), "mid");
    return r;
}

}  // namespace

Result offset_midsurface(const Body& solid, int side, double thickness) {
    return guarded("offset midsurface", [&] {
        if (solid.IsNull() || solid.Kind() != body_solid)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a midsurface by offset needs a solid");
        if (!std::isfinite(thickness) || thickness <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a thickness of %g", thickness);
        const TopologyData& d = engine_topology(solid);
        if (side < -1 || side >= d.faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "side face %d of %d", side, d.faces.Extent());
        if (side < 0) {
            double largest = -1;
            for (int i = 1; i <= d.faces.Extent(); ++i) {
                const double a = engine_area(TopoDS::Face(d.faces(i)));
                if (a > largest * (1 + 1e-9) + 1e-12) {
                    largest = a;
                    side = i - 1;
                }
            }
        }
        // The face as it bounds the solid: its normal points out of the
        // material, so the midsurface lies at minus half the thickness.
        const TopoDS_Face face = TopoDS::Face(d.faces(side + 1));
        const TopoDS_Shape sheet = BRepBuilderAPI_Copy(face).Shape();
        BRepOffsetAPI_MakeOffsetShape off;
        off.PerformByJoin(sheet, -thickness / 2, Precision::Confusion());
        if (!off.IsDone() || off.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the side cannot be offset by %g", -thickness / 2);
        return midsurface_made(off.Shape());
    });
}

Result sewn_faces(const std::vector<FaceOf>& faces, const std::vector<std::string>& names) {
    return guarded("sewn faces", [&] {
        if (faces.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no faces to sew");
        std::vector<TopoDS_Shape> copies;
        for (const FaceOf& f : faces) copies.push_back(BRepBuilderAPI_Copy(engine_face(f.topology, f.face)).Shape());
        if (copies.size() == 1) return midsurface_made(copies.front());
        // Each sewn face by the face it copies: "mid(<its name>)", else
        // "mid <k>" by its place among the faces given.
        std::vector<std::pair<TopoDS_Shape, std::string>> sources;
        for (size_t k = 0; k < copies.size(); ++k)
            sources.emplace_back(copies[k], k < names.size() ? "mid(" + names[k] + ")" : "mid " + std::to_string(k + 1));
        const TopoDS_Shape shell = engine_sewn_shell(copies, nullptr);
        if (shell.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the faces do not make one sheet");
        return midsurface_made(shell, sources);
    });
}

}  // namespace KN
