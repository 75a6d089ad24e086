// The earlier levels' internal operation and tool queries (zy_oper.cpp,
// zy_tool.cpp): not exported, called by nothing in the library; their test
// program builds them in.  Each returns 0 or a code: 1105000 before
// initialisation, 1105004 for a first argument that is no accepted
// operation (entity type 100) or tool (109), 1105005 and on for a null
// output, 1105005 for a name ZY_OPER_copy cannot use, 1285024 for an
// invalid tool record, 1285022 for a tool of another kind than 1, the code
// of any other host failure.  They trace under the checking level and the
// debug flags "cam_zy" and "cam_group" (docs/host/cam.md).
#pragma once
#include "host/om/om.h"

constexpr int ZY_TOOL_invalid_record = 1285024;
constexpr int ZY_TOOL_other_kind = 1285022;
constexpr int ZY_TOOL_name_size = 31;

int ZY_OPER_ask_oper_tag(const TRX::OM::Object* oper, tag_t* tag);
int ZY_OPER_ask_tool(tag_t oper, tag_t* tool);
// Fixed answers: the outputs 0 (and null).
int ZY_OPER_ask_part_geom(const TRX::OM::Object* oper, int* count, tag_t** geometry);
int ZY_OPER_ask_check_geom(const TRX::OM::Object* oper, int* count, tag_t** geometry);
int ZY_OPER_ask_first_oper(tag_t* oper);
int ZY_OPER_ask_last_oper(tag_t* oper);
int ZY_OPER_ask_prev_oper(tag_t oper, tag_t* prev);
int ZY_OPER_ask_next_oper(tag_t oper, tag_t* next);
int ZY_OPER_move_oper();
// A copy of the operation under a new name (an operation's name, not taken
// in the work part); *new_oper 0 until it is made.
int ZY_OPER_copy(tag_t oper, const char* new_name, tag_t* new_oper);
// The operation itself stands for its path.
int ZY_OPER_ask_tool_path(tag_t oper, tag_t* path);

int ZY_TOOL_ask_name(tag_t tool, char name[ZY_TOOL_name_size]);
int ZY_TOOL_ask_diameter(tag_t tool, double* value);
int ZY_TOOL_ask_corner_radius(tag_t tool, double* value);
// Angles in degrees (the record holds radians).
int ZY_TOOL_ask_tip_angle(tag_t tool, double* value);
int ZY_TOOL_ask_taper_angle(tag_t tool, double* value);
int ZY_TOOL_ask_flute_length(tag_t tool, double* value);
int ZY_TOOL_ask_height(tag_t tool, double* value);

namespace zy {
namespace cam_trace {
// One trace line, to standard output and to the host log, each after
// "<file>(<line>): ", when the checking level is 1 or more and the flags
// "cam_zy" (default on) and "cam_group" (default off) are on.
void line(const char* file, int at, const char* format, ...) __attribute__((format(printf, 3, 4)));
// An accepted tag: not 0, loaded, of the entity type.
bool accepted(tag_t tag, int type);
}  // namespace cam_trace
}  // namespace zy
