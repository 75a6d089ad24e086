// Ports: creation, identifier, and what a port belongs to (segment, stock,
// occurrences, characteristics).
#include "host/assy/assy.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"
#include "zy_text_internal.h"

// The new port is cleared before the initialisation check.
ZY_API(cpe) int ZY_ROUTE_create_port_at_segend(zy_tag_t segment, int end, bool follow, zy_tag_t* port) {
    ZY_TRACE("ZY_ROUTE_create_port_at_segend");
    if (port) *port = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(port != NULL, 4);
    ZY_TRY { return ROUTE_create_port_at_segend(segment, end, follow, port); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_port_from_axis(zy_tag_t axis, zy_tag_t* port) {
    ZY_TRACE("ZY_ROUTE_create_port_from_axis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(port != NULL, 2);
    ZY_TRY { return ROUTE_create_port_from_axis(axis, port); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_port_from_csys(bool z_align, bool rotation, zy_tag_t csys, zy_tag_t* port) {
    ZY_TRACE("ZY_ROUTE_create_port_from_csys");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(port != NULL, 4);
    ZY_TRY { return ROUTE_create_port_from_csys(z_align, rotation, csys, port); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_id(zy_tag_t port, const char* identifier) {
    ZY_TRACE("ZY_ROUTE_set_port_id");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::UString id;
        ZY_TEXT__to_ustring(id, identifier);
        return ROUTE_set_charx_str_value(port, TRX::UString(U"UNIQUE_ID"), id);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_segment(zy_tag_t port, zy_tag_t* segment) {
    ZY_TRACE("ZY_ROUTE_ask_port_segment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(segment != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_port_segment(port, segment); }
    ZY_CATCH;
}

// The first port derived from that end of the segment, in the routing
// layer's order of the segment's references.
static tag_t ZY_ROUTE__find_port_on_segment(zy_tag_t segment, int end) {
    int count = 0;
    tag_t* refs = nullptr;
    ES_ROUTE__ask_refs_of_proto(segment, ROUTE_port_type, &count, &refs);
    tag_t found = NULL_TAG;
    for (int i = 0; i < count && !found; ++i) {
        if (ES_ask_entity_type(refs[i]) != ROUTE_port_type) continue;
        TRX::ES_ROUTE_derive_data_s data;
        ES_ROUTE_ask_port_derive(refs[i], &data);
        if (data.segment == segment && static_cast<int>(data.end) == end) found = refs[i];
    }
    if (count >= 1) SM_free(refs);
    return found;
}

// The earlier levels ask the routing layer's own inquiry and return its
// status.
ZY_API(cpe) int ZY_ROUTE_ask_port_on_segment(zy_tag_t segment, int end, zy_tag_t* port) {
    ZY_TRACE("ZY_ROUTE_ask_port_on_segment");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(port != NULL, 3);
    ZY_TRY {
        if (!zy::at_level(zy::Level::Current)) return ES_ROUTE_ask_port_on_segment(segment, end, port);
        *port = NULL_TAG;
        *port = ZY_ROUTE__find_port_on_segment(segment, end);
        return 0;
    }
    ZY_CATCH;
}

// 0 whatever the routing layer answers.
ZY_API(cpe) int ZY_ROUTE_ask_port_stock(zy_tag_t port, zy_tag_t* stock) {
    ZY_TRACE("ZY_ROUTE_ask_port_stock");
    ZY_CHECK_INIT();
    if (port == NULL_TAG) return ROUTE_ERR_null_port;
    ZY_CHECK_ARG(stock != NULL, 2);
    ZY_TRY {
        ES_ROUTE_ask_port_stock(port, stock);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_part_occ(zy_tag_t port_occ, zy_tag_t* part_occ) {
    ZY_TRACE("ZY_ROUTE_ask_port_part_occ");
    ZY_CHECK_INIT();
    if (port_occ == NULL_TAG) return ROUTE_ERR_null_port;
    ZY_TRY {
        if (!OCC_is_occurrence(port_occ)) return zy::arg_code(1);
        if (!part_occ) return zy::arg_code(2);
        *part_occ = OCC_ask_part_occurrence(port_occ);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_part_occ_ports(zy_tag_t part_occ, int* count, zy_tag_t** ports) {
    ZY_TRACE("ZY_ROUTE_ask_part_occ_ports");
    ZY_CHECK_INIT();
    if (part_occ == NULL_TAG) return ROUTE_ERR_null_port;
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(ports != NULL, 3);
    ZY_TRY {
        ROUTE_find_ports_of_part_occ(part_occ, count, ports);
        return 0;
    }
    ZY_CATCH;
}

// Not at the earliest level.
ZY_API(cp) int ZY_ROUTE_ask_port_occ_of_port(zy_tag_t port, zy_tag_t* port_occ) {
    ZY_TRACE("ZY_ROUTE_ask_port_occ_of_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(port_occ != NULL, 2);
    ZY_TRY { return ROUTE_get_port_occ_from_port(port, port_occ); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_object_port(zy_tag_t object, int* count, zy_tag_t** ports) {
    ZY_TRACE("ZY_ROUTE_ask_object_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(ports != NULL, 3);
    *count = 0;
    *ports = nullptr;
    ZY_TRY {
        ROUTE_ask_object_ports(object, count, ports);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_is_port_fixture_port(zy_tag_t port, bool* answer) {
    ZY_TRACE("ZY_ROUTE_is_port_fixture_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(answer != NULL, 2);
    ZY_TRY {
        *answer = ES_ROUTE_is_port_fixture_port(port);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_find_port_charx(const char* title, int type, zy_tag_t port, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_find_port_charx");
    ZY_CHECK_INIT();
    if (port == NULL_TAG) return ROUTE_ERR_null_port;
    ZY_CHECK_ARG(charx != NULL, 4);
    ZY_TRY { return ROUTE_find_port_charx(title, type, port, charx); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_charx(const char* title, int type, zy_tag_t port, ZY_EPLIB_charx_t* charx) {
    ZY_TRACE("ZY_ROUTE_ask_port_charx");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(charx != NULL, 4);
    ZY_TRY { return ROUTE_ask_port_charx(title, type, port, charx); }
    ZY_CATCH;
}
