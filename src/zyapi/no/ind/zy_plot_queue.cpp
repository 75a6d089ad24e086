// Plot queues and plot requests of the earliest level (ZY_PLOT_add,
// ZY_PLOT_ask_queues, ZY_PLOT_display, ZY_PLOT_drawing, the plot tolerance;
// include/zy_plot_queue.h, the host's side in host/plot/plot_queue.h).
//
// Frames: ZY_PLOT_add has no initialisation test and no protected section;
// ZY_PLOT_display and ZY_PLOT_drawing the initialisation test and no
// section; the rest the standard frame.  The unprotected ones still catch
// at their edge (ZY_NO_HANDLER): no exception leaves the library.  None
// counts a retiring use.
#include "zy_plot_queue.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/plot/plot_queue.h"
#include "host/plot/plot_settings.h"
#include "host/sm/sm.h"
#include "zy_frame.h"

namespace {

// The file open under `unit` is closed on every way out of the copy.
struct UnitGuard {
    int unit = -1;
    ~UnitGuard() {
        if (unit < 0) return;
        const int zero = 0;
        int status = 0;
        fm1400_(&unit, &zero, &status);
    }
};

// The request's action, plotted, released or deleted.
int plot_request(int kind, tag_t drawing, const ZY_PLOT_request_t* request, int* job) {
    switch (request->action) {
        case ZY_PLOT_ACTION_RELEASE: return pltprg_release(request, job);
        case ZY_PLOT_ACTION_DELETE: pltprg_delete(request); return 0;
        default: return pltprg(kind, drawing, request, job);
    }
}

// A queue list's entries: each asterisk starts one (its type character,
// then its name to the next asterisk).
struct QueueEntry {
    int type;
    std::string name;
};
std::vector<QueueEntry> queue_entries(const char* text) {
    std::vector<QueueEntry> out;
    for (const char* p = std::strchr(text, '*'); p; p = std::strchr(p + 1, '*')) {
        const char* end = std::strchr(p + 1, '*');
        const std::string entry(p + 1, end ? static_cast<size_t>(end - p - 1) : std::strlen(p + 1));
        const char t = entry.empty() ? '\0' : entry[0];
        out.push_back({t >= '0' && t <= '4' ? t - '0' : 5, entry.empty() ? "" : entry.substr(1)});
    }
    return out;
}

}  // namespace

ZY_API(e) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PLOT_add(const char* file_name, const char* queue, const char* arg3,
                                                         const void* arg4, int arg5, int arg6, int* status) {
    ZY_TRACE("ZY_PLOT_add");
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_CHECK_ARG(queue != nullptr, 2);
    ZY_CHECK_ARG(status != nullptr, 7);
    try {
        pltini_();
        // The name and its terminator in the file specification, never cut.
        const size_t length = strnlen(file_name, FSPEC_max_chars);
        if (length >= static_cast<size_t>(FSPEC_max_chars)) return FM_status(FM_too_long);
        FSPEC spec;
        spec.count = static_cast<int32_t>(length);
        std::memcpy(spec.text, file_name, length + 1);
        const int type = FM_plot_queue_type, read_mode = 1;
        int found = 0;
        fm1500_(&spec, &type, &found);
        if (found == 1) return PLOT_ERR_no_file;
        if (found != 0) return found;
        UnitGuard file;
        fm1020_(&spec, &read_mode, &type, &file.unit);
        if (file.unit < 0) return file.unit;
        if (const int handle = pqd_qv_create(queue); handle < 0) return handle;
        char buffer[FM_legacy_record];
        int record = 0, record_length = FM_legacy_record, read = 0;
        for (;;) {
            fm1120_(&file.unit, &record, &record_length, buffer, &read);
            if (read < 0) break;
            *status = pqd_qv_write(&record, &record_length, buffer);
            if (*status < 0) {
                read = -1;
                break;
            }
            ++record;
        }
        const int zero = 0;
        int final_status = 0;
        fm1400_(&file.unit, &zero, &final_status);
        file.unit = -1;
        plt999_(&file.unit, &zero, &final_status);
        if (read == FM_end_of_records) {
            const int fifty = 50;
            plt998_(queue, arg3, arg4, &arg5, &fifty, &arg6, status);
            return final_status;
        }
        // The copy did not end: nothing is submitted and no spool file stays.
        pqd_qv_discard();
        return final_status != 0 ? final_status : *status < 0 ? *status : read;
    } catch (const std::exception& e) {
        pqd_qv_discard();
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(e) int ZY_PLOT_ask_queues(const char* server, int* count, ZY_PLOT_queue_t*** queues) {
    ZY_TRACE("ZY_PLOT_ask_queues");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(server != nullptr, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(queues != nullptr, 3);
    char* text = nullptr;
    ZY_TRY {
        int st = 0;
        text = plt_get_qlist(server, &st);
        struct TextGuard {
            char** t;
            ~TextGuard() { SM_free(*t); }
        } guard{&text};
        if (text && text[0] != '*') return PLOT_ERR_bad_list;
        if (st < 0) return PLOT_ERR_no_server;
        const std::vector<QueueEntry> entries = text ? queue_entries(text) : std::vector<QueueEntry>{};
        if (!entries.empty()) {
            // Made whole before anything is handed over.
            std::vector<ZY_PLOT_queue_t*> made;
            try {
                for (const QueueEntry& e : entries) {
                    auto* q = static_cast<ZY_PLOT_queue_t*>(SM_alloc(sizeof(ZY_PLOT_queue_t)));
                    q->queue_type = e.type;
                    q->queue_name = nullptr;
                    made.push_back(q);
                    q->queue_name = static_cast<char*>(SM_alloc(e.name.size() + 1));
                    std::memcpy(q->queue_name, e.name.c_str(), e.name.size() + 1);
                }
                auto* array = static_cast<ZY_PLOT_queue_t**>(SM_alloc(made.size() * sizeof(ZY_PLOT_queue_t*)));
                std::copy(made.begin(), made.end(), array);
                *queues = array;
            } catch (...) {
                for (ZY_PLOT_queue_t* q : made) {
                    SM_free(q->queue_name);
                    SM_free(q);
                }
                *count = 0;
                throw;
            }
        }
        *count = static_cast<int>(entries.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_HANDLER int ZY_PLOT_display(const ZY_PLOT_request_t* request, int* job) {
    ZY_TRACE("ZY_PLOT_display");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(request != nullptr, 1);
    try {
        return plot_request(2, 0, request, job);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(e) ZY_NO_HANDLER int ZY_PLOT_drawing(const char* drawing_name, const ZY_PLOT_request_t* request, int* job) {
    ZY_TRACE("ZY_PLOT_drawing");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(drawing_name != nullptr, 1);
    ZY_CHECK_ARG(request != nullptr, 2);
    try {
        // A name longer than the buffer is refused, never cut.
        const size_t length = strnlen(drawing_name, PLOT_max_drawing_name + 1);
        if (length > static_cast<size_t>(PLOT_max_drawing_name)) return PLOT_ERR_bad_drawing;
        char name[PLOT_max_drawing_name + 1];
        std::memcpy(name, drawing_name, length + 1);
        foldup_(name);
        const tag_t drawing = DWG_ask_drawing_by_name(name);
        if (!drawing) return PLOT_ERR_bad_drawing;
        return plot_request(1, drawing, request, job);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(e) int ZY_PLOT_ask_tolerance(double* tolerance) {
    ZY_TRACE("ZY_PLOT_ask_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(tolerance != nullptr, 1);
    ZY_TRY {
        *tolerance = plot_ask_tolerance();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_PLOT_set_tolerance(double tolerance) {
    ZY_TRACE("ZY_PLOT_set_tolerance");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!std::isfinite(tolerance) || !(tolerance > 0)) return PLOT_ERR_tolerance;
        plot_set_tolerance(tolerance);
        return 0;
    }
    ZY_CATCH;
}
