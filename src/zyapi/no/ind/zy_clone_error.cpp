// The clone family's code table, registered at start-up.
#include "host/error/error.h"

namespace {
const ERROR_code_text_s clone_table[] = {
    {3025001, "The Clone operation has not been initialised"},
    {3025002, "An iteration is in progress, you may not add parts to the clone operation"},
    {3025003, "The specified part is not present in the clone operation"},
    {3025004, "A Clone operation has already been initialised"},
    {3025005, "No iteration is in progress"},
    {3025006, "Dryrun requested for this operation but no log file specified"},
    {0, nullptr},
};
}  // namespace

void ZY_CLONE__register_error_table() {
    ERROR_register_decoder_fn(3025000, 5000, ERROR_decode_in_table, clone_table);
}
