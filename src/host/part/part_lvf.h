// Visualisation files of parts: `<part file>.lvf`, an SQLite database of
// the host's own that a viewer keeps beside a part file.  It names the part
// it was written from (the part's identity and the date of its latest
// save) and holds each body's box, with the body's exact shape (the
// kernel's bytes) where the writer kept it.
//
// A part may hold solid bodies extracted from its file (without features;
// they carry the object extra PART_LVF_extra); reverting removes them.
// Nothing displays facets in this host, so no facets are stored.
#pragma once
#include <string>

#include "host/om/om.h"

constexpr int PART_ERR_no_lvf = 641118;         // no visualisation file of this part that can be used
constexpr int PART_ERR_lvf_not_exact = 641135;  // the file holds no exact data that can be read

// The extra that marks a body extracted from a visualisation file.
constexpr const char* PART_LVF_extra = "lvf_body";
// Layout version of the file (PRAGMA user_version); newer files are not used.
constexpr int PART_LVF_version = 1;

// The visualisation file a part would have ("" for a part without a file).
std::string PART_lvf_file_of(tag_t part);

// True when the part has a visualisation file that is whole, of this
// layout and written from this part (its identity).  Then: *file the file
// (a host allocation, when `file` is given), *extracted the part holds
// bodies extracted from it, *date and *seconds the day (since 1970) and
// second of the day of the part's save it was written from, *update_type 0
// (the file is only ever written whole), *exact it holds exact shapes,
// *current it was written from the part's latest save.  False otherwise,
// with every output cleared.
bool PART_lvf_get_checked_details(tag_t part, char** file, bool* extracted, int* date, int* seconds,
                                  int* update_type, bool* exact, bool* current);
// Replaces the part's extracted bodies by the exact bodies of the file
// (every shape is read before any body is made).  641135 when the file has
// none or one cannot be read; the part is then unchanged.
int PART_foreign_lvf_extract_exact_data(tag_t part, const char* file);
// Removes the bodies extracted from the file.
int PART_foreign_lvf_revert_to_facets(tag_t part, const char* file);

// The tests' host control: writes the part's visualisation file from its
// solid bodies (those not extracted from a file), with their exact shapes
// when `exact`.  0 or the file layer's code.
int PART_write_lvf(tag_t part, bool exact);
