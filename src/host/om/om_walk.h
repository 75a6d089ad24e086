// A walk of a part's objects that passes over one entity type, and tells
// at its end where the objects of that type begin: the host's walk of all
// objects (objects first, then features) goes on into the features without
// a second search of the part.
#pragma once
#include "host/om/om.h"

struct OM_walk_step {
    // The step went on from the step before without a search (no part's
    // members changed since, so a part that was live then still is).
    bool continued = false;
    // At the end of the walk (NULL_TAG_HOST returned), when every step went
    // on from the part's first object without a search: the first object
    // of the type passed over, in walk order (0: the part has none).
    bool first_known = false;
    tag_t first_of_type = 0;
    // `after` is itself of the type passed over: nothing was walked
    // (NULL_TAG_HOST returned).
    bool after_of_type = false;
};

// The first live object of a part after `after` (NULL_TAG_HOST: the first)
// whose entity type is neither 0 nor `type`, the part's own object passed
// over; NULL_TAG_HOST at the end, and when `after` is itself of `type`
// (step->after_of_type).  The cost per member passed is
// OM_ask_next_part_object_of_type's; a step that goes on from this walk's
// step before does not look at `after` again.
tag_t OM_ask_next_part_object_except_type(tag_t part, tag_t after, int type, OM_walk_step* step);
