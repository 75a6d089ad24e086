#include "host/rm/cycle.h"

#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/part/part.h"

namespace {
// The next walked object of the part after `after` that `want` accepts:
// each step goes on from the position of `after` in the part's ordered
// members, so a whole walk is linear.
template <class F>
tag_t next_of(tag_t part, tag_t after, F want) {
    PART__part_of_tag(part);
    for (tag_t t = OM_ask_next_part_object(part, after); t != NULL_TAG_HOST; t = OM_ask_next_part_object(part, t)) {
        if (t == part) continue;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || o->EntityType() == 0) continue;
        if (want(o->EntityType())) return t;
    }
    return NULL_TAG_HOST;
}
}  // namespace

tag_t RM_start_cycle_in_part(tag_t part) { return RM_next_entity(part, NULL_TAG_HOST); }

tag_t RM_next_entity(tag_t part, tag_t object) {
    HOST__check_fault("RM_next_entity");
    return next_of(part, object, [](int type) { return type != RM_feature_type; });
}

void ES_cycle_frecs(tag_t part, tag_t* object) {
    *object = next_of(part, *object, [](int type) { return type == RM_feature_type; });
}

void ES_cycle_entities_by_type(tag_t part, int type, tag_t* object) {
    HOST__check_fault("ES_cycle_entities_by_type");
    if (type == RM_part_attribute_type) {
        // One object of the type: the part's part attribute object.
        *object = *object == NULL_TAG_HOST ? ES_get_part_attribute_from_part(part) : NULL_TAG_HOST;
        return;
    }
    // The part is checked unless the step goes on from the one before it,
    // when no part's members have changed since that step's check.
    bool continued = false;
    const tag_t next = OM_ask_next_part_object_of_type(part, *object, type, &continued);
    if (!continued) PART__part_of_tag(part);
    *object = next;
}
