// Route control points: creation from each kind of source, simplification,
// position and what is attached to a control point.
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_create_rcp_arc_center(zy_tag_t arc, zy_tag_t* rcp) {
    ZY_TRACE("ZY_ROUTE_create_rcp_arc_center");
    ZY_CHECK_INIT();
    if (!rcp) return ROUTE_ERR_no_object;
    ZY_TRY {
        bool associative = false;
        return ROUTE_create_rcp_at_arc_center(arc, rcp, true, &associative);
    }
    ZY_CATCH;
}

// 0 and 1 are accepted; outside them the routing layer is not called.
ZY_API(cpe) int ZY_ROUTE_create_rcp_curve_parm(zy_tag_t curve, double parameter, zy_tag_t* rcp) {
    ZY_TRACE("ZY_ROUTE_create_rcp_curve_parm");
    ZY_CHECK_INIT();
    if (!rcp) return ROUTE_ERR_no_object;
    if (parameter < 0.0 || parameter > 1.0 || parameter != parameter) return ROUTE_ERR_bad_value;
    ZY_TRY {
        bool associative = false;
        return ROUTE_create_rcp_at_curve_parm(curve, parameter, rcp, true, &associative);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_rcp_point(zy_tag_t point, zy_tag_t* rcp) {
    ZY_TRACE("ZY_ROUTE_create_rcp_point");
    ZY_CHECK_INIT();
    if (!rcp || point == NULL_TAG) return ROUTE_ERR_no_object;
    ZY_TRY {
        bool associative = false;
        return ROUTE_create_smart_rcp(point, rcp, true, &associative);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_rcp_position(const double position[3], zy_tag_t* rcp) {
    ZY_TRACE("ZY_ROUTE_create_rcp_position");
    ZY_CHECK_INIT();
    if (!rcp || !position) return ROUTE_ERR_no_object;
    ZY_TRY {
        bool associative = false;
        return ROUTE_create_rcp_by_abs_pos(position, rcp, true, &associative);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_rcp_at_port(zy_tag_t port, zy_tag_t* rcp, bool associative, bool* is_associative) {
    ZY_TRACE("ZY_ROUTE_create_rcp_at_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != NULL, 2);
    ZY_CHECK_ARG(is_associative != NULL, 4);
    ZY_TRY { return ROUTE_create_rcp_at_port(port, rcp, associative, is_associative); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_rcp_by_wcs_off(zy_tag_t object, const double offset[3], zy_tag_t* rcp,
                                               bool associative, bool* is_associative) {
    ZY_TRACE("ZY_ROUTE_create_rcp_by_wcs_off");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != NULL, 3);
    ZY_CHECK_ARG(is_associative != NULL, 5);
    ZY_TRY { return ROUTE_create_rcp_by_wcs_offset(object, offset, rcp, associative, is_associative); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_rcp_by_work_pos(const double position[3], zy_tag_t* rcp, bool associative,
                                                bool* is_associative) {
    ZY_TRACE("ZY_ROUTE_create_rcp_by_work_pos");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != NULL, 2);
    ZY_CHECK_ARG(is_associative != NULL, 4);
    ZY_TRY { return ROUTE_create_rcp_by_work_pos(position, rcp, associative, is_associative); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_rcp_on_rcp(zy_tag_t rcp, zy_tag_t* new_rcp, bool associative, bool* is_associative) {
    ZY_TRACE("ZY_ROUTE_create_rcp_on_rcp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(new_rcp != NULL, 2);
    ZY_CHECK_ARG(is_associative != NULL, 4);
    ZY_TRY { return ROUTE_create_rcp_on_rcp(rcp, new_rcp, associative, is_associative); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_simplify_rcps(int count, zy_tag_t* rcps) {
    ZY_TRACE("ZY_ROUTE_simplify_rcps");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_simplify_rcps(count, rcps); }
    ZY_CATCH;
}

// The earlier levels ask the routing layer's own inquiry and return its
// status.
ZY_API(cpe) int ZY_ROUTE_ask_rcp_position(zy_tag_t rcp, double position[3]) {
    ZY_TRACE("ZY_ROUTE_ask_rcp_position");
    ZY_CHECK_INIT();
    if (rcp == NULL_TAG) return ROUTE_ERR_no_object;
    ZY_CHECK_ARG(position != NULL, 2);
    ZY_TRY {
        if (!zy::at_level(zy::Level::Current)) return ES_ROUTE_ask_rcp_position(rcp, position);
        auto object = ZY_ROUTE__iobject<TRX::ROUTE_position>(rcp);
        TRX::Routing::Math_Point3 point;
        TRX::Routing::GetPositionInContext(object, point);
        position[0] = point.x;
        position[1] = point.y;
        position[2] = point.z;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_rcp_segs(zy_tag_t rcp, int* count, zy_tag_t** segments) {
    ZY_TRACE("ZY_ROUTE_ask_rcp_segs");
    ZY_CHECK_INIT();
    if (!count || !segments) return ROUTE_ERR_no_object;
    ZY_TRY { return ES_ROUTE_ask_rcp_segments(rcp, count, segments); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_rcp_segments(zy_tag_t rcp, int* count, zy_tag_t** segments) {
    ZY_TRACE("ZY_ROUTE_ask_rcp_segments");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(segments != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_rcp_segments(rcp, count, segments); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_rcp_on_port(zy_tag_t port, zy_tag_t* rcp) {
    ZY_TRACE("ZY_ROUTE_ask_rcp_on_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_rcp_on_port(port, rcp); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_rcp_corner(zy_tag_t rcp, zy_tag_t* corner) {
    ZY_TRACE("ZY_ROUTE_ask_rcp_corner");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corner != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_rcp_corner(rcp, corner); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_rcp_ports(zy_tag_t rcp, int* count, zy_tag_t** ports) {
    ZY_TRACE("ZY_ROUTE_ask_rcp_ports");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(ports != NULL, 3);
    ZY_TRY {
        ROUTE_ask_object_ports(rcp, count, ports);
        return 0;
    }
    ZY_CATCH;
}

// No trace hooks; false when not initialised or on a failure.
ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_is_rcp_bend_seg_rcp(zy_tag_t rcp, zy_tag_t* segment) {
    ZY_CLAIM("ZY_ROUTE_is_rcp_bend_seg_rcp");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_is_rcp_bend_seg_rcp(rcp, segment); }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_is_rcp_miter_corner(zy_tag_t rcp) {
    ::zy::TraceScope zy_claim_("ZY_ROUTE_is_rcp_miter_corner", false);
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_is_rcp_miter_corner(rcp); }
    ZY_ROUTE_CATCH_FALSE
}
