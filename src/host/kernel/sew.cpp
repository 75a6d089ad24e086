// Sheets sewn into one body.
#include "host/kernel/sew.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// What tells a face from another by its geometry: its surface's kind, its
// area and its centre.
struct SewFaceGeometry {
    int kind = 0;
    double area = 0;
    gp_Pnt centre;
};
SewFaceGeometry sew_face_geometry(const TopoDS_Shape& face) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(face, g);
    return {static_cast<int>(BRepAdaptor_Surface(TopoDS::Face(face), Standard_False).GetType()), g.Mass(),
            g.CentreOfMass()};
}

}  // namespace

// The history of each sheet in the sewn body, found by geometry: each face
// of a sheet became the one face of the result of its surface's kind, its
// area and its centre (within the sewing's tolerance).  The engine's sewing
// gives no history that the names could follow.
std::vector<History> engine_sew_history(const std::vector<Body>& sheets, const Body& result, double tolerance) {
    const TopologyData& out = engine_topology(result);
    std::vector<SewFaceGeometry> made;
    for (int j = 1; j <= out.faces.Extent(); ++j) made.push_back(sew_face_geometry(out.faces(j)));
    std::vector<bool> taken(made.size(), false);
    std::vector<History> histories;
    for (const Body& sheet : sheets) {
        const TopologyData& in = engine_topology(sheet);
        History h;
        h.faces.resize(static_cast<size_t>(in.faces.Extent()));
        for (int i = 1; i <= in.faces.Extent(); ++i) {
            const SewFaceGeometry g = sew_face_geometry(in.faces(i));
            Fate& fate = h.faces[static_cast<size_t>(i - 1)];
            for (size_t j = 0; j < made.size(); ++j) {
                if (taken[j] || made[j].kind != g.kind) continue;
                if (std::fabs(made[j].area - g.area) > tolerance * (1 + std::sqrt(std::fabs(g.area)))) continue;
                if (made[j].centre.Distance(g.centre) > tolerance) continue;
                taken[j] = true;
                fate.modified.push_back(static_cast<int>(j));
                break;
            }
            fate.deleted = fate.modified.empty();
        }
        histories.push_back(std::move(h));
    }
    return histories;
}

namespace {
// The pieces sewn within `tolerance` into one shell (null when they do not
// make one).
TopoDS_Shape sewn_shell_within(const std::vector<TopoDS_Shape>& pieces, bool* closed, double tolerance) {
    BRepBuilderAPI_Sewing sewing(tolerance);
    int faces = 0;
    for (const TopoDS_Shape& p : pieces) {
        sewing.Add(p);
        for (TopExp_Explorer x(p, TopAbs_FACE); x.More(); x.Next()) ++faces;
    }
    sewing.Perform();
    // One body: every face in one shell.
    int shells = 0;
    TopoDS_Shape shell;
    for (TopExp_Explorer x(sewing.SewedShape(), TopAbs_SHELL); x.More(); x.Next()) {
        ++shells;
        shell = x.Current();
    }
    int kept = 0;
    if (shells == 1)
        for (TopExp_Explorer x(shell, TopAbs_FACE); x.More(); x.Next()) ++kept;
    if (shells != 1 || kept != faces) return TopoDS_Shape();
    if (closed) *closed = sewing.NbFreeEdges() == 0;
    return shell;
}
}  // namespace

TopoDS_Shape engine_sewn_shell(const std::vector<TopoDS_Shape>& pieces, bool* closed) {
    return sewn_shell_within(pieces, closed, 1e-4);
}

Result sew(const std::vector<Body>& sheets, const Options& options) { return sew_within(sheets, 1e-4, options); }

Result sew_within(const std::vector<Body>& sheets, double tolerance, const Options& options) {
    (void)options;
    return guarded("sew", [&] {
        if (!(tolerance > 0) || !std::isfinite(tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a sewing tolerance of %g", tolerance);
        if (sheets.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "sewing needs two sheets or more");
        std::vector<TopoDS_Shape> pieces;
        for (const Body& s : sheets) {
            if (s.IsNull() || s.Kind() != body_sheet)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "only sheets are sewn");
            pieces.push_back(engine_shape(s));
        }
        bool closed = false;
        const TopoDS_Shape shell = sewn_shell_within(pieces, &closed, tolerance);
        if (shell.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheets share no edges to sew along");
        TopoDS_Shape out = shell;
        if (closed) {
            BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(shell));
            if (solid.IsDone()) out = solid.Shape();
        }
        Result r;
        r.body = engine_body(out);
        if (r.body.Kind() == body_solid) {
            // A closed shell is a solid only when the solid is sound: sheets
            // whose faces overlap or cross close a shell round no true volume.
            r.body = outward(r.body);
            if (!is_valid(r.body))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sewn sheets close no valid solid");
        }
        r.bodies = {r.body};
        r.inputs = engine_sew_history(sheets, r.body, std::max(1e-3, 10 * tolerance));
        return r;
    });
}

}  // namespace KN
