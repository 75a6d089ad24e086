// Hollowing, reversing and bounding whole bodies (see hollow.h).
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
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
#include "host/kernel/isolated.h"
#include "host/kernel/topology.h"

namespace KN {

namespace {

// A hollow is no result unless it is a valid solid, the right way out, with
// a volume above zero; a wall inside the solid leaves less than the solid.
Body hollow_checked(const TopoDS_Shape& made, const Body& solid, bool inside) {
    Body b = engine_body(made);
    if (b.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the hollow is no solid");
    if (!engine_valid(made) || engine_inside_out(made))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the hollow is no valid solid");
    GProp_GProps before, after;
    BRepGProp::VolumeProperties(engine_shape(solid), before);
    BRepGProp::VolumeProperties(made, after);
    if (!(after.Mass() > 0) || (inside && !(after.Mass() < before.Mass())))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the hollow's volume %g against the solid's %g", after.Mass(),
                    before.Mass());
    return b;
}

// The hollow's numbers: the wall, 1 outward, then the faces opened.
Result hollow_here(const Body& body, const std::vector<double>& n, const std::vector<std::string>&, const Options&) {
    return guarded("hollow", [&] {
        if (n.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a hollow without its wall");
        const double thickness = n[0];
        const bool outward = n[1] != 0;
        const std::vector<int> open(n.begin() + 2, n.end());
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
        r.body = hollow_checked(thick.Shape(), body, !outward);
        r.bodies = {r.body};
        r.inputs.push_back(history_of(thick, body, r.body));
        return r;
    });
}

void hollow_need_wall(double thickness) {
    if (!(thickness > KN_distance_tolerance) || !std::isfinite(thickness))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a wall of %g", thickness);
}

// The variable hollow's numbers: the wall, the count of faces opened, those
// faces, then each face with a wall of its own and that wall.
Result hollow_variable_here(const Body& body, const std::vector<double>& n, const std::vector<std::string>&,
                            const Options&) {
    return guarded("hollow", [&] {
        if (n.size() < 2 || n[1] < 0 || n[1] > double(n.size() - 2) || (n.size() - 2 - size_t(n[1])) % 2 != 0)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a hollow's numbers do not fit");
        const double thickness = n[0];
        const std::vector<int> open(n.begin() + 2, n.begin() + 2 + size_t(n[1]));
        std::vector<HollowFaceWall> own;
        for (size_t i = 2 + size_t(n[1]); i + 1 < n.size(); i += 2) own.push_back({int(n[i]), n[i + 1]});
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
            r.body = hollow_checked(make.Shape(), body, true);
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
            r.body = hollow_checked(solid, body, true);
            r.inputs.push_back(history_of(made, body, r.body));
        }
        r.bodies = {r.body};
        return r;
    });
}

const char kHollowOp[] = "hollow", kHollowVariableOp[] = "variable hollow";
[[maybe_unused]] const bool hollow_ops_registered =
    register_isolated_op(kHollowOp, hollow_here) && register_isolated_op(kHollowVariableOp, hollow_variable_here);

}  // namespace

// The engine's offset behind both hollows crashes on some valid solids: it
// runs in a worker.
Result hollow(const Body& body, const std::vector<int>& open, double thickness, bool outward, const Options& options) {
    return guarded("hollow", [&] {
        std::vector<double> n = {thickness, outward ? 1.0 : 0.0};
        n.insert(n.end(), open.begin(), open.end());
        return run_isolated(kHollowOp, body, n, options, KN_ERR_failure);
    });
}

Result hollow_variable(const Body& body, const std::vector<int>& open, double thickness,
                       const std::vector<HollowFaceWall>& own, const Options& options) {
    return guarded("hollow", [&] {
        std::vector<double> n = {thickness, double(open.size())};
        n.insert(n.end(), open.begin(), open.end());
        for (const HollowFaceWall& w : own) {
            n.push_back(w.face);
            n.push_back(w.thickness);
        }
        return run_isolated(kHollowVariableOp, body, n, options, KN_ERR_failure);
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
