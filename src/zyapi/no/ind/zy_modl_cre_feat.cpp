// The positioning routine: one routine of the user program, called with
// each new positionable feature before it is finished.
#include "host/error/error.h"
#include "host/ldr/ldr.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_modl.h"

namespace {
ZY_MODL_rpo_routine_t slot = nullptr;

void zy_modl_cre_feat_left(std::vector<std::string>* out) {
    if (slot) out->push_back("positioning routine registered");
}
const HOST_reset_registration zy_modl_cre_feat_registration{{"positioning routine", HOST_RESET_interface, zy_modl_cre_feat_left, [] { slot = nullptr; }}};
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_register_rpo_routine(ZY_MODL_rpo_routine_t routine) {
    ZY_TRACE("ZY_MODL_register_rpo_routine");
    slot = routine;
    // The library that registered stays loaded: the routine's, or for a
    // null routine the caller's own.
    ZYEXIT_disallow_unload(routine ? reinterpret_cast<const void*>(routine) : __builtin_return_address(0));
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_unregister_rpo_routine(void) {
    ZY_TRACE("ZY_MODL_unregister_rpo_routine");
    slot = nullptr;
    return 0;
}

// The pointer is not checked: a null one is refused with its code rather
// than written through.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_rpo_routine(ZY_MODL_rpo_routine_t* routine) {
    ZY_TRACE("ZY_MODL_ask_rpo_routine");
    ZY_CHECK_ARG(routine != nullptr, 1);
    *routine = slot;
    return 0;
}

// Calls the routine with a new feature in the interface's environment; a
// routine that throws counts as one that returned 0.  Exported like the
// other double-underscore helpers that the modules' creators share.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL__call_rpo_routine(zy_tag_t feature) {
    if (!slot) return 0;
    const int saved = RTENV_set_qvopen_env();
    int result = 0;
    try {
        zy::UserCodeScope user;
        result = slot(feature);
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_modl_cre_feat", __LINE__, 3, true);
        ERROR_note("zy_modl_cre_feat", __LINE__, "User induced error caught in RPO callback.\n");
        result = 0;
    }
    RTENV_set_env(saved);
    return result;
}
