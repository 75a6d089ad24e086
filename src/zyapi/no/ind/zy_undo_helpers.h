// Undo-mark helpers for the interface's own modifying functions.  These
// raise a host error when the mark cannot be set, for the caller's handler.
#pragma once
#include "zy_types.h"

namespace zy {
void set_undo_mark(const char* name, ZY_UNDO_mark_t* mark);
void delete_undo_mark(ZY_UNDO_mark_t* mark, int* error);
void undo_to_mark(ZY_UNDO_mark_t* mark, int* error);
}  // namespace zy
