// Marking a part as a scenario part and taking the mark away (the earlier
// levels' exports).
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/sf_session.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {
constexpr int kAnalysisModelExists = 1765064;

// The host's class check of a part tag, under checking.
void check_part_class(tag_t part) {
    if (MACH__checking_level >= 1) OM_check_tag_class(part, TRX::Part::ThisClassId());
}
}  // namespace

// Any part may be marked, a simulation part or not.  641018 for NULL_TAG.
ZY_API(pe) int ZY_SF_set_scenario_part(zy_tag_t part) ZY_NO_WRAPPER {
    ::zy::TraceScope zy_claim_("ZY_SF_set_scenario_part", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        check_part_class(part);
        if (part == 0) ERROR_raise("zy_sf_scen", __LINE__, PART_ERR_invalid_part, "Invalid part tag.");
        AP_set_type(part, AP_TYPE_scenario);
        return 0;
    }
    catch (const std::exception& e) {
        return ZY_SECTION_FAIL(zy::handle_exception(e, "zy_sf_scen", __LINE__, 3));
    }
}

// The mark stays while the part holds analysis objects.
ZY_API(pe) int ZY_SF_unset_scenario_part(zy_tag_t part) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_unset_scenario_part");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_part_class(part);
        if (part == 0) return SF_ERR_invalid_part;
        if (!SFMOD_is_scenario_part(part)) return SF_ERR_not_scenario;
        if (SFOM__are_any_scenario_ents(part)) return kAnalysisModelExists;
        AP_set_type(part, AP_TYPE_design);
        return 0;
    }
    catch (const std::exception& e) {
        return ZY_SECTION_FAIL(zy::handle_exception(e, "zy_sf_scen", __LINE__, 3));
    }
}
