// Notes of change for what the store does not copy: data a stored object
// keeps for the session only, and what a user sets on transient objects.
// Beside om.h so that the services that note such changes alone see them.
#pragma once
#include <functional>
#include <vector>

#include "host/om/om.h"

// Records a change of what a stored object keeps for the session only (a
// tool body the update built, a part's delay for the session): journalled
// like OM_note_undo, so undo to an earlier mark runs `undo`, but neither a
// change of the object's part nor a tag event, as nothing of it is saved.
void OM_note_derived(TRX::OM::Object* object, std::function<void()> undo);

// OM_note_undo for several objects of one part whose changes one action
// takes back (a service that changes many at once), as one journal entry:
// each object counts as changed, with its tag event, in the order given
// (all raised before the caller changes any of them); undo runs the action
// once, while the last of them is live, and raises each one's restored
// event, newest first, as for separate notes.  The action checks which
// objects are live.
void OM_note_undo_all(const std::vector<TRX::OM::Object*>& objects, std::function<void()> undo);

// A routine of the service that derives transient objects of some class
// and keeps what a user sets on them (their name, their extras) with a
// stored object: the topology service keeps a face's with its body.
// OM_note_modify of a transient object calls each such routine before the
// change; the one whose class it is notes the change on the stored object
// (so it is journalled, and marks that object's part modified).  One per
// service name, as the add and delete hooks of om.h.
using OM_transient_note_hook_t = void (*)(TRX::OM::Object& object);
void OM_register_transient_note_hook(const char* service, OM_transient_note_hook_t hook);
