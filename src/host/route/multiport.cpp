// Multiports: terminal ports and virtual port names kept with the
// multiport, names and identifiers by characteristics.
#include "host/route/multiport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/route/port_place.h"
#include "host/route/route_internal.h"
#include "host/sm/sm.h"
#include "zy_route.h"

using TRX::ROUTE_port;

namespace {

const char kMultiExtra[] = "route.multiport";
constexpr int32_t kMultiVersion = 1;

bool multi_is_multi(const ROUTE_port& p) { return p.Extra(kMultiExtra) != nullptr; }

void multi_store(ROUTE_port& port, const ROUTE_multiport_members& m) {
    PART_STORE::Writer out(port.OwningPart());
    out.PutI32(kMultiVersion);
    out.PutI32(static_cast<int32_t>(m.terminals.size()));
    for (tag_t t : m.terminals) out.PutRef(t);
    out.PutI32(static_cast<int32_t>(m.virtuals.size()));
    for (const std::string& s : m.virtuals) out.PutString(s);
    const std::string* now = port.Extra(kMultiExtra);
    if (now && *now == out.Bytes()) return;
    OM_note_modify(&port);
    port.SetExtra(kMultiExtra, out.Bytes());
}

// A port of the tag (prototype for an occurrence).
const ROUTE_port& multi_port(tag_t tag) { return ROUTE__port(TRX::Routing::IObject_prototype(tag)); }

// A multiport for reading or change.
const ROUTE_port& multi_checked(tag_t tag) {
    const ROUTE_port& p = multi_port(tag);
    if (!multi_is_multi(p)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no multiport", tag);
    return p;
}

std::string multi_string_charx(tag_t port, const char* title) {
    TRX::Routing::CharxMap map;
    ROUTE_AskAllCharx(port, ZY_EPLIB_CHARX_TYPE_STRING, map);
    auto it = map.find(TRX::UString::FromUtf8(title));
    return it == map.end() ? std::string() : it->second.s;
}

tag_t multi_owner_of(const ROUTE_port& terminal) {
    for (tag_t t : ROUTE__part_objects_of(terminal.OwningPart(), ROUTE_port::ThisClassId())) {
        const ROUTE_port& p = ROUTE__port(t);
        if (!multi_is_multi(p)) continue;
        const auto m = ROUTE__multiport_members(p);
        if (std::find(m.terminals.begin(), m.terminals.end(), terminal.Tag()) != m.terminals.end()) return t;
    }
    return 0;
}

void multi_check_out(const void* p) {
    if (!p) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

void multi_check_list(int count, const void* list) {
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "negative count %d", count);
    if (count > 0 && !list) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no array given");
}

std::vector<std::string> multi_all_names(const ROUTE_port& p, const ROUTE_multiport_members& m) {
    std::vector<std::string> names;
    for (tag_t t : m.terminals) names.push_back(multi_string_charx(t, ROUTE_charx_terminal_name));
    (void)p;
    names.insert(names.end(), m.virtuals.begin(), m.virtuals.end());
    return names;
}

void multi_check_vector(const double* v, bool flag, const char* what) {
    if (!flag) return;
    if (!v) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no %s given", what);
    double n = 0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i])) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "the %s is not finite", what);
        n += v[i] * v[i];
    }
    if (!(n > 0)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "the %s is zero", what);
}

}  // namespace

ROUTE_multiport_members ROUTE__multiport_members(const ROUTE_port& port) {
    ROUTE_multiport_members m;
    const std::string* bytes = port.Extra(kMultiExtra);
    if (!bytes) return m;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    if (in.GetI32() != kMultiVersion) ERROR_raise("route", __LINE__, 641012, "malformed multiport");
    const int n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) ERROR_raise("route", __LINE__, 641012, "malformed multiport");
    for (int i = 0; i < n; ++i)
        if (tag_t t = ROUTE__tag_of_pid(port.OwningPart(), in.GetRef())) m.terminals.push_back(t);
    const int k = in.GetI32();
    if (k < 0 || static_cast<size_t>(k) > in.Remaining()) ERROR_raise("route", __LINE__, 641012, "malformed multiport");
    for (int i = 0; i < k; ++i) m.virtuals.push_back(in.GetString());
    return m;
}

int ROUTE_create_multiport_from_position(tag_t position, const double vector1[3], bool flag1, const double vector2[3],
                                         bool flag2, const TRX::UString& name, tag_t* multiport) {
    multi_check_out(multiport);
    if (!position) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no position object given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(position);
    if (!o) TRX::OM::ThrowDeletedTagError(position, "TRX::ROUTE_position");
    if (!OM_cast<TRX::ROUTE_position>(o) || OM_is_transient(position))
        TRX::OM::ThrowBadObjectError(position, "TRX::ROUTE_position");
    multi_check_vector(vector1, flag1, "alignment vector");
    multi_check_vector(vector2, flag2, "rotation vector");
    const auto* at = OM_cast<TRX::ROUTE_position>(o);
    auto* p = OM_create<ROUTE_port>(o->OwningPart());
    p->method_class = "Routing.Port";
    std::memcpy(p->position, at->position, sizeof p->position);
    if (flag1) {
        std::memcpy(p->alignment, vector1, sizeof p->alignment);
        p->has_alignment = true;
    }
    if (flag2) {
        std::memcpy(p->rotation, vector2, sizeof p->rotation);
        p->has_rotation = true;
    }
    multi_store(*p, ROUTE_multiport_members());
    if (!name.ToUtf8().empty()) ROUTE_set_charx_str_value(p->Tag(), TRX::UString::FromUtf8(ROUTE_charx_unique_id), name);
    *multiport = p->Tag();
    return 0;
}

int ROUTE_create_multiport_from_position(tag_t position, const double vector1[3], bool flag1, const double vector2[3],
                                         bool flag2, const char* name, tag_t* multiport) {
    return ROUTE_create_multiport_from_position(position, vector1, flag1, vector2, flag2,
                                                TRX::UString::FromUtf8(name ? name : ""), multiport);
}

bool ROUTE_is_port_multi(tag_t port) { return multi_is_multi(multi_port(port)); }

bool ROUTE_is_port_terminal(tag_t port) { return multi_owner_of(multi_port(port)) != 0; }

tag_t ROUTE_ask_port_multiport(tag_t port) {
    const ROUTE_port& p = multi_port(port);
    return multi_is_multi(p) ? p.Tag() : multi_owner_of(p);
}

tag_t ROUTE_ask_terminal_multiport(tag_t terminal) { return multi_owner_of(multi_port(terminal)); }

int ROUTE_ask_multiport_terminals(tag_t multiport, int* terminal_count, tag_t** terminals, int* name_count,
                                  char*** names) {
    multi_check_out(terminal_count);
    multi_check_out(terminals);
    multi_check_out(name_count);
    multi_check_out(names);
    const auto m = ROUTE__multiport_members(multi_port(multiport));
    *terminals = ROUTE__copy_out(m.terminals, terminal_count);
    *names = ROUTE__copy_strings(m.virtuals, name_count);
    return 0;
}

int ES_ROUTE_ask_multiport_strings(tag_t multiport, int* count, char*** strings) {
    multi_check_out(count);
    multi_check_out(strings);
    const ROUTE_port& p = multi_checked(multiport);
    *strings = ROUTE__copy_strings(multi_all_names(p, ROUTE__multiport_members(p)), count);
    return 0;
}

int ES_ROUTE_ask_multiport_tags(tag_t multiport, int* count, tag_t** tags) {
    multi_check_out(count);
    multi_check_out(tags);
    const auto m = ROUTE__multiport_members(multi_checked(multiport));
    std::vector<tag_t> all = m.terminals;
    all.resize(m.terminals.size() + m.virtuals.size(), 0);
    *tags = ROUTE__copy_out(all, count);
    return 0;
}

int ES_ROUTE_ask_multiport_termname(tag_t port, char** name) {
    multi_check_out(name);
    const ROUTE_port& p = multi_port(port);
    if (!multi_owner_of(p)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no terminal port", port);
    *name = SM_string_copy(multi_string_charx(p.Tag(), ROUTE_charx_terminal_name).c_str());
    return 0;
}

int ROUTE_ask_port_terminal_ports(tag_t port, int* count, tag_t** ports) {
    multi_check_out(count);
    multi_check_out(ports);
    *ports = ROUTE__copy_out(ROUTE__multiport_members(multi_port(port)).terminals, count);
    return 0;
}

int ROUTE_ask_terminal_port_uid(tag_t port, char** uid) {
    multi_check_out(uid);
    const ROUTE_port& p = multi_port(port);
    if (!multi_owner_of(p)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no terminal port", port);
    *uid = SM_string_copy(multi_string_charx(p.Tag(), ROUTE_charx_unique_id).c_str());
    return 0;
}

int ROUTE_add_terminal_ports(tag_t multiport, int count, const tag_t* ports) {
    ROUTE_port& mp = ROUTE__port_for_change(multiport);
    if (!multi_is_multi(mp)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no multiport", multiport);
    multi_check_list(count, ports);
    ROUTE_multiport_members m = ROUTE__multiport_members(mp);
    for (int i = 0; i < count; ++i) {
        ROUTE_port& p = ROUTE__port_for_change(ports[i]);
        if (p.OwningPart() != mp.OwningPart())
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is of another part", ports[i]);
        if (multi_is_multi(p))
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is a multiport", ports[i]);
        if (multi_owner_of(p) || std::find(m.terminals.begin(), m.terminals.end(), ports[i]) != m.terminals.end())
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is a terminal already", ports[i]);
        m.terminals.push_back(ports[i]);
    }
    multi_store(mp, m);
    return 0;
}

int ROUTE_remove_terminal_ports(tag_t multiport, int count, const tag_t* ports) {
    ROUTE_port& mp = ROUTE__port_for_change(multiport);
    if (!multi_is_multi(mp)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no multiport", multiport);
    multi_check_list(count, ports);
    ROUTE_multiport_members m = ROUTE__multiport_members(mp);
    for (int i = 0; i < count; ++i) {
        ROUTE__port(ports[i]);
        auto it = std::find(m.terminals.begin(), m.terminals.end(), ports[i]);
        if (it == m.terminals.end())
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no terminal of the multiport", ports[i]);
        m.terminals.erase(it);
    }
    multi_store(mp, m);
    return 0;
}

int ROUTE_add_virtual_ports(tag_t multiport, int count, const char* const* names) {
    ROUTE_port& mp = ROUTE__port_for_change(multiport);
    if (!multi_is_multi(mp)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no multiport", multiport);
    multi_check_list(count, names);
    ROUTE_multiport_members m = ROUTE__multiport_members(mp);
    std::vector<std::string> taken = multi_all_names(mp, m);
    for (int i = 0; i < count; ++i) {
        if (!names[i] || !*names[i]) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "virtual port %d has no name", i);
        if (std::find(taken.begin(), taken.end(), names[i]) != taken.end())
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "the multiport has a terminal \"%s\" already", names[i]);
        taken.push_back(names[i]);
        m.virtuals.push_back(names[i]);
    }
    multi_store(mp, m);
    return 0;
}

int ROUTE_remove_virtual_ports(tag_t multiport, int count, const char* const* names) {
    ROUTE_port& mp = ROUTE__port_for_change(multiport);
    if (!multi_is_multi(mp)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "port %u is no multiport", multiport);
    multi_check_list(count, names);
    ROUTE_multiport_members m = ROUTE__multiport_members(mp);
    for (int i = 0; i < count; ++i) {
        auto it = names[i] ? std::find(m.virtuals.begin(), m.virtuals.end(), names[i]) : m.virtuals.end();
        if (it == m.virtuals.end())
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "virtual port %d is not of the multiport", i);
        m.virtuals.erase(it);
    }
    multi_store(mp, m);
    return 0;
}

bool ROUTE_find_terminal_port(tag_t multiport, const char* name, tag_t* port) {
    multi_check_out(port);
    if (!name) return false;
    for (tag_t t : ROUTE__multiport_members(multi_checked(multiport)).terminals)
        if (multi_string_charx(t, ROUTE_charx_terminal_name) == name) {
            *port = t;
            return true;
        }
    return false;
}

bool ROUTE_ask_rcp_at_term_port(tag_t port, tag_t* rcp) {
    multi_check_out(rcp);
    *rcp = 0;
    ES_ROUTE_ask_rcp_on_port(TRX::Routing::IObject_prototype(port), rcp);
    return *rcp != 0;
}
