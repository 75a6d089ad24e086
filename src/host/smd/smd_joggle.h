// Joggles of the older sheet-metal application (smd.h), and the
// intersection and distance inquiries their checks use.
//   - "SMD_JOGGLE": two opposite 90-degree bends along the joggle line
//     (KN::bend_along_lines): the side of the line where `point_b` lies
//     is lifted by the joggle's depth, towards the face's normal or
//     against it (the direction decided from `point_a`).
#pragma once
#include <string>

#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/smd/smd.h"

constexpr int SMJOGGLE_ERR_bound = 3080001;   // a bounding face does not cut the face along a curve, or they meet
constexpr int SMJOGGLE_ERR_point = 3080012;   // a point off the base plane or too near an intersection curve
constexpr int SMJOGGLE_ERR_edge = 3080015;    // the edge does not meet the face in one point

// What two faces' intersection is (BRepAlgoAPI_Section through KN::meet):
// 1 none, 2 the first is not a curve (isolated points only), 0 a curve
// (`curve` receives the first; may be null).
int INT_face_face(tag_t a, tag_t b, double tolerance, KN::Curve* curve = nullptr);
// The number of isolated points where a face and an edge meet (-1 when
// they share a curve).
int INT_face_edge(tag_t face, tag_t edge, double tolerance);
// Whether two objects (faces, edges, curves) meet at all.
bool INT_object_object(tag_t a, tag_t b, double tolerance);
// The least distance between a point and a plane, or a point and a curve.
double SMBRACKET_get_min_distance(const double point[3], const double plane_point[3], const double normal[3]);
double SMD_distance_to_curve(const KN::Curve& curve, const double point[3]);
double SMD_curve_to_curve(const KN::Curve& a, const KN::Curve& b);
// The midpoint of a planar face (its area centre) and its outward normal;
// false for a face that is not planar.
bool PX_face_ask_normal_at_midpoint(tag_t face, double midpoint[3], double normal[3]);

// The host's joggle record: what the checks filled and decided.
struct SMJOGGLE_main_data_s {
    tag_t face = 0, bound_face_1 = 0, bound_face_2 = 0, edge_1 = 0, edge_2 = 0, curve = 0;
    int num_points = 0;
    double points[2][3] = {{0, 0, 0}, {0, 0, 0}};
    bool reverse = false, use_defaults = false, use_edge_2 = false;
    std::string spacing, clearance_1, clearance_2, value_4, value_5, value_6, value_7;
    double direction[3] = {0, 0, 0};  // the joggle's direction (the face's normal, or reversed)
};
void SMJOGGLE_init_error_table();
// Builds the joggle; 0 and the feature, or a code with nothing made.
int SMJOGGLE__main(SMJOGGLE_main_data_s* data, const double midpoint[3], const double point_a[3],
                   const double point_b[3], FEAT_record** feature);
tag_t FREC_ask_body_eid(const FEAT_record* feature);
