// Brackets of the older sheet-metal application (smd.h).
//   - "SMD_BRACKET": a bent plate between two faces that meet along a
//     straight line (a body of its own, KN::make_contour): one leg
//     `dimension_3` long on the first face, one `dimension_4` long on the
//     second, `dimension_1` thick, `dimension_2` wide along the line
//     (centred where the first of points_2 lies along it), bent about the
//     line with inner radius `dimension_5`; it stands on the faces' outer
//     sides.
#pragma once
#include <string>

#include "host/feat/feat.h"
#include "host/smd/smd.h"

constexpr int SMBRACKET_ERR_point_off = 3050033;
constexpr int SMBRACKET_ERR_no_intersection = 3050006;
constexpr int SMBRACKET_ERR_location_1 = 3050027;
constexpr int SMBRACKET_ERR_location_2 = 3050029;

struct SMBRACKET_main_data_s {
    tag_t face_1 = 0, face_2 = 0;
    int location_types[2] = {0, 0};
    int num_points[2] = {0, 0};
    double points[2][2][3] = {};
    tag_t curves[2] = {0, 0};
    std::string location_texts[2];
    bool flag_1 = false, flag_2 = false;
    std::string texts[7];  // dimension_1 to dimension_5, text 6, text 7
    double default_angle = 90.0;
    tag_t intersection = 0;
};
void SMBRACKET__init_error_table();
// The straight line two planar faces meet along (point and unit
// direction); false when they do not meet so.
bool SMBRACKET__intersect_faces(tag_t face_1, tag_t face_2, double point[3], double direction[3]);
int SMBRACKET__check_appl_data(const SMBRACKET_main_data_s* data);
int SMBRACKET_create_smbracket(SMBRACKET_main_data_s* data, const double points_1[2][3], const double points_2[2][3],
                               int option, bool flag_3, tag_t* tag);
