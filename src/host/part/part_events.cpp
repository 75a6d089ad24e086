#include "host/part/part_events.h"

#include <unordered_map>

#include "host/error/error.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/reset.h"

int PART_create_part_reason = CALLBACK_register_reason(QV_REASON_ask_reason_name(QV_REASON_part_create));
int PART_open_part_reason = CALLBACK_register_reason(QV_REASON_ask_reason_name(QV_REASON_part_open));
int PART_save_part_reason = CALLBACK_register_reason(QV_REASON_ask_reason_name(QV_REASON_part_save));
int PART_save_as_part_reason = CALLBACK_register_reason(QV_REASON_ask_reason_name(QV_REASON_part_save_as));
int PART_delete_part_reason = CALLBACK_register_reason(QV_REASON_ask_reason_name(QV_REASON_part_delete));
int PART_modified_reason = CALLBACK_register_reason(QV_REASON_ask_reason_name(QV_REASON_part_modified));
int PART_rename_part_reason = CALLBACK_register_reason(QV_REASON_ask_reason_name(QV_REASON_part_rename));

namespace {
const int work_part_reason = CALLBACK_register_reason("CONTEXT_change_work_part");

// The modified state last told for each part followed.
std::unordered_map<tag_t, bool>& told() {
    static auto& t = *new std::unordered_map<tag_t, bool>;
    return t;
}
// The part the observer looked up last and its entry (null: not followed),
// since a run of changes is mostly of one part's objects.  The map's
// entries stay where they are until erased; any insert or erase forgets it.
tag_t part_events_last_part = NULL_TAG;
bool* part_events_last_told = nullptr;
void part_events_forget_last() {
    part_events_last_part = NULL_TAG;
    part_events_last_told = nullptr;
}

bool part_events_live_part(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    return o && TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId());
}

// A change to an object of a part may make the part modified; only a save
// or a clear of the flag makes it unmodified again, and those check the
// state themselves.  So a part told modified has nothing to check here.
void part_events_observe(TAG_event_t, tag_t, tag_t part) {
    if (part != part_events_last_part || !part) {
        auto it = told().find(part);
        part_events_last_part = part;
        part_events_last_told = it == told().end() ? nullptr : &it->second;
    }
    if (part_events_last_told && !*part_events_last_told) PART__check_modified_state(part);
}
const bool observing = (TAG__add_observer(part_events_observe), true);

void part_events_reset_events() {
    told().clear();
    part_events_forget_last();
}
const HOST_reset_registration part_events_registration{{"part events", HOST_RESET_parts, nullptr, part_events_reset_events}};
}  // namespace

void* CONTEXT_add_chg_work_part_cb(CALLBACK_fn_t fn, void* user_data) {
    HOST__check_fault("CONTEXT_add_chg_work_part_cb");
    return CALLBACK_add_function(work_part_reason, fn, user_data);
}

void PART__raise_event(int reason, tag_t part) {
    PART_event_data_s data{part, 0};
    CALLBACK_call_list(reason, &data);
}

void PART__raise_open_event(tag_t part, bool displayed) {
    PART_open_event_data_s data{displayed ? 1 : 0, part};
    CALLBACK_call_list(PART_open_part_reason, &data);
}

void PART__follow_modified_state(tag_t part) {
    if (!part_events_live_part(part)) return;
    told()[part] = PART_ask_modified(part);
    part_events_forget_last();
}

void PART__check_modified_state(tag_t part) {
    auto it = told().find(part);
    if (it == told().end()) return;
    if (!part_events_live_part(part)) {  // undo took the part away
        told().erase(it);
        part_events_forget_last();
        return;
    }
    bool now = PART_ask_modified(part);
    if (now == it->second) return;
    it->second = now;
    PART_event_data_s data{part, static_cast<uint8_t>(now ? 1 : 0)};
    CALLBACK_call_list(PART_modified_reason, &data);
}

void PART__forget_modified_state(tag_t part) {
    told().erase(part);
    part_events_forget_last();
}

void CONTEXT__work_part_changed(tag_t old_part, tag_t new_part) {
    if (old_part == new_part) return;
    CONTEXT_work_part_event_s data{new_part, old_part};
    CALLBACK_call_list(work_part_reason, &data);
}
