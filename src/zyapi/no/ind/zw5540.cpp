// Legacy notes, labels, ID symbols, feature control frames, crosshatching,
// text blocks and text edits from fixed-length lines: the lines are checked
// and packed (zy0556's packer), read back (zw__unpack_lines) and handed to
// the drafting module's creators, so that a legacy note is the note the
// module makes.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_prefs.h"
#include "host/annot/legacy_drafting.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_assort.h"
#include "zy_drf_hatch.h"
#include "zy_drf_text.h"
#include "zy_legacy_drf.h"
#include "zy_legacy_drf_internal.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view.h"

namespace {

// Characters of an ID symbol's texts.
constexpr int kZw5540SymbolTextMax = 20;
// The note lines of zy5505: at most 50 lines in 650 words.
constexpr int kZw5505MaxLines = 50;
constexpr int kZw5505MaxWords = 650;
// Words a line of 132 characters takes in the zq routines' packing.
constexpr int kZw5540WordsPerLine = 35;

// Packed lines of one call: a count word and its buffer.
struct Zw5540Packed {
    int32_t words[zy::ldrf::kLineWords + 1] = {};
    int32_t* records() { return words + 1; }
};

// Fixed-width lines of 133 characters, each terminated.
struct Zw5540Block {
    std::vector<char> bytes;
    int count = 0;
    explicit Zw5540Block(const std::vector<std::string>& lines) : bytes(std::max<size_t>(lines.size(), 1) * 133, '\0') {
        for (const std::string& l : lines) {
            const size_t n = std::min<size_t>(l.size(), zy::ldrf::kLineMax);
            std::memcpy(bytes.data() + static_cast<size_t>(count) * 133, l.data(), n);
            ++count;
        }
    }
    char (*lines())[133] { return reinterpret_cast<char(*)[133]>(bytes.data()); }
};

// Packs a call's lines (mode 0 or 1) into `p`: false when they do not fit
// in its 300 words.
bool zw5540_pack(int mode, const char* lines, int n, zy_hidden_len_t hidden, Zw5540Packed* p) {
    int count = 0;
    if (zy::ldrf::pack(mode, zy::ldrf::fixed_lines(lines, n, hidden, zy::ldrf::kLineSlot), zy::ldrf::kLineWords,
                       &count, p->records()) != 0)
        return false;
    p->words[0] = count;
    return true;
}

// The leader point with its z.
std::array<double, 3> zw5540_point(const double* point) {
    return {point ? point[0] : 0.0, point ? point[1] : 0.0, 0.0};
}

}  // namespace

// The lines of a packed text (a count word first), at most `n`, in slots of
// 133 characters; it stops after a line that ends in 0x03.  The number of
// lines read (0 for n below 1).
int zw__unpack_lines(int n, const int32_t* packed, std::vector<std::string>* lines) {
    lines->clear();
    if (n < 1) return 0;
    *lines = zy::ldrf::unpack(packed, zy::ldrf::kLineWords, true);
    if (lines->size() > static_cast<size_t>(n)) lines->resize(static_cast<size_t>(n));
    return static_cast<int>(lines->size());
}

namespace {

void zw5540(int n, const int32_t* packed, const double* origin, zy_tag_t* note) {
    *note = NULL_TAG;
    if (n < 1) return;
    std::vector<std::string> lines = zy::ldrf::unpack(packed, zy::ldrf::kLineWords, false);
    if (lines.size() > static_cast<size_t>(n)) lines.resize(static_cast<size_t>(n));
    std::vector<char*> ptrs;
    for (std::string& l : lines) ptrs.push_back(l.data());
    ZY_DRF_create_note(static_cast<int>(ptrs.size()), ptrs.data(), const_cast<double*>(origin), 0, note);
}

void zw5541(int n, const int32_t* packed, const double* origin, int attach, zy_tag_t object, const double* point,
            zy_tag_t* label) {
    *label = NULL_TAG;
    const int kind = attach == 1 ? 1 : 2;
    std::vector<std::string> lines;
    const int count = zw__unpack_lines(n, packed, &lines);
    Zw5540Block block(lines);
    std::array<double, 3> at = zw5540_point(point);
    ZY_DRF_object_s record;
    zy__fill_drf_object(&record, kind, 1, object, at.data());
    ZY_DRF_create_label(count, block.lines(), const_cast<double*>(origin), kind, &record, at.data(), label);
}

void zw5542(int type, const zy::Counted<kZw5540SymbolTextMax>& text1, const zy::Counted<kZw5540SymbolTextMax>& text2,
            const double* origin, int leader, int attach, zy_tag_t object, const double* point, zy_tag_t* symbol) {
    *symbol = NULL_TAG;
    if (type < 1 || type > 11) return;
    const int kind = attach == 1 ? 1 : 2;
    std::string s1(text1.view()), s2(text2.view());
    std::array<double, 3> at = zw5540_point(point);
    ZY_DRF_object_s record;
    zy__fill_drf_object(&record, kind, leader == 2, object, at.data());
    ZY_DRF_create_id_symbol(type, text1.length() > 0 ? s1.data() : nullptr, text2.length() > 0 ? s2.data() : nullptr,
                            const_cast<double*>(origin), leader == 2 ? 2 : 1, kind, &record, at.data(), symbol);
}

void zw5543(int n, const int32_t* packed, const double* origin, int frame, int attach, zy_tag_t object,
            const double* point, int extra, zy_tag_t* symbol) {
    if (frame < 1 || frame > 3 || attach < 1 || attach > 3) return;
    if (frame == 3 && (extra < 1 || extra > 4)) return;
    if (frame != 3) extra = 0;
    std::vector<std::string> lines;
    const int count = zw__unpack_lines(n, packed, &lines);
    Zw5540Block block(lines);
    std::array<double, 3> at = zw5540_point(point);
    ZY_DRF_object_s record;
    zy__fill_drf_object(&record, attach, frame != 1, object, at.data());
    ZY_DRF_create_gdt_symbol(count, block.lines(), const_cast<double*>(origin), frame, attach, &record, at.data(),
                             extra, symbol);
}

void zw5566(zy_tag_t object, int selector, const int32_t* packed, int* status) {
    ANN_TEXT_edit_text_zy(object, selector, packed, status);
    UPDATE_log_entity_to_update(object);
    UPDATE_do_update();
}

// A GD&T symbol's text is read with its control codes.
int zw5566_mode(zy_tag_t object) {
    int type = 0, subtype = 0;
    if (object != NULL_TAG && TAG_ask_pointer_of_tag(object)) RM_ask_entity_type_and_subtype(object, &type, &subtype);
    return type == ANN_drafting_type && subtype == ANN_subtype_gdt_symbol ? 1 : 0;
}

// The part's drafting settings with the note's lettering of zy5505, put
// back whatever way the call ends.
class Zy5505Lettering {
public:
    explicit Zy5505Lettering(tag_t part) : part_(part), saved_(ANN_ask_settings(part)) {}
    ~Zy5505Lettering() {
        if (changed_) ANN_set_settings(part_, saved_);
    }
    Zy5505Lettering(const Zy5505Lettering&) = delete;
    Zy5505Lettering& operator=(const Zy5505Lettering&) = delete;
    const ANN_settings& saved() const { return saved_; }
    void use(const ANN_settings& s) {
        changed_ = true;
        ANN_set_settings(part_, s);
    }

private:
    tag_t part_;
    ANN_settings saved_;
    bool changed_ = false;
};

// The lines of zy5505's line array: each a length word and one character a
// word; a length of 0 or less ends the text; at most 50 lines and 650 words
// copied, each line at most 132 characters.
std::vector<std::string> zy5505_lines(const int* words) {
    std::vector<std::string> lines;
    size_t in = 0;
    int out = 1;
    while (static_cast<int>(lines.size()) < kZw5505MaxLines) {
        const int length = words[in];
        if (length <= 0) break;
        const int take = std::min(length, zy::ldrf::kLineMax);
        if (out + take + 1 >= kZw5505MaxWords) break;
        std::string line;
        for (int k = 1; k <= take; ++k) line += static_cast<char>(words[in + static_cast<size_t>(k)] & 0xFF);
        lines.push_back(line);
        out += take + 1;
        in += static_cast<size_t>(length) + 1;
    }
    return lines;
}

}  // namespace

ZY_API(cpe) void zy5540(const int* num_lines, const char* lines, const double origin[3], zy_tag_t* note,
                        zy_hidden_len_t lines_len) {
    ZY_LEGACY_VOID(zy5540, untraced, no_init_test, no_handler, not_retiring) {
        if (!note) return;
        *note = NULL_TAG;
        if (!num_lines || !lines || !origin || *num_lines < 1) return;
        if (zy::ldrf::check_fixed_lines(lines, *num_lines, lines_len, 4) != 0) return;
        Zw5540Packed p;
        if (!zw5540_pack(0, lines, *num_lines, lines_len, &p)) return;
        zw5540(*num_lines, p.words, origin, note);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5541(const int* num_lines, const char* lines, const double origin[3], const int* attach,
                        const zy_tag_t* object, const double point[2], zy_tag_t* label, zy_hidden_len_t lines_len) {
    ZY_LEGACY_VOID(zy5541, untraced, no_init_test, no_handler, not_retiring) {
        if (!label) return;
        *label = NULL_TAG;
        if (!num_lines || !origin || !attach || !object || !point) return;
        if (zy::ldrf::check_fixed_lines(lines, *num_lines, lines_len, 3) != 0) return;
        Zw5540Packed p;
        if (!zw5540_pack(0, lines, *num_lines, lines_len, &p)) return;
        zw5541(*num_lines, p.words, origin, *attach, *object, point, label);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5542(const int* type, const char* text1, const char* text2, const double origin[3],
                        const int* leader, const int* attach, const zy_tag_t* object, const double point[2],
                        zy_tag_t* symbol, zy_hidden_len_t text1_len, zy_hidden_len_t text2_len) {
    ZY_LEGACY_VOID(zy5542, untraced, no_init_test, no_handler, not_retiring) {
        if (!symbol) return;
        *symbol = NULL_TAG;
        if (!type || !origin || !leader || !attach || !object || !point) return;
        zy::Counted<kZw5540SymbolTextMax> t1, t2;
        if (text1) t1.assign_fixed(text1, text1_len);
        if (text2) t2.assign_fixed(text2, text2_len);
        zw5542(*type, t1, t2, origin, *leader, *attach, *object, point, symbol);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5543(const int* num_lines, const char* lines, const double origin[3], const int* frame,
                        const int* attach, const zy_tag_t* object, const double point[2], const int* extra,
                        zy_tag_t* symbol, zy_hidden_len_t lines_len) {
    ZY_LEGACY_VOID(zy5543, untraced, no_init_test, no_handler, not_retiring) {
        if (!symbol || !num_lines || !origin || !frame || !attach || !object || !point || !extra) return;
        // Lines that do not fit in the 300 words make nothing.
        Zw5540Packed p;
        if (!zw5540_pack(1, lines, *num_lines, lines_len, &p)) return;
        zw5543(*num_lines, p.words, origin, *frame, *attach, *object, point, *extra, symbol);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5505(const int lines[], const int* font, const double* size, const double* second,
                        const double origin[2], const int* setting, const double* third, const double* fourth,
                        const double* fifth, zy_tag_t* note) {
    ZY_LEGACY_VOID(zy5505, traced, no_init_test, no_handler, not_retiring) {
        if (!note) return;
        *note = NULL_TAG;
        if (!lines || !font || !size || !second || !origin || !setting || !third || !fourth || !fifth) return;
        const tag_t part = CONTEXT_ask_work_part();
        if (part == NULL_TAG) return;
        std::vector<std::string> text = zy5505_lines(lines);
        if (text.empty()) return;
        Zy5505Lettering lettering(part);
        ANN_settings s = lettering.saved();
        const int general = ANN_RSLOT_other_text + 8;
        s.reals[general] = *size != 0.0 ? *size : lettering.saved().reals[general];
        s.reals[general + 1] = *second;
        s.reals[general + 2] = *third;
        s.reals[general + 3] = *fourth;
        s.reals[ANN_RSLOT_lettering_extra] = *fifth;
        if (*setting != 0) s.ints[ANN_SLOT_align_position] = *setting;
        if (*font != 0) s.ints[ANN_SLOT_text_attributes + 10] = *font - 1;
        // Lettering the settings refuse makes no note.
        if (ANN_PREF_check(s, ANN_PREF_all, part, ANN_PREF_check_options{}) != 0) return;
        lettering.use(s);
        std::vector<char*> ptrs;
        for (std::string& l : text) ptrs.push_back(l.data());
        double at[3] = {origin[0], origin[1], 0.0};
        zy_tag_t made = NULL_TAG;
        if (ZY_DRF_create_note(static_cast<int>(ptrs.size()), ptrs.data(), at, 0, &made) != 0) return;
        ANN_set_object_settings(made, s);
        *note = made;
        const int flag = 1;
        zy__regen_object(&flag, note);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5546(int* num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t* crosshatch, int* status) {
    ZY_LEGACY_STATUS(zy5546, traced, no_init_test, no_handler, retiring_first, status) {
        if (!num_boundaries) return zy::arg_code(1);
        return ZY_DRF_create_crosshatch(*num_boundaries, counts, objects, NULL_TAG, crosshatch);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5563(const int* num_lines, const char* lines, double origin[2], zy_hidden_len_t lines_len) {
    ZY_LEGACY_VOID(zy5563, untraced, no_init_test, no_handler, not_retiring) {
        if (!num_lines || !lines || !origin || *num_lines < 1) return;
        // Lines that do not fit in the 300 words write nothing.
        Zw5540Packed p;
        if (!zw5540_pack(0, lines, *num_lines, lines_len, &p)) return;
        ZY_DRF__zy5563_body(p.words[0], p.words, origin);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5566(zy_tag_t object, int selector, int num_lines, char lines[][133]) {
    ZY_LEGACY_RESULT(zq5566, traced, no_init_test, no_handler, not_retiring) {
        if (object == NULL_TAG) return 3;
        const int n = lines ? std::clamp(num_lines, 0, ANN_max_texts) : 0;
        for (int i = 0; i < n; ++i)
            if (strnlen(lines[i], 133) > static_cast<size_t>(zy::ldrf::kLineMax)) return zy::ldrf::kLineTooLong;
        if (num_lines > ANN_max_texts) return 1;
        std::vector<int32_t> packed(static_cast<size_t>(n) * kZw5540WordsPerLine + 1, 0);
        int count = 0;
        if (n > 0 && zy__pack_text_lines(zw5566_mode(object), n, lines, &count, packed.data() + 1,
                                         n * kZw5540WordsPerLine) != 0)
            return 1;
        packed[0] = count;
        int status = 1;
        zw5566(object, selector, packed.data(), &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5566(const zy_tag_t* object, const int* selector, const int* num_lines, const char* lines,
                        int* status, zy_hidden_len_t lines_len) {
    ZY_LEGACY_STATUS(zy5566, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!object || !selector || !num_lines) return 1;
        if (int bad = zy::ldrf::check_fixed_lines(lines, *num_lines, lines_len, 4)) return bad;
        if (*object == NULL_TAG) return 3;
        Zw5540Packed p;
        if (lines && *num_lines > 0 && !zw5540_pack(zw5566_mode(*object), lines, *num_lines, lines_len, &p))
            return zy::ldrf::kTooManyWords;
        int result = 1;
        zw5566(*object, *selector, p.words, &result);
        return result;
    } ZY_LEGACY_END;
}
