// References to objects of any loaded part by lasting names: the file of
// the object's part (empty for the part that holds the reference, so the
// reference follows that part through save as) and the object's persistent
// id there, the names the host's tag handles use (part/tag_handle.h).  The
// part store keeps references within a part only (PART_STORE::Writer::
// PutRef); these keep those into other parts as well, and find them again
// whenever that part is loaded, before or after the referring one.
#pragma once
#include <cstdint>
#include <string>

#include "host/om/om.h"

namespace PART_STORE {
class Writer;
class Reader;
class PidMap;
}  // namespace PART_STORE

struct PART_object_ref {
    tag_t tag = 0;     // 0 while not found since a load, or stale
    std::string file;  // the object's part's file; empty for the referring part
    uint64_t pid = 0;  // its persistent id there (0: nothing known)
};

// The object of a loaded part with a persistent id (0: none, or no part).
tag_t PART_ask_object_of_pid(tag_t part, uint64_t pid);
// The reference to a live object from an object of part `owner`; false
// (and `out` untouched) for a tag that names no live object.
bool PART_make_object_ref(tag_t object, tag_t owner, PART_object_ref* out);
// The object the reference names now: its tag while that answers (tags are
// never reused), else the object of that persistent id in `owner` (empty
// file) or in the loaded part of that file; 0 when none.
tag_t PART_find_object_ref(const PART_object_ref& ref, tag_t owner);
// Stored form: the file and the persistent id, taken from the object while
// it lives, else as last known (a save without the other part keeps them).
void PART_put_object_ref(PART_STORE::Writer& out, const PART_object_ref& ref, tag_t owner);
PART_object_ref PART_get_object_ref(PART_STORE::Reader& in);
// After a load: a reference into the loaded part itself gets its tag (0
// when that object is not there); others are found by PART_find_object_ref.
void PART_resolve_object_ref(PART_object_ref& ref, const PART_STORE::PidMap& pids);
