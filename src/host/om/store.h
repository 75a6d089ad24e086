// Inside the host: the object store behind the tag table, with the change
// journal that undo marks roll back.  Only the object model and the undo
// manager use this header.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace OM {

struct JournalEntry {
    enum Kind { Created, Deleted, Modified, Undone } kind;
    tag_t tag;
    std::unique_ptr<Object> saved;  // the object as it was (Deleted, Modified)
    int part_version = 0;           // its part's version when the entry was made
    std::function<void()> undo;     // Undone: takes a change of the object back
};

struct ObjectStore {
    static constexpr tag_t kFirstTag = 40001;  // small integers never name an object

    std::vector<std::unique_ptr<Object>> slots;  // slot i holds tag kFirstTag + i
    std::vector<JournalEntry> journal;
    bool journaling = false;                 // an undo mark exists
    std::unordered_set<tag_t> noted;         // created or snapshotted since the latest mark
    std::vector<std::pair<tag_t, std::set<tag_t>>> parts;  // part -> member tags
    // part -> class -> the members of exactly that class: a walk of one kind
    // of object reads these instead of every member of the part.
    std::unordered_map<tag_t, std::unordered_map<ClassId, std::set<tag_t>>> by_class;
    std::unordered_map<tag_t, uint64_t> next_pid;        // part -> last persistent id given
    std::unordered_map<tag_t, uint64_t> part_changes;    // part -> changes so far
    std::unordered_map<tag_t, int> part_version;         // part -> saves so far
    std::unordered_map<tag_t, std::unordered_set<tag_t>> transients;  // part -> its transient objects
    uint64_t changes = 0;                                // changes to stored objects, all parts
    uint64_t membership = 0;                             // changes to any part's members
    // The last step of a walk (OM_ask_next_part_object): the member it gave
    // and its place, good while no part's members have changed since, so
    // that the next step is one move along the set.
    struct WalkCursor {
        tag_t part = 0;
        tag_t tag = 0;
        const std::set<tag_t>* members = nullptr;
        std::set<tag_t>::const_iterator at;
        uint64_t membership = 0;
    } cursor;

    static ObjectStore& Get();
    // Gives a new object its tag and part and takes it into the store.
    tag_t Add(std::unique_ptr<Object> object, tag_t part);
    Object* Find(tag_t tag) const {
        if (tag < kFirstTag) return nullptr;
        size_t i = tag - kFirstTag;
        return i < slots.size() ? slots[i].get() : nullptr;
    }
    std::set<tag_t>& Members(tag_t part);
    const std::set<tag_t>* FindMembers(tag_t part) const;
    // Membership of a live object (in its slot) and its class index.
    void Attach(tag_t tag, tag_t part);
    void Detach(tag_t tag, tag_t part);
    void IndexClass(tag_t tag, tag_t part, ClassId cls);
    void UnindexClass(tag_t tag, tag_t part, const Object* object);
    // Gives a derived object its tag in `part`, outside membership and undo.
    tag_t AddTransient(std::unique_ptr<Object> object, tag_t part);
    // Puts a saved object back into its slot.
    void Reinstate(std::unique_ptr<Object> object);
    // Undoes the journal down to `position`.  What it undoes counts as a
    // change of each part it touches (undo can take a part back past a
    // save), and an object restored from before a save of its part belongs
    // to the version the next save writes.
    void RollBack(size_t position);
    // The target takes the source's class and data and keeps its identity.
    void ReplaceData(tag_t target, tag_t source);
    // The version of a part, 0 before its first save.
    int VersionOf(tag_t part) const {
        auto it = part_version.find(part);
        return it == part_version.end() ? 0 : it->second;
    }
    // Forgets the journal (no mark is left).
    void ClearJournal();
};

}  // namespace OM
}  // namespace TRX
