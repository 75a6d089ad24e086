#include "host/om/om.h"
#include "host/om/om_gone.h"
#include "host/om/om_walk.h"
#include "host/om/om_notes.h"

#include <algorithm>
#include <string>

#include "host/error/error.h"
#include "host/mach/mach.h"
#include "host/om/store.h"
#include "host/om/tag_events.h"
#include "host/reset.h"

namespace TRX {
namespace OM {

namespace {
struct ClassInfo {
    std::string name;
    ClassId parent;
    // The class's ancestors from the root down, the class last: a class is
    // derived from `base` when base stands at base's own depth in it.
    std::vector<ClassId> line;
};
std::vector<ClassInfo>& classes() {
    static auto& c = *new std::vector<ClassInfo>{{"", 0, {}}};  // id 0 names no class
    return c;
}
}  // namespace

// A class is registered once by name: every library that asks for a class's
// id (each has its own copy of the inline ThisClassId) gets the same one.
ClassId RegisterClass(const char* name, ClassId parent) {
    // Objects of the store are tagged objects: a class declared directly
    // under the root joins the tagged-object class, unless it is declared
    // as an untagged class (RegisterUntaggedClass).
    if (parent != 0 && parent == Object::ThisClassId()) parent = TaggedObjectClassId();
    return RegisterUntaggedClass(name, parent);
}

ClassId RegisterUntaggedClass(const char* name, ClassId parent) {
    std::string n = name ? name : "";
    auto& c = classes();
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i].name == n) {
            if (c[i].parent != parent)
                ERROR_assertion_failed("om", __LINE__, "class %s registered with two parents", n.c_str());
            return static_cast<ClassId>(i);
        }
    const ClassId id = static_cast<ClassId>(c.size());
    std::vector<ClassId> line;
    if (parent > 0 && static_cast<size_t>(parent) < c.size()) line = c[parent].line;
    line.push_back(id);
    c.push_back(ClassInfo{n, parent, std::move(line)});
    return id;
}

const char* ClassName(ClassId id) {
    if (id <= 0 || static_cast<size_t>(id) >= classes().size()) return "";
    return classes()[id].name.c_str();
}

bool IsSubClass(ClassId cls, ClassId base) {
    const auto& c = classes();
    if (cls <= 0 || base <= 0 || static_cast<size_t>(cls) >= c.size() || static_cast<size_t>(base) >= c.size())
        return false;
    const std::vector<ClassId>& line = c[cls].line;
    const size_t depth = c[base].line.size() - 1;
    return depth < line.size() && line[depth] == base;
}

ClassId Object::ThisClassId() {
    static const ClassId id = RegisterUntaggedClass("TRX::OM::Object", 0);
    return id;
}

ClassId TaggedObjectClassId() {
    static const ClassId id = RegisterUntaggedClass("TRX::OM::TaggedObject", Object::ThisClassId());
    return id;
}

Object::~Object() = default;

void ThrowDeletedTagError(tag_t tag, const char* class_name) {
    ERROR_raise("om", __LINE__, OM_ERR_deleted_tag, "tag %u (%s) names no live object", tag, class_name);
}

void ThrowBadObjectError(tag_t tag, const char* class_name) {
    ERROR_raise("om", __LINE__, OM_ERR_bad_object, "tag %u is not a %s", tag, class_name);
}

namespace {
// The store, for this file's hot paths: a call the compiler inlines
// (ObjectStore::Get is exported, so calls to it go through the library's
// table; and in a large batch of sources the compiler stops inlining on its
// own, so the walk's helpers say it).
[[gnu::always_inline]] inline ObjectStore& om_store() {
    static ObjectStore* s = new ObjectStore;  // lives to the end of the process
    return *s;
}
}  // namespace

ObjectStore& ObjectStore::Get() { return om_store(); }

TagSet& ObjectStore::Members(tag_t part) {
    ++membership;  // the caller changes them
    return parts[part];
}

const TagSet* ObjectStore::FindMembers(tag_t part) const {
    auto it = parts.find(part);
    return it == parts.end() ? nullptr : &it->second;
}

void ObjectStore::IndexClass(tag_t tag, tag_t part, ClassId cls) {
    TagSet& set = by_class[part][cls];
    if (set.insert(tag) && set.size() == 1) parts_of_class[cls].insert(part);
}

void ObjectStore::ReleaseClass(ClassId cls, tag_t part) {
    auto it = parts_of_class.find(cls);
    if (it == parts_of_class.end()) return;
    it->second.erase(part);
    if (it->second.empty()) parts_of_class.erase(it);
}

void ObjectStore::NoteHoled(TagSet& set, tag_t part, ClassId cls) {
    if (set.listed || (!set.HasHoles() && !set.empty())) return;
    set.listed = true;
    holed.emplace_back(part, cls);
}

void ObjectStore::UnindexClass(tag_t tag, tag_t part, const Object* object) {
    auto p = by_class.find(part);
    if (p == by_class.end()) return;
    auto& classes = p->second;
    // The object gives its class; without it every class of the part is looked at.
    auto c = object ? classes.find(object->GetClassId()) : classes.begin();
    for (; c != classes.end(); ++c) {
        if (!c->second.erase(tag, journaling)) {
            if (object) break;
            continue;
        }
        if (c->second.empty()) ReleaseClass(c->first, part);
        if (journaling) {
            NoteHoled(c->second, part, c->first);  // kept, empty too, for undo
        } else if (c->second.empty()) {
            classes.erase(c);
        }
        break;
    }
    if (classes.empty()) by_class.erase(p);
}

void ObjectStore::Attach(tag_t tag, tag_t part) {
    Members(part).insert(tag);
    if (const Object* o = Find(tag)) IndexClass(tag, part, o->GetClassId());
}

void ObjectStore::Detach(tag_t tag, tag_t part) {
    ++membership;
    UnindexClass(tag, part, Find(tag));
    auto it = parts.find(part);
    if (it == parts.end()) return;
    it->second.erase(tag, journaling);
    if (journaling) {
        NoteHoled(it->second, part, kMembers);
    } else if (it->second.empty()) {
        parts.erase(it);
    }
}

void ObjectStore::Reinstate(std::unique_ptr<Object> object) {
    tag_t tag = object->Tag();
    tag_t part = object->OwningPart();
    slots[tag - kFirstTag] = std::move(object);
    ++objects;
    Attach(tag, part);
}

void ObjectStore::RollBack(size_t position) {
    // Raised once the journal is back at the mark: a routine may change the store.
    std::vector<RaisedEvent> raised;
    std::vector<tag_t> undone;  // objects whose creation went: there is no redo
    const bool unwound = journal.size() > position;
    if (unwound) ++changes;
    while (journal.size() > position) {
        JournalEntry e = std::move(journal.back());
        journal.pop_back();
        size_t i = e.tag - kFirstTag;
        tag_t part = 0;
        switch (e.kind) {
            case JournalEntry::Created:
                if (slots[i]) {
                    part = slots[i]->OwningPart();
                    Detach(e.tag, part);
                    slots[i].reset();
                    ++objects;
                    raised.push_back({TAG_event_deleted, e.tag, part});
                    undone.push_back(e.tag);
                }
                break;
            case JournalEntry::Deleted:
                part = e.saved->OwningPart();
                raised.push_back({TAG_event_restored, e.tag, part});
                Reinstate(std::move(e.saved));
                break;
            case JournalEntry::Modified:
                if (slots[i]) Detach(e.tag, slots[i]->OwningPart());
                part = e.saved->OwningPart();
                raised.push_back({TAG_event_restored, e.tag, part});
                Reinstate(std::move(e.saved));
                break;
            case JournalEntry::Undone:
                if (!e.group.empty()) {
                    RollBackGroup(e, raised);
                    continue;
                }
                if (slots[i]) {
                    part = slots[i]->OwningPart();
                    if (e.undo) e.undo();
                    raised.push_back({TAG_event_restored, e.tag, part});
                }
                break;
            case JournalEntry::Derived:
                if (slots[i]) e.undo();
                break;
        }
        if (!part) continue;  // an entry of a closed part
        CountRolledBack(e, part, slots[i].get());
    }
    noted.clear();
    // Counted again once the store is back: a look-up an undo routine made
    // while the journal unwound must not pass for one of the restored store.
    if (unwound) ++changes;
    for (const RaisedEvent& r : raised) TAG__raise_event(static_cast<TAG_event_t>(r.event), r.tag, r.part);
    TellGone(undone);
}

void ObjectStore::CountRolledBack(const JournalEntry& e, tag_t part, Object* back) {
    ++part_changes[part];
    int now = VersionOf(part);
    if (back && e.part_version < now && back->modified_version_ <= now)
        back->modified_version_ = now + 1;  // differs from what the save wrote
}

void ObjectStore::RollBackGroup(const JournalEntry& e, std::vector<RaisedEvent>& raised) {
    // The action runs while the newest is live (as it ran after all of
    // them were noted); each live one is then given back, newest first, as
    // for an entry of its own.
    if (Find(e.tag) && e.undo) e.undo();
    for (size_t k = e.group.size(); k-- > 0;) {
        Object* back = Find(e.group[k]);
        if (!back) continue;
        const tag_t part = back->OwningPart();
        raised.push_back({TAG_event_restored, e.group[k], part});
        CountRolledBack(e, part, back);
    }
}

void ObjectStore::ReplaceData(tag_t target, tag_t source) {
    Object* t = Find(target);
    Object* src = Find(source);
    if (!t) ThrowDeletedTagError(target, "TRX::OM::Object");
    if (!src) ThrowDeletedTagError(source, "TRX::OM::Object");
    if (t == src) return;
    OM_note_modify(t);
    std::unique_ptr<Object> copy = src->Clone();
    copy->tag_ = t->tag_;
    copy->part_ = t->part_;
    copy->pid_ = t->pid_;
    copy->created_version_ = t->created_version_;
    copy->modified_version_ = t->modified_version_;
    copy->name_ = t->name_;
    copy->extras_ = t->extras_;
    if (copy->GetClassId() != t->GetClassId() && FindMembers(t->part_) && FindMembers(t->part_)->count(target)) {
        UnindexClass(target, t->part_, t);
        IndexClass(target, t->part_, copy->GetClassId());
    }
    // The object may answer another type now (another class, or a type
    // kept as data): a walk's step that goes on from it looks at it again.
    ++membership;
    slots[target - kFirstTag] = std::move(copy);
    ++objects;
}

void ObjectStore::ClearJournal() {
    // What the journal held as deleted can no longer come back.
    std::vector<tag_t> deleted;
    for (const JournalEntry& e : journal)
        if (e.kind == JournalEntry::Deleted && e.saved && !Find(e.tag)) deleted.push_back(e.tag);
    journal.clear();
    noted.clear();
    TidyHoled();
    TellGone(deleted);
}

void ObjectStore::TidyHoled() {
    if (holed.empty()) return;
    ++membership;
    for (const auto& [part, cls] : holed) {
        if (cls == kMembers) {
            if (auto it = parts.find(part); it != parts.end()) {
                it->second.listed = false;
                it->second.Tidy();
                if (it->second.empty()) parts.erase(it);
            }
            continue;
        }
        auto p = by_class.find(part);
        if (p == by_class.end()) continue;
        auto c = p->second.find(cls);
        if (c == p->second.end()) continue;
        c->second.listed = false;
        c->second.Tidy();
        if (c->second.empty()) p->second.erase(c);
        if (p->second.empty()) by_class.erase(p);
    }
    holed.clear();
}

}  // namespace OM
}  // namespace TRX

using TRX::OM::JournalEntry;
using TRX::OM::ObjectStore;
using TRX::OM::TagSet;

TRX::OM::Object* TAG_ask_pointer_of_tag(tag_t tag) { return TRX::OM::om_store().Find(tag); }

void OM_check_tag_class(tag_t tag, TRX::OM::ClassId cls) { OM_check_tag_class("om", __LINE__, tag, cls); }

tag_t OM_check_tag_class(const char* file, int line, tag_t tag, TRX::OM::ClassId cls) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), cls))
        ERROR_assertion_failed(file, line, "OM_check_tag_class: tag %u is not a live %s", tag,
                               TRX::OM::ClassName(cls));
    return tag;
}

TRX::OM::Object* OM_check_ptr_class(const char* file, int line, TRX::OM::Object* object, TRX::OM::ClassId cls) {
    if (object && !TRX::OM::IsSubClass(object->GetClassId(), cls))
        ERROR_assertion_failed(file, line, "OM_check_ptr_class: object is not a %s", TRX::OM::ClassName(cls));
    return object;
}

namespace TRX {
namespace OM {
namespace {
std::vector<std::pair<std::string, OM_add_hook_t>>& add_hooks() {
    static auto* h = new std::vector<std::pair<std::string, OM_add_hook_t>>;
    return *h;
}
std::vector<std::pair<std::string, OM_delete_hook_t>>& delete_hooks() {
    static auto* h = new std::vector<std::pair<std::string, OM_delete_hook_t>>;
    return *h;
}
std::vector<std::pair<std::string, OM_transient_note_hook_t>>& transient_note_hooks() {
    static auto* h = new std::vector<std::pair<std::string, OM_transient_note_hook_t>>;
    return *h;
}
std::vector<std::pair<std::string, OM_gone_hook_t>>& gone_hooks() {
    static auto* h = new std::vector<std::pair<std::string, OM_gone_hook_t>>;
    return *h;
}
template <class Hook>
void register_hook(std::vector<std::pair<std::string, Hook>>& hooks, const char* service, Hook hook) {
    std::string name = service ? service : "";
    for (auto& h : hooks)
        if (h.first == name) {
            h.second = hook;
            return;
        }
    if (hook) hooks.emplace_back(name, hook);
}
// Calls each registered hook. By index, each hook's pointer taken before
// its call: a hook may register another (registering only replaces or
// appends), and a service that withdrew its hook left a null in its place.
template <class Hook, class... Args>
void call_hooks(const std::vector<std::pair<std::string, Hook>>& hooks, Args&&... args) {
    for (size_t i = 0; i < hooks.size(); ++i) {
        const Hook hook = hooks[i].second;
        if (hook) hook(args...);
    }
}
}  // namespace

void TellGone(const std::vector<tag_t>& tags) {
    if (!tags.empty()) call_hooks(gone_hooks(), tags.data(), tags.size());
}

tag_t ObjectStore::Add(std::unique_ptr<Object> object, tag_t part) {
    ObjectStore& s = *this;
    call_hooks(add_hooks(), *object, part);
    tag_t tag = static_cast<tag_t>(ObjectStore::kFirstTag + s.slots.size());
    object->tag_ = tag;
    object->part_ = part ? part : tag;
    tag_t owner = object->part_;
    uint64_t& last_pid = s.next_pid[owner];
    if (object->pid_ == 0)
        object->pid_ = ++last_pid;
    else if (object->pid_ > last_pid)
        last_pid = object->pid_;
    ++s.part_changes[owner];
    ++s.changes;
    ++s.made;
    if (object->created_version_ == 0) object->created_version_ = object->modified_version_ = s.part_version[owner] + 1;
    s.slots.push_back(std::move(object));
    ++s.objects;
    s.Attach(tag, owner);
    if (s.journaling) {
        s.journal.push_back(JournalEntry{JournalEntry::Created, tag, nullptr, s.VersionOf(owner), {}, {}});
        s.noted.insert(tag);
    }
    return tag;
}
}  // namespace OM
}  // namespace TRX

void OM_register_add_hook(const char* service, OM_add_hook_t hook) {
    TRX::OM::register_hook(TRX::OM::add_hooks(), service, hook);
}

void OM_register_delete_hook(const char* service, OM_delete_hook_t hook) {
    TRX::OM::register_hook(TRX::OM::delete_hooks(), service, hook);
}

void OM_register_transient_note_hook(const char* service, OM_transient_note_hook_t hook) {
    TRX::OM::register_hook(TRX::OM::transient_note_hooks(), service, hook);
}

void OM_register_gone_hook(const char* service, OM_gone_hook_t hook) {
    TRX::OM::register_hook(TRX::OM::gone_hooks(), service, hook);
}

void OM_replace_object_data(tag_t target, tag_t source) { ObjectStore::Get().ReplaceData(target, source); }

tag_t OM_add_object(std::unique_ptr<TRX::OM::Object> object, tag_t part) {
    if (!object) ERROR_raise("om", __LINE__, ERROR_bad_argument_code, "OM_add_object: no object");
    tag_t tag = ObjectStore::Get().Add(std::move(object), part);
    TAG__raise_event(TAG_event_created, tag, part ? part : tag);
    return tag;
}

void OM_delete_object(tag_t tag) {
    ObjectStore& s = ObjectStore::Get();
    TRX::OM::Object* o = s.Find(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "TRX::OM::Object");
    if (OM_is_transient(tag)) return OM_delete_transient_object(tag);
    // A hook may change other objects (never this one's slot); the object
    // is found again after them.
    TRX::OM::call_hooks(TRX::OM::delete_hooks(), tag);
    o = s.Find(tag);
    if (!o) return;
    s.Detach(tag, o->OwningPart());
    ++s.part_changes[o->OwningPart()];
    ++s.changes;
    std::unique_ptr<TRX::OM::Object> gone = std::move(s.slots[tag - ObjectStore::kFirstTag]);
    ++s.objects;
    tag_t part = gone->OwningPart();
    const bool for_good = !s.journaling;  // no undo can bring it back
    if (s.journaling) {
        int version = s.VersionOf(part);
        s.journal.push_back(JournalEntry{JournalEntry::Deleted, tag, std::move(gone), version, {}, {}});
    }
    TAG__raise_event(TAG_event_deleted, tag, part);
    gone.reset();
    if (for_good) TRX::OM::TellGone({tag});
}

void OM_note_undo(TRX::OM::Object* object, std::function<void()> undo) {
    ObjectStore& s = ObjectStore::Get();
    if (!object || OM_is_transient(object->Tag())) return;
    ++s.part_changes[object->OwningPart()];
    ++s.changes;
    if (s.journaling) {
        s.journal.push_back(JournalEntry{JournalEntry::Undone, object->Tag(), nullptr,
                                         s.VersionOf(object->OwningPart()), std::move(undo), {}});
    }
    TRX::OM::SetVersions(*object, object->CreationVersion(), s.part_version[object->OwningPart()] + 1);
    TAG__raise_event(TAG_event_modified, object->Tag(), object->OwningPart());
}

void OM_note_undo_all(const std::vector<TRX::OM::Object*>& objects, std::function<void()> undo) {
    ObjectStore& s = ObjectStore::Get();
    std::vector<TRX::OM::Object*> noted;
    noted.reserve(objects.size());
    tag_t part = 0;
    const std::unordered_set<tag_t>* transient = nullptr;  // of `part`
    uint64_t* part_changes = nullptr;                       // of `part` (the map's elements stay where they are)
    int version = 0;                                        // what `part`'s objects are modified at
    for (TRX::OM::Object* o : objects) {
        if (!o) continue;
        if (!part_changes || o->OwningPart() != part) {
            part = o->OwningPart();
            const auto tr = s.transients.find(part);
            transient = tr == s.transients.end() ? nullptr : &tr->second;
            part_changes = &s.part_changes[part];
            version = s.part_version[part] + 1;
        }
        if (transient && transient->count(o->Tag())) continue;
        ++*part_changes;
        ++s.changes;
        TRX::OM::SetVersions(*o, o->CreationVersion(), version);
        noted.push_back(o);
    }
    if (noted.empty()) return;
    if (s.journaling) {
        // One entry for them all: rolling back runs the action once, then
        // gives each back newest first, as entries of their own would.
        std::vector<tag_t> group;
        group.reserve(noted.size());
        for (const TRX::OM::Object* o : noted) group.push_back(o->Tag());
        s.journal.push_back(JournalEntry{JournalEntry::Undone, group.back(), nullptr,
                                         s.VersionOf(noted.back()->OwningPart()), std::move(undo), std::move(group)});
    }
    TAG__raise_events(TAG_event_modified, noted);
}

void OM_note_derived(TRX::OM::Object* object, std::function<void()> undo) {
    ObjectStore& s = ObjectStore::Get();
    if (!object || OM_is_transient(object->Tag()) || !s.journaling) return;
    s.journal.push_back(
        JournalEntry{JournalEntry::Derived, object->Tag(), nullptr, s.VersionOf(object->OwningPart()), std::move(undo),
                     {}});
}

TRX::OM::Object* OM_note_modify_by(TRX::OM::Object* object,
                                   const std::function<std::unique_ptr<TRX::OM::Object>()>& take) {
    ObjectStore& s = ObjectStore::Get();
    if (!object) return nullptr;
    if (OM_is_transient(object->Tag())) {
        // What a user sets on a derived object is kept by the service
        // that derives it, with a stored object.
        TRX::OM::call_hooks(TRX::OM::transient_note_hooks(), *object);
        return nullptr;
    }
    ++s.part_changes[object->OwningPart()];
    ++s.changes;
    int version = s.part_version[object->OwningPart()] + 1;
    TRX::OM::Object* snapshot = nullptr;
    if (s.journaling && s.noted.insert(object->Tag()).second) {  // not yet saved since the latest mark
        std::unique_ptr<TRX::OM::Object> saved = take ? take() : object->Clone();
        snapshot = saved.get();
        s.journal.push_back(
            JournalEntry{JournalEntry::Modified, object->Tag(), std::move(saved), s.VersionOf(object->OwningPart()), {},
                         {}});
    }
    TRX::OM::SetVersions(*object, object->CreationVersion(), version);
    TAG__raise_event(TAG_event_modified, object->Tag(), object->OwningPart());
    return snapshot;
}

void OM_note_modify(TRX::OM::Object* object) { OM_note_modify_by(object, nullptr); }

namespace TRX {
namespace OM {
void SetPersistentId(Object& object, uint64_t pid) { object.pid_ = pid; }
void SetVersions(Object& object, int created, int modified) {
    object.created_version_ = created;
    object.modified_version_ = modified;
}
}  // namespace OM
}  // namespace TRX

tag_t OM_add_object_with_pid(std::unique_ptr<TRX::OM::Object> object, tag_t part, uint64_t pid) {
    if (!object) ERROR_raise("om", __LINE__, ERROR_bad_argument_code, "OM_add_object_with_pid: no object");
    TRX::OM::SetPersistentId(*object, pid);
    return ObjectStore::Get().Add(std::move(object), part);
}

uint64_t OM_ask_part_change_count(tag_t part) {
    auto& c = ObjectStore::Get().part_changes;
    auto it = c.find(part);
    return it == c.end() ? 0 : it->second;
}

void OM_purge_part(tag_t part) {
    ObjectStore& s = ObjectStore::Get();
    ++s.changes;
    ++s.objects;
    std::vector<tag_t> told;  // every object of the part, for the services that keep state of their own
    auto tr = s.transients.find(part);
    if (tr != s.transients.end()) {
        for (tag_t t : tr->second) {
            s.slots[t - ObjectStore::kFirstTag].reset();
            told.push_back(t);
        }
        s.transients.erase(tr);
    }
    // Objects of the part the journal holds as deleted go with it.
    for (const auto& e : s.journal)
        if (e.kind == JournalEntry::Deleted && e.saved && e.saved->OwningPart() == part && !s.Find(e.tag))
            told.push_back(e.tag);
    const auto* members = s.FindMembers(part);
    if (members) {
        TagSet gone = *members;
        for (tag_t t : gone) {
            s.slots[t - ObjectStore::kFirstTag].reset();
            told.push_back(t);
        }
        // Journal entries of the purged objects become no-ops (their slots
        // stay empty, tags are never reused), so mark positions hold.
        for (auto& e : s.journal) {
            bool ours = gone.count(e.tag) || (e.saved && e.saved->OwningPart() == part);
            if (!ours) continue;
            e.kind = JournalEntry::Created;
            e.saved.reset();
            e.undo = nullptr;
            e.group.clear();
        }
        ++s.membership;
        if (auto p = s.by_class.find(part); p != s.by_class.end())
            for (const auto& c : p->second)
                if (!c.second.empty()) s.ReleaseClass(c.first, part);
        s.by_class.erase(part);
        s.parts.erase(part);
    } else {
        for (auto& e : s.journal)
            if (e.saved && e.saved->OwningPart() == part) {
                e.kind = JournalEntry::Created;
                e.saved.reset();
            }
    }
    s.next_pid.erase(part);
    s.part_changes.erase(part);
    s.part_version.erase(part);
    TRX::OM::TellGone(told);
}

namespace TRX {
namespace OM {
tag_t ObjectStore::AddTransient(std::unique_ptr<Object> object, tag_t part) {
    tag_t tag = static_cast<tag_t>(kFirstTag + slots.size());
    object->tag_ = tag;
    object->part_ = part;
    slots.push_back(std::move(object));
    transients[part].insert(tag);
    return tag;
}
}  // namespace OM
}  // namespace TRX

tag_t OM_add_transient_object(std::unique_ptr<TRX::OM::Object> object, tag_t part) {
    if (!object || !part) ERROR_raise("om", __LINE__, ERROR_bad_argument_code, "OM_add_transient_object: no object");
    return ObjectStore::Get().AddTransient(std::move(object), part);
}

bool OM_is_transient(tag_t tag) {
    ObjectStore& s = ObjectStore::Get();
    TRX::OM::Object* o = s.Find(tag);
    if (!o) return false;
    auto it = s.transients.find(o->OwningPart());
    return it != s.transients.end() && it->second.count(tag) != 0;
}

void OM_delete_transient_object(tag_t tag) {
    ObjectStore& s = ObjectStore::Get();
    TRX::OM::Object* o = s.Find(tag);
    if (!o) return;
    auto it = s.transients.find(o->OwningPart());
    if (it == s.transients.end() || !it->second.erase(tag)) return;
    if (it->second.empty()) s.transients.erase(it);
    s.slots[tag - ObjectStore::kFirstTag].reset();
    ++s.objects;
    TRX::OM::TellGone({tag});
}

uint64_t OM_ask_change_count() { return ObjectStore::Get().changes; }
uint64_t OM_ask_change_count_but_made() { return ObjectStore::Get().changes - ObjectStore::Get().made; }

uint64_t OM_ask_objects_serial() { return ObjectStore::Get().objects; }

int OM_ask_part_version(tag_t part) {
    auto& v = ObjectStore::Get().part_version;
    auto it = v.find(part);
    return it == v.end() ? 0 : it->second;
}

void OM_set_part_version(tag_t part, int version) { ObjectStore::Get().part_version[part] = version; }

std::vector<tag_t> OM_ask_part_objects(tag_t part) {
    const auto* m = ObjectStore::Get().FindMembers(part);
    return m ? std::vector<tag_t>(m->begin(), m->end()) : std::vector<tag_t>();
}

std::vector<tag_t> OM_ask_part_objects_of_classes(tag_t part, std::initializer_list<TRX::OM::ClassId> classes) {
    const ObjectStore& s = ObjectStore::Get();
    auto p = s.by_class.find(part);
    if (p == s.by_class.end()) return {};
    std::vector<tag_t> out;
    int sets = 0;
    for (const auto& c : p->second)
        for (TRX::OM::ClassId cls : classes)
            if (TRX::OM::IsSubClass(c.first, cls)) {
                out.insert(out.end(), c.second.begin(), c.second.end());
                ++sets;
                break;
            }
    if (sets > 1) std::sort(out.begin(), out.end());  // tags grow in creation order
    return out;
}

std::vector<tag_t> OM_ask_part_objects_of_class(tag_t part, TRX::OM::ClassId cls) {
    return OM_ask_part_objects_of_classes(part, {cls});
}

std::vector<tag_t> OM_ask_parts_holding_classes(std::initializer_list<TRX::OM::ClassId> classes) {
    const ObjectStore& s = ObjectStore::Get();
    std::vector<tag_t> out;
    int sets = 0;
    for (const auto& c : s.parts_of_class)
        for (TRX::OM::ClassId cls : classes)
            if (TRX::OM::IsSubClass(c.first, cls)) {
                out.insert(out.end(), c.second.begin(), c.second.end());
                ++sets;
                break;
            }
    std::sort(out.begin(), out.end());
    if (sets > 1) out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {
// The walk's step: the place after `after` in the part's members, from the
// cursor when `after` is what the step before gave and no part's members
// changed since, else found by search.  False when the part has none.
[[gnu::always_inline]] inline bool om_walk_from(ObjectStore& s, tag_t part, tag_t after, const TagSet** members,
                                                TagSet::const_iterator* it, bool* continued) {
    ObjectStore::WalkCursor& c = s.cursor;
    if (after != NULL_TAG_HOST && c.part == part && c.tag == after && c.membership == s.membership) {
        *members = c.members;
        *it = std::next(c.at);
        *continued = true;
        return true;
    }
    *continued = false;
    *members = s.FindMembers(part);
    if (!*members) return false;
    *it = (*members)->upper_bound(after);
    return true;
}

// The cursor after a step that gave `t` at `it`.  Field by field, and only
// what a continued step changes when it continued: a cursor built whole and
// copied in goes through the stack in pieces, and reading it back stalls
// each step.
[[gnu::always_inline]] inline void om_walk_keep(ObjectStore& s, bool continued, tag_t part, tag_t t,
                                                const TagSet* m, const TagSet::const_iterator& it) {
    ObjectStore::WalkCursor& c = s.cursor;
    c.tag = t;
    c.at = it;
    if (continued) return;
    c.part = part;
    c.members = m;
    c.membership = s.membership;
}

// A walk reads the object of each tag it is given: have the one a few
// places ahead on its way from memory while this one is worked on (a hole
// there is simply not fetched).  Far enough ahead that a step's frame
// and checks hide the fetch.  The fetch is written out: the compiler drops
// a __builtin_prefetch here as having no effect.
[[gnu::always_inline]] inline void om_walk_prefetch(const ObjectStore& s, const TagSet::const_iterator& it) {
    constexpr size_t kAhead = 16;
    if (const tag_t* ahead = it.Ahead(kAhead))
        if (const TRX::OM::Object* o = s.Find(*ahead)) asm volatile("prefetcht0 %0" : : "m"(*reinterpret_cast<const char*>(o)));
}
}  // namespace

tag_t OM_ask_next_part_object(tag_t part, tag_t after) {
    ObjectStore& s = TRX::OM::om_store();
    const TagSet* m = nullptr;
    TagSet::const_iterator it;
    bool continued = false;
    if (!om_walk_from(s, part, after, &m, &it, &continued) || it == m->end()) return NULL_TAG_HOST;
    om_walk_keep(s, continued, part, *it, m, it);
    s.cursor.from_start = false;
    s.cursor.skipped_type = 0;
    om_walk_prefetch(s, it);
    return *it;
}

tag_t OM_ask_next_part_object_of_type(tag_t part, tag_t after, int type, bool* continued) {
    bool went_on = false;
    if (continued) *continued = false;
    if (type == 0) return NULL_TAG_HOST;
    ObjectStore& s = TRX::OM::om_store();
    const TagSet* m = nullptr;
    TagSet::const_iterator it;
    if (!om_walk_from(s, part, after, &m, &it, &went_on)) return NULL_TAG_HOST;
    if (continued) *continued = went_on;
    for (const auto end = m->end(); it != end; ++it) {
        om_walk_prefetch(s, it);
        const tag_t t = *it;
        if (t == part) continue;
        const TRX::OM::Object* o = s.Find(t);
        if (o && o->EntityType() == type) {
            om_walk_keep(s, went_on, part, t, m, it);
            s.cursor.from_start = false;
            s.cursor.skipped_type = 0;
            return t;
        }
    }
    return NULL_TAG_HOST;
}

tag_t OM_ask_next_part_object_except_type(tag_t part, tag_t after, int type, OM_walk_step* step) {
    step->first_known = false;
    step->after_of_type = false;
    ObjectStore& s = TRX::OM::om_store();
    const TagSet* m = nullptr;
    TagSet::const_iterator it;
    if (!om_walk_from(s, part, after, &m, &it, &step->continued)) return NULL_TAG_HOST;
    ObjectStore::WalkCursor& c = s.cursor;
    // A step that went on from this walk's step before knows `after` is not
    // of the type (this walk gives none); any other looks.
    const bool ours = step->continued && c.skipped_type == type;
    if (after != NULL_TAG_HOST && !ours) {
        const TRX::OM::Object* o = s.Find(after);
        if (o && o->EntityType() == type) {
            step->after_of_type = true;
            return NULL_TAG_HOST;
        }
    }
    const bool from_start = after == NULL_TAG_HOST || (ours && c.from_start);
    tag_t first = after != NULL_TAG_HOST && from_start ? c.first_skipped : NULL_TAG_HOST;
    for (const auto end = m->end(); it != end; ++it) {
        om_walk_prefetch(s, it);
        const tag_t t = *it;
        if (t == part) continue;
        const TRX::OM::Object* o = s.Find(t);
        const int et = o ? o->EntityType() : 0;
        if (et == 0) continue;
        if (et == type) {
            if (first == NULL_TAG_HOST) first = t;
            continue;
        }
        om_walk_keep(s, step->continued, part, t, m, it);
        c.from_start = from_start;
        c.skipped_type = type;
        c.first_skipped = first;
        return t;
    }
    if (from_start) {
        step->first_known = true;
        step->first_of_type = first;
    }
    return NULL_TAG_HOST;
}

size_t OM_ask_object_count() {
    size_t n = 0;
    for (auto& p : ObjectStore::Get().parts) n += p.second.size();
    return n;
}

namespace {
// Every object goes, and tags start again from the first: a tag from before
// the reset names nothing, or an object made since.  Classes stay.  The
// change count goes on from where it was: what a service keyed by it
// (a tag and the count it was found at) never matches after a reset.
void reset_store() {
    const uint64_t changes = ObjectStore::Get().changes, objects = ObjectStore::Get().objects;
    ObjectStore::Get() = ObjectStore();
    ObjectStore::Get().changes = changes + 1;
    ObjectStore::Get().objects = objects + 1;
}
const HOST_reset_registration om_registration{{"objects", HOST_RESET_objects, nullptr, reset_store}};
}  // namespace
