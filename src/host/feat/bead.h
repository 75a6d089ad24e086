// Beads ("FORMED_BEAD"): ribs along centre curves over faces of a solid.  The
// curves are projected onto the placement faces; a cross-section of the
// shape type is placed at stations along the path (sized by the shape's
// parameters, values or laws, at each station), the sections are skinned
// into a tube (KN::skin_sections), rounded caps added at the ends the end
// cap option names, and the tube is united with the target or subtracted
// from it as the section axis points out of or into the material.  With
// secondary faces the same sections placed on them make an inner tube
// taken the other way (the opposite wall).  See docs/host/bead.md.
//
// The feature changes its target in place (feature_output_modify).  Its
// typed inputs, in this order: the centre curves (curves by persistent id,
// edges by name), the placement faces, the secondary faces, then the
// secondary object, the centre direction object, the plane object and the
// axis object where the record has them.  Its sizes: the value parameters
// (in parameter order) and the secondary expression.  Laws are kept in its
// data.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/law/law.h"

constexpr const char* BEAD_feature_type = "FORMED_BEAD";
constexpr const char* BEAD_parms_class = "BEAD_PARMS";
constexpr const char* BEAD_variable_parms_class = "BEAD_VARIABLE_PARMS";

constexpr int BEAD_ERR_not_a_bead = 875008;     // the tag names no bead
constexpr int BEAD_ERR_parms_class = 875004;    // a bead whose data is of another class
constexpr int BEAD_ERR_no_face = 875288;        // a face that is no face of a solid
constexpr int BEAD_ERR_bad_size = 671255;       // a size that is not above 0
constexpr int BEAD_ERR_other_target = 671256;   // an edit onto another body

// One shape parameter: a law (`has_law`) or a value text.
struct BEAD_parm_s {
    bool has_law = false;
    MODL_law_t_data law;
    std::string text;  // at most 132 characters
    tag_t exp = 0;     // read back: the feature's size expression of a value
};

// The host's bead record.
struct BEAD_data_s {
    std::vector<tag_t> curves;
    int direction_kind = 0;  // 0 along the faces' normals, 1 `direction`, 2 `direction_object`
    double direction[3] = {0, 0, 0};
    tag_t direction_object = 0;

    std::vector<tag_t> faces;  // placement faces
    int extension = 0;         // host extension type
    tag_t target = 0;          // the body of the first placement face

    int secondary_kind = -1;  // -1 none, 0 faces of its own, 1 the placement faces, 2 a datum plane, 3 a plane
    std::vector<tag_t> secondary_faces;
    tag_t secondary_object = 0;
    int secondary_extension = 0;
    int secondary_direction_code = 0;  // 1/2 along the axis, 3/4 along `secondary_direction`; 0, -1 none
    double secondary_direction[3] = {0, 0, 0};
    int secondary_direction_field = 0;  // 3 with a secondary direction
    std::string secondary_text[2] = {"0.0", "0.0"};
    tag_t secondary_exp = 0;  // read back: the feature's size expression of the set-back

    int plane_kind = 1;  // 0 the normal `plane_direction`, 1 square to the path, 2 a datum plane, 3 a plane
    double plane_direction[3] = {0, 0, 0};
    tag_t plane_object = 0;

    int axis_kind = 0;  // 0 `axis_direction`, 1 the face normal, 2 reversed, 3 `axis_object`
    double axis_direction[3] = {0, 0, 0};
    tag_t axis_object = 0;

    BEAD_parm_s parms[8];
    int flags[3] = {0, 0, 0};
    int end_cap = 0;
    int integer_1 = 1;
    int integer_2 = 0;
    int cleared = 0;
    int shape_type = 0;
    double tolerance = 0.0;
    double value_one = 1.0;
    int minus_one = -1;
    int other_one = 1;
};

// Sets the defaults of a record (parameter 6 and the secondary texts "0.0").
void BEAD_init_data(BEAD_data_s* data);
// Releases what a record holds (the record itself stays the caller's).
void BEAD_free_data(BEAD_data_s* data);

// True for a bead feature.
bool BEAD_frec_is_a_bead(const FEAT_record* f);
// The class of a bead's parameters: BEAD_PARMS (values only),
// BEAD_VARIABLE_PARMS (a law among them), "" for data this build cannot read.
std::string BEAD_ask_parms_class(const FEAT_record& f);

// A new bead in the work part on the record's target, built at once: 0 and
// its tag, or the code of a failure with nothing made.
int BEAD_construct_frec(const BEAD_data_s& data, tag_t* feature);
// The record of a bead: its inputs as their objects now (a face whose name
// is gone reads 0), its sizes' texts.
int BEAD_read_frec(const FEAT_record& f, BEAD_data_s* data);
// Gives a bead everything of the record (mode 2: the whole record); the
// next update builds it.  Raises the code of a refusal.
int BEAD_update_frec(const BEAD_data_s& data, int mode, FEAT_record* f);
// Checks the record as the builder would take it: the sizes above 0 along
// the path (the laws at their ends and between), the flat top below the
// radius.  0 or the code.
int BEAD_check_data(const BEAD_data_s& data, const FEAT_record* f);
