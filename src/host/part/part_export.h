// The host's export permission: a part may be marked export-restricted, a
// property kept in its file (not covered by undo: no export sets it; the
// test control below does).  The exports of a part's content ask
// PART_SIL_allowed_access_check first.
#pragma once
#include <cstdint>

#include "host/om/om.h"

constexpr int PART_ERR_export_restricted = 641041;  // "The part may not be exported"

// Raises PART_ERR_invalid_part for a tag that names no loaded part.
bool PART_ask_export_restricted(tag_t part);
void PART_set_export_restricted(tag_t part, bool restricted);
// Raises PART_ERR_export_restricted when the part of `object` (the
// displayed part for 0; nothing is checked without one) is
// export-restricted.  `function`, `menu` and `id` name the operation in
// the failure's report.
void PART_SIL_allowed_access_check(tag_t object, const char* function, const char* menu, const char* id);

// Test control: marks a part export-restricted (1) or not (0); the part
// counts as modified, so that a save keeps the mark.
void HOST_TEST_set_export_restricted(uint32_t part, int on);
