// Directory walks, file headers and the selection listing (walk.h).
#include "host/fs/walk.h"

#include <dirent.h>
#include <errno.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/fs/fspec.h"
#include "host/listing/listing.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"

FMGCOM_s fmgcom;

namespace {

const HOST_reset_registration walk_registration{{"file manager block", HOST_RESET_service, nullptr, [] { fmgcom = {}; }}};

bool matches(const std::string& name, const std::string& pattern) {
    return pattern.empty() || ::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
}

bool is_dir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entries of a directory that a walk gives, in name order.
std::vector<std::string> walk_entries_of(const std::string& dir, const std::string& pattern, int type, bool hidden,
                                    int* code) {
    std::vector<std::string> out;
    *code = 0;
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        *code = errno == ENOENT || errno == ENOTDIR ? FM_no_directory : FM_permission;
        return out;
    }
    while (struct dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!hidden && name[0] == '.') continue;
        bool directory = e->d_type == DT_DIR || (e->d_type == DT_UNKNOWN && is_dir(dir + "/" + name));
        if (!directory) {
            if (!matches(name, pattern)) continue;
            if (type != 0 && CFI_get_file_type(name.c_str()) != type) continue;
        }
        out.push_back(std::move(name));
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

class DirChannel : public FM_Channel {
public:
    DirChannel(std::string path, std::string pattern, int type, std::vector<std::string> entries)
        : path_(std::move(path)), pattern_(std::move(pattern)), type_(type), entries_(std::move(entries)) {}
    long long Read(void*, size_t) override { return -1; }
    long long Write(const void*, size_t) override { return -1; }
    long long Tell() override { return next_; }
    bool Seek(long long position) override {
        if (position < 0 || position > static_cast<long long>(entries_.size())) return false;
        next_ = static_cast<size_t>(position);
        return true;
    }
    long long Size() override { return static_cast<long long>(entries_.size()); }
    std::vector<std::pair<int, const FM_Channel*>> Dependents() const override { return subs_; }

    const std::string& path() const { return path_; }
    const std::string& pattern() const { return pattern_; }
    int type() const { return type_; }
    // The next entry's name, or null at the end.
    const std::string* Next() {
        if (next_ >= entries_.size()) {
            current_.clear();
            return nullptr;
        }
        current_ = entries_[next_++];
        return &current_;
    }
    const std::string& current() const { return current_; }
    void AddSub(int id, const FM_Channel* c) { subs_.emplace_back(id, c); }

private:
    std::string path_, pattern_;
    int type_;
    std::vector<std::string> entries_;
    size_t next_ = 0;
    std::string current_;
    std::vector<std::pair<int, const FM_Channel*>> subs_;
};

DirChannel* dir_of(int id) { return dynamic_cast<DirChannel*>(FM_channel_of(id)); }

void set_counted(int32_t* count, char* text, size_t capacity, const std::string& value) {
    size_t n = std::min(value.size(), capacity);
    std::memcpy(text, value.data(), n);
    *count = static_cast<int32_t>(n);
}

// The file's own facts into a header; false when it cannot be looked at.
bool fill_facts(const std::string& path, CFI_header_s* h) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    CFI_free_file_header(h);
    std::string simple = path.substr(path.rfind('/') + 1);
    h->h_nam = SM_string_copy(simple.c_str());
    h->value_a = CFI_get_file_type(simple.c_str());
    h->value_b = st.st_size > INT_MAX ? INT_MAX : static_cast<int32_t>(st.st_size);
    h->value_c = S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? 1 : 2;
    FM_date_time_of(st.st_mtim.tv_sec, h->date_times[0]);
    FM_date_time_of(st.st_atim.tv_sec, h->date_times[1]);
    FM_date_time_of(st.st_ctim.tv_sec, h->date_times[2]);
    h->item4 = 0;
    h->owner.count = 0;
    h->second.count = 0;
    h->text32.count = 0;
    h->text64.count = 0;
    return true;
}

std::string full_of(const char* spec) {
    FSPEC f;
    if (!spec || !FSPEC_set(&f, spec) || fm1821(&f, 0) != 0) return std::string();
    return std::string(f.text, static_cast<size_t>(f.count));
}


}  // namespace

int CFI_open_directory(const char* spec, int type, const char* pattern, int* id) {
    HOST__check_fault("CFI_open_directory");
    *id = -1;
    if (int rc = CFI_validate_directory_specification(spec, 0)) return rc;
    if (type < 0 || type > 128) return FM_bad_type;
    std::string path = full_of(spec);
    if (path.empty()) return FM_bad_spec;
    std::string pat = pattern && *pattern ? pattern : "";
    int code = 0;
    auto entries = walk_entries_of(path, pat, type, false, &code);
    if (code) return code;
    int r = FM_register_channel(std::make_unique<DirChannel>(path, pat, type, std::move(entries)), 1, type, path);
    if (r < 0) return -r;
    *id = r;
    return 0;
}

int CFI_read_next_directory_entry(int id, CFI_part_header_reader_t reader, CFI_header_s* header) {
    HOST__check_fault("CFI_read_next_directory_entry");
    DirChannel* d = dir_of(id);
    if (!d) return FM_not_open;
    for (;;) {
        const std::string* name = d->Next();
        if (!name) return FM_no_more_entries;
        std::string path = d->path() + (d->path() == "/" ? "" : "/") + *name;
        if (!fill_facts(path, header)) continue;  // gone since the directory was read
        if (reader && header->value_c == 0 && CFI_is_part_file_type(header->value_a)) {
            int mask = 0, status = 0;
            const int item = 14;
            fm1920(&item, &mask, &status);
            return reader(path.c_str(), mask, header);
        }
        return 0;
    }
}

void fm1061(const int* directory, const CFI_header_s* header, int* id) {
    HOST__check_fault("fm1061");
    DirChannel* d = directory ? dir_of(*directory) : nullptr;
    if (!d) {
        *id = FM_status(FM_not_open);
        return;
    }
    if (d->current().empty() || (header && header->value_c != 1)) {
        *id = FM_status(FM_no_directory);
        return;
    }
    std::string path = d->path() + (d->path() == "/" ? "" : "/") + d->current();
    int code = 0;
    auto entries = walk_entries_of(path, d->pattern(), d->type(), false, &code);
    if (code) {
        *id = FM_status(code);
        return;
    }
    auto channel = std::make_unique<DirChannel>(path, d->pattern(), d->type(), std::move(entries));
    const FM_Channel* c = channel.get();
    int r = FM_register_channel(std::move(channel), 1, d->type(), path);
    if (r < 0) {
        *id = FM_status(-r);
        return;
    }
    d->AddSub(r, c);
    *id = r;
}

void fm1161(const int* directory, const CFI_header_s*, FSPEC* spec, int* status) {
    HOST__check_fault("fm1161");
    *status = 0;
    FSPEC_set(spec, "");
    DirChannel* d = directory ? dir_of(*directory) : nullptr;
    if (!d || d->current().empty()) {
        *status = FM_status(FM_not_open);
        return;
    }
    std::string path = d->path() + (d->path() == "/" ? "" : "/") + d->current();
    if (!FSPEC_set(spec, path.c_str())) *status = FM_status(FM_too_long);
}

int CFI_get_file_header(const char* spec, int type, int items, CFI_header_s* header) {
    HOST__check_fault("CFI_get_file_header");
    (void)type;
    (void)items;
    std::string path = full_of(spec);
    if (path.empty()) return FM_bad_spec;
    if (!fill_facts(path, header)) return FM_not_found;
    return 0;
}

void CFI_free_file_header(CFI_header_s* header) {
    if (!header) return;
    SM_free(header->h_nam);
    header->h_nam = nullptr;
}

int CFI_set_file_header(const char* spec, int type, int item, const CFI_header_s* header) {
    HOST__check_fault("CFI_set_file_header");
    if (type == 0) type = CFI_get_file_type(spec);
    if (item != CFI_HEADER_owner || !FM_holds_part_type(type)) return FM_unsupported;
    return PFEDIT_set_part_file_header(spec, item, header);
}

int PFEDIT_get_part_file_header(const char* spec, int items, CFI_header_s* header) {
    HOST__check_fault("PFEDIT_get_part_file_header");
    std::string path = full_of(spec);
    if (path.empty()) return FM_bad_spec;
    if (!fill_facts(path, header)) return FM_not_found;
    PART_STORE::Header h;
    if (PART_STORE::ReadHeader(path, &h) != 0) return FM_not_part_file;
    auto get = [&](const char* key) {
        auto it = h.find(key);
        return it == h.end() ? std::string() : it->second;
    };
    if (items & CFI_HEADER_owner) set_counted(&header->owner.count, header->owner.text, 15, get("owner"));
    if (items & CFI_HEADER_item4) header->item4 = std::atoi(get("item4").c_str());
    if (items & CFI_HEADER_text32) set_counted(&header->text32.count, header->text32.text, 132, get("text32"));
    if (items & CFI_HEADER_text64) set_counted(&header->text64.count, header->text64.text, 128, get("text64"));
    return 0;
}

int PFEDIT_set_part_file_header(const char* spec, int item, const CFI_header_s* header) {
    HOST__check_fault("PFEDIT_set_part_file_header");
    std::string path = full_of(spec);
    if (path.empty()) return FM_bad_spec;
    if (!header) return ERROR_bad_argument_code;
    PART_STORE::Header h;
    auto text = [](int32_t count, const char* t, int capacity) {
        return std::string(t, static_cast<size_t>(std::clamp<int32_t>(count, 0, capacity)));
    };
    switch (item) {
        case CFI_HEADER_owner: h["owner"] = text(header->owner.count, header->owner.text, 15); break;
        case CFI_HEADER_item4: h["item4"] = std::to_string(header->item4); break;
        case CFI_HEADER_text32: h["text32"] = text(header->text32.count, header->text32.text, 132); break;
        case CFI_HEADER_text64: h["text64"] = text(header->text64.count, header->text64.text, 128); break;
        default: return FM_unsupported;
    }
    // A loaded part of the file knows it as this write leaves it, so that
    // its next save does not take the change for another program's.
    tag_t loaded = PART_ask_part_of_filename(path.c_str());
    bool known = loaded != 0 && !PART_file_changed_on_disk(loaded);
    int rc = PART_STORE::WriteHeader(path, h);
    if (rc == 0 && known) PART__stamp_file(PART__part_of_tag(loaded));
    if (rc == 0) return 0;
    if (rc == -1) return FM_not_found;
    if (rc == -2) return FM_permission;
    return FM_not_part_file;
}

int PART_get_file_release_string(const char* spec, char** release) {
    HOST__check_fault("PART_get_file_release_string");
    *release = nullptr;
    std::string path = full_of(spec);
    if (path.empty()) return FM_bad_spec;
    PART_STORE::Header h;
    int rc = PART_STORE::ReadHeader(path, &h);
    if (rc == -1) return FM_not_found;
    if (rc == -2) return FM_permission;
    if (rc != 0) return FM_not_part_file;
    auto it = h.find("release");
    if (it == h.end()) return FM_no_release;
    *release = SM_string_copy(it->second.c_str());
    return 0;
}

void mbtst(uint8_t* set, int bit) {
    if (set && bit >= 0) set[bit / 8] = static_cast<uint8_t>(set[bit / 8] | (1u << (bit % 8)));
}

bool mbtts(const uint8_t* set, int bit) { return set && bit >= 0 && (set[bit / 8] >> (bit % 8)) & 1u; }

namespace {

struct Listing {
    int count = 0;
};

std::string block_text(int32_t length, const char* text, size_t capacity) {
    return std::string(text, static_cast<size_t>(std::clamp<int32_t>(length, 0, static_cast<int32_t>(capacity))));
}

bool selected(const std::string& path, const std::string& name, const struct stat& st) {
    const FMGCOM_s& b = fmgcom;
    if (mbtts(b.selection, 11) && !matches(name, block_text(b.first_length, b.first_text, 256))) return false;
    if (mbtts(b.selection, 2) && st.st_size < b.number) return false;
    if (mbtts(b.selection, 0)) {
        char* owner = CFI_ask_owner_name(path.c_str());
        bool same = owner && block_text(b.second_length, b.second_text, 16) == owner;
        SM_free(owner);
        if (!same) return false;
    }
    int type = CFI_get_file_type(name.c_str());
    if (mbtts(b.selection, 1)) {
        char code[4];
        fm1870(&type, code);
        std::string want = block_text(b.third_length, b.third_text, 16);
        if (want.size() > 4 || std::string(code, want.size()) != want) return false;
    }
    if (mbtts(b.selection, 14) && (type > 127 || !mbtts(b.code_set, type))) return false;
    if (mbtts(b.selection, 4)) {
        time_t t = mbtts(b.selection, 15) ? st.st_mtim.tv_sec : st.st_ctim.tv_sec;
        int32_t dt[2];
        FM_date_time_of(t, dt);
        switch (b.date_mode) {
            case 1: if (dt[0] != b.date_time[0]) return false; break;
            case 2: if (dt[0] < b.date_time[0]) return false; break;
            default: if (dt[0] >= b.date_time[0]) return false; break;
        }
    }
    return true;
}

void list_dir(const std::string& dir, Listing* out, int depth) {
    int code = 0;
    bool hidden = (fmgcom.option_mask >> 2) & 1;
    auto entries = walk_entries_of(dir, "", 0, hidden, &code);
    for (const std::string& name : entries) {
        std::string path = dir + (dir == "/" ? "" : "/") + name;
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // A link to a folder is not followed: a link to "." or to a
            // folder above would list the same files again, or for ever.
            struct stat own;
            bool link = ::lstat(path.c_str(), &own) != 0 || S_ISLNK(own.st_mode);
            if (!link && ((fmgcom.option_mask >> 1) & 1) && depth < 64) list_dir(path, out, depth + 1);
            continue;
        }
        if (!selected(path, name, st)) continue;
        ++out->count;
        int32_t dt[2];
        FM_date_time_of(st.st_mtim.tv_sec, dt);
        char *date = nullptr, *time = nullptr;
        if (fmgcom.mode == 3 || fmgcom.mode == 4) CLOCK_qv_comp_to_string(dt, 1, &date, &time);
        switch (fmgcom.mode) {
            case 2: listUIprintf("%s %lld\n", path.c_str(), static_cast<long long>(st.st_size)); break;
            case 3: listUIprintf("%s %s %s\n", path.c_str(), date, time); break;
            case 4: {
                char* owner = CFI_ask_owner_name(path.c_str());
                listUIprintf("%s %lld %s %s %s\n", path.c_str(), static_cast<long long>(st.st_size), date, time,
                             owner ? owner : "<UNKNOWN>");
                SM_free(owner);
                break;
            }
            case 5: break;
            default: listUIprintf("%s\n", path.c_str()); break;
        }
        SM_free(date);
        SM_free(time);
    }
}

}  // namespace

void l1110a(const FSPEC* directory, int* status) {
    HOST__check_fault("l1110a");
    *status = 0;
    std::string dir(directory->text, static_cast<size_t>(std::clamp<int32_t>(directory->count, 0, FSPEC_max_length)));
    std::string full = full_of(dir.c_str());
    if (full.empty() || !is_dir(full)) {
        *status = FM_status(FM_no_directory);
        return;
    }
    Listing out;
    list_dir(full, &out, 0);
    listUIprintf("%d files\n", out.count);
}
