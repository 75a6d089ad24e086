// The part's font table: listing, adding and replacing fonts, their names,
// types, headers and styles, and the retiring short-name inquiry.  Names
// cross in the locale's code set at the current level and unchanged at the
// earlier ones.
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/font_table.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_qvfont.h"
#include "zy_retiring_internal.h"

namespace {

// A caller's name as the host's text.
std::string qvfont_name_in(const char* name) {
    if (!zy::at_level(zy::Level::Current)) return name;
    TEXT_s* t = TEXT_init_string(name);
    std::string out = TEXT_ask_utf8(t);
    TEXT_free(t);
    return out;
}

// A host name as a new string of the caller's.
char* qvfont_name_out(const std::string& name) {
    if (!zy::at_level(zy::Level::Current)) return SM_string_copy(name.c_str());
    TEXT_s* t = TEXT_create_string(name.c_str());
    char* locale = nullptr;
    try {
        locale = TEXT_to_locale_sized(t, -1);
    } catch (...) {
        TEXT_free(t);
        throw;
    }
    TEXT_free(t);
    char* out = nullptr;
    try {
        out = SM_string_copy(locale);
    } catch (...) {
        TEXT_free_locale_string(locale);
        throw;
    }
    TEXT_free_locale_string(locale);
    return out;
}

int qvfont_add(zy_tag_t table, int* font, const char* name, int type) {
    *font = 0;
    *font = QVFONT_add_font(qvfont_name_in(name), type, table);
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_QVFONT_ask_number_of_fonts(zy_tag_t font_table, int* count) {
    ZY_TRACE("ZY_QVFONT_ask_number_of_fonts");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        *count = QVFONT_ask_number_of_fonts(font_table);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_QVFONT_ask_font_name(zy_tag_t font_table, int font, char** font_name) {
    ZY_TRACE("ZY_QVFONT_ask_font_name");
    ZY_CHECK_ARG(font_name != nullptr, 3);
    *font_name = nullptr;
    ZY_TRY {
        *font_name = qvfont_name_out(QVFONT_ask_font(font_table, font).name);
        return 0;
    }
    ZY_CATCH;
}

// A font outside the table is reported (1855010), not answered with 0.
ZY_API(c) ZY_NO_INIT_CHECK int ZY_QVFONT_ask_font_type(zy_tag_t font_table, int font, int* type) {
    ZY_TRACE("ZY_QVFONT_ask_font_type");
    ZY_CHECK_ARG(type != nullptr, 3);
    ZY_TRY {
        *type = QVFONT_ask_font(font_table, font).type;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_QVFONT_add_font(zy_tag_t font_table, int* font, const char* font_name) {
    ZY_TRACE("ZY_QVFONT_add_font");
    ZY_CHECK_ARG(font != nullptr, 2);
    ZY_CHECK_ARG(font_name != nullptr, 3);
    ZY_TRY { return qvfont_add(font_table, font, font_name, QVFONT_type_stroke); }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_QVFONT_add_standard_font(zy_tag_t font_table, int* font, const char* font_name) {
    ZY_TRACE("ZY_QVFONT_add_standard_font");
    ZY_CHECK_ARG(font != nullptr, 2);
    ZY_CHECK_ARG(font_name != nullptr, 3);
    ZY_TRY { return qvfont_add(font_table, font, font_name, QVFONT_type_system); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_QVFONT_replace_font(zy_tag_t font_table, int font, const char* font_name) {
    ZY_TRACE("ZY_QVFONT_replace_font");
    ZY_CHECK_ARG(font_name != nullptr, 3);
    ZY_TRY {
        const int type = QVFONT_ask_font(font_table, font).type;
        QVFONT_replace_font(qvfont_name_in(font_name), type, font, font_table);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_QVFONT_replace_font_1(zy_tag_t font_table, int font, int type,
                                                       const char* font_name) {
    ZY_TRACE("ZY_QVFONT_replace_font_1");
    ZY_CHECK_ARG(font_name != nullptr, 4);
    ZY_TRY {
        QVFONT_replace_font(qvfont_name_in(font_name), type, font, font_table);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_QVFONT_ask_font_header(zy_tag_t font_table, int font,
                                                         ZY_QVFONT_font_header_s* header) {
    ZY_TRACE("ZY_QVFONT_ask_font_header");
    ZY_CHECK_ARG(header != nullptr, 3);
    ZY_TRY {
        // The earlier levels make no type check (a system font's header is zero).
        if (zy::at_level(zy::Level::Current) && QVFONT_ask_font(font_table, font).type != QVFONT_type_stroke)
            return QVFONT_ERR_wrong_type;
        QVFONT_font_header_s h = QVFONT_ask_font_header(font, font_table);
        std::memcpy(header->int_values, h.int_values, sizeof h.int_values);
        std::memcpy(header->real_values, h.real_values, sizeof h.real_values);
        header->last_value = h.last_value;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_QVFONT_ask_font_styles(zy_tag_t font_table, int font, int* num_styles,
                                                       char*** styles) {
    ZY_TRACE("ZY_QVFONT_ask_font_styles");
    ZY_CHECK_ARG(num_styles != nullptr, 3);
    ZY_CHECK_ARG(styles != nullptr, 4);
    *num_styles = 0;
    *styles = nullptr;
    ZY_TRY {
        const QVFONT_entry& e = QVFONT_ask_font(font_table, font);
        if (e.type != QVFONT_type_system) return QVFONT_ERR_wrong_type;
        if (e.name.empty()) return QVFONT_ERR_no_name;
        const std::vector<std::string> names = QVFONT_ask_styles(e.name);
        if (names.empty()) return 0;
        char** out = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * names.size()));
        size_t made = 0;
        try {
            for (; made < names.size(); ++made) out[made] = qvfont_name_out(names[made]);
        } catch (...) {
            for (size_t i = 0; i < made; ++i) SM_free(out[i]);
            SM_free(out);
            throw;
        }
        *num_styles = static_cast<int>(names.size());
        *styles = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_QVFONT__ask_table_of_part(zy_tag_t part) {
    ZY_TRACE("ZY_QVFONT__ask_table_of_part");
    try {
        return QVFONT_ask_fte_tag_of_part(part);
    } catch (const std::exception&) {
        return 0;
    }
}

// Failures, a host failure too, are 1 and an empty string.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_DRF_get_char_font(int font, char* font_name) {
    ZY_TRACE("ZY_DRF_get_char_font");
    ZY_CHECK_ARG(font_name != nullptr, 2);
    font_name[0] = '\0';
    zy::note_retiring_call("ZY_DRF_get_char_font");
    ZY_TRY {
        tag_t table = QVFONT_ask_fte_tag_of_part(CONTEXT_ask_work_part());
        if (table == 0 || !QVFONT_is_font(font, table)) return 1;
        const std::string& name = QVFONT_ask_font(table, font).name;
        if (name.size() >= 17) return 1;
        std::memcpy(font_name, name.c_str(), name.size() + 1);
        return 0;
    } catch (const std::exception& e) {
        zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        font_name[0] = '\0';
        return 1;
    }
}
