// Free-form features: the kinds whose defining data is a FREEFORM_record
// (host/feat/freeform_record.h).  Until their builders come, a free-form
// feature builds the sheet stored with it, as a stored-shape feature does.
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/freeform_record.h"

constexpr int FREEFORM_ERR_not_free_form = 875233;  // the feature holds no free-form data

// The free-form feature types.
extern const char* const FREEFORM_types[];
extern const int FREEFORM_type_count;

// True for a feature whose data is a free-form record.
bool FREEFORM_is_a(tag_t feature);
// The record of a free-form feature; raises FREEFORM_ERR_not_free_form for
// any other tag.
const FREEFORM_record& FREEFORM_ask_record(tag_t feature);
// Gives the feature a changed record (its stored sheet kept) and logs it
// for update.  Raises as FREEFORM_ask_record.
void FREEFORM_set_record(tag_t feature, const FREEFORM_record& record);
