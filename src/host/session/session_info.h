// Session facts the host answers for user programs: the release, the
// current application, the system log's file, the program name of the
// session, and the customer defaults as the interface asks them.
#pragma once
#include <string>

#include "host/fs/fspec.h"

// The revision of the running host (major * 100 + minor).
constexpr int HOST_revision = 1203;
int QV_ask_current_part_revision();
// The release text of a revision ("V12.3" for 1203) as a file specification.
void udrel(const int* revision, FSPEC* release);
// The current application (ACOM_set_application sets it).
int APP_ask_current_application();
// The system log's file name: the host log's file, "/dev/stderr" when the
// log goes to standard error.
std::string ERROR_ask_system_log();
// The program name of the interactive session.
void SYS_set_program_name(const char* name);

// The customer default `name`: 1 and its value, or 0 when the host has no
// such default.  `number` selects nothing in this host (one value a name).
int cdUIgetDefaultZY(const char* name, int number, std::string* value);
