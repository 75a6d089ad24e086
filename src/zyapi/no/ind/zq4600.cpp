// Legacy file layer: the header of the current entry or of a named file,
// and the header items written to part files.
#include <cstring>
#include <strings.h>

#include "host/mach/mach.h"
#include "zw4500.h"
#include "zw4508.h"

namespace {

CFI_header_s& header() { return zy::scan_record().header; }

// A C string into a counted field of `capacity` characters: 0, or -17 when
// it does not fit (the field untouched).
int to_counted(const char* text, int32_t* count, char* field, int capacity) {
    if (!text) return zy::arg_code_for_buffer();
    size_t n = strnlen(text, static_cast<size_t>(capacity) + 1);
    if (n > static_cast<size_t>(capacity)) return FM_status(FM_too_long);
    std::memcpy(field, text, n);
    *count = static_cast<int32_t>(n);
    return 0;
}

// A counted field into the caller's buffer of `size`.
int from_counted(int32_t count, const char* field, int capacity, char* out, int size) {
    if (!out) return zy::arg_code_for_buffer();
    int n = count < 0 ? 0 : count > capacity ? capacity : count;
    if (n >= size) {
        out[0] = '\0';
        return FM_status(FM_too_long);
    }
    std::memcpy(out, field, static_cast<size_t>(n));
    out[n] = '\0';
    return 0;
}

}  // namespace

ZY_API(cpe) int zq4564(const char* spec, int type, int items) {
    ZY_LEGACY_RESULT(zq4564, traced, init_test, handler, not_retiring) {
        if (!spec) return zy::arg_code(1);
        if (type < 0) return zy::arg_code(2);
        if (items < 1) return zy::arg_code(3);
        if (type == 0) type = CFI_get_file_type(spec);
        CFI_free_file_header(&header());
        if (type == 2) return PFEDIT_get_part_file_header(spec, items, &header());
        return zy::map_file_code(CFI_get_file_header(spec, type, items, &header()));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4600(char name[261]) {
    ZY_LEGACY_RESULT(zq4600, traced, no_init_test, no_handler, not_retiring) {
        if (!header().h_nam) return 1135000;
        if (!name) return 1135001;
        return zy::map_file_code(FM_copy_out(header().h_nam, name, zy::kSpecBuffer));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4601(void) {
    ZY_LEGACY_RESULT(zq4601, traced, no_init_test, no_handler, not_retiring) { return header().value_a; }
    ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_WRAPPER int zq4605(void) {
    ZY_LEGACY_RESULT(zq4605, untraced, no_init_test, no_handler, not_retiring) { return header().value_b; }
    ZY_LEGACY_END;
}

ZY_API(cpe) int zq4609(void) {
    ZY_LEGACY_RESULT(zq4609, traced, no_init_test, no_handler, not_retiring) { return header().value_c; }
    ZY_LEGACY_END;
}

ZY_API(cpe) int zq4606(int date_time1[2], int date_time2[2], int date_time3[2]) {
    ZY_LEGACY_RESULT(zq4606, traced, no_init_test, no_handler, not_retiring) {
        int* out[3] = {date_time1, date_time2, date_time3};
        for (int i = 0; i < 3; ++i) {
            if (!out[i]) return zy::arg_code(i + 1);
            out[i][0] = header().date_times[i][0];
            out[i][1] = header().date_times[i][1];
        }
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4602(int* value) {
    ZY_LEGACY_RESULT(zq4602, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        int mask = zy::header_mask(&status);
        if ((mask & CFI_HEADER_item4) && value) *value = header().item4;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4607(char text[133]) {
    ZY_LEGACY_RESULT(zq4607, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        int mask = zy::header_mask(&status);
        if (status < 0 || !(mask & CFI_HEADER_text32)) return status;
        return from_counted(header().text32.count, header().text32.text, 132, text, 133);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4608(char text[129]) {
    ZY_LEGACY_RESULT(zq4608, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        int mask = zy::header_mask(&status);
        if (status < 0 || !(mask & CFI_HEADER_text64)) return status;
        return from_counted(header().text64.count, header().text64.text, 128, text, 129);
    } ZY_LEGACY_END;
}

// The owner of the current entry: the header's, else the file's owner asked
// of the host once and kept (at most 15 characters; "<UNKNOWN>" for none).
ZY_API(cpe) int zq4603(char owner[16]) {
    ZY_LEGACY_RESULT(zq4603, traced, no_init_test, no_handler, not_retiring) {
        int status = 0;
        int mask = zy::header_mask(&status);
        if (status < 0 || !(mask & CFI_HEADER_owner)) return status;
        CFI_header_s& h = header();
        if (h.owner.count <= 0) {
            char spec[zy::kSpecBuffer];
            if (zq4519(spec) != 0) {
                if (FM_copy_out(h.h_nam, spec, zy::kSpecBuffer) != 0) spec[0] = '\0';
            }
            if (MACH__checking_level >= 1) {
                // The specification ends with the entry's name; a name longer
                // than the specification fails without reading before it.
                const char* name = h.h_nam ? h.h_nam : "";
                size_t ls = std::strlen(spec), ln = std::strlen(name);
                if (ln > ls || strcasecmp(spec + ls - ln, name) != 0)
                    ERROR_assertion_failed(
                        zy::source_name(__FILE__), __LINE__, "%s",
                        "STR_compare_i(fspec+strlen(fspec)-strlen(ufcom_hdr_rec.h_nam), ufcom_hdr_rec.h_nam)==0");
            }
            char* name = CFI_ask_owner_name(spec);
            if (name) {
                size_t n = strnlen(name, 16);
                std::memset(h.owner.text, 0, sizeof h.owner.text);
                std::memcpy(h.owner.text, name, std::min<size_t>(n, 15));
                h.owner.count = static_cast<int32_t>(std::min<size_t>(n, 15));
                SM_free(name);
            } else {
                std::memcpy(h.owner.text, "<UNKNOWN>", 9);
                h.owner.count = 9;
            }
        }
        return from_counted(h.owner.count, h.owner.text, 15, owner, 16);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4612(const char* spec, int type, int value) {
    ZY_LEGACY_RESULT(zq4612, traced, no_init_test, handler, not_retiring) {
        if (!zy::header_part_type(spec, type)) return FM_status(FM_unsupported);
        header().item4 = value;
        return PFEDIT_set_part_file_header(spec, CFI_HEADER_item4, &header());
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4613(const char* spec, int type, const char* owner) {
    ZY_LEGACY_RESULT(zq4613, traced, no_init_test, handler, not_retiring) {
        CFI_header_s& h = header();
        if (int rc = to_counted(owner, &h.owner.count, h.owner.text, 15)) return rc;
        return zy::map_file_code(CFI_set_file_header(spec, type, CFI_HEADER_owner, &h));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4617(const char* spec, int type, const char* text) {
    ZY_LEGACY_RESULT(zq4617, traced, no_init_test, handler, not_retiring) {
        if (!zy::header_part_type(spec, type)) return FM_status(FM_unsupported);
        CFI_header_s& h = header();
        if (int rc = to_counted(text, &h.text32.count, h.text32.text, 132)) return rc;
        return PFEDIT_set_part_file_header(spec, CFI_HEADER_text32, &h);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4618(const char* spec, int type, const char* text) {
    ZY_LEGACY_RESULT(zq4618, traced, no_init_test, handler, not_retiring) {
        if (!zy::header_part_type(spec, type)) return FM_status(FM_unsupported);
        CFI_header_s& h = header();
        if (int rc = to_counted(text, &h.text64.count, h.text64.text, 128)) return rc;
        return PFEDIT_set_part_file_header(spec, CFI_HEADER_text64, &h);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4623(const char* spec, char release[261]) {
    ZY_LEGACY_RESULT(zq4623, traced, no_init_test, handler, not_retiring) {
        if (release) release[0] = '\0';
        char* s = nullptr;
        int rc = PART_get_file_release_string(spec, &s);
        if (rc != 0) {
            SM_free(s);
            return rc;
        }
        if (!release) {
            SM_free(s);
            return zy::arg_code_for_buffer();
        }
        return zy::take_host_string(s, release, zy::kSpecBuffer);
    } ZY_LEGACY_END;
}
