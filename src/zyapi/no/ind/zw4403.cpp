// What the legacy print routines share: one line to the legacy listing
// device when one is active, else to the listing window.
#include "zw4403.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/listing/listing.h"
#include "zy_ui.h"

namespace {
constexpr size_t kDeviceLine = 131;  // the legacy device's line
constexpr size_t kLabel = 121;
}  // namespace

namespace zy {

int print_listing_line(const char* text, bool cut) {
    int state = g521();
    if (state != 0) {
        size_t n = std::strlen(text);
        std::string line(text, cut && n > kDeviceLine ? kDeviceLine : n);
        int length = static_cast<int>(line.size());
        int status = 0;
        g512(line.c_str(), &length, &status);
        return status;
    }
    bool open = false;
    ZY_UI_is_listing_window_open(&open);
    if (!open) return 1;
    if (int rc = ZY_UI_write_listing_window(text)) return rc;
    return ZY_UI_write_listing_window("\n");
}

int print_listing_value(const char* label, int value) {
    char buffer[257];
    std::snprintf(buffer, sizeof buffer, "%.*s %8d", static_cast<int>(kLabel), label, value);
    return print_listing_line(buffer, false);
}

int print_listing_value(const char* label, double value) {
    char buffer[257];
    std::snprintf(buffer, sizeof buffer, "%.*s %0.6f", static_cast<int>(kLabel), label, value);
    return print_listing_line(buffer, false);
}

}  // namespace zy
