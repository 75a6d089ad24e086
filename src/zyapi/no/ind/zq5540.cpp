// Numbered routines of notes, labels, ID symbols and GD&T symbols from
// fixed-width lines, the drafting object record they fill, and the packing
// of fixed-width lines into the host's packed text.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/text_aid.h"
#include "host/legacy/text_pack.h"
#include "host/part/part.h"
#include "host/text/text.h"
#include "zy_drf_text.h"
#include "zy_legacy_frame.h"
#include "zy_text.h"

namespace {

// The lines as host texts (UTF-8); 0 or the first failing line's code.
int zq5540_host_lines(const char (*lines)[133], int n, std::vector<std::string>* out) {
    for (int i = 0; i < n; ++i) {
        TEXT_s* t = nullptr;
        int status = ZY_TEXT_convert_to_textpt(&t, lines[i]);
        if (status == 0 && t) out->push_back(TEXT_ask_utf8(t));
        TEXT_free(t);
        if (status != 0) return status;
    }
    return 0;
}

int zq5540_host_text(const char* text, std::string* out) {
    TEXT_s* t = nullptr;
    int status = ZY_TEXT_convert_to_textpt(&t, text);
    if (status == 0 && t) *out = TEXT_ask_utf8(t);
    TEXT_free(t);
    return status;
}

// Copies of fixed-width lines for the note's C-string form.
struct Zq5540Copies {
    std::vector<std::string> lines;
    std::vector<char*> ptrs;
    Zq5540Copies(const char (*text)[133], int n) {
        for (int i = 0; i < n; ++i) lines.emplace_back(text[i]);
        for (auto& l : lines) ptrs.push_back(l.data());
    }
};

// The packed lines of zq5543 read back into a block of fixed-width lines:
// a length word of 0 or less gives an empty line; a line never takes more
// than its 133 bytes (a longer one is cut on a character boundary).
int zq5540_unpack(const int32_t* words, int count, int max_lines, std::vector<char>* block) {
    int lines = 0, p = 0;
    while (p < count && lines < max_lines) {
        int length = words[p];
        int w = tc029(words + p);
        if (w >= count - p) break;
        char* line = block->data() + static_cast<size_t>(lines) * ZY_DRF_line_width;
        if (length > 0) {
            const char* bytes = reinterpret_cast<const char*>(words + p + 1);
            int full = length - 1;
            int n = full < ZY_DRF_line_width ? full : TEXT::utf8_cut(bytes, full, ZY_DRF_line_width - 1);
            std::memcpy(line, bytes, static_cast<size_t>(n));
            line[n] = '\0';
        } else {
            line[0] = '\0';
        }
        ++lines;
        p += 1 + w;
    }
    return lines;
}

}  // namespace

void zy__fill_drf_object(ZY_DRF_object_s* record, int kind, zy_logical_t has_leader, zy_tag_t object,
                         const double position[2]) {
    std::memset(record, 0, sizeof *record);
    if (!has_leader) return;
    if (kind == 1 || kind == 3) {
        record->object_tag = object;
        record->assoc_type = ZY_DRF_ASSOC_END_POINT;
        record->assoc_modifier = ZY_DRF_FIRST_END_POINT;
    } else {
        record->assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    }
    if (position) {
        record->drawing_position[0] = position[0];
        record->drawing_position[1] = position[1];
    }
}

int zy__pack_text_lines(int mode, int num_lines, const char (*lines)[133], int* num_words, int32_t* words,
                        int capacity) {
    if (!num_words) return ERROR_bad_argument_code;
    *num_words = 0;
    if (num_lines < 1 || !lines) return 0;
    if (!words) return ERROR_bad_argument_code;
    if (!zy::drf::lines_terminated(lines, num_lines)) return ZY_DRF_err_line_too_long;
    std::vector<std::string> host;
    if (int status = zq5540_host_lines(lines, num_lines, &host)) return status;
    return TEXT_PACK_lines(mode, host, capacity, num_words, words);
}

int zy__split_dimension_text(const char* text, int num_lines, const char (*lines)[133], int32_t* text_words,
                             int text_capacity, int32_t* line_words, int32_t* more_line_words, int line_capacity) {
    ANN_settings settings = ANN_ask_settings(CONTEXT_ask_work_part());
    int s = settings.dim_text;
    int a = settings.appended_text;
    bool own = s == 3 || s == 4, appended = s == 2 || s == 4;
    if ((own && !text_words) || (appended && (!line_words || !more_line_words))) return ERROR_bad_argument_code;
    std::string host_text;
    std::vector<std::string> host_lines;
    if (own) {
        // At most 132 characters of the text are kept.
        std::string cut(text ? text : "", text ? strnlen(text, ZY_DRF_line_width - 1) : 0);
        if (int status = zq5540_host_text(cut.c_str(), &host_text)) return status;
    }
    if (appended && num_lines > 0 && lines) {
        if (!zy::drf::lines_terminated(lines, num_lines)) return ZY_DRF_err_line_too_long;
        if (int status = zq5540_host_lines(lines, num_lines, &host_lines)) return status;
    }
    return DIM_split_text(s, a, host_text, host_lines, text_words, text_capacity, line_words, more_line_words,
                          line_capacity);
}

ZY_API(cpe) void zq5540(int num_lines, char text[][133], double origin[3], zy_tag_t* note) {
    ZY_LEGACY_VOID(zq5540, traced, no_init_test, handler, not_retiring) {
        if (note) *note = NULL_TAG;
        if (num_lines > 0 && text && !zy::drf::lines_terminated(text, num_lines)) return;
        Zq5540Copies copies(text, num_lines > 0 && text ? num_lines : 0);
        ZY_DRF_create_note(num_lines, text ? copies.ptrs.data() : nullptr, origin, 0, note);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5541(int num_lines, char text[][133], double origin[3], int leader_flag, zy_tag_t object,
                        double leader_point[3], zy_tag_t* label) {
    ZY_LEGACY_VOID(zq5541, traced, no_init_test, handler, not_retiring) {
        if (label) *label = NULL_TAG;
        ZY_DRF_object_s record;
        std::memset(&record, 0, sizeof record);
        record.object_tag = leader_flag == 1 ? object : NULL_TAG;
        record.assoc_type = leader_flag == 1 ? ZY_DRF_ASSOC_END_POINT : ZY_DRF_ASSOC_DRAWING_POSITION;
        record.assoc_modifier = ZY_DRF_FIRST_END_POINT;
        if (leader_point) {
            record.drawing_position[0] = leader_point[0];
            record.drawing_position[1] = leader_point[1];
        }
        ZY_DRF_create_label(num_lines, text, origin, leader_flag == 1 ? 1 : 2, &record, leader_point, label);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5542(int id_symbol_type, char* upper_text, char* lower_text, double origin[3], int leader_flag,
                       int attach_flag, zy_tag_t object, double leader_point[3], zy_tag_t* id_symbol) {
    ZY_LEGACY_RESULT(zq5542, traced, no_init_test, handler, not_retiring) {
        if (id_symbol) *id_symbol = NULL_TAG;
        if (id_symbol_type < 1 || id_symbol_type > 11) return ANN_ERR_bad_id_symbol_type;
        ZY_DRF_object_s record;
        zy__fill_drf_object(&record, attach_flag == 1 ? 1 : 2, leader_flag == 2, object, leader_point);
        return ZY_DRF_create_id_symbol(id_symbol_type, upper_text, lower_text, origin, leader_flag == 2 ? 2 : 1,
                                       attach_flag == 1 ? 1 : 2, &record, leader_point, id_symbol);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5543(int num_lines, char text[][133], double origin[3], int leader_type, int attach_type,
                        zy_tag_t object, double leader_point[3], int frame_corner, zy_tag_t* gdt_symbol) {
    ZY_LEGACY_VOID(zq5543, traced, no_init_test, handler, not_retiring) {
        if (gdt_symbol) *gdt_symbol = NULL_TAG;
        if (leader_type < 1 || leader_type > 3 || attach_type < 1 || attach_type > 3) return;
        if (leader_type == 3 && (frame_corner < 1 || frame_corner > 4)) return;
        int corner = leader_type == 3 ? frame_corner : 0;
        ZY_DRF_object_s record;
        zy__fill_drf_object(&record, attach_type, leader_type != 1, object, leader_point);
        std::vector<int32_t> words(TEXT_PACK_line_words, 0);
        int count = 0;
        if (zy__pack_text_lines(1, num_lines, text, &count, words.data(), TEXT_PACK_line_words) != 0) return;
        std::vector<char> block(static_cast<size_t>(std::max(num_lines, 0) + 1) * ZY_DRF_line_width, '\0');
        int unpacked = zq5540_unpack(words.data(), count, std::max(num_lines, 0), &block);
        ZY_DRF_create_gdt_symbol(unpacked, reinterpret_cast<char(*)[133]>(block.data()), origin, leader_type,
                                 attach_type, &record, leader_point, corner, gdt_symbol);
    } ZY_LEGACY_END;
}
