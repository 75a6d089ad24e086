// Structured storage files: the arguments checked, the host's storage
// service called, its failures turned into codes.  No trace hooks: each
// export is its own implementation.
#include <cstddef>

#include "host/fs/fm.h"
#include "host/fs/storage.h"
#include "zy_cfi.h"
#include "zy_frame.h"

// The public record is the host's, field for field.
static_assert(sizeof(ZY_CFI_stg_stats_t) == sizeof(CFI_stg_stats_s), "record layout");
static_assert(offsetof(ZY_CFI_stg_stats_t, type) == offsetof(CFI_stg_stats_s, type), "record layout");
static_assert(offsetof(ZY_CFI_stg_stats_t, size) == offsetof(CFI_stg_stats_s, size), "record layout");

namespace {
bool named(const char* s) { return s != nullptr && *s != '\0'; }
}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_open_storage_file(const char* name, const char* mode, ZY_CFI_stg_handle_t* file) {
    ::zy::TraceScope zy_claim_("ZY_CFI_open_storage_file", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(named(name), 1);
    ZY_CHECK_ARG(mode != NULL, 2);
    ZY_CHECK_ARG(file != NULL, 3);
    ZY_TRY {
        *file = CFI_open_storage_file(name, mode);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_open_storage(ZY_CFI_stg_handle_t parent, const char* name, const char* mode,
                                                  ZY_CFI_stg_handle_t* storage) {
    ::zy::TraceScope zy_claim_("ZY_CFI_open_storage", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parent != NULL, 1);
    ZY_CHECK_ARG(named(name), 2);
    ZY_CHECK_ARG(mode != NULL, 3);
    ZY_CHECK_ARG(storage != NULL, 4);
    ZY_TRY {
        *storage = CFI_open_storage(parent, name, mode);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_close_storage(ZY_CFI_stg_handle_t storage) {
    ::zy::TraceScope zy_claim_("ZY_CFI_close_storage", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(storage != NULL, 1);
    ZY_TRY {
        CFI_close_storage(storage);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_open_stream(ZY_CFI_stg_handle_t parent, const char* name, const char* mode,
                                                 ZY_CFI_stg_handle_t* stream) {
    ::zy::TraceScope zy_claim_("ZY_CFI_open_stream", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parent != NULL, 1);
    ZY_CHECK_ARG(named(name), 2);
    ZY_CHECK_ARG(mode != NULL, 3);
    ZY_CHECK_ARG(stream != NULL, 4);
    ZY_TRY {
        *stream = CFI_open_stream(parent, name, mode);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_close_stream(ZY_CFI_stg_handle_t stream) {
    ::zy::TraceScope zy_claim_("ZY_CFI_close_stream", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_TRY {
        CFI_close_stream(stream);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_ask_stream_current_pos(ZY_CFI_stg_handle_t stream, unsigned int* position) {
    ::zy::TraceScope zy_claim_("ZY_CFI_ask_stream_current_pos", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_CHECK_ARG(position != NULL, 2);
    ZY_TRY {
        *position = CFI_ask_stream_current_pos(stream);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_set_stream_absolute_pos(ZY_CFI_stg_handle_t stream, unsigned int position) {
    ::zy::TraceScope zy_claim_("ZY_CFI_set_stream_absolute_pos", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_TRY { return CFI_set_stream_absolute_pos(stream, position) == position ? 0 : FM_bad_position; }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_set_stream_relative_pos(ZY_CFI_stg_handle_t stream, int offset) {
    ::zy::TraceScope zy_claim_("ZY_CFI_set_stream_relative_pos", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_TRY {
        CFI_set_stream_relative_pos(stream, offset);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_write_to_stream(ZY_CFI_stg_handle_t stream, unsigned int count,
                                                     const void* buffer) {
    ::zy::TraceScope zy_claim_("ZY_CFI_write_to_stream", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_CHECK_ARG(count != 0, 2);
    ZY_CHECK_ARG(buffer != NULL, 3);
    ZY_TRY {
        CFI_write_to_stream(stream, count, buffer);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_read_from_stream(ZY_CFI_stg_handle_t stream, unsigned int count, void* buffer) {
    ::zy::TraceScope zy_claim_("ZY_CFI_read_from_stream", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_CHECK_ARG(count != 0, 2);
    ZY_CHECK_ARG(buffer != NULL, 3);
    ZY_TRY {
        CFI_read_from_stream(stream, count, buffer);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_copy_storage_element(ZY_CFI_stg_handle_t source, const char* name,
                                                          ZY_CFI_stg_handle_t target, const char* new_name) {
    ::zy::TraceScope zy_claim_("ZY_CFI_copy_storage_element", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(source != NULL, 1);
    ZY_CHECK_ARG(named(name), 2);
    ZY_CHECK_ARG(target != NULL, 3);
    ZY_CHECK_ARG(named(new_name), 4);
    ZY_TRY {
        CFI_copy_storage_element(source, name, target, new_name, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_is_storage_file(const char* name, bool* answer) {
    ::zy::TraceScope zy_claim_("ZY_CFI_is_storage_file", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(named(name), 1);
    ZY_CHECK_ARG(answer != NULL, 2);
    ZY_TRY {
        *answer = CFI_is_storage_file(name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_convert_stream_to_fileid(ZY_CFI_stg_handle_t stream, int value, int* id) {
    ::zy::TraceScope zy_claim_("ZY_CFI_convert_stream_to_fileid", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(id != NULL, 3);
    *id = -1;
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_CHECK_ARG(value >= 0, 2);
    ZY_TRY {
        *id = CFI_convert_stream_to_fileid(stream, value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_release_stream_fileid(ZY_CFI_stg_handle_t stream, int id) {
    ::zy::TraceScope zy_claim_("ZY_CFI_release_stream_fileid", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(stream != NULL, 1);
    ZY_CHECK_ARG(id >= 0, 2);
    ZY_TRY {
        CFI_release_stream_fileid(stream, id);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_ask_stream_stats(ZY_CFI_stg_handle_t handle, ZY_CFI_stg_stats_t* stats) {
    ::zy::TraceScope zy_claim_("ZY_CFI_ask_stream_stats", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(handle != NULL, 1);
    ZY_CHECK_ARG(stats != NULL, 2);
    ZY_TRY {
        CFI_ask_stream_stats(handle, reinterpret_cast<CFI_stg_stats_s*>(stats));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_CFI_ask_storage_contents(ZY_CFI_stg_handle_t storage, int* count,
                                                          ZY_CFI_stg_stats_t** records) {
    ::zy::TraceScope zy_claim_("ZY_CFI_ask_storage_contents", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(storage != NULL, 1);
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(records != NULL, 3);
    ZY_TRY {
        CFI_stg_stats_s* host = nullptr;
        int n = CFI_ask_storage_contents(storage, &host);
        *records = reinterpret_cast<ZY_CFI_stg_stats_t*>(host);
        *count = n;
        return 0;
    }
    ZY_CATCH;
}
