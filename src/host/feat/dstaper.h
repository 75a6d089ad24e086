// The double-sided (casting) taper: faces of a solid tapered on both sides
// of a parting reference, each side narrowing away from it.  A kind of the
// feature registry that changes its body in place (feature_output_modify):
// its faces, edges and reference are typed inputs, its draw angle (degrees)
// and repair radius its two size expressions; the builder splits the faces
// at the parting plane and turns each side about it (KN::taper_both_sides),
// so every face it keeps keeps its name and tag.
//
// The parting plane and the draw direction (its normal):
//   - a plane reference (DSTAPER_is_plane: a datum plane or a planar face):
//     the plane itself;
//   - the body (no reference) or another object (a body, a face that is
//     not planar, an edge, a point): the plane normal to absolute Z through
//     the centre of the object's box as it stands where the feature builds;
//   - the edge path: the plane normal to the draw direction through the
//     start of the first edge that resolves (the parting edges), whatever
//     the reference.
// Faces: the face path tapers its faces and both extra lists; the edge
// path the faces that meet its edges (both edge lists, the path edges and
// the second extra list's edges; other objects there are kept, unused).
// Taper type: 0 both sides, 1 the side the direction points to only, 2 the
// other side only, 3 both sides with the far side's angle reversed (each
// face turns as one plane about the parting line).  The crease between the
// two sides is blended at the repair radius when it is above 0.  The taper
// option, the three flags and the real value are kept as given and read
// back; this host's builder does not use them.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr const char* DSTAPER_feature_type = "DSTAPER";
constexpr int DSTAPER_ERR_bad_record = 875022;  // no faces or edges; a bad draw angle
constexpr int DSTAPER_ERR_not_taper = 875004;   // a feature that is no double-sided taper

struct DSTAPER_taper_data_s {
    tag_t body = 0;
    tag_t object_ref = 0;  // the body or another object
    tag_t plane_ref = 0;   // a plane
    int option = 0;
    int first_flag = 0, second_flag = 0, third_flag = 0;
    // Edge path: the two edge-path lists, the path edges, the second extra
    // objects.  Face path: the faces, the first and second extra faces.
    std::vector<tag_t> first_edges, second_edges, path_edges, second_extra_objects;
    std::vector<tag_t> faces, first_extra_faces, second_extra_faces;
    int face_path = 0;
    int taper_type = 0;
    // The two sizes' texts, and the default units of their measures (7
    // an angle, 0 a length) as UNIT_ask_default_unit_obj_for_measure gives.
    TRX::UString draw_angle, repair_radius;
    tag_t angle_unit = 0, radius_unit = 0;
    double real_value = 0;
};

// Whether an object is a plane this taper parts at: a datum plane or a
// planar face.
bool DSTAPER_is_plane(tag_t object);
// Makes the feature on data.body, built at once.  0, or the code of a
// failure with nothing made (no feature, no expression).
int DSTAPER_create_feature(const DSTAPER_taper_data_s& data, FEAT_record** feature);
// Gives the feature the record's data (its sizes edited in place); the next
// update builds it.  0, DSTAPER_ERR_not_taper for another feature, or the
// code of a bad input; what changed before stays for the caller's mark.
int DSTAPER_edit_frec(const DSTAPER_taper_data_s& data, FEAT_record* feature);
// The feature's data as stored (objects as they answer now; references
// that no longer resolve are left out); the texts are its sizes'.  Raises
// DSTAPER_ERR_not_taper for another feature.
void DSTAPER_ask_data(const FEAT_record* feature, DSTAPER_taper_data_s* data);
bool DSTAPER_is_dstaper_feature(const FEAT_record* feature);
