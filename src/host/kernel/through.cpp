// Sheets through curves (see through.h).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <Geom_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/through.h"

namespace KN {

Result through_curves(const std::vector<Curve>& curves, const std::vector<bool>& reversed, bool ruled,
                      int max_degree, const std::string& label) {
    return guarded("sheet through curves", [&] {
        if (curves.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "fewer than two curves");
        if (!reversed.empty() && reversed.size() != curves.size())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu senses for %zu curves", reversed.size(),
                        curves.size());
        BRepOffsetAPI_ThruSections thru(Standard_False, ruled ? Standard_True : Standard_False, 1e-6);
        if (max_degree > 0) thru.SetMaxDegree(max_degree);
        thru.CheckCompatibility(Standard_False);
        std::vector<TopoDS_Shape> edges;
        for (size_t i = 0; i < curves.size(); ++i) {
            if (curves[i].IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "curve %zu is missing", i);
            Handle(Geom_Curve) g = engine_curve_of(curves[i]);
            if (!reversed.empty() && reversed[i]) g = g->Reversed();
            BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
            if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "curve %zu makes no edge", i);
            thru.AddWire(BRepBuilderAPI_MakeWire(e.Edge()).Wire());
            edges.push_back(e.Edge());
        }
        thru.Build();
        if (!thru.IsDone() || thru.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no sheet through the curves");
        Result r;
        r.body = engine_body(thru.Shape());
        r.bodies = {r.body};
        // A ruled sheet's faces by the curve each starts from ("<label> <k>"
        // between the k-th curve and the next, from the loft's history); a
        // smooth sheet is one face, the label alone.
        std::vector<std::pair<TopoDS_Shape, std::string>> sources;
        if (ruled && curves.size() > 2)
            for (size_t k = 0; k + 1 < edges.size(); ++k) sources.emplace_back(edges[k], label + " " + std::to_string(k + 1));
        r.labels = engine_labels_from(thru.Shape(), sources,
                                      [&](const TopoDS_Shape& e) {
                                          TopTools_ListOfShape out;
                                          const TopoDS_Shape f = thru.GeneratedFace(e);
                                          if (!f.IsNull()) out.Append(f);
                                          return out;
                                      },
                                      label);
        return r;
    });
}

}  // namespace KN

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <ShapeFix_Face.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <TopoDS_Wire.hxx>

#include "host/kernel/revolve.h"

namespace KN {

namespace {

// A closed wire of a loop's curves in their chain order.
TopoDS_Wire through_loop_wire(const std::vector<Curve>& loop, double tolerance) {
    if (loop.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an empty loop");
    for (const Curve& c : loop)
        if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a loop curve is missing");
    bool closed = false;
    const std::vector<size_t> order = chain_curves(loop, &closed);
    if (!closed || order.size() != loop.size())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a loop of %zu curves does not close", loop.size());
    BRepBuilderAPI_MakeWire wire;
    for (size_t i : order) {
        const Handle(Geom_Curve)& g = engine_curve_of(loop[i]);
        BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
        if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a loop curve makes no edge");
        wire.Add(e.Edge());
    }
    if (!wire.IsDone())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the loop's curves do not meet within %g", tolerance);
    return wire.Wire();
}

}  // namespace

Result bounded_plane(const std::vector<std::vector<Curve>>& loops, double tolerance, const std::string& label) {
    return guarded("bounded plane", [&] {
        if (loops.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no loop");
        const double tol = std::max(tolerance, KN_distance_tolerance);
        std::vector<TopoDS_Wire> wires;
        for (const std::vector<Curve>& loop : loops) wires.push_back(through_loop_wire(loop, tol));
        BRepBuilderAPI_MakeFace make(wires.front(), Standard_True);
        if (!make.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the outer loop bounds no plane");
        const gp_Pln plane = BRepAdaptor_Surface(make.Face()).Plane();
        for (size_t i = 1; i < wires.size(); ++i) {
            for (TopExp_Explorer x(wires[i], TopAbs_VERTEX); x.More(); x.Next())
                if (plane.Distance(BRep_Tool::Pnt(TopoDS::Vertex(x.Current()))) > tol)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "hole %zu does not lie in the plane", i);
            make.Add(wires[i]);
        }
        if (!make.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a hole does not lie in the plane");
        ShapeFix_Face fix(make.Face());
        fix.FixOrientation();
        fix.Perform();
        const TopoDS_Face face = fix.Face();
        Result r;
        r.body = engine_body(face);
        r.bodies = {r.body};
        r.labels.push_back(label);
        return r;
    });
}

}  // namespace KN

#include <BRepOffsetAPI_MakeFilling.hxx>

namespace KN {

Result curve_mesh(const std::vector<Curve>& first, const std::vector<Curve>& second, double tolerance,
                  const std::string& label) {
    return guarded("curve mesh", [&] {
        if (first.size() < 2 || second.size() < 2)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "families of %zu and %zu curves", first.size(),
                        second.size());
        for (const std::vector<Curve>* family : {&first, &second})
            for (const Curve& c : *family)
                if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a mesh curve is missing");
        const std::vector<Curve> boundary = {first.front(), second.front(), first.back(), second.back()};
        bool closed = false;
        const std::vector<size_t> order = chain_curves(boundary, &closed);
        if (!closed) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the outer curves do not close");
        const double tol = std::max(tolerance, 1e-5);
        BRepOffsetAPI_MakeFilling fill(3, 15, 2, Standard_False, 1e-5, tol);
        auto edge_of = [](const Curve& c) {
            const Handle(Geom_Curve)& g = engine_curve_of(c);
            BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
            if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a mesh curve makes no edge");
            return e.Edge();
        };
        for (size_t i : order) fill.Add(edge_of(boundary[i]), GeomAbs_C0, Standard_True);
        for (const std::vector<Curve>* family : {&first, &second})
            for (size_t i = 1; i + 1 < family->size(); ++i) fill.Add(edge_of((*family)[i]), GeomAbs_C0, Standard_False);
        fill.Build();
        if (!fill.IsDone() || fill.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no face through the curve mesh");
        Result r;
        r.body = engine_body(fill.Shape());
        r.bodies = {r.body};
        for (TopExp_Explorer x(fill.Shape(), TopAbs_FACE); x.More(); x.Next()) r.labels.push_back(label);
        return r;
    });
}

}  // namespace KN

#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <gp_Dir.hxx>

namespace KN {

namespace {

TopoDS_Wire through_wire_of(const Curve& c, bool reversed) {
    if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a sweep curve is missing");
    Handle(Geom_Curve) g = engine_curve_of(c);
    if (reversed) g = g->Reversed();
    BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
    if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a sweep curve makes no edge");
    return BRepBuilderAPI_MakeWire(e.Edge()).Wire();
}

bool through_flag(const std::vector<bool>& flags, size_t i) { return i < flags.size() && flags[i]; }

}  // namespace

Result swept_sheet(const std::vector<Curve>& sections, const std::vector<bool>& sections_reversed,
                   const std::vector<Curve>& guides, const std::vector<bool>& guides_reversed, int auxiliary_mode,
                   const double* binormal, const std::string& label) {
    return guarded("swept sheet", [&] {
        if (sections.empty() || guides.empty() || guides.size() > 2)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu sections and %zu guides", sections.size(),
                        guides.size());
        BRepOffsetAPI_MakePipeShell pipe(through_wire_of(guides[0], through_flag(guides_reversed, 0)));
        if (guides.size() == 2) {
            pipe.SetMode(through_wire_of(guides[1], through_flag(guides_reversed, 1)),
                         auxiliary_mode == 2 ? Standard_True : Standard_False, BRepFill_NoContact);
        } else if (binormal) {
            const gp_Vec v(binormal[0], binormal[1], binormal[2]);
            if (!(v.Magnitude() > 1e-12)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a zero direction");
            pipe.SetMode(gp_Dir(v));
        } else {
            pipe.SetMode(Standard_False);
        }
        for (size_t i = 0; i < sections.size(); ++i)
            pipe.Add(through_wire_of(sections[i], through_flag(sections_reversed, i)), Standard_False, Standard_False);
        pipe.Build();
        if (!pipe.IsDone() || pipe.Shape().IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no swept sheet");
        Result r;
        r.body = engine_body(pipe.Shape());
        r.bodies = {r.body};
        for (TopExp_Explorer x(pipe.Shape(), TopAbs_FACE); x.More(); x.Next()) r.labels.push_back(label);
        return r;
    });
}

}  // namespace KN

#include <BRep_Builder.hxx>
#include <BRepLib_FindSurface.hxx>

namespace KN {

namespace {

// One section's wire: its curves end to end in the order given.
TopoDS_Wire through_section_wire(const std::vector<Curve>& section, bool reversed, size_t k) {
    if (section.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "section %zu is empty", k + 1);
    BRepBuilderAPI_MakeWire wire;
    for (const Curve& c : section) {
        if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a curve of section %zu is missing", k + 1);
        const Handle(Geom_Curve)& g = engine_curve_of(c);
        BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
        if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a curve of section %zu makes no edge", k + 1);
        wire.Add(e.Edge());
        if (!wire.IsDone())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curves of section %zu do not chain", k + 1);
    }
    TopoDS_Wire w = wire.Wire();
    if (reversed) w.Reverse();
    return w;
}

bool through_planar_closed(const TopoDS_Wire& w) {
    return w.Closed() && BRepLib_FindSurface(w, 1e-6, Standard_True).Found();
}

}  // namespace

Result skin_sections(const std::vector<std::vector<Curve>>& sections, const std::vector<bool>& reversed, bool ruled,
                     bool closed, bool solid, int max_degree) {
    return guarded("skin through sections", [&] {
        if (sections.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "fewer than two sections");
        if (!reversed.empty() && reversed.size() != sections.size())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu senses for %zu sections", reversed.size(),
                        sections.size());
        std::vector<TopoDS_Wire> wires;
        for (size_t k = 0; k < sections.size(); ++k)
            wires.push_back(through_section_wire(sections[k], through_flag(reversed, k), k));
        const bool capped = solid && !closed && through_planar_closed(wires.front()) && through_planar_closed(wires.back());
        BRepOffsetAPI_ThruSections thru(capped ? Standard_True : Standard_False, ruled ? Standard_True : Standard_False,
                                        1e-6);
        if (max_degree > 0) thru.SetMaxDegree(max_degree);
        thru.CheckCompatibility(Standard_False);
        for (const TopoDS_Wire& w : wires) thru.AddWire(w);
        if (closed) thru.AddWire(wires.front());
        thru.Build();
        if (!thru.IsDone() || thru.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "nothing through the sections");
        Result r;
        r.body = engine_body(thru.Shape());
        r.bodies = {r.body};
        std::vector<std::pair<TopoDS_Shape, std::string>> sources;
        const size_t spans = ruled ? wires.size() - (closed ? 0 : 1) : 1;
        for (size_t k = 0; k < spans; ++k)
            for (TopExp_Explorer x(wires[k], TopAbs_EDGE); x.More(); x.Next())
                sources.emplace_back(x.Current(), ruled ? "section " + std::to_string(k + 1) : std::string("surface"));
        TopoDS_Shape first_cap, last_cap;
        if (capped) {
            first_cap = thru.FirstShape();
            last_cap = thru.LastShape();
            sources.emplace_back(first_cap, "start");
            sources.emplace_back(last_cap, "end");
        }
        r.labels = engine_labels_from(thru.Shape(), sources,
                                      [&](const TopoDS_Shape& s) {
                                          TopTools_ListOfShape out;
                                          if (s.ShapeType() == TopAbs_FACE) {
                                              out.Append(s);
                                              return out;
                                          }
                                          const TopoDS_Shape f = thru.GeneratedFace(s);
                                          if (!f.IsNull()) out.Append(f);
                                          return out;
                                      },
                                      "surface");
        return r;
    });
}

}  // namespace KN

#include <GeomConvert.hxx>
#include <GeomFill_BSplineCurves.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>

#include "host/kernel/face_sheet.h"

namespace KN {

Result coons_patch(const std::vector<Curve>& first, const std::vector<Curve>& second, const std::string& label) {
    return guarded("Coons patch", [&] {
        if (first.size() != 2 || second.size() != 2)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "families of %zu and %zu curves", first.size(),
                        second.size());
        const std::vector<Curve> loop = {first[0], second[0], first[1], second[1]};
        for (const Curve& c : loop)
            if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a mesh curve is missing");
        bool closed = false;
        const std::vector<size_t> order = chain_curves(loop, &closed);
        if (!closed || order.size() != 4)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the four curves do not close");
        // Each curve run so that it starts where the one before ends.
        Handle(Geom_BSplineCurve) b[4];
        gp_Pnt at;
        for (size_t i = 0; i < 4; ++i) {
            Handle(Geom_BSplineCurve) c = GeomConvert::CurveToBSplineCurve(engine_curve_of(loop[order[i]]));
            if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a mesh curve has no spline form");
            if (i == 0) {
                // The first runs towards the second's nearer end.
                Handle(Geom_Curve) next = engine_curve_of(loop[order[1]]);
                const gp_Pnt e = c->EndPoint();
                const double d = std::min(e.Distance(next->Value(next->FirstParameter())),
                                          e.Distance(next->Value(next->LastParameter())));
                const gp_Pnt s = c->StartPoint();
                const double ds = std::min(s.Distance(next->Value(next->FirstParameter())),
                                           s.Distance(next->Value(next->LastParameter())));
                if (ds < d) c->Reverse();
            } else if (c->StartPoint().Distance(at) > c->EndPoint().Distance(at)) {
                c->Reverse();
            }
            at = c->EndPoint();
            // The engine's Coons filling asks for cubic boundaries at least.
            if (c->Degree() < 3) c->IncreaseDegree(3);
            b[i] = c;
        }
        GeomFill_BSplineCurves fill(b[0], b[1], b[2], b[3], GeomFill_CoonsStyle);
        return engine_surface_sheet(fill.Surface(), 1e-6, label, "Coons patch");
    });
}

}  // namespace KN
