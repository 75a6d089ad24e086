// The area two faces of two bodies share where they touch.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

double faces_common_area(const Topology& ta, int fa, const Topology& tb, int fb) {
    return guarded("faces common area", [&]() -> double {
        const TopoDS_Face& a = engine_face(ta, fa);
        const TopoDS_Face& b = engine_face(tb, fb);
        const auto common = engine_boolean(engine_common, a, b);
        if (!engine_boolean_done(*common)) return 0.0;
        double area = 0;
        for (TopExp_Explorer x(common->Shape(), TopAbs_FACE); x.More(); x.Next()) {
            GProp_GProps props;
            BRepGProp::SurfaceProperties(x.Current(), props);
            area += props.Mass();
        }
        return area;
    });
}

}  // namespace KN
