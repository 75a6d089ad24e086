// Text blocks added to drafting objects and dimensions from fixed-width
// lines, and annotations shown or hidden by a controlling expression
// (include/zy_drf_compare.h); the packing that ZY_DRF_cre_text_block and
// ZY_DRF_add_to_dimension share.
#include <cstdint>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/text_block.h"
#include "host/legacy/text_pack.h"
#include "host/sm/sm.h"
#include "zy_drf_compare.h"
#include "zy_drf_internal.h"
#include "zy_drf_text.h"
#include "zy_frame.h"

namespace {
constexpr int cre_text_block_not_annotation = 1175008;
constexpr int cre_text_block_bad_kind = 2;
}  // namespace

int zy::drf::pack_block_lines(int mode, int num_lines, const char (*lines)[133], std::vector<std::string>* out) {
    out->clear();
    if (num_lines < 0) return zy::drf::kErrBadParameter;
    if (num_lines > 0 && !lines) return zy::drf::kErrBadParameter;
    // A count word and the 300 words of the host's line buffer.
    std::vector<int32_t> words(static_cast<size_t>(TEXT_PACK_line_words) + 1, 0);
    int count = 0;
    if (int rc = zy__pack_text_lines(mode, num_lines, lines, &count, words.data(), TEXT_PACK_line_words)) return rc;
    *out = TEXT_PACK_unpack(words.data(), count);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_cre_text_block(zy_tag_t* annotation, int* text_kind, double origin[2],
                                                       int* num_lines, const char lines[][133]) {
    ZY_TRACE("ZY_DRF_cre_text_block");
    ZY_CHECK_ARG(annotation != nullptr, 1);
    ZY_CHECK_ARG(text_kind != nullptr, 2);
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(num_lines != nullptr, 4);
    ZY_TRY {
        ANN_TMP_data* tmp = ANN_TMP_ask_current_temp_data();
        const TRX::OM::Object* o = *annotation != NULL_TAG ? TAG_ask_pointer_of_tag(*annotation) : nullptr;
        const int type = o ? o->EntityType() : 0;
        if (type != ANN_drafting_type && type != ANN_dimension_type) return cre_text_block_not_annotation;
        if (*text_kind < 1 || *text_kind > ANN_TEXT_kind_max) return cre_text_block_bad_kind;
        const int mode = type == ANN_drafting_type && o->EntitySubtype() == ANN_subtype_gdt_symbol ? 1 : 0;
        std::vector<std::string> text;
        if (int rc = zy::drf::pack_block_lines(mode, *num_lines, lines, &text)) return rc;
        // The creation settings of the temporary data (the work part's
        // when it holds none yet): the general text's.
        if (tmp->settings.ints.empty()) ANN_TMP_copy_settings(tmp);
        const ANN_settings& s = tmp->settings;
        const int general = ANN_SLOT_text_attributes + 9, general_real = ANN_RSLOT_other_text + 8;
        const int ints[ANN_added_block_ints] = {*text_kind, s.ints[general + 1], s.ints[general + 2],
                                                s.ints[ANN_SLOT_horizontal_just], s.ints[general]};
        const double reals[ANN_added_block_reals] = {origin[0], origin[1], 0.0, s.reals[general_real], 0.0, 0.0, 0.0,
                                                     s.reals[general_real + 2], s.reals[general_real + 1],
                                                     s.reals[general_real + 3]};
        ANN_TEXT_create_text_block(*annotation, 0, ints, reals, text);
        return 0;
    }
    ZY_CATCH;
}

// --- Controlling expressions ---------------------------------------------------------------

namespace {

bool cre_text_block_is_annotation(tag_t t) {
    return t != NULL_TAG && OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t)) != nullptr;
}

// 0 when the annotation has no controlling object or an expression as
// one; 1105004 when something else controls it.
int cre_text_block_check_controller(tag_t annotation) {
    const tag_t c = ANNOT_ask_controlling_object(annotation);
    return c == NULL_TAG || ANNOT_is_controlling_kind(c) ? 0 : zy::arg_code(1);
}

}  // namespace

ZY_API(cpe) int ZY_DRF_add_controlling_exp(zy_tag_t annotation, zy_tag_t expression) {
    ZY_TRACE("ZY_DRF_add_controlling_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cre_text_block_is_annotation(annotation), 1);
    ZY_CHECK_ARG(expression == NULL_TAG || ANNOT_is_controlling_kind(expression), 2);
    ZY_TRY {
        if (int rc = cre_text_block_check_controller(annotation)) return rc;
        ANNOT_set_controlling_object(annotation, expression);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_controlling_exp(zy_tag_t annotation, zy_tag_t* expression) {
    ZY_TRACE("ZY_DRF_ask_controlling_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(annotation != NULL_TAG, 1);
    ZY_CHECK_ARG(expression != nullptr, 2);
    *expression = NULL_TAG;
    ZY_CHECK_ARG(cre_text_block_is_annotation(annotation), 1);
    ZY_TRY {
        const tag_t c = ANNOT_ask_controlling_object(annotation);
        if (c != NULL_TAG && ANNOT_is_controlling_kind(c)) *expression = c;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_remove_controlling_exp(zy_tag_t annotation) {
    ZY_TRACE("ZY_DRF_remove_controlling_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cre_text_block_is_annotation(annotation), 1);
    ZY_TRY {
        if (int rc = cre_text_block_check_controller(annotation)) return rc;
        ANNOT_set_controlling_object(annotation, NULL_TAG);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_objects_controlled_by_exp(zy_tag_t expression, int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_DRF_ask_objects_controlled_by_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(expression != NULL_TAG && ANNOT_is_controlling_kind(expression), 1);
    ZY_CHECK_ARG(num_objects != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    *num_objects = 0;
    *objects = nullptr;
    ZY_TRY {
        const std::vector<tag_t> found = ANNOT_ask_conditional_objects(expression);
        zy_tag_t* out = zy::drf::alloc_zeroed<zy_tag_t>(found.size());
        for (size_t i = 0; i < found.size(); ++i) out[i] = found[i];
        *objects = out;
        *num_objects = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}
