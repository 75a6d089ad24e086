// Patterns: objects of type 10, subtype 0 that place a pattern part in the
// work part by name (docs/host/assy.md, "Patterns").  A pattern keeps the
// pattern part's name, its own name, a placement (orientation rows and
// origin), a scale, a mode and a flag word; the part keeps the defaults new
// patterns take and the archiving and shading switches.  Both are stored with
// the part and covered by undo.
//
// Counted strings ("cmsg", host/legacy/f2c.h) are a 32-bit count followed by
// the characters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/rm/rm.h"

constexpr int PAT_type = 10;
constexpr int PAT_subtype = 0;
// Longest pattern name and pattern-part name a pattern keeps.
constexpr int PAT_name_max = 30;
constexpr int PAT_part_name_max = 256;
// pat211's modes: 1 and 2 (what the mode means to the display is the caller's).
constexpr int PAT_mode_min = 1;
constexpr int PAT_mode_max = 2;

namespace ASSY {
class Pattern : public RM::Entity {
    TRX_OM_CLASS(Pattern, RM::Entity)
public:
    Pattern() : RM::Entity(PAT_type, PAT_subtype) {}
    std::string part_name;
    std::string pattern_name;
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double origin[3] = {0, 0, 0};
    double scale = 1.0;
    int mode = 1;
    int flags = 0;  // bits 1 to 3 (mbtts numbering) are the display flags
};
}  // namespace ASSY

// True for a live pattern object.
bool PAT_is_pattern(tag_t tag);

// Creates a pattern in the work part (*tag 0 on entry) or redefines the
// pattern *tag, keeping its flags.  *status 0 and *tag the pattern, or a
// code with nothing changed: ERROR_bad_argument_code for an empty or
// over-long part name, a pattern name that uu333 refuses, a scale not above
// 0 (or not finite), a mode other than 1 or 2; ASSY_ERR_bad_placement for a
// matrix h750 refuses or an origin that is not finite; OM_ERR_bad_object
// for a *tag that is no pattern; PART_ERR_invalid_part with no work part.
// A new pattern takes the part's default flags.
void pat211(const int32_t* part_name, const int32_t* pattern_name, const double* scale, const double matrix[9],
            const double origin[3], const int* mode, tag_t* tag, int* status);

// Reads a pattern (raises OM_ERR_bad_object for any other tag): its name
// (`name`, PAT_name_max + 1 bytes), its part's name (`part_name`,
// PAT_part_name_max + 1 bytes), *flag_byte 1 when its mode is 1, *value its
// flag word, *status2 1 when the pattern part cannot be found (outside
// managed mode: no regular file of that name; managed names are resolved by
// the caller), else 0, and reals: the placement as 13 values (matrix rows,
// origin, scale).
void PAT_read_data(tag_t pattern, char* name, char* part_name, char* flag_byte, int* value, int* status2,
                   double reals[13]);

// A pattern's flag word; es1022 replaces it (the part is marked changed).
void es1012(tag_t pattern, int* flags);
void es1022(tag_t pattern, int flags);
// An entry's (a pattern's) name: *length characters in `buffer`, which
// holds at most 260 (no terminator).
void es1014(tag_t entry, int* length, char* buffer);
// A pattern point: a point object in the work part.
tag_t es1001(const double point[3]);

// The name check: the name's first *length characters less trailing
// blanks.  *new_length is the length of the name kept, 0 when it is
// refused: empty, longer than PAT_name_max, or holding a character other
// than a printable ASCII character that is not a blank.  `option` is
// reserved (0).
void uu333(const int* length, const char* name, const int* option, int* new_length);
// *ok 1 when the 3 x 3 orientation is a rotation (finite, orthonormal,
// determinant +1), else 0.
void h750(const double matrix[9], int* ok);

// Bit routines: bits count from 1 (the lowest bit).
bool mbtts(int word, int bit);
int mbtst(int word, int bit);

// A pattern's three display flags, bits 1 to 3 of its flag word (es1012,
// mbtts): each 1 or 0.  PAT_set_flags replaces the whole word by the three
// flags (mbtst, es1022), bit i set when on[i - 1].  Both raise
// OM_ERR_bad_object for a tag that is no pattern.
void PAT_ask_flags(tag_t pattern, int flags[3]);
void PAT_set_flags(tag_t pattern, const bool on[3]);

// The host's pattern list, walked with wf243 (rewind: the part's patterns
// as they are now), wf215 (take the current entry and step on, passing
// over patterns deleted since the rewind; 0 past the last) and wf212 (the
// position, from 1, of the entry taken last).
struct PAT_list_s {
    tag_t part = 0;
    std::vector<tag_t> entries;
    int next = 0;  // index of the current entry
    int taken = 0;  // position of the entry taken last
};

// The pattern record: the defaults of the work part and its patterns, as
// `PAT_ask_patern` fills it from the work part.
struct patern_s {
    int default_flags[3] = {0, 0, 0};  // the three default display flags of new patterns
    int count = 0;                     // the work part's patterns
    PAT_list_s list;       // the work part's patterns, in creation order
};
// Refreshes and gives the record (nothing in it without a work part).
patern_s* PAT_ask_patern();
// Sets the work part's default flags (kept as given: a new pattern takes
// each flag whose default is not 0); stored with the part.
// Raises PART_ERR_invalid_part without a work part.
void PAT_set_default_flags(const int flags[3]);

void wf243(PAT_list_s* list);
void wf215(PAT_list_s* list, tag_t* entry);
void wf212(const PAT_list_s* list, int* position);

// Archiving and shading of patterns, switches of the work part (0 or 1):
// pat010 / pat020 ask, pat011 / pat021 set.  Raise PART_ERR_invalid_part
// without a work part.
int pat010();
void pat011(int on);
int pat020();
void pat021(int on);
