// Dimensions of the annotation layer (entity type 26): one factory per
// kind, each measuring its objects in the frame of the view it is seen in
// (the view's rows; model units whatever the view's scale), laying out its
// lines, arcs and arrows and following its objects (annot_assoc.h).
//
// A factory checks everything before it makes anything: a failing factory
// creates nothing and reports its code through its out-parameter.
//
// The measured value is kept at DIM_real_value of the real parameters; the
// main text is that value formatted with the part's decimal places (angles
// in degrees) unless the caller gave one, which then stays as given.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/text/text.h"

// Subtypes of dimensions.
constexpr int DIM_subtype_horizontal = 1;
constexpr int DIM_subtype_vertical = 2;
constexpr int DIM_subtype_parallel = 3;
constexpr int DIM_subtype_cylindrical = 4;
constexpr int DIM_subtype_perpendicular = 5;
constexpr int DIM_subtype_angular_minor = 6;
constexpr int DIM_subtype_angular_major = 7;
constexpr int DIM_subtype_arclength = 8;
constexpr int DIM_subtype_radius = 9;
constexpr int DIM_subtype_diameter = 10;
constexpr int DIM_subtype_hole = 11;
constexpr int DIM_subtype_concentric = 12;
constexpr int DIM_subtype_horizontal_ordinate = 13;  // ordinate_dimension.h
constexpr int DIM_subtype_vertical_ordinate = 14;
constexpr int DIM_subtype_chamfer = 15;
constexpr int DIM_subtype_folded_radius = 16;

// Positions in a dimension's parameters.
constexpr int DIM_int_user_text = 0;      // 1: the main text is the caller's
constexpr int DIM_int_radius_type = 1;    // the radius dimension type it was made with
// Appended text: a dimension's texts are its main text, then its appended
// lines by host position 1 to 4; the counts of positions 1 to 3 are kept
// here (2, 3, 4), position 4 holds the rest (a new dimension's appended
// lines, and every appended line of a dimension of an earlier file).
constexpr int DIM_int_appended_counts = 2;
constexpr int DIM_int_cyl_double = 5;     // cylindrical: 1 the double form (the value is twice the distance)
constexpr int DIM_real_value = 1;         // the measured value (lengths in part units, angles in degrees)
constexpr int DIM_real_fold_angle = 2;    // folded radius: the fold angle as given
constexpr int DIM_real_fold_location = 3; // folded radius: the fold location (three doubles)
constexpr int DIM_real_fold_ratio = 6;    // older folded radius: where the fold lies from the offset centre (0 to 1)
constexpr int DIM_real_fold_radians = 7;  // older folded radius: the fold angle, radians, reduced

// Codes the factories report.
constexpr int DIM_ERR_bad_parameter = 1175001;
constexpr int DIM_ERR_object_invalid = 1175008;  // + 1 first object, + 2 second object
constexpr int DIM_ERR_assoc_type = 1175011;      // + 1, + 2 likewise
constexpr int DIM_ERR_assoc_modifier = 1175014;  // + 1, + 2 likewise
constexpr int DIM_ERR_view = 1175017;
// A dimension's text cannot stand as its settings ask (a line to be broken
// round the text that the text reaches past): the dimension keeps its
// value, its line is drawn whole, and the update reports it.
constexpr int DIM_ERR_text_not_placed = 733050;
constexpr int DIM_ERR_angular_form = 1175020;

// The dimension data record: texts and the folded radius's data.
struct DIM_dim_data_s {
    TEXT_s* main_text;       // empty or null: the formatted value
    int num_appended;
    TEXT_s** appended;       // num_appended texts
    double fold_angle;
    double fold_location[3];
    int radius_type;
};
void DIM_init_dim_data(DIM_dim_data_s* data);
// The annotation data record: the origin (absolute; the text's position).
struct ANN_ann_data_s {
    double origin[3];
};
void ANN_init_ann_data(ANN_ann_data_s* data);
// The part-wide radius dimension type (1).
int ANN_GBL_ask_radius_dim_type();

namespace TRX {
namespace Annot {
// Each factory makes a dimension of its kind in the part of its first
// object (the work part for positions only) and returns it, or null with
// `code` set.  Two-object kinds take both records, one-object kinds the first.
#define ANN_DIMENSION_FACTORY(Name)                                                                       \
    struct Name {                                                                                         \
        static TRX::ANNOT::Annotation* Legacy(const ANN_ASSOC_object_s* object1,                          \
                                              const ANN_ASSOC_object_s* object2, const DIM_dim_data_s& dim, \
                                              const ANN_ann_data_s& ann, int* code);                      \
    };
ANN_DIMENSION_FACTORY(HorizontalDimensionFactory)
ANN_DIMENSION_FACTORY(VerticalDimensionFactory)
ANN_DIMENSION_FACTORY(ParallelDimensionFactory)
ANN_DIMENSION_FACTORY(PerpendicularDimensionFactory)
ANN_DIMENSION_FACTORY(CylinderDimensionFactory)
ANN_DIMENSION_FACTORY(ConcentricCircleDimensionFactory)
ANN_DIMENSION_FACTORY(ArclengthDimensionFactory)
ANN_DIMENSION_FACTORY(RadiusDimensionFactory)
ANN_DIMENSION_FACTORY(DiameterDimensionFactory)
ANN_DIMENSION_FACTORY(HoleDimensionFactory)
ANN_DIMENSION_FACTORY(FoldedRadiusDimensionFactory)
// A chamfer: object1 the chamfer's line, object2 a line it meets at a
// corner (an end of each within the length tolerance).  The legs are the
// chamfer's extent along object2 (the value) and across it; the text by
// the dimension's chamfer form (settings slot 24): 1 "L X A", 2 "A X L",
// 3 "L X L2", 4 "CL" (L, L2 the legs, A the angle to object2 in degrees).
ANN_DIMENSION_FACTORY(ChamferDimensionFactory)
#undef ANN_DIMENSION_FACTORY
}  // namespace Annot
}  // namespace TRX

// The angular dimension: form 1 the minor angle between two lines, 2 the
// major one; status 0 and the new dimension, or a code (DIM_ERR_angular_form
// for another form).
int DIM_ANG_create_dimension(int form, const ANN_ASSOC_object_s* object1, const ANN_ASSOC_object_s* object2,
                             const DIM_dim_data_s& dim, const ANN_ann_data_s& ann, tag_t* dimension);

// Whether `object` can carry leg `leg` (1 or 2) of a dimension of entity
// type `type` (26) and `subtype` seen in `view` (0: any): a live point,
// drafting point or curve for the linear kinds (1 to 4) and the second leg
// of a perpendicular one (5), whose first leg is a line; lines for the
// angular kinds (6, 7); a circle or arc for the circular kinds (8 to 12).
// The numbered routines' form (`_for_zyapi`) also asks the object to lie
// in the work part, where the dimension is made.
bool DIM_is_valid_object(tag_t object, tag_t view, int type, int subtype, int leg);
bool DIM_is_valid_object_for_zyapi(tag_t object, tag_t view, int type, int subtype, int leg);

// Points into a view's frame (its rows) and back to absolute coordinates.
void DIM_rotate_to_view(const double matrix[9], const double in[3], double out[3]);
void DIM_rotate_from_view(const double matrix[9], const double in[3], double out[3]);
// A line block of the computed shape (the next line number, no records),
// and the text box record at `at` in the settings' text colour, font, width.
void DIM_add_line(TRX::ANNOT::Annotation& annotation, int kind, const double from[3], const double to[3]);
ANN_component_data_s DIM_text_record(const double at[3], const ANN_settings& settings);
// The point an association designates (a point, a curve's end, an arc's
// centre or a point along it, a drafting point, an apparent intersection,
// a drawing position), in the frame of the view matrix `matrix`: 0, or
// the code a factory reports for it (DIM_ERR_object_invalid,
// DIM_ERR_assoc_type, DIM_ERR_assoc_modifier; no offset for the object's
// place).  The object must be alive.
int DIM_ask_assoc_point(const ANN_ASSOC_object_s& association, const double matrix[9], double out[3]);
// The view an association is seen in as the factories choose it (its own,
// else a drafting curve's, else the work view; 0 for none), and a view's
// rows (the absolute frame for 0).
tag_t DIM_ask_view_of(const ANN_ASSOC_object_s& association);
void DIM_ask_view_matrix(tag_t view, double matrix[9]);
// A linear value as the dimensions write it: the settings' decimal places
// and the tolerance by their tolerance type (an ordinate's text).
std::string DIM_format_value(double value, const ANN_settings& settings);

// The measured value of a dimension.
double DIM_ask_value(tag_t dimension);

// --- Appended text, forms and the data of particular kinds --------------------
constexpr int DIM_appended_positions = 4;
constexpr int DIM_subtype_ordinate_origin = 18;
using DIM_appended_text_s = std::array<std::vector<std::string>, DIM_appended_positions>;
// The appended lines of each host position (1 to 4 at indices 0 to 3);
// raises ANN_ERR_not_an_annotation for an object that is not a dimension.
DIM_appended_text_s DIM_ask_appended_text(tag_t dimension);
// The number of lines of each position (the same order).
std::array<size_t, DIM_appended_positions> DIM_ask_appended_counts(tag_t dimension);
// Replaces the lines of the positions `given` names (the others keep
// theirs), notes the dimension for undo and logs it for the next update.
// Raises DIM_ERR_bad_parameter when the texts would exceed the layer's
// count (nothing changed).
void DIM_set_appended_text(tag_t dimension, const std::array<bool, DIM_appended_positions>& given,
                           const DIM_appended_text_s& lines);
// Whether the dimension takes appended text (an ordinate origin does not).
bool DIM_accepts_appended_text(tag_t dimension);
// The double form of a cylindrical dimension (0 or 1), and its change
// (noted, logged for the next update, which measures it again).
int DIM_CYL_ask_double_flag(tag_t dimension);
void DIM_CYL_set_double_flag(tag_t dimension, int flag);
// A folded radius: the fold angle as given and the fold's offset (the
// length of the fold line, from the fold location to the centre).
double DIM_FRAD_ask_folded_angle(tag_t dimension);
double DIM_FRAD_ask_folded_offset(tag_t dimension);

// --- Narrow dimensions -----------------------------------------------------------
// A linear dimension (horizontal, vertical, parallel, cylindrical,
// perpendicular) can be narrow: its own settings' narrow display (slot 21,
// 0 not narrow, 1 to 4), text orientation (22), leader angle (real 44,
// degrees from the dimension line) and value (real 45, the leader's
// length; 0: two text heights).  A narrow dimension's text stands off the
// middle of its dimension line on a leader.
struct DIM_NARROW_data_s {
    int display_type;
    int text_orientation;
    double leader_angle;
    double narrow_value;
};
bool DIM_LINEAR_is_linear_dimension(tag_t dimension);
bool DIM_NARROW_is_narrow_dimension(tag_t dimension);
DIM_NARROW_data_s DIM_NARROW_ask_data(tag_t dimension);
// Gives the dimension the data as its own settings (noted for undo).
void DIM_NARROW_set_data(tag_t dimension, const DIM_NARROW_data_s& data);
// The anchor of the first arrowhead of an annotation's lines (the
// annotation's plane), false when it has none.
bool ANN_ARROW_ask_origin(tag_t annotation, double origin[3]);
// Measures and lays the annotation out again now (raises when it cannot).
void ANN_REGEN_regenerate_annotation(tag_t annotation);
// Moves a dimension, from `position` (absolute), so that its first arrow
// lies at `arrow` again (the plane's coordinates), and lays it out.
void DIM_LINEAR_align_dim_to_arrow_pos(tag_t dimension, const double position[3], const double arrow[3]);

// Re-attaches one association of a two-object or one-object dimension to
// `object` (seen in `view`, 0 the association's own): `option` 1 or 2 the
// association, 0 the one whose point lies nearest point1.  It keeps the
// association's kind; an end point takes the end of the new object
// nearest point2 when given.  Measures with the new object first: a code
// (the factories', nothing changed), or 0 with the dimension re-pointed
// (ANN_set_associativities, noted for undo) and laid out again.
int DIM_ASSOC_edit_assoc(tag_t dimension, const double* point1, const double* point2, int option, tag_t object,
                         tag_t view);

// --- The older folded radius ----------------------------------------------------
// A folded radius of the arc `object1` (its centre C, radius r) from the
// offset centre `offset` designates (Q), folded on the line from Q
// through the fold location F (absolute): X is where that line meets the
// circle about C of radius r (of two points the one nearer F; none or
// one: the circle's point in the direction from Q to F), and the fold
// ratio |QF| / |QX| is kept (above 1, or not a number: 0.5).  The fold
// angle (degrees) becomes radians by 0.01745329251994328, reduced against
// pi, a negative result pi / 4.  Returns 0 and the dimension, or a
// factory code.
int DIM_FRAD_create_old(const ANN_ASSOC_object_s& arc, const ANN_ASSOC_object_s& offset, const double fold[3],
                        double fold_angle, const DIM_dim_data_s& dim, const double origin[3], tag_t* dimension);
double DIM_FRAD_ask_fold_ratio(tag_t dimension);
double DIM_FRAD_ask_fold_radians(tag_t dimension);

// --- Chamfer dimensions -------------------------------------------------------------
// A chamfer dimension's data are its own settings' chamfer slots (24 to 27),
// the chamfer symbol's name and real 46.
struct DIM_CHAM_data_s {
    int form;
    int stub_type;
    int leader_type;
    int symbol_type;
    std::string symbol_name;
    double space_factor;
};
// Whether a live object is a chamfer dimension (false for any other).
bool DIM_CHAM_is_chamfer_dimension(tag_t object);
DIM_CHAM_data_s DIM_CHAM_ask_data(tag_t dimension);
// Gives the dimension the data as its own settings (noted for undo) and
// logs it for the next update, which lays its text in the new form.
void DIM_CHAM_set_data(tag_t dimension, const DIM_CHAM_data_s& data);
