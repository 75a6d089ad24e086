// Edits of free-form features: the strings of surfaces through curves and
// curve meshes inserted, removed and replaced, the kinds' limits; a
// thickened sheet redefined and built again (its volume), over-long texts
// refused; an offset surface given a new base face (its area after the
// update).  Every refusal and failure leaves the model and the marks as
// they were; the edits survive save and open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/freeform.h"
#include "host/kernel/bodies.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl_exp.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace zyt_modl_e_ff_test {

class EFfTest : public FeaturePartTest {
protected:
    static FREEFORM_string str(std::vector<unsigned> objects) {
        FREEFORM_string s;
        s.objects = std::move(objects);
        return s;
    }
    zy_tag_t make(const char* type, const FREEFORM_record& r) {
        const zy_tag_t f = HOST_TEST_create_freeform_feature(part_, type, r);
        EXPECT_NE(NULL_TAG, f);
        return f;
    }
    // The objects of each string of a record's set.
    static std::vector<std::vector<unsigned>> objects(const std::vector<FREEFORM_string>& set) {
        std::vector<std::vector<unsigned>> out;
        for (const FREEFORM_string& s : set) out.push_back(s.objects);
        return out;
    }
    static double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    static double area(zy_tag_t body) { return KN::surface_area(FEAT_ask_body_shape(body)); }
    // The part's features of a type, in history order.
    std::vector<zy_tag_t> features_of(const char* type) {
        std::vector<zy_tag_t> out;
        for (tag_t t : objects_of_type(205)) {
            char* name = nullptr;
            if (ZY_MODL_ask_feat_type(t, &name) == 0 && std::string(name) == type) out.push_back(t);
            ZY_free(name);
        }
        return out;
    }
    std::vector<std::string> offsets(zy_tag_t thicken) {
        zy_tag_t sheet = NULL_TAG;
        char *first = nullptr, *second = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_thicken_sheet_parms(thicken, &sheet, &first, &second));
        return {first ? first : "(none)", second ? second : "(none)"};
    }
};

// A caller's list of strings of one object each (direction 1).
struct Strings {
    explicit Strings(std::vector<zy_tag_t> objects) : objects_(std::move(objects)) {
        sizes_.assign(objects_.size(), 1);
        directions_.assign(objects_.size(), 1);
        list.count = int(objects_.size());
        list.sizes = sizes_.data();
        list.directions = directions_.data();
        list.objects = objects_.data();
    }
    string_list list{};

private:
    std::vector<zy_tag_t> objects_;
    std::vector<int> sizes_, directions_;
};

TEST_F(EFfTest, StringsAreInsertedRemovedAndReplaced) {
    const unsigned a = line(0), b = line(1), c = line(2), g = line(3), h = line(4), k = line(5);
    const unsigned x = line(6), y = line(7);
    using Sets = std::vector<std::vector<unsigned>>;
    struct Case {
        int which, option, count;
        std::vector<zy_tag_t> added;
        Sets sections, guides;
    } cases[] = {
        {0, 1, 0, {x}, {{x}, {a}, {b}, {c}}, {{g}, {h}, {k}}},
        {0, 2, 3, {x, y}, {{a}, {b}, {c}}, {{g}, {h}, {k}, {x}, {y}}},
        {1, 1, 2, {}, {{a}, {c}}, {{g}, {h}, {k}}},
        {2, 2, 3, {x}, {{a}, {b}, {c}}, {{g}, {h}, {x}}},
        {2, 1, 1, {x, y}, {{x}, {y}, {b}, {c}}, {{g}, {h}, {k}}},
    };
    for (const Case& c_ : cases) {
        SCOPED_TRACE(c_.which * 100 + c_.option * 10 + c_.count);
        FREEFORM_record r;
        r.kind = 2;
        r.sections = {str({a}), str({b}), str({c})};
        r.guides = {str({g}), str({h}), str({k})};
        const zy_tag_t f = make("THRU_CURVE_MESH", r);
        Strings added(c_.added);
        const int marks = UNDO_QV_ask_number_of_marks(1);
        ASSERT_EQ(0, ZY_MODL_replace_feat_strings(f, c_.which, c_.which == 1 ? nullptr : &added.list, c_.option,
                                                  c_.count));
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1));  // the edit's mark went
        EXPECT_EQ(c_.sections, objects(FREEFORM_ask_record(f).sections));
        EXPECT_EQ(c_.guides, objects(FREEFORM_ask_record(f).guides));
        EXPECT_EQ(0, ZY_MODL_update());
    }
}

TEST_F(EFfTest, KindsLimitsAndBadStringsAreRefusedWithNothingChanged) {
    const unsigned a = line(0), b = line(1), c = line(2), x = line(6);
    const zy_tag_t block_feature = block("10", "10", "10", 50);
    const zy_tag_t body = body_of(block_feature);
    struct Case {
        const char* type;
        int kind, sections, guides;
        int which, option, count;
        std::vector<zy_tag_t> added;
        int code;
    } cases[] = {
        {"BPLANE", 5, 3, 0, 0, 1, 0, {x}, 875233},
        {"RULED", 4, 2, 0, 0, 1, 0, {x}, 875233},
        {"SKIN", 1, 3, 1, 3, 1, 1, {x}, 875120},
        {"SKIN", 1, 3, 1, -1, 1, 1, {x}, 875120},
        {"SKIN", 1, 3, 1, 0, 1, -1, {x}, 875010},
        {"SKIN", 1, 3, 1, 2, 1, 0, {x}, 875049},
        {"THRU_CURVE_MESH", 2, 3, 3, 0, 3, 0, {x}, 875282},
        {"THRU_CURVE_MESH", 2, 2, 3, 1, 1, 1, {}, 875279},
        {"THRU_CURVE_MESH", 2, 3, 2, 1, 2, 1, {}, 875280},
        {"SKIN", 4, 2, 0, 1, 2, 1, {}, 875276},
        {"SKIN", 4, 2, 0, 0, 2, 1, {x}, 875277},
        {"SKIN", 1, 2, 3, 0, 1, 1, {x}, 875281},
        {"SKIN", 1, 2, 1, 0, 0, 1, {x}, 875282},
        {"THRU_CURVE", 3, 2, 0, 1, 1, 1, {}, 875278},
        {"THRU_CURVE", 3, 3, 0, 0, 1, 1, {body}, 875184},
        {"THRU_CURVE", 3, 3, 0, 2, 1, 1, {a}, 0},  // control: a curve is taken
        {"THRU_CURVE", 3, 3, 0, 2, 1, 4, {x}, 875275},
        {"THRU_CURVE", 3, 3, 0, 0, 1, 4, {x}, 875275},
        {"THRU_CURVE_MESH", 2, 3, 1, 1, 2, 1, {}, 875275},  // the last cross string
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + " " + std::to_string(k.code));
        FREEFORM_record r;
        r.kind = k.kind;
        for (int i = 0; i < k.sections; ++i) r.sections.push_back(str({i % 2 ? b : c}));
        for (int i = 0; i < k.guides; ++i) r.guides.push_back(str({line(10 + i)}));
        const zy_tag_t f = make(k.type, r);
        Strings added(k.added);
        const int marks = UNDO_QV_ask_number_of_marks(1);
        EXPECT_EQ(k.code, ZY_MODL_replace_feat_strings(f, k.which, &added.list, k.option, k.count));
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1));
        if (k.code) {
            EXPECT_EQ(objects(r.sections), objects(FREEFORM_ask_record(f).sections));
            EXPECT_EQ(objects(r.guides), objects(FREEFORM_ask_record(f).guides));
        }
    }
    // A string without objects, a list without strings; a block is no such feature.
    FREEFORM_record r;
    r.kind = 3;
    r.sections = {str({a}), str({b})};
    const zy_tag_t f = make("THRU_CURVE", r);
    int sizes[2] = {1, 0}, directions[2] = {1, 1};
    zy_tag_t objs[1] = {x};
    string_list empty_string = {2, sizes, directions, objs};
    string_list no_strings = {0, sizes, directions, objs};
    EXPECT_EQ(875184, ZY_MODL_replace_feat_strings(f, 0, &empty_string, 1, 0));
    EXPECT_EQ(875184, ZY_MODL_replace_feat_strings(f, 2, &no_strings, 1, 1));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_replace_feat_strings(f, 0, nullptr, 1, 0));
    Strings one({x});
    EXPECT_EQ(875233, ZY_MODL_replace_feat_strings(block_feature, 0, &one.list, 1, 0));
    EXPECT_EQ(objects(r.sections), objects(FREEFORM_ask_record(f).sections));
}

TEST_F(EFfTest, HostFailuresOfTheStringEditGiveTheirCodes) {
    FREEFORM_record r;
    r.kind = 3;
    r.sections = {str({line(0)}), str({line(1)})};
    const zy_tag_t f = make("THRU_CURVE", r);
    Strings added({line(2)});
    struct Case {
        int host, code;
    } cases[] = {{820519, 875011}, {875099, 875099}};
    for (const Case& c : cases) {
        HOST_TEST_fail_service("SKIN_edit_strings_no_update", c.host, 1);
        const int marks = UNDO_QV_ask_number_of_marks(1);
        EXPECT_EQ(c.code, ZY_MODL_replace_feat_strings(f, 0, &added.list, 1, 2));
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1));
        EXPECT_EQ(2u, FREEFORM_ask_record(f).sections.size());
    }
}

TEST_F(EFfTest, EditedStringsSurviveSaveAndOpen) {
    FREEFORM_record r;
    r.kind = 3;
    r.sections = {str({line(0)}), str({line(1)})};
    const zy_tag_t f = make("THRU_CURVE", r);
    Strings added({line(2), line(3)});
    ASSERT_EQ(0, ZY_MODL_replace_feat_strings(f, 0, &added.list, 1, 1));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> again = features_of("THRU_CURVE");
    ASSERT_EQ(1u, again.size());
    const FREEFORM_record& back = FREEFORM_ask_record(again[0]);
    ASSERT_EQ(4u, back.sections.size());
    for (const FREEFORM_string& s : back.sections) {
        ASSERT_EQ(1u, s.objects.size());
        EXPECT_NE(0u, s.objects[0]);  // each curve found again
    }
    EXPECT_NE(back.sections[1].objects, back.sections[2].objects);
}

// --- Thickened sheets ---------------------------------------------------------------

class ThickenTest : public EFfTest {
protected:
    void SetUp() override {
        EFfTest::SetUp();
        sheet_ = HOST_TEST_create_sheet_body(part_, {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0});
        ASSERT_NE(NULL_TAG, sheet_);
        FREEFORM_record r;
        r.sheet = sheet_;
        r.offsets[0] = "0";
        r.offsets[1] = "1";
        feature_ = make("THICKEN_SHEET", r);
    }
    zy_tag_t sheet_ = NULL_TAG, feature_ = NULL_TAG;
};

TEST_F(ThickenTest, RedefinedOffsetsThickenTheSheetAgain) {
    char one[] = "1", three[] = "3", empty[] = "";
    const int marks = UNDO_QV_ask_number_of_marks(1);
    ASSERT_EQ(0, ZY_MODL_redefine_thicken_sheet(feature_, one, three, NULL_TAG, NULL_TAG));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1));
    EXPECT_NEAR(200, volume(body_of(feature_)), 1e-6);
    EXPECT_EQ((std::vector<std::string>{"1", "3"}), offsets(feature_));
    // Empty or null texts keep the stored ones.
    ASSERT_EQ(0, ZY_MODL_redefine_thicken_sheet(feature_, nullptr, empty, NULL_TAG, NULL_TAG));
    EXPECT_EQ((std::vector<std::string>{"1", "3"}), offsets(feature_));
    // An offset naming an expression of the part; a new sheet.
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("t=-4", &exp));
    const zy_tag_t bigger = HOST_TEST_create_sheet_body(part_, {0, 0, 0, 20, 0, 0, 20, 10, 0, 0, 10, 0});
    char t[] = "t";
    ASSERT_EQ(0, ZY_MODL_redefine_thicken_sheet(feature_, t, nullptr, bigger, NULL_TAG));
    EXPECT_NEAR(1400, volume(body_of(feature_)), 1e-6);
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1400, volume(body_of(feature_)), 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> again = features_of("THICKEN_SHEET");
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ((std::vector<std::string>{"t", "3"}), offsets(again[0]));
    EXPECT_NEAR(1400, volume(body_of(again[0])), 1e-6);
}

TEST_F(ThickenTest, RefusalsAndFailuresChangeNothing) {
    char one[] = "1", three[] = "3";
    ASSERT_EQ(0, ZY_MODL_redefine_thicken_sheet(feature_, one, three, NULL_TAG, NULL_TAG));
    std::string longest(1023, '1'), too_long(1024, '1');
    const zy_tag_t block_feature = block("10", "10", "10", 50);
    const zy_tag_t solid = body_of(block_feature);
    struct Case {
        const char* what;
        zy_tag_t feature;
        const char *first, *second;
        zy_tag_t sheet, target;
        int code;
    } cases[] = {
        {"first text too long", feature_, too_long.c_str(), "2", 0, 0, ZY_ERR_ARG_2},
        {"second text too long", feature_, "2", too_long.c_str(), 0, 0, ZY_ERR_ARG_3},
        {"longest text, a number out of range", feature_, longest.c_str(), "2", 0, 0, 1050001},
        {"no thickness", feature_, "2", "2", 0, 0, 875143},
        {"no formula", feature_, "2+", "4", 0, 0, 1050001},
        {"a solid to thicken", feature_, "2", "4", solid, 0, 875158},
        {"a target of no body", feature_, "2", "4", 0, block_feature, 875288},
        {"no thickened sheet", block_feature, "2", "4", 0, 0, 875233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int marks = UNDO_QV_ask_number_of_marks(1);
        EXPECT_EQ(c.code, ZY_MODL_redefine_thicken_sheet(c.feature, const_cast<char*>(c.first),
                                                         const_cast<char*>(c.second), c.sheet, c.target));
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1));
        EXPECT_EQ((std::vector<std::string>{"1", "3"}), offsets(feature_));
        EXPECT_NEAR(200, volume(body_of(feature_)), 1e-6);
    }
}

// --- Offset surfaces ---------------------------------------------------------------

class OffsetSurfaceTest : public EFfTest {
protected:
    // The face of a body whose outward normal is the axis `axis` (0 x, 1 y,
    // 2 z) in the direction `sign`.
    zy_tag_t face_facing(zy_tag_t body, int axis, double sign) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double point[3], dir[3], box[6], r = 0, r2 = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &r, &r2, &norm));
            if (dir[axis] * norm * sign > 0.99) return f;
        }
        ADD_FAILURE() << "no such face";
        return NULL_TAG;
    }
    // The box of a body: x0 y0 z0 x1 y1 z1.
    std::vector<double> box(zy_tag_t body) {
        double b[6];
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body, b));
        return std::vector<double>(b, b + 6);
    }
};

TEST_F(OffsetSurfaceTest, NewBaseFaceIsOffsetAtTheUpdate) {
    zy_tag_t width = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("w=20", &width));
    const zy_tag_t blk = body_of(block("10", "w", "30"));
    const zy_tag_t ss = HOST_TEST_create_offset_surface(face_facing(blk, 2, 1), "5");
    ASSERT_NE(NULL_TAG, ss);
    char* type = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_type(ss, &type));
    EXPECT_STREQ("SS", type);
    ZY_free(type);
    const zy_tag_t sheet = body_of(ss);
    EXPECT_NEAR(200, area(sheet), 1e-6);
    EXPECT_NEAR(35, box(sheet)[2], 1e-6);

    const int marks = UNDO_QV_ask_number_of_marks(1);
    ASSERT_EQ(0, ZY_MODL_change_offset_base_face(ss, face_facing(blk, 0, 1)));
    EXPECT_EQ(marks + 1, UNDO_QV_ask_number_of_marks(1));  // stays, for undo
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(600, area(sheet), 1e-6);
    EXPECT_NEAR(15, box(sheet)[0], 1e-6);
    // Undo to the mark the change left takes the old base face back.
    int mark = 0;
    ASSERT_EQ(0, UNDO_QV_undo_to_last_mark(1, &mark));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(200, area(sheet), 1e-6);
    ASSERT_EQ(0, ZY_MODL_change_offset_base_face(ss, face_facing(blk, 0, 1)));
    ASSERT_EQ(0, ZY_MODL_update());
    // The offset follows its face when the block grows.
    ASSERT_EQ(0, ZY_MODL_edit_exp("w=40"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1200, area(sheet), 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> again = features_of("SS");
    ASSERT_EQ(1u, again.size());
    EXPECT_NEAR(1200, area(body_of(again[0])), 1e-6);
    EXPECT_NEAR(15, box(body_of(again[0]))[0], 1e-6);
}

TEST_F(OffsetSurfaceTest, RefusalsChangeNothing) {
    const zy_tag_t block_feature = block("10", "20", "30");
    const zy_tag_t blk = body_of(block_feature);
    const zy_tag_t ss = HOST_TEST_create_offset_surface(face_facing(blk, 2, 1), "5");
    ASSERT_NE(NULL_TAG, ss);
    const zy_tag_t own_face = faces(body_of(ss)).front();
    const zy_tag_t later = body_of(block("1", "1", "1", 50));
    zy_tag_t gone_body = body_of(block("1", "1", "1", 80));
    const zy_tag_t gone = faces(gone_body).front();
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone_body));
    struct Case {
        const char* what;
        zy_tag_t feature, face;
        int code;
    } cases[] = {
        {"no offset surface", block_feature, face_facing(blk, 0, 1), 875233},
        {"no face", ss, NULL_TAG, 875007},
        {"a body", ss, blk, 875007},
        {"a deleted face", ss, gone, 875007},
        {"a feature", ss, block_feature, 875007},
        {"a face made after it", ss, faces(later).front(), 875304},
        {"its own sheet's face", ss, own_face, 875304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int marks = UNDO_QV_ask_number_of_marks(1);
        EXPECT_EQ(c.code, ZY_MODL_change_offset_base_face(c.feature, c.face));
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(200, area(body_of(ss)), 1e-6);
        EXPECT_NEAR(35, box(body_of(ss))[2], 1e-6);
    }
}

}  // namespace zyt_modl_e_ff_test
