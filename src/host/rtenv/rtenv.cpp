#include "host/rtenv/rtenv.h"

#include <cstdlib>
#include <map>
#include <string>

#include "host/reset.h"
#include "host/session/session.h"
#include "host/testing.h"

namespace {
struct EnvValue {
    bool set;
    std::string value;
};
std::map<std::string, EnvValue>& overrides() {
    static std::map<std::string, EnvValue> o;
    return o;
}
}  // namespace

RTENV_ENV_e RTENV_ask_env() { return static_cast<RTENV_ENV_e>(HOST_session().env); }
void RTENV_set_env(int env) { HOST_session().env = env; }
int RTENV_set_qvopen_env() {
    int previous = HOST_session().env;
    HOST_session().env = RTENV_qvopen;
    return previous;
}
int RTENV_ask_qvmanager_active() { return HOST_session().qvmanager_active ? 1 : 0; }

const char* ENV_translate_variable(const char* name) {
    if (!name) return nullptr;
    auto it = overrides().find(name);
    if (it != overrides().end()) return it->second.set ? it->second.value.c_str() : nullptr;
    return std::getenv(name);
}

void HOST_TEST_setenv(const char* name, const char* value) {
    if (!name) return;
    overrides()[name] = EnvValue{value != nullptr, value ? value : ""};
}

namespace {
void reset_overrides() { overrides().clear(); }
const HOST_reset_registration registration{{"environment", HOST_RESET_service, nullptr, reset_overrides}};
}  // namespace
