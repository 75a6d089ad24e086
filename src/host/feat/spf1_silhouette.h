// Silhouette flanges (SILHOUETTE_FLANGE): a sheet body of its own, ruled
// outwards from the silhouette of faces seen along a direction.  At each
// point of a silhouette curve the flange runs along a direction chosen by
// the mode, turned about the curve's tangent by the angle law (degrees) and
// as long as the length law says; both laws run over each silhouette curve
// by length, 0 to 1.  Modes:
//   0  the faces' outward normal (square to the view direction there);
//   1  the same, taken into the plane square to the view direction;
//   2  the view direction;
//   3  against the view direction.
// The first flag turns the flange to the other side in modes 0 and 1.  A
// turn of more than 90 degrees (SFLANGE_largest_turn) is refused at the
// build.  The feature keeps the faces as typed face inputs (held by name)
// and the two values and two tolerances as its size expressions; the rest
// (type, mode, option, settings, flags, base curve, direction, laws, pipe
// values, base flange) is its kind data.  See docs/host/feat.md,
// "Silhouette flanges".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/law/law.h"

constexpr const char* SFLANGE_feature_type = "SILHOUETTE_FLANGE";
constexpr int SFLANGE_largest_turn = 90;   // degrees
constexpr double SFLANGE_rulings = 20.0;   // rulings per quarter of a silhouette curve
constexpr double SFLANGE_turn_offset = 0.0;  // degrees added to the angle law
constexpr int SFLANGE_ERR_no_silhouette = 875126;  // the faces show no silhouette along the direction
constexpr int SFLANGE_ERR_not_g1 = 670952;         // chosen faces that meet at a sharp edge

struct SFLANGE_data_t {
    int type = 0;
    int mode = 0;
    int option = 0;
    int settings[4] = {0, 0, 0, 0};
    tag_t base_flange = 0;
    LAW_section curve;
    std::vector<tag_t> faces;
    tag_t direction = 0;  // a smart direction; 0 the absolute -Z
    double value_1 = 0.25;
    double value_2 = 0.0;
    MODL_law_t_data laws[3];
    bool has_extra_law = false;
    double distance_tolerance = 0.0;
    double angle_tolerance = 0.0;
    double pipe_values[3] = {0, 0, 0};
    bool flags[5] = {false, false, false, false, false};
};

// True for a silhouette flange.
bool SFLANGE_is_a(const FEAT_record* f);
// The unit view direction of the data: its smart direction's, or (0, 0,
// -1); raises SFLANGE_ERR_no_silhouette for a tag that is no direction.
void SFLANGE_view_direction(tag_t direction, double out[3]);
// The data a non-zero type takes over from its base flange (mode, third
// and fourth flags, first value, pipe values); nothing for type 0.
void SFLANGE_take_base(SFLANGE_data_t* data);
// 0, or SFLANGE_ERR_not_g1 when two of the faces meet at an edge that is
// not smooth (the topology service's convexity of the edge is not 0).
int SFLANGE_check_g1_faces(const std::vector<tag_t>& faces);
// The pipe of the data: the base curve joined into one centre curve, the
// tube of radius value_1 around it, moved value_2 along the view
// direction.  Writes the centre curve, the view direction and the three
// pipe values (radius, centre curve length, tube area).  Returns 0 or the
// code of a failure.
int SFLANGE_create_tube(const SFLANGE_data_t& data, KN::Curve* centre, double direction[3], double values[3]);
// A new flange of the work part, built at once: 0 and the record, or the
// code of a failure with nothing made.
int SFLANGE_create(const SFLANGE_data_t& data, FEAT_record** record);
// Gives a flange new data (its size expressions edited to the new values)
// and logs it for the next update; raises the code of a refusal.
void SFLANGE_edit(FEAT_record* f, const SFLANGE_data_t& data);
// The data of a flange (faces as their objects now, 0 for a face whose
// name is gone; values from the size expressions).  Raises
// FEAT_ERR_not_a_feature for another feature.
SFLANGE_data_t SFLANGE_read(const FEAT_record& f);
