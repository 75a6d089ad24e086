// Legacy file layer: checking, taking apart and forming file specifications.
// Output buffers hold 261 characters; a failure leaves the empty string.
#include "zw4500.h"

namespace {

void empty(char* buffer) {
    if (buffer) buffer[0] = '\0';
}

// A host service that makes one string: its code (raw), the string copied
// into the buffer (a string that does not fit: -17 and the empty string).
template <class Call>
int one_string(char* buffer, Call call) {
    empty(buffer);
    if (!buffer) return zy::arg_code_for_buffer();
    char* s = nullptr;
    int rc = call(&s);
    if (rc != 0) {
        SM_free(s);
        empty(buffer);
        return rc;
    }
    return zy::take_host_string(s, buffer, zy::kSpecBuffer);
}

}  // namespace

ZY_API(cpe) int zq4570(const char* spec, int type) {
    ZY_LEGACY_RESULT(zq4570, traced, init_test, handler, not_retiring) {
        return zy::map_file_code(CFI_validate_file_specification(spec, type));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4571(const char* spec, int type) {
    ZY_LEGACY_RESULT(zq4571, traced, no_init_test, handler, not_retiring) {
        return zy::map_file_code(CFI_validate_directory_specification(spec, type));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4572(const char* spec, int type) {
    ZY_LEGACY_RESULT(zq4572, traced, no_init_test, handler, not_retiring) {
        return zy::map_file_code(CFI_validate_wildcard_specification(spec, type));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4573(const char* spec, int value, char buffer[261]) {
    ZY_LEGACY_RESULT(zq4573, traced, init_test, handler, not_retiring) {
        empty(buffer);
        FSPEC in, out;
        if (int rc = CMSG_convert_c_to_cmsg(spec, &in)) return zy::map_file_code(rc);
        int status = 0;
        fm1820(&in, &value, &out, &status);
        if (status < 0) return status;
        if (!buffer) return zy::arg_code_for_buffer();
        if (int rc = CMSG_convert_cmsg_to_c(&out, buffer, zy::kSpecBuffer)) return zy::map_file_code(rc);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4574(const char* spec, int type, char buffer[261]) {
    ZY_LEGACY_RESULT(zq4574, traced, init_test, handler, not_retiring) {
        return one_string(buffer, [&](char** s) { return CFI_get_simple_name(spec, type, s); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4575(const char* spec, int type, const char* spec2, char buffer[261]) {
    ZY_LEGACY_RESULT(zq4575, traced, init_test, handler, not_retiring) {
        return one_string(buffer, [&](char** s) { return CFI_merge_filespec(spec, spec2, type, s); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4576(const char* spec, int type, char buffer[261], char buffer2[261]) {
    ZY_LEGACY_RESULT(zq4576, traced, init_test, handler, not_retiring) {
        empty(buffer);
        empty(buffer2);
        if (!buffer || !buffer2) return zy::arg_code_for_buffer();
        char *first = nullptr, *second = nullptr;
        int rc = CFI_split_filespec(spec, type, &first, &second);
        if (rc != 0) {
            SM_free(first);
            SM_free(second);
            return rc;
        }
        int a = zy::take_host_string(first, buffer, zy::kSpecBuffer);
        int b = zy::take_host_string(second, buffer2, zy::kSpecBuffer);
        if (a != 0 || b != 0) {
            empty(buffer);
            empty(buffer2);
            return a != 0 ? a : b;
        }
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4577(char buffer[261]) {
    ZY_LEGACY_RESULT(zq4577, traced, init_test, handler, not_retiring) {
        if (!buffer) return zy::arg_code(1);
        return one_string(buffer, [&](char** s) { return CFI_create_unique_filename(s); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4578(const char* spec, int type, char buffer[261]) {
    ZY_LEGACY_RESULT(zq4578, traced, init_test, handler, not_retiring) {
        return one_string(buffer, [&](char** s) { return CFI_remove_extension(spec, type, s); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4579(const char* spec, int type, char buffer[261]) {
    ZY_LEGACY_RESULT(zq4579, traced, init_test, handler, not_retiring) {
        return one_string(buffer, [&](char** s) { return CFI_form_global_filespec(spec, type, s); });
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4560(const char* name, int value) {
    ZY_LEGACY_RESULT(zq4560, traced, init_test, handler, not_retiring) {
        // The access values alone: the file layer takes values from 3 on as
        // file types, which this routine does not offer.
        if (value < 0 || value > 2) return FM_status(FM_unsupported);
        FSPEC in;
        if (int rc = CMSG_convert_c_to_cmsg(name, &in)) return zy::map_file_code(rc);
        int status = 0;
        fm1500(&in, &value, &status);
        return status;
    } ZY_LEGACY_END;
}
