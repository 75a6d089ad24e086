// Symbol fonts and symbol-font files (include/zy_drf_symbol.h): the current
// file, defining symbols into it, placing them and embedding them in other
// drafting objects, listing a file, and the questions about placed symbols.
// The file work is the annotation layer's (host/annot/symbol_font_file.h),
// which reads a file whole and bounded and writes it through the file
// layer's replace; nothing stays open between calls.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_prefs.h"
#include "host/annot/symbol_font.h"
#include "host/annot/symbol_font_file.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/defaults/defaults.h"
#include "host/display/display.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_drf_internal.h"
#include "zy_drf_symbol.h"
#include "zy_drf_symbol_internal.h"
#include "zy_frame.h"

namespace {

constexpr int kSymIllegalName = 1175082;
constexpr int kSymNoSuchName = 1175084;
constexpr int kSymBadAnchor = 1175087;
constexpr int kSymCoincident = 1175088;
constexpr int kSymInvalidTag = 1175008;
constexpr int kSymNotSbf = 1175154;
constexpr int kSymPointType = 2;
constexpr double kSymPi = 3.14159265358979323846;

// The caller's file name: at most 251 characters (a longer one is no
// symbol-font file's name).
int sym_file_name(const char* name, std::string* out) {
    const size_t n = strnlen(name, static_cast<size_t>(SBF_file_name_max) + 1);
    if (n > static_cast<size_t>(SBF_file_name_max)) return SBF_ERR_file;
    out->assign(name, n);
    return 0;
}

// The symbol name of a record: terminated within its 16 bytes and legal.
bool sym_record_name(const ZY_DRF_symbol_create_data_s& data, std::string* name) {
    const size_t n = strnlen(data.symbol_name, sizeof data.symbol_name);
    if (n == sizeof data.symbol_name) return false;
    name->assign(data.symbol_name, n);
    return k259c(*name);
}

// The checks a placement and an embedding share, in order: the anchor, the
// name, the current file and the symbol in it.  The symbol on success.
int sym_find_placed(const ZY_DRF_symbol_create_data_s& data, SBF_symbol* symbol) {
    if (data.anchor == 0 || RM_ask_entity_type(data.anchor) != kSymPointType) return kSymBadAnchor;
    std::string name;
    if (!sym_record_name(data, &name)) return kSymIllegalName;
    const std::string& file = SBF_ask_current_file();
    if (file.empty()) return SBF_ERR_no_current;
    if (int rc = sbf30(file)) return rc;
    const int rc = sbfp03(file, name, symbol);
    return rc == 1 ? kSymNoSuchName : rc;
}

// The record's angle and size values: finite; sizes both 0 or both above 0.
bool sym_record_values_ok(const ZY_DRF_symbol_create_data_s& data) {
    return std::isfinite(data.angle) && zy::drf::symbol_sizes_ok(data.size_values);
}

bool sym_finite3(const double* p) { return p && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The tag's object, type and subtype: 1175008 for a tag that names none.
int sym_object(tag_t object, int* type, int* subtype) {
    if (object == 0 || !RM_is_object(object)) return kSymInvalidTag;
    RM_ask_entity_type_and_subtype(object, type, subtype);
    return 0;
}

// A placed symbol of a symbol font: 1175008, 1175091 (not 25/10), 1175154.
int sym_font_symbol(tag_t symbol) {
    int type = 0, subtype = 0;
    if (int rc = sym_object(symbol, &type, &subtype)) return rc;
    if (type != ANN_drafting_type || subtype != ANN_subtype_user_symbol) return ANN_ERR_not_an_annotation;
    return ANN_USRSYM_is_font_symbol(symbol) ? 0 : kSymNotSbf;
}

tag_t sym_part_of(tag_t object) { return TAG_ask_pointer_of_tag(object)->OwningPart(); }

}  // namespace

namespace zy {
namespace drf {

std::string customer_sbf_file() {
    std::string name;
    if (!CUSTOMER_DEFAULTS_ask_string(SBF_customer_default, &name) || name.empty()) name = SBF_default_file;
    return name;
}

int make_sbf_current(const std::string& name) {
    if (name.size() > static_cast<size_t>(SBF_file_name_max)) return SBF_ERR_file;
    if (int rc = sbf30(name)) return rc;
    SBF_set_current_file(name);
    return 0;
}

SymbolDefine define_symbol(const std::string& name, double factor, const double p[3], const double q[3],
                           const zy_tag_t* objects, int count, bool redefine, int* code) {
    *code = 0;
    if (count < 1) return SymbolDefine::bad_objects;
    const std::vector<tag_t> taken(objects, objects + std::min(count, SBF_max_define_objects));
    for (tag_t o : taken)
        if (o == 0 || !RM_is_object(o) || !CURVE_has_kernel_curve(o)) return SymbolDefine::bad_objects;
    if (!k259c(name)) return SymbolDefine::bad_name;
    const std::string file = SBF_ask_current_file();
    if (file.empty()) return SymbolDefine::no_file;
    const int opened = sbf00(file);
    if (opened != 0 && opened != -4) return SymbolDefine::bad_file;
    SBF_symbol there;
    const int found = sbfp03(file, name, &there);
    if (found != 0 && found != 1) return SymbolDefine::bad_file;
    if (found == 0 && !redefine) return SymbolDefine::exists;
    if (found == 1 && redefine) return SymbolDefine::missing;
    if (factor < 0) factor = 1.0;
    const bool p_first = p[0] <= q[0];
    const double* a = p_first ? p : q;
    const double* other = p_first ? q : p;
    const double b[3] = {other[0], a[1], other[2]};
    if (std::fabs(a[0] - b[0]) <= EQ_ask_length_tolerance()) return SymbolDefine::coincident;
    int written = 0;
    *code = under_mark(
        nullptr, "zy_drf_symbol",
        [&] {
            const SBF_symbol made = sbfm12(name, a, b, factor, taken);
            written = redefine ? SBF_replace_symbol(file, made) : SBF_add_symbol(file, made);
        },
        [] {});
    if (*code == 0) *code = written;
    return *code == 0 ? SymbolDefine::done : SymbolDefine::failed;
}

bool symbol_sizes_ok(const double s[2]) {
    if (!std::isfinite(s[0]) || !std::isfinite(s[1])) return false;
    return (s[0] == 0 && s[1] == 0) || (s[0] > 0 && s[1] > 0);
}

int place_file_symbol(const SBF_symbol& symbol, zy_tag_t anchor, double angle, const double sizes[2], int flags,
                      zy_tag_t* made, const double* matrix) {
    tag_t placed_tag = 0;
    const int code = under_mark(
        nullptr, "zy_drf_symbol",
        [&] {
            double drawn[2], placed[4];
            ANN_USRSYM_sizes(symbol, sizes, drawn, placed);
            const tag_t font = ANN_SYMFONT_of_symbol(sym_part_of(anchor), symbol);
            placed_tag = ANN_USRSYM_place_font_symbol(font, anchor, angle, drawn, placed, flags, matrix);
            DSS_REGEN_regen_object(placed_tag);
        },
        [] {});
    if (code == 0) *made = placed_tag;
    return code;
}

int embed_file_symbol(const SBF_symbol& symbol, zy_tag_t object, zy_tag_t anchor, const double sizes[2]) {
    if (sym_part_of(anchor) != sym_part_of(object)) return kSymBadAnchor;
    // The anchor in the object's plane: each coordinate the dot product of
    // a row of its matrix with the point.
    double p[3], at[3];
    ES_ask_coordinates_of_point(anchor, p);
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (const tag_t matrix = ANN__annotation_of_tag(object)->matrix) ES_ask_elements_of_matrix(matrix, m);
    for (int i = 0; i < 3; ++i) at[i] = m[3 * i] * p[0] + m[3 * i + 1] * p[1] + m[3 * i + 2] * p[2];
    return under_mark(
        nullptr, "zy_drf_symbol",
        [&] {
            double drawn[2], placed[4];
            ANN_USRSYM_sizes(symbol, sizes, drawn, placed);
            j2697(object, ANN_SYMFONT_of_symbol(sym_part_of(object), symbol), at, drawn);
            DSS_REGEN_regen_object(object);
        },
        [] {});
}

}  // namespace drf
}  // namespace zy

ZY_API(cpe) int ZY_DRF_set_specified_sbf_file(char* file_name) {
    ZY_TRACE("ZY_DRF_set_specified_sbf_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_TRY {
        std::string name;
        if (int rc = sym_file_name(file_name, &name)) return rc;
        return zy::drf::make_sbf_current(name);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_customer_sbf_file(void) {
    ZY_TRACE("ZY_DRF_set_customer_sbf_file");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy::drf::make_sbf_current(zy::drf::customer_sbf_file());
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_qvdefault_sbf_file(void) {
    ZY_TRACE("ZY_DRF_set_qvdefault_sbf_file");
    ZY_CHECK_INIT();
    ZY_TRY { return zy::drf::make_sbf_current(SBF_default_file); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_sbf_file(char* file_name) {
    ZY_TRACE("ZY_DRF_create_sbf_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_TRY {
        std::string name;
        if (int rc = sym_file_name(file_name, &name)) return rc;
        const int made = sbf00(name);
        if (made != 0 && made != -4) return SBF_ERR_file;
        return zy::drf::make_sbf_current(name);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_sbf_file(char* file_name) {
    ZY_TRACE("ZY_DRF_ask_sbf_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != nullptr, 1);
    const std::string& name = SBF_ask_current_file();
    if (name.empty()) {
        file_name[0] = '\0';
        return SBF_ERR_no_current;
    }
    // The buffer the header states: at most 256 characters and a terminator.
    const size_t n = std::min(name.size(), static_cast<size_t>(ZY_DRF_SBF_FILE_NAME_SIZE - 1));
    std::memcpy(file_name, name.data(), n);
    file_name[n] = '\0';
    return 0;
}

ZY_API(cpe) int ZY_DRF_create_symbol_font(char* symbol_name, double factor, double anchor_point[3],
                                          double orientation_point[3], int num_objects, zy_tag_t objects[]) {
    ZY_TRACE("ZY_DRF_create_symbol_font");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(symbol_name != nullptr, 1);
    ZY_CHECK_ARG(std::isfinite(factor), 2);
    ZY_CHECK_ARG(sym_finite3(anchor_point), 3);
    ZY_CHECK_ARG(sym_finite3(orientation_point), 4);
    if (num_objects < 1) return SBF_ERR_bad_objects;
    ZY_CHECK_ARG(objects != nullptr, 6);
    ZY_TRY {
        const size_t len = strnlen(symbol_name, static_cast<size_t>(SBF_symbol_name_max) + 1);
        int code = 0;
        switch (zy::drf::define_symbol(std::string(symbol_name, len), factor, anchor_point, orientation_point,
                                       objects, num_objects, false, &code)) {
            case zy::drf::SymbolDefine::done: return 0;
            case zy::drf::SymbolDefine::bad_objects: return SBF_ERR_bad_objects;
            case zy::drf::SymbolDefine::bad_name: return kSymIllegalName;
            case zy::drf::SymbolDefine::no_file: return SBF_ERR_no_current;
            case zy::drf::SymbolDefine::bad_file: return SBF_ERR_file;
            case zy::drf::SymbolDefine::exists: return SBF_ERR_symbol_exists;
            case zy::drf::SymbolDefine::coincident: return kSymCoincident;
            case zy::drf::SymbolDefine::missing:
            case zy::drf::SymbolDefine::failed: break;
        }
        return code;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_init_symbol_create_data(ZY_DRF_symbol_create_data_s* data) {
    ZY_TRACE("ZY_DRF_init_symbol_create_data");
    ZY_CHECK_ARG(data != nullptr, 1);
    std::memset(data, 0, sizeof *data);
    data->symbol_name[0] = ' ';
    return 0;
}

ZY_API(cpe) int ZY_DRF_place_symbol(ZY_DRF_symbol_create_data_s* data, zy_logical_t flip, zy_logical_t mirror,
                                    zy_tag_t* symbol) {
    ZY_TRACE("ZY_DRF_place_symbol");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(symbol != nullptr, 4);
    *symbol = 0;
    ZY_CHECK_ARG(data != nullptr && sym_record_values_ok(*data), 1);
    ZY_TRY {
        SBF_symbol found;
        if (int rc = sym_find_placed(*data, &found)) return rc;
        const int flags = (mirror ? ANN_USRSYM_flag_mirror : 0) | (flip ? ANN_USRSYM_flag_flip : 0);
        return zy::drf::place_file_symbol(found, data->anchor, data->angle * kSymPi / 180.0, data->size_values, flags,
                                          symbol);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_add_symbol_to_object(ZY_DRF_symbol_create_data_s* data, zy_tag_t drafting_object) {
    ZY_TRACE("ZY_DRF_add_symbol_to_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr && sym_record_values_ok(*data), 1);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (int rc = sym_object(drafting_object, &type, &subtype)) return rc;
        if (type != ANN_drafting_type && type != ANN_dimension_type) return ANN_ERR_not_an_annotation;
        SBF_symbol found;
        if (int rc = sym_find_placed(*data, &found)) return rc;
        return zy::drf::embed_file_symbol(found, drafting_object, data->anchor, data->size_values);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DRF_ask_symbol_data_from_name(char* file_name, char*** symbol_names, int* num_symbols,
                                                ZY_DRF_sbf_symbol_s** symbols) {
    ZY_TRACE("ZY_DRF_ask_symbol_data_from_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(symbol_names != nullptr, 2);
    ZY_CHECK_ARG(num_symbols != nullptr, 3);
    ZY_CHECK_ARG(symbols != nullptr, 4);
    *symbol_names = nullptr;
    *num_symbols = 0;
    *symbols = nullptr;
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_TRY {
        std::string name;
        if (int rc = sym_file_name(file_name, &name)) return rc;
        std::vector<SBF_symbol> found;
        if (int rc = SBF_read_symbols(name, &found)) return rc;
        if (found.empty()) return 1;
        const size_t n = found.size();
        char** names = zy::drf::alloc_zeroed<char*>(n);
        ZY_DRF_sbf_symbol_s* records = zy::drf::alloc_zeroed<ZY_DRF_sbf_symbol_s>(n);
        for (size_t i = 0; i < n; ++i) {
            const SBF_symbol& s = found[i];
            names[i] = SM_string_copy_persistent(s.name.c_str());
            records[i].kind_1 = s.anchor[0];
            records[i].kind_2 = s.anchor[1];
            records[i].value_1 = s.factor;
            records[i].value_2 = s.anchor[0] + s.length;
            records[i].value_3 = s.unit;
            records[i].kind_3 = static_cast<int>(s.words.size());
        }
        *symbol_names = names;
        *symbols = records;
        *num_symbols = static_cast<int>(n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_symbol_data(zy_tag_t symbol, ZY_DRF_symbol_data_s* data) {
    ZY_TRACE("ZY_DRF_ask_symbol_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        if (int rc = sym_font_symbol(symbol)) return rc;
        double reals[3];
        ANN_USRSYM_ask_symbol_parameters(symbol, 0, reals);
        int id = 0, flags = 0;
        ANN_USRSYM_ask_symbol_ints(symbol, 0, &id, &flags);
        const tag_t part = sym_part_of(symbol);
        const double h = et9407(part, id);
        std::string font_name;
        int words = 0;
        double v = 0;
        et9402(ANN_SYMFONT_of_id(part, id), &font_name, &words, &v);
        if (words < 1 || !(h > 0)) return ANN_ERR_symbol_parameters;
        const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(symbol);
        double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (a->matrix) ES_ask_elements_of_matrix(a->matrix, m);
        double anchor[3];
        for (int i = 0; i < 3; ++i) anchor[i] = m[i] * a->origin[0] + m[3 + i] * a->origin[1] + m[6 + i] * a->origin[2];
        const double length = reals[1] / h * v;
        std::memset(data, 0, sizeof *data);
        for (int i = 0; i < 3; ++i) data->anchor_point[i] = anchor[i];
        data->orientation_point[0] = anchor[0] + length * std::cos(reals[0]);
        data->orientation_point[1] = anchor[1] + length * std::sin(reals[0]);
        data->orientation_point[2] = anchor[2];
        data->angle = reals[0] * 180.0 / kSymPi;
        data->size_values[0] = reals[1];
        data->size_values[1] = reals[2];
        data->symbol_id = id;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_symbols_used(zy_tag_t drafting_object, int* num_symbols, int symbol_ids[]) {
    ZY_TRACE("ZY_DRF_ask_symbols_used");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_symbols != nullptr, 2);
    *num_symbols = 0;
    ZY_CHECK_ARG(symbol_ids != nullptr, 3);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (int rc = sym_object(drafting_object, &type, &subtype)) return rc;
        if (type != ANN_drafting_type && type != ANN_dimension_type) return ANN_ERR_not_an_annotation;
        std::vector<int> ids;
        for (int element : {ANN_element_line, ANN_element_arc}) {
            const int records = ANN_ask_num_records(drafting_object, element);
            for (int r = 1; r <= records && ids.size() < static_cast<size_t>(ANN_max_embedded_symbols); ++r) {
                const int n = element == ANN_element_line ? ANN_LINE_ask_num_embedded_symbols(drafting_object, r)
                                                          : ANN_ARC_ask_num_embedded_symbols(drafting_object, r);
                for (int k = 0; k < n && ids.size() < static_cast<size_t>(ANN_max_embedded_symbols); ++k)
                    ids.push_back(ANN_USRSYM_ask_embedded_symbol_data(drafting_object, element, r, k));
            }
        }
        std::copy(ids.begin(), ids.end(), symbol_ids);
        *num_symbols = static_cast<int>(ids.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_is_sbf_symbol(zy_tag_t symbol, zy_logical_t* is_sbf) {
    ZY_TRACE("ZY_DRF_is_sbf_symbol");
    if (is_sbf) *is_sbf = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_sbf != nullptr, 2);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (int rc = sym_object(symbol, &type, &subtype)) return rc;
        if (type != ANN_drafting_type && type != ANN_dimension_type) return ANN_ERR_not_an_annotation;
        *is_sbf = type == ANN_drafting_type && subtype == ANN_subtype_user_symbol && ANN_USRSYM_is_font_symbol(symbol);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_symbol_mirror_and_flip(zy_tag_t symbol, zy_logical_t* mirror, zy_logical_t* flip) {
    ZY_TRACE("ZY_DRF_ask_symbol_mirror_and_flip");
    if (mirror) *mirror = 0;
    if (flip) *flip = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(mirror != nullptr, 2);
    ZY_CHECK_ARG(flip != nullptr, 3);
    ZY_TRY {
        const int rc = sym_font_symbol(symbol);
        if (rc == kSymInvalidTag) return rc;
        if (rc != 0) return ANN_ERR_symbol_parameters;
        int id = 0, flags = 0;
        ANN_USRSYM_ask_symbol_ints(symbol, 0, &id, &flags);
        *mirror = (flags & ANN_USRSYM_flag_mirror) != 0;
        *flip = (flags & ANN_USRSYM_flag_flip) != 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_uds_size(ZY_DRF_uds_size_s* size) {
    ZY_TRACE("ZY_DRF_set_uds_size");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(size != nullptr && std::isfinite(size->value_1) && std::isfinite(size->value_2) &&
                     size->value_1 > 0 && size->value_2 > 0,
                 1);
    ZY_TRY {
        if (size->size_type == 0) {
            ANN_GBL_set_ud_symbol_size_flag(1);
            ANN_GBL_set_ud_symbol_length(size->value_1);
            ANN_GBL_set_ud_symbol_height(size->value_2);
        } else {
            ANN_GBL_set_ud_symbol_size_flag(0);
            ANN_GBL_set_ud_symbol_length(0);
            ANN_GBL_set_ud_symbol_height(0);
            ANN_GBL_set_ud_symbol_scale(size->value_1);
            ANN_GBL_set_ud_aspect_ratio(size->value_2);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_uds_object_size(zy_tag_t symbol, ZY_DRF_uds_size_s* size) {
    ZY_TRACE("ZY_DRF_ask_uds_object_size");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(size != nullptr, 2);
    ZY_TRY {
        if (int rc = sym_font_symbol(symbol)) return rc;
        double v[4];
        es269a(symbol, v);
        const bool by_size = v[0] != 0 || v[1] != 0;
        size->size_type = by_size ? 0 : 1;
        size->value_1 = by_size ? v[0] : v[2];
        size->value_2 = by_size ? v[1] : v[3];
        return 0;
    }
    ZY_CATCH;
}
