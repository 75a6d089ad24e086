// The temporary undo mark of a creation or edit (CMERR_set_temp_undo_mark):
// rolled back and removed unless the call said it succeeded (a host
// failure that escapes included), removed then keeping what was done.
#pragma once
#include "host/ki/ki.h"

namespace zy {

class TempMark {
public:
    explicit TempMark(const char* label) { CMERR_set_temp_undo_mark(&mark_, label); }
    ~TempMark() {
        if (!mark_) return;
        if (ok_)
            CMERR_delete_to_mark(mark_, nullptr);
        else
            CMERR_undo_and_delete_mark(&mark_, nullptr);
    }
    TempMark(const TempMark&) = delete;
    TempMark& operator=(const TempMark&) = delete;
    // The call's status, passed through: 0 keeps what was done.
    int done(int status) {
        ok_ = status == 0;
        return status;
    }

private:
    int mark_ = 0;
    bool ok_ = false;
};

}  // namespace zy
