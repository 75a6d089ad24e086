#include "host/om/tag_events.h"

#include <vector>

#include "host/callback/call_list.h"
#include "host/error/error.h"
#include "host/reset.h"

namespace {
struct Events {
    HOST_call_list<TAG_event_fn_t> routines;
    std::vector<TAG_observer_fn_t> observers;
};
Events& events() {
    static Events* e = new Events;  // observers are added from static initialisers
    return *e;
}
// Observers belong to the host's own services and stay.
void tag_events_reset_events() { events().routines.Clear(); }
const HOST_reset_registration tag_events_registration{{"tag events", HOST_RESET_service, nullptr, tag_events_reset_events}};
}  // namespace

int TAG_register_event_cb(TAG_event_fn_t fn, void* user_data) {
    HOST__check_fault("TAG_register_event_cb");
    if (!fn) ERROR_raise("tag", __LINE__, ERROR_bad_argument_code, "TAG_register_event_cb: no routine");
    return static_cast<int>(events().routines.Add(fn, user_data));
}

bool TAG_unregister_event_cb(int id) {
    if (HOST__fault_code("TAG_unregister_event_cb")) return false;
    return events().routines.Remove(id);
}

int TAG_ask_event_cb_count() { return static_cast<int>(events().routines.Count()); }

void TAG__add_observer(TAG_observer_fn_t fn) {
    if (fn) events().observers.push_back(fn);
}

void TAG__raise_event(TAG_event_t event, tag_t tag, tag_t part) {
    Events& e = events();
    for (TAG_observer_fn_t fn : e.observers) fn(event, tag, part);
    if (e.routines.Empty()) return;
    e.routines.Run([&](TAG_event_fn_t fn, void* data) {
        try {
            fn(event, tag, data);
        } catch (const std::exception& x) {
            ERROR_note("tag", __LINE__, "Tag event routine raised: %s\n", x.what());
        } catch (...) {
            ERROR_note("tag", __LINE__, "Tag event routine raised\n");
        }
    });
}
