// The host's undo manager.  A mark records the position in the object
// store's change journal; undoing to a mark removes the objects created
// after it and restores those deleted or changed after it.
#pragma once
#include <string>
#include <vector>

constexpr int UNDO_ERR_no_such_mark = 3530901;
constexpr int UNDO_ERR_cannot_set_mark = 3530902;
constexpr int UNDO_ERR_no_such_callback = 3530903;
// The user's undo while the undo button is locked.
constexpr int UNDO_ERR_button_locked = 3530904;

// The undo button: unlocked at load and after a host reset.  While it is
// locked UNDO_QV_undo_to_next_vis_mark refuses (UNDO_ERR_button_locked);
// marks can be set and programs roll back to their own marks as ever.
bool undo_is_unlocked();
void lock_undo_button();
void unlock_undo_button();

// visibility: 0 invisible, 1 visible, 2 either (for inquiries).
// Returns the new mark (0 on failure) and writes the error through `error`.
int UNDO_QV_set_mark(int visibility, const char* name, int* error);
// 0 on success.
int UNDO_QV_delete_mark(int mark, const char* name);
// Rolls back to the mark, which stays; marks set after it are gone.
int UNDO_QV_undo_to_mark(int mark, const char* name);
// The way out of a step that failed: rolls back to `mark` and deletes it
// (nothing for mark 0, a mark that could not be set).
inline void UNDO_QV_roll_back_and_delete(int mark) {
    if (mark == 0) return;
    UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
}

struct UNDO_mark_info_s {
    int id;
    int visibility;
    std::string name;
};
// The marks that exist, oldest first.
std::vector<UNDO_mark_info_s> UNDO_ask_marks();

// A mark is named by its identifier together with its name: a null name
// matches any mark of that identifier, any other name only the mark of
// that name.
bool UNDO_QV_ask_mark_exist(int mark, const char* name);
// Marks of a visibility (2: of either).
bool UNDO_QV_ask_any_mark_exist(int visibility);
int UNDO_QV_ask_number_of_marks(int visibility);
// Rolls back to the latest mark of the visibility, which stays; `mark`
// receives it.  UNDO_ERR_no_such_mark when there is none.
int UNDO_QV_undo_to_last_mark(int visibility, int* mark);
// Rolls back to the latest mark of the visibility set before `before`.
int UNDO_QV_undo_to_previous_mark(int visibility, int before, int* mark);
// The user's undo: rolls back to the latest visible mark and removes it;
// UNDO_ERR_button_locked, nothing undone, while the undo button is locked.
int UNDO_QV_undo_to_next_vis_mark(int reserved);
// The latest visible mark (the one the user's undo goes to), 0 for none.
int UNDO_QV_ask_next_vis_mark(int* mark);
int UNDO_QV_ask_mark_visibility(int mark, const char* name, int* visibility);
int UNDO_QV_set_mark_visibility(int mark, const char* name, int visibility);
// Makes the mark important (the user's undo stops at it); `was` (may be
// null) receives whether it was already.
int UNDO_QV_set_mark_importance(int mark, const char* name, bool* was);
bool UNDO_QV_ask_mark_important(int mark);
// Sets the visibility of the mark and of every mark set after it.
int UNDO_QV_set_to_mark_visibility(int mark, const char* name, int visibility);
int UNDO_QV_delete_all_marks();
// Deletes the mark and every mark set after it; the model stays as it is.
int UNDO_QV_delete_to_mark(int mark, const char* name);

// Routines the undo manager calls around its work.  Reasons: 0 before a
// mark is set, 1 after, 2 before an undo, 3 after, 4 after a change of
// visibility; the routine gets the mark and its user data.  A routine
// registered for visibility 0 or 1 hears of marks of that visibility only,
// for 2 of all.
typedef int (*UNDO_QV_misc_cb_fn_t)(int mark, void* user_data);
int UNDO_QV_register_misc_cb(int reason, int flags, int visibility, UNDO_QV_misc_cb_fn_t fn, void* user_data,
                             int* id);
int UNDO_QV_unregister_misc_cb(int id);
int UNDO_QV_delete_all_misc_cbs();
// Stop and start calling the routines; each returns the state before (1 enabled).
int UNDO_QV_disable_misc_cbs();
int UNDO_QV_enable_misc_cbs();
// Back to the state at load: no routines, calls enabled.
void UNDO_reset_misc_cbs();

// Forgets every mark and the change journal behind them (after all parts
// were closed); `name` labels the reset.
void UNDO_QV_reset_mark_list(const char* name);
