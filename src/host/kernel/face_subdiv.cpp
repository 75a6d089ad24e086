// Faces of different bodies that touch, and their subdivision.
#include "host/kernel/face_subdiv.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepTools_History.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

void face_subdiv_need_tolerance(double tolerance) {
    if (!std::isfinite(tolerance) || tolerance <= 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a tolerance of %g", tolerance);
}

// `body` split by `cutters` (fuzzy by `tolerance`): the one shape of
// `type` in the split (the whole split for TopAbs_SHAPE), with the
// history of the body.
Result face_subdiv_split(const Body& body, const TopTools_ListOfShape& cutters, double tolerance,
                         TopAbs_ShapeEnum type) {
    TopTools_ListOfShape args;
    args.Append(engine_shape(body));
    EngineBooleanOptions eo;
    eo.fuzzy = tolerance;
    const auto split_op = engine_boolean(engine_split, args, cutters, eo);
    BRepAlgoAPI_BuilderAlgo& splitter = *split_op;
    if (!engine_boolean_done(splitter) || splitter.HasErrors())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the faces cannot be split");
    TopoDS_Shape out = splitter.Shape();
    if (type != TopAbs_SHAPE) {
        int found = 0;
        for (TopExp_Explorer x(splitter.Shape(), type); x.More(); x.Next()) {
            ++found;
            out = x.Current();
        }
        if (found != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the split cuts the body into %d", found);
    }
    Result r;
    r.body = engine_body(out);
    r.bodies = {r.body};
    r.inputs.push_back(history_of(splitter, body, r.body));
    return r;
}

}  // namespace

double common_face_area(const Topology& t1, int face_1, const Topology& t2, int face_2, double tolerance) {
    return guarded("common face area", [&] {
        face_subdiv_need_tolerance(tolerance);
        const TopoDS_Face& a = engine_face(t1, face_1);
        const TopoDS_Face& b = engine_face(t2, face_2);
        Bnd_Box ba, bb;
        BRepBndLib::Add(a, ba);
        BRepBndLib::Add(b, bb);
        ba.Enlarge(tolerance);
        if (ba.IsOut(bb)) return 0.0;
        TopTools_ListOfShape args, tools;
        args.Append(a);
        tools.Append(b);
        EngineBooleanOptions eo;
        eo.fuzzy = tolerance;
        const auto common = engine_boolean(engine_common, args, tools, eo);
        if (!engine_boolean_done(*common) || common->HasErrors()) return 0.0;
        double area = 0;
        for (TopExp_Explorer x(common->Shape(), TopAbs_FACE); x.More(); x.Next()) area += engine_area(x.Current());
        // A sliver no wider than the tolerance is a touch along an edge.
        return area > tolerance * std::sqrt(std::max(engine_area(a), engine_area(b))) ? area : 0.0;
    });
}

Result split_faces_by(const Body& body, const std::vector<Body>& tools, double tolerance) {
    return guarded("split faces", [&] {
        face_subdiv_need_tolerance(tolerance);
        if (body.IsNull() || body.Kind() != body_solid)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "only the faces of solids are split");
        if (tools.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "nothing to split the faces by");
        TopTools_ListOfShape cutters;
        for (const Body& t : tools) cutters.Append(engine_shape(t));
        return face_subdiv_split(body, cutters, tolerance, TopAbs_SOLID);
    });
}

Result split_faces_along(const Body& body, const std::vector<std::pair<int, Curve>>& cuts, double tolerance) {
    return guarded("split faces along curves", [&] {
        face_subdiv_need_tolerance(tolerance);
        if (body.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no body to split");
        const TopologyData& d = engine_topology(body);
        TopTools_ListOfShape cutters;
        for (const auto& [face, curve] : cuts) {
            if (face < 0 || face >= d.faces.Extent())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d out of range", face);
            const Handle(Geom_Curve)& g = engine_curve_of(curve);
            BRepBuilderAPI_MakeEdge edge(g, g->FirstParameter(), g->LastParameter());
            if (edge.IsDone()) cutters.Append(edge.Edge());
        }
        if (cutters.IsEmpty()) {
            Result r;
            r.body = body;
            r.bodies = {r.body};
            r.inputs.push_back(history_of(BRepTools_History(), body, r.body));
            return r;
        }
        // The split body: the one shape of the body's own type.
        const TopAbs_ShapeEnum type = d.shape.ShapeType() == TopAbs_COMPOUND ? TopAbs_SHAPE : d.shape.ShapeType();
        return face_subdiv_split(body, cutters, tolerance, type);
    });
}

}  // namespace KN
