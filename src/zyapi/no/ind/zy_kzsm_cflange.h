// What the two contour-flange families share (zy_kzsm_cflange.cpp): their
// defaults, the mitre and bend options to and from the host, preference
// links into 256-character fields, and the profile (a section made from a
// sketch, or a section) with its direction.
#pragma once
#include <functional>

#include "host/error/error.h"
#include "host/sbsm/sbsm_contour.h"
#include "zy_kzsm.h"

namespace kzsm_cf {

// Defaults of the bend options in a part of the units (0 millimetres).
void init_bend_options(ZY_KZSM_bend_options_t* b, int option_1, const char* ratio);
void init_mitre(ZY_KZSM_mitre_data_t* m);
// Writes the preference expression's name into the field when `use` is
// set and the expression is there (cut to 255 characters).
void link_field(char* field, bool use, tag_t preference);
// Links the bend options' four texts: length_1, length_2, length_3, ratio.
void link_bend_options(ZY_KZSM_bend_options_t* b, const SBSM_preference_s& p);
// The mitre into a host record: the base copies all seven options, the
// secondary its first three and 4, 4, 79, 79.
void mitre_to_host(const ZY_KZSM_mitre_data_t& m, bool secondary, SBSM_mitre_data_t* host);
// The bend options into the spec: all four texts whatever their flags
// (sizes 2 to 5), the flags, switches and options.
void bend_options_to_host(const ZY_KZSM_bend_options_t& b, SBSM_cflange_spec* spec);
// The bend options from the host: texts as their expressions' right-hand
// sides, then flags, switches and options.
void bend_options_from_host(const SBSM_cflange_spec& spec, ZY_KZSM_bend_options_t* b);
// The mitre's options from the host record.
void mitre_options_from_host(const SBSM_mitre_data_t& host, ZY_KZSM_mitre_data_t* m);
// The profile passed on and the direction flag: a sketch gets a new
// section of its curves (875430 without a direction, 875427 without a
// section; 875424 raised when the section cannot take the curves), any
// other profile is used as it is (875430 when its first curve's sketch
// has no direction).
int profile_and_direction(tag_t profile, tag_t* section, bool* same_direction);

// The rest of a create after its mark: the profile and its direction,
// then `fill` puts the record's values into the spec and `make` calls the
// host.  Once the host was called the one-element array is handed back
// (the flange on success, 0 on failure); a failure rolls back to the
// mark and deletes it, an early return (no direction, no section) leaves
// it, a success keeps it.
int create_after_mark(int mark, tag_t profile, SBSM_cflange_spec* spec, const std::function<void()>& fill,
                      const std::function<int(tag_t*)>& make, zy_tag_t** feature);
// The rest of an edit after its mark: the feature's direction flag and
// section (875022, 875431 leave the mark), its present values, then
// `fill` puts the record's values into the spec and the host applies it
// to the feature's own section; a failure rolls back to the mark and
// deletes it, a success keeps it.
int edit_after_mark(int mark, tag_t feature, SBSM_cflange_spec* spec, const std::function<void()>& fill);

}  // namespace kzsm_cf
