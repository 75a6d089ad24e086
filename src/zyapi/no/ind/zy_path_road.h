// The road of one tool-path event, shared by the control events and the
// motions: the path's output record, the undo mark (control events only),
// the event data block, the host event, its fields, the append, the frees.
//
//   return zy::path::control<CEVENT_coolant_on_s>(path, CEVENT_coolant_on, 92,
//       [&](CEVENT_coolant_on_s* d) { d->coolant = coolant; zy::path::attach(d, text); });
//
// A host failure anywhere on the road is caught here: what was made is
// freed, the model goes back to the mark (a motion's append is cut back),
// no mark is left, and the failure's code is returned.
#pragma once
#include <cstddef>
#include <cstring>

#include "host/cam/cevent.h"
#include "host/cam/path.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_path.h"

namespace zy {
namespace path {

inline CAM_path_s* host(ZY_PATH_id_t path) { return reinterpret_cast<CAM_path_s*>(path); }
inline bool live(ZY_PATH_id_t path) { return CAM_PATH_is_live(path); }
inline bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }
inline bool boolean(unsigned char b) { return b <= 1; }
// A text that fits a field of `room` bytes with its terminator (null fits).
inline bool fits(const char* text, size_t room) { return !text || strnlen(text, room) < room; }

// A text is blank when null, empty or spaces only.
inline bool blank(const char* text) {
    if (!text) return true;
    for (; *text; ++text)
        if (*text != ' ') return false;
    return true;
}
// Attaches an optional text to a kind with a text flag.
template <size_t N, class R>
void attach_to(R* d, char (&field)[N], const char* text) {
    if (blank(text)) return;
    std::memcpy(field, text, std::strlen(text) + 1);
    d->text_flag = 1;
}
template <class R>
void attach(R* d, const char* text) {
    attach_to(d, d->text, text);
}

// What one call made, freed in order: the block, then the event.
struct Made {
    void* block = nullptr;
    CEVENT_s* event = nullptr;
    void Free() {
        if (block) {
            CMEM_private_delete_object(block);
            block = nullptr;
        }
        if (event) {
            CMEM_private_delete_object(event);
            event = nullptr;
        }
    }
    // After a failure: frees what is left, whatever else fails.
    void FreeQuietly() {
        for (int tries = 0; tries < 2 && (block || event); ++tries) try {
                Free();
            } catch (const std::exception&) {
            }
    }
};

// Steps 4 to 9: block, event, (initialisation), fields, append.
template <class R, class Fill>
void make_event(Made& made, RING_node_s* ring, int kind, size_t size, bool init, Fill& fill) {
    made.block = CMEM_private_alloc_persistent(1, size, __LINE__, __FILE__);
    made.event = CEVENT_create_event();
    CEVENT_set_event(made.event, kind, made.block);
    if (init) MCE_init_event(made.event);
    fill(static_cast<R*>(CEVENT_ask_data(made.event, kind)));
    MF_output_event(made.event, ring);
}

// Back to the mark, and the mark gone, whatever fails.
void undo_and_drop_mark(int mark);
// Deletes the call's mark; a mark that cannot be deleted is a failure of the
// call (raised, so that the call's handler takes the model back and retries).
void drop_mark(int mark);

// A control event under its own undo mark.  `fill` is null for a call that
// appends nothing (select head 0).
template <class R, class Fill>
int control(ZY_PATH_id_t path, int kind, size_t size, Fill fill, bool append = true) {
    MF_output_s* output = nullptr;
    int mark = 0;
    Made made;
    try {
        output = CAM_PATH_ask_output_record(host(path));
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);
        if (error != 0) return error;
        if (append) make_event<R>(made, output->ring, kind, size, true, fill);
        made.Free();
        drop_mark(mark);
        return 0;
    } catch (const std::exception& e) {
        int code = handle_exception(e, source_name(__FILE__), __LINE__, 3);
        made.FreeQuietly();
        if (mark) undo_and_drop_mark(mark);
        return code;
    }
}

// A motion: no mark and no initialisation; a failure after the append cuts
// the ring back.
template <class Fill>
int motion(ZY_PATH_id_t path, size_t size, Fill fill) {
    RING_node_s* ring = nullptr;
    size_t length = 0;
    Made made;
    try {
        ring = CAM_PATH_ask_output_record(host(path))->ring;
        length = MF_ask_ring_length(ring);
        make_event<CEVENT_motion_s>(made, ring, CEVENT_motion, size, false, fill);
        made.Free();
        return 0;
    } catch (const std::exception& e) {
        int code = handle_exception(e, source_name(__FILE__), __LINE__, 3);
        made.FreeQuietly();
        if (ring) MF_cut_ring(ring, length);
        return code;
    }
}

}  // namespace path
}  // namespace zy

// The first failed check returns the tool-path family's out-of-range code.
#define ZY_PATH_CHECK(ok)                                     \
    do {                                                      \
        if (!(ok)) return ZY_PATH_ERR_out_of_range;           \
    } while (0)
