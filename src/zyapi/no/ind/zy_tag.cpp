// Tag handles and tag events: handles to and from tags, and the user's
// tag-event routines behind one dispatcher registered with the host.
#include "zy_tag.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/ldr/ldr.h"
#include "host/om/tag_events.h"
#include "host/part/tag_handle.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_user_callback.h"

namespace {

struct ZY_tag_event_entry_s {
    ZY_TAG_event_fn_t routine;
    void* user_data;
    int id;
};

// The registry, in the persistent host heap: entries in registration order.
struct Registry {
    ZY_tag_event_entry_s* entries = nullptr;
    int count = 0;
    int capacity = 0;
    int last_id = 0;
    int host_id = 0;  // the dispatcher's id with the host; 0 when not registered
};
Registry registry;

// Calls every routine registered now with one event.
void deliver(TAG_event_t event, tag_t tag) {
    // The entries are copied before the first routine runs: one that
    // removes itself or another, or registers one, changes the list from
    // the next event on.
    ZY_tag_event_entry_s local[16];
    std::vector<ZY_tag_event_entry_s> many;
    ZY_tag_event_entry_s* calls = local;
    int n = registry.count;
    if (n > 16) {
        many.assign(registry.entries, registry.entries + n);
        calls = many.data();
    } else if (n > 0) {
        std::memcpy(local, registry.entries, sizeof(ZY_tag_event_entry_s) * static_cast<size_t>(n));
    }
    for (int i = 0; i < n; ++i) {
        const ZY_tag_event_entry_s& e = calls[i];
        bool ok = zy::call_user_routine([&] { e.routine(static_cast<ZY_TAG_event_t>(event), tag, e.user_data); },
                                        "zy_tag", __LINE__, "User induced error caught in ZY event callback.");
        if (!ok) break;  // the routines after it miss this event
    }
}

// Events held while an export runs (zy_frame.h), oldest first.  Events
// raised while no export is on the stack (the host's own calls) reach the
// routines at once.
struct HeldEvent {
    TAG_event_t event;
    tag_t tag;
};
std::vector<HeldEvent> held;

void dispatch_event(TAG_event_t event, tag_t tag, void*) {
    if (zy::entries == 0) return deliver(event, tag);
    held.push_back(HeldEvent{event, tag});
    zy::held_events = held.size();
}

void release_registry() {
    SM_free(registry.entries);
    registry = Registry();
}

void reset_tag_events() {
    release_registry();
    held.clear();
    zy::held_events = zy::held_floor = 0;
}
void tag_events_left(std::vector<std::string>* out) {
    if (registry.count > 0) out->push_back("tag-event routines registered: " + std::to_string(registry.count));
}
// The host's tag-event service drops the dispatcher itself.
const HOST_reset_registration zy_tag_registration{{"tag events", HOST_RESET_interface, tag_events_left, reset_tag_events}};

void deliver_held() noexcept {
    try {
        // The events of the user code now running: those below the floor
        // belong to an export that called it, which has not finished.
        std::vector<HeldEvent> now(held.begin() + static_cast<std::ptrdiff_t>(zy::held_floor), held.end());
        held.resize(zy::held_floor);
        zy::held_events = held.size();
        for (const HeldEvent& e : now) deliver(e.event, e.tag);
    } catch (...) {
        // Out of memory: the events not yet given are dropped.
        held.resize(zy::held_floor);
        zy::held_events = held.size();
    }
}
const bool delivering = (zy::deliver_held_events = deliver_held, true);

}  // namespace

// Without a handler of the usual kind: a host failure gives null.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER char* ZY_TAG_ask_handle_of_tag(zy_tag_t tag) {
    ZY_CLAIM("ZY_TAG_ask_handle_of_tag");
    if (tag == NULL_TAG) return nullptr;
    try {
        return TAG_ask_handle_of_tag(tag);
    } catch (...) {
        return nullptr;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_TAG_ask_tag_of_handle(const char* handle) {
    ::zy::TraceScope zy_claim_("ZY_TAG_ask_tag_of_handle", false);
    try {
        return TAG_ask_tag_of_handle_tol(handle);
    } catch (...) {
        return NULL_TAG;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_TAG_ask_new_tag_of_entity(unsigned int entity) {
    ::zy::TraceScope zy_claim_("ZY_TAG_ask_new_tag_of_entity", false);
    try {
        return RM_ask_new_tag_of_entity(entity);
    } catch (...) {
        return NULL_TAG;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_TAG_compose_handle(const char* file_data, unsigned int sub_file_id,
                                                       unsigned int version, char** handle) {
    ZY_TRACE("ZY_TAG_compose_handle");
    if (handle) *handle = nullptr;
    // The data-manager name is the first two characters: shorter file data
    // has none.
    ZY_CHECK_ARG(file_data != NULL && file_data[0] != '\0' && file_data[1] != '\0', 1);
    ZY_CHECK_ARG(handle != NULL, 4);
    ZY_TRY {
        char dm_name[3] = {file_data[0], file_data[1], '\0'};
        int dm = TAG_ask_dm_of_name(dm_name);
        *handle = TAG_compose_handle(dm, file_data + 2, sub_file_id, version);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_TAG_decompose_handle(const char* handle, char** file_data,
                                                         unsigned int* sub_file_id, unsigned int* version) {
    ZY_TRACE("ZY_TAG_decompose_handle");
    if (file_data) *file_data = nullptr;
    ZY_CHECK_ARG(handle != NULL, 1);
    ZY_CHECK_ARG(file_data != NULL, 2);
    ZY_CHECK_ARG(sub_file_id != NULL, 3);
    ZY_CHECK_ARG(version != NULL, 4);
    char* host_data = nullptr;
    try {
        int dm = 0;
        uint32_t sub = 0, ver = 0;
        TAG_decompose_handle(handle, &dm, &host_data, &sub, &ver);
        std::string data = std::string(TAG_ask_name_of_dm(dm)) + host_data;
        SM_free(host_data);
        host_data = nullptr;
        *file_data = SM_string_copy(data.c_str());
        *sub_file_id = sub;
        *version = ver;
        return 0;
    } catch (const std::exception& e) {
        SM_free(host_data);
        return zy::handle_exception(e, "zy_tag", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_TAG_register_event_cb(ZY_TAG_event_fn_t routine, void* user_data, int* id) {
    ZY_TRACE("ZY_TAG_register_event_cb");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(routine != NULL, 1);
    ZY_CHECK_ARG(id != NULL, 3);
    ZY_TRY {
        Registry& r = registry;
        if (r.count == r.capacity) {
            int capacity = r.capacity == 0 ? 16 : r.capacity * 2;
            bool registering = r.capacity == 0;
            if (registering) r.host_id = TAG_register_event_cb(dispatch_event, nullptr);
            try {
                r.entries = static_cast<ZY_tag_event_entry_s*>(
                    SM_realloc_persistent(r.entries, sizeof(ZY_tag_event_entry_s) * static_cast<size_t>(capacity)));
            } catch (...) {
                if (registering) {
                    TAG_unregister_event_cb(r.host_id);
                    r.host_id = 0;
                }
                throw;
            }
            r.capacity = capacity;
        }
        // Every registration pins the library of its routine.
        ZYEXIT_disallow_unload(reinterpret_cast<const void*>(routine));
        *id = ++r.last_id;
        r.entries[r.count++] = ZY_tag_event_entry_s{routine, user_data, *id};
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_TAG_unregister_event_cb(int id) {
    ZY_TRACE("ZY_TAG_unregister_event_cb");
    ZY_CHECK_INIT();
    ZY_TRY {
        Registry& r = registry;
        int i = 0;
        while (i < r.count && r.entries[i].id != id) ++i;
        if (i == r.count) return ZY_ERR_ARG_1;
        if (i + 1 < r.count)
            std::memmove(r.entries + i, r.entries + i + 1,
                         sizeof(ZY_tag_event_entry_s) * static_cast<size_t>(r.count - i - 1));
        --r.count;
        if (r.count == 0) {
            if (!TAG_unregister_event_cb(r.host_id)) return ZY_ERR_ARG_1;
            release_registry();
        }
        return 0;
    }
    ZY_CATCH;
}
