// Older sheet-metal routed corner reliefs through the interface: the
// offset circle cut, one row per check with its message, and the forming
// states of the body's formable features kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/smd/smd_relief.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"

namespace zyt_modl_smrelief_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class SmreliefTest : public FeaturePartTest {
public:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = block("100", "50", "2");
        body_ = body_of(plate_);
        volume_ = volume();
        UNDO_QV_delete_all_marks();
    }
    // The top edge along X at y (from x = 0), or along Y at x = 0.
    zy_tag_t edge_x(double y) { return find_edge(1, y); }
    zy_tag_t edge_left() { return find_edge(0, 0); }
    // The top edge (z = 2) lying at `value` along `axis` (0 X, 1 Y) and
    // running more than 10 along the other.
    zy_tag_t find_edge(int axis, double value) {
        const int run = 1 - axis;
        for (zy_tag_t e : edges(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(e, b) == 0 && std::fabs(b[axis] - value) < 1e-6 &&
                std::fabs(b[3 + axis] - value) < 1e-6 && std::fabs(b[2] - 2) < 1e-6 && std::fabs(b[5] - 2) < 1e-6 &&
                b[3 + run] - b[run] > 10)
                return e;
        }
        return NULL_TAG;
    }
    zy_tag_t top() {
        for (zy_tag_t f : faces(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(f, b) == 0 && std::fabs(b[2] - 2) < 1e-6 && std::fabs(b[5] - 2) < 1e-6 &&
                b[0] < 1e-6)
                return f;
        }
        return NULL_TAG;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    void init(ZY_MODL_smrelief_data_t* d) {
        std::memset(d, 0, sizeof *d);
        d->base_face = top();
        d->cp1_edges[0] = edge_x(0);
        d->cp1_edges[1] = edge_left();
        d->cp2_edges[0] = edge_x(50);
        d->cp2_edges[1] = edge_left();
        const double p[3] = {0, 25, 2};
        std::memcpy(d->offset_point, p, sizeof p);
        d->cp1_radius = one_;
        d->cp2_radius = one_;
        d->offset_radius = three_;
        d->offset_distance = two_;
    }
    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG;
    double volume_ = 0;
    char one_[4] = "1", two_[4] = "2", three_[4] = "3";
};

}  // namespace

TEST_F(SmreliefTest, CutsTheOffsetCircleAndKeepsFormingStates) {
    // A bend at x = 80 turning the side beyond it, half formed.
    ZY_CURVE_line_t l = {{80, 0, 2}, {80, 50, 2}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ZY_MODL_smbend_data_t b = {};
    b.face = top();
    b.bend_line = line;
    b.side = 1;
    std::snprintf(b.angle, sizeof b.angle, "90");
    std::snprintf(b.radius, sizeof b.radius, "3");
    zy_tag_t bend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smbend(&b, &bend));
    double half = 0.5;
    ASSERT_EQ(0, ZY_MODL_edit_formable_feature_state(bend, 2, &half));
    const double before = volume();

    ZY_MODL_smrelief_data_t d;
    init(&d);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smrelief(&d, &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_NEAR(before - kPi * 9 / 2 * 2, volume(), 1e-6 * before);  // half the circle lay in the plate
    int state = -1;
    double factor = -1;
    ASSERT_EQ(0, ZY_MODL_ask_formable_feature_state(bend, &state, &factor));
    EXPECT_EQ(2, state);
    EXPECT_DOUBLE_EQ(0.5, factor);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmreliefTest, OneRowPerCheck) {
    const zy_tag_t other = body_of(block("10", "10", "2", 0, 200, 0));
    struct Row {
        const char* label;
        void (*change)(ZY_MODL_smrelief_data_t* d, SmreliefTest* t, zy_tag_t other);
        int code;
        const char* message;
    };
    static char zero[] = "0", five[] = "5", four[] = "4", bad[] = "nosuch";
    const Row rows[] = {
        {"base not a face", [](ZY_MODL_smrelief_data_t* d, SmreliefTest* t, zy_tag_t) { d->base_face = t->edge_left(); }, 875028, "Invalid Base face"},
        {"edge not an edge", [](ZY_MODL_smrelief_data_t* d, SmreliefTest* t, zy_tag_t) { d->cp1_edges[1] = t->top(); }, 875031, "Invalid edges for corner point1"},
        {"second corner not an edge", [](ZY_MODL_smrelief_data_t* d, SmreliefTest* t, zy_tag_t) { d->cp2_edges[0] = t->top(); }, 875031, "Invalid edges for corner point2"},
        {"offset point off the plane", [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t) { d->offset_point[2] = 2.5; }, 875179, "Offset Corner Point does not lie in the plane of Base Face"},
        {"edge of another body",
         [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t other) { d->cp1_edges[0] = edges(other)[0]; }, 875179, "Edge one of the First Corner is not Belonging to the body of base face"},
        {"edge off the plane",
         [](ZY_MODL_smrelief_data_t* d, SmreliefTest* t, zy_tag_t) { for (zy_tag_t e : edges(t->body_)) { double b[6]; if (ZY_MODL_ask_bounding_box(e, b) == 0 && b[2] < 1e-6 && b[5] > 1) { d->cp1_edges[1] = e; break; } } }, 875179, "Edge two of the First corner is not on the plane of Base face"},
        {"no intersection", [](ZY_MODL_smrelief_data_t* d, SmreliefTest* t, zy_tag_t) { d->cp1_edges[1] = t->edge_x(50); }, 875179, "No intersection found for First Corner Edges"},
        {"second corner no intersection", [](ZY_MODL_smrelief_data_t* d, SmreliefTest* t, zy_tag_t) { d->cp2_edges[1] = t->edge_x(0); }, 875179, "No intersection found for Second Corner Edges"},
        {"tangent edges", [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t) { d->cp1_edges[1] = d->cp1_edges[0]; }, 875179, "First corner edges are tangents to each other"},
        {"offset distance 0", [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t) { d->offset_distance = zero; }, 875179, "Invalid Offset Distance"},
        {"offset radius 0", [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t) { d->offset_radius = zero; }, 875179, "Invalid radius value for offset corner fillet"},
        {"distance above radius", [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t) { d->offset_distance = five; d->offset_radius = four; }, 875179, "Offset Circle Radius must be greater than Offset Distance"},
        {"first radius", [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t) { d->cp1_radius = bad; }, 875179, "Invalid First Corner Fillet Radius value"},
        {"second radius", [](ZY_MODL_smrelief_data_t* d, SmreliefTest*, zy_tag_t) { d->cp2_radius = zero; }, 875179, "Invalid Second Corner Fillet Radius value"},
    };
    const size_t count = FEAT_ask_features(part_).size();
    for (const Row& row : rows) {
        ZY_MODL_smrelief_data_t d;
        init(&d);
        row.change(&d, this, other);
        zy_tag_t f = 9;
        EXPECT_EQ(row.code, ZY_MODL_create_smrelief(&d, &f)) << row.label;
        EXPECT_EQ(NULL_TAG, f) << row.label;
        EXPECT_EQ(count, FEAT_ask_features(part_).size()) << row.label;
        EXPECT_TRUE(UNDO_ask_marks().empty()) << row.label;
        // The host's message for it.
        SMRELIEF_main_data_s h;
        h.base_face = d.base_face;
        std::memcpy(h.cp1_edges, d.cp1_edges, sizeof h.cp1_edges);
        std::memcpy(h.cp2_edges, d.cp2_edges, sizeof h.cp2_edges);
        std::memcpy(h.offset_point, d.offset_point, sizeof h.offset_point);
        std::snprintf(h.cp1_radius, sizeof h.cp1_radius, "%s", d.cp1_radius);
        std::snprintf(h.cp2_radius, sizeof h.cp2_radius, "%s", d.cp2_radius);
        std::snprintf(h.offset_radius, sizeof h.offset_radius, "%s", d.offset_radius);
        std::snprintf(h.offset_distance, sizeof h.offset_distance, "%s", d.offset_distance);
        std::string message;
        EXPECT_EQ(row.code, SMRELIEF_validate(&h, "file.cpp", &message)) << row.label;
        EXPECT_NE(std::string::npos, message.find(row.message)) << row.label << ": " << message;
        EXPECT_EQ(0u, message.find("In file.cpp: ")) << message;
        EXPECT_NE(std::string::npos, message.find(std::to_string(row.code))) << message;
    }
    // Equal distance and radius pass.
    ZY_MODL_smrelief_data_t d;
    init(&d);
    d.offset_distance = three_;
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_smrelief(&d, &f));
    EXPECT_EQ(875179, ZY_MODL_create_smrelief(nullptr, &f));
}

}  // namespace zyt_modl_smrelief_test
