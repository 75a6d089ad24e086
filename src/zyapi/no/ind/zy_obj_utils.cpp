// The fixed type lists of the object services: which types are displayable,
// which transferable and which can carry a matrix.  All three tests are
// retiring functions and count their use.
#include <algorithm>
#include <iterator>

#include "zy_frame.h"
#include "zy_obj.h"
#include "zy_retiring.h"

namespace {
const int kDisplayable[] = {2,   3,   5,   6,   8,   9,   10,  11,  13,  14,  15,  22,  25,  26,  29,  32,
                            35,  45,  46,  50,  51,  52,  56,  57,  58,  60,  62,  63,  64,  70,  71,  73,
                            82,  83,  85,  86,  87,  88,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,
                            126, 127, 131, 134, 139, 140, 141, 142, 145, 146, 148, 149, 150, 154, 156, 157,
                            158, 161, 162, 165, 169, 171, 173, 176, 185, 191, 196, 197, 200, 202, 220, 221,
                            222, 225, 226, 232, 234, 237, 238, 242, 247, 248, 249, 252, 254};
const int kTransferable[] = {2,   3,   5,   6,   9,   14,  15,  25,  26,  31,  35,  45,  46,
                             70,  134, 139, 146, 154, 165, 167, 168, 169, 187, 188, 189, 191,
                             196, 197, 215, 216, 217, 219, 220, 221, 222, 223, 224, 225, 226,
                             227, 228, 229, 232, 233, 237, 238, 239, 240, 241, 245, 246};
const int kMatrix[] = {5,  6,  13, 14,  16,  17,  18,  22,  25,  26,  45,  46,  56,  60,  64,  96,  97,  140,
                       141, 148, 154, 158, 165, 172, 173, 197, 202, 237, 238, 239, 244, 247, 248, 249, 252, 254};
static_assert(sizeof kDisplayable / sizeof(int) == 93, "displayable list");
static_assert(sizeof kTransferable / sizeof(int) == 51, "transferable list");
static_assert(sizeof kMatrix / sizeof(int) == 36, "matrix list");

template <size_t N>
bool in_list(const int (&list)[N], int type) {
    return std::binary_search(std::begin(list), std::end(list), type);
}

void note_retiring_call(const char* name) {
    switch (ZY_ask_retiring_flag()) {
        case 1: ZY_set_function_called(nullptr); break;
        case 2: ZY_set_function_called(name); break;
        default: break;
    }
}
}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK bool ZY_OBJ_is_type_displayable(int type) {
    note_retiring_call("ZY_OBJ_is_type_displayable");
    return type >= 2 && type <= 254 && in_list(kDisplayable, type);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_OBJ_is_type_transferable(int type, bool* result) {
    ZY_TRACE("ZY_OBJ_is_type_transferable");
    note_retiring_call("ZY_OBJ_is_type_transferable");
    if (result) *result = false;
    ZY_CHECK_ARG(type >= 1 && type <= 255, 1);
    ZY_CHECK_ARG(result != nullptr, 2);
    *result = type < 247 && in_list(kTransferable, type);
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK bool ZY_OBJ_can_type_have_matrix(int type) {
    note_retiring_call("ZY_OBJ_can_type_have_matrix");
    return type >= 5 && type <= 254 && in_list(kMatrix, type);
}
