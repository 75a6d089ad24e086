// Legacy listing routines: print to the legacy listing device when one is
// active, else to the listing window; open and close the listing.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/listing/listing.h"
#include "zy_frame.h"
#include "zy_ui.h"

namespace {
constexpr size_t kDeviceLine = 131;  // the legacy device's line
constexpr size_t kLabel = 121;

// One line to the device or the window: the device's status, 1 when the
// window is not open, or the window's code.
int print_line(const char* text, bool cut) {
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

// A label and a value formatted into 257 bytes, printed whole.
template <class T>
int print_labelled(const char* label, const char* format, T value) {
    char buffer[257];
    std::string cut(label, std::min(std::strlen(label), kLabel));
    std::snprintf(buffer, sizeof buffer, format, cut.c_str(), value);
    return print_line(buffer, false);
}
}  // namespace

// A null text gives 1105004 rather than a read through it.
ZY_API(cpe) int zq4403(const char* line) {
    ZY_TRACE("zq4403");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(line != NULL, 1);
    ZY_TRY { return print_line(line, true); }
    ZY_CATCH;
}

ZY_API(cpe) int zq4404(const char* label, int value) {
    ZY_TRACE("zq4404");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(label != NULL, 1);
    ZY_TRY { return print_labelled(label, "%s %8d", value); }
    ZY_CATCH;
}

ZY_API(cpe) int zq4406(const char* label, double value) {
    ZY_TRACE("zq4406");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(label != NULL, 1);
    ZY_TRY { return print_labelled(label, "%s %0.6f", value); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void zy4401(int* status) {
    ZY_TRACE("zy4401");
    if (!status) return;
    try {
        int state = g521();
        g510(status);
        if (*status == 1) {
            *status = 0;
            if (state == 0) {
                int r = ZY_UI_open_listing_window();
                *status = r > 1 ? 1 : r;
            }
        } else if (*status > 1) {
            *status = 1;
        }
    } catch (const std::exception& e) {
        *status = zy::handle_exception(e, "zq4403", __LINE__, 3) ? 1 : 0;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void zy4402(void) {
    ZY_TRACE("zy4402");
    try {
        int state = g521();
        if (state == 4 || state == 8) {
            int device = 9, option = 4, status = 0;
            FSPEC name;
            FSPEC_set(&name, "");
            g520(&device, &name, &option, &status);
        }
        if (state == 0) {
            g511();
            ZY_UI_close_listing_window();
        } else if (state == 8) {
            ZY_UI_close_listing_window();
        }
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zq4403", __LINE__, 3);
    }
}
