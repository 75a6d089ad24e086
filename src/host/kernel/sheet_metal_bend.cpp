// Bends along lines of a flat sheet (sheet_metal.h): the sheet split across
// the line, the moving side turned about the bend axis, the bend region
// revolved from the section at the split between them.
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/sheet_metal.h"

namespace KN {

namespace {

constexpr double kBendTol = 1e-6;
constexpr double kBendPi = 3.14159265358979323846;

[[noreturn]] void bend_raise(int code, const char* what) { ERROR_raise(__FILE__, __LINE__, code, "%s", what); }

bool bend_plane(const TopoDS_Face& f, gp_Pln* pln, gp_Dir* normal) {
    BRepAdaptor_Surface s(f, Standard_False);
    if (s.GetType() != GeomAbs_Plane) return false;
    *pln = s.Plane();
    gp_Dir n = pln->Axis().Direction();
    if (!pln->Direct()) n.Reverse();
    if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
    *normal = n;
    return true;
}

GProp_GProps bend_area(const TopoDS_Shape& f) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(f, props);
    return props;
}

int bend_solid_count(const TopoDS_Shape& s) {
    int n = 0;
    for (TopExp_Explorer x(s, TopAbs_SOLID); x.More(); x.Next()) ++n;
    return n;
}

// The face the line lies on: the largest planar face whose plane holds it.
TopoDS_Face bend_line_face(const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Dir& d, gp_Dir* normal) {
    TopoDS_Face best;
    double best_area = 0;
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face& f = TopoDS::Face(x.Current());
        gp_Pln pln;
        gp_Dir n;
        if (!bend_plane(f, &pln, &n)) continue;
        if (std::abs(n.Dot(gp_Vec(d))) > 1e-9 || pln.Distance(p) > kBendTol) continue;
        const double area = bend_area(f).Mass();
        if (area > best_area) {
            best_area = area;
            best = f;
            *normal = n;
        }
    }
    if (best.IsNull()) bend_raise(KN_ERR_degenerate, "the line lies on no planar face of the sheet");
    return best;
}

// The thickness behind a side face: the nearest planar face facing the
// other way behind it.
double bend_thickness(const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Dir& n) {
    double t = 1e300;
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        gp_Pln pln;
        gp_Dir m;
        if (!bend_plane(TopoDS::Face(x.Current()), &pln, &m) || m.Dot(n) > -1 + 1e-9) continue;
        const double d = gp_Vec(pln.Location(), p).Dot(gp_Vec(n));
        if (d > kBendTol) t = std::min(t, d);
    }
    if (t > 1e299) bend_raise(KN_ERR_degenerate, "the sheet has no thickness behind the line's face");
    return t;
}

// The part of the shape between lo and hi along s (from o), by a common
// with a box larger than the shape across.
std::unique_ptr<BRepAlgoAPI_BuilderAlgo> bend_slab(const TopoDS_Shape& shape, const gp_Pnt& o, const gp_Dir& s, const gp_Dir& n,
               double lo, double hi, double big, const Options& options) {
    const gp_Dir y = n.Crossed(s);
    const gp_Pnt corner = o.Translated(gp_Vec(s) * lo - gp_Vec(y) * big - gp_Vec(n) * big);
    BRepPrimAPI_MakeBox box(gp_Ax2(corner, n, s), hi - lo, 2 * big, 2 * big);
    TopTools_ListOfShape args, tools;
    args.Append(shape);
    tools.Append(box.Shape());
    EngineBooleanOptions eo;
    eo.fuzzy = options.fuzzy;
    auto op = engine_boolean(engine_common, args, tools, eo);
    if (!engine_boolean_done(*op)) bend_raise(KN_ERR_failure, "the sheet could not be split");
    if (bend_solid_count(op->Shape()) == 0) bend_raise(KN_ERR_degenerate, "the line does not cross the sheet");
    return op;
}

// What a shape of an operation's input became in its output.
TopTools_ListOfShape bend_images(const Handle(BRepTools_History)& h, const TopoDS_Shape& s) {
    TopTools_ListOfShape out;
    if (h->IsRemoved(s)) return out;
    const TopTools_ListOfShape& mods = h->Modified(s);
    if (!mods.IsEmpty()) return mods;
    out.Append(s);
    return out;
}

struct BendFold {
    TopoDS_Shape shape;
    Handle(BRepTools_History) history;  // from the input
    std::vector<std::pair<TopoDS_Shape, std::string>> labels;  // the region's faces
    bool warned = false;
};

BendFold bend_fold(const TopoDS_Shape& input, const LineBend& b, double thickness, double k, const Options& options) {
    const gp_Pnt p(b.point[0], b.point[1], b.point[2]);
    const gp_Vec dv(b.direction[0], b.direction[1], b.direction[2]);
    if (dv.Magnitude() < 1e-12) bend_raise(KN_ERR_bad_parameter, "the line has no direction");
    const gp_Dir d(dv);
    gp_Dir n;
    bend_line_face(input, p, d, &n);
    const double t = thickness > 0 ? thickness : bend_thickness(input, p, n);
    gp_Dir s = n.Crossed(d);
    if (b.flip) s.Reverse();
    const double theta = std::abs(b.angle) * kBendPi / 180, r = b.inner_radius;
    const double length = b.developed >= 0 ? b.developed : theta * (r + k * t);
    const double a = b.start, e = b.start + length;
    Bnd_Box box;
    BRepBndLib::Add(input, box);
    const double big = 10 * (std::sqrt(box.SquareExtent()) + std::abs(a) + std::abs(e) + p.Distance(box.CornerMin()) + 1);

    const auto near_ptr = bend_slab(input, p, s, n, -big, a, big, options);
    const auto far_ptr = bend_slab(input, p, s, n, e, big, big, options);
    BRepAlgoAPI_BuilderAlgo &near_op = *near_ptr, &far_op = *far_ptr;

    // The section at the split: the near side's faces in the plane u = a.
    TopoDS_Compound section;
    BRep_Builder builder;
    builder.MakeCompound(section);
    int faces = 0;
    for (TopExp_Explorer x(near_op.Shape(), TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face& f = TopoDS::Face(x.Current());
        gp_Pln pln;
        gp_Dir fn;
        if (!bend_plane(f, &pln, &fn) || fn.Dot(s) < 1 - 1e-9) continue;
        if (std::abs(gp_Vec(p, pln.Location()).Dot(gp_Vec(s)) - a) > kBendTol) continue;
        for (TopExp_Explorer v(f, TopAbs_VERTEX); v.More(); v.Next()) {
            const double h = gp_Vec(p, BRep_Tool::Pnt(TopoDS::Vertex(v.Current()))).Dot(gp_Vec(n));
            if (h > kBendTol || h < -t - kBendTol)
                bend_raise(KN_ERR_degenerate, "the bend crosses more than the flat of the sheet");
        }
        builder.Add(section, f);
        ++faces;
    }
    if (faces == 0) bend_raise(KN_ERR_degenerate, "the line does not cross the sheet");

    // The bend axis, the region revolved about it, the far side moved.
    const bool up = b.angle > 0;
    const gp_Pnt axis_point = p.Translated(gp_Vec(s) * a + gp_Vec(n) * (up ? r : -(t + r)));
    const gp_Dir axis_dir = up ? s.Crossed(n) : n.Crossed(s);
    const gp_Ax1 axis(axis_point, axis_dir);
    BendFold out;
    // A flat bend (unformed) only splits the sheet at the line: no region
    // is turned, the far side stays (moved back by the developed length).
    BRepPrimAPI_MakeRevol revol(section, axis, b.flat ? kBendPi / 2 : theta, Standard_True);
    revol.Build();
    if (!revol.IsDone()) bend_raise(KN_ERR_failure, "the bend region could not be turned");
    gp_Trsf rotation, shift;
    if (!b.flat) rotation.SetRotation(axis, theta);
    shift.SetTranslation(-gp_Vec(s) * length);
    BRepBuilderAPI_Transform move(far_op.Shape(), rotation.Multiplied(shift), Standard_False);

    TopTools_ListOfShape args, tools;
    args.Append(near_op.Shape());
    if (!b.flat) tools.Append(revol.Shape());
    tools.Append(move.Shape());
    EngineBooleanOptions eo;
    eo.fuzzy = options.fuzzy;
    const auto fuse_op = engine_boolean(engine_fuse, args, tools, eo);
    BRepAlgoAPI_BuilderAlgo& fuse = *fuse_op;
    if (!engine_boolean_done(fuse)) bend_raise(KN_ERR_failure, "the bent sheet could not be joined");
    if (bend_solid_count(fuse.Shape()) != 1) bend_raise(KN_ERR_failure, "the bent sheet is not one solid");
    out.shape = fuse.Shape();
    out.warned = fuse.HasWarnings() || near_op.HasWarnings() || far_op.HasWarnings();

    // The history of the input: through either side, the move and the fuse.
    const Handle(BRepTools_History) near_h = near_op.History(), far_h = far_op.History(), fuse_h = fuse.History();
    out.history = new BRepTools_History;
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape subs;
        TopExp::MapShapes(input, type, subs);
        for (int i = 1; i <= subs.Extent(); ++i) {
            const TopoDS_Shape& x = subs(i);
            TopTools_ListOfShape images;
            for (const TopoDS_Shape& m : bend_images(near_h, x)) {
                TopTools_ListOfShape l = bend_images(fuse_h, m);
                images.Append(l);
            }
            for (const TopoDS_Shape& m : bend_images(far_h, x)) {
                TopTools_ListOfShape l = bend_images(fuse_h, move.ModifiedShape(m));
                images.Append(l);
            }
            bool kept = false;
            for (const TopoDS_Shape& m : images) {
                if (m.IsSame(x))
                    kept = true;
                else
                    out.history->AddModified(x, m);
            }
            if (images.IsEmpty() || (!kept && out.history->Modified(x).IsEmpty())) out.history->Remove(x);
        }
    }

    // The region's faces, labelled.
    double w0 = 1e300, w1 = -1e300;
    for (TopExp_Explorer v(section, TopAbs_VERTEX); v.More(); v.Next()) {
        const double w = gp_Vec(p, BRep_Tool::Pnt(TopoDS::Vertex(v.Current()))).Dot(gp_Vec(d));
        w0 = std::min(w0, w);
        w1 = std::max(w1, w);
    }
    for (TopExp_Explorer x(revol.Shape(), TopAbs_FACE); x.More() && !b.flat; x.Next()) {
        const TopoDS_Face& f = TopoDS::Face(x.Current());
        if (f.IsSame(revol.FirstShape()) || f.IsSame(revol.LastShape())) continue;
        BRepAdaptor_Surface surf(f, Standard_False);
        std::string label;
        if (surf.GetType() == GeomAbs_Cylinder)
            label = b.label + (std::abs(surf.Cylinder().Radius() - r) < kBendTol ? " inner" : " outer");
        else
            label = b.label + (gp_Vec(p, bend_area(f).CentreOfMass()).Dot(gp_Vec(d)) < (w0 + w1) / 2 ? " side start"
                                                                                                     : " side end");
        for (const TopoDS_Shape& m : bend_images(fuse_h, f)) out.labels.emplace_back(m, label);
    }
    return out;
}

}  // namespace

double sheet_thickness_at_line(const Body& sheet, const double point[3], const double direction[3]) {
    return guarded("sheet thickness at a line", [&] {
        const gp_Vec dv(direction[0], direction[1], direction[2]);
        if (dv.Magnitude() < 1e-12) bend_raise(KN_ERR_bad_parameter, "the line has no direction");
        const gp_Pnt p(point[0], point[1], point[2]);
        gp_Dir n;
        const TopoDS_Shape& shape = engine_shape(sheet);
        bend_line_face(shape, p, gp_Dir(dv), &n);
        return bend_thickness(shape, p, n);
    });
}

double sheet_thickness_at_face(const Body& sheet, int face) {
    return guarded("sheet thickness at a face", [&] {
        const TopologyData& d = engine_topology(sheet);
        if (face < 0 || face >= d.faces.Extent()) bend_raise(KN_ERR_bad_parameter, "the face is out of range");
        gp_Pln pln;
        gp_Dir n;
        if (!bend_plane(TopoDS::Face(d.faces(face + 1)), &pln, &n)) bend_raise(KN_ERR_degenerate, "the face is not planar");
        return bend_thickness(d.shape, pln.Location(), n);
    });
}

double bend_developed_length(double angle, double inner_radius, double neutral_factor, double thickness) {
    return std::abs(angle) * kBendPi / 180 * (inner_radius + neutral_factor * thickness);
}

Result bend_along_lines(const Body& sheet, const LineBendSpec& spec, const Options& options) {
    return guarded("bend along a line", [&] {
        if (!std::isfinite(spec.thickness) || !std::isfinite(spec.neutral_factor) || spec.thickness < 0 ||
            spec.neutral_factor < 0 || spec.neutral_factor > 1 || spec.bends.empty())
            bend_raise(KN_ERR_bad_parameter, "a thickness, neutral factor or bend count out of its range");
        for (const LineBend& b : spec.bends) {
            for (double v : {b.point[0], b.point[1], b.point[2], b.direction[0], b.direction[1], b.direction[2],
                             b.angle, b.inner_radius, b.start, b.developed})
                if (!std::isfinite(v)) bend_raise(KN_ERR_bad_parameter, "a bend value is not finite");
            if ((b.angle == 0 && !b.flat) || std::abs(b.angle) >= 180 || b.inner_radius <= KN_distance_tolerance)
                bend_raise(KN_ERR_bad_parameter, "a bend angle or radius out of its range");
        }
        const TopoDS_Shape& input = engine_shape(sheet);
        if (bend_solid_count(input) != 1) bend_raise(KN_ERR_degenerate, "the sheet is not one solid");
        TopoDS_Shape shape = input;
        Handle(BRepTools_History) history;
        std::vector<std::pair<TopoDS_Shape, std::string>> labels;
        bool warned = false;
        for (const LineBend& b : spec.bends) {
            BendFold fold = bend_fold(shape, b, spec.thickness, spec.neutral_factor, options);
            std::vector<std::pair<TopoDS_Shape, std::string>> carried;
            for (const auto& [f, label] : labels)
                for (const TopoDS_Shape& m : bend_images(fold.history, f)) carried.emplace_back(m, label);
            carried.insert(carried.end(), fold.labels.begin(), fold.labels.end());
            labels = std::move(carried);
            if (history.IsNull())
                history = fold.history;
            else
                history->Merge(fold.history);
            shape = fold.shape;
            warned = warned || fold.warned;
        }
        Result r;
        r.body = engine_body(shape);
        r.bodies = {r.body};
        r.inputs.push_back(history_of(*history, sheet, r.body));
        const TopologyData& out = engine_topology(r.body);
        r.labels.assign(out.faces.Extent(), "");
        for (const auto& [f, label] : labels)
            if (int k = out.faces.FindIndex(f)) r.labels[k - 1] = label;
        if (warned) r.warnings.push_back(KN_WARN_tolerance);
        return r;
    });
}

}  // namespace KN
