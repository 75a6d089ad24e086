// Multi-radius edge blends through the interface: the presets, sets of
// their own radius against the exact volume a round removes from a
// right-angled edge, collectors made or read into the caller's set, the
// record read back as given (points, setbacks before stop-shorts, the first
// end first), edits that take effect at the update and survive a reopen,
// and bad input that leaves the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "form_fixture.h"
#include "host/feat/blend.h"
#include "host/so/collector.h"
#include "near.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_modl_edge_blend_mult_test {

namespace {
double removed(double r, double length) { return (1 - near::kPi / 4) * r * r * length; }

// A record with its sets, points, setbacks and stop-shorts, owned by the test.
struct MultRecord {
    ZY_MODL_edge_blend_mult_t r;
    std::vector<ZY_MODL_edge_blend_set_mult_t> sets;
    std::vector<std::vector<zy_tag_t>> set_edges;
    std::vector<ZY_MODL_edge_blend_point_mult_t> points;
    std::vector<zy_tag_t> point_edges;
    std::vector<ZY_MODL_edge_blend_setback_mult_t> setbacks;
    std::vector<ZY_MODL_edge_blend_stopshort_mult_t> stopshorts;
    std::vector<ZY_MODL_edge_blend_set_mult_t*> set_ptrs;
    std::vector<ZY_MODL_edge_blend_setback_mult_t*> setback_ptrs;
    std::vector<ZY_MODL_edge_blend_stopshort_mult_t*> stopshort_ptrs;

    MultRecord() { ZY_MODL_init_edge_blend_mult(&r); }
    void add_set(const char* radius, std::vector<zy_tag_t> edges, zy_tag_t collector = NULL_TAG) {
        ZY_MODL_edge_blend_set_mult_t s;
        ZY_MODL_init_edge_blend_set_mult(&s);
        std::strcpy(s.radius, radius);
        s.edge_collector = collector;
        sets.push_back(s);
        set_edges.push_back(std::move(edges));
    }
    void add_point(zy_tag_t edge, const char* radius, double t) {
        ZY_MODL_edge_blend_point_mult_t p;
        ZY_MODL_init_edge_blend_point_mult(&p);
        std::strcpy(p.radius, radius);
        p.parameter = t;
        points.push_back(p);
        point_edges.push_back(edge);
    }
    template <class T>
    static T end_value(zy_tag_t edge, bool first, const char* value) {
        T v;
        std::memset(&v, 0, sizeof v);
        v.edge = edge;
        v.first_end = first;
        std::strcpy(v.value, value);
        v.option = 1;
        return v;
    }
    // Points the record at its parts.
    ZY_MODL_edge_blend_mult_t* get() {
        set_ptrs.clear();
        for (size_t i = 0; i < sets.size(); ++i) {
            sets[i].num_edges = int(set_edges[i].size());
            sets[i].edges = set_edges[i].empty() ? nullptr : set_edges[i].data();
            set_ptrs.push_back(&sets[i]);
        }
        setback_ptrs.clear();
        for (auto& s : setbacks) setback_ptrs.push_back(&s);
        stopshort_ptrs.clear();
        for (auto& s : stopshorts) stopshort_ptrs.push_back(&s);
        r.num_sets = int(sets.size());
        r.sets = set_ptrs.empty() ? nullptr : set_ptrs.data();
        r.num_points = int(points.size());
        r.points = points.empty() ? nullptr : points.data();
        r.point_edges = point_edges.empty() ? nullptr : point_edges.data();
        r.num_setbacks = int(setbacks.size());
        r.setbacks = setback_ptrs.empty() ? nullptr : setback_ptrs.data();
        r.num_stopshorts = int(stopshorts.size());
        r.stopshorts = stopshort_ptrs.empty() ? nullptr : stopshort_ptrs.data();
        return &r;
    }
};

// Releases what ZY_MODL_ask_edge_blend_mult handed out.
void free_asked(ZY_MODL_edge_blend_mult_t* r) {
    for (int i = 0; i < r->num_sets; ++i) {
        ZY_free(r->sets[i]->edges);
        ZY_free(r->sets[i]);
    }
    for (int i = 0; i < r->num_setbacks; ++i) ZY_free(r->setbacks[i]);
    for (int i = 0; i < r->num_stopshorts; ++i) ZY_free(r->stopshorts[i]);
    ZY_free(r->sets);
    ZY_free(r->points);
    ZY_free(r->point_edges);
    ZY_free(r->setbacks);
    ZY_free(r->stopshorts);
}

class EdgeBlendMultTest : public FormPlateTest {
protected:
    // The plate's edge whose middle is (x, y, z).
    zy_tag_t edge_at(double x, double y, double z) {
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
            const double m[3] = {(a[0] + b[0]) / 2 - x, (a[1] + b[1]) / 2 - y, (a[2] + b[2]) / 2 - z};
            if (std::fabs(m[0]) + std::fabs(m[1]) + std::fabs(m[2]) < 1e-9) return e;
        }
        return NULL_TAG;
    }
    // Three edges of which none meets another: the top edge along X at
    // y = 60, the bottom one along X at y = 0, the top one along Y at x = 0.
    zy_tag_t top_x() { return edge_at(50, 60, 20); }
    zy_tag_t bottom_x() { return edge_at(50, 0, 0); }
    zy_tag_t top_y0() { return edge_at(0, 30, 20); }
    zy_tag_t create(MultRecord& m, int want = 0) {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(want, ZY_MODL_create_edge_blend_mult(m.get(), &f));
        return f;
    }
};

}  // namespace

TEST_F(EdgeBlendMultTest, InitsWriteThePresets) {
    ZY_MODL_edge_blend_mult_t b;
    std::memset(&b, 0x5a, sizeof b);
    ZY_MODL_init_edge_blend_mult(&b);
    EXPECT_EQ(0, b.option1);
    EXPECT_EQ(0, b.option5);
    for (char o : {b.option2, b.option3, b.option4, b.option6}) EXPECT_EQ(1, o);
    EXPECT_GT(b.tolerance, 0);
    for (int n : {b.num_sets, b.num_points, b.num_setbacks, b.num_stopshorts}) EXPECT_EQ(0, n);
    for (const void* p : {(const void*)b.sets, (const void*)b.point_edges, (const void*)b.points,
                          (const void*)b.setbacks, (const void*)b.stopshorts})
        EXPECT_EQ(nullptr, p);
    ZY_MODL_edge_blend_set_mult_t s;
    std::memset(&s, 0x5a, sizeof s);
    ZY_MODL_init_edge_blend_set_mult(&s);
    EXPECT_EQ(NULL_TAG, s.edge_collector);
    EXPECT_EQ(0, s.num_edges);
    EXPECT_EQ(nullptr, s.edges);
    EXPECT_STREQ("0.25", s.radius);
    EXPECT_EQ(NULL_TAG, s.radius_exp);
    EXPECT_EQ(1, s.option);
    ZY_MODL_edge_blend_point_mult_t p;
    std::memset(&p, 0x5a, sizeof p);
    ZY_MODL_init_edge_blend_point_mult(&p);
    EXPECT_STREQ("0.25", p.radius);
    EXPECT_EQ(0.0, p.parameter);
    EXPECT_EQ(NULL_TAG, p.radius_exp);
    EXPECT_EQ(1, p.option);
    ZY_MODL_edge_blend_setback_mult_t sb;
    std::memset(&sb, 0x5a, sizeof sb);
    ZY_MODL_init_edge_blend_setback_mult(&sb);
    ZY_MODL_edge_blend_stopshort_mult_t ss;
    std::memset(&ss, 0x5a, sizeof ss);
    ZY_MODL_init_edge_blend_stopshort_mult(&ss);
    EXPECT_STREQ("0.5", sb.value);
    EXPECT_STREQ("20", ss.value);
    for (auto [edge, first, exp, option] : {std::tuple(sb.edge, sb.first_end, sb.value_exp, sb.option),
                                            std::tuple(ss.edge, ss.first_end, ss.value_exp, ss.option)}) {
        EXPECT_EQ(NULL_TAG, edge);
        EXPECT_EQ(1, first);
        EXPECT_EQ(NULL_TAG, exp);
        EXPECT_EQ(1, option);
    }
    // Null records are ignored.
    ZY_MODL_init_edge_blend_mult(nullptr);
    ZY_MODL_init_edge_blend_set_mult(nullptr);
}

TEST_F(EdgeBlendMultTest, TwoSetsOfTheirOwnRadiusAndTheirCollectors) {
    const zy_tag_t a = top_x(), b = bottom_x();
    ASSERT_NE(NULL_TAG, a);
    ASSERT_NE(NULL_TAG, b);
    // The first set by its edges, the second by a collector.
    const zy_tag_t sc = SC_collector_from_edges({b});
    ASSERT_NE(NULL_TAG, sc);
    MultRecord m;
    m.add_set("2", {a});
    m.add_set("5", {}, sc);
    const zy_tag_t f = create(m);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(kPlate - removed(2, 100) - removed(5, 100), volume(body_), 1e-4 * removed(5, 100));
    EXPECT_TRUE(ZY_MODL_ask_edge_blend_is_mult(f));
    // The set given by edges got its collector; the one given by its
    // collector got its edges, in an array of the caller's.
    ASSERT_NE(NULL_TAG, m.sets[0].edge_collector);
    EXPECT_EQ(1u, SC_ask_edge_names(m.sets[0].edge_collector).size());  // its edge is rounded away now
    EXPECT_EQ(sc, m.sets[1].edge_collector);
    ASSERT_EQ(1, m.sets[1].num_edges);
    EXPECT_EQ(b, m.sets[1].edges[0]);
    ZY_free(m.sets[1].edges);
    m.set_edges[1] = {b};
    // The form the older record reads: the first set's radius, all edges.
    ZY_MODL_edge_blend_t old;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend(f, &old));
    EXPECT_STREQ("2", old.radius);
    EXPECT_EQ(2, old.num_edges);
    for (int i = 0; i < old.num_edges; ++i) ZY_free(old.edges[i].points);
    ZY_free(old.edges);
}

TEST_F(EdgeBlendMultTest, RecordRoundTripSetbacksFirstAndTheFirstEndFirst) {
    const zy_tag_t a = top_x(), b = bottom_x(), c = top_y0();
    MultRecord m;
    m.add_set("2", {a});
    m.add_set("1+2", {b});
    m.sets[1].option = 0;
    m.r.option1 = 1;
    m.r.option3 = 0;
    m.add_point(a, "2", 0.0);
    m.add_point(c, "7", 0.5);  // its edge is in no set: not used
    m.add_point(a, "3", 1.0);
    // Given in the opposite order to the one read back.
    using SS = ZY_MODL_edge_blend_stopshort_mult_t;
    using SB = ZY_MODL_edge_blend_setback_mult_t;
    m.stopshorts = {MultRecord::end_value<SS>(a, false, "9"), MultRecord::end_value<SS>(a, true, "8")};
    m.setbacks = {MultRecord::end_value<SB>(b, false, "4"), MultRecord::end_value<SB>(a, false, "3"),
                  MultRecord::end_value<SB>(a, true, "1.5")};
    const zy_tag_t f = create(m);
    ASSERT_NE(NULL_TAG, f);
    // Two radii, two points (radius and parameter), five end values: at this
    // level a point's parameter is an expression of the blend too.
    EXPECT_EQ(11u, CM_ask_object_of_eid(f)->sizes.size());

    ZY_MODL_edge_blend_mult_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend_mult(f, &r));
    EXPECT_EQ(1, r.option1);
    EXPECT_EQ(0, r.option3);
    EXPECT_EQ(1, r.option2);
    ASSERT_EQ(2, r.num_sets);
    EXPECT_STREQ("2", r.sets[0]->radius);
    EXPECT_STREQ("1+2", r.sets[1]->radius);
    EXPECT_EQ(0, r.sets[1]->option);
    EXPECT_NE(NULL_TAG, r.sets[1]->radius_exp);
    EXPECT_EQ(m.sets[0].edge_collector, r.sets[0]->edge_collector);
    ASSERT_EQ(1, r.sets[0]->num_edges);
    EXPECT_EQ(a, r.sets[0]->edges[0]);
    ASSERT_EQ(1, r.sets[1]->num_edges);
    EXPECT_EQ(b, r.sets[1]->edges[0]);
    ASSERT_EQ(2, r.num_points);
    EXPECT_EQ(a, r.point_edges[0]);
    EXPECT_EQ(a, r.point_edges[1]);
    EXPECT_STREQ("2", r.points[0].radius);
    EXPECT_EQ(0.0, r.points[0].parameter);
    EXPECT_STREQ("3", r.points[1].radius);
    EXPECT_EQ(1.0, r.points[1].parameter);
    struct End {
        zy_tag_t edge;
        int first;
        const char* value;
    };
    auto expect_ends = [](auto** got, int n, const std::vector<End>& want) {
        ASSERT_EQ(int(want.size()), n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(want[i].edge, got[i]->edge);
            EXPECT_EQ(want[i].first, got[i]->first_end);
            EXPECT_STREQ(want[i].value, got[i]->value);
            EXPECT_NE(NULL_TAG, got[i]->value_exp);
            EXPECT_EQ(1, got[i]->option);
        }
    };
    expect_ends(r.setbacks, r.num_setbacks, {{a, 1, "1.5"}, {a, 0, "3"}, {b, 0, "4"}});
    expect_ends(r.stopshorts, r.num_stopshorts, {{a, 1, "8"}, {a, 0, "9"}});
    // The linear radius 2 to 3 of the first edge and the 3 of the second.
    const double gone = (1 - near::kPi / 4) * 100 * (4 + 6 + 9) / 3 + removed(3, 100);
    EXPECT_NEAR(kPlate - gone, volume(body_), 3e-2 * gone);
    free_asked(&r);
}

TEST_F(EdgeBlendMultTest, EditAndUpdateChangeTheVolumeAndSurviveAReopen) {
    const zy_tag_t a = top_x(), b = bottom_x();
    // The second set's radius follows an expression of the user's.
    zy_tag_t rb = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag(s("rb=4"), &rb));
    MultRecord m;
    m.add_set("2", {a});
    m.add_set("5", {b});
    m.sets[1].radius_exp = rb;
    const zy_tag_t f = create(m);
    ASSERT_NE(NULL_TAG, f);
    double v = 0;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(rb, &v));
    EXPECT_EQ(5.0, v);  // edited to the set's text
    EXPECT_NEAR(kPlate - removed(2, 100) - removed(5, 100), volume(body_), 1e-4 * removed(5, 100));

    // Edit what was read back: the first radius to 3, the second (the
    // blend's expression naming the user's) to 1.
    ZY_MODL_edge_blend_mult_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend_mult(f, &r));
    ASSERT_EQ(2, r.num_sets);
    std::strcpy(r.sets[0]->radius, "3");
    std::strcpy(r.sets[1]->radius, "1");
    ASSERT_EQ(0, ZY_MODL_edit_edge_blend_mult(f, &r));
    free_asked(&r);
    EXPECT_NEAR(kPlate - removed(2, 100) - removed(5, 100), volume(body_), 1e-4 * removed(5, 100));
    ASSERT_EQ(0, ZY_MODL_update());
    const double want = kPlate - removed(3, 100) - removed(1, 100);
    EXPECT_NEAR(want, volume(body_), 1e-4 * removed(3, 100));
    EXPECT_TRUE(ZY_MODL_ask_edge_blend_is_mult(f));

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> blends;
    for (FEAT_record* g : FEAT_ask_features(part_))
        if (BLEND_is_blend(g)) blends.push_back(CM_ask_eid_of_object(g));
    ASSERT_EQ(1u, blends.size());
    EXPECT_TRUE(ZY_MODL_ask_edge_blend_is_mult(blends[0]));
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend_mult(blends[0], &r));
    ASSERT_EQ(2, r.num_sets);
    EXPECT_STREQ("3", r.sets[0]->radius);
    EXPECT_STREQ("1", r.sets[1]->radius);
    ASSERT_EQ(1, r.sets[0]->num_edges);
    EXPECT_NE(NULL_TAG, r.sets[0]->edges[0]);
    free_asked(&r);
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(blends[0], &body));
    EXPECT_NEAR(want, volume(body), 1e-4 * removed(3, 100));
}

TEST_F(EdgeBlendMultTest, BadInputLeavesTheModelAsItWas) {
    MultRecord good;
    good.add_set("2", {top_x()});
    const zy_tag_t blend = create(good);
    ASSERT_NE(NULL_TAG, blend);
    marks_ = UNDO_QV_ask_number_of_marks(0);
    const zy_tag_t dead_collector = SC_collector_from_edges({bottom_x()});
    ASSERT_NE(NULL_TAG, dead_collector);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead_collector));
    zy_tag_t out = NULL_TAG;
    auto with = [&](std::function<void(MultRecord&)> change) {
        return [this, change] {
            MultRecord m;
            m.add_set("2", {bottom_x()});
            // Once on the parts, once more on the pointers the record got.
            change(m);
            m.get();
            change(m);
            zy_tag_t f = NULL_TAG;
            return ZY_MODL_create_edge_blend_mult(&m.r, &f);
        };
    };
    using SB = ZY_MODL_edge_blend_setback_mult_t;
    expect_failures_change_nothing({
        {"null record", 875360, [&] { return ZY_MODL_create_edge_blend_mult(nullptr, &out); }},
        {"no sets", 875361, [&] {
             ZY_MODL_edge_blend_mult_t r;
             ZY_MODL_init_edge_blend_mult(&r);
             return ZY_MODL_create_edge_blend_mult(&r, &out);
         }},
        {"radius that does not evaluate", 1, with([](MultRecord& m) { std::strcpy(m.sets[0].radius, "nosuch*2"); })},
        {"point radius that does not evaluate", 1, with([this](MultRecord& m) {
             if (m.points.empty()) m.add_point(bottom_x(), "2+", 0.5);
         })},
        {"setback that does not evaluate", 1, with([this](MultRecord& m) {
             if (m.setbacks.empty()) m.setbacks.push_back(MultRecord::end_value<SB>(bottom_x(), true, ")"));
         })},
        {"radius expression of no object", 1, with([](MultRecord& m) { m.sets[0].radius_exp = 0x7ffffff0; })},
        {"radius the kernel cannot make", 875361, with([](MultRecord& m) { std::strcpy(m.sets[0].radius, "70"); })},
        {"set of a non-edge", 875033, with([this](MultRecord& m) { m.set_edges[0] = {plate_}; })},
        {"collector deleted", -1, with([&](MultRecord& m) {
             m.set_edges[0].clear();
             m.sets[0].edge_collector = dead_collector;
         })},
        {"collector of the wrong class", 875033, with([this](MultRecord& m) { m.sets[0].edge_collector = bottom_x(); })},
        {"set count without sets", 875360, with([](MultRecord& m) { m.r.sets = nullptr; })},
        {"a null set", 875360, with([](MultRecord& m) {
             if (!m.set_ptrs.empty()) m.set_ptrs[0] = nullptr;
         })},
        {"negative points", 875360, with([](MultRecord& m) { m.r.num_points = -1; })},
        {"edit of no feature", 875027, [&] { return ZY_MODL_edit_edge_blend_mult(body_, good.get()); }},
        {"edit of a non-blend", 875033, [&] { return ZY_MODL_edit_edge_blend_mult(plate_, good.get()); }},
        {"edit with a null record", 875360, [&] { return ZY_MODL_edit_edge_blend_mult(blend, nullptr); }},
        {"edit to a radius that does not evaluate", 1, [&] {
             ZY_MODL_edge_blend_mult_t r;
             EXPECT_EQ(0, ZY_MODL_ask_edge_blend_mult(blend, &r));
             std::strcpy(r.sets[0]->radius, "nosuch");
             const int rc = ZY_MODL_edit_edge_blend_mult(blend, &r);
             free_asked(&r);
             return rc;
         }},
        {"ask of a non-blend", 875033, [&] {
             ZY_MODL_edge_blend_mult_t r;
             return ZY_MODL_ask_edge_blend_mult(plate_, &r);
         }},
        {"ask with a null record", 875360, [&] { return ZY_MODL_ask_edge_blend_mult(blend, nullptr); }},
    });
    EXPECT_EQ(NULL_TAG, out);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - removed(2, 100), volume(body_), 1e-4 * removed(2, 100));
}

}  // namespace zyt_modl_edge_blend_mult_test
