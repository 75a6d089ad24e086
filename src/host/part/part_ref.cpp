// References to objects of any loaded part by lasting names (see part_ref.h).
#include "host/part/part_ref.h"

#include "host/part/part.h"
#include "host/part/part_store.h"

namespace {

std::string part_ref_file_of(const TRX::OM::Object& object, tag_t owner) {
    if (object.OwningPart() == owner) return std::string();
    return PART__part_of_tag(object.OwningPart())->file_name;
}

}  // namespace

tag_t PART_ask_object_of_pid(tag_t part, uint64_t pid) {
    if (!part || !pid) return 0;
    for (tag_t t : OM_ask_part_objects(part)) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && o->PersistentId() == pid) return t;
    }
    return 0;
}

bool PART_make_object_ref(tag_t object, tag_t owner, PART_object_ref* out) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return false;
    *out = PART_object_ref{object, part_ref_file_of(*o, owner), o->PersistentId()};
    return true;
}

tag_t PART_find_object_ref(const PART_object_ref& ref, tag_t owner) {
    if (ref.tag && TAG_ask_pointer_of_tag(ref.tag)) return ref.tag;
    return PART_ask_object_of_pid(ref.file.empty() ? owner : PART_ask_part_of_filename(ref.file.c_str()), ref.pid);
}

void PART_put_object_ref(PART_STORE::Writer& out, const PART_object_ref& ref, tag_t owner) {
    const TRX::OM::Object* o = ref.tag ? TAG_ask_pointer_of_tag(ref.tag) : nullptr;
    out.PutString(o ? part_ref_file_of(*o, owner) : ref.file);
    out.PutI64(static_cast<int64_t>(o ? o->PersistentId() : ref.pid));
}

PART_object_ref PART_get_object_ref(PART_STORE::Reader& in) {
    PART_object_ref r;
    r.file = in.GetString();
    r.pid = static_cast<uint64_t>(in.GetI64());
    return r;
}

void PART_resolve_object_ref(PART_object_ref& ref, const PART_STORE::PidMap& pids) {
    ref.tag = ref.file.empty() ? pids.TagOf(ref.pid) : 0;
}
