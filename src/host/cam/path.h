// Tool paths of user-defined operations.  A user-defined operation is an
// object of a part; it owns its tool path, and the path owns its output
// record and output ring.  The host generates an operation by calling the
// operation's routine with the path; the routine appends events through the
// interface.  Events are kept with the operation when its part is saved.
//
// A path is named to the interface by its address (ZY_PATH_id_t); the host
// checks such an address against its live paths before using it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/cam/cevent.h"
#include "host/cam/cevent_fields.h"
#include "host/om/om.h"

struct CAM_path_s;

// The routine of a user-defined operation: writes the path; 0 on success.
typedef int (*CAM_routine_t)(void* path, void* data);

// Creates a user-defined operation named `name` in `part`, with an empty
// path; `routine` names the routine it is generated with (kept, not loaded).
tag_t CAM_OPER_create(tag_t part, const char* name, const char* routine);
// The user-defined operations of a part, in creation order.
std::vector<tag_t> CAM_OPER_ask_operations(tag_t part);
// The operation's path (raises when `operation` is not a live operation).
CAM_path_s* CAM_OPER_ask_path(tag_t operation);
// The routine name given at creation.
std::string CAM_OPER_ask_routine(tag_t operation);
// Generates the operation: gives it a new, empty path (undo brings the old
// one back) and calls `routine` with it; returns the routine's result.
int CAM_OPER_generate(tag_t operation, CAM_routine_t routine, void* data);

// True when `path` is the path of a live operation.
bool CAM_PATH_is_live(const void* path);
// The path's output record (raises CAM_ERR_bad_path for a path that is not live).
MF_output_s* CAM_PATH_ask_output_record(CAM_path_s* path);

// Reading a path: its events in order.
size_t CAM_PATH_ask_event_count(const CAM_path_s* path);
struct CAM_event_view_s {
    int kind;
    bool initialised;        // made ready for manufacturing output (MCE_init_event)
    size_t block_size;       // size of the data block the event was made with
    const CEVENT_kind_s* table;  // the kind's field table
    const unsigned char* data;   // the kind's record; null for kinds without data
};
// False when `index` is past the end.
bool CAM_PATH_ask_event(const CAM_path_s* path, size_t index, CAM_event_view_s* out);
// A field of an event's record as a number (element `element` of a point, a
// byte or word widened) or a text; false when the kind has no such field.
bool CAM_EVENT_ask_number(const CAM_event_view_s& event, const char* role, size_t element, double* out);
bool CAM_EVENT_ask_text(const CAM_event_view_s& event, const char* role, std::string* out);
