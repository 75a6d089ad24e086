// Suppression of components, arrangements and instance intent.
#include <cstring>
#include <vector>

#include "host/sm/sm.h"
#include "zy_assem_internal.h"

using namespace zy::assem;

namespace {

// The instance check of the suppression exports: a code, never a raise.
int check_instance_tag(zy_tag_t tag, ASSY_class cls) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (tag == NULL_TAG) return ZY_ERR_ARG_1;
    if (!TAG_ask_tag_loaded(tag)) return ZY_ERR_NO_PART;
    if (!ASSY_is_a(tag, cls)) return ZY_ERR_ARG_1;
    return 0;
}

int suppress_instances(int count, const zy_tag_t* instances, int* statuses, bool on) {
    if (count < 0) return ZY_ERR_ARG_1;
    if (count > 0 && !instances) return ZY_ERR_ARG_2;
    if (count > 0 && !statuses) return ZY_ERR_ARG_3;
    std::vector<tag_t> accepted;
    for (int i = 0; i < count; ++i) {
        statuses[i] = check_instance_tag(instances[i], ASSY_class::instance);
        if (statuses[i] == 0) accepted.push_back(instances[i]);
    }
    std::vector<int> answers(accepted.size());
    int failures = 0;
    if (!accepted.empty()) {
        int n = static_cast<int>(accepted.size());
        if (on)
            ASSY_suppress_component(n, accepted.data(), answers.data(), &failures);
        else
            ASSY_unsuppress_component(n, accepted.data(), answers.data(), &failures);
    }
    size_t next = 0;
    for (int i = 0; i < count; ++i)
        if (statuses[i] == 0) statuses[i] = answers[next++];
    for (int i = 0; i < count; ++i)
        if (statuses[i] != 0) return statuses[i];
    return 0;
}

std::string file_of(tag_t part) {
    TRX::Part* p = OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part));
    return p ? p->file_name : std::string();
}

// The arrangement check: an arrangement, and (when a tag is given) of the
// part that tag belongs to.
void check_arrangement(zy_tag_t arrangement, zy_tag_t of) {
    if (!CONFG_is_config(arrangement))
        ERROR_raise("zy_assem", __LINE__, CONFG_ERR_not_arrangement, "Tag %u is not an arrangement", arrangement);
    if (of == NULL_TAG) return;
    tag_t have = PART_ask_part_of_object(arrangement), want = PART_ask_part_of_object(of);
    if (have != want)
        ERROR_raise("zy_assem", __LINE__, CONFG_ERR_wrong_part, "Arrangement %u is in part %s - expected %s",
                    arrangement, file_of(have).c_str(), file_of(want).c_str());
}

tag_t root_or_raise(tag_t part) {
    tag_t root = OCC_ask_root_of_occ_part(PART_ask_occ_part_of_part(part));
    if (root == NULL_TAG)
        ERROR_raise("zy_assem", __LINE__, CONFG_ERR_piece_part, "Piece-parts can't have arrangements");
    return root;
}

// The host's initialisation of the two intent records.
void init_intent(ZY_ASSEM_instance_intent_s* r) {
    r->family = NULL_TAG;
    r->count = 0;
    r->attributes = nullptr;
    r->values = nullptr;
}
void init_status(ZY_ASSEM_instance_status_s* s) {
    s->n_rows = 0;
    s->row = -1;
    s->applied = 0;
}

}  // namespace

// --- Suppression -----------------------------------------------------------------

ZY_API(cpe) int ZY_ASSEM_suppress_instances(int count, const zy_tag_t* instances, int* statuses) {
    ZY_TRACE("ZY_ASSEM_suppress_instances");
    ZY_TRY { return suppress_instances(count, instances, statuses, true); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_unsuppress_instances(int count, const zy_tag_t* instances, int* statuses) {
    ZY_TRACE("ZY_ASSEM_unsuppress_instances");
    ZY_TRY { return suppress_instances(count, instances, statuses, false); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_suppress_state(zy_tag_t instance, uint8_t* suppressed) {
    ZY_TRACE("ZY_ASSEM_ask_suppress_state");
    if (int rc = check_instance_tag(instance, ASSY_class::instance)) return rc;
    ZY_CHECK_ARG(suppressed != NULL, 2);
    ZY_TRY {
        *suppressed = OCC_is_instance_suppressed(instance) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_part_occ_suppress_state(zy_tag_t part_occurrence, uint8_t* suppressed,
                                                     uint8_t* parent_suppressed) {
    ZY_TRACE("ZY_ASSEM_ask_part_occ_suppress_state");
    if (int rc = check_instance_tag(part_occurrence, ASSY_class::part_occurrence)) return rc;
    ZY_CHECK_ARG(suppressed != NULL, 2);
    ZY_TRY {
        *suppressed = OCC_is_part_occ_suppressed(part_occurrence) ? 1 : 0;
        if (parent_suppressed) *parent_suppressed = OCC_is_parent_part_occ_suppressed(part_occurrence) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_set_suppression_exp(zy_tag_t instance, const char* expression_text, zy_tag_t* expression) {
    ZY_TRACE("ZY_ASSEM_set_suppression_exp");
    if (int rc = check_instance_tag(instance, ASSY_class::instance)) return rc;
    ZY_CHECK_ARG(expression_text != NULL, 2);
    ZY_CHECK_ARG(expression != NULL, 3);
    ZY_TRY { return OCC_create_instance_supp_exp(instance, expression_text, expression); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_unset_suppression_exp(zy_tag_t instance) {
    ZY_TRACE("ZY_ASSEM_unset_suppression_exp");
    if (int rc = check_instance_tag(instance, ASSY_class::instance)) return rc;
    ZY_TRY { return OCC_delete_instance_supp_exp(instance); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_suppression_exp(zy_tag_t instance, zy_tag_t* expression) {
    ZY_TRACE("ZY_ASSEM_ask_suppression_exp");
    if (int rc = check_instance_tag(instance, ASSY_class::instance)) return rc;
    ZY_CHECK_ARG(expression != NULL, 2);
    ZY_TRY {
        *expression = OCC_ask_instance_supp_exp(instance);
        return 0;
    }
    ZY_CATCH;
}

// --- Arrangements (no initialisation check: the host answers for its objects) ----

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_active_arrangement(zy_tag_t part, zy_tag_t* arrangement) {
    ZY_TRACE("ZY_ASSEM_ask_active_arrangement");
    ZY_CHECK_ARG(arrangement != NULL, 2);
    *arrangement = NULL_TAG;
    ZY_TRY {
        check_part(part);
        *arrangement = CONFG_ask_configuration(root_or_raise(part));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_set_active_arrangement(zy_tag_t arrangement) {
    ZY_TRACE("ZY_ASSEM_set_active_arrangement");
    ZY_TRY {
        check_arrangement(arrangement, NULL_TAG);
        return CONFG_change_configuration(root_or_raise(PART_ask_part_of_object(arrangement)), arrangement);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_used_arrangement(zy_tag_t component, zy_tag_t* arrangement) {
    ZY_TRACE("ZY_ASSEM_ask_used_arrangement");
    ZY_CHECK_ARG(arrangement != NULL, 2);
    ZY_TRY {
        check_part_occ(component);
        *arrangement = CONFG_ask_configuration(component);
        if (*arrangement == NULL_TAG) return CONFG_ERR_piece_part;
        check_arrangement(*arrangement, OCC_ask_prototype_of_occ(component));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_set_used_arrangement(zy_tag_t component, zy_tag_t arrangement) {
    ZY_TRACE("ZY_ASSEM_set_used_arrangement");
    ZY_TRY {
        check_part_occ(component);
        check_arrangement(arrangement, OCC_ask_prototype_of_occ(component));
        return CONFG_change_configuration(component, arrangement);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_default_arrangement(zy_tag_t part, zy_tag_t* arrangement) {
    ZY_TRACE("ZY_ASSEM_ask_default_arrangement");
    ZY_CHECK_ARG(arrangement != NULL, 2);
    ZY_TRY {
        check_part(part);
        *arrangement = CONFG_ask_default_configuration(PART_ask_occ_part_of_part(part));
        check_arrangement(*arrangement, part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_set_default_arrangement(zy_tag_t arrangement) {
    ZY_TRACE("ZY_ASSEM_set_default_arrangement");
    ZY_TRY {
        check_arrangement(arrangement, NULL_TAG);
        return CONFG_set_default_configuration(PART_ask_occ_part_of_part(PART_ask_part_of_object(arrangement)),
                                               arrangement);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_name_of_arrangement(zy_tag_t arrangement, char** name) {
    ZY_TRACE("ZY_ASSEM_ask_name_of_arrangement");
    ZY_CHECK_ARG(name != NULL, 2);
    ZY_TRY {
        check_arrangement(arrangement, NULL_TAG);
        *name = CONFG_ask_configuration_name(arrangement);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_arrangements_in_part(zy_tag_t part, int* count,
                                                                   zy_tag_t** arrangements) {
    ZY_TRACE("ZY_ASSEM_ask_arrangements_in_part");
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(arrangements != NULL, 3);
    *count = 0;
    *arrangements = nullptr;
    ZY_TRY {
        check_part(part);
        CONFG_ask_configurations(PART_ask_occ_part_of_part(part), count, arrangements);
        for (int i = 0; i < *count; ++i) check_arrangement((*arrangements)[i], part);
        return 0;
    }
    ZY_CATCH;
}

// --- Instance intent ------------------------------------------------------------------

ZY_API(cpe) int ZY_ASSEM_set_instance_intent(zy_tag_t instance, const ZY_ASSEM_instance_intent_s* intent) {
    ZY_TRACE("ZY_ASSEM_set_instance_intent");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(intent != NULL, 2);
    ZY_CHECK_ARG(intent->count >= 0, 2);
    ZY_CHECK_ARG(intent->count == 0 || (intent->attributes && intent->values), 2);
    ZY_TRY {
        check_instance(instance);
        ASSY_intent_s in;
        in.family = intent->family;
        for (int i = 0; i < intent->count; ++i) {
            in.attributes.push_back(intent->attributes[i]);
            in.values.push_back(intent->values[i] ? intent->values[i] : "");
        }
        ASSY_set_instance_intent(instance, in);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_instance_intent(zy_tag_t instance, ZY_ASSEM_instance_intent_s* intent) {
    ZY_TRACE("ZY_ASSEM_ask_instance_intent");
    ZY_CHECK_ARG(intent != NULL, 2);
    init_intent(intent);
    ZY_CHECK_INIT();
    ZY_TRY {
        check_instance(instance);
        ASSY_intent_s in = ASSY_ask_instance_intent(instance);
        int n = static_cast<int>(in.attributes.size());
        intent->family = in.family;
        if (n > 0) {
            intent->attributes = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * static_cast<size_t>(n)));
            intent->values = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<size_t>(n)));
            for (int i = 0; i < n; ++i) {
                intent->attributes[i] = in.attributes[static_cast<size_t>(i)];
                intent->values[i] = SM_string_copy(in.values[static_cast<size_t>(i)].c_str());
            }
        }
        intent->count = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_eval_instance_intent(zy_tag_t* instance, zy_logical_t apply,
                                              ZY_ASSEM_instance_status_s* status) {
    ZY_TRACE("ZY_ASSEM_eval_instance_intent");
    ZY_CHECK_ARG(status != NULL, 3);
    init_status(status);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instance != NULL, 1);
    ZY_TRY {
        check_instance(*instance);
        std::vector<int> rows = ASSY_evaluate_instance_intent(*instance, apply != 0);
        status->n_rows = static_cast<int>(rows.size());
        status->row = rows.size() == 1 ? rows[0] : -1;
        status->applied = apply && rows.size() == 1 ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_free_instance_intent(ZY_ASSEM_instance_intent_s* intent) {
    ZY_TRACE("ZY_ASSEM_free_instance_intent");
    ZY_CHECK_INIT();
    if (!intent) return 0;
    if (intent->values)
        for (int i = 0; i < intent->count; ++i) SM_free(intent->values[i]);
    SM_free(intent->values);
    SM_free(intent->attributes);
    init_intent(intent);
    return 0;
}
