// Writing STL files through the host's STL writer (libzystl, bound by name at
// the first writer call and kept), and the two exchange stubs.
//
// The writer functions have no handler of the usual kind: each catches at
// its edge (a failed binding, a host failure, a writer code outside the
// tables) and returns the code.  The put functions check their pointers and
// numbers, then map the writer's return and state codes to the STL table.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/error/error.h"
#include "host/ldr/ldr.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/stl_writer/hidl.h"
#include "zy_frame.h"
#include "zy_std.h"

namespace {

// The writer's library cannot be bound (the loader's code).
constexpr int stl_no_writer = LDR_ERR_cannot_load;

struct stl_writer_entries {
    HIDL_open_text_stl_file_fn open_text = nullptr;
    HIDL_open_binary_stl_file_fn open_binary = nullptr;
    HIDL_put_solid_in_stl_file_fn put_solid = nullptr;
    HIDL_put_sheets_in_stl_file_fn put_sheets = nullptr;
    HIDL_close_stl_file_fn close = nullptr;
};
stl_writer_entries stl_entries;
LDR_module_t stl_library = nullptr;

// The process reset gives back the loader's hold (the library stays mapped,
// pinned at the first binding); the next call binds again.
const HOST_reset_registration stl_writer_registration{{"STL writer binding", HOST_RESET_interface, nullptr, [] {
                                                           if (stl_library) LDR_UnloadModule(stl_library, 0);
                                                           stl_library = nullptr;
                                                           stl_entries = stl_writer_entries{};
                                                       }}};

template <class F>
bool stl_bind_one(const char* name, F& slot) {
    slot = reinterpret_cast<F>(LDR_find_symbol(stl_library, name));
    return slot != nullptr;
}

// The writer's entries, bound at the first call; a failure raises the
// loader's code (nothing is kept of a half binding).
const stl_writer_entries& stl_writer() {
    if (stl_entries.close) return stl_entries;
    stl_library = LDR_load_image("zystl", 0);
    if (!stl_library) ERROR_raise("zy_std_stl", __LINE__, stl_no_writer, "the STL writer library cannot be loaded");
    stl_writer_entries e;
    std::swap(e, stl_entries);
    bool ok = stl_bind_one("HIDL_open_text_stl_file", stl_entries.open_text) &&
              stl_bind_one("HIDL_open_binary_stl_file", stl_entries.open_binary) &&
              stl_bind_one("HIDL_put_solid_in_stl_file", stl_entries.put_solid) &&
              stl_bind_one("HIDL_put_sheets_in_stl_file", stl_entries.put_sheets) &&
              stl_bind_one("HIDL_close_stl_file", stl_entries.close);
    if (!ok) {
        LDR_UnloadModule(stl_library, 0);
        stl_library = nullptr;
        stl_entries = stl_writer_entries{};
        ERROR_raise("zy_std_stl", __LINE__, LDR_ERR_no_entry, "the STL writer library lacks an entry");
    }
    // Kept mapped for the process: the writer's open files outlive a
    // binding, and its reset registration must stay valid.
    ZYEXIT_disallow_unload(reinterpret_cast<const void*>(stl_entries.close));
    return stl_entries;
}

int stl_map_return(int rc) {
    switch (rc) {
    case HIDL_ok: return 0;
    case HIDL_facet_failed: return 1570001;
    case HIDL_wrong_kind: return 1570002;
    case HIDL_aborted: return 1570003;
    case HIDL_bad_handle: return 1570004;
    case HIDL_bad_csys: return 1570005;
    default: ERROR_internal("zy_std_stl", __LINE__, "unknown HIDL return code\n");
    }
}

int stl_map_state(int state) {
    if (state >= HIDL_edge_of_three_faces && state <= HIDL_negative_coordinates) return 1570000 + state - 1;
    ERROR_internal("zy_std_stl", __LINE__, "unknown HIDL state code\n");
}

// The writer's records as the caller's (host allocator); the writer's array
// is released, and so is the caller's when a record cannot be converted.
void stl_convert(HIDL_stl_error_s* records, int* count, ZY_STD_stl_error_p_t* errors) {
    *errors = nullptr;
    if (*count <= 0) return;
    const int n = *count;
    auto* out = static_cast<ZY_STD_stl_error_p_t>(SM_alloc(size_t(n) * sizeof(ZY_STD_stl_error_t)));
    try {
        for (int i = 0; i < n; ++i) {
            out[i].error_code = stl_map_state(records[i].state);
            out[i].value_1 = records[i].value_1;
            out[i].value_2 = records[i].value_2;
            std::memcpy(out[i].values, records[i].values, sizeof out[i].values);
        }
    } catch (...) {
        SM_free(out);
        SM_free(records);
        *count = 0;
        throw;
    }
    SM_free(records);
    *errors = out;
    *count = n;
}

bool stl_length_ok(double v) { return std::isfinite(v) && v >= 0; }

// The writer calls' edge: a host failure becomes its code.
template <class F>
int stl_edge(F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_std_stl", __LINE__, 3);
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_HANDLER int ZY_STD_open_text_stl_file(char* file_name, zy_logical_t flag, void** handle) {
    ZY_TRACE("ZY_STD_open_text_stl_file");
    if (handle) *handle = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(handle != nullptr, 3);
    return stl_edge([&] { return stl_writer().open_text(file_name, flag, handle); });
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_STD_open_binary_stl_file(char* file_name, zy_logical_t flag, char* header,
                                                          void** handle) {
    ZY_TRACE("ZY_STD_open_binary_stl_file");
    if (handle) *handle = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(handle != nullptr, 4);
    return stl_edge([&] { return stl_writer().open_binary(file_name, flag, header, handle); });
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_STD_close_stl_file(void* handle) {
    ZY_TRACE("ZY_STD_close_stl_file");
    ZY_CHECK_INIT();
    if (!handle) return 1570004;
    return stl_edge([&] {
        const int rc = stl_writer().close(handle);
        return rc == HIDL_bad_handle ? 1570004 : rc;
    });
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_STD_put_solid_in_stl_file(void* handle, zy_tag_t csys, zy_tag_t body, double chord,
                                                           double angle, double largest, int* error_count,
                                                           ZY_STD_stl_error_p_t* errors) {
    ZY_TRACE("ZY_STD_put_solid_in_stl_file");
    if (error_count) *error_count = 0;
    if (errors) *errors = nullptr;
    ZY_CHECK_INIT();
    if (!handle) return 1570004;
    ZY_CHECK_ARG(stl_length_ok(chord), 4);
    ZY_CHECK_ARG(stl_length_ok(angle), 5);
    ZY_CHECK_ARG(stl_length_ok(largest), 6);
    ZY_CHECK_ARG(error_count != nullptr, 7);
    ZY_CHECK_ARG(errors != nullptr, 8);
    return stl_edge([&] {
        HIDL_stl_error_s* records = nullptr;
        const int rc = stl_writer().put_solid(handle, csys, body, chord, angle, largest, error_count, &records);
        try {
            stl_convert(records, error_count, errors);
            return stl_map_return(rc);
        } catch (...) {
            SM_free(*errors);
            *errors = nullptr;
            *error_count = 0;
            throw;
        }
    });
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_STD_put_sheets_in_stl_file(void* handle, zy_tag_t csys, int sheet_count,
                                                            zy_tag_t* sheets, double chord, double angle,
                                                            double largest, double join, int* written,
                                                            zy_tag_t** tags, int* error_count,
                                                            ZY_STD_stl_error_p_t* errors) {
    ZY_TRACE("ZY_STD_put_sheets_in_stl_file");
    if (written) *written = 0;
    if (tags) *tags = nullptr;
    if (error_count) *error_count = 0;
    if (errors) *errors = nullptr;
    ZY_CHECK_INIT();
    if (!handle) return 1570004;
    ZY_CHECK_ARG(sheet_count > 0, 3);
    ZY_CHECK_ARG(sheets != nullptr, 4);
    ZY_CHECK_ARG(stl_length_ok(chord), 5);
    ZY_CHECK_ARG(stl_length_ok(angle), 6);
    ZY_CHECK_ARG(stl_length_ok(largest), 7);
    ZY_CHECK_ARG(stl_length_ok(join), 8);
    ZY_CHECK_ARG(written != nullptr, 9);
    ZY_CHECK_ARG(tags != nullptr, 10);
    ZY_CHECK_ARG(error_count != nullptr, 11);
    ZY_CHECK_ARG(errors != nullptr, 12);
    return stl_edge([&] {
        HIDL_stl_error_s* records = nullptr;
        uint32_t* kept = nullptr;
        const int rc = stl_writer().put_sheets(handle, csys, sheet_count, sheets, chord, angle, largest, join, written,
                                               &kept, error_count, &records);
        *tags = kept;
        try {
            stl_convert(records, error_count, errors);
            return stl_map_return(rc);
        } catch (...) {
            SM_free(kept);
            SM_free(*errors);
            *tags = nullptr;
            *written = 0;
            *errors = nullptr;
            *error_count = 0;
            throw;
        }
    });
}

// One body for both stubs.
static int stl_icad_stub() {
    std::fputs("Vantlink is currently not supported on this platform\n", stdout);
    std::fflush(stdout);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_STD_export_icad_geometry(int, zy_tag_t*, char*) {
    ZY_TRACE("ZY_STD_export_icad_geometry");
    return stl_icad_stub();
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_STD_import_icad_geometry(int, zy_tag_t*, char*) {
    ZY_TRACE("ZY_STD_import_icad_geometry");
    return stl_icad_stub();
}
