// Beam sections, end masses and beam orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/matl/section.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/recipe.h"
#include "sf_mesh_fixture.h"
#include "zy_csys.h"
#include "zy_sf.h"
#include "zy_sf_mesh_1d.h"

namespace zyt_sf_sec_test {

using sf_mesh_fixture::SfBlockTest;

constexpr unsigned kSection = 1, kEndA = 2, kEndB = 4, kBar = 8;

class SfSecTest : public SfBlockTest {
protected:
    tag_t section(const char* name, tag_t part = 0) {
        return SFSEC_create_section(part ? part : fem_, name, SFSEC_rod, {10});
    }
    // A beam mesh of the 1D mesher along the next free edge of the block:
    // its collector, whose beam property table keeps the entries `values`
    // names (the bits above; the mesher gives all four) and loses the
    // others, as a descriptor's table without them would.
    tag_t beam(unsigned values = kSection | kEndA | kEndB | kBar) {
        const tag_t c = SFOM_collector_of(next_beam())->Tag();
        const char* const names[4] = {"Section", "Nonstructural Mass, End A", "Nonstructural Mass, End B",
                                      "Bar Nonstructural Mass"};
        for (unsigned k = 0; k < 4; ++k)
            if (!(values & (1u << k))) { EXPECT_TRUE(SF_PROPS_remove(c, names[k])) << names[k]; }
        return c;
    }
    // The "section" value's section and orientation.
    SF_prop_value value_of(tag_t mesh) {
        SF_prop_entry e;
        EXPECT_TRUE(SF_PROPS_find(mesh, "Section", &e));
        return e.value;
    }
};

TEST(SfSecShapes, AreasAndMomentsAsATable) {
    const double pi = 3.14159265358979323846;
    struct Case {
        int shape;
        std::vector<double> d;
        double area, iy, iz;
    } cases[] = {
        {SFSEC_rod, {2}, pi, pi / 4, pi / 4},
        {SFSEC_tube, {4, 2}, 3 * pi, 15 * pi / 4, 15 * pi / 4},
        {SFSEC_rectangle, {2, 6}, 12, 36, 4},
        {SFSEC_box, {4, 6, 1}, 24 - 8, (4 * 216 - 2 * 64) / 12.0, (6 * 64 - 4 * 8) / 12.0},
        {SFSEC_i_beam, {10, 6, 1, 1}, 2 * 6 + 8, (6 * 1000 - 5 * 512) / 12.0, (2 * 216 + 8) / 12.0},
    };
    for (const Case& c : cases) {
        const SFSEC_properties_s p = SFSEC_compute_properties(c.shape, c.d);
        EXPECT_NEAR(c.area, p.area, 1e-9) << c.shape;
        EXPECT_NEAR(c.iy, p.iy, 1e-9) << c.shape;
        EXPECT_NEAR(c.iz, p.iz, 1e-9) << c.shape;
        EXPECT_GT(p.j, 0);
    }
    const std::vector<std::pair<int, std::vector<double>>> bad = {
        {0, {1}}, {SFSEC_rod, {}}, {SFSEC_rod, {-1}}, {SFSEC_rod, {NAN}}, {SFSEC_tube, {2, 2}},
        {SFSEC_box, {4, 6, 2}}, {SFSEC_i_beam, {10, 6, 6, 1}}, {SFSEC_i_beam, {10, 6, 1, 5}},
    };
    for (const auto& b : bad) EXPECT_ANY_THROW(SFSEC_compute_properties(b.first, b.second)) << b.first;
}

TEST_F(SfSecTest, OrdinaryWorkPartDoesNothing) {
    const tag_t mesh = beam();
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    zy_tag_t s = 77;
    EXPECT_EQ(0, ZY_SF_locate_section(mesh, &s));
    EXPECT_EQ(77u, s);
    EXPECT_EQ(0, ZY_SF_locate_named_section(const_cast<char*>("none"), &s));
    EXPECT_EQ(77u, s);
    EXPECT_EQ(0, ZY_SF_link_section(NULL_TAG, mesh));
    EXPECT_EQ(0, ZY_SF_unlink_section(NULL_TAG, mesh));
    EXPECT_EQ(0, ZY_SF_apply_beam_end_mass("1", "2", 1, nullptr));
    double a = 5, b = 5;
    EXPECT_EQ(0, ZY_SF_ask_beam_end_mass(NULL_TAG, &a, &b));
    EXPECT_EQ(0.0, a);
    EXPECT_EQ(0, ZY_SF_edit_beam_orientation(NULL_TAG, nullptr));
}

TEST_F(SfSecTest, LocateByNameAndThroughTheObject) {
    const tag_t rod = section("rod 10");
    zy_tag_t s = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_locate_named_section(const_cast<char*>("rod 10"), &s));
    EXPECT_EQ(rod, s);
    EXPECT_EQ(1765044, ZY_SF_locate_named_section(const_cast<char*>("rod 11"), &s));
    EXPECT_EQ(NULL_TAG, s);

    // A "section" value naming none falls back to the host's link.
    const tag_t mesh = beam();
    EXPECT_EQ(1765044, ZY_SF_locate_section(mesh, &s));
    EXPECT_EQ(NULL_TAG, s);
    SFOM_link_section(rod, mesh);
    EXPECT_EQ(0, ZY_SF_locate_section(mesh, &s));
    EXPECT_EQ(rod, s);
    // The value has the last word.
    const tag_t other = section("other");
    SF_prop_value v = value_of(mesh);
    v.section = other;
    SF_PROPS_set_value(mesh, "section", v);
    EXPECT_EQ(0, ZY_SF_locate_section(SFOM_recipe_of(mesh), &s));
    EXPECT_EQ(other, s);
}

TEST_F(SfSecTest, LinkAndUnlinkWithAndWithoutTheValue) {
    const tag_t rod = section("rod");
    const tag_t with = beam();
    const tag_t without = beam(0);
    EXPECT_EQ(1765043, ZY_SF_link_section(NULL_TAG, with));
    EXPECT_EQ(1765043, ZY_SF_link_section(rod, NULL_TAG));
    EXPECT_EQ(1765043, ZY_SF_unlink_section(rod, NULL_TAG));

    EXPECT_EQ(0, ZY_SF_link_section(rod, with));
    EXPECT_EQ(rod, value_of(with).section);
    EXPECT_EQ(rod, SFSEC_locate_section(with));
    EXPECT_EQ(0, ZY_SF_link_section(rod, SFOM_recipe_of(without)));
    zy_tag_t s = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_locate_section(without, &s));
    EXPECT_EQ(rod, s);

    // A section of another part: the host links nothing.
    const tag_t foreign = section("foreign", master_);
    const tag_t bare = beam(0);
    EXPECT_EQ(1765045, ZY_SF_link_section(foreign, bare));
    const tag_t valued = beam();
    EXPECT_EQ(1765045, ZY_SF_link_section(foreign, valued));  // the value cannot hold it either

    EXPECT_EQ(0, ZY_SF_unlink_section(rod, with));
    EXPECT_EQ(NULL_TAG, value_of(with).section);
    EXPECT_EQ(1765044, ZY_SF_locate_section(with, &s));
    // Another section than the one linked stays: 1765066 without a value.
    const tag_t other = section("other");
    EXPECT_EQ(1765066, ZY_SF_unlink_section(other, without));
    EXPECT_EQ(0, ZY_SF_unlink_section(rod, without));
    EXPECT_EQ(1765044, ZY_SF_locate_section(without, &s));
}

TEST_F(SfSecTest, EndMassesWrittenByDisplayNamesReadByNeutralNames) {
    const tag_t m1 = beam();
    const tag_t m2 = beam(kSection | kEndA);  // no end B
    const tag_t m3 = beam(kEndA | kEndB);
    zy_tag_t objects[3] = {m1, m2, m3};
    EXPECT_EQ(1765011, ZY_SF_apply_beam_end_mass("0.5", "2*0.75", 3, objects));
    double a = 0, b = 0;
    EXPECT_EQ(0, ZY_SF_ask_beam_end_mass(m3, &a, &b));
    EXPECT_DOUBLE_EQ(0.5, a);
    EXPECT_DOUBLE_EQ(1.5, b);
    EXPECT_EQ(0, ZY_SF_ask_beam_end_mass(m2, &a, &b));
    EXPECT_DOUBLE_EQ(0.5, a);
    EXPECT_DOUBLE_EQ(0.0, b);

    // The bar value goes to both ends; the end values win over it.
    SF_prop_entry bar{"Bar Nonstructural Mass", "bar nonstructural mass", {}};
    bar.value.empty = false;
    bar.value.scalar = 9;
    const tag_t only_bar = beam(kBar);
    SF_PROPS_set(only_bar, bar);
    EXPECT_EQ(0, ZY_SF_ask_beam_end_mass(only_bar, &a, &b));
    EXPECT_DOUBLE_EQ(9, a);
    EXPECT_DOUBLE_EQ(9, b);
    SF_PROPS_set(m1, bar);
    EXPECT_EQ(0, ZY_SF_ask_beam_end_mass(m1, &a, &b));
    EXPECT_DOUBLE_EQ(0.5, a);
    EXPECT_DOUBLE_EQ(1.5, b);

    // A text that is no formula: its code, the other values still set.
    EXPECT_NE(0, ZY_SF_apply_beam_end_mass("3", "2*(", 1, objects));
    EXPECT_EQ(0, ZY_SF_ask_beam_end_mass(m1, &a, &b));
    EXPECT_DOUBLE_EQ(3, a);
    EXPECT_DOUBLE_EQ(1.5, b);

    a = b = 4;
    EXPECT_EQ(1765043, ZY_SF_ask_beam_end_mass(NULL_TAG, &a, &b));
    EXPECT_EQ(0.0, a);
    EXPECT_EQ(0.0, b);
    EXPECT_EQ(1105006, ZY_SF_apply_beam_end_mass("1", "1", -1, objects));
}

TEST_F(SfSecTest, OrientationStatusesAsATable) {
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_body_ask_edges(body_, &n, &a));
    const zy_tag_t edge = a[0];
    ZY_free(a);
    const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    zy_tag_t matrix = NULL_TAG, csys = NULL_TAG;
    const double origin[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &matrix));
    ASSERT_EQ(0, ZY_CSYS_create_csys(origin, matrix, &csys));
    const tag_t not_a_reference = section("not a reference");
    // The face x = 0 of the block has the normal (-1, 0, 0).
    zy_tag_t face_x0 = NULL_TAG;
    for (zy_tag_t f : faces_) {
        double box[6];
        SFUTIL_ask_bounding_box(f, box);
        if (box[0] == 0 && box[3] == 0) face_x0 = f;
    }
    ASSERT_NE(NULL_TAG, face_x0);
    struct Case {
        zy_tag_t reference;
        double v1[3], v2[3];
        int code;
        bool made;
        double expect[3];
    } cases[] = {
        {NULL_TAG, {0, 0, 1}, {0, 0, 0}, 0, true, {0, 0, 1}},
        {NULL_TAG, {0, 0, 0}, {1, 0, 0}, 1765055, true, {1, 0, 0}},
        {NULL_TAG, {0, 0, 0}, {0, 0, 0}, 1765055, false, {}},
        {face_x0, {0, 0, 0}, {0, 0, 0}, 0, true, {-1, 0, 0}},
        {edge, {0, 0, 1}, {0, 0, 0}, 1765021, false, {}},
        {csys, {0, 0, 0}, {0, 0, 0}, 0, true, {0, 1, 0}},
        {not_a_reference, {0, 0, 1}, {0, 0, 0}, 1765020, false, {}},
    };
    for (const Case& c : cases) {
        const tag_t mesh = beam();
        ZY_SF_beam_orientation_t o{c.reference, {0, 5, 5}, {c.v1[0], c.v1[1], c.v1[2]}, {c.v2[0], c.v2[1], c.v2[2]}};
        EXPECT_EQ(c.code, ZY_SF_edit_beam_orientation(mesh, &o)) << c.reference;
        const tag_t vector = SFSEC_ask_orientation(mesh);
        EXPECT_EQ(c.made, vector != NULL_TAG) << c.reference;
        EXPECT_EQ(vector, value_of(mesh).orientation);
        if (!vector) continue;
        const auto* v = OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(vector));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.expect[i], v->v[i], 1e-9) << c.reference;
    }
    // A mesh that is no beam mesh does not take the vector; other objects do.
    ZY_SF_trx_2d_mesh_parms_t q = parms(2, 5);
    zy_tag_t shells = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&q, 1, &face_x0, &shells));
    const tag_t surface = SFOM_collector_of(shells)->Tag();
    ZY_SF_beam_orientation_t o{NULL_TAG, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    EXPECT_EQ(0, ZY_SF_edit_beam_orientation(surface, &o));
    EXPECT_EQ(NULL_TAG, SFSEC_ask_orientation(surface));
    EXPECT_EQ(0, ZY_SF_edit_beam_orientation(body_, &o));
    EXPECT_NE(NULL_TAG, SFSEC_ask_orientation(body_));
    EXPECT_EQ(1765043, ZY_SF_edit_beam_orientation(NULL_TAG, &o));
}

TEST_F(SfSecTest, SectionsAndLinksAreSaved) {
    const tag_t rod = section("rod");
    const tag_t mesh = beam();
    ASSERT_EQ(0, ZY_SF_link_section(rod, mesh));
    ASSERT_NE(NULL_TAG, reopen_fem());
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_section(const_cast<char*>("rod"), &s));
    EXPECT_NEAR(3.14159265358979323846 * 25, SFSEC_ask_section(s).properties.area, 1e-9);
    int checked = 0;
    for (tag_t t : OM_ask_part_objects_of_class(s ? TAG_ask_pointer_of_tag(s)->OwningPart() : 0,
                                                TRX::CaeFem::ElemCollector::ThisClassId())) {
        zy_tag_t found = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_locate_section(t, &found));
        EXPECT_EQ(s, found);
        ++checked;
    }
    EXPECT_EQ(1, checked);
}

// Two collectors linked to two sections, one through its "section" value
// and one through the host's link alone: reopened, each answers its own
// section.
TEST_F(SfSecTest, EachCollectorKeepsItsOwnSectionAcrossSave) {
    const tag_t rod = section("rod");
    const tag_t tube = SFSEC_create_section(fem_, "tube", SFSEC_tube, {10, 6});
    const tag_t valued = beam();
    const tag_t bare = beam(0);
    ASSERT_EQ(0, ZY_SF_link_section(rod, valued));
    ASSERT_EQ(0, ZY_SF_link_section(tube, bare));
    ASSERT_NE(NULL_TAG, reopen_fem());
    zy_tag_t rod_again = NULL_TAG, tube_again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_section(const_cast<char*>("rod"), &rod_again));
    ASSERT_EQ(0, ZY_SF_locate_named_section(const_cast<char*>("tube"), &tube_again));
    ASSERT_NE(rod_again, tube_again);
    int with_value = 0, without_value = 0;
    for (tag_t t : OM_ask_part_objects_of_class(TAG_ask_pointer_of_tag(rod_again)->OwningPart(),
                                                TRX::CaeFem::ElemCollector::ThisClassId())) {
        SF_prop_entry e;
        const bool has_value = SF_PROPS_find(t, "Section", &e);
        zy_tag_t found = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_locate_section(t, &found));
        EXPECT_EQ(has_value ? rod_again : tube_again, found);
        EXPECT_EQ(found, SFSEC_locate_section(t));
        ++(has_value ? with_value : without_value);
    }
    EXPECT_EQ(1, with_value);
    EXPECT_EQ(1, without_value);
    EXPECT_NEAR(3.14159265358979323846 * (25 - 9), SFSEC_ask_section(tube_again).properties.area, 1e-9);
}

}  // namespace zyt_sf_sec_test
