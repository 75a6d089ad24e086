// Midsurfaces of thin solids.
#include "host/kernel/midsurface.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <memory>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/isolated.h"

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

// The least distance between two shapes (infinite when the engine cannot
// measure it).
double midsurface_distance(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepExtrema_DistShapeShape d(a, b);
    return d.IsDone() && d.NbSolution() > 0 ? d.Value() : HUGE_VAL;
}

// Whether the face lies wholly within `reach` of `tool`: its vertices and
// its centre of area (a piece cut off a plane by a plane is farthest from
// it at a vertex; the centre guards a curved piece).
bool midsurface_within(const TopoDS_Face& face, const TopoDS_Shape& tool, double reach) {
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(face, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i)
        if (midsurface_distance(vertices(i), tool) > reach) return false;
    GProp_GProps props;
    BRepGProp::SurfaceProperties(face, props);
    const TopoDS_Shape centre = BRepBuilderAPI_MakeVertex(props.CentreOfMass()).Shape();
    return midsurface_distance(centre, tool) <= reach;
}

}  // namespace

Result trimmed_mid_sheet(const Body& sheet, const std::vector<Body>& others, const std::vector<double>& reach) {
    return guarded("trimmed mid sheet", [&] {
        if (sheet.IsNull() || others.size() != reach.size())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a sheet and %zu neighbours with %zu reaches",
                        others.size(), reach.size());
        TopoDS_Shape current = engine_shape(sheet);
        if (!TopExp_Explorer(current, TopAbs_FACE).More())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a midsurface sheet without faces");
        for (size_t i = 0; i < others.size(); ++i) {
            if (!std::isfinite(reach[i]) || reach[i] < 0)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a reach of %g", reach[i]);
            if (others[i].IsNull()) continue;
            const TopoDS_Shape& tool = engine_shape(others[i]);
            if (midsurface_distance(current, tool) > Precision::Confusion()) continue;  // apart
            const std::unique_ptr<BRepAlgoAPI_BuilderAlgo> cut = engine_boolean(engine_split, current, tool);
            if (!engine_boolean_done(*cut))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheet cannot be cut by its neighbour %zu", i);
            std::vector<TopoDS_Shape> pieces, kept;
            for (TopExp_Explorer f(cut->Shape(), TopAbs_FACE); f.More(); f.Next()) pieces.push_back(f.Current());
            if (pieces.size() < 2) continue;  // touched, not crossed
            const double within = reach[i] + 1e-6;
            for (const TopoDS_Shape& piece : pieces)
                if (!midsurface_within(TopoDS::Face(piece), tool, within)) kept.push_back(piece);
            if (kept.empty())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the sheet lies within its neighbour %zu", i);
            if (kept.size() == pieces.size()) continue;  // crossed, nothing over: left whole
            current = kept.size() == 1 ? kept.front() : engine_sewn_shell(kept, nullptr);
            if (current.IsNull())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the pieces kept do not make one sheet");
        }
        return midsurface_made(current);
    });
}

namespace {

// In the worker: the side face of numbers[0] offset by numbers[1], one
// valid sheet with faces (the engine may call the offset done and give
// nothing, or a face turned through its centre).
Result midsurface_offset_here(const Body& solid, const std::vector<double>& n, const std::vector<std::string>&,
                              const Options&) {
    return guarded("offset midsurface", [&] {
        const TopologyData& d = engine_topology(solid);
        if (n.size() != 2 || !(n[0] >= 0 && n[0] < d.faces.Extent()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a midsurface's numbers do not fit");
        const TopoDS_Shape sheet = BRepBuilderAPI_Copy(TopoDS::Face(d.faces(int(n[0]) + 1))).Shape();
        BRepOffsetAPI_MakeOffsetShape off;
        off.PerformByJoin(sheet, n[1], Precision::Confusion());
        if (!off.IsDone() || off.Shape().IsNull() || !TopExp_Explorer(off.Shape(), TopAbs_FACE).More() ||
            !engine_valid(off.Shape()) || !(engine_area(off.Shape()) > 0))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the side cannot be offset by %g", n[1]);
        return midsurface_made(off.Shape());
    });
}

const char kMidsurfaceOffsetOp[] = "offset midsurface";
[[maybe_unused]] const bool midsurface_offset_registered =
    register_isolated_op(kMidsurfaceOffsetOp, midsurface_offset_here);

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
        // The engine's offset runs in the worker.
        return run_isolated(kMidsurfaceOffsetOp, solid, {double(side), -thickness / 2}, {}, KN_ERR_failure);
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
