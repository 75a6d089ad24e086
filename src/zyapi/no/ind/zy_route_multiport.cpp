// Multiports and terminal ports.
#include "host/route/multiport.h"
#include "zy_route_internal.h"
#include "zy_text_internal.h"

// The name enters the host as a wide string (the previous level hands the
// caller's bytes over as they are).
ZY_API(cpe) int ZY_ROUTE_create_multiport_from_position(zy_tag_t position, const double vector1[3], bool flag1,
                                                        const double vector2[3], bool flag2, const char* name,
                                                        zy_tag_t* multiport) {
    ZY_TRACE("ZY_ROUTE_create_multiport_from_position");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(multiport != NULL, 7);
    ZY_TRY {
        if (zy::at_level(zy::Level::Previous))
            return ROUTE_create_multiport_from_position(position, vector1, flag1, vector2, flag2, name, multiport);
        TRX::UString wide;
        ZY_TEXT__to_ustring(wide, name);
        return ROUTE_create_multiport_from_position(position, vector1, flag1, vector2, flag2, wide, multiport);
    }
    ZY_CATCH;
}

// 0 whatever is found.
ZY_API(cpe) int ZY_ROUTE_ask_port_multiport(zy_tag_t port, zy_tag_t* multiport) {
    ZY_TRACE("ZY_ROUTE_ask_port_multiport");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(multiport != NULL, 2);
    ZY_TRY {
        *multiport = ROUTE_ask_port_multiport(port);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_terminal_multiport(zy_tag_t terminal, zy_tag_t* multiport) {
    ZY_TRACE("ZY_ROUTE_ask_terminal_multiport");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(multiport != NULL, 2);
    ZY_TRY {
        *multiport = ROUTE_ask_terminal_multiport(terminal);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_multiport_terminals(zy_tag_t multiport, int* terminal_count, zy_tag_t** terminals,
                                                 int* name_count, char*** names) {
    ZY_TRACE("ZY_ROUTE_ask_multiport_terminals");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(terminal_count != NULL, 2);
    ZY_CHECK_ARG(terminals != NULL, 3);
    ZY_CHECK_ARG(name_count != NULL, 4);
    ZY_CHECK_ARG(names != NULL, 5);
    ZY_TRY { return ROUTE_ask_multiport_terminals(multiport, terminal_count, terminals, name_count, names); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_multiport_strings(zy_tag_t multiport, int* count, char*** strings) {
    ZY_TRACE("ZY_ROUTE_ask_multiport_strings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(strings != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_multiport_strings(multiport, count, strings); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_multiport_tags(zy_tag_t multiport, int* count, zy_tag_t** tags) {
    ZY_TRACE("ZY_ROUTE_ask_multiport_tags");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(tags != NULL, 3);
    ZY_TRY { return ES_ROUTE_ask_multiport_tags(multiport, count, tags); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_multiport_termname(zy_tag_t port, char** name) {
    ZY_TRACE("ZY_ROUTE_ask_multiport_termname");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_multiport_termname(port, name); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_terminal_ports(zy_tag_t port, int* count, zy_tag_t** ports) {
    ZY_TRACE("ZY_ROUTE_ask_port_terminal_ports");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(ports != NULL, 3);
    ZY_TRY { return ROUTE_ask_port_terminal_ports(port, count, ports); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_terminal_port_uid(zy_tag_t port, char** uid) {
    ZY_TRACE("ZY_ROUTE_ask_terminal_port_uid");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(uid != NULL, 2);
    ZY_TRY { return ROUTE_ask_terminal_port_uid(port, uid); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_add_terminal_ports(zy_tag_t multiport, int count, const zy_tag_t* ports) {
    ZY_TRACE("ZY_ROUTE_add_terminal_ports");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_add_terminal_ports(multiport, count, ports); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_remove_terminal_ports(zy_tag_t multiport, int count, const zy_tag_t* ports) {
    ZY_TRACE("ZY_ROUTE_remove_terminal_ports");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_remove_terminal_ports(multiport, count, ports); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_add_virtual_ports(zy_tag_t multiport, int count, const char* const* names) {
    ZY_TRACE("ZY_ROUTE_add_virtual_ports");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_add_virtual_ports(multiport, count, names); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_remove_virtual_ports(zy_tag_t multiport, int count, const char* const* names) {
    ZY_TRACE("ZY_ROUTE_remove_virtual_ports");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_remove_virtual_ports(multiport, count, names); }
    ZY_CATCH;
}

// 0 whatever is found; the flag is written as one byte.
ZY_API(cpe) int ZY_ROUTE_ask_rcp_at_term_port(zy_tag_t port, zy_tag_t* rcp, bool* found) {
    ZY_TRACE("ZY_ROUTE_ask_rcp_at_term_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rcp != NULL, 2);
    ZY_CHECK_ARG(found != NULL, 3);
    ZY_TRY {
        *found = ROUTE_ask_rcp_at_term_port(port, rcp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_is_port_multi(zy_tag_t port) {
    ZY_CLAIM("ZY_ROUTE_is_port_multi");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_is_port_multi(port); }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_is_port_terminal(zy_tag_t port) {
    ZY_CLAIM("ZY_ROUTE_is_port_terminal");
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_is_port_terminal(port); }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_find_terminal_port(zy_tag_t multiport, const char* name, zy_tag_t* port) {
    ZY_CLAIM("ZY_ROUTE_find_terminal_port");
    if (!ZY_is_initialized() || !port) return false;
    ZY_TRY { return ROUTE_find_terminal_port(multiport, name, port); }
    ZY_ROUTE_CATCH_FALSE
}
