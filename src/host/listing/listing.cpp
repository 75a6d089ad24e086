#include "host/listing/listing.h"
#include "host/udobj/udobj.h"


#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {
struct ListingListing {
    std::string text;
    bool window_open = false;
    bool zy_open = false;
    bool base_device_open = false;
    bool display = false;
    int prints = 0;
    int device = 0;
    std::string device_file;
    int g510_status = 1;
    std::vector<std::string> events;
};
ListingListing& listing() {
    static auto& l = *new ListingListing;
    return l;
}
void reset_listing() { listing() = ListingListing(); }
const HOST_reset_registration listing_registration{{"listing", HOST_RESET_service, nullptr, reset_listing}};

void event(const std::string& e) { listing().events.push_back(e); }

// Appends a line to the legacy device's file.
int append_line(const std::string& path, const std::string& line) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.imbue(std::locale::classic());
    if (!out) return 1020002;
    out << line;
    return out.good() ? 0 : 1020007;
}
}  // namespace

bool BASE_LISTWIN_is_listdev_closed() { return !listing().base_device_open; }
void BASE_LISTWIN_open_device_no_header() {
    listing().base_device_open = true;
    event("open device");
}

void LISTUI_open(void*, void*, void*) {
    listing().window_open = true;
    event("open");
}
void LISTUI_close() {
    listing().window_open = false;
    event("close");
}
void LISTUI_exit() {
    listing().window_open = false;
    event("exit");
}
bool LISTUI_is_open() { return listing().window_open; }
void listUIclear() {
    listing().text.clear();
    event("clear");
}

void listUIprintf(const char* format, ...) {
    HOST__check_fault("listUIprintf");
    va_list ap, copy;
    va_start(ap, format);
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(&out[0], out.size() + 1, format, ap);
    va_end(ap);
    ListingListing& l = listing();
    l.text += out;
    ++l.prints;
    if (!l.display) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }
}

int listUIsaveListing(const char* file) {
    HOST__check_fault("listUIsaveListing");
    if (!file) return 1020004;
    return FS_replace_file(file, listing().text);
}

bool LISTUI_ask_zy_lwin_open() { return listing().zy_open; }
void LISTUI_set_zy_lwin_open(bool open) { listing().zy_open = open; }

int g521() { return listing().device; }

void g510(int* status) {
    if (status) *status = listing().g510_status;
    event("g510");
}

void g511() {
    listing().base_device_open = false;
    event("g511");
}

void g512(const char* buffer, int* length, int* status) {
    ListingListing& l = listing();
    int n = length ? *length : 0;
    if (!buffer || n < 0) {
        if (status) *status = 1020004;
        return;
    }
    std::string line(buffer, static_cast<size_t>(n));
    event("g512 " + line);
    if (l.device_file.empty()) return;
    int rc = append_line(l.device_file, line + "\n");
    if (rc != 0 && status) *status = rc;
}

void g520(int* device, FSPEC* name, int* option, int* status) {
    ListingListing& l = listing();
    int d = device ? *device : -1;
    event("g520 " + std::to_string(d) + " " + std::to_string(option ? *option : 0));
    switch (d) {
        case 9:
            l.device = 0;
            l.device_file.clear();
            break;
        case 0:
            l.device = 0;
            break;
        case 4:
        case 8:
            if (!name || name->count < 1 || name->count > FSPEC_max_length) {
                if (status) *status = -4;
                return;
            }
            l.device = d;
            l.device_file.assign(name->text, static_cast<size_t>(name->count));
            break;
        default:
            if (status) *status = 1;
    }
}

int BASE_LISTWIN_ask_listdev() { return listing().device; }

FSPEC BASE_LISTWIN_ask_filespec() {
    FSPEC f;
    FSPEC_set(&f, listing().device_file.c_str());
    return f;
}

// The selection filter takes classes of user-defined objects the host knows.
bool SEL_add_to_udo_filter_list(int class_id) {
    return class_id > 0 && UDOBJ_is_class_valid(static_cast<UDOBJ_class_t>(class_id));
}

// --- Testing surface ----------------------------------------------------------
std::string HOST_TEST_listing_text() { return listing().text; }
int HOST_TEST_listing_prints() { return listing().prints; }
std::vector<std::string> HOST_TEST_listing_events() { return listing().events; }
void HOST_TEST_set_display(int on) { listing().display = on != 0; }
void HOST_TEST_set_listing_device(int device, const char* file) {
    listing().device = device;
    listing().device_file = file ? file : "";
}
void HOST_TEST_set_listing_open_status(int status) { listing().g510_status = status; }
