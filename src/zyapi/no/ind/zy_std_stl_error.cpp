// The STL module's code table, registered once per process.
#include "host/error/error.h"
#include "host/reset.h"

namespace {
const ERROR_code_text_s stl_table[] = {
    {1570001, "Face facet data could not be processed"},
    {1570002, "Object has too many faces for base, or is solid in sheet list or vice versa"},
    {1570003, "User abort of STL file creation"},
    {1570004, "File handle is not valid"},
    {1570101, "Edge has more than two faces adjacent"},
    {1570102, "Edge does not have another face adjacent"},
    {1570103, "Sheet body disjoint from normal indicator"},
    {1570104, "Face could not be accessed to facetize"},
    {1570105, "Negative coordinates detected in output facets"},
    {1570005, "Csys argument is not the tag of a CSYS"},
    {0, nullptr},
};
bool zy_std_stl_error_registered = false;
// The process reset empties the decoder registry: register again after it.
const HOST_reset_registration zy_std_stl_error_registration{{"STL table", HOST_RESET_interface, nullptr, [] { zy_std_stl_error_registered = false; }}};
}  // namespace

void ZY_STD__register_stl_error_table() {
    if (zy_std_stl_error_registered) return;
    zy_std_stl_error_registered = true;
    ERROR_register_decoder_fn(1570000, 5000, ERROR_decode_in_table, stl_table);
}
