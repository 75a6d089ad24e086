// The simulation report: scanning its template and writing it.
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/report.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {
constexpr const char* kSource = "zy_sf_report";

// The report's settings when the work part is a simulation part; false, and
// nothing done, for any other.
bool ask_settings(SFRPT_vars_t* source, SFRPT_vars_t* report) {
    if (!PART_is_simulation_part(CONTEXT_ask_work_part())) return false;
    SFRPT_ask_vars(source, report);
    return true;
}

// The host's current scan, released.
void release_current_scan() {
    if (SFRPT_scan_t* scan = SFRPT__get_scan_data()) SFRPT_clean_pool(scan);
}
}  // namespace

ZY_API(cp) int ZY_SF_create_report(void) {
    ZY_TRACE("ZY_SF_create_report");
    ZY_CHECK_INIT();
    ZY_TRY {
        SFRPT_vars_t source, report;
        if (!ask_settings(&source, &report)) return 0;
        if (!CFI_is_file(source.file)) return 1;
        if (SFRPT_scan_t* scan = SFRPT_scan_file(&source)) SFRPT_clean_pool(scan);
        return 0;
    }
    catch (const std::exception& e) {
        return ZY_SECTION_FAIL(zy::handle_exception(e, kSource, __LINE__, 0));
    }
}

ZY_API(cp) int ZY_SF_write_report(void) {
    ZY_TRACE("ZY_SF_write_report");
    ZY_CHECK_INIT();
    ZY_TRY {
        SFRPT_vars_t source, report;
        if (!ask_settings(&source, &report)) return 0;
        SFRPT_write_file(&source, &report);
        release_current_scan();
        return 0;
    }
    catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, kSource, __LINE__, 0));
        release_current_scan();
        return code;
    }
}
