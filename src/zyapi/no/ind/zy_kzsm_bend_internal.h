// What the bend and jog families share (zy_kzsm_bend.cpp): their feature
// checks, the bend options to and from the host's bend-options object, and
// the copy of an expression's right-hand side into a record's text.
#pragma once
#include "host/feat/feat.h"
#include "host/sbsm/sbsm_bend.h"
#include "zy_kzsm.h"

namespace kzsm {

// Feature checks of the bend and jog: feature tag 0 gives `tag_zero`, a
// null record 875179, a tag of no feature 875253, a feature of the other
// kind 875001.
int check_bend_feature(zy_tag_t feature, bool record_given, bool jog, int tag_zero, FEAT_record** f);
// The bend options' defaults; `option_1` 51 for a bend, 53 for a jog.
void init_bend_options(ZY_KZSM_bend_options_t* o, int option_1);
// A new bend-options object of the root part holding the record's values
// (texts only where their flags are false); 0 or the code of a text the
// host refused (`*made` is then released and null).
int bend_options_to_host(const ZY_KZSM_bend_options_t& o, tag_t root, SBSM_BEND_OPTIONS** made);
// The record's fields from the host object (a text the object holds no
// expression for stays as it is).
void bend_options_from_host(const SBSM_BEND_OPTIONS& h, ZY_KZSM_bend_options_t* o);
// The expression's right-hand side without blanks and comments, cut to
// `size` with the terminator; 875013 for no expression (buffer untouched).
int copy_exp_rhs(tag_t exp, char* buffer, int size);
// The part an object belongs to (0 for none).
tag_t part_of_object(tag_t object);

}  // namespace kzsm
