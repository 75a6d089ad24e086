/* View labels and notes on member views.
 *
 * A view label is a note of the sheet that names a member view with its
 * letter and scale ("SECTION A-A", "DETAIL A" over "SCALE 2:1"); it lies
 * beside the view's border and moves with the view.  Any other drafting
 * note may be attached to a member view and then moves with it too.
 *
 * Failures carry the codes of the drawing range (1405000 up); a null
 * pointer argument gives the code of its position (1105004 for the first).
 * Arrays handed out come from the host's allocator and belong to the
 * caller (ZY_free). */
#ifndef ZY_DRAW_LABEL_H
#define ZY_DRAW_LABEL_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_DRAW_LABEL_TEXT_SIZE 132
#define ZY_DRAW_LABEL_LETTER_SIZE 30

/* The parameters of a view label.  Each text field holds at most one
 * character less than its size and a terminator; a field without one is
 * refused (1405001).
 *   label_type  1 a section view's label, 2 a detail's, 3 any other view's;
 *               the kind whose defaults a label tag of 0 reads
 *   setting_a   1 the letter shown, 2 not
 *   setting_b   1 the view's scale shown, 2 not
 *   setting_c   1 the scale on a line of its own, 2 after the name
 *   setting_d   the scale's form: 1 "2:1", 2 "2/1", 3 "2X", 4 "2"
 *   setting_e   the letter's form: 1 doubled ("A-A") on a section view's
 *               label, single elsewhere; 2 single; 3 doubled; 4 "A - A"
 *   setting_f   0 the label below the view, 1 above it
 *   setting_g   0 to 4, kept
 *   value_1     the letters' size; value_2 the letter's size factor;
 *   value_3     the distance from the view's border; value_4 the scale
 *               text's size factor (each above the number tolerance)
 *   flag_1      the name (text_1) shown
 *   flag_2      a section view's letter doubled while its line's
 *               arrowheads are of the fourth type
 *   flag_3      the scale's prefix (text_2) shown
 *   flag_4      the suffix (text_3) shown
 *   letter      the view's letter */
typedef struct ZY_DRAW_view_label_parms_s {
    int label_type;
    int setting_a;
    int setting_b;
    int setting_c;
    int setting_d;
    int setting_e;
    int setting_f;
    double value_1;
    double value_2;
    double value_3;
    bool flag_1;
    bool flag_2;
    bool flag_3;
    bool flag_4;
    char text_1[ZY_DRAW_LABEL_TEXT_SIZE];
    char text_2[ZY_DRAW_LABEL_TEXT_SIZE];
    char letter[ZY_DRAW_LABEL_LETTER_SIZE];
    int setting_g;
    double value_4;
    char text_3[ZY_DRAW_LABEL_TEXT_SIZE];
} ZY_DRAW_view_label_parms_t, *ZY_DRAW_view_label_parms_p_t;

/* The parameters of a label, or with a label of 0 the defaults of the kind
 * `parms->label_type` names and the next free letter. */
int ZY_DRAW_ask_view_label_parms(zy_tag_t view_label, ZY_DRAW_view_label_parms_t *parms);
/* New parameters of a label (its text composed again), or with 0 the
 * defaults of the record's kind and the next letter. */
int ZY_DRAW_set_view_label_parms(zy_tag_t view_label, ZY_DRAW_view_label_parms_t *parms);
/* The label of a member view; a view that has one keeps it, edited. */
int ZY_DRAW_create_view_label(zy_tag_t view, ZY_DRAW_view_label_parms_t *parms, zy_tag_t *view_label);
int ZY_DRAW_delete_view_label(zy_tag_t view);
/* 0 when the view has no label. */
int ZY_DRAW_ask_view_label(zy_tag_t view, zy_tag_t *view_label);
int ZY_DRAW_ask_view_of_view_label(zy_tag_t view_label, zy_tag_t *view);

/* Notes on views: a note attached to a member view moves with it (a note
 * on no sheet is put on the view's).  Labels are refused (1405080). */
int ZY_DRAW_attach_note_to_view(zy_tag_t note, zy_tag_t view);
int ZY_DRAW_detach_note_from_view(zy_tag_t note);
/* The notes attached to a view, its label among them (ZY_free). */
int ZY_DRAW_ask_view_notes(zy_tag_t view, int *count, zy_tag_t **notes);
/* 0 when the note is attached to no view. */
int ZY_DRAW_ask_view_of_note(zy_tag_t note, zy_tag_t *view);

ZY_END_C

#endif
