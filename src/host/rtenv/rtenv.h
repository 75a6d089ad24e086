// Run-time environment of the host and its environment-variable service.
#pragma once
#include <string>
#include <vector>

enum RTENV_ENV_e {
    RTENV_none = 0,
    RTENV_external = 1,     // an external program runs the host in its process
    RTENV_interactive = 2,  // the interactive session
    RTENV_batch = 3,        // these three count as initialised for the interface
    RTENV_journal = 4,
    RTENV_service = 5,
    RTENV_qvopen = 6        // the interface's own environment around user callbacks
};

RTENV_ENV_e RTENV_ask_env();
void RTENV_set_env(int env);
// Enters the interface's own environment; returns the previous one.
int RTENV_set_qvopen_env();
// True while the product-data-management connection is active.
int RTENV_ask_qvmanager_active();

// The value of an environment variable, or null when it is unset.  The host
// looks at its own settings first, then at the process environment.
const char* ENV_translate_variable(const char* name);
// A setting that lists folders separated by ':' (the host's library and
// checker directories): its absolute entries, in order; relative and empty
// entries are skipped, never taken against the current directory.
std::vector<std::string> ENV_absolute_folders(const char* name);
// The real name of a host data file: `name` is relative (at most
// `max_name` characters, no "..", no control characters, not ending in
// '/'), looked for in each folder in turn; links are resolved before the
// file is taken to lie inside its folder.  Only a regular file counts; ""
// when no folder has one.
std::string ENV_find_in_folders(const std::vector<std::string>& dirs, const std::string& name, size_t max_name);

// Sets a variable for the host and for the programs it starts (the process
// environment); a null value unsets it.  0, or ERROR_bad_argument_code for
// a name that cannot be a variable's (null, empty, holding '=').
int ENV_set_variable(const char* name, const char* value);

namespace TRX {
namespace System {
// Reader of one environment variable.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name ? name : "") {}
    bool IsSet() const { return ENV_translate_variable(name_.c_str()) != nullptr; }
    // The value, or the empty text when unset.
    std::string Value() const {
        const char* v = ENV_translate_variable(name_.c_str());
        return v ? v : "";
    }

private:
    std::string name_;
};
}  // namespace System
}  // namespace TRX
