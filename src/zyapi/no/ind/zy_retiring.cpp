// Accounting of calls to retiring routines and the report the closing
// ZY_terminate writes.
#include <cstdio>
#include <cstring>

#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring.h"
#include "zy_retiring_internal.h"
#include "zy_session.h"

namespace {
// Process-wide, for the host's single application thread.
struct RetiringTable {
    int mode = 0;
    bool read_once = true;  // the next inquiry reads the environment
    int total = 0;
    int name_count = 0;
    char** names = nullptr;  // persistent copies, in order of first report
    int* counts = nullptr;
} table;

// Forgets the calls counted so far; the mode stays.
void empty_table() {
    for (int i = 0; i < table.name_count; ++i) SM_free(table.names[i]);
    SM_free(table.names);
    SM_free(table.counts);
    table.names = nullptr;
    table.counts = nullptr;
    table.total = 0;
    table.name_count = 0;
}

void reset_table() {
    empty_table();
    table = RetiringTable();
    zy::retiring_mode = -1;
}
const HOST_reset_registration zy_retiring_registration{{"retiring calls", HOST_RESET_interface, nullptr, reset_table}};

const char* const kStars = "*******************************************************\n";
const char* const kBanner = "\n*************  zy_retiring Information  *************";
}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_ask_retiring_flag(void) {
    ::zy::TraceScope zy_claim_("ZY_ask_retiring_flag", false);
    if (!table.read_once) return zy::retiring_mode = table.mode;
    table.read_once = false;
    table.mode = 0;
    const char* v = ENV_translate_variable("VRAX_USING_RETIRING_FUNCTIONS");
    if (v && std::strcmp(v, "1") == 0)
        table.mode = 1;
    else if (v && std::strcmp(v, "2") == 0)
        table.mode = 2;
    return zy::retiring_mode = table.mode;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_set_function_called(const char* name) {
    ::zy::TraceScope zy_claim_("ZY_set_function_called", false);
    if (!name) {
        ++table.total;
        return;
    }
    for (int i = 0; i < table.name_count; ++i) {
        if (std::strcmp(table.names[i], name) == 0) {
            ++table.counts[i];
            return;
        }
    }
    char* copy = nullptr;
    try {
        int n = table.name_count + 1;
        copy = SM_string_copy(name);
        table.names = static_cast<char**>(SM_realloc_persistent(table.names, sizeof(char*) * n));
        table.counts = static_cast<int*>(SM_realloc_persistent(table.counts, sizeof(int) * n));
        table.names[n - 1] = copy;
        table.counts[n - 1] = 1;
        table.name_count = n;
    } catch (const std::exception& e) {
        // No status to report through: the call goes uncounted.
        SM_free(copy);
        zy::handle_exception(e, "zy_retiring", __LINE__, 0);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_set_retiring_flag(int mode) {
    ZY_TRACE("ZY_set_retiring_flag");
    table.read_once = false;
    table.mode = (mode == 0 || mode == 1 || mode == 2) ? mode : 0;
    zy::retiring_mode = table.mode;
    return 0;
}

void ZY_UTIL__report_retiring_calls() {
    // The earliest level writes the report to standard error only.
    bool to_log = !zy::at_level(zy::Level::Earliest);
    if (table.mode == 1) {
        std::fprintf(stderr,
                     " There were %d functions called that are listed in zy_retiring as functions that will be "
                     "withdrawn\n",
                     table.total);
        if (to_log) {
            ERROR_lprintf("%s", kBanner);
            ERROR_lprintf("\nThere were %d functions called that are listed in zy_retiring as functions that will "
                          "be withdrawn\n",
                          table.total);
            ERROR_lprintf("%s", kStars);
        }
    } else if (table.mode == 2) {
        if (table.name_count > 0) {
            std::fprintf(stderr,
                         " The following routines were called which are listed in zy_retiring as functions that "
                         "will be withdrawn\n");
            if (to_log) {
                ERROR_lprintf("%s", kBanner);
                ERROR_lprintf("\nThe following routines were called which are listed in zy_retiring as functions "
                              "that will be withdrawn\n");
            }
            for (int i = 0; i < table.name_count; ++i) {
                std::fprintf(stderr, "%s was called %d times\n", table.names[i], table.counts[i]);
                if (to_log) ERROR_lprintf("%s was called %d times\n", table.names[i], table.counts[i]);
            }
        }
        if (to_log) ERROR_lprintf("%s", kStars);
    }
    std::fflush(stderr);
    empty_table();
}
