// Hole and slot types edited in place: the volumes of each type the sizes
// carried over give, an instance editing its master, the tag and sizes
// kept, save, reopen and undo, and the refusals with the model as before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "form_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/feat/iset.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_modl.h"
#include "zy_modl_edit.h"
#include "zy_modl_form.h"
#include "zy_modl_list.h"
#include "zy_modl_parms.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_form_type_test {

namespace {

constexpr double kPi = near::kPi;

class FormTypeTest : public FormPlateTest {
protected:
    zy_tag_t top() {
        for (zy_tag_t f : faces(body_)) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) == 0 && type == 22 &&
                std::fabs(box[2] - 20) < 1e-9 && std::fabs(box[5] - 20) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    // A hole of diameter 10 and depth 10 at (x, 30).
    zy_tag_t hole(double x) {
        double loc[3] = {x, 30, 20};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("10"), s("10"), s("0"), top(), NULL_TAG, &h));
        return h;
    }
    // A rectangular slot 10 wide, 5 deep and 40 long along X at (50, 30).
    zy_tag_t slot() {
        double loc[3] = {50, 30, 20}, x[3] = {1, 0, 0};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_rect_slot(loc, down_, x, s("10"), s("5"), s("40"), top(), NULL_TAG, NULL_TAG, &f));
        return f;
    }
    double removed() { return kPlate - volume(body_); }
};

// Volumes of a hole of diameter 10 and depth 10 as each type.
const double kSimple = kPi * 25 * 10;
const double kCbore = kPi * 7.5 * 7.5 * 2.5 + kPi * 25 * 7.5;                      // 15 across, 2.5 deep
const double kCsunk = kPi * 2.5 / 3 * (7.5 * 7.5 + 7.5 * 5 + 25) + kPi * 25 * 7.5;  // 15 across at 90 degrees

}  // namespace

TEST_F(FormTypeTest, HoleTypesCarryTheirSizesOver) {
    const zy_tag_t h = hole(30);
    struct Row {
        int type;
        double volume;
        int fe_type;
    };
    const Row rows[] = {{3, kCbore, 3}, {4, kCsunk, 4}, {4, kCsunk, 4}, {2, kSimple, 2}, {4, kCsunk, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        ASSERT_EQ(0, ZY_MODL_edit_hole_type(h, r.type));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(r.volume, removed(), 1e-6);
        EXPECT_EQ(r.fe_type, FEAT_ask_FREC_feature_type(h));
    }
    // The countersunk hole's own sizes read back.
    char *csink = nullptr, *dia = nullptr, *depth = nullptr, *angle = nullptr, *tip = nullptr;
    int thru = 0;
    ASSERT_EQ(0, ZY_MODL_ask_c_sunk_hole_parms(h, 0, &csink, &dia, &depth, &angle, &tip, &thru));
    for (char* t : {csink, dia, depth, angle, tip}) ZY_free(t);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    // Saved and opened again: the type and the volume.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    body_ = FEAT_ask_features(part_)[0]->body;
    int csunk = 0;
    for (FEAT_record* f : FEAT_ask_features(part_)) csunk += f->type == "CSUNK_HOLE";
    EXPECT_EQ(1, csunk);
    EXPECT_NEAR(kCsunk, removed(), 1e-6);
}

TEST_F(FormTypeTest, AnInstanceEditsItsMasterAndUndoTakesItBack) {
    const zy_tag_t h = hole(20);
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, h);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_linear_iset(0, s("2"), s("40"), s("1"), s("10"), l, &set));
    ZY_MODL_delete_list(&l);
    EXPECT_NEAR(2 * kSimple, removed(), 1e-6);
    zy_list_p_t instances = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_instance(set, &instances));
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_list_item(instances, 1, &second));
    ZY_MODL_delete_list(&instances);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_hole_type(second, 3));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2 * kCbore, removed(), 1e-6);
    EXPECT_EQ(3, FEAT_ask_FREC_feature_type(h));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(2 * kSimple, removed(), 1e-6);
    EXPECT_EQ(2, FEAT_ask_FREC_feature_type(h));
}

TEST_F(FormTypeTest, SlotTypesCarryTheirSizesOver) {
    const zy_tag_t f = slot();
    const double b = 5 + 5 / std::tan(kPi / 3);  // the dovetail's half floor
    struct Row {
        int type;
        double area;  // of the section
    };
    const Row rows[] = {
        {13, 50 - 2 * 6.25 * (1 - kPi / 4)},  // U: corners of 2.5
        {12, kPi * 25 / 2},                   // ball: 10 across, 5 deep
        {14, (10 + 2 * b) / 2 * 5},           // dovetail: 60 degrees
        {11, 10 * 5 + 20 * 2.5},              // T: a foot 20 wide, 2.5 deep
        {8, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        ASSERT_EQ(0, ZY_MODL_edit_slot_type(f, r.type));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(40 * r.area, removed(), 1e-6);
    }
}

TEST_F(FormTypeTest, RefusalsChangeNothing) {
    const zy_tag_t h = hole(30), f = slot();
    const zy_tag_t gone = hole(70);
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, gone);
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    expect_failures_change_nothing({
        {"a block", 875008, [&] { return ZY_MODL_edit_hole_type(plate_, 3); }},
        {"a slot as a hole", 875008, [&] { return ZY_MODL_edit_hole_type(f, 3); }},
        {"a hole as a slot", 875008, [&] { return ZY_MODL_edit_slot_type(h, 12); }},
        {"a deleted feature", 875008, [&] { return ZY_MODL_edit_hole_type(gone, 3); }},
        {"no tag", 875008, [&] { return ZY_MODL_edit_slot_type(NULL_TAG, 12); }},
        {"a slot type for a hole", 671255, [&] { return ZY_MODL_edit_hole_type(h, 12); }},
        {"a hole type for a slot", 671255, [&] { return ZY_MODL_edit_slot_type(f, 3); }},
        {"a type of nothing", 671255, [&] { return ZY_MODL_edit_hole_type(h, -1); }},
    });
    // The type it already has: nothing changes, no update needed.
    EXPECT_EQ(0, ZY_MODL_edit_hole_type(h, 2));
    EXPECT_EQ(2, FEAT_ask_FREC_feature_type(h));
}

}  // namespace zyt_modl_form_type_test
