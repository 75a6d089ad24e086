// View labels (a note naming a member view, with its letter) and notes
// attached to member views.
#include <cmath>
#include <cstring>
#include <string>

#include "host/annot/text_aid.h"
#include "host/display/view_camera.h"
#include "host/drafting/drafting.h"
#include "host/drafting/view_label.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_draw_internal.h"
#include "zy_draw_label.h"
#include "zy_frame.h"

namespace {

const char* label_file() { return zy::source_name(__FILE__); }

constexpr int kLabelNoteType = 25;
constexpr int kLabelNoteSubtype = 1;
constexpr int kLabelBadParameter = 1405001;

bool label_is_note(tag_t t) {
    if (RM_ask_entity_type(t) != kLabelNoteType) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(t, &type, &subtype);
    return subtype == kLabelNoteSubtype;
}

// ZY_DRAW__check_view_label_arg.
void label_check_label(tag_t label) {
    if (label == 0) ERROR_raise(label_file(), __LINE__, 1405045, "View label tag is null.");
    if (!label_is_note(label))
        ERROR_raise(label_file(), __LINE__, 1405102, "View label tag parameter is not a view label type.");
    if (!DMV_is_view_label(label)) ERROR_raise(label_file(), __LINE__, 1405102, "View label tag is not the label of a view.");
}

bool label_in(int v, int lo, int hi) { return v >= lo && v <= hi; }
// Above the number tolerance (a value that is no number is not).
bool label_positive(double v) { return v > EQ_ask_number_tolerance() && std::isfinite(v); }
template <size_t N>
bool label_terminated(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

// ZY_DRAW__is_valid_view_label_parms: every setting in its range, every
// value above the number tolerance, every text field terminated within
// its size.
bool label_valid(const ZY_DRAW_view_label_parms_t& p) {
    return label_in(p.label_type, 1, 3) && label_in(p.setting_a, 1, 2) && label_in(p.setting_b, 1, 2) &&
           label_in(p.setting_c, 1, 2) && label_in(p.setting_d, 1, 4) && label_in(p.setting_e, 1, 4) &&
           label_in(p.setting_f, 0, 1) && label_in(p.setting_g, 0, 4) && label_positive(p.value_1) &&
           label_positive(p.value_2) && label_positive(p.value_3) && label_positive(p.value_4) &&
           label_terminated(p.text_1) && label_terminated(p.text_2) && label_terminated(p.text_3) &&
           label_terminated(p.letter);
}

// The record into the host's (the letter apart), and back.
template <size_t N, size_t M>
void label_copy(char (&to)[N], const char (&from)[M]) {
    const size_t n = std::min(strnlen(from, M), N - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}
void label_to_host(const ZY_DRAW_view_label_parms_t& p, VIEW_LABEL_prefs_s* h, std::string* letter) {
    *h = VIEW_LABEL_prefs_s{};
    h->values[0] = p.value_1;
    h->values[1] = p.value_2;
    h->values[2] = p.value_3;
    const int ints[6] = {p.label_type, p.setting_a, p.setting_b, p.setting_d, p.setting_c, p.setting_e};
    std::copy(ints, ints + 6, h->ints);
    h->flags[0] = p.flag_1;
    h->flags[1] = p.flag_2;
    h->flags[2] = p.flag_4;
    label_copy(h->text1, p.text_1);
    label_copy(h->text2, p.text_2);
    h->setting_g = p.setting_g;
    h->setting_f = p.setting_f;
    h->value_4 = p.value_4;
    h->flag_3 = p.flag_3;
    label_copy(h->text3, p.text_3);
    *letter = std::string(p.letter, strnlen(p.letter, sizeof p.letter));
}
void label_from_host(const VIEW_LABEL_prefs_s& h, const std::string& letter, ZY_DRAW_view_label_parms_t* p) {
    p->value_1 = h.values[0];
    p->value_2 = h.values[1];
    p->value_3 = h.values[2];
    p->label_type = h.ints[0];
    p->setting_a = h.ints[1];
    p->setting_b = h.ints[2];
    p->setting_d = h.ints[3];
    p->setting_c = h.ints[4];
    p->setting_e = h.ints[5];
    p->flag_1 = h.flags[0];
    p->flag_2 = h.flags[1];
    p->flag_4 = h.flags[2];
    label_copy(p->text_1, h.text1);
    label_copy(p->text_2, h.text2);
    p->setting_g = h.setting_g;
    p->setting_f = h.setting_f;
    p->value_4 = h.value_4;
    p->flag_3 = h.flag_3;
    label_copy(p->text_3, h.text3);
    const size_t n = std::min(letter.size(), sizeof p->letter - 1);
    std::memcpy(p->letter, letter.data(), n);
    p->letter[n] = '\0';
}

// The view checks of the note exports.
void label_check_view(tag_t view) {
    if (view == 0) ERROR_raise(label_file(), __LINE__, 1405045, "View tag is null.");
    if (RM_ask_entity_type(view) != zy::draw::kViewType)
        ERROR_raise(label_file(), __LINE__, 1405026, "View tag #%u is not a view type.", view);
    if (!VIEW_is_drafting_member(view)) ERROR_raise(label_file(), __LINE__, 1405057, "View tag #%u is not a member view.", view);
}
void label_check_note(tag_t note) {
    if (note == 0) ERROR_raise(label_file(), __LINE__, 1405045, "Note tag is null.");
    if (!label_is_note(note))
        ERROR_raise(label_file(), __LINE__, 1405001, "Note tag is not a drafting entity type - draft note subtype.");
}
void label_refuse_labels(tag_t note) {
    if (SX_line_is_note_associated(note) || DMV_is_view_label(note) || DMV_is_note_associated(note))
        ERROR_raise(label_file(), __LINE__, 1405080, "Note tag #%u is a section view or section line label.", note);
}

// The drawing a note lies on: that of the view it is attached to, else
// that of the view holding it (0: none).
tag_t label_drawing_of_note(tag_t note) {
    if (tag_t v = ANN_NOTE_ask_assoc_view(note)) return DMV_ask_drawing_of_view(v);
    return ANN_ask_drawing_of_view(rm424(note));
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_ask_view_label_parms(zy_tag_t view_label, ZY_DRAW_view_label_parms_t* parms) {
    ZY_TRACE("ZY_DRAW_ask_view_label_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        VIEW_LABEL_prefs_s host{};
        std::string letter;
        if (view_label == 0) {
            if (!label_in(parms->label_type, 1, 3)) return kLabelBadParameter;
            DMV_view_label_ask_view_parms(parms->label_type, &host);
            letter = DMV_view_label_ask_next_view_letter();
        } else {
            label_check_label(view_label);
            if (!DMV_view_label_ask_label_parms(DMV_ask_label_view(view_label), &host, &letter)) return kLabelBadParameter;
        }
        label_from_host(host, letter, parms);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_view_label_parms(zy_tag_t view_label, ZY_DRAW_view_label_parms_t* parms) {
    ZY_TRACE("ZY_DRAW_set_view_label_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        if (!label_valid(*parms)) return kLabelBadParameter;
        VIEW_LABEL_prefs_s host;
        std::string letter;
        label_to_host(*parms, &host, &letter);
        if (view_label == 0) {
            DMV_view_label_set_view_parms(host);
            DMV_view_label_set_view_letter_parm(letter);
        } else {
            label_check_label(view_label);
            DMV_view_label_edit_parms(DMV_ask_label_view(view_label), host, letter);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_create_view_label(zy_tag_t view, ZY_DRAW_view_label_parms_t* parms, zy_tag_t* view_label) {
    ZY_TRACE("ZY_DRAW_create_view_label");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_CHECK_ARG(view_label != nullptr, 3);
    ZY_TRY {
        zy::draw::check_member_view_arg(label_file(), view);
        if (!label_valid(*parms)) return kLabelBadParameter;
        VIEW_LABEL_prefs_s host;
        std::string letter;
        label_to_host(*parms, &host, &letter);
        if (tag_t existing = DMV_ask_view_label_of_view(view)) {
            *view_label = existing;
            DMV_view_label_edit_parms(view, host, letter);
            return 0;
        }
        // The record's letter for this label; the next letter as it was.
        // (put back also when the label is refused)
        const std::string saved = DMV_view_label_ask_next_view_letter();
        DMV_view_label_set_view_letter_parm(letter);
        try {
            DMV_view_label_add_label_from_parms(view, host, 0);
        } catch (...) {
            DMV_view_label_set_view_letter_parm(saved);
            throw;
        }
        *view_label = DMV_ask_view_label_of_view(view);
        DMV_view_label_set_view_letter_parm(saved);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_delete_view_label(zy_tag_t view) {
    ZY_TRACE("ZY_DRAW_delete_view_label");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::draw::check_member_view_arg(label_file(), view);
        DMV_delete_view_label(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_label(zy_tag_t view, zy_tag_t* view_label) {
    ZY_TRACE("ZY_DRAW_ask_view_label");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(view_label != nullptr, 2);
    ZY_TRY {
        zy::draw::check_member_view_arg(label_file(), view);
        *view_label = DMV_ask_view_label_of_view(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_of_view_label(zy_tag_t view_label, zy_tag_t* view) {
    ZY_TRACE("ZY_DRAW_ask_view_of_view_label");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(view != nullptr, 2);
    *view = 0;
    ZY_TRY {
        if (view_label == 0) ERROR_raise(label_file(), __LINE__, 1405045, "View label tag is null tag.");
        if (!label_is_note(view_label) || !DMV_is_view_label(view_label))
            ERROR_raise(label_file(), __LINE__, 1405001, "View label tag is not a view label.");
        *view = DMV_ask_label_view(view_label);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_attach_note_to_view(zy_tag_t note, zy_tag_t view) {
    ZY_TRACE("ZY_DRAW_attach_note_to_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        label_check_view(view);
        label_check_note(note);
        const tag_t drawing = label_drawing_of_note(note);
        const tag_t view_drawing = DMV_ask_drawing_of_view(view);
        if (view_drawing && drawing && view_drawing != drawing)
            ERROR_raise(label_file(), __LINE__, 1405059, "View and note are not on the same drawing.");
        label_refuse_labels(note);
        ANN_ORIGIN_relate_to_view(note, view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_detach_note_from_view(zy_tag_t note) {
    ZY_TRACE("ZY_DRAW_detach_note_from_view");
    ZY_CHECK_INIT();
    ZY_TRY {
        label_check_note(note);
        label_refuse_labels(note);
        ANN_NOTE_detach_from_view(note);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_notes(zy_tag_t view, int* count, zy_tag_t** notes) {
    ZY_TRACE("ZY_DRAW_ask_view_notes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(notes != nullptr, 3);
    *count = 0;
    *notes = nullptr;
    ZY_TRY {
        label_check_view(view);
        const std::vector<tag_t> list = DMV_ask_view_notes(view);
        if (!list.empty()) {
            *notes = static_cast<zy_tag_t*>(SM_alloc(list.size() * sizeof(zy_tag_t)));
            std::copy(list.begin(), list.end(), *notes);
        }
        *count = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_view_of_note(zy_tag_t note, zy_tag_t* view) {
    ZY_TRACE("ZY_DRAW_ask_view_of_note");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(view != nullptr, 2);
    *view = 0;
    ZY_TRY {
        label_check_note(note);
        *view = ANN_NOTE_ask_assoc_view(note);
        return 0;
    }
    ZY_CATCH;
}
