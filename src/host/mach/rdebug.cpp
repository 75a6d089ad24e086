#include "host/mach/rdebug.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/error/error.h"

int DEBUG_indentation = 0;

namespace {
std::string last_line;

const char* emit(int indentation, const std::string& text) {
    if (indentation < 0) indentation = 0;
    if (indentation > 100) indentation = 100;
    last_line = std::string(static_cast<size_t>(indentation), ' ') + text;
    ERROR_lprintf("%s\n", last_line.c_str());
    return last_line.c_str();
}
}  // namespace

int DEBUG_routine(const char*, const char*) { return 1; }

const char* RDEBUG_print_enter(int indentation, const char* routine) {
    return emit(indentation, std::string("Entering ") + (routine ? routine : ""));
}

const char* RDEBUG_print_returning(int indentation, const char* routine) {
    return emit(indentation, std::string("Returning from ") + (routine ? routine : ""));
}

const char* RDEBUG_print_message(const char* format, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, format);
    if (format)
        std::vsnprintf(buf, sizeof buf, format, ap);
    else
        buf[0] = '\0';
    va_end(ap);
    return emit(DEBUG_indentation, buf);
}

const char* RDEBUG_print_note(int indentation) { return emit(indentation, "Note:"); }
