// Port connections and port locks.  The current level connects through
// the routing layer's interface objects (connectability checks the
// alignments too); the earlier levels by tag.
#include "host/route/connection.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_connect_port(zy_tag_t port, zy_tag_t* connection) {
    ZY_TRACE("ZY_ROUTE_connect_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(connection != NULL, 2);
    ZY_TRY {
        if (!zy::at_level(zy::Level::Current)) return ROUTE_connect_port(port, connection);
        TRX::Routing::IObject<TRX::Routing::PortConnection> made(NULL_TAG);
        TRX::Routing::ConnectPort(ZY_ROUTE__iobject<TRX::ROUTE_port>(port), made);
        *connection = made.Tag();
        return 0;
    }
    ZY_CATCH;
}

// 0 also when nothing was connected (current level).
ZY_API(cpe) int ZY_ROUTE_disconnect_port(zy_tag_t port) {
    ZY_TRACE("ZY_ROUTE_disconnect_port");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy::at_level(zy::Level::Current)) return ROUTE_disconnect_port(port);
        TRX::Routing::DisconnectPort(ZY_ROUTE__iobject<TRX::ROUTE_port>(port));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_connection(zy_tag_t port, zy_tag_t* connection) {
    ZY_TRACE("ZY_ROUTE_ask_port_connection");
    ZY_CHECK_INIT();
    if (port == NULL_TAG) return ROUTE_ERR_null_port;
    ZY_CHECK_ARG(connection != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_port_connection(port, connection); }
    ZY_CATCH;
}

// Exactly ZY_ROUTE_CONNECTION_PORTS ports are written.
ZY_API(cpe) int ZY_ROUTE_ask_connection_ports(zy_tag_t connection, zy_tag_t ports[ZY_ROUTE_CONNECTION_PORTS]) {
    ZY_TRACE("ZY_ROUTE_ask_connection_ports");
    ZY_CHECK_INIT();
    if (connection == NULL_TAG) return ROUTE_ERR_null_port;
    ZY_CHECK_ARG(ports != NULL, 2);
    ZY_TRY { return ES_ROUTE_ask_connection_ports(connection, ports); }
    ZY_CATCH;
}

// 0 whatever is found; the flag is written as one byte.
ZY_API(cpe) int ZY_ROUTE_ask_port_connected_port(zy_tag_t port, zy_tag_t* other, bool* connected) {
    ZY_TRACE("ZY_ROUTE_ask_port_connected_port");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(other != NULL, 2);
    ZY_CHECK_ARG(connected != NULL, 3);
    ZY_TRY {
        *connected = ROUTE_ask_port_connected_port(port, other);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_port_lock(zy_tag_t port, bool rotation) {
    ZY_TRACE("ZY_ROUTE_create_port_lock");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_create_port_lock(port, rotation); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_delete_port_lock(zy_tag_t port) {
    ZY_TRACE("ZY_ROUTE_delete_port_lock");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_delete_port_lock(port); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_port_lock_info(zy_tag_t port, bool* locked, bool* holds_rotation, bool* connected) {
    ZY_TRACE("ZY_ROUTE_ask_port_lock_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(locked != NULL, 2);
    ZY_CHECK_ARG(holds_rotation != NULL, 3);
    ZY_CHECK_ARG(connected != NULL, 4);
    ZY_TRY { return ROUTE_ask_port_lock_info(port, locked, holds_rotation, connected); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_port_lock_rotation_flag(zy_tag_t port, bool rotation) {
    ZY_TRACE("ZY_ROUTE_set_port_lock_rotation_flag");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_set_port_lock_rotation_flag(port, rotation); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_ask_port_conn_port(zy_tag_t port, zy_tag_t* other) {
    ZY_CLAIM("ZY_ROUTE_ask_port_conn_port");
    if (!ZY_is_initialized() || !other) return false;
    ZY_TRY { return ROUTE_ask_port_connected_port(port, other); }
    ZY_ROUTE_CATCH_FALSE
}

// Port 2 is checked before port 1; mode 1 at the current level.
ZY_API(cpe) ZY_NO_WRAPPER bool ZY_ROUTE_are_ports_connectable(zy_tag_t port1, zy_tag_t port2) {
    ZY_CLAIM("ZY_ROUTE_are_ports_connectable");
    if (!ZY_is_initialized()) return false;
    ZY_TRY {
        if (!zy::at_level(zy::Level::Current)) return ROUTE_are_ports_connectable(port1, port2);
        const auto mode = TRX::Routing::PortAlignmentCheckOpposed;
        const auto second = ZY_ROUTE__iobject<TRX::ROUTE_port>(port2);
        const auto first = ZY_ROUTE__iobject<TRX::ROUTE_port>(port1);
        return TRX::Routing::ArePortsConnectedOrConnectable(first, second, mode);
    }
    ZY_ROUTE_CATCH_FALSE
}
