// The kernel bridge of the kernel-interface layer (bridge.h).
#include "host/ki/bridge.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/kernel/gather.h"
#include "host/kernel/session.h"
#include "host/kernel/storage.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_exchange.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

namespace {

// --- Partitions ------------------------------------------------------------------

// A part's partitions as stored with it (the part object's extra): how many
// it has and which is current, both counted from 1.  A part without the
// extra has one, current.
constexpr const char* kPartitionsKey = "kernel_partitions";
struct PartPartitions {
    int32_t count = 1;
    int32_t current = 1;
};

PartPartitions read_partitions(tag_t part) {
    PartPartitions p;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    const std::string* bytes = o ? o->Extra(kPartitionsKey) : nullptr;
    if (bytes && bytes->size() == sizeof p) {
        std::memcpy(&p, bytes->data(), sizeof p);
        if (p.count < 1 || p.current < 1 || p.current > p.count) p = PartPartitions();
    }
    return p;
}

void write_partitions(tag_t part, const PartPartitions& p) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    OM_note_modify(o);
    o->SetExtra(kPartitionsKey, std::string(reinterpret_cast<const char*>(&p), sizeof p));
}

// The session's numbers of the partitions: (part, its partition) both ways.
struct Numbers {
    std::map<std::pair<tag_t, int>, int> of;
    std::map<int, std::pair<tag_t, int>> named;
};
Numbers& numbers() {
    static auto& n = *new Numbers;
    return n;
}

int number_of(tag_t part, int index) {
    auto [it, made] = numbers().of.emplace(std::make_pair(part, index), 0);
    if (made) {
        it->second = KI_reserve_handle();
        numbers().named[it->second] = {part, index};
    }
    return it->second;
}

// The part and index of a partition's number whose part is loaded.
bool partition_of_number(int number, tag_t* part, int* index) {
    auto it = numbers().named.find(number);
    if (it == numbers().named.end() || !TAG_ask_pointer_of_tag(it->second.first)) return false;
    if (it->second.second > read_partitions(it->second.first).count) return false;  // undone
    *part = it->second.first;
    *index = it->second.second;
    return true;
}

// --- The journal -------------------------------------------------------------------

struct Journal {
    int fd = -1;
    std::string name;
};
Journal& journal() {
    static auto& j = *new Journal;
    return j;
}

// Control characters and backslashes as \xNN: a line stays one line.
std::string escaped(const char* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void journal_close() {
    KN::set_journal_sink(nullptr);
    if (journal().fd >= 0) ::close(journal().fd);
    journal() = Journal();
}

// Appends a line; false when the file took less than all of it.
bool journal_write(const std::string& line) {
    const int fd = journal().fd;
    if (fd < 0) return false;
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A line the file refused ends the journal (it is never silently
// incomplete): the operation goes on, the journal is off and says why.
void journal_sink(const char* what, uint64_t made, bool failed) {
    if (journal().fd < 0) return;  // an operation begun before the journal went off
    std::string line = escaped(what, std::strlen(what));
    line += failed ? " failed\n" : " made " + std::to_string(made) + "\n";
    if (journal_write(line)) return;
    ERROR_note("ki", __LINE__, "the kernel journal %s could not be written: switched off\n", journal().name.c_str());
    KI_seintp(KI_journal_option, 0, 0.0);
}

void bridge_reset() {
    journal_close();
    numbers() = Numbers();
}
const HOST_reset_registration bridge_registration{{"kernel bridge", HOST_RESET_service, nullptr, bridge_reset}};

// --- Objects -----------------------------------------------------------------------

// The object itself, or an occurrence's prototype.
tag_t prototype_of(tag_t object) { return OCC_is_entity_occurrence(object) ? OCC_ask_prototype_of_occ(object) : object; }

// The kernel body of an object to export: a body with geometry.
bool export_shape(tag_t object, KN::Body* shape) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(prototype_of(object)));
    if (!b || b->shape.IsNull()) return false;
    *shape = b->shape;
    return true;
}

int write_bodies(const std::vector<KN::Body>& bodies, const char* name) {
    if (bodies.empty()) return KI_ERR_empty_list;
    if (!name || !*name || std::strlen(name) > static_cast<size_t>(KI_file_name_max)) return FM_bad_spec;
    const KN::Body whole = bodies.size() == 1 ? bodies.front() : KN::gathered(bodies).body;
    return FS_replace_file(name, KN::transmit_text(whole));
}

}  // namespace

// --- Objects and kernel tags ----------------------------------------------------

int PX_ask_kernel_tag_of_object(tag_t object, int* kernel_tag) {
    *kernel_tag = 0;
    if (!object || !TAG_ask_pointer_of_tag(object) || RM_ask_entity_type(object) != FEAT_solid_type)
        return KI_ERR_not_body_face_edge;
    const int k = TOPO_ask_kernel_tag(prototype_of(object));
    if (!k) return KI_ERR_not_body_face_edge;
    *kernel_tag = k;
    return 0;
}

void zirira(const int* kernel_tag, tag_t* object) {
    if (!object) return;
    *object = 0;
    if (!kernel_tag || *kernel_tag <= 0 || *kernel_tag >= KI_first_handle) return;
    *object = TOPO_ask_object_of_kernel_tag(*kernel_tag);
}

void es7008(const int* kernel_tag, tag_t* object, int* failure) {
    int code = KI_ERR_unknown_tag;
    tag_t made = 0;
    const int kind = kernel_tag ? KI_ask_held_kind(*kernel_tag) : KI_held_none;
    const tag_t part = CONTEXT_ask_work_part();
    if (part && kind == KI_held_body) {
        made = ES_create_solid_body(part, KI_ask_body(*kernel_tag));
        KI_delent(*kernel_tag);
        code = 0;
    } else if (part && kind == KI_held_curve) {
        made = CURVE_create_of_geometry(KI_ask_curve(*kernel_tag));
        KI_delent(*kernel_tag);
        code = 0;
    }
    if (object) *object = made;
    if (failure) *failure = code;
}

void pxcutc(const tag_t* curve, int* kernel_curve, int* failure) {
    if (kernel_curve) *kernel_curve = 0;
    int code = KI_ERR_not_body_face_edge;
    if (curve && kernel_curve && CURVE_has_kernel_curve(*curve)) {
        try {
            const KN::Curve c = CURVE_ask_kernel_curve(*curve);
            const KN::Range r = KN::ask_range(c);
            *kernel_curve = KI_hold_curve(KN::trimmed(c, r.start, r.end));
            code = 0;
        } catch (const TRX::Error::Exception& e) {
            code = e.askCode();
        }
    }
    if (failure) *failure = code;
}

// --- Transmit files -------------------------------------------------------------

void pxexpo(const int* list, const int* count, const char* name, const int* option, int* failure) {
    (void)option;
    int code = 0;
    try {
        std::vector<KN::Body> bodies;
        const int n = list && count ? *count : 0;
        for (int i = 1; i <= n && code == 0; ++i) {
            int object = 0;
            KI_gtinli(*list, i, 1, &object);
            KN::Body shape;
            if (!export_shape(static_cast<tag_t>(object), &shape)) code = KI_ERR_not_body_face_edge;
            bodies.push_back(shape);
        }
        if (code == 0) code = write_bodies(bodies, name);
    } catch (const TRX::Error::Exception& e) {
        code = e.askCode();
    }
    if (failure) *failure = code;
}

void pximpo(const char* name, int* list, int* failure) {
    int code = 0;
    if (list) *list = 0;
    int count = 0;
    tag_t* bodies = nullptr;
    try {
        if (!list) ERROR_raise("ki", __LINE__, KI_ERR_failure, "no list address");
        if (name && std::strlen(name) > static_cast<size_t>(KI_file_name_max))
            ERROR_raise("ki", __LINE__, PART_ERR_bad_name, "a transmit file name too long");
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) ERROR_raise("ki", __LINE__, PART_ERR_bad_name, "no work part");
        PX_import(part, name, false, false, &count, &bodies);
        KI_entity_guard held(KI_crlist(KI_list_integers));
        for (int i = 0; i < count; ++i) KI_ptinli(held.get(), 0, 1, reinterpret_cast<const int*>(&bodies[i]));
        *list = held.release();
    } catch (const TRX::Error::Exception& e) {
        code = e.askCode();
    }
    SM_free(bodies);
    if (failure) *failure = code;
}

int PX_export_filtered(const std::vector<tag_t>& objects, const char* name, const KI_export_filter& filter,
                       std::vector<KI_unexported>* skipped) {
    std::vector<KN::Body> bodies;
    for (tag_t o : objects) {
        KN::Body shape;
        if (!export_shape(o, &shape)) {
            skipped->push_back({o, KI_unexported_not_body});
            continue;
        }
        bool write = true;
        if (filter) {
            try {
                write = filter(o);
            } catch (...) {
                skipped->push_back({o, KI_unexported_filter_failed});
                continue;
            }
        }
        if (!write) {
            skipped->push_back({o, KI_unexported_refused});
            continue;
        }
        bodies.push_back(shape);
    }
    return write_bodies(bodies, name);
}

// --- Partitions -----------------------------------------------------------------

int KI__current_partition() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || !TAG_ask_pointer_of_tag(part)) return 0;
    return number_of(part, read_partitions(part).current);
}

bool KI__is_partition(int number) { return numbers().named.count(number) > 0; }

void UNDO_BK_cre_partition(int* partition) {
    if (partition) *partition = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || !TAG_ask_pointer_of_tag(part)) return;
    PartPartitions p = read_partitions(part);
    ++p.count;
    write_partitions(part, p);
    if (partition) *partition = number_of(part, p.count);
}

void undo_bk_ftn_cre_partition() {}

void UNDO_BK_ask_current_partition(int* partition) {
    if (partition) *partition = KI__current_partition();
}

int UNDO_BK_set_current_partition(int partition) {
    tag_t part = 0;
    int index = 0;
    if (!partition_of_number(partition, &part, &index) || part != CONTEXT_ask_work_part()) return KI_ERR_unknown_tag;
    PartPartitions p = read_partitions(part);
    if (p.current == index) return 0;
    p.current = index;
    write_partitions(part, p);
    return 0;
}

int BRN_ENTITY_ask_partition(int kernel_tag, int* partition) {
    *partition = 0;
    if (kernel_tag >= KI_first_handle) {
        if (KI_ask_held_kind(kernel_tag) == KI_held_none) return KI_ERR_unknown_tag;
        *partition = KI_ask_held_partition(kernel_tag);
        return 0;
    }
    tag_t object = 0;
    zirira(&kernel_tag, &object);
    if (!object) return KI_ERR_unknown_tag;
    const tag_t body = RM_ask_entity_type(object) == FEAT_solid_type && TOPO_ask_body_of(object)
                           ? TOPO_ask_body_of(object)
                           : object;
    const TRX::OM::Object* b = TAG_ask_pointer_of_tag(body);
    if (!b) return KI_ERR_unknown_tag;
    *partition = number_of(b->OwningPart(), 1);
    return 0;
}

// --- The session ----------------------------------------------------------------

int BRN_SESSION_ask_tag_highest(int* highest) {
    const int layer = KI_ask_highest_handle();
    *highest = layer ? layer : TOPO_ask_highest_kernel_tag();
    return 0;
}

int BRN_SESSION_ask_tags_remaining(int* remaining) {
    int highest = 0;
    BRN_SESSION_ask_tag_highest(&highest);
    *remaining = INT_MAX - highest;
    return 0;
}

int BRN_SESSION_ask_kernel_version(int* version) {
    *version = KN::ask_engine_version();
    return 0;
}

// --- The journal ----------------------------------------------------------------

void KI__switch_journal(bool on) {
    if (!on) {
        journal_close();
        return;
    }
    if (journal().fd >= 0) return;
    const char* setting = ENV_translate_variable("ZYHOST_KERNEL_JOURNAL");
    if (!setting || setting[0] != '/' || std::strlen(setting) > static_cast<size_t>(KI_journal_name_max))
        ERROR_raise("ki", __LINE__, KI_ERR_journal_file, "no usable kernel journal file named");
    // Only part saves write files of a part's types.
    if (FS_names_part_file(setting))
        ERROR_raise("ki", __LINE__, KI_ERR_journal_file, "the kernel journal %s names a part file", setting);
    // Non-blocking so that a FIFO cannot hold the open; refused below.
    const int fd = ::open(setting, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) ERROR_raise("ki", __LINE__, KI_ERR_journal_file, "the kernel journal %s cannot be opened", setting);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        ERROR_raise("ki", __LINE__, KI_ERR_journal_file, "the kernel journal %s is not a regular file", setting);
    }
    // A journal is text: a database (a part file of any name) is no journal.
    if (st.st_size > 0) {
        char head[16] = {};
        const int rd = ::open(setting, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat same;
        const bool database = rd >= 0 && ::fstat(rd, &same) == 0 && same.st_ino == st.st_ino &&
                              same.st_dev == st.st_dev && ::pread(rd, head, sizeof head, 0) == ssize_t(sizeof head) &&
                              std::memcmp(head, "SQLite format 3", sizeof head) == 0;
        if (rd >= 0) ::close(rd);
        if (database) {
            ::close(fd);
            ERROR_raise("ki", __LINE__, KI_ERR_journal_file, "the kernel journal %s is a database", setting);
        }
    }
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    journal().fd = fd;
    journal().name = setting;
    KN::set_journal_sink(journal_sink);
}

const std::string& KI_ask_journal_name() { return journal().name; }

int KI_coment(int length, const char* text) {
    if (journal().fd < 0) return KI_ERR_journal_off;
    if (length < 0 || (length > 0 && !text)) return KI_ERR_failure;
    if (!journal_write("# " + escaped(text ? text : "", static_cast<size_t>(length)) + "\n")) return FM_write_error;
    return 0;
}
