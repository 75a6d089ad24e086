// What the clone family's files share: the state checks every export makes
// after the initialisation check, and the helpers they have in common.
#pragma once
#include "host/clone/clone.h"
#include "zy_clone.h"
#include "zy_frame.h"

// The current operation into `op`, else 3025001.
#define ZY_CLONE_OPERATION(op)                                          \
    TRX::ASSY_clone* op = ASSY__clone_ask_clone_object();               \
    do {                                                                \
        if (!op) return ZY_CLONE_ERR_NOT_INITIALISED;                   \
    } while (0)
// 3025002 while an iteration runs.
#define ZY_CLONE_NOT_ITERATING()                                        \
    do {                                                                \
        if (::zy::clone::iterating()) return ZY_CLONE_ERR_ITERATING;    \
    } while (0)
// The part of the operation named by argument 1 into `part`: a null name
// gives the argument's code, a name not in the operation 3025003.
#define ZY_CLONE_PART(op, name, part)                                          \
    ZY_CHECK_ARG((name) != nullptr, 1);                                        \
    TRX::ASSY_clone_comp_disp* part = ASSY_clone_name_to_comp_disp(op, name);  \
    do {                                                                       \
        if (!part) return ZY_CLONE_ERR_NO_SUCH_PART;                           \
    } while (0)

namespace zy {
namespace clone {

bool iterating();
// A persistent copy of a host string for the caller (null stays null).
char* copy_for_caller(const char* text);
// A part name for the caller: a managed full name in its command-line form,
// any other name copied.  *out is null first; the conversion's result.
int name_for_caller(const char* name, char** out);
// Releases what the host filled in a naming-failures record and empties it.
void release_failures(ZY_CLONE_naming_failures_t* failures);
// Releases a load-status record's entries and empties it.
void release_load_status(ZY_PART_load_status_s* status);
// Turns the part-load failures a level rewrites (641037, and at the later
// levels 870012 and 870016) into 720090; true when one was rewritten.
bool rewrite_load_statuses(ZY_PART_load_status_s* status);

}  // namespace clone
}  // namespace zy
