// Host entities in part files: an entity keeps its type, subtype, own
// subtype, promotion flag and the entity that displays it.
#include "host/part/part_store.h"
#include "host/rm/rm.h"

namespace {
void write_entity(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& e = static_cast<const RM::Entity&>(o);
    out.PutI32(e.EntityType());
    out.PutI32(e.EntitySubtype());
    out.PutI32(e.own_subtype_);
    out.PutBool(e.promotion_);
    out.PutRef(e.display_entity_);
}

// Until the part's objects have their tags, the persistent id of the
// display entity rides in display_entity_ (ids of a part stay far below 2^32).
std::unique_ptr<TRX::OM::Object> read_entity(PART_STORE::Reader& in) {
    int type = in.GetI32();
    int subtype = in.GetI32();
    std::unique_ptr<RM::Entity> e(new RM::Entity(type, subtype));
    e->own_subtype_ = in.GetI32();
    e->promotion_ = in.GetBool();
    e->display_entity_ = static_cast<tag_t>(in.GetRef());
    return e;
}

void resolve_entity(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& e = static_cast<RM::Entity&>(o);
    e.display_entity_ = e.display_entity_ ? pids.TagOf(e.display_entity_) : 0;
}

const bool entity_store_registered = [] {
    PART_STORE::RegisterClass("Entity", write_entity, read_entity, resolve_entity);
    return true;
}();
}  // namespace
