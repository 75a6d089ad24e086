// Environment variables, customer defaults and session facts.
#include "zy_misc.h"

#include <cstring>
#include <string>

#include "host/fs/fspec.h"
#include "host/mach/mach.h"
#include "host/rtenv/rtenv.h"
#include "host/session/session_info.h"
#include "host/sm/sm.h"
#include "zy_frame.h"

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_translate_variable(const char* name, char** value) {
    ZY_TRACE("ZY_translate_variable");
    ZY_CHECK_ARG(value != NULL, 2);
    ZY_TRY {
        *value = const_cast<char*>(ENV_translate_variable(name));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_set_variable(const char* name, const char* value) {
    ZY_TRACE("ZY_set_variable");
    ZY_TRY { return ENV_set_variable(name, value); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_get_customer_default(const char* name, int number, char** value) {
    ZY_TRACE("ZY_get_customer_default");
    if (value) *value = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 1);
    ZY_CHECK_ARG(value != NULL, 3);
    ZY_TRY {
        std::string found;
        if (cdUIgetDefaultZY(name, number, &found) != 1) return 1;  // no such default
        *value = SM_string_copy(found.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_get_release(char** release) {
    ZY_TRACE("ZY_get_release");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(release != NULL, 1);
    try {
        int revision = QV_ask_current_part_revision();
        FSPEC spec;
        udrel(&revision, &spec);
        char* text = static_cast<char*>(SM_alloc(static_cast<size_t>(spec.count) + 1));
        std::memcpy(text, spec.text, static_cast<size_t>(spec.count));
        text[spec.count] = '\0';
        *release = text;
        return 0;
    } catch (const std::exception& e) {
        *release = nullptr;
        return zy::handle_exception(e, "zy_misc", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_ask_application_module(int* application) {
    ZY_TRACE("ZY_ask_application_module");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(application != NULL, 1);
    ZY_TRY {
        *application = APP_ask_current_application();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ask_syslog_filename(char** name) {
    ZY_TRACE("ZY_ask_syslog_filename");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 1);
    ZY_TRY {
        *name = SM_string_copy(ERROR_ask_system_log().c_str());
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cpe) int ZY_is_qvmanager_active(bool* active) {
    ZY_TRACE("ZY_is_qvmanager_active");
    if (active) *active = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(active != NULL, 1);
    ZY_TRY {
        *active = RTENV_ask_qvmanager_active() != 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MISC_set_program_name(const char* name) {
    ZY_TRACE("ZY_MISC_set_program_name");
    int inside = 0;
    zy3192(&inside);
    try {
        if (inside)
            SYS_set_program_name(name);
        else
            MACH_set_program_name(name);
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_misc", __LINE__, 3);
    }
}
