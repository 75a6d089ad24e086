// Drafting curve groups: groups (src/host/group/) of the drafting service's
// own kind, marked as such, that tie a drafted curve to the curves that
// stand for it in a view.
#pragma once
#include <vector>

#include "host/om/om.h"

// Whether a group is a drafting curve group.
bool CRVGRP_is_curve_group(tag_t group);
// The drafting curve group that holds a curve (0: none).
tag_t CRVGRP_ask_group_of_curve(tag_t curve);
// The members of a group (the host's array, the caller's; returns the
// count); raises for a tag that is no group.
int DEDGE_group_ask_members(tag_t group, tag_t** members);
