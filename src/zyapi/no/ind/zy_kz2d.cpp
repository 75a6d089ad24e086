// The earlier levels' 2D import: the host's import record built on the
// stack (the target, then the file name in its fixed field) and handed to
// the host's import.  Traced, with a handler and no initialisation test.
#include <cstring>

#include "host/cgm/kz2d.h"
#include "host/fs/fm.h"
#include "zy_frame.h"
#include "zy_kz2d.h"

static_assert(ZY_KZ2D_MAX_FILE_NAME + 1 == KZ2D_name_size, "the public limit is the record's field");

ZY_API(pe) ZY_NO_INIT_CHECK int ZY_KZ2D_import_file(const char* file_name, bool unused, bool on_sheet) {
    ZY_TRACE("ZY_KZ2D_import_file");
    (void)unused;
    if (!file_name || !*file_name) return FM_bad_spec;
    // A name longer than the record's field is refused before anything is read.
    const size_t n = strnlen(file_name, KZ2D_name_size);
    if (n >= KZ2D_name_size) return FM_too_long;
    ZY_TRY {
        KZ2D_import_data_s record{};
        record.target = on_sheet ? 1 : 0;
        std::memcpy(record.file_name, file_name, n + 1);
        KZ2D_import_file(nullptr, &record, true);
        return 0;
    }
    ZY_CATCH;
}
