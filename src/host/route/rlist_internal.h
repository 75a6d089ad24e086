// What the report-list files of the routing layer share: objects by tag,
// checked names and texts, host copies out, and the plain members that ask
// or set one value of an object (each starts with its service's fault
// point, and a set notes the object for undo first).
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/error/error.h"
#include "host/route/rlist.h"
#include "host/route/route.h"
#include "host/sm/sm.h"
#include "host/text/text.h"

using TRX::Routing::RlistConfig;
using TRX::Routing::RlistField;
using TRX::Routing::RlistFieldMap;
using TRX::Routing::RlistFileFormat;
using TRX::Routing::RlistFilter;
using TRX::Routing::RlistFilterMap;
using TRX::Routing::RlistFormat;
using TRX::Routing::RlistList;
using TRX::Routing::RlistRecord;
using TRX::Routing::RlistValue;

// The object of a tag as T: NULL_TAG is 1525009, a deleted tag and another
// class the object model's codes.
template <class T>
T& RLIST__object(tag_t tag) {
    if (!tag) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "no %s given", typeid(T).name());
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, typeid(T).name());
    T* t = OM_cast<T>(o);
    if (!t) TRX::OM::ThrowBadObjectError(tag, typeid(T).name());
    return *t;
}

// A missing out-pointer: 1525026.
inline void RLIST__out(const void* p) {
    if (!p) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

// A name: 1 to RLIST_max_name bytes of UTF-8; a text (NULL: empty): at
// most RLIST_max_text bytes of UTF-8.  Else 1525009.
inline std::string RLIST__checked(const char* text, bool name) {
    if (!text) {
        if (name) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "no name given");
        return {};
    }
    size_t n = std::strlen(text);
    if ((name && n == 0) || n > (name ? RLIST_max_name : RLIST_max_text) || !TEXT::utf8_valid(text, static_cast<int>(n)))
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a name or text empty, too long or not UTF-8");
    return text;
}
inline std::string RLIST__name(const char* name) { return RLIST__checked(name, true); }
inline std::string RLIST__text(const char* text) { return RLIST__checked(text, false); }

// A host copy for the caller.
inline char* RLIST__copy(const std::string& s) { return SM_string_copy(s.c_str()); }

// One value of an object, asked and set.
template <class T, class M>
int RLIST__ask(const char* service, tag_t tag, M T::*member, M* out) {
    HOST__check_fault(service);
    RLIST__out(out);
    *out = RLIST__object<T>(tag).*member;
    return 0;
}
template <class T>
int RLIST__ask_text(const char* service, tag_t tag, std::string T::*member, char** out) {
    HOST__check_fault(service);
    RLIST__out(out);
    *out = RLIST__copy(RLIST__object<T>(tag).*member);
    return 0;
}
template <class T, class M>
int RLIST__set(const char* service, tag_t tag, M T::*member, M value) {
    HOST__check_fault(service);
    T& o = RLIST__object<T>(tag);
    OM_note_modify(&o);
    o.*member = value;
    return 0;
}
// `name`: the text is a name (1 to RLIST_max_name bytes).
template <class T>
int RLIST__set_text(const char* service, tag_t tag, std::string T::*member, const char* text, bool name) {
    HOST__check_fault(service);
    T& o = RLIST__object<T>(tag);
    std::string t = RLIST__checked(text, name);
    OM_note_modify(&o);
    o.*member = t;
    return 0;
}

// A list of tags of an object: its length, and a host copy of it (as many
// as its length; NULL when empty).
template <class T>
int RLIST__ask_count(const char* service, tag_t tag, std::vector<tag_t> T::*member, int* count) {
    HOST__check_fault(service);
    RLIST__out(count);
    *count = static_cast<int>((RLIST__object<T>(tag).*member).size());
    return 0;
}
template <class T>
int RLIST__ask_tags(const char* service, tag_t tag, std::vector<tag_t> T::*member, tag_t** tags) {
    HOST__check_fault(service);
    RLIST__out(tags);
    const std::vector<tag_t>& v = RLIST__object<T>(tag).*member;
    *tags = v.empty() ? nullptr : static_cast<tag_t*>(SM_alloc(v.size() * sizeof(tag_t)));
    std::copy(v.begin(), v.end(), *tags);
    return 0;
}
// The list's members from an array of as many as it has now: each an E of
// the object's part, none twice (1525009); nothing changes unless all are.
template <class T, class E>
int RLIST__set_tags(const char* service, tag_t tag, std::vector<tag_t> T::*member, const tag_t* tags) {
    HOST__check_fault(service);
    T& o = RLIST__object<T>(tag);
    std::vector<tag_t>& v = o.*member;
    if (!v.empty()) RLIST__out(tags);
    std::vector<tag_t> now;
    for (size_t i = 0; i < v.size(); ++i) {
        E& e = RLIST__object<E>(tags[i]);
        if (e.OwningPart() != o.OwningPart())
            ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "tag %u is of another part", tags[i]);
        if (std::find(now.begin(), now.end(), tags[i]) != now.end())
            ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "tag %u twice", tags[i]);
        now.push_back(tags[i]);
    }
    OM_note_modify(&o);
    o.*member = now;
    return 0;
}
