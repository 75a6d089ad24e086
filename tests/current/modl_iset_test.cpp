// Instance sets made by the exports: linear and circular layouts of one or
// several masters, the circular axis from the caller or from a datum axis
// ending the list, an edit of a master followed by every instance, save,
// reopen and undo, and the refusals in the order of the checks with
// nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/iset.h"
#include "host/kernel/kernel.h"
#include "host/rtenv/rtenv.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_edit.h"
#include "zy_modl_exp.h"
#include "zy_modl_fset.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_modl_parms.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_ui.h"
#include "zy_undo.h"

namespace zyt_modl_iset_test {

namespace {

constexpr double kPi = near::kPi;
constexpr double kHole = kPi * 4 * 10;  // a hole of diameter 4 through a plate 10 thick

char* s(const char* t) { return const_cast<char*>(t); }

// A call that must fail with `want` (any code when negative).
struct Row {
    const char* what;
    int want;
    std::function<int()> call;
};

class IsetTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        marks_ = UNDO_QV_ask_number_of_marks(0);
    }
    // A plate 100 x w x 10 with its corner at the origin; its body.
    zy_tag_t plate(const char* w = "60") { return body_of(block("100", w, "10")); }
    zy_tag_t top_of(zy_tag_t body) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) == 0 && type == 22 &&
                std::fabs(box[2] - 10) < 1e-9 && std::fabs(box[5] - 10) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    // A hole of diameter 4 through the plate at (x, y).
    zy_tag_t hole(zy_tag_t body, double x, double y) {
        double loc[3] = {x, y, 10}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s("4"), s("10"), s("0"), top_of(body), NULL_TAG, &h));
        return h;
    }
    static zy_list_p_t list_of(const std::vector<zy_tag_t>& items) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        for (zy_tag_t t : items) ZY_MODL_put_list_item(l, t);
        return l;
    }
    int linear(const std::vector<zy_tag_t>& items, zy_tag_t* set, int method = 0, const char* nx = "3",
               const char* ny = "2") {
        zy_list_p_t l = list_of(items);
        const int rc = ZY_MODL_create_linear_iset(method, s(nx), s("20"), s(ny), s("20"), l, set);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    int circular(const std::vector<zy_tag_t>& items, const double origin[3], zy_tag_t* set) {
        zy_list_p_t l = list_of(items);
        double o[3] = {origin[0], origin[1], origin[2]}, dir[3] = {0, 0, 1};
        const int rc = ZY_MODL_create_circular_iset(0, o, dir, s("6"), s("60"), l, set);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    int instance_count(zy_tag_t set) {
        zy_list_p_t l = nullptr;
        const int rc = ZY_MODL_ask_instance(set, &l);
        int n = 0;
        ZY_MODL_ask_list_count(l, &n);
        ZY_MODL_delete_list(&l);
        return rc == 0 ? n : -rc;
    }
    // Each row's code, then the body's volume, the features and the undo
    // marks as before, and what `more` checks of the row.
    void expect_unchanged(zy_tag_t body, const std::vector<Row>& rows, const std::function<void(const Row&)>& more) {
        const double v = volume(body);
        const size_t n = FEAT_ask_features(part_).size();
        for (const Row& r : rows) {
            const int rc = r.call();
            if (r.want < 0)
                EXPECT_NE(0, rc) << r.what;
            else
                EXPECT_EQ(r.want, rc) << r.what;
            more(r);
            EXPECT_NEAR(v, volume(body), 1e-6 * v) << r.what;
            EXPECT_EQ(n, FEAT_ask_features(part_).size()) << r.what;
            EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0)) << r.what;
        }
    }
    // The hole's wall: the cylindrical face among the feature's faces.
    zy_tag_t wall_of(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        if (ZY_MODL_ask_feat_faces(feature, &l) != 0) return NULL_TAG;
        zy_tag_t wall = NULL_TAG;
        for (zy_list_p_t n = l; n; n = n->next) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &r2, &sense) == 0 && type == 16) wall = n->item;
        }
        ZY_MODL_delete_list(&l);
        return wall;
    }
    // Whether `face` answers as a hole's wall of radius r about (x, y).
    static ::testing::AssertionResult wall_at(zy_tag_t face, double x, double y, double r) {
        int type = 0, sense = 0;
        double p[3], d[3], box[6], rad = 0, r2 = 0;
        const int rc = ZY_MODL_ask_face_data(face, &type, p, d, box, &rad, &r2, &sense);
        if (rc != 0) return ::testing::AssertionFailure() << "the face answers " << rc;
        if (type != 16 || std::fabs(p[0] - x) > 1e-6 || std::fabs(p[1] - y) > 1e-6 || std::fabs(rad - r) > 1e-6)
            return ::testing::AssertionFailure() << "type " << type << " at " << p[0] << ", " << p[1] << " radius "
                                                 << rad;
        return ::testing::AssertionSuccess();
    }
    // The edge of `face` at the plate's top (z 10).
    zy_tag_t top_rim(zy_tag_t face) {
        zy_list_p_t l = nullptr;
        if (ZY_MODL_ask_face_edges(face, &l) != 0) return NULL_TAG;
        zy_tag_t rim = NULL_TAG;
        for (zy_list_p_t n = l; n; n = n->next) {
            double box[6];
            if (ZY_MODL_ask_bounding_box(n->item, box) == 0 && std::fabs(box[2] - 10) < 1e-6 &&
                std::fabs(box[5] - 10) < 1e-6)
                rim = n->item;
        }
        ZY_MODL_delete_list(&l);
        return rim;
    }
    // The tags an inquiry hands out (the array freed).
    static std::vector<zy_tag_t> tags_of(int (*ask)(zy_tag_t, zy_tag_t**, int*), zy_tag_t of) {
        zy_tag_t* all = nullptr;
        int n = 0;
        EXPECT_EQ(0, ask(of, &all, &n));
        std::vector<zy_tag_t> out(all, all + (n > 0 ? n : 0));
        ZY_free(all);
        return out;
    }
    std::vector<zy_tag_t> instances_of(zy_tag_t master) { return tags_of(ZY_MODL_ask_instances_of_feature, master); }
    std::vector<zy_tag_t> mirror_inputs(zy_tag_t ms) { return tags_of(ZY_MODL_ask_features_of_mirror_set, ms); }
    // A datum plane through x = at, normal along X.
    static zy_tag_t x_plane(double at) {
        const double origin[3] = {at, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
        tag_t feature = 0, plane = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
        return plane;
    }
    int delete_feature(zy_tag_t f) {
        zy_list_p_t l = list_of({f});
        const int rc = ZY_MODL_delete_feature(l);
        ZY_MODL_delete_list(&l);
        return rc != 0 ? rc : ZY_MODL_update();
    }
    // The volumes of every plate of the part, ascending.
    std::vector<double> volumes() {
        std::vector<double> out;
        for (FEAT_record* f : FEAT_ask_features(part_))
            if (f->type == "BLOCK" && f->status == TRX::feature_built) out.push_back(volume(f->body));
        std::sort(out.begin(), out.end());
        return out;
    }
    int marks_ = 0;
};

}  // namespace

TEST_F(IsetTest, LayoutsRemoveEveryHoleAndKeepTheAxis) {
    struct Row {
        const char* what;
        int masters;     // holes of the set
        int axis;        // circular: 0 the caller's axis, 1 a datum axis ends the list, 2 its feature; -1 linear
        int instances;   // instances the set lists
    };
    const Row rows[] = {
        {"3 x 2 linear set of one hole", 1, -1, 6},
        {"3 x 2 linear set of two holes", 2, -1, 12},
        {"circular set of 6 about the caller's axis", 1, 0, 6},
        {"circular set of 6 about a datum axis ending the list", 1, 1, 6},
        {"circular set of 6 about a datum axis feature ending the list", 1, 2, 6},
        {"circular set of 6 of two holes", 2, 0, 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const bool circ = r.axis >= 0;
        const zy_tag_t body = plate(circ ? "100" : "60");
        const double before = volume(body);
        std::vector<zy_tag_t> items;
        if (circ) {
            items.push_back(hole(body, 80, 50));
            if (r.masters == 2) items.push_back(hole(body, 65, 50));
        } else {
            items.push_back(hole(body, 10, 10));
            if (r.masters == 2) items.push_back(hole(body, 15, 10));
        }
        zy_tag_t set = NULL_TAG;
        if (circ) {
            const double centre[3] = {50, 50, 0}, far[3] = {-300, 7, 0};
            if (r.axis > 0) {
                const double start[3] = {50, 50, 0}, end[3] = {50, 50, 10};
                tag_t feature = 0, axis = 0;
                ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &feature, &axis));
                items.push_back(r.axis == 1 ? axis : feature);
            }
            ASSERT_EQ(0, circular(items, r.axis > 0 ? far : centre, &set));
        } else {
            ASSERT_EQ(0, linear(items, &set));
        }
        ASSERT_NE(NULL_TAG, set);
        EXPECT_EQ(r.instances, instance_count(set));
        EXPECT_NEAR(before - r.instances * kHole, volume(body), 1e-6 * before);
        if (circ) {
            double c[3];
            KN::centre_of_mass(FEAT_ask_body_shape(body), c);
            EXPECT_NEAR(50, c[0], 1e-6);
            EXPECT_NEAR(50, c[1], 1e-6);
        }
    }
}

TEST_F(IsetTest, InstancesFollowTheMasterAndSurviveSaveReopenAndUndo) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t a = hole(body, 10, 10), b = hole(body, 10, 50);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the set", &mark));
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, linear({a, b}, &set, 2, "3", "1"));
    EXPECT_NEAR(before - 6 * kHole, volume(body), 1e-6);
    // The diameter of one master: its three instances follow, the other's stay.
    edit_size(a, 4, 6);
    EXPECT_NEAR(before - 3 * kHole - 3 * kPi * 9 * 10, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    FEAT_record* reopened = nullptr;
    zy_tag_t body2 = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_)) {
        if (ISET_is_a_linear_iset_frec(*f)) reopened = f;
        if (!body2 && f->sign == 0) body2 = f->body;
    }
    ASSERT_NE(nullptr, reopened);
    EXPECT_NEAR(before - 3 * kHole - 3 * kPi * 9 * 10, volume(body2), 1e-6);
    EXPECT_EQ(2u, ISET_ask_masters(*reopened).size());
    EXPECT_EQ(2, ISET_ask_method(*reopened));
    EXPECT_EQ(6, instance_count(reopened->Tag()));
    // Every leading member stands for its own master.
    int leading = 0;
    for (FEAT_record* f : FEAT_ask_features(part_))
        if (ISET_is_an_instance_frec(*f) && ISET_is_leading_member(*f)) {
            ++leading;
            EXPECT_EQ(ui_get_master_feature(*f), ISET_ask_initial_master_of_ins(*f));
            EXPECT_FALSE(ISET_is_instance_clockable(*f));
        }
    EXPECT_EQ(2, leading);
    // Deleting the set gives both masters back.
    zy_list_p_t l = list_of({reopened->Tag()});
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before - kHole - kPi * 9 * 10, volume(body2), 1e-6);
}

TEST_F(IsetTest, UndoToBeforeTheSetGivesTheMasterBack) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t a = hole(body, 10, 10);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the set", &mark));
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, linear({a}, &set));
    EXPECT_NEAR(before - 6 * kHole, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(before - kHole, volume(body), 1e-6);
    EXPECT_FALSE(zy_ask_feature_of_eid(a)->suppressed);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(set));
}

TEST_F(IsetTest, CircularSetWithoutARadiusReadsItsParameters) {
    const zy_tag_t body = plate("100");
    const zy_tag_t h = hole(body, 80, 50);
    const double centre[3] = {50, 50, 0};
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, circular({h}, centre, &set));
    char *radius = s("x"), *number = nullptr, *angle = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_circular_iset_parms(set, 0, &radius, &number, &angle));
    EXPECT_EQ(nullptr, radius);
    ASSERT_NE(nullptr, number);
    ASSERT_NE(nullptr, angle);
    EXPECT_NE(nullptr, std::strstr(number, "6"));
    EXPECT_NE(nullptr, std::strstr(angle, "60"));
    ZY_free(number);
    ZY_free(angle);
}

TEST_F(IsetTest, RefusalsChangeNothing) {
    const zy_tag_t body = plate("100");
    const zy_tag_t h = hole(body, 80, 50), other = hole(body, 20, 50);
    const double start[3] = {50, 50, 0}, end[3] = {50, 50, 10};
    tag_t axis_feature = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &axis_feature, &axis));
    // A suppressed feature, a body of its own, a curve, a deleted tag.
    const zy_tag_t hidden = hole(body, 50, 80);
    zy_list_p_t sup = list_of({hidden});
    ASSERT_EQ(0, ZY_MODL_suppress_feature(sup));
    ZY_MODL_delete_list(&sup);
    const zy_tag_t own = block("5", "5", "5", 200, 0, 0);
    const zy_tag_t curve = line(300);
    const zy_tag_t gone = line(310);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const double centre[3] = {50, 50, 0};
    zy_tag_t set = 9;
    const std::vector<Row> rows = {
        {"a suppressed feature", 875004, [&] { return linear({h, hidden}, &set); }},
        {"a body of its own", 875004, [&] { return linear({own}, &set); }},
        {"a curve", 875004, [&] { return linear({curve}, &set); }},
        {"a deleted object", 875022, [&] { return linear({h, gone}, &set); }},
        {"an empty list", 875004, [&] { return linear({}, &set); }},
        {"a datum axis as the only item", 875004, [&] { return circular({axis_feature}, centre, &set); }},
        {"a datum axis first", 875004, [&] { return circular({axis, h}, centre, &set); }},
        {"a datum axis in the middle", 875004, [&] { return circular({h, axis, other}, centre, &set); }},
        {"a linear set ending with a datum axis", 875004, [&] { return linear({h, axis}, &set); }},
        {"a count below one", 671255, [&] { return linear({h}, &set, 0, "0"); }},
        {"a direction of no length", 671255,
         [&] {
             zy_list_p_t l = list_of({h});
             double o[3] = {0, 0, 0}, d[3] = {0, 0, 0};
             const int rc = ZY_MODL_create_circular_iset(0, o, d, s("6"), s("60"), l, &set);
             ZY_MODL_delete_list(&l);
             return rc;
         }},
        {"no list", 875004,
         [&] { return ZY_MODL_create_linear_iset(0, s("3"), s("20"), s("2"), s("20"), nullptr, &set); }},
        {"a list the host did not make", -1,
         [&] {
             zy_list_s node = {h, nullptr};
             return ZY_MODL_create_linear_iset(0, s("3"), s("20"), s("2"), s("20"), &node, &set);
         }},
        {"a null text", 1105006,
         [&] {
             zy_list_p_t l = list_of({h});
             const int rc = ZY_MODL_create_linear_iset(0, s("3"), nullptr, s("2"), s("20"), l, &set);
             ZY_MODL_delete_list(&l);
             return rc;
         }},
        {"a null origin", 1105005,
         [&] {
             zy_list_p_t l = list_of({h});
             double d[3] = {0, 0, 1};
             const int rc = ZY_MODL_create_circular_iset(0, nullptr, d, s("6"), s("60"), l, &set);
             ZY_MODL_delete_list(&l);
             return rc;
         }},
        {"a null out", 1105015,
         [&] {
             zy_list_p_t l = list_of({h});
             const int rc = ZY_MODL_create_linear_iset(0, s("3"), s("20"), s("2"), s("20"), l, nullptr);
             ZY_MODL_delete_list(&l);
             return rc;
         }},
    };
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    int before_prints = 0;
    const std::vector<Row> wrapped = [&] {
        std::vector<Row> out;
        for (const Row& r : rows)
            out.push_back({r.what, r.want, [&, call = r.call] {
                               set = 9;
                               before_prints = HOST_TEST_listing_prints();
                               return call();
                           }});
        return out;
    }();
    expect_unchanged(body, wrapped, [&](const Row& r) {
        // A list function's failure is printed before it is returned.
        if (r.want < 0) {
            EXPECT_GT(HOST_TEST_listing_prints(), before_prints) << r.what;
        }
        if (r.want != 1105015) {
            EXPECT_EQ(NULL_TAG, set) << r.what;
        }
        EXPECT_FALSE(zy_ask_feature_of_eid(h)->suppressed) << r.what;
    });
}

TEST_F(IsetTest, FeatureOfAnotherPartAndTheRuntimeEnvironment) {
    const zy_tag_t body = plate();
    const zy_tag_t h = hole(body, 10, 10);
    zy_tag_t other_part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other_part));
    const zy_tag_t body2 = plate();
    const zy_tag_t mine = hole(body2, 10, 10);
    zy_tag_t set = NULL_TAG;
    EXPECT_EQ(671256, linear({mine, h}, &set));
    EXPECT_EQ(NULL_TAG, set);
    // Called in environment 5, the set is made and 5 is back afterwards.
    const RTENV_ENV_e saved = RTENV_ask_env();
    RTENV_set_env(5);
    EXPECT_EQ(0, linear({mine}, &set));
    EXPECT_EQ(5, static_cast<int>(RTENV_ask_env()));
    RTENV_set_env(saved);
    EXPECT_NE(NULL_TAG, set);
}

// --- Edits of the sets' expressions --------------------------------------------------

TEST_F(IsetTest, CircularSetEditedFromSixToEightAndUndone) {
    const zy_tag_t body = plate("100");
    const double before = volume(body);
    const zy_tag_t h = hole(body, 80, 50);
    const double centre[3] = {50, 50, 0};
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, circular({h}, centre, &set));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the edit", &mark));
    // The third string is read only by a set with a radius: this one has none.
    ASSERT_EQ(0, ZY_MODL_edit_circular_iset(set, s("8"), s("45"), s("1234"), NULL_TAG));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(8, instance_count(set));
    EXPECT_NEAR(before - 8 * kHole, volume(body), 1e-6);
    double c[3];
    KN::centre_of_mass(FEAT_ask_body_shape(body), c);
    EXPECT_NEAR(50, c[0], 1e-6);
    EXPECT_NEAR(50, c[1], 1e-6);
    // The axis moved through a point: the holes turn about (55, 50).
    const double at[3] = {55, 50, 0};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    ASSERT_EQ(0, ZY_MODL_edit_circular_iset(set, s("6"), s("60"), nullptr, point));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(6, instance_count(set));
    KN::centre_of_mass(FEAT_ask_body_shape(body), c);
    EXPECT_NEAR((before * 50 - 6 * kHole * 55) / (before - 6 * kHole), c[0], 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(6, instance_count(set));
    EXPECT_NEAR(before - 6 * kHole, volume(body), 1e-6);
    KN::centre_of_mass(FEAT_ask_body_shape(body), c);
    EXPECT_NEAR(50, c[0], 1e-6);
}

TEST_F(IsetTest, LinearSetEditsInTheTablesOrderAndSurvivesReopen) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t h = hole(body, 10, 10);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, linear({h}, &set));
    // number along X, number along Y, offset along X, offset along Y; a
    // blank string keeps its expression, a new name renames it.
    ASSERT_EQ(0, ZY_MODL_edit_linear_iset(set, s("4"), s("  "), s("along_x=15"), nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(8, instance_count(set));
    EXPECT_NEAR(before - 8 * kHole, volume(body), 1e-6);
    char *nx = nullptr, *dx = nullptr, *ny = nullptr, *dy = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_linear_iset_parms(set, 0, &nx, &dx, &ny, &dy));
    EXPECT_NE(nullptr, std::strstr(dx, "along_x=15"));
    for (char* t : {nx, dx, ny, dy}) ZY_free(t);
    ASSERT_EQ(0, ZY_MODL_edit_linear_iset(set, s("2"), s("1"), nullptr, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(2, instance_count(set));
    EXPECT_NEAR(before - 2 * kHole, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t body2 = NULL_TAG, set2 = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_)) {
        if (!body2 && f->sign == 0) body2 = f->body;
        if (ISET_is_a_linear_iset_frec(*f)) set2 = f->Tag();
    }
    EXPECT_NEAR(before - 2 * kHole, volume(body2), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_linear_iset(set2, s("3"), nullptr, nullptr, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before - 3 * kHole, volume(body2), 1e-6);
}

TEST_F(IsetTest, SetEditsRefusedChangeNothing) {
    const zy_tag_t body = plate("100");
    const zy_tag_t h = hole(body, 80, 50);
    const double centre[3] = {50, 50, 0};
    zy_tag_t circ = NULL_TAG;
    ASSERT_EQ(0, circular({h}, centre, &circ));
    const zy_tag_t h2 = hole(body, 10, 10);
    zy_tag_t lin = NULL_TAG;
    ASSERT_EQ(0, linear({h2}, &lin, 0, "2", "1"));
    ASSERT_EQ(0, ZY_MODL_create_exp("taken=3"));
    const std::vector<Row> rows = {
        {"a name that exists", 875013, [&] { return ZY_MODL_edit_circular_iset(circ, s("taken=8"), s("45"), nullptr, NULL_TAG); }},
        {"a name that exists, last", 875013, [&] { return ZY_MODL_edit_linear_iset(lin, s("3"), s("1"), s("20"), s("taken=9")); }},
        {"a linear edit of a circular set", 875004, [&] { return ZY_MODL_edit_linear_iset(circ, s("3"), s("1"), s("20"), s("20")); }},
        {"a circular edit of a linear set", 875004, [&] { return ZY_MODL_edit_circular_iset(lin, s("3"), s("20"), nullptr, NULL_TAG); }},
        {"a hole", 875004, [&] { return ZY_MODL_edit_linear_iset(h, s("3"), s("1"), s("20"), s("20")); }},
        {"a count below one", 671255, [&] { return ZY_MODL_edit_linear_iset(lin, s("0"), nullptr, nullptr, nullptr); }},
        {"a spacing of 0 over two positions", 671255,
         [&] { return ZY_MODL_edit_linear_iset(lin, nullptr, nullptr, s("0"), nullptr); }},
        {"an angle of 360 over six positions", 671255,
         [&] { return ZY_MODL_edit_circular_iset(circ, nullptr, s("360"), nullptr, NULL_TAG); }},
        {"a point that is none", -1, [&] { return ZY_MODL_edit_circular_iset(circ, s("8"), nullptr, nullptr, h); }},
    };
    expect_unchanged(body, rows, [&](const Row& r) {
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(6, instance_count(circ)) << r.what;
        EXPECT_EQ(2, instance_count(lin)) << r.what;
    });
}

// The count and the spacing follow their expressions at the update, as an
// edit of the set does: a count edited to 5 gives 5 holes (and back to 3
// takes them away again, through undo, save and reopen); what a creation
// refuses (a count of 0, -2 or 1e308, a spacing of 0 over more than one
// position) fails the update with the creation's code, and the model stays
// as it was.
TEST_F(IsetTest, CountsAndSpacingsEditedThroughTheirExpressionsAreFollowedOrRefused) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t h = hole(body, 10, 10);
    zy_list_p_t l = list_of({h});
    zy_tag_t set = NULL_TAG;
    // What the creation refuses.
    const std::vector<std::vector<const char*>> refused = {{"0", "20", "1", "20"}, {"3", "0", "1", "20"}, {"1e308", "20", "1", "20"}};
    for (const std::vector<const char*>& sizes : refused) {
        SCOPED_TRACE(sizes[0] + std::string(" ") + sizes[1]);
        EXPECT_EQ(671255, ZY_MODL_create_linear_iset(0, s(sizes[0]), s(sizes[1]), s(sizes[2]), s(sizes[3]), l, &set));
        EXPECT_EQ(NULL_TAG, set);
    }
    ASSERT_EQ(0, ZY_MODL_create_linear_iset(0, s("cv=3"), s("dx=20"), s("1"), s("20"), l, &set));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(3, instance_count(set));
    const struct Edit {
        const char* text;
        int code;
        int holes;  // after the update (the refused ones: as before)
    } edits[] = {
        {"cv=5", 0, 5},         {"cv=0", 671255, 5}, {"cv=-2", 671255, 5}, {"cv=1e308", 671255, 5},
        {"dx=0", 671255, 5},    {"dx=15", 0, 5},     {"cv=2", 0, 2},       {"cv=3", 0, 3},
    };
    std::string good_cv = "cv=3", good_dx = "dx=20";
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.text);
        ASSERT_EQ(0, ZY_MODL_edit_exp(s(e.text)));
        EXPECT_EQ(e.code, ZY_MODL_update());
        if (e.code != 0) {
            // Put the expression back as it was.
            ASSERT_EQ(0, ZY_MODL_edit_exp(s(e.text[0] == 'c' ? good_cv.c_str() : good_dx.c_str())));
            ASSERT_EQ(0, ZY_MODL_update());
        } else {
            (e.text[0] == 'c' ? good_cv : good_dx) = e.text;
        }
        EXPECT_EQ(e.holes, instance_count(set));
        EXPECT_NEAR(before - e.holes * kHole, volume(body), 1e-6);
    }
    // Undo of a count's edit, then save and reopen with the count at 4.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "count", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("cv=4")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(4, instance_count(set));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(3, instance_count(set));
    EXPECT_NEAR(before - 3 * kHole, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("cv=4")));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body2 = NULL_TAG, set2 = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_)) {
        if (!body2 && f->sign == 0) body2 = f->body;
        if (ISET_is_a_linear_iset_frec(*f)) set2 = f->Tag();
    }
    EXPECT_EQ(4, instance_count(set2));
    EXPECT_NEAR(before - 4 * kHole, volume(body2), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("cv=6")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(6, instance_count(set2));
    EXPECT_NEAR(before - 6 * kHole, volume(body2), 1e-6);
}

// --- The master keeps its names -------------------------------------------------

// A program holds the hole's wall before the hole is patterned: the wall
// stays the master's through the set, an edit of the diameter and its
// undo, the set's deletion and its undo, save, reopen and update; the
// leading member's matching face is the master's own wall.
TEST_F(IsetTest, HeldSeedWallAnswersWhileTheSetLivesAndAfterItGoes) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t h = hole(body, 10, 10);
    const zy_tag_t wall = wall_of(h);
    ASSERT_NE(NULL_TAG, wall);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, linear({h}, &set));
    EXPECT_NEAR(before - 6 * kHole, volume(body), 1e-6);
    EXPECT_TRUE(wall_at(wall, 10, 10, 2)) << "after the set is made";
    EXPECT_EQ(wall, wall_of(h));
    const std::vector<zy_tag_t> inst = instances_of(h);
    ASSERT_EQ(6u, inst.size());
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_matching_face_in_instance(wall, inst[0], &m));
    EXPECT_EQ(wall, m) << "the leading member's wall is the master's";
    ASSERT_EQ(0, ZY_MODL_ask_matching_face_in_instance(wall, inst[1], &m));
    EXPECT_TRUE(wall_at(m, 30, 10, 2));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the edit", &mark));
    edit_size(h, 4, 6);
    EXPECT_NEAR(before - 6 * kPi * 9 * 10, volume(body), 1e-6);
    EXPECT_TRUE(wall_at(wall, 10, 10, 3)) << "after the diameter edit";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(before - 6 * kHole, volume(body), 1e-6);
    EXPECT_TRUE(wall_at(wall, 10, 10, 2)) << "after its undo";

    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
    ASSERT_EQ(0, delete_feature(set));
    EXPECT_NEAR(before - kHole, volume(body), 1e-6);
    EXPECT_TRUE(wall_at(wall, 10, 10, 2)) << "after the set is deleted";
    EXPECT_FALSE(zy_ask_feature_of_eid(h)->suppressed);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(before - 6 * kHole, volume(body), 1e-6);
    EXPECT_TRUE(wall_at(wall, 10, 10, 2)) << "after the delete is undone";

    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body2 = NULL_TAG, h2 = NULL_TAG, set2 = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_)) {
        if (!body2 && f->sign == 0) body2 = f->body;
        if (!h2 && f->sign == 2 && !ISET_is_an_instance_frec(*f)) h2 = f->Tag();
        if (ISET_is_an_iset_frec(*f)) set2 = f->Tag();
    }
    ASSERT_NE(NULL_TAG, set2);
    const zy_tag_t wall2 = wall_of(h2);
    EXPECT_TRUE(wall_at(wall2, 10, 10, 2)) << "after reopen";
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before - 6 * kHole, volume(body2), 1e-6);
    EXPECT_TRUE(wall_at(wall2, 10, 10, 2)) << "after reopen and update";
    ASSERT_EQ(0, delete_feature(set2));
    EXPECT_NEAR(before - kHole, volume(body2), 1e-6);
    EXPECT_TRUE(wall_at(wall2, 10, 10, 2)) << "after reopen and the set's deletion";
}

// A hole whose top rim a chamfer follows is made into a set: the chamfer
// stays on the first hole, follows its diameter and survives a reopen.
// The chamfer's ring (offset 1 about a hole of radius r) takes pi (r + 1/3).
TEST_F(IsetTest, ChamferedHoleMadeIntoASetKeepsItsChamfer) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t h = hole(body, 10, 10);
    const zy_tag_t rim = top_rim(wall_of(h));
    ASSERT_NE(NULL_TAG, rim);
    zy_list_p_t l = list_of({rim});
    zy_tag_t ch = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_chamfer(1, s("1"), s(""), s(""), l, &ch));
    ZY_MODL_delete_list(&l);
    auto ring = [](double r) { return kPi * (r + 1.0 / 3); };
    EXPECT_NEAR(before - kHole - ring(2), volume(body), 1e-6);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, linear({h}, &set, 0, "3", "1"));
    EXPECT_NEAR(before - 3 * kHole - ring(2), volume(body), 1e-6);
    edit_size(h, 4, 6);
    EXPECT_NEAR(before - 3 * kPi * 9 * 10 - ring(3), volume(body), 1e-6);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<double> v = volumes();
    ASSERT_EQ(1u, v.size());
    EXPECT_NEAR(before - 3 * kPi * 9 * 10 - ring(3), v[0], 1e-6);
}

// A patterned hole mirrored about x = 45 (images inside the plate): the
// master, the set, an instance and the leading member as the mirror's
// input.  The images follow the master's diameter; deleting the set keeps
// a mirror of the master (its input is the master) and takes a mirror of
// the set with it, and a mirror of an instance with the instance; a
// reopen builds the same bodies.
TEST_F(IsetTest, PatternedHoleMirroredFollowsItsDiameter) {
    enum Input { master, whole_set, instance, leading };
    struct Row {
        const char* what;
        Input input;
        int holes;            // holes of the body, images counted
        int delete_code;      // of the update after the set is deleted
        int after_delete;     // holes once the set is deleted
    };
    const Row rows[] = {
        {"the master", master, 4, 0, 2},
        {"the set", whole_set, 6, 0, 1},
        {"an instance", instance, 4, 0, 1},
        {"the leading member", leading, 4, 0, 2},
    };
    const zy_tag_t plane = x_plane(45);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const zy_tag_t body = plate();
        const double before = volume(body);
        const zy_tag_t h = hole(body, 10, 10);
        zy_tag_t set = NULL_TAG;
        ASSERT_EQ(0, linear({h}, &set, 0, "3", "1"));  // holes at x 10, 30, 50
        const std::vector<zy_tag_t> inst = instances_of(h);
        ASSERT_EQ(3u, inst.size());
        zy_tag_t input = r.input == master ? h : r.input == whole_set ? set : r.input == instance ? inst[1] : inst[0];
        zy_tag_t ms = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_mirror_set(&input, 1, plane, &ms));
        EXPECT_NEAR(before - r.holes * kHole, volume(body), 1e-6);
        EXPECT_EQ(std::vector<zy_tag_t>{r.input == leading ? h : input}, mirror_inputs(ms));
        edit_size(h, 4, 6);
        EXPECT_NEAR(before - r.holes * kPi * 9 * 10, volume(body), 1e-6);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
        ASSERT_EQ(r.delete_code, delete_feature(set));
        if (r.delete_code == 0) {
            EXPECT_NEAR(before - r.after_delete * kPi * 9 * 10, volume(body), 1e-6);
        }
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_NEAR(before - r.holes * kPi * 9 * 10, volume(body), 1e-6);
    }
    const std::vector<double> made = volumes();
    ASSERT_EQ(4u, made.size());
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<double> reopened = volumes();
    ASSERT_EQ(made.size(), reopened.size());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_NEAR(made[i], reopened[i], 1e-6) << "body " << i;
}

// Inputs that cannot be mirrored are refused with nothing made; the
// leading member stays idle when asked to build on its own.
TEST_F(IsetTest, MirrorRefusalsAndTheIdleLeadingMember) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t h = hole(body, 10, 10);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, linear({h}, &set, 0, "3", "1"));
    const zy_tag_t plane = x_plane(45);
    const std::vector<zy_tag_t> inst = instances_of(h);
    ASSERT_EQ(3u, inst.size());
    zy_tag_t gone = line(300);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    zy_tag_t out = NULL_TAG;
    // A datum plane's feature, and a hole of another plate.
    const double origin[3] = {0, 0, 0}, rows_of[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t datum = 0, datum_plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows_of, &datum, &datum_plane));
    const zy_tag_t other = hole(plate(), 10, 10);
    const std::vector<Row> rows = {
        {"a datum plane", 875033, [&] { zy_tag_t t = datum; return ZY_MODL_create_mirror_set(&t, 1, plane, &out); }},
        {"a deleted object", 875033, [&] { return ZY_MODL_create_mirror_set(&gone, 1, plane, &out); }},
        {"the set and a hole of another plate", 875033,
         [&] {
             zy_tag_t two[2] = {set, other};
             return ZY_MODL_create_mirror_set(two, 2, plane, &out);
         }},
        {"unsuppressing the leading member", 0,
         [&] {
             zy_list_p_t l = list_of({inst[0]});
             const int rc = ZY_MODL_unsuppress_feature(l);
             ZY_MODL_delete_list(&l);
             return rc != 0 ? rc : ZY_MODL_update();
         }},
    };
    expect_unchanged(body, rows, [&](const Row&) { EXPECT_EQ(NULL_TAG, out); });
    EXPECT_NEAR(before - 3 * kHole, volume(body), 1e-6);
}

// A part whose set builds its master through its leading member (as sets
// were stored before) opens and updates to the same body; the master is
// mirrored through its leading member, and deleting the set gives the
// master back.
TEST_F(IsetTest, SetOfTheStoredLayoutOpensAndUpdatesToTheSameBody) {
    const zy_tag_t body = plate();
    const double before = volume(body);
    const zy_tag_t h = hole(body, 10, 10);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, linear({h}, &set, 0, "3", "1"));
    ASSERT_TRUE(HOST_TEST_set_iset_stored_layout(set));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before - 3 * kHole, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    FEAT_record *set2 = nullptr, *h2 = nullptr;
    for (FEAT_record* f : FEAT_ask_features(part_)) {
        if (ISET_is_an_iset_frec(*f)) set2 = f;
        if (!h2 && f->sign == 2 && !ISET_is_an_instance_frec(*f)) h2 = f;
    }
    ASSERT_NE(nullptr, set2);
    ASSERT_NE(nullptr, h2);
    EXPECT_FALSE(ISET_masters_build(*set2));
    EXPECT_TRUE(h2->suppressed);
    const zy_tag_t body2 = h2->body;
    EXPECT_NEAR(before - 3 * kHole, volume(body2), 1e-6);
    const std::vector<zy_tag_t> inst = instances_of(h2->Tag());
    ASSERT_EQ(3u, inst.size());
    EXPECT_TRUE(wall_at(wall_of(inst[0]), 10, 10, 2)) << "the leading member builds in the master's place";
    zy_tag_t input = h2->Tag(), ms = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(&input, 1, x_plane(45), &ms));
    EXPECT_NEAR(before - 4 * kHole, volume(body2), 1e-6);
    EXPECT_EQ(std::vector<zy_tag_t>{inst[0]}, mirror_inputs(ms));
    ASSERT_EQ(0, delete_feature(ms));
    ASSERT_EQ(0, delete_feature(set2->Tag()));
    EXPECT_NEAR(before - kHole, volume(body2), 1e-6);
    EXPECT_FALSE(h2->suppressed);
}

}  // namespace zyt_modl_iset_test
