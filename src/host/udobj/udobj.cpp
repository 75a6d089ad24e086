// User-defined objects: classes and their methods, objects with their data,
// links and owned objects, features, and the host events that call methods.
#include "host/udobj/udobj.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_set>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/ldr/ldr.h"
#include "host/listing/listing.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/update/update.h"

using Feature = UDOBJ::UdoFeature;
using UDOBJ::Udo;

namespace {
// --- Classes -------------------------------------------------------------------

struct Class {
    std::string name;
    bool has_friendly = false;
    std::string friendly;
    // Made for objects read from a part file, not yet by the program.
    bool from_part = false;
    int owned_selection = 0;
    int query = 0;
    bool warn = false;
    UDOBJ_method_t methods[UDOBJ_method_count] = {};
};

struct Classes {
    std::vector<Class> list;  // id = index + 1
    std::map<std::string, UDOBJ_class_t> by_name;
    // Every user-defined object made or read in this session; dead tags
    // stay (undo may bring them back) and are passed over.
    std::vector<tag_t> udos;
};
Classes& udobj_classes() {
    static auto& c = *new Classes;
    return c;
}

void udobj_reset() { udobj_classes() = Classes(); }
const HOST_reset_registration udobj_registration{{"user-defined objects", HOST_RESET_service, nullptr, udobj_reset}};

[[noreturn]] void raise(int line, int code, const char* what) { ERROR_raise("udobj", line, code, "%s", what); }

Class* udobj_find_class(UDOBJ_class_t id) {
    auto& l = udobj_classes().list;
    return id >= 1 && id <= l.size() ? &l[id - 1] : nullptr;
}
Class& checked_class(UDOBJ_class_t id) {
    Class* c = udobj_find_class(id);
    if (!c) raise(__LINE__, UDOBJ_ERR_bad_class, "unknown class of user-defined objects");
    return *c;
}

void udobj_check_name(const char* name) {
    if (!name || !*name || std::strlen(name) > UDOBJ_max_class_name)
        raise(__LINE__, UDOBJ_ERR_bad_class_name, "invalid class name of user-defined objects");
}

UDOBJ_class_t add_class(const std::string& name, const char* friendly, bool from_part) {
    Classes& c = udobj_classes();
    Class k;
    k.name = name;
    k.has_friendly = friendly != nullptr;
    if (friendly) k.friendly = friendly;
    k.from_part = from_part;
    c.list.push_back(k);
    auto id = static_cast<UDOBJ_class_t>(c.list.size());
    c.by_name[name] = id;
    return id;
}

// The class of a name read from a part file: found, or made without methods.
UDOBJ_class_t class_for_part(const std::string& name) {
    auto it = udobj_classes().by_name.find(name);
    return it != udobj_classes().by_name.end() ? it->second : add_class(name, nullptr, true);
}

// --- Calling methods ----------------------------------------------------------------

using delete_fn = int (*)(tag_t, UDOBJ_link_s*);
using update_fn = int (*)(tag_t, UDOBJ_link_s*);
using occurrenceable_fn = bool (*)(tag_t);
using info_fn = void (*)(tag_t);

template <class Fn>
Fn method_of(tag_t udo, int kind) {
    Udo* u = UDOBJ_of_tag(udo);
    Class* c = u ? udobj_find_class(u->class_id) : nullptr;
    return c ? reinterpret_cast<Fn>(c->methods[kind]) : nullptr;
}

// Calls a method; what it throws stays here and is noted in the log.
template <class Call>
void call_method(const char* kind, tag_t udo, Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        ERROR_note("udobj", __LINE__, "the %s method of user-defined object %u threw: %s", kind, udo, e.what());
    } catch (...) {
        ERROR_note("udobj", __LINE__, "the %s method of user-defined object %u threw", kind, udo);
    }
}

void call_delete(tag_t udo, UDOBJ_link_s* link) {
    if (auto fn = method_of<delete_fn>(udo, UDOBJ_delete_method))
        call_method("delete", udo, [&] {
            int rc = fn(udo, link);
            if (rc != 0) ERROR_note("udobj", __LINE__, "the delete method of %u answered %d", udo, rc);
        });
}

// --- Events of other objects ---------------------------------------------------------

// Live user-defined objects of the session.
std::vector<Udo*> live_udos() {
    std::vector<Udo*> out;
    for (tag_t t : udobj_classes().udos)
        if (Udo* u = UDOBJ_of_tag(t)) out.push_back(u);
    return out;
}

// Before an object goes: a user-defined object's delete method is told; a
// linked object's links and an owned object's ownership drop (each
// object's delete method hears of each link first).
void before_delete(tag_t tag) {
    if (UDOBJ_of_tag(tag)) call_delete(tag, nullptr);
    for (Udo* u : live_udos()) {
        if (u->Tag() == tag) continue;
        tag_t ut = u->Tag();
        std::vector<UDOBJ_link_s> dropped;
        for (const UDOBJ_link_s& l : u->links)
            if (l.object == tag) dropped.push_back(l);
        for (UDOBJ_link_s& l : dropped) call_delete(ut, &l);
        u = UDOBJ_of_tag(ut);  // the method may have deleted it
        if (!u) continue;
        bool owns = std::find(u->owned.begin(), u->owned.end(), tag) != u->owned.end();
        bool links = std::any_of(u->links.begin(), u->links.end(), [&](const UDOBJ_link_s& l) { return l.object == tag; });
        if (!owns && !links) continue;
        OM_note_modify(u);
        u->owned.erase(std::remove(u->owned.begin(), u->owned.end(), tag), u->owned.end());
        u->links.erase(std::remove_if(u->links.begin(), u->links.end(),
                                      [&](const UDOBJ_link_s& l) { return l.object == tag; }),
                       u->links.end());
    }
}

// A change to a linked object: the link's status becomes 1 and, for update
// and generic links, the object is logged for the next update.  Changes
// made while reacting raise nothing further here.
bool reacting = false;
void on_tag_event(TAG_event_t event, tag_t tag, tag_t) {
    if (event != TAG_event_modified || reacting || udobj_classes().udos.empty()) return;
    reacting = true;
    try {
        for (Udo* u : live_udos()) {
            if (u->Tag() == tag) continue;
            bool hit = false, log = false;
            for (const UDOBJ_link_s& l : u->links)
                if (l.object == tag && l.status == 0) {
                    hit = true;
                    log |= l.type == UDOBJ_update_link || l.type == UDOBJ_generic_link;
                }
            if (!hit) continue;
            OM_note_modify(u);
            for (UDOBJ_link_s& l : u->links)
                if (l.object == tag) l.status = 1;
            if (log) UPDATE_log_entity_to_update(u->Tag());
        }
    } catch (const std::exception& e) {
        ERROR_note("udobj", __LINE__, "links to %u not marked: %s", tag, e.what());
    }
    reacting = false;
}

// The update: a logged object, or the object of a logged feature, runs its
// update method, with the first link whose status is set (null when none).
void on_update(tag_t entity) {
    tag_t udo = entity;
    if (Feature* f = UDOBJ_feature_of_tag(entity)) udo = f->udo;
    Udo* u = UDOBJ_of_tag(udo);
    if (!u) return;
    auto fn = method_of<update_fn>(udo, UDOBJ_update_method);
    if (!fn) return;
    UDOBJ_link_s first{};
    bool changed = false;
    for (const UDOBJ_link_s& l : u->links)
        if (l.status != 0) {
            first = l;
            changed = true;
            break;
        }
    call_method("update", udo, [&] {
        int rc = fn(udo, changed ? &first : nullptr);
        if (rc != 0) ERROR_note("udobj", __LINE__, "the update method of %u answered %d", udo, rc);
    });
}

bool occurrenceable(tag_t object) { return !UDOBJ_of_tag(object) || UDOBJ_is_occurrenceable(object); }

// A user library goes: methods whose code lies in it are dropped.
void on_release(void* handle) {
    for (Class& c : udobj_classes().list)
        for (UDOBJ_method_t& m : c.methods)
            if (LDR_routine_in_library(reinterpret_cast<const void*>(m), handle)) m = nullptr;
}

// --- Storing ----------------------------------------------------------------------------

constexpr int32_t kUdoPayloadVersion = 1;

void write_udo(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& u = static_cast<const Udo&>(o);
    out.PutI32(kUdoPayloadVersion);
    const Class* c = udobj_find_class(u.class_id);
    out.PutString(c ? c->name : std::string());
    out.PutI32(u.subtype);
    out.PutI64(u.version);
    out.PutI32(u.status);
    out.PutI32(static_cast<int32_t>(u.ints.size()));
    for (int v : u.ints) out.PutI32(v);
    for (const auto& list : u.doubles) {
        out.PutI32(static_cast<int32_t>(list.size()));
        for (double v : list) out.PutF64(v);
    }
    out.PutI32(static_cast<int32_t>(u.strings.size()));
    for (const std::string& s : u.strings) out.PutString(s);
    std::vector<UDOBJ_link_s> links;
    for (const UDOBJ_link_s& l : u.links)
        if (TAG_ask_pointer_of_tag(l.object)) links.push_back(l);
    out.PutI32(static_cast<int32_t>(links.size()));
    for (const UDOBJ_link_s& l : links) {
        out.PutI32(l.type);
        out.PutRef(l.object);
        out.PutI32(l.status);
    }
    std::vector<tag_t> owned;
    for (tag_t t : u.owned)
        if (TAG_ask_pointer_of_tag(t)) owned.push_back(t);
    out.PutI32(static_cast<int32_t>(owned.size()));
    for (tag_t t : owned) out.PutRef(t);
    out.PutBool(u.attribute_display);
    out.PutRef(u.attribute_display && TAG_ask_pointer_of_tag(u.display_view) ? u.display_view : 0);
}

int32_t udobj_count_of(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0) ERROR_raise("udobj", __LINE__, 641012, "malformed user-defined object");
    return n;
}

std::unique_ptr<TRX::OM::Object> read_udo(PART_STORE::Reader& in) {
    if (in.GetI32() != kUdoPayloadVersion) ERROR_raise("udobj", __LINE__, 641012, "unknown user-defined object");
    std::unique_ptr<Udo> u(new Udo);
    std::string name = in.GetString();
    if (name.empty() || name.size() > UDOBJ_max_class_name)
        ERROR_raise("udobj", __LINE__, 641012, "user-defined object without a class");
    u->class_id = class_for_part(name);
    u->subtype = in.GetI32();
    u->version = static_cast<unsigned>(in.GetI64());
    u->status = in.GetI32();
    for (int32_t i = 0, n = udobj_count_of(in); i < n; ++i) u->ints.push_back(in.GetI32());
    for (auto& list : u->doubles)
        for (int32_t i = 0, n = udobj_count_of(in); i < n; ++i) list.push_back(in.GetF64());
    for (int32_t i = 0, n = udobj_count_of(in); i < n; ++i) u->strings.push_back(in.GetString());
    for (int32_t i = 0, n = udobj_count_of(in); i < n; ++i) {
        UDOBJ_link_s l{};
        l.type = in.GetI32();
        u->link_pids.push_back(in.GetRef());
        l.status = in.GetI32();
        if (l.type < 1 || l.type > 4) ERROR_raise("udobj", __LINE__, 641012, "bad link type");
        u->links.push_back(l);
    }
    for (int32_t i = 0, n = udobj_count_of(in); i < n; ++i) u->owned_pids.push_back(in.GetRef());
    u->attribute_display = in.GetBool();
    u->view_pid = in.GetRef();
    return u;
}

void resolve_udo(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& u = static_cast<Udo&>(o);
    std::vector<UDOBJ_link_s> links;
    for (size_t i = 0; i < u.links.size(); ++i)
        if (tag_t t = pids.TagOf(u.link_pids[i])) links.push_back(UDOBJ_link_s{u.links[i].type, t, u.links[i].status});
    u.links = links;
    for (uint64_t pid : u.owned_pids)
        if (tag_t t = pids.TagOf(pid)) u.owned.push_back(t);
    u.display_view = u.view_pid ? pids.TagOf(u.view_pid) : 0;
    u.link_pids.clear();
    u.owned_pids.clear();
    udobj_classes().udos.push_back(u.Tag());
}

void udobj_write_feature(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const Feature&>(o);
    out.PutRef(TAG_ask_pointer_of_tag(f.udo) ? f.udo : 0);
}
std::unique_ptr<TRX::OM::Object> udobj_read_feature(PART_STORE::Reader& in) {
    std::unique_ptr<Feature> f(new Feature);
    f->udo_pid = in.GetRef();
    return f;
}
void udobj_resolve_feature(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<Feature&>(o);
    f.udo = f.udo_pid ? pids.TagOf(f.udo_pid) : 0;
}

const bool udobj_registered = [] {
    PART_STORE::RegisterClass("Udo", write_udo, read_udo, resolve_udo);
    PART_STORE::RegisterClass("UdoFeature", udobj_write_feature, udobj_read_feature, udobj_resolve_feature);
    OM_register_delete_hook("udobj", before_delete);
    TAG__add_observer(on_tag_event);
    UPDATE_register_entity_fn("udobj", on_update);
    OCC_register_occurrenceable_test(occurrenceable);
    LDR_register_release_hook(on_release);
    return true;
}();

// --- Objects -----------------------------------------------------------------------

Udo& udo(tag_t tag) { return UDOBJ_checked(tag); }

Feature& feature(tag_t tag) {
    Feature* f = UDOBJ_feature_of_tag(tag);
    if (!f) {
        if (!TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "UDOBJ::UdoFeature");
        raise(__LINE__, UDOBJ_ERR_not_feature, "not a feature of a user-defined object");
    }
    return *f;
}

tag_t new_udo(UDOBJ_class_t id) {
    checked_class(id);
    tag_t part = CONTEXT_ask_work_part();
    if (!part) raise(__LINE__, UDOBJ_ERR_no_part, "no work part");
    Udo* u = OM_create<Udo>(part);
    u->class_id = id;
    udobj_classes().udos.push_back(u->Tag());
    return u->Tag();
}

tag_t new_feature(tag_t of) {
    Udo& u = udo(of);
    if (UDOBJ_ask_udo_feature_of_udo(of)) raise(__LINE__, UDOBJ_ERR_bad_object, "the object has a feature already");
    Feature* f = OM_create<Feature>(u.OwningPart());
    f->udo = of;
    return f->Tag();
}

std::vector<double>& doubles_of(Udo& u, int measure) {
    switch (measure) {
        case UDOBJ_measure_number: return u.doubles[0];
        case UDOBJ_measure_length: return u.doubles[1];
        case UDOBJ_measure_area: return u.doubles[2];
        case UDOBJ_measure_volume: return u.doubles[3];
        default: raise(__LINE__, UDOBJ_ERR_bad_data, "unknown measure");
    }
}

void check_count(int count, const void* values) {
    if (count < 0 || (count > 0 && !values)) raise(__LINE__, UDOBJ_ERR_bad_data, "bad count or values");
}

// A live object another object may link to or own: alive, not the object
// itself, in the same part.
void check_target(const Udo& u, tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "RM::Entity");
    if (object == u.Tag() || o->OwningPart() != u.OwningPart() || o->OwningPart() == object)
        raise(__LINE__, UDOBJ_ERR_bad_object, "the object cannot be linked or owned here");
}

void check_link(const Udo& u, const UDOBJ_link_s& l) {
    if (l.type < 1 || l.type > 4) raise(__LINE__, UDOBJ_ERR_bad_link_type, "invalid link type");
    check_target(u, l.object);
}

template <class T>
T* host_copy(const std::vector<T>& v) {
    if (v.empty()) return nullptr;
    T* out = static_cast<T*>(SM_alloc(sizeof(T) * v.size()));
    std::copy(v.begin(), v.end(), out);
    return out;
}

// Erases `count` entries from `first`; raises when the range passes the end.
template <class T>
void erase_range(std::vector<T>& v, int first, int count) {
    if (first < 0 || count < 0 || static_cast<size_t>(first) + static_cast<size_t>(count) > v.size())
        raise(__LINE__, UDOBJ_ERR_bad_range, "range outside the data");
    v.erase(v.begin() + first, v.begin() + first + count);
}
}  // namespace

// --- Classes -------------------------------------------------------------------

UDOBJ_class_t UDOBJ_create_class(const char* name, const char* friendly_name) {
    HOST__check_fault("UDOBJ_create_class");
    udobj_check_name(name);
    if (friendly_name && std::strlen(friendly_name) > UDOBJ_max_class_name)
        raise(__LINE__, UDOBJ_ERR_bad_class_name, "friendly name too long");
    Classes& c = udobj_classes();
    auto it = c.by_name.find(name);
    if (it == c.by_name.end()) return add_class(name, friendly_name, false);
    Class& k = c.list[it->second - 1];
    if (!k.from_part) raise(__LINE__, UDOBJ_ERR_class_exists, "class name in use");
    k.from_part = false;
    k.has_friendly = friendly_name != nullptr;
    k.friendly = friendly_name ? friendly_name : "";
    return it->second;
}

bool UDOBJ_is_class_valid(UDOBJ_class_t id) { return udobj_find_class(id) != nullptr; }

const char* UDOBJ_ask_class_name(UDOBJ_class_t id) { return checked_class(id).name.c_str(); }

const char* UDOBJ_ask_friendly_name(UDOBJ_class_t id) {
    Class& c = checked_class(id);
    return c.has_friendly ? c.friendly.c_str() : nullptr;
}

UDOBJ_class_t UDOBJ_ask_class_id_of_name(const char* name) {
    if (!name) return 0;
    auto it = udobj_classes().by_name.find(name);
    return it == udobj_classes().by_name.end() ? 0 : it->second;
}

UDOBJ_class_t UDOBJ_ask_class_id_of_name_if_allowed(const char* name, int* code) {
    *code = 0;
    UDOBJ_class_t id = UDOBJ_ask_class_id_of_name(name);
    if (id && udobj_find_class(id)->query != 0) {
        *code = UDOBJ_ERR_query_not_allowed;
        return 0;
    }
    return id;
}

int UDOBJ_register_method(UDOBJ_class_t id, int kind, UDOBJ_method_t fn) {
    Class* c = udobj_find_class(id);
    if (!c) return UDOBJ_ERR_bad_class;
    if (kind < 0 || kind >= UDOBJ_method_count) return UDOBJ_ERR_bad_method;
    c->methods[kind] = fn;
    return 0;
}

UDOBJ_method_t UDOBJ_ask_method(UDOBJ_class_t id, int kind) {
    Class* c = udobj_find_class(id);
    return c && kind >= 0 && kind < UDOBJ_method_count ? c->methods[kind] : nullptr;
}

namespace {
// A setting of 0 or 1 of a class.
int set_setting(UDOBJ_class_t id, int Class::*field, int setting) {
    Class* c = udobj_find_class(id);
    if (!c) return UDOBJ_ERR_bad_class;
    if (setting != 0 && setting != 1) return UDOBJ_ERR_bad_setting;
    c->*field = setting;
    return 0;
}
}  // namespace

int UDOBJ_set_owned_object_selection(UDOBJ_class_t id, int setting) {
    return set_setting(id, &Class::owned_selection, setting);
}

int UDOBJ_set_query_class_id(UDOBJ_class_t id, int setting) { return set_setting(id, &Class::query, setting); }

int UDOBJ_set_user_warn_flag(UDOBJ_class_t id, bool flag) {
    Class* c = udobj_find_class(id);
    if (!c) return UDOBJ_ERR_bad_class;
    c->warn = flag;
    return 0;
}

int UDOBJ_ask_owned_object_selection(UDOBJ_class_t id) { return checked_class(id).owned_selection; }
bool UDOBJ_ask_user_warn_flag(UDOBJ_class_t id) { return checked_class(id).warn; }

int UDOBJ_drop_methods_of_library(const void* handle) {
    int before = 0, after = 0;
    for (Class& c : udobj_classes().list)
        for (UDOBJ_method_t m : c.methods) before += m != nullptr;
    on_release(const_cast<void*>(handle));
    for (Class& c : udobj_classes().list)
        for (UDOBJ_method_t m : c.methods) after += m != nullptr;
    return before - after;
}

// --- Objects -----------------------------------------------------------------------

UDOBJ::Udo* UDOBJ_of_tag(tag_t tag) { return OM_cast<Udo>(TAG_ask_pointer_of_tag(tag)); }

UDOBJ::Udo& UDOBJ_checked(tag_t tag) {
    Udo* u = UDOBJ_of_tag(tag);
    if (!u) {
        if (!TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "UDOBJ::Udo");
        raise(__LINE__, UDOBJ_ERR_not_udo, "not a user-defined object");
    }
    return *u;
}

UDOBJ::UdoFeature* UDOBJ_feature_of_tag(tag_t tag) { return OM_cast<Feature>(TAG_ask_pointer_of_tag(tag)); }

int UDOBJ_create_udo(UDOBJ_class_t id, tag_t* out) {
    HOST__check_fault("UDOBJ_create_udo");
    if (!out) return ERROR_bad_argument_code;
    *out = new_udo(id);
    return 0;
}

int UDOBJ_ask_udo_class_name(tag_t tag, char** name) {
    if (!name) return ERROR_bad_argument_code;
    *name = nullptr;
    *name = SM_string_copy(checked_class(udo(tag).class_id).name.c_str());
    return 0;
}

int UDOBJ_cycle_udos_by_class(tag_t part, UDOBJ_class_t id, tag_t* out) {
    if (!out) return ERROR_bad_argument_code;
    checked_class(id);
    if (!PART__part_of_tag(part)) raise(__LINE__, 641018, "not a part");
    tag_t after = *out;
    *out = 0;
    for (tag_t t : OM_ask_part_objects(part)) {
        if (t <= after) continue;
        Udo* u = UDOBJ_of_tag(t);
        if (u && u->class_id == id) {
            *out = t;
            break;
        }
    }
    return 0;
}

int UDOBJ_version_udo(tag_t tag, unsigned version) {
    Udo& u = udo(tag);
    OM_note_modify(&u);
    u.version = version;
    return 0;
}

int UDOBJ_set_status(tag_t tag, int status) {
    HOST__check_fault("UDOBJ_set_status");
    if (TAG_ask_pointer_of_tag(tag) && !UDOBJ_of_tag(tag)) return UDOBJ_ERR_not_udo;
    Udo& u = udo(tag);
    if (u.status == status) return 0;
    OM_note_modify(&u);
    u.status = status;
    return 0;
}

int UDOBJ_ask_status(tag_t tag) { return udo(tag).status; }

int UDOBJ_create_udo_feature(UDOBJ_class_t id, tag_t* out_udo, tag_t* out_feature) {
    if (!out_udo || !out_feature) return ERROR_bad_argument_code;
    tag_t u = new_udo(id);
    *out_udo = u;
    *out_feature = new_feature(u);
    return 0;
}

int UDOBJ_create_udo_feature_from_udo(tag_t u, tag_t* out) {
    if (!out) return ERROR_bad_argument_code;
    *out = new_feature(u);
    return 0;
}

int UDOBJ_edit_udo_of_udo_feature(tag_t f, tag_t u) {
    Feature& feat = feature(f);
    Udo& target = udo(u);
    if (target.OwningPart() != feat.OwningPart()) raise(__LINE__, UDOBJ_ERR_bad_object, "another part's object");
    tag_t other = UDOBJ_ask_udo_feature_of_udo(u);
    if (other && other != f) raise(__LINE__, UDOBJ_ERR_bad_object, "the object has a feature already");
    OM_note_modify(&feat);
    feat.udo = u;
    return 0;
}

bool UDOBJ_is_udo_feature(tag_t object) { return UDOBJ_feature_of_tag(object) != nullptr; }

tag_t UDOBJ_ask_udo_feature_of_udo(tag_t u) {
    Udo& x = udo(u);
    for (tag_t t : OM_ask_part_objects(x.OwningPart()))
        if (Feature* f = UDOBJ_feature_of_tag(t))
            if (f->udo == u) return t;
    return 0;
}

tag_t UDOBJ_ask_udo_of_udo_feature(tag_t f) {
    tag_t u = feature(f).udo;
    return UDOBJ_of_tag(u) ? u : 0;
}

// --- Data ---------------------------------------------------------------------------

int UDOBJ_add_integers(tag_t tag, int count, const int* values) {
    HOST__check_fault("UDOBJ_add_integers");
    Udo& u = udo(tag);
    check_count(count, values);
    if (count == 0) return 0;
    OM_note_modify(&u);
    u.ints.insert(u.ints.end(), values, values + count);
    return 0;
}

int UDOBJ_add_doubles(tag_t tag, int measure, int count, const double* values) {
    HOST__check_fault("UDOBJ_add_doubles");
    Udo& u = udo(tag);
    std::vector<double>& list = doubles_of(u, measure);
    check_count(count, values);
    if (count == 0) return 0;
    OM_note_modify(&u);
    list.insert(list.end(), values, values + count);
    return 0;
}

int UDOBJ_add_doubles_legacy(tag_t tag, int measure, int count, const double* values) {
    return UDOBJ_add_doubles(tag, measure, count, values);
}

int UDOBJ_add_strings(tag_t tag, int count, char* const* strings) {
    HOST__check_fault("UDOBJ_add_strings");
    Udo& u = udo(tag);
    check_count(count, strings);
    for (int i = 0; i < count; ++i)
        if (!strings[i]) raise(__LINE__, UDOBJ_ERR_bad_data, "null string");
    if (count == 0) return 0;
    OM_note_modify(&u);
    u.strings.insert(u.strings.end(), strings, strings + count);
    return 0;
}

int UDOBJ_edit_integers(tag_t tag, const int* values) {
    Udo& u = udo(tag);
    check_count(static_cast<int>(u.ints.size()), values);
    OM_note_modify(&u);
    std::copy(values, values + u.ints.size(), u.ints.begin());
    return 0;
}

int UDOBJ_edit_doubles(tag_t tag, int measure, const double* values) {
    Udo& u = udo(tag);
    std::vector<double>& list = doubles_of(u, measure);
    check_count(static_cast<int>(list.size()), values);
    if (list.empty()) return 0;
    OM_note_modify(&u);
    std::copy(values, values + list.size(), doubles_of(u, measure).begin());
    return 0;
}

int UDOBJ_edit_doubles_legacy(tag_t tag, int measure, const double* values) {
    return UDOBJ_edit_doubles(tag, measure, values);
}

int UDOBJ_edit_strings(tag_t tag, char* const* strings) {
    HOST__check_fault("UDOBJ_edit_strings");
    Udo& u = udo(tag);
    size_t n = u.strings.size();
    check_count(static_cast<int>(n), strings);
    for (size_t i = 0; i < n; ++i)
        if (!strings[i]) raise(__LINE__, UDOBJ_ERR_bad_data, "null string");
    if (n == 0) return 0;
    std::vector<std::string> copy(strings, strings + n);
    OM_note_modify(&u);
    u.strings = std::move(copy);
    return 0;
}

int UDOBJ_delete_records(tag_t tag, int record, int first, int count) {
    Udo& u = udo(tag);
    OM_note_modify(&u);
    switch (record) {
        case UDOBJ_record_integers: erase_range(u.ints, first, count); break;
        case UDOBJ_record_strings: erase_range(u.strings, first, count); break;
        default: erase_range(doubles_of(u, record), first, count); break;
    }
    return 0;
}

int UDOBJ_ask_udo_data(tag_t tag, UDOBJ_all_data_s* data) {
    HOST__check_fault("UDOBJ_ask_udo_data");
    if (!data) return ERROR_bad_argument_code;
    *data = UDOBJ_all_data_s{};
    Udo& u = udo(tag);
    UDOBJ_all_data_s d{};
    d.udo = tag;
    d.class_id = u.class_id;
    d.version = u.version;
    d.status = u.status;
    d.num_ints = static_cast<int>(u.ints.size());
    d.ints = host_copy(u.ints);
    d.num_doubles = static_cast<int>(u.doubles[0].size());
    d.doubles = host_copy(u.doubles[0]);
    d.num_lengths = static_cast<int>(u.doubles[1].size());
    d.lengths = host_copy(u.doubles[1]);
    d.num_areas = static_cast<int>(u.doubles[2].size());
    d.areas = host_copy(u.doubles[2]);
    d.num_volumes = static_cast<int>(u.doubles[3].size());
    d.volumes = host_copy(u.doubles[3]);
    d.num_links = static_cast<int>(u.links.size());
    d.links = host_copy(u.links);
    d.num_strings = static_cast<int>(u.strings.size());
    if (d.num_strings) {
        d.strings = static_cast<char**>(SM_alloc(sizeof(char*) * u.strings.size()));
        for (size_t i = 0; i < u.strings.size(); ++i) d.strings[i] = SM_string_copy(u.strings[i].c_str());
    }
    *data = d;
    return 0;
}

int UDOBJ_free_udo_data(UDOBJ_all_data_s* d) {
    if (!d) return ERROR_bad_argument_code;
    // The strings are read only from an array of this allocator that holds
    // them all: a record that did not come from here frees nothing it
    // cannot account for.
    size_t bytes = 0;
    if (d->strings && d->num_strings > 0 && SM_ask_block_size(d->strings, &bytes) &&
        bytes >= sizeof(char*) * static_cast<size_t>(d->num_strings))
        for (int i = 0; i < d->num_strings; ++i) SM_free(d->strings[i]);
    for (void* b : {static_cast<void*>(d->ints), static_cast<void*>(d->doubles), static_cast<void*>(d->strings),
                    static_cast<void*>(d->lengths), static_cast<void*>(d->areas), static_cast<void*>(d->volumes),
                    static_cast<void*>(d->links)})
        SM_free(b);
    *d = UDOBJ_all_data_s{};
    return 0;
}

// --- Links and owned objects ------------------------------------------------------------

int UDOBJ_add_links(tag_t tag, int count, const UDOBJ_link_s* links) {
    HOST__check_fault("UDOBJ_add_links");
    Udo& u = udo(tag);
    check_count(count, links);
    for (int i = 0; i < count; ++i) check_link(u, links[i]);
    if (count == 0) return 0;
    OM_note_modify(&u);
    for (int i = 0; i < count; ++i) u.links.push_back(UDOBJ_link_s{links[i].type, links[i].object, 0});
    return 0;
}

namespace {
std::vector<UDOBJ_link_s>::iterator find_link(Udo& u, int type, tag_t object) {
    auto it = std::find_if(u.links.begin(), u.links.end(),
                           [&](const UDOBJ_link_s& l) { return l.type == type && l.object == object; });
    if (it == u.links.end()) raise(__LINE__, UDOBJ_ERR_no_link, "no such link");
    return it;
}
}  // namespace

int UDOBJ_edit_link(tag_t tag, const UDOBJ_link_s* link, tag_t object) {
    if (!link) return ERROR_bad_argument_code;
    Udo& u = udo(tag);
    size_t i = find_link(u, link->type, link->object) - u.links.begin();
    check_target(u, object);
    OM_note_modify(&u);
    u.links[i].object = object;
    u.links[i].status = 0;
    return 0;
}

int UDOBJ_edit_links(tag_t tag, const UDOBJ_link_s* links, int first, int count) {
    if (!links) return ERROR_bad_argument_code;
    Udo& u = udo(tag);
    if (first < 0 || count < 0 || static_cast<size_t>(first) + static_cast<size_t>(count) > u.links.size())
        raise(__LINE__, UDOBJ_ERR_bad_range, "range outside the links");
    for (int i = 0; i < count; ++i) check_link(u, links[i]);
    if (count == 0) return 0;
    OM_note_modify(&u);
    for (int i = 0; i < count; ++i) u.links[first + i] = UDOBJ_link_s{links[i].type, links[i].object, links[i].status};
    return 0;
}

int UDOBJ_delete_link(tag_t tag, const UDOBJ_link_s* link) {
    if (!link) return ERROR_bad_argument_code;
    Udo& u = udo(tag);
    size_t i = find_link(u, link->type, link->object) - u.links.begin();
    OM_note_modify(&u);
    u.links.erase(u.links.begin() + i);
    return 0;
}

void UDOBJ_find_and_set_link(tag_t tag, int type, tag_t object, int status) {
    Udo& u = udo(tag);
    size_t i = find_link(u, type, object) - u.links.begin();
    if (u.links[i].status == status) return;
    OM_note_modify(&u);
    u.links[i].status = status;
}

int UDOBJ_ask_links_of_object(tag_t object, UDOBJ_link_s** links) {
    if (!links) return 0;
    *links = nullptr;
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "RM::Entity");
    std::vector<UDOBJ_link_s> out;
    for (Udo* u : live_udos())
        for (const UDOBJ_link_s& l : u->links)
            if (l.object == object) out.push_back(UDOBJ_link_s{l.type, u->Tag(), l.status});
    *links = host_copy(out);
    return static_cast<int>(out.size());
}

bool UDOBJ_is_obj_linked(tag_t object) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "RM::Entity");
    for (Udo* u : live_udos())
        for (const UDOBJ_link_s& l : u->links)
            if (l.object == object) return true;
    return false;
}

int UDOBJ_add_owning_links(tag_t tag, int count, const tag_t* objects) {
    Udo& u = udo(tag);
    check_count(count, objects);
    for (int i = 0; i < count; ++i) {
        check_target(u, objects[i]);
        tag_t owner = UDOBJ_ask_owning_udo(objects[i]);
        if (owner && owner != tag) raise(__LINE__, UDOBJ_ERR_owned, "owned by another user-defined object");
        // No cycles of ownership.
        for (tag_t up = tag; up; up = UDOBJ_ask_owning_udo(up))
            if (up == objects[i]) raise(__LINE__, UDOBJ_ERR_owned, "the object would own itself");
    }
    if (count == 0) return 0;
    OM_note_modify(&u);
    for (int i = 0; i < count; ++i)
        if (std::find(u.owned.begin(), u.owned.end(), objects[i]) == u.owned.end()) u.owned.push_back(objects[i]);
    return 0;
}

int UDOBJ_delete_owning_link(tag_t tag, tag_t object) {
    Udo& u = udo(tag);
    auto it = std::find(u.owned.begin(), u.owned.end(), object);
    if (it == u.owned.end()) raise(__LINE__, UDOBJ_ERR_no_link, "the object is not owned by this one");
    OM_note_modify(&u);
    u.owned.erase(std::find(u.owned.begin(), u.owned.end(), object));
    return 0;
}

int UDOBJ_ask_owned_objects(tag_t tag, tag_t** objects) {
    Udo& u = udo(tag);
    std::vector<tag_t> live;
    for (tag_t t : u.owned)
        if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
    if (objects) *objects = host_copy(live);
    return static_cast<int>(live.size());
}

tag_t UDOBJ_ask_owning_udo(tag_t object) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "RM::Entity");
    for (Udo* u : live_udos())
        if (std::find(u->owned.begin(), u->owned.end(), object) != u->owned.end()) return u->Tag();
    return 0;
}

// --- The generic entity -----------------------------------------------------------------

void RM_change_entity_class(tag_t object, int subtype) {
    HOST__check_fault("RM_change_entity_class");
    Udo& u = udo(object);
    OM_note_modify(&u);
    u.subtype = subtype;
}

void ES_add_attribute_display(tag_t object, tag_t view) {
    HOST__check_fault("ES_add_attribute_display");
    Udo& u = udo(object);
    OM_note_modify(&u);
    u.attribute_display = true;
    u.display_view = view;
}

bool UDOBJ_ask_attribute_display(tag_t object, tag_t* view) {
    Udo& u = udo(object);
    if (view) *view = u.attribute_display && TAG_ask_pointer_of_tag(u.display_view) ? u.display_view : 0;
    return u.attribute_display;
}

// --- Host events -------------------------------------------------------------------

void UDOBJ_list_information(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "RM::Entity");
    listUIprintf("Information on object %u\n", object);
    Udo* u = UDOBJ_of_tag(object);
    if (!u) return;
    listUIprintf("User defined object of class %s\n", checked_class(u->class_id).name.c_str());
    if (auto fn = method_of<info_fn>(object, UDOBJ_info_obj_method)) call_method("info", object, [&] { fn(object); });
}

bool UDOBJ_is_occurrenceable(tag_t object) {
    auto fn = method_of<occurrenceable_fn>(object, UDOBJ_is_occurrenceable_method);
    bool answer = true;
    if (fn) call_method("is-occurrenceable", object, [&] { answer = fn(object); });
    return answer;
}

bool UDOBJ_call_display(tag_t udo, void* context) {
    using display_fn = int (*)(tag_t, void*);
    auto fn = method_of<display_fn>(udo, UDOBJ_display_method);
    if (!fn) return false;
    call_method("display", udo, [&] {
        int rc = fn(udo, context);
        if (rc != 0) ERROR_note("udobj", __LINE__, "the display method of %u answered %d", udo, rc);
    });
    return true;
}
