// Part inquiries, names and properties.
#include <cstring>
#include <exception>
#include <memory>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_part.h"
#include "zy_undo_helpers.h"

namespace {

// A part is present when the host has an active part.
bool part_present() { return CONTEXT_ask_active_part_exists(); }

// Decodes a file name; `decoded` is freed by the caller with SM_free.
int decode(const char* name, char** decoded) { return QVMGR_decode_cli_part_file(name, decoded); }

char* zy_part_inquiry_persistent_copy(const char* s) {
    size_t n = std::strlen(s);
    char* c = static_cast<char*>(SM_alloc_persistent(n + 1));
    std::memcpy(c, s, n + 1);
    return c;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER tag_t ZY_PART_ask_display_part(void) {
    ZY_LEGACY_VALUE(ZY_PART_ask_display_part, untraced, init_test, handler, not_retiring, NULL_TAG) {
        return CONTEXT_ask_root_part();
    } ZY_LEGACY_END;
}

ZY_API(cpe) int ZY_PART_set_display_part(zy_tag_t part) {
    ZY_TRACE("ZY_PART_set_display_part");
    ZY_CHECK_INIT();
    if (part != NULL_TAG && TAG_ask_pointer_of_tag(part) == nullptr) return -1;
    ZY_UNDO_mark_t mark = 0;
    try {
        zy::set_undo_mark("Set Display Part", &mark);
        PART_set_displayed_part(part);
        int status = 0;
        zy::delete_undo_mark(&mark, &status);
        return status;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_part", __LINE__, 3);
        zy::undo_to_mark(&mark, &code);
        return code;
    }
}

ZY_API(cpe) int ZY_PART_ask_part_name(zy_tag_t part, char* part_fspec) {
    ZY_TRACE("ZY_PART_ask_part_name");
    if (part_fspec) part_fspec[0] = '\0';
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(part_fspec != NULL, 2);
    char* name = nullptr;
    try {
        name = PART_ask_filename_of_part(part);
        // Part file names are at most ZY_PART_MAX_NAME characters: the
        // buffer's stated size holds every one.
        std::strncpy(part_fspec, name, ZY_PART_MAX_NAME);
        part_fspec[ZY_PART_MAX_NAME] = '\0';
        SM_free(name);
        return 0;
    } catch (const std::exception& e) {
        SM_free(name);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_PART_ask_units(zy_tag_t part, int* units) {
    ZY_TRACE("ZY_PART_ask_units");
    ZY_CHECK_INIT();
    // The part itself is the host's to check (641018 for a tag that names
    // no part); only the out-pointer is checked here.
    ZY_CHECK_ARG(units != NULL, 2);
    ZY_TRY {
        *units = PART_ask_units(part) == 1 ? ZY_PART_ENGLISH : ZY_PART_METRIC;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER tag_t ZY_PART_ask_part_tag(const char* name) {
    ZY_LEGACY_VALUE(ZY_PART_ask_part_tag, untraced, init_test, handler, not_retiring, NULL_TAG) {
        if (!name) return NULL_TAG;
        char* decoded = nullptr;
        std::unique_ptr<char, void (*)(void*)> owned(nullptr, SM_free);
        tag_t part = NULL_TAG;
        int status = decode(name, &decoded);
        owned.reset(decoded);
        if (status == 0 && PART_is_part_loaded(decoded)) part = PART_ask_part_of_filename(decoded);
        return part;
    } ZY_LEGACY_END;
}

// Without a handler: a host failure goes on to library code that called
// these, and is caught at the edge when the caller is a user program (0, the
// null tag, or its code).
ZY_API(cpe) ZY_NO_HANDLER int ZY_PART_ask_num_parts(void) {
    ZY_LEGACY_VALUE(ZY_PART_ask_num_parts, traced, init_test, no_handler, not_retiring, 0) {
        return PART_ask_num_parts();
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_HANDLER tag_t ZY_PART_ask_nth_part(int index) {
    ZY_LEGACY_VALUE(ZY_PART_ask_nth_part, untraced, init_test, no_handler, not_retiring, NULL_TAG) {
        return PART_ask_nth_part(index);
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_PART_is_loaded(const char* name) {
    ZY_LEGACY_RESULT(ZY_PART_is_loaded, traced, init_test, no_handler, not_retiring) {
        ZY_CHECK_ARG(name != NULL, 1);
        int state = 0;
        int r = PART_is_part_loaded_tol(name, &state);
        return r != 0 ? r : state;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_HANDLER uint8_t ZY_PART_is_modified(zy_tag_t part) {
    ZY_LEGACY_VALUE(ZY_PART_is_modified, untraced, init_test, no_handler, not_retiring, uint8_t{0}) {
        if (part == NULL_TAG) return uint8_t{0};
        return static_cast<uint8_t>(PART_ask_modified(part) ? 1 : 0);
    } ZY_LEGACY_END;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_PART_clear_modified(zy_tag_t part) {
    ::zy::TraceScope zy_claim_("ZY_PART_clear_modified", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        PART_clear_modified(part);
        QVUI_update_banner();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_PART_set_modified(zy_tag_t part) {
    ::zy::TraceScope zy_claim_("ZY_PART_set_modified", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        PART_set_this_part_modified(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_cleanup(zy_tag_t part) {
    ZY_TRACE("ZY_PART_cleanup");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (CONTEXT_ask_work_part() == NULL_TAG) return 641050;
        PART_cleanup(part);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// The common checks of the string properties: a part present, then the part
// tag, then the string pointer.
template <class Ask>
int ask_text(zy_tag_t part, char** out, Ask ask) {
    if (!part_present()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(out != NULL, 2);
    ZY_TRY {
        *out = ask(part);
        return 0;
    }
    ZY_CATCH;
}
template <class Set>
int set_text(zy_tag_t part, const char* text, Set set) {
    if (!part_present()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(text != NULL, 2);
    ZY_TRY { return set(part, text); }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_PART_ask_customer_area(zy_tag_t part, char** customer_area) {
    ZY_TRACE("ZY_PART_ask_customer_area");
    ZY_CHECK_INIT();
    return ask_text(part, customer_area, PART_ask_customer_area);
}

ZY_API(cpe) int ZY_PART_set_customer_area(zy_tag_t part, const char* customer_area) {
    ZY_TRACE("ZY_PART_set_customer_area");
    ZY_CHECK_INIT();
    return set_text(part, customer_area, PART_set_customer_area);
}

ZY_API(cpe) int ZY_PART_ask_description(zy_tag_t part, char** description) {
    ZY_TRACE("ZY_PART_ask_description");
    ZY_CHECK_INIT();
    return ask_text(part, description, PART_ask_description);
}

ZY_API(cpe) int ZY_PART_set_description(zy_tag_t part, const char* description) {
    ZY_TRACE("ZY_PART_set_description");
    ZY_CHECK_INIT();
    return set_text(part, description, PART_set_description);
}

ZY_API(cpe) int ZY_PART_ask_status(zy_tag_t part, int* status) {
    ZY_TRACE("ZY_PART_ask_status");
    ZY_CHECK_INIT();
    if (!part_present()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(status != NULL, 2);
    ZY_TRY {
        *status = PART_ask_status(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_set_status(zy_tag_t part, int status) {
    ZY_TRACE("ZY_PART_set_status");
    ZY_CHECK_INIT();
    if (!part_present()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        PART_set_status(part, status);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PART_ask_enforce_piece_part(zy_tag_t part, uint8_t* enforce) {
    ZY_TRACE("ZY_PART_ask_enforce_piece_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(enforce != NULL, 2);
    ZY_TRY {
        *enforce = PART_ask_enforce_piece_part(part) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PART_set_enforce_piece_part(zy_tag_t part, uint8_t enforce) {
    ZY_TRACE("ZY_PART_set_enforce_piece_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        if (enforce)
            PART_set_enforce_piece_part(part);
        else
            PART_clear_enforce_piece_part(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_ask_compression_flags(zy_tag_t part, ZY_PART_compress_flags_s* flags) {
    ZY_TRACE("ZY_PART_ask_compression_flags");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(flags != NULL, 2);
    ZY_TRY {
        PART_ask_compression_flags(part, flags);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_set_compression_flags(zy_tag_t part, const ZY_PART_compress_flags_s* flags) {
    ZY_TRACE("ZY_PART_set_compression_flags");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG && TAG_ask_pointer_of_tag(part) != nullptr, 1);
    ZY_CHECK_ARG(flags != NULL, 2);
    ZY_TRY {
        PART_set_compression_flags(part, flags);
        PART_set_modified(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_name_for_display(const char* name, char display_name[ZY_PART_MAX_NAME + 1]) {
    ZY_TRACE("ZY_PART_name_for_display");
    if (display_name) display_name[0] = '\0';
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 1);
    ZY_CHECK_ARG(display_name != NULL, 2);
    char* decoded = nullptr;
    char* display = nullptr;
    try {
        int status = decode(name, &decoded);
        if (status == 0) {
            display = PART_name_for_display(0, decoded);
            std::strncpy(display_name, display, ZY_PART_MAX_NAME);
            display_name[ZY_PART_MAX_NAME] = '\0';
        }
        SM_free(display);
        SM_free(decoded);
        return status;
    } catch (const std::exception& e) {
        SM_free(display);
        SM_free(decoded);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(cp) int ZY_PART_file_name_for_display(const char* name, char** display_name) {
    ZY_TRACE("ZY_PART_file_name_for_display");
    if (display_name) *display_name = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 1);
    ZY_CHECK_ARG(display_name != NULL, 2);
    char* decoded = nullptr;
    char* display = nullptr;
    try {
        int status = decode(name, &decoded);
        if (status == 0) {
            display = PART_name_for_display(0, decoded);
            *display_name = zy_part_inquiry_persistent_copy(display);
        }
        SM_free(display);
        SM_free(decoded);
        return status;
    } catch (const std::exception& e) {
        SM_free(display);
        SM_free(decoded);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_PART_ask_tag_of_disp_name(const char* display_name, zy_tag_t* part) {
    ZY_TRACE("ZY_PART_ask_tag_of_disp_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(display_name != NULL, 1);
    ZY_CHECK_ARG(part != NULL, 2);
    ZY_TRY {
        *part = EXP_ask_part_of_name(std::string(display_name));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_rename(zy_tag_t part, const char* new_name) {
    ZY_TRACE("ZY_PART_rename");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(new_name != NULL && new_name[0] != '\0', 2);
    char* decoded = nullptr;
    char* old = nullptr;
    try {
        int status = decode(new_name, &decoded);
        if (status == 0) {
            old = PART_ask_filename_of_part(part);
            PART_rename_part(part, decoded);
            QVMGR_cleanup_comp_data(old, new_name);
        }
        SM_free(old);
        SM_free(decoded);
        return status;
    } catch (const std::exception& e) {
        SM_free(old);
        SM_free(decoded);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}
