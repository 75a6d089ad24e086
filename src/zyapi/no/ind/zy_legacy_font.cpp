// Legacy line-font routines: an object's line font by name, the object
// creation defaults with the font by name, and the line-font definition
// file.  Each number's zq and zy forms share one body (zw502a, zw502e,
// zw502m, zw502n, zw502r), which reads the session's line-font table
// (lfdcom) directly.  The zq forms are traced, test initialisation and
// have a handler; the zy forms only convert their fixed-length text (no
// trace, no handler: the frame's edge catches at the outermost call).
// None is retiring.
#include <cstring>

#include "host/disp/line_fonts.h"
#include "host/part/part.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view.h"
#include "zy_obj.h"

namespace zy {
namespace {

constexpr int kNameMax = LFD_name_max;
constexpr int kFileMax = 256;
using FontName = Counted<kNameMax>;
using FileName = Counted<kFileMax>;

// The stored name of font n as a counted name (count 0 for a number
// outside the table).
template <int N>
void stored_name(int font, Counted<N>* name) {
    name->count = 0;
    if (font < 1 || font > LFD_font_count) return;
    const lfdcom_s::font_s& f = lfdcom.fonts[font];
    int n = std::clamp(f.name_length, 0, std::min(N, LFD_name_max));
    int zero = 0;
    movch(&n, f.name, &zero, name->text, &zero);
    name->count = n;
    name->text[n] = '\0';
}

// The first of fonts 1 to 7 whose name equals the counted name: -1 for an
// empty name, 1 when none does.
int font_of_name(const FontName& name) {
    if (name.length() == 0) return -1;
    const int count = name.length();
    for (int font = 1; font <= LFD_font_count; ++font)
        if (xlcmp(name.text, &count, lfdcom.fonts[font].name, &lfdcom.fonts[font].name_length)) return font;
    return 1;
}

}  // namespace

void zw502a(const tag_t* object, FontName* name) { stored_name(es0012(object), name); }

void zw502e(const int* option, const int* color, const int* layer, const int* width, const FontName* name) {
    int o = *option, c = *color, l = *layer, w = *width, font = font_of_name(*name);
    zy5026(&o, &c, &l, &w, &font);
}

void zw502m(const tag_t* object, const FontName* name) {
    if (*object == NULL_TAG) return;
    const int count = name->length();
    for (int font = 1; font <= LFD_font_count; ++font) {
        if (!xlcmp(name->text, &count, lfdcom.fonts[font].name, &lfdcom.fonts[font].name_length)) continue;
        ES_write_font(*object, font);
        const int edited = 2;
        zy__regen_object(&edited, object);
    }
}

void zw502n(int* color, int* layer, int* width, FontName* name) {
    int font = font_of_name(*name);
    zy5025(color, layer, width, &font);
    stored_name(font, name);
}

void zw502r(const int* option, FileName* name, int* status) {
    if (*option < 1 || *option > 4) {
        *status = ZY_LEGACY_FONT_BAD_OPTION;
        return;
    }
    *status = 0;
    const bool work_part_exists = CONTEXT_ask_work_part() != NULL_TAG;
    if (*option == 1 || *option == 3) {
        name->count = 0;
        if (lfdcom.file_length > 0) {
            int n = std::min(lfdcom.file_length, kFileMax);
            std::memcpy(name->text, lfdcom.file, size_t(n));
            name->count = n;
        }
        name->text[name->length()] = '\0';
    }
    if (*option == 2) {
        int r = 0;
        if (at_level(Level::Current)) {
            r = LFD_load_font_definition_file(1, name->cmsg(), work_part_exists);
        } else {
            const int one = 1;
            lfd002(&one, name->cmsg(), &r);
        }
        *status = r == 2 ? ZY_LEGACY_FONT_NOT_FOUND : r == 1 ? ZY_LEGACY_FONT_BAD_FILE : r;
        return;
    }
    // The earliest level's services take no work-part flag.
    const bool earliest = at_level(Level::Earliest);
    if (*option == 3) {
        if (earliest)
            LFD_make_cust_dflt_line_font_def_current();
        else
            LFD_make_cust_dflt_line_font_def_current(work_part_exists);
    }
    if (*option == 4) {
        if (earliest)
            LFD_make_qv_dflt_line_font_def_current();
        else
            LFD_make_qv_dflt_line_font_def_current(work_part_exists);
    }
}

}  // namespace zy

using zy::FontName;
using zy::FileName;

// --- zq forms ------------------------------------------------------------------

ZY_API(cpe) int zq502a(zy_tag_t object, char name[ZY_LEGACY_FONT_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq502a, traced, init_test, handler, not_retiring) {
        if (!name) return zy::arg_code(2);
        FontName n;
        zy::zw502a(&object, &n);
        n.copy_to_c(name);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq502e(int option, int color, int layer, int width, const char* name) {
    ZY_LEGACY_RESULT(zq502e, traced, init_test, handler, not_retiring) {
        FontName n;
        if (!n.assign(name)) return zy::arg_code(5);
        zy::zw502e(&option, &color, &layer, &width, &n);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq502m(zy_tag_t object, const char* name) {
    ZY_LEGACY_RESULT(zq502m, traced, init_test, handler, not_retiring) {
        FontName n;
        if (!n.assign(name)) return zy::arg_code(2);
        zy::zw502m(&object, &n);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq502n(int* color, int* layer, int* width, char name[ZY_LEGACY_FONT_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq502n, traced, init_test, handler, not_retiring) {
        if (!color) return zy::arg_code(1);
        if (!layer) return zy::arg_code(2);
        if (!width) return zy::arg_code(3);
        FontName n;
        if (!n.assign(name)) return zy::arg_code(4);
        zy::zw502n(color, layer, width, &n);
        n.copy_to_c(name);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq502r(int option, char name[ZY_LEGACY_FONT_FILE_SIZE]) {
    ZY_LEGACY_RESULT(zq502r, traced, init_test, handler, not_retiring) {
        if (option < 1 || option > 4) return ZY_LEGACY_FONT_BAD_OPTION;
        FileName n;
        if (!n.assign(name)) return zy::arg_code(2);
        int status = 0;
        zy::zw502r(&option, &n, &status);
        if (option >= 1 && option <= 3) n.copy_to_c(name);
        return status;
    } ZY_LEGACY_END;
}

// --- zy forms ------------------------------------------------------------------

ZY_API(cpe) void zy502a(const zy_tag_t* object, char* name, zy_hidden_len_t name_len) {
    ZY_LEGACY_VOID(zy502a, untraced, no_init_test, no_handler, not_retiring) {
        if (!object || !name) return;
        FontName n;
        zy::zw502a(object, &n);
        n.copy_to_fixed(name, name_len);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy502e(const int* option, const int* color, const int* layer, const int* width, const char* name,
                        zy_hidden_len_t name_len) {
    ZY_LEGACY_VOID(zy502e, untraced, no_init_test, no_handler, not_retiring) {
        if (!option || !color || !layer || !width || !name) return;
        FontName n;
        n.assign_fixed(name, name_len);
        zy::zw502e(option, color, layer, width, &n);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy502m(const zy_tag_t* object, const char* name, zy_hidden_len_t name_len) {
    ZY_LEGACY_VOID(zy502m, untraced, no_init_test, no_handler, not_retiring) {
        if (!object || !name) return;
        FontName n;
        n.assign_fixed(name, name_len);
        zy::zw502m(object, &n);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy502n(int* color, int* layer, int* width, char* name, zy_hidden_len_t name_len) {
    ZY_LEGACY_VOID(zy502n, untraced, no_init_test, no_handler, not_retiring) {
        if (!color || !layer || !width || !name) return;
        FontName n;
        n.assign_fixed(name, name_len);
        zy::zw502n(color, layer, width, &n);
        n.copy_to_fixed(name, name_len);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy502r(const int* option, char* name, int* status, zy_hidden_len_t name_len) {
    ZY_LEGACY_STATUS(zy502r, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!option) return zy::arg_code(1);
        if (*option < 1 || *option > 4) return ZY_LEGACY_FONT_BAD_OPTION;
        if (!name) return zy::arg_code(2);
        FileName n;
        n.assign_fixed(name, name_len);
        int s = 0;
        zy::zw502r(option, &n, &s);
        if (*option >= 1 && *option <= 3) n.copy_to_fixed(name, name_len);
        return s;
    } ZY_LEGACY_END;
}
