// The closed corner of sheet metal (sheet_metal.h): the legs of two flanges
// extended along their end faces until they meet.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/sheet_metal.h"

namespace KN {

namespace {

constexpr double kCornerTol = 1e-6;

[[noreturn]] void corner_raise(int code, const char* what) { ERROR_raise(__FILE__, __LINE__, code, "%s", what); }

struct CornerFace {
    TopoDS_Face face;
    gp_Pnt point;  // its centre
    gp_Vec normal; // outward
};

CornerFace corner_face(const TopologyData& d, int index) {
    if (index < 0 || index >= d.faces.Extent()) corner_raise(KN_ERR_bad_parameter, "a corner face is out of range");
    CornerFace c;
    c.face = TopoDS::Face(d.faces(index + 1));
    BRepAdaptor_Surface s(c.face, Standard_False);
    if (s.GetType() != GeomAbs_Plane) corner_raise(KN_ERR_degenerate, "a corner face is not planar");
    const gp_Pln pln = s.Plane();
    gp_Dir n = pln.Axis().Direction();
    if (!pln.Direct()) n.Reverse();
    if (c.face.Orientation() == TopAbs_REVERSED) n.Reverse();
    c.normal = gp_Vec(n);
    GProp_GProps props;
    BRepGProp::SurfaceProperties(c.face, props);
    c.point = props.CentreOfMass();
    return c;
}

// How far the face must go along its normal to reach the far side of the
// other face.
double corner_reach(const CornerFace& from, const CornerFace& to) {
    double reach = 0;
    for (TopExp_Explorer x(to.face, TopAbs_VERTEX); x.More(); x.Next())
        reach = std::max(reach, gp_Vec(from.point, BRep_Tool::Pnt(TopoDS::Vertex(x.Current()))).Dot(from.normal));
    return reach;
}

}  // namespace

Result close_corner(const Body& body, int face_a, int face_b, const Options& options, const NameTable* names) {
    return guarded("closed corner", [&] {
        const TopologyData& d = engine_topology(body);
        if (face_a == face_b) corner_raise(KN_ERR_bad_parameter, "a corner of one face");
        const CornerFace a = corner_face(d, face_a), b = corner_face(d, face_b);
        const double ra = corner_reach(a, b), rb = corner_reach(b, a);
        if (ra <= kCornerTol && rb <= kCornerTol)
            corner_raise(KN_ERR_degenerate, "the corner's faces do not face each other");
        TopTools_ListOfShape args, tools;
        args.Append(d.shape);
        // Each extension, the face it was swept from and its letter.
        std::vector<BRepPrimAPI_MakePrism> prisms;
        prisms.reserve(2);
        std::vector<std::pair<const CornerFace*, const char*>> swept;
        for (const auto& [f, reach, which] : {std::make_tuple(&a, ra, "a"), std::make_tuple(&b, rb, "b")}) {
            if (reach <= kCornerTol) continue;
            prisms.emplace_back(f->face, f->normal * reach, Standard_True);
            prisms.back().Build();
            if (!prisms.back().IsDone()) corner_raise(KN_ERR_failure, "a corner's extension could not be made");
            tools.Append(prisms.back().Shape());
            swept.emplace_back(f, which);
        }
        EngineBooleanOptions eo;
        eo.fuzzy = options.fuzzy;
        const auto fuse_op = engine_boolean(engine_fuse, args, tools, eo);
        BRepAlgoAPI_BuilderAlgo& fuse = *fuse_op;
        if (!engine_boolean_done(fuse)) corner_raise(KN_ERR_failure, "the corner could not be closed");
        int solids = 0;
        for (TopExp_Explorer x(fuse.Shape(), TopAbs_SOLID); x.More(); x.Next()) ++solids;
        if (solids != 1) corner_raise(KN_ERR_failure, "the closed corner is not one solid");
        Result r;
        r.body = engine_body(fuse.Shape());
        r.bodies = {r.body};
        r.inputs.push_back(history_of(*fuse.History(), body, r.body));
        const TopologyData& out = engine_topology(r.body);
        r.labels.assign(out.faces.Extent(), "");
        // The faces of each extension by the leg face each was swept from:
        // its far end "cap", the wall swept from an edge of the end face by
        // the leg's face across that edge ("side(<its name>)"), the end face
        // itself "base" (the union normally takes it in); never by the
        // engine's order.
        auto face_name = [&](int i) {
            return names && names->faces.size() == size_t(d.faces.Extent()) ? names->faces[size_t(i)]
                                                                             : "face " + std::to_string(i + 1);
        };
        TopTools_IndexedDataMapOfShapeListOfShape edge_faces;
        TopExp::MapShapesAndAncestors(d.shape, TopAbs_EDGE, TopAbs_FACE, edge_faces);
        for (size_t p = 0; p < prisms.size(); ++p) {
            BRepPrimAPI_MakePrism& prism = prisms[p];
            const CornerFace& from = *swept[p].first;
            const std::string prefix = std::string("corner ") + swept[p].second + " ";
            std::vector<std::pair<TopoDS_Shape, std::string>> made;
            made.emplace_back(prism.LastShape(), prefix + "cap");
            made.emplace_back(prism.FirstShape(), prefix + "base");
            for (TopExp_Explorer e(from.face, TopAbs_EDGE); e.More(); e.Next()) {
                std::string across;
                if (const int k = edge_faces.FindIndex(e.Current()))
                    for (const TopoDS_Shape& f : edge_faces(k))
                        if (!f.IsSame(from.face)) across = face_name(d.faces.FindIndex(f) - 1);
                if (across.empty()) continue;
                for (const TopoDS_Shape& g : prism.Generated(e.Current()))
                    if (g.ShapeType() == TopAbs_FACE) made.emplace_back(g, prefix + "side(" + across + ")");
            }
            for (const auto& [face, label] : made) {
                // Its pieces in the result, nearest the leg first (then
                // along X, Y, Z), told apart as "piece <k>".
                std::vector<std::pair<gp_Pnt, int>> pieces;
                auto add = [&](const TopoDS_Shape& m) {
                    if (const int i = out.faces.FindIndex(m); i && r.labels[size_t(i - 1)].empty()) {
                        GProp_GProps props;
                        BRepGProp::SurfaceProperties(m, props);
                        pieces.emplace_back(props.CentreOfMass(), i);
                    }
                };
                add(face);
                for (const TopoDS_Shape& m : fuse.Modified(face)) add(m);
                auto key = [&](const gp_Pnt& p) {
                    auto grid = [](double v) { return std::llround(v / kCornerTol); };
                    return std::make_tuple(grid(gp_Vec(from.point, p).Dot(from.normal)), grid(p.X()), grid(p.Y()),
                                           grid(p.Z()));
                };
                std::sort(pieces.begin(), pieces.end(),
                          [&](const auto& u, const auto& v) { return key(u.first) < key(v.first); });
                for (size_t k = 0; k < pieces.size(); ++k)
                    r.labels[size_t(pieces[k].second - 1)] = k == 0 ? label : label + " piece " + std::to_string(k + 1);
            }
        }
        if (fuse.HasWarnings()) r.warnings.push_back(KN_WARN_tolerance);
        return r;
    });
}

std::vector<int> corner_edges(const Body& body, int face_a, int face_b) {
    return guarded("corner edges", [&] {
        const TopologyData& d = engine_topology(body);
        const CornerFace a = corner_face(d, face_a), b = corner_face(d, face_b);
        const gp_Pnt gap((a.point.XYZ() + b.point.XYZ()) / 2);
        std::vector<std::pair<double, int>> by_distance;
        for (int e = 0; e < d.edges.Extent(); ++e) {
            BRepAdaptor_Curve c(TopoDS::Edge(d.edges(e + 1)));
            if (c.GetType() != GeomAbs_Line) continue;
            const gp_Pnt m = c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
            by_distance.emplace_back(m.Distance(gap), e);
        }
        std::sort(by_distance.begin(), by_distance.end());
        std::vector<int> out;
        for (const auto& [dist, e] : by_distance) out.push_back(e);
        return out;
    });
}

}  // namespace KN
