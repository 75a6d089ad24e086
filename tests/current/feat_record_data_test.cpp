// The data of points features, datums made from a point and a direction,
// sews, hollows, user-defined features and symbolic threads, read from
// records the tests make (these kinds have no creation in this system).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

namespace zyt_feat_record_data_test {

namespace {

class RecordDataTest : public FormPlateTest {
protected:
    zy_tag_t record(const char* type, const HOST_TEST_record_s& r) {
        const zy_tag_t t = HOST_TEST_create_feature_record(part_, type, r);
        EXPECT_NE(NULL_TAG, t);
        return t;
    }
    std::vector<zy_tag_t> face_tags() { return faces(body_); }
};

std::vector<zy_tag_t> tags_of(const zy_tag_t* a, int n) { return a ? std::vector<zy_tag_t>(a, a + n) : std::vector<zy_tag_t>(); }

}  // namespace

TEST_F(RecordDataTest, PointsFeatureGivesItsPoints) {
    const std::vector<zy_tag_t> f = face_tags();
    const zy_tag_t points = record("POINTS", {{}, {}, {}, {{f[0], f[1]}}, {}});
    int n = -1;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_points_parms(points, &n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{f[0], f[1]}), tags_of(a, n));
    ZY_free(a);
    EXPECT_EQ(875004, ZY_MODL_ask_points_parms(plate_, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
}

TEST_F(RecordDataTest, DatumPointAndDirectionTable) {
    const std::vector<zy_tag_t> f = face_tags();
    const double start[3] = {0, 0, 0}, end[3] = {0, 0, 1};
    tag_t absolute = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &absolute, &axis));
    struct Row {
        const char* what;
        zy_tag_t feature;
        bool both;
    };
    const Row rows[] = {
        {"made from a point and a direction", record("DATUM_AXIS", {{1}, {}, {}, {{f[0], f[1]}}, {}}), true},
        {"constraints point then direction", record("DATUM_PLANE", {{2, 1, 16}, {}, {}, {{f[0], f[1]}}, {}}), true},
        {"constraints in the other order", record("DATUM_PLANE", {{2, 16, 1}, {}, {}, {{f[0], f[1]}}, {}}), false},
        {"three constraints", record("DATUM_AXIS", {{2, 1, 16, 1}, {}, {}, {{f[0], f[1], f[2]}}, {}}), false},
        {"an absolute datum axis", absolute, false},
        {"a block", plate_, false},
    };
    for (const Row& r : rows) {
        zy_tag_t p = 7, d = 7;
        EXPECT_EQ(0, ZY_MODL_ask_datum_point_and_direction(r.feature, &p, &d)) << r.what;
        EXPECT_EQ(r.both ? f[0] : NULL_TAG, p) << r.what;
        EXPECT_EQ(r.both ? f[1] : NULL_TAG, d) << r.what;
    }
}

TEST_F(RecordDataTest, SewSheetAndSolidBodies) {
    const std::vector<zy_tag_t> f = face_tags();
    const zy_tag_t sheet = record("SEW", {{0}, {0, 0, 0, 0.25}, {}, {{body_}, {f[0], f[1]}}, {}});
    zy_tag_t target = 0;
    int n = -1;
    zy_tag_t* tools = nullptr;
    double tol = 0;
    ASSERT_EQ(0, ZY_MODL_ask_sew_sheet_body(sheet, &target, &n, &tools, &tol));
    EXPECT_EQ(body_, target);
    EXPECT_EQ((std::vector<zy_tag_t>{f[0], f[1]}), tags_of(tools, n));
    EXPECT_DOUBLE_EQ(0.25, tol);
    ZY_free(tools);
    EXPECT_EQ(875004, ZY_MODL_ask_sew_solid_body(sheet, &n, &tools, &n, &tools, &tol));
    // A solid sew gives its first two face sets unless the host gives the last two.
    struct Row {
        const char* what;
        std::vector<std::vector<unsigned>> sets;
        std::vector<zy_tag_t> targets, tools;
    };
    const Row rows[] = {
        {"first two", {{f[0]}, {f[1], f[2]}, {}, {}}, {f[0]}, {f[1], f[2]}},
        {"last two", {{f[0]}, {f[1]}, {f[2]}, {f[3], f[4]}}, {f[2]}, {f[3], f[4]}},
        {"only the fourth", {{f[0]}, {f[1]}, {}, {f[4]}}, {}, {f[4]}},
    };
    for (const Row& r : rows) {
        const zy_tag_t solid = record("SEW", {{1}, {0, 0, 0, 0.5}, {}, r.sets, {}});
        int n1 = -1, n2 = -1;
        zy_tag_t *a1 = nullptr, *a2 = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_sew_solid_body(solid, &n1, &a1, &n2, &a2, &tol)) << r.what;
        EXPECT_EQ(r.targets, tags_of(a1, n1)) << r.what;
        EXPECT_EQ(r.tools, tags_of(a2, n2)) << r.what;
        EXPECT_DOUBLE_EQ(0.5, tol) << r.what;
        ZY_free(a1);
        ZY_free(a2);
    }
}

TEST_F(RecordDataTest, HollowDataAndItsRefusal) {
    const std::vector<zy_tag_t> f = face_tags();
    const zy_tag_t hollow =
        record("HOLLOW", {{2}, {1.5}, {"t=1.5", "2.5", "3.5"}, {{f[0]}, {}, {f[1], f[2]}}, {}});
    int kind = 0, n1 = -1, n2 = -1, n3 = -1;
    double thickness = 0;
    char* text = nullptr;
    zy_tag_t *a1 = nullptr, *a2 = nullptr, *a3 = nullptr;
    char** texts = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_hollow_data(hollow, &kind, &thickness, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts));
    EXPECT_EQ(2, kind);
    EXPECT_DOUBLE_EQ(1.5, thickness);
    EXPECT_STREQ("t=1.5", text);
    EXPECT_EQ((std::vector<zy_tag_t>{f[0]}), tags_of(a1, n1));
    EXPECT_EQ(0, n2);
    EXPECT_EQ((std::vector<zy_tag_t>{f[1], f[2]}), tags_of(a3, n3));
    ASSERT_NE(nullptr, texts);
    EXPECT_STREQ("2.5", texts[0]);
    EXPECT_STREQ("3.5", texts[1]);
    ZY_free(text);
    ZY_free(a1);
    ZY_free(a3);
    ZY_free_string_array(n3, texts);
    // A block: refused, still an empty text and no faces.
    kind = 9;
    EXPECT_EQ(875004, ZY_MODL_ask_hollow_data(plate_, &kind, &thickness, &text, &n1, &a1, &n2, &a2, &n3, &a3, &texts));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("", text);
    EXPECT_EQ(0, n1 + n2 + n3);
    EXPECT_EQ(nullptr, texts);
    EXPECT_EQ(9, kind);  // not written
    ZY_free(text);
}

TEST_F(RecordDataTest, UserDefinedFeaturePromptsAndValues) {
    ASSERT_EQ(0, ZY_MODL_create_exp("udf_len=25"));
    ASSERT_EQ(0, ZY_MODL_create_exp("udf_w=udf_len*2"));
    const zy_tag_t udf = record(
        "UDF", {{}, {}, {"bracket", "Length", "udf_len", "Width", "udf_w", "", "udf_len", "Missing", "no_such"}, {}, {}});
    struct Level {
        int checking;
        bool logged;
    };
    for (const Level lv : {Level{0, false}, Level{1, true}}) {
        HOST_TEST_set_checking_level(lv.checking);
        HOST_TEST_capture_log(1);
        char* name = nullptr;
        char** prompts = nullptr;
        char** values = nullptr;
        int n = -1;
        ASSERT_EQ(0, ZY_MODL_ask_udf_parms(udf, &name, &prompts, &values, &n));
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        EXPECT_EQ(lv.logged, log.find("exp != NULL") != std::string::npos) << log;
        EXPECT_STREQ("bracket", name);
        ASSERT_EQ(4, n);
        EXPECT_STREQ("Length", prompts[0]);
        EXPECT_STREQ("25", values[0]);
        EXPECT_STREQ("udf_len*2", values[1]);  // the formula alone
        EXPECT_EQ(nullptr, prompts[2]);        // an empty prompt
        EXPECT_STREQ("25", values[2]);
        EXPECT_EQ(nullptr, values[3]);         // no expression of that name
        ZY_free(name);
        ZY_free_string_array(n, prompts);
        ZY_free_string_array(n, values);
    }
    HOST_TEST_set_checking_level(0);
    char* name = reinterpret_cast<char*>(1);
    char** prompts = nullptr;
    char** values = nullptr;
    int n = 5;
    EXPECT_EQ(875004, ZY_MODL_ask_udf_parms(plate_, &name, &prompts, &values, &n));
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ(0, n);
}

TEST_F(RecordDataTest, SymbolicThreadRecord) {
    const std::vector<zy_tag_t> f = face_tags();
    const std::string long_form(300, 'F');
    struct Row {
        const char* what;
        const char* length;
        const char* want_length;
    };
    const Row rows[] = {
        {"constant length", "20", ""},
        {"length by a formula", "thread_len=2*10", "thread_len=2*10"},
    };
    for (const Row& r : rows) {
        const zy_tag_t thread = record(
            "SYMB_THREAD",
            {{10, 11, 12, 13, 14, 15, 16}, {0, 0, -1}, {long_form, "Cut", "M8x1.25"}, {{f[0], f[1]}},
             {r.length, "1.25", "60", "8", "6.5", "75"}});
        ZY_MODL_symb_thread_data_t t = {};
        ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(thread, &t)) << r.what;
        EXPECT_EQ(f[0], t.cyl_face);
        EXPECT_EQ(f[1], t.start_face);
        EXPECT_DOUBLE_EQ(-1, t.axis_direction[2]);
        EXPECT_EQ(16, t.value_1);
        EXPECT_EQ(13, t.value_2);
        EXPECT_EQ(15, t.value_3);
        EXPECT_EQ(11, t.value_4);
        EXPECT_EQ(14, t.value_5);
        EXPECT_STREQ(r.want_length, t.expression_1) << r.what;
        EXPECT_EQ(std::string(132, 'F'), t.text_1);  // bounded
        EXPECT_STREQ("Cut", t.text_2);
        EXPECT_STREQ("M8x1.25", t.text_3);
        EXPECT_NE(nullptr, std::strstr(t.expression_2, "=1.25"));
        EXPECT_NE(nullptr, std::strstr(t.expression_3, "=60"));
        EXPECT_NE(nullptr, std::strstr(t.expression_6, "=75"));
        for (char* s : {t.expression_1, t.text_1, t.text_2, t.text_3, t.expression_2, t.expression_3, t.expression_4,
                        t.expression_5, t.expression_6})
            ZY_free(s);
    }
    // At this level the start object is given as the host holds it, an
    // edge too.
    const zy_tag_t edge = edges(body_)[0];
    const zy_tag_t from_edge = record("SYMB_THREAD", {{}, {}, {}, {{f[0], edge}}, {"10"}});
    ZY_MODL_symb_thread_data_t t = {};
    ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(from_edge, &t));
    EXPECT_EQ(edge, t.start_face);
    EXPECT_EQ(nullptr, t.expression_2);  // the host gives none
    for (char* s : {t.expression_1, t.text_1, t.text_2, t.text_3}) ZY_free(s);
    t = ZY_MODL_symb_thread_data_t{};
    EXPECT_EQ(875004, ZY_MODL_ask_symb_thread_parms(plate_, &t));
    EXPECT_EQ(nullptr, t.text_1);
}

}  // namespace zyt_feat_record_data_test
