// The DOL report of the work part, written by the host's die services.
#include "host/die/bndwrp.h"
#include "host/part/part.h"
#include "zy_core.h"
#include "zy_die.h"
#include "zy_frame.h"

ZY_API(cpe) int ZY_DIEENG_create_dol_report_file(const char* file_name) {
    ZY_TRACE("ZY_DIEENG_create_dol_report_file");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(file_name != NULL, 1);
    // A report that could not be written is not reported as written.
    ZY_TRY { return DIE_DOL_REPORT_output_file(file_name); }
    ZY_CATCH;
}
