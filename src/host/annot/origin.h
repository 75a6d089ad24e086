// Annotation origins: where an annotation is placed, and how that place is
// associated with other objects so that the annotation follows them.
//
// The association (Annotation::origin_assoc, annot.h) is stored with the
// annotation (payload version 7), its objects as lasting references.  Host
// origin types:
//   1 a point on geometry: a point object's coordinates, or a curve's
//     point at a fraction of its range (offset[0]), taken where the origin
//     lies when it is set;
//   2 related to a view: the annotation moves with the member view on its
//     sheet (the drafting service carries it, DMV__carry_notes);
//   3, 4 aligned with another annotation's text: 3 its x kept equal to the
//     other's origin x (a vertical alignment), 4 its y (a horizontal one);
//     the host's alignment position is kept as given;
//   5 the host's own, never made here;
//   6 associated to a point object: its coordinates;
//   7 aligned at an offset: the other annotation's origin plus the two
//     offsets in x and y.
// With a view that is a member view, geometry and point associations
// place the origin where the view shows the point on its sheet.
// The annotation follows at the update's annotation stage: the annotation
// layer's index lists it under the association's objects (annot_assoc.h),
// and its re-measure first re-places the origin (ANN_ORIGIN_follow); an
// object that is gone is a lost dependency (the annotation is retained).
#pragma once
#include "host/annot/annot.h"

constexpr int ANN_ORIGIN_none = 0;
constexpr int ANN_ORIGIN_geometry_point = 1;
constexpr int ANN_ORIGIN_view = 2;
constexpr int ANN_ORIGIN_text_vertical = 3;
constexpr int ANN_ORIGIN_text_horizontal = 4;
constexpr int ANN_ORIGIN_host_own = 5;
constexpr int ANN_ORIGIN_point = 6;
constexpr int ANN_ORIGIN_offset = 7;

// The association with its objects resolved (0 for a gone one).
struct ANN_ORIGIN_data_s {
    int type;
    tag_t object;
    tag_t view;
    int position;
    double offset[2];
};
void ANN_ORIGIN_ask_associative_origin_data(tag_t annotation, ANN_ORIGIN_data_s* data);
bool ANN_ORIGIN_is_associative(tag_t annotation);

// The operations that set an association (each raises ERROR_bad_argument_code
// for an object of the wrong kind, an annotation aligned with itself or
// through others with itself, and values that are not finite; nothing
// changes then).  `follow` places the origin at once.
void ANN_ORIGIN_drop_association(tag_t annotation);
void ANN_ORIGIN_relate_to_geometry_point(tag_t annotation, tag_t object, tag_t view);
void ANN_ORIGIN_align_with_text(tag_t annotation, tag_t other, int position, int direction, bool follow);
void ANN_ORIGIN_associate_to_point(tag_t annotation, tag_t point, tag_t view, bool follow);
void ANN_ORIGIN_align_at_an_offset(tag_t annotation, tag_t other, int position, double offset_1, double offset_2,
                                   bool follow);
// Records the relation to a view (the drafting service's
// ANN_ORIGIN_relate_to_view calls it).
void ANN_ORIGIN__record_view(tag_t annotation, tag_t view);

// Moves an annotation's origin: a drafting object's shape (line and arc
// blocks, leaders but for their followed ends) moves with it; a dimension
// is laid out again by its re-measure.  Noted for undo.
void ANN_ORIGIN_move(tag_t annotation, const double origin[3]);
// Re-places the origin from its association; false when its object is
// gone.  True without an association.
bool ANN_ORIGIN_follow(tag_t annotation);

// Transfers an annotation onto a drawing: its origin re-placed where the
// member view `view` shows it (a sheet view: where it is), the annotation
// put on the drawing's sheet and related to the view (it moves with it).
void ANN_transfer_annotation_to_drawing(tag_t annotation, tag_t view, tag_t drawing, bool flag);
