// View labels and notes tied to member views.
//
// A view label is a note (entity type 25, subtype 1, made by the text
// aids' factory) on the sheet of its view, tied to the view by a
// dependency of the annotation layer (ANNOT_add_dependency), that carries
// its parameters and letter with it (an extra of the note).  Its text is
// composed from them and from the view's scale ("SECTION A-A", "DETAIL A",
// "SCALE 2:1"), and it lies beside the view's border: below it, or above,
// `value_3` away.  The defaults of new labels, one set per label kind, and
// the next view letter are settings of the part.
//
// Any other note may be tied to a member view the same way (a note
// related to a view).  A view that moves on its sheet carries its related
// notes and its label with it; a view that goes leaves them, retained as
// the annotation layer retains what followed a deleted object.
// docs/host/drafting.md, "View labels and notes on views", gives the
// meanings of the parameters.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int DRAW_ERR_not_view_label = 1405102;
constexpr int DRAW_label_text_size = 133;  // host text fields: 132 characters and a terminator

// The parameters of a view label in the host's order.
struct VIEW_LABEL_prefs_s {
    double values[3];   // value_1 to value_3
    int ints[6];        // label type, then settings a, b, d, c, e
    bool flags[3];      // flag_1, flag_2, flag_4
    char text1[DRAW_label_text_size];
    char text2[DRAW_label_text_size];
    int setting_g;
    int setting_f;
    double value_4;
    bool flag_3;
    char text3[DRAW_label_text_size];
};
// Label kinds (the record's label type).
constexpr int DMV_label_section = 1;
constexpr int DMV_label_detail = 2;
constexpr int DMV_label_view = 3;

// The defaults of new labels of `kind` (1 to 3), and their replacement
// (the kind the record's own); DRAW_ERR_bad_parameter for another kind.
void DMV_view_label_ask_view_parms(int kind, VIEW_LABEL_prefs_s* out);
void DMV_view_label_set_view_parms(const VIEW_LABEL_prefs_s& prefs);
// The next view letter: the part's letter setting, or when a label of the
// part uses it already the first free letter after it (A to Z, then AA,
// AB ...).  Setting it keeps at most 132 characters.
std::string DMV_view_label_ask_next_view_letter();
void DMV_view_label_set_view_letter_parm(const std::string& letter);

// The label of a member view (0: none), the view of a label, and whether a
// note is a view label.
tag_t DMV_ask_view_label_of_view(tag_t view);
tag_t DMV_ask_label_view(tag_t label);
bool DMV_is_view_label(tag_t note);
// The parameters and letter of the label of `view`; false when the view
// has none.
bool DMV_view_label_ask_label_parms(tag_t view, VIEW_LABEL_prefs_s* out, std::string* letter);
// A label for `view` from the parameters, with the next view letter.
void DMV_view_label_add_label_from_parms(tag_t view, const VIEW_LABEL_prefs_s& prefs, int);
// New parameters and letter for the label of `view` (its text composed
// again).
void DMV_view_label_edit_parms(tag_t view, const VIEW_LABEL_prefs_s& prefs, const std::string& letter);
void DMV_delete_view_label(tag_t view);
// The label's flag_1 and flag_2.
void DMV_view_label_ask_label_flags(tag_t label, bool flags[2]);
// Composes the label of a section view again after its line's arrows
// changed: with `force` and `dash` the letter is doubled with a dash while
// the line's arrowheads are of the fourth type.
void DMV_view_label_edit_label_force_dash(tag_t view, bool force, bool dash);

// --- Notes related to views -------------------------------------------------------

// The member view a note is related to (0: none).
tag_t ANN_NOTE_ask_assoc_view(tag_t note);
// Whether the drafting service ties the note to a view in a way of its own
// (a view label).
bool DMV_is_note_associated(tag_t note);
// Whether a section line holds the note as its label (a section line of
// this host has none: its letter shows in its view's label).
bool SX_line_is_note_associated(tag_t note);
// Relates a note to a member view (a note on no sheet is put on the view's
// sheet), or undoes that.
void ANN_ORIGIN_relate_to_view(tag_t note, tag_t view);
void ANN_NOTE_detach_from_view(tag_t note);
// The notes related to a member view (its label among them), in tag order.
std::vector<tag_t> DMV_ask_view_notes(tag_t view);
// The view that holds a note (the sheet or view it lies in; 0: none).
tag_t rm424(tag_t note);

// Inside the drafting service: a view moved on its sheet by (dx, dy)
// carries its notes; after an update each label is placed beside its
// view's border again.
void DMV__carry_notes(tag_t view, double dx, double dy);
void DMV__place_label(tag_t view);
