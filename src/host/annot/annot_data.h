// What the annotation layer tells of an annotation's pieces: re-pointing its
// associativities, its arrows (the older arrow records, or its newer
// leaders' arrowheads), the data cursor over its pieces, its arc and line
// segments, and the older drafting routines' views of its data with the
// host's drafting commons they load.
#pragma once
#include <vector>

#include "host/annot/annot.h"

// --- Associativities -----------------------------------------------------------------
// The records of a dimension mirror its associations: word 0 the object,
// 1 the host association type (ANN_ASSOC_*), 2 its modifier, 3 the view,
// 4 the second object; reals 0, 1 the drawing position (or pick point),
// 2 its third double.  Other annotations keep their own meanings
// (text_aid.h), of which re-pointing changes only the object.
//
// Re-points the annotation: every object (word 0; 0 for none) must be
// alive and of the annotation's part and, for a dimension, every view and
// second object alive, else the host's code for the tag and nothing
// changes.  Then the records replace the old
// (as lasting references), the associations follow (a dimension's from the
// records, another's objects only), what the annotation follows is renewed
// and the annotation is logged for the next update's annotation stage.
void ANN_set_associativities(tag_t annotation, const std::vector<ANNOT_associativity_s>& records);
// The records a dimension's associations give.
ANNOT_associativity_s ANN_associativity_of(const ANN_ASSOC_object_s& association);

// --- Arrows -------------------------------------------------------------------------------
// The older arrow records: an annotation's own (Annotation::arrows), else
// those its shape gives: for a dimension one per arrowhead record of its
// line and arc blocks, for a text aid one per polyline leader (at its last
// point, pointing back along its last segment).  ints: 0 type (the part's
// arrow type setting), 1 sequence (1 to n), 3 fill (1 filled, 2 open);
// reals: 0, 1 origin (annotation plane), 2 angle (radians), 4 included
// angle (radians), 5 height.
int ANN_ARROW_ask_num_arrows(tag_t annotation);
void ANN_ARROW_ask_arrow_data(tag_t annotation, int arrow, int ints[4], double reals[6]);
void ANN_ARROW_ask_type_and_sequence(tag_t annotation, int arrow, int* type, int* sequence);
// Whether the arrows are read from newer leaders (labels and GD&T symbols
// with newer leaders; ID symbols keep arrow records).
bool ANN_ARROW_has_new_leaders(tag_t annotation);

// A newer leader's arrowhead: its kind (arrowhead and fill together:
// 1 filled arrow, 2 open arrow, 3 closed arrow, 4 dot, 5 none), the length
// before the included angle, the included angle in degrees and the size
// after it (the size of a dot).
struct ANN_arrowhead_s {
    int kind;
    double length;
    double included_angle;
    double size;
};
void ANN_LEADER_ask_arrowhead(tag_t annotation, int leader, ANN_arrowhead_s* out);
// Whether the leader object `leader` (0-based) is a leader (polyline) and
// whether its last segment is a straight line.
bool ANN_LEADER_is_leader(tag_t annotation, int leader);
bool ANN_LEADER_last_segment_is_line(tag_t annotation, int leader);
// The leader's points from index `from` (negative: from the end), absolute.
std::vector<std::array<double, 3>> ANN_LEADER_ask_points(tag_t annotation, int leader, int from);
// Arrowhead kind to the older arrow type and a fill status (1 filled).
void ANN_GBL_map_arrow_type_to_db(int kind, int* type, int* fill_status);

// --- Block counts and ID symbols ---------------------------------------------------------
// The number of blocks of one kind: 1 line records, 2 arc records, 3 text
// blocks (text_layout.h), 4 arrows (ANN_ARROW_ask_num_arrows); 0 for
// another kind.
int es2682(tag_t annotation, int kind);
// An ID symbol's type (1 to 11) and size (its settings' ID symbol size);
// raise ANN_ERR_not_an_annotation for any other object.
int ANN_IDSYM_ask_type(tag_t id_symbol);
double ANN_IDSYM_ask_size(tag_t id_symbol);

// --- The data cursor ---------------------------------------------------------------------
// The pieces of an annotation, in order: its line records, its arc
// records, its text (one piece when it has texts) and its arrows.
constexpr int ANN_piece_line = 1;
constexpr int ANN_piece_arc = 2;
constexpr int ANN_piece_text = 3;
constexpr int ANN_piece_arrow = 4;
constexpr int ANN_data_length = 10;
// DRF_ask_ann_data: see zy_drf_data.h for the arguments.
void DRF_ask_ann_data(tag_t* annotation, const int search_mask[4], int* cycle, int data[10], int* data_type,
                      int* data_form, int* num_segments, double origin[2], double* value);
// The angles of segment `segment` (1-based) of arc record `arc` (radians).
void ANN_ARC_ask_angles_of_segment(tag_t annotation, int arc, int segment, double* start, double* end);
// The ends of segment `segment` of the line record line[0] (six doubles:
// start x, y, z, end x, y, z); `step` 1.
constexpr int ANN_line_segment_doubles = 6;
void du111(const int data[], const int line[], const int* segment, const int* step, double ends[6]);

// --- The older drafting routines' views -------------------------------------------------
// The legacy data of an annotation: its integer and real parameters as the
// older routines address them (ANN_legacy_ints and ANN_legacy_reals
// values, zeros past its own; real 0 the arrowhead length, the part's
// setting when the annotation keeps none).
constexpr int ANN_legacy_ints = 32;
constexpr int ANN_legacy_reals = 32;
// The database address of an annotation: its tag, type and subtype.
void du100(tag_t annotation, int address[3]);
void du170(const int address[3], int ints[ANN_legacy_ints], double reals[ANN_legacy_reals]);  // dimensions
void du171(const int address[3], int ints[ANN_legacy_ints], double reals[ANN_legacy_reals]);  // drafting objects
// The annotation's colour, font and width into three words.
void du172(const int address[3], int* words);
void du173(const int address[3], int* words);
// Block type (`kind` 8: the text block: 3 with texts, else 1) and three
// words: the entity type, the subtype and the number of text lines.
void du180(const int address[3], int kind, int* block_type, int words[3]);
// A bit field of a packed word.
int mbtex(int word, int bit, int width);
// The justification of the annotation's text (1 left, 2 centre, 3 right):
// the part's setting, left by default.
int ANN_TEXT_ask_just(tag_t annotation, int part);

// The host's current drafting state that these routines load.
struct ANN_drafting_commons {
    int dmcdft[32];
    int dimspc[128];
    double view_scale;
    int vertical_text_just;
};
ANN_drafting_commons* ANN_ask_drafting_commons();
void MDPCOM_set_VWSCAL(double scale);
void ANN_GBL_set_vertical_text_just(int just);
