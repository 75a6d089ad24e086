// Legacy file layer: opening files.  The identifier, or a negative code:
// -1105000 before the interface is open, a host code c as -c.
#include "zw4500.h"

namespace {
int open_with_mode(const char* spec, int type, int value, int mode) {
    int id = -1;
    int rc = CFI_open_file(spec, type, value, mode, &id);
    if (rc == 0) return id;
    return zy::negated(rc);
}
}  // namespace

ZY_API(cpe) int zq4500(const char* spec, int type, int value) {
    ZY_LEGACY_NEGATED(zq4500, traced, init_test, handler, not_retiring) {
        return open_with_mode(spec, type, value, 1);
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4504(const char* spec, int type, int value) {
    ZY_LEGACY_NEGATED(zq4504, traced, init_test, handler, not_retiring) {
        return open_with_mode(spec, type, value, 2);
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4506(const char* spec, int type, int value) {
    ZY_LEGACY_NEGATED(zq4506, traced, init_test, handler, not_retiring) {
        return open_with_mode(spec, type, value, 3);
    } ZY_LEGACY_NEGATED_END;
}

ZY_API(cpe) int zq4507(const char* spec, int type, int value, int value2) {
    ZY_LEGACY_NEGATED(zq4507, traced, init_test, handler, not_retiring) {
        int id = -1;
        int rc = CFI_open_record_file(spec, type, value, value2, &id);
        return rc == 0 ? id : zy::negated(rc);
    } ZY_LEGACY_NEGATED_END;
}
