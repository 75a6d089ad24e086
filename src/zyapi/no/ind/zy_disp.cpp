// Display services the object services use: the display module's code
// table and the displayed part's closest colour to a colour name.
#include "host/disp/disp.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {
const ERROR_code_text_s disp_table[] = {
    {1390000, "A specified tag on the expression list does not relate to a dimension"},
    {1390001, "The specified object tag is not in work part"},
    {1390002, "The radius must be greater than zero."},
    {1390003, "The end angle must be greater than the start angle."},
    {1390004, "The arc angles must not differ by more than two pi."},
    {1390005, "Reflection lines display is unsupported by this configuration."},
    {1390006, "Contour lines display is unsupported by this configuration."},
    {1390007, "The image file could not be created."},
    {1390008, "No attention point could be computed."},
    {0, nullptr},
};
}  // namespace

void ZY_DISP__register_error_table() { ERROR_register_decoder_fn(1390000, 5000, ERROR_decode_in_table, disp_table); }

ZY_API(cpe) int ZY_DISP_ask_closest_color_in_displayed_part(int color_name, int* color) {
    ZY_TRACE("ZY_DISP_ask_closest_color_in_displayed_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(color_name) <= 426u, 1);
    ZY_CHECK_ARG(color != nullptr, 2);
    ZY_TRY {
        int rc = COLOR_ask_closest_color_in_displayed_part(color_name, color);
        if (rc != 0) ERROR_raise("zy_disp", __LINE__, rc, "no closest colour");
        return 0;
    }
    ZY_CATCH;
}
