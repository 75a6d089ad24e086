// Inside the host: the object store behind the tag table, with the change
// journal that undo marks roll back.  Only the object model and the undo
// manager use this header.
#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace OM {

struct JournalEntry {
    // Derived: as Undone, for what is kept for the session only; its
    // roll-back is no change of the part.
    enum Kind { Created, Deleted, Modified, Undone, Derived } kind;
    tag_t tag;
    std::unique_ptr<Object> saved;  // the object as it was (Deleted, Modified)
    int part_version = 0;           // its part's version when the entry was made
    std::function<void()> undo;     // Undone, Derived: takes a change of the object back
    // Undone for several objects of one part at once (OM_note_undo_all):
    // the objects oldest first, `tag` the newest.
    std::vector<tag_t> group;
};

// A set of tags in increasing order (creation order, as tags grow), kept as
// a sorted array: a new object, the common case, goes at the end; a removed
// tag leaves a hole, marked in place, that a later pass closes, so removal
// is a search and no move.  While undo can bring removed tags back, their
// places are kept (no hole is closed or dropped from the end): undo takes
// changes back newest first, so each tag it puts back finds its hole or
// the end, never a move of the tags after it.  Tags stay far below the
// marking bit.
class TagSet {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = tag_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const tag_t*;
        using reference = const tag_t&;
        const_iterator() = default;
        const_iterator(const TagSet* set, size_t at) : set_(set), at_(at) { Skip(); }
        reference operator*() const { return set_->items_[at_]; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }
        // The live tag `k` places further on (holes counted as places), or
        // null: a hint of what comes, without a walk to it.
        const tag_t* Ahead(size_t k) const {
            const size_t i = at_ + k;
            return i < set_->items_.size() && !Hole(set_->items_[i]) ? &set_->items_[i] : nullptr;
        }

    private:
        void Skip() {
            while (at_ < set_->items_.size() && Hole(set_->items_[at_])) ++at_;
        }
        const TagSet* set_ = nullptr;
        size_t at_ = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, items_.size()); }
    // The first tag above `tag`.
    const_iterator upper_bound(tag_t tag) const { return const_iterator(this, Place(tag, true)); }
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    size_t count(tag_t tag) const {
        const size_t i = Place(tag);
        return i < items_.size() && items_[i] == tag ? 1 : 0;
    }
    bool insert(tag_t tag) {
        if (items_.empty() || tag > Key(items_.back())) {
            items_.push_back(tag);
            ++live_;
            return true;
        }
        const size_t i = Place(tag);
        if (i < items_.size() && Key(items_[i]) == tag) {
            if (!Hole(items_[i])) return false;
            items_[i] = tag;
            --holes_;
        } else {
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), tag);
        }
        ++live_;
        return true;
    }
    // `may_return`: undo can bring the tag back, so places are kept.
    bool erase(tag_t tag, bool may_return) {
        const size_t i = Place(tag);
        if (i == items_.size() || items_[i] != tag) return false;
        --live_;
        if (i + 1 == items_.size()) {
            items_.pop_back();
            if (!may_return) DropEndHoles();
            return true;
        }
        items_[i] |= kHole;
        ++holes_;
        if (!may_return) Tidy();
        return true;
    }
    bool HasHoles() const { return holes_ > 0; }
    // Whether the store has listed the set for tidying.
    bool listed = false;
    // Closes the holes once they outnumber the tags (so the cost of a walk
    // stays within twice its tags), and drops those at the end.
    void Tidy() {
        DropEndHoles();
        if (holes_ > live_ && (holes_ > 16 || live_ == 0)) Compact();
    }

private:
    static constexpr tag_t kHole = tag_t(1) << 31;
    static tag_t Key(tag_t item) { return item & ~kHole; }
    static bool Hole(tag_t item) { return (item & kHole) != 0; }
    // The place of the first item whose tag is not below `tag` (above it,
    // for `above`).
    size_t Place(tag_t tag, bool above = false) const {
        size_t lo = 0, hi = items_.size();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (Key(items_[mid]) < tag || (above && Key(items_[mid]) == tag))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    void DropEndHoles() {
        while (!items_.empty() && Hole(items_.back())) {
            items_.pop_back();
            --holes_;
        }
    }
    void Compact() {
        size_t out = 0;
        for (tag_t item : items_)
            if (!Hole(item)) items_[out++] = item;
        items_.resize(out);
        holes_ = 0;
    }
    std::vector<tag_t> items_;
    size_t live_ = 0, holes_ = 0;
};

// Tells the services that keep state per object of objects gone for good
// (om_gone.h), once the store has let go of them.
void TellGone(const std::vector<tag_t>& tags);

struct ObjectStore {
    static constexpr tag_t kFirstTag = 40001;  // small integers never name an object

    std::vector<std::unique_ptr<Object>> slots;  // slot i holds tag kFirstTag + i
    std::vector<JournalEntry> journal;
    bool journaling = false;                 // an undo mark exists
    std::unordered_set<tag_t> noted;         // created or snapshotted since the latest mark
    std::unordered_map<tag_t, TagSet> parts;  // part -> member tags (values stay put as parts come and go)
    // part -> class -> the members of exactly that class: a walk of one kind
    // of object reads these instead of every member of the part.
    std::unordered_map<tag_t, std::unordered_map<ClassId, TagSet>> by_class;
    // class -> the parts holding at least one live member of exactly that
    // class (kept with `by_class`, as a set there gains its first live tag
    // or loses its last): a look over every part for one kind of object
    // visits those parts only.
    std::unordered_map<ClassId, std::unordered_set<tag_t>> parts_of_class;
    // Sets that kept holes (or emptied) while undo could bring tags back,
    // by part and class (kMembers: the part's members): tidied, and dropped
    // when empty, once the journal goes.
    static constexpr ClassId kMembers = -1;
    std::vector<std::pair<tag_t, ClassId>> holed;
    std::unordered_map<tag_t, uint64_t> next_pid;        // part -> last persistent id given
    std::unordered_map<tag_t, uint64_t> part_changes;    // part -> changes so far
    std::unordered_map<tag_t, int> part_version;         // part -> saves so far
    std::unordered_map<tag_t, std::unordered_set<tag_t>> transients;  // part -> its transient objects
    uint64_t changes = 0;                                // changes to stored objects, all parts
    uint64_t made = 0;                                   // of those, objects made
    uint64_t membership = 0;                             // changes to any part's members
    // Changes to which object a tag names: an object made, deleted, put back
    // by undo, replaced, or purged (what holds pointers to objects between
    // calls compares it).
    uint64_t objects = 0;
    // The last step of a walk (OM_ask_next_part_object): the member it gave
    // and its place, good while no part's members have changed since (a
    // member given another object's data counts as a change), so that the
    // next step is one move along the set.
    struct WalkCursor {
        tag_t part = 0;
        tag_t tag = 0;
        const TagSet* members = nullptr;
        TagSet::const_iterator at;
        uint64_t membership = 0;
        // A walk passing over one type (OM_ask_next_part_object_except_type):
        // whether its steps went on from the part's start without a search,
        // the type passed over, and the first object of it met (0: none yet).
        bool from_start = false;
        int skipped_type = 0;
        tag_t first_skipped = 0;
    } cursor;

    static ObjectStore& Get();
    // Gives a new object its tag and part and takes it into the store.
    tag_t Add(std::unique_ptr<Object> object, tag_t part);
    Object* Find(tag_t tag) const {
        if (tag < kFirstTag) return nullptr;
        size_t i = tag - kFirstTag;
        return i < slots.size() ? slots[i].get() : nullptr;
    }
    TagSet& Members(tag_t part);
    const TagSet* FindMembers(tag_t part) const;
    // Membership of a live object (in its slot) and its class index.
    void Attach(tag_t tag, tag_t part);
    void Detach(tag_t tag, tag_t part);
    void IndexClass(tag_t tag, tag_t part, ClassId cls);
    void UnindexClass(tag_t tag, tag_t part, const Object* object);
    // The part holds no live member of `cls` any more.
    void ReleaseClass(ClassId cls, tag_t part);
    // Gives a derived object its tag in `part`, outside membership and undo.
    tag_t AddTransient(std::unique_ptr<Object> object, tag_t part);
    // Puts a saved object back into its slot.
    void Reinstate(std::unique_ptr<Object> object);
    // Undoes the journal down to `position`.  What it undoes counts as a
    // change of each part it touches (undo can take a part back past a
    // save), and an object restored from before a save of its part belongs
    // to the version the next save writes.
    void RollBack(size_t position);
    // An event RollBack raises once the journal is back at its mark.
    struct RaisedEvent {
        int event;  // TAG_event_t
        tag_t tag, part;
    };
    // RollBack's part of an entry of several objects (JournalEntry::group).
    void RollBackGroup(const JournalEntry& e, std::vector<RaisedEvent>& raised);
    // What rolling back an entry of `part` counts: a change of the part, and
    // the version of the object given back (`back`, null when none is).
    void CountRolledBack(const JournalEntry& e, tag_t part, Object* back);
    // The target takes the source's class and data and keeps its identity.
    void ReplaceData(tag_t target, tag_t source);
    // The version of a part, 0 before its first save.
    int VersionOf(tag_t part) const {
        auto it = part_version.find(part);
        return it == part_version.end() ? 0 : it->second;
    }
    // Forgets the journal (no mark is left).
    void ClearJournal();
    // Tidies the sets that kept holes for undo.
    void TidyHoled();
    // Lists a set that kept a hole or emptied under journaling.
    void NoteHoled(TagSet& set, tag_t part, ClassId cls);
};

}  // namespace OM
}  // namespace TRX
