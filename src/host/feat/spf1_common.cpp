// Size expressions of the special features (spf1_common.h).
#include "host/feat/spf1_common.h"

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/text/ustring.h"

std::string SPF1_size_text(tag_t exp) {
    if (!EXP::of_tag(exp)) return std::string();
    const std::string assignment = EXP::ask_assignment(exp);
    return EXP::ask_owner(exp) ? EXP::dissect(assignment).formula : assignment;
}

void SPF1_edit_size(FEAT_record* f, size_t index, const std::string& text) {
    if (!f || index >= f->sizes.size()) ERROR_raise("spf1", __LINE__, FEAT_ERR_bad_size, "no size %zu", index + 1);
    const tag_t exp = f->sizes[index];
    if (SPF1_size_text(exp) == text) return;
    const std::string formula = EXP::dissect(text).formula;
    if (int rc = EXP_edit_exp(f->OwningPart(), exp, TRX::UString::FromUtf8(formula.c_str())))
        ERROR_raise("spf1", __LINE__, rc, "a size of %s cannot be edited", f->type.c_str());
}
