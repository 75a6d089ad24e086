/* Undo marks of the host's undo manager.
 *
 * A mark is named by its identifier together with its name.  Visibility:
 * 0 invisible, 1 visible, 2 either (only where marks are found, counted or
 * undone to).  Every undo refreshes the window banner. */
#ifndef ZY_UNDO_H
#define ZY_UNDO_H

#include "zy_types.h"

ZY_BEGIN_C

typedef enum UNDO_QV_user_visibility_e {
    ZY_UNDO_invisible = 0,
    ZY_UNDO_visible = 1,
    ZY_UNDO_any_vis = 2
} ZY_UNDO_user_visibility_t;

/* Reasons of undo callbacks. */
typedef enum UNDO_QV_misc_cb_e {
    ZY_UNDO_pre_set_mark = 0,
    ZY_UNDO_post_set_mark = 1,
    ZY_UNDO_pre_undo_mark = 2,
    ZY_UNDO_post_undo_mark = 3,
    ZY_UNDO_change_mark_visibility = 4
} ZY_UNDO_misc_cb_reason_t;

/* An undo callback: the mark concerned and the caller's data. */
typedef int (*ZY_UNDO_misc_cb_fn_t)(int mark, void *user_data);

/* A null or empty name becomes "KZ Open User Mark". */
int ZY_UNDO_set_mark(int visibility, const char *name, ZY_UNDO_mark_t *mark);
/* 1055008 when no mark has that identifier and name. */
int ZY_UNDO_undo_to_mark(ZY_UNDO_mark_t mark, const char *name);
int ZY_UNDO_undo_to_last_mark(int visibility, int *mark);
int ZY_UNDO_undo_to_prev_mark(int visibility, ZY_UNDO_mark_t previous_to, int *mark);
int ZY_UNDO_undo_to_next_vis_mark(void);
int ZY_UNDO_ask_mark_visibility(ZY_UNDO_mark_t mark, const char *name, int *visibility);
int ZY_UNDO_set_mark_visibility(ZY_UNDO_mark_t mark, const char *name, int visibility);
/* The visibility of the mark and of every mark set after it. */
int ZY_UNDO_set_to_mark_visibility(ZY_UNDO_mark_t mark, const char *name, int visibility);
int ZY_UNDO_ask_mark_exist(ZY_UNDO_mark_t mark, const char *name, zy_logical_t *exists);
int ZY_UNDO_ask_any_mark_exist(int visibility, zy_logical_t *exists);
int ZY_UNDO_ask_number_of_marks(int visibility, int *count);
int ZY_UNDO_ask_next_vis_mark(ZY_UNDO_mark_t *mark);
int ZY_UNDO_delete_mark(ZY_UNDO_mark_t mark, const char *name);
int ZY_UNDO_delete_all_marks(void);
/* Deletes the mark and every mark set after it. */
int ZY_UNDO_delete_to_mark(ZY_UNDO_mark_t mark, const char *name);
/* Reason 0 to 5, visibility 0 to 2. */
int ZY_UNDO_register_misc_cb(int reason, int flags, int visibility, ZY_UNDO_misc_cb_fn_t routine, void *user_data,
                             int *id);
int ZY_UNDO_unregister_misc_cb(int id);
int ZY_UNDO_delete_all_misc_cbs(void);
int ZY_UNDO_disable_misc_cbs(void);
int ZY_UNDO_enable_misc_cbs(void);

ZY_END_C

#endif
