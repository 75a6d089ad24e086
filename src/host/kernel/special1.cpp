// Scaling bodies and rough offsets (special1.h): the engine's transforms
// (BRepBuilderAPI_Transform, BRepBuilderAPI_GTransform), its offsets
// (BRepOffsetAPI_MakeOffsetShape) and the approximation of surfaces
// (GeomConvert_ApproxSurface) through a modification of the shape.
#include "host/kernel/special1.h"
#include "host/kernel/defeature.h"

#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepFeat_SplitShape.hxx>
#include <TopExp.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modification.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Mat.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/isolated.h"

namespace KN {
namespace {

// Whether the linear part of m is a uniform scale with a rotation: its
// columns orthogonal and of one length.
bool special1_similarity(const double m[12]) {
    const double c[3][3] = {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}, {m[2], m[6], m[10]}};
    auto dot = [&](int a, int b) { return c[a][0] * c[b][0] + c[a][1] * c[b][1] + c[a][2] * c[b][2]; };
    const double s = dot(0, 0);
    const double eps = 1e-12 * std::max(1.0, s);
    return std::fabs(dot(1, 1) - s) <= eps && std::fabs(dot(2, 2) - s) <= eps && std::fabs(dot(0, 1)) <= eps &&
           std::fabs(dot(0, 2)) <= eps && std::fabs(dot(1, 2)) <= eps;
}

// Every curved surface of a shape replaced by its B-spline approximation
// within a tolerance, over the face's parameter box (so that the edges'
// curves on the face keep their parameters).
class Special1Approx : public BRepTools_Modification {
public:
    explicit Special1Approx(double tolerance) : tolerance_(tolerance) {}

    Standard_Boolean NewSurface(const TopoDS_Face& F, Handle(Geom_Surface)& S, TopLoc_Location& L, Standard_Real& Tol,
                                Standard_Boolean& RevWires, Standard_Boolean& RevFace) override {
        RevWires = RevFace = Standard_False;
        Handle(Geom_Surface) s = BRep_Tool::Surface(F, L);
        if (s.IsNull() || GeomAdaptor_Surface(s).GetType() == GeomAbs_Plane) return Standard_False;
        double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
        BRepTools::UVBounds(F, u1, u2, v1, v2);
        if (!(u2 > u1) || !(v2 > v1)) return Standard_False;
        Handle(Geom_Surface) box = new Geom_RectangularTrimmedSurface(s, u1, u2, v1, v2);
        GeomConvert_ApproxSurface approx(box, tolerance_, GeomAbs_C1, GeomAbs_C1, 9, 9, 200, 0);
        if (!approx.HasResult() || approx.MaxError() > tolerance_) return Standard_False;
        S = approx.Surface();
        Tol = std::max(BRep_Tool::Tolerance(F), approx.MaxError());
        changed_.Add(F);
        return Standard_True;
    }
    Standard_Boolean NewCurve(const TopoDS_Edge&, Handle(Geom_Curve)&, TopLoc_Location&, Standard_Real&) override {
        return Standard_False;
    }
    Standard_Boolean NewPoint(const TopoDS_Vertex&, gp_Pnt&, Standard_Real&) override { return Standard_False; }
    Standard_Boolean NewCurve2d(const TopoDS_Edge& E, const TopoDS_Face& F, const TopoDS_Edge&, const TopoDS_Face&,
                                Handle(Geom2d_Curve)& C, Standard_Real& Tol) override {
        if (!changed_.Contains(F)) return Standard_False;
        double first = 0, last = 0;
        C = BRep_Tool::CurveOnSurface(E, F, first, last);
        if (C.IsNull()) return Standard_False;
        Tol = std::max(BRep_Tool::Tolerance(E), tolerance_);
        return Standard_True;
    }
    Standard_Boolean NewParameter(const TopoDS_Vertex&, const TopoDS_Edge&, Standard_Real&, Standard_Real&) override {
        return Standard_False;
    }
    GeomAbs_Shape Continuity(const TopoDS_Edge& E, const TopoDS_Face& F1, const TopoDS_Face& F2, const TopoDS_Edge&,
                             const TopoDS_Face&, const TopoDS_Face&) override {
        return BRep_Tool::Continuity(E, F1, F2);
    }

private:
    double tolerance_;
    TopTools_MapOfShape changed_;
};

}  // namespace

Result scaled(const Body& body, const double m[12], const Options&) {
    return guarded("scale body", [&] {
        engine_need_finite(m, 12, "scale map");
        const TopoDS_Shape& s = engine_shape(body);
        const gp_Mat lin(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
        const double det = lin.Determinant();
        if (!(det > 1e-12)) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a scale of determinant %g", det);
        Result r;
        if (special1_similarity(m)) {
            gp_Trsf t;
            t.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
            BRepBuilderAPI_Transform op(s, t, Standard_True);
            r.body = engine_body(op.Shape());
            r.inputs.push_back(history_of(op, body, r.body));
        } else {
            gp_GTrsf g;
            g.SetVectorialPart(lin);
            g.SetTranslationPart(gp_XYZ(m[3], m[7], m[11]));
            BRepBuilderAPI_GTransform op(s, g, Standard_True);
            if (!op.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the body cannot be scaled");
            r.body = engine_body(op.Shape());
            r.inputs.push_back(history_of(op, body, r.body));
        }
        r.bodies = {r.body};
        return r;
    });
}

void scale_uniform_map(const double centre[3], double factor, double m[12]) {
    std::fill(m, m + 12, 0.0);
    for (int i = 0; i < 3; ++i) {
        m[4 * i + i] = factor;
        m[4 * i + 3] = centre[i] * (1 - factor);
    }
}

void scale_axial_map(const double point[3], const double direction[3], double axial, double radial, double m[12]) {
    double d[3] = {direction[0], direction[1], direction[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(len > 1e-12)) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a scale axis of no length");
    for (double& v : d) v /= len;
    // radial I + (axial - radial) d d^T about the point.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[4 * i + j] = (i == j ? radial : 0.0) + (axial - radial) * d[i] * d[j];
        m[4 * i + 3] = point[i];
        for (int j = 0; j < 3; ++j) m[4 * i + 3] -= m[4 * i + j] * point[j];
    }
}

void scale_frame_map(const double origin[3], const double rows[9], const double factors[3], double m[12]) {
    // R^T diag(factors) R about the origin, R's rows the frame's axes.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double v = 0;
            for (int k = 0; k < 3; ++k) v += rows[3 * k + i] * factors[k] * rows[3 * k + j];
            m[4 * i + j] = v;
        }
        m[4 * i + 3] = origin[i];
        for (int j = 0; j < 3; ++j) m[4 * i + 3] -= m[4 * i + j] * origin[j];
    }
}

namespace {

// A rough offset is no result unless it is valid and has faces: a solid's
// the right way out, with a volume above zero that grew with an offset out
// and fell with one in, its box around the solid's (out) or within it (in).
void rough_offset_check(const TopoDS_Shape& made, const Body& source, double distance) {
    if (made.IsNull() || !TopExp_Explorer(made, TopAbs_FACE).More())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset by %g leaves nothing", distance);
    if (!engine_valid(made)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset by %g is not valid", distance);
    if (source.Kind() != body_solid) return;
    if (kind_of(made) != body_solid || engine_inside_out(made))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset by %g is no solid the right way out", distance);
    const double before = engine_volume(engine_shape(source)), after = engine_volume(made);
    const Bnd_Box was = engine_box(engine_shape(source)), now = engine_box(made);
    const double slack = std::max(10 * KN_distance_tolerance, 1e-7 * std::sqrt(was.SquareExtent()));
    const bool out = distance > 0;
    if (!(after > 0) || (out ? !(after > before) : !(after < before)) ||
        !engine_box_within(out ? was : now, out ? now : was, slack))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset by %g has volume %g against the solid's %g",
                    distance, after, before);
}

// In the worker: the rough offset of one body (a solid whole, a sheet face
// by face), its curved faces approximated.  Numbers: the distance and the
// approximation tolerance; texts: the name of each face of the body.
Result rough_offset_here(const Body& body, const std::vector<double>& n, const std::vector<std::string>& names,
                         const Options&) {
    return guarded("rough offset", [&] {
        if (n.size() != 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a rough offset's numbers do not fit");
        const double distance = n[0], tolerance = n[1];
        const TopoDS_Shape& source = engine_shape(body);
        const TopologyData& d = engine_topology(body);
        if (names.size() != size_t(d.faces.Extent()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu names for %d faces", names.size(),
                        d.faces.Extent());
        BRepOffsetAPI_MakeOffsetShape off;
        if (body.Kind() == body_solid)
            off.PerformByJoin(source, distance, Precision::Confusion());
        else
            off.PerformBySimple(source, distance);
        // The engine may call an offset done and give no shape.
        if (!off.IsDone() || off.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the engine cannot offset by %g", distance);
        // The offset of a solid may come as its closed shell: the solid of it.
        TopoDS_Shape made = off.Shape();
        if (body.Kind() == body_solid) {
            made = engine_offset_solid(made);
            if (made.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset by %g is no solid", distance);
        }
        Handle(Special1Approx) approx = new Special1Approx(tolerance);
        BRepTools_Modifier mod(made, approx);
        if (!mod.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset cannot be approximated");
        const TopoDS_Shape shape = mod.ModifiedShape(made);
        // The edges keep their curves in the faces' parameters while the
        // surfaces moved within the tolerance: their curves are brought to
        // one parameter again (the edges' tolerances grown to what they
        // miss by), else the checks refuse every curved offset.
        BRepLib::SameParameter(shape, tolerance, Standard_True);
        rough_offset_check(shape, body, distance);
        Result r;
        r.body = engine_body(shape);
        r.bodies = {r.body};
        // The label of each offset face, from the offset's history: the
        // name of the face it was made from.
        const TopologyData& out = engine_topology(r.body);
        r.labels.assign(size_t(out.faces.Extent()), "");
        auto label = [&](const TopoDS_Shape& face, const std::string& name) {
            TopoDS_Shape now = face;
            try {
                now = mod.ModifiedShape(face);
            } catch (const Standard_Failure&) {
            }
            if (const int i = out.faces.FindIndex(now)) r.labels[size_t(i - 1)] = "offset(" + name + ")";
        };
        for (int i = 1; i <= d.faces.Extent(); ++i) {
            for (const TopoDS_Shape& m : off.Modified(d.faces(i))) label(m, names[size_t(i - 1)]);
            for (const TopoDS_Shape& m : off.Generated(d.faces(i))) label(m, names[size_t(i - 1)]);
        }
        // Faces the engine reports made from no input face (the joins of
        // a solid's offset) by the faces around them; one with no labelled
        // neighbour "offset".
        label_by_neighbours(r.body, &r.labels);
        for (std::string& l : r.labels)
            if (l.empty()) l = "offset";
        return r;
    });
}

const char kRoughOffsetOp[] = "rough offset";
[[maybe_unused]] const bool rough_offset_registered = register_isolated_op(kRoughOffsetOp, rough_offset_here);

}  // namespace

// The engine's offset of a whole solid crashes on some valid solids, and
// may call an offset done with no shape: each entity's offset runs in the
// worker, which checks it.
Result rough_offset(const std::vector<RoughOffsetEntity>& entities, double distance, double tolerance) {
    return guarded("rough offset", [&] {
        engine_need_finite(&distance, 1, "offset distance");
        if (entities.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a rough offset of nothing");
        if (!std::isfinite(tolerance) || tolerance <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an approximation tolerance of %g", tolerance);
        std::vector<Result> pieces;
        for (size_t k = 0; k < entities.size(); ++k) {
            const RoughOffsetEntity& e = entities[k];
            // A face is offset as a sheet of its own.
            const Body source = e.face >= 0 ? engine_body(engine_face(e.topology, e.face)) : e.body;
            const int faces = engine_topology(source).faces.Extent();
            std::vector<std::string> names;
            for (int i = 0; i < faces; ++i)
                names.push_back(size_t(i) < e.face_names.size()
                                    ? e.face_names[size_t(i)]
                                    : std::to_string(k + 1) + "." + std::to_string(i + 1));
            pieces.push_back(run_isolated(kRoughOffsetOp, source, {distance, tolerance}, {}, KN_ERR_failure, names));
        }
        if (pieces.size() == 1) return pieces.front();
        // The pieces in one body, each face with its piece's label.
        BRep_Builder b;
        TopoDS_Compound all;
        b.MakeCompound(all);
        for (const Result& p : pieces) b.Add(all, engine_shape(p.body));
        Result r;
        r.body = engine_body(all);
        r.bodies = {r.body};
        const TopologyData& d = engine_topology(r.body);
        r.labels.assign(size_t(d.faces.Extent()), "offset");
        for (const Result& p : pieces) {
            const TopologyData& pd = engine_topology(p.body);
            for (int i = 1; i <= pd.faces.Extent(); ++i)
                if (const int at = d.faces.FindIndex(pd.faces(i))) r.labels[size_t(at - 1)] = p.labels[size_t(i - 1)];
        }
        return r;
    });
}

namespace {
void special1_need_faces(const TopologyData& d, const std::vector<int>& faces) {
    if (faces.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no face");
    for (int i : faces)
        if (i < 0 || i >= d.faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", i, d.faces.Extent());
}
}  // namespace

Result remove_faces(const Body& body, const std::vector<int>& faces) {
    return guarded("remove faces", [&] {
        const TopologyData& d = engine_topology(body);
        special1_need_faces(d, faces);
        if (body.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "faces of a solid only");
        // Holes, pockets and bosses inside a face close in that face's
        // surface at once; other gaps are the engine's to close.
        Result closed;
        if (remove_faces_closing_loops(body, faces, &closed)) return closed;
        BRepAlgoAPI_Defeaturing op;
        op.SetShape(d.shape);
        for (int i : faces) op.AddFaceToRemove(d.faces(i + 1));
        op.SetRunParallel(Standard_False);
        op.SetToFillHistory(Standard_True);
        op.Build();
        if (!op.IsDone() || op.HasErrors() || op.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the faces cannot be removed");
        Result r;
        r.body = engine_body(op.Shape());
        r.bodies = {r.body};
        r.inputs.push_back(history_of(*op.History(), body, r.body));
        return r;
    });
}

Result imprint_plane(const Body& body, const std::vector<int>& faces, const double origin[3], const double normal[3],
                     std::vector<int>* new_edges) {
    return guarded("imprint plane", [&] {
        engine_need_finite(origin, 3, "plane origin");
        engine_need_finite(normal, 3, "plane normal");
        const gp_Vec n(normal[0], normal[1], normal[2]);
        if (n.Magnitude() < 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a plane normal of no length");
        const gp_Pln plane(gp_Pnt(origin[0], origin[1], origin[2]), gp_Dir(n));
        const TopologyData& d = engine_topology(body);
        special1_need_faces(d, faces);
        // One section of the whole body, so that the pieces of neighbouring
        // faces share their ends; each piece goes into the face it lies on.
        EngineBooleanOptions eo;
        eo.approximate = true;
        eo.curves_on_1 = true;
        const auto sec_op = engine_boolean(engine_section, d.shape, BRepBuilderAPI_MakeFace(plane).Shape(), eo);
        // Its edges' faces on the body, read as a section's.
        BRepAlgoAPI_Section& sec = static_cast<BRepAlgoAPI_Section&>(*sec_op);
        if (!engine_boolean_done(sec)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the plane cannot be cut with the body");
        TopTools_MapOfShape chosen;
        for (int i : faces) chosen.Add(d.faces(i + 1));
        BRepFeat_SplitShape split(d.shape);
        int added = 0;
        for (TopExp_Explorer x(sec.Shape(), TopAbs_EDGE); x.More(); x.Next()) {
            TopoDS_Shape face;
            if (!sec.HasAncestorFaceOn1(x.Current(), face) || !chosen.Contains(face)) continue;
            // An edge of the body in the plane splits nothing.
            if (d.edges.Contains(x.Current())) continue;
            split.Add(TopoDS::Edge(x.Current()), TopoDS::Face(face));
            ++added;
        }
        if (added == 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the plane meets none of the faces");
        split.Build();
        if (!split.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the faces cannot be split");
        Result r;
        r.body = engine_body(split.Shape());
        r.bodies = {r.body};
        r.inputs.push_back(history_of(split, body, r.body));
        if (new_edges) {
            // The edges that are no image of an edge of the body.
            new_edges->clear();
            TopTools_MapOfShape images;
            for (int i = 1; i <= d.edges.Extent(); ++i) {
                const TopTools_ListOfShape& m = split.Modified(d.edges(i));
                if (m.IsEmpty())
                    images.Add(d.edges(i));
                else
                    for (TopTools_ListIteratorOfListOfShape it(m); it.More(); it.Next()) images.Add(it.Value());
            }
            const TopologyData& out = engine_topology(r.body);
            for (int i = 1; i <= out.edges.Extent(); ++i)
                if (!images.Contains(out.edges(i))) new_edges->push_back(i - 1);
        }
        return r;
    });
}

}  // namespace KN
