// The older sheet-metal application's module start and exit (smd_app.h).
#include "host/smd/smd_app.h"

#include <string>

#include "host/error/error.h"
#include "host/feat/form.h"
#include "host/feat/iset.h"
#include "host/reset.h"
#include "host/smd/smd.h"

namespace {
bool smd_app_pip_started = false;
const HOST_reset_registration smd_app_registration{{"smd app", HOST_RESET_service, nullptr, [] { smd_app_pip_started = false; }}};
}  // namespace

void SMDPIP_init_module() {
    HOST__check_fault("SMDPIP_init_module");
    smd_app_pip_started = true;
}

void SMDPIP_exit_module() {
    HOST__check_fault("SMDPIP_exit_module");
    smd_app_pip_started = false;
}

bool SMDPIP_is_started() { return smd_app_pip_started; }

// --- Hole and slot representations ---------------------------------------------------

namespace {
int smd_app_edit_type(FEAT_record* target, const char* kind, int mode, bool* changed) {
    if (changed) *changed = false;
    if (!target || target->type.find(kind) == std::string::npos) return SMD_ERR_not_a;
    if (mode != 0 && mode != 1) return SMD_ERR_bad;
    HOST__check_fault("SMD_edit_representation");
    const std::string flag = mode == 1 ? "1" : "";
    const std::string* old = target->Extra(FORMF_sheet_metal_key);
    if ((old ? *old : std::string()) == flag) return 0;
    OM_note_modify(target);
    target->SetExtra(FORMF_sheet_metal_key, flag);
    target->cache = TRX::FeatureCache();  // its last build no longer stands
    // Nor do those of the instances that build the master's tool.
    const tag_t master = CM_ask_eid_of_object(target);
    for (FEAT_record* f : FEAT_ask_features(target->OwningPart()))
        if (ISET_is_an_instance_frec(*f) && !f->inputs.empty() && f->inputs[0].object == master) {
            OM_note_modify(f);
            f->cache = TRX::FeatureCache();
        }
    FEAT_set_feature_data(target, target->data);  // the part's history changed
    UPDATE_log_object_to_update(target);
    if (changed) *changed = true;
    return 0;
}
}  // namespace

int HOLE_edit_hole_type(FEAT_record* frec, FEAT_record* master, void*, int, int mode, bool* changed) {
    return smd_app_edit_type(master ? master : frec, "HOLE", mode, changed);
}

int SLOT_edit_slot_type(FEAT_record* frec, FEAT_record* instance, void*, int, int mode, bool* changed) {
    (void)instance;  // an instance follows its master, which `frec` is
    return smd_app_edit_type(frec, "SLOT", mode, changed);
}

int SMD_ask_representation(const FEAT_record* frec) {
    const std::string* flag = frec ? frec->Extra(FORMF_sheet_metal_key) : nullptr;
    return flag && *flag == "1" ? 1 : 0;
}
