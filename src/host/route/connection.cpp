// Port connections (two ports at one position, stored as assembly
// references) and the locks kept with ports.
#include "host/route/connection.h"

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

#include "host/assy/structure.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/part/part_store.h"
#include "host/route/part_place.h"
#include "host/route/port_place.h"
#include "host/route/route_internal.h"
#include "host/sm/sm.h"

using TRX::ROUTE_port;
using TRX::Routing::IObject;
using TRX::Routing::PortConnection;

namespace {

const char kConnLockExtra[] = "route.lock";
constexpr int32_t kConnStoreVersion = 1;

// The part a port or port occurrence is seen in: the connection's part.
tag_t conn_context_part(tag_t port) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(port);
    return o ? o->OwningPart() : 0;
}

// A port or port occurrence of a tag: its prototype port (the object
// errors for others; NULL_TAG 1525004).
const ROUTE_port& conn_port(tag_t tag) { return ROUTE__port(TRX::Routing::IObject_prototype(tag)); }

void conn_position(tag_t tag, double out[3]) {
    TRX::Routing::Math_Point3 p;
    TRX::Routing::GetPositionInContext(IObject<TRX::ROUTE_position>(tag), p);
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

bool conn_meet(const double pa[3], const double pb[3]) {
    const double d[3] = {pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= ROUTE_length_tolerance;
}

bool conn_same_position(tag_t a, tag_t b) {
    double pa[3], pb[3];
    conn_position(a, pa);
    conn_position(b, pb);
    return conn_meet(pa, pb);
}

// A port's position where `arrangement`, one of its part's arrangements,
// places the component it is seen in.
void conn_position_in(tag_t tag, tag_t arrangement, double out[3]) {
    const ROUTE_port& proto = conn_port(tag);
    std::memcpy(out, proto.position, 3 * sizeof(double));
    if (proto.Tag() == tag) return;
    double m[16];
    CONFG_ask_transform_in_configuration(tag, arrangement, m);
    for (int i = 0; i < 3; ++i)
        out[i] = m[4 * i] * proto.position[0] + m[4 * i + 1] * proto.position[1] + m[4 * i + 2] * proto.position[2] +
                 m[4 * i + 3];
}

// Whether some arrangement of the part has the two ports meet.
bool conn_meet_in_an_arrangement(tag_t part, tag_t a, tag_t b) {
    int n = 0;
    tag_t* arrangements = nullptr;
    CONFG_ask_configurations(part, &n, &arrangements);
    std::vector<tag_t> all(arrangements, arrangements + n);
    if (arrangements) SM_free(arrangements);
    for (tag_t arrangement : all) {
        double pa[3], pb[3];
        conn_position_in(a, arrangement, pa);
        conn_position_in(b, arrangement, pb);
        if (conn_meet(pa, pb)) return true;
    }
    return false;
}

bool conn_opposed(tag_t a, tag_t b) {
    double va[3], vb[3];
    TRX::Routing::GetAlignVectorInContext(IObject<ROUTE_port>(a), va);
    TRX::Routing::GetAlignVectorInContext(IObject<ROUTE_port>(b), vb);
    const double na = std::sqrt(va[0] * va[0] + va[1] * va[1] + va[2] * va[2]);
    const double nb = std::sqrt(vb[0] * vb[0] + vb[1] * vb[1] + vb[2] * vb[2]);
    if (!(na > 0) || !(nb > 0)) return false;
    const double c = (va[0] * vb[0] + va[1] * vb[1] + va[2] * vb[2]) / (na * nb);
    return std::acos(std::max(-1.0, std::min(1.0, c))) >= M_PI - ROUTE_angle_tolerance;
}

// The ports a port of `part` may connect to: the part's own, then the port
// occurrences of its components, in order.
std::vector<tag_t> conn_candidates(tag_t part) {
    std::vector<tag_t> out = ROUTE__part_objects_of(part, ROUTE_port::ThisClassId());
    if (tag_t root = ASSY_ask_root_occurrence(part)) {
        int n = 0;
        tag_t* children = OCC_ask_children_of_part_occ(root, 1, &n);
        for (int i = 0; i < n; ++i) {
            int k = 0;
            tag_t* ports = nullptr;
            ROUTE_find_ports_of_part_occ(children[i], &k, &ports);
            out.insert(out.end(), ports, ports + k);
            if (ports) SM_free(ports);
        }
        if (children) SM_free(children);
    }
    return out;
}

// The connection objects of each part as of the object store's change
// count: walks over large parts (the path finder visits every port) read
// the part's objects once per change.
struct ConnCache {
    uint64_t change = ~uint64_t(0);
    std::vector<tag_t> connections;
};
std::map<tag_t, ConnCache>& conn_cache() {
    static std::map<tag_t, ConnCache> cache;
    return cache;
}
void conn_cache_reset() { conn_cache().clear(); }
const HOST_reset_registration conn_registration{{"routing port connections", HOST_RESET_service, nullptr, conn_cache_reset}};

const std::vector<tag_t>& conn_objects_of(tag_t part) {
    ConnCache& c = conn_cache()[part];
    const uint64_t now = OM_ask_change_count();
    if (c.change != now) {
        c.connections = ROUTE__part_objects_of(part, PortConnection::ThisClassId());
        c.change = now;
    }
    return c.connections;
}

PortConnection& conn_checked(tag_t tag) {
    if (!tag) ERROR_raise("route", __LINE__, ROUTE_ERR_null_port, "no connection given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "TRX::Routing::PortConnection");
    auto* c = OM_cast<PortConnection>(o);
    if (!c) TRX::OM::ThrowBadObjectError(tag, "TRX::Routing::PortConnection");
    return *c;
}

// --- Locks ---------------------------------------------------------------------------------------

struct ConnLock {
    bool locked = false;
    bool rotation = false;
};

ConnLock conn_lock_of(const ROUTE_port& port) {
    ConnLock out;
    const std::string* bytes = port.Extra(kConnLockExtra);
    if (!bytes) return out;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    if (in.GetI32() != kConnStoreVersion) ERROR_raise("route", __LINE__, 641012, "malformed port lock");
    out.locked = true;
    out.rotation = in.GetBool();
    return out;
}

void conn_set_lock(ROUTE_port& port, const ConnLock& lock) {
    PART_STORE::Writer out(port.OwningPart());
    if (lock.locked) {
        out.PutI32(kConnStoreVersion);
        out.PutBool(lock.rotation);
    }
    const std::string* now = port.Extra(kConnLockExtra);
    if ((now ? *now : std::string()) == out.Bytes()) return;
    OM_note_modify(&port);
    port.SetExtra(kConnLockExtra, out.Bytes());
}

void conn_check_unlocked(tag_t port) {
    if (conn_lock_of(conn_port(port)).locked)
        ERROR_raise("route", __LINE__, ROUTE_ERR_port_locked, "port %u is locked", port);
}

// --- Storage -------------------------------------------------------------------------------------

void conn_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const PortConnection&>(o);
    out.PutI32(kConnStoreVersion);
    for (const ASSY_occ_ref& r : c.refs) ASSY_put_occ_ref(out, r);
}
std::unique_ptr<TRX::OM::Object> conn_read(PART_STORE::Reader& in) {
    std::unique_ptr<PortConnection> c(new PortConnection);
    if (in.GetI32() != kConnStoreVersion) throw PART_STORE::Refused{ROUTE_ERR_bad_value};
    for (ASSY_occ_ref& r : c->refs) r = ASSY_get_occ_ref(in);
    return c;
}

const bool conn_registered = [] {
    PART_STORE::RegisterClass("PortConnection", conn_write, conn_read);
    return true;
}();

}  // namespace

// --- The connection class ----------------------------------------------------------------------

std::array<tag_t, 2> PortConnection::Ports() const {
    std::array<tag_t, 2> out{};
    for (int i = 0; i < 2; ++i) {
        // The last resolution holds while its object is live and is still
        // the one the reference names.
        ASSY_occ_ref now;
        if (cached[i] && TAG_ask_pointer_of_tag(cached[i]) && ASSY_ref_of_object(OwningPart(), cached[i], &now) &&
            now == refs[i]) {
            out[i] = cached[i];
            continue;
        }
        cached[i] = ASSY_object_of_ref(OwningPart(), refs[i]);
        out[i] = cached[i];
    }
    return out;
}

// --- Lookup ----------------------------------------------------------------------------------------

std::vector<tag_t> ROUTE_part_connections(tag_t part) {
    std::vector<tag_t> out;
    if (!part) return out;
    const std::vector<tag_t> all = conn_objects_of(part);
    for (tag_t c : all) {
        const auto ports = conn_checked(c).Ports();
        if (ports[0] && ports[1] && conn_same_position(ports[0], ports[1])) out.push_back(c);
    }
    return out;
}

void ROUTE__drop_parted_connections(tag_t part) {
    const std::vector<tag_t> all = conn_objects_of(part);
    for (tag_t c : all) {
        const auto ports = conn_checked(c).Ports();
        if (!ports[0] || !ports[1] || conn_same_position(ports[0], ports[1])) continue;
        // Apart where the active arrangement places them; another
        // arrangement of the part may still have them meet.
        if (conn_meet_in_an_arrangement(part, ports[0], ports[1])) continue;
        ERROR_note("route", __LINE__, "connection %u dropped: its ports %u and %u are apart\n", c, ports[0], ports[1]);
        OM_delete_object(c);
    }
}

std::array<tag_t, 2> ROUTE_connection_ports(tag_t connection) { return conn_checked(connection).Ports(); }

std::vector<std::pair<tag_t, tag_t>> ROUTE_port_partners(tag_t port) {
    std::vector<std::pair<tag_t, tag_t>> out;
    if (tag_t c = ROUTE_port_connection(port)) {
        const auto p = conn_checked(c).Ports();
        out.emplace_back(p[0] == port ? p[1] : p[0], c);
    }
    return out;
}

tag_t ROUTE_port_connection(tag_t port) {
    conn_port(port);
    for (tag_t c : ROUTE_part_connections(conn_context_part(port))) {
        const auto ports = conn_checked(c).Ports();
        if (ports[0] == port || ports[1] == port) return c;
    }
    return 0;
}

// --- Connecting ------------------------------------------------------------------------------------

void TRX::Routing::ConnectPort(const IObject<ROUTE_port>& port, IObject<PortConnection>& connection) {
    const tag_t tag = port.Tag();
    conn_port(tag);
    if (tag_t existing = ROUTE_port_connection(tag)) {
        connection.SetTag(existing);
        return;
    }
    conn_check_unlocked(tag);
    const tag_t part = conn_context_part(tag);
    const tag_t proto = TRX::Routing::IObject_prototype(tag);
    for (tag_t other : conn_candidates(part)) {
        const tag_t other_proto = TRX::Routing::IObject_prototype(other);
        if (other == tag || other_proto == proto) continue;
        if (!conn_same_position(tag, other) || !ROUTE_are_ports_compatible(proto, other_proto)) continue;
        if (ROUTE_port_connection(other) || conn_lock_of(conn_port(other)).locked) continue;
        std::unique_ptr<PortConnection> c(new PortConnection);
        if (!ASSY_ref_of_object(part, tag, &c->refs[0]) || !ASSY_ref_of_object(part, other, &c->refs[1]))
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "the ports are not of one assembly");
        // Connections of either port whose other port is gone make way.
        for (tag_t old : ROUTE__part_objects_of(part, PortConnection::ThisClassId())) {
            const auto& o = conn_checked(old);
            for (const ASSY_occ_ref& r : o.refs)
                if (r == c->refs[0] || r == c->refs[1]) {
                    OM_delete_object(old);
                    break;
                }
        }
        c->cached[0] = tag;
        c->cached[1] = other;
        connection.SetTag(OM_add_object(std::move(c), part));
        return;
    }
    ERROR_raise("route", __LINE__, ROUTE_ERR_no_partner, "no compatible port lies at port %u", tag);
}

bool TRX::Routing::DisconnectPort(const IObject<ROUTE_port>& port) {
    const tag_t c = ROUTE_port_connection(port.Tag());
    if (!c) return false;
    for (tag_t p : conn_checked(c).Ports())
        if (p) conn_check_unlocked(p);
    OM_delete_object(c);
    return true;
}

bool TRX::Routing::ArePortsConnectedOrConnectable(const IObject<ROUTE_port>& port1, const IObject<ROUTE_port>& port2,
                                                  PortAlignmentCheck mode) {
    const tag_t a = port1.Tag(), b = port2.Tag();
    conn_port(a);
    conn_port(b);
    const tag_t ca = ROUTE_port_connection(a);
    if (ca) {
        const auto ports = conn_checked(ca).Ports();
        return ports[0] == b || ports[1] == b;
    }
    if (a == b || TRX::Routing::IObject_prototype(a) == TRX::Routing::IObject_prototype(b)) return false;
    if (ROUTE_port_connection(b) || conn_context_part(a) != conn_context_part(b)) return false;
    if (!conn_same_position(a, b)) return false;
    if (!ROUTE_are_ports_compatible(TRX::Routing::IObject_prototype(a), TRX::Routing::IObject_prototype(b))) return false;
    return mode != PortAlignmentCheckOpposed || conn_opposed(a, b);
}

// --- By tag ------------------------------------------------------------------------------------------

int ROUTE_connect_port(tag_t port, tag_t* connection) {
    if (!connection) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    IObject<PortConnection> c;
    TRX::Routing::ConnectPort(IObject<ROUTE_port>(port), c);
    *connection = c.Tag();
    return 0;
}

int ROUTE_disconnect_port(tag_t port) {
    TRX::Routing::DisconnectPort(IObject<ROUTE_port>(port));
    return 0;
}

bool ROUTE_are_ports_connectable(tag_t port1, tag_t port2) {
    return TRX::Routing::ArePortsConnectedOrConnectable(IObject<ROUTE_port>(port1), IObject<ROUTE_port>(port2),
                                                        TRX::Routing::PortAlignmentCheckNone);
}

int ES_ROUTE_ask_port_connection(tag_t port, tag_t* connection) {
    if (!connection) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    *connection = ROUTE_port_connection(port);
    return 0;
}

int ES_ROUTE_ask_connection_ports(tag_t connection, tag_t ports[2]) {
    if (!ports) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no array given");
    const auto p = ROUTE_connection_ports(connection);
    ports[0] = p[0];
    ports[1] = p[1];
    return 0;
}

bool ROUTE_ask_port_connected_port(tag_t port, tag_t* other) {
    if (!other) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    *other = 0;
    const tag_t c = ROUTE_port_connection(port);
    if (!c) return false;
    const auto p = conn_checked(c).Ports();
    *other = p[0] == port ? p[1] : p[0];
    return *other != 0;
}

// --- Locks ---------------------------------------------------------------------------------------------

int ROUTE_create_port_lock(tag_t port, bool rotation) {
    ROUTE_port& p = ROUTE__port_for_change(port);
    conn_set_lock(p, ConnLock{true, rotation});
    return 0;
}

int ROUTE_delete_port_lock(tag_t port) {
    ROUTE_port& p = ROUTE__port_for_change(port);
    if (!conn_lock_of(p).locked) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u has no lock", port);
    conn_set_lock(p, ConnLock{});
    return 0;
}

int ROUTE_ask_port_lock_info(tag_t port, bool* locked, bool* rotation, bool* connected) {
    if (!locked || !rotation || !connected) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    const ConnLock lock = conn_lock_of(conn_port(port));
    const bool is_connected = ROUTE_port_connection(port) != 0;
    *locked = lock.locked;
    *rotation = lock.rotation;
    *connected = is_connected;
    return 0;
}

int ROUTE_set_port_lock_rotation_flag(tag_t port, bool rotation) {
    ROUTE_port& p = ROUTE__port_for_change(port);
    ConnLock lock = conn_lock_of(p);
    if (!lock.locked) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u has no lock", port);
    lock.rotation = rotation;
    conn_set_lock(p, lock);
    return 0;
}

void ROUTE__check_rotation_free(const ROUTE_port& port) {
    const ConnLock lock = conn_lock_of(port);
    if (lock.locked && lock.rotation)
        ERROR_raise("route", __LINE__, ROUTE_ERR_port_locked, "the rotation of port %u is locked", port.Tag());
}
