// The post-processor module and its result models.  No trace hooks.
#include "host/error/error.h"
#include "host/post/post.h"
#include "host/post/result_file.h"
#include "zy_frame.h"
#include "zy_sf.h"

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_initialize(void) {
    ZY_CLAIM("ZY_SF_POST_initialize");
    ZY_CHECK_INIT();
    ZY_TRY {
        return SFPPM_init_module();
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_SF_POST_terminate(void) {
    ZY_CLAIM("ZY_SF_POST_terminate");
    ZY_TRY {
        SFPPM_term_module();
    }
    catch (const std::exception& e) {
        ZY_SECTION_FAIL(zy::handle_exception(e, "zy_sf_post", __LINE__, 3));
    }
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_initialize_model(int model) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_initialize_model", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        const int status = SFPPM_initialize_model(model);
        if (status == 0) return 0;
        ERROR_raise("zy_sf_post", __LINE__, status, " Failed to initialize Post model");
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_open_model(const char* file_name, char* second,
                                                    SFPPR_result_file_type_t type, int* model) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_open_model", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        return SFPPM_open_model(file_name, second, type, model, nullptr);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_close_model(int model) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_close_model", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        return SFPPM_close_model(model);
    }
    ZY_CATCH;
}
