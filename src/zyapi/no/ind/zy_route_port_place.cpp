// Port placement: position, alignment and rotation, clock increment,
// engagement, extensions and the expressions that drive them.  The current
// level reads through interface objects and changes through the port
// class; the earlier levels reach the port by tag.
#include "host/route/port_place.h"
#include "zy_route_internal.h"

namespace {
// The port of a member-call export: NULL_TAG 1525026 before anything is
// called; the typed conversion's errors for others.
TRX::ROUTE_port* port_place_member(zy_tag_t port) {
    if (port == NULL_TAG) ERROR_raise("zy_route_port", __LINE__, ROUTE_ERR_no_object, "no port given");
    return ZY_ROUTE__checked_object_of_tag<TRX::ROUTE_port>(port, "TRX::ROUTE_port");
}
bool port_place_current() { return zy::at_level(zy::Level::Current); }
}  // namespace

ZY_API(cpe) int ZY_ROUTE_ask_port_position(zy_tag_t port, double position[3]) {
    ZY_TRACE("ZY_ROUTE_ask_port_position");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(position != NULL, 2);
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_ask_port_position(port, position);
        TRX::Routing::Math_Point3 p;
        TRX::Routing::GetPositionInContext(ZY_ROUTE__iobject<TRX::ROUTE_position>(port), p);
        position[0] = p.x;
        position[1] = p.y;
        position[2] = p.z;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_align_flag(zy_tag_t port, bool* flag) {
    ZY_TRACE("ZY_ROUTE_ask_port_align_flag");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(flag != NULL, 2);
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_ask_port_align_flag(port, flag);
        *flag = TRX::Routing::GetAlignVectorFlag(ZY_ROUTE__iobject<TRX::ROUTE_port>(port));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_align_vector(zy_tag_t port, double vector[3]) {
    ZY_TRACE("ZY_ROUTE_ask_port_align_vector");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(vector != NULL, 2);
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_ask_port_align_vector(port, vector);
        double v[3];
        TRX::Routing::GetAlignVectorInContext(ZY_ROUTE__iobject<TRX::ROUTE_port>(port), v);
        for (int i = 0; i < 3; ++i) vector[i] = v[i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_rotate_flag(zy_tag_t port, bool* flag) {
    ZY_TRACE("ZY_ROUTE_ask_port_rotate_flag");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(flag != NULL, 2);
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_ask_port_rotate_flag(port, flag);
        *flag = TRX::Routing::GetRotateVectorFlag(ZY_ROUTE__iobject<TRX::ROUTE_port>(port));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_rotate_vector(zy_tag_t port, double vector[3]) {
    ZY_TRACE("ZY_ROUTE_ask_port_rotate_vector");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(vector != NULL, 2);
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_ask_port_rotate_vector(port, vector);
        double v[3];
        TRX::Routing::GetRotateVectorInContext(ZY_ROUTE__iobject<TRX::ROUTE_port>(port), v);
        for (int i = 0; i < 3; ++i) vector[i] = v[i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_engagement(zy_tag_t port, double* engagement) {
    ZY_TRACE("ZY_ROUTE_ask_port_engagement");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(engagement != NULL, 2);
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_ask_port_engagement(port, engagement);
        *engagement = TRX::Routing::GetEngagement(ZY_ROUTE__iobject<TRX::ROUTE_port>(port));
        return 0;
    }
    ZY_CATCH;
}

// The clock increment: the previous level through the routing layer's
// clock functions, the earliest through its by-tag pair.
ZY_API(cpe) int ZY_ROUTE_ask_port_clock_increment(zy_tag_t port, double* increment) {
    ZY_TRACE("ZY_ROUTE_ask_port_clock_increment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(increment != NULL, 2);
    ZY_TRY {
        if (zy::at_level(zy::Level::Previous)) return ROUTE_GetPortClockIncrement(port, increment);
        if (zy::at_level(zy::Level::Earliest)) return ES_ROUTE_ask_port_clock_increment(port, increment);
        *increment = TRX::Routing::GetClockAngle(ZY_ROUTE__iobject<TRX::ROUTE_port>(port));
        return 0;
    }
    ZY_CATCH;
}

// Through the interface object's non-const access: 1525026 for NULL_TAG.
ZY_API(cpe) int ZY_ROUTE_set_port_clock_increment(zy_tag_t port, double increment) {
    ZY_TRACE("ZY_ROUTE_set_port_clock_increment");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (zy::at_level(zy::Level::Previous)) return ROUTE_SetPortClockIncrement(port, increment);
        if (zy::at_level(zy::Level::Earliest)) return ES_ROUTE_set_port_clock_increment(port, increment);
        ZY_ROUTE__iobject<TRX::ROUTE_port>(port).Required().SetClockAngle(increment);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_extension(zy_tag_t port, double extension) {
    ZY_TRACE("ZY_ROUTE_set_port_extension");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_set_port_extension(port, extension);
        port_place_member(port)->SetExtension(extension);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_back_extension(zy_tag_t port, double extension) {
    ZY_TRACE("ZY_ROUTE_set_port_back_extension");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_set_port_back_extension(port, extension);
        port_place_member(port)->SetBackExtension(extension);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_back_extension_obj(zy_tag_t port, zy_tag_t expression) {
    ZY_TRACE("ZY_ROUTE_set_port_back_extension_obj");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_set_port_back_extension_obj(port, expression);
        port_place_member(port)->SetBackExtensionExpression(expression);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_engagement(zy_tag_t port, double engagement) {
    ZY_TRACE("ZY_ROUTE_set_port_engagement");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!port_place_current()) return ES_ROUTE_set_port_engagement(port, engagement);
        port_place_member(port)->SetEngagement(engagement);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_engage_obj(zy_tag_t port, zy_tag_t* object) {
    ZY_TRACE("ZY_ROUTE_ask_port_engage_obj");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_port_engage_obj(port, object); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_engaged_pos(zy_tag_t port, double position[3]) {
    ZY_TRACE("ZY_ROUTE_ask_port_engaged_pos");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(position != NULL, 2);
    ZY_TRY { return ROUTE_ask_port_engaged_position(port, position); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_extension(zy_tag_t port, double* extension) {
    ZY_TRACE("ZY_ROUTE_ask_port_extension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(extension != NULL, 2);
    *extension = 0.0;
    ZY_TRY { return ES_ROUTE_ask_port_extension(port, extension); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_extension_obj(zy_tag_t port, zy_tag_t* expression) {
    ZY_TRACE("ZY_ROUTE_ask_port_extension_obj");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(expression != NULL, 2);
    *expression = NULL_TAG;
    ZY_TRY { return ES_ROUTE_ask_port_extension_obj(port, expression); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_back_extension(zy_tag_t port, double* extension) {
    ZY_TRACE("ZY_ROUTE_ask_port_back_extension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(extension != NULL, 2);
    *extension = 0.0;
    ZY_TRY { return ES_ROUTE_ask_port_back_extension(port, extension); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_back_extension_obj(zy_tag_t port, zy_tag_t* expression) {
    ZY_TRACE("ZY_ROUTE_ask_port_back_extension_obj");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(expression != NULL, 2);
    *expression = NULL_TAG;
    ZY_TRY { return ES_ROUTE_ask_port_back_extension_obj(port, expression); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_engagement_obj(zy_tag_t port, zy_tag_t object) {
    ZY_TRACE("ZY_ROUTE_set_port_engagement_obj");
    ZY_CHECK_INIT();
    ZY_TRY { return ES_ROUTE_set_port_engage_obj(port, object); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_extension_obj(zy_tag_t port, zy_tag_t expression) {
    ZY_TRACE("ZY_ROUTE_set_port_extension_obj");
    ZY_CHECK_INIT();
    ZY_TRY { return ES_ROUTE_set_port_extension_obj(port, expression); }
    ZY_CATCH;
}

// The point comes first.
ZY_API(cpe) int ZY_ROUTE_set_port_rot_by_point(const double point[3], zy_tag_t port) {
    ZY_TRACE("ZY_ROUTE_set_port_rot_by_point");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != NULL, 1);
    ZY_TRY { return ROUTE_set_rotation_by_point(point, port); }
    ZY_CATCH;
}

// 0 whatever the routing layer answers; the length as it left it.
ZY_API(cpe) ZY_FIXED_CODE int ZY_ROUTE_ask_port_cut_back_length(zy_tag_t port, double* length) {
    ZY_TRACE("ZY_ROUTE_ask_port_cut_back_length");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(length != NULL, 2);
    ZY_TRY {
        ROUTE_ask_port_cut_back_length(port, length);
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
        return 0;
    }
}
