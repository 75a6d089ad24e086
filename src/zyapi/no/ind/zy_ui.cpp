// The listing window: its open flag is the host listing service's; the
// interface's code table 1190000.
#include "zy_ui.h"

#include <cstring>
#include <string>

#include "host/listing/listing.h"
#include "zy_frame.h"

namespace {
const ERROR_code_text_s ui_table[] = {
    {1190000, "Attempted to access listing window, when listing window not open"},
    {1190001, "Dialog area 2 is not currently available"},
    {1190002, "No objects to select"},
    {1190003, "Object is not in the work part"},
    {1190004, "String to be printed to listing window exceeds maximum length"},
    {1190005, "Object is not in the selection list"},
    {1190006, "Selection dialog not presented - failure in initialization procedure"},
    {1190007, "Selection type cannot be changed"},
    {1190008, "Selection object type mask cannot be changed"},
    {1190009, "Selection list cannot be changed"},
    {1190010, "Cannot lock the UI in its current state"},
    {1190011, "Cannot unlock the UI in its current state"},
    {0, nullptr},
};
constexpr size_t kPiece = 1000;  // the most one print of the window takes
}  // namespace

void ZY_UI__register_error_table() { ERROR_register_decoder_fn(1190000, 5000, ERROR_decode_in_table, ui_table); }

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_UI_open_listing_window(void) {
    ZY_TRACE("ZY_UI_open_listing_window");
    ZY_TRY {
        // The previous level does not look at the base listing device.
        if (!zy::at_level(zy::Level::Previous) && BASE_LISTWIN_is_listdev_closed())
            BASE_LISTWIN_open_device_no_header();
        if (!LISTUI_ask_zy_lwin_open()) {
            listUIclear();
            LISTUI_open(nullptr, nullptr, nullptr);
            LISTUI_set_zy_lwin_open(true);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_UI_close_listing_window(void) {
    ZY_TRACE("ZY_UI_close_listing_window");
    ZY_TRY {
        LISTUI_close();
        LISTUI_set_zy_lwin_open(false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_UI_exit_listing_window(void) {
    ZY_TRACE("ZY_UI_exit_listing_window");
    ZY_TRY {
        LISTUI_exit();
        LISTUI_set_zy_lwin_open(false);
        return 0;
    }
    ZY_CATCH;
}

// A null pointer gives 1105004 rather than a write through it.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_UI_is_listing_window_open(bool* is_open) {
    ZY_TRACE("ZY_UI_is_listing_window_open");
    ZY_CHECK_ARG(is_open != NULL, 1);
    *is_open = LISTUI_ask_zy_lwin_open();
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_UI_write_listing_window(const char* text) {
    ZY_TRACE("ZY_UI_write_listing_window");
    ZY_CHECK_ARG(text != NULL, 1);
    ZY_TRY {
        if (!LISTUI_ask_zy_lwin_open()) return ZY_UI_ERR_LISTING_NOT_OPEN;
        size_t n = std::strlen(text);
        if (n <= kPiece) {
            listUIprintf("%s", text);
            return 0;
        }
        for (size_t at = 0; at < n; at += kPiece) listUIprintf("%s", std::string(text + at, std::min(kPiece, n - at)).c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UI_save_listing_window(const char* file_name) {
    ZY_TRACE("ZY_UI_save_listing_window");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!LISTUI_ask_zy_lwin_open()) return ZY_UI_ERR_LISTING_NOT_OPEN;
        return listUIsaveListing(file_name);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UI_add_to_class_sel(int class_id) {
    ZY_TRACE("ZY_UI_add_to_class_sel");
    ZY_CHECK_INIT();
    ZY_TRY { return SEL_add_to_udo_filter_list(class_id) ? 0 : ZY_ERR_ARG_1; }
    ZY_CATCH;
}
