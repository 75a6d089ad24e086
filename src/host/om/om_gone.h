// Objects gone for good.  A service that keeps state of its own per object,
// outside the store (a cache keyed by tag: a body's topology, a view's
// projection), registers a routine here and drops that state when it is
// told: so a session that opens, works on and closes thousands of parts
// keeps nothing of the parts it closed.
//
// An object is gone for good when no undo can bring its tag back:
//   - its part closed (OM_purge_part): every member of the part, the part
//     itself, its transient objects, and the objects of the part that undo
//     held as deleted;
//   - deleted while no undo mark stands, or deleted under a mark whose
//     journal then went (the last mark deleted, the mark list reset);
//   - its creation undone (the store has no redo);
//   - a transient object removed (OM_delete_transient_object).
// A deleted object that undo may still bring back is not gone: a service
// keeps what it has of it (or rebuilds it the same) for that undo.
//
// The routine is told once the store has let go of the objects (their tags
// resolve to null), in batches, and may be told of a tag it never saw.  It
// may remove transient objects (their own notes come nested), but must not
// create, delete or purge stored objects.
#pragma once
#include <cstddef>

#include "host/om/om.h"

using OM_gone_hook_t = void (*)(const tag_t* tags, size_t count);
// One per service name; a later registration under the same name replaces
// it (null withdraws it).  Call from a static initialiser.
void OM_register_gone_hook(const char* service, OM_gone_hook_t hook);

// The routine of a map keyed by tag (an object's, or a part's for state
// kept per part): the entries of the objects gone go.
template <class Map>
void OM_erase_gone(Map& map, const tag_t* tags, size_t count) {
    if (map.empty()) return;
    for (size_t i = 0; i < count; ++i) map.erase(tags[i]);
}
