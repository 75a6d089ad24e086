// The newer sheet-metal bend: a sheet bent along a line by an angle, with
// the bend options (zy_kzsm_bend_internal.h) it is made with.
#include <cstring>
#include <string>

#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_bend_internal.h"
#include "zy_kzsm_internal.h"

namespace {
constexpr int kBendNoRootPart = 875032;
constexpr int kBendNoParameters = 875022;
constexpr int kBendNoAngle = 875052;
constexpr int kBendNoExpression = 875013;
constexpr int kBendNoBuffer = 1105021;
constexpr int kBendAngleUnit = 7;
}  // namespace

namespace kzsm {

int check_bend_feature(zy_tag_t feature, bool record_given, bool jog, int tag_zero, FEAT_record** f) {
    if (feature == 0) return tag_zero;
    if (!record_given) return SBSM_ERR_null;
    *f = CM_ask_object_of_eid(feature);
    if (!*f) return SBSM_ERR_not_feature;
    if (jog ? !SBSM_is_jog(*f) : !SBSM_is_bend(*f)) return SBSM_ERR_wrong_class;
    return 0;
}

void init_bend_options(ZY_KZSM_bend_options_t* o, int option_1) {
    const tag_t part = CONTEXT_ask_work_part();
    const char* length = part && PART_ask_units(part) == 0 ? "3.0" : "0.1";
    put_field(o->length_1, length);
    o->use_pref_length_1 = 1;
    o->switch_1 = 0;
    o->switch_2 = 0;
    o->option_1 = option_1;
    put_field(o->length_2, length);
    o->use_pref_length_2 = 1;
    put_field(o->length_3, length);
    o->use_pref_length_3 = 1;
    o->switch_3 = 0;
    o->option_2 = 56;
    put_field(o->ratio, "0.3333333");
    o->use_pref_ratio = 1;
}

int bend_options_to_host(const ZY_KZSM_bend_options_t& o, tag_t root, SBSM_BEND_OPTIONS** made) {
    SBSM_BEND_OPTIONS* h = SBSM_BEND_OPTIONSFactory::bend_options_creator(root, 0);
    int rc = 0;
    auto text = [&](SBSM_BEND_OPTIONS::Text which, bool use, const char* value) {
        h->SetUsePreference(which, use);
        if (!use && rc == 0) rc = h->SetText(which, TRX::UString::FromUtf8(field(value).c_str()), root);
    };
    text(SBSM_BEND_OPTIONS::bend_radius, o.use_pref_length_1 != 0, o.length_1);
    h->SetSwitch(0, o.switch_1 != 0);
    h->SetSwitch(1, o.switch_2 != 0);
    h->SetOption(0, o.option_1);
    text(SBSM_BEND_OPTIONS::relief_width, o.use_pref_length_2 != 0, o.length_2);
    text(SBSM_BEND_OPTIONS::relief_depth, o.use_pref_length_3 != 0, o.length_3);
    h->SetSwitch(2, o.switch_3 != 0);
    h->SetOption(1, o.option_2);
    text(SBSM_BEND_OPTIONS::neutral_factor, o.use_pref_ratio != 0, o.ratio);
    if (rc != 0) {
        SBSM_BEND_OPTIONS_release(h);
        h = nullptr;
    }
    *made = h;
    return rc;
}

void bend_options_from_host(const SBSM_BEND_OPTIONS& h, ZY_KZSM_bend_options_t* o) {
    copy_exp_rhs(h.AskText(SBSM_BEND_OPTIONS::bend_radius), o->length_1, ZY_KZSM_TEXT_SIZE);
    copy_exp_rhs(h.AskText(SBSM_BEND_OPTIONS::relief_width), o->length_2, ZY_KZSM_TEXT_SIZE);
    copy_exp_rhs(h.AskText(SBSM_BEND_OPTIONS::relief_depth), o->length_3, ZY_KZSM_TEXT_SIZE);
    copy_exp_rhs(h.AskText(SBSM_BEND_OPTIONS::neutral_factor), o->ratio, ZY_KZSM_TEXT_SIZE);
    o->use_pref_length_1 = h.AskUsePreference(SBSM_BEND_OPTIONS::bend_radius);
    o->switch_1 = h.AskSwitch(0);
    o->switch_2 = h.AskSwitch(1);
    o->option_1 = h.AskOption(0);
    o->use_pref_length_2 = h.AskUsePreference(SBSM_BEND_OPTIONS::relief_width);
    o->use_pref_length_3 = h.AskUsePreference(SBSM_BEND_OPTIONS::relief_depth);
    o->switch_3 = h.AskSwitch(2);
    o->option_2 = h.AskOption(1);
    o->use_pref_ratio = h.AskUsePreference(SBSM_BEND_OPTIONS::neutral_factor);
}

int copy_exp_rhs(tag_t exp, char* buffer, int size) {
    if (!exp || !EXP::of_tag(exp)) return kBendNoExpression;
    const std::string formula = EXP::dissect(EXP::ask_assignment(exp)).formula;
    std::string clean;
    for (size_t i = 0; i < formula.size(); ++i) {
        if (formula.compare(i, 2, "//") == 0) break;  // a comment to the end
        if (formula[i] != ' ' && formula[i] != '\t') clean += formula[i];
    }
    if (size <= 0) return 0;
    const size_t n = std::min(clean.size(), size_t(size - 1));
    std::memcpy(buffer, clean.data(), n);
    buffer[n] = '\0';
    return 0;
}

tag_t part_of_object(tag_t object) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return o ? o->OwningPart() : 0;
}

}  // namespace kzsm

ZY_API(cp) int ZY_KZSM_init_bend_data(ZY_KZSM_bend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_bend_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->object = 0;
    kzsm::put_field(data->angle, "90.000");
    data->option_1 = 7;
    data->option_2 = 1;
    data->option_3 = 2;
    data->option_4 = 9;
    kzsm::init_bend_options(&data->bend_options, 51);
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_bend(ZY_KZSM_bend_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_bend");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        const int mark = kzsm::set_mark("Create Bend");
        if (data->object == 0) return SBSM_ERR_no_object;  // the mark stays
        const tag_t root = CONTEXT_ask_root_part();
        if (!root) return kBendNoRootPart;  // the mark stays
        SBSM_BEND_OPTIONS* options = nullptr;
        if (const int rc = kzsm::bend_options_to_host(data->bend_options, root, &options)) {
            UNDO_QV_roll_back_and_delete(mark);
            return rc;
        }
        tag_t angle = 0;
        if (EXP_create_sys_exp_with_units(kzsm::part_of_object(data->object),
                                          TRX::UString::FromUtf8(kzsm::field(data->angle).c_str()), kBendAngleUnit,
                                          &angle) != 0) {
            UNDO_QV_undo_to_mark(mark, nullptr);  // the options' texts go; the mark stays
            SBSM_BEND_OPTIONS_release(options);
            return kBendNoAngle;
        }
        tag_t made = 0;
        const int rc = SBSM_BEND_create_feature(&made, 0, data->object, angle, data->option_1, data->option_2,
                                                data->option_3, data->option_4, options, nullptr, nullptr);
        *feature = kzsm::tag_array(made);
        if (rc != 0) SBSM_BEND_OPTIONS_release(options);
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_bend(zy_tag_t feature, ZY_KZSM_bend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_bend");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_bend_feature(feature, data != nullptr, false, SBSM_ERR_null, &f)) return rc;
        const int mark = kzsm::set_mark("Edit bend");
        if (!f->data) return kBendNoParameters;            // the mark stays
        if (data->object == 0) return SBSM_ERR_no_object;  // the mark stays
        int context = 0, o[4] = {0, 0, 0, 0};
        tag_t object = 0, angle = 0, a = 0, b = 0;
        SBSM_BEND_OPTIONS* options = nullptr;
        int rc = SBSM_BEND_ask_feature(feature, &context, &object, &angle, &o[0], &o[1], &o[2], &o[3], &options, &a, &b);
        if (rc == 0)
            rc = EXP_edit_exp(kzsm::part_of_object(angle), angle,
                              TRX::UString::FromUtf8(kzsm::field(data->angle).c_str()));
        if (rc == 0)
            rc = SBSM_BEND_edit_feature(feature, data->object, angle, data->option_1, data->option_2, data->option_3,
                                        data->option_4, options);
        if (rc == 0) rc = kzsm::apply_edit();
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_bend(zy_tag_t feature, ZY_KZSM_bend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_bend");
    ZY_CHECK_INIT();
    if (feature == 0 || !data) return SBSM_ERR_null;
    ZY_TRY {
        ZY_KZSM_init_bend_data(data);
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_bend_feature(feature, true, false, SBSM_ERR_null, &f)) return rc;
        if (!CONTEXT_ask_root_part()) return kBendNoRootPart;
        char* work = static_cast<char*>(SM_alloc(ZY_KZSM_TEXT_SIZE));
        if (!work) return kBendNoBuffer;
        int context = 0;
        tag_t angle = 0, a = 0, b = 0;
        SBSM_BEND_OPTIONS* options = nullptr;
        const int rc = SBSM_BEND_ask_feature(feature, &context, &data->object, &angle, &data->option_1,
                                             &data->option_2, &data->option_3, &data->option_4, &options, &a, &b);
        if (kzsm::copy_exp_rhs(angle, work, ZY_KZSM_TEXT_SIZE) == 0) kzsm::put_field(data->angle, work);
        if (options) kzsm::bend_options_from_host(*options, &data->bend_options);
        SM_free(work);
        return rc;
    }
    ZY_CATCH;
}
