// Cuts of the older sheet-metal application (smd.h): cut-outs, holes and
// slots, each a tool the update subtracts from the sheet:
//   - "SMD_CUTOUT": the region inside closed curves, a prism along the
//     cut's direction;
//   - "SMD_HOLE": a cylinder of the hole's diameter at its origin;
//   - "SMD_SLOT": a stadium prism (width, overall length) laid along the
//     slot's second direction at its origin.
// Each cuts through the whole sheet along its direction (the default
// (0, 0, -1); a cut-out's default the placement face's inward normal), or,
// with a through face, from above the placement face to the through face's
// plane.  Holes and slots find their origin on the placement face at their
// two offsets from two edges (SMDF_calculate_origin), again at each update.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/smd/smd.h"

constexpr int SMHOLE_ERR_no_data = 1900001;
constexpr int SMHOLE_ERR_type = 1900002;
constexpr int SMHOLE_ERR_direction = 1900003;
constexpr int SMHOLE_ERR_origin = 1900004;
constexpr int SMSLOT_ERR_no_data = 1935001;
constexpr int SMSLOT_ERR_type = 1935002;
constexpr int SMSLOT_ERR_direction = 1935003;
constexpr int SMSLOT_ERR_origin = 1935004;

// The data of a cut's feature.  Inputs: the placement face (by name); a
// cut-out's curves; a hole's or slot's two edges (by name); then the
// through face (by name) for through type 1.  Sizes: a hole's diameter,
// offset 1, offset 2; a slot's width, length, offset 1, offset 2; none for
// a cut-out.
struct SMD_cut_data : TRX::FeatureData {
    int family = 1;  // 1 cut-out, 2 hole, 3 slot, 4 corner
    int direction_type = 0;
    double direction[3] = {0, 0, -1};
    int second_direction_type = 0;
    double second_direction[3] = {1, 0, 0};
    int through_type = 0;
    bool flag = false;
    int num_curves = 0;
    int type = 0;  // a hole's or slot's type
    std::vector<std::string> texts;  // a hole's or slot's texts, as given
    tag_t given[2] = {0, 0};         // a corner's edges or face as given (this session; not saved)
};
const SMD_cut_data* SMD_ask_cut_data(const FEAT_record* f);

// --- Cut-out ---------------------------------------------------------------------
struct SMCUTOUT_data_s {
    int operation = 0;  // 1 create, 2 edit
    int mode = 0;
    FEAT_record* frec = nullptr;
    int num_faces = 0;
    tag_t* face_refs = nullptr;  // host allocation
    tag_t target = 0;
    int through_type = 0;
    tag_t through_ref = 0;
    int flag = 0;
    int num_curves = 0;
    tag_t* curves = nullptr;  // host allocation
    int direction_type = 0;
    double direction[3] = {0, 0, 0};
};
void SMCUTOUT_initialize_data(SMCUTOUT_data_s* data);
void SMCUTOUT_free_data(SMCUTOUT_data_s* data);
// Nonzero when the record cannot make a cut-out (no face, no curves, a
// curve that is no curve now, a direction of no length).
int SMCUTOUT__check_data(const SMCUTOUT_data_s* data);
// Makes the cut-out; `feature` receives its tag.  0 or a code, nothing made.
int SMCUTOUT_construct(SMCUTOUT_data_s* data, tag_t* feature);
// The through face of a cut-out made with through type 1 (the feature cuts
// to it already): 0 when it is the feature's.
int SMCUTOUT_create_through(FEAT_record* frec, SMCUTOUT_data_s* data, tag_t through_face);
int SMCUTOUT__get_frec_parms(FEAT_record* frec, SMCUTOUT_data_s* data);
int SMCUTOUT__update_frec_parms(SMCUTOUT_data_s* data, int operation, FEAT_record* frec);

// --- Holes and slots ---------------------------------------------------------------
// Texts: hole size, extra 1, extra 2, offset 1, offset 2; slot size 1
// (width), size 2 (length), extra, offset 1, offset 2.
struct SMD_hole_slot_pdata_s {
    int family = 2;  // 2 hole, 3 slot
    int operation = 0;
    int level = 0;
    int type = 0;
    std::string texts[5];
    tag_t face_ref = 0, edge_1_ref = 0, edge_2_ref = 0, through_ref = 0;
    int direction_type = 0;
    double direction[3] = {0, 0, -1};
    int second_direction_type = 0;
    double second_direction[3] = {1, 0, 0};
    double origin[3] = {0, 0, 0};
    FEAT_record* frec = nullptr;
};
using SIMPLE_SMHOLE_pdata_s = SMD_hole_slot_pdata_s;
using SMSLOT_pdata_s = SMD_hole_slot_pdata_s;
enum { smd_hole_size = 0, smd_hole_extra_1 = 1, smd_hole_extra_2 = 2, smd_offset_1 = 3, smd_offset_2 = 4 };

// The point on the face at offset_1 from edge_1 and offset_2 from edge_2
// (each measured in the face's plane, towards the face); indicator 0 when
// found, 3 when the edges are parallel or not straight; the result is
// the indicator.
int SMDF_calculate_origin(tag_t face_ref, tag_t edge_1_ref, tag_t edge_2_ref, double offset_1, double offset_2,
                          const double vector[3], bool flag, double origin[3], int* indicator);
int SMHOLE_apply_do_vectors(tag_t face, SMD_hole_slot_pdata_s* data);
int SMSLOT_apply_do_vectors(tag_t face, SMD_hole_slot_pdata_s* data);
int SMDF_find_next_through_faces(tag_t face_ref, tag_t* face_io, tag_t* through_io, const double direction[3],
                                 const double origin[3]);
int SMHOLE_construct_simple_feature(SMD_hole_slot_pdata_s* data, tag_t* feature, FEAT_record** frec);
int SMSLOT_construct_simple_feature(SMD_hole_slot_pdata_s* data, tag_t* feature, FEAT_record** frec);
int SMHOLE_create_through(FEAT_record* frec, SMD_hole_slot_pdata_s* data, tag_t through_face);
int SMSLOT_create_through(FEAT_record* frec, SMD_hole_slot_pdata_s* data, tag_t through_face);
int SMHOLE_edit_simple_parms(FEAT_record* frec, SMD_hole_slot_pdata_s* data);
int SMSLOT_edit_simple_parms(FEAT_record* frec, SMD_hole_slot_pdata_s* data);
// The feature's data, or false for a feature of another family.
bool SMHOLE_populate_simple_pdata(FEAT_record* frec, SMD_hole_slot_pdata_s* data);
bool SMSLOT_populate_simple_pdata(FEAT_record* frec, SMD_hole_slot_pdata_s* data);

// --- Corners ------------------------------------------------------------------------
// "SMD_CORNER": a round relief along the corner's common edge (a straight
// edge of the sheet): a cylinder of diameter text_1 about the edge, a
// little longer than it, subtracted.  Inputs: the common edge, then the
// picked edge or face (all by name); texts: text_1, text_2, text_5;
// `type` 1 an edge was picked, 2 a face; `num_curves` the corner option.
struct SMCORNER_data_s {
    int corner_option = 0;
    tag_t edge_ref = 0;
    tag_t face_ref = 0;
    double midpoint[3] = {0, 0, 0};
    char text_1[SMD_TEXT_SIZE] = {};
    char text_2[SMD_TEXT_SIZE] = {};
    char text_5[SMD_TEXT_SIZE] = {};
    bool flag_3 = false;
    bool flag_4 = false;
    tag_t common_edge_ref = 0;
    bool transient = false;
};
// The host's five corner defaults (each at most 259 characters): "0", "0",
// "2.0" (the relief's diameter), "1.0", "0.5".
void SMCORNER_ask_defaults(char defaults[5][260]);
void SMCORNER_init_data(SMCORNER_data_s* data);
void SMCORNER__get_edge_midpt(tag_t edge, double midpoint[3]);
void SMCORNER__get_face_midpt(tag_t face, double midpoint[3]);
// The corner's common edge: a picked edge itself; of a picked face, its
// straight edge number `corner_option` (counted round, kernel order).
void SMCORNER__get_common_edge(tag_t object, const double midpoint[3], int corner_option, tag_t* common_edge);
void SMCORNER_update_transient_data(SMCORNER_data_s* data);
int SMCORNER_create_smcorner(SMCORNER_data_s* data, FEAT_record** frec);
int SMCORNER_edit_smcorner(SMCORNER_data_s* data, FEAT_record* frec);
int SMCORNER_ask_smcorner_data(FEAT_record* frec, SMCORNER_data_s* data);
void SMCORNER_free_smcorner_data(SMCORNER_data_s* data);
bool SMCORNER_is_a_smcorner_frec(const FEAT_record* frec);

// The direction of a line or of a straight edge (unit); false for others.
bool MC_ask_direction_of_object(tag_t object, double direction[3]);

// --- Edge rips ---------------------------------------------------------------------
// "SMD_RIP": the sheet cut open along a chain of edges by a rod of the
// gap's diameter swept along them (subtracted).  Inputs: the edges in
// chain order (by name); size: the gap (the mode's text); texts: the
// mode's text and the further text; `type` the option, `flag` the
// tangent flag, `num_curves` the mode.
struct RIP_EDGE_data_t {
    std::vector<tag_t> edges;
    bool tangent = true;
    int mode = 0;
    char mode_text[SMD_TEXT_SIZE] = {};
    char text_2[SMD_TEXT_SIZE] = {};
    int option = 0;
};
void RIP_EDGE_init_ui_data(RIP_EDGE_data_t* data);
void RIP_EDGE_clean_data(RIP_EDGE_data_t* data);
// The edge and the edges that continue it tangentially at either end, in
// the chain's order from one end (the edge alone when none does).
void RIP_get_tangent_edges(tag_t edge, std::vector<tag_t>* list);
int RIP_EDGE_create_feature(RIP_EDGE_data_t* data, FEAT_record** frec);
bool RIP_is_a_edge_rip_frec(const FEAT_record* frec);
void RIP_EDGE_populate_ui_data(FEAT_record* frec, RIP_EDGE_data_t* data);
int RIP_EDGE_populate_parms(int operation, FEAT_record* frec, RIP_EDGE_data_t* data);
