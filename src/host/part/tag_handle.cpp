#include "host/part/tag_handle.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/sm/sm.h"

namespace {
constexpr uint32_t kEntityBase = 40000;

bool hex_field(const char* s, size_t digits, uint32_t* out) {
    uint32_t v = 0;
    for (size_t i = 0; i < digits; ++i) {
        char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    *out = v;
    return true;
}

TRX::Part* part_of(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId()) ? static_cast<TRX::Part*>(o)
                                                                               : nullptr;
}
}  // namespace

int TAG_ask_dm_of_name(const char* name) {
    if (name && std::strcmp(name, "FS") == 0) return TAG_dm_file_system;
    ERROR_raise("tag", __LINE__, TAG_ERR_unknown_dm, "no data manager \"%s\"", name ? name : "");
}

const char* TAG_ask_name_of_dm(int dm) {
    if (dm == TAG_dm_file_system) return "FS";
    ERROR_raise("tag", __LINE__, TAG_ERR_unknown_dm, "no data manager %d", dm);
}

char* TAG_compose_handle(int dm, const char* file_data, uint32_t sub_file_id, uint32_t version) {
    TAG_ask_name_of_dm(dm);
    char head[32];
    std::snprintf(head, sizeof head, "%02x:%08" PRIx32 ":%08" PRIx32 ":", static_cast<unsigned>(dm), sub_file_id,
                  version);
    return SM_string_copy((std::string(head) + (file_data ? file_data : "")).c_str());
}

void TAG_decompose_handle(const char* handle, int* dm, char** file_data, uint32_t* sub_file_id, uint32_t* version) {
    uint32_t d = 0, sub = 0, ver = 0;
    bool ok = handle && std::strlen(handle) >= 21 && handle[2] == ':' && handle[11] == ':' && handle[20] == ':' &&
              hex_field(handle, 2, &d) && hex_field(handle + 3, 8, &sub) && hex_field(handle + 12, 8, &ver);
    if (!ok) ERROR_raise("tag", __LINE__, TAG_ERR_bad_handle, "not a handle");
    char* data = SM_string_copy(handle + 21);
    if (dm) *dm = static_cast<int>(d);
    if (sub_file_id) *sub_file_id = sub;
    if (version) *version = ver;
    if (file_data)
        *file_data = data;
    else
        SM_free(data);
}

char* TAG_ask_handle_of_tag(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "TRX::OM::Object");
    TRX::Part* part = part_of(o->OwningPart());
    if (!part || o->PersistentId() > UINT32_MAX)
        ERROR_raise("tag", __LINE__, TAG_ERR_bad_handle, "tag %u has no handle", tag);
    return TAG_compose_handle(TAG_dm_file_system, part->file_name.c_str(), static_cast<uint32_t>(o->PersistentId()),
                              static_cast<uint32_t>(o->CreationVersion()));
}

tag_t TAG_ask_tag_of_handle_tol(const char* handle) {
    int dm = 0;
    char* file = nullptr;
    uint32_t sub = 0, ver = 0;
    TAG_decompose_handle(handle, &dm, &file, &sub, &ver);
    std::string name = file;
    SM_free(file);
    if (dm != TAG_dm_file_system) return 0;
    tag_t part = PART_ask_part_of_filename(name.c_str());
    if (!part) return 0;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && o->PersistentId() == sub) return t;
    }
    return 0;
}

tag_t RM_ask_new_tag_of_entity(uint32_t entity) {
    if (entity == 0 || entity > UINT32_MAX - kEntityBase) return 0;
    tag_t tag = entity + kEntityBase;
    return TAG_ask_pointer_of_tag(tag) ? tag : 0;
}
