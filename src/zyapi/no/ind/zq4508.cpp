// Legacy file layer: walking directories.
#include "zw4500.h"
#include "zw4508.h"
#include "host/reset.h"
#include "zy_level.h"

namespace zy {

ScanRecord& scan_record() {
    static ScanRecord r;
    return r;
}

bool header_part_type(const char* spec, int type) {
    if (type == 0) type = CFI_get_file_type(spec);
    if (at_level(Level::Earliest)) return type == 2 || type == 98;
    return FM_holds_part_type(type);
}

int header_mask(int* status) {
    const int item = 14;
    int mask = 0;
    fm1920(&item, &mask, status);
    return mask;
}

}  // namespace zy

namespace {
// The host's reset closes the directories; the record goes back to zero.
const HOST_reset_registration zq4508_registration{{"directory walk", HOST_RESET_interface, nullptr, [] {
                                                CFI_free_file_header(&zy::scan_record().header);
                                                zy::scan_record() = zy::ScanRecord{};
                                            }}};

int current_directory() {
    auto& r = zy::scan_record();
    return r.directories[r.depth - 1];
}
}  // namespace

ZY_API(cpe) int zq4508(const char* spec, int type, int ignored, const char* pattern) {
    (void)ignored;
    ZY_LEGACY_NEGATED(zq4508, traced, init_test, handler, not_retiring) {
        auto& r = zy::scan_record();
        struct Empty {
            // In every case the header's items and name go.
            ~Empty() {
                auto& h = zy::scan_record().header;
                h.owner.count = 0;
                h.second.count = 0;
                h.text32.count = 0;
                h.text64.count = 0;
                CFI_free_file_header(&h);
            }
        } empty;
        if (r.depth > 0) {
            // The host closes the levels below with the first.
            int status = 0;
            const int keep = 0;
            fm1400(&r.directories[0], &keep, &status);
            r.depth = 0;
        }
        int id = -1;
        int rc = CFI_open_directory(spec, type, pattern, &id);
        if (rc != 0) return zy::negated(rc);
        r.depth = 1;
        r.directories[0] = id;
        return id;
    } ZY_LEGACY_NEGATED_END;
}

// Enters the current entry, a subdirectory.  A tenth level is refused (-16)
// and the subdirectory closed again.
ZY_API(cpe) int zq4509(void) {
    ZY_LEGACY_RESULT(zq4509, traced, no_init_test, no_handler, not_retiring) {
        auto& r = zy::scan_record();
        if (r.depth == 0) return FM_status(FM_not_open);
        int dir = current_directory();
        int id = -1;
        fm1061(&dir, &r.header, &id);
        if (id < 0) return id;
        if (r.depth >= zy::kWalkLevels) {
            int status = 0;
            const int keep = 0;
            fm1400(&id, &keep, &status);
            return FM_status(FM_too_deep);
        }
        r.directories[r.depth++] = id;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4518(void) {
    ZY_LEGACY_RESULT(zq4518, traced, no_init_test, no_handler, not_retiring) {
        auto& r = zy::scan_record();
        if (r.depth == 0) return FM_status(FM_not_open);
        CFI_free_file_header(&r.header);
        int rc = zy::map_file_code(
            CFI_read_next_directory_entry(current_directory(), PFEDIT_get_part_file_header, &r.header));
        return rc == FM_status(FM_no_more_entries) ? 0 : rc;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4519(char spec[261]) {
    ZY_LEGACY_RESULT(zq4519, traced, init_test, handler, not_retiring) {
        auto& r = zy::scan_record();
        if (spec) spec[0] = '\0';
        if (r.depth == 0) return FM_status(FM_not_open);
        if (!spec) return zy::arg_code_for_buffer();
        int dir = current_directory();
        FSPEC full;
        int status = 0;
        fm1161(&dir, &r.header, &full, &status);
        return zy::map_file_code(CMSG_convert_cmsg_to_c(&full, spec, zy::kSpecBuffer));
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4548(void) {
    ZY_LEGACY_RESULT(zq4548, traced, no_init_test, no_handler, not_retiring) {
        auto& r = zy::scan_record();
        if (r.depth == 0) return FM_status(FM_not_open);
        int status = 0;
        const int keep = 0;
        fm1400(&r.directories[0], &keep, &status);
        r.depth = 0;
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4549(void) {
    ZY_LEGACY_RESULT(zq4549, traced, no_init_test, no_handler, not_retiring) {
        auto& r = zy::scan_record();
        if (r.depth == 0) return FM_status(FM_not_open);
        int status = 0;
        const int keep = 0;
        int dir = current_directory();
        fm1400(&dir, &keep, &status);
        --r.depth;
        return status;
    } ZY_LEGACY_END;
}
