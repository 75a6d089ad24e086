// An undo mark for an edit: it rolls the model back unless the edit
// succeeded (`done(0)`), and is deleted on every way out, a host exception
// included.  Visible unless `visible` is 0.  Shared by the edits of datums,
// faces, bodies, sweeps and silhouette flanges.
#pragma once
#include "host/undo/undo.h"

namespace zy {

class EditMark {
public:
    explicit EditMark(const char* label, int visible = 1) : mark_(UNDO_QV_set_mark(visible, label, &error_)) {}
    ~EditMark() {
        if (!mark_) return;
        if (!ok_) UNDO_QV_undo_to_mark(mark_, nullptr);
        UNDO_QV_delete_mark(mark_, nullptr);
    }
    EditMark(const EditMark&) = delete;
    EditMark& operator=(const EditMark&) = delete;
    // The status the edit ends with; the mark keeps the model only for 0.
    int done(int status) {
        ok_ = status == 0;
        return status;
    }

private:
    int error_ = 0;
    int mark_;
    bool ok_ = false;
};

}  // namespace zy
