// The host's callback service: routines registered per reason, called in
// the order of registration when the host raises the reason.
//
// The event data a routine receives is the raiser's: a routine must accept
// a null pointer, since some raisers have no data to give (layout edits
// raise the part-modified reason with none).
#pragma once

// Reasons the part layer raises; QV_REASON_ask_reason_number gives the
// host's number of each (0 for an index it does not know).
enum QV_REASON_index_e {
    QV_REASON_part_create = 0,
    QV_REASON_part_open = 1,
    QV_REASON_part_save = 2,
    QV_REASON_part_save_as = 3,
    QV_REASON_part_delete = 4,
    QV_REASON_part_modified = 5,
    QV_REASON_part_rename = 6,
};
int QV_REASON_ask_reason_number(int index);

typedef void (*CALLBACK_function_t)(int reason, const void* data, void* user_data);

// Registers a routine for a reason; the result is the registration, which
// CALLBACK_remove_function takes.  Null for a null routine.
void* CALLBACK_add_function(int reason, CALLBACK_function_t fn, void* user_data);
// Removes a registration; an unknown one is ignored.
void CALLBACK_remove_function(void* registration);
// Calls the routines of a reason, oldest first, with `data` (may be null).
void CALLBACK_call_list(int reason, const void* data);
