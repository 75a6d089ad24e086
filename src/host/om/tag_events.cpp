#include "host/om/tag_events.h"

#include <deque>
#include <vector>

#include "host/callback/call_list.h"
#include "host/error/error.h"
#include "host/reset.h"

namespace {
struct Observer {
    TAG_observer_fn_t fn;
    TAG_observer_interest interest;
};
struct Events {
    HOST_call_list<TAG_event_fn_t> routines;
    std::vector<Observer> observers;
    // Per event kind, by class id: the observers told of it (built when first
    // needed; `built` false when none is yet).  Deleted events name no live
    // object: their lists are by event kind alone (class 0).  A deque: a list
    // stays where it is while an observer's own raise adds another.
    struct Told {
        bool built = false;
        std::vector<TAG_observer_fn_t> fns;
    };
    std::deque<Told> told[4];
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

void TAG__add_observer(TAG_observer_fn_t fn) { TAG__add_observer(fn, TAG_observer_interest()); }

void TAG__add_observer(TAG_observer_fn_t fn, TAG_observer_interest interest) {
    if (!fn) return;
    Events& e = events();
    e.observers.push_back(Observer{fn, std::move(interest)});
    for (auto& lists : e.told) lists.clear();
}

namespace {
// The observers told of `event` on an object of class `cls` (0: none known).
const std::vector<TAG_observer_fn_t>& tag_events_told(Events& e, TAG_event_t event, TRX::OM::ClassId cls) {
    if (cls < 0) cls = 0;
    std::deque<Events::Told>& lists = e.told[event & 3];
    if (static_cast<size_t>(cls) >= lists.size()) lists.resize(static_cast<size_t>(cls) + 1);
    Events::Told& t = lists[static_cast<size_t>(cls)];
    if (t.built) return t.fns;
    for (const Observer& o : e.observers) {
        if (!(o.interest.events & TAG_event_bit(event))) continue;
        bool wanted = event != TAG_event_modified || o.interest.modified_classes.empty();
        for (TRX::OM::ClassId base : o.interest.modified_classes)
            wanted = wanted || (cls > 0 && TRX::OM::IsSubClass(cls, base));
        if (wanted) t.fns.push_back(o.fn);
    }
    t.built = true;
    return t.fns;
}

void tag_events_run_routines(Events& e, TAG_event_t event, tag_t tag) {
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
}  // namespace

void TAG__raise_event(TAG_event_t event, tag_t tag, tag_t part) {
    Events& e = events();
    TRX::OM::ClassId cls = 0;
    if (event == TAG_event_modified)
        if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag)) cls = o->GetClassId();
    const std::vector<TAG_observer_fn_t>& fns = tag_events_told(e, event, cls);
    for (size_t i = 0; i < fns.size(); ++i) fns[i](event, tag, part);
    tag_events_run_routines(e, event, tag);
}

void TAG__raise_events(TAG_event_t event, const std::vector<TRX::OM::Object*>& objects) {
    Events& e = events();
    TRX::OM::ClassId cls = -1;
    const std::vector<TAG_observer_fn_t>* fns = nullptr;
    for (const TRX::OM::Object* o : objects) {
        if (!o) continue;
        const tag_t tag = o->Tag(), part = o->OwningPart();
        // An observer told of one may have taken the next away.
        if (TAG_ask_pointer_of_tag(tag) != o) continue;
        const TRX::OM::ClassId c = event == TAG_event_modified ? o->GetClassId() : 0;
        if (!fns || c != cls) {
            fns = &tag_events_told(e, event, c);
            cls = c;
        }
        for (size_t i = 0; i < fns->size(); ++i) (*fns)[i](event, tag, part);
        tag_events_run_routines(e, event, tag);
    }
}
