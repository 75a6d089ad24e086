// The property table of element collectors (the collector's extra
// "properties").
#include "host/sf/cae_props.h"

#include <cstring>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part_ref.h"
#include "host/part/part_store.h"
#include "host/sf/mesh.h"
#include "host/sf/sf.h"

namespace {

constexpr const char* kPropsKey = "properties";
constexpr int32_t kPropsVersion = 2;  // 2 added the section offsets

std::vector<SF_prop_entry> props_decode(tag_t part, const std::string& bytes) {
    std::vector<SF_prop_entry> out;
    PART_STORE::Reader in(bytes.data(), bytes.size());
    const int32_t version = in.GetI32();
    if (version != 1 && version != kPropsVersion) return out;
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining()) return out;
    for (int32_t i = 0; i < n; ++i) {
        SF_prop_entry e;
        e.display = in.GetString();
        e.neutral = in.GetString();
        e.value.kind = static_cast<SF_prop_kind_t>(in.GetI32());
        e.value.empty = in.GetBool();
        e.value.scalar = in.GetF64();
        e.value.integer = in.GetI32();
        e.value.text = in.GetString();
        e.value.expression = SF__tag_of_pid(part, in.GetRef());
        e.value.section = SF__tag_of_pid(part, in.GetRef());
        e.value.orientation = SF__tag_of_pid(part, in.GetRef());
        if (version >= 2) {
            e.value.offset_y = SF__tag_of_pid(part, in.GetRef());
            e.value.offset_z = SF__tag_of_pid(part, in.GetRef());
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::string props_encode(tag_t part, const std::vector<SF_prop_entry>& table) {
    PART_STORE::Writer out(part);
    out.PutI32(kPropsVersion);
    out.PutI32(static_cast<int32_t>(table.size()));
    for (const SF_prop_entry& e : table) {
        out.PutString(e.display);
        out.PutString(e.neutral);
        out.PutI32(e.value.kind);
        out.PutBool(e.value.empty);
        out.PutF64(e.value.scalar);
        out.PutI32(e.value.integer);
        out.PutString(e.value.text);
        out.PutRef(e.value.expression);
        out.PutRef(e.value.section);
        out.PutRef(e.value.orientation);
        out.PutRef(e.value.offset_y);
        out.PutRef(e.value.offset_z);
    }
    return out.Bytes();
}

// The table of the owner, read (the raw references resolved).
std::vector<SF_prop_entry> props_read(tag_t owner) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(owner);
    const std::string* bytes = o ? o->Extra(kPropsKey) : nullptr;
    if (!bytes) return {};
    try {
        return props_decode(o->OwningPart(), *bytes);
    } catch (const std::exception&) {
        return {};  // a table written by a newer build: none this build reads
    }
}

void props_write(tag_t owner, const std::vector<SF_prop_entry>& table) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(owner);
    OM_note_modify(o);
    o->SetExtra(kPropsKey, props_encode(o->OwningPart(), table));
}

bool props_matches(const SF_prop_entry& e, const std::string& name) {
    return !name.empty() && (e.display == name || e.neutral == name);
}

}  // namespace

tag_t SF__tag_of_pid(tag_t part, uint64_t pid) { return PART_ask_object_of_pid(part, pid); }

std::string SF__ref_extra_bytes(const TRX::OM::Object* target) {
    if (!target) return std::string();
    const uint64_t pid = target->PersistentId();
    return std::string(reinterpret_cast<const char*>(&pid), sizeof pid);
}

tag_t SF__ask_ref_extra(const TRX::OM::Object& object, const char* key) {
    const std::string* bytes = object.Extra(key);
    uint64_t pid = 0;
    if (!bytes || bytes->size() != sizeof pid) return 0;
    std::memcpy(&pid, bytes->data(), sizeof pid);
    return SF__tag_of_pid(object.OwningPart(), pid);
}

void SF__set_ref_extra(TRX::OM::Object& object, const char* key, const TRX::OM::Object* target) {
    const std::string bytes = SF__ref_extra_bytes(target);
    const std::string* old = object.Extra(key);
    if ((old ? *old : std::string()) == bytes) return;
    OM_note_modify(&object);
    object.SetExtra(key, bytes);
}

tag_t SF_PROPS_owner_of(tag_t object) {
    TRX::CaeFem::ElemCollector* c = object ? SFOM_collector_of(object) : nullptr;
    return c ? c->Tag() : 0;
}

std::vector<SF_prop_entry> SF_PROPS_ask_table(tag_t object) {
    std::vector<SF_prop_entry> table = props_read(SF_PROPS_owner_of(object));
    for (SF_prop_entry& e : table) {
        if (e.value.kind != SF_PROP_scalar_exp) continue;
        double v = 0;
        e.value.empty = !e.value.expression || EXP_ask_value_of_exp_tag(e.value.expression, &v) != 0;
        e.value.scalar = e.value.empty ? 0 : v;
    }
    return table;
}

bool SF_PROPS_find(tag_t object, const std::string& name, SF_prop_entry* entry) {
    for (SF_prop_entry& e : SF_PROPS_ask_table(object))
        if (props_matches(e, name)) {
            if (entry) *entry = std::move(e);
            return true;
        }
    return false;
}

bool SF_PROPS_ask_scalar(tag_t object, const std::string& name, double* value) {
    SF_prop_entry e;
    if (!SF_PROPS_find(object, name, &e)) return false;
    if ((e.value.kind != SF_PROP_scalar && e.value.kind != SF_PROP_scalar_exp) || e.value.empty) return false;
    if (value) *value = e.value.scalar;
    return true;
}

void SF_PROPS_set(tag_t object, const SF_prop_entry& entry) {
    const tag_t owner = SF_PROPS_owner_of(object);
    if (!owner || (entry.display.empty() && entry.neutral.empty()))
        ERROR_raise(__FILE__, __LINE__, SF_ERR_invalid_input, "no property table for this object");
    std::vector<SF_prop_entry> table = props_read(owner);
    bool replaced = false;
    for (SF_prop_entry& e : table)
        if (props_matches(e, entry.display) || props_matches(e, entry.neutral)) {
            e = entry;
            replaced = true;
            break;
        }
    if (!replaced) table.push_back(entry);
    props_write(owner, table);
}

bool SF_PROPS_set_value(tag_t object, const std::string& name, const SF_prop_value& value) {
    const tag_t owner = SF_PROPS_owner_of(object);
    std::vector<SF_prop_entry> table = props_read(owner);
    for (SF_prop_entry& e : table)
        if (props_matches(e, name)) {
            e.value = value;
            props_write(owner, table);
            return true;
        }
    return false;
}

bool SF_PROPS_remove(tag_t object, const std::string& name) {
    const tag_t owner = SF_PROPS_owner_of(object);
    std::vector<SF_prop_entry> table = props_read(owner);
    for (auto it = table.begin(); it != table.end(); ++it)
        if (props_matches(*it, name)) {
            table.erase(it);
            props_write(owner, table);
            return true;
        }
    return false;
}
