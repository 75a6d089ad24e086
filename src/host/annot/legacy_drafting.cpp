// The older drafting routines' services (legacy_drafting.h).
#include "host/annot/legacy_drafting.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/text_layout.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/legacy/text_pack.h"

using TRX::ANNOT::Annotation;

namespace {

// The most a text of the layer packs to: its lines of 132 characters.
constexpr int kLdrfPackedMax = ANN_max_texts * 35;

int ldrf_int(const tag_t* annotation, size_t slot) {
    const Annotation* a = ANN__annotation_of_tag(*annotation);
    return slot < a->int_params.size() ? a->int_params[slot] : 0;
}

double ldrf_real(const tag_t* annotation, size_t slot) {
    const Annotation* a = ANN__annotation_of_tag(*annotation);
    return slot < a->real_params.size() ? a->real_params[slot] : 0.0;
}

// The host text type of text line `line` (from 1).
int ldrf_text_type(tag_t annotation, int line) {
    for (const ANN_text_block_s& b : ANN_TEXT_ask_blocks(annotation))
        if (line >= b.first_line && line < b.first_line + b.num_lines) return b.type;
    return ANN_TEXT_general;
}

void ldrf_line(const int* record, int line, int* value, TEXT_s** text) {
    const tag_t annotation = static_cast<tag_t>(record[0]);
    ANN__annotation_of_tag(annotation);
    std::string s;
    if (!ANN_TEXT_ask_text_data(annotation, 1, line, &s))
        ERROR_raise("legacy_drafting", __LINE__, ANN_ERR_bad_parameter, "no text line %d", line);
    *value = ldrf_text_type(annotation, line);
    *text = TEXT_create_string((s + TEXT_PACK_mark_more).c_str());
}

}  // namespace

void es1301(const tag_t* annotation, int* value) { *value = ldrf_int(annotation, 0); }
void es1302(const tag_t* annotation, int* value) { *value = ldrf_int(annotation, 1); }
void es1309(const tag_t* annotation, int* value) { *value = ldrf_int(annotation, 2); }
void es1303(const tag_t* annotation, double* value) { *value = ldrf_real(annotation, 0); }
void es1304(const tag_t* annotation, double* value) { *value = ldrf_real(annotation, 1); }
void es1305(const tag_t* annotation, double* value) { *value = ldrf_real(annotation, 2); }
void es1306(const tag_t* annotation, double* value) { *value = ldrf_real(annotation, 3); }
void es1307(const tag_t* annotation, double* value) { *value = ldrf_real(annotation, 4); }
void es1308(const tag_t* annotation, double* value) { *value = ldrf_real(annotation, 5); }

void mb526(const tag_t* object, const int* mode, const double* scale) {
    (void)mode;
    (void)scale;
    DSS_REGEN_regen_object(*object);
}

void du133(const int* record, const int* line, int* value, TEXT_s** text, const int* reserved) {
    (void)line;
    (void)reserved;
    ldrf_line(record, 1, value, text);
}

void du134(const int* record, const int* line, int* value, TEXT_s** text, const int* reserved) {
    (void)reserved;
    ldrf_line(record, *line, value, text);
}

void ANN_TEXT_edit_text_zy(tag_t annotation, int selector, const int32_t* packed, int* status) {
    *status = 1;
    Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(annotation));
    if (!a || !packed) return;
    const std::vector<std::string> lines =
        TEXT_PACK_unpack(packed + 1, std::clamp<int32_t>(packed[0], 0, kLdrfPackedMax));
    if (lines.empty() || selector < 1) return;
    if (a->type == ANN_dimension_type) {
        if (selector > 2) return;
        std::vector<std::string> appended(lines.begin() + (selector == 1 ? 1 : 0), lines.end());
        if (appended.size() + 1 > static_cast<size_t>(ANN_max_texts)) return;
        if (selector == 1) {
            OM_note_modify(a);
            if (a->texts.empty()) a->texts.emplace_back();
            a->texts[0] = lines.front();
            if (a->int_params.size() <= static_cast<size_t>(DIM_int_user_text))
                a->int_params.resize(DIM_int_user_text + 1, 0);
            a->int_params[DIM_int_user_text] = 1;
        }
        if (DIM_accepts_appended_text(annotation)) {
            DIM_appended_text_s by_position;
            by_position[DIM_appended_positions - 1] = appended;
            DIM_set_appended_text(annotation, {true, true, true, true}, by_position);
        }
    } else {
        const size_t from = static_cast<size_t>(selector - 1);
        if (from > a->texts.size() || from + lines.size() > static_cast<size_t>(ANN_max_texts)) return;
        OM_note_modify(a);
        a->texts.resize(from);
        a->texts.insert(a->texts.end(), lines.begin(), lines.end());
    }
    ANNOT_log_for_update(annotation);
    *status = 0;
}

void ANN_ask_box_corners(tag_t annotation, double corner1[2], double corner2[2]) {
    ANN__annotation_of_tag(annotation);
    const TEXT_box_s box = TEXT_LAYOUT_ask_box(annotation);
    corner1[0] = box.corner[0];
    corner1[1] = box.corner[1] - box.height;
    corner2[0] = box.corner[0] + box.length;
    corner2[1] = box.corner[1];
}

int ANN_ask_assoc_mode(tag_t annotation) { return ANN_is_retained(annotation) ? 0 : 1; }

int ANN_ASSOC_ask_num_all_assoc(tag_t annotation) { return ANN_ask_num_assocs(annotation); }

void ANN_ASSOC_ask_any_assoc_data(tag_t annotation, int i, ANN_ASSOC_object_s* out) {
    ANN_ASSOC_ask_data(annotation, i, out);
}
