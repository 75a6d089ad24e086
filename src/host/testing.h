// Test-control surface of the stand-in host: what a real host would set
// (environment, checking level, debug flags, environment variables), the
// host log, fault injection and counters.  Used by tests and benchmarks only.
#pragma once
#include <string>
#include <vector>

// Host log capture: while on, log writes go to a buffer instead of the file.
void HOST_TEST_capture_log(int on);
std::string HOST_TEST_take_log();

// Checking level and debug flags.
void HOST_TEST_set_checking_level(int level);
void HOST_TEST_set_debug_flag(const char* name, int on);
// Tokens registered with RDEBUG_register_token, in order.
std::vector<std::string> HOST_TEST_registered_tokens();

// Run-time environment and session facts.
void HOST_TEST_set_env(int env);
void HOST_TEST_set_access_granted(int on);
void HOST_TEST_set_session_initialising(int on);
void HOST_TEST_set_replaying(int on);
void HOST_TEST_set_qvmanager_active(int on);
void HOST_TEST_set_program_name(const char* name);
// Steps the host's session services were asked to take, in order
// ("preacs", "postacs", "fm1901", ...); cleared by reset.
std::vector<std::string> HOST_TEST_session_events();
int HOST_TEST_acom_word(int index);

// Environment variables as the host's environment service sees them; a null
// value unsets the variable.
void HOST_TEST_setenv(const char* name, const char* value);

// Makes the named host service raise `code` on its next `count` calls
// (count < 0: every call until cleared); code 0 clears it.
void HOST_TEST_fail_service(const char* service, int code, int count = -1);
void HOST_TEST_clear_faults();

// Allocator: live blocks handed out and not freed.
long HOST_TEST_live_blocks();
// Number of SM_free calls given a block the allocator did not hand out.
long HOST_TEST_foreign_frees();

// Returns the session services to their state at load (environment 0, no
// access, not initialising, no events, flags off).  The interface's own
// process-wide state is not touched.
void HOST_TEST_reset_session();

// Text service: the code set the host takes as the locale's (null: follow
// the process locale); the number of locale copies freed through
// TEXT_free_locale_string; the translation catalogue emptied.
void HOST_TEST_set_locale_codeset(const char* name);
long HOST_TEST_locale_frees();
void HOST_TEST_clear_translations();
