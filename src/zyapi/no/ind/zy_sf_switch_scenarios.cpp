// Switching from one scenario to another.
#include "host/part/part.h"
#include "host/sf/scenario.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

ZY_API(cpe) int ZY_SF_switch_scenarios(const char* leave_name, const char* open_name) {
    ZY_TRACE("ZY_SF_switch_scenarios");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(leave_name != nullptr, 1);
    ZY_CHECK_ARG(open_name != nullptr, 2);
    tag_t root = 0;
    bool recorded = false;
    ZY_TRY {
        // The scenario to leave is closed only when it is the open one.
        tag_t part = 0;
        if (SFMOD__is_part_loaded(leave_name, &part)) {
            SFMOD_ui_data_s* rec = KMC_ask_scen_ui();
            if (!rec || part != rec->data->scenario) return SF_ERR_not_scenario;
            if (int rc = ZY_SF_close_scenario()) return rc;
        }
        root = CONTEXT_ask_root_part();
        recorded = true;
        return ZY_SF_open_scenario(open_name, root);
    }
    catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_sf_switch_scenarios", __LINE__, 3));
        // Back to the part the switch started from; a failure before it was
        // recorded sets no work part.
        if (recorded && root != 0) {
            try {
                CONTEXT_set_work_part(root);
            } catch (const std::exception&) {
            }
        }
        return code;
    }
}
