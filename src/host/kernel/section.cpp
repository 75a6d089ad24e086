// Sectioning bodies for section views (section.h).
#include "host/kernel/tool_body.h"
#include "host/kernel/section.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dHatch_Hatcher.hxx>
#include <Geom2dHatch_Intersector.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAPI.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Plane.hxx>
#include <HatchGen_Domain.hxx>
#include <TopoDS_Edge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

bool section_unit(const double in[3], double out[3]) {
    const double n = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    if (!std::isfinite(n) || n < 1e-12) return false;
    for (int i = 0; i < 3; ++i) out[i] = in[i] / n;
    return true;
}

bool section_has_solid(const TopoDS_Shape& s) {
    TopExp_Explorer x(s, TopAbs_SOLID);
    return x.More();
}

// The body less the tool, with the tool's faces labelled "cut <k>" in the
// order of `tool_faces`.
SectionResult section_cut(const Body& body, const double* placement, const NameTable* names,
                          const TopoDS_Shape& tool_shape, const std::vector<TopoDS_Shape>& tool_faces,
                          const std::string& prefix) {
    const TopoDS_Shape placed_shape_ = placement ? placed_shape(engine_shape(body), placement) : engine_shape(body);
    const Body placed = placement ? engine_body(placed_shape_) : body;
    const Body tool = engine_tool_body(tool_shape);  // a half-space reaches past the range
    const auto op_ptr = engine_boolean(engine_cut, placed_shape_, tool_shape);
    BRepAlgoAPI_BuilderAlgo& op = *op_ptr;
    if (!engine_boolean_done(op)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the section cut failed");
    SectionResult out;
    if (!section_has_solid(op.Shape())) return out;  // nothing left
    Result r;
    r.body = engine_body(op.Shape());
    r.inputs.push_back(history_of(op, placed, r.body));
    r.inputs.push_back(history_of(op, tool, r.body));
    // The tool's names: its faces by their role in the cut.
    const TopologyData& tt = engine_topology(tool);
    NameTable tool_names;
    tool_names.faces.resize(size_t(tt.faces.Extent()));
    tool_names.face_origins.resize(tool_names.faces.size());
    for (int i = 1; i <= tt.faces.Extent(); ++i) {
        std::string label = "end";
        for (size_t k = 0; k < tool_faces.size(); ++k)
            if (tt.faces(i).IsSame(tool_faces[k])) label = "cut " + std::to_string(k + 1);
        tool_names.faces[size_t(i - 1)] = prefix + ":" + label;
    }
    const NameTable own = names ? *names : names_of_plain(placed, prefix + ":body");
    out.body = r.body;
    out.names = carry_names(r, {&own, &tool_names}, prefix);
    name_edges(out.body, &out.names);
    std::vector<bool> cut(out.names.faces.size(), false);
    for (const Fate& f : r.inputs[1].faces)
        for (int i : f.modified)
            if (i >= 0 && i < int(cut.size())) cut[size_t(i)] = true;
    for (size_t i = 0; i < cut.size(); ++i)
        if (cut[i]) out.section_faces.push_back(int(i));
    return out;
}

}  // namespace

SectionResult section_by_plane(const Body& body, const double* placement, const NameTable* names,
                               const double point[3], const double removed[3], const std::string& prefix) {
    return guarded("section by plane", [&] {
        double n[3];
        if (!section_unit(removed, n))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the cutting plane's normal has no length");
        const gp_Pln plane(gp_Pnt(point[0], point[1], point[2]), gp_Dir(n[0], n[1], n[2]));
        const TopoDS_Face face = BRepBuilderAPI_MakeFace(plane).Face();
        const gp_Pnt inside(point[0] + n[0], point[1] + n[1], point[2] + n[2]);
        const TopoDS_Shape half = BRepPrimAPI_MakeHalfSpace(face, inside).Solid();
        // The half-space's one face is the plane.
        std::vector<TopoDS_Shape> faces;
        for (TopExp_Explorer x(half, TopAbs_FACE); x.More(); x.Next()) faces.push_back(x.Current());
        return section_cut(body, placement, names, half, faces, prefix);
    });
}

SectionResult section_by_prism(const Body& body, const double* placement, const NameTable* names,
                               const std::vector<double>& outline, const double along[3], double reach,
                               const std::string& prefix) {
    return guarded("section by prism", [&] {
        double d[3];
        if (!section_unit(along, d) || !(reach > 0) || !std::isfinite(reach))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's sweep has no length");
        const size_t n = outline.size() / 3;
        if (n < 3 || outline.size() % 3 != 0)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's outline has fewer than three points");
        BRepBuilderAPI_MakePolygon poly;
        for (size_t i = 0; i < n; ++i)
            poly.Add(gp_Pnt(outline[3 * i] - reach * d[0], outline[3 * i + 1] - reach * d[1],
                            outline[3 * i + 2] - reach * d[2]));
        poly.Close();
        if (!poly.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's outline is no polygon");
        BRepBuilderAPI_MakeFace mf(poly.Wire(), Standard_True);
        if (!mf.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the section's outline makes no face");
        BRepPrimAPI_MakePrism prism(mf.Face(), gp_Vec(2 * reach * d[0], 2 * reach * d[1], 2 * reach * d[2]));
        prism.Build();
        if (!prism.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the section's prism failed");
        // Side faces in the order of the outline's edges.
        std::vector<TopoDS_Shape> faces;
        for (TopExp_Explorer x(poly.Wire(), TopAbs_EDGE); x.More(); x.Next()) {
            const TopTools_ListOfShape& made = prism.Generated(x.Current());
            faces.push_back(made.IsEmpty() ? TopoDS_Shape() : made.First());
        }
        return section_cut(body, placement, names, prism.Shape(), faces, prefix);
    });
}

}  // namespace KN

namespace KN {
namespace {

// The hatching of one line family by a hatcher that holds the region's
// sides: lines at `angle` degrees to the view's X, `spacing` apart, across
// the region's extent [lo, hi] along their normal (`reach` beyond the view
// origin both ways), the first half a spacing (and the offset) in from the
// extent so that no line runs along a side.  `uv_of` maps a view point to
// the hatcher's parameter plane, `view_of` back; the domains the hatcher
// finds come out as x, y of start and end in view coordinates.
template <class UvOf, class ViewOf>
std::vector<double> hatch_lines(Geom2dHatch_Hatcher& hatcher, double lo, double hi, double reach, double angle,
                                double spacing, double offset, UvOf uv_of, ViewOf view_of) {
    const double a = angle * M_PI / 180, dir[2] = {std::cos(a), std::sin(a)}, nrm[2] = {-dir[1], dir[0]};
    std::vector<int> lines;
    const double start = lo + std::fmod(std::fmod(offset, spacing) + spacing, spacing) + 0.5 * spacing;
    for (double t = start - (start - lo > spacing ? spacing : 0); t < hi; t += spacing) {
        if (t <= lo) continue;
        const gp_Pnt2d p0 = uv_of(t * nrm[0] - (reach + 1) * dir[0], t * nrm[1] - (reach + 1) * dir[1]);
        const gp_Pnt2d p1 = uv_of(t * nrm[0] + (reach + 1) * dir[0], t * nrm[1] + (reach + 1) * dir[1]);
        if (p0.Distance(p1) < 1e-12) continue;
        Handle(Geom2d_Line) line = new Geom2d_Line(p0, gp_Dir2d(gp_Vec2d(p0, p1)));
        lines.push_back(hatcher.AddHatching(Geom2dAdaptor_Curve(line)));
    }
    hatcher.Trim();
    hatcher.ComputeDomains();
    std::vector<double> out;
    for (int i : lines) {
        if (!hatcher.IsDone(i)) continue;
        const Geom2dAdaptor_Curve& h = hatcher.HatchingCurve(i);
        for (int j = 1; j <= hatcher.NbDomains(i); ++j) {
            const HatchGen_Domain& dom = hatcher.Domain(i, j);
            if (!dom.HasFirstPoint() || !dom.HasSecondPoint()) continue;
            const auto s = view_of(h.Value(dom.FirstPoint().Parameter()));
            const auto e = view_of(h.Value(dom.SecondPoint().Parameter()));
            if (std::hypot(e[0] - s[0], e[1] - s[1]) < 1e-9) continue;
            out.insert(out.end(), {s[0], s[1], e[0], e[1]});
        }
    }
    return out;
}

void hatch_check(double angle, double spacing, double offset) {
    if (!(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(angle) || !std::isfinite(offset))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "hatch spacing %g", spacing);
}

// The extent of view points along the normal of lines at `angle` degrees
// (lo, hi) and their greatest distance from the view origin.
struct HatchExtent {
    double lo = 1e300, hi = -1e300, reach = 0;
    double nrm[2];
    explicit HatchExtent(double angle) {
        const double a = angle * M_PI / 180;
        nrm[0] = -std::sin(a);
        nrm[1] = std::cos(a);
    }
    void add(double x, double y) {
        const double t = x * nrm[0] + y * nrm[1];
        lo = std::min(lo, t);
        hi = std::max(hi, t);
        reach = std::max(reach, std::hypot(x, y));
    }
};

}  // namespace

std::vector<double> hatch_face(const Topology& topology, int face, const double rows[9], const double centre[3],
                               double angle, double spacing, double offset) {
    return guarded("hatch face", [&] {
        hatch_check(angle, spacing, offset);
        const TopoDS_Face& f = engine_face(topology, face);
        BRepAdaptor_Surface surface(f, Standard_False);
        if (surface.GetType() != GeomAbs_Plane)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "only planar faces are hatched");
        const gp_Pln plane = surface.Plane();
        const gp_Ax3& pos = plane.Position();
        // The view's X and Y and the face's parameter axes: a view point
        // (x, y) is the model point centre + x X + y Y, whose (u, v) on the
        // plane are its components along the plane's axes.
        const gp_Vec X(rows[0], rows[1], rows[2]), Y(rows[3], rows[4], rows[5]);
        const gp_Pnt C(centre[0], centre[1], centre[2]);
        auto uv_of = [&](double x, double y) {
            const gp_Vec d(pos.Location(), C.Translated(x * X + y * Y));
            return gp_Pnt2d(d.Dot(gp_Vec(pos.XDirection())), d.Dot(gp_Vec(pos.YDirection())));
        };
        auto view_of = [&](const gp_Pnt2d& uv) {
            const gp_Pnt p = ElSLib::Value(uv.X(), uv.Y(), plane);
            const gp_Vec d(C, p);
            return std::array<double, 2>{d.Dot(X), d.Dot(Y)};
        };
        Geom2dHatch_Intersector intersector(1e-10, 1e-10);
        Geom2dHatch_Hatcher hatcher(intersector, 1e-9, 1e-7, Standard_True, Standard_False);
        for (TopExp_Explorer x(f.Oriented(TopAbs_FORWARD), TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(x.Current());
            double first = 0, last = 0;
            Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(e, f, first, last);
            if (c.IsNull()) continue;
            hatcher.AddElement(Geom2dAdaptor_Curve(c, first, last), e.Orientation());
        }
        // The lines across the face's box in view coordinates.
        Bnd_Box box;
        BRepBndLib::Add(f, box);
        double b[6];
        box.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
        HatchExtent ext(angle);
        for (int k = 0; k < 8; ++k) {
            const gp_Pnt p((k & 1) ? b[3] : b[0], (k & 2) ? b[4] : b[1], (k & 4) ? b[5] : b[2]);
            const gp_Vec d(C, p);
            ext.add(d.Dot(X), d.Dot(Y));
        }
        return hatch_lines(hatcher, ext.lo, ext.hi, ext.reach, angle, spacing, offset, uv_of, view_of);
    });
}

namespace {

// A boundary curve in the view plane: the 2D curve, its range and its ends.
struct RegionSide {
    Handle(Geom2d_Curve) curve;
    double first = 0, last = 0;
    gp_Pnt2d start, end;
    bool reversed = false;  // run from `end` to `start` in the chain
};

}  // namespace

std::vector<double> hatch_region(const std::vector<std::vector<Curve>>& boundaries, const double rows[9],
                                 double angle, double spacing, double offset, double tolerance) {
    return guarded("hatch region", [&] {
        hatch_check(angle, spacing, offset);
        if (boundaries.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a region without boundaries");
        const gp_Dir X(rows[0], rows[1], rows[2]), Y(rows[3], rows[4], rows[5]), Z(rows[6], rows[7], rows[8]);
        const gp_Pln plane(gp_Ax3(gp::Origin(), Z, X));
        Handle(Geom_Plane) surface = new Geom_Plane(plane);
        const gp_Ax2d axis2d(gp::Origin2d(), gp_Dir2d(1, 0));
        Geom2dHatch_Intersector intersector(1e-10, 1e-10);
        Geom2dHatch_Hatcher hatcher(intersector, 1e-9, 1e-7, Standard_True, Standard_False);
        HatchExtent ext(angle);
        for (size_t b = 0; b < boundaries.size(); ++b) {
            // Each curve projected along the view's Z into its plane.
            std::vector<RegionSide> sides;
            for (const Curve& c : boundaries[b]) {
                const Handle(Geom_Curve)& c3 = engine_curve_of(c);
                Handle(Geom_Curve) flat = GeomProjLib::ProjectOnPlane(c3, surface, Z, true);
                if (flat.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a side seen end on");
                RegionSide s;
                s.curve = GeomAPI::To2d(flat, plane);
                if (s.curve.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a side off the plane");
                s.first = flat->FirstParameter();
                s.last = flat->LastParameter();
                if (!std::isfinite(s.first) || !std::isfinite(s.last))
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an unbounded side");
                s.start = s.curve->Value(s.first);
                s.end = s.curve->Value(s.last);
                sides.push_back(s);
            }
            // The chain: each side starts where the one before ends (either
            // way round), and the last ends where the first starts.
            auto tail = [](const RegionSide& s) { return s.reversed ? s.start : s.end; };
            auto head = [](const RegionSide& s) { return s.reversed ? s.end : s.start; };
            if (sides.size() > 1) {
                const gp_Pnt2d& n0 = sides[1].start;
                const gp_Pnt2d& n1 = sides[1].end;
                auto near = [&](const gp_Pnt2d& p) { return p.Distance(n0) <= tolerance || p.Distance(n1) <= tolerance; };
                if (!near(sides[0].end) && near(sides[0].start)) sides[0].reversed = true;
            }
            for (size_t i = 1; i < sides.size(); ++i) {
                const gp_Pnt2d t = tail(sides[i - 1]);
                if (sides[i].start.Distance(t) <= tolerance)
                    sides[i].reversed = false;
                else if (sides[i].end.Distance(t) <= tolerance)
                    sides[i].reversed = true;
                else
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "boundary %zu breaks at side %zu", b + 1, i + 1);
            }
            if (tail(sides.back()).Distance(head(sides.front())) > tolerance)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "boundary %zu is open", b + 1);
            // Its turn (the signed area of the chain's polygon of points
            // along the sides): the outside runs counterclockwise, the
            // holes clockwise, so the material lies to the left of each.
            double area = 0;
            std::vector<gp_Pnt2d> ring;
            for (const RegionSide& s : sides) {
                constexpr int kSamples = 16;
                for (int k = 0; k < kSamples; ++k) {
                    const double u = s.reversed ? s.last - (s.last - s.first) * k / kSamples
                                                : s.first + (s.last - s.first) * k / kSamples;
                    ring.push_back(s.curve->Value(u));
                }
            }
            for (size_t k = 0; k < ring.size(); ++k) {
                const gp_Pnt2d& p = ring[k];
                const gp_Pnt2d& q = ring[(k + 1) % ring.size()];
                area += p.X() * q.Y() - q.X() * p.Y();
                ext.add(p.X(), p.Y());
            }
            if (std::fabs(area) <= tolerance * tolerance)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "boundary %zu encloses nothing", b + 1);
            const bool ccw = area > 0;
            const bool want_ccw = b == 0;
            for (const RegionSide& s : sides) {
                const bool forward = (ccw == want_ccw) != s.reversed;
                hatcher.AddElement(Geom2dAdaptor_Curve(s.curve, s.first, s.last),
                                   forward ? TopAbs_FORWARD : TopAbs_REVERSED);
            }
        }
        auto uv_of = [](double x, double y) { return gp_Pnt2d(x, y); };
        auto view_of = [](const gp_Pnt2d& p) { return std::array<double, 2>{p.X(), p.Y()}; };
        return hatch_lines(hatcher, ext.lo, ext.hi, ext.reach, angle, spacing, offset, uv_of, view_of);
    });
}

std::vector<SectionPiece> section_curves(const std::vector<FaceSet>& shapes, const std::vector<Frame>& planes) {
    std::vector<SectionPiece> out;
    for (size_t s = 0; s < shapes.size(); ++s) {
        if (shapes[s].faces.empty()) continue;
        FaceSet faces;
        faces.faces = shapes[s].faces;
        for (size_t p = 0; p < planes.size(); ++p) {
            FaceSet plane;
            plane.planes.push_back(planes[p]);
            for (SectionCurve& c : intersect_face_sets(faces, plane)) {
                SectionPiece piece;
                piece.shape = static_cast<int>(s);
                piece.plane = static_cast<int>(p);
                piece.face = c.on[0];
                piece.curve = std::move(c.curve);
                out.push_back(std::move(piece));
            }
        }
    }
    return out;
}

std::vector<Curve> section_mesh(const std::vector<double>& triangles, const double origin[3], const double normal[3]) {
    return guarded("mesh section", [&] {
        double n[3];
        if (!section_unit(normal, n)) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a normal of no length");
        using P = std::array<double, 3>;
        auto dist = [&](const double* v) {
            return (v[0] - origin[0]) * n[0] + (v[1] - origin[1]) * n[1] + (v[2] - origin[2]) * n[2];
        };
        double size = 0;
        for (double v : triangles) size = std::max(size, std::fabs(v));
        const double tol = 1e-9 * std::max(1.0, size);
        // Each triangle's segment: a vertex on the plane counts as above it,
        // so a triangle touching the plane at a vertex gives a point (left
        // out) and one lying in it gives nothing.
        std::vector<std::array<P, 2>> segments;
        for (size_t t = 0; t + 9 <= triangles.size(); t += 9) {
            const double* v[3] = {&triangles[t], &triangles[t + 3], &triangles[t + 6]};
            const double d[3] = {dist(v[0]), dist(v[1]), dist(v[2])};
            std::vector<P> cut;
            for (int e = 0; e < 3; ++e) {
                const double* a = v[e];
                const double* b = v[(e + 1) % 3];
                const double da = d[e], db = d[(e + 1) % 3];
                if ((da >= 0) == (db >= 0)) continue;
                const double f = da / (da - db);
                cut.push_back({a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])});
            }
            if (cut.size() != 2) continue;
            const double len = std::hypot(cut[1][0] - cut[0][0], cut[1][1] - cut[0][1], cut[1][2] - cut[0][2]);
            if (len > tol) segments.push_back({cut[0], cut[1]});
        }
        // Chains: each segment joined at its ends to segments that end there.
        auto same = [&](const P& a, const P& b) {
            return std::fabs(a[0] - b[0]) <= 1e3 * tol && std::fabs(a[1] - b[1]) <= 1e3 * tol &&
                   std::fabs(a[2] - b[2]) <= 1e3 * tol;
        };
        std::vector<bool> used(segments.size(), false);
        std::vector<Curve> out;
        for (size_t first = 0; first < segments.size(); ++first) {
            if (used[first]) continue;
            used[first] = true;
            std::vector<P> chain = {segments[first][0], segments[first][1]};
            for (int side = 0; side < 2; ++side) {
                for (bool grown = true; grown;) {
                    grown = false;
                    const P end = chain.back();
                    if (chain.size() > 2 && same(end, chain.front())) break;
                    for (size_t k = 0; k < segments.size() && !grown; ++k) {
                        if (used[k]) continue;
                        for (int e = 0; e < 2 && !grown; ++e)
                            if (same(segments[k][e], end)) {
                                chain.push_back(segments[k][1 - e]);
                                used[k] = grown = true;
                            }
                    }
                }
                std::reverse(chain.begin(), chain.end());
            }
            if (chain.size() > 2 && same(chain.back(), chain.front())) chain.back() = chain.front();
            BSplineData data;
            data.degree = 1;
            double at = 0;
            data.knots.push_back(0);
            for (size_t k = 0; k < chain.size(); ++k) {
                if (k > 0)
                    at += std::hypot(chain[k][0] - chain[k - 1][0], chain[k][1] - chain[k - 1][1],
                                     chain[k][2] - chain[k - 1][2]);
                data.knots.push_back(at);
                data.poles.insert(data.poles.end(), chain[k].begin(), chain[k].end());
            }
            data.knots.push_back(at);
            out.push_back(make_bspline(data));
        }
        return out;
    });
}

}  // namespace KN
