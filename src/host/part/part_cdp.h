// The list of recently displayed parts: at most PART_CDP_max files, newest
// first, process-wide.  A part that becomes the displayed part goes to the
// front unless updating is disabled.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int PART_CDP_max = 16;

void PART__note_displayed(const std::string& file);
void PART_disable_cdp_list_update();
void PART_enable_cdp_list_update();
// The first `max` entries (all for -1): *tags a host allocation (null when
// `tags` is null or there are none), NULL_TAG for a file not loaded.
void PART_list_all_mru_part_tags(int max, int* count, tag_t** tags);

// Search types: 0 contains, 1 begins with, 2 ends with, 3 glob (fnmatch).
// The pattern is matched against the leaf of each entry's display name
// (managed names in display form); a null or empty pattern matches all.
struct PART_cdp_match_s {
    std::string name;  // display form
    tag_t part;
};
std::vector<PART_cdp_match_s> PART_cdp_matches(const char* pattern, bool case_sensitive, int type);
