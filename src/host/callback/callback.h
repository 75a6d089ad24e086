// The host's callback service: named reasons (events of any host service)
// by number, and for each reason a list of routines that the service which
// owns the event runs, oldest first, with its event data.
//
// Reasons are registered once by the services that own them, when the host
// loads (the part layer's reasons, the context's work-part change), and keep
// their numbers for the process; the routines registered for them go at the
// host's reset.  A routine may remove itself, or add another, while its list
// runs: the run in progress is not disturbed and the change holds from the
// next event on.  A routine that throws is noted in the host log and the
// rest of the list still runs: no exception goes back into the service that
// raised the event.
#pragma once

// A routine: the reason, the event's data (its layout is the owning
// service's) and the data given at registration.  A routine must accept a
// null event data: some raisers have none to give (layout edits raise the
// part-modified reason with none).
typedef void (*CALLBACK_fn_t)(int reason, const void* event_data, void* user_data);
typedef CALLBACK_fn_t CALLBACK_function_t;

// The part layer's reasons by index; QV_REASON_ask_reason_number gives the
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
// The name under which the part layer registers the reason (null for an
// unknown index).
const char* QV_REASON_ask_reason_name(int index);

constexpr int CALLBACK_ERR_unknown_reason = 750001;
constexpr int CALLBACK_ERR_not_registered = 750002;

// The number of a reason (1 and up), registering the name when it is new.
int CALLBACK_register_reason(const char* name);
// The number of a registered reason, 0 when the name is unknown.
int CALLBACK_ask_reason(const char* name);
// The name of a reason, null when the number names none.
const char* CALLBACK_ask_reason_name(int reason);

// Registers a routine for a reason; the result names the registration
// (never null).  Raises CALLBACK_ERR_unknown_reason for a reason that was
// never registered and ERROR_bad_argument_code for a null routine.
void* CALLBACK_add_function(int reason, CALLBACK_fn_t fn, void* user_data);
// Removes a registration; raises CALLBACK_ERR_not_registered for one that
// is unknown or already removed.
void CALLBACK_remove_function(void* registration);
// Runs the routines registered for the reason, oldest first.
void CALLBACK_call_list(int reason, const void* event_data);
// Routines registered now for the reason.
int CALLBACK_ask_function_count(int reason);
