// The export of stored class files as the PDM manager's internal entry.
#include "host/pdm/pdm_db.h"
#include "zy_qvmgr.h"
#include "zy_qvmgr_frame.h"

// No trace hooks.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_QVMGR_LX__perform_export_dfa(int which) {
    ZY_CLAIM("ZY_QVMGR_LX__perform_export_dfa");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_LX_perform_export_dfa(which); }
    ZY_QVMGR_CATCH;
}
