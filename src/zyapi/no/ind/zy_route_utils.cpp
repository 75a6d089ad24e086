// Wires, harnesses and routes: the components and wires of a harness,
// whether a wire runs on a segment, the harnesses, stock and segments of a
// wire, and the start, end and segments of a route.
#include <vector>

#include "host/route/stock.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

namespace {

// The typed conversion of a wire tag; a NULL_TAG wire is the routing
// layer's missing-object code (there is no wire to ask).
TRX::ROUTE_wire& zy_route_utils_wire(zy_tag_t tag) {
    TRX::ROUTE_wire* wire = ZY_ROUTE__checked_object_of_tag<TRX::ROUTE_wire>(tag, "class TRX::ROUTE_wire");
    if (!wire) ERROR_raise("zy_route_utils", __LINE__, ROUTE_ERR_null_port, "no wire given");
    return *wire;
}

using zy_route_utils_list_fn = void (*)(const TRX::ROUTE_wire&, std::vector<TRX::Routing::IObject<TRX::OM::Object>>&);

// One of the wire's lists into a new array (NULL when empty).
void zy_route_utils_wire_list(zy_tag_t tag, zy_route_utils_list_fn list, int* count, zy_tag_t** out) {
    std::vector<TRX::Routing::IObject<TRX::OM::Object>> objects;
    list(zy_route_utils_wire(tag), objects);
    if (objects.empty()) return;
    auto* tags = static_cast<zy_tag_t*>(SM_alloc(objects.size() * sizeof(zy_tag_t)));
    for (size_t i = 0; i < objects.size(); ++i) tags[i] = objects[i].Tag();
    *out = tags;
    *count = static_cast<int>(objects.size());
}

}  // namespace

ZY_API(cpe) int ZY_ROUTE_ask_harness_comps(zy_tag_t harness, int* count, zy_tag_t** components) {     ZY_TRACE("ZY_ROUTE_ask_harness_comps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(components != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_harness_comps(harness, count, components); }
    ZY_ROUTE_CATCH_CLEARING(count, components)
}

ZY_API(cpe) int ZY_ROUTE_ask_harness_wires(zy_tag_t harness, int* count, zy_tag_t** wires) {     ZY_TRACE("ZY_ROUTE_ask_harness_wires");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(wires != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_harness_wires(harness, count, wires); }
    ZY_ROUTE_CATCH_CLEARING(count, wires)
}

// The segment first, then the wire; false after a failure, 0 always.
ZY_API(cpe) int ZY_ROUTE_is_wire_on_segment(zy_tag_t segment, zy_tag_t wire, bool* answer) ZY_FIXED_CODE {     ZY_TRACE("ZY_ROUTE_is_wire_on_segment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(answer != NULL, 3);
    ZY_TRY {
        zy_route_utils_wire(wire);
        auto w = ZY_ROUTE__iobject<TRX::ROUTE_wire>(wire);
        auto s = ZY_ROUTE__iobject<TRX::WireFrame::Curve>(segment);
        *answer = TRX::Routing::Electrical::IsWireOnSegment(w, s);
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
        *answer = false;
        return 0;
    }
}

namespace {
// The three lists of a wire: count 0 and NULL first (also before the
// initialisation check) and after a failure, whose code comes back.
int zy_route_utils_wire_export(zy_tag_t wire, zy_route_utils_list_fn list, int* count, zy_tag_t** out) {
    if (count) *count = 0;
    if (out) *out = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(out != NULL, 3);
    ZY_TRY {
        zy_route_utils_wire_list(wire, list, count, out);
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        SM_free(*out);
        *count = 0;
        *out = nullptr;
        return ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
    }
}
}  // namespace

ZY_API(cpe) int ZY_ROUTE_ask_wire_harness(zy_tag_t wire, int* count, zy_tag_t** harnesses) {     ZY_TRACE("ZY_ROUTE_ask_wire_harness");
    return zy_route_utils_wire_export(wire, ROUTE_wire_ask_harnesses, count, harnesses);
}

ZY_API(cpe) int ZY_ROUTE_ask_wire_stock(zy_tag_t wire, int* count, zy_tag_t** stocks) {     ZY_TRACE("ZY_ROUTE_ask_wire_stock");
    return zy_route_utils_wire_export(wire, ROUTE_wire_ask_stock, count, stocks);
}

ZY_API(cpe) int ZY_ROUTE_ask_wire_segments(zy_tag_t wire, int* count, zy_tag_t** segments) {     ZY_TRACE("ZY_ROUTE_ask_wire_segments");
    return zy_route_utils_wire_export(wire, ROUTE_wire_ask_segments, count, segments);
}

namespace {
int zy_route_utils_end(zy_tag_t route, zy_tag_t* rcp, bool source) {
    ZY_TRY {
        auto r = ZY_ROUTE__iobject<TRX::ROUTE_route>(route);
        TRX::Routing::IObject<TRX::ROUTE_control_point> point;
        if (source)
            TRX::Routing::GetSourceControlPoint(r, point);
        else
            TRX::Routing::GetTargetControlPoint(r, point);
        *rcp = point.Tag();
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        *rcp = NULL_TAG;
        return ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
    }
}
}  // namespace

// NULL_TAG when the route has no source.
ZY_API(cpe) int ZY_ROUTE_ask_route_start(zy_tag_t route, zy_tag_t* rcp) {     ZY_TRACE("ZY_ROUTE_ask_route_start");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != NULL, 2);
    return zy_route_utils_end(route, rcp, true);
}

ZY_API(cpe) int ZY_ROUTE_ask_route_end(zy_tag_t route, zy_tag_t* rcp) {     ZY_TRACE("ZY_ROUTE_ask_route_end");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != NULL, 2);
    return zy_route_utils_end(route, rcp, false);
}

// Always a host array, also for no segments (a block of no tags).
ZY_API(cpe) int ZY_ROUTE_ask_route_objs(zy_tag_t route, int* count, zy_tag_t** segments) {     ZY_TRACE("ZY_ROUTE_ask_route_objs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(segments != NULL, 3);
    ZY_TRY {
        auto r = ZY_ROUTE__iobject<TRX::ROUTE_route>(route);
        std::vector<TRX::Routing::IObject<TRX::WireFrame::Curve>> list;
        TRX::Routing::GetSegmentVector(r, list);
        auto* tags = static_cast<zy_tag_t*>(SM_alloc(list.size() * sizeof(zy_tag_t)));
        for (size_t i = 0; i < list.size(); ++i) tags[i] = list[i].Tag();
        *count = static_cast<int>(list.size());
        *segments = tags;
        return 0;
    }
    ZY_ROUTE_CATCH_CLEARING(count, segments)
}
