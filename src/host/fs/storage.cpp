// Structured storage files over libgsf (storage.h).
#include "host/fs/storage.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

struct Node {
    bool storage = false;
    std::map<std::string, std::unique_ptr<Node>> children;
    std::string data;
    std::unique_ptr<Node> Clone() const {
        auto n = std::make_unique<Node>();
        n->storage = storage;
        n->data = data;
        for (auto& [name, child] : children) n->children[name] = child->Clone();
        return n;
    }
};

// A descriptor closed with its owner.
struct OwnedFd {
    int fd = -1;
    OwnedFd() = default;
    OwnedFd(OwnedFd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    OwnedFd& operator=(OwnedFd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~OwnedFd() {
        if (fd >= 0) ::close(fd);
    }
};

struct File {
    std::string path;
    std::string target;  // a writer's file: links followed, full name
    dev_t device = 0;    // and its identity when it exists (inode 0: none)
    ino_t inode = 0;
    bool writable = false;
    bool dirty = false;
    bool read = false;              // the tree was read from the file ("rw")
    PART_STORE::FileStamp stamp;    // the file as it was read
    OwnedFd lock;                   // a writer's lock on the file, any program's writers
    std::unique_ptr<Node> root;
};

enum Kind { kRoot, kStorage, kStream };

struct Handle {
    Kind kind;
    uintptr_t file;  // the root handle's key
    Node* node;
    std::string name;
    bool writable;
    uint64_t position = 0;
    int lent_id = -1;
    const FM_Channel* lent = nullptr;
};

struct Registry {
    std::map<uintptr_t, File> files;  // by root key
    std::map<uintptr_t, Handle> handles;
    uintptr_t next = 0x5a5a0000;
};

Registry& storage_registry() {
    static auto& r = *new Registry;
    return r;
}

[[noreturn]] void fail(int code, const char* what) { ERROR_raise("storage", __LINE__, code, "%s", what); }

uintptr_t key_of(CFI__struct_store_s* h) { return reinterpret_cast<uintptr_t>(h); }
CFI__struct_store_s* handle_of(uintptr_t key) { return reinterpret_cast<CFI__struct_store_s*>(key); }

Handle& storage_find(CFI__struct_store_s* h) {
    auto it = storage_registry().handles.find(key_of(h));
    if (it == storage_registry().handles.end()) fail(FM_bad_handle, "not an open storage handle");
    return it->second;
}

Handle& find_storage(CFI__struct_store_s* h) {
    Handle& handle = storage_find(h);
    if (handle.kind == kStream) fail(FM_bad_handle, "a stream where a storage is needed");
    return handle;
}

Handle& find_stream(CFI__struct_store_s* h) {
    Handle& handle = storage_find(h);
    if (handle.kind != kStream) fail(FM_bad_handle, "a storage where a stream is needed");
    return handle;
}

uintptr_t new_key() {
    storage_registry().next += 16;
    return storage_registry().next;
}

void storage_check_name(const char* name) {
    if (!name) fail(FM_bad_name, "no element name");
    size_t n = strnlen(name, 32);
    if (n == 0 || n > 31) fail(FM_bad_name, "element names have 1 to 31 bytes");
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\' || c == ':' || c == '!' || c < 0x20 || c == 0x7f)
            fail(FM_bad_name, "element names hold no '/', '\\', ':', '!' or control characters");
    }
}

// Mode text: 1 read, 2 write (new or emptied), 3 read and write.
int mode_of(const char* mode) {
    if (!mode) fail(FM_bad_mode, "no mode");
    if (std::strcmp(mode, "r") == 0) return 1;
    if (std::strcmp(mode, "w") == 0) return 2;
    if (std::strcmp(mode, "rw") == 0) return 3;
    fail(FM_bad_mode, "modes are \"r\", \"w\" and \"rw\"");
}

void ensure_gsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

template <class T>
struct GUnref {
    void operator()(T* p) const {
        if (p) g_object_unref(p);
    }
};
template <class T>
using GPtr = std::unique_ptr<T, GUnref<T>>;

void read_tree(GsfInfile* dir, Node* into, int depth) {
    if (depth > 64) fail(FM_not_storage, "storages nested too deeply");
    int n = gsf_infile_num_children(dir);
    for (int i = 0; i < n; ++i) {
        const char* name = gsf_infile_name_by_index(dir, i);
        GPtr<GsfInput> child(gsf_infile_child_by_index(dir, i));
        if (!name || !child) fail(FM_not_storage, "an element cannot be read");
        auto node = std::make_unique<Node>();
        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            node->storage = true;
            read_tree(GSF_INFILE(child.get()), node.get(), depth + 1);
        } else {
            gsf_off_t size = gsf_input_size(child.get());
            if (size < 0 || size > (gsf_off_t(1) << 32)) fail(FM_not_storage, "a stream of no size");
            node->data.resize(static_cast<size_t>(size));
            size_t done = 0;
            while (done < node->data.size()) {
                size_t chunk = std::min<size_t>(node->data.size() - done, 1 << 16);
                if (!gsf_input_read(child.get(), chunk, reinterpret_cast<guint8*>(&node->data[done])))
                    fail(FM_not_storage, "a stream cannot be read");
                done += chunk;
            }
        }
        into->children[name] = std::move(node);
    }
}

// libgsf reports an element it cannot take (a size past the file's end, for
// one) on GLib's log, and leaves the element out.  While a file is read
// these reports are counted instead of printed: any of them refuses it.
class GsfComplaints {
public:
    GsfComplaints() {
        for (const char* domain : kDomains)
            ids_.push_back(g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), note, this));
    }
    ~GsfComplaints() {
        for (size_t i = 0; i < ids_.size(); ++i) g_log_remove_handler(kDomains[i], ids_[i]);
    }
    bool Any() const { return count_ > 0; }

private:
    static void note(const gchar*, GLogLevelFlags level, const gchar*, gpointer self) {
        if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
            ++static_cast<GsfComplaints*>(self)->count_;
    }
    static constexpr const char* kDomains[] = {"libgsf:msole", "libgsf"};
    std::vector<guint> ids_;
    int count_ = 0;
};

// The directory entries of a compound file that hold an element (a
// storage, a stream or the root), read from its directory sectors; -1 for
// an entry of no known kind or a directory that cannot be followed.  libgsf
// leaves out what it cannot take, some of it silently: a tree that holds
// fewer elements than the directory is damaged.
long long directory_entries_in_use(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close_fd{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    auto read_at = [&](uint64_t offset, void* buffer, size_t bytes) {
        return offset + bytes <= static_cast<uint64_t>(st.st_size) &&
               ::pread(fd, buffer, bytes, static_cast<off_t>(offset)) == static_cast<ssize_t>(bytes);
    };
    auto u32 = [](const unsigned char* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    };
    unsigned char header[512];
    if (!read_at(0, header, sizeof header)) return -1;
    unsigned shift = header[0x1e] | header[0x1f] << 8;
    if (shift != 9 && shift != 12) return -1;
    const uint64_t sector = uint64_t(1) << shift;
    const uint64_t sectors = static_cast<uint64_t>(st.st_size) >> shift;  // no more can be chained
    const uint32_t per_sector = static_cast<uint32_t>(sector / 4);
    const uint32_t kEnd = 0xfffffffe;
    auto at = [&](uint32_t s) { return (uint64_t(s) + 1) << shift; };
    // The FAT sector that holds entry `n` of the FAT: from the header's 109,
    // then along the chain of DIFAT sectors.
    auto fat_sector = [&](uint64_t n, uint32_t* out) {
        uint64_t k = n / per_sector;
        if (k < 109) {
            *out = u32(header + 0x4c + 4 * k);
            return true;
        }
        k -= 109;
        uint32_t difat = u32(header + 0x44);
        for (uint64_t hop = 0; hop < sectors; ++hop) {
            if (difat >= sectors) return false;
            unsigned char e[4];
            if (k < per_sector - 1) return read_at(at(difat) + 4 * k, e, 4) && ((*out = u32(e)), true);
            if (!read_at(at(difat) + sector - 4, e, 4)) return false;
            difat = u32(e);
            k -= per_sector - 1;
        }
        return false;
    };
    long long in_use = 0;
    std::vector<unsigned char> entries(sector);
    uint32_t s = u32(header + 0x30);
    for (uint64_t hop = 0; s != kEnd; ++hop) {
        if (hop >= sectors || s >= sectors || !read_at(at(s), entries.data(), entries.size())) return -1;
        for (size_t e = 0; e + 128 <= entries.size(); e += 128) {
            unsigned char type = entries[e + 66];
            if (type == 1 || type == 2 || type == 5)
                ++in_use;
            else if (type != 0)
                return -1;
        }
        uint32_t fat = 0;
        unsigned char next[4];
        if (!fat_sector(s, &fat) || fat >= sectors || !read_at(at(fat) + 4 * (s % per_sector), next, 4)) return -1;
        s = u32(next);
    }
    return in_use;
}

size_t elements_in(const Node& node) {
    size_t n = node.children.size();
    for (auto& [name, child] : node.children) n += elements_in(*child);
    return n;
}

// The tree of a compound file, or a raised FM_not_found / FM_not_storage.
// A file whose directory holds an element that the tree lacks is refused
// as damaged: a rewrite would drop that element for good.
std::unique_ptr<Node> storage_read_file(const std::string& path) {
    ensure_gsf();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) fail(FM_not_found, "no such storage file");
    if (!S_ISREG(st.st_mode)) fail(FM_not_storage, "not a storage file");
    GsfComplaints complaints;
    GError* err = nullptr;
    GPtr<GsfInput> in(gsf_input_stdio_new(path.c_str(), &err));
    if (err) g_error_free(err);
    if (!in) fail(::access(path.c_str(), R_OK) == 0 ? FM_not_storage : FM_permission, "cannot read the file");
    err = nullptr;
    GPtr<GsfInfile> ole(gsf_infile_msole_new(in.get(), &err));
    if (err) g_error_free(err);
    if (!ole) fail(FM_not_storage, "not a structured storage file");
    auto root = std::make_unique<Node>();
    root->storage = true;
    read_tree(ole.get(), root.get(), 0);
    if (complaints.Any() ||
        directory_entries_in_use(path) != static_cast<long long>(elements_in(*root)) + 1)
        fail(FM_not_storage, "the storage file is damaged: an element cannot be read");
    return root;
}

bool write_tree(GsfOutfile* dir, const Node& node) {
    for (auto& [name, child] : node.children) {
        GsfOutput* out = gsf_outfile_new_child(dir, name.c_str(), child->storage);
        if (!out) return false;
        bool ok = child->storage ? write_tree(GSF_OUTFILE(out), *child)
                                 : child->data.empty() ||
                                       gsf_output_write(out, child->data.size(),
                                                        reinterpret_cast<const guint8*>(child->data.data()));
        ok = gsf_output_close(out) && ok;
        g_object_unref(out);
        if (!ok) return false;
    }
    return true;
}

// Writes the tree as the whole new file (FS_replace_file_with: beside it,
// synced, renamed over it; a link stays a link).
void write_file(const File& f) {
    ensure_gsf();
    int rc = FS_replace_file_with(f.path, [&f](int fd) {
        int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        FILE* fp = own < 0 ? nullptr : ::fdopen(own, "wb");
        if (!fp) {
            if (own >= 0) ::close(own);
            return false;
        }
        bool ok = false;
        {
            GPtr<GsfOutput> out(gsf_output_stdio_new_FILE(f.path.c_str(), fp, TRUE));
            if (out) {
                GsfOutfile* ole = gsf_outfile_msole_new(out.get());
                if (ole) {
                    ok = write_tree(ole, *f.root);
                    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
                    g_object_unref(ole);
                }
                // Closing the compound file closes the file under it too.
                if (!gsf_output_is_closed(out.get())) ok = gsf_output_close(out.get()) && ok;
            }
        }
        ok = std::fflush(fp) == 0 && ok;
        return std::fclose(fp) == 0 && ok;
    });
    if (rc) fail(rc, "cannot write the storage file");
}

// A stream lent to the file manager: transfers at the stream's position,
// looked up by its handle's key at every call, so a closed stream fails.
class StreamChannel : public FM_Channel {
public:
    explicit StreamChannel(uintptr_t key) : key_(key) {}
    long long Read(void* buffer, size_t bytes) override {
        Handle* h = Live();
        if (!h) return -1;
        const std::string& d = h->node->data;
        size_t n = h->position >= d.size() ? 0 : std::min<size_t>(bytes, d.size() - h->position);
        if (n) std::memcpy(buffer, d.data() + h->position, n);
        h->position += n;
        return static_cast<long long>(n);
    }
    long long Write(const void* buffer, size_t bytes) override {
        Handle* h = Live();
        if (!h || !h->writable) return -1;
        std::string& d = h->node->data;
        if (h->position + bytes > UINT32_MAX) return -1;
        if (bytes == 0) return 0;
        if (d.size() < h->position + bytes) d.resize(h->position + bytes);
        std::memcpy(&d[h->position], buffer, bytes);
        h->position += bytes;
        storage_registry().files[h->file].dirty = true;
        return static_cast<long long>(bytes);
    }
    long long Tell() override {
        Handle* h = Live();
        return h ? static_cast<long long>(h->position) : -1;
    }
    bool Seek(long long position) override {
        Handle* h = Live();
        if (!h || position < 0 || static_cast<uint64_t>(position) > h->node->data.size()) return false;
        h->position = static_cast<uint64_t>(position);
        return true;
    }
    long long Size() override {
        Handle* h = Live();
        return h ? static_cast<long long>(h->node->data.size()) : -1;
    }

private:
    Handle* Live() {
        auto it = storage_registry().handles.find(key_);
        return it == storage_registry().handles.end() ? nullptr : &it->second;
    }
    uintptr_t key_;
};

// The identifier goes back to the file manager, unless it was closed there
// already (its slot may serve another file by now).
void give_back_loan(Handle& h) {
    if (h.lent_id >= 0 && FM_channel_of(h.lent_id) == h.lent) FM_release_channel(h.lent_id);
    h.lent_id = -1;
    h.lent = nullptr;
}

// Forgets every handle of a file, its root included.
void forget_file(uintptr_t root) {
    auto& handles = storage_registry().handles;
    for (auto it = handles.begin(); it != handles.end();) {
        if (it->second.file == root) {
            give_back_loan(it->second);
            it = handles.erase(it);
        } else {
            ++it;
        }
    }
    storage_registry().files.erase(root);
}

// Handles of elements that no longer exist (an element replaced) go.
void forget_handles_below(Node* node) {
    std::vector<Node*> gone{node};
    for (size_t i = 0; i < gone.size(); ++i)
        for (auto& c : gone[i]->children) gone.push_back(c.second.get());
    auto& handles = storage_registry().handles;
    for (auto it = handles.begin(); it != handles.end();) {
        if (std::find(gone.begin(), gone.end(), it->second.node) != gone.end()) {
            give_back_loan(it->second);
            it = handles.erase(it);
        } else {
            ++it;
        }
    }
}

CFI__struct_store_s* open_child(CFI__struct_store_s* parent, const char* name, const char* mode, bool storage) {
    Handle& p = find_storage(parent);
    storage_check_name(name);
    int m = mode_of(mode);
    bool write = m != 1;
    if (write && !p.writable) fail(FM_not_writable, "the storage is open for reading only");
    auto& children = p.node->children;
    auto it = children.find(name);
    if (it == children.end()) {
        if (!write) fail(FM_no_element, "no element of that name");
        auto node = std::make_unique<Node>();
        node->storage = storage;
        it = children.emplace(name, std::move(node)).first;
        storage_registry().files[p.file].dirty = true;
    } else if (it->second->storage != storage) {
        fail(FM_no_element, storage ? "the element is a stream" : "the element is a storage");
    } else if (m == 2 && !storage && !it->second->data.empty()) {
        it->second->data.clear();
        storage_registry().files[p.file].dirty = true;
    }
    uintptr_t key = new_key();
    storage_registry().handles.emplace(key, Handle{storage ? kStorage : kStream, p.file, it->second.get(), name, write});
    return handle_of(key);
}

void fill_stats(const Handle& h, CFI_stg_stats_s* stats) {
    std::memset(stats, 0, sizeof *stats);
    std::string name = h.kind == kRoot ? "Root Entry" : h.name;
    std::memcpy(stats->name, name.data(), std::min<size_t>(name.size(), 31));
    stats->type = h.node->storage ? 1 : 2;
    stats->size = h.node->storage ? 0 : h.node->data.size();
}

// The file that `f.path` writes (its links followed) and its identity.
void identify(File* f) {
    std::string target = PART_STORE::SaveTarget(f->path);
    if (target.empty()) fail(FM_bad_spec, "a loop of links");
    char resolved[PATH_MAX];
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        f->device = st.st_dev;
        f->inode = st.st_ino;
        if (::realpath(target.c_str(), resolved)) target = resolved;
    } else {
        size_t slash = target.rfind('/');
        std::string dir = slash == 0 ? "/" : target.substr(0, slash);
        if (::realpath(dir.c_str(), resolved))
            target = std::string(resolved) + (std::strcmp(resolved, "/") == 0 ? "" : "/") + target.substr(slash + 1);
    }
    f->target = target;
}

// Another program's writer holds an advisory lock on the file while its
// root is open; a writer here takes the same lock, so one writer in any
// program at a time (1020025).  The lock is on the file read: when a
// writer has just replaced it, the name leads to a newer file, and this
// open is refused as well.
void lock_for_writing(File* f) {
    int fd = ::open(f->target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;  // no file yet, or none readable: nothing to lose
    f->lock.fd = fd;
    struct stat held, now;
    // A file system that gives no locks gives this one none either: the
    // write goes on (the file's stamp still guards an "rw" root).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !FS_no_locks(errno))
        fail(FM_in_use, "the storage file is open for writing in another program");
    if (::fstat(fd, &held) != 0 || ::stat(f->target.c_str(), &now) != 0 || held.st_ino != now.st_ino ||
        held.st_dev != now.st_dev)
        fail(FM_in_use, "the storage file was replaced while it was opened");
}

bool same_file(const File& a, const File& b) {
    return (a.inode != 0 && a.inode == b.inode && a.device == b.device) || a.target == b.target;
}

void storage_left_behind(std::vector<std::string>* out) {
    for (auto& [key, f] : storage_registry().files) out->push_back("storage file open: " + f.path);
}

const HOST_reset_registration storage_registration{
    {"storage files", HOST_RESET_service, storage_left_behind, [] { storage_registry() = Registry{}; }}};

}  // namespace

CFI__struct_store_s* CFI_open_storage_file(const char* name, const char* mode) {
    HOST__check_fault("CFI_open_storage_file");
    if (!name || !*name) fail(FM_bad_spec, "no file name");
    int m = mode_of(mode);
    char resolved[PATH_MAX];
    std::string path = name;
    // The full name, so that a later rename lands where the file was.
    {
        std::string dir = path.rfind('/') == std::string::npos ? "." : path.substr(0, std::max<size_t>(1, path.rfind('/')));
        std::string base = path.rfind('/') == std::string::npos ? path : path.substr(path.rfind('/') + 1);
        if (base.empty()) fail(FM_bad_spec, "no file name");
        if (!::realpath(dir.c_str(), resolved)) fail(FM_no_directory, "no such directory");
        path = std::string(resolved) + (std::strcmp(resolved, "/") == 0 ? "" : "/") + base;
    }
    File f;
    f.path = path;
    f.writable = m != 1;
    // One writer of a file at a time: a second would write its tree over
    // the first's changes.
    if (f.writable) {
        identify(&f);
        for (auto& [key, other] : storage_registry().files)
            if (other.writable && same_file(other, f)) fail(FM_in_use, "the storage file is open for writing already");
        lock_for_writing(&f);
    }
    if (m == 2) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fail(FM_is_directory, "a directory");
        if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
            fail(FM_permission, "the file cannot be written");
        f.root = std::make_unique<Node>();
        f.root->storage = true;
        f.dirty = true;
    } else {
        f.stamp = PART_STORE::StampOf(f.writable ? f.target : path);
        f.root = storage_read_file(path);
        f.read = true;
        if (m == 3 && ::access(path.c_str(), W_OK) != 0) fail(FM_permission, "the file cannot be written");
    }
    uintptr_t key = new_key();
    Node* root = f.root.get();
    storage_registry().files.emplace(key, std::move(f));
    storage_registry().handles.emplace(key, Handle{kRoot, key, root, "", m != 1});
    return handle_of(key);
}

CFI__struct_store_s* CFI_open_storage(CFI__struct_store_s* parent, const char* name, const char* mode) {
    HOST__check_fault("CFI_open_storage");
    return open_child(parent, name, mode, true);
}

void CFI_close_storage(CFI__struct_store_s* storage) {
    HOST__check_fault("CFI_close_storage");
    Handle& h = find_storage(storage);
    if (h.kind == kStorage) {
        storage_registry().handles.erase(key_of(storage));
        return;
    }
    uintptr_t root = h.file;
    File& f = storage_registry().files[root];
    // The handles go whatever the write gives: the old file stays whole.
    struct Forget {
        uintptr_t root;
        ~Forget() { forget_file(root); }
    } forget{root};
    if (f.writable && f.dirty) {
        // A file read here and changed on disk since (a writer of a program
        // that takes no lock) is not written over: its change would be lost.
        if (f.read && !(PART_STORE::StampOf(f.target) == f.stamp))
            fail(FM_in_use, "the storage file changed on disk since it was read");
        write_file(f);
    }
}

CFI__struct_store_s* CFI_open_stream(CFI__struct_store_s* parent, const char* name, const char* mode) {
    HOST__check_fault("CFI_open_stream");
    return open_child(parent, name, mode, false);
}

void CFI_close_stream(CFI__struct_store_s* stream) {
    HOST__check_fault("CFI_close_stream");
    Handle& h = find_stream(stream);
    give_back_loan(h);
    storage_registry().handles.erase(key_of(stream));
}

uint32_t CFI_ask_stream_current_pos(CFI__struct_store_s* stream) {
    return static_cast<uint32_t>(find_stream(stream).position);
}

uint32_t CFI_set_stream_absolute_pos(CFI__struct_store_s* stream, uint32_t position) {
    Handle& h = find_stream(stream);
    h.position = std::min<uint64_t>(position, h.node->data.size());
    return static_cast<uint32_t>(h.position);
}

void CFI_set_stream_relative_pos(CFI__struct_store_s* stream, int offset) {
    Handle& h = find_stream(stream);
    long long to = static_cast<long long>(h.position) + offset;
    if (to < 0 || static_cast<uint64_t>(to) > h.node->data.size())
        fail(FM_bad_position, "the position is outside the stream");
    h.position = static_cast<uint64_t>(to);
}

void CFI_write_to_stream(CFI__struct_store_s* stream, uint32_t count, const void* buffer) {
    HOST__check_fault("CFI_write_to_stream");
    Handle& h = find_stream(stream);
    if (!h.writable) fail(FM_not_writable, "the stream is open for reading only");
    if (!buffer) fail(ERROR_bad_argument_code, "no buffer");
    if (h.position + count > UINT32_MAX) fail(FM_bad_position, "a stream holds at most 4 GiB");
    std::string& d = h.node->data;
    if (d.size() < h.position + count) d.resize(h.position + count);
    std::memcpy(&d[h.position], buffer, count);
    h.position += count;
    storage_registry().files[h.file].dirty = true;
}

void CFI_read_from_stream(CFI__struct_store_s* stream, uint32_t count, void* buffer) {
    HOST__check_fault("CFI_read_from_stream");
    Handle& h = find_stream(stream);
    if (!buffer) fail(ERROR_bad_argument_code, "no buffer");
    const std::string& d = h.node->data;
    if (h.position + count > d.size()) fail(FM_end_of_file, "fewer bytes are left in the stream");
    std::memcpy(buffer, d.data() + h.position, count);
    h.position += count;
}

void CFI_copy_storage_element(CFI__struct_store_s* source, const char* name, CFI__struct_store_s* target,
                              const char* new_name, bool replace) {
    HOST__check_fault("CFI_copy_storage_element");
    Handle& s = find_storage(source);
    Handle& t = find_storage(target);
    storage_check_name(name);
    storage_check_name(new_name);
    if (!t.writable) fail(FM_not_writable, "the target storage is open for reading only");
    auto it = s.node->children.find(name);
    if (it == s.node->children.end()) fail(FM_no_element, "no element of that name");
    // A storage copied into itself or below itself would never end.
    auto copy = it->second->Clone();
    auto& dest = t.node->children;
    auto there = dest.find(new_name);
    if (there != dest.end()) {
        if (!replace) fail(FM_element_exists, "an element of the new name exists");
        forget_handles_below(there->second.get());
        there->second = std::move(copy);
    } else {
        dest.emplace(new_name, std::move(copy));
    }
    storage_registry().files[t.file].dirty = true;
}

bool CFI_is_storage_file(const char* name) {
    HOST__check_fault("CFI_is_storage_file");
    if (!name) return false;
    try {
        storage_read_file(name);
        return true;
    } catch (const TRX::Error::Exception&) {
        return false;
    }
}

int CFI_convert_stream_to_fileid(CFI__struct_store_s* stream, int value) {
    HOST__check_fault("CFI_convert_stream_to_fileid");
    Handle& h = find_stream(stream);
    if (value < 1 || value > 3) fail(FM_unsupported, "value 1 read, 2 write, 3 both");
    if (value != 1 && !h.writable) fail(FM_not_writable, "the stream is open for reading only");
    if (h.lent_id >= 0) fail(FM_in_use, "the stream is lent already");
    auto channel = std::make_unique<StreamChannel>(key_of(stream));
    const FM_Channel* lent = channel.get();
    int id = FM_register_channel(std::move(channel), value, 0, "");
    if (id < 0) fail(-id, "too many open files");
    h.lent_id = id;
    h.lent = lent;
    return id;
}

void CFI_release_stream_fileid(CFI__struct_store_s* stream, int id) {
    HOST__check_fault("CFI_release_stream_fileid");
    Handle& h = find_stream(stream);
    if (h.lent_id < 0 || h.lent_id != id || FM_channel_of(id) != h.lent)
        fail(FM_bad_id, "the identifier is not this stream's");
    give_back_loan(h);
}

void CFI_ask_stream_stats(CFI__struct_store_s* handle, CFI_stg_stats_s* stats) {
    Handle& h = storage_find(handle);
    if (!stats) fail(ERROR_bad_argument_code, "no record");
    fill_stats(h, stats);
}

int CFI_ask_storage_contents(CFI__struct_store_s* storage, CFI_stg_stats_s** records) {
    HOST__check_fault("CFI_ask_storage_contents");
    Handle& h = find_storage(storage);
    if (!records) fail(ERROR_bad_argument_code, "no record pointer");
    *records = nullptr;
    auto& children = h.node->children;
    if (children.empty()) return 0;
    auto* out = static_cast<CFI_stg_stats_s*>(SM_alloc(children.size() * sizeof(CFI_stg_stats_s)));
    size_t i = 0;
    for (auto& [name, child] : children) {
        Handle view{kStream, h.file, child.get(), name, false};
        fill_stats(view, &out[i++]);
    }
    *records = out;
    return static_cast<int>(children.size());
}
