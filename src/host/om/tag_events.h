// Tag events: the object store tells of each object it creates, deletes,
// is told is about to change, and gives back or takes away when undo rolls
// the journal back.  Objects read from a part file as it opens, and those of
// a part that closes, are not created or deleted: they raise nothing.
//
// Two kinds of listeners: routines registered through TAG_register_event_cb
// (the interface's dispatcher), which can come and go; and the host's own
// observers, added once when the host loads (the part layer follows the
// modified state of its parts through one).
#pragma once
#include <vector>

#include "host/om/om.h"

enum TAG_event_t {
    TAG_event_created = 0,   // a new object
    TAG_event_deleted = 1,   // deleted, or its creation undone
    TAG_event_modified = 2,  // noted for a change, before the change is made
    TAG_event_restored = 3,  // undo gave it back its earlier state, or brought it back
};

typedef void (*TAG_event_fn_t)(TAG_event_t event, tag_t tag, void* user_data);

// Registers a routine; returns its id (1 and up, never reused in a
// session).  Raises ERROR_bad_argument_code for a null routine.
int TAG_register_event_cb(TAG_event_fn_t fn, void* user_data);
// Removes a routine; false when the id names none (or the host refuses).
bool TAG_unregister_event_cb(int id);
// Routines registered now.
int TAG_ask_event_cb_count();

// --- Inside the host ------------------------------------------------------
typedef void (*TAG_observer_fn_t)(TAG_event_t event, tag_t tag, tag_t part);
// What an observer is told of: the kinds of event (a mask of TAG_event_bit),
// and for modified events the classes of the objects (each with the classes
// derived from it; none: every class).  An observer is given exactly the
// events it asks for, in the order they are raised.
constexpr unsigned TAG_event_bit(TAG_event_t event) { return 1u << event; }
constexpr unsigned TAG_every_event = 0xf;
struct TAG_observer_interest {
    unsigned events = TAG_every_event;
    std::vector<TRX::OM::ClassId> modified_classes;
};
// Adds an observer for the life of the process (call from a static
// initialiser), told of every event, or of those `interest` names.
void TAG__add_observer(TAG_observer_fn_t fn);
void TAG__add_observer(TAG_observer_fn_t fn, TAG_observer_interest interest);
// Raised by the object store; `part` is the object's part.
void TAG__raise_event(TAG_event_t event, tag_t tag, tag_t part);
// The same event of each live object in turn (each told to every observer
// and routine before the next), as separate raises would.
void TAG__raise_events(TAG_event_t event, const std::vector<TRX::OM::Object*>& objects);
