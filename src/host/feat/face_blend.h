// The host's face blend (feature kind "FACE_BLEND"): a round between two
// walls, each a set of faces of one solid (faces, the solid itself, or one
// face collector).  The engine rounds the edges the two walls share
// (KN::fillet): with the constant radius (the feature's second size), or
// with law 1 sampled along each edge (parameter 0 at the edge's start, 1 at
// its end).  Walls that share no edge are refused by the builder
// (BLEF_ERR_build).  The feature changes its target in place
// (feature_output_modify); its wall faces are typed inputs held by
// persistent name.  The two-law forms and the forms with objects are kept
// as given and read back; they are built with law 1 (a radius taken from
// objects alone, method 1, has no engine and is refused by the builder).
// Flags, the auxiliary object, trim codes and limits are kept and read
// back: the engine does not trim.  Faces only (BLEF_create_blend): the
// blend faces the same round would make become a sheet body of the work
// part, with no feature.  See docs/host/feat.md, "Face blends".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/law/law.h"

constexpr const char* BLEF_feature_type = "FACE_BLEND";
constexpr int BLEF_ERR_build = 875361;       // the blend cannot be made (walls sharing no edge)
constexpr int BLEF_ERR_no_law = 671128;      // no such law, or a wrong number of values

// Where a law is kept in the feature's parameters: law 1, law 2, law 3.
constexpr const char* BLEF_law_attributes[3] = {"law_parms", "law_parms_r1", "law_parms_r2"};

// The blend as its user describes it (the host's face-blend data record).
struct BLEF_ui_data {
    std::vector<tag_t> walls[2];        // faces and bodies, as given (no collector)
    tag_t wall_collectors[2] = {0, 0};  // a wall given by one face collector
    int flags[6] = {1, 1, 0, 0, 0, 0};  // as the host receives them (1, 2 and 4 inverted)
    int aux_count = 0;
    tag_t aux_object = 0;
    std::vector<tag_t> objects1;        // radius objects
    int objects1_group = 0;             // 0 the first group of slots, 1 the radius-type 3/4 group
    std::vector<tag_t> objects2;
    int trim_code = 0;                  // the host's trim code
    int radius_forms[2] = {0, 0};       // the two radius-form flags
    int radius_method = 0;              // 0 constant, 1 objects, 2 law, 3 to 6 two-law forms
    std::string tolerance;              // texts of the two size expressions
    std::string radius;                 // (radius: method 0 only)
    tag_t tolerance_exp = 0, radius_exp = 0;  // read back: the expressions
    bool law_given[3] = {false, false, false};
    MODL_law_t_data laws[3];
    bool limit_given[3] = {false, false, false};
    double limits[3][6] = {};
};

// True when the feature is a face blend.
bool BLEF_is_face_blend(const FEAT_record* f);
// A new face blend on the body of the walls, built at once under a mark of
// its own: 0 and the feature, or the code of the failure with nothing made.
int BLEF_create_feature(const BLEF_ui_data& data, tag_t* feature);
// The blend faces alone: a sheet body of the work part made of the faces
// the round of `data` would make (the body left as it was), and those
// faces in the sheet's order.  0, or the code of a failure with nothing
// made.
int BLEF_create_blend(const BLEF_ui_data& data, tag_t* sheet, std::vector<tag_t>* faces);
// The face blend's parameters; the trim code as the parameters store it
// (BLEF_stored_trim_code).
void BLEF_load_ui_data_from_parms(const FEAT_record& f, BLEF_ui_data* out);
// The trim code as stored: 0, 7 and 9 are kept as 1, 8 and 10.
int BLEF_stored_trim_code(const FEAT_record& f);
// The values of the law kept under BLEF_law_attributes[which]: a constant
// law gives its one value.  BLEF_ERR_no_law when there is no such law or it
// has no values.
int BLEF_ask_law_values(const FEAT_record& f, int which, std::vector<double>* values);
// Replaces them: a constant law takes exactly one value (kept twice), any
// other exactly as many as it has; else BLEF_ERR_no_law.  The next update
// builds the feature again.
int BLEF_set_law_values(FEAT_record* f, int which, const std::vector<double>& values);
