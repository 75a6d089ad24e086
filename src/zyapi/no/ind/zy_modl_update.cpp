// The update of every feature, the fail option and the report of the last
// update, and the trial update that rolls the model back afterwards.
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/update_report.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_feat_internal.h"
#include "zy_modl.h"
#include "zy_modl_update.h"
#include "zy_undo.h"
#include "zy_undo_helpers.h"

namespace {

// Host values of the public fail options, by code.
constexpr int zy_modl_update_host_values[] = {UPDATE_edu_raise,    UPDATE_edu_undo,     UPDATE_edu_suppress,
                                              UPDATE_edu_keep,     UPDATE_edu_stop,     UPDATE_edu_continue,
                                              UPDATE_edu_continue_mark};

// The codes this level offers: 0 to 6, the earlier levels 0 to 5.
int zy_modl_update_option_count() { return zy::at_level(zy::Level::Current) ? 7 : 6; }

char* zy_modl_update_copy(const char* text) {
    const size_t n = std::strlen(text) + 1;
    char* out = static_cast<char*>(SM_alloc_persistent(n));
    std::memcpy(out, text, n);
    return out;
}

// Logs every feature, forgets the last failure (not at the earliest
// level) and runs the exported update.
int zy_modl_update_all() {
    if (int rc = CM_update_log_all_features()) return rc;
    if (!zy::at_level(zy::Level::Earliest)) CM_update_reset_update_failure();
    return zy::update_model();
}

// The earliest level sets its mark through the public undo functions.
void zy_modl_update_set_mark(ZY_UNDO_mark_t* mark) {
    if (!zy::at_level(zy::Level::Earliest)) {
        zy::set_undo_mark("update all features", mark);
        return;
    }
    if (int rc = ZY_UNDO_set_mark(ZY_UNDO_invisible, "update all features", mark))
        ERROR_raise("zy_modl_update", __LINE__, rc, "Set mark failed");
}

// One message per feature: its failure message, else "Parent is
// suppressed" or "Unknown".  The array is the caller's.
int zy_modl_update_messages_of_features(int n, const zy_tag_t* features, char*** messages) {
    *messages = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * (n > 0 ? n : 1)));
    for (int i = 0; i < n; ++i) {
        char* text = nullptr;
        ZY_MODL_ask_update_error_message(features[i], &text);
        if (text) {
            (*messages)[i] = zy_modl_update_copy(text);
            SM_free(text);
        } else if (SUP_is_dependency_suppressed(CM_ask_object_of_eid(features[i]))) {
            (*messages)[i] = zy_modl_update_copy("Parent is suppressed");
        } else {
            (*messages)[i] = zy_modl_update_copy("Unknown");
        }
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_update_all_features(void) {
    ZY_TRACE("ZY_MODL_update_all_features");
    ZY_CHECK_INIT();
    if (!UPDATE_is_list_empty()) return ZY_MODL_ERR_UPDATE_PENDING;
    ZY_UNDO_mark_t mark = 0;
    int status = 0;
    ZY_TRY {
        zy_modl_update_set_mark(&mark);
        status = zy_modl_update_all();
        zy::delete_undo_mark(&mark, &status);
    } catch (const std::exception& e) {
        status = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_modl_update", __LINE__, 3));
        zy::undo_to_mark(&mark, &status);
        return status;
    }
    if (status) return status;
    return CM_update_ask_update_status();
}

ZY_API(cpe) int ZY_MODL_set_update_fail_option(int option) {
    ZY_TRACE("ZY_MODL_set_update_fail_option");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(option >= 0 && option < zy_modl_update_option_count(), 1);
    ZY_TRY {
        UPDATE_set_def_edu_option(zy_modl_update_host_values[option]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_update_fail_option(int* option) {
    ZY_TRACE("ZY_MODL_ask_update_fail_option");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(option != nullptr, 1);
    ZY_TRY {
        const int value = UPDATE_ask_def_edu_option();
        *option = 0;
        for (int code = 0; code < zy_modl_update_option_count(); ++code)
            if (zy_modl_update_host_values[code] == value) *option = code;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_update_error_message(zy_tag_t feature, char** message) {
    ZY_TRACE("ZY_MODL_ask_update_error_message");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(message != nullptr, 2);
    *message = nullptr;
    ZY_TRY {
        // An object the last update kept but could not bring up to date as
        // asked (a dimension whose text cannot stand as its settings ask):
        // the text of its code.
        for (const UPDATE_failure_s& kept : UPDATE_ask_failures())
            if (kept.object == feature && feature != NULL_TAG) {
                const char* text = ERROR_decode(kept.code);
                *message = SM_string_copy(text && *text ? text : "Unknown");
                return 0;
            }
        const FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        *message = FREC_ask_update_failure_message(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_out_of_date_features(int* count, zy_tag_t** features) {
    ZY_TRACE("ZY_MODL_ask_out_of_date_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(features != nullptr, 2);
    *count = 0;
    *features = nullptr;
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) return ZY_ERR_NO_PART;
        return FREC_ask_out_of_date_features_of_part(part, count, features);
    }
    ZY_CATCH;
}

// No initialisation check; the host's exception is caught at the export.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_update_undo_feat(zy_tag_t* feature, int* error) {
    ZY_TRACE("ZY_MODL_ask_update_undo_feat");
    ZY_CHECK_ARG(feature != nullptr, 1);
    ZY_CHECK_ARG(error != nullptr, 2);
    ZY_TRY {
        *feature = NULL_TAG;
        *error = 0;
        CM_update_ask_edu_undo_frec_data(feature, error);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL__uaf_test(int mode, int* count, zy_tag_t** features, char*** messages) {
    ZY_CLAIM("ZY_MODL__uaf_test");
    if (count) *count = 0;
    if (features) *features = nullptr;
    if (messages) *messages = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(features != nullptr, 3);
    ZY_CHECK_ARG(messages != nullptr, 4);
    if (!UPDATE_is_list_empty()) return ZY_MODL_ERR_UPDATE_PENDING;
    if (int rc = ZY_MODL_set_update_fail_option(mode == 1 ? ZY_MODL_UPDATE_FAIL_UNDO : ZY_MODL_UPDATE_FAIL_STOP))
        return rc;
    ZY_UNDO_mark_t mark = 0;
    int status = 0;
    ZY_TRY {
        int error = 0;
        mark = UNDO_QV_set_mark(1, "uaf test", &error);
        if (error) ERROR_raise("zy_modl_update", __LINE__, error, "Set mark failed.");
        bool was = false;
        UNDO_QV_set_mark_importance(mark, "", &was);
        status = zy_modl_update_all();
        if (status == 0) status = CM_update_ask_update_status();
        ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE);
        if (status != 0 && mode == 1) {
            tag_t feature = NULL_TAG;
            int code = 0;
            CM_update_ask_edu_undo_frec_data(&feature, &code);
            if (feature != NULL_TAG) {
                const char* text = ERROR_decode(code);
                *features = static_cast<zy_tag_t*>(SM_alloc_persistent(sizeof(zy_tag_t)));
                (*features)[0] = feature;
                *messages = static_cast<char**>(SM_alloc_persistent(sizeof(char*)));
                (*messages)[0] = zy_modl_update_copy(text && *text ? text : "Unknown");
                *count = 1;
            }
        } else if (status != 0) {
            ZY_MODL_ask_out_of_date_features(count, features);
            zy_modl_update_messages_of_features(*count, *features, messages);
            if (*count == 0) {
                // Nothing to report: the caller gets no empty array to free.
                SM_free(*messages);
                *messages = nullptr;
                status = 0;
            }
        }
        zy::undo_to_mark(&mark, &status);
        return status;
    } catch (const std::exception& e) {
        status = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_modl_update", __LINE__, 3));
        ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE);
        zy::undo_to_mark(&mark, &status);
        return status;
    }
}
