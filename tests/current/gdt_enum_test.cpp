// The tolerancing vocabulary, typed from its tables: every public value of
// every family to the host and back, by selector, at the level this program
// is built for (the conversions and the level's own unit are compiled in;
// one program per level).  A refusal is the family's code and message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/testing.h"
#include "zy_gdt_internal.h"
#include "zy_level.h"

namespace zyt_gdt_enum_test {

namespace {

constexpr int kRefused = -1000;  // a row's "no host value": the call fails

// The outcome of a public-to-host call: the host value, or the code.
struct Outcome {
    int value = 0;
    int code = 0;
    std::string message;
};
Outcome to_gdt(int family, int value) {
    Outcome o;
    try {
        o.value = ZY_GDT__zy_to_gdt(family, value);
    } catch (const TRX::Error::Exception& e) {
        o.code = e.askCode();
        o.message = e.what();
    }
    return o;
}

std::string captured(const std::function<void()>& f) {
    HOST_TEST_capture_log(1);
    f();
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    return log;
}

bool earliest() { return zy::at_level(zy::Level::Earliest); }
bool current() { return zy::at_level(zy::Level::Current); }

struct Family {
    int selector;
    std::vector<int> hosts;  // host value of public 0, 1, ... (kRefused: refused)
    int code;
    const char* message;
};

// Public to host at this level.
std::vector<Family> families() {
    const int R = kRefused;
    std::vector<int> features;
    for (int v = 0; v <= 32; ++v) features.push_back(earliest() && v >= 28 ? R : v);
    std::vector<int> tolerance = {0, 1, R, 3, 4, -1, -1, 6, 5, R, 7, -1, -1, R, R, earliest() ? R : 8};
    std::vector<int> standards = {0, 1, 2, 3, 4, 5, current() ? 6 : R};
    return {
        {0, tolerance, 1830007, "Bad ZY_GDT_tolerance_type specified!"},
        {1, features, 1830008, "Bad ZY_GDT_feature_type specified!"},
        {2, {0, 1, 2, 3}, 1830019, "Bad ZY_GDT_pattern_type specified!"},
        {3, {2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1830009, "Bad ZY_GDT_characteristic specified!"},
        {4, {16, 17, 18, 22, 0}, 1830010, "Bad ZY_GDT_material_modifier specified!"},
        {5, {8, 6, 9, 7}, 1830011, "Bad ZY_GDT_zone_shape specified!"},
        {6, {21, 0, 1, 19, 20}, 1830012, "Bad ZY_GDT_modifier specified!"},
        {8, standards, 1830014, "Bad ZY_GDT_standard specified!"},
        {9, {0, 23, 24}, 1830011, "Bad ZY_GDT_zone_shape specified!"},
        {10, {6, 5, 4, 3, 2, 7, 1}, 1830015, "Bad ZY_GDT_tol_format specified !"},
        {11, {0, 1, 2, 3, 4, 5}, 1830038, "Bad ZY_GDT_size_value_type specified!"},
        {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1830009, "Bad ZY_GDT_characteristic specified!"},
        {13, {0, 1, 2, 3}, 1830063, "Bad ZY_GDT_precedence specified!"},
    };
}

}  // namespace

TEST(GdtEnum, EveryPublicValueOfEveryFamilyAndOnePastEachEnd) {
    for (const Family& f : families()) {
        const int n = static_cast<int>(f.hosts.size());
        for (int v = -1; v <= n; ++v) {
            SCOPED_TRACE("selector " + std::to_string(f.selector) + " value " + std::to_string(v));
            Outcome o = to_gdt(f.selector, v);
            const bool refused = v < 0 || v == n || f.hosts[v] == kRefused;
            if (refused) {
                EXPECT_EQ(f.code, o.code);
                EXPECT_NE(std::string::npos, o.message.find(f.message)) << o.message;
            } else {
                EXPECT_EQ(0, o.code) << o.message;
                EXPECT_EQ(f.hosts[v], o.value);
            }
        }
    }
}

TEST(GdtEnum, SelectorsOfNoFamilyRefuseEveryValue) {
    for (int selector : {7, 14, -1, 100}) {
        Outcome o = to_gdt(selector, 0);
        EXPECT_EQ(1830016, o.code) << selector;
        EXPECT_NE(std::string::npos, o.message.find("Bad enumerated type specified!")) << o.message;
    }
}

TEST(GdtEnum, ZoneShapeThreeFitsOnlyTheFirstHostField) {
    EXPECT_EQ(7, to_gdt(5, 3).value);
    EXPECT_EQ(1830011, to_gdt(9, 3).code);
}

TEST(GdtEnum, HostToPublicTables) {
    struct Row {
        int selector, host, expected;
    };
    const std::vector<Row> rows = {
        // tolerance format
        {0, 1, 6}, {0, 2, 4}, {0, 3, 3}, {0, 4, 2}, {0, 5, 1}, {0, 6, 0}, {0, 7, 5}, {0, 0, 0}, {0, 8, 0},
        // zone shape, first field
        {1, 8, 0}, {1, 6, 1}, {1, 9, 2}, {1, 7, 3}, {1, 5, 0},
        // pattern type: unchanged
        {2, 0, 0}, {2, 3, 3},
        // characteristic
        {3, 2, 0}, {3, 3, 1}, {3, 5, 2}, {3, 4, 3}, {3, 6, 4}, {3, 15, 13}, {3, 0, 0}, {3, 16, 0},
        // material modifier
        {4, 16, 0}, {4, 17, 1}, {4, 18, 2}, {4, 22, 3}, {4, 0, 4}, {4, 19, 0},
        // precedence
        {5, 0, 0}, {5, 3, 3}, {5, 4, 0}, {5, -1, 0},
        // zone shape, second field
        {6, 0, 0}, {6, 16, 0}, {6, 17, 1}, {6, 18, 2}, {6, 22, 3}, {6, 23, 1}, {6, 24, 2}, {6, 7, 0},
        // feature type: unchanged
        {7, 0, 0}, {7, 32, 32},
        // tolerance type
        {8, 1, 1}, {8, 3, 3}, {8, 4, 4}, {8, 5, 8}, {8, 6, 7}, {8, 7, 10}, {8, 8, earliest() ? 0 : 15},
        {8, 0, 0}, {8, 2, 0}, {8, 9, 0},
        // modifier: always 0
        {9, 0, 0}, {9, 21, 0}, {9, 19, 0},
        // standard, size value type: unchanged
        {10, 6, 6}, {11, 5, 5},
        // no family
        {12, 3, 0}, {13, 2, 0}, {99, 1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, ZY_GDT__gdt_to_zy(r.selector, r.host)) << r.selector << " " << r.host;
}

TEST(GdtEnum, RoundTripsOfCharacteristicAndMaterialModifier) {
    EXPECT_EQ(5, ZY_GDT__zy_to_gdt(3, 2));
    EXPECT_EQ(2, ZY_GDT__gdt_to_zy(3, 5));
    EXPECT_EQ(4, ZY_GDT__zy_to_gdt(3, 3));
    EXPECT_EQ(3, ZY_GDT__gdt_to_zy(3, 4));
    for (int v = 0; v <= 13; ++v) EXPECT_EQ(v, ZY_GDT__gdt_to_zy(3, ZY_GDT__zy_to_gdt(3, v))) << v;
    EXPECT_EQ(0, ZY_GDT__zy_to_gdt(4, 4));
    EXPECT_EQ(4, ZY_GDT__gdt_to_zy(4, 0));
    for (int v = 0; v <= 4; ++v) EXPECT_EQ(v, ZY_GDT__gdt_to_zy(4, ZY_GDT__zy_to_gdt(4, v))) << v;
}

TEST(GdtEnum, OutOfRangeHostValuesAreReportedUnderCheckingAndPassUnchanged) {
    struct Row {
        int selector, host;
        const char* assertion;
    };
    const Row rows[] = {
        {2, 4, "TOL_FEAT_IS_VALID_PATTERN_TYPE( gdt_enum )"},
        {7, 33, "TOL_FEAT_IS_VALID_FEATURE_TYPE( gdt_enum )"},
        {10, 7, "TOL_FEAT_IS_VALID_STANDARD( gdt_enum )"},
        {11, -1, "TOL_FEAT_IS_VALID_SIZE_VALUE_TYPE( gdt_enum )"},
    };
    for (const Row& r : rows) {
        int out = 0;
        HOST_TEST_set_checking_level(1);
        std::string log = captured([&] { out = ZY_GDT__gdt_to_zy(r.selector, r.host); });
        HOST_TEST_set_checking_level(0);
        EXPECT_EQ(r.host, out);
        EXPECT_NE(std::string::npos, log.find(r.assertion)) << log;
        // Without checking nothing is reported.
        log = captured([&] { out = ZY_GDT__gdt_to_zy(r.selector, r.host); });
        EXPECT_EQ(std::string::npos, log.find(r.assertion)) << log;
    }
}

TEST(GdtEnum, KeywordsBothWaysAndSixteenUnchanged) {
    const int host[] = {7, 4, 11, 12, 2, 0, 1, 3, 6, 5, 9, 8, 10, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int k = 0; k <= 20; ++k) {
        EXPECT_EQ(host[k], ZY_GDT__conv_keyword_to_gdt(0, k)) << k;
        int back = -1;
        ZY_GDT__conv_keyword_to_zy(host[k], &back);
        EXPECT_EQ(k, back) << k;
    }
    HOST_TEST_set_checking_level(1);
    int back = -1;
    std::string log = captured([&] {
        EXPECT_EQ(21, ZY_GDT__conv_keyword_to_gdt(0, 21));
        ZY_GDT__conv_keyword_to_zy(-3, &back);
    });
    HOST_TEST_set_checking_level(0);
    EXPECT_EQ(-3, back);
    EXPECT_NE(std::string::npos, log.find("zy_keyword_id < ZY_GDT__MIN_KEYWORD")) << log;
    EXPECT_NE(std::string::npos, log.find("*zy_keyword_id < ZY_GDT__MIN_KEYWORD")) << log;
}

TEST(GdtEnum, SmallerMappings) {
    // Display type: 0 to 3 both ways, anything else 0.
    for (int v : {0, 3}) {
        EXPECT_EQ(v, ZY_GDT__map_display_type_to_gdt(v));
        EXPECT_EQ(v, ZY_GDT__map_display_type_to_zy(v));
    }
    EXPECT_EQ(0, ZY_GDT__map_display_type_to_gdt(4));
    EXPECT_EQ(0, ZY_GDT__map_display_type_to_zy(-1));
    // Appended-text location: public 0 to 3 are host 1 to 4; else refused.
    int host = 99;
    EXPECT_TRUE(ZY_GDT__map_app_text_location(0, &host));
    EXPECT_EQ(1, host);
    EXPECT_TRUE(ZY_GDT__map_app_text_location(3, &host));
    EXPECT_EQ(4, host);
    host = 99;
    EXPECT_FALSE(ZY_GDT__map_app_text_location(4, &host));
    EXPECT_FALSE(ZY_GDT__map_app_text_location(-1, &host));
    EXPECT_EQ(99, host);
    // Dimension types of a size tolerance.
    const int dims[][2] = {{0, 9}, {1, 9}, {5, 11}, {7, 12}, {8, 13}, {9, 14}, {2, 6}, {-1, 6}};
    for (const auto& d : dims) EXPECT_EQ(d[1], ZY_GDT__map_dimension_type_to_zy(d[0])) << d[0];
    // Obsolete patterns: every patterned kind is the arbitrary one.
    const int patterns[][2] = {{0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto& p : patterns) EXPECT_EQ(p[1], ZY_GDT__obsolete_patterns(p[0])) << p[0];
    // Spline and gear feature types.
    EXPECT_FALSE(ZY_GDT__is_spline_gear_type(27));
    EXPECT_TRUE(ZY_GDT__is_spline_gear_type(28));
    EXPECT_TRUE(ZY_GDT__is_spline_gear_type(32));
    EXPECT_FALSE(ZY_GDT__is_spline_gear_type(33));
}

TEST(GdtEnum, DatumKeywordsWalkTheHostEntriesByFiveWords) {
    const int keywords[] = {1, 17, 2, 19};
    ZY_GDT__host_datum_keyword_s entries[4] = {};
    for (auto& e : entries) e.words[0] = -7;
    ZY_GDT__convert_datum_keywords_to_db(4, keywords, entries);
    EXPECT_EQ(4, entries[0].words[0]);
    EXPECT_EQ(17, entries[1].words[0]);
    EXPECT_EQ(-7, entries[2].words[0]);  // not written
    EXPECT_EQ(19, entries[3].words[0]);
    int back[4] = {-5, -5, -5, -5};
    ZY_GDT__convert_datum_keywords_to_zy(4, entries, back);
    EXPECT_EQ(1, back[0]);
    EXPECT_EQ(17, back[1]);
    EXPECT_EQ(-5, back[2]);
    EXPECT_EQ(19, back[3]);
}

}  // namespace zyt_gdt_enum_test
