// The fixed type lists of the object services: which types are displayable,
// which transferable and which can carry a matrix.  All three tests are
// retiring functions and count their use.
#include <algorithm>
#include <iterator>

#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_obj.h"
#include "zy_retiring_internal.h"

namespace {
const int kMatrix[] = {5,  6,  13, 14,  16,  17,  18,  22,  25,  26,  45,  46,  56,  60,  64,  96,  97,  140,
                       141, 148, 154, 158, 165, 172, 173, 197, 202, 237, 238, 239, 244, 247, 248, 249, 252, 254};
static_assert(sizeof kMatrix / sizeof(int) == 36, "matrix list");

template <size_t N>
bool in_list(const int (&list)[N], int type) {
    return std::binary_search(std::begin(list), std::end(list), type);
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK bool ZY_OBJ_is_type_displayable(int type) {
    zy::note_retiring_call("ZY_OBJ_is_type_displayable");
    return type >= 2 && type <= 254 && RM_is_type_displayable(type);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_OBJ_is_type_transferable(int type, bool* result) {
    ZY_TRACE("ZY_OBJ_is_type_transferable");
    zy::note_retiring_call("ZY_OBJ_is_type_transferable");
    if (result) *result = false;
    ZY_CHECK_ARG(type >= 1 && type <= 255, 1);
    ZY_CHECK_ARG(result != nullptr, 2);
    *result = type < 247 && RM_is_type_transferable(type);
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK bool ZY_OBJ_can_type_have_matrix(int type) {
    zy::note_retiring_call("ZY_OBJ_can_type_have_matrix");
    return type >= 5 && type <= 254 && in_list(kMatrix, type);
}
