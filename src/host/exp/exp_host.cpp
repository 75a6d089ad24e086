// The expression service under the host's names, as the interface calls
// it: each gives a code (0 on success) where the service raises, except
// the tag delete, which raises like the host's.
#include <functional>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/text/ustring.h"

namespace {
int status_of(const std::function<void()>& body) {
    try {
        body();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
}  // namespace

int EXP_create_exp(tag_t part, const TRX::UString& text, tag_t* exp) {
    return status_of([&] {
        HOST__check_fault("EXP_create_exp");
        tag_t t = EXP::create(part, text.ToUtf8());
        if (exp) *exp = t;
    });
}

int EXP_create_exp_tag(tag_t part, const TRX::UString& text, tag_t* exp) {
    return status_of([&] {
        HOST__check_fault("EXP_create_exp");
        EXP::Assignment a = EXP::dissect(text.ToUtf8());
        tag_t t = EXP::create_named(part, a.name, a.formula);
        if (exp) *exp = t;
    });
}

int EXP_create_system_exp_tag(tag_t part, const TRX::UString& text, tag_t* exp) {
    return status_of([&] {
        HOST__check_fault("EXP_create_exp");
        tag_t t = EXP::create_system(part, EXP::dissect(text.ToUtf8()).formula);
        if (exp) *exp = t;
    });
}

int EXP_edit_exp(tag_t part, tag_t exp, const TRX::UString& formula) {
    return status_of([&] {
        HOST__check_fault("EXP_edit_exp");
        if (EXP::checked(exp).OwningPart() != part)
            ERROR_raise("exp", __LINE__, EXP_ERR_not_found, "The expression is not in the part");
        EXP::edit(exp, formula.ToUtf8());
    });
}

int EXP_rename_exp(tag_t exp, const TRX::UString& new_name) {
    return status_of([&] { EXP::rename(exp, new_name.ToUtf8()); });
}

int EXP_delete_exp(tag_t exp) {
    return status_of([&] {
        if (!exp) ERROR_raise("exp", __LINE__, EXP_ERR_not_found, "No expression to delete");
        EXP::remove(exp);
    });
}

int EXP_delete_exp_tag(tag_t exp) {
    HOST__check_fault("EXP_delete_exp_tag");
    EXP::remove(exp);
    return HOST__fault_code("EXP_delete_exp_tag result");
}

tag_t EXP_ask_exp_of_var(tag_t part, const TRX::UString& name) { return EXP::find(part, name.ToUtf8()); }
tag_t EXP_ask_exp_tag_of_var(tag_t part, const TRX::UString& name) { return EXP::find(part, name.ToUtf8()); }

int EXP_ask_value_of_exp(tag_t exp, double* value) {
    return status_of([&] {
        double v = EXP::ask_value(exp);
        if (value) *value = v;
    });
}

int EXP_ask_value_of_exp_tag(tag_t exp, double* value) { return EXP_ask_value_of_exp(exp, value); }

int EXP_ask_assignment_of_exp(tag_t exp, std::string* text) {
    return status_of([&] {
        std::string s = EXP::ask_assignment(exp);
        if (text) *text = s;
    });
}

void EXP_dissect_assignment(const TRX::UString& text, TRX::UString* left, TRX::UString* right) {
    EXP::Assignment a = EXP::dissect(text.ToUtf8());
    if (left) *left = TRX::UString::FromUtf8(a.name.c_str());
    if (right) *right = TRX::UString::FromUtf8(a.formula.c_str());
}

std::vector<tag_t> EXP_ask_exps(tag_t part) { return EXP::ask_exps(part); }

int EXP_ask_features_of_exp(tag_t exp, std::vector<tag_t>* features) {
    return status_of([&] {
        std::vector<tag_t> f = EXP::ask_features_using(exp);
        if (features) *features = f;
    });
}

std::vector<tag_t> EXP_ask_refs_of_exp(tag_t exp) { return EXP::ask_features(exp); }

bool EXP_is_geom_exp(tag_t exp) { return EXP::checked(exp).geometric; }

int EXP_export_expressions(tag_t part, int export_mode, const TRX::UString& file, int sort_type) {
    return status_of([&] {
        if (export_mode != 0)
            ERROR_raise("exp", __LINE__, ERROR_bad_argument_code, "unknown export mode %d", export_mode);
        EXP::export_file(part, file.ToUtf8(), sort_type);
    });
}

int EXP_import_expressions(tag_t part, int mode, const TRX::UString& file, bool* changed,
                           std::vector<std::string>* texts) {
    int count = 0;
    int status = status_of([&] { count = EXP::import_file(part, mode, file.ToUtf8(), texts); });
    if (changed) *changed = count > 0;
    return status ? -status : 0;
}

TRX::OM::ClassId EXP_class_id() { return TRX::EXP_expression::ThisClassId(); }

int EXP_DISP_display_expression(tag_t exp, tag_t second, EXP_DISP_dimension_s* data) {
    HOST__check_fault("EXP_DISP_display_expression");
    const TRX::EXP_expression* e = EXP::of_tag(exp);
    if (!e) return 671042;
    if (second) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(second);
        if (!o || o->OwningPart() != e->OwningPart() || second == exp || second == o->OwningPart()) return 1050051;
    }
    if (data) {
        data->expression = exp;
        data->object = second;
        data->value = e->value;
        data->name = e->name;
        data->formula = e->formula;
        data->unit = e->unit;
    }
    return 0;
}
