// The delayed-update control of linked parts: the session may be delayed,
// and single parts delayed (for the session) or frozen (kept in the part
// file), so that their links keep their geometry until they are updated.
// See docs/architecture.md, "Linked geometry".
#pragma once
#include "host/om/om.h"

// Bits of a part's delay status.
constexpr int DUC_status_delayed = 0x8;  // delayed for this session
constexpr int DUC_status_frozen = 0x10;  // frozen, kept in the part file

bool DUC_is_session_delayed();
// The part's status bits (0: neither delayed nor frozen).
int DUC_ask_part_status(tag_t part);
