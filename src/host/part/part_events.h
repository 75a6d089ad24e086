// Part events: the part layer raises them through the host's callback
// service, and the context runs its work-part routines on every change of
// the work part.
//
// Event data, as the routines receive it:
//   created, saved, saved as, deleted (the part leaves the session: closed),
//   renamed:          PART_event_data_s, `part` the part;
//   modified:         PART_event_data_s, `modified` the new modified state,
//                     raised on each change of the state;
//   opened:           PART_open_event_data_s, `part` the part read (also
//                     each component read with it, before its parent);
//   work part change: CONTEXT_work_part_event_s.
#pragma once
#include <cstdint>

#include "host/callback/callback.h"
#include "host/om/om.h"

// The callback reasons of the part layer, registered when the host loads.
extern int PART_create_part_reason;
extern int PART_open_part_reason;
extern int PART_save_part_reason;
extern int PART_save_as_part_reason;
extern int PART_delete_part_reason;
extern int PART_modified_reason;
extern int PART_rename_part_reason;

struct PART_event_data_s {
    tag_t part;
    uint8_t modified;  // the modified reason only
};
struct PART_open_event_data_s {
    int32_t displayed;  // 1 when the open made the part the displayed part
    tag_t part;
};
struct CONTEXT_work_part_event_s {
    tag_t work_part;      // the new work part (0: none)
    tag_t old_work_part;  // the one before
};

// The context's routines for a change of work part; removed with
// CALLBACK_remove_function like any other registration.
void* CONTEXT_add_chg_work_part_cb(CALLBACK_fn_t fn, void* user_data);

// --- Inside the part layer -------------------------------------------------
// Raises a part event of one of the reasons above (not opened, not modified).
void PART__raise_event(int reason, tag_t part);
void PART__raise_open_event(tag_t part, bool displayed);
// Starts following a part's modified state (new or opened part), without an event.
void PART__follow_modified_state(tag_t part);
// Raises the modified event when the part's state differs from the last one told.
void PART__check_modified_state(tag_t part);
// Stops following a part (it leaves the session).
void PART__forget_modified_state(tag_t part);
// The work part changed.
void CONTEXT__work_part_changed(tag_t old_part, tag_t new_part);
