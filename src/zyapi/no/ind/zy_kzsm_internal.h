// What the newer sheet-metal families share (zy_kzsm_util.cpp): the feature
// checks, the one-element array create hands back, texts of the host
// allocator, preference linking and the undo marks of visibility 0.
#pragma once
#include <string>

#include "host/feat/feat.h"
#include "host/sbsm/sbsm.h"
#include "zy_kzsm.h"

namespace kzsm {

// The feature checks of edit and ask: feature tag 0 gives 875123, a null
// record 875179, a tag of no feature 875253, a feature of another family
// `wrong_class`.  0 when they pass (`f` the feature).
int check_feature(zy_tag_t feature, bool record_given, SBSM_family family, int wrong_class, FEAT_record** f);
// A one-element array of the host allocator holding `tag`.
zy_tag_t* tag_array(zy_tag_t tag);
// A copy of the text in a block of the host allocator.
char* host_text(const std::string& text);
// Releases a text when it is a block of the host allocator (a constant of
// init is left alone).
void free_text(char* text);
// The text of a record field of 256 characters (at most 255 of them).
std::string field(const char* s);
void put_field(char* field, const std::string& s);
// Replaces `*text` by a new host block naming the preference expression
// when `use` is set and the expression is there; the old text stays.
void link_preference(char** text, bool use, tag_t preference);
// The preferences of the work part.
SBSM_preference_s preferences();
// Applies an edit at once, as the creates apply what they make: the update
// runs, a feature that fails raising its code whatever the update's fail
// option is (the caller's mark then takes the edit back).  0 or that code.
int apply_edit();
// An undo mark of visibility 0 under the label.
int set_mark(const char* label);
// The end of a change under `mark`: rolled back to it when `rc` is not 0,
// and the mark deleted in either case.  Returns `rc`.
int end_mark(int mark, int rc);

}  // namespace kzsm
