// The legacy entity attribute services (attr.h, last section): the
// numbered attribute routines' types, indexes and value record over the
// attribute service.
#include <cstring>

#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/text/text.h"

namespace {
namespace A = TRX::Attr;

A::Type host_type(int legacy) {
    switch (legacy) {
        case ES_attr_integer: return A::Integer;
        case ES_attr_real: return A::Real;
        case ES_attr_date: return A::IntPair;
        case ES_attr_null: return A::Null;
        case ES_attr_string: return A::String;
        default:
            ERROR_raise("legacy_attr", __LINE__, ERROR_bad_argument_code, "attribute type %d is not 0 to 4", legacy);
    }
}

void check_object(tag_t object) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
}

std::string title_of(const A::Item& item) {
    return item.desc.array ? A::EncodeArrayElementTitle(item.desc.title, item.desc.format, item.desc.index)
                           : item.desc.title;
}

// Attribute `index` (from 1) of the type, or false.
bool item_at(tag_t object, int type, int index, A::Item* item) {
    check_object(object);
    std::vector<A::Item> all = A::ListUserAttributes(object, host_type(type));
    if (index < 1 || size_t(index) > all.size()) return false;
    *item = all[size_t(index - 1)];
    return true;
}

std::string text_of(const TEXT_s* text) { return text ? std::string(TEXT_ask_utf8(text)) : std::string(); }

}  // namespace

int ES_find_attribute_count(tag_t object, int type) {
    HOST__check_fault("ES_find_attribute_count");
    check_object(object);
    return A::GetUserAttributeCount(object, host_type(type));
}

void ES_read_attribute_title(tag_t object, int type, int index, TEXT_s** title) {
    HOST__check_fault("ES_read_attribute_title");
    *title = nullptr;
    A::Item item;
    if (item_at(object, type, index, &item)) *title = TEXT_create_string(title_of(item).c_str());
}

void ES_read_attribute_value(tag_t object, int type, int index, ES_attr_value_s* value) {
    HOST__check_fault("ES_read_attribute_value");
    value->type = type;
    A::Item item;
    bool found = item_at(object, type, index, &item);
    if (type == ES_attr_string) value->value.text = nullptr;
    if (!found) return;
    switch (type) {
        case ES_attr_integer: value->value.integer = item.attr.value.integer; break;
        case ES_attr_real: value->value.real = item.attr.value.real; break;
        case ES_attr_date:
            value->value.date[0] = item.attr.value.pair[0];
            value->value.date[1] = item.attr.value.pair[1];
            break;
        case ES_attr_string: value->value.text = TEXT_create_string(item.attr.value.text.c_str()); break;
        default: break;
    }
}

void ES_remove_attribute(tag_t object, int type, const TEXT_s* title) {
    HOST__check_fault("ES_remove_attribute");
    check_object(object);
    A::Type want = type == ES_attr_any ? A::Any : host_type(type);
    std::string t = text_of(title);
    for (const A::Item& item : A::ListUserAttributes(object, want)) {
        if (title_of(item) != t) continue;
        if (item.attr.locked || item.desc.system_owned)
            ERROR_raise("legacy_attr", __LINE__, ATTR_ERR_locked, "attribute %s is locked", t.c_str());
        if (item.attr.in_annotation || !A::RemoveUserAttribute(object, item.desc))
            ERROR_raise("legacy_attr", __LINE__, ATTR_ERR_in_annotation, "attribute %s is shown by annotation",
                        t.c_str());
        return;
    }
}

int ES_find_att_seq_number(tag_t object, const int* type, const TEXT_s* title) {
    HOST__check_fault("ES_find_att_seq_number");
    check_object(object);
    std::string t = text_of(title);
    int n = 0;
    for (const A::Item& item : A::ListUserAttributes(object, host_type(*type))) {
        ++n;
        if (title_of(item) == t) return n;
    }
    return 0;
}

void ES_add_attribute(tag_t object, const TEXT_s* title, ES_attr_value_s value) {
    HOST__check_fault("ES_add_attribute");
    check_object(object);
    A::Desc desc;
    desc.type = host_type(value.type);
    if (!title || TEXT_strlen(title) < 1 || TEXT_strlen(title) > ES_attr_title_max)
        ERROR_raise("legacy_attr", __LINE__, ATTR_ERR_bad_title, "attribute title is empty or longer than %d",
                    ES_attr_title_max);
    desc.title = text_of(title);
    A::Attr attr;
    attr.type = desc.type;
    switch (value.type) {
        case ES_attr_integer: attr.value.integer = value.value.integer; break;
        case ES_attr_real: attr.value.real = value.value.real; break;
        case ES_attr_date:
            attr.value.pair[0] = value.value.date[0];
            attr.value.pair[1] = value.value.date[1];
            break;
        case ES_attr_string:
            if (value.value.text && TEXT_strlen(value.value.text) > ES_attr_value_max)
                ERROR_raise("legacy_attr", __LINE__, ATTR_ERR_bad_value, "string value longer than %d",
                            ES_attr_value_max);
            attr.value.text = text_of(value.value.text);
            break;
        default: break;
    }
    A::Attr old;
    A::Desc found;
    if (A::GetUserAttribute(object, desc, &old, &found) && (old.locked || found.system_owned))
        ERROR_raise("legacy_attr", __LINE__, ATTR_ERR_locked, "attribute %s is locked", desc.title.c_str());
    if (!A::SetUserAttribute(object, desc, attr))
        ERROR_raise("legacy_attr", __LINE__, ATTR_ERR_not_stored, "attribute %s was not stored", desc.title.c_str());
}
