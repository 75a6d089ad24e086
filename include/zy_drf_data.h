/* Drafting: an annotation's associativities and arrows, and read access to
 * its pieces as the host lays them out (the data cursor, arc and line
 * segments, the text box, text substrings, bars and frame dividers).
 *
 * Text: the drafting control codes and the layout metric are given in
 * docs/text_tokens.md.  Lines and substrings count from 1; a line number
 * beyond the text gives a count of 0. */
#ifndef ZY_DRF_DATA_H
#define ZY_DRF_DATA_H

#include <stdbool.h>

#include "zy_drf.h"

ZY_BEGIN_C

/* --- Associativities ---------------------------------------------------------
 * One associativity of an annotation: five integers and ten doubles.
 * Of a dimension (one per object it measures):
 *   assoc_object     the object
 *   assoc_values[0]  the host association type: 1 a drawing position, 6 an
 *                    end point, 7 an intersection, 8 an arc centre, 10 a
 *                    point on an arc, 11 passed through
 *   assoc_values[1]  its modifier (ends: 0 the first, 2 or 100 the last; points
 *                    on an arc: the percentage)
 *   assoc_values[2]  the view the object is seen in (0: the annotation's)
 *   assoc_values[3]  the second object of an intersection
 *   assoc_reals[0,1] the drawing position, or the intersection's pick point
 *   assoc_reals[2]   0; [3..9] unused (0)
 * Of a note, label, ID or GD&T symbol (one per leader):
 *   assoc_object     the object the leader's end follows (0: none)
 *   assoc_values[0]  how it follows: 0 fixed, 1 a curve, 2 a point, 3 an
 *                    annotation
 *   assoc_values[2]  the view; [1], [3] unused
 *   assoc_reals[0..2] the leader's end; [3..5] its offset from a followed
 *                    annotation's origin; [6] where on a followed curve (a
 *                    fraction of its range); [7..9] unused
 * ZY_DRF_init_associativity_data gives a fresh record: all 0 but
 * assoc_values[0], 1. */
typedef struct ZY_DRF_associativity_data_s {
    int assoc_object;
    int assoc_values[4];
    double assoc_reals[10];
} ZY_DRF_associativity_data_t, ZY_DRF_associativity_data_s;

/* The annotation's associativities: a new array (ZY_free), NULL for none. */
int ZY_DRF_ask_associativity_data(zy_tag_t annotation, int *num_assoc, ZY_DRF_associativity_data_s **assoc_data);
/* Re-points the annotation and brings it up to date (an update runs).  A
 * dimension keeps its number of associativities (1175001 otherwise).
 * 1105005 a negative count, 1105006 a NULL array; an object, view or
 * second object that names nothing gives the host's code for the tag.
 * Everything is checked before anything changes. */
int ZY_DRF_set_associativity_data(zy_tag_t annotation, int num_assoc, ZY_DRF_associativity_data_s *assoc_data);
int ZY_DRF_init_associativity_data(ZY_DRF_associativity_data_s *assoc_data);

/* --- Arrows --------------------------------------------------------------------
 * object->object_tag names the annotation, object->object2_tag the arrow
 * (from 1).  Results: 0; 1 no annotation (object_tag 0, or a NULL record);
 * 2 neither a drafting object nor a dimension; 3 no arrows (or a leader
 * that is not a leader); 4 an arrow number below 1 or above the count; 5 an
 * included angle of pi (a flat arrowhead: its record's height stands).  Angles in radians; the origin in
 * the annotation's plane.  Labels and GD&T symbols with newer leaders give
 * each leader's arrowhead (the current level); other annotations their
 * arrow records.  A NULL output gives its position's code. */
int ZY_DRF_ask_arrow_data(ZY_DRF_object_s *object, int *arrow_type, int *arrow_fill, double origin[2], double *angle,
                          double *included_angle, double *height, double *length);

/* One arrow as ZY_DRF__ask_arrow_info gives it (origin z: the annotation
 * origin's). */
typedef struct ZY_DRF_arrow_info_s {
    int sequence;
    int arrow_type;  /* 6: the arrow could not be read */
    int arrow_fill;
    double origin[3];
    double angle;
    double included_angle;
    double height;
    double length;
} ZY_DRF_arrow_info_t, ZY_DRF_arrow_info_s;
/* A new array of num_arrows records (ZY_free); the result is the status of
 * the last arrow read. */
int ZY_DRF__ask_arrow_info(zy_tag_t annotation, int num_arrows, ZY_DRF_arrow_info_s **arrows);

/* --- The data cursor ------------------------------------------------------------
 * ZY_DRF_ask_ann_data walks the pieces of one annotation: its lines, then
 * its arcs, its text, its arrows (those that search_mask[0..3] ask for,
 * non-zero).  Set *cycle_flag to 0 to start; each call gives the next piece
 * and sets *cycle_flag to 1, or to 0 when there is none left (the other
 * outputs then unwritten).  Pass ann_data back unchanged to go on.
 *   annotation      the annotation (read)
 *   ann_data[10]    0 the annotation; 1 the piece's kind (1 line, 2 arc,
 *                   3 text, 4 arrow); 2 its place in the walk (from 1);
 *                   3 the line number (lines; else 0), the start of the
 *                   line sub-array that ZY_DRF_ask_ann_line_seg_ends reads;
 *                   4 the piece's number of its kind (line, arc, arrow;
 *                   1 for the text: the text part); 5 its segment count
 *                   (text: its lines); 6 to 9 0
 *   ann_data_type   the kind, as element 1
 *   ann_data_form   the annotation's subtype
 *   num_segments    the segment count, as element 5
 *   ann_origin      a line's start, an arc's centre, the text box's
 *                   upper-left corner, an arrow's origin (plane x, y)
 *   radius_angle    an arc's radius, or the value of a dimension's text;
 *                   else 0
 * A NULL argument or an annotation that is gone: the host's code. */
int ZY_DRF_ask_ann_data(zy_tag_t *annotation, int search_mask[4], int *cycle_flag, int ann_data[10],
                        int *ann_data_type, int *ann_data_form, int *num_segments, double ann_origin[2],
                        double *radius_angle);
/* Start and end angle (radians) of segment *segment of the arc piece. */
int ZY_DRF_ask_ann_arc_seg_angles(int *segment, int ann_data[10], double angles[2]);
/* The ends of segment *segment of the line piece: ZY_DRF_LINE_SEG_DOUBLES
 * doubles (start x, y, z, end x, y, z). */
#define ZY_DRF_LINE_SEG_DOUBLES 6
int ZY_DRF_ask_ann_line_seg_ends(int *segment, int ann_data[10], double end_points[ZY_DRF_LINE_SEG_DOUBLES]);

/* The box of the annotation's text (plane coordinates): its upper-left
 * corner, height and length.  1175005 a null tag, 1105004 another kind of
 * object.  Not at the earliest level. */
int ZY_DRF_ask_annotation_text_box(zy_tag_t annotation, double upper_left[3], double *height, double *length);

/* --- Text substrings, bars and dividers ---------------------------------------
 * Of text line *line of the text piece that ann_data describes (element 0
 * the annotation, element 4 the part).  1105005 for an annotation that is
 * gone or no annotation. */
int ZY_DRF_count_text_substring(int *line, int ann_data[10], int *count);
/* Substring *index: its type (0 characters, 1 a bold span, 2 an italic
 * span, 3 a code or symbol), the number of bytes copied, its text (at most
 * ZY_DRF_MAX_SUBSTRING bytes, cut at a whole character, and a terminator:
 * a buffer of ZY_DRF_MAX_SUBSTRING + 1), its position and six values:
 * height, length, size factor, gap factor, slant, angle (zeros for the
 * stacking codes).  Returns 0; the observer's status (0: nothing written)
 * when there is no such substring; -2 when the text cannot be converted.
 * Earlier levels: -2 for a line the older syntax refuses (the previous
 * level: 4). */
#define ZY_DRF_MAX_SUBSTRING 132
int ZY_DRF_get_text_substring(int *line, int ann_data[10], int *index, int *substring_type, int *length,
                              char text[ZY_DRF_MAX_SUBSTRING + 1], double origin[2], double params[6]);
/* Bars of the line (underlines, then overlines, then fraction lines), at
 * most ZY_DRF_MAX_BARS: type (1 underline, 2 overline, 3 fraction line),
 * first and last character (counted from 1 in the line as written), start
 * and end point (x, y). */
#define ZY_DRF_MAX_BARS 64
int ZY_DRF_get_text_bars(int *line, int ann_data[10], int *num_bars, int bar_types[ZY_DRF_MAX_BARS],
                         int char_indices[2 * ZY_DRF_MAX_BARS], double bar_points[4 * ZY_DRF_MAX_BARS]);
/* Divider *divider of the line (from 1): a frame's own sides first, then
 * its compartment and part dividers.  0, or 2 when there is none. */
int ZY_DRF_get_symbol_divider(int *line, int ann_data[10], int *divider, double start[2], double end[2]);

/* Loads the annotation's drafting settings into the host's current
 * drafting state (the draft-common record).  0; 1 for an object that is
 * neither a dimension nor a drafting object; a NULL pointer or a tag that
 * names nothing: the host's code. */
int ZY_DRF_set_draft_common(zy_tag_t *annotation);

ZY_END_C

#endif
