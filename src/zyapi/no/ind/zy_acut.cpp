// Assembly cuts: create, edit and read back the bodies of a cut.  The
// host's assembly-cut service makes and rebuilds the feature; the
// interface loads the parts of the bodies fully first and keeps the change
// under an undo mark of its own, to which every failure rolls back.
#include "host/assy/acut.h"
#include "host/feat/feat.h"
#include "host/log.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_assem_internal.h"

namespace {

// The feature record of a tag, with the tag class check: a deleted tag and
// an object that is no feature are two distinct host errors.
FEAT_record* acut_checked_record(tag_t tag) {
    if (!TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "TRX::FEATURE_RECORD");
    FEAT_record* f = CM_ask_object_of_eid(tag);
    if (!f) TRX::OM::ThrowBadObjectError(tag, "TRX::FEATURE_RECORD");
    return f;
}

// Codes of a failed edit that the handler takes as handled: the cut
// service's own and the modelling ranges a rebuild raises.
bool acut_edit_code_handled(int code) {
    return ACUT_is_acut_error(code) || (code >= 690000 && code <= 690035) || (code >= 670001 && code <= 671757) ||
           (code >= 1400000 && code < 1400015) || (code >= 1070000 && code < 1070077) ||
           (code >= 3190001 && code < 3190001 + 190);
}

int acut_code_of(const std::exception& e) {
    const auto* x = dynamic_cast<const TRX::Error::Exception*>(&e);
    return x ? x->askCode() : 0;
}

}  // namespace

// Loads the parts of the given bodies (their prototypes' for occurrences)
// that are only partially loaded; 0, or the failed flag of the first load
// that fails (reported through the host's load-status reporting).
int zy::assem::load_partial_parts(int count, const tag_t* bodies) {
    for (int i = 0; i < count; ++i) {
        tag_t body = bodies[i];
        if (!TAG_ask_pointer_of_tag(body)) continue;  // the host refuses it
        if (OCC_is_occurrence(body)) body = OCC_ask_prototype_of_occ(body);
        const tag_t part = body ? PART_ask_part_of_object(body) : 0;
        if (!part || !PART_partially_loaded(part)) continue;
        char* file = PART_ask_filename_of_part(part);
        ZY_PART_load_status_s status{};
        PART_load(file, 0, &status);
        if (status.failed) {
            const int failed = status.failed;
            PART_process_load_status(file, 0, &status);
            SM_free(file);
            return failed;
        }
        PART_free_load_status(&status);
        SM_free(file);
    }
    return 0;
}

ZY_API(cp) int ZY_ASSEM_create_assembly_cut(zy_tag_t owner, uint8_t option, int n_targets, const zy_tag_t* targets,
                                            int n_tools, const zy_tag_t* tools, zy_tag_t* feature) {
    ZY_TRACE("ZY_ASSEM_create_assembly_cut");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_targets >= 0, 3);
    ZY_CHECK_ARG(n_targets == 0 || targets != NULL, 4);
    ZY_CHECK_ARG(n_tools >= 0, 5);
    ZY_CHECK_ARG(n_tools == 0 || tools != NULL, 6);
    ZY_CHECK_ARG(feature != NULL, 7);
    int mark = 0;
    ZY_TRY {
        if (int rc = zy::assem::load_partial_parts(n_targets, targets)) return rc;
        if (int rc = zy::assem::load_partial_parts(n_tools, tools)) return rc;
        int error = 0;
        mark = UNDO_QV_set_mark(1, "Create Assembly Cut Feature", &error);
        FEAT_record* record = nullptr;
        const int rc = ACUT_create(owner, option != 0, n_targets, targets, n_tools, tools, &record);
        if (rc != 0) {
            // A refused creation leaves nothing behind.
            UNDO_QV_roll_back_and_delete(mark);
            return rc;
        }
        UNDO_QV_delete_mark(mark, nullptr);
        *feature = record ? CM_ask_eid_of_object(record) : NULL_TAG;
        return 0;
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_acut", __LINE__, 3));
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        *feature = NULL_TAG;
        return code;
    }
}

ZY_API(cp) int ZY_ASSEM_edit_assembly_cut(zy_tag_t feature, int n_targets, const zy_tag_t* targets, int n_tools,
                                          const zy_tag_t* tools, uint8_t option) {
    ZY_TRACE("ZY_ASSEM_edit_assembly_cut");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(n_targets >= 0, 2);
    ZY_CHECK_ARG(n_targets == 0 || targets != NULL, 3);
    ZY_CHECK_ARG(n_tools >= 0, 4);
    ZY_CHECK_ARG(n_tools == 0 || tools != NULL, 5);
    int mark = 0;
    ZY_TRY {
        if (int rc = zy::assem::load_partial_parts(n_targets, targets)) return rc;
        if (int rc = zy::assem::load_partial_parts(n_tools, tools)) return rc;
        int error = 0;
        mark = UNDO_QV_set_mark(1, "Edit Assembly Cut Feature", &error);
        FEAT_record* record = acut_checked_record(feature);
        const int rc = ACUT_recreate(record, n_targets, targets, n_tools, tools, option != 0);
        UPDATE_do_update();
        if (rc != 0) {
            // A refused edit keeps the cut as it was.
            UNDO_QV_roll_back_and_delete(mark);
            return rc;
        }
        UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (const std::exception& e) {
        const int raised = acut_code_of(e);
        HOST_log_printf("error flag is %d\n", raised);
        const int code =
            ZY_SECTION_FAIL(zy::handle_exception(e, "zy_acut", __LINE__, 3, acut_edit_code_handled(raised)));
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}

ZY_API(cp) int ZY_ASSEM_ask_bodies_of_assembly_cut(zy_tag_t feature, int* n_targets, zy_tag_t** targets,
                                                   int* n_tools, zy_tag_t** tools) {
    ZY_TRACE("ZY_ASSEM_ask_bodies_of_assembly_cut");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (feature == NULL_TAG) return FEAT_ERR_no_object;
        if (!ACUT_is_acut_frec(CM_ask_object_of_eid(feature))) return FEAT_ERR_not_a_feature;
        ZY_CHECK_ARG(n_targets != NULL, 2);
        ZY_CHECK_ARG(targets != NULL, 3);
        ZY_CHECK_ARG(n_tools != NULL, 4);
        ZY_CHECK_ARG(tools != NULL, 5);
        ACUT_ask_bodies_of_acut_frec(feature, n_targets, targets, n_tools, tools);
        return 0;
    }
    ZY_CATCH;
}
