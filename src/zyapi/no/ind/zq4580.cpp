// Legacy file layer: file-type codes, date-times and file-manager settings.
#include <cstring>

#include "zw4500.h"

ZY_API(cpe) int zq4580(int type, char code[5]) {
    ZY_LEGACY_RESULT(zq4580, traced, no_init_test, no_handler, not_retiring) {
        if (static_cast<unsigned>(type) > 128u) {
            if (code) code[0] = '\0';
            return FM_status(FM_bad_type);
        }
        if (!code) return zy::arg_code_for_buffer();
        char c[4];
        fm1870(&type, c);
        std::memcpy(code, c, 4);
        code[4] = '\0';
        return std::memcmp(c, "QV  ", 4) == 0 ? 1 : 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4581(const char* code) {
    ZY_LEGACY_NEGATED(zq4581, traced, no_init_test, no_handler, not_retiring) {
        int type = 0;
        fm1871(code, &type);
        return type;
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4582(const int date_time[2], int format, char date[21], char time[21]) {
    ZY_LEGACY_RESULT(zq4582, traced, no_init_test, handler, not_retiring) {
        char *d = nullptr, *t = nullptr;
        CLOCK_qv_comp_to_string(reinterpret_cast<const int32_t*>(date_time), format, &d, &t);
        zy::take_host_string(d, date, 21);
        zy::take_host_string(t, time, 21);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4583(const char* date, const char* time, int date_time[2]) {
    ZY_LEGACY_RESULT(zq4583, traced, init_test, handler, not_retiring) {
        return CLOCK_string_to_qv_comp(date, time, reinterpret_cast<int32_t*>(date_time)) ? 0 : 1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4595(int option, char buffer[261]) {
    ZY_LEGACY_RESULT(zq4595, traced, init_test, handler, not_retiring) {
        if (buffer) buffer[0] = '\0';
        if (option != 1) return FM_status(FM_unsupported);
        const int item = 12;
        FSPEC value;
        int status = 0;
        fm1920(&item, &value, &status);
        if (status < 0) return status;
        if (!buffer) return zy::arg_code_for_buffer();
        if (int rc = CMSG_convert_cmsg_to_c(&value, buffer, zy::kSpecBuffer)) return zy::map_file_code(rc);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4596(int option, int* value) {
    ZY_LEGACY_RESULT(zq4596, traced, no_init_test, no_handler, not_retiring) {
        int item = option == 2 ? 14 : option == 3 ? 21 : 0;
        if (item == 0) {
            if (value) *value = 0;
            return FM_status(FM_unsupported);
        }
        int v = 0, status = 0;
        fm1920(&item, &v, &status);
        if (value) *value = v;
        return status;
    } ZY_LEGACY_END;
}
