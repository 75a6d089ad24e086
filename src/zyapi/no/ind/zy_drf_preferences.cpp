// Drafting preferences: the part's drafting settings as typed records and
// as slot arrays, an annotation's own settings, and its single settings.
// The records are views of the annotation layer's slot layout (annot.h);
// one table of checks (annot_prefs.h) serves records and arrays.
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/annot_prefs.h"
#include "host/annot/text_aid.h"
#include "host/assy/assy.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/update/update.h"
#include "zy_drf_prefs.h"
#include "zy_drf_internal.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_text.h"

namespace {

// A caller's flag is one byte, true when it is not 0: read as a byte, since
// a C program may leave any value in it.
bool drf_flag_byte(const bool& flag) {
    unsigned char raw = 0;
    std::memcpy(&raw, &flag, 1);
    return raw != 0;
}

constexpr int kPrefErrNullTag = 1175005;
constexpr int kPrefErrInvalid = 1175008;
constexpr int kPrefErrNotDrafting = 1175091;
constexpr int kPrefTextBytes = ZY_DRF_PREF_TEXT_SIZE - 1;  // 27
constexpr int kPrefFileBytes = 128;
constexpr int kPrefMaterialBytes = 30;
constexpr double kPrefSpaceFloor = -1e-10;

// --- Texts -------------------------------------------------------------------

// A caller's string as the host's UTF-8, cut to `max` bytes at a whole
// character (NULL: empty).  Raises the conversion's code.
std::string pref_text_in(const char* s, int max) { return zy::drf::text_in(s, max); }
}  // namespace

std::string zy::drf::text_in(const char* s, int max) {
    if (!s) return "";
    TEXT_s* t = nullptr;
    if (int rc = ZY_TEXT_convert_to_textpt(&t, s)) ERROR_raise("zy_drf_preferences", __LINE__, rc, "text conversion");
    TEXT_s* cut = nullptr;
    try {
        cut = TEXT_truncate(t, max);
    } catch (...) {
        TEXT_free(t);
        throw;
    }
    std::string out = TEXT_ask_utf8(cut);
    TEXT_free(cut);
    TEXT_free(t);
    return out;
}

namespace {

// A caller's fixed field (possibly without a terminator): at most `size`
// bytes read.
std::string pref_field_in(const char* field, size_t size, int max) {
    return pref_text_in(std::string(field, strnlen(field, size)).c_str(), max);
}

// The host's text into the caller's buffer of max + 1 bytes, in the
// interface's text mode, cut at a whole character.  0 or the conversion's code.
int pref_text_out(const std::string& utf8, char* out, int max) {
    TEXT_s* t = TEXT_create_string(utf8.c_str());
    char* user = nullptr;
    int rc = ZY_TEXT_convert_to_user(t, &user, max);
    TEXT_free(t);
    if (rc != 0) return rc;
    size_t n = user ? std::strlen(user) : 0;
    if (n > static_cast<size_t>(max)) n = static_cast<size_t>(max);
    if (n) std::memcpy(out, user, n);
    out[n] = '\0';
    SM_free(user);
    return 0;
}

// --- Slots ---------------------------------------------------------------------

void pref_attr_out(const ANN_settings& s, int slot, ZY_DRF_line_attributes_s* a) {
    a->color = s.ints[static_cast<size_t>(slot)];
    a->font = s.ints[static_cast<size_t>(slot + 1)];
    a->width = s.ints[static_cast<size_t>(slot + 2)];
}
void pref_attr_in(ANN_settings& s, int slot, const ZY_DRF_line_attributes_s& a) {
    s.ints[static_cast<size_t>(slot)] = a.color;
    s.ints[static_cast<size_t>(slot + 1)] = a.font;
    s.ints[static_cast<size_t>(slot + 2)] = a.width;
}
void pref_text_out(const ANN_settings& s, int first, int lsf, int attr, ZY_DRF_text_preferences_s* t) {
    t->size = s.reals[static_cast<size_t>(first)];
    t->char_space_factor = s.reals[static_cast<size_t>(first + 1)];
    t->aspect_ratio = s.reals[static_cast<size_t>(first + 2)];
    t->line_space_factor = s.reals[static_cast<size_t>(lsf)];
    pref_attr_out(s, attr, &t->attributes);
}
void pref_text_in(ANN_settings& s, int first, int lsf, int attr, const ZY_DRF_text_preferences_s& t) {
    s.reals[static_cast<size_t>(first)] = t.size;
    s.reals[static_cast<size_t>(first + 1)] = t.char_space_factor;
    s.reals[static_cast<size_t>(first + 2)] = t.aspect_ratio;
    s.reals[static_cast<size_t>(lsf)] = t.line_space_factor;
    pref_attr_in(s, attr, t.attributes);
}

// The four text records: first real slot, line-space slot, attribute slot.
struct pref_TextSlots {
    int first, lsf, attr;
};
const pref_TextSlots pref_kTextSlots[4] = {
    {ANN_RSLOT_dim_text, ANN_RSLOT_dim_text_line_space, ANN_SLOT_text_attributes},
    {ANN_RSLOT_other_text, ANN_RSLOT_other_text + 3, ANN_SLOT_text_attributes + 3},
    {ANN_RSLOT_other_text + 4, ANN_RSLOT_other_text + 7, ANN_SLOT_text_attributes + 6},
    {ANN_RSLOT_other_text + 8, ANN_RSLOT_other_text + 11, ANN_SLOT_text_attributes + 9},
};

int& pref_i(ANN_settings& s, int slot) { return s.ints[static_cast<size_t>(slot)]; }
double& pref_r(ANN_settings& s, int slot) { return s.reals[static_cast<size_t>(slot)]; }
int pref_i(const ANN_settings& s, int slot) { return s.ints[static_cast<size_t>(slot)]; }
double pref_r(const ANN_settings& s, int slot) { return s.reals[static_cast<size_t>(slot)]; }

// Sets the work part's settings changed by `fill` when the rows of `record`
// pass; the first bad field's code otherwise (nothing written).
int pref_set(int record, const std::function<void(ANN_settings&)>& fill, const ANN_PREF_check_options& options = {}) {
    tag_t part = CONTEXT_ask_work_part();
    ANN_settings s = ANN_ask_settings(part);
    fill(s);
    if (int code = ANN_PREF_check(s, record, part, options)) return code;
    ANN_set_settings(part, s);
    return 0;
}

ANN_settings pref_work_settings() { return ANN_ask_settings(CONTEXT_ask_work_part()); }

}  // namespace

// --- Typed records --------------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_lettering_preferences(ZY_DRF_lettering_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_ask_lettering_preferences");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        prefs->align_position = pref_i(s, ANN_SLOT_align_position);
        prefs->horizontal_justification = pref_i(s, ANN_SLOT_horizontal_just);
        prefs->gdt_frame_height_factor = pref_r(s, ANN_RSLOT_gdt_frame_height);
        prefs->extra_value = pref_r(s, ANN_RSLOT_lettering_extra);
        ZY_DRF_text_preferences_s* texts[4] = {&prefs->dimension_text, &prefs->appended_text, &prefs->tolerance_text,
                                               &prefs->general_text};
        for (int k = 0; k < 4; ++k) pref_text_out(s, pref_kTextSlots[k].first, pref_kTextSlots[k].lsf, pref_kTextSlots[k].attr, texts[k]);
        prefs->dim_line_text_space_factor = pref_r(s, ANN_RSLOT_space_factors);
        prefs->appended_text_space_factor = pref_r(s, ANN_RSLOT_space_factors + 1);
        prefs->tolerance_text_space_factor = pref_r(s, ANN_RSLOT_space_factors + 2);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_lettering_preferences(ZY_DRF_lettering_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_set_lettering_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        // The stacking settings are not part of the record: kept as they are.
        return pref_set(ANN_PREF_lettering, [&](ANN_settings& s) {
            pref_i(s, ANN_SLOT_align_position) = prefs->align_position;
            pref_i(s, ANN_SLOT_horizontal_just) = prefs->horizontal_justification;
            pref_r(s, ANN_RSLOT_gdt_frame_height) = prefs->gdt_frame_height_factor;
            pref_r(s, ANN_RSLOT_lettering_extra) = prefs->extra_value;
            const ZY_DRF_text_preferences_s* texts[4] = {&prefs->dimension_text, &prefs->appended_text,
                                                         &prefs->tolerance_text, &prefs->general_text};
            for (int k = 0; k < 4; ++k) pref_text_in(s, pref_kTextSlots[k].first, pref_kTextSlots[k].lsf, pref_kTextSlots[k].attr, *texts[k]);
            pref_r(s, ANN_RSLOT_space_factors) = prefs->dim_line_text_space_factor;
            pref_r(s, ANN_RSLOT_space_factors + 1) = prefs->appended_text_space_factor;
            pref_r(s, ANN_RSLOT_space_factors + 2) = prefs->tolerance_text_space_factor;
        });
    }
    ZY_CATCH;
}

namespace {
// The line-and-arrow record's reals in field order (4 to 14) and slots.
const int pref_kLineArrowReals[11] = {ANN_RSLOT_arrowhead_length,  ANN_RSLOT_extra_value_1,     ANN_RSLOT_dot_diameter,
                                 ANN_RSLOT_stub_length,       ANN_RSLOT_text_to_line,      ANN_RSLOT_ext_past_arrow,
                                 ANN_RSLOT_extra_value_2,     ANN_RSLOT_first_pos_to_ext,  ANN_RSLOT_second_pos_to_ext,
                                 ANN_RSLOT_extra_distance,    ANN_RSLOT_extra_distance + 1};
double* pref_line_arrow_real(ZY_DRF_line_arrow_preferences_s* p, int i) {
    double* f[11] = {&p->arrowhead_length,
                     &p->extra_value_1,
                     &p->dot_diameter,
                     &p->stub_length,
                     &p->text_to_line_distance,
                     &p->extension_line_past_arrow,
                     &p->extra_value_2,
                     &p->first_position_to_extension_line,
                     &p->second_position_to_extension_line,
                     &p->extra_distance_1,
                     &p->extra_distance_2};
    return f[i];
}
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_line_arrow_preferences(ZY_DRF_line_arrow_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_ask_line_arrow_preferences");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        prefs->first_arrow_type = pref_i(s, ANN_SLOT_first_arrow_type);
        prefs->second_arrow_type = pref_i(s, ANN_SLOT_second_arrow_type);
        prefs->leader_location = pref_i(s, ANN_SLOT_leader_location);
        for (int i = 0; i < 11; ++i) *pref_line_arrow_real(prefs, i) = pref_r(s, pref_kLineArrowReals[i]);
        for (int k = 1; k <= 6; ++k) pref_attr_out(s, ANN_PREF_line_triple_slot(k), &prefs->attributes[k - 1]);
        prefs->extra_distance_3 = pref_r(s, ANN_RSLOT_extra_distance + 2);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_line_arrow_preferences(ZY_DRF_line_arrow_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_set_line_arrow_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        return pref_set(ANN_PREF_line_arrow, [&](ANN_settings& s) {
            pref_i(s, ANN_SLOT_first_arrow_type) = prefs->first_arrow_type;
            pref_i(s, ANN_SLOT_second_arrow_type) = prefs->second_arrow_type;
            pref_i(s, ANN_SLOT_leader_location) = prefs->leader_location;
            for (int i = 0; i < 11; ++i) pref_r(s, pref_kLineArrowReals[i]) = *pref_line_arrow_real(prefs, i);
            for (int k = 1; k <= 6; ++k) pref_attr_in(s, ANN_PREF_line_triple_slot(k), prefs->attributes[k - 1]);
            pref_r(s, ANN_RSLOT_extra_distance + 2) = prefs->extra_distance_3;
        });
    }
    ZY_CATCH;
}

namespace {
void pref_dimension_out(const ANN_settings& s, ZY_DRF_dimension_preferences_s* p) {
    p->tolerance_type = pref_i(s, ANN_SLOT_tolerance_type);
    for (int i = 0; i < 6; ++i) p->values[i] = pref_r(s, ANN_RSLOT_dim_values + i);
    for (int i = 0; i < 6; ++i) p->decimal_places[i] = pref_i(s, ANN_SLOT_decimal_places + i);
    for (int i = 0; i < 2; ++i) p->fraction_denominators[i] = pref_i(s, ANN_SLOT_fraction_denom + i);
    p->text_arrow_placement = pref_i(s, ANN_SLOT_text_arrow_placement);
    p->extension_line_display = pref_i(s, ANN_SLOT_ext_line_display);
    p->arrow_display = pref_i(s, ANN_SLOT_arrow_display);
    p->extra_flag = pref_i(s, ANN_SLOT_dim_extra_flag) != 0;
    p->dimension_orientation = pref_i(s, ANN_SLOT_dim_orientation);
    p->real_1 = pref_r(s, ANN_RSLOT_dim_reals);
    p->real_2 = pref_r(s, ANN_RSLOT_dim_reals + 1);
    p->real_3 = pref_r(s, ANN_RSLOT_dim_reals + 2);
    p->narrow_display_type = pref_i(s, ANN_SLOT_narrow_display);
    p->narrow_text_orientation = pref_i(s, ANN_SLOT_narrow_text_orient);
    p->narrow_leader_angle = pref_r(s, ANN_RSLOT_narrow_angle);
    p->narrow_value = pref_r(s, ANN_RSLOT_narrow_value);
    p->arrow_type = pref_i(s, ANN_SLOT_dim_arrow_type);
    p->chamfer_form = pref_i(s, ANN_SLOT_chamfer_form);
    p->chamfer_stub_type = pref_i(s, ANN_SLOT_chamfer_form + 1);
    p->chamfer_leader_type = pref_i(s, ANN_SLOT_chamfer_form + 2);
    p->chamfer_symbol_type = pref_i(s, ANN_SLOT_chamfer_form + 3);
    p->chamfer_symbol_name = nullptr;
    p->chamfer_space_factor = pref_r(s, ANN_RSLOT_chamfer_space);
    p->inspection_type = pref_i(s, ANN_SLOT_inspection_type);
    p->reference_type = pref_i(s, ANN_SLOT_reference_type);
    p->trim_dim_line_style = pref_i(s, ANN_SLOT_trim_dim_line);
}
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_dimension_preferences(ZY_DRF_dimension_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_ask_dimension_preferences");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        ZY_DRF_dimension_preferences_s p;
        pref_dimension_out(s, &p);
        TEXT_s* t = TEXT_create_string(s.chamfer_symbol.c_str());
        int rc = ZY_TEXT_convert_to_user(t, &p.chamfer_symbol_name, -1);
        TEXT_free(t);
        if (rc != 0) return rc;
        *prefs = p;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_dimension_preferences(ZY_DRF_dimension_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_set_dimension_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        ANN_PREF_check_options options;
        options.chamfer_name_missing = prefs->chamfer_symbol_name == nullptr;
        std::string name = pref_text_in(prefs->chamfer_symbol_name, kPrefTextBytes);
        return pref_set(
            ANN_PREF_dimension,
            [&](ANN_settings& s) {
                const ZY_DRF_dimension_preferences_s& p = *prefs;
                pref_i(s, ANN_SLOT_tolerance_type) = p.tolerance_type;
                for (int i = 0; i < 6; ++i) pref_r(s, ANN_RSLOT_dim_values + i) = p.values[i];
                for (int i = 0; i < 6; ++i) pref_i(s, ANN_SLOT_decimal_places + i) = p.decimal_places[i];
                for (int i = 0; i < 2; ++i) pref_i(s, ANN_SLOT_fraction_denom + i) = p.fraction_denominators[i];
                pref_i(s, ANN_SLOT_text_arrow_placement) = p.text_arrow_placement;
                pref_i(s, ANN_SLOT_ext_line_display) = p.extension_line_display;
                pref_i(s, ANN_SLOT_arrow_display) = p.arrow_display;
                pref_i(s, ANN_SLOT_dim_extra_flag) = drf_flag_byte(p.extra_flag) ? 1 : 0;
                pref_i(s, ANN_SLOT_dim_orientation) = p.dimension_orientation;
                pref_r(s, ANN_RSLOT_dim_reals) = p.real_1;
                pref_r(s, ANN_RSLOT_dim_reals + 1) = p.real_2;
                pref_r(s, ANN_RSLOT_dim_reals + 2) = p.real_3;
                pref_i(s, ANN_SLOT_narrow_display) = p.narrow_display_type;
                pref_i(s, ANN_SLOT_narrow_text_orient) = p.narrow_text_orientation;
                pref_r(s, ANN_RSLOT_narrow_angle) = p.narrow_leader_angle;
                pref_r(s, ANN_RSLOT_narrow_value) = p.narrow_value;
                pref_i(s, ANN_SLOT_dim_arrow_type) = p.arrow_type;
                pref_i(s, ANN_SLOT_chamfer_form) = p.chamfer_form;
                pref_i(s, ANN_SLOT_chamfer_form + 1) = p.chamfer_stub_type;
                pref_i(s, ANN_SLOT_chamfer_form + 2) = p.chamfer_leader_type;
                pref_i(s, ANN_SLOT_chamfer_form + 3) = p.chamfer_symbol_type;
                s.chamfer_symbol = name;
                pref_r(s, ANN_RSLOT_chamfer_space) = p.chamfer_space_factor;
                pref_i(s, ANN_SLOT_inspection_type) = p.inspection_type;
                pref_i(s, ANN_SLOT_reference_type) = p.reference_type;
                pref_i(s, ANN_SLOT_trim_dim_line) = p.trim_dim_line_style;
                // The ordinate dimensions' copy.
                s.hidden.ordinate_orientation = p.dimension_orientation;
                s.hidden.ordinate_real = p.real_1;
            },
            options);
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_INIT_CHECK int ZY_DRF_ask_dimension_preferences1(ZY_DRF_dimension_preferences1_s** prefs) {
    ZY_TRACE("ZY_DRF_ask_dimension_preferences1");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    *prefs = nullptr;
    ZY_DRF_dimension_preferences_s p;
    if (int rc = ZY_DRF_ask_dimension_preferences(&p)) return rc;
    ZY_TRY {
        auto* out = static_cast<ZY_DRF_dimension_preferences1_s*>(SM_alloc(sizeof(ZY_DRF_dimension_preferences1_s)));
        std::memset(out, 0, sizeof *out);
        ZY_DRF_narrow_dimension_prefs_s* narrow = nullptr;
        ZY_DRF_chamfer_dimension_prefs_s* chamfer = nullptr;
        try {
            narrow = static_cast<ZY_DRF_narrow_dimension_prefs_s*>(SM_alloc(sizeof *narrow));
            chamfer = static_cast<ZY_DRF_chamfer_dimension_prefs_s*>(SM_alloc(sizeof *chamfer));
        } catch (...) {
            SM_free(narrow);
            SM_free(out);
            SM_free(p.chamfer_symbol_name);
            throw;
        }
        out->tolerance_type = p.tolerance_type;
        std::memcpy(out->values, p.values, sizeof p.values);
        std::memcpy(out->decimal_places, p.decimal_places, sizeof p.decimal_places);
        std::memcpy(out->fraction_denominators, p.fraction_denominators, sizeof p.fraction_denominators);
        out->text_arrow_placement = p.text_arrow_placement;
        out->extension_line_display = p.extension_line_display;
        out->arrow_display = p.arrow_display;
        out->extra_flag = p.extra_flag;
        out->dimension_orientation = p.dimension_orientation;
        out->real_1 = p.real_1;
        out->real_2 = p.real_2;
        out->real_3 = p.real_3;
        *narrow = ZY_DRF_narrow_dimension_prefs_s{p.narrow_display_type, p.narrow_text_orientation,
                                                  p.narrow_leader_angle, p.narrow_value};
        out->narrow = narrow;
        out->arrow_type = p.arrow_type;
        *chamfer = ZY_DRF_chamfer_dimension_prefs_s{p.chamfer_form,        p.chamfer_stub_type,
                                                    p.chamfer_leader_type, p.chamfer_symbol_type,
                                                    p.chamfer_symbol_name, p.chamfer_space_factor};
        out->chamfer = chamfer;
        out->inspection_type = p.inspection_type;
        out->reference_type = p.reference_type;
        out->trim_dim_line_style = p.trim_dim_line_style;
        *prefs = out;
        return 0;
    }
    ZY_CATCH;
}

// Releases the record, its blocks and the chamfer symbol name the ask
// handed out with them.
ZY_API(c) ZY_NO_INIT_CHECK int ZY_DRF_free_dimension_preferences1(ZY_DRF_dimension_preferences1_s* prefs) {
    ZY_TRACE("ZY_DRF_free_dimension_preferences1");
    if (!prefs) return 0;
    ZY_TRY {
        if (prefs->chamfer) SM_free(prefs->chamfer->symbol_name);
        SM_free(prefs->narrow);
        SM_free(prefs->chamfer);
        SM_free(prefs);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_units_format_preferences(ZY_DRF_units_format_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_ask_units_format_preferences");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        prefs->linear_units = pref_i(s, ANN_SLOT_linear_units);
        prefs->linear_fraction_type = pref_i(s, ANN_SLOT_linear_fraction);
        prefs->decimal_point_character = pref_i(s, ANN_SLOT_decimal_point);
        prefs->units_flag_1 = pref_i(s, ANN_SLOT_units_flag_1) != 0;
        prefs->tolerance_placement = pref_i(s, ANN_SLOT_tolerance_placement);
        prefs->angular_nominal_format = pref_i(s, ANN_SLOT_angular_nominal);
        prefs->angular_tolerance_format = pref_i(s, ANN_SLOT_angular_tolerance);
        prefs->angular_suppress_zeros = pref_i(s, ANN_SLOT_angular_zeros) + 1;
        prefs->dual_dimension_format = pref_i(s, ANN_SLOT_dual_format);
        prefs->dual_dimension_units = pref_i(s, ANN_SLOT_dual_units);
        prefs->dual_fraction_type = pref_i(s, ANN_SLOT_dual_fraction);
        prefs->units_flag_2 = pref_i(s, ANN_SLOT_units_flag_2) != 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_units_format_preferences(ZY_DRF_units_format_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_set_units_format_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        return pref_set(ANN_PREF_units, [&](ANN_settings& s) {
            pref_i(s, ANN_SLOT_linear_units) = prefs->linear_units;
            pref_i(s, ANN_SLOT_linear_fraction) = prefs->linear_fraction_type;
            pref_i(s, ANN_SLOT_decimal_point) = prefs->decimal_point_character;
            pref_i(s, ANN_SLOT_units_flag_1) = drf_flag_byte(prefs->units_flag_1) ? 1 : 0;
            pref_i(s, ANN_SLOT_tolerance_placement) = prefs->tolerance_placement;
            pref_i(s, ANN_SLOT_angular_nominal) = prefs->angular_nominal_format;
            pref_i(s, ANN_SLOT_angular_tolerance) = prefs->angular_tolerance_format;
            // The host numbers the options from 0 (a value outside 1..4 stays
            // outside 0..3 and is refused).
            pref_i(s, ANN_SLOT_angular_zeros) = prefs->angular_suppress_zeros > INT_MIN ? prefs->angular_suppress_zeros - 1 : -1;
            pref_i(s, ANN_SLOT_dual_format) = prefs->dual_dimension_format;
            pref_i(s, ANN_SLOT_dual_units) = prefs->dual_dimension_units;
            pref_i(s, ANN_SLOT_dual_fraction) = prefs->dual_fraction_type;
            pref_i(s, ANN_SLOT_units_flag_2) = drf_flag_byte(prefs->units_flag_2) ? 1 : 0;
            // The record is written whole: the host's own fields take their
            // fixed values.
            s.hidden.units_flags[0] = s.hidden.units_flags[1] = true;
            s.hidden.units_flags[2] = false;
            s.hidden.units_ints[0] = 360;
            s.hidden.units_ints[1] = s.hidden.units_ints[2] = 0;
            s.hidden.units_real = 360.0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_hatch_fill_preferences(ZY_DRF_hatch_fill_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_ask_hatch_fill_preferences");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        ZY_DRF_hatch_fill_preferences_s p;
        p.hatch_distance = pref_r(s, ANN_RSLOT_hatch_distance);
        p.hatch_second_value = pref_r(s, ANN_RSLOT_hatch_second);
        p.hatch_tolerance = pref_r(s, ANN_RSLOT_hatch_tolerance);
        if (int rc = pref_text_out(s.hatch_file, p.xhatch_file, kPrefFileBytes)) return rc;
        if (int rc = pref_text_out(s.hatch_material, p.material, kPrefMaterialBytes)) return rc;
        p.area_fill_material = pref_i(s, ANN_SLOT_area_fill_material);
        p.area_fill_scale = pref_r(s, ANN_RSLOT_area_fill_scale);
        p.area_fill_third_value = pref_r(s, ANN_RSLOT_area_fill_third);
        p.color = pref_i(s, ANN_SLOT_hatch_color);
        p.width = pref_i(s, ANN_SLOT_hatch_width);
        *prefs = p;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_hatch_fill_preferences(ZY_DRF_hatch_fill_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_set_hatch_fill_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        ANN_PREF_check_options options;
        options.hatch_file = true;
        std::string file = pref_field_in(prefs->xhatch_file, sizeof prefs->xhatch_file, kPrefFileBytes);
        std::string material = pref_field_in(prefs->material, sizeof prefs->material, kPrefMaterialBytes);
        return pref_set(
            ANN_PREF_hatch_fill,
            [&](ANN_settings& s) {
                s.hatch_file = file;
                s.hatch_material = material;
                pref_r(s, ANN_RSLOT_hatch_distance) = prefs->hatch_distance;
                pref_r(s, ANN_RSLOT_hatch_second) = prefs->hatch_second_value;
                pref_r(s, ANN_RSLOT_hatch_tolerance) = prefs->hatch_tolerance;
                pref_i(s, ANN_SLOT_area_fill_material) = prefs->area_fill_material;
                pref_r(s, ANN_RSLOT_area_fill_scale) = prefs->area_fill_scale;
                pref_r(s, ANN_RSLOT_area_fill_third) = prefs->area_fill_third_value;
                pref_i(s, ANN_SLOT_hatch_color) = prefs->color;
                pref_i(s, ANN_SLOT_hatch_width) = prefs->width;
            },
            options);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_diameter_radius_preferences(ZY_DRF_diameter_radius_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_ask_diameter_radius_preferences");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        // The radius text first; the diameter text only when it converted.
        int rc = pref_text_out(s.texts[1], prefs->radius_symbol_text, kPrefTextBytes);
        if (rc == 0) rc = pref_text_out(s.texts[0], prefs->diameter_symbol_text, kPrefTextBytes);
        prefs->diameter_symbol = pref_i(s, ANN_SLOT_diameter_symbol);
        prefs->radius_symbol = pref_i(s, ANN_SLOT_radius_symbol);
        prefs->symbol_placement = pref_i(s, ANN_SLOT_symbol_placement);
        prefs->text_above_leader = pref_i(s, ANN_SLOT_text_above_leader);
        prefs->symbol_to_text_distance = pref_r(s, ANN_RSLOT_symbol_to_text);
        prefs->extra_value = pref_r(s, ANN_RSLOT_diameter_extra);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_diameter_radius_preferences(ZY_DRF_diameter_radius_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_set_diameter_radius_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        std::string diameter = pref_field_in(prefs->diameter_symbol_text, sizeof prefs->diameter_symbol_text, kPrefTextBytes);
        std::string radius = pref_field_in(prefs->radius_symbol_text, sizeof prefs->radius_symbol_text, kPrefTextBytes);
        return pref_set(ANN_PREF_diameter_radius, [&](ANN_settings& s) {
            pref_i(s, ANN_SLOT_diameter_symbol) = prefs->diameter_symbol;
            s.texts[0] = diameter;
            pref_i(s, ANN_SLOT_radius_symbol) = prefs->radius_symbol;
            s.texts[1] = radius;
            pref_i(s, ANN_SLOT_symbol_placement) = prefs->symbol_placement;
            pref_i(s, ANN_SLOT_text_above_leader) = prefs->text_above_leader;
            pref_r(s, ANN_RSLOT_symbol_to_text) = prefs->symbol_to_text_distance;
            pref_r(s, ANN_RSLOT_diameter_extra) = prefs->extra_value;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_symbol_preferences(ZY_DRF_symbol_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_ask_symbol_preferences");
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        prefs->id_symbol_size = pref_r(s, ANN_RSLOT_id_symbol_size);
        for (int k = 0; k < 6; ++k) pref_attr_out(s, ANN_SLOT_symbol_triples + 3 * k, &prefs->attributes[k]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_symbol_preferences(ZY_DRF_symbol_preferences_s* prefs) {
    ZY_TRACE("ZY_DRF_set_symbol_preferences");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        return pref_set(ANN_PREF_symbol, [&](ANN_settings& s) {
            pref_r(s, ANN_RSLOT_id_symbol_size) = prefs->id_symbol_size;
            for (int k = 0; k < 6; ++k) pref_attr_in(s, ANN_SLOT_symbol_triples + 3 * k, prefs->attributes[k]);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_suppress_pre_zeros(bool* suppress) {
    ZY_TRACE("ZY_DRF_ask_suppress_pre_zeros");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(suppress != nullptr, 1);
    ZY_TRY {
        *suppress = pref_i(pref_work_settings(), ANN_SLOT_angular_zeros) == 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_suppress_pre_zeros(bool suppress) {
    ZY_TRACE("ZY_DRF_set_suppress_pre_zeros");
    ZY_CHECK_INIT();
    ZY_TRY {
        return pref_set(ANN_PREF_units, [&](ANN_settings& s) { pref_i(s, ANN_SLOT_angular_zeros) = suppress ? 1 : 0; });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_text_above_leader(int* placement) {
    ZY_TRACE("ZY_DRF_ask_text_above_leader");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(placement != nullptr, 1);
    ZY_TRY {
        *placement = pref_i(pref_work_settings(), ANN_SLOT_text_above_leader);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_text_above_leader(int placement) {
    ZY_TRACE("ZY_DRF_set_text_above_leader");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(placement >= 0 && placement <= 8, 1);
    ZY_TRY {
        return pref_set(ANN_PREF_diameter_radius,
                        [&](ANN_settings& s) { pref_i(s, ANN_SLOT_text_above_leader) = placement; });
    }
    ZY_CATCH;
}

// --- Slot arrays -------------------------------------------------------------------------

namespace {

void pref_slots_out(const ANN_settings& s, int* ints, double* reals) {
    std::memcpy(ints, s.ints.data(), sizeof(int) * ANN_SET_int_count);
    std::memcpy(reals, s.reals.data(), sizeof(double) * ANN_SET_real_count);
}

// The two texts into the caller's buffers (a NULL buffer is not written);
// the second only when the first converted.
int pref_texts_out(const ANN_settings& s, char* first, char* second) {
    int rc = first ? pref_text_out(s.texts[0], first, kPrefTextBytes) : 0;
    if (rc == 0 && second) rc = pref_text_out(s.texts[1], second, kPrefTextBytes);
    return rc;
}

void pref_slots_in(ANN_settings& s, const int* ints, const double* reals, const char* first, const char* second) {
    std::string t0 = pref_text_in(first, kPrefTextBytes), t1 = pref_text_in(second, kPrefTextBytes);
    std::memcpy(s.ints.data(), ints, sizeof(int) * ANN_SET_int_count);
    std::memcpy(s.reals.data(), reals, sizeof(double) * ANN_SET_real_count);
    s.texts[0] = t0;
    s.texts[1] = t1;
}

bool pref_is_drafting_type(tag_t object, int* type, int* subtype) {
    *type = *subtype = 0;
    if (object == 0 || !TAG_ask_pointer_of_tag(object)) return false;
    RM_ask_entity_type_and_subtype(object, type, subtype);
    return *type == ANN_drafting_type || *type == ANN_dimension_type;
}

// Runs the update for an annotation whose settings changed (its text is
// laid again, a dimension measured again).
void pref_relay(tag_t annotation) {
    ANNOT_log_for_update(annotation);
    UPDATE_do_update();
}

// The per-object settings the leader conversion gives an annotation with
// leaders of the newer kind: its arrows, three line triples and the seven
// lengths from the slots where those are in range, from the part's
// line-and-arrow settings where not; its leader orientation from slot 1.
// The slots it does not read (37, triples 4 to 6) keep the object's values.
void pref_convert_leaders(ANN_settings& s, const ANN_settings& old, const ANN_settings& global) {
    const int first = pref_i(s, ANN_SLOT_first_arrow_type), fill = pref_i(s, ANN_SLOT_first_arrow_fill);
    if (!(first >= 1 && first <= 15 && (fill == 1 || fill == 2))) {
        pref_i(s, ANN_SLOT_first_arrow_type) = pref_i(global, ANN_SLOT_first_arrow_type);
        pref_i(s, ANN_SLOT_first_arrow_fill) = pref_i(global, ANN_SLOT_first_arrow_fill);
    }
    pref_i(s, ANN_SLOT_second_arrow_type) = pref_i(old, ANN_SLOT_second_arrow_type);
    for (int k = 1; k <= 6; ++k) {
        const int slot = ANN_PREF_line_triple_slot(k);
        if (k > 3) {
            for (int i = 0; i < 3; ++i) pref_i(s, slot + i) = pref_i(old, slot + i);
            continue;
        }
        const int lo[3] = {1, 1, 1}, hi[3] = {216, 7, 3};
        for (int i = 0; i < 3; ++i)
            if (pref_i(s, slot + i) < lo[i] || pref_i(s, slot + i) > hi[i]) pref_i(s, slot + i) = pref_i(global, slot + i);
    }
    const int orientation = pref_i(s, ANN_SLOT_leader_orientation);
    if (orientation != 1 && orientation != 2) pref_i(s, ANN_SLOT_leader_orientation) = pref_i(global, ANN_SLOT_leader_orientation);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_preferences(int int_prefs[100], double real_prefs[70], char* first_text,
                                                      char* second_text) {
    ZY_TRACE("ZY_DRF_ask_preferences");
    ZY_CHECK_ARG(int_prefs != nullptr, 1);
    ZY_CHECK_ARG(real_prefs != nullptr, 2);
    ZY_TRY {
        const ANN_settings s = pref_work_settings();
        pref_slots_out(s, int_prefs, real_prefs);
        pref_texts_out(s, first_text, second_text);  // the texts' conversion is not reported
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_preferences(int int_prefs[100], double real_prefs[70], char* first_text,
                                                      char* second_text) {
    ZY_TRACE("ZY_DRF_set_preferences");
    ZY_CHECK_ARG(int_prefs != nullptr, 1);
    ZY_CHECK_ARG(real_prefs != nullptr, 2);
    ZY_TRY {
        ANN_settings in = pref_work_settings();
        pref_slots_in(in, int_prefs, real_prefs, first_text, second_text);
        return pref_set(ANN_PREF_all, [&](ANN_settings& s) { s = in; });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_object_preferences(zy_tag_t object, int int_prefs[100],
                                                             double real_prefs[70], char* first_text,
                                                             char* second_text) {
    ZY_TRACE("ZY_DRF_ask_object_preferences");
    ZY_CHECK_ARG(int_prefs != nullptr, 2);
    ZY_CHECK_ARG(real_prefs != nullptr, 3);
    ZY_TRY {
        if (object != 0 && TAG_ask_pointer_of_tag(object) && OCC_is_occurrence(object))
            object = OCC_ask_prototype_of_occ(object);
        int type = 0, subtype = 0;
        if (!pref_is_drafting_type(object, &type, &subtype)) return kPrefErrNotDrafting;
        if (HOST__fault_code("ANN_ask_object_preferences") == 2) return 1175056;
        const ANN_settings s = ANN_ask_object_settings(object);
        pref_slots_out(s, int_prefs, real_prefs);
        return pref_texts_out(s, first_text, second_text);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_object_preferences(zy_tag_t object, int int_prefs[100],
                                                             double real_prefs[70], char* first_text,
                                                             char* second_text) {
    ZY_TRACE("ZY_DRF_set_object_preferences");
    ZY_CHECK_ARG(int_prefs != nullptr, 2);
    ZY_CHECK_ARG(real_prefs != nullptr, 3);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!pref_is_drafting_type(object, &type, &subtype)) return kPrefErrNotDrafting;
        // The host's statuses of the per-object update.
        switch (HOST__fault_code("ANN_set_object_preferences")) {
            case 1: return kPrefErrInvalid;
            case 2: return 1175018;
            case 3: return 1175056;
            case 4: return 1175058;
            default: break;
        }
        const ANN_settings old = ANN_ask_object_settings(object);
        ANN_settings s = old;
        pref_slots_in(s, int_prefs, real_prefs, first_text, second_text);
        ANN_PREF_check_options options;
        const bool new_leaders = ANN_has_new_leaders(object);
        options.leaders_apart = new_leaders;
        tag_t part = TAG_ask_pointer_of_tag(object)->OwningPart();
        if (new_leaders) pref_convert_leaders(s, old, ANN_ask_settings(part));
        if (int code = ANN_PREF_check(s, ANN_PREF_all, part, options)) return code;
        ANN_set_object_settings(object, s);
        pref_relay(object);
        return 0;
    }
    ZY_CATCH;
}

// --- Single settings of one annotation ----------------------------------------------------

namespace {

bool pref_is_angular(tag_t object) {
    int type = 0, subtype = 0;
    return pref_is_drafting_type(object, &type, &subtype) && type == ANN_dimension_type &&
           (subtype == DIM_subtype_angular_minor || subtype == DIM_subtype_angular_major);
}

// A dimension (measured: not an ordinate origin, `measured`).
bool pref_is_dimension(tag_t object, bool measured) {
    int type = 0, subtype = 0;
    return pref_is_drafting_type(object, &type, &subtype) && type == ANN_dimension_type && (!measured || subtype != 18);
}

int pref_ask_int_setting(tag_t object, int slot) { return pref_i(ANN_ask_object_settings(object), slot); }

void pref_set_own_setting(tag_t object, const std::function<void(ANN_settings&)>& change) {
    ANN_settings s = ANN_ask_object_settings(object);
    change(s);
    ANN_set_object_settings(object, s);
    pref_relay(object);
}

}  // namespace

ZY_API(cpe) int ZY_DRF_ask_obj_suppress_pre_zeros(zy_tag_t object, bool* suppress) {
    ZY_TRACE("ZY_DRF_ask_obj_suppress_pre_zeros");
    ZY_CHECK_INIT();
    if (object == 0) return kPrefErrNullTag;
    ZY_CHECK_ARG(suppress != nullptr, 2);
    ZY_TRY {
        if (pref_is_angular(object)) *suppress = pref_ask_int_setting(object, ANN_SLOT_angular_zeros) == 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_ang_obj_suppress_zeros(zy_tag_t object, int* option) {
    ZY_TRACE("ZY_DRF_ask_ang_obj_suppress_zeros");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != 0, 1);
    ZY_CHECK_ARG(option != nullptr, 2);
    ZY_TRY {
        if (!pref_is_angular(object)) return ZY_ERR_ARG_1;
        int host = pref_ask_int_setting(object, ANN_SLOT_angular_zeros);
        *option = host >= 0 && host <= 3 ? host + 1 : 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_ang_obj_units_format(zy_tag_t object, int* nominal_units, int* tolerance_units) {
    ZY_TRACE("ZY_DRF_ask_ang_obj_units_format");
    ZY_CHECK_INIT();
    if (object == 0) return kPrefErrNullTag;
    ZY_CHECK_ARG(nominal_units != nullptr, 2);
    ZY_CHECK_ARG(tolerance_units != nullptr, 3);
    ZY_TRY {
        if (!pref_is_angular(object)) return kPrefErrInvalid;
        const ANN_settings s = ANN_ask_object_settings(object);
        *nominal_units = pref_i(s, ANN_SLOT_angular_nominal);
        *tolerance_units = pref_i(s, ANN_SLOT_angular_tolerance);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_obj_text_above_ldr(zy_tag_t object, int* placement) {
    ZY_TRACE("ZY_DRF_ask_obj_text_above_ldr");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != 0, 1);
    ZY_CHECK_ARG(placement != nullptr, 2);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!pref_is_drafting_type(object, &type, &subtype)) return ZY_ERR_ARG_1;
        if (type == ANN_drafting_type && subtype == ANN_subtype_label) {
            const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(object);
            *placement = a->int_params.size() > static_cast<size_t>(ANN_TXT_int_text_above)
                             ? a->int_params[ANN_TXT_int_text_above]
                             : 0;
            return 0;
        }
        if (type != ANN_dimension_type) return ZY_ERR_ARG_1;
        *placement = pref_ask_int_setting(object, ANN_SLOT_text_above_leader);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_vertical_note(zy_tag_t note, bool* is_vertical) {
    ZY_TRACE("ZY_DRF_ask_vertical_note");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(is_vertical != nullptr, 2);
    ZY_TRY {
        *is_vertical = pref_ask_int_setting(note, ANN_SLOT_vertical_note) == 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_vertical_note(zy_tag_t note, bool is_vertical) {
    ZY_TRACE("ZY_DRF_set_vertical_note");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(note != 0, 1);
    ZY_TRY {
        int type = 0, subtype = 0;
        if (!pref_is_drafting_type(note, &type, &subtype) || type != ANN_drafting_type || subtype != ANN_subtype_note)
            return 0;
        pref_set_own_setting(note, [&](ANN_settings& s) { pref_i(s, ANN_SLOT_vertical_note) = is_vertical ? 1 : 0; });
        return 0;
    }
    ZY_CATCH;
}

namespace {

// The space factors: the real slot and the code of a bad value.
int pref_ask_space_factor(zy_tag_t dimension, double* factor, int slot) {
    if (!factor) return ZY_ERR_ARG_2;
    if (!pref_is_dimension(dimension, false)) return kPrefErrInvalid;
    *factor = pref_r(ANN_ask_object_settings(dimension), slot);
    return 0;
}

int pref_set_space_factor(zy_tag_t dimension, double factor, int slot, int code) {
    if (!(factor >= kPrefSpaceFloor) || !std::isfinite(factor)) return code;
    if (!pref_is_dimension(dimension, false)) return kPrefErrInvalid;
    pref_set_own_setting(dimension, [&](ANN_settings& s) { pref_r(s, slot) = factor; });
    return 0;
}

int pref_ask_display_type(zy_tag_t dimension, int* type, int slot) {
    if (!type) return ZY_ERR_ARG_2;
    if (!pref_is_dimension(dimension, true)) return kPrefErrInvalid;
    *type = pref_ask_int_setting(dimension, slot);
    return 0;
}

int pref_set_display_type(zy_tag_t dimension, int type, int slot, int code) {
    if (type != 0 && type != 1) return code;
    if (!pref_is_dimension(dimension, true)) return kPrefErrInvalid;
    pref_set_own_setting(dimension, [&](ANN_settings& s) { pref_i(s, slot) = type; });
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_dim_dim_line_space_factor(zy_tag_t dimension, double* factor) {
    ZY_TRACE("ZY_DRF_ask_dim_dim_line_space_factor");
    ZY_TRY { return pref_ask_space_factor(dimension, factor, ANN_RSLOT_space_factors); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_dim_dim_line_space_factor(zy_tag_t dimension, double factor) {
    ZY_TRACE("ZY_DRF_set_dim_dim_line_space_factor");
    ZY_TRY { return pref_set_space_factor(dimension, factor, ANN_RSLOT_space_factors, 1175174); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_dim_appended_text_space_factor(zy_tag_t dimension, double* factor) {
    ZY_TRACE("ZY_DRF_ask_dim_appended_text_space_factor");
    ZY_TRY { return pref_ask_space_factor(dimension, factor, ANN_RSLOT_space_factors + 1); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_dim_appended_text_space_factor(zy_tag_t dimension, double factor) {
    ZY_TRACE("ZY_DRF_set_dim_appended_text_space_factor");
    ZY_TRY { return pref_set_space_factor(dimension, factor, ANN_RSLOT_space_factors + 1, 1175172); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_dim_tolerance_text_space_factor(zy_tag_t dimension, double* factor) {
    ZY_TRACE("ZY_DRF_ask_dim_tolerance_text_space_factor");
    ZY_TRY { return pref_ask_space_factor(dimension, factor, ANN_RSLOT_space_factors + 2); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_dim_tolerance_text_space_factor(zy_tag_t dimension, double factor) {
    ZY_TRACE("ZY_DRF_set_dim_tolerance_text_space_factor");
    ZY_TRY { return pref_set_space_factor(dimension, factor, ANN_RSLOT_space_factors + 2, 1175173); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_DRF_ask_dim_reference_type(zy_tag_t dimension, int* type) {
    ZY_TRACE("ZY_DRF_ask_dim_reference_type");
    ZY_TRY { return pref_ask_display_type(dimension, type, ANN_SLOT_reference_type); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_DRF_set_dim_reference_type(zy_tag_t dimension, int type) {
    ZY_TRACE("ZY_DRF_set_dim_reference_type");
    ZY_TRY { return pref_set_display_type(dimension, type, ANN_SLOT_reference_type, 1175189); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_DRF_ask_dim_inspection_type(zy_tag_t dimension, int* type) {
    ZY_TRACE("ZY_DRF_ask_dim_inspection_type");
    ZY_TRY { return pref_ask_display_type(dimension, type, ANN_SLOT_inspection_type); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_DRF_set_dim_inspection_type(zy_tag_t dimension, int type) {
    ZY_TRACE("ZY_DRF_set_dim_inspection_type");
    ZY_TRY { return pref_set_display_type(dimension, type, ANN_SLOT_inspection_type, 1175190); }
    ZY_CATCH;
}
