#include "host/callback/callback.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/callback/call_list.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {
struct Reason {
    std::string name;
    HOST_call_list<CALLBACK_fn_t> list;
};
struct Service {
    std::vector<std::unique_ptr<Reason>> reasons;  // reason n is reasons[n - 1]; entries never move
    // Registration handle -> (reason, id in its list).  Handles are never
    // reused, so a stale one is refused, never mistaken for a live one.
    std::map<uintptr_t, std::pair<int, long>> registrations;
    uintptr_t last_handle = 0;
};
Service& service() {
    static Service* s = new Service;  // reasons are registered from static initialisers
    return *s;
}

Reason* find(int reason) {
    auto& r = service().reasons;
    return reason >= 1 && static_cast<size_t>(reason) <= r.size() ? r[reason - 1].get() : nullptr;
}

// The reasons stay (their owners registered them when the host loaded).
void reset_callbacks() {
    for (auto& r : service().reasons) r->list.Clear();
    service().registrations.clear();
}
const HOST_reset_registration callback_registration{{"callbacks", HOST_RESET_service, nullptr, reset_callbacks}};
}  // namespace

int CALLBACK_register_reason(const char* name) {
    if (int n = CALLBACK_ask_reason(name)) return n;
    service().reasons.emplace_back(new Reason{name ? name : "", {}});
    return static_cast<int>(service().reasons.size());
}

const char* QV_REASON_ask_reason_name(int index) {
    static const char* const names[] = {"PART_create_part", "PART_open_part",   "PART_save_part",   "PART_save_as_part",
                                        "PART_delete_part", "PART_modified",    "PART_rename_part"};
    return index >= QV_REASON_part_create && index <= QV_REASON_part_rename ? names[index] : nullptr;
}

int QV_REASON_ask_reason_number(int index) { return CALLBACK_ask_reason(QV_REASON_ask_reason_name(index)); }

int CALLBACK_ask_reason(const char* name) {
    if (!name) return 0;
    auto& r = service().reasons;
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i]->name == name) return static_cast<int>(i + 1);
    return 0;
}

const char* CALLBACK_ask_reason_name(int reason) {
    Reason* r = find(reason);
    return r ? r->name.c_str() : nullptr;
}

void* CALLBACK_add_function(int reason, CALLBACK_fn_t fn, void* user_data) {
    HOST__check_fault("CALLBACK_add_function");
    Reason* r = find(reason);
    if (!r) ERROR_raise("callback", __LINE__, CALLBACK_ERR_unknown_reason, "no callback reason %d", reason);
    if (!fn) ERROR_raise("callback", __LINE__, ERROR_bad_argument_code, "CALLBACK_add_function: no routine");
    long id = r->list.Add(fn, user_data);
    uintptr_t handle = ++service().last_handle;
    service().registrations[handle] = {reason, id};
    return reinterpret_cast<void*>(handle);
}

void CALLBACK_remove_function(void* callback_registration) {
    HOST__check_fault("CALLBACK_remove_function");
    auto& regs = service().registrations;
    auto it = regs.find(reinterpret_cast<uintptr_t>(callback_registration));
    if (it == regs.end())
        ERROR_raise("callback", __LINE__, CALLBACK_ERR_not_registered, "callback registration not found");
    find(it->second.first)->list.Remove(it->second.second);
    regs.erase(it);
}

void CALLBACK_call_list(int reason, const void* event_data) {
    Reason* r = find(reason);
    if (!r || r->list.Empty()) return;
    r->list.Run([&](CALLBACK_fn_t fn, void* data) {
        try {
            fn(reason, event_data, data);
        } catch (const std::exception& e) {
            ERROR_note("callback", __LINE__, "Callback of reason %s raised: %s\n", r->name.c_str(), e.what());
        } catch (...) {
            ERROR_note("callback", __LINE__, "Callback of reason %s raised\n", r->name.c_str());
        }
    });
}

int CALLBACK_ask_function_count(int reason) {
    Reason* r = find(reason);
    return r ? static_cast<int>(r->list.Count()) : 0;
}

int HOST_TEST_callback_count(const char* reason) { return CALLBACK_ask_function_count(CALLBACK_ask_reason(reason)); }
