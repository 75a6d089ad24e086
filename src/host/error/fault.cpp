// Fault injection for tests: a service armed with a code raises it.
#include <map>
#include <string>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {
struct Fault {
    int code;
    int count;     // < 0: every call
    int skip = 0;  // calls that succeed first
};
std::map<std::string, Fault>& faults() {
    static auto& f = *new std::map<std::string, Fault>;
    return f;
}
}  // namespace

int HOST__faults_armed = 0;

namespace {
void fault_count_changed() { HOST__faults_armed = faults().empty() ? 0 : 1; }
}  // namespace

int HOST__armed_fault_code(const char* service) {
    auto& f = faults();
    if (f.empty()) return 0;
    auto it = f.find(service);
    if (it == f.end()) return 0;
    if (it->second.skip > 0) {
        --it->second.skip;
        return 0;
    }
    int code = it->second.code;
    if (it->second.count > 0 && --it->second.count == 0) {
        f.erase(it);
        fault_count_changed();
    }
    return code;
}

void HOST__raise_fault(const char* service, int code) {
    ERROR_raise(service, 0, code, "%s failed (injected)", service);
}

void HOST_TEST_fail_service(const char* service, int code, int count) {
    if (!service) return;
    if (code == 0 || count == 0) {
        faults().erase(service);
        fault_count_changed();
        return;
    }
    faults()[service] = Fault{code, count};
    fault_count_changed();
}

void HOST_TEST_fail_service_after(const char* service, int calls, int code, int count) {
    HOST_TEST_fail_service(service, code, count);
    auto it = service ? faults().find(service) : faults().end();
    if (it != faults().end()) it->second.skip = calls > 0 ? calls : 0;
}

void HOST_TEST_clear_faults() {
    faults().clear();
    fault_count_changed();
}

namespace {
const HOST_reset_registration fault_registration{{"faults", HOST_RESET_service, nullptr, HOST_TEST_clear_faults}};
}  // namespace
