// Legacy file layer: lines, records, positions, closing and file items.
#include <climits>
#include <cstring>

#include "zw4500.h"

// The next line into the caller's 261 characters; its length, or a
// negative code (-5 at the end; -17 and the empty string for a line longer
// than 260 characters, which is read past).
ZY_API(cpe) int zq4514(int id, char line[261]) {
    ZY_LEGACY_NEGATED(zq4514, traced, no_init_test, no_handler, not_retiring) {
        char* text = nullptr;
        int rc = CFI_read_line(id, &text);
        if (rc != 0) {
            SM_free(text);
            if (line) line[0] = '\0';
            return zy::map_file_code(rc);
        }
        int length = static_cast<int>(std::strlen(text));
        if (!line) {
            SM_free(text);
            return FM_status(FM_unsupported);
        }
        int copied = zy::take_host_string(text, line, zy::kSpecBuffer);
        return copied != 0 ? copied : length;
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4524(int id, const char* text) {
    ZY_LEGACY_RESULT(zq4524, traced, no_init_test, no_handler, not_retiring) {
        return zy::map_file_code(CFI_write_line(id, text));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4516(int id, int value, int value2, int* array) {
    ZY_LEGACY_RESULT(zq4516, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        fm1120(&id, &value, &value2, reinterpret_cast<int32_t*>(array), &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4526(int id, int value, int value2, const int* array) {
    ZY_LEGACY_RESULT(zq4526, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        fm1221(&id, &value, &value2, reinterpret_cast<const int32_t*>(array), &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4517(int id, int* count, char* buffer) {
    ZY_LEGACY_NEGATED(zq4517, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        if (!count) return FM_status(FM_unsupported);
        fm1130(&id, count, buffer, &status);
        return status < 0 ? status : *count;
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4527(int id, int value, const char* text) {
    ZY_LEGACY_RESULT(zq4527, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        fm1230(&id, &value, text, &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4525(int id) {
    ZY_LEGACY_RESULT(zq4525, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        fm1211(&id, &status);
        return status;
    } ZY_LEGACY_END;
}

// The position, or a negative code; a position past 2^31 - 1 cannot be an
// int's and gives -184.
ZY_API(cpe) int zq4534(int id) {
    ZY_LEGACY_NEGATED(zq4534, untraced, no_init_test, no_handler, not_retiring) {
        uint32_t position = 0;
        int status = 0;
        fm1310a(&id, &position, &status);
        if (status < 0) return status;
        if (position > static_cast<uint32_t>(INT_MAX)) return FM_status(FM_bad_position);
        return static_cast<int>(position);
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4535(int id, int position) {
    ZY_LEGACY_RESULT(zq4535, traced, no_init_test, no_handler, not_retiring) {
        uint32_t at = static_cast<uint32_t>(position);
        int status = 0;
        fm1311a(&id, &at, &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4536(int id) {
    ZY_LEGACY_RESULT(zq4536, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        fm1320(&id, &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4540(int id, int disposition) {
    ZY_LEGACY_RESULT(zq4540, traced, no_init_test, handler, not_retiring) {
        int status = 0;
        fm1400(&id, &disposition, &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4544(int id, int item, int* value) {
    ZY_LEGACY_RESULT(zq4544, traced, no_init_test, no_handler, not_retiring) {
        static const int kHostItem[] = {0, 2, 1, 5, 7, 8, 9};
        if (item < 1 || item > 6) {
            if (value) *value = 0;
            return FM_status(FM_unsupported);
        }
        int host_item = kHostItem[item];
        int status = 0;
        fm1440(&id, &host_item, value, &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4547(int id, int option, int* value) {
    if (value) *value = 0;
    ZY_LEGACY_RESULT(zq4547, traced, init_test, handler, not_retiring) {
        if (option != 1) return FM_status(FM_unsupported);
        const int host_item = 6;
        int status = 0;
        fm1440(&id, &host_item, value, &status);
        return status;
    } ZY_LEGACY_END;
}
