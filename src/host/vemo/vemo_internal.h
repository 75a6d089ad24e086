// What the linking service's files share.
#pragma once
#include <string>

#include "host/feat/feat.h"
#include "host/vemo/vemo.h"

// The link of a linked feature, or null.
const VEMO_link_s* VEMO__link_of(const FEAT_record& f);
// True while the part's links wait: the session or the part is delayed, or
// the part is frozen.
bool VEMO__part_held(tag_t part);
// What the link reads now, as text ("" when it cannot be read), whether or
// not its part is held.
std::string VEMO__now_key(const FEAT_record& f);
