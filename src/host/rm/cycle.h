// Walks over the objects of a part in the host's order: the part's
// objects in the order they were made, then its features (type 205).  A
// step is asked relative to the tag handed back, so a walk holds no state
// and goes on from a tag whose object was deleted meanwhile.  The part
// object itself and objects of classes without a type are not walked.
#pragma once
#include "host/om/om.h"

constexpr int RM_feature_type = 205;
// The type of a part's part attribute object (attr.h), which is the part
// object itself: a walk of this type gives it once.
constexpr int RM_part_attribute_type = 11;

// First object of the part (features come after all others, so the first
// feature when the part has nothing else); NULL_TAG for none.  Raise for a
// tag that names no loaded part.
tag_t RM_start_cycle_in_part(tag_t part);
// The step of a whole walk after `object` (NULL_TAG: the first object):
// the next object, after the last object the first feature, and after a
// feature the next feature.  `part`: the part walked (needed when `object`
// was deleted; a deleted object counts as one of the objects).  A walk step
// by step from its start learns where the features begin on its way, so
// going on into them costs no second search of the part; each step is one
// call, whatever `object` is.
tag_t RM_next_in_walk(tag_t part, tag_t object);
// Next feature of the part after *object (NULL_TAG: the first).
void ES_cycle_frecs(tag_t part, tag_t* object);
// Next object of the type after *object (type 205: the features; type
// 11: the part attribute object, then NULL_TAG).
void ES_cycle_entities_by_type(tag_t part, int type, tag_t* object);
