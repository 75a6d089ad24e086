#include "host/callback/callback.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/reset.h"

namespace {
struct Registration {
    int reason;
    CALLBACK_function_t fn;
    void* user_data;
};
struct Lists {
    std::vector<std::unique_ptr<Registration>> all;  // oldest first
};
Lists& lists() {
    static Lists l;
    return l;
}
void reset() { lists().all.clear(); }
const HOST_reset_registration registration{{"callbacks", HOST_RESET_service, nullptr, reset}};

// Host numbers of the part reasons.
constexpr int kFirstReason = 101;
}  // namespace

int QV_REASON_ask_reason_number(int index) {
    return index >= QV_REASON_part_create && index <= QV_REASON_part_rename ? kFirstReason + index : 0;
}

void* CALLBACK_add_function(int reason, CALLBACK_function_t fn, void* user_data) {
    if (!fn) return nullptr;
    lists().all.emplace_back(new Registration{reason, fn, user_data});
    return lists().all.back().get();
}

void CALLBACK_remove_function(void* registration) {
    auto& all = lists().all;
    all.erase(std::remove_if(all.begin(), all.end(), [&](const std::unique_ptr<Registration>& r) {
                  return r.get() == registration;
              }),
              all.end());
}

void CALLBACK_call_list(int reason, const void* data) {
    // A routine may register or remove routines: the ones registered when the
    // call began are called, each only while it is still registered.
    std::vector<const Registration*> now;
    for (auto& r : lists().all)
        if (r->reason == reason) now.push_back(r.get());
    for (const Registration* r : now) {
        auto& all = lists().all;
        auto it = std::find_if(all.begin(), all.end(), [&](const std::unique_ptr<Registration>& p) { return p.get() == r; });
        if (it == all.end()) continue;
        Registration call = **it;
        call.fn(reason, data, call.user_data);
    }
}
