// The least of the manufacturing object tree that the earlier levels'
// operation and tool queries read: tools (entity type 109) of a part with
// the record et0932 reads, an operation's tool (user-defined operations
// answer entity type 100, path.h), object names as the manufacturing
// session checks them, and the copy of an operation.  There are no
// programs or methods (geometry groups are the set-up's parameter objects,
// cam_session.h).
#pragma once
#include "host/om/om.h"

constexpr int CAM_operation_type = 100;
constexpr int CAM_tool_type = 109;
// The class identifier that CAM_name_validate takes for operations.
constexpr int CAM_operation_class = 100;
// Object names of the manufacturing session: 1 to 30 characters.
constexpr int CAM_name_max = 30;

// The tool record: the kind (integers[1]; 1 the milling tool the queries
// are made for) and the values (reals: 0 diameter, 1 corner radius,
// 2 height, 3 taper angle, 4 tip angle (both in radians), 7 flute length).
// et0932(&tool, &which, &count, integers[8], reals[16], more[8], &error):
// fills the record of a tool; error 1 when the record is invalid (nothing
// filled), 0 otherwise.  Raises the object model's errors for a dead tag
// or an object that is no tool.
constexpr int CAM_tool_integers = 8;
constexpr int CAM_tool_reals = 16;
void et0932(const tag_t* tool, const int* which, const int* count, int integers[CAM_tool_integers],
            double reals[CAM_tool_reals], int more[CAM_tool_integers], int* error);

// The tool of a user-defined operation (0: none), and its assignment (a
// tool of the operation's part, or 0).  The assignment is kept while the
// part is loaded; a part file does not keep it.
tag_t CAM_OPER_ask_tool(tag_t operation);
void CAM_OPER_set_tool(tag_t operation, tag_t tool);
// A copy of the operation named `name` in its part: its routine, its tool
// and a path of its own holding a copy of every event (never shared with
// the original, as generating makes a new path).
tag_t CAM_OPER_copy(tag_t operation, const char* name);

// The object's name into `name` (room for CAM_name_max + 1): 0, or 1 when
// it has none (nothing written).  Raises for a dead tag.
int CAM_ask_object_name(tag_t object, char* name);
// 0 when `name` may name an object of the class: 1 to CAM_name_max
// characters, letters, digits, '_', '-' and '.', beginning with a letter
// or digit; 1 otherwise (also for an unknown class).  `check_case` asks
// for the session's case rule: names are kept as given.
int CAM_name_validate(int class_id, const char* name, int check_case);
// True when an operation or tool of the work part has that name (exact).
bool CAM_name_exists(const char* name);

// True for a live tool.
bool CAM__is_tool(tag_t tag);

// The test control: a tool of the part named `name`, of `kind`, with the
// record's values (reals: 8 values as above); a record made invalid.
tag_t CAM_TEST_create_tool(tag_t part, const char* name, int kind, const double reals[8]);
void CAM_TEST_set_tool_record_invalid(tag_t tool, bool invalid);
