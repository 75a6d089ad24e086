// Legacy file layer: deleting, renaming and copying files, directories and
// the default directories.
#include "zw4500.h"

ZY_API(cpe) int zq4561(const char* spec, int type) {
    ZY_LEGACY_RESULT(zq4561, traced, init_test, handler, not_retiring) {
        if (!spec) return zy::arg_code(1);
        if (type < 0) return zy::arg_code(2);
        return zy::map_file_code(CFI_delete_file(spec, type));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4562(const char* spec, int type, const char* new_name) {
    ZY_LEGACY_RESULT(zq4562, traced, init_test, handler, not_retiring) {
        return CFI_rename_file(spec, type, new_name);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4563(const char* spec) {
    ZY_LEGACY_RESULT(zq4563, traced, init_test, handler, not_retiring) {
        return CFI_create_directory(spec);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4565(int which, char buffer[261]) {
    ZY_LEGACY_RESULT(zq4565, traced, init_test, handler, not_retiring) {
        if (buffer) buffer[0] = '\0';
        if (!buffer) return zy::arg_code_for_buffer();
        char* s = nullptr;
        int rc = CFI_get_default_directory(which, &s);
        if (rc != 0) {
            SM_free(s);
            return rc;
        }
        return zy::take_host_string(s, buffer, zy::kSpecBuffer);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4566(int which, const char* spec) {
    ZY_LEGACY_RESULT(zq4566, traced, init_test, handler, not_retiring) {
        return CFI_set_default_directory(which, spec);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4567(const char* source, const char* target, int value, int value2, int type) {
    ZY_LEGACY_RESULT(zq4567, traced, init_test, handler, not_retiring) {
        char* t = nullptr;
        int rc = CFI_add_extension(target, type, &t);
        if (rc != 0) {
            SM_free(t);
            return rc;
        }
        int detail = 0;
        try {
            rc = zy::map_file_code(CFI_copy_file(source, t, value, value2, type, &detail));
        } catch (...) {
            SM_free(t);
            throw;
        }
        SM_free(t);
        return detail != 0 ? detail : rc;
    } ZY_LEGACY_END;
}
