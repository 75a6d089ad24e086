// CLSF import: the importer's message record in a temporary pool, the
// import, its log to the listing window, the pool released.
#include <exception>

#include "host/cam/cevent.h"
#include "host/cam/clsf.h"
#include "zy_clsf.h"
#include "zy_frame.h"

// ZY_NO_FRAME: no trace hooks and no initialisation check; the result is 0
// whatever the import reported.  ZY_NO_HANDLER: a failure of the host's
// own services is caught at the edge, the pool deleted and its code
// returned.
ZY_API(cpe) ZY_NO_FRAME ZY_NO_HANDLER int ZY_CLSF_import(zy_tag_t object, const char* file_name) {
    ZY_CLAIM("ZY_CLSF_import");
    CMEM_pool_s* pool = nullptr;
    try {
        pool = CMEM_private_create_pool(8, "CLSF to path conversion ", __LINE__, __FILE__);
        auto* record = static_cast<CLSF_import_message_s*>(
            CMEM_private_alloc_in_pool(pool, 1, sizeof(CLSF_import_message_s), __LINE__, __FILE__));
        record->pool = pool;
        record->count = 0;
        record->status = 0;
        CLSF_import(object, file_name, record);
        CLSF_import_output_log(record);
        CMEM_private_delete_pool(pool, __LINE__, __FILE__);
        return 0;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        CMEM_private_delete_pool(pool, __LINE__, __FILE__);
        return code;
    }
}
