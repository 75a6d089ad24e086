#include "host/fs/cfi.h"

#include "host/error/error.h"
#include "host/sm/sm.h"

char* CFI_get_error_text(int code) {
    HOST__check_fault("CFI_get_error_text");
    // A negative file code -n is the layer's code CFI_code_base + n; codes
    // too far below zero to map have no text.
    long long host_code = code < 0 ? static_cast<long long>(CFI_code_base) - code : code;
    if (host_code > 0x7fffffffLL) return nullptr;
    const char* text = ERROR_decode(static_cast<int>(host_code));
    return text ? SM_string_copy(text) : nullptr;
}
