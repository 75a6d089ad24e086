// A solid patched by a sheet (patch.h).
#include "host/kernel/patch.h"

#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// A point inside the face's parameter box and the face's normal there (as
// the face is turned in its shape).
void patch_face_point(const TopoDS_Face& face, gp_Pnt* p, gp_Vec* n) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    BRepGProp_Face g(face);
    g.Normal((u0 + u1) / 2, (v0 + v1) / 2, *p, *n);
}

// The sheet's normal at the point nearest to `p` on its face.
bool patch_sheet_normal(const TopoDS_Face& sheet_face, const gp_Pnt& p, gp_Vec* n) {
    Handle(Geom_Surface) s = BRep_Tool::Surface(sheet_face);
    GeomAPI_ProjectPointOnSurf proj(p, s);
    if (!proj.NbPoints()) return false;
    double u, v;
    proj.LowerDistanceParameters(u, v);
    BRepGProp_Face g(sheet_face);
    gp_Pnt q;
    g.Normal(u, v, q, *n);
    return n->Magnitude() > 0;
}

double patch_volume(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props.Mass();
}

}  // namespace

Result patch_body(const Body& target, const Body& sheet, PatchSide side, const double* point, const Options&) {
    return guarded("patch_body", [&] {
        if (target.IsNull() || target.Kind() != body_solid)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "only a solid is patched");
        if (sheet.IsNull() || sheet.Kind() != body_sheet)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a solid is patched by a sheet");
        if (point) engine_need_finite(point, 3, "the patch's point");
        const TopoDS_Shape& shape = engine_shape(target);
        const TopologyData& tool = engine_topology(sheet);
        TopTools_ListOfShape args, tools;
        args.Append(shape);
        tools.Append(engine_shape(sheet));
        const auto op = engine_boolean(engine_split, args, tools);
        BRepAlgoAPI_BuilderAlgo& split = *op;
        if (!engine_boolean_done(split) || split.HasErrors())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the solid cannot be split by the sheet");
        // Each piece's side: a face of the piece on the sheet, whose outward
        // normal runs with the sheet's normal when the piece lies behind it.
        struct Piece {
            TopoDS_Shape solid;
            int side = 0;  // -1 behind, 1 in front, 0 not against the sheet
        };
        std::vector<Piece> pieces;
        for (TopExp_Explorer x(split.Shape(), TopAbs_SOLID); x.More(); x.Next()) {
            Piece piece;
            piece.solid = x.Current();
            for (TopExp_Explorer f(piece.solid, TopAbs_FACE); f.More() && !piece.side; f.Next())
                for (int i = 1; i <= tool.faces.Extent() && !piece.side; ++i) {
                    const TopoDS_Face& sf = TopoDS::Face(tool.faces(i));
                    const TopTools_ListOfShape& images = split.Modified(sf);
                    bool on = images.IsEmpty() ? f.Current().IsSame(sf) : false;
                    for (const TopoDS_Shape& m : images) on = on || f.Current().IsSame(m);
                    if (!on) continue;
                    gp_Pnt p;
                    gp_Vec out, n;
                    patch_face_point(TopoDS::Face(f.Current()), &p, &out);
                    if (patch_sheet_normal(sf, p, &n)) piece.side = out.Dot(n) > 0 ? -1 : 1;
                }
            pieces.push_back(piece);
        }
        int behind = 0, front = 0;
        for (const Piece& p : pieces) behind += p.side < 0, front += p.side > 0;
        if (pieces.size() < 2 || !behind || !front)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheet does not cut the solid across");
        int keep = side == patch_in_front ? 1 : -1;
        if (side == patch_by_point) {
            bool found = false;
            if (point) {
                const gp_Pnt p(point[0], point[1], point[2]);
                for (const Piece& piece : pieces) {
                    BRepClass3d_SolidClassifier where(piece.solid, p, KN_distance_tolerance);
                    if (where.State() != TopAbs_OUT && piece.side) {
                        keep = piece.side;
                        found = true;
                        break;
                    }
                }
            }
            if (!found) {
                double v_behind = 0, v_front = 0;
                for (const Piece& piece : pieces)
                    (piece.side < 0 ? v_behind : v_front) += piece.side ? patch_volume(piece.solid) : 0;
                keep = v_front > v_behind ? 1 : -1;
            }
        }
        std::vector<TopoDS_Shape> kept;
        for (const Piece& p : pieces)
            if (p.side == keep) kept.push_back(p.solid);
        if (kept.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no piece on the side kept");
        TopoDS_Shape whole = kept.front();
        if (kept.size() > 1) {
            BRep_Builder b;
            TopoDS_Compound c;
            b.MakeCompound(c);
            for (const TopoDS_Shape& s : kept) b.Add(c, s);
            whole = c;
        }
        Result r;
        r.body = engine_body(whole);
        for (const TopoDS_Shape& s : kept) r.bodies.push_back(kept.size() == 1 ? r.body : engine_body(s));
        r.inputs = {history_of(split, target, r.body)};
        const TopologyData& out = engine_topology(r.body);
        r.labels.assign(size_t(out.faces.Extent()), std::string());
        for (int i = 1; i <= tool.faces.Extent(); ++i) {
            const std::string label = "patch " + std::to_string(i);
            const TopTools_ListOfShape& images = split.Modified(tool.faces(i));
            if (images.IsEmpty()) {
                if (const int k = out.faces.FindIndex(tool.faces(i))) r.labels[size_t(k - 1)] = label;
            }
            for (const TopoDS_Shape& m : images)
                if (const int k = out.faces.FindIndex(m)) r.labels[size_t(k - 1)] = label;
        }
        r.warnings = engine_warnings(split);
        return r;
    });
}

}  // namespace KN
