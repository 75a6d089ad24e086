// Bodies split by a plane, a face or another body.
#include "host/kernel/split.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Compound.hxx>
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

// The body's splitter by the tool (the engine's builder, done).
std::unique_ptr<BRepAlgoAPI_BuilderAlgo> split_op(const Body& body, const SplitTool& tool) {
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
    auto op = engine_boolean(engine_split, args, tools);
    if (!engine_boolean_done(*op) || op->HasErrors())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the body cannot be split");
    return op;
}

}  // namespace

Result split(const Body& body, const SplitTool& tool, const Options& options) {
    (void)options;
    return guarded("split", [&] {
        const auto op = split_op(body, tool);
        BRepAlgoAPI_BuilderAlgo& splitter = *op;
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

Result trim(const Body& body, const SplitTool& tool, bool keep_along_normal, const Options& options) {
    (void)options;
    return guarded("trim", [&] {
        const double n = std::sqrt(tool.normal[0] * tool.normal[0] + tool.normal[1] * tool.normal[1] +
                                   tool.normal[2] * tool.normal[2]);
        if (!(n > 0) || !std::isfinite(n)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a side without a normal");
        const auto op = split_op(body, tool);
        BRepAlgoAPI_BuilderAlgo& splitter = *op;
        std::vector<TopoDS_Shape> kept;
        for (TopExp_Explorer x(splitter.Shape(), TopAbs_SOLID); x.More(); x.Next()) {
            GProp_GProps props;
            BRepGProp::VolumeProperties(x.Current(), props);
            const gp_Pnt c = props.CentreOfMass();
            const double side = (c.X() - tool.origin[0]) * tool.normal[0] + (c.Y() - tool.origin[1]) * tool.normal[1] +
                                (c.Z() - tool.origin[2]) * tool.normal[2];
            if ((side > 0) == keep_along_normal) kept.push_back(x.Current());
        }
        if (kept.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the trim would leave nothing");
        Result r;
        for (const TopoDS_Shape& s : kept) r.bodies.push_back(engine_body(s));
        if (kept.size() == 1) {
            r.body = r.bodies.front();
        } else {
            TopoDS_Compound all;
            BRep_Builder b;
            b.MakeCompound(all);
            for (const TopoDS_Shape& s : kept) b.Add(all, s);
            r.body = engine_body(all);
        }
        r.inputs = {history_of(splitter, body, r.body)};
        // What the body's history does not explain is where the tool cut.
        r.labels.assign(size_t(face_count(r.body)), std::string("cut"));
        return r;
    });
}

}  // namespace KN
