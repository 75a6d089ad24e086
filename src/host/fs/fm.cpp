// The file manager's table of open files and its transfers (fm.h).
#include "host/fs/fm.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/fspec.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

// A POSIX file with a read-ahead buffer, so that lines come in large reads;
// the logical position is the descriptor's less what is buffered unread.
class PosixChannel : public FM_Channel {
public:
    explicit PosixChannel(int fd) : fd_(fd) {}
    ~PosixChannel() override {
        if (fd_ >= 0) ::close(fd_);
    }
    long long Read(void* buffer, size_t bytes) override {
        char* out = static_cast<char*>(buffer);
        size_t done = 0;
        size_t buffered = std::min(bytes, end_ - next_);
        if (buffered) std::memcpy(out, buf_.data() + next_, buffered);
        next_ += buffered;
        done += buffered;
        while (done < bytes) {
            size_t want = bytes - done;
            if (bytes >= kBuffer && want >= kBuffer) {  // large reads go straight through
                ssize_t n = ::read(fd_, out + done, want);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return -1;
                if (n == 0) break;
                done += static_cast<size_t>(n);
                continue;
            }
            if (!Fill()) return -1;
            if (end_ == 0) break;
            size_t n = std::min(want, end_);
            std::memcpy(out + done, buf_.data(), n);
            next_ = n;
            done += n;
        }
        return static_cast<long long>(done);
    }
    long long Write(const void* buffer, size_t bytes) override {
        if (!DropBuffer()) return -1;
        const char* in = static_cast<const char*>(buffer);
        size_t done = 0;
        while (done < bytes) {
            ssize_t n = ::write(fd_, in + done, bytes - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return -1;
            done += static_cast<size_t>(n);
        }
        return static_cast<long long>(done);
    }
    long long Tell() override {
        off_t at = ::lseek(fd_, 0, SEEK_CUR);
        return at < 0 ? -1 : static_cast<long long>(at) - static_cast<long long>(end_ - next_);
    }
    bool Seek(long long position) override {
        if (position < 0) return false;
        next_ = end_ = 0;
        return ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) >= 0;
    }
    long long Size() override {
        struct stat st;
        return ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    }
    int Flush() override { return ::fsync(fd_) == 0 || errno == EINVAL ? 0 : FM_write_error; }
    int Close() override {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : FM_write_error;
    }

private:
    static constexpr size_t kBuffer = 65536;
    bool Fill() {
        buf_.resize(kBuffer);
        next_ = end_ = 0;
        for (;;) {
            ssize_t n = ::read(fd_, buf_.data(), kBuffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            end_ = static_cast<size_t>(n);
            return true;
        }
    }
    // Gives back what was read ahead, so the descriptor stands at the
    // logical position.
    bool DropBuffer() {
        if (next_ == end_) {
            next_ = end_ = 0;
            return true;
        }
        off_t back = -static_cast<off_t>(end_ - next_);
        next_ = end_ = 0;
        return ::lseek(fd_, back, SEEK_CUR) >= 0;
    }
    int fd_;
    std::vector<char> buf_;
    size_t next_ = 0, end_ = 0;
};

struct OpenFile {
    std::unique_ptr<FM_Channel> channel;
    int mode = 0;  // 1 read, 2 write, 3 both
    int type = 0;
    int record_length = 0;
    std::string path;
};

std::vector<OpenFile>& table() {
    static auto& t = *new std::vector<OpenFile>;
    return t;
}

constexpr int kDefaultHeaderMask = 1 | 4 | 32 | 64;
int header_mask = kDefaultHeaderMask;

OpenFile* file_of(int id) {
    auto& t = table();
    if (id < 0 || static_cast<size_t>(id) >= t.size() || !t[id].channel) return nullptr;
    return &t[id];
}

int fm_code_of_errno(int e) { return FM_code_of_errno(e, FM_read_error); }

// Opens `spec` with an access mode; 0 and the identifier, or a code.
int open_path(const char* spec, int type, int mode, bool must_be_new, int record_length, int* id) {
    HOST__check_fault("CFI_open_file");
    if (!id) return FM_bad_spec;
    *id = -1;
    FSPEC f;
    if (!spec || !FSPEC_set(&f, spec)) return FM_bad_spec;
    if (!FM_is_known_type(type)) return FM_bad_type;
    if (fm1821(&f, 0) != 0) {
        // A missing directory, or a name that cannot be a file's.
        FSPEC g;
        FSPEC_set(&g, spec);
        return fm1821(&g, 0) == -10 ? FM_no_directory : FM_bad_spec;
    }
    std::string path(f.text, static_cast<size_t>(f.count));
    int flags = O_CLOEXEC;
    switch (mode) {
        case 1: flags |= O_RDONLY; break;
        case 2: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case 3: flags |= O_RDWR | O_CREAT; break;
        default: return FM_bad_mode;
    }
    if (must_be_new) {
        if (mode == 1) return FM_unsupported;
        flags |= O_EXCL;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return FM_is_directory;
    if (FM_open_count() >= FM_max_files) return FM_too_many_files;
    // Regular files only: a FIFO or a device would block or never end.
    // The open itself does not wait (O_NONBLOCK, cleared once it is known
    // to be a file).
    int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
    if (fd < 0) return errno == ENXIO ? FM_bad_spec : fm_code_of_errno(errno);
    int status_flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status_flags < 0 ||
        ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return FM_bad_spec;
    }
    int r = FM_register_channel(std::make_unique<PosixChannel>(fd), mode, type, path);
    if (r < 0) return -r;
    table()[r].record_length = record_length;
    *id = r;
    return 0;
}

// The open file behind an identifier for a transfer; null with the status set.
OpenFile* transfer_file(const int* id, int* status, int need_mode) {
    OpenFile* f = id ? file_of(*id) : nullptr;
    if (!f) {
        *status = FM_status(FM_bad_id);
        return nullptr;
    }
    if (need_mode == 1 && f->mode == 2) {
        *status = FM_status(FM_not_readable);
        return nullptr;
    }
    if (need_mode == 2 && f->mode == 1) {
        *status = FM_status(FM_not_writable);
        return nullptr;
    }
    return f;
}

void read_block(const int* id, const int* count, void* buffer, size_t element, int* status) {
    HOST__check_fault("fm1100");
    int ignored = 0;
    if (!status) status = &ignored;
    *status = 0;
    OpenFile* f = transfer_file(id, status, 1);
    if (!f) return;
    if (!count || *count < 0 || *count > FM_block || (*count > 0 && !buffer)) {
        *status = FM_status(FM_unsupported);
        return;
    }
    size_t bytes = static_cast<size_t>(*count) * element;
    long long at = f->channel->Tell();
    long long n = f->channel->Read(buffer, bytes);
    if (n < 0) {
        *status = FM_status(FM_read_error);
    } else if (static_cast<size_t>(n) < bytes) {
        if (at >= 0) f->channel->Seek(at);
        *status = FM_status(FM_end_of_file);
    }
}

void write_block(const int* id, const int* count, const void* buffer, size_t element, int* status) {
    HOST__check_fault("fm1200");
    int ignored = 0;
    if (!status) status = &ignored;
    *status = 0;
    OpenFile* f = transfer_file(id, status, 2);
    if (!f) return;
    if (!count || *count < 0 || *count > FM_block || (*count > 0 && !buffer)) {
        *status = FM_status(FM_unsupported);
        return;
    }
    size_t bytes = static_cast<size_t>(*count) * element;
    if (f->channel->Write(buffer, bytes) != static_cast<long long>(bytes)) *status = FM_status(FM_write_error);
}

void skip(const int* id, const int* count, size_t element, int* status) {
    int ignored = 0;
    if (!status) status = &ignored;
    *status = 0;
    OpenFile* f = transfer_file(id, status, 0);
    if (!f) return;
    if (!count || *count < -FM_block || *count > FM_block) {
        *status = FM_status(FM_unsupported);
        return;
    }
    long long at = f->channel->Tell();
    long long to = at + static_cast<long long>(*count) * static_cast<long long>(element);
    if (at < 0 || to < 0 || to > f->channel->Size()) {
        *status = FM_status(FM_bad_position);
        return;
    }
    if (!f->channel->Seek(to)) *status = FM_status(FM_bad_position);
}

void fm_left_behind(std::vector<std::string>* out) {
    for (size_t i = 0; i < table().size(); ++i)
        if (table()[i].channel) out->push_back("file open: " + std::to_string(i) + " " + table()[i].path);
}

void fm_reset() {
    table().clear();
    header_mask = kDefaultHeaderMask;
}

const HOST_reset_registration fm_registration{{"file manager", HOST_RESET_service, fm_left_behind, fm_reset}};

}  // namespace

int FM_code_of_errno(int e, int otherwise) {
    switch (e) {
        case ENOENT: return FM_not_found;
        case EACCES:
        case EPERM:
        case EROFS: return FM_permission;
        case EEXIST:
        case ENOTEMPTY: return FM_exists;
        case EISDIR: return FM_is_directory;
        case ENOTDIR: return FM_no_directory;
        case ENAMETOOLONG:
        case EINVAL: return FM_bad_spec;
        case EMFILE:
        case ENFILE: return FM_too_many_files;
        default: return otherwise;
    }
}

int FM_register_channel(std::unique_ptr<FM_Channel> channel, int mode, int type, const std::string& path) {
    auto& t = table();
    size_t slot = 0;
    while (slot < t.size() && t[slot].channel) ++slot;
    if (slot >= static_cast<size_t>(FM_max_files)) return -FM_too_many_files;
    if (slot == t.size()) t.emplace_back();
    t[slot].channel = std::move(channel);
    t[slot].mode = mode;
    t[slot].type = type;
    t[slot].record_length = 0;
    t[slot].path = path;
    return static_cast<int>(slot);
}

FM_Channel* FM_channel_of(int id) {
    OpenFile* f = file_of(id);
    return f ? f->channel.get() : nullptr;
}

int FM_release_channel(int id) {
    OpenFile* f = file_of(id);
    if (!f) return FM_bad_id;
    // The channel goes; the medium behind it stays with its owner.
    *f = OpenFile{};
    return 0;
}

int FM_open_count() {
    int n = 0;
    for (auto& f : table()) n += f.channel ? 1 : 0;
    return n;
}

int CFI_open_file(const char* spec, int type, int value, int mode, int* id) {
    if (value != 0 && value != 1) {
        if (id) *id = -1;
        return FM_unsupported;
    }
    return open_path(spec, type, mode, value == 1, 0, id);
}

int CFI_open_record_file(const char* spec, int type, int mode, int record_length, int* id) {
    if (record_length < 1 || record_length > (1 << 20)) {
        if (id) *id = -1;
        return FM_unsupported;
    }
    return open_path(spec, type, mode, false, record_length, id);
}

void fm1100(const int* id, const int* count, char* buffer, int* status) { read_block(id, count, buffer, 1, status); }
void fm1101(const int* id, const int* count, int32_t* buffer, int* status) {
    read_block(id, count, buffer, sizeof(int32_t), status);
}
void fm1102(const int* id, const int* count, double* buffer, int* status) {
    read_block(id, count, buffer, sizeof(double), status);
}
void fm1103(const int* id, const int* count, char* buffer, int* status) { read_block(id, count, buffer, 1, status); }
void fm1200(const int* id, const int* count, const char* buffer, int* status) {
    write_block(id, count, buffer, 1, status);
}
void fm1201(const int* id, const int* count, const int32_t* buffer, int* status) {
    write_block(id, count, buffer, sizeof(int32_t), status);
}
void fm1202(const int* id, const int* count, const double* buffer, int* status) {
    write_block(id, count, buffer, sizeof(double), status);
}
void fm1203(const int* id, const int* count, const char* buffer, int* status) {
    write_block(id, count, buffer, 1, status);
}
void fm1300(const int* id, const int* count, int* status) { skip(id, count, 1, status); }
void fm1301(const int* id, const int* count, int* status) { skip(id, count, sizeof(int32_t), status); }
void fm1302(const int* id, const int* count, int* status) { skip(id, count, sizeof(double), status); }
void fm1303(const int* id, const int* count, int* status) { skip(id, count, 1, status); }

int CFI_read_line(int id, char** line) {
    HOST__check_fault("CFI_read_line");
    if (line) *line = nullptr;
    OpenFile* f = file_of(id);
    if (!f) return FM_bad_id;
    if (f->mode == 2) return FM_not_readable;
    if (!line) return FM_unsupported;
    std::string text;
    char c;
    long long n;
    bool any = false;
    while ((n = f->channel->Read(&c, 1)) == 1) {
        any = true;
        if (c == '\n') break;
        text.push_back(c);
    }
    if (n < 0) return FM_read_error;
    if (!any) return FM_end_of_file;
    *line = SM_string_copy(text.c_str());
    return 0;
}

int CFI_write_line(int id, const char* text) {
    HOST__check_fault("CFI_write_line");
    OpenFile* f = file_of(id);
    if (!f) return FM_bad_id;
    if (f->mode == 1) return FM_not_writable;
    std::string line = text ? text : "";
    line.push_back('\n');
    return f->channel->Write(line.data(), line.size()) == static_cast<long long>(line.size()) ? 0 : FM_write_error;
}

namespace {
// The byte position of a record's first integers, or -1 with the status set.
long long record_position(OpenFile* f, const int* record, const int* count, int* status) {
    if (f->record_length < 1 || !record || !count || *record < 1 || *count < 0 ||
        static_cast<long long>(*count) * 4 > f->record_length) {
        *status = FM_status(FM_unsupported);
        return -1;
    }
    return static_cast<long long>(*record - 1) * f->record_length;
}
}  // namespace

void fm1120(const int* id, const int* record, const int* count, int32_t* array, int* status) {
    HOST__check_fault("fm1120");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 1);
    if (!f) return;
    long long at = record_position(f, record, count, status);
    if (at < 0) return;
    if (*count > 0 && !array) {
        *status = FM_status(FM_unsupported);
        return;
    }
    if (at + f->record_length > f->channel->Size()) {
        *status = FM_status(FM_end_of_file);
        return;
    }
    size_t bytes = static_cast<size_t>(*count) * 4;
    if (!f->channel->Seek(at) || f->channel->Read(array, bytes) != static_cast<long long>(bytes))
        *status = FM_status(FM_read_error);
    f->channel->Seek(at + f->record_length);
}

void fm1221(const int* id, const int* record, const int* count, const int32_t* array, int* status) {
    HOST__check_fault("fm1221");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 2);
    if (!f) return;
    long long at = record_position(f, record, count, status);
    if (at < 0) return;
    if (*count > 0 && !array) {
        *status = FM_status(FM_unsupported);
        return;
    }
    // The whole record is written: the integers, then zeros.
    std::vector<char> bytes(static_cast<size_t>(f->record_length), 0);
    if (*count > 0) std::memcpy(bytes.data(), array, static_cast<size_t>(*count) * 4);
    if (!f->channel->Seek(at) ||
        f->channel->Write(bytes.data(), bytes.size()) != static_cast<long long>(bytes.size()))
        *status = FM_status(FM_write_error);
}

void fm1130(const int* id, int* count, char* buffer, int* status) {
    HOST__check_fault("fm1130");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 1);
    if (!f) return;
    if (!count || *count < 0 || (*count > 0 && !buffer)) {
        *status = FM_status(FM_unsupported);
        return;
    }
    int stored = 0;
    bool any = false;
    char c;
    long long n = 0;
    while (stored < *count && (n = f->channel->Read(&c, 1)) == 1) {
        any = true;
        if (c == '\n') break;
        buffer[stored++] = c;
    }
    if (n < 0) {
        *status = FM_status(FM_read_error);
        return;
    }
    if (!any && *count > 0) {
        *status = FM_status(FM_end_of_file);
        *count = 0;
        return;
    }
    *count = stored;
}

void fm1230(const int* id, const int* length, const char* text, int* status) {
    HOST__check_fault("fm1230");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 2);
    if (!f) return;
    std::string line;
    if (text) {
        size_t n = !length || *length < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(*length));
        line.assign(text, n);
    }
    line.push_back('\n');
    if (f->channel->Write(line.data(), line.size()) != static_cast<long long>(line.size()))
        *status = FM_status(FM_write_error);
}

void fm1211(const int* id, int* status) {
    HOST__check_fault("fm1211");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 0);
    if (!f) return;
    if (int rc = f->channel->Flush()) *status = FM_status(rc);
}

void fm1310a(const int* id, uint32_t* position, int* status) {
    HOST__check_fault("fm1310a");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 0);
    if (!f) return;
    long long at = f->channel->Tell();
    if (at < 0 || at > static_cast<long long>(UINT32_MAX)) {
        *status = FM_status(FM_bad_position);
        return;
    }
    *position = static_cast<uint32_t>(at);
}

void fm1311a(const int* id, const uint32_t* position, int* status) {
    HOST__check_fault("fm1311a");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 0);
    if (!f) return;
    if (!position || static_cast<long long>(*position) > f->channel->Size() || !f->channel->Seek(*position))
        *status = FM_status(FM_bad_position);
}

void fm1320(const int* id, int* status) {
    HOST__check_fault("fm1320");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 0);
    if (!f) return;
    if (!f->channel->Seek(0)) *status = FM_status(FM_bad_position);
}

void fm1400(const int* id, const int* disposition, int* status) {
    HOST__check_fault("fm1400");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 0);
    if (!f) return;
    if (!disposition || (*disposition != 0 && *disposition != 1)) {
        *status = FM_status(FM_unsupported);
        return;
    }
    for (auto& [sub, channel] : f->channel->Dependents()) {
        if (FM_channel_of(sub) != channel) continue;  // closed already
        int keep = 0, ignored = 0;
        fm1400(&sub, &keep, &ignored);
    }
    int rc = f->channel->Close();
    std::string path = f->path;
    *f = OpenFile{};
    if (*disposition == 1 && !path.empty() && ::unlink(path.c_str()) != 0 && rc == 0) rc = fm_code_of_errno(errno);
    if (rc) *status = FM_status(rc);
}

void fm1440(const int* id, const int* item, int* value, int* status) {
    HOST__check_fault("fm1440");
    *status = 0;
    OpenFile* f = transfer_file(id, status, 0);
    if (!f) return;
    if (!item || !value) {
        *status = FM_status(FM_unsupported);
        return;
    }
    long long v = 0;
    switch (*item) {
        case 1: v = f->channel->Size(); break;
        case 2: v = f->mode; break;
        case 5: v = f->record_length; break;
        case 6: v = f->channel->Tell() >= f->channel->Size() ? 1 : 0; break;
        case 7: v = f->channel->Tell(); break;
        case 8: v = f->type; break;
        case 9: v = f->record_length > 0 ? f->channel->Size() / f->record_length : 0; break;
        default: *status = FM_status(FM_unsupported); return;
    }
    if (v < 0 || v > INT_MAX) {
        *status = FM_status(FM_bad_position);
        return;
    }
    *value = static_cast<int>(v);
}

void fm1920(const int* item, void* value, int* status) {
    HOST__check_fault("fm1920");
    *status = 0;
    if (!item || !value) {
        *status = FM_status(FM_unsupported);
        return;
    }
    switch (*item) {
        case 12: {
            // The empty name and -17 when the folder's name does not fit,
            // the file code when it cannot be named at all.
            FSPEC here;
            FSPEC_set(&here, "");
            char resolved[PATH_MAX];
            if (!::realpath(".", resolved))
                *status = FM_status(FM_code_of_errno(errno, FM_no_directory));
            else if (!FSPEC_set(&here, resolved))
                *status = FM_status(FM_too_long);
            *static_cast<FSPEC*>(value) = here;
            return;
        }
        case 14: *static_cast<int*>(value) = header_mask; return;
        case 21: *static_cast<int*>(value) = FM_max_files; return;
        default: *status = FM_status(FM_unsupported);
    }
}

void FM_set_header_mask(int mask) { header_mask = mask; }

// --- The earliest level's names --------------------------------------------------------

void fm1500_(const FSPEC* spec, const int* type, int* status) {
    HOST__check_fault("fm1500_");
    if (!spec || !type || spec->count < 0 || spec->count >= FSPEC_max_chars) {
        *status = FM_status(FM_bad_spec);
        return;
    }
    if (!FM_is_known_type(*type)) {
        *status = FM_status(FM_bad_type);
        return;
    }
    const std::string path(spec->text, static_cast<size_t>(spec->count));
    struct stat st;
    if (path.empty() || path.find('\0') != std::string::npos) *status = FM_status(FM_bad_spec);
    else if (::stat(path.c_str(), &st) != 0) *status = errno == ENOENT ? 1 : FM_status(fm_code_of_errno(errno));
    else if (S_ISDIR(st.st_mode)) *status = FM_status(FM_is_directory);
    else if (!S_ISREG(st.st_mode)) *status = FM_status(FM_bad_spec);
    else *status = 0;
}

void fm1020_(const FSPEC* spec, const int* mode, const int* type, int* unit) {
    if (!spec || !mode || !type || spec->count < 0 || spec->count >= FSPEC_max_chars) {
        *unit = FM_status(FM_bad_spec);
        return;
    }
    const std::string path(spec->text, static_cast<size_t>(spec->count));
    int id = -1;
    const int rc = open_path(path.c_str(), *type, *mode, false, FM_legacy_record, &id);
    *unit = rc != 0 ? FM_status(rc) : id;
}

void fm1120_(const int* unit, const int* record, int* length, void* buffer, int* status) {
    HOST__check_fault("fm1120_");
    *status = 0;
    OpenFile* f = transfer_file(unit, status, 1);
    if (!f) return;
    if (!record || !length || *record < 0 || *length < 1 || !buffer) {
        *status = FM_status(FM_unsupported);
        return;
    }
    const long long at = static_cast<long long>(*record) * FM_legacy_record;
    const long long size = f->channel->Size();
    if (at >= size) {
        *status = FM_end_of_records;
        return;
    }
    const size_t want = static_cast<size_t>(std::min<long long>({size - at, FM_legacy_record, *length}));
    if (!f->channel->Seek(at) || f->channel->Read(buffer, want) != static_cast<long long>(want)) {
        *status = FM_status(FM_read_error);
        return;
    }
    *length = static_cast<int>(want);
}

void fm1400_(const int* unit, const int* disposition, int* status) { fm1400(unit, disposition, status); }
