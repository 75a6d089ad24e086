#include "host/fs/cfi.h"

#include "host/error/error.h"
#include "host/sm/sm.h"

char* CFI_get_error_text(int code) {
    HOST__check_fault("CFI_get_error_text");
    int host_code = code < 0 ? CFI_code_base - code : code;
    const char* text = ERROR_decode(host_code);
    return text ? SM_string_copy(text) : nullptr;
}
