// The annotation layer's text aids: notes (25/1), labels (25/2), ID symbols
// (25/3) and GD&T symbols (25/4), made from the host's creation records
// by their factories, and the leaders that follow their objects.
//
// A text aid is an annotation (annot.h) with its texts, its origin in
// absolute coordinates and newer leaders: leader i is a polyline from the
// text origin through its intermediate points to its attach point, with
//   associations[i]     the object and view it attaches to (lasting
//                       references; type ANN_ASSOC_drawing_position and the
//                       point's x, y for a leader on no object), and
//   associativities[i]  how the attach point follows the object (word 1,
//                       ANN_follow_*; reals 0..2 the point, 3..5 its offset
//                       from an annotation's origin, 6 the curve parameter
//                       as a fraction of the curve's range).
// ANN_leader_follow re-places an attach point from its object.
//
// Integer parameters: ANN_int_gdt_leader_type (GD&T symbols: the leader
// type), ANN_int_leader_count, then one leader type per leader; and at
// ANN_TXT_int_* below what each kind keeps besides.
#pragma once
#include <array>
#include <vector>

#include "host/annot/annot.h"

struct TEXT_s;

constexpr int ANN_subtype_note = 1;
// Weld symbols (host/annot/weld_symbol.h): labels of a class of their own.
constexpr int ANN_subtype_weld_symbol = 22;

// Codes of the factories.
constexpr int ANN_ERR_bad_parameter = 1175001;  // "There is an invalid input parameter."
constexpr int ANN_ERR_bad_object = 1175008;     // a leader's object is gone or of another part
constexpr int ANN_ERR_no_origin = 1175031;
constexpr int ANN_ERR_no_text = 1175032;
constexpr int ANN_ERR_too_much_text = 1175034;  // more lines than an annotation holds (ANN_max_texts)
constexpr int ANN_ERR_bad_id_symbol_type = 1175039;
constexpr int ANN_ERR_null_point = 1105007;     // a leader entry without its points

constexpr int ANN_max_gdt_leaders = 7;
constexpr int ANN_max_leader_inter_points = 7;

// Integer parameters of text aids besides the leader words.
constexpr int ANN_TXT_int_note_option = 0;      // notes: the creation option
constexpr int ANN_TXT_int_id_type = 0;          // ID symbols: the symbol type (1 to 11)
constexpr int ANN_TXT_int_id_leader_mode = 1;
constexpr int ANN_TXT_int_id_attach_type = 2;
constexpr int ANN_TXT_int_gdt_leader_mode = 0;  // GD&T symbols: the leader mode
constexpr int ANN_TXT_int_gdt_location = 1;     // the leader location
constexpr int ANN_TXT_int_gdt_attach_kind = 2;  // the attachment kind (0 to 5)
constexpr int ANN_TXT_int_gdt_frame_corner = 3; // the frame template's corner (0: none set)
constexpr int ANN_TXT_int_text_above = 4;       // labels: text above the leader
constexpr int ANN_TXT_int_count = 8;            // leader types from ANN_int_first_leader_type

// How an attach point follows its object.
constexpr int ANN_follow_fixed = 0;       // no object, or one without a place to follow
constexpr int ANN_follow_curve = 1;       // a point of a curve or edge, by its fraction of the range
constexpr int ANN_follow_point = 2;       // a point object
constexpr int ANN_follow_annotation = 3;  // an offset from an annotation's origin

// One leader slot of a creation record.
struct ANN_leader_slot_s {
    int no_object;  // 1: the leader attaches to nothing
    tag_t object;
    tag_t view;
    double point[3];
    double cleared;
    int num_points;  // intermediate points, as given (the first 7 are kept)
    double points[ANN_max_leader_inter_points][3];
};

// The frame template of a GD&T symbol.
struct ANN_TMP_data_s {
    int frame_corner;  // 0 none, 1 to 4
};
void ANN_TMP_set_frame_corner(ANN_TMP_data_s* tmp, int corner);

struct ANN_LABEL_data_s {
    TEXT_s** text;  // owned by the record
    int num_text;
    double origin[3];
    int num_leaders;
    ANN_leader_slot_s leaders[1];
    int text_above_leader;
};
struct ANN_GDT_data_s {
    TEXT_s** text;  // owned by the record
    int num_text;
    double origin[3];
    int num_leaders;
    ANN_leader_slot_s leaders[ANN_max_gdt_leaders];
    int leader_mode;      // -1, 0, 4, 5, 6, 7
    int leader_location;  // 0 or 1
    int attach_kind;      // 0 to 5
    ANN_TMP_data_s frame;
};
void ANN_LABEL_init_creation_defaults(ANN_LABEL_data_s* data);
void ANN_GDT_init_creation_defaults(ANN_GDT_data_s* data);
// Release the texts and the text array (the record itself is the caller's).
void ANN_LABEL_free_data(ANN_LABEL_data_s* data);
void ANN_GDT_free_data(ANN_GDT_data_s* data);

namespace TRX {
namespace Annot {
// Make the annotation of the record in the work part; `status` 0, or the
// code of a record the layer refuses (nothing made, null returned).
struct LabelObjectFactory {
    static ANNOT::Annotation* FromLabelData(const ANN_LABEL_data_s* data, int* status);
};
// The label's making for an annotation of another class (its type,
// subtype, texts and origin set by the caller): the one leader of the slot
// added, the checks of a label's made, and the copy of `shape`'s class made
// in the work part.
struct LabelLikeFactory {
    static ANNOT::Annotation* FromShape(ANNOT::Annotation& shape, const ANN_leader_slot_s& leader, int* status);
};
struct GdtSymbolFactory {
    static ANNOT::Annotation* FromGdtData(const ANN_GDT_data_s* data, int* status);
};
}  // namespace Annot
}  // namespace TRX

// An ID symbol of `id_symbol_type` (1 to 11, else ANN_ERR_bad_id_symbol_type)
// with an upper and a lower text; leader mode 2 gives it a leader, to the
// association's object (attach type 1) or to the leader point.  0 or a code.
int ANN_CREATE_id_symbol(int id_symbol_type, int leader_type, const TEXT_s* upper, const TEXT_s* lower,
                         const double origin[3], int leader_mode, int leader_attach_type,
                         const ANN_ASSOC_object_s* object, const double leader_point[3], tag_t* id_symbol);
// A note of the texts at the origin.  0 or a code.
int DRF_create_note(int num_lines, TEXT_s* const* texts, const double origin[3], int option, tag_t* note);

int ANN_LABEL_ask_text_above_leader(tag_t label);

// A point given on the drawing (x, y in the part's units) as the model
// point the view shows there.
void MAP_drawing_part_units_point_to_view(const double point[3], tag_t drawing, tag_t view, double out[3]);
// The drawing a view lies on (a member view's, a sheet view's); 0 for none.
tag_t ANN_ask_drawing_of_view(tag_t view);

// Re-places the attach point of leader `leader` (0-based) of a text aid
// from its object as it is now: a curve or edge at the same fraction of its
// range, a point object at its coordinates, an annotation at the same offset
// from its origin.  False (nothing changed) for a fixed leader, an object
// that is gone, or a leader the annotation lacks.
bool ANN_leader_follow(tag_t annotation, int leader);

// How an attach point at `point` follows `object` seen in `view` (word 1
// ANN_follow_*, word 3 the view; reals as above), from the object as it is
// now.
ANNOT_associativity_s ANN_LEADER_follow_record(tag_t object, tag_t view, const double point[3]);
// After a maker made an annotation with newer leaders: each associativity's
// object kept as a lasting reference, and each leader that follows its
// object made dependent on it and placed on it at once.
void ANN_LEADER_attach_made(tag_t made);
// Every following leader re-placed from its object; false when one of those
// objects is gone.
bool ANN_LEADER_follow_all(tag_t annotation);

// Host inquiries the GD&T attachment analysis uses.
bool CONSTRAINT_is_linear(tag_t object);
// The foot of `point` on the line through s and e.
void h430(const double s[3], const double e[3], const double point[3], double foot[3]);
// Whether a dimension measures a circle (radius, diameter, hole, folded radius).
bool DIM_CIRC_is_circular_dimension(tag_t dimension);

// --- ID symbol shapes --------------------------------------------------------
// The border of an ID symbol of type 1 to 11 about a centre, r half the
// size, turned by `angle` (radians) about the centre; lines are (start x,
// y, end x, y), arcs (centre x, y, radius, start, end angle), angles in
// [0, 2 pi) (a whole circle: start and end equal):
//    1 circle (radius r)             2 circle divided by a line through the centre
//    3 square (side 2r)              4 square divided likewise
//    5 hexagon (corners at r, the first at angle 0)    6 hexagon divided likewise
//    7 triangle, apex up (corners at r: 90, 210, 330 degrees)
//    8 triangle, apex down (270, 30, 150 degrees)
//    9 datum: the square and a triangle under it (base r wide on the square's
//      lower side, apex r sqrt(3)/2 below it)
//   10 rounded box: height 2r, half-circles of radius r at both ends, the
//      straight sides as long as the text box and the margin on both sides
//      need beyond the half-circles (0 at least)
//   11 flag: (-r, r), (r/2, r), (r, 0), (r/2, -r), (-r, -r)
// Other types give nothing.
struct ANN_IDSYM_shape_s {
    std::vector<std::array<double, 4>> lines;
    std::vector<std::array<double, 5>> arcs;
    double centre[3] = {0, 0, 0};  // (ANN_IDSYM_ask_shape) the border's centre
    bool has_apex = false;         // a datum's: its triangle's apex, where its leader leaves
    double apex[2] = {0, 0};
};
void ANN_IDSYM_ask_arc_and_line_data(tag_t id_symbol, int type, double size, const double centre[3], double angle,
                                     double margin, ANN_IDSYM_shape_s* out);
// The border of an ID symbol by its type, size and own settings (angle,
// margin, text box position), its origin given as `origin` (absolute for
// the interface's inquiry, the symbol's plane for the sheet): the border
// about the text box's centre, that centre turned about the origin by the
// angle.
void ANN_IDSYM_ask_shape(tag_t id_symbol, const double origin[3], ANN_IDSYM_shape_s* out);
// The centre of an annotation's text box when its origin lies at the box's
// position `position` (1 to 9: the corners and middles from the upper left
// by rows; 0 and others: the box is centred on the origin).
void ANN_TEXT_ask_center_of_box(tag_t annotation, int position, const double origin[3], double centre[3]);
// Turns `point` about `origin` by the angle of cosine c and sine s (x, y).
void h271(double point[3], const double origin[3], double c, double s);
