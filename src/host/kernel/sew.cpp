// Sheets sewn into one body.
#include "host/kernel/sew.h"

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

TopoDS_Shape engine_sewn_shell(const std::vector<TopoDS_Shape>& pieces, bool* closed) {
    BRepBuilderAPI_Sewing sewing(1e-4);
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

Result sew(const std::vector<Body>& sheets, const Options& options) {
    (void)options;
    return guarded("sew", [&] {
        if (sheets.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "sewing needs two sheets or more");
        std::vector<TopoDS_Shape> pieces;
        for (const Body& s : sheets) {
            if (s.IsNull() || s.Kind() != body_sheet)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "only sheets are sewn");
            pieces.push_back(engine_shape(s));
        }
        bool closed = false;
        const TopoDS_Shape shell = engine_sewn_shell(pieces, &closed);
        if (shell.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheets share no edges to sew along");
        TopoDS_Shape out = shell;
        if (closed) {
            BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(shell));
            if (solid.IsDone()) out = solid.Shape();
        }
        Result r;
        r.body = engine_body(out);
        if (r.body.Kind() == body_solid) r.body = outward(r.body);
        r.bodies = {r.body};
        return r;
    });
}

}  // namespace KN
