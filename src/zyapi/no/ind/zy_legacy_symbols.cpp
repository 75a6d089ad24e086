// The numbered symbol routines of the fixed-length binding: the current
// symbol-font file (zy5180), a symbol of it drawn again from drawing
// objects (zy5181), a symbol placed at a point (zy5182) and a symbol added
// to a drafting object (zy5183).  No trace, no initialisation test, no
// handler of their own: the frame's edge writes a host failure's code into
// the status.  The file and annotation work is the module's
// (zy_drf_symbol_internal.h).
#include <cmath>
#include <string>

#include "host/annot/annot.h"
#include "host/annot/symbol_font.h"
#include "host/annot/symbol_font_file.h"
#include "host/csys/csys.h"
#include "host/rm/rm.h"
#include "zy_drf_symbol_internal.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_misc.h"
#include "zy_legacy_text.h"

namespace {

// Degrees to radians: pi / 180 to the double's last bit, so that 90 is pi / 2.
constexpr double kLegacySymbolsDegree = 3.14159265358979323846 / 180.0;
constexpr int kLegacySymbolsPointType = 2;
constexpr int kLegacySymbolsBadAnchor = 1175087;  // a point of another part than the object's

using LegacySymbolName = zy::Counted<16>;
using LegacySymbolFile = zy::Counted<ZY_LEGACY_SBF_FILE_MAX>;

// The caller's symbol name: at most 8 characters (a longer one is not cut
// to another symbol's name) that the host's check takes.
bool legacy_symbols_name(const char* text, zy_hidden_len_t length, std::string* name) {
    LegacySymbolName n;
    n.assign_fixed(text, length);
    if (n.length() > ZY_LEGACY_SYMBOL_NAME_MAX) return false;
    name->assign(n.view());
    return k259c(*name);
}

bool legacy_symbols_alive(zy_tag_t object) { return object != 0 && RM_is_object(object); }

bool legacy_symbols_point(zy_tag_t object) {
    return legacy_symbols_alive(object) && RM_ask_entity_type(object) == kLegacySymbolsPointType;
}

bool legacy_symbols_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The current file, when the layer can use it: 0, else 1.
int legacy_symbols_current(std::string* file) {
    *file = SBF_ask_current_file();
    return !file->empty() && sbf30(*file) == 0 ? 0 : 1;
}

}  // namespace

ZY_API(cpe) void zy5180(const int* option, char* file_name, int* status, zy_hidden_len_t file_name_len) {
    ZY_LEGACY_STATUS(zy5180, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!option) return zy::arg_code(1);
        if (*option < 1 || *option > 4) return 1;
        if (!file_name) return zy::arg_code(2);
        std::string wanted;
        if (*option == 2) {
            LegacySymbolFile given;
            given.assign_fixed(file_name, file_name_len);
            wanted.assign(given.view());
        } else if (*option == 3) {
            wanted = zy::drf::customer_sbf_file();
        } else if (*option == 4) {
            wanted = SBF_default_file;
        }
        if (*option == 1 || *option == 4) {
            // The current name, blank when none is set.
            LegacySymbolFile current;
            const std::string& name = SBF_ask_current_file();
            current.count = static_cast<int32_t>(std::min(name.size(), size_t(ZY_LEGACY_SBF_FILE_MAX)));
            name.copy(current.text, static_cast<size_t>(current.count));
            current.copy_to_fixed(file_name, file_name_len);
        }
        if (*option == 1) return 0;
        // A file the layer cannot use is reported and the current file kept.
        return zy::drf::make_sbf_current(wanted) == 0 ? 0 : -1;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5181(const char* symbol_name, const double values[7], const int* num_objects,
                        const zy_tag_t objects[], int* status, zy_hidden_len_t symbol_name_len) {
    ZY_LEGACY_STATUS(zy5181, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!symbol_name) return zy::arg_code(1);
        if (!values || !legacy_symbols_finite(values, 7)) return zy::arg_code(2);
        if (!num_objects) return zy::arg_code(3);
        if (*num_objects < 1) return 3;
        if (!objects) return zy::arg_code(4);
        LegacySymbolName n;
        n.assign_fixed(symbol_name, symbol_name_len);
        // Checked here only for its length: the shared definition checks
        // the objects first, then the name.
        const bool too_long = n.length() > ZY_LEGACY_SYMBOL_NAME_MAX;
        int code = 0;
        const std::string name = too_long ? std::string() : std::string(n.view());
        switch (zy::drf::define_symbol(name, values[0], values + 1, values + 4, objects, *num_objects, true, &code)) {
            case zy::drf::SymbolDefine::done: return 0;
            case zy::drf::SymbolDefine::bad_objects: return 3;
            case zy::drf::SymbolDefine::bad_name: return 1;
            case zy::drf::SymbolDefine::missing: return 2;
            case zy::drf::SymbolDefine::coincident: return 4;
            case zy::drf::SymbolDefine::no_file:
            case zy::drf::SymbolDefine::bad_file: return 5;
            case zy::drf::SymbolDefine::exists:
            case zy::drf::SymbolDefine::failed: break;
        }
        return code;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5182(const char* symbol_name, const zy_tag_t* point, const double values[3], const int flags[2],
                        zy_tag_t* symbol, int* status, zy_hidden_len_t symbol_name_len) {
    ZY_LEGACY_STATUS(zy5182, untraced, no_init_test, no_handler, not_retiring, status) {
        if (symbol) *symbol = 0;
        if (!symbol_name) return zy::arg_code(1);
        if (!point) return zy::arg_code(2);
        if (!values || !std::isfinite(values[0]) || !zy::drf::symbol_sizes_ok(values + 1)) return zy::arg_code(3);
        if (!flags) return zy::arg_code(4);
        if (!symbol) return zy::arg_code(5);
        std::string name, file;
        if (!legacy_symbols_name(symbol_name, symbol_name_len, &name)) return 1;
        if (legacy_symbols_current(&file)) return 4;
        SBF_symbol found;
        const int rc = sbfp03(file, name, &found);
        if (rc == 1) return 2;
        if (rc != 0) return 4;
        if (!legacy_symbols_point(*point)) return 3;
        const int bits = (flags[0] == 1 ? ANN_USRSYM_flag_mirror : 0) | (flags[1] == 1 ? ANN_USRSYM_flag_flip : 0);
        // Drawn in the plane of the work coordinate system.
        double origin[3], rows[9];
        WCS_ask_frame(origin, rows);
        return zy::drf::place_file_symbol(found, *point, values[0] * kLegacySymbolsDegree, values + 1, bits, symbol,
                                          rows);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5183(const char* symbol_name, const zy_tag_t* symbol, const zy_tag_t* point, const double sizes[2],
                        int* status, zy_hidden_len_t symbol_name_len) {
    ZY_LEGACY_STATUS(zy5183, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!symbol_name) return zy::arg_code(1);
        if (!symbol) return zy::arg_code(2);
        if (!point) return zy::arg_code(3);
        if (!sizes || !zy::drf::symbol_sizes_ok(sizes)) return zy::arg_code(4);
        std::string name, file;
        if (legacy_symbols_current(&file)) return 5;
        if (!legacy_symbols_name(symbol_name, symbol_name_len, &name)) return 1;
        SBF_symbol found;
        const int rc = sbfp03(file, name, &found);
        if (rc == 1) return 2;
        if (rc != 0) return 5;
        if (!legacy_symbols_alive(*symbol)) return 3;
        const int type = RM_ask_entity_type(*symbol);
        if (type != ANN_drafting_type && type != ANN_dimension_type) return 3;
        if (!legacy_symbols_point(*point)) return 4;
        const int code = zy::drf::embed_file_symbol(found, *symbol, *point, sizes);
        return code == 0 ? 0 : code == kLegacySymbolsBadAnchor ? 4 : 6;
    } ZY_LEGACY_END;
}
