// Port connections and port locks of the routing layer.
//
// A connection (`TRX::Routing::PortConnection`) joins exactly two ports:
// a port and the compatible port (ROUTE_are_ports_compatible) at its
// position within ROUTE_length_tolerance.  Either may be a port of the
// connection's part or a port occurrence in that part's assembly tree; the
// connection is an object of that part, storing its ports as assembly
// references (ASSY_occ_ref), so undo and part files cover it.  A port
// takes part in at most one connection.
//
// A lock is kept with its port (extra "route.lock"): a locked port is
// neither connected nor disconnected; a lock that holds the rotation also
// refuses changes of the rotation vector and the clock angle.
//
// Lookup for the services that walk routed paths (the path finder):
// ROUTE_part_connections lists a part's connections, ROUTE_connection_ports
// gives a connection's two ports, ROUTE_port_connection a port's
// connection and ROUTE_port_partners the port across it.
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "host/assy/assy.h"
#include "host/route/route.h"

namespace TRX {
namespace Routing {

class PortConnection : public OM::Object {
    TRX_OM_CLASS(PortConnection, OM::Object)
public:
    // The two ports as they resolve now (0 for one that is gone).
    std::array<tag_t, 2> Ports() const;
    ASSY_occ_ref refs[2];
    mutable tag_t cached[2] = {0, 0};  // the ports last resolved
};

// Connects the port of `port` to the compatible port at its position
// (the first in creation order: the part's own ports, then the port
// occurrences of its components); `connection` receives the new
// connection's tag.  A port already connected gives its connection.
// 1525190 when no port is there, 1525191 when the port is locked.
void ConnectPort(const IObject<ROUTE_port>& port, IObject<PortConnection>& connection);
// Deletes the port's connection; false when it had none.  1525191 for a
// locked port.
bool DisconnectPort(const IObject<ROUTE_port>& port);
// Alignment checks of the connectability test: 0 none, 1 the two
// alignments point against each other (within ROUTE_angle_tolerance).
enum PortAlignmentCheck { PortAlignmentCheckNone = 0, PortAlignmentCheckOpposed = 1 };
// True when the two are connected to each other, or both are free,
// compatible, at one position within the length tolerance and (mode 1)
// opposed in alignment.
bool ArePortsConnectedOrConnectable(const IObject<ROUTE_port>& port1, const IObject<ROUTE_port>& port2,
                                    PortAlignmentCheck mode);

}  // namespace Routing
}  // namespace TRX

constexpr int ROUTE_ERR_no_partner = 1525190;  // no compatible port to connect to
constexpr int ROUTE_ERR_port_locked = 1525191;  // the port's lock refuses the change

// --- Lookup ---------------------------------------------------------------------------------
// The connections of a part whose two ports are both there and still meet
// (within ROUTE_length_tolerance), in creation order.  A connection one of
// whose ports is gone (deleted, or in a component no longer there) or
// whose ports have come apart (a component moved) no longer counts, and
// goes when either port is connected anew.
std::vector<tag_t> ROUTE_part_connections(tag_t part);
// The update's step: deletes the part's connections whose two ports are
// there but apart (noted in the log) in the active arrangement and in every
// other arrangement of the part, so that what the part stores says what
// its geometry shows in each arrangement.
void ROUTE__drop_parted_connections(tag_t part);
// A connection's two ports (1525004 for NULL_TAG; the object errors).
std::array<tag_t, 2> ROUTE_connection_ports(tag_t connection);
// The connection the port or port occurrence takes part in, 0 for none.
tag_t ROUTE_port_connection(tag_t port);
// The port's partners as pairs (the port on the other side, the
// connection): none or one.  The connection objects of a part are read
// once per change of the object store, so a walk that asks every port of
// a large part pays for the part's objects once.
std::vector<std::pair<tag_t, tag_t>> ROUTE_port_partners(tag_t port);

// --- By tag ---------------------------------------------------------------------------------
int ROUTE_connect_port(tag_t port, tag_t* connection);
int ROUTE_disconnect_port(tag_t port);
bool ROUTE_are_ports_connectable(tag_t port1, tag_t port2);
int ES_ROUTE_ask_port_connection(tag_t port, tag_t* connection);
// Writes exactly two ports.
int ES_ROUTE_ask_connection_ports(tag_t connection, tag_t ports[2]);
// The port on the other side of the port's connection; false (and 0) when
// it is not connected.
bool ROUTE_ask_port_connected_port(tag_t port, tag_t* other);

// --- Locks ----------------------------------------------------------------------------------
// Locks a port (`rotation`: the lock holds its rotation too); a lock that
// is there is replaced.  Ports only (prototypes): the object errors else.
int ROUTE_create_port_lock(tag_t port, bool rotation);
// 1525009 when the port has no lock.
int ROUTE_delete_port_lock(tag_t port);
// Locked; the lock holds the rotation; the port is connected.
int ROUTE_ask_port_lock_info(tag_t port, bool* locked, bool* rotation, bool* connected);
// 1525009 when the port has no lock.
int ROUTE_set_port_lock_rotation_flag(tag_t port, bool rotation);
// For the placement setters: raise 1525191 when the port's lock holds
// its rotation.
void ROUTE__check_rotation_free(const TRX::ROUTE_port& port);
