// Zones and filters: zones in millimetre and inch parts, the tests of part
// occurrences against them, automatic zones, the box of an assembly, the
// filter language, storage, and the update of an assembly from its files.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/attr/attr.h"
#include "host/fltr/fltr.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_fltr.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_fltr_test {

namespace {

const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

std::vector<zy_tag_t> take_zones(zy_tag_t* a, int n) {
    std::vector<zy_tag_t> v(a, a + (a && n > 0 ? n : 0));
    ZY_free(a);
    return v;
}

}  // namespace

// A leaf part with a block of edge 10 at its origin, and an assembly of
// instances of it placed along x (and one raised along z).
class FltrAssembly : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        make_leaf("leaf.prt", "10");
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        inst_[0] = add("A", 0, 0);
        inst_[1] = add("B", 25, 0);
        inst_[2] = add("C", 50, 0);
        inst_[3] = add("D", 33, 0);
        inst_[4] = add("E", 0, 30);
        root_ = ZY_ASSEM_ask_root_part_occ(top_);
        for (int i = 0; i < 5; ++i) occ_[i] = ZY_ASSEM_ask_part_occ_of_inst(root_, inst_[i]);
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    void make_leaf(const char* file, const char* size) {
        zy_tag_t leaf = NULL_TAG, f = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(file).c_str(), ZY_PART_METRIC, &leaf));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>(size), const_cast<char*>(size), const_cast<char*>(size)};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_PART_save());
    }
    zy_tag_t add(const char* name, double x, double z) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double origin[3] = {x, 0, z}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path("leaf.prt").c_str(), "", name, origin, csys, 1, &inst,
                                                   &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    zy_tag_t box_zone(const char* name, const double c1[3], const double c2[3], const double* m = kIdentity) {
        zy_tag_t z = NULL_TAG;
        EXPECT_EQ(0, ZY_FLTR_create_box_zone(top_, name, c1, c2, m, &z));
        return z;
    }
    zy_tag_t top_ = NULL_TAG, root_ = NULL_TAG, inst_[5] = {}, occ_[5] = {};
};

// --- Zones ------------------------------------------------------------------------------

TEST_F(FltrAssembly, CornersRoundTripThroughAnInchPart) {
    zy_tag_t inch = NULL_TAG, z = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    const double c1[3] = {1, 2, 3}, c2[3] = {4, 5, 6};
    ASSERT_EQ(0, ZY_FLTR_create_box_zone(inch, "Inches", c1, c2, kIdentity, &z));
    double m1[3], m2[3], m[9];
    ZONE_ask_box_zone(z, m1, m2, m);  // the host keeps meters
    EXPECT_NEAR(0.0254, m1[0], 1e-15);
    EXPECT_NEAR(6 * 0.0254, m2[2], 1e-15);
    double a[3], b[3], o[9];
    char name[31] = "x";
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(z, name, a, b, o));
    EXPECT_STREQ("INCHES", name);  // the host's form of a name
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(c1[k], a[k], 1e-12);
        EXPECT_NEAR(c2[k], b[k], 1e-12);
    }
    EXPECT_EQ(0, std::memcmp(o, kIdentity, sizeof o));
    // No name buffer: the geometry alone.
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(z, nullptr, a, b, o));
    // A plane zone converts its point, not its normal.
    const double p[3] = {1, 1, 1}, n[3] = {0, 0, 2};
    ASSERT_EQ(0, ZY_FLTR_create_plane_zone(inch, "Floor", p, n, &z));
    double q[3], nn[3];
    ASSERT_EQ(0, ZY_FLTR_ask_plane_zone(z, nullptr, q, nn));
    EXPECT_NEAR(1.0, q[1], 1e-12);
    EXPECT_NEAR(1.0, nn[2], 1e-15);
}

TEST_F(FltrAssembly, OccurrencesAgainstZones) {
    // Box 0..30 x 0..10 x 0..10; blocks at x 0 (inside), 25 (crossing),
    // 50 (away), 33 (3 away), and at z 30 (above).
    const double c1[3] = {0, 0, 0}, c2[3] = {30, 10, 10};
    zy_tag_t box = box_zone("Box", c1, c2);
    const double p[3] = {0, 0, 20}, n[3] = {0, 0, 1};
    zy_tag_t plane = NULL_TAG;
    ASSERT_EQ(0, ZY_FLTR_create_plane_zone(top_, "Shelf", p, n, &plane));
    struct Row {
        int occ;
        double distance;
        int intersects, inside, above;
    } rows[] = {
        {0, 0, 1, 1, 0}, {1, 0, 1, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0},
        {3, 5, 1, 0, 0}, {1, 5, 1, 1, 0}, {4, 0, 0, 0, 1},
    };
    for (const Row& r : rows) {
        uint8_t v = 9;
        ASSERT_EQ(0, ZY_FLTR_is_obj_intsct_zone(r.distance, box, occ_[r.occ], &v));
        EXPECT_EQ(r.intersects, v) << "occurrence " << r.occ << " distance " << r.distance;
        ASSERT_EQ(0, ZY_FLTR_is_obj_inside_box_zone(r.distance, box, occ_[r.occ], &v));
        EXPECT_EQ(r.inside, v) << "occurrence " << r.occ << " distance " << r.distance;
        ASSERT_EQ(0, ZY_FLTR_is_obj_above_plane_zone(plane, occ_[r.occ], &v));
        EXPECT_EQ(r.above, v) << "occurrence " << r.occ;
    }
    // A turned box: 45 degrees about z, the block at x 50 is in it.
    const double s = std::sqrt(0.5);
    const double turned[9] = {s, s, 0, -s, s, 0, 0, 0, 1};
    const double t1[3] = {40 * s, -40 * s, 0}, t2[3] = {60 * s + 60 * s, 0, 10};
    zy_tag_t tz = box_zone("Turned", t1, t2, turned);
    uint8_t v = 0;
    ASSERT_EQ(0, ZY_FLTR_is_obj_intsct_zone(0, tz, occ_[2], &v));
    EXPECT_EQ(1, v);
    ASSERT_EQ(0, ZY_FLTR_is_obj_intsct_zone(0, tz, occ_[4], &v));
    EXPECT_EQ(0, v);
}

TEST_F(FltrAssembly, EditsAndNames) {
    const double c1[3] = {0, 0, 0}, c2[3] = {30, 10, 10}, c3[3] = {100, 100, 100};
    zy_tag_t z = box_zone("Box", c1, c2);
    // A bad name changes nothing.
    EXPECT_EQ(1415015, ZY_FLTR_edit_box_zone(z, nullptr, c1, c3, kIdentity));
    EXPECT_EQ(1415015, ZY_FLTR_edit_box_zone(z, std::string(31, 'N').c_str(), c1, c3, kIdentity));
    double a[3], b[3], o[9];
    char name[31];
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(z, name, a, b, o));
    EXPECT_EQ(30, b[0]);
    EXPECT_STREQ("BOX", name);
    ASSERT_EQ(0, ZY_FLTR_edit_box_zone(z, "Bigger", c1, c3, kIdentity));
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(z, name, a, b, o));
    EXPECT_NEAR(100, b[0], 1e-12);
    EXPECT_STREQ("BIGGER", name);
    uint8_t v = 0;
    ASSERT_EQ(0, ZY_FLTR_is_obj_inside_box_zone(0, z, occ_[2], &v));
    EXPECT_EQ(1, v);
    // Plane edits, and a box zone is no plane zone.
    const double p[3] = {0, 0, 0}, n[3] = {0, 0, 1}, zero[3] = {0, 0, 0};
    zy_tag_t pz = NULL_TAG;
    ASSERT_EQ(0, ZY_FLTR_create_plane_zone(top_, "Ground", p, n, &pz));
    EXPECT_EQ(1415015, ZY_FLTR_edit_plane_zone(pz, nullptr, c3, n));
    EXPECT_NE(0, ZY_FLTR_edit_plane_zone(pz, "Ground", p, zero));
    ASSERT_EQ(0, ZY_FLTR_edit_plane_zone(pz, "Raised", c3, n));
    double q[3], nn[3];
    ASSERT_EQ(0, ZY_FLTR_ask_plane_zone(pz, name, q, nn));
    EXPECT_NEAR(100, q[2], 1e-12);
    EXPECT_EQ(1415013, ZY_FLTR_ask_plane_zone(z, name, q, nn));
}

TEST_F(FltrAssembly, AutomaticZones) {
    const int div[3] = {2, 1, 1};
    const double c1[3] = {0, 0, 0}, c2[3] = {20, 10, 10};
    zy_tag_t* zones = reinterpret_cast<zy_tag_t*>(1);
    int count = 0;
    ASSERT_EQ(0, ZY_FLTR_auto_create_box_zones(top_, "Cell", div, 0, c1, c2, &zones, &count));
    std::vector<zy_tag_t> made = take_zones(zones, count);
    ASSERT_EQ(2u, made.size());
    double a[3], b[3], o[9];
    char name[31];
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(made[1], name, a, b, o));
    EXPECT_STREQ("CELL_2_1_1", name);
    EXPECT_NEAR(10, a[0], 1e-12);
    EXPECT_NEAR(20, b[0], 1e-12);
    // The same names again clash: nothing made, the array null.
    zones = reinterpret_cast<zy_tag_t*>(1);
    EXPECT_EQ(1415014, ZY_FLTR_auto_create_box_zones(top_, "cell", div, 0, c1, c2, &zones, &count));
    EXPECT_EQ(nullptr, zones);
    // The host's own box: the assembly's (0..60 x 0..10 x 0..40).
    const int one[3] = {1, 1, 1};
    ASSERT_EQ(0, ZY_FLTR_auto_create_box_zones(top_, "All", one, 1, nullptr, nullptr, &zones, &count));
    made = take_zones(zones, count);
    ASSERT_EQ(1u, made.size());
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(made[0], nullptr, a, b, o));
    EXPECT_NEAR(60, b[0], 1e-6);
    EXPECT_NEAR(40, b[2], 1e-6);
    // Planes: three, 5 apart along z.
    const double p[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_FLTR_auto_create_plane_zones(top_, "Level", 3, 0, 5, p, &zones, &count));
    made = take_zones(zones, count);
    ASSERT_EQ(3u, made.size());
    double q[3], n[3];
    ASSERT_EQ(0, ZY_FLTR_ask_plane_zone(made[2], name, q, n));
    EXPECT_STREQ("LEVEL_3", name);
    EXPECT_NEAR(11, q[2], 1e-12);
    EXPECT_EQ(1, n[2]);
    EXPECT_EQ(1415014, ZY_FLTR_auto_create_plane_zones(top_, "Level", 1, 0, 5, p, &zones, &count));
    // A null part leaves the plane variant's array as the caller set it.
    zones = reinterpret_cast<zy_tag_t*>(1);
    EXPECT_EQ(1415011, ZY_FLTR_auto_create_plane_zones(NULL_TAG, "X", 1, 0, 5, p, &zones, &count));
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(1), zones);
    EXPECT_EQ(1415011, ZY_FLTR_auto_create_box_zones(NULL_TAG, "X", one, 0, c1, c2, &zones, &count));
    EXPECT_EQ(nullptr, zones);
}

TEST_F(FltrAssembly, BoxOfTheAssembly) {
    double a[3], b[3], o[9];
    ASSERT_EQ(0, ZY_FLTR_ask_box_of_assy(root_, a, b, o));
    const double lo[3] = {0, 0, 0}, hi[3] = {60, 10, 40};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], a[k], 1e-6);
        EXPECT_NEAR(hi[k], b[k], 1e-6);
    }
    EXPECT_EQ(0, std::memcmp(o, kIdentity, sizeof o));
    ASSERT_EQ(0, ZY_FLTR_ask_box_of_assy(occ_[1], a, b, o));
    EXPECT_NEAR(25, a[0], 1e-6);
    EXPECT_NEAR(35, b[0], 1e-6);
    uint8_t has = 9;
    ASSERT_EQ(0, ZY_FLTR_object_has_box(occ_[0], &has));
    EXPECT_EQ(1, has);
    ASSERT_EQ(0, ZY_FLTR_object_has_box(root_, &has));
    EXPECT_EQ(0, has);  // the top part has no bodies of its own
    ASSERT_EQ(0, ZY_FLTR_object_has_box(top_, &has));
    EXPECT_EQ(0, has);
}

TEST_F(FltrAssembly, ZonesAndFiltersSurviveSaveAndReopen) {
    const double c1[3] = {0, 0, 0}, c2[3] = {30, 10, 10};
    box_zone("Kept", c1, c2);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_FLTR_create_filter(top_, "Bolts", "name = \"A\"", &f));
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t zone = NULL_TAG;
    for (zy_tag_t t : OM_ask_part_objects(top_))
        if (ZONE_is_zone(t)) zone = t;
    ASSERT_NE(NULL_TAG, zone);
    double a[3], b[3], o[9];
    char name[31];
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(zone, name, a, b, o));
    EXPECT_STREQ("KEPT", name);
    EXPECT_NEAR(30, b[0], 1e-12);
    f = FLTR_find_by_name(top_, "bolts");
    ASSERT_NE(NULL_TAG, f);
    char text[133];
    ASSERT_EQ(0, ZY_FLTR_ask_filter(f, name, text));
    EXPECT_STREQ("name = \"A\"", text);
    root_ = ZY_ASSEM_ask_root_part_occ(top_);
    zy_tag_t* kids = nullptr;
    int n = ZY_ASSEM_ask_part_occ_children(root_, &kids);
    int selected = 0;
    for (int i = 0; i < n; ++i) {
        uint8_t v = 0;
        ASSERT_EQ(0, ZY_FLTR_evaluate_filter(kids[i], f, &v));
        selected += v;
    }
    ZY_free(kids);
    EXPECT_EQ(1, selected);
}

TEST_F(FltrAssembly, AComponentChangedOnDiskIsPickedUp) {
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(0, ZY_FLTR_update_structure(top_));  // nothing changed
    // Another session writes a larger leaf under the same file.
    std::string copy = path("copy");
    ASSERT_EQ(0, ::mkdir(copy.c_str(), 0700));
    {
        zy_tag_t leaf = NULL_TAG, f = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new((copy + "/leaf.prt").c_str(), ZY_PART_METRIC, &leaf));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("20"), const_cast<char*>("10"), const_cast<char*>("10")};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close(leaf, 0, 1));
    }
    ::sleep(0);
    ASSERT_EQ(0, std::rename((copy + "/leaf.prt").c_str(), path("leaf.prt").c_str()));
    ZY_PART_set_display_part(top_);
    EXPECT_EQ(0, ZY_FLTR_update_structure(top_));
    root_ = ZY_ASSEM_ask_root_part_occ(top_);
    double a[3], b[3], o[9];
    ASSERT_EQ(0, ZY_FLTR_ask_box_of_assy(root_, a, b, o));
    EXPECT_NEAR(70, b[0], 1e-6);  // the block at x 50 is now 20 long
}

// --- Filters ----------------------------------------------------------------------------

TEST_F(FltrAssembly, FilterTextsSelect) {
    TRX::Attr::Desc d;
    d.title = "MAKER";
    d.type = TRX::Attr::String;
    TRX::Attr::Attr at;
    at.type = TRX::Attr::String;
    at.value.text = "ACME Ltd";
    ASSERT_TRUE(TRX::Attr::SetUserAttribute(occ_[1], d, at));
    struct Row {
        const char* text;
        const char* selected;  // the instances' letters, in order
    } rows[] = {
        {"name = \"A\"", "A"},
        {"name = *", "ABCDE"},
        {"name != \"A\" and name != B", "CDE"},
        {"name = \"?\" and not (name = C or name = D)", "ABE"},
        {"part = leaf", "ABCDE"},
        {"part = \"le*\" and name = e", "E"},
        {"type = 63", "ABCDE"},
        {"type = 70", ""},
        {"attr MAKER", "B"},
        {"attr \"maker\" = \"acme*\"", "B"},
        {"attr MAKER = other or name = C", "C"},
        {"NOT ((name = A)) OR name = A", "ABCDE"},
    };
    for (const Row& r : rows) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_FLTR_create_filter(top_, "F", r.text, &f)) << r.text;
        std::string got;
        for (int i = 0; i < 5; ++i) {
            uint8_t v = 9;
            ASSERT_EQ(0, ZY_FLTR_evaluate_filter(occ_[i], f, &v)) << r.text;
            if (v) got += static_cast<char>('A' + i);
        }
        EXPECT_EQ(r.selected, got) << r.text;
    }
}

TEST_F(FltrAssembly, BadFiltersAndEdits) {
    const char* bad[] = {"", "name", "name =", "name = A and", "(name = A", "name = A)", "colour = red",
                         "shape = A", "name = \"A", "name = A # b", "not", "layer = 99999999999999999999"};
    for (const char* text : bad) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_FLTR_create_filter(top_, "Bad", text, &f)) << text;
        uint8_t v = 9;
        EXPECT_EQ(1415017, ZY_FLTR_evaluate_filter(occ_[0], f, &v)) << text;
        EXPECT_EQ(0, v);
    }
    // Nesting past the limit, and a text too long to be a filter's.
    zy_tag_t f = NULL_TAG;
    std::string deep = std::string(40, '(') + "name = A" + std::string(40, ')');
    ASSERT_EQ(0, ZY_FLTR_create_filter(top_, "Deep", deep.c_str(), &f));
    uint8_t v = 0;
    EXPECT_EQ(1415017, ZY_FLTR_evaluate_filter(occ_[0], f, &v));
    // 31 levels compile, 32 do not.
    ASSERT_EQ(0, ZY_FLTR_edit_filter(f, "Deep", (std::string(31, '(') + "name = A" + std::string(31, ')')).c_str()));
    EXPECT_EQ(0, ZY_FLTR_evaluate_filter(occ_[0], f, &v));
    EXPECT_EQ(1, v);
    ASSERT_EQ(0, ZY_FLTR_edit_filter(f, "Deep", (std::string(31, '(') + "not name = A" + std::string(31, ')')).c_str()));
    EXPECT_EQ(1415017, ZY_FLTR_evaluate_filter(occ_[0], f, &v));
    EXPECT_EQ(1415017, ZY_FLTR_create_filter(top_, "Long", std::string(133, 'x').c_str(), &f));
    EXPECT_EQ(NULL_TAG, f);
    // An edit takes effect at the next evaluation.
    ASSERT_EQ(0, ZY_FLTR_create_filter(top_, "Edited", "name = A", &f));
    ASSERT_EQ(0, ZY_FLTR_evaluate_filter(occ_[1], f, &v));
    EXPECT_EQ(0, v);
    ASSERT_EQ(0, ZY_FLTR_edit_filter(f, "Edited", "name = B"));
    ASSERT_EQ(0, ZY_FLTR_evaluate_filter(occ_[1], f, &v));
    EXPECT_EQ(1, v);
    // Names and texts come back cut to 30 and 132 characters.
    std::string text(132, 'y');
    ASSERT_EQ(0, ZY_FLTR_edit_filter(f, std::string(30, 'n').c_str(), text.c_str()));
    char name[31], buf[133];
    ASSERT_EQ(0, ZY_FLTR_ask_filter(f, name, buf));
    EXPECT_EQ(std::string(30, 'N'), name);
    EXPECT_EQ(text, buf);
}

TEST_F(FltrAssembly, LastLoadFilterIsFoundByName) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_FLTR_create_filter(top_, "Chosen", "name = A", &f));
    EXPECT_EQ(f, FLTR_find_by_name(top_, "CHOSEN"));
    EXPECT_EQ(NULL_TAG, FLTR_find_by_name(top_, "Other"));
}

// --- Hostile arguments ------------------------------------------------------------------

TEST_F(FltrAssembly, HostileArguments) {
    const double c[3] = {0, 0, 0}, nan3[3] = {NAN, 0, 0}, inf3[3] = {0, INFINITY, 0}, zero[3] = {0, 0, 0};
    const double n[3] = {0, 0, 1};
    double bad_m[9] = {2, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t z = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_FLTR_create_filter(top_, "Fine", "name = A", &f));
    const zy_tag_t box = box_zone("Box", c, n);
    const int before = static_cast<int>(OM_ask_part_objects(top_).size());
    struct Row {
        const char* what;
        int code;
        std::function<int()> call;
    } rows[] = {
        {"no part", 1415011, [&] { return ZY_FLTR_create_box_zone(NULL_TAG, "Z", c, n, kIdentity, &z); }},
        {"null name", 1415015, [&] { return ZY_FLTR_create_box_zone(top_, nullptr, c, n, kIdentity, &z); }},
        {"long name", 1415015,
         [&] { return ZY_FLTR_create_box_zone(top_, std::string(31, 'a').c_str(), c, n, kIdentity, &z); }},
        {"NaN corner", ZY_ERR_ARG_3, [&] { return ZY_FLTR_create_box_zone(top_, "Z", nan3, n, kIdentity, &z); }},
        {"infinite corner", ZY_ERR_ARG_4, [&] { return ZY_FLTR_create_box_zone(top_, "Z", c, inf3, kIdentity, &z); }},
        {"skew orientation", ZY_ERR_ARG_5, [&] { return ZY_FLTR_create_box_zone(top_, "Z", c, n, bad_m, &z); }},
        {"zero normal", ZY_ERR_ARG_4, [&] { return ZY_FLTR_create_plane_zone(top_, "Z", c, zero, &z); }},
        {"NaN point", ZY_ERR_ARG_3, [&] { return ZY_FLTR_create_plane_zone(top_, "Z", nan3, n, &z); }},
        {"wrong class zone", 1415013, [&] { return ZY_FLTR_edit_plane_zone(f, "Z", c, n); }},
        {"wrong class filter", 1415012, [&] { return ZY_FLTR_edit_filter(box, "Z", "name = A"); }},
        {"wrong class part", 1415011, [&] { return ZY_FLTR_create_filter(box, "Z", "name = A", &z); }},
        {"object not an occurrence", 1415016,
         [&] {
             uint8_t v;
             return ZY_FLTR_is_obj_intsct_zone(0, box, top_, &v);
         }},
        {"no zone", 1415013,
         [&] {
             uint8_t v;
             return ZY_FLTR_is_obj_intsct_zone(0, NULL_TAG, occ_[0], &v);
         }},
        {"no object", 1415016,
         [&] {
             uint8_t v;
             return ZY_FLTR_is_obj_above_plane_zone(box, NULL_TAG, &v);
         }},
        {"no filter", 1415012,
         [&] {
             char a[31], b[133];
             return ZY_FLTR_ask_filter(NULL_TAG, a, b);
         }},
        {"zero division", ZY_ERR_ARG_3,
         [&] {
             const int d[3] = {1, 0, 1};
             zy_tag_t* zs;
             int k;
             return ZY_FLTR_auto_create_box_zones(top_, "Q", d, 0, c, n, &zs, &k);
         }},
        {"negative planes", ZY_ERR_ARG_3,
         [&] {
             zy_tag_t* zs;
             int k;
             return ZY_FLTR_auto_create_plane_zones(top_, "Q", -1, 0, 1, c, &zs, &k);
         }},
        {"null text", ZY_ERR_ARG_3, [&] { return ZY_FLTR_create_filter(top_, "Z", nullptr, &z); }},
        {"null out", ZY_ERR_ARG_6, [&] { return ZY_FLTR_create_box_zone(top_, "Z", c, n, kIdentity, nullptr); }},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.call()) << r.what;
    EXPECT_EQ(before, static_cast<int>(OM_ask_part_objects(top_).size()));
}

}  // namespace zyt_fltr_test
