// The placed solid of a body or body occurrence, and the persistent path
// of a component occurrence: services of the assembly that clearance, cuts
// and mating share.
#include <algorithm>
#include <cstring>

#include "host/assy/acut.h"
#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/assy/flex.h"
#include "host/assy/solid.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"

KN::Entity ASSY_ask_occurrence_solid(tag_t occ) { return ASSY_ask_occurrence_solid(occ, nullptr); }

KN::Entity ASSY_ask_occurrence_solid(tag_t occ, ASSY_solid_key* key) {
    assy::sync();
    ASSY_solid_key k;
    KN::Entity out;
    TRX::EntityOccurrence* e = assy::entity_occ_of(occ);
    KN::Body own;
    if (!e) {
        const KN::Body b = FEAT_ask_body_shape(occ);
        k.id = b.Id();
        out = KN::body_entity(b);
    } else if (ACUT__own_solid(occ, &own) || FLEX__own_solid(occ, &own)) {
        // A body occurrence that an assembly feature (a cut, a deformation)
        // changed has a solid of its own, already in assembly coordinates.
        k.id = own.Id();
        out = KN::body_entity(own);
    } else {
        double t[16];
        OCC_ask_transform_of_occurrence(occ, t);
        // The body's own coordinates are the prototype's; the transform puts
        // them where the component sits (its first three rows: a 3x4 motion).
        const KN::Body b = FEAT_ask_body_shape(e->prototype);
        k.id = b.Id();
        std::memcpy(k.placement, t, sizeof k.placement);
        out = KN::body_entity(b, t);
    }
    if (key) *key = k;
    return out;
}

KN::Body ASSY_ask_occurrence_body(tag_t occ) {
    assy::sync();
    if (!assy::entity_occ_of(occ)) return FEAT_ask_body_shape(occ);
    KN::Body own;
    if (ACUT__own_solid(occ, &own) || FLEX__own_solid(occ, &own)) return own;
    return ACUT__placed_prototype(occ);
}

std::vector<uint64_t> ASSY_ask_path_of_part_occ(tag_t part_occ) {
    std::vector<uint64_t> p;
    for (const TRX::PartOccurrence* occ = assy::part_occ_of(part_occ); occ && occ->instance;
         occ = assy::part_occ_of(occ->parent))
        p.push_back(TAG_ask_pointer_of_tag(occ->instance)->PersistentId());
    std::reverse(p.begin(), p.end());
    return p;
}

tag_t ASSY_follow_path(tag_t from, const std::vector<uint64_t>& path) {
    tag_t at = from;
    for (uint64_t pid : path) {
        TRX::PartOccurrence* occ = assy::part_occ_of(at);
        if (!occ) return 0;
        tag_t next = 0;
        for (tag_t c : occ->children) {
            TRX::PartOccurrence* child = assy::part_occ_of(c);
            TRX::OM::Object* inst = child ? TAG_ask_pointer_of_tag(child->instance) : nullptr;
            if (inst && inst->PersistentId() == pid) {
                next = c;
                break;
            }
        }
        if (!next) return 0;
        at = next;
    }
    return at;
}

bool ASSY_ref_of_object(tag_t part, tag_t object, ASSY_occ_ref* ref) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return false;
    assy::sync();
    if (TRX::EntityOccurrence* e = assy::entity_occ_of(object)) {
        TRX::OM::Object* proto = TAG_ask_pointer_of_tag(e->prototype);
        if (e->OwningPart() != part || !proto) return false;
        ref->path = ASSY_ask_path_of_part_occ(e->part_occ);
        ref->pid = proto->PersistentId();
        return true;
    }
    if (o->OwningPart() != part) return false;
    ref->path.clear();
    ref->pid = o->PersistentId();
    return true;
}

tag_t ASSY_object_of_ref(tag_t part, const ASSY_occ_ref& ref) {
    if (ref.path.empty()) return assy::tag_of_pid(part, ref.pid);
    tag_t po = ASSY_follow_path(ASSY_ask_root_occurrence(part), ref.path);
    if (!po) return 0;
    tag_t child = OCC_ask_part_of_part_occ(po);
    tag_t proto = child ? assy::tag_of_pid(child, ref.pid) : 0;
    return proto ? assy::entity_occurrence(po, proto) : 0;
}

tag_t ASSY_ask_root_occurrence(tag_t part) {
    const assy::Tree* tree = assy::tree_of(part);
    return tree ? tree->root : 0;
}

void ASSY_put_occ_ref(PART_STORE::Writer& out, const ASSY_occ_ref& ref) {
    out.PutI32(static_cast<int32_t>(ref.path.size()));
    for (uint64_t p : ref.path) out.PutI64(static_cast<int64_t>(p));
    out.PutI64(static_cast<int64_t>(ref.pid));
}

ASSY_occ_ref ASSY_get_occ_ref(PART_STORE::Reader& in) {
    ASSY_occ_ref ref;
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8)
        ERROR_raise("solid", __LINE__, PART_ERR_corrupt, "occurrence reference: bad count %d", n);
    ref.path.resize(static_cast<size_t>(n));
    for (uint64_t& p : ref.path) p = static_cast<uint64_t>(in.GetI64());
    ref.pid = static_cast<uint64_t>(in.GetI64());
    return ref;
}
