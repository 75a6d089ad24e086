// Attributes of objects and parts, and part attributes of part files on
// disk.  The host's attribute service keeps the attributes; this module
// checks titles and values, converts between the public value record and
// the host's descriptions and attributes, and applies the interface's rules
// on locked and system-owned attributes.
//
// At the two earlier levels the module takes the older path: no part
// check, no lock or ownership rule and no element titles of its own.
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/attr/attr.h"
#include "host/defaults/defaults.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "zy_attr.h"
#include "zy_attr_internal.h"
#include "zy_frame.h"

namespace {
namespace A = TRX::Attr;

constexpr int kTitleTooLong = 1105034;
constexpr int kValueTooLong = 1105035;
constexpr int kCannotDelete = 1105036;
constexpr int kNotLoaded = 1105024;
constexpr int kNoSuchAttribute = 1105048;
constexpr int kLocked = 1105053;
constexpr int kNotOwned = 1105054;

bool zy_attr_current() { return zy::at_level(zy::Level::Current); }

// The object of a tag, of any class; NULL_TAG and dead tags raise the
// host's error for a deleted tag.
TRX::OM::Object* live_object(tag_t tag) {
    return zy::checked_object_of_tag(tag, TRX::OM::Object::ThisClassId(), "TRX::OM::Object");
}

// The handler of the exports that mark the host's attribute failures as
// handled.
int handled_code(const std::exception& e, int line) {
    const auto* host = dynamic_cast<const TRX::Error::Exception*>(&e);
    int code = host ? const_cast<TRX::Error::Exception*>(host)->askCode() : 0;
    bool mark = code == 1510002 || code == 1510013 || (code >= 1510018 && code <= 1510021);
    return zy::handle_exception(e, "zy_attr.cpp", line, 3, mark);
}
#define ZY_ATTR_CATCH_HANDLED \
    catch (const std::exception& zy_caught_) { return handled_code(zy_caught_, __LINE__); }

int check_title(const char* title, int position) {
    if (!title) return zy::arg_code(position);
    if (std::strlen(title) > ZY_ATTR_MAX_TITLE_LEN) return kTitleTooLong;
    return 0;
}

// 1105024 when the object's part is not fully loaded (raises for a dead tag).
int zy_attr_check_part(tag_t object) {
    if (!zy_attr_current()) return 0;
    TRX::OM::Object* o = live_object(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    tag_t part = o->OwningPart();
    return PART_is_part_fully_loaded(part) && !PART_partially_loaded(part) ? 0 : kNotLoaded;
}

bool valid_type(int type) { return type >= 1 && type <= 7; }

// The description a request names: an element of an existing array
// description ("TITLE[3]"), or the whole title.
A::Desc zy_attr_resolve(tag_t object, const char* title, int type) {
    A::Desc d;
    d.title = title;
    d.type = A::ZyopToAttrType(type);
    std::string base;
    int index = 0;
    if (zy_attr_current() && A::DecodeArrayElementTitle(title, &base, &index) && A::HasDescription(object, base)) {
        d.title = base;
        d.index = index;
        d.array = true;
    }
    return d;
}

void copy_text(char* buf, const std::string& text) {
    size_t n = text.size() < ZY_ATTR_MAX_STRING_LEN ? text.size() : ZY_ATTR_MAX_STRING_LEN;
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}

// The host attribute into the public record: a string goes into the buffer
// the record names, or into new memory when it names none.
void to_value(const A::Attr& a, ZY_ATTR_value_t* v) {
    v->type = a.type == A::String && a.reference ? ZY_ATTR_reference : A::AttrToZyopType(a.type);
    switch (a.type) {
        case A::Integer: v->value.integer = a.value.integer; break;
        case A::Real: v->value.real = a.value.real; break;
        case A::IntPair:
            v->value.int_pair[0] = a.value.pair[0];
            v->value.int_pair[1] = a.value.pair[1];
            break;
        case A::String:
            if (v->value.string)
                copy_text(v->value.string, a.value.text);
            else
                v->value.string = SM_string_copy(a.value.text.c_str());
            break;
        default: break;
    }
}

A::Attr from_value(const ZY_ATTR_value_t& v) {
    A::Attr a;
    a.type = A::ZyopToAttrType(v.type);
    a.reference = v.type == ZY_ATTR_reference;
    switch (v.type) {
        case ZY_ATTR_integer: a.value.integer = v.value.integer; break;
        case ZY_ATTR_real: a.value.real = v.value.real; break;
        case ZY_ATTR_int_pair:
            a.value.pair[0] = v.value.int_pair[0];
            a.value.pair[1] = v.value.int_pair[1];
            break;
        case ZY_ATTR_string:
        case ZY_ATTR_reference: a.value.text = v.value.string; break;
        default: break;
    }
    return a;
}

bool locked_or_system(const A::Attr& first, const A::Desc& d) { return first.locked || d.system_owned; }

// Fills one list entry from a description and its element.
void fill_entry(ZY_ATTR_part_attr_t* e, const A::Desc& d, const A::Attr& a) {
    std::memset(e->title, 0, sizeof e->title);
    std::strncpy(e->title, d.title.c_str(), ZY_ATTR_MAX_TITLE_LEN);
    e->value.value.string = nullptr;
    if (a.type == A::String) e->value.value.string = e->string_value;
    to_value(a, &e->value);
}

// The customer default that allows locking a locked attribute again, read
// once on the first ZY_ATTR_set_locked.
int allow_relock = -1;

void reset_attr_state() { allow_relock = -1; }
const HOST_reset_registration zy_attr_registration{{"attribute locking default", HOST_RESET_interface, nullptr,
                                            reset_attr_state}};
}  // namespace

ZY_API(cpe) int ZY_ATTR_assign(zy_tag_t object, const char* title, ZY_ATTR_value_t value) {
    ZY_TRACE("ZY_ATTR_assign");
    ZY_CHECK_INIT();
    if (int rc = check_title(title, 2)) return rc;
    ZY_TRY {
        if (int rc = zy_attr_check_part(object)) return rc;
        ZY_CHECK_ARG(valid_type(value.type) && value.type != ZY_ATTR_any, 3);
        if (value.type == ZY_ATTR_string || value.type == ZY_ATTR_reference) {
            ZY_CHECK_ARG(value.value.string != nullptr, 3);
            if (std::strlen(value.value.string) > ZY_ATTR_MAX_STRING_LEN) return kValueTooLong;
        }
        A::Type type = A::ZyopToAttrType(value.type);
        live_object(object);
        if (zy_attr_current()) {
            A::Desc key;
            key.title = title;
            key.type = type;
            A::Attr existing;
            A::Desc found;
            bool has = A::GetUserAttribute(object, key, &existing, &found);
            if (has && existing.locked) return kLocked;
            if (!has) has = A::GetDesc(object, title, type, &found);
            if (has && (found.system_owned || !found.CanBeAccessedBy(object))) return kNotOwned;
        }
        A::Desc desc;
        desc.title = title;
        desc.type = type;
        std::string base;
        int index = 0;
        A::Desc array;
        if (zy_attr_current() && A::DecodeArrayElementTitle(title, &base, &index) && A::GetDesc(object, base, type, &array) &&
            array.array) {
            desc.title = base;
            desc.array = true;
            desc.index = index;
        }
        if (!A::SetUserAttribute(object, desc, from_value(value))) return ATTR_ERR_not_stored;
        return 0;
    }
    ZY_ATTR_CATCH_HANDLED
}

ZY_API(cpe) int ZY_ATTR_read_value(zy_tag_t object, const char* title, int type, ZY_ATTR_value_p_t value) {
    ZY_TRACE("ZY_ATTR_read_value");
    ZY_CHECK_INIT();
    if (value) value->type = 0;
    if (int rc = check_title(title, 2)) return rc;
    ZY_CHECK_ARG(valid_type(type), 3);
    ZY_CHECK_ARG(value != nullptr, 4);
    ZY_TRY {
        live_object(object);
        A::Desc key = zy_attr_resolve(object, title, type);
        A::Attr a;
        if (!A::GetUserAttribute(object, key, &a)) return 0;
        if (type == ZY_ATTR_reference && !a.reference) return 0;
        if (type == ZY_ATTR_any && a.type == A::String) value->value.string = nullptr;
        to_value(a, value);
        return 0;
    }
    ZY_ATTR_CATCH_HANDLED
}

ZY_API(c) int ZY_ATTR_read_reference_string(zy_tag_t object, const char* title, ZY_ATTR_value_p_t value) {
    ZY_TRACE("ZY_ATTR_read_reference_string");
    ZY_CHECK_INIT();
    if (value) value->type = 0;
    if (int rc = check_title(title, 2)) return rc;
    ZY_CHECK_ARG(value != nullptr && value->value.reference != nullptr, 3);
    ZY_TRY {
        live_object(object);
        A::Desc key = zy_attr_resolve(object, title, ZY_ATTR_string);
        A::Attr a;
        if (!A::GetUserAttribute(object, key, &a) || !a.reference) return 0;
        value->type = ZY_ATTR_reference;
        std::strncpy(value->value.reference, a.value.text.c_str(), ZY_ATTR_MAX_STRING_LEN);
        return 0;
    }
    ZY_ATTR_CATCH_HANDLED
}

ZY_API(cpe) int ZY_ATTR_find_attribute(zy_tag_t object, int type, const char* title, int* title_type) {
    ZY_TRACE("ZY_ATTR_find_attribute");
    ZY_CHECK_INIT();
    if (title_type) *title_type = 0;
    if (int rc = check_title(title, 3)) return rc;
    ZY_CHECK_ARG(valid_type(type), 2);
    ZY_CHECK_ARG(title_type != nullptr, 4);
    ZY_TRY {
        live_object(object);
        A::Desc key = zy_attr_resolve(object, title, type);
        A::Attr a;
        A::Desc d;
        if (!A::GetUserAttribute(object, key, &a, &d)) return 0;
        if (type == ZY_ATTR_reference && !a.reference) return 0;
        if (type == ZY_ATTR_string && a.reference) return 0;
        *title_type = a.reference ? ZY_ATTR_reference : A::AttrToZyopType(d.type);
        return 0;
    }
    ZY_ATTR_CATCH_HANDLED
}

ZY_API(cpe) int ZY_ATTR_count_attributes(zy_tag_t object, int type, int* count) {
    ZY_TRACE("ZY_ATTR_count_attributes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(valid_type(type), 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        live_object(object);
        if (type != ZY_ATTR_string && type != ZY_ATTR_reference) {
            *count = A::GetUserAttributeCount(object, A::ZyopToAttrType(type));
            return 0;
        }
        int n = 0;
        for (auto& item : A::ListUserAttributes(object, A::String))
            if (item.attr.reference == (type == ZY_ATTR_reference)) ++n;
        *count = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ATTR_cycle(zy_tag_t object, int* indx, int type, char title[ZY_ATTR_MAX_TITLE_LEN + 1],
                              ZY_ATTR_value_p_t value) {
    ZY_TRACE("ZY_ATTR_cycle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(indx != nullptr && *indx >= 0, 2);
    ZY_CHECK_ARG(valid_type(type), 3);
    ZY_CHECK_ARG(title != nullptr, 4);
    ZY_CHECK_ARG(value != nullptr, 5);
    ZY_TRY {
        title[0] = '\0';
        if (type != ZY_ATTR_string) value->value.string = nullptr;
        live_object(object);
        // The position is the caller's: the number of attributes of the type
        // given so far (0 starts), so that walks of several objects or types
        // go on side by side.  A walk of strings passes over references and
        // one of references over plain strings.
        const size_t given = static_cast<size_t>(*indx);
        size_t seen = 0;
        for (const A::Item& item : A::ListUserAttributes(object, A::ZyopToAttrType(type))) {
            if ((type == ZY_ATTR_reference && !item.attr.reference) || (type == ZY_ATTR_string && item.attr.reference))
                continue;
            if (seen++ < given) continue;
            to_value(item.attr, value);
            // An element title that does not fit the buffer is cut to it.
            std::string t = item.desc.array
                                ? A::EncodeArrayElementTitle(item.desc.title, item.desc.format, item.attr.index)
                                : item.desc.title;
            std::strncpy(title, t.c_str(), ZY_ATTR_MAX_TITLE_LEN);
            title[ZY_ATTR_MAX_TITLE_LEN] = '\0';
            *indx = static_cast<int>(seen);
            return 0;
        }
        *indx = 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ATTR_delete(zy_tag_t object, int type, const char* title) {
    ZY_TRACE("ZY_ATTR_delete");
    ZY_CHECK_INIT();
    if (int rc = check_title(title, 3)) return rc;
    ZY_CHECK_ARG(valid_type(type), 2);
    ZY_TRY {
        live_object(object);
        int pending = zy_attr_check_part(object);
        A::Desc key = zy_attr_resolve(object, title, type);
        if (!zy_attr_current()) {
            A::Attr a;
            if (!A::GetUserAttribute(object, key, &a)) return kNoSuchAttribute;
            return A::RemoveUserAttribute(object, key) ? 0 : kCannotDelete;
        }
        if (key.type == A::String) {
            bool removed_last = false;
            for (auto& item : A::ListUserAttributes(object, A::String, key.title, key.array ? key.index : -1)) {
                removed_last = false;
                bool match = item.attr.reference == (type == ZY_ATTR_reference);
                if (!match) continue;
                if (locked_or_system(item.attr, item.desc)) return kLocked;
                if (pending == 0) {
                    if (!A::RemoveUserAttribute(object, item.desc)) return kCannotDelete;
                    removed_last = true;
                }
            }
            if (pending == 0 && !removed_last) return kNoSuchAttribute;
            return pending;
        }
        A::Attr a;
        A::Desc d;
        if (!A::GetUserAttribute(object, key, &a, &d)) return kNoSuchAttribute;
        if (locked_or_system(a, d)) return kLocked;
        if (pending == 0 && !A::RemoveUserAttribute(object, d)) return kCannotDelete;
        return pending;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ATTR_delete_all(zy_tag_t object, int type) {
    ZY_TRACE("ZY_ATTR_delete_all");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(valid_type(type), 2);
    ZY_TRY {
        live_object(object);
        int pending = zy_attr_check_part(object);
        if (!zy_attr_current()) return A::RemoveUserAttributes(object, A::ZyopToAttrType(type)) ? 0 : kCannotDelete;
        if (type != ZY_ATTR_reference) {
            std::string seen;
            for (auto& item : A::ListUserAttributes(object, A::Any)) {
                if (item.desc.title == seen) continue;  // first element of each attribute
                seen = item.desc.title;
                if (locked_or_system(item.attr, item.desc)) return kLocked;
            }
            if (pending == 0 && !A::RemoveUserAttributes(object, A::ZyopToAttrType(type))) return kCannotDelete;
            return pending;
        }
        for (auto& item : A::ListUserAttributes(object, A::String)) {
            if (!item.attr.reference) continue;
            if (locked_or_system(item.attr, item.desc)) return kLocked;
            if (pending == 0 && !A::RemoveUserAttribute(object, item.desc)) return kCannotDelete;
            break;
        }
        return pending;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_ATTR_set_locked(zy_tag_t object, const char* title) {
    ZY_TRACE("ZY_ATTR_set_locked");
    if (allow_relock < 0)
        allow_relock = CUSTOMER_DEFAULTS_ask_logical("QV_AllowAttributeLockingInKZOpen", false) ? 1 : 0;
    ZY_CHECK_INIT();
    if (int rc = check_title(title, 2)) return rc;
    ZY_TRY {
        if (int rc = zy_attr_check_part(object)) return rc;
        A::AttrVector elements;
        A::Desc d;
        if (!A::GetUserAttribute(object, title, A::Any, &elements, &d)) return kNoSuchAttribute;
        if (d.pdm_based || d.system_owned) return kLocked;
        if (elements.front().locked && !allow_relock) return kLocked;
        for (A::Attr a : elements) {
            a.locked = true;
            a.edit_all = true;
            A::Desc e = d;
            e.index = a.index;
            if (!A::SetUserAttribute(object, e, a)) return ATTR_ERR_not_stored;
        }
        return 0;
    }
    ZY_ATTR_CATCH_HANDLED
}

ZY_API(c) int ZY_ATTR_ask_locked(zy_tag_t object, const char* title, bool* locked) {
    ZY_TRACE("ZY_ATTR_ask_locked");
    ZY_CHECK_INIT();
    if (int rc = check_title(title, 2)) return rc;
    ZY_CHECK_ARG(locked != nullptr, 3);
    ZY_TRY {
        if (int rc = zy_attr_check_part(object)) return rc;
        A::AttrVector elements;
        A::Desc d;
        if (!A::GetUserAttribute(object, title, A::Any, &elements, &d)) return kNoSuchAttribute;
        *locked = locked_or_system(elements.front(), d);
        return 0;
    }
    ZY_ATTR_CATCH_HANDLED
}

ZY_API(cpe) int ZY_ATTR_ask_part_attribute(zy_tag_t* part_attr) {
    ZY_TRACE("ZY_ATTR_ask_part_attribute");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part_attr != nullptr, 1);
    ZY_TRY {
        *part_attr = ES_get_part_attribute_from_part(CONTEXT_ask_work_part());
        return 0;
    }
    ZY_CATCH;
}

namespace zy {
namespace attr {
ZY_ATTR_part_attr_t* part_attr_list(const std::vector<A::Desc>& descs, const std::vector<A::Attr>& attrs) {
    auto* block = static_cast<ZY_ATTR_part_attr_t*>(SM_alloc(sizeof(ZY_ATTR_part_attr_t) * descs.size()));
    std::memset(block, 0, sizeof(ZY_ATTR_part_attr_t) * descs.size());
    for (size_t i = 0; i < descs.size(); ++i) fill_entry(&block[i], descs[i], attrs[i]);
    return block;
}
}  // namespace attr
}  // namespace zy

ZY_API(cpe) int ZY_ATTR_ask_part_attrs(zy_tag_t object, int* count, ZY_ATTR_part_attr_p_t* attributes) {
    ZY_TRACE("ZY_ATTR_ask_part_attrs");
    if (count) *count = 0;
    if (attributes) *attributes = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(attributes != nullptr, 3);
    ZY_TRY {
        live_object(object);
        std::vector<A::Desc> descs;
        std::vector<A::Attr> attrs;
        for (auto& item : A::ListUserAttributes(object, A::Any)) {
            descs.push_back(item.desc);
            attrs.push_back(item.attr);
        }
        if (descs.empty()) return 0;
        *attributes = zy::attr::part_attr_list(descs, attrs);
        *count = static_cast<int>(descs.size());
        return 0;
    }
    ZY_CATCH;
}

// A file that cannot be read gives its code (not a count of 0 with
// success).
ZY_API(cpe) int ZY_ATTR_ask_part_attrs_in_file(const char* part_spec, int* count, ZY_ATTR_part_attr_p_t* attributes) {
    ZY_TRACE("ZY_ATTR_ask_part_attrs_in_file");
    if (count) *count = 0;
    if (attributes) *attributes = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part_spec != nullptr, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(attributes != nullptr, 3);
    ZY_TRY {
        char* decoded = nullptr;
        int rc = QVMGR_decode_cli_part_file(part_spec, &decoded);
        if (rc != 0) {
            SM_free(decoded);
            return rc;
        }
        std::string file = decoded ? decoded : "";
        SM_free(decoded);
        std::vector<A::Desc> descs;
        std::vector<A::Attr> attrs;
        rc = A::GetPartAttributesInFile(file, &descs, &attrs);
        if (rc != 0) return rc;
        if (descs.empty()) return 0;
        *attributes = zy::attr::part_attr_list(descs, attrs);
        *count = static_cast<int>(descs.size());
        return 0;
    }
    ZY_CATCH;
}
