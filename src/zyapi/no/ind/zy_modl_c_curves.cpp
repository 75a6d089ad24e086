// Curves from modelling: a plain curve copied from an edge.
#include "host/curve/curve.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_geo.h"
#include "zy_modl_geo_internal.h"
#include "zy_modl_topo_internal.h"

namespace zy {
namespace geo {

tag_t curve_of_geometry(const KN::Curve& c) { return CURVE_create_of_geometry(c); }

}  // namespace geo
}  // namespace zy

// Not the host's re-interpolation: the copy is exact (lines and arcs as
// they are, other curves as their exact spline form), so the curve-fit
// settings have nothing to change.
ZY_API(cpe) int ZY_MODL_create_curve_from_edge(zy_tag_t edge, zy_tag_t* curve) {
    ZY_TRACE("ZY_MODL_create_curve_from_edge");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve != nullptr, 2);
    ZY_TRY {
        if (!zy::topo::is_solid(edge, TOPO_edge_subtype)) return zy::geo::ERR_not_edge_object;
        const zy::topo::Context cx = zy::topo::context_of(edge, "ZY_MODL_create_curve_from_edge");
        TOPO_entity e;
        if (!TOPO_ask_edge(cx.proto, &e)) return zy::topo::ERR_no_kernel;
        KN::Curve c = KN::edge_curve(e.topology, e.index);
        tag_t made = NULL_TAG;
        try {
            made = zy::geo::curve_of_geometry(c);
        } catch (const TRX::Error::Exception&) {
            return zy::geo::ERR_edge_curve;
        }
        *curve = made;
        return 0;
    }
    ZY_CATCH;
}
