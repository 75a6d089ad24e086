// What the two clearance families (zy_newclear.cpp, and the earliest
// level's old family, zy_oldclear.cpp) check and convert alike: the tests
// of their tag arguments, names and texts, the modes and the preferences,
// the exclusion-rule mask and the summary's public words.
#pragma once
#include <cstring>

#include "host/clear/clear.h"
#include "host/disp/color.h"
#include "host/exp/exp.h"
#include "host/part/part.h"

namespace zy_clear {

// Exactly a clearance dataset (a subclass is not one).
inline bool is_dataset(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    return o && o->GetClassId() == CLEAR_dataset_class_id();
}

// A part: of the part class or, unless `exact`, of a subclass.
inline bool is_part(tag_t t, bool exact) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!o) return false;
    return exact ? o->GetClassId() == TRX::Part::ThisClassId()
                 : TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId());
}

// Exactly an expression.
inline bool is_expression(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    return o && o->GetClassId() == EXP_class_id();
}

// 0, or the code of a bad name (NULL 1185018; empty or over 132 characters 1185017).
inline int name_code(const char* name) {
    if (!name) return CLEAR_ERR_null_pointer;
    if (!*name || std::strlen(name) > CLEAR_max_text) return CLEAR_ERR_bad_name;
    return 0;
}
// The same for a text, which may be empty.
inline int text_code(const char* text) {
    if (!text) return CLEAR_ERR_null_pointer;
    return std::strlen(text) > CLEAR_max_text ? CLEAR_ERR_bad_name : 0;
}

inline bool is_list_number(int list) { return list == 1 || list == 2; }

// 0, or 1185019 for a list type the list number does not take.
inline int list_type_code(int list, int type) {
    if ((type != 1 && type != 5 && type != 2 && type != 4 && type != -1) || (list == 1 && type == -1))
        return CLEAR_ERR_bad_list_type;
    return 0;
}

inline bool is_mode(int mode) { return mode == 1 || mode == 2 || mode == 3 || mode == 6 || mode == 11; }

// 0, or the code of the first bad preference: option bits outside 0xBB
// (1185023), a layer outside 1 to 256 (1185025), then each colour in turn
// outside 0 to the colour count minus 1, the count asked for each (1185026).
inline int preferences_code(int options, int layer, int colour1, int colour2, int colour3) {
    if ((options & CLEAR_option_mask) != options) return CLEAR_ERR_bad_bits;
    if (layer < 1 || layer > 256) return CLEAR_ERR_bad_layer;
    for (int c : {colour1, colour2, colour3})
        if (c < 0 || c > UICO_ask_color_count() - 1) return CLEAR_ERR_bad_colour;
    return 0;
}

// The exclusion rules as a mask: 1 the first rule, 2 the second, 4, 8.
inline int rules_mask(const bool rules[4]) {
    return (rules[0] ? 1 : 0) + (rules[1] ? 2 : 0) + (rules[2] ? 4 : 0) + (rules[3] ? 8 : 0);
}
// 0, or 1185023 for a mask with a bit outside 15 (every negative mask too).
inline int rules_code(int mask) { return (mask & 15) != mask ? CLEAR_ERR_bad_bits : 0; }

// The 25 public summary words from the host's 27 (counting from 0): 0 to
// 16 in order, 17 to 19 from 18 to 20, 20 from 22, 21 from 21, 22 to 24
// from 24 to 26; the host's 17 (the kernel's distance measures) and 23
// (common volumes) are not handed out.  Word 3 of the host's block is 0
// until the first run: false then, and nothing is written.
inline bool public_summary(const int host[CLEAR_summary_words], int out[25]) {
    static const int kFrom[25] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                  13, 14, 15, 16, 18, 19, 20, 22, 21, 24, 25, 26};
    if (host[3] == 0) return false;
    for (int i = 0; i < 25; ++i) out[i] = host[kFrom[i]];
    return true;
}

}  // namespace zy_clear
