/* Part events: routines a user program registers to be called when a part
 * is created, opened, saved, saved under a new name, closed (it leaves the
 * session), modified or renamed, or when the work part changes. */
#ifndef ZY_CALLBACK_H
#define ZY_CALLBACK_H

#include "zy_types.h"

ZY_BEGIN_C

/* The reasons, 0 to 7. */
#define ZY_create_part_reason 0
#define ZY_open_part_reason 1
#define ZY_save_part_reason 2
#define ZY_save_as_part_reason 3
#define ZY_delete_part_reason 4
#define ZY_modified_part_reason 5 /* when the part becomes modified */
#define ZY_rename_part_reason 6
#define ZY_change_work_part_reason 7

/* A routine: the reason, the part (for reason 7 the new work part) and the
 * user data given at registration.  Routines of one reason are called
 * oldest first; a routine that throws does not stop the others. */
typedef void (*ZY_callback_fn_t)(int reason, const zy_tag_t *part, void *user_data);

/* Names one registration; the interface owns it. */
typedef struct ZY_callback_node_s *ZY_registered_fn_p_t;

/* Registers `routine` for `reason`; writes the registration to `handle`
 * (null on failure).  1105004 for a reason outside 0..7, 1105005 for a null
 * routine, 1105007 for a null handle pointer.  From then on the shared
 * object holding the routine is never unloaded. */
int ZY_add_callback_function(int reason, ZY_callback_fn_t routine, void *user_data,
                             ZY_registered_fn_p_t *handle);
/* Removes a registration.  1105004 for null, 750007 for a handle that was
 * never returned or was removed already (nothing is touched then). */
int ZY_remove_callback_function(ZY_registered_fn_p_t handle);

ZY_END_C

#endif
