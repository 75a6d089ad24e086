// Part events: the user's routines per reason, one dispatcher per reason
// registered with the host while the reason has routines.
#include "zy_callback.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/callback/callback.h"
#include "host/ldr/ldr.h"
#include "host/part/part_events.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_user_callback.h"

struct ZY_callback_node_s {
    int reason;
    ZY_callback_fn_t routine;
    void* user_data;
    ZY_callback_node_s* next;
};

namespace {

struct ZY_callback_row_s {
    int reason;
    int host_reason;
    ZY_callback_node_s* head;  // newest first
    CALLBACK_fn_t dispatcher;
    void* host_registration;
};

void dispatch_part_event(int, const void*, void*);
void dispatch_open_part(int, const void*, void*);
void dispatch_part_modified(int, const void*, void*);
void dispatch_rename_part(int, const void*, void*);

constexpr int kReasons = 8;
constexpr int kWorkPartReason = ZY_change_work_part_reason;

ZY_callback_row_s rows[kReasons] = {
    {0, 0, nullptr, dispatch_part_event, nullptr},    {1, 0, nullptr, dispatch_open_part, nullptr},
    {2, 0, nullptr, dispatch_part_event, nullptr},    {3, 0, nullptr, dispatch_part_event, nullptr},
    {4, 0, nullptr, dispatch_part_event, nullptr},    {5, 0, nullptr, dispatch_part_modified, nullptr},
    {6, 0, nullptr, dispatch_rename_part, nullptr},   {7, 0, nullptr, dispatch_part_event, nullptr},
};

// Every registration handed out and not yet removed: a handle is looked up
// here before the node behind it is touched.
std::unordered_set<const ZY_callback_node_s*>& handles() {
    static auto& h = *new std::unordered_set<const ZY_callback_node_s*>;
    return h;
}

void fill_host_reasons() {
    rows[0].host_reason = PART_create_part_reason;
    rows[1].host_reason = PART_open_part_reason;
    rows[2].host_reason = PART_save_part_reason;
    rows[3].host_reason = PART_save_as_part_reason;
    rows[4].host_reason = PART_delete_part_reason;
    rows[5].host_reason = PART_modified_reason;
    rows[6].host_reason = PART_rename_part_reason;
}

void push_callback(ZY_callback_node_s* node) {
    ZY_callback_row_s& row = rows[node->reason];
    if (row.reason != node->reason) ERROR_raise("zy_callback", __LINE__, 750003, "Corrupt data, or invalid pointer");
    if (row.host_reason == 0 && node->reason != kWorkPartReason) {
        fill_host_reasons();
        if (row.host_reason == 0) {
            SM_free(node);
            ERROR_raise("zy_callback", __LINE__, 750008, "Reason not added yet");
        }
    }
    node->next = row.head;
    row.head = node;
    if (!row.host_registration) {
        try {
            row.host_registration = node->reason == kWorkPartReason
                                        ? CONTEXT_add_chg_work_part_cb(row.dispatcher, &row)
                                        : CALLBACK_add_function(row.host_reason, row.dispatcher, &row);
        } catch (...) {
            // The host refused the dispatcher: the node goes again, so no
            // routine stays listed that nothing would ever call.
            row.head = node->next;
            SM_free(node);
            throw;
        }
    }
    // Every registration pins the library of its routine, not only the first.
    ZYEXIT_disallow_unload(reinterpret_cast<const void*>(node->routine));
}

void pop_callback(ZY_callback_node_s* node) {
    if (!handles().count(node)) ERROR_raise("zy_callback", __LINE__, 750007, "Corrupt data, or invalid pointer");
    if (node->reason < 0 || node->reason >= kReasons || rows[node->reason].reason != node->reason)
        ERROR_raise("zy_callback", __LINE__, 750007, "Corrupt data, or invalid pointer");
    ZY_callback_row_s& row = rows[node->reason];
    if (!row.head) ERROR_raise("zy_callback", __LINE__, 750006, "No callbacks found for reason");
    if (row.head == node) {
        row.head = node->next;
        if (!row.head) {
            try {
                CALLBACK_remove_function(row.host_registration);
            } catch (...) {
                row.head = node;  // nothing changed: the caller may try again
                throw;
            }
            row.host_registration = nullptr;
        }
    } else {
        ZY_callback_node_s* before = row.head;
        while (before->next && before->next != node) before = before->next;
        if (!before->next) ERROR_raise("zy_callback", __LINE__, 750006, "callback not found in list for reason");
        before->next = node->next;
    }
    handles().erase(node);
    SM_free(node);
}

// Calls the routines of a list oldest first.  They are taken from the list
// before the first is called, so a routine that removes itself or another,
// or registers one, changes the list from the next event on.
void call_list(const zy_tag_t* tag, const ZY_callback_node_s* head) {
    std::vector<ZY_callback_node_s> calls;
    for (const ZY_callback_node_s* n = head; n; n = n->next) calls.push_back(*n);
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        const ZY_callback_node_s& n = *it;
        zy::call_user_routine([&] { n.routine(n.reason, tag, n.user_data); }, "zy_callback", __LINE__,
                              "User induced error caught in ZY callback.");
    }
}

// The tag passed is the 32-bit word `word` of the host's event data.
void dispatch(const void* event_data, void* user_data, int word, bool modified) {
    auto* row = static_cast<ZY_callback_row_s*>(user_data);
    if (!row) return;
    if (MACH__checking_level >= 1 && !row->head)
        ERROR_assertion_failed("zy_callback", __LINE__, "%s", "data->user_cbs != NULL");
    // No event data (layout edits run the modified list so): nothing to pass.
    if (!row->head || !event_data) return;
    const auto* words = static_cast<const unsigned char*>(event_data);
    zy_tag_t tag;
    std::memcpy(&tag, words + 4 * word, sizeof tag);
    if (modified && words[4] == 0) return;
    call_list(&tag, row->head);
}

void dispatch_part_event(int, const void* data, void* row) { dispatch(data, row, 0, false); }
void dispatch_open_part(int, const void* data, void* row) { dispatch(data, row, 1, false); }
void dispatch_part_modified(int, const void* data, void* row) { dispatch(data, row, 0, true); }
void dispatch_rename_part(int, const void* data, void* row) { dispatch(data, row, 0, false); }

void callbacks_left(std::vector<std::string>* out) {
    for (const ZY_callback_row_s& row : rows)
        if (row.head) out->push_back("part-event routine registered: reason " + std::to_string(row.reason));
}
// The nodes go; the host's callback service drops the dispatchers itself.
void reset_callbacks() {
    for (ZY_callback_row_s& row : rows) {
        for (ZY_callback_node_s* n = row.head; n;) {
            ZY_callback_node_s* next = n->next;
            SM_free(n);
            n = next;
        }
        row.head = nullptr;
        row.host_reason = 0;
        row.host_registration = nullptr;
    }
    handles().clear();
}
const HOST_reset_registration zy_callback_registration{{"part events", HOST_RESET_interface, callbacks_left, reset_callbacks}};

}  // namespace

ZY_API(cpe) int ZY_add_callback_function(int reason, ZY_callback_fn_t routine, void* user_data,
                                         ZY_registered_fn_p_t* handle) {
    ZY_TRACE("ZY_add_callback_function");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(reason) <= 7u, 1);
    ZY_CHECK_ARG(routine != NULL, 2);
    ZY_CHECK_ARG(handle != NULL, 4);
    *handle = nullptr;
    ZY_TRY {
        auto* node = static_cast<ZY_callback_node_s*>(SM_alloc_persistent(sizeof(ZY_callback_node_s)));
        *node = ZY_callback_node_s{reason, routine, user_data, nullptr};
        push_callback(node);
        handles().insert(node);
        *handle = node;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_remove_callback_function(ZY_registered_fn_p_t handle) {
    ZY_TRACE("ZY_remove_callback_function");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(handle != NULL, 1);
    ZY_TRY {
        pop_callback(handle);
        return 0;
    }
    ZY_CATCH;
}
