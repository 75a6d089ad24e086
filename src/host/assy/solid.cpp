// The placed solid of a body or body occurrence, and the persistent path
// of a component occurrence: services of the assembly that clearance, cuts
// and mating share.
#include <algorithm>
#include <cstring>

#include "host/assy/assy.h"
#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/feat/feat.h"

KN::Entity ASSY_ask_occurrence_solid(tag_t occ) {
    assy::sync();
    TRX::EntityOccurrence* e = assy::entity_occ_of(occ);
    if (!e) return KN::body_entity(FEAT_ask_body_shape(occ));
    double t[16];
    OCC_ask_transform_of_occurrence(occ, t);
    // The body's own coordinates are the prototype's; the transform puts
    // them where the component sits (its first three rows: a 3x4 motion).
    return KN::body_entity(FEAT_ask_body_shape(e->prototype), t);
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

tag_t ASSY_ask_root_occurrence(tag_t part) {
    const assy::Tree* tree = assy::tree_of(part);
    return tree ? tree->root : 0;
}
