// Suppression expressions and parent curves of features (suppress.h).
#include "host/feat/suppress.h"

#include <algorithm>
#include <cstring>

#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/iset.h"
#include "host/part/part.h"
#include "host/sm/sm.h"

tag_t SUP_ask_suppress_exp(const FEAT_record* f) {
    if (!f || !f->suppress_exp || !TAG_ask_pointer_of_tag(f->suppress_exp)) return 0;
    return f->suppress_exp;
}

void SUP_set_suppress_exp(FEAT_record* f, tag_t exp) {
    if (!f) ERROR_raise("suppress", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    EXP::checked(exp);
    OM_note_modify(f);
    f->suppress_exp = exp;
    EXP::add_feature(exp, f->Tag());
}

void SUP_unset_suppress_exp(FEAT_record* f) {
    if (!f) ERROR_raise("suppress", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    if (!f->suppress_exp) return;
    const tag_t exp = f->suppress_exp;
    OM_note_modify(f);
    f->suppress_exp = 0;
    // Still used as a size of the feature: the record stays.
    if (TAG_ask_pointer_of_tag(exp) && std::find(f->sizes.begin(), f->sizes.end(), exp) == f->sizes.end())
        EXP::remove_feature(exp, f->Tag());
}

void SUP_apply_suppress_exps(tag_t part) {
    for (FEAT_record* f : FEAT_ask_features(part)) {
        const tag_t exp = SUP_ask_suppress_exp(f);
        if (!exp) continue;
        double value = 0;
        if (EXP_ask_value_of_exp(exp, &value) != 0) continue;
        const bool suppressed = value != 1.0;
        if (f->suppressed == suppressed || (suppressed && !FMA_can_be_suppressed(f))) continue;
        if (!suppressed && ISET_is_idle_leading_member(*f)) continue;  // its master builds in its place
        OM_note_modify(f);
        f->suppressed = suppressed;
        UPDATE_log_object_to_update(f);
    }
}

std::vector<FEAT_record*> get_design_feature_list(int, int, int, int) {
    std::vector<FEAT_record*> out;
    for (FEAT_record* f : FEAT_ask_features(CM__ask_current_part_ptr()))
        if (f->suppressed) out.push_back(f);
    return out;
}

namespace {

// The curves among a feature's inputs, each once, in input order.
std::vector<tag_t> suppress_parent_curves(const FEAT_record& f) {
    std::vector<tag_t> out;
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_curve && in.object && TAG_ask_pointer_of_tag(in.object) &&
            std::find(out.begin(), out.end(), in.object) == out.end())
            out.push_back(in.object);
    return out;
}

// Appends a record to a host array, growing it by one.
void suppress_append(int* count, parent_disp_info_s** array, tag_t curve, int v1, int v2, bool flagged) {
    auto* grown = static_cast<parent_disp_info_s*>(
        SM_realloc_persistent(*array, static_cast<size_t>(*count + 1) * sizeof(parent_disp_info_s)));
    *array = grown;
    parent_disp_info_s& e = grown[*count];
    e.curve = curve;
    e.value_1 = v1;
    e.value_2 = v2;
    std::memset(e.flags, 0, sizeof e.flags);
    if (flagged) e.flags[2] = 1;
    ++*count;
}

}  // namespace

void SHD_hide_frec_parent_curves(FEAT_record* f, bool, int curve_count, const parent_disp_info_s* curves,
                                 int* display_count, parent_disp_info_s** display) {
    if (!f) ERROR_raise("suppress", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    std::vector<tag_t> parents = suppress_parent_curves(*f);
    if (curve_count > 0 && curves) {
        std::vector<tag_t> named;
        for (int i = 0; i < curve_count; ++i)
            if (std::find(parents.begin(), parents.end(), curves[i].curve) != parents.end() &&
                std::find(named.begin(), named.end(), curves[i].curve) == named.end())
                named.push_back(curves[i].curve);
        parents = named;
    }
    for (tag_t c : parents) {
        const int blanked = ES_is_blanked(c) ? 1 : 0, layer = ES_ask_entity_layer(c);
        if (blanked) continue;
        ES_write_blank_status(c, 1);
        if (display && display_count) suppress_append(display_count, display, c, blanked, layer, true);
    }
}

void SHD_show_frec_parent_curves(FEAT_record* f, bool show, bool move, bool, int* shown_count,
                                 parent_disp_info_s** shown, int* moved_count, parent_disp_info_s** moved) {
    if (!f) ERROR_raise("suppress", __LINE__, FEAT_ERR_not_a_feature, "no feature");
    *shown_count = 0;
    *shown = nullptr;
    *moved_count = 0;
    *moved = nullptr;
    try {
        const int work = move ? base_Layer_AskWork() : 0;
        for (tag_t c : suppress_parent_curves(*f)) {
            const int blanked = ES_is_blanked(c) ? 1 : 0, layer = ES_ask_entity_layer(c);
            if (blanked == (show ? 1 : 0)) {
                ES_write_blank_status(c, show ? 0 : 1);
                suppress_append(shown_count, shown, c, blanked, layer, true);
            }
            if (show && move && layer != work) {
                ES_layer_move_entity(c, work);
                suppress_append(moved_count, moved, c, layer, work, true);
            }
        }
    } catch (...) {
        SM_free(*shown);
        SM_free(*moved);
        *shown = *moved = nullptr;
        *shown_count = *moved_count = 0;
        throw;
    }
}
