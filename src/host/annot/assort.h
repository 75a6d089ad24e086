// Assorted-part annotation: annotation a program composes from raw pieces
// (arcs, arrows, lines and text blocks given by numbers in the
// annotation's plane) instead of from associated geometry.
//
// The pieces are written into the annotation being built, process-wide
// (reset with the host, which names one left open): begun by
// ANN_ASSORT_begin (or, for the numbered routines, by the first piece
// written while none is), ended by ANN_ASSORT_end, which stores it in the
// work part as a new annotation.  Begun ones nest: an annotation begun and
// ended while another is open leaves that one as it was.  Its plane is the work view's orientation
// when it is begun (the absolute frame without a work view); a point (x, y)
// of the plane is the absolute point x X + y Y of the plane's rows.
//
// Pieces (every value finite, else ANN_ERR_bad_parameter, nothing written):
//  - a line group of k elements: 4k doubles, each element a segment
//    (x1, y1, x2, y2); one line record per group, numbered from 1, one block
//    (kind 4) per element;
//  - an arc group of k arcs: the centre x, y and the radius (above 0), then
//    k pairs of start and end angles in degrees; one arc record per group;
//  - an arrow: its type (1 to 6; any other: the work part's dimension
//    arrow type), a fill, x, y and its angle in degrees; an older arrow
//    record with the settings' arrowhead length and included angle;
//  - a text block: its lines at an origin (x, y).
// At most ANN_max_blocks line blocks, arc blocks and arrows, ANN_max_texts
// lines and ANN_ASSORT_max_text_blocks text blocks; a piece beyond is
// refused with ANN_ERR_bad_parameter.
//
// Stored: an assorted-part drafting aid (type 25, subtype
// ANN_subtype_assorted_aid) or dimension (type 26, subtype
// DIM_subtype_assorted_part; subtype 15 is the chamfer dimension's here).
// Integer parameter 0 holds the number of text blocks and 1 + i the lines
// of block i; real parameters 2i and 2i + 1 its origin.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int ANN_subtype_assorted_aid = 5;
constexpr int DIM_subtype_assorted_part = 17;
constexpr int ANN_ASSORT_max_text_blocks = 256;
constexpr int ANN_ASSORT_err_invalid_object = 733048;  // one of the objects to add is invalid

// Begins a new annotation of the type and subtype (above one open).
void ANN_ASSORT_begin(int type, int subtype);
// Whether one is being built.
bool ANN_ASSORT_is_open();
// Begins a drafting aid unless one is being built (the numbered routines).
void ANN_ASSORT_begin_if_needed();
void ANN_EF_write_line_to_ef(int k, const double* data);
void ANN_EF_write_arc_to_ef(int k, const double lead[3], const double* pairs);
void ANN_EF_write_arrow_to_ef(int type, int fill, const double position[2], double angle);
void ANN_EF_write_text_to_ef(const std::vector<std::string>& lines, const double origin[2]);
// Stores the annotation being built in the work part and ends it: its tag.
// Raises 1105012 without a work part (the annotation stays
// open), and 0 is never returned.
tag_t ANN_ASSORT_end();
// Drops the annotation being built (the innermost).
void ANN_ASSORT_drop();

// Adds curves (lines and arcs) to an assorted-part annotation: each a line
// or arc record of its own.  Returns 0, or ANN_ASSORT_err_invalid_object
// when one of them is not a live line or arc of the annotation's part
// (nothing added); raises ANN_ERR_not_an_annotation for an annotation that
// is not an assorted-part one.
int ANN_ASSORT_add_assortpart_to_ann(tag_t annotation, int num_objects, const tag_t* objects);
