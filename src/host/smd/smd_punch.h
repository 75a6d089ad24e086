// Punches of the older sheet-metal application (smd.h).
//   - "SMD_PUNCH": the region inside the punch's curves (on the placement
//     face) pressed out of the sheet's far side along the punch direction
//     (the face's inward normal) by the depth (text_1): a prism of the
//     region from the far side by the depth, united with the sheet;
//   - "SMD_SOLID_PUNCH": the tool body pressed into the sheet: the sheet
//     loses what the tool occupies (the tool is kept as it is).
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/smd/smd.h"

struct SMPUNCH_data_s {
    int operation = 0;
    double tolerance = 0;
    std::string texts[5];
    int num_faces = 0;
    tag_t* face_refs = nullptr;  // host allocation
    tag_t target = 0;
    bool flag_1 = false, flag_2 = false;
    int option_1 = 0, option_2 = 0;
    int num_curves = 0;
    tag_t* curves = nullptr;  // host allocation
    bool use_centroid = false;
    tag_t point = 0;
    int type = 0;
    double direction[3] = {0, 0, 0};
    int direction_mode = 0;
    FEAT_record* frec = nullptr;
};
void SMPUNCH_initialize_data(SMPUNCH_data_s* data);
void SMPUNCH_free_data(SMPUNCH_data_s* data);
// A point object at the centroid of the curves' region (the mean of their
// ends when the region has no area).
void SMPUNCH_create_centroid(int num_curves, const tag_t* curves, tag_t* point);
// The outward normal of the face at (nearest to) the point.
void SMPUNCH_get_normal(tag_t face, const double point[3], double normal[3]);
int SMPUNCH__check_data(const SMPUNCH_data_s* data, int mode);
int SMPUNCH_construct(SMPUNCH_data_s* data, tag_t* feature);
int SMPUNCH__get_frec_parms(FEAT_record* frec, SMPUNCH_data_s* data);
int SMPUNCH__update_frec_parms(SMPUNCH_data_s* data, int operation, FEAT_record* frec);

struct SMSPUNCH_t_data_s {
    int punch_option = 0;
    int thickness_type = 0;
    char thickness[SMD_TEXT_SIZE] = {};
    tag_t target_ref = 0;
    tag_t tool_ref = 0;
    int setting_1 = 0, setting_2 = 0;
    int num_faces = 0;
    tag_t* face_refs = nullptr;  // persistent host allocation
    bool punch_flag = false;
};
void SMSPUNCH_init_data(SMSPUNCH_t_data_s* data);
void SMSPUNCH_free_data(SMSPUNCH_t_data_s* data);
int SMSPUNCH_create_solid_punch(SMSPUNCH_t_data_s* data, FEAT_record** frec);
int SMSPUNCH_edit_solid_punch(SMSPUNCH_t_data_s* data, FEAT_record* frec);
bool SMSPUNCH_is_a_solid_punch_frec(const FEAT_record* frec);
void SMSPUNCH_populate_data(FEAT_record* frec, SMSPUNCH_t_data_s* data);
