// Entry points of the knowledge engine that are not built yet: each gives
// KBL_ERR_not_built (a status, or a raised host error).
#include "host/error/error.h"
#include "host/kbl/kbl.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"

namespace {
[[noreturn]] void not_built(const char* what) {
    ERROR_raise(__FILE__, __LINE__, KBL_ERR_not_built, "%s is not built yet", what);
}
long lx_extern_updates = 0;
}  // namespace

TRX::OM::ClassId TRX::IM::InstanceClassId() { return Instance::ThisClassId(); }
TRX::OM::ClassId TRX::IM::Instance::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("KBL_instance", OM::Object::ThisClassId());
    return id;
}
std::unique_ptr<TRX::OM::Object> TRX::IM::Instance::Clone() const { return nullptr; }
TRX::IM::Instance::~Instance() = default;
TRX::IM::Instance::Instance(InstanceManager* manager, Instance* parent, std::string name, std::string class_name)
    : name_(std::move(name)), class_name_(std::move(class_name)), parent_(parent), manager_(manager) {}
DFK_token_t TRX::IM::Instance::AskNameToken() const { return 0; }

TRX::IM::InstanceManager* IM_ask_im(TRX::OM::Object*) { return nullptr; }
tag_t IM_ask_part(const TRX::IM::InstanceManager*) { return 0; }
bool KBL_instance_is_live(const void*) { return false; }
int KBL_init_part(int, tag_t, int* code) {
    if (code) *code = 0;
    return KBL_ERR_not_built;
}
bool KBL_is_kernel_available() { return true; }
TRX::IM::Instance* KBL_ask_part_from_name_chain(TRX::IM::InstanceManager*, const TEXT_s*) { return nullptr; }
TRX::IM::Instance* KBL_ask_part_from_name_chain_tol(TRX::IM::InstanceManager*, const TEXT_s*) { return nullptr; }
TEXT_s* KBL_ask_instance_class(TRX::IM::InstanceManager*, const TEXT_s*) { return nullptr; }
int KBL_create_dynamic_rule(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*, const TEXT_s*, const TEXT_s*,
                            const TEXT_s*) {
    return KBL_ERR_not_built;
}
int KBL_create_child_rule(tag_t, const TEXT_s*, const TEXT_s*, const TEXT_s*, int, TEXT_s* const*, TEXT_s* const*,
                          TEXT_s** result) {
    if (result) *result = nullptr;
    return KBL_ERR_not_built;
}
int KBL_delete_class_rule(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) { return KBL_ERR_not_built; }
int KBL_delete_instance_rule(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) { return KBL_ERR_not_built; }
int KBL_qv_delete_rule(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*, const TEXT_s*, int, bool) {
    return KBL_ERR_not_built;
}
int KBL_remove_all_rules(TRX::IM::InstanceManager*) { return KBL_ERR_not_built; }
int KBL_revert(const TEXT_lines_s*, const TEXT_lines_s*) { return KBL_ERR_not_built; }
int KBL_revert_all(bool) { return KBL_ERR_not_built; }
int KBL_evaluate_rule_to_value(TRX::IM::InstanceManager*, const TEXT_s*, Value** value) {
    if (value) *value = nullptr;
    return KBL_ERR_not_built;
}
int KBL_evaluate_rule(TRX::IM::InstanceManager*, const TEXT_s*, TEXT_s** text) {
    if (text) *text = nullptr;
    return KBL_ERR_not_built;
}
void JAX_RULE_MANAGER_do_lx_update(int, int, int* status) {
    if (status) *status = KBL_ERR_not_built;
}
bool KBL_rule_is_live(const void*) { return false; }
bool KBL_is_child_rule(const iRule_s*) { not_built("KBL_is_child_rule"); }
bool KBL_is_child_list_rule(const iRule_s*) { not_built("KBL_is_child_list_rule"); }
bool KBL_is_parameter_rule(const iRule_s*) { not_built("KBL_is_parameter_rule"); }
bool KBL_is_canonical_rule(const iRule_s*) { not_built("KBL_is_canonical_rule"); }
bool KBL_is_modifiable_rule(const iRule_s*) { not_built("KBL_is_modifiable_rule"); }
bool KBL_is_cached_rule(const iRule_s*) { not_built("KBL_is_cached_rule"); }
bool KBL_is_uncached_rule(const iRule_s*) { not_built("KBL_is_uncached_rule"); }
bool KBL_is_lookup_rule(const iRule_s*) { not_built("KBL_is_lookup_rule"); }
bool KBL_is_hidden_rule(const iRule_s*) { not_built("KBL_is_hidden_rule"); }
bool KBL_is_method(const iRule_s*) { not_built("KBL_is_method"); }
bool KBL_is_dynamic(const iRule_s*) { not_built("KBL_is_dynamic"); }
TEXT_s* KBL_ask_rule_name(const iRule_s*) { not_built("KBL_ask_rule_name"); }
TEXT_s* KBL_ask_rule_type(const iRule_s*) { not_built("KBL_ask_rule_type"); }
TEXT_s* KBL_ask_default_formula(const iRule_s*) { not_built("KBL_ask_default_formula"); }
iRule_s* KBL_ask_rule_of_instance(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) {
    not_built("KBL_ask_rule_of_instance");
}
iRule_s* KBL_ask_rule_of_name(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) {
    not_built("KBL_ask_rule_of_name");
}
TEXT_s* KBL_ask_param_formula(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) {
    not_built("KBL_ask_param_formula");
}
bool KBL_is_local(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) { not_built("KBL_is_local"); }
bool KBL_is_child_list_instance(TRX::IM::InstanceManager*, const TEXT_s*) {
    not_built("KBL_is_child_list_instance");
}
bool KBL_is_rule_in_class(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) {
    not_built("KBL_is_rule_in_class");
}
bool KBL_is_rule_computed(TRX::IM::InstanceManager*, const TEXT_s*, const TEXT_s*) {
    not_built("KBL_is_rule_computed");
}
void KBL_ask_all_classes(TRX::IM::InstanceManager*, int, TEXT_lines_s*) { not_built("KBL_ask_all_classes"); }
void KBL_ask_component_classes(TRX::IM::InstanceManager*, const TEXT_s*, TEXT_lines_s*) {
    not_built("KBL_ask_component_classes");
}
TEXT_lines_s* KBL_ask_parameters(TRX::IM::InstanceManager*, const TEXT_s*) { not_built("KBL_ask_parameters"); }
TEXT_s** KBL_ask_rule_types(int* count) {
    if (count) *count = 0;
    not_built("KBL_ask_rule_types");
}
int KBL_ask_rules_of_class(TRX::IM::InstanceManager*, const TEXT_s*, int* count, iRule_s*** rules) {
    if (count) *count = 0;
    if (rules) *rules = nullptr;
    return KBL_ERR_not_built;
}
TEXT_lines_s* KBL_ask_dynamic_rules(TRX::IM::InstanceManager*, const TEXT_s*) {
    not_built("KBL_ask_dynamic_rules");
}
TRX::IM::Instance* KBL_ask_instance_of_token(TRX::IM::InstanceManager*, DFK_token_t) { return nullptr; }
bool EXP_lx_is_exp_slot(const TRX::IM::Instance*, DFK_token_t, void*, void*) { return false; }
x_DList* KBL_ask_list_of_instance(TRX::IM::InstanceManager*, const TEXT_s*) { return nullptr; }

void KLINK_ask_adoptable_types_and_subtypes(int** filters, int* count) {
    *filters = static_cast<int*>(SM_alloc(2 * sizeof(int)));
    (*filters)[0] = 205;
    (*filters)[1] = -1;
    *count = 1;
}
TRX::OM::Object* KLINK_ask_object_to_adopt(tag_t, const int*, int) { return nullptr; }
TRX::IM::Instance* KLINK_ask_object_instance(const TRX::OM::Object*) { return nullptr; }
TRX::OM::Object* KLINK_ask_external_qv_object(const TRX::IM::Instance*) { return nullptr; }
int KLINK_ui_adopt_objects(int, TRX::OM::Object* const*, const char*, bool) { return KBL_ERR_not_built; }
void KLINK_ask_reference_object_rule_text(const TRX::OM::Object*, int* count, char*** texts) {
    *count = 0;
    *texts = nullptr;
}
Value* KBL_object_value(TRX::OM::Object*) { return nullptr; }
bool KBL_ask_kz_classes_enabled(TRX::OM::Object*) { not_built("KBL_ask_kz_classes_enabled"); }
bool KBL_set_kz_classes_enabled(TRX::OM::Object*, bool) { not_built("KBL_set_kz_classes_enabled"); }

const char* MELDER_get_string_of_dimension(TRX::IM::InstanceManager*, int) {
    not_built("MELDER_get_string_of_dimension");
}
int MELDER_get_dimension_of_quantity(TRX::IM::InstanceManager*, const TRX::UString&) {
    not_built("MELDER_get_dimension_of_quantity");
}
const char* MELDER_get_base_unit(TRX::IM::InstanceManager*, const char*) { not_built("MELDER_get_base_unit"); }

int KBL_ask_user_class_dir(int* count, char*** directories) {
    *count = 0;
    *directories = nullptr;
    return 0;
}
int KBL_set_user_class_dir(int, char* const*) { return KBL_ERR_not_built; }
char* KBL_dirs_to_path(int, char* const*) { return SM_string_copy(""); }

bool SFMOD_is_scenario_part(tag_t) { return false; }
void SFEM_update_lx_extern() { ++lx_extern_updates; }
long HOST_TEST_kbl_lx_extern_updates() { return lx_extern_updates; }
long HOST_TEST_kbl_evaluation_count() { return 0; }
int KBL_driving_rule_count(tag_t) { return 0; }
void KBL_invalidate_part(tag_t) {}
