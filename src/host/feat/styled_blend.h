// The host's styled blend (feature kind "STYLED_BLEND"): a free-form blend
// sheet between two walls, a body of its own (sign 0).  Each wall is a
// face collector (the caller's container, kept as it was given, or one of
// single faces the blend made) or, for the second, a datum plane; each
// curve string is a section the blend made.  The builder skins cross-
// sections that touch both walls: between the second and third strings
// (type 0), or a shape rolled along the first string, or along the edges
// the walls share (type 1, expression shapes), or along the fourth string
// (type 2, shape values).  The sheet's one face is labelled "blend".
// Options that shape nothing here are kept and read back.  See
// docs/host/feat.md, "Styled blends".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* STYBLD_feature_type = "STYLED_BLEND";
constexpr int STYBLD_ERR_build = 875361;  // the blend cannot be made

// A cross-section shape: by expression texts (type 1) and by numbers.
struct STYBLD_shape {
    int type = 0;
    std::string texts[3] = {"10.0", "10.0", "10.0"};
    double percentage = 50, angle = 50;
};
struct STYBLD_shape_value {
    int type = 0;
    double values[3] = {10, 0, 0};
    double percentage = 50, angle = 50;
};

struct STYBLD_wall {
    std::vector<tag_t> faces;  // the faces it gathers now (read back), or given
    tag_t collector = 0;       // its collector
    bool given = false;        // the collector is the caller's container
    tag_t plane = 0;           // the second wall only: a datum plane instead
    bool flag = false, second_flag = false;
};

// The host's styled-blend data: the record's fields in the host's form
// (adjacent options stored as (value + 1) mod 4).
struct STYBLD_data {
    int type = 1;
    STYBLD_wall walls[2];
    tag_t adjacent[2] = {0, 0};
    double adjacent_values[2] = {0, 0};
    int adjacent_options[2] = {1, 1};
    // Curve strings 1 to 5 (index 0 to 4): their objects, when given.
    bool has_string[5] = {false, false, false, false, false};
    std::vector<tag_t> strings[5];
    STYBLD_shape_value values[2];
    double tolerances[2] = {0.01, 0.5};
    int options[6] = {0, 0, 0, 0, 0, 0};
    STYBLD_shape shapes[2];
    bool fallback = false;
    int option7 = 0;
    double offsets[2] = {0, 0};
    int expression_option = 0;
    std::string expression = "1.0";
    int final_option = 3;
};

// The host's defaults.
void STYBLD__init_data(STYBLD_data* data, bool defaults);
bool STYBLD_is_styled_blend(const FEAT_record* f);
// The adjacent blend becomes an input the blend is built after.
void STYBLD_set_adjacent_blend(STYBLD_data* data, int side, tag_t blend);
// A new styled blend in the work part, built at once under a mark of its
// own: 0 and the feature, or the code of the failure with nothing made
// (the walls' collectors and sections it made go too).  Walls given as
// faces get a collector of single faces; curve strings become sections.
int STYBLD_create_frec(const STYBLD_data& data, tag_t* feature);
// Replaces the blend's parameters: the collectors and sections the new
// data no longer uses are queued for deletion (UPDATE_log_entity_to_delete);
// built at the next update.
void STYBLD_edit_frec(FEAT_record* f, const STYBLD_data& data);
// The blend's parameters: walls as the faces their collectors gather now
// (with the collector and whether it was given), curve strings as their
// sections' objects.
STYBLD_data STYBLD_read_parms(const FEAT_record& f);
// The value of an expression text in the work part: 0, or the code of a
// text that does not evaluate.
int STYBLD_evaluate(const std::string& text, double* value);
// The object a face or curve object was made after (a face: by a feature
// later in the history than `f`; a curve: created after it).
bool STYBLD_is_newer(tag_t object, const FEAT_record& f);
