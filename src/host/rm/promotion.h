// The promotion service's test of an object, which PROM_is_object_a_promotion
// (rm.h) asks besides an entity's own promotion flag: promoted bodies, their
// faces and edges.  One test; null removes it.
#pragma once
#include "host/om/om.h"

void RM_register_promotion_test(bool (*test)(tag_t tag));
