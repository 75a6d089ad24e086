// Added text blocks, the placement of text added to a dimension, and
// controlling objects (text_block.h).
#include "host/annot/text_block.h"

#include <algorithm>
#include <cmath>

#include "host/annot/text_layout.h"
#include "host/part/part.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/so/so.h"
#include "host/update/update.h"

using TRX::ANNOT::Annotation;

namespace {

[[noreturn]] void text_block_refuse(int line, const char* what) {
    ERROR_raise("annot", line, ERROR_bad_argument_code, "%s", what);
}

}  // namespace

void ANN_TEXT_create_text_block(tag_t annotation, int, const int ints[ANN_added_block_ints],
                                const double reals[ANN_added_block_reals], const std::vector<std::string>& lines) {
    HOST__check_fault("ANN_TEXT_create_text_block");
    Annotation* a = ANN__annotation_of_tag(annotation);
    if (ints[0] < 1 || ints[0] > ANN_TEXT_kind_max) text_block_refuse(__LINE__, "a text kind outside 1 to 44");
    for (int i = 0; i < ANN_added_block_reals; ++i)
        if (!std::isfinite(reals[i])) text_block_refuse(__LINE__, "a text setting that is not finite");
    size_t held = a->texts.size() + lines.size();
    for (const ANN_added_block& b : a->added_blocks) held += b.lines.size();
    if (held > static_cast<size_t>(ANN_max_texts)) text_block_refuse(__LINE__, "more text lines than an annotation holds");
    ANN_added_block b;
    std::copy(ints, ints + ANN_added_block_ints, b.ints);
    std::copy(reals, reals + ANN_added_block_reals, b.reals);
    for (const std::string& line : lines) b.lines.push_back(ANN_TEXT_store_references(a->OwningPart(), line));
    OM_note_modify(a);
    a->added_blocks.push_back(std::move(b));
}

const std::vector<ANN_added_block>& ANN_TEXT_ask_added_blocks(tag_t annotation) {
    return ANN__annotation_of_tag(annotation)->added_blocks;
}

// --- Placement of added text ---------------------------------------------------------------

void du139(const int words[3], const int more[8], double g[10], int* kind) {
    *kind = words[0];
    g[0] = words[1] / 1000.0;
    g[1] = words[2] / 1000.0 * M_PI / 180.0;
    for (int i = 0; i < 8; ++i) g[2 + i] = more[i] / 1000.0;
}

void ANN_EF_compute_sizes_of_text_string(tag_t annotation, const std::vector<std::string>& lines, double h,
                                         double data[3]) {
    ANN_settings s = ANN_ask_object_settings(annotation);
    const double space = s.reals[ANN_SET_text_space] > 0 ? s.reals[ANN_SET_text_space] : 1.0;
    const double aspect = s.reals[ANN_RSLOT_other_text + 2] > 0 ? s.reals[ANN_RSLOT_other_text + 2] : 1.0;
    double longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, TEXT_LAYOUT_line_length(line, h, space, aspect));
    data[0] = longest;
    data[1] = lines.empty() ? 0.0 : h + 2 * h * static_cast<double>(lines.size() - 1);
    data[2] = 2 * h;
}

void DIM__compute_box_corners(const double at[2], double width, double height, double corners[4][2]) {
    const double xs[4] = {0, width, width, 0}, ys[4] = {0, 0, height, height};
    for (int i = 0; i < 4; ++i) {
        corners[i][0] = at[0] + xs[i];
        corners[i][1] = at[1] + ys[i];
    }
}

void DIM__compute_appended_text_location(int placement, int alignment, const double corners[4][2],
                                         const double size[3], double h, double location[2]) {
    const double left = corners[0][0], right = corners[1][0], bottom = corners[0][1], top = corners[2][1];
    const double gap = h / 2, w = size[0], t = size[1];
    double x = left, block_top = top;
    if (placement == 1 || placement == 3) {
        x = alignment == 1 ? left : alignment == 2 ? (left + right - w) / 2 : right - w;
        block_top = placement == 1 ? top + gap + t : bottom - gap;
    } else {
        x = placement == 2 ? right + gap : left - gap - w;
        block_top = alignment == 1 ? top : alignment == 2 ? (top + bottom + t) / 2 : bottom + t;
    }
    location[0] = x;
    location[1] = block_top - h;
}

double ANN_IDSYM_compute_offset_distance(tag_t id_symbol) {
    const Annotation* a = ANN__annotation_of_tag(id_symbol);
    if (a->type != ANN_drafting_type || a->subtype != ANN_subtype_id_symbol)
        ERROR_raise("annot", __LINE__, ANN_ERR_not_an_annotation, "tag %u is no ID symbol", id_symbol);
    return ANN_ask_layout_settings(id_symbol).reals[ANN_RSLOT_id_symbol_size] / 2;
}

void DIM_place_app_text_relative_to_origin(double offset, const double size[3], double h, double location[2]) {
    location[0] = offset + h / 2;
    location[1] = size[1] / 2 - h;
}

void h271(const double center[2], double c, double s, double point[2]) {
    const double dx = point[0] - center[0], dy = point[1] - center[1];
    point[0] = center[0] + c * dx - s * dy;
    point[1] = center[1] + s * dx + c * dy;
}

// --- Controlling objects ------------------------------------------------------------------

namespace {

// The value of an expression or scalar; false for another object.
bool text_block_value(tag_t object, double* value) {
    if (const TRX::EXP_expression* e = EXP::of_tag(object)) {
        *value = e->value;
        return true;
    }
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o || o->EntityType() != SO_scalar_type) return false;
    *value = SO_ask_value(object).number;
    return true;
}

// Hides the annotation while its controlling object's value is 0, shows it
// otherwise (and when it has none); writes only a change.
void text_block_apply(tag_t annotation) {
    tag_t object = ANNOT_ask_controlling_object(annotation);
    double value = 1;
    if (object != 0 && !text_block_value(object, &value)) value = 1;
    const bool hide = value == 0;
    if (ES_is_blanked(annotation) != hide) ES_write_blank_status(annotation, hide ? 1 : 0);
}

// The update's stage after the annotations' re-measure: every controlled
// annotation of the work part shown or hidden as its object's value says.
void text_block_stage() {
    tag_t part = CONTEXT_ask_work_part();
    if (part == 0) return;
    for (tag_t t : OM_ask_part_objects_of_class(part, Annotation::ThisClassId())) {
        const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
        if (a && (a->controlling.tag != 0 || a->controlling.by_name)) text_block_apply(t);
    }
}

const bool text_block_registered = [] {
    UPDATE_register_stage("annotation display", UPDATE_stage_annotation + 1, text_block_stage);
    return true;
}();

}  // namespace

bool ANNOT_is_controlling_kind(tag_t object) {
    double value = 0;
    return object != 0 && text_block_value(object, &value);
}

tag_t ANNOT_ask_controlling_object(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    if (a->controlling.tag == 0 && !a->controlling.by_name) return 0;
    return ANN_resolve_ref(a->OwningPart(), a->controlling);
}

void ANNOT_set_controlling_object(tag_t annotation, tag_t object) {
    HOST__check_fault("ANNOT_set_controlling_object");
    Annotation* a = ANN__annotation_of_tag(annotation);
    OM_note_modify(a);
    a->controlling = object != 0 ? ANN_make_ref(object) : ANN_object_ref{};
    text_block_apply(annotation);
}

std::vector<tag_t> ANNOT_ask_conditional_objects(tag_t expression) {
    std::vector<tag_t> out;
    const TRX::OM::Object* e = TAG_ask_pointer_of_tag(expression);
    if (!e) return out;
    for (tag_t t : OM_ask_part_objects_of_class(e->OwningPart(), Annotation::ThisClassId()))
        if (ANNOT_ask_controlling_object(t) == expression) out.push_back(t);
    return out;
}
