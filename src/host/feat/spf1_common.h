// What the special features' kinds share about their size expressions: the
// text of a size as an inquiry gives it back, and the edit of a size to a
// new text.
#pragma once
#include <string>

#include "host/feat/feat.h"

// The text of a size expression: its formula for one the feature owns, else
// "name=formula" (an expression of the part the feature uses).
std::string SPF1_size_text(tag_t exp);
// Gives size `index` of `f` the text `text` (a formula, or "name=formula"
// as SPF1_size_text gives it back); nothing changes when the text is the
// one it has.  Raises the expression service's code for a bad formula.
void SPF1_edit_size(FEAT_record* f, size_t index, const std::string& text);
