// The module-initialisation list: one registration step per module that
// owns error texts, then the modules' own initialisers.  It runs once per
// process, from the first start-up of the interface.  A module adds its step
// here, in the list's fixed order.
#include "host/mach/mach.h"
#include "host/reset.h"
#include "zy_frame.h"
#include "zy_session.h"

void ZY__register_error_table();
void ZY_OBJ__register_error_table();
void ZY_CSYS__register_error_table();
void ZY_VIEW__register_error_table();
void ZY_UI__register_error_table();
void ZY_DISP__register_error_table();
void ZY_CURVE__register_error_table();
void ZY_STD__register_stl_error_table();
void ZY_SO__register_error_table();
void ZY_CLONE__register_error_table();
void ZY_DRF__register_error_table();
void ZY_DRAW__register_error_table();
void ZY_PLOT__register_error_table();
void ZY_TABNOT__register_error_table();
void ZY_SMD__register_error_table();
extern "C" void ZY_CAM__init_module();
void ZY_SF__register_error_table();
void ZY_SF__init_module_step();
extern "C" void ZY_MOTION__register_error_table();
void ZY_LX__register_invokers();

namespace {
int modules_initialised = 0;

void register_undo_token() { RDEBUG_register_token("ZY_UNDO"); }

// The host's tables and tokens are gone after a reset: the list runs again.
const HOST_reset_registration zy_init_modules_registration{{"modules", HOST_RESET_interface, nullptr, [] { modules_initialised = 0; }}};

// The steps, in order.
void (*const steps[])() = {
    ZY__register_error_table,  // core, 1105000
    ZY_OBJ__register_error_table,    // objects, 1155000
    ZY_CSYS__register_error_table,   // coordinate systems, 1100000
    ZY_VIEW__register_error_table,   // views, 1170000
    ZY_UI__register_error_table,     // listing window, 1190000
    ZY_DISP__register_error_table,   // display, 1390000
    ZY_CURVE__register_error_table,  // curves, 1480000
    ZY_STD__register_stl_error_table,  // STL, 1570000 (once per process)
    ZY_SO__register_error_table,     // smart objects, 1995000
    ZY_CLONE__register_error_table,  // cloning, 3025000
    ZY_DRF__register_error_table,    // drafting, 1175000
    ZY_DRAW__register_error_table,   // drawings, 1405000
    ZY_PLOT__register_error_table,   // plotting, 1130000
    ZY_TABNOT__register_error_table,  // tabular notes, 3500000
    ZY_SMD__register_error_table,    // the older sheet-metal application, 1465000
    ZY_CAM__init_module,             // manufacturing: its decoder and its table 1930000 (once)
    ZY_SF__register_error_table,     // finite elements, 1765000 (none at the previous level)
    ZY_SF__init_module_step,         // finite-element application callbacks (not at the earliest level)
    ZY_MOTION__register_error_table,  // mechanisms, 3530000 (once)
    register_undo_token,       // trace token of the undo family
    ZY_LX__register_invokers,  // the knowledge engine's entry points for library functions
};
}  // namespace

void ZY__init_modules() {
    if (modules_initialised) return;
    modules_initialised = 1;
    for (auto step : steps) step();
}
