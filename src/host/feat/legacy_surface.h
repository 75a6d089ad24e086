// Legacy surfaces ("LEGACY_SURFACE"): the sheets of one or more faces that
// the numbered surface routines make.  A feature holds its form, the
// numbers that place it and its curves as typed inputs, so it is saved with
// the part and rebuilt by the update (following an edited curve).  Forms:
//   revolved line    a line from values 0-2 to 3-5 turned about the axis
//                    through 6-8 along 9-11 from angle 12 to 13 (degrees):
//                    cylinders and cones
//   revolved arc     an arc on the frame 0-11 (origin, X, Y, Z) of radius
//                    12 from angle 13 to 14 (radians) turned about the axis
//                    through 15-17 along 18-20 from 21 to 22 degrees:
//                    spheres
//   revolved curve   the input curve turned about the axis through 0-2
//                    along 3-5 from 6 to 7 degrees
//   extruded curve   the input curve moved along 0-2 (a unit taken) from
//                    distance 3 to 4
//   ruled            straight between the two input curves, each run
//                    backwards where its sense (ints) is -1
//   through curves   one smooth sheet through the input curves (senses as
//                    ruled), ints' last value the largest degree
//   bounded plane    a plane bounded by loops of the input curves, ints the
//                    number of curves in each loop (the first the outer
//                    boundary), value 0 the tolerance their ends meet in
//   curve mesh       a face through two families of the input curves, ints
//                    the two counts (the first family's curves first),
//                    value 0 the distance tolerance; the outer curves of
//                    each family bound it
//   filled           a face filling the boundary the input curves close
//                    (in any order, either way round)
//   swept            the first ints[0] input curves (sections) swept along
//                    the next ints[1] (guides); ints[2] the second guide's
//                    mode (1 by parameter, 2 by length), ints[3] 1 to keep
//                    the direction of values 0-2 fixed, then one sense a
//                    curve (-1 runs it backwards)
//   B-surface        poles and knots: values u order, v order, u count,
//                    v count, rational (0/1), then the u knots, the v knots,
//                    the poles (x, y, z) and, when rational, the weights
//   points surface   through rows of points: values u degree, v degree,
//                    rows, points per row, then the points (x, y, z)
//   face B-surface   the input face's copy, its surface a B-spline
//   trimmed          a B-surface (values as B-surface, then the tolerance)
//                    bounded by loops of the input curves projected onto it
//                    (ints: the number of loops, the curves of each, then a
//                    sense a curve, -1 running it backwards); the first
//                    loop the outer boundary
//   trimmed 2D       the same with curves of its parameter space (splines
//                    whose x and y are u and v)
// Every face is labelled "surface".
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr const char* LSURF_feature_type = "LEGACY_SURFACE";

enum LSURF_form {
    LSURF_revolved_line = 1,
    LSURF_revolved_arc = 2,
    LSURF_revolved_curve = 3,
    LSURF_extruded_curve = 4,
    LSURF_ruled = 5,
    LSURF_through_curves = 6,
    LSURF_bounded_plane = 7,
    LSURF_curve_mesh = 8,
    LSURF_filled = 9,
    LSURF_swept = 10,
    LSURF_bsurface = 11,
    LSURF_points_surface = 12,
    LSURF_face_bsurface = 13,
    LSURF_trimmed_bsurface = 14,
    LSURF_trimmed_bsurface_2d = 15,
};

// A legacy surface in the work part, a sheet body of its own, built at
// once: 0 and the sheet's first face, or the code of a failure with
// nothing made (KN_ERR_bad_parameter for values of another count).
int LSURF_create(int form, const std::vector<double>& values, const std::vector<int>& ints,
                 const std::vector<tag_t>& curves, tag_t* face);
// True for a legacy-surface feature.
bool LSURF_is_a(tag_t feature);
// The form of a legacy-surface feature (0 for any other tag).
int LSURF_ask_form(tag_t feature);
// The two curve families of a curve-mesh feature as its inputs name them
// now (a curve that is gone: 0); false for any other tag.
bool LSURF_ask_mesh_families(tag_t feature, std::vector<tag_t>* first, std::vector<tag_t>* second);
// The host's surface services of the legacy routines: the filling of a
// selector's curves (k43210), the sweep (k43175) and the surface through
// two curve families (k43253).  Each gives its status: 0 and the new face;
// the code of a refusal of the service itself (HOST_TEST_fail_service with
// the service's name) as the status; the kernel's failure as `failed` with
// its code in `code`.
int k43210(const std::vector<tag_t>& curves, tag_t* face, int* code);
int k43175(const std::vector<double>& values, const std::vector<int>& ints, const std::vector<tag_t>& curves,
           tag_t* face, int* code);
int k43253(const std::vector<tag_t>& first, const std::vector<tag_t>& second, double tolerance, tag_t* face,
           int* code);
