// Die engineering's checks of two solid bodies of the work part: whether
// and how they clash, the solid they share, the faces by which they touch,
// boxes aligned to a frame, and the host's wildcard comparison of names.
//
// Clash status (EW_clash_status_new): 0 apart (farther than the
// tolerance), 2 touching (within the tolerance, no volume shared), 8
// sharing volume (the kernel's common volume above 1e-9 of the smaller
// body's).  Interference solids are the kernel's common solid of the two,
// made a body of the work part on layer 250.  Touching face pairs: a face
// of each body on one surface (the kernel's same-geometry test), with
// opposite normals, sharing an area above 0.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int EW_status_apart = 0;
constexpr int EW_status_touching = 2;
constexpr int EW_status_sharing = 8;
constexpr int EW_interference_layer = 250;

// The bodies of these checks are solid bodies of a part or their
// occurrences in an assembly (measured where the occurrence sits).

// The status of a and b; the objects in clash (b when the status is not
// 0) in a host array (SM_alloc) and their number.  `option` and `flag`
// are kept for the host.  Raises for objects that are not bodies with a
// solid.
int EW_clash_status_new(tag_t a, tag_t b, double tolerance, bool option, int flag, int* count, tag_t** list);
// The status, and: the interference solids made (a status of 8) and the
// faces of b that touch a (a status of 2).  Host arrays (SM_alloc).
int EW_interfere_solid_analysis(tag_t a, tag_t b, double tolerance, int* count_1, tag_t** list_1, int* count_2,
                                tag_t** list_2);
// The same for a clash status already known (`mode`: 2 or 8; others make
// nothing), at the default tolerance.
int EW_interfere_solid_analysis1(tag_t a, tag_t b, int mode, int* count_1, tag_t** list_1, int* count_2,
                                 tag_t** list_2);
// Touching face pairs of a and b (faces of a, faces of b, n pairs), and the
// faces to highlight (the same pairs); host arrays.  0, or a host code.
int EW_ask_touch_face_pairs(tag_t a, tag_t b, int steps, double tolerance, double angle, int* n, tag_t** faces_a,
                            tag_t** faces_b, int* m, tag_t** highlight_a, tag_t** highlight_b);
// The box of the objects (bodies) in the frame of `reference` (a
// coordinate system or a matrix): out_1 its lowest corner in absolute
// coordinates, out_2 the frame's axes (rows), out_3 its lengths along
// them.  `exact`: the tightest box, else the kernel's quick one.
int DIEDES_UTILS_ask_bounding_box_aligned(int count, const tag_t* objects, tag_t reference, bool exact,
                                          double* out_1, double (*out_2)[3], double* out_3);
// Whether `name` fits `pattern`, without regard to case: `many` stands for
// any run of characters, `one` for one character, and `escape` makes the
// character after it stand for itself.
bool STR_compare_wildcard_i(const char* pattern, const char* name, char escape, char many, char one);

// --- The touch-area report ----------------------------------------------------------
//
// A report of where a workpiece and a tool touch, measured on their
// faceted models' solids: `pairs` the number of face pairs measured and
// `areas` their common areas (a host array, SM_alloc, that the report's
// reader frees), and the values:
//   1 the touching area (the sum of the pairs' common areas)
//   2 the number of pairs that share an area
//   3 the largest area of one pair
//   4 the workpiece's surface area
//   5 the touching area's share of it (value 1 / value 4)
//   6, 7 the two values the caller gave
//   8 to 25 0
struct EW_report_result_s {
    int pairs;
    double* areas;
    double values[25];
};
// A faceted model of a body (a new object of its part).
tag_t EW_facet_obj(tag_t body);
// The report of the solids of two faceted models: the face pairs given
// (faces of the workpiece's solid and of the tool's), or, with none, every
// touching pair.  0, or a host code.
int EW_ask_touch_area_info(tag_t work_model, tag_t tool_model, int pair_count, const tag_t* faces_1,
                           const tag_t* faces_2, double value_1, double value_2, int flag, int option,
                           EW_report_result_s* report);

// --- The assembly walk -----------------------------------------------------------

// The child components of a part occurrence, in the order of its
// instances (a host array, SM_alloc).  Raises for a tag that is no part
// occurrence.
int ew_cycle_child(tag_t occurrence, tag_t** children, int* count);
// The host's warning dialog.  This host has no windows: the title and each
// message go to the host log as "<title>: <message>" lines; `buttons` are
// not shown.  The host's dialogs never wait for an answer here.
void mtWarningDialog(const char* title, const std::vector<std::string>& messages, int count, bool modal);
