// Foreign surfaces: the three routines of a user program registered with
// the host's foreign-geometry service, sheets made on the surfaces they
// describe and the record read back from such a sheet.  Every host failure
// here gives the fixed status 1.
#include "host/forgeo/forgeo.h"
#include "host/part/part.h"
#include "zy_brep.h"
#include "zy_forgeo.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int forgeo_failed = 1;

// The routines run in the interface's run-time environment, their own
// calls into the interface outermost.
void forgeo_wrap(void (*step)(void*), void* context) {
    zy::run_user_code([&] { step(context); });
}

}  // namespace

ZY_API(cpe) ZY_FIXED_CODE int ZY_FORGEO_register_surface(ZY_FORGEO_setup_fn_t setup, ZY_FORGEO_range_fn_t range,
                                                         ZY_FORGEO_eval_fn_t evaluate) {
    ZY_TRACE("ZY_FORGEO_register_surface");
    ZY_CHECK_INIT();
    if (!setup || !range || !evaluate) return forgeo_failed;
    ZY_TRY {
        FORGEO_register_surface(setup, range, evaluate);
        return 0;
    }
    catch (const std::exception& e) {
        ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        return forgeo_failed;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_BREP_create_sheet(const ZY_FORGEO_forsurf_s* record,
                                                                                  zy_tag_t* sheet) {
    ::zy::TraceScope zy_claim_("ZY_BREP_create_sheet", false);
    if (!sheet) return forgeo_failed;
    *sheet = NULL_TAG;
    if (!record) return forgeo_failed;
    ZY_TRY {
        FORGEO_set_call_wrapper(forgeo_wrap);
        *sheet = FORGEO_create_sheet(CONTEXT_ask_work_part(), *record);
        return 0;
    }
    catch (const std::exception& e) {
        ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        return forgeo_failed;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_BREP_ask_sheet(zy_tag_t sheet, ZY_FORGEO_forsurf_s* record) {
    ::zy::TraceScope zy_claim_("ZY_BREP_ask_sheet", false);
    if (!record) return forgeo_failed;
    ZY_TRY { return FORGEO_ask_surface(sheet, record) ? 0 : forgeo_failed; }
    catch (const std::exception& e) {
        ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        return forgeo_failed;
    }
}
