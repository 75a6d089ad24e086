// Routed corner reliefs of the older sheet-metal application (smd.h).
//   - "SMD_RELIEF": the offset circle (its radius about the offset corner
//     point, through the sheet along the base face's normal) cut from the
//     sheet; the corner points and fillet radii are checked and kept.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/smd/smd.h"

constexpr int SMRELIEF_ERR_not_face = 875028;
constexpr int SMRELIEF_ERR_not_edge = 875031;

struct SMRELIEF_main_data_s {
    tag_t base_face = 0;
    double cp1[3] = {0, 0, 0}, cp2[3] = {0, 0, 0};
    double offset_point[3] = {0, 0, 0};
    tag_t cp1_edges[2] = {0, 0}, cp2_edges[2] = {0, 0};
    char cp1_radius[SMD_TEXT_SIZE] = {}, cp2_radius[SMD_TEXT_SIZE] = {};
    char offset_radius[SMD_TEXT_SIZE] = {}, offset_distance[SMD_TEXT_SIZE] = {};
};

// The checks of a relief's data in their order: 0, or the code with its
// message ("In <file>: ... : <code>", `file` the caller's source file);
// the two corner points are written into the record.
int SMRELIEF_validate(SMRELIEF_main_data_s* data, const char* file, std::string* message);
// The bodies whose formable features the relief affects (the base face's).
int SMRELIEF__get_formable_features(const SMRELIEF_main_data_s* data, std::vector<tag_t>* bodies);
void SMRELIEF__unform_all(tag_t body);
// Forms the body's features again to the saved factors; 0 or a code.
int SMRELIEF__form_all(tag_t body, const std::vector<std::pair<FEAT_record*, double>>& saved);
int SMRELIEF_create_smrelief(SMRELIEF_main_data_s* data, FEAT_record** frec);
