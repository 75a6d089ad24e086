// What the assembly sources share: the host's tag class check, the edge
// catch of exports without a handler, names and placements.
#pragma once
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/assy/flex.h"
#include "host/assy/structure.h"
#include "host/part/part.h"
#include "zy_assem.h"
#include "zy_frame.h"
#include "zy_modl.h"

namespace zy {
namespace assem {

// The host's tag class check: only while checking is on, and then a wrong
// class raises.
// (Host classes are named through ASSY_class: their inline class ids must
// not be instantiated in this library.)
inline void check_tag(tag_t tag, ASSY_class c, const char* name) {
    if (MACH__checking_level >= 1 && tag != 0) zy::checked_object_of_tag(tag, ASSY_class_id(c), name);
}
inline void check_part(tag_t tag) { check_tag(tag, ASSY_class::part, "TRX::Part"); }
inline void check_instance(tag_t tag) { check_tag(tag, ASSY_class::instance, "TRX::Instance"); }
inline void check_part_occ(tag_t tag) { check_tag(tag, ASSY_class::part_occurrence, "TRX::PartOccurrence"); }

// The host's tag class check for the structure classes (arrays,
// arrangements, explosions).
inline void check_struct(tag_t tag, ASSY_struct_class c, const char* name) {
    if (MACH__checking_level >= 1 && tag != 0) zy::checked_object_of_tag(tag, ASSY_struct_class_id(c), name);
}
inline void check_explosion(tag_t tag) { check_struct(tag, ASSY_struct_class::explosion, "TRX::Explosion"); }

// Loads the parts of the given bodies (their prototypes' for occurrences)
// that are only partially loaded; 0, or the failed flag of the first load
// that fails (reported through the host's load-status reporting).
int load_partial_parts(int count, const tag_t* bodies);

// A host tag array handed to the caller with a NULL_TAG after its last
// entry (the caller's, ZY_free); null for none.
zy_tag_t* terminated_copy(const tag_t* host, int count);

// Exports without a handler of their own still catch at their edge: the
// failure is noted and `fallback` returned.
template <class R, class F>
R at_edge(R fallback, int line, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_assem", line, 3);
        return fallback;
    }
}

// Upper case; with `keep_empty` the exact name "Empty" passes unchanged.
std::string normalize_ref_set_name(const char* name, bool keep_empty);
std::string upper(const char* name);

// The 4 x 4 of an origin and X and Y directions; false when they give none.
bool make_transform(const double origin[3], const double csys[6], double transform[16]);
// Origin and rows of the orientation out of a transform.
void split_transform(const double transform[16], double origin[3], double matrix[9]);

// Copies at most size - 1 characters and terminates.
void copy_cut(char* out, size_t size, const char* in);

void clear_load_status(ZY_PART_load_status_s* status);

// Whether the non-geometric filter applies at this level.
bool ngc_filter_on();

// Copies of the texts for the caller (host allocator: ZY_free each and the
// array); null when there are none.
char** make_string_array(const std::vector<std::string>& texts);

// The host's entry of an offered expression of a definition record (the
// expression found by the caller); false for options announced but not
// given.
bool exp_entry_of(const ZY_MODL_udfs_exp_t& x, tag_t exp, FLEX_exp_entry* out);

}  // namespace assem
}  // namespace zy
