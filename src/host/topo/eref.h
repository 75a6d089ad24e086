// Edge snapshots: an edge a feature consumed (a blend's own edges) keeps its
// object and tag.  It is in no list of the body's edges any more, but it
// still evaluates: as the edge of that name in the body the feature was
// built on (the feature's cached input), for as long as that is known.
#pragma once
#include <string>

#include "host/feat/feat.h"

// The edge object of `name` in `body` as `feature` consumed it: the body's
// edge of that name (itself while it is still there), registered so that
// its curve is the edge of the feature's input body when the name is gone
// from the body.  0 when the body is not a body or no such edge was in the
// feature's input (a reference that no longer resolves).
tag_t EREF_find_curve_snapshot(const FEAT_record& feature, tag_t body, const std::string& name);
