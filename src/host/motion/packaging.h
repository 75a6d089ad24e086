// Packaging of a mechanism: traces, interferences and measures (the
// objects of motion.h), their duplicate searches, and their evaluation at a
// frame of the mechanism's results, each object placed where its link is
// at that frame (KMC_link_transform; the identity for an object of no
// link).  See docs/host/motion.md, "Mechanism solving".
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/om/om.h"

constexpr int KMP_ERR_not_in_link = 3185511;  // "Geometry doesn't belong to a link"
constexpr int KMP_ERR_frame_type = 3185520;   // "Invalid reference frame type"

// The objects a packaging object is asked, searched and evaluated by: the
// first of its first set, and the first of its second set, else the second
// of its first set (NULL_TAG when there is none).
tag_t KMP_first_object(const std::vector<tag_t>& first);
tag_t KMP_second_object(const std::vector<tag_t>& first, const std::vector<tag_t>& second);

// The equal packaging object of the mechanism, or NULL_TAG.  A NULL_TAG
// argument matches only an object without that member.
tag_t KMP_find_trace_tag(tag_t mech, int type, tag_t object, tag_t reference, int option);
tag_t KMP_find_interference_tag(tag_t mech, tag_t first, tag_t second);
tag_t KMP_find_measure_tag(tag_t mech, int type, tag_t first, tag_t second);

// Whether an object has a direction for an angle (a line, a straight edge,
// a planar face, a direction or a marker), and its point and vector as
// drawn (part units).
bool KMP_MEASURE_is_valid_angle_obj(tag_t object);
void KMP_MTI_calculate_point_and_vector(tag_t object, double point[3], double vector[3]);

// The placement of an object at a frame: its link's, the identity when it
// has none.  3x4, part units.
void KMP_object_placement(tag_t mech, tag_t object, int frame, double m[12]);

// A copy of the object in the work part placed by `placement`: a solid
// body, a point, a marker's origin as a point, or a curve.  With a
// reference object the copy is placed relative to it (the inverse of
// `reference_placement` applied first); without one (NULL_TAG)
// `reference_placement` is not read.  The copy records what it was traced
// with as integer attributes of its own: the trace option
// (KMP_trace_option_title) and, where the caller gives one, the step
// (KMP_trace_step_title; the previous levels' trace takes no step and the
// copy has no such attribute).  Raises KMC_ERR_invalid_geometry for
// anything else.
constexpr const char* KMP_trace_option_title = "TRACE_OPTION";
constexpr const char* KMP_trace_step_title = "TRACE_STEP";
tag_t KMP_trace_object(tag_t object, const double placement[12], tag_t reference,
                       const double reference_placement[12], int option, int step);
tag_t KMP_trace_object(tag_t object, const double placement[12], tag_t reference,
                       const double reference_placement[12], int option);
// The common solid of two bodies, each placed by its 3x4 transform (null:
// where it is), where they sit (KN::common); a null body when they share
// no volume or the kernel cannot intersect them.  The interferences here
// and the solver's 3D contacts.
KN::Body KMP_common_solid(const KN::Body& a, const double* pa, const KN::Body& b, const double* pb);
// Whether the solids of the two placed objects (a body, or a link's solid
// bodies) overlap with volume.
bool KMP_interference(tag_t first, const double p1[12], tag_t second, const double p2[12]);
// The common solids of the two placed objects as new bodies of the work
// part: frame 0 absolute, 1 in the first object's placement, 2 in the
// second's.
std::vector<tag_t> KMP_create_intrf_solids(tag_t first, const double p1[12], tag_t second, const double p2[12],
                                           int frame);
// The minimum distance (part units) of the two placed objects.
double KMP_measure_min_distance(tag_t first, const double p1[12], tag_t second, const double p2[12]);
// The angle (radians, 0 to pi) between the two placed vectors.
double KMP_measure_angle(const double v1[3], const double p1[12], const double v2[3], const double p2[12]);
