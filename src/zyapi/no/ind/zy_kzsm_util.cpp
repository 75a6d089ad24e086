// What the newer sheet-metal families share (zy_kzsm_internal.h).
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_kzsm_internal.h"

namespace kzsm {

int check_feature(zy_tag_t feature, bool record_given, SBSM_family family, int wrong_class, FEAT_record** f) {
    if (feature == 0) return SBSM_ERR_no_feature_tag;
    if (!record_given) return SBSM_ERR_null;
    *f = CM_ask_object_of_eid(feature);
    if (!*f) return SBSM_ERR_not_feature;
    if (SBSM_ask_family(*f) != family) return wrong_class;
    return 0;
}

zy_tag_t* tag_array(zy_tag_t tag) {
    auto* a = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
    *a = tag;
    return a;
}

char* host_text(const std::string& text) {
    char* s = static_cast<char*>(SM_alloc(text.size() + 1));
    std::memcpy(s, text.c_str(), text.size() + 1);
    return s;
}

void free_text(char* text) {
    size_t bytes = 0;
    if (text && SM_ask_block_size(text, &bytes)) SM_free(text);
}

std::string field(const char* s) { return std::string(s, strnlen(s, ZY_KZSM_TEXT_SIZE - 1)); }

void put_field(char* f, const std::string& s) {
    const size_t n = std::min<size_t>(s.size(), ZY_KZSM_TEXT_SIZE - 1);
    std::memcpy(f, s.data(), n);
    f[n] = '\0';
}

void link_preference(char** text, bool use, tag_t preference) {
    if (!use || !preference || !EXP::of_tag(preference)) return;
    *text = host_text(EXP::dissect(EXP::ask_assignment(preference)).name);
}

SBSM_preference_s preferences() {
    SBSM_preference_s p;
    SBSM_PREF_ask_preferences(CONTEXT_ask_work_part(), 0, &p);
    return p;
}

int apply_edit() {
    struct FailOption {
        const int kept = FEAT_ask_update_fail_option();
        FailOption() { FEAT_set_update_fail_option(FEAT_update_fail_undo); }
        ~FailOption() { FEAT_set_update_fail_option(kept); }
    } undo_on_failure;
    try {
        UPDATE_do_update_no_message();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int set_mark(const char* label) {
    int error = 0;
    return UNDO_QV_set_mark(0, label, &error);
}

int end_mark(int mark, int rc) {
    if (mark) {
        if (rc != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return rc;
}

}  // namespace kzsm
