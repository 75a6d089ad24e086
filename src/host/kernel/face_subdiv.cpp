// Faces of different bodies that touch, and their subdivision.
#include "host/kernel/face_subdiv.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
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
        TopTools_ListOfShape args, cutters;
        args.Append(engine_shape(body));
        for (const Body& t : tools) cutters.Append(engine_shape(t));
        EngineBooleanOptions eo;
        eo.fuzzy = tolerance;
        const auto split_op = engine_boolean(engine_split, args, cutters, eo);
        BRepAlgoAPI_BuilderAlgo& splitter = *split_op;
        if (!engine_boolean_done(splitter) || splitter.HasErrors())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the faces cannot be split");
        TopoDS_Shape solid;
        int solids = 0;
        for (TopExp_Explorer x(splitter.Shape(), TopAbs_SOLID); x.More(); x.Next()) {
            ++solids;
            solid = x.Current();
        }
        if (solids != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the tools cut the solid into %d", solids);
        Result r;
        r.body = engine_body(solid);
        r.bodies = {r.body};
        r.inputs.push_back(history_of(splitter, body, r.body));
        return r;
    });
}

}  // namespace KN
