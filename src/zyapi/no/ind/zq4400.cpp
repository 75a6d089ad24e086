// The listing device: where the host's listing output goes (zq4400) and
// where it goes now (zq4409).
#include <cstring>

#include "host/fs/fspec.h"
#include "host/listing/listing.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_misc.h"

namespace {

constexpr int kListWindow = 0;
constexpr int kListFile = 4;
constexpr int kListFileAndWindow = 8;
constexpr int kListClose = 9;
constexpr int kListOption = 4;
constexpr int kListRefused = 2;

bool listing_device_known(int device) {
    return device == kListWindow || device == kListFile || device == kListFileAndWindow || device == kListClose;
}

}  // namespace

ZY_API(cpe) ZY_FIXED_CODE int zq4400(int device, const char* filename) {
    ZY_LEGACY_RESULT(zq4400, traced, init_test, handler, not_retiring) {
        if (!listing_device_known(device)) return kListRefused;
        const char* text = filename ? filename : "";
        // The name goes whole into the host's file-specification record:
        // one that does not fit is refused before anything changes.
        FSPEC name;
        if (!FSPEC_set(&name, text)) return kListRefused;
        int status = 0, close = kListClose, option = kListOption;
        g520(&close, &name, &option, &status);
        g520(&device, &name, &option, &status);
        return status > 0 ? kListRefused : status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE int zq4409(char filespec[ZY_LISTING_FILESPEC_SIZE], int* reserved) {
    ZY_LEGACY_RESULT(zq4409, traced, init_test, handler, not_retiring) {
        if (!filespec) return zy::arg_code(1);
        if (!reserved) return zy::arg_code(2);
        *reserved = 0;
        filespec[0] = '\0';
        const int device = BASE_LISTWIN_ask_listdev();
        if (!listing_device_known(device)) return -1;
        if (device == kListWindow || device == kListClose) return device;
        const FSPEC f = BASE_LISTWIN_ask_filespec();
        const int n = f.count < 0 ? 0 : (f.count > FSPEC_max_length ? FSPEC_max_length : f.count);
        std::memcpy(filespec, f.text, static_cast<size_t>(n));
        filespec[n] = '\0';
        return device;
    } ZY_LEGACY_END;
}
