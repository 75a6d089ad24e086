// Opening and closing the mechanism module, its error table, and the
// implicit opening every mechanism export starts with.
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "zy_core.h"
#include "zy_motion_internal.h"
#include "zy_sf.h"

namespace {

const ERROR_code_text_s motion_table[] = {
    {3530000, "ZY_MOTION module is not initialized.  Call ZY_MOTION_initialize"},
    {3530002, "NULL_TAG entered for ZY arguement when not expected"},
    {3530003, "NULL pointer entered for ZY arguement when not expected"},
    {3530004, "Invalid joint scale factor specified"},
    {3530005, "Invalid icon scale factor specified"},
    {3530006, "Invalid angular units specified"},
    {3530007, "Invalid filename specified"},
    {3530008, "Invalid type for measurement specified"},
    {3530009, "Invalid argument or combination of arguments to zyapi"},
    {3530010, "The input joint must be a driver joint"},
    {3530011, "Articulation has not been initialized.  Call ZY_MOTION_init_articulation."},
    {3530012, "Selected object already belongs to another link"},
    {3530013, "Only one joint can have a motion input"},
    {3530014, "The selected joints cause circular references"},
    {0, nullptr},
};

int motion_table_registered = 0;

const HOST_reset_registration zy_motion_init_registration{
    {"motion module", HOST_RESET_interface, nullptr, [] { motion_table_registered = 0; }}};

// The first mechanism of a work part takes the master part's assembly
// mating conditions: links, a grounded link and joints.  1 when the master
// part has a mechanism of its own, else 0.
int motion_convert_mating_conditions(tag_t work) {
    if (!KMC_get_mechanism_tags_in_part(work).empty()) return 0;
    tag_t master = KMC_get_master_part_tag(work);
    if (!master) return 0;
    if (!KMC_get_mechanism_tags_in_part(master).empty()) return 1;
    if (KMC_collect_mcs_in_master(master).empty()) return 0;
    tag_t mech = KMC_create_mech(work);
    KMC_convert_mating_conditions(mech, master);
    ERROR_lprintf("\nZY_MOTION_initialize: Assembly mating conditions were converted in Motion scenario part.\n");
    return 0;
}

}  // namespace

// Internal: run by the module-initialisation list.
ZY_API(cpe) void ZY_MOTION__register_error_table(void) ZY_NO_FRAME {
    ::zy::TraceScope zy_claim_("ZY_MOTION__register_error_table", false);
    if (motion_table_registered) return;
    motion_table_registered = 1;
    ERROR_register_decoder_fn(3530000, 5000, ERROR_decode_in_table, motion_table);
}

ZY_API(cpe) int ZY_MOTION_initialize(void) {
    ZY_TRACE("ZY_MOTION_initialize");
    ZY_TRY {
        if (!ZY_is_initialized()) ERROR_raise(__FILE__, __LINE__, ZY_ERR_NOT_INITIALIZED, "Zyapi not initialized");
        if (ZY_SF_is_scenario_part() != 0)
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_scenario,
                        zy_motion::earliest() ? "Invalid scenario part" : "Invalid simulation part");
        tag_t work = CONTEXT_ask_work_part();
        // The flag stands for the work part's mechanism: a work part that
        // has none (another simulation part made work) is set up as well.
        if (KMC_is_mech_initialized() && !KMC_get_mechanism_tags_in_part(work).empty()) return 0;
        if (!zy_motion::earliest()) KMC_set_motion_solver_type(KMC_get_default_motion_solver_type());
        if (motion_convert_mating_conditions(work) != 0)
            ERROR_internal(__FILE__, __LINE__, "Error converting mating conditions in master part");
        if (KMC_init_mech() != 0) ERROR_internal(__FILE__, __LINE__, "Error initializing mechanism");
        return 0;
    }
    ZY_CATCH;
}

// No handler of its own in the host's design: caught at the edge here.
ZY_API(cpe) int ZY_MOTION_is_initialized(bool* is_initialized) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_MOTION_is_initialized");
    if (!is_initialized) return zy_motion::code(zy_motion::ERR_null_pointer);
    ZY_TRY {
        *is_initialized = KMC_is_mech_initialized();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_terminate(void) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_MOTION_terminate");
    ZY_TRY {
        // The host's own solver back end keeps nothing between solves here.
        KMC_set_mech_initialized(false);
        return 0;
    }
    ZY_CATCH;
}

int zy_motion::open() {
    if (earliest()) return 0;
    return ZY_MOTION_initialize();
}

tag_t zy_motion::mech() {
    tag_t m = KMC_get_current_mech_tag();
    if (!m) ERROR_raise(__FILE__, __LINE__, KMC_ERR_not_initialized, "Motion not initialized");
    return m;
}
