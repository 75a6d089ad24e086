// Stock: assignment to segments and removal, the stock style, the
// properties and relations of a stock, its tests, the stubs of the current
// level, and the bend reports of its centre line.
#include "host/route/stock.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_route_internal.h"

// --- Assignment and style ------------------------------------------------------------------

ZY_API(cpe) int ZY_ROUTE_assign_stock(zy_tag_t stock_data, zy_tag_t cross_section, zy_tag_t anchor, int count, zy_tag_t* segments) {     ZY_TRACE("ZY_ROUTE_assign_stock");
    ZY_CHECK_INIT();
    if (stock_data == NULL_TAG || segments == NULL) return ROUTE_ERR_no_object;
    ZY_TRY { return ROUTE_assign_stock(stock_data, cross_section, anchor, count, segments, false); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_assign_stock_on_level(zy_tag_t stock_data, zy_tag_t cross_section, zy_tag_t anchor, int count,
                                   zy_tag_t* segments, const char* level) {
    ZY_TRACE("ZY_ROUTE_assign_stock_on_level");
    ZY_CHECK_INIT();
    if (stock_data == NULL_TAG || segments == NULL) return ROUTE_ERR_no_object;
    ZY_TRY { return ROUTE_assign_stock_on_tile(stock_data, cross_section, anchor, count, segments, level, false); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_remove_stock(int count, zy_tag_t* objects) {     ZY_TRACE("ZY_ROUTE_remove_stock");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_remove_all_stock(count, objects, NULL_TAG); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_assign_stock_style(int style, int count, zy_tag_t* objects) {     ZY_TRACE("ZY_ROUTE_assign_stock_style");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_assign_stock_style(style, count, objects); }
    ZY_CATCH;
}

// The style, then each object logged for update and one model update.
ZY_API(cpe) int ZY_ROUTE_set_stock_style(int style, int count, zy_tag_t* objects) {     ZY_TRACE("ZY_ROUTE_set_stock_style");
    ZY_CHECK_INIT();
    ZY_TRY {
        int status = ROUTE_assign_stock_style(style, count, objects);
        if (status != 0) return status;
        for (int i = 0; i < count; ++i) UPDATE_log_entity_to_update(objects[i]);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

// Reads ZY_ROUTE_STOCK_ALIGN_VALUES values.
ZY_API(cpe) int ZY_ROUTE_align_stock(zy_tag_t stock, double* alignment) {     ZY_TRACE("ZY_ROUTE_align_stock");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_align_stock(stock, alignment); }
    ZY_CATCH;
}

// --- Properties ------------------------------------------------------------------------------

// Host units 0 and 1 give 1 and 2, any other 0; 0 also after a failure.
ZY_API(cpe) int ZY_ROUTE_ask_stock_units(zy_tag_t stock, int* units) ZY_FIXED_CODE {     ZY_TRACE("ZY_ROUTE_ask_stock_units");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(units != NULL, 2);
    ZY_TRY {
        int host = ROUTE_ask_stock_units(stock);
        *units = host == 0 ? 1 : host == 1 ? 2 : 0;
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
        return 0;
    }
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_diameter(zy_tag_t stock, double* diameter) {     ZY_TRACE("ZY_ROUTE_ask_stock_diameter");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(diameter != NULL, 2);
    ZY_TRY { return ROUTE_ask_stock_dia(stock, diameter); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_style(zy_tag_t stock, int* style) {     ZY_TRACE("ZY_ROUTE_ask_stock_style");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(style != NULL, 2);
    ZY_TRY { return ROUTE_stock_ask_stock_style(stock, style); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_rotation(zy_tag_t stock, double* rotation) {     ZY_TRACE("ZY_ROUTE_ask_stock_rotation");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rotation != NULL, 2);
    ZY_TRY { return ROUTE_stock_ask_stock_rotation(stock, rotation); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_profile_port(zy_tag_t stock, int* profile_flag) {     ZY_TRACE("ZY_ROUTE_ask_stock_profile_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(profile_flag != NULL, 2);
    ZY_TRY { return ROUTE_stock_ask_stock_profile_flag(stock, profile_flag); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_cross_sect(zy_tag_t stock, zy_tag_t* cross_section) {     ZY_TRACE("ZY_ROUTE_ask_stock_cross_sect");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cross_section != NULL, 2);
    ZY_TRY { return ROUTE_stock_ask_cross_section(stock, cross_section); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_anchor(zy_tag_t stock, zy_tag_t* anchor) {     ZY_TRACE("ZY_ROUTE_ask_stock_anchor");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(anchor != NULL, 2);
    ZY_TRY { return ROUTE_stock_ask_stock_anchor(stock, anchor); }
    ZY_CATCH;
}

// Writes ZY_ROUTE_STOCK_PORTS tags.
ZY_API(cpe) int ZY_ROUTE_ask_stock_ports(zy_tag_t stock, zy_tag_t* ports) {     ZY_TRACE("ZY_ROUTE_ask_stock_ports");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ports != NULL, 2);
    ZY_TRY { return ROUTE_stock_ask_stock_ports(stock, ports); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_segments(zy_tag_t stock, int* count, zy_tag_t** segments) {     ZY_TRACE("ZY_ROUTE_ask_stock_segments");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(segments != NULL, 3);
    ZY_TRY { return ROUTE_stock_ask_segments(stock, count, segments); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_feature(zy_tag_t stock, zy_tag_t* feature) {     ZY_TRACE("ZY_ROUTE_ask_stock_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_stock_feature(stock, feature); }
    ZY_CATCH;
}

// The first body; the out tag is left alone when there is none.
ZY_API(cpe) int ZY_ROUTE_ask_stock_body(zy_tag_t stock, zy_tag_t* body) {     ZY_TRACE("ZY_ROUTE_ask_stock_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != NULL, 2);
    int count = 0;
    zy_tag_t* bodies = nullptr;
    ZY_TRY {
        int status = ROUTE_stock_ask_bodies(stock, &count, &bodies);
        if (count != 0) *body = bodies[0];
        SM_free(bodies);
        return status;
    }
    catch (const std::exception& zy_caught_) {
        SM_free(bodies);
        return ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_ROUTE_compute_stock_length(zy_tag_t stock, double* length) {     ZY_TRACE("ZY_ROUTE_compute_stock_length");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(length != NULL, 2);
    ZY_TRY { return ROUTE_compute_stock_length(stock, length); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_wires(zy_tag_t stock, int* count, zy_tag_t** wires) {     ZY_TRACE("ZY_ROUTE_ask_stock_wires");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(wires != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_stock_wires(stock, count, wires); }
    ZY_ROUTE_CATCH_CLEARING(count, wires)
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_harness(zy_tag_t stock, int* count, zy_tag_t** harnesses) {     ZY_TRACE("ZY_ROUTE_ask_stock_harness");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(harnesses != NULL, 3);
    ZY_TRY { return ROUTE_ask_stock_harness(stock, count, harnesses); }
    ZY_ROUTE_CATCH_CLEARING(count, harnesses)
}

// No initialisation check, as ever; a host exception, which would cross
// the C boundary, is caught and its code returned.
ZY_API(c) ZY_NO_INIT_CHECK int ZY_ROUTE_stock_ask_name(zy_tag_t stock, char** name) {     ZY_TRACE("ZY_ROUTE_stock_ask_name");
    if (!name) return ROUTE_ERR_no_object;
    ZY_TRY { return TRX::Routing::CommonStockUtils::AskStockName(stock, name); }
    ZY_CATCH;
}

// --- Relations -------------------------------------------------------------------------------

// 1525044 when the routing layer finds no stock.
ZY_API(cpe) int ZY_ROUTE_ask_object_stock(zy_tag_t object, zy_tag_t* stock) {     ZY_TRACE("ZY_ROUTE_ask_object_stock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stock != NULL, 2);
    ZY_TRY { return ROUTE_ask_object_stock(object, stock) ? 0 : ROUTE_ERR_no_stock; }
    ZY_CATCH;
}

// 0 whatever happens; NULL_TAG after a failure.
ZY_API(cpe) int ZY_ROUTE_ask_segment_bundle_stock(zy_tag_t segment, zy_tag_t object, zy_tag_t* bundle_stock) ZY_FIXED_CODE {     ZY_TRACE("ZY_ROUTE_ask_segment_bundle_stock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(bundle_stock != NULL, 3);
    ZY_TRY {
        *bundle_stock = ROUTE_ask_segment_bundle_stock(segment, object);
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
        *bundle_stock = NULL_TAG;
        return 0;
    }
}

// Stock is never realised as components: NULL_TAG.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ROUTE_ask_stock_part_occ(zy_tag_t stock, zy_tag_t* part_occ) {
    ZY_TRACE("ZY_ROUTE_ask_stock_part_occ");
    ZY_CHECK_ARG(part_occ != NULL, 2);
    *part_occ = NULL_TAG;
    ZY_TRY {
        ZY_ROUTE__check_interface_cast(stock);
        auto binding = ZY_ROUTE__iobject<TRX::Routing::ICommonStockBinding>(stock);
        TRX::Routing::IObject<TRX::OM::Object> occurrence;
        TRX::Routing::GetSlaveComponent(binding, occurrence);
        *part_occ = occurrence.Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_stock_stock_data(zy_tag_t stock, zy_tag_t* stock_data) {     ZY_TRACE("ZY_ROUTE_ask_stock_stock_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stock_data != NULL, 2);
    ZY_TRY {
        ZY_ROUTE__check_interface_cast(stock);
        auto binding = ZY_ROUTE__iobject<TRX::Routing::ICommonStockBinding>(stock);
        TRX::Routing::IObject<TRX::ROUTE_stock_data> data;
        TRX::Routing::GetStockData(binding, data);
        *stock_data = data.Required().Tag();
        return 0;
    }
    ZY_CATCH;
}

// --- Tests -------------------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_is_stock_equal(zy_tag_t stock1, zy_tag_t stock2) {
    ZY_CLAIM("ZY_ROUTE_is_stock_equal");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_is_stock_equal(stock1, stock2); }
    ZY_ROUTE_CATCH_FALSE
}

// Whether the stock's first segment is interior to it; 0 whatever happens.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ROUTE_is_stock_interior(zy_tag_t stock, bool* answer) ZY_FIXED_CODE {
    ZY_TRACE("ZY_ROUTE_is_stock_interior");
    ZY_CHECK_ARG(answer != NULL, 2);
    *answer = false;
    ZY_TRY {
        int count = 0;
        zy_tag_t* segments = nullptr;
        ROUTE_stock_ask_segments(stock, &count, &segments);
        if (count > 0) {
            try {
                *answer = ROUTE_is_stock_interior(stock, segments[0]);
            } catch (...) {
                SM_free(segments);
                throw;
            }
            SM_free(segments);
        }
        return 0;
    }
    catch (const std::exception& zy_caught_) {
        ZY_SECTION_FAIL(::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3));
        return 0;
    }
}

// --- Stubs of the current level ------------------------------------------------------------

// At the earliest level the routing layer rebuilds stale stock; a stub at
// the other levels.
ZY_API(cpe) ZY_FIXED_CODE int ZY_ROUTE_fix_stale_stock(void) {     ZY_TRACE("ZY_ROUTE_fix_stale_stock");
    ZY_CHECK_INIT();
    if (!zy::at_level(zy::Level::Earliest)) return 0;
    ZY_TRY { return ROUTE_fix_stale_stock(); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int ZY_ROUTE_convert_to_stock_as_components(void) {     ZY_TRACE("ZY_ROUTE_convert_to_stock_as_components");
    return 0;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int ZY_ROUTE_reuse_stock_part(void) {     ZY_TRACE("ZY_ROUTE_reuse_stock_part");
    return 0;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int ZY_ROUTE_set_stock_part_name(void) {     ZY_TRACE("ZY_ROUTE_set_stock_part_name");
    return 0;
}

// --- Bend reports --------------------------------------------------------------------------

ZY_API(cpe) int ZY_ROUTE_bend_report_get_segment_info(zy_tag_t object, ZY_ROUTE_bend_segment_info_t** info) {     ZY_TRACE("ZY_ROUTE_bend_report_get_segment_info");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_get_segment_info(object, info); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_reverse_direction(ZY_ROUTE_bend_segment_info_t* info,                                            ZY_ROUTE_bend_segment_info_t** reversed) {
    ZY_TRACE("ZY_ROUTE_bend_report_reverse_direction");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_reverse_direction(info, reversed); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_ask_number_of_bends(ZY_ROUTE_bend_segment_info_t* info, int* count) {     ZY_TRACE("ZY_ROUTE_bend_report_ask_number_of_bends");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_ask_number_of_bends(info, count); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_generate_xyz_report(ZY_ROUTE_bend_segment_info_t* info, ZY_ROUTE_bend_report_xyz_t** report) {     ZY_TRACE("ZY_ROUTE_bend_report_generate_xyz_report");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_generate_xyz_report(info, report); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_generate_ybc_report(ZY_ROUTE_bend_segment_info_t* info, ZY_ROUTE_bend_report_ybc_t** report) {     ZY_TRACE("ZY_ROUTE_bend_report_generate_ybc_report");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_generate_ybc_report(info, report); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_generate_mil98_report(ZY_ROUTE_bend_segment_info_t* info,                                                ZY_ROUTE_bend_report_mil98_t** report) {
    ZY_TRACE("ZY_ROUTE_bend_report_generate_mil98_report");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_generate_mil98_report(info, report); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_free_segment_info(ZY_ROUTE_bend_segment_info_t* info) {     ZY_TRACE("ZY_ROUTE_bend_report_free_segment_info");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_free_segment_info(info); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_free_xyz_report(ZY_ROUTE_bend_report_xyz_t* report) {     ZY_TRACE("ZY_ROUTE_bend_report_free_xyz_report");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_free_xyz_report(report); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_free_ybc_report(ZY_ROUTE_bend_report_ybc_t* report) {     ZY_TRACE("ZY_ROUTE_bend_report_free_ybc_report");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_free_ybc_report(report); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_bend_report_free_mil98_report(ZY_ROUTE_bend_report_mil98_t* report) {     ZY_TRACE("ZY_ROUTE_bend_report_free_mil98_report");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_bend_report_free_mil98_report(report); }
    ZY_CATCH;
}
