// The earliest level's plot server, plot queues and plotting program
// (plot_queue.h) over the session's printer group (plot_jobs.h).
#include "host/plot/plot_queue.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/cgm/cgm_service.h"
#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"
#include "host/plot/plot_data.h"
#include "host/plot/plot_jobs.h"
#include "host/plot/plot_settings.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

constexpr size_t kQueueMaxJobBytes = size_t{256} << 20;
constexpr int kQueueMaxCopies = 99;
constexpr int kQueueMaxCounter = 100000;

// The job being copied into a queue's spool.
struct Pending {
    bool active = false;
    int fd = -1;
    int lock_fd = -1;  // holds the pending file's lock until it is submitted or dropped
    std::string path, spool;
    size_t bytes = 0;
};
Pending& pending() {
    static auto& p = *new Pending;
    return p;
}

struct QueueListOverride {
    bool on = false;
    bool null_text = false;
    std::string text;
    int status = 0;
};
QueueListOverride& list_override() {
    static auto& o = *new QueueListOverride;
    return o;
}

void queue_drop_pending() {
    Pending& p = pending();
    if (p.fd >= 0) ::close(p.fd);
    if (p.active && !p.path.empty()) ::unlink(p.path.c_str());
    if (p.lock_fd >= 0) ::close(p.lock_fd);
    p = Pending();
}

const HOST_reset_registration queue_registration{{"plot queues", HOST_RESET_service,
                                                  [](std::vector<std::string>* out) {
                                                      if (pending().active) out->push_back("a plot job pending");
                                                  },
                                                  [] {
                                                      queue_drop_pending();
                                                      list_override() = QueueListOverride();
                                                  }}};

bool queue_is_printer(const std::string& queue) {
    const std::vector<std::string> printers = SDI_printer_names();
    return std::find(printers.begin(), printers.end(), queue) != printers.end();
}

// A request's text field: false when it has no terminator within it.
bool field_text(const char* field, size_t size, std::string* out) {
    const size_t n = strnlen(field, size);
    if (n == size) return false;
    out->assign(field, n);
    return true;
}

// The spool files of a job: "<leaf>-<n>." followed by an extension.
std::vector<std::string> queue_job_files(const ZY_PLOT_request_t* r, int* code) {
    *code = 0;
    std::string queue, job;
    if (!field_text(r->queue, sizeof r->queue, &queue) || !queue_is_printer(queue)) {
        *code = PLOT_ERR_no_queue;
        return {};
    }
    if (!field_text(r->job_name, sizeof r->job_name, &job) || job.empty() || r->job < 1) {
        *code = PLOT_ERR_server;
        return {};
    }
    const std::vector<PLOT_printer_group_s> groups = PLOT_ask_printer_groups();
    const std::string prefix = CGM_safe_leaf(job, 1) + "-" + std::to_string(r->job) + ".";
    std::vector<std::string> out;
    if (DIR* d = ::opendir(groups[0].spool.c_str())) {
        while (struct dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
            if (n.find('-', prefix.size()) != std::string::npos) continue;
            const std::string path = groups[0].spool + "/" + n;
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
        }
        ::closedir(d);
    }
    if (out.empty()) *code = PLOT_ERR_server;
    return out;
}

// The counter n of a spool file "<leaf>-<n><ext>".
int queue_counter_of(const std::string& path) {
    const size_t dash = path.find_last_of('-');
    return dash == std::string::npos ? 0 : std::atoi(path.c_str() + dash + 1);
}

}  // namespace

void pltini_() {}

int pqd_qv_create(const char* queue) {
    queue_drop_pending();
    const std::vector<PLOT_printer_group_s> groups = PLOT_ask_printer_groups();
    if (groups.empty() || !queue || !queue_is_printer(queue)) return FM_status(FM_not_found);
    Pending& p = pending();
    // Pending files of copies that were killed (no copy holds them).
    static const std::string kPrefix = ".pending-", kSuffix = ".pqf";
    FS_remove_stale_files(groups[0].spool, [](const std::string& name) {
        return name.size() > kPrefix.size() + kSuffix.size() && name.compare(0, kPrefix.size(), kPrefix) == 0 &&
               name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
    });
    for (int k = 1; k <= kQueueMaxCounter; ++k) {
        const std::string path = groups[0].spool + "/" + kPrefix + std::to_string(::getpid()) + "-" + std::to_string(k) + kSuffix;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FS_new_file_mode());
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return FM_status(FM_code_of_errno(errno, FM_write_error));
        // The lock lives on a descriptor of its own: the copy's is closed
        // before the file is submitted.
        const int lock_fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lock_fd < 0) {
            const int e = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return FM_status(FM_code_of_errno(e, FM_write_error));
        }
        // Without locks on the spool's file system the file is kept
        // without one (no cleaner can lock it either).
        if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0 && !FS_no_locks(errno)) {
            ::close(lock_fd);
            ::close(fd);
            ::unlink(path.c_str());  // made for this copy alone: never left
            continue;                // another program's cleaner has it
        }
        p.lock_fd = lock_fd;
        p.active = true;
        p.fd = fd;
        p.path = path;
        p.spool = groups[0].spool;
        return 0;
    }
    return FM_status(FM_exists);
}

int pqd_qv_write(const int* record, const int* length, const void* buffer) {
    Pending& p = pending();
    if (!p.active || p.fd < 0) return FM_status(FM_bad_id);
    if (!record || !length || *length < 0 || (*length > 0 && !buffer) ||
        p.bytes + static_cast<size_t>(*length) > kQueueMaxJobBytes || HOST__fault_code("PLOT queue write") != 0) {
        queue_drop_pending();
        return FM_status(FM_write_error);
    }
    size_t done = 0;
    const size_t n = static_cast<size_t>(*length);
    while (done < n) {
        const ssize_t w = ::write(p.fd, static_cast<const char*>(buffer) + done, n - done);
        if (w <= 0) {
            queue_drop_pending();
            return FM_status(FM_write_error);
        }
        done += static_cast<size_t>(w);
    }
    p.bytes += n;
    return 0;
}

void plt999_(const int*, const int*, int* status) {
    Pending& p = pending();
    *status = 0;
    if (!p.active || p.fd < 0) return;
    const int rc = ::close(p.fd);
    p.fd = -1;
    if (rc != 0) {
        queue_drop_pending();
        *status = FM_status(FM_write_error);
    }
}

void plt998_(const char*, const char* job, const void*, const int* copies, const int*, const int*, int* status) {
    Pending& p = pending();
    *status = 0;
    if (!p.active) {
        *status = PLOT_ERR_server;
        return;
    }
    if (p.fd >= 0) {
        ::close(p.fd);
        p.fd = -1;
    }
    const int count = !copies || *copies < 1 ? 1 : *copies;
    if (count > kQueueMaxCopies) {
        queue_drop_pending();
        *status = PLOT_ERR_option;
        return;
    }
    const std::string leaf = CGM_safe_leaf(job && *job ? job : "plot", 1);
    std::vector<std::string> made;
    int n = 1;
    for (int c = 0; c < count; ++c) {
        for (;; ++n) {
            const std::string path = p.spool + "/" + leaf + "-" + std::to_string(n) + ".pqf";
            if (n <= kQueueMaxCounter && ::link(p.path.c_str(), path.c_str()) == 0) {
                made.push_back(path);
                ++n;
                break;
            }
            if (n <= kQueueMaxCounter && errno == EEXIST) continue;
            for (const std::string& m : made) ::unlink(m.c_str());
            queue_drop_pending();
            *status = PLOT_ERR_create_file;
            return;
        }
    }
    queue_drop_pending();  // the pending name goes; the job's names stay
}

void pqd_qv_discard() { queue_drop_pending(); }

char* plt_get_qlist(const char* server, int* status) {
    *status = 0;
    if (list_override().on) {
        *status = list_override().status;
        return list_override().null_text ? nullptr : SM_string_copy(list_override().text.c_str());
    }
    const std::vector<PLOT_printer_group_s> groups = PLOT_ask_printer_groups();
    if (groups.empty() || !server || groups[0].description != server) {
        *status = -1;
        return nullptr;
    }
    const std::vector<std::string> printers = SDI_printer_names();
    if (printers.empty()) return nullptr;
    const std::vector<std::string> profiles = SDI_profile_names(nullptr);
    char type = '0';
    if (!profiles.empty()) {
        try {
            type = static_cast<char>('0' + PLOT_ask_profile_format(profiles[0].c_str()));
        } catch (const std::exception&) {
            type = '0';  // a profile the group refuses: no format
        }
    }
    std::string text;
    for (const std::string& printer : printers) text += std::string("*") + type + printer;
    return SM_string_copy(text.c_str());
}

int pltprg(int kind, tag_t drawing, const ZY_PLOT_request_t* r, int* job) {
    try {
        std::string queue, job_name;
        if (!field_text(r->queue, sizeof r->queue, &queue)) return PLOT_ERR_bad_printer;
        if (!field_text(r->job_name, sizeof r->job_name, &job_name)) return 1130008;
        if (PLOT_ask_printer_groups().empty() || !queue_is_printer(queue)) return PLOT_ERR_no_queue;
        const tag_t sheet = kind == 1 ? drawing : 0;
        char name[PLOT_DATA_name_length];
        double data_scale = 1, value_a = 0, block_a[2], block_b[2];
        int value_b = 0, data_copies = 1, option = 0, pens[PLOT_DATA_pen_count];
        if (kind == 1)
            DWG_ask_plot_data(drawing, name, &data_scale, &value_a, &value_b, &data_copies, &option, pens, block_a,
                              block_b);
        const int copies = r->copies != 0 ? r->copies : data_copies;
        if (copies < 1 || copies > kQueueMaxCopies) return PLOT_ERR_option;
        ZY_PLOT_job_options_t o;
        PLOT_ask_current_job_options(&o);
        o.scale = r->scale != 0 ? static_cast<double>(r->scale) : data_scale;
        o.rotation = static_cast<ZY_PLOT_rotation_t>(r->rotation);
        PLOT_validate_job_options(&o);
        if (job_name.empty()) {
            char* d = PLOT_ask_default_job_name_with_sheet(sheet);
            job_name = d;
            SM_free(d);
        }
        PLOT_banner_options_s banner{};
        PLOT_ask_current_banner_options(&banner);
        const std::string message = banner.message ? banner.message : "";
        SM_free(banner.message);
        banner.message = const_cast<char*>(message.c_str());
        std::vector<PLOT_display_list_s> pages{PLOT_job_display_list(sheet, &o, &banner)};
        std::string printer, profile;
        SDI_default_printer_and_profile(&printer, &profile);
        const std::vector<std::string> files =
            PLOT_print_pages(pages, job_name.c_str(), queue.c_str(), profile.c_str(), copies);
        if (job) *job = files.empty() ? 0 : queue_counter_of(files[0]);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    } catch (const std::exception&) {
        return ERROR_severe_code;
    }
}

int pltprg_release(const ZY_PLOT_request_t* r, int* job) {
    int code = 0;
    queue_job_files(r, &code);
    if (code == 0 && job) *job = r->job;
    return code;
}

void pltprg_delete(const ZY_PLOT_request_t* r) {
    int code = 0;
    for (const std::string& f : queue_job_files(r, &code)) ::unlink(f.c_str());
}

void foldup_(char* text) {
    for (; text && *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

tag_t DWG_ask_drawing_by_name(const char* name) {
    const tag_t part = CONTEXT_ask_work_part();
    return part && name ? ES_find_named_object(part, DRAWING_entity_type, name) : 0;
}

double plot_ask_tolerance() {
    ZY_PLOT_job_options_t o;
    PLOT_ask_current_job_options(&o);
    return o.chord_tolerance;
}

void plot_set_tolerance(double tolerance) {
    if (!std::isfinite(tolerance) || !(tolerance > 0))
        ERROR_raise("plot_queue", __LINE__, PLOT_ERR_tolerance, "a tolerance not above 0");
    ZY_PLOT_job_options_t o;
    PLOT_ask_current_job_options(&o);
    o.chord_tolerance = tolerance;
    PLOT_set_current_job_options(&o);
}

void HOST_TEST_set_plot_queue_list(bool on, const char* text, int status) {
    QueueListOverride& o = list_override();
    o.on = on;
    o.null_text = text == nullptr;
    o.text = text ? text : "";
    o.status = status;
}
