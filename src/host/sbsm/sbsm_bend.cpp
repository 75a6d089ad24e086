// Bends, jogs and their bend options in the host's newer sheet-metal
// library (sbsm_bend.h).
#include "host/sbsm/sbsm_bend.h"

#include "host/exp/units.h"

#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/sbsm_bend_kinds.h"
#include "host/kernel/curves.h"
#include "host/kernel/sheet_metal.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sbsm/sbsm.h"
#include "host/update/update.h"

namespace {

// The preference of each bend-options text (SBSM_pref_names).
constexpr int sbsm_bend_pref_of[4] = {1, 3, 2, 4};

FEAT_record* sbsm_bend_feature(tag_t feature, bool jog) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) ERROR_raise("sbsm", __LINE__, SBSM_ERR_not_feature, "%u is no feature", feature);
    if (jog ? !SBSM_is_jog(f) : !SBSM_is_bend(f))
        ERROR_raise("sbsm", __LINE__, SBSM_ERR_wrong_class, "not of the family");
    return f;
}

// A straight curve's point and direction.
void sbsm_bend_line_of(tag_t object, double point[3], double direction[3]) {
    if (!CURVE_has_kernel_curve(object)) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is not a curve", object);
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    if (KN::ask_kind(c) != KN::curve_line) ERROR_raise("sbsm", __LINE__, KN_ERR_degenerate, "the curve is not straight");
    double out[6];
    KN::evaluate(c, 0, 1, out);
    for (int k = 0; k < 3; ++k) point[k] = out[k], direction[k] = out[3 + k];
}

// The sheet-metal body of the part whose flat side holds the line: the
// body of one of its tabs.
tag_t sbsm_bend_body_of(tag_t part, tag_t object) {
    double point[3], direction[3];
    sbsm_bend_line_of(object, point, direction);
    for (FEAT_record* f : FEAT_ask_features(part)) {
        if (SBSM_ask_family(f) != sbsm_tab || !f->body) continue;
        try {
            KN::sheet_thickness_at_line(FEAT_ask_body_shape(f->body), point, direction);
            return f->body;
        } catch (const TRX::Error::Exception&) {
        }
    }
    ERROR_raise("sbsm", __LINE__, KN_ERR_degenerate, "the line lies on no flat side of a sheet-metal body");
}

std::string sbsm_bend_name(tag_t exp) { return EXP::dissect(EXP::ask_assignment(exp)).name; }

std::vector<TRX::UString> sbsm_bend_sizes(tag_t value, const SBSM_BEND_OPTIONS& o) {
    if (!EXP::of_tag(value)) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "the bend has no expression of its value");
    std::vector<TRX::UString> sizes{TRX::UString::FromUtf8(sbsm_bend_name(value).c_str())};
    for (int i = 0; i < 4; ++i)
        sizes.push_back(TRX::UString::FromUtf8(o.SizeText(SBSM_BEND_OPTIONS::Text(i)).c_str()));
    return sizes;
}

int sbsm_bend_create(const char* type, tag_t* feature, tag_t object, tag_t value, const int* options, int count,
                     SBSM_BEND_OPTIONS* bend_options) {
    *feature = 0;
    return ERROR_code_of([&] {
        if (!bend_options) ERROR_raise("sbsm", __LINE__, SBSM_ERR_null, "no bend options");
        const tag_t part = CONTEXT_ask_work_part();
        const tag_t body = sbsm_bend_body_of(part, object);
        SBSM_PREF_make_preferences(part);
        // The feature owns the options once it is made.
        auto owned = std::make_shared<bool>(false);
        auto d = std::make_shared<SBSM_bend_data>();
        d->value = value;
        for (int i = 0; i < count; ++i) d->options[i] = options[i];
        d->bend_options = std::shared_ptr<SBSM_BEND_OPTIONS>(bend_options, [owned](SBSM_BEND_OPTIONS* p) {
            if (*owned) delete p;
        });
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_tool_feature(type, 1, body, d, sbsm_bend_sizes(value, *bend_options),
                                                {FEAT_input_of_object(object)}, &f);
        if (rc != 0) return rc;
        *owned = true;
        *feature = CM_ask_eid_of_object(f);
        return 0;
    });
}

int sbsm_bend_edit(bool jog, tag_t feature, tag_t object, tag_t value, const int* options, int count,
                   SBSM_BEND_OPTIONS* bend_options) {
    return ERROR_code_of([&] {
        FEAT_record* f = sbsm_bend_feature(feature, jog);
        const auto* old = static_cast<const SBSM_bend_data*>(f->data.get());
        if (bend_options != old->bend_options.get())
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the bend options are not the feature's");
        if (sbsm_bend_body_of(f->OwningPart(), object) != f->body)
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the line is not on the feature's body");
        auto d = std::make_shared<SBSM_bend_data>(*old);
        for (int i = 0; i < count; ++i) d->options[i] = options[i];
        if (value != old->value) {
            // Another expression: the first size names it now.
            if (f->sizes.empty() || !EXP::of_tag(value))
                ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "the bend has no expression of its value");
            EXP::edit(f->sizes[0], sbsm_bend_name(value));
            d->value = value;
        }
        FEAT_set_inputs(f, {FEAT_input_of_object(object)});
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int sbsm_bend_ask(bool jog, tag_t feature, tag_t* object, tag_t* value, int* const* options, int count,
                  SBSM_BEND_OPTIONS** bend_options) {
    return ERROR_code_of([&] {
        const FEAT_record* f = sbsm_bend_feature(feature, jog);
        const auto* d = static_cast<const SBSM_bend_data*>(f->data.get());
        *object = f->inputs.empty() ? 0 : FEAT_object_of_input(f->inputs[0]);
        *value = d->value;
        for (int i = 0; i < count; ++i) *options[i] = d->options[i];
        *bend_options = d->bend_options.get();
        return 0;
    });
}

}  // namespace

// --- Bend options -----------------------------------------------------------------------

int SBSM_BEND_OPTIONS::SetText(Text which, const TRX::UString& text, tag_t part) {
    return EXP_create_sys_exp_with_units(part, text, 0, &exps_[which]);
}

std::string SBSM_BEND_OPTIONS::SizeText(Text which) const {
    if (use_pref_[which] || !EXP::of_tag(exps_[which])) return SBSM_pref_names[sbsm_bend_pref_of[which]];
    return sbsm_bend_name(exps_[which]);
}

void SBSM_BEND_OPTIONS::Write(PART_STORE::Writer& out) const {
    for (int i = 0; i < 4; ++i) {
        out.PutRef(exps_[i]);
        out.PutBool(use_pref_[i]);
    }
    for (bool s : switches_) out.PutBool(s);
    for (int o : options_) out.PutI32(o);
}

void SBSM_BEND_OPTIONS::Read(PART_STORE::Reader& in) {
    for (int i = 0; i < 4; ++i) {
        exp_pids_[i] = in.GetRef();
        use_pref_[i] = in.GetBool();
    }
    for (bool& s : switches_) s = in.GetBool();
    for (int& o : options_) o = in.GetI32();
}

void SBSM_BEND_OPTIONS::Resolve(const PART_STORE::PidMap& pids) {
    for (int i = 0; i < 4; ++i) {
        exps_[i] = pids.TagOf(exp_pids_[i]);
        exp_pids_[i] = 0;
    }
}

SBSM_BEND_OPTIONS* SBSM_BEND_OPTIONSFactory::bend_options_creator(tag_t, int) { return new SBSM_BEND_OPTIONS; }

void SBSM_BEND_OPTIONS_release(SBSM_BEND_OPTIONS* options) { delete options; }

int EXP_create_sys_exp_with_units(tag_t part, const TRX::UString& text, int unit, tag_t* exp) {
    *exp = 0;
    return ERROR_code_of([&] {
        if (!part) ERROR_raise("sbsm", __LINE__, EXP_ERR_not_found, "no part for the expression");
        std::string unit_name;  // a unit object (UNITS_ask_unit_type), else none
        if (unit) UNITS_ask_unit_type(static_cast<tag_t>(unit), &unit_name, nullptr);
        *exp = EXP::create_system(part, EXP::dissect(text.ToUtf8()).formula, unit_name);
        return 0;
    });
}

bool SBSM_is_bend(const FEAT_record* f) {
    return f && f->type == "SB_BEND" && dynamic_cast<const SBSM_bend_data*>(f->data.get());
}

bool SBSM_is_jog(const FEAT_record* f) {
    return f && f->type == "SB_JOG" && dynamic_cast<const SBSM_bend_data*>(f->data.get());
}

// --- Bend -------------------------------------------------------------------------------

int SBSM_BEND_create_feature(tag_t* feature, int, tag_t object, tag_t angle, int option_1, int option_2,
                             int option_3, int option_4, SBSM_BEND_OPTIONS* options, void*, void*) {
    const int o[4] = {option_1, option_2, option_3, option_4};
    return sbsm_bend_create("SB_BEND", feature, object, angle, o, 4, options);
}

int SBSM_BEND_edit_feature(tag_t feature, tag_t object, tag_t angle, int option_1, int option_2, int option_3,
                           int option_4, SBSM_BEND_OPTIONS* options) {
    const int o[4] = {option_1, option_2, option_3, option_4};
    return sbsm_bend_edit(false, feature, object, angle, o, 4, options);
}

int SBSM_BEND_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* angle, int* option_1, int* option_2,
                          int* option_3, int* option_4, SBSM_BEND_OPTIONS** options, tag_t* feature_a,
                          tag_t* feature_b) {
    *context = 0;
    *feature_a = *feature_b = 0;
    int* const o[4] = {option_1, option_2, option_3, option_4};
    return sbsm_bend_ask(false, feature, object, angle, o, 4, options);
}

// --- Jog --------------------------------------------------------------------------------

int SBSM_JOG_create_feature(tag_t* feature, int, tag_t object, tag_t length, int option_1, int option_2,
                            int option_3, int option_4, int option_5, SBSM_BEND_OPTIONS* options, void*, void*) {
    const int o[5] = {option_1, option_2, option_3, option_4, option_5};
    return sbsm_bend_create("SB_JOG", feature, object, length, o, 5, options);
}

int SBSM_JOG_edit_feature(tag_t feature, tag_t object, tag_t length, int option_1, int option_2, int option_3,
                          int option_4, int option_5, SBSM_BEND_OPTIONS* options) {
    const int o[5] = {option_1, option_2, option_3, option_4, option_5};
    return sbsm_bend_edit(true, feature, object, length, o, 5, options);
}

int SBSM_JOG_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* length, int* option_1, int* option_2,
                         int* option_3, int* option_4, int* option_5, SBSM_BEND_OPTIONS** options, tag_t* feature_a,
                         tag_t* feature_b) {
    *context = 0;
    *feature_a = *feature_b = 0;
    int* const o[5] = {option_1, option_2, option_3, option_4, option_5};
    return sbsm_bend_ask(true, feature, object, length, o, 5, options);
}
