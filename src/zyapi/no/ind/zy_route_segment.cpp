// Route segments: creation through control points or along a curve, their
// geometry, relations, tests and membership in stock.
#include "zy_route_internal.h"
#include "host/sm/sm.h"

ZY_API(cpe) int ZY_ROUTE_create_seg_on_curve(zy_tag_t rcp1, zy_tag_t rcp2, zy_tag_t curve, zy_tag_t* segment) {
    ZY_TRACE("ZY_ROUTE_create_seg_on_curve");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(segment != NULL, 4);
    ZY_TRY { return ROUTE_create_segment_on_follow(rcp1, rcp2, curve, true, segment); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_seg_thru_rcps(zy_tag_t rcp1, zy_tag_t rcp2, zy_tag_t* segment) {
    ZY_TRACE("ZY_ROUTE_create_seg_thru_rcps");
    ZY_CHECK_INIT();
    if (!segment) return ROUTE_ERR_no_object;
    ZY_TRY { return ROUTE_create_segment_thru_rcps(rcp1, rcp2, segment); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_seg_rcps(zy_tag_t segment, zy_tag_t ends[2]) {
    ZY_TRACE("ZY_ROUTE_ask_seg_rcps");
    ZY_CHECK_INIT();
    if (!ends) return ROUTE_ERR_no_object;
    ZY_TRY { return ES_ROUTE_ask_segment_end_objs(segment, ends); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_end_pnts(zy_tag_t segment, double first[3], double second[3]) {
    ZY_TRACE("ZY_ROUTE_ask_segment_end_pnts");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(first != NULL, 2);
    ZY_CHECK_ARG(second != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_segment_end_pnts(segment, first, second); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_end_idx(zy_tag_t segment, zy_tag_t object, int* index) {
    ZY_TRACE("ZY_ROUTE_ask_segment_end_idx");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(index != NULL, 3);
    ZY_TRY { return ROUTE_ask_segment_end_obj_index(segment, object, index); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_end_props(zy_tag_t segment, int end, double* parameter, double* curvature,
                                               double tangent[3], double normal[3]) {
    ZY_TRACE("ZY_ROUTE_ask_segment_end_props");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parameter != NULL, 3);
    ZY_CHECK_ARG(curvature != NULL, 4);
    ZY_CHECK_ARG(tangent != NULL, 5);
    ZY_CHECK_ARG(normal != NULL, 6);
    ZY_TRY { return ROUTE_ask_segment_end_props(segment, end, parameter, curvature, tangent, normal); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_length(zy_tag_t segment, double* length) {
    ZY_TRACE("ZY_ROUTE_ask_segment_length");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(length != NULL, 2);
    ZY_TRY {
        *length = TRX::Routing::GetSegmentLength(ZY_ROUTE__iobject<TRX::WireFrame::Curve>(segment));
        return 0;
    }
    ZY_CATCH;
}

// A straight segment leaves the caller's value.
ZY_API(cpe) int ZY_ROUTE_ask_seg_curve(zy_tag_t segment, zy_tag_t* curve) {
    ZY_TRACE("ZY_ROUTE_ask_seg_curve");
    ZY_CHECK_INIT();
    if (!curve) return ROUTE_ERR_no_object;
    ZY_TRY {
        TRX::OM::Object* followed = TRX::Routing::GetFollowCurve(ZY_ROUTE__iobject<TRX::WireFrame::Curve>(segment));
        if (followed) *curve = followed->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_branch_angle(zy_tag_t segment, double* angle) {
    ZY_TRACE("ZY_ROUTE_ask_segment_branch_angle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != NULL, 2);
    ZY_TRY {
        ES_ROUTE_ask_segment_branch_angle(segment, angle);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_bend_crnr(zy_tag_t segment, zy_tag_t* corner) {
    ZY_TRACE("ZY_ROUTE_ask_segment_bend_crnr");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(corner != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_segment_bend_crnr(segment, corner); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_int_parts(zy_tag_t segment, int* count, zy_tag_t** parts) {
    ZY_TRACE("ZY_ROUTE_ask_segment_int_parts");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(parts != NULL, 3);
    *count = 0;
    *parts = nullptr;
    ZY_TRY { return ES_ROUTE_ask_segment_int_parts(segment, count, parts); }
    ZY_CATCH;
}

// The first interior part; the out-parameter is left alone when there is
// none.
ZY_API(cpe) int ZY_ROUTE_ask_segment_int_part(zy_tag_t segment, zy_tag_t* part) {
    ZY_TRACE("ZY_ROUTE_ask_segment_int_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL, 2);
    ZY_TRY {
        int count = 0;
        tag_t* parts = nullptr;
        int status = ES_ROUTE_ask_segment_int_parts(segment, &count, &parts);
        if (count != 0) {
            *part = parts[0];
            SM_free(parts);
        }
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_stock(zy_tag_t segment, int* count, zy_tag_t** stock) {
    ZY_TRACE("ZY_ROUTE_ask_segment_stock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(stock != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_segment_stock(segment, count, stock); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_wires(zy_tag_t segment, int* count, zy_tag_t** wires) {
    ZY_TRACE("ZY_ROUTE_ask_segment_wires");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(wires != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_segment_wires(segment, count, wires); }
    ZY_ROUTE_CATCH_CLEARING(count, wires)
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_routes(zy_tag_t segment, int* count, zy_tag_t** routes) {
    ZY_TRACE("ZY_ROUTE_ask_segment_routes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(routes != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_segment_routes(segment, count, routes); }
    ZY_ROUTE_CATCH_CLEARING(count, routes)
}

ZY_API(cpe) int ZY_ROUTE_ask_segment_paths(zy_tag_t segment, int* count, zy_tag_t** paths) {
    ZY_TRACE("ZY_ROUTE_ask_segment_paths");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(paths != NULL, 3);
    ZY_TRY {
        ES_ROUTE_ask_segment_paths(segment, count, paths);
        return 0;
    }
    ZY_ROUTE_CATCH_CLEARING(count, paths)
}

ZY_API(cpe) int ZY_ROUTE_ask_segments_is_path(int count, zy_tag_t* segments, zy_tag_t object, bool* answer) {
    ZY_TRACE("ZY_ROUTE_ask_segments_is_path");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(answer != NULL, 4);
    ZY_TRY {
        *answer = ES_ROUTE_ask_segments_is_path(count, segments, object);
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        *answer = false;
        return ZY_SECTION_FAIL(zy::handle_exception(zy_caught_, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_ROUTE_ask_segments_paths(int count, zy_tag_t* segments, int* path_count, zy_tag_t** paths,
                                            bool* answer) {
    ZY_TRACE("ZY_ROUTE_ask_segments_paths");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(path_count != NULL, 3);
    ZY_CHECK_ARG(paths != NULL, 4);
    ZY_CHECK_ARG(answer != NULL, 5);
    ZY_TRY {
        *answer = ES_ROUTE_ask_segments_paths(count, segments, path_count, paths);
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        *path_count = 0;
        *paths = nullptr;
        *answer = false;
        return ZY_SECTION_FAIL(zy::handle_exception(zy_caught_, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_ROUTE_is_segment(zy_tag_t object, bool* answer) {
    ZY_TRACE("ZY_ROUTE_is_segment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(answer != NULL, 2);
    ZY_TRY {
        *answer = ROUTE_is_segment(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_is_terminal_segment(zy_tag_t segment, bool* answer) {
    ZY_TRACE("ZY_ROUTE_is_terminal_segment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(answer != NULL, 2);
    ZY_TRY {
        *answer = ES_ROUTE_is_terminal_segment(segment);
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        *answer = false;
        return ZY_SECTION_FAIL(zy::handle_exception(zy_caught_, zy::source_name(__FILE__), __LINE__, 3));
    }
}

// No trace hooks; false when not initialised or on a failure.
ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_are_segments_tangent(zy_tag_t segment1, zy_tag_t segment2, zy_tag_t rcp) {
    ZY_CLAIM("ZY_ROUTE_are_segments_tangent");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_are_segments_tangent(segment1, segment2, rcp); }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_is_segment_inside_part(zy_tag_t segment, zy_tag_t part) {
    ZY_CLAIM("ZY_ROUTE_is_segment_inside_part");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_is_segment_inside_part(segment, part); }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) int ZY_ROUTE_simplify_segments(int count, zy_tag_t* segments, int* new_count, zy_tag_t** new_segments) {
    ZY_TRACE("ZY_ROUTE_simplify_segments");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(new_count != NULL, 3);
    ZY_CHECK_ARG(new_segments != NULL, 4);
    ZY_TRY { return ROUTE_simplify_segments(count, segments, 1, new_count, new_segments); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_add_segment_to_stock(zy_tag_t segment, zy_tag_t stock) {
    ZY_TRACE("ZY_ROUTE_add_segment_to_stock");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_add_segment_to_stock(segment, stock); }
    ZY_CATCH;
}

// `segments` is read as `number` segment tags.
ZY_API(cpe) int ZY_ROUTE_remove_seg_from_stock(zy_tag_t stock, int number, zy_tag_t* segments) {
    ZY_TRACE("ZY_ROUTE_remove_seg_from_stock");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_remove_segment_from_stock(stock, number, segments); }
    ZY_CATCH;
}

// Works at the earlier levels; at the current level a stub that reads
// nothing.
ZY_API(cpe) int ZY_ROUTE_detach_segments(int count, zy_tag_t* segments) ZY_FIXED_CODE {
    ZY_TRACE("ZY_ROUTE_detach_segments");
    ZY_CHECK_INIT();
    if (zy::at_level(zy::Level::Current)) return 0;
    ZY_TRY { return ROUTE_detach_segments(count, segments); }
    ZY_CATCH;
}
