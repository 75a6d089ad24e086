// The program's own command line: switches, arguments, and handing the
// command line to the host; one line of the host's system services.
#include <cctype>
#include <cstring>

#include "host/proc/proc.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "zw4500.h"
#include "zy_level.h"

namespace {
// The number of the argument zq4621 asks for next, less one: raised before
// each call, never lowered while the process runs.
int argument_counter = 0;
const HOST_reset_registration zq4620_registration{
    {"command-line argument counter", HOST_RESET_interface, nullptr, [] { argument_counter = 0; }}};
}  // namespace

// 3 with the switch's value in `value` (261 characters; -17 and the empty
// string for a longer value), 1 for a switch without a value (buffer
// untouched), 0 when the switch is not given.
ZY_API(cpe) int zq4620(const char* name, char value[261]) {
    ZY_LEGACY_NEGATED(zq4620, traced, no_init_test, no_handler, not_retiring) {
        int abbreviation = 0;
        if (name) {
            size_t n = std::strlen(name);
            while (static_cast<size_t>(abbreviation) < n && !std::islower(static_cast<unsigned char>(name[abbreviation])))
                ++abbreviation;
        }
        int status = 2;
        const char* v = ARG_get_switch(name, abbreviation, &status);
        if (status == 0) {
            if (!value) return zy::arg_code_for_buffer();
            if (int rc = FM_copy_out(v, value, zy::kSpecBuffer)) return zy::map_file_code(rc);
            return 3;
        }
        return status == 1 ? 1 : 0;
    } ZY_LEGACY_NEGATED_END;
}

// 1 with the next argument in `argument` (261 characters; -17 and the empty
// string for a longer one), 0 and the empty string when none is left.
ZY_API(cpe) int zq4621(char argument[261]) {
    ZY_LEGACY_NEGATED(zq4621, traced, no_init_test, no_handler, not_retiring) {
        ++argument_counter;
        const char* a = ARG_get_argument(argument_counter);
        if (!argument) return zy::arg_code_for_buffer();
        if (!a) {
            argument[0] = '\0';
            return 0;
        }
        if (int rc = FM_copy_out(a, argument, zy::kSpecBuffer)) return zy::map_file_code(rc);
        return 1;
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4624(int ignored, int count, char** strings) {
    (void)ignored;
    ZY_LEGACY_RESULT(zq4624, traced, no_init_test, no_handler, not_retiring) {
        int n = strings ? count : 0;
        const char* const* s = strings;
        if (zy::at_level(zy::Level::Current)) {
            SYS_init_packages(n, s);
        } else {
            SYS_init_basics(n, s);
        }
        ARG_init_module(n, s);
        if (zy::at_level(zy::Level::Current) && RTENV_ask_env() == RTENV_external) {
            if (!PDM_is_connection_initialised()) PDM_init_connection();
            if (RTENV_ask_qvmanager_active()) NEWFILE_read_templates();
        }
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4901(char line[133]) {
    ZY_LEGACY_RESULT(zq4901, traced, init_test, handler, not_retiring) {
        if (!line) return zy::arg_code(1);
        C_LINE l{};
        nat004(&l);
        int n = l.length < 0 ? 0 : l.length > 132 ? 132 : l.length;
        std::memcpy(line, l.text, static_cast<size_t>(n));
        line[n] = '\0';
        return 0;
    } ZY_LEGACY_END;
}
