// The tolerancing vocabulary: the public enumerations and the host's
// numbering of the same concepts, both ways, by family selector.  The
// host's material modifiers, zone shapes and other modifiers share one
// range (0 to 24) without overlaps, so each family maps into its own part of
// it.  The earlier interface levels know fewer values (see zy_to_gdt).
#include <cstdio>

#include "host/error/error.h"
#include "host/mach/mach.h"
#include "zy_frame.h"
#include "zy_gdt_internal.h"
#include "zy_level.h"

namespace {

constexpr const char* kFile = "zy_gdt_enum";
constexpr int kAbsent = -2;  // in a table: the value is refused

// A family's table from public to host, the code and message of a refusal.
struct ToGdt {
    const int* map;
    int count;
    int code;
    const char* message;
};

constexpr int kToleranceType[] = {0, 1, kAbsent, 3, 4, -1, -1, 6, 5, kAbsent, 7, -1, -1, kAbsent, kAbsent, 8};
constexpr int kCharacteristic[] = {2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int kMaterialModifier[] = {16, 17, 18, 22, 0};
constexpr int kZoneShape[] = {8, 6, 9, 7};
constexpr int kZoneShapeSecond[] = {0, 23, 24};
constexpr int kModifier[] = {21, 0, 1, 19, 20};
constexpr int kTolFormat[] = {6, 5, 4, 3, 2, 7, 1};

// Identity of 0 .. n-1.
constexpr int kIdentity[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

[[noreturn]] void gdt_refuse(int code, const char* message) { ERROR_raise(kFile, __LINE__, code, "%s", message); }

// The family of a selector at this level; false for a selector of none.
bool gdt_family(int family, ToGdt* out) {
    const bool earliest = zy::at_level(zy::Level::Earliest);
    const bool current = zy::at_level(zy::Level::Current);
    switch (family) {
    case ZY_GDT__TOLERANCE_TYPE:
        *out = {kToleranceType, earliest ? 15 : 16, ZY_GDT__ERR_tolerance_type, "Bad ZY_GDT_tolerance_type specified!"};
        return true;
    case ZY_GDT__FEATURE_TYPE:
        *out = {kIdentity, earliest ? 28 : 33, ZY_GDT__ERR_feature_type, "Bad ZY_GDT_feature_type specified!"};
        return true;
    case ZY_GDT__PATTERN_TYPE:
        *out = {kIdentity, 4, ZY_GDT__ERR_pattern_type, "Bad ZY_GDT_pattern_type specified!"};
        return true;
    case ZY_GDT__CHARACTERISTIC:
        *out = {kCharacteristic, 14, ZY_GDT__ERR_characteristic, "Bad ZY_GDT_characteristic specified!"};
        return true;
    case ZY_GDT__MATERIAL_MODIFIER:
        *out = {kMaterialModifier, 5, ZY_GDT__ERR_material_modifier, "Bad ZY_GDT_material_modifier specified!"};
        return true;
    case ZY_GDT__ZONE_SHAPE:
        *out = {kZoneShape, 4, ZY_GDT__ERR_zone_shape, "Bad ZY_GDT_zone_shape specified!"};
        return true;
    case ZY_GDT__MODIFIER:
        *out = {kModifier, 5, ZY_GDT__ERR_modifier, "Bad ZY_GDT_modifier specified!"};
        return true;
    case ZY_GDT__STANDARD:
        *out = {kIdentity, current ? 7 : 6, ZY_GDT__ERR_standard, "Bad ZY_GDT_standard specified!"};
        return true;
    case ZY_GDT__ZONE_SHAPE_SECOND:
        *out = {kZoneShapeSecond, 3, ZY_GDT__ERR_zone_shape, "Bad ZY_GDT_zone_shape specified!"};
        return true;
    case ZY_GDT__TOL_FORMAT:
        *out = {kTolFormat, 7, ZY_GDT__ERR_tol_format, "Bad ZY_GDT_tol_format specified !"};
        return true;
    case ZY_GDT__SIZE_VALUE_TYPE:
        *out = {kIdentity, 6, ZY_GDT__ERR_size_value_type, "Bad ZY_GDT_size_value_type specified!"};
        return true;
    case ZY_GDT__CHARACTERISTIC_RULE:
        *out = {kIdentity, 14, ZY_GDT__ERR_characteristic, "Bad ZY_GDT_characteristic specified!"};
        return true;
    case ZY_GDT__PRECEDENCE:
        *out = {kIdentity, 4, ZY_GDT__ERR_precedence, "Bad ZY_GDT_precedence specified!"};
        return true;
    default:
        return false;  // selector 7 among them
    }
}

// The public value of a host value by a table (the first public value that
// maps to it), or `otherwise`.
int gdt_inverse(const int* map, int count, int host, int otherwise) {
    for (int i = 0; i < count; ++i)
        if (map[i] == host) return i;
    return otherwise;
}

void gdt_assert_range(int value, int last, const char* text) {
    if (MACH__checking_level >= 1 && (value < 0 || value > last)) ERROR_assertion_failed(kFile, __LINE__, "%s", text);
}

// Keywords, public to host, for 0 to 12; 13 to 15 and 17 to 20 are the same.
constexpr int kKeywords[] = {7, 4, 11, 12, 2, 0, 1, 3, 6, 5, 9, 8, 10};
bool gdt_keyword_known(int k) { return k >= 0 && k <= 20 && k != 16; }

}  // namespace

ZY_INTERNAL int ZY_GDT__zy_to_gdt(int family, int value) {
    ZY_TRACE("ZY_GDT__zy_to_gdt");
    ToGdt f{};
    if (!gdt_family(family, &f)) gdt_refuse(ZY_GDT__ERR_enumeration, "Bad enumerated type specified!");
    if (value < 0 || value >= f.count || f.map[value] == kAbsent) gdt_refuse(f.code, f.message);
    return f.map[value];
}

ZY_INTERNAL int ZY_GDT__gdt_to_zy(int family, int value) {
    ZY_TRACE("ZY_GDT__gdt_to_zy");
    switch (family) {
    case ZY_GDT__TO_ZY_TOL_FORMAT:
        return gdt_inverse(kTolFormat, 7, value, 0);
    case ZY_GDT__TO_ZY_ZONE_SHAPE:
        return gdt_inverse(kZoneShape, 4, value, 0);
    case ZY_GDT__TO_ZY_PATTERN_TYPE:
        gdt_assert_range(value, 3, "TOL_FEAT_IS_VALID_PATTERN_TYPE( gdt_enum )");
        return value;
    case ZY_GDT__TO_ZY_CHARACTERISTIC:
        return gdt_inverse(kCharacteristic, 14, value, 0);
    case ZY_GDT__TO_ZY_MATERIAL_MODIFIER:
        return gdt_inverse(kMaterialModifier, 5, value, 0);
    case ZY_GDT__TO_ZY_PRECEDENCE:
        return value >= 0 && value <= 3 ? value : 0;
    case ZY_GDT__TO_ZY_ZONE_SHAPE_SECOND:
        // The host's second field holds material modifiers and the two
        // second-field shapes.
        switch (value) {
        case 0: case 16: return 0;
        case 17: case 23: return 1;
        case 18: case 24: return 2;
        case 22: return 3;
        default: return 0;
        }
    case ZY_GDT__TO_ZY_FEATURE_TYPE:
        gdt_assert_range(value, 32, "TOL_FEAT_IS_VALID_FEATURE_TYPE( gdt_enum )");
        return value;
    case ZY_GDT__TO_ZY_TOLERANCE_TYPE:
        switch (value) {
        case 1: return 1;
        case 3: return 3;
        case 4: return 4;
        case 5: return 8;
        case 6: return 7;
        case 7: return 10;
        case 8: return zy::at_level(zy::Level::Earliest) ? 0 : 15;
        default: return 0;
        }
    case ZY_GDT__TO_ZY_MODIFIER:
        return 0;
    case ZY_GDT__TO_ZY_STANDARD:
        gdt_assert_range(value, 6, "TOL_FEAT_IS_VALID_STANDARD( gdt_enum )");
        return value;
    case ZY_GDT__TO_ZY_SIZE_VALUE_TYPE:
        gdt_assert_range(value, 5, "TOL_FEAT_IS_VALID_SIZE_VALUE_TYPE( gdt_enum )");
        return value;
    default:
        return 0;
    }
}

ZY_INTERNAL int ZY_GDT__conv_keyword_to_gdt(zy_tag_t /*owner*/, int keyword) {
    ZY_TRACE("ZY_GDT__conv_keyword_to_gdt");
    if (!gdt_keyword_known(keyword)) {
        if (MACH__checking_level >= 1)
            ERROR_assertion_failed(kFile, __LINE__, "%s",
                                   "zy_keyword_id < ZY_GDT__MIN_KEYWORD || zy_keyword_id > ZY_GDT__MAX_KEYWORD");
        return keyword;
    }
    return keyword <= 12 ? kKeywords[keyword] : keyword;
}

ZY_INTERNAL void ZY_GDT__conv_keyword_to_zy(int host_keyword, int* keyword) {
    if (!keyword) return;
    if (!gdt_keyword_known(host_keyword)) {
        if (MACH__checking_level >= 1)
            ERROR_assertion_failed(kFile, __LINE__, "%s",
                                   "*zy_keyword_id < ZY_GDT__MIN_KEYWORD || *zy_keyword_id > ZY_GDT__MAX_KEYWORD");
        *keyword = host_keyword;
        return;
    }
    *keyword = host_keyword <= 12 ? gdt_inverse(kKeywords, 13, host_keyword, host_keyword) : host_keyword;
}

ZY_INTERNAL int ZY_GDT__map_display_type_to_zy(int display_type) {
    ZY_TRACE("ZY_GDT__map_display_type_to_zy");
    return display_type >= 0 && display_type <= 3 ? display_type : 0;
}
ZY_INTERNAL int ZY_GDT__map_display_type_to_gdt(int display_type) {
    ZY_TRACE("ZY_GDT__map_display_type_to_gdt");
    return display_type >= 0 && display_type <= 3 ? display_type : 0;
}

ZY_INTERNAL bool ZY_GDT__map_app_text_location(int location, int* host_location) {
    ZY_TRACE("ZY_GDT__map_app_text_location");
    if (location < 0 || location > 3) return false;
    if (host_location) *host_location = location + 1;
    return true;
}

ZY_INTERNAL int ZY_GDT__map_dimension_type_to_zy(int host_dimension_type) {
    ZY_TRACE("ZY_GDT__map_dimension_type_to_zy");
    switch (host_dimension_type) {
    case 0: case 1: return 9;
    case 5: return 11;
    case 7: return 12;
    case 8: return 13;
    case 9: return 14;
    default:
        if (host_dimension_type == -1 && MACH__checking_level >= 1)
            ERROR_assertion_failed(kFile, __LINE__, "%s", "dim_type != TOL_FEAT_NO_DIMENSION");
        return 6;
    }
}

ZY_INTERNAL int ZY_GDT__obsolete_patterns(int pattern) {
    ZY_TRACE("ZY_GDT__obsolete_patterns");
    if (pattern == ZY_GDT_NO_PATTERN) return ZY_GDT_NO_PATTERN;
    if (pattern >= ZY_GDT_RADIAL_PATTERN && pattern <= ZY_GDT_ARBITRARY_PATTERN) return ZY_GDT_ARBITRARY_PATTERN;
    if (MACH__checking_level >= 1)
        ERROR_assertion_failed(kFile, __LINE__, "%s",
                               "pattern == ZY_GDT_NO_PATTERN || pattern == ZY_GDT_RADIAL_PATTERN || pattern == "
                               "ZY_GDT_RECTANGULAR_PATTERN || pattern == ZY_GDT_ARBITRARY_PATTERN");
    return ZY_GDT_NO_PATTERN;
}

// Datum keywords: public 1 is host 4; 17, 18 and 19 the same; any other
// value leaves the destination as it was.
ZY_INTERNAL void ZY_GDT__convert_datum_keywords_to_db(int count, const int* keywords,
                                                       ZY_GDT__host_datum_keyword_s* entries) {
    ZY_TRACE("ZY_GDT__convert_datum_keywords_to_db");
    for (int i = 0; i < count && keywords && entries; ++i) {
        int k = keywords[i];
        if (k == 1) entries[i].words[0] = 4;
        else if (k >= 17 && k <= 19) entries[i].words[0] = k;
    }
}
ZY_INTERNAL void ZY_GDT__convert_datum_keywords_to_zy(int count, const ZY_GDT__host_datum_keyword_s* entries,
                                                       int* keywords) {
    ZY_TRACE("ZY_GDT__convert_datum_keywords_to_zy");
    for (int i = 0; i < count && keywords && entries; ++i) {
        int k = entries[i].words[0];
        if (k == 4) keywords[i] = 1;
        else if (k >= 17 && k <= 19) keywords[i] = k;
    }
}

ZY_INTERNAL bool ZY_GDT__is_spline_gear_type(int feature_type) { return feature_type >= 28 && feature_type <= 32; }
