// The rule manager's journal-free interface ("RuleManager"): what other
// services (the interface's rule creation, the analysis model) ask of the
// knowledge models of parts.
#include "host/kbl/kbl.h"
#include "host/part/unjournalled.h"
#include "host/testing.h"

namespace {
bool has_model(tag_t part) { return IM_ask_im(TAG_ask_pointer_of_tag(part)) != nullptr; }
int update(int options, int mark, int* status) {
    int dummy = 0;
    JAX_RULE_MANAGER_do_lx_update(options, mark, status ? status : &dummy);
    return status ? *status : dummy;
}

const KBL_rule_manager_s rule_manager{has_model,           KBL_driving_rule_count, HOST_TEST_kbl_evaluation_count,
                                      KBL_invalidate_part, KBL_revert_all,         update};

struct RuleManagerRegistrar {
    RuleManagerRegistrar() { JAM_register_unjournalled_interface("RuleManager", &rule_manager); }
} rule_manager_registrar;
}  // namespace
