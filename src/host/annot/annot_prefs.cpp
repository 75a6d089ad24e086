// The checks of the drafting settings (annot_prefs.h).
#include "host/annot/annot_prefs.h"

#include <cmath>

#include "host/annot/font_table.h"
#include "host/curve/curve.h"
#include "host/error/error.h"

namespace {

enum class PrefCheck {
    int_range,    // lo <= v <= hi
    denominator,  // 1, 2, 4, 8, 16, 32, 64
    text_font,    // a font of the part's font table
    real_above,   // v > lo
    real_least,   // v >= lo
    narrow_angle, // t <= v <= 180 - t
    chamfer_space,// v >= -t
    fill_rule,    // the two arrowheads in one fill group (or either in none)
    inspection,   // inspection display not with the basic tolerance types
    reference,    // reference display not with the reference tolerance types
    chamfer_name, // the typed record's symbol name is given
    hatch_file,   // the crosshatch file and material
};

struct PrefRow {
    int record;
    PrefCheck check;
    int slot;  // integer slot, or real slot for the real checks
    double lo, hi;
    int code;
    bool leader;  // a slot of the per-object leader conversion
};

constexpr double kPrefRowSpaceFloor = -1e-10;

// Rows of the four text records of the lettering record (size, character
// space, aspect, line space, then colour, font, width).
#define ANN_TEXT_ROWS(size_slot, lsf_slot, attr_slot, first_code)                        \
    {ANN_PREF_lettering, PrefCheck::real_above, size_slot, 0, 0, first_code, false},           \
    {ANN_PREF_lettering, PrefCheck::real_least, size_slot + 1, 0, 0, first_code + 1, false},   \
    {ANN_PREF_lettering, PrefCheck::real_above, size_slot + 2, 0, 0, first_code + 2, false},   \
    {ANN_PREF_lettering, PrefCheck::real_above, lsf_slot, 0, 0, first_code + 3, false},        \
    {ANN_PREF_lettering, PrefCheck::int_range, attr_slot, 1, 216, 1175104, false},             \
    {ANN_PREF_lettering, PrefCheck::text_font, attr_slot + 1, 0, 0, 1175105, false},           \
    {ANN_PREF_lettering, PrefCheck::int_range, attr_slot + 2, 1, 3, 1175106, false}
// A colour, font, width triple (form A; `font` false: the font unchecked).
#define ANN_TRIPLE_ROWS(record, slot, leader)                                   \
    {record, PrefCheck::int_range, slot, 1, 216, 1175104, leader},                  \
    {record, PrefCheck::int_range, slot + 1, 1, 7, 1175105, leader},                \
    {record, PrefCheck::int_range, slot + 2, 1, 3, 1175106, leader}

const PrefRow kPrefRows[] = {
    // Lettering.
    {ANN_PREF_lettering, PrefCheck::int_range, ANN_SLOT_align_position, 1, 9, 1175107, false},
    {ANN_PREF_lettering, PrefCheck::int_range, ANN_SLOT_horizontal_just, 1, 3, 1175150, false},
    {ANN_PREF_lettering, PrefCheck::real_above, ANN_RSLOT_gdt_frame_height, 0, 0, 1175151, false},
    ANN_TEXT_ROWS(ANN_RSLOT_dim_text, ANN_RSLOT_dim_text_line_space, ANN_SLOT_text_attributes, 1175133),
    ANN_TEXT_ROWS(ANN_RSLOT_other_text, ANN_RSLOT_other_text + 3, ANN_SLOT_text_attributes + 3, 1175137),
    ANN_TEXT_ROWS(ANN_RSLOT_other_text + 4, ANN_RSLOT_other_text + 7, ANN_SLOT_text_attributes + 6, 1175141),
    ANN_TEXT_ROWS(ANN_RSLOT_other_text + 8, ANN_RSLOT_other_text + 11, ANN_SLOT_text_attributes + 9, 1175145),
    {ANN_PREF_lettering, PrefCheck::real_least, ANN_RSLOT_space_factors + 1, kPrefRowSpaceFloor, 0, 1175172, false},
    {ANN_PREF_lettering, PrefCheck::real_least, ANN_RSLOT_space_factors + 2, kPrefRowSpaceFloor, 0, 1175173, false},
    {ANN_PREF_lettering, PrefCheck::real_least, ANN_RSLOT_space_factors, kPrefRowSpaceFloor, 0, 1175174, false},
    // Lines and arrows.
    {ANN_PREF_line_arrow, PrefCheck::int_range, ANN_SLOT_first_arrow_type, -1, 15, 1175102, true},
    {ANN_PREF_line_arrow, PrefCheck::int_range, ANN_SLOT_second_arrow_type, -1, 15, 1175102, false},
    {ANN_PREF_line_arrow, PrefCheck::fill_rule, 0, 0, 0, 1175121, true},
    {ANN_PREF_line_arrow, PrefCheck::int_range, ANN_SLOT_leader_location, 1, 3, 1175103, false},
    {ANN_PREF_line_arrow, PrefCheck::real_above, ANN_RSLOT_arrowhead_length, 0, 0, 1175122, true},
    {ANN_PREF_line_arrow, PrefCheck::real_above, ANN_RSLOT_dot_diameter, 0, 0, 1175123, true},
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_stub_length, 0, 0, 1175124, true},
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_text_to_line, 0, 0, 1175125, true},
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_ext_past_arrow, 0, 0, 1175126, true},
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_first_pos_to_ext, 0, 0, 1175127, true},
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_second_pos_to_ext, 0, 0, 1175128, false},
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_extra_distance, 0, 0, 1175214, false},
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_extra_distance + 1, 0, 0, 1175217, false},
    ANN_TRIPLE_ROWS(ANN_PREF_line_arrow, ANN_SLOT_line_triples, true),       // triple 1
    ANN_TRIPLE_ROWS(ANN_PREF_line_arrow, ANN_SLOT_line_triples + 12, true),  // triple 2
    ANN_TRIPLE_ROWS(ANN_PREF_line_arrow, ANN_SLOT_line_triples + 6, true),   // triple 3
    ANN_TRIPLE_ROWS(ANN_PREF_line_arrow, ANN_SLOT_line_triples + 3, true),   // triple 4
    ANN_TRIPLE_ROWS(ANN_PREF_line_arrow, ANN_SLOT_line_triples + 15, true),  // triple 5
    ANN_TRIPLE_ROWS(ANN_PREF_line_arrow, ANN_SLOT_line_triples + 9, true),   // triple 6
    {ANN_PREF_line_arrow, PrefCheck::real_least, ANN_RSLOT_extra_distance + 2, 0, 0, 1175216, false},
    // Dimensions.
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_tolerance_type, 1, 15, 1175095, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_text_arrow_placement, 1, 4, 1175096, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_ext_line_display, 1, 4, 1175097, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_arrow_display, 1, 4, 1175098, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_dim_orientation, 1, 5, 1175099, false},
    {ANN_PREF_dimension, PrefCheck::denominator, ANN_SLOT_fraction_denom, 0, 0, 1175101, false},
    {ANN_PREF_dimension, PrefCheck::denominator, ANN_SLOT_fraction_denom + 1, 0, 0, 1175101, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_decimal_places, 0, 9, 1175100, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_decimal_places + 1, 0, 9, 1175100, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_decimal_places + 2, 0, 9, 1175100, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_decimal_places + 3, 0, 9, 1175100, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_decimal_places + 4, 0, 9, 1175100, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_decimal_places + 5, 0, 9, 1175100, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_narrow_display, 0, 4, 1175165, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_narrow_text_orient, 0, 1, 1175167, false},
    {ANN_PREF_dimension, PrefCheck::narrow_angle, ANN_RSLOT_narrow_angle, 0, 0, 1175166, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_dim_arrow_type, -1, 15, 1175102, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_reference_type, 0, 1, 1175189, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_inspection_type, 0, 1, 1175190, false},
    {ANN_PREF_dimension, PrefCheck::inspection, 0, 0, 0, 1175191, false},
    {ANN_PREF_dimension, PrefCheck::reference, 0, 0, 0, 1175192, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_chamfer_form, 1, 4, 1175177, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_chamfer_form + 1, 1, 4, 1175178, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_chamfer_form + 2, 1, 3, 1175179, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_chamfer_form + 3, 1, 3, 1175180, false},
    {ANN_PREF_dimension, PrefCheck::chamfer_space, ANN_RSLOT_chamfer_space, 0, 0, 1175182, false},
    {ANN_PREF_dimension, PrefCheck::chamfer_name, 0, 0, 0, 1175181, false},
    {ANN_PREF_dimension, PrefCheck::int_range, ANN_SLOT_trim_dim_line, 0, 1, 1175219, false},
    // Units and formats.
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_linear_units, 1, 5, 1175108, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_linear_fraction, 1, 4, 1175109, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_decimal_point, 1, 2, 1175110, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_tolerance_placement, 1, 3, 1175111, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_angular_nominal, 1, 4, 1175112, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_angular_tolerance, 1, 4, 1175152, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_angular_zeros, 0, 3, 1175153, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_dual_format, 1, 5, 1175113, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_dual_units, 1, 5, 1175114, false},
    {ANN_PREF_units, PrefCheck::int_range, ANN_SLOT_dual_fraction, 1, 4, 1175115, false},
    // Crosshatching and area fill.
    {ANN_PREF_hatch_fill, PrefCheck::hatch_file, 0, 0, 0, 0, false},
    {ANN_PREF_hatch_fill, PrefCheck::real_above, ANN_RSLOT_hatch_distance, 0, 0, 1175130, false},
    {ANN_PREF_hatch_fill, PrefCheck::real_least, ANN_RSLOT_area_fill_scale, 0, 0, 1175131, false},
    {ANN_PREF_hatch_fill, PrefCheck::real_least, ANN_RSLOT_hatch_tolerance, 0, 0, 1175132, false},
    {ANN_PREF_hatch_fill, PrefCheck::int_range, ANN_SLOT_area_fill_material, 1, 10, 1175120, false},
    {ANN_PREF_hatch_fill, PrefCheck::int_range, ANN_SLOT_hatch_color, 1, 216, 1175104, false},
    {ANN_PREF_hatch_fill, PrefCheck::int_range, ANN_SLOT_hatch_width, 1, 3, 1175106, false},
    // Diameter and radius symbols.
    {ANN_PREF_diameter_radius, PrefCheck::int_range, ANN_SLOT_diameter_symbol, 1, 4, 1175116, false},
    {ANN_PREF_diameter_radius, PrefCheck::int_range, ANN_SLOT_radius_symbol, 1, 5, 1175117, false},
    {ANN_PREF_diameter_radius, PrefCheck::int_range, ANN_SLOT_symbol_placement, 1, 5, 1175118, false},
    {ANN_PREF_diameter_radius, PrefCheck::int_range, ANN_SLOT_text_above_leader, 0, 8, 1175119, false},
    {ANN_PREF_diameter_radius, PrefCheck::real_least, ANN_RSLOT_symbol_to_text, 0, 0, 1175129, false},
    // Symbols: triple 3's font is not checked.
    {ANN_PREF_symbol, PrefCheck::real_above, ANN_RSLOT_id_symbol_size, 0, 0, 1175149, false},
    ANN_TRIPLE_ROWS(ANN_PREF_symbol, ANN_SLOT_symbol_triples, false),
    ANN_TRIPLE_ROWS(ANN_PREF_symbol, ANN_SLOT_symbol_triples + 3, false),
    {ANN_PREF_symbol, PrefCheck::int_range, ANN_SLOT_symbol_triples + 6, 1, 216, 1175104, false},
    {ANN_PREF_symbol, PrefCheck::int_range, ANN_SLOT_symbol_triples + 8, 1, 3, 1175106, false},
    ANN_TRIPLE_ROWS(ANN_PREF_symbol, ANN_SLOT_symbol_triples + 9, false),
    ANN_TRIPLE_ROWS(ANN_PREF_symbol, ANN_SLOT_symbol_triples + 12, false),
    ANN_TRIPLE_ROWS(ANN_PREF_symbol, ANN_SLOT_symbol_triples + 15, false),
    // Slots of no record.
    {ANN_PREF_slots, PrefCheck::int_range, ANN_SLOT_leader_orientation, 1, 2, 1175103, true},
    {ANN_PREF_slots, PrefCheck::int_range, ANN_SLOT_first_arrow_fill, 1, 2, 1175121, true},
    {ANN_PREF_slots, PrefCheck::int_range, ANN_SLOT_id_text_box, 0, 9, 1175107, false},
    {ANN_PREF_slots, PrefCheck::real_least, ANN_RSLOT_id_margin, 0, 0, 1175149, false},
    {ANN_PREF_slots, PrefCheck::int_range, ANN_SLOT_vertical_note, 0, 1, ANN_PREF_ERR_bad_value, false},
};
#undef ANN_TEXT_ROWS
#undef ANN_TRIPLE_ROWS

bool pref_row_ok(const PrefRow& r, const ANN_settings& s, tag_t part, const ANN_PREF_check_options& options, int* code) {
    const int iv = r.slot >= 0 && r.slot < ANN_SET_int_count ? s.ints[static_cast<size_t>(r.slot)] : 0;
    const double rv = r.slot >= 0 && r.slot < ANN_SET_real_count ? s.reals[static_cast<size_t>(r.slot)] : 0.0;
    *code = r.code;
    switch (r.check) {
        case PrefCheck::int_range: return iv >= r.lo && iv <= r.hi;
        case PrefCheck::denominator:
            return iv == 1 || iv == 2 || iv == 4 || iv == 8 || iv == 16 || iv == 32 || iv == 64;
        case PrefCheck::text_font: return QVFONT_is_font(iv, QVFONT_ask_fte_tag_of_part(part));
        case PrefCheck::real_above: return rv > r.lo;
        case PrefCheck::real_least: return rv >= r.lo;
        case PrefCheck::narrow_angle: {
            const double t = EQ_ask_length_tolerance();
            return rv >= t && rv <= 180.0 - t;
        }
        case PrefCheck::chamfer_space: return rv >= -EQ_ask_length_tolerance();
        case PrefCheck::fill_rule: {
            int a = ANN_PREF_fill_group(s.ints[ANN_SLOT_first_arrow_type]);
            int b = ANN_PREF_fill_group(s.ints[ANN_SLOT_second_arrow_type]);
            return a == 0 || b == 0 || a == b;
        }
        case PrefCheck::inspection: {
            int t = s.ints[ANN_SLOT_tolerance_type];
            return !(s.ints[ANN_SLOT_inspection_type] == 1 && (t == 8 || t == 15));
        }
        case PrefCheck::reference: {
            int t = s.ints[ANN_SLOT_tolerance_type];
            return !(s.ints[ANN_SLOT_reference_type] == 1 && (t == 9 || t == 13));
        }
        case PrefCheck::chamfer_name: return !options.chamfer_name_missing;
        case PrefCheck::hatch_file:
            if (!options.hatch_file) return true;
            *code = ANN_PREF_check_hatch_file(s.hatch_file, s.hatch_material);
            return *code == 0;
    }
    return true;
}

}  // namespace

int ANN_PREF_fill_group(int t) {
    if (t == 1 || t == 4 || t == 8 || t == 9 || t == 10 || t == 13) return 1;
    if (t == -1 || t == 0 || t == 14 || t == 15) return 2;
    return 0;
}

int ANN_PREF_line_triple_slot(int k) {
    static const int offsets[6] = {0, 12, 6, 3, 15, 9};  // triples 1 to 6
    return ANN_SLOT_line_triples + offsets[(k - 1) % 6];
}

double EQ_ask_length_tolerance() { return std::sqrt(EQ_ask_length_squared_tolerance()); }

int ANN_PREF_check(const ANN_settings& s, int record, tag_t part, const ANN_PREF_check_options& options) {
    if (s.ints.size() != static_cast<size_t>(ANN_SET_int_count) ||
        s.reals.size() != static_cast<size_t>(ANN_SET_real_count))
        return ANN_PREF_ERR_bad_value;
    for (const PrefRow& r : kPrefRows) {
        if (record != ANN_PREF_all && r.record != record) continue;
        if (r.leader && options.leaders_apart) continue;
        int code = 0;
        if (!pref_row_ok(r, s, part, options, &code)) return code;
    }
    // Values of no check (extra values and the like) are kept finite.
    for (double v : s.reals)
        if (!std::isfinite(v)) return ANN_PREF_ERR_bad_value;
    return 0;
}

int ANN_PREF_check_hatch_file(const std::string& file, const std::string& material) {
    const std::string path = ANN_resolve_data_file(file);
    if (path.empty()) return ANN_ERR_hatch_not_found;
    std::vector<ANN_hatch_material> all;
    try {
        all = k25h7b(path);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode() == ANN_ERR_hatch_not_found ? ANN_ERR_hatch_not_found : ANN_ERR_hatch_format;
    }
    for (const ANN_hatch_material& m : all)
        if (m.name == material) return 0;
    return 1175058;
}
