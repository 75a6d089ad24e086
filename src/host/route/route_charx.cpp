// Characteristics of routing objects and the characteristic environment:
// the map of titles to values, its conversions to and from the public
// records, and the environment of the routing application (process-wide).
#include <cstring>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/part/part_store.h"
#include "host/route/route_internal.h"
#include "zy_route.h"

using TRX::UString;
using TRX::Routing::CharxMap;
using TRX::Routing::RouteCharacteristicValue;

namespace TRX {
namespace Routing {

bool BytewiseComparatorNoCase::operator()(const UString& a, const UString& b) const {
    const std::u32string& x = a.chars();
    const std::u32string& y = b.chars();
    auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; };
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        char32_t p = lower(x[i]), q = lower(y[i]);
        if (p != q) return p < q;
    }
    return x.size() < y.size();
}

}  // namespace Routing
}  // namespace TRX

namespace {

// A title field read up to its size: a record's title is never read
// beyond its field.
UString charx_title_of(const char title[ZY_EPLIB_CHARX_TITLE_SIZE]) {
    size_t n = strnlen(title, ZY_EPLIB_CHARX_TITLE_SIZE);
    return UString::FromUtf8(std::string(title, n).c_str());
}

void charx_put_title(const UString& title, char field[ZY_EPLIB_CHARX_TITLE_SIZE]) {
    std::string t = title.ToUtf8();
    if (t.size() >= ZY_EPLIB_CHARX_TITLE_SIZE)
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "title of %zu bytes does not fit the title field", t.size());
    std::memset(field, 0, ZY_EPLIB_CHARX_TITLE_SIZE);
    std::memcpy(field, t.data(), t.size());
}

char* charx_copy_string(const std::string& s) {
    auto* out = static_cast<char*>(SM_alloc(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// Fills a record; its string value is a new host block.
void charx_fill(const UString& title, const RouteCharacteristicValue& v, ZY_EPLIB_charx_s* r) {
    charx_put_title(title, r->title);
    r->type = v.type;
    std::memset(&r->value, 0, sizeof r->value);
    switch (v.type) {
        case ZY_EPLIB_CHARX_TYPE_INT: r->value.i_value = v.i; break;
        case ZY_EPLIB_CHARX_TYPE_REAL: r->value.r_value = v.r; break;
        case ZY_EPLIB_CHARX_TYPE_LOGICAL: r->value.l_value = v.l ? 1 : 0; break;
        case ZY_EPLIB_CHARX_TYPE_STRING: r->value.s_value = charx_copy_string(v.s); break;
        default: break;
    }
}

// --- An object's characteristics: its extra "route.charx" ------------------------------

const char kCharxExtra[] = "route.charx";

CharxMap charx_of(const TRX::OM::Object& o) {
    CharxMap map;
    const std::string* bytes = o.Extra(kCharxExtra);
    if (!bytes) return map;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    int n = in.GetI32();
    for (int i = 0; i < n; ++i) {
        UString title = UString::FromUtf8(in.GetString().c_str());
        RouteCharacteristicValue v;
        v.type = in.GetI32();
        switch (v.type) {
            case ZY_EPLIB_CHARX_TYPE_INT: v.i = in.GetI32(); break;
            case ZY_EPLIB_CHARX_TYPE_REAL: v.r = in.GetF64(); break;
            case ZY_EPLIB_CHARX_TYPE_LOGICAL: v.l = in.GetBool(); break;
            case ZY_EPLIB_CHARX_TYPE_STRING: v.s = in.GetString(); break;
            default: ERROR_raise("route", __LINE__, 641012, "malformed characteristics");
        }
        map.emplace(std::move(title), std::move(v));
    }
    return map;
}

void set_charx_of(TRX::OM::Object& o, const CharxMap& map) {
    PART_STORE::Writer out(o.OwningPart());
    if (!map.empty()) {
        out.PutI32(static_cast<int32_t>(map.size()));
        for (const auto& e : map) {
            out.PutString(e.first.ToUtf8());
            out.PutI32(e.second.type);
            switch (e.second.type) {
                case ZY_EPLIB_CHARX_TYPE_INT: out.PutI32(e.second.i); break;
                case ZY_EPLIB_CHARX_TYPE_REAL: out.PutF64(e.second.r); break;
                case ZY_EPLIB_CHARX_TYPE_LOGICAL: out.PutBool(e.second.l); break;
                default: out.PutString(e.second.s); break;
            }
        }
    }
    if ((o.Extra(kCharxExtra) ? *o.Extra(kCharxExtra) : std::string()) == out.Bytes()) return;
    OM_note_modify(&o);
    o.SetExtra(kCharxExtra, out.Bytes());
}

// The object whose characteristics a tag names: an occurrence's prototype
// for reading.
TRX::OM::Object& charx_object(tag_t tag, bool for_change) {
    if (!tag) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no object given");
    tag_t t = for_change ? tag : TRX::Routing::IObject_prototype(tag);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "TRX::OM::Object");
    if (for_change && OM_is_transient(tag))
        ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "tag %u is derived: its characteristics are its prototype's",
                    tag);
    return *o;
}

bool charx_selected(const RouteCharacteristicValue& v, int type) { return type == 0 || v.type == type; }

void charx_check_selector(int type) {
    if (type < 0 || type > ZY_EPLIB_CHARX_TYPE_STRING)
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic selector %d", type);
}

// --- The environment ---------------------------------------------------------------------

struct CharxEnvState {
    TRX::Routing::AppView default_view{"Default", {}, {}, nullptr};
    TRX::Routing::AppView* current = nullptr;  // a loaded view; null: the default
    CharxMap environment;
};
CharxEnvState& charx_env_state() {
    static auto& s = *new CharxEnvState;
    return s;
}
void charx_env_reset() { charx_env_state() = CharxEnvState(); }
const HOST_reset_registration charx_env_registration{{"routing characteristics", HOST_RESET_service, nullptr, charx_env_reset}};

void charx_check_env_kind(int kind) {
    if (kind != 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic environment %d", kind);
}

}  // namespace

// --- Conversions -----------------------------------------------------------------------------

namespace TRX {
namespace Routing {

void Routing_CopyLegacyCharxToCharxMap(int count, const ZY_EPLIB_charx_s* records, CharxMap& map) {
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic count %d", count);
    if (count > 0 && !records) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no characteristics given");
    for (int i = 0; i < count; ++i) {
        const ZY_EPLIB_charx_s& r = records[i];
        RouteCharacteristicValue v;
        v.type = r.type;
        switch (r.type) {
            case ZY_EPLIB_CHARX_TYPE_INT: v.i = r.value.i_value; break;
            case ZY_EPLIB_CHARX_TYPE_REAL: v.r = r.value.r_value; break;
            case ZY_EPLIB_CHARX_TYPE_LOGICAL: v.l = r.value.l_value != 0; break;
            case ZY_EPLIB_CHARX_TYPE_STRING:
                if (!r.value.s_value)
                    ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic %d has no string", i);
                v.s = r.value.s_value;
                break;
            default: ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic %d of type %d", i, r.type);
        }
        if (strnlen(r.title, ZY_EPLIB_CHARX_TITLE_SIZE) == ZY_EPLIB_CHARX_TITLE_SIZE)
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic %d: title without its terminator", i);
        UString title = charx_title_of(r.title);
        if (title.empty()) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic %d has no title", i);
        map.emplace(std::move(title), std::move(v));  // the first of titles equal but for case wins
    }
}

void Routing_CopyUStringCharxMapToLegacy(const CharxMap& map, int* count, ZY_EPLIB_charx_s** records, bool) {
    *count = 0;
    *records = nullptr;
    if (map.empty()) return;
    auto* out = static_cast<ZY_EPLIB_charx_s*>(SM_alloc(map.size() * sizeof(ZY_EPLIB_charx_s)));
    std::memset(out, 0, map.size() * sizeof(ZY_EPLIB_charx_s));
    int n = 0;
    try {
        for (const auto& e : map) {
            charx_fill(e.first, e.second, &out[n]);
            ++n;
        }
    } catch (...) {
        ROUTE_free_charx_array(n, out);
        throw;
    }
    *count = n;
    *records = out;
}

void Routing_CopyUStringCharxMapToLegacy(const CharxMap& map, ZY_EPLIB_part_lib_part_s* part, bool sort) {
    Routing_CopyUStringCharxMapToLegacy(map, &part->num_charx, &part->charx, sort);
}

}  // namespace Routing
}  // namespace TRX

void Routing_CopySingleCharacteristicToLegacy(const UString& title, const RouteCharacteristicValue& value,
                                              ZY_EPLIB_charx_s* record) {
    if (!record) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no record given");
    charx_fill(title, value, record);
}

// --- Characteristics of objects --------------------------------------------------------------

int ROUTE_AskAllCharx(tag_t object, int type, CharxMap& map) {
    charx_check_selector(type);
    for (auto& e : charx_of(charx_object(object, false)))
        if (charx_selected(e.second, type)) map.insert(e);
    return 0;
}

int ROUTE_SetAllCharx(tag_t object, const CharxMap& map) {
    TRX::OM::Object& o = charx_object(object, true);
    CharxMap all = charx_of(o);
    for (const auto& e : map) {
        all.erase(e.first);
        all.insert(e);
    }
    set_charx_of(o, all);
    return 0;
}

int ROUTE_DeleteCharx(tag_t object, const CharxMap& map) {
    TRX::OM::Object& o = charx_object(object, true);
    CharxMap all = charx_of(o);
    int deleted = 0;
    for (const auto& e : map) deleted += static_cast<int>(all.erase(e.first));
    set_charx_of(o, all);
    return deleted;
}

int ROUTE_set_charx_str_value(tag_t object, const UString& title, const UString& value) {
    RouteCharacteristicValue v;
    v.type = ZY_EPLIB_CHARX_TYPE_STRING;
    v.s = value.ToUtf8();
    CharxMap map;
    map.emplace(title, v);
    return ROUTE_SetAllCharx(object, map);
}

int ROUTE_free_charx_array(int count, ZY_EPLIB_charx_s* records) {
    if (!records) return 0;
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic count %d", count);
    for (int i = 0; i < count; ++i)
        if (records[i].type == ZY_EPLIB_CHARX_TYPE_STRING && records[i].value.s_value) SM_free(records[i].value.s_value);
    SM_free(records);
    return 0;
}

int ROUTE_find_title_in_charx(int count, const ZY_EPLIB_charx_s* records, const char* title, int* index) {
    if (!index) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no index given");
    *index = -1;
    if (!title) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no title given");
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "characteristic count %d", count);
    if (count > 0 && !records) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no characteristics given");
    UString wanted = UString::FromUtf8(title);
    TRX::Routing::BytewiseComparatorNoCase less;
    for (int i = 0; i < count; ++i) {
        UString t = charx_title_of(records[i].title);
        if (!less(t, wanted) && !less(wanted, t)) {
            *index = i;
            break;
        }
    }
    return 0;
}

namespace {
// The characteristic of a title among an object's characteristics, then
// (with `environment`) in the environment: its title as stored and its
// value; the title asked and an empty value when there is none.
std::pair<UString, RouteCharacteristicValue> charx_lookup(const UString& title, int type, tag_t object,
                                                          bool environment) {
    charx_check_selector(type);
    CharxMap own = charx_of(charx_object(object, false));
    auto it = own.find(title);
    if (it != own.end() && charx_selected(it->second, type)) return *it;
    if (environment) {
        const CharxMap& env = charx_env_state().environment;
        auto e = env.find(title);
        if (e != env.end() && charx_selected(e->second, type)) return *e;
    }
    return {title, RouteCharacteristicValue()};
}

int charx_port_into_record(const char* title, int type, tag_t port, ZY_EPLIB_charx_s* record, bool environment) {
    ROUTE__port(port);
    if (!title) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no title given");
    if (!record) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no record given");
    auto found = charx_lookup(UString::FromUtf8(title), type, port, environment);
    Routing_CopySingleCharacteristicToLegacy(found.first, found.second, record);
    return 0;
}
}  // namespace

int ROUTE_FindTerminalCharx(const UString& title, int type, tag_t object, RouteCharacteristicValue& value) {
    value = charx_lookup(title, type, object, true).second;
    return 0;
}

int ROUTE_ask_port_charx(const char* title, int type, tag_t port, ZY_EPLIB_charx_s* record) {
    return charx_port_into_record(title, type, port, record, false);
}

int ROUTE_find_port_charx(const char* title, int type, tag_t port, ZY_EPLIB_charx_s* record) {
    return charx_port_into_record(title, type, port, record, true);
}

// --- The environment -------------------------------------------------------------------------

TRX::Routing::AppView* ROUTE_ask_current_app_view() {
    CharxEnvState& s = charx_env_state();
    return s.current ? s.current : &s.default_view;
}

void ROUTE__make_app_view_current(TRX::Routing::AppView* view) {
    CharxEnvState& s = charx_env_state();
    s.current = view == &s.default_view ? nullptr : view;
    s.environment = ROUTE_ask_current_app_view()->user_charx;
}

int ROUTE_SetAppViewUserCharx(TRX::Routing::AppView* view, const CharxMap& map) {
    if (!view) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no application view");
    view->user_charx = map;
    if (view == ROUTE_ask_current_app_view()) charx_env_state().environment = map;
    return 0;
}

int ROUTE_UpdateCharxEnvironment(int kind, const CharxMap& map) {
    charx_check_env_kind(kind);
    CharxMap& env = charx_env_state().environment;
    for (const auto& e : map) {
        env.erase(e.first);
        env.insert(e);
    }
    return 0;
}

int ROUTE_ask_charx_env(int kind, int* count, ZY_EPLIB_charx_s** records) {
    charx_check_env_kind(kind);
    if (!count || !records) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    TRX::Routing::Routing_CopyUStringCharxMapToLegacy(charx_env_state().environment, count, records, false);
    return 0;
}

const CharxMap& ROUTE_charx_environment() { return charx_env_state().environment; }
