// The host's object model: classes with a parent class, objects named by
// tags, and the tag table.  Tags resolve in O(1), are never reused, and a
// tag whose object was deleted resolves to null, never to freed memory.
// Every object belongs to a part (the part object belongs to itself).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef uint32_t tag_t;
constexpr tag_t NULL_TAG_HOST = 0;

constexpr int OM_ERR_deleted_tag = 3525001;
constexpr int OM_ERR_bad_object = 3525002;

namespace TRX {
namespace OM {

using ClassId = int;

// Registers a class; the root class has parent 0.  Returns its id.  The
// objects of the store are tagged objects: a class registered with the root
// as its parent is registered under the tagged-object class instead.
ClassId RegisterClass(const char* name, ClassId parent);
// Registers a class exactly under `parent`: for host objects that live
// outside the tag table (the post-processor's managers).
ClassId RegisterUntaggedClass(const char* name, ClassId parent);
// The class of objects that have a tag (every class of the store derives
// from it; the root class itself does not).
ClassId TaggedObjectClassId();
const char* ClassName(ClassId id);
// True when `cls` is `base` or derives from it.
bool IsSubClass(ClassId cls, ClassId base);

// Declares the class machinery of a host class: its id, its class test and
// its copy for undo snapshots.  Every object class is copyable.
#define TRX_OM_CLASS(Name, Base)                                                    \
public:                                                                             \
    static ::TRX::OM::ClassId ThisClassId() {                                       \
        static const ::TRX::OM::ClassId id =                                        \
            ::TRX::OM::RegisterClass(#Name, Base::ThisClassId());                   \
        return id;                                                                  \
    }                                                                               \
    ::TRX::OM::ClassId GetClassId() const override { return ThisClassId(); }        \
    std::unique_ptr<::TRX::OM::Object> Clone() const override {                     \
        return std::unique_ptr<::TRX::OM::Object>(new Name(*this));                 \
    }

class Object;
void SetPersistentId(Object& object, uint64_t pid);
// Sets the versions an object was created and last changed in (for objects
// read back from a part file, before they enter the store).
void SetVersions(Object& object, int created, int modified);

class Object {
public:
    static ClassId ThisClassId();
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object();
    virtual ClassId GetClassId() const { return ThisClassId(); }
    virtual std::unique_ptr<Object> Clone() const { return std::unique_ptr<Object>(new Object(*this)); }

    // The host's entity type and subtype, which the interface passes through
    // as the public object type and subtype.  Each class that has a public
    // type overrides these.
    virtual int EntityType() const { return 0; }
    virtual int EntitySubtype() const { return 0; }

    tag_t Tag() const { return tag_; }
    tag_t OwningPart() const { return part_; }
    const std::string& Name() const { return name_; }
    // The object's persistent id: unique within its part and kept when the
    // part is saved and opened again (tags are handles of one session only).
    uint64_t PersistentId() const { return pid_; }
    // The versions of its part in which the object was created and last
    // changed: a part's version counts its saves, and what is created or
    // changed now belongs to the version the next save writes.
    int CreationVersion() const { return created_version_; }
    int ModificationVersion() const { return modified_version_; }
    // Callers note the change first (OM_note_modify) so that undo can restore it.
    void SetName(const std::string& name) { name_ = name; }

    // Data that other host services keep with an object (display
    // properties, attributes, a part's layer settings), each under the
    // service's own key as bytes that service encodes.  It travels with the
    // object: undo snapshots copy it and part files store it.  Callers note
    // the change first, as for the name.  Null when the object has none.
    const std::string* Extra(const std::string& key) const {
        auto it = extras_.find(key);
        return it == extras_.end() ? nullptr : &it->second;
    }
    // Empty bytes remove the entry.
    void SetExtra(const std::string& key, std::string bytes) {
        if (bytes.empty())
            extras_.erase(key);
        else
            extras_[key] = std::move(bytes);
    }
    const std::map<std::string, std::string>& Extras() const { return extras_; }
    void SetExtras(std::map<std::string, std::string> extras) { extras_ = std::move(extras); }

private:
    friend struct ObjectStore;
    friend void SetPersistentId(Object& object, uint64_t pid);
    friend void SetVersions(Object& object, int created, int modified);
    tag_t tag_ = 0;
    tag_t part_ = 0;
    uint64_t pid_ = 0;
    int created_version_ = 0;  // 0: not yet in the store
    int modified_version_ = 0;
    std::string name_;
    std::map<std::string, std::string> extras_;
};

[[noreturn]] void ThrowDeletedTagError(tag_t tag, const char* class_name);
[[noreturn]] void ThrowBadObjectError(tag_t tag, const char* class_name);

}  // namespace OM
}  // namespace TRX

// The object of a tag, or null when the tag names no live object.
TRX::OM::Object* TAG_ask_pointer_of_tag(tag_t tag);
// The host's extra class check under checking: notes an assertion when the
// tag does not name a live object of the class.
void OM_check_tag_class(tag_t tag, TRX::OM::ClassId cls);
// The same, the assertion noted against the caller's file and line;
// returns the tag (the checked form of a tag handed to a service).
tag_t OM_check_tag_class(const char* file, int line, tag_t tag, TRX::OM::ClassId cls);
// The same for an object by address (null passes): notes an assertion when
// it is not of the class; returns the object.
TRX::OM::Object* OM_check_ptr_class(const char* file, int line, TRX::OM::Object* object, TRX::OM::ClassId cls);

// Puts a new object into the store, in part `part` (0: the object is a part
// and owns itself), and gives it its tag.  The store owns the object.
tag_t OM_add_object(std::unique_ptr<TRX::OM::Object> object, tag_t part);
template <class T, class... Args>
T* OM_create(tag_t part, Args&&... args) {
    T* raw = new T(std::forward<Args>(args)...);
    OM_add_object(std::unique_ptr<TRX::OM::Object>(raw), part);
    return raw;
}
// A routine of another host service that sees every object as it enters
// the store (new, or read from a part file), before it has its tag; for
// example to give new objects the current display defaults.  One per
// service name; a later registration under the same name replaces it.
using OM_add_hook_t = void (*)(TRX::OM::Object& object, tag_t part);
void OM_register_add_hook(const char* service, OM_add_hook_t hook);
// A routine of another host service that sees an object about to be
// deleted (OM_delete_object), while its tag still resolves: for example to
// tell the program that owns it.  Not run for objects that undo takes away
// or that go with a closing part.  One per service name, as above.
using OM_delete_hook_t = void (*)(tag_t tag);
void OM_register_delete_hook(const char* service, OM_delete_hook_t hook);
// Makes `target` take over the data of `source` (its class and its own
// values) while it keeps its identity: tag, part, persistent id, name and
// the extras of other services.  Noted for undo like any change.
void OM_replace_object_data(tag_t target, tag_t source);
// Deletes an object: its tag no longer resolves.  Undo can bring it back.
void OM_delete_object(tag_t tag);
// Records the state of an object before a change, for undo.
void OM_note_modify(TRX::OM::Object* object);
// As OM_note_modify, with the saved state made by `take` (a copy of the
// object; null: its Clone) and handed back, so that a caller about to
// replace a costly member can leave it out of the copy and move the old
// value in after the call instead of copying it.  Null when no state was
// saved (one stands since the latest mark, or nothing is journaled).  The
// object's tag event is raised before the call returns, on the object as
// it stands.
TRX::OM::Object* OM_note_modify_by(TRX::OM::Object* object,
                                   const std::function<std::unique_ptr<TRX::OM::Object>()>& take);
// Records a change of an object by the action that takes it back, for an
// object whose change is cheaper to reverse than to copy (a growing list):
// undo to an earlier mark runs the action while the object is live.  The
// change counts as a change of the object's part, with its tag events, like
// OM_note_modify.
void OM_note_undo(TRX::OM::Object* object, std::function<void()> undo);
// Tags of the live objects of a part, in creation order (the part included).
std::vector<tag_t> OM_ask_part_objects(tag_t part);
// Tags of the live objects of a part of class `cls` or one derived from it,
// in creation order; of any of `classes` for the second.  The store keeps
// its members by class, so the cost follows the number found and the
// number of classes the part holds, not the number of its objects.
std::vector<tag_t> OM_ask_part_objects_of_class(tag_t part, TRX::OM::ClassId cls);
std::vector<tag_t> OM_ask_part_objects_of_classes(tag_t part, std::initializer_list<TRX::OM::ClassId> classes);
// The parts (in tag order) holding at least one live object of any of
// `classes` or a class derived from one of them: the store keeps, per
// class, the parts that hold it, so the cost follows the parts found and
// the classes held anywhere, not the number of parts.  Parts not loaded
// are among them (a part's objects stay until it is closed); services
// that walk the loaded parts ask PART__loaded_parts_holding.
std::vector<tag_t> OM_ask_parts_holding_classes(std::initializer_list<TRX::OM::ClassId> classes);
// The first live object of a part made after `after` (any tag, also one
// deleted or of another part; NULL_TAG_HOST: the first), NULL_TAG_HOST when
// there is none: a step of a walk in creation order, found in logarithmic
// time, and in constant time when `after` is what the step before gave and
// no part's members changed since.
tag_t OM_ask_next_part_object(tag_t part, tag_t after);
// The first live object of a part after `after` whose entity type is `type`
// (not 0), with the part's own object passed over: a step of a walk of one
// type, with OM_ask_next_part_object's cost per member passed, each member's
// object read once.  NULL_TAG_HOST when there is none (or for type 0).
// `continued` (when given) tells whether the step went on from the step
// before without a search: no part's members changed since, so a part that
// was live then still is.
tag_t OM_ask_next_part_object_of_type(tag_t part, tag_t after, int type, bool* continued = nullptr);
// Number of live objects in the store.
size_t OM_ask_object_count();

// The object as a T (T's class or one derived from it); null otherwise.
template <class T>
T* OM_cast(TRX::OM::Object* object) {
    return object && TRX::OM::IsSubClass(object->GetClassId(), T::ThisClassId()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* OM_cast(const TRX::OM::Object* object) {
    return OM_cast<T>(const_cast<TRX::OM::Object*>(object));
}
// The first live object of class T in a part that `pred` accepts, in
// creation order; null when none does.
template <class T, class Pred>
T* OM_find_in_part(tag_t part, Pred pred) {
    if (!part) return nullptr;
    for (tag_t t : OM_ask_part_objects_of_class(part, T::ThisClassId())) {
        T* o = OM_cast<T>(TAG_ask_pointer_of_tag(t));
        if (o && pred(*o)) return o;
    }
    return nullptr;
}

// Puts an object into part `part` with the persistent id it had in the
// part's file (0: a new id).  Used by the part loader.
tag_t OM_add_object_with_pid(std::unique_ptr<TRX::OM::Object> object, tag_t part, uint64_t pid);
// Number of changes (creations, deletions, modifications) made to a part's
// objects so far in this session; parts compare it to tell if they changed.
uint64_t OM_ask_part_change_count(tag_t part);
// The version of a part: the number of times it was saved (0 for a part
// never saved).  The part's save sets it.
int OM_ask_part_version(tag_t part);
void OM_set_part_version(tag_t part, int version);
// Derived objects that the host rebuilds from what is stored (occurrences):
// named by tags like any object and belonging to a part, but not members of
// it: not saved with it, not a change to it, outside undo.  Closing the part
// removes them with it.
tag_t OM_add_transient_object(std::unique_ptr<TRX::OM::Object> object, tag_t part);
bool OM_is_transient(tag_t tag);
// Removes a transient object for good: its tag resolves to null.
void OM_delete_transient_object(tag_t tag);
// Changes made to stored objects so far, in all parts (creations, deletions,
// modifications, undo, closing parts); derived data compares it to tell
// whether it must be rebuilt.
uint64_t OM_ask_change_count();
// The same, less the objects made: what is derived from objects that were
// there before stays good while it holds (a new object changes none of
// them; deleting it, or undo taking it away, counts).
uint64_t OM_ask_change_count_but_made();
// Changes so far, in all parts, to which object any tag names (an object
// made, deleted, given back or taken away by undo, its data replaced, a part
// purged; every pointer a tag gave before stays good while it is the same).
// A modification of an object in place does not count.
uint64_t OM_ask_objects_serial();
// Removes every object of a part (the part included) from the store and the
// tag table, for good: their tags resolve to null and undo does not bring
// them back.  Used when a part is closed.
void OM_purge_part(tag_t part);
