// Shared steps of the older sheet-metal families of the modelling module:
// the debug trace and memory check of traced routines, texts of the
// caller's records, and expression texts evaluated into the host's.
#pragma once
#include <cstddef>
#include <string>

#include "host/smd/smd.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace smd {

// Applies an edit (`apply` gives its status) and, when it succeeds, runs
// the update for the feature; a failing edit or update takes the model
// back to where it was (an invisible mark, gone afterwards either way).
template <class Apply>
int edit_and_update(zy_tag_t feature, Apply&& apply) {
    struct Refused {
        int code;
    };
    try {
        UNDO_run_under_invisible_mark([&] {
            if (const int rc = apply()) throw Refused{rc};  // nothing of a refused edit stays
            UPDATE_log_entity_to_update(feature);
            UPDATE_do_update();
        });
        return 0;
    } catch (const Refused& refused) {
        return refused.code;
    }
}

// The debug trace and memory check of one routine: with the checking level
// at least 1 and the trace flag on, entry raises the host's indentation by
// 2 (below 100) and prints "Entering"; every way out sets it back, and the
// normal exit prints "Returning" and "default exit".  With the memory flag
// on, the normal exit logs a change in the host's live blocks.
class DebugScope {
public:
    DebugScope(const char* file, const char* routine, const char* trace_flag, const char* memory_flag);
    ~DebugScope();
    void normal_exit();
    DebugScope(const DebugScope&) = delete;
    DebugScope& operator=(const DebugScope&) = delete;

private:
    const char* routine_;
    bool traced_ = false;
    bool memory_ = false;
    int saved_ = 0;
    SM_statistics_s before_;
};

// Whether a text of the caller's record ends inside its array.
bool text_fits(const char* text, size_t size);
// Copies a text into an array of `size` bytes (cut to size - 1).
void put_text(char* to, size_t size, const std::string& from);
// The text of an array read within its size.
std::string get_text(const char* from, size_t size);
// Evaluates an expression text in the work part and writes the host's
// text of its value into `out` (at most size - 1 characters); false when
// there is no work part or the text does not evaluate.
bool eval_expression(const std::string& text, char* out, size_t size, double* value = nullptr);

}  // namespace smd

namespace smd {

// A hole's or slot's record seen alike (zy_modl_smhole.cpp): the texts in
// the host record's order (size 1, size 2 or extra 1, extra 2 or extra,
// offset 1, offset 2, as smd_cut.h), the tags and the directions.
struct HoleSlotView {
    bool slot = false;
    char* texts[5] = {};
    zy_tag_t face = 0, edge_1 = 0, edge_2 = 0, through_face = 0;
    int type = 0;
    int* direction_type = nullptr;
    double* direction = nullptr;
    zy_tag_t* direction_object = nullptr;
    int* second_direction_type = nullptr;
    double* second_direction = nullptr;
    zy_tag_t* second_direction_object = nullptr;
};
int hole_slot_create(const char* name, const HoleSlotView& v, zy_tag_t* feature);
int hole_slot_edit(const char* name, zy_tag_t feature, const HoleSlotView& v);
// Fills the view's texts (257 bytes each), tags and directions from the
// feature; `out` receives the tags and type the caller's record takes.
int hole_slot_ask(const char* name, zy_tag_t feature, HoleSlotView* out);

}  // namespace smd
