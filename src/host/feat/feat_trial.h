// A trial build of one feature, for edits that must refuse what their
// creation refuses.
#pragma once
#include "host/feat/feat.h"

// Builds the history up to and through the feature as the update would,
// changing nothing in the part: raises the failure of the first feature
// that cannot be built (an edit's check that its feature still builds, as
// its creation checks it by building it).  Nothing is checked when a
// feature before it failed at the last update.
void FEAT_try_build(const FEAT_record& f);
