// The delayed-update control of linked parts: the session may be delayed,
// and single parts delayed (for the session) or frozen (kept in the part
// file), so that their links keep their geometry until they are updated;
// what is out of date can be listed, and the parent parts a complete
// update needs can be loaded.  See docs/host/vemo.md, "Linked geometry".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// Bits of a part's delay status.  0x8 and 0x10 are set and cleared by the
// calls below; 0x2, 0x20 and 0x100 are bits a part may carry in its file
// from other hosts (0x2 waiting for a delayed session, 0x20 delayed by its
// parent, 0x100 out of date by a load): they are kept, read and restored,
// and hold the part's links like the others.
constexpr int DUC_status_waiting = 0x2;
constexpr int DUC_status_delayed = 0x8;   // delayed for this session
constexpr int DUC_status_frozen = 0x10;   // frozen, kept in the part file
constexpr int DUC_status_by_parent = 0x20;
constexpr int DUC_status_load = 0x100;
constexpr int DUC_status_known = 0x2 | 0x8 | 0x10 | 0x20 | 0x100;

bool DUC_is_session_delayed();
void DUC_delay_session();
void DUC_undelay_session();
// The part's status bits (0: neither delayed nor frozen).
int DUC_ask_part_status(tag_t part);
void DUC_delay_part(tag_t part);
void DUC_undelay_part(tag_t part);
void DUC_freeze_part(tag_t part);
void DUC_unfreeze_part(tag_t part);
// Clears every bit of the part (for an update of it); DUC_delay_with_status
// gives it its bits back.
void DUC_unconditionally_undelay(tag_t part);
void DUC_delay_with_status(tag_t part, int status);
// Delays the part again when the session is delayed and its links are
// still out of date after an update (they could not be read).
void DUC_delay_part_if_needed(tag_t part);
// Loaded parts with links out of date (what they read changed since they
// were built), in load order; a host allocation (SM_alloc), null for none.
void DUC_ask_parts_for_session_update(int* count, tag_t** parts);
void DUC_ask_out_of_date_parts(int* count, tag_t** parts);
// The linked features of a part that are out of date.
void DUC_ask_out_of_date_objects(tag_t part, int* count, tag_t** objects);
// Notes the parts for the next update (the update takes every part whose
// links are out of date and not held; the note is kept for the tests).
void DUC_log_parts_for_update(int count, const tag_t* parts);

// Loading the parents a complete update of a part needs: the source parts
// of its links (one root object group per part file), loaded as components
// are.  A stored name is resolved as a component's file is: the name
// itself when it lies in the referring part's folder, else its leaf in
// that folder, then in the part search folders (PART_locate); a name with
// ".." or control characters, or found nowhere, fails with a status
// (641034, 641037) and is never opened.
struct DUC_load_context_s;
struct DUC_rog_s {  // a root object group: one part file
    std::string file_name;
    int status = 0;
    int second = 0;
    bool loaded = false;
};
using DUC_progress_fn_t = void (*)(DUC_load_context_s* context);
DUC_load_context_s* DUC_load_for_complete_update(tag_t part, DUC_progress_fn_t progress, int option, bool flag);
DUC_load_context_s* DUC_load_for_complete_update(tag_t part, DUC_progress_fn_t progress, int option);
std::vector<DUC_rog_s*> DUC_ask_failing_rogs(DUC_load_context_s* context);
void DUC_ask_failing_statuses(DUC_load_context_s* context, DUC_rog_s* rog, int* status, int* second);
const char* DUC_ask_failing_filename(DUC_load_context_s* context, DUC_rog_s* rog);
int DUC_count_needed_rogs(DUC_load_context_s* context);
int DUC_count_successful_rogs(DUC_load_context_s* context);
int DUC_count_failing_rogs(DUC_load_context_s* context);
void DUC_delete_load_context(DUC_load_context_s* context);

// The status area of the host's window: a text shown at once.
void mtStatusAreaImmediate(const char* text);

// Test surface: the texts shown in the status area and the calls of the
// control (by name) since the last reset; a status a part answers, set
// directly (any bits, also unknown ones).
std::vector<std::string> HOST_TEST_status_area_texts();
std::vector<std::string> HOST_TEST_duc_calls();
void HOST_TEST_duc_set_part_status(tag_t part, int status);
