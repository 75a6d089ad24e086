// Composite faces of CAE bodies: several faces of one body meshed and
// measured as one face (caegeom.h, TRX::CAEGEOM_composite), made by hand or
// by automatic compositing.  Stored with the FEM part and undone as its
// other objects are.  See docs/host/caegeom.md, "Composite faces".
#pragma once
#include <vector>

#include "host/caegeom/caegeom.h"

// Codes of the composite-face services.
constexpr int CAEGEOM_ERR_bad_composite = 1765011;  // faces that cannot be one composite

// The measures automatic compositing decides by, for a body's solid.
struct CAEGEOM_auto_parms {
    double min_edge = 0;          // an edge shorter than this joins its two faces (0: none)
    double sliver_factor = 0;     // a face of a smaller sliver measure joins a neighbour (0: none)
    int min_corner_angle = 0;     // degrees: a face with a sharper corner joins a neighbour (0: none)
    int face_deviation_angle = 0; // degrees: the most two faces' normals may differ across their edge
};

// Makes composite faces of CAE faces (of one body each).  `option` 0: one
// composite of all `faces`, which must be connected across their edges;
// 1: one composite of each connected group of two or more of them (faces
// alone are left).  A face that is a composite itself gives its faces to
// the new one, which takes its place.  Returns 0 with the composites made
// (a host allocation, NULL when none), or a code with nothing made:
// 1765052 for a tag that is no CAE face (a deleted tag: the object
// model's), CAEGEOM_ERR_bad_composite for a count below 1, NULL arrays, an
// option other than 0 or 1, faces of several bodies, a face given twice,
// fewer than two faces, or (option 0) faces that are not connected.
int SF_create_composite_faces(int count, const tag_t* faces, int option, int* made_count, tag_t** made);
// Adds faces to a composite and takes faces out of it, in one step: the
// faces added must be of its body, not in it; those taken out must be in
// it; what is left must be two or more connected faces.  Returns 0, or a
// code with the composite as it was (1765052 for a tag that is no
// composite or no CAE face, CAEGEOM_ERR_bad_composite otherwise).
int SF_edit_composite_face(tag_t composite, int add_count, const tag_t* add, int remove_count, const tag_t* remove);

// Joins the faces of a CAE body that the measures pick into composite
// faces (see docs/host/caegeom.md for the rules); `restart` non-zero
// removes the body's composites first, 0 keeps them and grows them.
// Returns the number of composites made or changed.
int SFCOMP_AUTO_perform_autocompositing(tag_t body, double min_edge, double sliver_factor, int min_corner_angle,
                                        int face_deviation_angle, int restart);

// The sliver measure of a face: 4 pi area / perimeter squared (1 for a
// disc, pi / 4 for a square, near 0 for a thin strip).
double CAEGEOM_sliver_measure(double area, double perimeter);
