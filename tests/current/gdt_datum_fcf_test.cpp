// Datums and feature control frames on the holed block.
//
// Datums: identifiers read back and found by their exact label, a multiple
// datum whose caller's array comes back whole on success and on refusal,
// datum keywords (the thread's only on threads), the part's keyword table,
// the feature control frames that name a datum, and every kind of change
// undone and kept through save and reopen.
//
// Feature control frames: a position frame on the hole to datums A and B
// read back, a composite frame on a tier of its first frame's datums, edits
// of one frame of three that leave the others as they were and in order,
// appended text kept through a replacement, the profile rules, tolerance
// types, indexes, expressions in the other unit system, and every change
// undone and kept through save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/testing.h"
#include "host/tol/tol.h"
#include "view_support.h"
#include "zy_gdt.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_gdt_datum_fcf_test {

namespace {

constexpr int kCylinderFace = 16;
constexpr int kPlanarFace = 22;

class GdtDatumTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        body_ = body_of(holed_block());
        for (zy_tag_t f : faces(body_)) {
            int type = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_type(f, &type));
            if (type == kPlanarFace) planes_.push_back(f);
            if (type == kCylinderFace) hole_ = f;
        }
        ASSERT_GE(planes_.size(), 3u);
        ASSERT_NE(NULL_TAG, hole_);
    }
    static ZY_GDT_feature_parms_s parms(int feature_type, zy_tag_t* face) {
        ZY_GDT_feature_parms_s p{};
        p.feature_type = feature_type;
        p.num_faces = face ? 1 : 0;
        p.faces = face;
        return p;
    }
    // A datum identifier on a face; its datum.
    zy_tag_t datum_on(zy_tag_t face, const char* label, int feature_type = 1) {
        ZY_GDT_feature_parms_s p = parms(feature_type, &face);
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>(label), 7, true};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &d));
        return d;
    }
    static zy_tag_t feature_of(zy_tag_t datum) {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_ask_feature_of_datum(datum, &f));
        return f;
    }
    static std::string label_of(zy_tag_t datum, int expect = 0) {
        char* s = nullptr;
        EXPECT_EQ(expect, ZY_GDT_ask_label_of_datum(datum, &s));
        std::string out = s ? s : "<null>";
        ZY_free(s);
        return out;
    }
    static std::vector<zy_tag_t> members(zy_tag_t feature, int expect = 0) {
        ZY_GDT_datum_multiple_parms_s* m = nullptr;
        EXPECT_EQ(expect, ZY_GDT_ask_datum_multiple_parms(feature, &m));
        if (!m) return {};
        std::vector<zy_tag_t> out(m->datums, m->datums + m->num_datums);
        EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_DATUM_MULTIPLE_RECORD, m));
        ZY_free(m);
        return out;
    }
    static std::vector<int> keywords(zy_tag_t datum) {
        int n = -1;
        ZY_GDT_keyword_t* k = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_datum_keywords(datum, &n, &k));
        std::vector<int> out(k, k + (n > 0 ? n : 0));
        ZY_free(k);
        return out;
    }
    int tolerance_features() {
        int n = 0;
        for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
            if (ZY_GDT_is_tolerance_feature(t)) ++n;
        return n;
    }
    zy_tag_t body_ = NULL_TAG, hole_ = NULL_TAG;
    std::vector<zy_tag_t> planes_;
};

}  // namespace

TEST_F(GdtDatumTest, IdentifierReadsBackAndIsFoundByItsExactLabel) {
    zy_tag_t a = datum_on(planes_[0], "A");
    ASSERT_NE(NULL_TAG, a);
    zy_tag_t fa = feature_of(a);
    ASSERT_TRUE(ZY_GDT_is_tolerance_feature(fa));
    bool yes = false;
    ASSERT_EQ(0, ZY_GDT_is_datum(fa, &yes));
    EXPECT_TRUE(yes);
    ASSERT_EQ(0, ZY_GDT_is_datum_target(fa, &yes));
    EXPECT_FALSE(yes);
    zy_tag_t* datums = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_GDT_ask_datums_of_feature(fa, &datums, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(a, datums[0]);
    ZY_free(datums);
    // The feature and its datum give the same identifier; the flag is false on output.
    for (zy_tag_t which : {a, fa}) {
        ZY_GDT_datum_ident_parms_s* ident = nullptr;
        ASSERT_EQ(0, ZY_GDT_ask_datum_ident_parms(which, &ident));
        EXPECT_STREQ("A", ident->label);
        EXPECT_EQ(7, ident->ident_value);
        EXPECT_FALSE(ident->flag);
        ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_DATUM_IDENT_RECORD, ident));
        ZY_free(ident);
        EXPECT_EQ("A", label_of(which));
    }
    zy_tag_t found = 1;
    ASSERT_EQ(0, ZY_GDT_ask_datum_by_label(const_cast<char*>("A"), &found));
    EXPECT_EQ(a, found);
    ASSERT_EQ(0, ZY_GDT_ask_datum_of_label(const_cast<char*>("A"), &found));
    EXPECT_EQ(fa, found);
    // Case matters, and no match is NULL_TAG with success.
    for (const char* miss : {"a", "A ", ""}) {
        found = 1;
        ASSERT_EQ(0, ZY_GDT_ask_datum_by_label(const_cast<char*>(miss), &found)) << miss;
        EXPECT_EQ(NULL_TAG, found) << miss;
    }
    EXPECT_EQ(1830022, ZY_GDT_ask_datum_of_label(nullptr, &found));

    // A frame may name the datum feature: it stands for its datum.
    ZY_GDT_drf_datum_ref_s primary = {fa, nullptr, 0, NULL_TAG};
    ZY_GDT_datum_ref_frame_s frame = {nullptr, nullptr, &primary, nullptr, nullptr};
    zy_tag_t drf = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_drf(&frame, &drf));
    EXPECT_EQ(a, TOL_FEAT_ask_frame_data(drf).refs[0].datum);
}

TEST_F(GdtDatumTest, RefusedIdentifiersMakeNothing) {
    const int before = tolerance_features();
    zy_tag_t face = planes_[0], d = 1;
    ZY_GDT_feature_parms_s p = parms(1, &face);
    for (const char* label : {static_cast<const char*>(nullptr), ""}) {
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>(label), 0, false};
        EXPECT_EQ(1830022, ZY_GDT_create_datum_identifier(&p, &ident, &d));
        EXPECT_EQ(NULL_TAG, d);
    }
    // A spline carries no datum of its own: nothing made, success.
    ZY_GDT_feature_parms_s spline = parms(ZY_GDT_SPLINE_FEATURE, nullptr);
    ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("S"), 0, false};
    EXPECT_EQ(0, ZY_GDT_create_datum_identifier(&spline, &ident, &d));
    EXPECT_EQ(NULL_TAG, d);
    // A face of nothing in the list.
    zy_tag_t bad = body_;
    ZY_GDT_feature_parms_s q = parms(1, &bad);
    EXPECT_EQ(1830006, ZY_GDT_create_datum_identifier(&q, &ident, &d));
    EXPECT_EQ(before, tolerance_features());
}

TEST_F(GdtDatumTest, IdentifierOfAFeatureIsAddedChangedAndDeleted) {
    int code = 0;
    zy_tag_t f = HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &hole_, nullptr, "hole", &code);
    ASSERT_EQ(0, code);
    EXPECT_EQ(0, ZY_GDT_add_datum_identifier(f, nullptr));  // nothing to add
    bool is = true;
    ASSERT_EQ(0, ZY_GDT_is_datum(f, &is));
    EXPECT_FALSE(is);
    EXPECT_EQ(1830041, ZY_GDT_set_datum_label(f, const_cast<char*>("X")));
    EXPECT_EQ(1810050, ZY_GDT_set_datum_identifier(f, nullptr));
    ZY_GDT_datum_ident_parms_s b{const_cast<char*>("B"), 1, false}, c{const_cast<char*>("C"), 2, false};
    ZY_GDT_datum_ident_parms_s empty{const_cast<char*>(""), 2, false};
    EXPECT_EQ(1830022, ZY_GDT_add_datum_identifier(f, &empty));
    ASSERT_EQ(0, ZY_GDT_add_datum_identifier(f, &b));
    EXPECT_EQ("B", label_of(f));
    // The edit refuses what creation refuses, and changes the datum in place.
    EXPECT_EQ(1830022, ZY_GDT_set_datum_identifier(f, &empty));
    zy_tag_t* before = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_GDT_ask_datums_of_feature(f, &before, &n));
    ASSERT_EQ(0, ZY_GDT_set_datum_identifier(f, &c));
    EXPECT_EQ("C", label_of(f));
    EXPECT_EQ(before[0], TOL_FEAT_ask_datums(f).at(0));
    ZY_free(before);
    // NULL on the feature deletes its datum.
    ASSERT_EQ(0, ZY_GDT_set_datum_identifier(f, nullptr));
    ASSERT_EQ(0, ZY_GDT_is_datum(f, &is));
    EXPECT_FALSE(is);
    EXPECT_EQ(1810050, ZY_GDT_set_datum_identifier(f, nullptr));
    ASSERT_EQ(0, ZY_GDT_add_datum_identifier(f, &c));
    // A second identifier makes the feature a holder of several.
    ASSERT_EQ(0, ZY_GDT_add_datum_identifier(f, &b));
    EXPECT_EQ("<null>", label_of(f, 1830067));
    EXPECT_EQ(1830067, ZY_GDT_set_datum_identifier(f, &c));
    EXPECT_EQ(1830067, ZY_GDT_set_datum_label(f, const_cast<char*>("D")));
    ZY_GDT_datum_ident_parms_s* ident = nullptr;
    EXPECT_EQ(1830067, ZY_GDT_ask_datum_ident_parms(f, &ident));
    // A datum object takes a new identifier; NULL is refused for it.
    zy_tag_t d = TOL_FEAT_ask_datums(f).at(1);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_set_datum_identifier(d, nullptr));
    ASSERT_EQ(0, ZY_GDT_set_datum_identifier(d, &c));
    EXPECT_EQ("C", label_of(d));
    EXPECT_EQ(1830069, ZY_GDT_set_datum_label(body_, const_cast<char*>("Z")));
    EXPECT_EQ(0, ZY_GDT_add_datum_to_feature(body_, 12345));
}

TEST_F(GdtDatumTest, MultipleDatumKeepsTheCallersArrayAndFollowsItsMembers) {
    zy_tag_t a = datum_on(planes_[0], "A"), b = datum_on(planes_[1], "B");
    zy_tag_t fa = feature_of(a), fb = feature_of(b);
    zy_tag_t list[2] = {fa, fb};
    ZY_GDT_datum_multiple_parms_s m{2, list, 5};
    ZY_GDT_feature_parms_s p = parms(1, nullptr);
    zy_tag_t multi = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_datum_multiple(&p, &m, &multi));
    EXPECT_EQ(fa, list[0]);
    EXPECT_EQ(fb, list[1]);
    zy_tag_t fm = feature_of(multi);
    EXPECT_EQ((std::vector<zy_tag_t>{fa, fb}), members(fm));
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), TOL_FEAT_ask_datum_data(multi).multiple.datums);

    // Refusals: the array comes back as given whatever the step that refused.
    const int features = tolerance_features();
    zy_tag_t mixed[3] = {fa, fb, body_};
    ZY_GDT_datum_multiple_parms_s bad{3, mixed, 0};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_create_datum_multiple(&p, &bad, &multi));
    EXPECT_EQ(fa, mixed[0]);
    EXPECT_EQ(fb, mixed[1]);
    EXPECT_EQ(body_, mixed[2]);
    // A stepped feature without faces is refused when made, after the
    // array held the datums.
    ZY_GDT_feature_parms_s stepped = parms(ZY_GDT_STEPPED_SHAFT_FEATURE, nullptr);
    EXPECT_EQ(1830064, ZY_GDT_create_datum_multiple(&stepped, &m, &multi));
    EXPECT_EQ(fa, list[0]);
    EXPECT_EQ(fb, list[1]);
    ZY_GDT_datum_multiple_parms_s none{0, list, 0};
    EXPECT_EQ(1810008, ZY_GDT_create_datum_multiple(&p, &none, &multi));
    EXPECT_EQ(features, tolerance_features());

    // New members: by datum or by feature; only on a feature that carries a multiple.
    zy_tag_t one[1] = {b};
    ZY_GDT_datum_multiple_parms_s just_b{1, one, 0};
    EXPECT_EQ(1830024, ZY_GDT_set_datum_multiple(fa, &just_b));
    ZY_GDT_datum_multiple_parms_s empty{0, one, 0};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_set_datum_multiple(fm, &empty));
    ASSERT_EQ(0, ZY_GDT_set_datum_multiple(fm, &just_b));
    EXPECT_EQ(std::vector<zy_tag_t>{fb}, members(fm));
    ZY_GDT_datum_multiple_parms_s* of_datum = nullptr;
    EXPECT_EQ(1830002, ZY_GDT_ask_datum_multiple_parms(multi, &of_datum));
    EXPECT_EQ(std::vector<zy_tag_t>{}, members(fa, 1830024));

    // A member whose feature is deleted is a failure, not a shorter list; undo brings it back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(fb));
    EXPECT_EQ(std::vector<zy_tag_t>{}, members(fm, 1830070));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(std::vector<zy_tag_t>{fb}, members(fm));
}

TEST_F(GdtDatumTest, DatumKeywordsThreadOnesOnlyOnThreads) {
    zy_tag_t a = datum_on(planes_[0], "A");
    zy_tag_t t = datum_on(hole_, "T", 25);
    ZY_GDT_keyword_t one[] = {1};
    ASSERT_EQ(0, ZY_GDT_set_datum_keywords(a, 1, one));
    EXPECT_EQ(std::vector<int>{1}, keywords(a));
    EXPECT_EQ(std::vector<int>{4}, TOL_FEAT_ask_datum_keywords(a));  // the host's numbering
    struct Row {
        std::vector<int> list;
        zy_tag_t datum;
        int code;
    } rows[] = {
        {{17}, a, 1830066}, {{1, 19}, a, 1830066}, {{2}, t, 1830066}, {{0}, t, 1830066},
        {{17, 18, 19, 1}, t, 0}, {{}, a, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.list.size());
        const std::vector<int> before = keywords(r.datum);
        std::vector<int> list = r.list;
        EXPECT_EQ(r.code, ZY_GDT_set_datum_keywords(r.datum, static_cast<int>(list.size()), list.data()));
        EXPECT_EQ(r.code == 0 ? r.list : before, keywords(r.datum));
    }
    EXPECT_EQ(1830068, ZY_GDT_set_datum_keywords(feature_of(a), 1, one));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_GDT_set_datum_keywords(a, 1, nullptr));
    int n = 0;
    ZY_GDT_keyword_t* k = nullptr;
    EXPECT_EQ(1830068, ZY_GDT_ask_datum_keywords(body_, &n, &k));
}

TEST_F(GdtDatumTest, KeywordTableNamesTextsAndUserKeywords) {
    const zy_tag_t part = ZY_PART_ask_display_part();
    struct Row {
        int keyword;
        const char* name;
    } names[] = {{0, "EACH_RADIAL_ELEMENT"}, {1, "CONTINUOUS_FEATURE"}, {5, "ALL_AROUND"}, {16, "BOUNDARY"},
                 {17, "MAJOR_DIAMETER"},     {18, "MINOR_DIAMETER"},    {19, "PITCH_DIAMETER"}, {20, "THRU"}};
    for (const Row& r : names) {
        char* name = nullptr;
        ASSERT_EQ(0, ZY_GDT_ask_keyword_name(part, r.keyword, &name)) << r.keyword;
        EXPECT_STREQ(r.name, name);
        ZY_free(name);
    }
    bool user = true;
    ASSERT_EQ(0, ZY_GDT_is_user_defined_keyword(part, 20, &user));
    EXPECT_FALSE(user);
    EXPECT_EQ(1950011, ZY_GDT_is_user_defined_keyword(part, 21, &user));
    ASSERT_EQ(21, TOL_FEAT_add_user_keyword(part, "MINE", "my text"));
    ASSERT_EQ(0, ZY_GDT_is_user_defined_keyword(part, 21, &user));
    EXPECT_TRUE(user);
    EXPECT_EQ(1950011, ZY_GDT_is_user_defined_keyword(part, -1, &user));
    EXPECT_EQ(1950005, ZY_GDT_is_user_defined_keyword(hole_, 1, &user));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GDT_is_user_defined_keyword(NULL_TAG, 1, &user));

    char* text = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_keyword_text(part, const_cast<char*>("PITCH_DIAMETER"), &text));
    EXPECT_STREQ("PITCH DIA", text);
    ZY_free(text);
    EXPECT_EQ(1950011, ZY_GDT_ask_keyword_text(part, const_cast<char*>("pitch_diameter"), &text));
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(1950005, ZY_GDT_set_keyword_text(hole_, const_cast<char*>("THRU"), const_cast<char*>("x")));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "texts", &mark));
    ASSERT_EQ(0, ZY_GDT_set_keyword_text(part, const_cast<char*>("THRU"), const_cast<char*>("THROUGH")));
    ASSERT_EQ(0, ZY_GDT_set_keyword_text(part, const_cast<char*>("MINE"), const_cast<char*>("changed")));
    ASSERT_EQ(0, ZY_GDT_ask_keyword_text(part, const_cast<char*>("THRU"), &text));
    EXPECT_STREQ("THROUGH", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_GDT_ask_keyword_text(part, const_cast<char*>("THRU"), &text));
    EXPECT_STREQ("THRU", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_GDT_set_keyword_text(part, const_cast<char*>("THRU"), const_cast<char*>("THROUGH")));

    const zy_tag_t again = reopen();
    ASSERT_NE(NULL_TAG, again);
    ASSERT_EQ(0, ZY_GDT_ask_keyword_text(again, const_cast<char*>("THRU"), &text));
    EXPECT_STREQ("THROUGH", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_GDT_ask_keyword_text(again, const_cast<char*>("MINE"), &text));
    EXPECT_STREQ("my text", text);
    ZY_free(text);
}

TEST_F(GdtDatumTest, ReferencersAreTheFramesThatNameTheDatum) {
    zy_tag_t a = datum_on(planes_[0], "A"), b = datum_on(planes_[1], "B");
    zy_tag_t fa = feature_of(a);
    int code = 0;
    zy_tag_t hole = HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &hole_, nullptr, "hole", &code);
    ZY_GDT_drf_datum_ref_s primary = {fa, nullptr, 0, NULL_TAG};
    ZY_GDT_datum_ref_frame_s frame = {nullptr, nullptr, &primary, nullptr, nullptr};
    zy_tag_t drf = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_drf(&frame, &drf));
    TOL_FEAT_fcf_data_s data;
    data.frame.frame = drf;
    const zy_tag_t first = TOL_FEAT_add_fcf(hole, data);
    // A composite frame on a frame of B names B through its base.
    ZY_GDT_drf_datum_ref_s pb = {b, nullptr, 0, NULL_TAG};
    ZY_GDT_datum_ref_frame_s frame_b = {nullptr, nullptr, &pb, nullptr, nullptr};
    zy_tag_t drf_b = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_drf(&frame_b, &drf_b));
    data.composite = true;
    data.composite_frame.frame = TOL_FEAT_create_drf_composite(drf_b, drf_b, 1);
    const zy_tag_t second = TOL_FEAT_add_fcf(hole, data);

    struct Row {
        zy_tag_t datum;
        std::vector<zy_tag_t> want;
    } rows[] = {{a, {first, second}}, {fa, {first, second}}, {b, {second}}};
    for (const Row& r : rows) {
        int n = -1;
        zy_tag_t* list = nullptr;
        ASSERT_EQ(0, ZY_GDT_ask_datum_referencers(r.datum, &n, &list));
        EXPECT_EQ(r.want, std::vector<zy_tag_t>(list, list + n));
        ZY_free(list);
    }
    int n = -1;
    zy_tag_t* list = nullptr;
    EXPECT_EQ(1830041, ZY_GDT_ask_datum_referencers(hole, &n, &list));
    EXPECT_EQ(1830069, ZY_GDT_ask_datum_referencers(drf, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
}

TEST_F(GdtDatumTest, ChangesAreUndoneAndKeptThroughReopen) {
    zy_tag_t a = datum_on(planes_[0], "A"), b = datum_on(planes_[1], "B");
    zy_tag_t t = datum_on(hole_, "T", 25);
    zy_tag_t fa = feature_of(a), fb = feature_of(b), ft = feature_of(t);
    zy_tag_t list[2] = {fa, fb};
    ZY_GDT_datum_multiple_parms_s m{2, list, 5};
    ZY_GDT_feature_parms_s p = parms(1, nullptr);
    zy_tag_t multi = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_datum_multiple(&p, &m, &multi));
    ZY_GDT_keyword_t kw[] = {18, 1};
    ASSERT_EQ(0, ZY_GDT_set_datum_keywords(t, 2, kw));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "labels", &mark));
    ASSERT_EQ(0, ZY_GDT_set_datum_label(a, const_cast<char*>("Q")));
    ASSERT_EQ(0, ZY_GDT_set_datum_keywords(t, 0, nullptr));
    ASSERT_EQ(0, ZY_GDT_set_datum_identifier(fb, nullptr));
    EXPECT_EQ("Q", label_of(fa));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ("A", label_of(fa));
    EXPECT_EQ("B", label_of(fb));
    EXPECT_EQ((std::vector<int>{18, 1}), keywords(t));
    (void)ft;

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t ra = NULL_TAG, rb = NULL_TAG, rt = NULL_TAG, rfa = NULL_TAG, rfb = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_datum_by_label(const_cast<char*>("A"), &ra));
    ASSERT_EQ(0, ZY_GDT_ask_datum_by_label(const_cast<char*>("B"), &rb));
    ASSERT_EQ(0, ZY_GDT_ask_datum_by_label(const_cast<char*>("T"), &rt));
    ASSERT_NE(NULL_TAG, ra);
    ASSERT_NE(NULL_TAG, rt);
    ASSERT_EQ(0, ZY_GDT_ask_datum_of_label(const_cast<char*>("A"), &rfa));
    ASSERT_EQ(0, ZY_GDT_ask_datum_of_label(const_cast<char*>("B"), &rfb));
    EXPECT_EQ(rfa, feature_of(ra));
    EXPECT_EQ((std::vector<int>{18, 1}), keywords(rt));
    zy_tag_t rm = NULL_TAG;
    for (tag_t d : TOL_FEAT_ask_part_datums(ZY_PART_ask_display_part()))
        if (TOL_FEAT_ask_datum_kind(d) == TOL_datum_multiple) rm = d;
    ASSERT_NE(NULL_TAG, rm);
    EXPECT_EQ((std::vector<zy_tag_t>{rfa, rfb}), members(feature_of(rm)));
    EXPECT_EQ(5, TOL_FEAT_ask_datum_data(rm).multiple.multiple_value);
    (void)rb;
}

TEST_F(GdtDatumTest, HostileArgumentsGetTheirCodesAndLeaveNoBlock) {
    zy_tag_t a = datum_on(planes_[0], "A");
    zy_tag_t fa = feature_of(a);
    const long blocks = HOST_TEST_live_blocks();
    char* s = nullptr;
    zy_tag_t tag = NULL_TAG, *tags = nullptr;
    int n = 0;
    bool yes = false;
    ZY_GDT_datum_ident_parms_s* ident = nullptr;
    ZY_GDT_datum_multiple_parms_s* multiple = nullptr;
    ZY_GDT_keyword_t* kws = nullptr;
    ZY_GDT_feature_parms_s p = parms(1, nullptr);
    ZY_GDT_datum_ident_parms_s id{const_cast<char*>("Z"), 0, false};
    const zy_tag_t part = ZY_PART_ask_display_part();
    zy_tag_t member = fa;
    ZY_GDT_datum_multiple_parms_s one{1, &member, 0};
    struct Row {
        const char* what;
        int code;
        int got;
    } rows[] = {
        {"create NULL parms", ZY_ERR_ARG_1, ZY_GDT_create_datum_identifier(nullptr, &id, &tag)},
        {"create NULL ident", ZY_ERR_ARG_2, ZY_GDT_create_datum_identifier(&p, nullptr, &tag)},
        {"create NULL out", ZY_ERR_ARG_3, ZY_GDT_create_datum_identifier(&p, &id, nullptr)},
        {"add on a body", 1830002, ZY_GDT_add_datum_identifier(body_, &id)},
        {"set on a body", 1830069, ZY_GDT_set_datum_identifier(body_, &id)},
        {"ident NULL out", ZY_ERR_ARG_2, ZY_GDT_ask_datum_ident_parms(a, nullptr)},
        {"ident of a body", 1830069, ZY_GDT_ask_datum_ident_parms(body_, &ident)},
        {"multiple NULL record", ZY_ERR_ARG_2, ZY_GDT_create_datum_multiple(&p, nullptr, &tag)},
        {"set multiple NULL record", ZY_ERR_ARG_2, ZY_GDT_set_datum_multiple(fa, nullptr)},
        {"set multiple on a body", 1830069, ZY_GDT_set_datum_multiple(body_, &one)},
        {"ask multiple of a datum", 1830002, ZY_GDT_ask_datum_multiple_parms(a, &multiple)},
        {"ask multiple not multiple", 1830024, ZY_GDT_ask_datum_multiple_parms(fa, &multiple)},
        {"label NULL out", ZY_ERR_ARG_2, ZY_GDT_ask_label_of_datum(a, nullptr)},
        {"label of a body", 1830069, ZY_GDT_ask_label_of_datum(body_, &s)},
        {"set label NULL", 1830022, ZY_GDT_set_datum_label(a, nullptr)},
        {"set label empty", 1830022, ZY_GDT_set_datum_label(a, const_cast<char*>(""))},
        {"by label NULL", 1830022, ZY_GDT_ask_datum_by_label(nullptr, &tag)},
        {"by label NULL out", ZY_ERR_ARG_2, ZY_GDT_ask_datum_by_label(const_cast<char*>("A"), nullptr)},
        {"is datum of a datum", 1830002, ZY_GDT_is_datum(a, &yes)},
        {"is target NULL out", ZY_ERR_ARG_2, ZY_GDT_is_datum_target(fa, nullptr)},
        {"datums of a body", 1830002, ZY_GDT_ask_datums_of_feature(body_, &tags, &n)},
        {"feature of a feature", 1830068, ZY_GDT_ask_feature_of_datum(fa, &tag)},
        {"referencers NULL out", ZY_ERR_ARG_3, ZY_GDT_ask_datum_referencers(a, &n, nullptr)},
        {"keywords of a feature", 1830068, ZY_GDT_ask_datum_keywords(fa, &n, &kws)},
        {"set keywords negative", ZY_ERR_ARG_2, ZY_GDT_set_datum_keywords(a, -1, nullptr)},
        {"name NULL out", ZY_ERR_ARG_3, ZY_GDT_ask_keyword_name(part, 1, nullptr)},
        {"name of a missing", 1950011, ZY_GDT_ask_keyword_name(part, 99, &s)},
        {"text NULL name", ZY_ERR_ARG_2, ZY_GDT_ask_keyword_text(part, nullptr, &s)},
        {"set text NULL text", ZY_ERR_ARG_3, ZY_GDT_set_keyword_text(part, const_cast<char*>("THRU"), nullptr)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.got) << r.what;
    EXPECT_EQ(nullptr, s);
    EXPECT_EQ(nullptr, tags);
    EXPECT_EQ(nullptr, ident);
    EXPECT_EQ(nullptr, multiple);
    EXPECT_EQ(nullptr, kws);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ("A", label_of(a));
}

// One label per datum of the part: a second datum feature, an identifier
// given to a feature, a changed identifier or label that would take a
// label another datum carries is refused with nothing made or changed; a
// datum may be given its own label again; undo and reopen keep the one.
TEST_F(GdtDatumTest, ALabelBelongsToOneDatum) {
    const zy_tag_t a = datum_on(planes_[0], "A");
    const zy_tag_t b = datum_on(planes_[1], "B");
    const int before = tolerance_features();
    zy_tag_t face = planes_[2], d = 1;
    ZY_GDT_feature_parms_s p = parms(1, &face);
    ZY_GDT_datum_ident_parms_s again{const_cast<char*>("A"), 0, false};
    EXPECT_EQ(1830086, ZY_GDT_create_datum_identifier(&p, &again, &d));
    EXPECT_EQ(NULL_TAG, d);
    EXPECT_EQ(before, tolerance_features());
    EXPECT_EQ(1830086, ZY_GDT_set_datum_label(b, const_cast<char*>("A")));
    EXPECT_EQ(1830086, ZY_GDT_set_datum_identifier(b, &again));
    EXPECT_EQ(1830086, ZY_GDT_set_datum_identifier(feature_of(b), &again));
    EXPECT_EQ("B", label_of(b));
    EXPECT_EQ(0, ZY_GDT_set_datum_label(a, const_cast<char*>("A")));
    EXPECT_EQ(0, ZY_GDT_set_datum_identifier(a, &again));
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_datum_by_label(const_cast<char*>("A"), &found));
    EXPECT_EQ(a, found);
    // A label given up is free to take.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "labels", &mark));
    ASSERT_EQ(0, ZY_GDT_set_datum_label(a, const_cast<char*>("C")));
    ASSERT_EQ(0, ZY_GDT_set_datum_label(b, const_cast<char*>("A")));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ("A", label_of(a));
    EXPECT_EQ("B", label_of(b));
    EXPECT_EQ(1830086, ZY_GDT_set_datum_label(b, const_cast<char*>("A")));
}

// A label is one line of drafting text: at most 132 bytes.  A longer one
// is refused by every export that gives a datum its label, with nothing
// made or changed; 132 bytes are taken.
TEST_F(GdtDatumTest, OverLongLabelsAreRefused) {
    const zy_tag_t a = datum_on(planes_[0], "A");
    int code = 0;
    const zy_tag_t plain = HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &hole_, nullptr, "hole", &code);
    ASSERT_EQ(0, code);
    const int before = tolerance_features();
    zy_tag_t face = planes_[1];
    ZY_GDT_feature_parms_s p = parms(1, &face);
    for (size_t length : {size_t(133), size_t(100000)}) {
        std::string text(length, 'L');
        ZY_GDT_datum_ident_parms_s ident{&text[0], 0, false};
        zy_tag_t d = 1;
        struct Row {
            const char* what;
            int got;
        } rows[] = {
            {"create", ZY_GDT_create_datum_identifier(&p, &ident, &d)},
            {"add", ZY_GDT_add_datum_identifier(plain, &ident)},
            {"set identifier of the datum", ZY_GDT_set_datum_identifier(a, &ident)},
            {"set identifier of its feature", ZY_GDT_set_datum_identifier(feature_of(a), &ident)},
            {"set label of the datum", ZY_GDT_set_datum_label(a, &text[0])},
            {"set label of its feature", ZY_GDT_set_datum_label(feature_of(a), &text[0])},
        };
        for (const Row& r : rows) EXPECT_EQ(1830022, r.got) << r.what << ", " << length << " bytes";
        EXPECT_EQ(NULL_TAG, d);
        EXPECT_EQ(before, tolerance_features());
        EXPECT_EQ("A", label_of(a));
        bool is = true;
        ASSERT_EQ(0, ZY_GDT_is_datum(plain, &is));
        EXPECT_FALSE(is);
    }
    std::string longest(132, 'L');
    ASSERT_EQ(0, ZY_GDT_set_datum_label(a, &longest[0]));
    EXPECT_EQ(longest, label_of(a));
}

namespace {

constexpr int kPosition = 9, kFlatness = 1, kProfileSurface = 5, kProfileLine = 4, kStraightness = 0;

class GdtFcfTest : public GdtDatumTest {
protected:
    void SetUp() override {
        GdtDatumTest::SetUp();
        ASSERT_GE(planes_.size(), 6u);
        a_ = feature_of(datum_on(planes_[0], "A"));
        b_ = feature_of(datum_on(planes_[1], "B"));
    }
    // A frame record of one or two frames, each naming the datum features given.
    struct Record {
        ZY_GDT_tolerance_zone_s zones[3] = {};
        ZY_GDT_datum_ref_s refs[3][3] = {};
        ZY_GDT_fcf_frame_s frames[3] = {};
        ZY_GDT_fcf_parms_s parms{};
        Record(int characteristic, double value, std::vector<std::vector<zy_tag_t>> datums) {
            parms.characteristic = characteristic;
            parms.num_frames = static_cast<int>(datums.size());
            parms.frames = frames;
            for (size_t i = 0; i < datums.size(); ++i) {
                zones[i].value = value / static_cast<double>(i + 1);
                zones[i].decimal_places = 2;
                zones[i].material_modifier = 4;  // none
                frames[i].zone = &zones[i];
                ZY_GDT_datum_ref_s** slots[3] = {&frames[i].primary, &frames[i].secondary, &frames[i].tertiary};
                for (size_t k = 0; k < datums[i].size(); ++k) {
                    refs[i][k].datum = datums[i][k];
                    *slots[k] = &refs[i][k];
                }
            }
        }
    };
    zy_tag_t hole_feature(zy_tag_t* fcf, const Record& r) {
        ZY_GDT_feature_parms_s p{};
        p.feature_type = ZY_GDT_HOLE_FEATURE;
        p.num_faces = 1;
        p.faces = &hole_;
        zy_tag_t feature = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_fcf(&p, const_cast<ZY_GDT_fcf_parms_s*>(&r.parms), &feature, fcf));
        return feature;
    }
    static std::vector<zy_tag_t> fcfs_of(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_fcf_tags(feature, &n, &list));
        std::vector<zy_tag_t> out(list, list + n);
        ZY_free(list);
        return out;
    }
    static int characteristic(zy_tag_t fcf) {
        int c = -1;
        EXPECT_EQ(0, ZY_GDT_ask_characteristic(fcf, &c));
        return c;
    }
    static double zone_value(zy_tag_t fcf, int frame = 1) {
        ZY_GDT_tolerance_zone_s* z = nullptr;
        ZY_GDT_modifier_data_s* m = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_tolerance_zone(fcf, frame, &z, &m));
        const double v = z ? z->value : -1;
        ZY_free(z);
        if (m) {
            ZY_GDT_free(ZY_GDT_MODIFIER_DATA_RECORD, m);
            ZY_free(m);
        }
        return v;
    }
    static std::vector<std::string> text_of(zy_tag_t object, int location, int expect = 0) {
        int n = -1;
        char** lines = nullptr;
        EXPECT_EQ(expect, ZY_GDT_ask_appended_text(object, location, &n, &lines));
        std::vector<std::string> out;
        for (int i = 0; i < n && lines; ++i) out.emplace_back(lines[i]);
        if (lines) ZY_free_string_array(n, lines);
        return out;
    }
    zy_tag_t a_ = NULL_TAG, b_ = NULL_TAG;
};

}  // namespace

TEST_F(GdtFcfTest, PositionOnTheHoleToDatumsAAndBReadsBack) {
    Record r(kPosition, 0.1, {{a_, b_}});
    r.zones[0].material_modifier = 0;  // at maximum material
    zy_tag_t fcf = NULL_TAG;
    zy_tag_t feature = hole_feature(&fcf, r);
    ASSERT_TRUE(ZY_GDT_is_tolerance_feature(feature));
    EXPECT_EQ(std::vector<zy_tag_t>{fcf}, fcfs_of(feature));
    ZY_GDT_fcf_parms_s* back = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_fcf_parms(fcf, &back));
    EXPECT_EQ(kPosition, back->characteristic);
    ASSERT_EQ(1, back->num_frames);
    EXPECT_DOUBLE_EQ(0.1, back->frames[0].zone->value);
    EXPECT_EQ(0, back->frames[0].zone->material_modifier);
    ASSERT_NE(nullptr, back->frames[0].secondary);
    zy_tag_t da = NULL_TAG, db = NULL_TAG;
    ZY_GDT_ask_datum_by_label(const_cast<char*>("A"), &da);
    ZY_GDT_ask_datum_by_label(const_cast<char*>("B"), &db);
    EXPECT_EQ(da, back->frames[0].primary->datum);
    EXPECT_EQ(db, back->frames[0].secondary->datum);
    EXPECT_EQ(nullptr, back->frames[0].tertiary);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_FCF_RECORD, back));
    ZY_free(back);
    bool composite = true;
    ASSERT_EQ(0, ZY_GDT_is_composite_tolerance(fcf, &composite));
    EXPECT_FALSE(composite);
    // The datum knows the frame that names it.
    int n = 0;
    zy_tag_t* refs = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_datum_referencers(a_, &n, &refs));
    EXPECT_EQ(std::vector<zy_tag_t>{fcf}, std::vector<zy_tag_t>(refs, refs + n));
    ZY_free(refs);

    // Refusals: three frames, a flatness on a hole, and nothing added, no
    // block left.
    const long blocks = HOST_TEST_live_blocks();
    Record three(kPosition, 0.1, {{a_}, {a_}, {a_}});
    zy_tag_t more = NULL_TAG;
    EXPECT_EQ(1830017, ZY_GDT_add_fcf(feature, &three.parms, &more));
    EXPECT_EQ(1830017, ZY_GDT_set_fcf(fcf, &three.parms));
    Record flat(kFlatness, 0.1, {{}});
    EXPECT_EQ(1830050, ZY_GDT_add_fcf(feature, &flat.parms, &more));
    EXPECT_EQ(1830050, ZY_GDT_set_fcf(fcf, &flat.parms));
    int flatness = kFlatness;
    EXPECT_EQ(1830050, ZY_GDT_set_characteristic(fcf, &flatness));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // The datum reference frame a refused frame's conversion made is rolled back.
    auto frames = [] {
        int n = 0;
        for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
            if (ZY_GDT_is_datum_reference_frame(t)) ++n;
        return n;
    };
    const int frames_before = frames();
    Record flat_to_b(kFlatness, 0.1, {{b_, a_}});
    EXPECT_EQ(1830050, ZY_GDT_add_fcf(feature, &flat_to_b.parms, &more));
    EXPECT_EQ(1830050, ZY_GDT_set_fcf(fcf, &flat_to_b.parms));
    EXPECT_EQ(frames_before, frames());
    EXPECT_EQ(kPosition, characteristic(fcf));
    EXPECT_EQ(std::vector<zy_tag_t>{fcf}, fcfs_of(feature));
    // A spline takes no frame: nothing made, outputs untouched.
    ZY_GDT_feature_parms_s spline{};
    spline.feature_type = 30;
    spline.pattern_type = ZY_GDT_RADIAL_PATTERN;
    zy_tag_t f2 = 77, c2 = 77;
    EXPECT_EQ(0, ZY_GDT_create_fcf(&spline, &r.parms, &f2, &c2));
    EXPECT_EQ(77u, f2);
    EXPECT_EQ(77u, c2);
}

TEST_F(GdtFcfTest, CompositeFrameOfOneDatumIsATierOfPrecedenceOne) {
    Record r(kPosition, 0.2, {{a_, b_}, {a_}});
    zy_tag_t fcf = NULL_TAG;
    hole_feature(&fcf, r);
    const TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
    ASSERT_TRUE(data.composite);
    const auto* tier_frame =
        OM_cast<TRX::TOL_FEAT_drf_composite>(TAG_ask_pointer_of_tag(data.composite_frame.frame));
    ASSERT_NE(nullptr, tier_frame);
    EXPECT_EQ(1, tier_frame->precedence);
    EXPECT_EQ(data.frame.frame, tier_frame->base);
    const TOL_FEAT_frame_data_s tier = TOL_FEAT_ask_frame_data(data.composite_frame.frame);
    const TOL_FEAT_frame_data_s base = TOL_FEAT_ask_frame_data(data.frame.frame);
    EXPECT_EQ(base.refs[0].datum, tier.refs[0].datum);
    EXPECT_EQ(NULL_TAG, tier.refs[1].datum);
    bool composite = false;
    ASSERT_EQ(0, ZY_GDT_is_composite_tolerance(fcf, &composite));
    EXPECT_TRUE(composite);
    EXPECT_DOUBLE_EQ(0.1, zone_value(fcf, 2));
    ZY_GDT_tolerance_zone_s* z = nullptr;
    ZY_GDT_modifier_data_s* m = nullptr;
    for (int frame : {0, 3}) EXPECT_EQ(1830017, ZY_GDT_ask_tolerance_zone(fcf, frame, &z, &m)) << frame;
    // Three zones on two frames: the third is ignored.
    ZY_GDT_tolerance_zone_s zones[3] = {};
    for (int i = 0; i < 3; ++i) {
        zones[i].value = 0.5 + i;
        zones[i].decimal_places = 2;
        zones[i].material_modifier = 4;
    }
    ASSERT_EQ(0, ZY_GDT_set_tolerance_zones(fcf, 3, zones, nullptr));
    EXPECT_DOUBLE_EQ(0.5, zone_value(fcf, 1));
    EXPECT_DOUBLE_EQ(1.5, zone_value(fcf, 2));
}

TEST_F(GdtFcfTest, EditingTheMiddleOfThreeFramesLeavesTheOthers) {
    Record r1(kPosition, 0.1, {{a_}}), r2(kPosition, 0.2, {{a_, b_}}), r3(kStraightness, 0.3, {{}});
    zy_tag_t first = NULL_TAG, second = NULL_TAG, third = NULL_TAG;
    zy_tag_t feature = hole_feature(&first, r1);
    ASSERT_EQ(0, ZY_GDT_add_fcf(feature, &r2.parms, &second));
    ASSERT_EQ(0, ZY_GDT_add_fcf(feature, &r3.parms, &third));
    const TOL_FEAT_fcf_data_s before1 = FCF_ask_data(first), before3 = FCF_ask_data(third);
    int straightness = kStraightness;
    ASSERT_EQ(0, ZY_GDT_set_characteristic(second, &straightness));
    EXPECT_EQ((std::vector<zy_tag_t>{first, second, third}), fcfs_of(feature));
    EXPECT_EQ(kStraightness, characteristic(second));
    EXPECT_EQ(kPosition, characteristic(first));
    EXPECT_DOUBLE_EQ(0.1, zone_value(first));
    EXPECT_DOUBLE_EQ(0.3, zone_value(third));
    EXPECT_EQ(before1.frame.frame, FCF_ask_data(first).frame.frame);
    EXPECT_EQ(before3.characteristic, FCF_ask_data(third).characteristic);
    // A characteristic the feature cannot carry is refused; nothing changes.
    int flatness = kFlatness;
    EXPECT_EQ(1830050, ZY_GDT_set_characteristic(second, &flatness));
    EXPECT_EQ(kStraightness, characteristic(second));
    EXPECT_EQ(1830009, ZY_GDT_set_characteristic(second, &(flatness = 99)));
    // Undo takes the edit back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "edit", &mark));
    Record r4(kPosition, 0.7, {{b_}});
    ASSERT_EQ(0, ZY_GDT_set_fcf(second, &r4.parms));
    EXPECT_DOUBLE_EQ(0.7, zone_value(second));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_DOUBLE_EQ(0.2, zone_value(second));
    EXPECT_EQ(kStraightness, characteristic(second));
}

TEST_F(GdtFcfTest, AppendedTextIsKeptThroughAReplacementAndReopen) {
    Record r(kPosition, 0.1, {{a_}});
    zy_tag_t fcf = NULL_TAG;
    zy_tag_t feature = hole_feature(&fcf, r);
    const char* words[4] = {"BEFORE", "AFTER", "ABOVE", "BELOW"};
    for (int location = 0; location < 4; ++location) {
        char* lines[2] = {const_cast<char*>(words[location]), const_cast<char*>("2X")};
        ASSERT_EQ(0, ZY_GDT_set_appended_text(fcf, location, 2, lines));
    }
    Record again(kPosition, 0.05, {{a_, b_}});
    ASSERT_EQ(0, ZY_GDT_set_fcf(fcf, &again.parms));
    for (int location = 0; location < 4; ++location)
        EXPECT_EQ((std::vector<std::string>{words[location], "2X"}), text_of(fcf, location)) << location;
    EXPECT_EQ(std::vector<std::string>{}, text_of(fcf, 4, ZY_ERR_ARG_2));
    EXPECT_EQ(std::vector<std::string>{}, text_of(body_, 0, ZY_ERR_ARG_1));
    // The feature's text is that of the dimension its size instance shows.
    EXPECT_EQ(std::vector<std::string>{}, text_of(feature, 0, 1830034));
    const int index = TOL_FEAT_ask_tol_index(fcf);
    ASSERT_GT(index, 0);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t rf = NULL_TAG, rc = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_from_index(index, &rf, &rc));
    ASSERT_TRUE(ZY_GDT_is_tolerance_feature(rf));
    EXPECT_EQ(std::vector<zy_tag_t>{rc}, fcfs_of(rf));
    for (int location = 0; location < 4; ++location)
        EXPECT_EQ((std::vector<std::string>{words[location], "2X"}), text_of(rc, location)) << location;
    EXPECT_DOUBLE_EQ(0.05, zone_value(rc));
    EXPECT_EQ(1830036, ZY_GDT_ask_tolerance_from_index(9999, &rf, &rc));
    EXPECT_EQ(NULL_TAG, rf);
}

// A feature's appended text is that of the dimension its size instance
// shows: written there, read back through either, and undone.
TEST_F(GdtFcfTest, AFeaturesTextIsThatOfItsSizeDimension) {
    int code = 0;
    const zy_tag_t feature = HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &hole_, nullptr, "hole", &code);
    ASSERT_EQ(0, code);
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(hole_, &list));
    zy_tag_t edge = NULL_TAG;
    for (zy_tag_t e : take_list(list)) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_type(e, &type));
        if (type == 3002) edge = e;
    }
    double origin[3] = {70, 40, 20}, label[3] = {0, 0, 0};
    zy_tag_t inst = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_instance(ZY_GDT_SIZE_TYPE, feature, NULL_TAG, edge, origin, label, &inst));
    const zy_tag_t dim = HOST_TEST_tol_instance_annotation(inst);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "text", &mark));
    char* lines[2] = {const_cast<char*>("2X"), const_cast<char*>("THRU")};
    ASSERT_EQ(0, ZY_GDT_set_appended_text(feature, 1, 2, lines));
    EXPECT_EQ((std::vector<std::string>{"2X", "THRU"}), text_of(feature, 1));
    EXPECT_EQ((std::vector<std::string>{"2X", "THRU"}), text_of(dim, 1));
    EXPECT_EQ((std::vector<std::string>{"2X", "THRU"}), DIM_ask_appended_text(dim)[1]);
    EXPECT_EQ(std::vector<std::string>{}, text_of(feature, 0));
    char* bad[1] = {nullptr};
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_GDT_set_appended_text(feature, 1, 1, bad));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(std::vector<std::string>{}, text_of(feature, 1));
}

TEST_F(GdtFcfTest, ToleranceTypesAndIndexesInCreationOrder) {
    Record r(kPosition, 0.1, {{a_}});
    zy_tag_t first = NULL_TAG, second = NULL_TAG;
    zy_tag_t feature = hole_feature(&first, r);
    ASSERT_EQ(0, ZY_GDT_add_fcf(feature, &r.parms, &second));
    int n = 0;
    int* types = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_types(feature, &n, &types));
    EXPECT_EQ(std::vector<int>{ZY_GDT_FCF_TYPE}, std::vector<int>(types, types + n));  // 5 once for two frames
    ZY_free(types);
    // A datum feature with a frame: the frame first, then its datum's kind.
    ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("H"), 0, false};
    ASSERT_EQ(0, ZY_GDT_add_datum_identifier(feature, &ident));
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_types(feature, &n, &types));
    EXPECT_EQ((std::vector<int>{ZY_GDT_FCF_TYPE, 3}), std::vector<int>(types, types + n));
    ZY_free(types);
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_types(a_, &n, &types));
    EXPECT_EQ(std::vector<int>{3}, std::vector<int>(types, types + n));
    ZY_free(types);
    // Indexes number features and frames as they were made.
    const int fi = TOL_FEAT_ask_tol_index(feature), i1 = TOL_FEAT_ask_tol_index(first),
              i2 = TOL_FEAT_ask_tol_index(second);
    EXPECT_LT(TOL_FEAT_ask_tol_index(a_), fi);
    EXPECT_LT(fi, i1);
    EXPECT_EQ(i1 + 1, i2);
    zy_tag_t f = NULL_TAG, t = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_from_index(fi, &f, &t));
    EXPECT_EQ(feature, f);
    EXPECT_EQ(NULL_TAG, t);
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_from_index(i2, &f, &t));
    EXPECT_EQ(feature, f);
    EXPECT_EQ(second, t);
    zy_tag_t tol = 1;
    EXPECT_EQ(1830007, ZY_GDT_ask_tolerance(feature, ZY_GDT_FCF_TYPE, &tol));
    ASSERT_EQ(0, ZY_GDT_ask_tolerance(feature, 12, &tol));
    EXPECT_EQ(NULL_TAG, tol);
}

namespace {

// The top face (z = 20, box of one height) of a body.
zy_tag_t top_face(zy_tag_t body) {
    for (zy_tag_t f : faces(body)) {
        int type = 0, dir = 0;
        double point[3], normal[3], box[6], radius = 0, rad = 0;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, normal, box, &radius, &rad, &dir));
        if (type == kPlanarFace && box[2] > 19.999 && box[5] < 20.001) return f;
    }
    return NULL_TAG;
}

}  // namespace

TEST_F(GdtFcfTest, ProfileRulesByStandardTypeAndCoplanarFaces) {
    // A second block beside the first: the two top faces lie on one plane.
    const zy_tag_t top = top_face(body_), beside = top_face(body_of(block("10", "10", "20", 200, 0, 0)));
    ASSERT_NE(NULL_TAG, top);
    ASSERT_NE(NULL_TAG, beside);
    EXPECT_TRUE(TOL_FEAT_ask_faces_coplanar({top, beside}));
    EXPECT_FALSE(TOL_FEAT_ask_faces_coplanar({top}));
    EXPECT_FALSE(TOL_FEAT_ask_faces_coplanar({top, planes_[0] == top ? planes_[1] : planes_[0]}));
    EXPECT_FALSE(TOL_FEAT_ask_faces_coplanar({top, hole_}));
    struct Row {
        int standard;
        int characteristic;
        bool coplanar;
        int type;
        double disposition;
        int code;
        int stored_type;  // -1: no profile data to ask
    } rows[] = {
        {0, kProfileSurface, false, 3, 0.05, 0, 3},      {0, kProfileSurface, false, 3, 0.1, 1830029, 0},
        {0, kProfileSurface, false, 3, 0, 1830029, 0},   {0, kProfileLine, false, 2, 0, 0, 2},
        {1, kProfileSurface, false, 3, 0.05, 1830033, 0}, {4, kProfileLine, false, 3, 0.05, 1830033, 0},
        {3, kProfileSurface, false, 1, 0, 1830033, 0},   {3, kProfileSurface, false, 0, 0, 0, 0},
        {0, kProfileSurface, true, 3, 0.05, 1830033, 2}, {0, kProfileSurface, true, 1, 0, 0, 2},
        {3, kProfileSurface, true, 0, 0, 0, 0},           {0, kProfileLine, true, 3, 0.05, 0, 3},
        {0, kPosition, false, 1, 0, 1830028, -1},         {0, kProfileLine, false, 7, 0, 1830033, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.standard << " " << r.characteristic << " " << r.coplanar << " " << r.type);
        TOL_FEAT_set_gdt_standard(r.standard);
        Record rec(r.characteristic, 0.1, {{}});
        zy_tag_t faces_of[2] = {top, beside};
        int code = 0;
        const zy_tag_t feature =
            HOST_TEST_tol_create_feature(1, r.coplanar ? 2 : 1, faces_of, nullptr, "plane", &code);
        ASSERT_EQ(0, code);
        zy_tag_t fcf = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_add_fcf(feature, &rec.parms, &fcf));
        ZY_GDT_tolerance_value_s value{NULL_TAG, r.disposition, 3};
        EXPECT_EQ(r.code, ZY_GDT_set_profile_tol_data(fcf, r.type, &value));
        int type = -1;
        ZY_GDT_tolerance_value_s back{};
        EXPECT_EQ(r.stored_type < 0 ? 1830028 : 0, ZY_GDT_ask_profile_tol_data(fcf, &type, &back));
        if (r.stored_type >= 0) {
            EXPECT_EQ(r.stored_type, type);
            EXPECT_DOUBLE_EQ(r.code == 0 && r.type == 3 ? r.disposition : 0, back.value);
        }
    }
    TOL_FEAT_set_gdt_standard(0);
}

// The layer's edit takes every frame first: a supplier that hands out a
// stranger or leaves a frame out changes none of them.
// A zone is a width: a finite value above 0 of at most 1e6 part units; its
// decimal places a count of 0 to 9.  Each enters refused with its code
// through creation, replacement and the zone edit, nothing made or changed.
TEST_F(GdtFcfTest, ZonesAndDecimalPlacesOutOfRangeAreRefusedWhereTheyEnter) {
    Record good(kPosition, 0.1, {{a_}});
    zy_tag_t fcf = NULL_TAG;
    const zy_tag_t feature = hole_feature(&fcf, good);
    ASSERT_NE(NULL_TAG, fcf);
    const int features = tolerance_features();
    struct Row {
        const char* what;
        double value;
        int decimals;
        int code;
    } rows[] = {
        {"NaN", std::nan(""), 2, 1830084},  {"infinite", HUGE_VAL, 2, 1830084}, {"negative", -0.1, 2, 1830084},
        {"zero", 0, 2, 1830084},            {"1e308", 1e308, 2, 1830084},       {"decimals -5", 0.1, -5, 1830085},
        {"decimals 1000", 0.1, 1000, 1830085},
    };
    for (const Row& row : rows) {
        Record r(kPosition, 0.1, {{a_}});
        r.zones[0].value = row.value;
        r.zones[0].decimal_places = row.decimals;
        ZY_GDT_feature_parms_s p{};
        p.feature_type = ZY_GDT_HOLE_FEATURE;
        p.num_faces = 1;
        p.faces = &hole_;
        zy_tag_t made = NULL_TAG, made_fcf = NULL_TAG;
        EXPECT_EQ(row.code, ZY_GDT_create_fcf(&p, &r.parms, &made, &made_fcf)) << row.what;
        EXPECT_EQ(features, tolerance_features()) << row.what;
        zy_tag_t added = NULL_TAG;
        EXPECT_EQ(row.code, ZY_GDT_add_fcf(feature, &r.parms, &added)) << row.what;
        EXPECT_EQ(std::vector<zy_tag_t>{fcf}, fcfs_of(feature)) << row.what;
        EXPECT_EQ(row.code, ZY_GDT_set_fcf(fcf, &r.parms)) << row.what;
        EXPECT_EQ(row.code, ZY_GDT_set_tolerance_zones(fcf, 1, r.zones, nullptr)) << row.what;
        EXPECT_DOUBLE_EQ(0.1, zone_value(fcf)) << row.what;
    }
    // The edge of the range is taken.
    Record edge(kPosition, 1e6, {{a_}});
    edge.zones[0].decimal_places = 9;
    EXPECT_EQ(0, ZY_GDT_set_fcf(fcf, &edge.parms));
    EXPECT_DOUBLE_EQ(1e6, zone_value(fcf));
}

TEST_F(GdtFcfTest, ARefusedEditChangesNoFrame) {
    Record r1(kPosition, 0.1, {{a_}}), r2(kStraightness, 0.2, {{}});
    zy_tag_t first = NULL_TAG, second = NULL_TAG;
    const zy_tag_t feature = hole_feature(&first, r1);
    ASSERT_EQ(0, ZY_GDT_add_fcf(feature, &r2.parms, &second));
    TOL_FEAT_fcf_data_s changed = FCF_ask_data(first);
    changed.frame.zone.value.mm_value = 9;
    struct Row {
        const char* what;
        std::vector<zy_tag_t> handed;
        int code;
    } rows[] = {
        {"a stranger after the first", {first, body_}, 1830005},
        {"the first twice", {first, first}, 1830005},
        {"one left out", {first}, 1830005},
        {"a feature, not a frame", {first, a_}, 1830005},
    };
    for (const Row& r : rows) {
        size_t next = 0;
        int code = 0;
        try {
            TOL_FEAT_edit_fcfs(feature, TOL_FEAT_ask_spec(feature), [&](tag_t* t, TOL_FEAT_fcf_data_s* d) {
                if (next >= r.handed.size()) return false;
                *t = r.handed[next++];
                *d = changed;
                return true;
            });
        } catch (const TRX::Error::Exception& e) {
            code = e.askCode();
        }
        EXPECT_EQ(r.code, code) << r.what;
        EXPECT_DOUBLE_EQ(0.1, zone_value(first)) << r.what;
        EXPECT_DOUBLE_EQ(0.2, zone_value(second)) << r.what;
    }
}

TEST_F(GdtFcfTest, ProfileDataIsKeptThroughReopen) {
    Record r(kProfileSurface, 0.2, {{a_}});
    zy_tag_t fcf = NULL_TAG;
    hole_feature(&fcf, r);
    ASSERT_EQ(0, ZY_MODL_create_exp("disp=0.05"));
    ZY_GDT_tolerance_value_s value{EXP::find(ZY_PART_ask_display_part(), "disp"), 0, 3};
    ASSERT_EQ(0, ZY_GDT_set_profile_tol_data(fcf, 3, &value));
    const TOL_FEAT_zone_s z = FCF_ask_data(fcf).frame.zone;
    EXPECT_FALSE(z.disposition_constant);
    EXPECT_NEAR(0.05 / 25.4, z.disposition.inch_value, 1e-12);
    // A replacement keeps the profile data.
    Record again(kProfileSurface, 0.3, {{a_}});
    ASSERT_EQ(0, ZY_GDT_set_fcf(fcf, &again.parms));
    const int index = TOL_FEAT_ask_tol_index(fcf);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t feature = NULL_TAG, back = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_from_index(index, &feature, &back));
    int type = -1;
    ZY_GDT_tolerance_value_s got{};
    ASSERT_EQ(0, ZY_GDT_ask_profile_tol_data(back, &type, &got));
    EXPECT_EQ(3, type);
    EXPECT_DOUBLE_EQ(0.05, got.value);
    EXPECT_EQ(EXP::find(ZY_PART_ask_display_part(), "disp"), got.expression);
    EXPECT_DOUBLE_EQ(0.3, zone_value(back));
}

TEST_F(GdtFcfTest, ExpressionsConvertToTheOtherUnitSystem) {
    ASSERT_EQ(0, ZY_MODL_create_exp("zone_tol=0.254"));
    const tag_t e = EXP::find(ZY_PART_ask_display_part(), "zone_tol");
    ASSERT_NE(0u, e);
    const tag_t inch = TOL_convert_expression(e, TOL_units_mm);
    ASSERT_NE(0u, inch);
    EXPECT_NEAR(0.01, EXP::ask_value(inch), 1e-12);
    ASSERT_EQ(0, ZY_MODL_edit_exp("zone_tol=2.54"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(0.1, EXP::ask_value(inch), 1e-12);
    EXPECT_EQ(0u, TOL_convert_expression(body_, TOL_units_mm));
}

}  // namespace zyt_gdt_datum_fcf_test
