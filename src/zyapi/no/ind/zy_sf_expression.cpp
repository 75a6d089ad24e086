// Export of the expressions an open scenario changed into its master.
#include "host/sf/scenario.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {
// The two host records of one export, released on every way out (the host
// allocates their arrays).
struct ExportRecords {
    SFMNGR_exp_p_a_t list{0, 50, nullptr, nullptr};
    SFMOD_EXPORT_stc_t record{0, nullptr, 0, 50};
    ~ExportRecords() {
        SFMNGR_free_exp_list(&list);
        SFMOD_free_export_record(&record);
    }
};
}  // namespace

ZY_API(cpe) int ZY_SF_export_expression(void) {
    ZY_TRACE("ZY_SF_export_expression");
    SFMOD_ui_data_s* rec = KMC_ask_scen_ui();
    ExportRecords r;
    ZY_CHECK_INIT();
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    if (!rec) return SF_ERR_not_scenario;
    ZY_TRY {
        SFMOD__ask_modified_exp(rec->data, &r.list);
        SFMNGR_load_exp_desc_list(r.list, &r.record.count, &r.record.names, nullptr);
        SFMOD__export_selected_exp(rec->data, &r.list, &r.record);
        return 0;
    }
    catch (const std::exception& e) {
        return ZY_SECTION_FAIL(zy::handle_exception(e, "zy_sf_expression", __LINE__, 3));
    }
}
