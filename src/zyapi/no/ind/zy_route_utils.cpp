// Wires, harnesses and routes: the components and wires of a harness,
// whether a wire runs on a segment, the harnesses, stock and segments of a
// wire, and the start, end and segments of a route.
#include <vector>

#include "host/route/route_utils.h"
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

// --- Parts, duplicates, merging, transforming, levels ---------------------------------

ZY_API(cpe) int ZY_ROUTE_ask_part_part_type(zy_tag_t part, int* part_type) {
    ZY_TRACE("ZY_ROUTE_ask_part_part_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part_type != NULL, 2);
    ZY_TRY {
        ROUTE_ask_part_part_type(part, part_type);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_is_part_fabrication(zy_tag_t part, bool* answer) {
    ZY_TRACE("ZY_ROUTE_is_part_fabrication");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(answer != NULL, 2);
    ZY_TRY {
        *answer = ROUTE_is_part_fabrication(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_part_num_rcps(zy_tag_t part, int* count) {
    ZY_TRACE("ZY_ROUTE_ask_part_num_rcps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_TRY {
        *count = ROUTE_ask_part_num_rcps(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_part_rcps(zy_tag_t part, int* count, zy_tag_t** rcps) {
    ZY_TRACE("ZY_ROUTE_ask_part_rcps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(rcps != NULL, 3);
    ZY_TRY {
        ROUTE_ask_part_rcps(part, count, rcps);
        return 0;
    }
    ZY_ROUTE_CATCH_CLEARING(count, rcps)
}

ZY_API(cpe) int ZY_ROUTE_ask_part_num_segs(zy_tag_t part, int* count) {
    ZY_TRACE("ZY_ROUTE_ask_part_num_segs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_TRY {
        *count = ROUTE_ask_part_num_segs(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_part_segs(zy_tag_t part, int* count, zy_tag_t** segments) {
    ZY_TRACE("ZY_ROUTE_ask_part_segs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(segments != NULL, 3);
    ZY_TRY {
        ROUTE_ask_part_segs(part, count, segments);
        return 0;
    }
    ZY_ROUTE_CATCH_CLEARING(count, segments)
}

namespace {
using zy_route_utils_dup_fn = bool (*)(tag_t, double, int*, ZY_ROUTE_tag_list_s***);
int zy_route_utils_duplicates(zy_tag_t part, double tolerance, bool* found, int* num_lists,
                              ZY_ROUTE_tag_list_t*** lists, zy_route_utils_dup_fn search) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(found != NULL, 3);
    ZY_CHECK_ARG(num_lists != NULL, 4);
    ZY_CHECK_ARG(lists != NULL, 5);
    ZY_TRY {
        *found = search(part, tolerance, num_lists, lists);
        return 0;
    }
    ZY_ROUTE_CATCH_CLEARING(num_lists, lists)
}
}  // namespace

ZY_API(cpe) int ZY_ROUTE_ask_part_duplicate_rcps(zy_tag_t part, double tolerance, bool* found, int* num_lists,
                                                 ZY_ROUTE_tag_list_t*** lists) {
    ZY_TRACE("ZY_ROUTE_ask_part_duplicate_rcps");
    return zy_route_utils_duplicates(part, tolerance, found, num_lists, lists, ROUTE_ask_part_duplicate_rcps);
}

ZY_API(cpe) int ZY_ROUTE_ask_part_duplicate_segs(zy_tag_t part, double tolerance, bool* found, int* num_lists,
                                                 ZY_ROUTE_tag_list_t*** lists) {
    ZY_TRACE("ZY_ROUTE_ask_part_duplicate_segs");
    return zy_route_utils_duplicates(part, tolerance, found, num_lists, lists, ROUTE_ask_part_duplicate_segs);
}

ZY_API(cpe) int ZY_ROUTE_free_array_of_tag_lists(int num_lists, ZY_ROUTE_tag_list_t** lists) {
    ZY_TRACE("ZY_ROUTE_free_array_of_tag_lists");
    ZY_CHECK_INIT();
    ZY_TRY {
        ROUTE_free_array_of_tag_lists(num_lists, lists);
        return 0;
    }
    ZY_CATCH;
}

// 0 when merged, 1 when the routing layer had nothing to merge.
ZY_API(cp) int ZY_ROUTE_merge_rcps(int count, zy_tag_t* rcps, zy_tag_t object, int* result_count, zy_tag_t** results) {
    ZY_TRACE("ZY_ROUTE_merge_rcps");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result_count != NULL, 4);
    ZY_CHECK_ARG(results != NULL, 5);
    ZY_TRY { return ROUTE_merge_rcps(count, rcps, object, result_count, results) ? 0 : 1; }
    ZY_ROUTE_CATCH_CLEARING(result_count, results)
}

ZY_API(cpe) int ZY_ROUTE_transform_objects(zy_tag_t* objects, int count, double matrix[][4], bool copy,
                                           zy_tag_t** results) {
    ZY_TRACE("ZY_ROUTE_transform_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(results != NULL, 5);
    ZY_TRY { return ROUTE__transform_objects(objects, count, matrix, copy, results); }
    ZY_CATCH;
}

// No initialisation check (the tolerance is the layer's constant); a host
// exception is still caught and its code returned.
ZY_API(cpe) int ZY_ROUTE_ask_length_tolerance(double* tolerance) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_ROUTE_ask_length_tolerance");
    ZY_CHECK_ARG(tolerance != NULL, 1);
    ZY_TRY {
        *tolerance = ROUTE_ask_length_tolerance();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_current_level(const char* level) {
    ZY_TRACE("ZY_ROUTE_set_current_level");
    ZY_CHECK_INIT();
    if (!level) return ROUTE_ERR_bad_value;
    ZY_TRY {
        ROUTE_set_current_tile(level);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_current_level(char** level) {
    ZY_TRACE("ZY_ROUTE_ask_current_level");
    ZY_CHECK_INIT();
    if (!level) return ROUTE_ERR_bad_value;
    ZY_TRY {
        char buffer[ROUTE_level_max + 1];
        ROUTE_ask_current_tile(buffer);
        *level = SM_string_copy(buffer);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_object_level(zy_tag_t object, const char* level) {
    ZY_TRACE("ZY_ROUTE_set_object_level");
    ZY_CHECK_INIT();
    if (!level || object == NULL_TAG) return ROUTE_ERR_bad_value;
    ZY_TRY {
        ROUTE_set_object_tile(object, level);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_object_level(zy_tag_t object, char** level) {
    ZY_TRACE("ZY_ROUTE_ask_object_level");
    ZY_CHECK_INIT();
    if (!level || object == NULL_TAG) return ROUTE_ERR_bad_value;
    ZY_TRY {
        char buffer[ROUTE_level_max + 1];
        ROUTE_ask_object_tile(object, buffer);
        *level = SM_string_copy(buffer);
        return 0;
    }
    ZY_CATCH;
}
