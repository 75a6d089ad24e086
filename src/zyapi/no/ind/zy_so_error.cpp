// The code table of the smart-object module and its registration.
#include "zy_frame.h"

namespace {
const ERROR_code_text_s so_table[] = {
    {1995000, "Cannot edit a smart object"},
    {0, nullptr},
};
}  // namespace

// The smart-object range is 3000 codes wide.  No once-flag of its own.
void ZY_SO__register_error_table() { ERROR_register_decoder_fn(1995000, 3000, ERROR_decode_in_table, so_table); }
