#include "host/attr/attr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/testing.h"

namespace TRX {
namespace Attr {
namespace {
const char kKey[] = "attributes";

struct Entry {
    Desc desc;
    std::vector<Attr> elems;
};
using Entries = std::vector<Entry>;

void put_value(PART_STORE::Writer& out, const Attr& a) {
    out.PutI32(a.type);
    out.PutI32(a.value.integer);
    out.PutF64(a.value.real);
    out.PutI32(a.value.pair[0]);
    out.PutI32(a.value.pair[1]);
    out.PutString(a.value.text);
    out.PutI32((a.reference ? 1 : 0) | (a.locked ? 2 : 0) | (a.edit_all ? 4 : 0) | (a.in_annotation ? 8 : 0));
    out.PutI32(a.index);
}

Attr get_value(PART_STORE::Reader& in) {
    Attr a;
    int type = in.GetI32();
    if (type < Integer || type > String) throw 0;
    a.type = static_cast<Type>(type);
    a.value.integer = in.GetI32();
    a.value.real = in.GetF64();
    a.value.pair[0] = in.GetI32();
    a.value.pair[1] = in.GetI32();
    a.value.text = in.GetString();
    int flags = in.GetI32();
    a.reference = flags & 1;
    a.locked = flags & 2;
    a.edit_all = flags & 4;
    a.in_annotation = flags & 8;
    a.index = in.GetI32();
    return a;
}

std::string encode(const Entries& entries) {
    PART_STORE::Writer out(0);
    out.PutI32(static_cast<int32_t>(entries.size()));
    for (auto& e : entries) {
        out.PutString(e.desc.title);
        out.PutI32(e.desc.type);
        out.PutI32((e.desc.array ? 1 : 0) | (e.desc.system_owned ? 2 : 0) | (e.desc.pdm_based ? 4 : 0) |
                   (e.desc.accessible ? 0 : 8));
        out.PutI32(static_cast<int32_t>(e.elems.size()));
        for (auto& a : e.elems) put_value(out, a);
    }
    return out.Bytes();
}

Entries decode(const std::string& bytes) {
    Entries entries;
    PART_STORE::Reader in(bytes.data(), bytes.size());
    try {
        int n = in.GetI32();
        if (n < 0) throw 0;
        for (int i = 0; i < n; ++i) {
            Entry e;
            e.desc.title = in.GetString();
            int type = in.GetI32();
            if (type < Integer || type > String) throw 0;
            e.desc.type = static_cast<Type>(type);
            int flags = in.GetI32();
            e.desc.array = flags & 1;
            e.desc.system_owned = flags & 2;
            e.desc.pdm_based = flags & 4;
            e.desc.accessible = !(flags & 8);
            int m = in.GetI32();
            if (m < 0) throw 0;
            for (int k = 0; k < m; ++k) e.elems.push_back(get_value(in));
            entries.push_back(std::move(e));
        }
        if (!in.AtEnd()) throw 0;
    } catch (...) {
        ERROR_raise("attr", __LINE__, PART_ERR_corrupt, "malformed attributes");
    }
    return entries;
}

OM::Object* live(tag_t tag) {
    OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) OM::ThrowDeletedTagError(tag, "TRX::OM::Object");
    return o;
}

Entries read(tag_t tag) {
    const std::string* b = live(tag)->Extra(kKey);
    return b ? decode(*b) : Entries();
}

void write(tag_t tag, const Entries& entries) {
    OM::Object* o = live(tag);
    OM_note_modify(o);
    o->SetExtra(kKey, entries.empty() ? std::string() : encode(entries));
}

bool type_matches(Type want, Type have) { return want == Any || want == have; }

Entry* find_entry(Entries& entries, const std::string& title, Type type) {
    for (auto& e : entries)
        if (e.desc.title == title && type_matches(type, e.desc.type)) return &e;
    return nullptr;
}

Attr* find_elem(Entry& e, int index) {
    for (auto& a : e.elems)
        if (!e.desc.array || a.index == index) return &a;
    return nullptr;
}
}  // namespace

std::string EncodeArrayElementTitle(const std::string& base, ArrayIndexFormat, int index) {
    return base + "[" + std::to_string(index) + "]";
}

bool DecodeArrayElementTitle(const std::string& title, std::string* base, int* index) {
    size_t open = title.rfind('[');
    if (open == std::string::npos || open == 0 || title.size() < open + 3 || title.back() != ']') return false;
    std::string digits = title.substr(open + 1, title.size() - open - 2);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *base = title.substr(0, open);
    *index = std::atoi(digits.c_str());
    return true;
}

Type ZyopToAttrType(int code) {
    switch (code) {
        case 1: return Integer;
        case 2: return Real;
        case 3: return IntPair;
        case 4: return Null;
        case 5:
        case 7: return String;
        default: return Any;
    }
}

int AttrToZyopType(Type type) { return type == Any ? 6 : static_cast<int>(type); }

bool GetUserAttribute(tag_t object, const Desc& key, Attr* attr, Desc* desc) {
    Entries entries = read(object);
    Entry* e = find_entry(entries, key.title, key.type);
    if (!e) return false;
    Attr* a = find_elem(*e, key.index);
    if (!a) return false;
    if (attr) *attr = *a;
    if (desc) {
        *desc = e->desc;
        desc->index = a->index;
    }
    return true;
}

bool GetUserAttribute(tag_t object, const std::string& title, Type type, AttrVector* elements, Desc* desc) {
    Entries entries = read(object);
    Entry* e = find_entry(entries, title, type);
    if (!e || e->elems.empty()) return false;
    if (elements) *elements = e->elems;
    if (desc) *desc = e->desc;
    return true;
}

bool GetDesc(tag_t object, const std::string& title, Type type, Desc* desc) {
    Entries entries = read(object);
    Entry* e = find_entry(entries, title, type);
    if (!e) return false;
    if (desc) *desc = e->desc;
    return true;
}

bool HasDescription(tag_t object, const std::string& title) { return GetDesc(object, title, Any, nullptr); }

bool SetUserAttribute(tag_t object, const Desc& desc, const Attr& attr) {
    if (HOST__fault_code("TRX::Attr::SetUserAttribute")) return false;
    Entries entries = read(object);
    Entry* e = find_entry(entries, desc.title, desc.type);
    if (!e) {
        entries.push_back(Entry{desc, {}});
        e = &entries.back();
    }
    Attr a = attr;
    a.type = e->desc.type;
    a.index = e->desc.array ? desc.index : 0;
    if (Attr* old = find_elem(*e, a.index)) {
        a.in_annotation = old->in_annotation;
        *old = a;
    } else {
        e->elems.push_back(a);
    }
    write(object, entries);
    return true;
}

bool RemoveUserAttribute(tag_t object, const Desc& desc) {
    Entries entries = read(object);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->desc.title != desc.title || !type_matches(desc.type, it->desc.type)) continue;
        for (auto a = it->elems.begin(); a != it->elems.end(); ++a) {
            if (it->desc.array && a->index != desc.index) continue;
            if (a->in_annotation) return false;
            it->elems.erase(a);
            if (it->elems.empty()) entries.erase(it);
            write(object, entries);
            return true;
        }
        return false;
    }
    return false;
}

bool RemoveUserAttributes(tag_t object, Type type) {
    Entries entries = read(object);
    Entries kept;
    for (auto& e : entries) {
        if (!type_matches(type, e.desc.type) || e.elems.empty()) {
            kept.push_back(e);
            continue;
        }
        for (auto& a : e.elems)
            if (a.in_annotation) return false;
    }
    if (kept.size() != entries.size()) write(object, kept);
    return true;
}

int GetUserAttributeCount(tag_t object, Type type) {
    int n = 0;
    for (auto& e : read(object))
        if (type_matches(type, e.desc.type)) n += static_cast<int>(e.elems.size());
    return n;
}

std::vector<Item> ListUserAttributes(tag_t object, Type type, const std::string& title, int index) {
    std::vector<Item> out;
    for (auto& e : read(object)) {
        if (!type_matches(type, e.desc.type)) continue;
        if (!title.empty() && e.desc.title != title) continue;
        for (auto& a : e.elems) {
            if (index >= 0 && e.desc.array && a.index != index) continue;
            Item it{e.desc, a};
            it.desc.index = a.index;
            out.push_back(it);
        }
    }
    return out;
}

namespace {
bool same_value(const Attr& a, const Attr& b) {
    if (a.type != b.type || a.reference != b.reference) return false;
    switch (a.type) {
        case Integer: return a.value.integer == b.value.integer;
        case Real: return std::fabs(a.value.real - b.value.real) <= 1e-10;
        case IntPair: return a.value.pair[0] == b.value.pair[0] && a.value.pair[1] == b.value.pair[1];
        case String: return a.value.text == b.value.text;
        default: return true;
    }
}
}  // namespace

}  // namespace Attr
}  // namespace TRX

void ATTR_copy_user_attributes(tag_t from, tag_t to) {
    namespace A = TRX::Attr;
    HOST__check_fault("ATTR_copy_user_attributes");
    A::live(to);
    for (const A::Item& item : A::ListUserAttributes(from, A::Any)) {
        A::Attr there;
        A::Desc found;
        const bool has = A::GetUserAttribute(to, item.desc, &there, &found);
        if (has && A::same_value(item.attr, there)) continue;
        if (has && (there.locked || found.system_owned))
            ERROR_raise("attr", __LINE__, ATTR_ERR_locked, "attribute %s is locked", item.desc.title.c_str());
        A::Attr copy = item.attr;
        copy.locked = false;
        copy.in_annotation = false;
        A::Desc desc = item.desc;
        desc.system_owned = false;
        if (!A::SetUserAttribute(to, desc, copy))
            ERROR_raise("attr", __LINE__, ATTR_ERR_not_stored, "attribute %s was not stored", desc.title.c_str());
    }
}

namespace TRX {
namespace Attr {

bool Iterator::Next(Item* item) {
    if (!TAG_ask_pointer_of_tag(object_)) return false;
    std::vector<Item> all = ListUserAttributes(object_, type_);
    if (pos_ >= all.size()) return false;
    *item = all[pos_++];
    return true;
}

int GetPartAttributesInFile(const std::string& path, DescVector* descs, AttrVector* attrs) {
    std::string absolute, bytes;
    int rc = PART__find_file_name(path.c_str(), &absolute);
    if (rc == 0) rc = PART_STORE::PeekPartExtra(absolute, kKey, &bytes);
    if (rc == CFI_bad_spec) return PART_ERR_bad_name;
    if (rc < 0) return CFI_code_base_part - rc;
    if (rc != 0) return rc;
    if (bytes.empty()) return 0;
    for (auto& e : decode(bytes))
        for (auto& a : e.elems) {
            Desc d = e.desc;
            d.index = a.index;
            descs->push_back(d);
            attrs->push_back(a);
        }
    return 0;
}

}  // namespace Attr
}  // namespace TRX

tag_t ES_get_part_attribute_from_part(tag_t part) {
    PART__part_of_tag(part);
    return part;
}

// Test control: the flags the interface cannot set.
int HOST_TEST_set_attribute_flags(unsigned tag, const char* title, int system_owned, int pdm_based, int accessible,
                                  int in_annotation) {
    using namespace TRX::Attr;
    if (!TAG_ask_pointer_of_tag(tag) || !title) return 1;
    Entries entries = read(tag);
    Entry* e = find_entry(entries, title, Any);
    if (!e) return 1;
    e->desc.system_owned = system_owned != 0;
    e->desc.pdm_based = pdm_based != 0;
    e->desc.accessible = accessible != 0;
    for (auto& a : e->elems) a.in_annotation = in_annotation != 0;
    TAG_ask_pointer_of_tag(tag)->SetExtra(kKey, encode(entries));
    return 0;
}

int HOST_TEST_add_attribute_description(unsigned tag, const char* title, int host_type, int array) {
    using namespace TRX::Attr;
    if (!TAG_ask_pointer_of_tag(tag) || !title || host_type < Integer || host_type > String) return 1;
    Entries entries = read(tag);
    Entry e;
    e.desc.title = title;
    e.desc.type = static_cast<Type>(host_type);
    e.desc.array = array != 0;
    entries.push_back(e);
    TAG_ask_pointer_of_tag(tag)->SetExtra(kKey, encode(entries));
    return 0;
}
