// Sectioning bodies for section views (section.h).
#include "host/kernel/section.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

bool section_unit(const double in[3], double out[3]) {
    const double n = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    if (!std::isfinite(n) || n < 1e-12) return false;
    for (int i = 0; i < 3; ++i) out[i] = in[i] / n;
    return true;
}

bool section_has_solid(const TopoDS_Shape& s) {
    TopExp_Explorer x(s, TopAbs_SOLID);
    return x.More();
}

// The body less the tool, with the tool's faces labelled "cut <k>" in the
// order of `tool_faces`.
SectionResult section_cut(const Body& body, const double* placement, const NameTable* names,
                          const TopoDS_Shape& tool_shape, const std::vector<TopoDS_Shape>& tool_faces,
                          const std::string& prefix) {
    const TopoDS_Shape placed_shape_ = placement ? placed_shape(engine_shape(body), placement) : engine_shape(body);
    const Body placed = placement ? engine_body(placed_shape_) : body;
    const Body tool = engine_body(tool_shape);
    BRepAlgoAPI_Cut op;
    TopTools_ListOfShape args, tools;
    args.Append(placed_shape_);
    tools.Append(tool_shape);
    op.SetArguments(args);
    op.SetTools(tools);
    op.SetNonDestructive(Standard_True);
    op.SetToFillHistory(Standard_True);
    op.SetRunParallel(Standard_False);
    op.Build();
    if (!op.IsDone() || op.Shape().IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the section cut failed");
    SectionResult out;
    if (!section_has_solid(op.Shape())) return out;  // nothing left
    Result r;
    r.body = engine_body(op.Shape());
    r.inputs.push_back(history_of(op, placed, r.body));
    r.inputs.push_back(history_of(op, tool, r.body));
    // The tool's names: its faces by their role in the cut.
    const TopologyData& tt = engine_topology(tool);
    NameTable tool_names;
    tool_names.faces.resize(size_t(tt.faces.Extent()));
    tool_names.face_origins.resize(tool_names.faces.size());
    for (int i = 1; i <= tt.faces.Extent(); ++i) {
        std::string label = "end";
        for (size_t k = 0; k < tool_faces.size(); ++k)
            if (tt.faces(i).IsSame(tool_faces[k])) label = "cut " + std::to_string(k + 1);
        tool_names.faces[size_t(i - 1)] = prefix + ":" + label;
    }
    const NameTable own = names ? *names : names_of_plain(placed, prefix + ":body");
    out.body = r.body;
    out.names = carry_names(r, {&own, &tool_names}, prefix);
    name_edges(out.body, &out.names);
    std::vector<bool> cut(out.names.faces.size(), false);
    for (const Fate& f : r.inputs[1].faces)
        for (int i : f.modified)
            if (i >= 0 && i < int(cut.size())) cut[size_t(i)] = true;
    for (size_t i = 0; i < cut.size(); ++i)
        if (cut[i]) out.section_faces.push_back(int(i));
    return out;
}

}  // namespace

SectionResult section_by_plane(const Body& body, const double* placement, const NameTable* names,
                               const double point[3], const double removed[3], const std::string& prefix) {
    return guarded("section by plane", [&] {
        double n[3];
        if (!section_unit(removed, n))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the cutting plane's normal has no length");
        const gp_Pln plane(gp_Pnt(point[0], point[1], point[2]), gp_Dir(n[0], n[1], n[2]));
        const TopoDS_Face face = BRepBuilderAPI_MakeFace(plane).Face();
        const gp_Pnt inside(point[0] + n[0], point[1] + n[1], point[2] + n[2]);
        const TopoDS_Shape half = BRepPrimAPI_MakeHalfSpace(face, inside).Solid();
        // The half-space's one face is the plane.
        std::vector<TopoDS_Shape> faces;
        for (TopExp_Explorer x(half, TopAbs_FACE); x.More(); x.Next()) faces.push_back(x.Current());
        return section_cut(body, placement, names, half, faces, prefix);
    });
}

SectionResult section_by_prism(const Body& body, const double* placement, const NameTable* names,
                               const std::vector<double>& outline, const double along[3], double reach,
                               const std::string& prefix) {
    return guarded("section by prism", [&] {
        double d[3];
        if (!section_unit(along, d) || !(reach > 0) || !std::isfinite(reach))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's sweep has no length");
        const size_t n = outline.size() / 3;
        if (n < 3 || outline.size() % 3 != 0)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's outline has fewer than three points");
        BRepBuilderAPI_MakePolygon poly;
        for (size_t i = 0; i < n; ++i)
            poly.Add(gp_Pnt(outline[3 * i] - reach * d[0], outline[3 * i + 1] - reach * d[1],
                            outline[3 * i + 2] - reach * d[2]));
        poly.Close();
        if (!poly.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's outline is no polygon");
        BRepBuilderAPI_MakeFace mf(poly.Wire(), Standard_True);
        if (!mf.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's outline makes no face");
        BRepPrimAPI_MakePrism prism(mf.Face(), gp_Vec(2 * reach * d[0], 2 * reach * d[1], 2 * reach * d[2]));
        prism.Build();
        if (!prism.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the section's prism failed");
        // Side faces in the order of the outline's edges.
        std::vector<TopoDS_Shape> faces;
        for (TopExp_Explorer x(poly.Wire(), TopAbs_EDGE); x.More(); x.Next()) {
            const TopTools_ListOfShape& made = prism.Generated(x.Current());
            faces.push_back(made.IsEmpty() ? TopoDS_Shape() : made.First());
        }
        return section_cut(body, placement, names, prism.Shape(), faces, prefix);
    });
}

}  // namespace KN
