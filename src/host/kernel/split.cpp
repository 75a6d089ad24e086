// Bodies split by a plane, a face or another body.
#include "host/kernel/split.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// A face of the plane larger than the body's box wherever the plane meets it.
TopoDS_Shape split_plane_face(const TopoDS_Shape& shape, const SplitTool& tool) {
    const double n = std::sqrt(tool.normal[0] * tool.normal[0] + tool.normal[1] * tool.normal[1] +
                               tool.normal[2] * tool.normal[2]);
    if (!(n > 0) || !std::isfinite(n)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a plane without a normal");
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const gp_Pnt o(tool.origin[0], tool.origin[1], tool.origin[2]);
    const double reach = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1)) + gp_Pnt((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2).Distance(o) + 1;
    const gp_Pln pln(o, gp_Dir(tool.normal[0] / n, tool.normal[1] / n, tool.normal[2] / n));
    BRepBuilderAPI_MakeFace face(pln, -reach, reach, -reach, reach);
    if (!face.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no face of the cutting plane");
    return face.Face();
}

}  // namespace

Result split(const Body& body, const SplitTool& tool, const Options& options) {
    (void)options;
    return guarded("split", [&] {
        if (body.IsNull() || body.Kind() != body_solid)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "only solids are split");
        const TopoDS_Shape& shape = engine_shape(body);
        TopoDS_Shape cutter;
        switch (tool.kind) {
            case SplitTool::plane: cutter = split_plane_face(shape, tool); break;
            case SplitTool::face: {
                const int faces = tool.topology.IsNull() ? 0 : face_count(tool.topology);
                if (tool.face_index < 0 || tool.face_index >= faces)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", tool.face_index, faces);
                cutter = engine_face(tool.topology, tool.face_index);
                break;
            }
            case SplitTool::body:
                if (tool.tool.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no body to split by");
                cutter = engine_shape(tool.tool);
                break;
        }
        TopTools_ListOfShape args, tools;
        args.Append(shape);
        tools.Append(cutter);
        const auto split_op = engine_boolean(engine_split, args, tools);
        BRepAlgoAPI_BuilderAlgo& splitter = *split_op;
        if (!engine_boolean_done(splitter) || splitter.HasErrors())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the body cannot be split");
        Result r;
        for (TopExp_Explorer x(splitter.Shape(), TopAbs_SOLID); x.More(); x.Next()) r.bodies.push_back(engine_body(x.Current()));
        if (r.bodies.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the split left no solid");
        // The whole output (the one piece when the tool does not cut), with
        // the body's history: a feature's faces carry their names through it.
        r.body = r.bodies.size() == 1 ? r.bodies.front() : engine_body(splitter.Shape());
        r.inputs = {history_of(splitter, body, r.body)};
        return r;
    });
}

}  // namespace KN
