// What the linking service's files share.
#pragma once
#include "host/feat/feat.h"
#include "host/vemo/vemo.h"

// The link of a linked feature, or null.
const VEMO_link_s* VEMO__link_of(const FEAT_record& f);
// True while the part's links wait: the session or the part is delayed, or
// the part is frozen.
bool VEMO__part_held(tag_t part);
