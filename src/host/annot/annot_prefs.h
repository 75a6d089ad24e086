// The checks of the drafting settings (annot.h's slot layout): one table of
// every checked field, in the order each preference record checks its
// fields, serving the typed records, the global slot arrays and an
// annotation's own slot arrays alike.  A bad field gives its own code and
// nothing is written.
#pragma once
#include <string>

#include "host/annot/annot.h"

// The preference records (the table's groups), in the order the arrays
// check them.  ANN_PREF_slots: slots of no record (leader orientation,
// first-arrow fill, ID-symbol shape, vertical notes).
constexpr int ANN_PREF_all = 0;
constexpr int ANN_PREF_lettering = 1;
constexpr int ANN_PREF_line_arrow = 2;
constexpr int ANN_PREF_dimension = 3;
constexpr int ANN_PREF_units = 4;
constexpr int ANN_PREF_hatch_fill = 5;
constexpr int ANN_PREF_diameter_radius = 6;
constexpr int ANN_PREF_symbol = 7;
constexpr int ANN_PREF_slots = 8;

// A real setting of no check that is not finite.
constexpr int ANN_PREF_ERR_bad_value = 1175001;

struct ANN_PREF_check_options {
    bool chamfer_name_missing = false;  // the typed record's chamfer symbol name is null
    bool hatch_file = false;            // check the crosshatch file and its material (the typed record)
    bool leaders_apart = false;         // the leader slots are not checked (the leader conversion decides them)
};

// The code of the first bad field among the rows of `record` (ANN_PREF_all:
// every row), or 0.  `part` gives the font table of the text fonts and the
// crosshatch file's folders.
int ANN_PREF_check(const ANN_settings& settings, int record, tag_t part, const ANN_PREF_check_options& options);

// The fill groups of arrowheads: 1 (types 1, 4, 8, 9, 10, 13), 2 (-1, 0,
// 14, 15), 0 neither.
int ANN_PREF_fill_group(int arrow_type);
// The line-and-arrow attribute triple k (1 to 6) of the slot layout: its
// colour slot (font and width follow).
int ANN_PREF_line_triple_slot(int k);

// The host's length tolerance (part units).
double EQ_ask_length_tolerance();

// The crosshatch file check: 0, or 1175056 (no such file in the
// drafting-data folders), 1175094 (malformed), 1175058 (the material is not
// in it).
int ANN_PREF_check_hatch_file(const std::string& file, const std::string& material);
