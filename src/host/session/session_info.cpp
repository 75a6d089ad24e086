#include "host/session/session_info.h"

#include <cstdio>

#include "host/defaults/defaults.h"
#include "host/error/error.h"
#include "host/log.h"
#include "host/mach/mach.h"
#include "host/session/session.h"

int QV_ask_current_part_revision() { return HOST_revision; }

void udrel(const int* revision, FSPEC* release) {
    if (!revision || !release) ERROR_raise("session", __LINE__, ERROR_bad_argument_code, "udrel: no argument");
    char text[32];
    std::snprintf(text, sizeof text, "V%d.%d", *revision / 100, *revision % 100);
    FSPEC_set(release, text);
}

int APP_ask_current_application() { return HOST_session().application; }

std::string ERROR_ask_system_log() { return HOST_log_file_name(); }

void SYS_set_program_name(const char* name) {
    HOST_session().events.push_back("SYS_set_program_name");
    MACH_set_program_name(name);
}

int cdUIgetDefaultZY(const char* name, int, std::string* value) {
    HOST__check_fault("cdUIgetDefaultZY");
    if (!name || !value) return 0;
    return CUSTOMER_DEFAULTS_ask_string(name, value) ? 1 : 0;
}
