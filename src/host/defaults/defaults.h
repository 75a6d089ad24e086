// The host's customer defaults: named settings that an installation keeps
// in one defaults file, read by any host service or interface module that
// has a setting of its own (for example "QV_AllowAttributeLockingInKZOpen").
//
// Where the file is: the host variable ZYHOST_CUSTOMER_DEFAULTS (through the
// host's environment-variable service, ENV_translate_variable) names it.
// Unset, empty, missing or unreadable: no setting has a value and every
// inquiry answers its default.
//
// File format, one setting a line:
//
//     # a comment (also "!")
//     QV_AllowAttributeLockingInKZOpen: yes
//     Some_Count: 12
//
// The name runs to the first ':' (blanks around name and value are dropped);
// names are compared exactly; a later line for the same name wins; a line
// without ':' is ignored.  Logicals are true for "1", "true", "yes", "on"
// and false for "0", "false", "no", "off" (any case); any other value
// answers the default.  The file holds settings, never commands: nothing in
// it is run or loaded.
//
// The file is read once, on the first inquiry, and kept for the rest of the
// session; CUSTOMER_DEFAULTS_reset forgets it (the next inquiry reads the
// file again), which is what the host's reset between test cases does.
#pragma once
#include <string>

constexpr const char* CUSTOMER_DEFAULTS_variable = "ZYHOST_CUSTOMER_DEFAULTS";

// True and the value when the setting has one.
bool CUSTOMER_DEFAULTS_ask_string(const char* name, std::string* value);
// The setting as a logical, or `dflt` when it has no logical value.
bool CUSTOMER_DEFAULTS_ask_logical(const char* name, bool dflt);
// The setting as an integer, or `dflt` when it has no integer value.
int CUSTOMER_DEFAULTS_ask_int(const char* name, int dflt);
// Forgets what was read; the next inquiry reads the file again.
void CUSTOMER_DEFAULTS_reset();
