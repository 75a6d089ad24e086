// The part store: how a part and its objects are kept in a part file.
//
// A part file is one SQLite database.  Everything about its layout lives in
// part_store.cpp; the rest of the host sees only Save and Load below.  Each
// class of object that can be stored registers a serialiser under its class
// name: a write function that turns an object into a payload, a read
// function that makes a new object from one, and optionally a resolve
// function that turns the persistent ids an object refers to back into tags
// once every object of the part is in memory.
//
// Tags are handles of one session; what a file holds of an object is its
// persistent id (unique within its part), its class name, its name, the
// versions of the part it was created and last changed in, its payload, and
// the extras other host services keep with it (Object::Extra); the part
// object's own extras are kept too (display settings, attributes of the
// part).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/om/om.h"

struct sqlite3;

namespace PART_STORE {

// A connection to one of the host's own SQLite files (part files,
// visualisation files, result files, the PDM store) opened to read it as
// untrusted input.  Every reader of such a file opens it here:
//   - the connection is defensive, trusts nothing its schema names, and
//     runs no view and no trigger;
//   - Open checks the schema in sqlite_master: each of `tables` that the
//     file has is a real table (not a view, not a virtual table), and the
//     file holds no view and no trigger at all;
//   - every statement runs under a progress budget (virtual-machine steps
//     in proportion to the file's size, ample for any file the host
//     writes): a statement past it stops with SQLITE_INTERRUPT, so no file
//     makes a reader spin.  A reader that keeps the connection for many
//     queries renews the budget before each (Renew).
class GuardedDb {
public:
    GuardedDb() = default;
    ~GuardedDb() { Close(); }
    GuardedDb(const GuardedDb&) = delete;
    GuardedDb& operator=(const GuardedDb&) = delete;
    // SQLITE_OK, SQLite's code of opening, SQLITE_CORRUPT for a schema that
    // fails the check, or SQLITE_INTERRUPT when reading the schema ran out
    // of budget.  `flags` as sqlite3_open_v2 takes them.
    int Open(const std::string& path, int flags, std::initializer_list<const char*> tables);
    sqlite3* get() const { return db_; }
    void Renew() { budget_.left = budget_.full; }
    int Close();

    struct Budget {
        long long left = 0;  // in thousands of virtual-machine steps
        long long full = 0;
    };

private:
    int OpenWith(const std::string& path, int flags, std::initializer_list<const char*> tables, const char* vfs);
    sqlite3* db_ = nullptr;
    Budget budget_;
};
// Whether Open checks the schema and sets the budget (on unless a
// measurement of their cost turns them off).
void SetReadGuard(bool on);
// The guard of a connection that the caller keeps for reading and writing
// (the PDM store): defensive, no view or trigger run, the schema checked as
// Open checks it; no budget.  SQLITE_OK or SQLITE_CORRUPT (or the code of
// reading the schema).
int GuardConnection(sqlite3* db, std::initializer_list<const char*> tables);

// Version of the file layout this build writes; it reads this version and
// older ones and refuses newer ones.  Version 1 files come in two forms:
// the first (objects without their versions, the part without its version)
// and, from before the version was raised, the layout of version 2.
// Version 3 added the objects' and the part's extras, version 4 the
// file-header items.
constexpr int kFormatVersion = 5;
// The highest part version (number of saves) a part may reach: what is
// changed now belongs to the version after the part's, so that one must fit
// an int as well.  A file whose version cannot be incremented is refused.
constexpr int kMaxPartVersion = 0x7ffffffe;
// The SQLite application id of a part file ("ZYHP").
constexpr int kApplicationId = 0x5A594850;

// Builds an object's payload: little-endian fixed-width values and
// length-prefixed strings.
class Writer {
public:
    explicit Writer(tag_t part) : part_(part) {}
    void PutI32(int32_t v) { PutRaw(&v, sizeof v); }
    void PutI64(int64_t v) { PutRaw(&v, sizeof v); }
    void PutF64(double v) { PutRaw(&v, sizeof v); }
    void PutBool(bool v) { PutI32(v ? 1 : 0); }
    void PutString(const std::string& s);
    // A reference to another object of the same part, kept as its persistent
    // id; NULL_TAG and objects of other parts are kept as 0.
    void PutRef(tag_t tag);
    // Bytes of a payload read before, written back as they were (an object
    // kept unread: see Reader::NoteUnread).
    void PutPayload(const std::string& bytes) { buf_.append(bytes); }
    // Collects the tags PutRef keeps (objects of the same part) into `refs`.
    void RecordRefs(std::vector<tag_t>* refs) { refs_ = refs; }
    // The part being written (whose objects PutRef keeps).
    tag_t Part() const { return part_; }
    // Whether the payload goes to a part file (a save), not to a look at
    // an object's references: a write function then raises for what the
    // file could not give back, so a save never writes what its load
    // refuses.
    void SetStoring() { storing_ = true; }
    bool Storing() const { return storing_; }

    const std::string& Bytes() const { return buf_; }
    void Clear() { buf_.clear(); }

private:
    void PutRaw(const void* p, size_t n) { buf_.append(static_cast<const char*>(p), n); }
    tag_t part_;
    std::string buf_;
    std::vector<tag_t>* refs_ = nullptr;
    bool storing_ = false;
};

// Reads a payload back.  Reading past its end or a malformed string raises
// the host error of a corrupt part file.
// Thrown by a read function that refuses its payload with a code of its
// own (stored data of a newer format than this build reads), in place of
// the store's "corrupt": the load fails with that code, nothing loaded.
struct Refused {
    int code;
};

class Reader {
public:
    Reader(const void* data, size_t size)
        : begin_(static_cast<const unsigned char*>(data)), p_(begin_), end_(p_ + size) {}
    int32_t GetI32();
    int64_t GetI64();
    double GetF64();
    bool GetBool() { return GetI32() != 0; }
    std::string GetString();
    // A persistent id written by PutRef (0 for none); the class's resolve
    // function turns it into a tag.
    uint64_t GetRef() { return static_cast<uint64_t>(GetI64()); }
    bool AtEnd() const { return p_ == end_; }
    // Bytes left to read (a count read from the payload is checked against it).
    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }
    // The whole payload, as the file holds it.
    std::string Payload() const { return std::string(reinterpret_cast<const char*>(begin_), end_ - begin_); }

    // A read function that keeps an object although part of its data is
    // refused (a body whose kernel data the kernel refuses) says so here,
    // with its code and reason: the load goes on, and the object is listed
    // in LoadedPart::unread.  The object keeps its payload (Payload) to be
    // written back unchanged (Writer::PutPayload).
    void NoteUnread(int code, const std::string& reason) {
        unread_code_ = code;
        unread_reason_ = reason;
    }
    int UnreadCode() const { return unread_code_; }
    const std::string& UnreadReason() const { return unread_reason_; }

private:
    void GetRaw(void* out, size_t n);
    const unsigned char* begin_;
    const unsigned char* p_;
    const unsigned char* end_;
    int unread_code_ = 0;
    std::string unread_reason_;
};

// Persistent ids of the loaded part's objects and their new tags.
class PidMap {
public:
    // The tag of the object with persistent id `pid`, NULL_TAG if none.
    tag_t TagOf(uint64_t pid) const {
        auto it = map_.find(pid);
        return it == map_.end() ? NULL_TAG_HOST : it->second;
    }
    void Add(uint64_t pid, tag_t tag) { map_[pid] = tag; }

private:
    std::unordered_map<uint64_t, tag_t> map_;
};

using WriteFn = void (*)(const TRX::OM::Object& object, Writer& out);
using ReadFn = std::unique_ptr<TRX::OM::Object> (*)(Reader& in);
using ResolveFn = void (*)(TRX::OM::Object& object, const PidMap& pids);

// Registers the serialiser of a class, by the class name its TRX_OM_CLASS
// declaration gives.  A later registration of the same name replaces it.
void RegisterClass(const char* class_name, WriteFn write, ReadFn read, ResolveFn resolve = nullptr);

// Registers a class whose objects are never written to a part file (they
// live for the session only): a save leaves them out.
void RegisterTransientClass(const char* class_name);

// Properties of a part, by name (text values).
using Properties = std::map<std::string, std::string>;

// Writes the part's properties and all its objects (the part object itself
// excluded) to `path`: one transaction into a temporary file in the same
// directory, which then replaces `path`, so a failure or crash leaves
// whatever was there before.  Returns 0, a negative file-layer code, or a
// part-file code (an object of a class without a serialiser).
int Save(tag_t part, const Properties& props, const std::string& path);
// The same, writing only the objects in `only` (with their extras): an
// export of chosen objects into a new part file.
int SaveObjects(tag_t part, const Properties& props, const std::string& path, const std::unordered_set<tag_t>& only);
// The objects of the same part that an object's payload refers to (none for
// a class without a serialiser).
std::vector<tag_t> ReferencesOf(const TRX::OM::Object& object);

// How a save may write a copy that differs from the part in memory (a
// clone's references): `edit` sees each object before it is written and
// returns false to leave it out, or sets a replacement of the same class to
// be written in its place (with the object's persistent id, name and
// versions).  `no_replace`: an existing target is never replaced (file-layer
// code -3, the temporary removed), also when it appears while writing.
// One row of a part file's save history: who saved it, on which machine,
// to which file, which part version, and when (the file layer's date-time:
// the day since 1970 and the second of that day, UTC).
struct HistoryRow {
    std::string login;
    std::string machine;
    std::string file;
    int version = 0;
    int date = 0;
    int seconds = 0;
};
using History = std::vector<HistoryRow>;

// What identifies a file's contents on disk: a replaced file is a new
// inode, a file written in place has another size or time.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0, inode = 0;
    int64_t size = 0, mtime_ns = 0;
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && (!exists || (device == o.device && inode == o.inode && size == o.size &&
                                                  mtime_ns == o.mtime_ns));
    }
};
// The stamp of `path` (links followed) as it is now.
FileStamp StampOf(const std::string& path);

struct SaveEdits {
    bool no_replace = false;
    // When set, the save replaces the target only while it is still this
    // file (the one the program read or last wrote); when another program
    // has written it since, the save gives CFI_changed (1020026) and writes
    // nothing.  The check and the rename hold the directory's lock, which
    // every such save takes.
    const FileStamp* unchanged = nullptr;
    // The save history the file gets (format version 5), oldest first.
    const History* history = nullptr;
    std::function<bool(const TRX::OM::Object& object, std::unique_ptr<TRX::OM::Object>* replacement)> edit;
};
int Save(tag_t part, const Properties& props, const std::string& path, const SaveEdits& edits);

using Extras = std::map<std::string, std::string>;

// The file a save of `path` writes: `path` with the symbolic links of its
// last component followed, so that a save through a link replaces the file
// it points to and the link stays a link.
std::string SaveTarget(const std::string& path);
// 0 when a save may write `path` (the file, when it exists, and its
// directory are writable by this process), else a negative file-layer code.
// Save checks the same before it writes anything.
int CheckWritable(const std::string& path);

struct LoadedObject {
    uint64_t pid;
    std::unique_ptr<TRX::OM::Object> object;  // named, not yet in the store
    ResolveFn resolve;
};
// An object the file holds that was read without part of its data (see
// Reader::NoteUnread): it is among the objects, kept with its payload.
struct UnreadObject {
    uint64_t pid;
    std::string class_name;
    int code;
    std::string reason;
};
struct LoadedPart {
    Properties props;
    Extras part_extras;  // the part object's own
    History history;     // empty for a file of a version before 5
    std::vector<LoadedObject> objects;  // in persistent-id order
    std::vector<UnreadObject> unread;   // in persistent-id order
};
// Reads a part file.  Returns 0, a negative file-layer code (-1 missing, -2
// not readable, -4 not a file), or a part-file code: truncated, not a
// database, corrupt, not a part file, written by a newer version, or an
// object of an unknown class.  An object a read function keeps unread
// (a body whose kernel data are refused) does not fail the load: it is
// listed in `unread`, and the caller decides.  The properties always hold the file's
// "version" (1 for a first-form version-1 file), checked to be one a save
// can increment, and no object is of a later version than the file.
int Load(const std::string& path, LoadedPart* out);

// Reads one extra of the part object from a part file without loading the
// part: 0 with the bytes (empty when the file has none), or a code as Load
// gives it.
int PeekPartExtra(const std::string& path, const std::string& key, std::string* bytes);

// Reads the payloads of the objects of one class from a part file without
// loading the part, in persistent-id order: 0, or a code as Load gives it.
int PeekPayloads(const std::string& path, const std::string& class_name, std::vector<std::string>* payloads);

// The file-header items of a part file, by name: "owner", "item4" (decimal),
// "text32", "text64", and "release" (the host release of the last save,
// written by every save).  A loaded part keeps the items it was read with
// (its extra "file_header"); a save writes those, with the target file's
// own items in their place where it has them.
using Header = std::map<std::string, std::string>;
// Reads the header items without loading the part: 0 (no items for a file
// of a version before 4), or a code as Load gives it.
int ReadHeader(const std::string& path, Header* out);
// The header items a loaded part was read with (none for a new part).
Header AskPartHeader(tag_t part);
// Sets the given items in the file, in one transaction; a version-3 file
// becomes version 4 in the same transaction (an older one is refused with
// PART_ERR_foreign: it is saved as the current version first).
int WriteHeader(const std::string& path, const Header& items);
}  // namespace PART_STORE
