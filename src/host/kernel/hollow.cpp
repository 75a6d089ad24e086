// Hollowing, reversing and bounding whole bodies (see hollow.h).
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepOffset_Mode.hxx>
#include <BRep_Builder.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <GeomAbs_JoinType.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>

#include <cmath>
#include <set>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/hollow.h"
#include "host/kernel/topology.h"

namespace KN {

Result hollow(const Body& body, const std::vector<int>& open, double thickness, bool outward, const Options&) {
    return guarded("hollow", [&] {
        if (body.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no solid to hollow");
        if (open.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no face to open");
        if (!(thickness > KN_distance_tolerance) || !std::isfinite(thickness))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a wall of %g", thickness);
        const Topology t = topology(body);
        TopTools_ListOfShape faces;
        for (int i : open) faces.Append(engine_face(t, i));
        BRepOffsetAPI_MakeThickSolid thick;
        thick.MakeThickSolidByJoin(engine_shape(body), faces, outward ? thickness : -thickness, 1e-6,
                                   BRepOffset_Skin, Standard_False, Standard_False, GeomAbs_Intersection);
        if (!thick.IsDone() || thick.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the solid cannot be hollowed");
        Result r;
        r.body = engine_body(thick.Shape());
        if (r.body.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the hollow is no solid");
        r.bodies = {r.body};
        r.inputs.push_back(history_of(thick, body, r.body));
        return r;
    });
}

namespace {

void hollow_need_wall(double thickness) {
    if (!(thickness > KN_distance_tolerance) || !std::isfinite(thickness))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a wall of %g", thickness);
}

}  // namespace

Result hollow_variable(const Body& body, const std::vector<int>& open, double thickness,
                       const std::vector<HollowFaceWall>& own, const Options&) {
    return guarded("hollow", [&] {
        if (body.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no solid to hollow");
        hollow_need_wall(thickness);
        const Topology t = topology(body);
        std::set<int> seen;
        for (int i : open)
            if (!seen.insert(i).second) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d twice", i);
        for (const HollowFaceWall& w : own) {
            hollow_need_wall(w.thickness);
            if (!seen.insert(w.face).second)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d twice", w.face);
        }
        const TopoDS_Shape& shape = engine_shape(body);
        // Inward: the engine's offsets are negative inside the solid.
        BRepOffset_MakeOffset make;
        make.Initialize(shape, -thickness, 1e-6, BRepOffset_Skin, Standard_False, Standard_False,
                        GeomAbs_Intersection);
        for (int i : open) make.AddFace(engine_face(t, i));
        for (const HollowFaceWall& w : own) make.SetOffsetOnFace(engine_face(t, w.face), -w.thickness);
        if (open.empty())
            make.MakeOffsetShape();
        else
            make.MakeThickSolid();
        if (!make.IsDone() || make.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the solid cannot be hollowed");
        TopTools_ListOfShape arguments;
        arguments.Append(shape);
        BRepTools_History engine(arguments, make);
        Result r;
        if (!open.empty()) {
            r.body = engine_body(make.Shape());
            r.inputs.push_back(history_of(engine, body, r.body));
        } else {
            // The solid's own shells, then the inner offset's turned round:
            // the outer faces stay as they are, each inner face is made from
            // the face it offsets.
            TopoDS_Solid solid;
            BRep_Builder builder;
            builder.MakeSolid(solid);
            for (TopExp_Explorer e(shape, TopAbs_SHELL); e.More(); e.Next()) builder.Add(solid, e.Current());
            for (TopExp_Explorer e(make.Shape(), TopAbs_SHELL); e.More(); e.Next())
                builder.Add(solid, e.Current().Reversed());
            BRepTools_History made;
            for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
                for (const TopoDS_Shape& g : engine.Modified(e.Current())) made.AddGenerated(e.Current(), g);
                for (const TopoDS_Shape& g : engine.Generated(e.Current())) made.AddGenerated(e.Current(), g);
            }
            r.body = engine_body(solid);
            r.inputs.push_back(history_of(made, body, r.body));
        }
        if (r.body.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the hollow is no solid");
        r.bodies = {r.body};
        return r;
    });
}

Result unchanged(const Body& body) {
    return guarded("unchanged body", [&] {
        Result r;
        r.body = body;
        r.bodies = {r.body};
        r.inputs.push_back(history_of(BRepTools_History(), body, r.body));
        return r;
    });
}

Result reversed(const Body& body) {
    return guarded("reversed body", [&] {
        const TopoDS_Shape& s = engine_shape(body);
        Result r;
        r.body = engine_body(s.Reversed());
        r.bodies = {r.body};
        // The same faces, edges and vertices, each the one it was.
        r.inputs.push_back(history_of(BRepTools_History(), body, r.body));
        return r;
    });
}

Result bounded_to_box(const Body& sheet, const double box[4]) {
    return guarded("bounded sheet", [&] {
        const Topology t = topology(sheet);
        if (sheet.Kind() != body_sheet || face_count(t) != 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no sheet of one face");
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(box[i])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a box not finite");
        if (!(box[1] > box[0]) || !(box[3] > box[2])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an empty box");
        const TopoDS_Face& f = engine_face(t, 0);
        BRepBuilderAPI_MakeFace make(BRep_Tool::Surface(f), box[0], box[1], box[2], box[3], 1e-7);
        if (!make.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no face over the box");
        TopoDS_Face face = make.Face();
        if (f.Orientation() == TopAbs_REVERSED) face.Reverse();
        Result r;
        r.body = engine_body(face);
        r.bodies = {r.body};
        r.inputs.push_back(history_of(make, sheet, r.body));
        return r;
    });
}

}  // namespace KN
