// The host's undo manager.  A mark records the position in the object
// store's change journal; undoing to a mark removes the objects created
// after it and restores those deleted or changed after it.
#pragma once
#include <string>
#include <vector>

constexpr int UNDO_ERR_no_such_mark = 3530901;
constexpr int UNDO_ERR_cannot_set_mark = 3530902;

// visibility: 0 invisible, 1 visible, 2 either (for inquiries).
// Returns the new mark (0 on failure) and writes the error through `error`.
int UNDO_QV_set_mark(int visibility, const char* name, int* error);
// 0 on success.
int UNDO_QV_delete_mark(int mark, const char* name);
// Deletes the mark and every mark set after it; the changes stay.  0 on
// success.
int UNDO_QV_delete_to_mark(int mark, const char* name);
// Rolls back to the mark, which stays; marks set after it are gone.
int UNDO_QV_undo_to_mark(int mark, const char* name);

struct UNDO_mark_info_s {
    int id;
    int visibility;
    std::string name;
};
// The marks that exist, oldest first.
std::vector<UNDO_mark_info_s> UNDO_ask_marks();

// Forgets every mark and the change journal behind them (after all parts
// were closed); `name` labels the reset.
void UNDO_QV_reset_mark_list(const char* name);
