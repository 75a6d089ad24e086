// A sheet trimmed by bounding objects (see trimsheet.h).
#include "host/kernel/trimsheet.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepAlgo_NormalProjection.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepProj_Projection.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

double trimsheet_distance(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepExtrema_DistShapeShape d(a, b);
    return d.IsDone() ? d.Value() : 1e300;
}

TopoDS_Edge trimsheet_edge(const Curve& c) {
    const Range r = ask_range(c);
    BRepBuilderAPI_MakeEdge mk(engine_curve_of(c), r.start, r.end);
    if (!mk.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a bounding curve makes no edge");
    return mk.Edge();
}

void trimsheet_add(TopoDS_Compound& tools, BRep_Builder& b, const TopoDS_Shape& s) {
    for (TopExp_Explorer e(s, TopAbs_EDGE); e.More(); e.Next()) b.Add(tools, e.Current());
}

// The ends of the bounding edges that meet no other bound and lie off the
// sheet's boundary: where the bounds leave a gap.
std::vector<double> trimsheet_gaps(const TopoDS_Shape& sheet, const TopoDS_Compound& curves, double tol) {
    std::vector<double> out;
    TopTools_IndexedDataMapOfShapeListOfShape ends;
    TopExp::MapShapesAndAncestors(curves, TopAbs_VERTEX, TopAbs_EDGE, ends);
    ShapeAnalysis_FreeBounds free(sheet, tol);
    const TopoDS_Shape boundary = free.GetClosedWires();
    std::vector<gp_Pnt> points;
    for (int i = 1; i <= ends.Extent(); ++i) points.push_back(BRep_Tool::Pnt(TopoDS::Vertex(ends.FindKey(i))));
    for (size_t i = 0; i < points.size(); ++i) {
        int meeting = 0;
        for (size_t j = 0; j < points.size(); ++j) meeting += points[i].Distance(points[j]) <= tol;
        if (meeting > 1 || ends.FindFromIndex(int(i) + 1).Extent() > 1) continue;
        const TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(points[i]);
        if (!boundary.IsNull() && trimsheet_distance(v, boundary) <= tol) continue;
        out.insert(out.end(), {points[i].X(), points[i].Y(), points[i].Z()});
    }
    return out;
}

}  // namespace

TrimSheetResult trim_sheet(const Body& sheet, const TrimSheetInput& in) {
    return guarded("trim sheet", [&] {
        if (in.points.empty() || in.points.size() % 3 || !(in.tolerance > 0))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "region points or tolerance");
        const TopoDS_Shape& shape = engine_shape(sheet);
        const TopologyData& d = engine_topology(sheet);
        const double tol = std::max(in.tolerance, Precision::Confusion());
        BRep_Builder b;
        TopoDS_Compound curves, tools;
        b.MakeCompound(curves);
        b.MakeCompound(tools);
        // Curves: projected onto the sheet.
        if (!in.along_normal.empty()) {
            BRepAlgo_NormalProjection proj(shape);
            proj.SetParams(tol, tol, GeomAbs_C2, 14, 16);
            for (const Curve& c : in.along_normal) proj.Add(trimsheet_edge(c));
            proj.Build();
            if (proj.IsDone()) trimsheet_add(curves, b, proj.Projection());
        }
        const gp_Vec dir(in.vector[0], in.vector[1], in.vector[2]);
        for (const Curve& c : in.along_vector) {
            if (dir.Magnitude() <= 1e-10) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no projection vector");
            BRepProj_Projection proj(trimsheet_edge(c), shape, gp_Dir(dir));
            if (proj.IsDone()) trimsheet_add(curves, b, proj.Shape());
        }
        b.Add(tools, curves);
        for (const Entity& f : in.faces) b.Add(tools, engine_face(f.topology, f.index));
        if (!in.planes.empty()) {
            Bnd_Box box;
            BRepBndLib::Add(shape, box);
            const double size = 10 * std::sqrt(box.SquareExtent()) + 1;
            for (const TrimSheetPlane& p : in.planes) {
                const gp_Vec n(p.normal[0], p.normal[1], p.normal[2]);
                if (n.Magnitude() <= 1e-10) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a plane without normal");
                const gp_Pln pln(gp_Pnt(p.origin[0], p.origin[1], p.origin[2]), gp_Dir(n));
                b.Add(tools, BRepBuilderAPI_MakeFace(pln, -size, size, -size, size).Face());
            }
        }
        TopTools_ListOfShape args, tool_list;
        args.Append(shape);
        tool_list.Append(tools);
        EngineBooleanOptions eo;
        eo.fuzzy = tol;
        const auto split_op = engine_boolean(engine_split, args, tool_list, eo);
        BRepAlgoAPI_BuilderAlgo& split = *split_op;
        if (!engine_boolean_done(split)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the bounds do not cut the sheet");
        // The pieces and the faces of the sheet they come from.
        struct Piece {
            TopoDS_Face face;
            int origin;
            bool chosen = false;
        };
        std::vector<Piece> pieces;
        for (int i = 1; i <= d.faces.Extent(); ++i) {
            const TopTools_ListOfShape& made = split.Modified(d.faces(i));
            if (made.IsEmpty()) {
                if (!split.IsDeleted(d.faces(i))) pieces.push_back({TopoDS::Face(d.faces(i)), i - 1});
                continue;
            }
            for (const TopoDS_Shape& s : made) pieces.push_back({TopoDS::Face(s), i - 1});
        }
        TrimSheetResult r;
        if (int(pieces.size()) <= d.faces.Extent()) {
            r.status = trim_sheet_open_bounds;
            r.gaps = trimsheet_gaps(shape, curves, tol);
            return r;
        }
        for (size_t k = 0; k < in.points.size(); k += 3) {
            const TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(gp_Pnt(in.points[k], in.points[k + 1], in.points[k + 2]));
            Piece* nearest = nullptr;
            double best = tol;
            for (Piece& p : pieces) {
                const double dist = trimsheet_distance(v, p.face);
                if (dist <= best) best = dist, nearest = &p;
            }
            if (!nearest) {
                r.status = trim_sheet_point_off;
                return r;
            }
            nearest->chosen = true;
        }
        std::vector<const Piece*> kept;
        for (const Piece& p : pieces)
            if (p.chosen == (in.region_option == 0)) kept.push_back(&p);
        if (kept.empty()) {
            r.status = trim_sheet_nothing_left;
            return r;
        }
        TopoDS_Shape result;
        BRepBuilderAPI_Sewing sew(tol);
        if (kept.size() == 1) {
            result = kept[0]->face;
        } else {
            for (const Piece* p : kept) sew.Add(p->face);
            sew.Perform();
            result = sew.SewedShape();
        }
        r.body = engine_body(result);
        const TopologyData& out = engine_topology(r.body);
        r.origins.assign(size_t(out.faces.Extent()), -1);
        for (const Piece* p : kept) {
            const TopoDS_Shape s = kept.size() > 1 && sew.IsModified(p->face) ? sew.Modified(p->face) : p->face;
            const int j = out.faces.FindIndex(s) - 1;
            if (j < 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a kept region was lost sewing");
            r.origins[size_t(j)] = p->origin;
        }
        return r;
    });
}

}  // namespace KN
