#include "host/rm/cycle.h"

#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/om/om_walk.h"
#include "host/part/part.h"

// A part whose walked objects are all features starts at its first feature.
tag_t RM_start_cycle_in_part(tag_t part) { return RM_next_in_walk(part, NULL_TAG_HOST); }

tag_t RM_next_in_walk(tag_t part, tag_t object) {
    HOST__check_fault("RM_next_entity");
    OM_walk_step step;
    tag_t next = OM_ask_next_part_object_except_type(part, object, RM_feature_type, &step);
    // The part is checked unless the step went on from the one before it.
    if (!step.continued) PART__part_of_tag(part);
    if (next != NULL_TAG_HOST) return next;
    if (step.after_of_type) {
        // After a feature: the next feature.
        next = object;
    } else if (step.first_known) {
        // The end of the objects, walked from the start: the first feature.
        return step.first_of_type;
    }
    ES_cycle_frecs(part, &next);
    return next;
}

void ES_cycle_frecs(tag_t part, tag_t* object) {
    bool continued = false;
    const tag_t next = OM_ask_next_part_object_of_type(part, *object, RM_feature_type, &continued);
    if (!continued) PART__part_of_tag(part);
    *object = next;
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
