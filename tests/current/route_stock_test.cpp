// Routing stock: stock data from the part library, stock laid along
// segments and swept by the kernel, its properties and relations, bend
// reports of its centre line, and the wires, harnesses and routes of
// electrical routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/route/stock.h"
#include "host/topo/topo.h"
#include "host/testing.h"
#include "route_fixture.h"
#include "topology.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_route_stock_test {

constexpr int kBadObject = 3525002;
constexpr int kDeletedTag = 3525001;

const char* const kLibrary = R"(<?xml version="1.0"?>
<part_library version="1">
  <!-- tubes -->
  <stock>
    <charx title="PART_NAME" type="string" value="TUBE"/>
    <charx title="MEMBER_NAME" type="string" value="20x2"/>
    <charx title="OUTER_DIAMETER" type="real" value="20"/>
    <charx title="WALL_THICKNESS" type="real" value="2"/>
    <charx title="MATERIAL" type="string" value="steel"/>
    <charx title="BEND_RADIUS" type="real" value="40"/>
  </stock>
  <stock>
    <charx title="PART_NAME" type="string" value="ROD"/>
    <charx title="MEMBER_NAME" type="string" value="10"/>
    <charx title="OUTER_DIAMETER" type="int" value="10"/>
  </stock>
</part_library>
)";

double body_volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

class RouteStock : public RoutePartTest {
protected:
    void SetUp() override {
        RoutePartTest::SetUp();
        write_library(kLibrary);
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", lib_.path().c_str());
        HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml");
    }
    void write_library(const std::string& text) { lib_.write("plib.xml", text); }

    struct Data {
        zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
    };
    Data tube(int option = 1) {
        Data d;
        EXPECT_EQ(0, ZY_ROUTE_load_stock_data("TUBE", "20x2", option, &d.data, &d.cross, &d.anchor));
        return d;
    }
    zy_tag_t lay(const std::vector<zy_tag_t>& segments, const Data& d) {
        std::vector<zy_tag_t> segs = segments;
        EXPECT_EQ(0, ZY_ROUTE_assign_stock(d.data, d.cross, d.anchor, int(segs.size()), segs.data()));
        int n = 0;
        zy_tag_t* stock = nullptr;
        EXPECT_EQ(0, ZY_ROUTE_ask_segment_stock(segs[0], &n, &stock));
        zy_tag_t s = n > 0 ? stock[n - 1] : NULL_TAG;
        ZY_free(stock);
        return s;
    }
    // The volume of the stock's first body; NaN without one.
    double volume(zy_tag_t stock) {
        zy_tag_t body = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_ask_stock_body(stock, &body));
        return body ? body_volume(body) : NAN;
    }
    // A sharp L: 100 along X, then 50 along Y.
    std::vector<zy_tag_t> sharp_l() {
        zy_tag_t a = rcp(0, 0), b = rcp(100, 0), c = rcp(100, 50);
        return {segment(a, b), segment(b, c)};
    }
    // 60 along X, a quarter arc of radius 40 about (60, 40), 60 along Y.
    std::vector<zy_tag_t> rounded_l() {
        zy_tag_t a = rcp(0, 0), b = rcp(60, 0), c = rcp(100, 40), d = rcp(100, 100);
        zy_tag_t corner = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_create_seg_on_curve(b, c, arc(60, 40, 40, -M_PI / 2, 0), &corner));
        return {segment(a, b), corner, segment(c, d)};
    }
    int part_objects() const { return int(OM_ask_part_objects(part_).size()); }
    static std::vector<double> position_of_port(zy_tag_t port) {
        auto* p = OM_cast<TRX::ROUTE_port>(TAG_ask_pointer_of_tag(port));
        if (!p) return {};
        return {p->position[0], p->position[1], p->position[2]};
    }

    zytest::TempDir lib_{"zy_plib"};
};

const double kTubeArea = M_PI * (10 * 10 - 8 * 8);

// --- The part library and stock data -------------------------------------------------

TEST_F(RouteStock, LookupByNamesAndByCharacteristicsGiveTheSameStockData) {
    Data by_names = tube();
    ASSERT_NE(NULL_TAG, by_names.data);
    EXPECT_NE(NULL_TAG, by_names.cross);
    EXPECT_NE(NULL_TAG, by_names.anchor);
    // Titles without regard to case; a NULL name is taken as "".
    char part_name[] = "TUBE", member[] = "20x2";
    ZY_EPLIB_charx_t charx[2] = {};
    charx[0].type = ZY_EPLIB_CHARX_TYPE_STRING;
    std::strcpy(charx[0].title, "part_name");
    charx[0].value.s_value = part_name;
    charx[1].type = ZY_EPLIB_CHARX_TYPE_STRING;
    std::strcpy(charx[1].title, "Member_Name");
    charx[1].value.s_value = member;
    ZY_EPLIB_part_lib_part_t lookup = {2, charx};
    Data by_charx;
    ASSERT_EQ(0, ZY_ROUTE_load_stock_by_charx(&lookup, nullptr, 1, &by_charx.data, &by_charx.cross, &by_charx.anchor));
    EXPECT_EQ(by_names.data, by_charx.data);
    EXPECT_EQ(by_names.cross, by_charx.cross);
    EXPECT_EQ(by_names.anchor, by_charx.anchor);
    // Another option makes new stock data of the same entry.
    Data fresh = tube(0);
    EXPECT_NE(by_names.data, fresh.data);

    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_data_cross(by_names.data, &n, &list));
    ASSERT_EQ(1, n);
    EXPECT_EQ(by_names.cross, list[0]);
    ZY_free(list);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_data_anchors(by_names.data, &n, &list));
    ASSERT_EQ(1, n);
    EXPECT_EQ(by_names.anchor, list[0]);
    ZY_free(list);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_data_stock(by_names.data, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    // The stock data carries the entry's characteristics.
    ZY_EPLIB_charx_t material = {};
    ASSERT_EQ(0, ZY_ROUTE_find_terminal_charx("MATERIAL", ZY_EPLIB_CHARX_TYPE_STRING, by_names.data, &material));
    ASSERT_EQ(ZY_EPLIB_CHARX_TYPE_STRING, material.type);
    EXPECT_STREQ("steel", material.value.s_value);
    ZY_free(material.value.s_value);
}

TEST_F(RouteStock, AnchorAndCrossSectionKnowTheirStockData) {
    Data d = tube();
    zy_tag_t stock = lay({segment(rcp(0, 0), rcp(50, 0))}, d);
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_anchor_stock(d.anchor, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{stock}, std::vector<zy_tag_t>(list, list + n));
    ZY_free(list);
    ASSERT_EQ(0, ZY_ROUTE_ask_anchor_stock_data(d.anchor, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{d.data}, std::vector<zy_tag_t>(list, list + n));
    ZY_free(list);
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_stock_data(d.cross, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{d.data}, std::vector<zy_tag_t>(list, list + n));
    ZY_free(list);
    // The library's round tube: outer radius 10, bore radius 8, no curves.
    double offsets[ZY_ROUTE_CROSS_OFFSETS];
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_offsets(d.cross, offsets));
    EXPECT_EQ(10, offsets[0]);
    EXPECT_EQ(8, offsets[1]);
    int style = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_style(d.cross, &style));
    EXPECT_EQ(ZY_ROUTE_CROSS_STYLE_ROUND, style);
    // A new round section made for the stock data joins it.
    char name[] = "OD";
    char* names[] = {name};
    zy_tag_t round = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_round_cross_section(d.data, 1, 16, names, &round));
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_data_cross(d.data, &n, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{d.cross, round}), std::vector<zy_tag_t>(list, list + n));
    ZY_free(list);
    // A profile of loops joins the stock data too, but stock is laid with
    // round sections only.
    zy_tag_t a = rcp(0, 100), b = rcp(50, 100);
    zy_tag_t seg = segment(a, b);
    ZY_CURVE_line_t sides[3] = {{{0, 0, 0}, {4, 0, 0}}, {{4, 0, 0}, {0, 3, 0}}, {{0, 3, 0}, {0, 0, 0}}};
    zy_tag_t loop[3];
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_CURVE_create_line(&sides[i], &loop[i]));
    zy_tag_t profile = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_cross_section(d.data, 3, loop, 0, nullptr, &profile));
    EXPECT_EQ(1525009, ZY_ROUTE_assign_stock(d.data, profile, d.anchor, 1, &seg));
    EXPECT_EQ(0, ZY_ROUTE_assign_stock(d.data, round, d.anchor, 1, &seg));
    // A stock of the data and an anchor that is not the stock's.
    EXPECT_EQ(kBadObject, ZY_ROUTE_ask_anchor_stock_data(stock, &n, &list));
}

TEST_F(RouteStock, NoMatchingEntryMakesNothing) {
    const int before = part_objects();
    Data d;
    EXPECT_EQ(ROUTE_ERR_no_stock_entry, ZY_ROUTE_load_stock_data("TUBE", "99x9", 0, &d.data, &d.cross, &d.anchor));
    EXPECT_EQ(ROUTE_ERR_no_stock_entry, ZY_ROUTE_load_stock_data(nullptr, nullptr, 0, &d.data, &d.cross, &d.anchor));
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_load_stock_by_charx(nullptr, "", 0, &d.data, &d.cross, &d.anchor));
    ZY_EPLIB_charx_t unterminated = {};
    unterminated.type = ZY_EPLIB_CHARX_TYPE_INT;
    std::memset(unterminated.title, 'A', sizeof unterminated.title);
    ZY_EPLIB_part_lib_part_t lookup = {1, &unterminated};
    EXPECT_EQ(ROUTE_ERR_bad_value, ZY_ROUTE_load_stock_by_charx(&lookup, "", 0, &d.data, &d.cross, &d.anchor));
    // A host failure while the lookup record is made: what was made is
    // freed (the harness counts the blocks).
    HOST_TEST_fail_service_after("SM_string_copy", 1, 910001);
    EXPECT_EQ(910001, ZY_ROUTE_load_stock_data("TUBE", "20x2", 0, &d.data, &d.cross, &d.anchor));
    HOST_TEST_clear_faults();
    EXPECT_EQ(before, part_objects());
}

TEST_F(RouteStock, LibraryFilesThatCannotBeReadAreRefusedAndMakeNothing) {
    const std::string long_title(ZY_EPLIB_CHARX_TITLE_SIZE, 'T');
    struct Case {
        const char* what;
        std::string text;
        int code;
    } cases[] = {
        {"not XML", "<part_library version=\"1\"><stock>", ROUTE_ERR_bad_library},
        {"a document type",
         "<!DOCTYPE part_library [<!ENTITY x \"y\">]><part_library "
         "version=\"1\"/>",
         ROUTE_ERR_bad_library},
        {"another root", "<library/>", ROUTE_ERR_bad_library},
        {"another version", "<part_library version=\"3\"/>", ROUTE_ERR_bad_library},
        {"an unknown element", "<part_library><pipe/></part_library>", ROUTE_ERR_bad_library},
        {"an unknown type",
         "<part_library><stock><charx title=\"A\" type=\"blob\" "
         "value=\"1\"/></stock></part_library>",
         ROUTE_ERR_bad_library},
        {"a bad number",
         "<part_library><stock><charx title=\"A\" type=\"real\" "
         "value=\"1x\"/></stock></part_library>",
         ROUTE_ERR_bad_library},
        {"a hexadecimal number",
         "<part_library><stock><charx title=\"OUTER_DIAMETER\" type=\"real\" "
         "value=\"0x14\"/></stock></part_library>",
         ROUTE_ERR_bad_library},
        {"a hexadecimal integer",
         "<part_library><stock><charx title=\"A\" type=\"int\" value=\"0x10\"/></stock></part_library>",
         ROUTE_ERR_bad_library},
        {"a number with blanks before it",
         "<part_library><stock><charx title=\"A\" type=\"real\" value=\" 12\"/></stock></part_library>",
         ROUTE_ERR_bad_library},
        {"a title too long for its field",
         "<part_library><stock><charx title=\"" + long_title + "\" type=\"int\" value=\"1\"/></stock></part_library>",
         ROUTE_ERR_library_size},
        {"a value too long for its field",
         "<part_library><stock><charx title=\"A\" type=\"string\" value=\"" + std::string(133, 'v') +
             "\"/></stock></part_library>",
         ROUTE_ERR_library_size},
    };
    const int before = part_objects();
    for (const Case& c : cases) {
        write_library(c.text);
        Data d;
        EXPECT_EQ(c.code, ZY_ROUTE_load_stock_data("TUBE", "20x2", 0, &d.data, &d.cross, &d.anchor)) << c.what;
    }
    // Missing: no file, a leaf outside the folders, no setting.
    HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "none.xml");
    Data d;
    EXPECT_EQ(ROUTE_ERR_no_library, ZY_ROUTE_load_stock_data("TUBE", "20x2", 0, &d.data, &d.cross, &d.anchor));
    HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "../plib.xml");
    EXPECT_EQ(ROUTE_ERR_no_library, ZY_ROUTE_load_stock_data("TUBE", "20x2", 0, &d.data, &d.cross, &d.anchor));
    HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", nullptr);
    EXPECT_EQ(ROUTE_ERR_no_library, ZY_ROUTE_load_stock_data("TUBE", "20x2", 0, &d.data, &d.cross, &d.anchor));
    EXPECT_EQ(before, part_objects());
}

TEST_F(RouteStock, TooManyEntriesAreRefused) {
    std::string text = "<part_library>";
    for (int i = 0; i <= ROUTE_plib_max_entries; ++i) text += "<stock/>";
    text += "</part_library>";
    EXPECT_NO_THROW(ROUTE_plib_parse("<part_library><stock/></part_library>"));
    try {
        ROUTE_plib_parse(text);
        ADD_FAILURE() << "accepted";
    } catch (const TRX::Error::Exception& e) {
        EXPECT_EQ(ROUTE_ERR_library_size, e.askCode());
    }
}

// --- Stock -----------------------------------------------------------------------------

TEST_F(RouteStock, TubeOnSharpLHasTheVolumeOfItsLegs) {
    zy_tag_t stock = lay(sharp_l(), tube());
    ASSERT_NE(NULL_TAG, stock);
    // The mitre's wedges cancel: area times the centre line's length.
    EXPECT_NEAR(kTubeArea * 150, volume(stock), kTubeArea * 150 * 1e-6);
    double length = 0, diameter = 0;
    ASSERT_EQ(0, ZY_ROUTE_compute_stock_length(stock, &length));
    EXPECT_NEAR(150, length, 1e-9);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_diameter(stock, &diameter));
    EXPECT_EQ(20, diameter);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_feature(stock, &feature));
    EXPECT_NE(NULL_TAG, feature);
}

TEST_F(RouteStock, TubeOnRoundedLAddsTheArc) {
    zy_tag_t stock = lay(rounded_l(), tube());
    const double want = kTubeArea * (60 + 60 + M_PI * 40 / 2);
    EXPECT_NEAR(want, volume(stock), want * 1e-5);
}

TEST_F(RouteStock, StockWithoutWallIsASolidRod) {
    Data rod;
    ASSERT_EQ(0, ZY_ROUTE_load_stock_data("ROD", "10", 0, &rod.data, &rod.cross, &rod.anchor));
    zy_tag_t stock = lay(sharp_l(), rod);
    int style = -1;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_style(stock, &style));
    EXPECT_EQ(1, style);
    EXPECT_NEAR(M_PI * 25 * 150, volume(stock), 1e-3);
}

TEST_F(RouteStock, StylesGiveSolidTubeOrNoBody) {
    zy_tag_t stock = lay(sharp_l(), tube());
    struct Row {
        int style;
        double volume;
    } rows[] = {{1, M_PI * 100 * 150}, {0, NAN}, {2, kTubeArea * 150}};
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_ROUTE_set_stock_style(r.style, 1, &stock));
        int style = -1;
        ASSERT_EQ(0, ZY_ROUTE_ask_stock_style(stock, &style));
        EXPECT_EQ(r.style, style);
        if (std::isnan(r.volume)) {
            zy_tag_t body = 12345;
            EXPECT_EQ(0, ZY_ROUTE_ask_stock_body(stock, &body));
            EXPECT_EQ(zy_tag_t(12345), body) << "no body: the out tag is left";
        } else {
            EXPECT_NEAR(r.volume, volume(stock), r.volume * 1e-6) << "style " << r.style;
        }
    }
    EXPECT_EQ(ROUTE_ERR_bad_value, ZY_ROUTE_set_stock_style(3, 1, &stock));
    // The assign form leaves the body to the next update.
    ASSERT_EQ(0, ZY_ROUTE_assign_stock_style(1, 1, &stock));
    EXPECT_NEAR(kTubeArea * 150, volume(stock), 1e-3);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(M_PI * 100 * 150, volume(stock), 1e-3);
}

TEST_F(RouteStock, MovingAControlPointRebuildsTheStockAtTheUpdate) {
    const double at[3] = {100, 50, 0};
    zy_tag_t point = NULL_TAG, end = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_point(point, &end));
    zy_tag_t a = rcp(0, 0), b = rcp(100, 0);
    zy_tag_t stock = lay({segment(a, b), segment(b, end)}, tube());
    EXPECT_NEAR(kTubeArea * 150, volume(stock), 1e-3);
    // The tube's walls are named by the segment they run along, the same
    // at the rebuild.
    auto names = [&] {
        zy_tag_t body = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_ask_stock_body(stock, &body));
        std::vector<std::string> out;
        for (zy_tag_t f : faces(body)) out.push_back(TOPO_ask_name(f).substr(TOPO_ask_name(f).find(':') + 1));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> walls = {"r0 end",     "r0 inner 1", "r0 inner 2", "r0 outer 1",
                                            "r0 outer 2", "r0 start"};
    EXPECT_EQ(walls, names());
    const double further[3] = {100, 80, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(point, further));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kTubeArea * 180, volume(stock), 1e-3);
    EXPECT_EQ(walls, names());
    double length = 0;
    ASSERT_EQ(0, ZY_ROUTE_compute_stock_length(stock, &length));
    EXPECT_NEAR(180, length, 1e-9);
}

TEST_F(RouteStock, UndoAndReopenKeepTheBody) {
    std::vector<zy_tag_t> l = sharp_l();
    Data d = tube();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "stock", &mark));
    zy_tag_t stock = lay(l, d);
    ASSERT_EQ(0, ZY_ROUTE_set_stock_style(1, 1, &stock));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "stock"));
    int n = -1;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_stock(l[0], &n, &list));
    EXPECT_EQ(0, n);
    ZY_free(list);
    ZY_UNDO_delete_mark(mark, "stock");

    stock = lay(l, d);
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "style", &mark));
    ASSERT_EQ(0, ZY_ROUTE_set_stock_style(1, 1, &stock));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "style"));
    EXPECT_NEAR(kTubeArea * 150, volume(stock), 1e-3);
    ZY_UNDO_delete_mark(mark, "style");

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> stocks;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::ROUTE_stock>(TAG_ask_pointer_of_tag(t))) stocks.push_back(t);
    ASSERT_EQ(1u, stocks.size());
    EXPECT_NEAR(kTubeArea * 150, volume(stocks[0]), 1e-3);
    zy_tag_t data = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_stock_data(stocks[0], &data));
    char* name = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_stock_ask_name(stocks[0], &name));
    EXPECT_STREQ("TUBE 20x2", name);
    ZY_free(name);
    // The reopened stock still follows its segments.
    ASSERT_EQ(0, ZY_ROUTE_set_stock_style(1, 1, &stocks[0]));
    EXPECT_NEAR(M_PI * 100 * 150, volume(stocks[0]), 1e-3);
}

TEST_F(RouteStock, PropertiesAndRelations) {
    std::vector<zy_tag_t> l = sharp_l();
    Data d = tube();
    zy_tag_t stock = lay(l, d);
    int units = -1, flag = -1;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_units(stock, &units));
    EXPECT_EQ(1, units);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_profile_port(stock, &flag));
    EXPECT_EQ(0, flag);
    zy_tag_t cross = NULL_TAG, anchor = NULL_TAG, data = NULL_TAG, occ = 99;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_cross_sect(stock, &cross));
    EXPECT_EQ(d.cross, cross);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_anchor(stock, &anchor));
    EXPECT_EQ(d.anchor, anchor);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_stock_data(stock, &data));
    EXPECT_EQ(d.data, data);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_part_occ(stock, &occ));
    EXPECT_EQ(NULL_TAG, occ);
    double rotation[ZY_ROUTE_STOCK_ALIGN_VALUES] = {30}, got = 0;
    ASSERT_EQ(0, ZY_ROUTE_align_stock(stock, rotation));
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_rotation(stock, &got));
    EXPECT_EQ(30, got);
    // The two end ports, at the run's ends, and their stock.
    zy_tag_t ports[ZY_ROUTE_STOCK_PORTS] = {};
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_ports(stock, ports));
    EXPECT_EQ((std::vector<double>{0, 0, 0}), position_of_port(ports[0]));
    EXPECT_EQ((std::vector<double>{100, 50, 0}), position_of_port(ports[1]));
    zy_tag_t of_port = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_stock(ports[1], &of_port));
    EXPECT_EQ(stock, of_port);
    int n = 0;
    zy_tag_t* segs = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_segments(stock, &n, &segs));
    ASSERT_EQ(2, n);
    EXPECT_EQ(l[0], segs[0]);
    ZY_free(segs);
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_data_stock(d.data, &n, &segs));
    ASSERT_EQ(1, n);
    EXPECT_EQ(stock, segs[0]);
    ZY_free(segs);
    // Stock of objects: the stock, a segment, a port; none for a control point.
    zy_tag_t found = NULL_TAG;
    for (zy_tag_t o : {stock, l[1], ports[0]}) {
        ASSERT_EQ(0, ZY_ROUTE_ask_object_stock(o, &found));
        EXPECT_EQ(stock, found);
    }
    EXPECT_EQ(ROUTE_ERR_no_stock, ZY_ROUTE_ask_object_stock(rcp(5, 5), &found));
    zy_tag_t bundle = 7;
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_bundle_stock(l[0], l[1], &bundle));
    EXPECT_EQ(stock, bundle);
    // Equality and interior.
    zy_tag_t other = lay({segment(rcp(0, 10), rcp(0, 90))}, d);
    EXPECT_TRUE(ZY_ROUTE_is_stock_equal(stock, other));
    ASSERT_EQ(0, ZY_ROUTE_set_stock_style(1, 1, &other));
    EXPECT_FALSE(ZY_ROUTE_is_stock_equal(stock, other));
    bool interior = true;
    ASSERT_EQ(0, ZY_ROUTE_is_stock_interior(stock, &interior));
    EXPECT_FALSE(interior);
    zy_tag_t a = rcp(0, -50), b = rcp(0, -100), c = rcp(50, -100), e = rcp(50, -150);
    zy_tag_t three = lay({segment(b, c), segment(a, b), segment(c, e)}, d);
    ASSERT_EQ(0, ZY_ROUTE_is_stock_interior(three, &interior));
    EXPECT_TRUE(interior) << "the first segment given lies between the other two";
}

TEST_F(RouteStock, UnitsOfAnEnglishPart) {
    zy_tag_t english = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("english.prt").c_str(), ZY_PART_ENGLISH, &english));
    Data d = tube();
    zy_tag_t stock = lay({segment(rcp(0, 0), rcp(5, 0))}, d);
    int units = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_units(stock, &units));
    EXPECT_EQ(2, units);
}

TEST_F(RouteStock, SegmentsJoinAndLeaveStock) {
    std::vector<zy_tag_t> l = sharp_l();
    zy_tag_t stock = lay({l[0]}, tube());
    EXPECT_NEAR(kTubeArea * 100, volume(stock), 1e-3);
    ASSERT_EQ(0, ZY_ROUTE_add_segment_to_stock(l[1], stock));
    EXPECT_NEAR(kTubeArea * 150, volume(stock), 1e-3);
    EXPECT_EQ(ROUTE_ERR_bad_value, ZY_ROUTE_remove_seg_from_stock(stock, 2, l.data()));
    ASSERT_EQ(0, ZY_ROUTE_remove_seg_from_stock(stock, 1, &l[0]));
    EXPECT_NEAR(kTubeArea * 50, volume(stock), 1e-3);
    // Two runs apart give two bodies.
    zy_tag_t apart = segment(rcp(0, 100), rcp(0, 130));
    ASSERT_EQ(0, ZY_ROUTE_add_segment_to_stock(apart, stock));
    int n = 0;
    zy_tag_t* bodies = nullptr;
    ASSERT_EQ(0, ROUTE_stock_ask_bodies(stock, &n, &bodies));
    ASSERT_EQ(2, n);
    EXPECT_NEAR(kTubeArea * 80, body_volume(bodies[0]) + body_volume(bodies[1]), 1e-3);
    ZY_free(bodies);
    // Removing a segment from stock, then the stock itself.
    ASSERT_EQ(0, ZY_ROUTE_remove_stock(1, &apart));
    ASSERT_EQ(0, ZY_ROUTE_remove_stock(1, &stock));
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(ROUTE_ERR_no_stock, ZY_ROUTE_ask_object_stock(l[1], &found));
    EXPECT_EQ(kDeletedTag, ZY_ROUTE_ask_stock_style(stock, &n));
}

TEST_F(RouteStock, BadArgumentsChangeNothing) {
    std::vector<zy_tag_t> l = sharp_l();
    Data d = tube();
    const int before = part_objects();
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_assign_stock(NULL_TAG, d.cross, d.anchor, 2, l.data()));
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_assign_stock(d.data, d.cross, d.anchor, 2, nullptr));
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_assign_stock_on_level(NULL_TAG, d.cross, d.anchor, 2, l.data(), "L"));
    zy_tag_t not_a_segment[2] = {l[0], d.anchor};
    EXPECT_EQ(kBadObject, ZY_ROUTE_assign_stock(d.data, d.cross, d.anchor, 2, not_a_segment));
    EXPECT_EQ(ROUTE_ERR_bad_value, ZY_ROUTE_assign_stock(d.data, d.cross, d.anchor, 0, l.data()));
    Data rod;
    ASSERT_EQ(0, ZY_ROUTE_load_stock_data("ROD", "10", 0, &rod.data, &rod.cross, &rod.anchor));
    EXPECT_EQ(ROUTE_ERR_bad_value, ZY_ROUTE_assign_stock(d.data, rod.cross, d.anchor, 2, l.data()));
    EXPECT_EQ(before + 3, part_objects());
    int style = 0;
    EXPECT_EQ(kBadObject, ZY_ROUTE_ask_stock_style(l[0], &style));
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_ask_stock_style(NULL_TAG, &style));
    zy_tag_t data = NULL_TAG;
    HOST_TEST_set_checking_level(1);
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_ask_stock_stock_data(d.anchor, &data));
    HOST_TEST_set_checking_level(0);
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_ask_stock_stock_data(NULL_TAG, &data));
}

TEST_F(RouteStock, StubsAndTheUninitialisedInterface) {
    EXPECT_EQ(0, ZY_ROUTE_fix_stale_stock());
    EXPECT_EQ(0, ZY_ROUTE_reuse_stock_part());
    EXPECT_EQ(0, ZY_ROUTE_convert_to_stock_as_components());
    EXPECT_EQ(0, ZY_ROUTE_set_stock_part_name());
}

// --- Bend reports ------------------------------------------------------------------------

struct Reports {
    ZY_ROUTE_bend_segment_info_t* info = nullptr;
    ZY_ROUTE_bend_report_xyz_t* xyz = nullptr;
    ZY_ROUTE_bend_report_ybc_t* ybc = nullptr;
    ZY_ROUTE_bend_report_mil98_t* mil = nullptr;
    explicit Reports(ZY_ROUTE_bend_segment_info_t* i) : info(i) {
        EXPECT_EQ(0, ZY_ROUTE_bend_report_generate_xyz_report(info, &xyz));
        EXPECT_EQ(0, ZY_ROUTE_bend_report_generate_ybc_report(info, &ybc));
        EXPECT_EQ(0, ZY_ROUTE_bend_report_generate_mil98_report(info, &mil));
    }
    ~Reports() {
        EXPECT_EQ(0, ZY_ROUTE_bend_report_free_xyz_report(xyz));
        EXPECT_EQ(0, ZY_ROUTE_bend_report_free_ybc_report(ybc));
        EXPECT_EQ(0, ZY_ROUTE_bend_report_free_mil98_report(mil));
        EXPECT_EQ(0, ZY_ROUTE_bend_report_free_segment_info(info));
    }
};

void expect_points(const std::vector<double>& want, const double* got) {
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got[i], 1e-9) << "value " << i;
}

TEST_F(RouteStock, BendReportsOfARoundedL) {
    zy_tag_t stock = lay(rounded_l(), tube());
    ZY_ROUTE_bend_segment_info_t* info = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_bend_report_get_segment_info(stock, &info));
    Reports r(info);
    int bends = 0;
    ASSERT_EQ(0, ZY_ROUTE_bend_report_ask_number_of_bends(info, &bends));
    ASSERT_EQ(1, bends);
    ASSERT_EQ(3, r.xyz->num_points);
    expect_points({0, 0, 0, 100, 0, 0, 100, 100, 0}, r.xyz->points);
    expect_points({0, 40, 0}, r.xyz->radii);
    expect_points({60, 60}, r.ybc->y);
    expect_points({0}, r.ybc->b);
    expect_points({90}, r.ybc->c);
    expect_points({60, 0, 0, 100, 40, 0}, r.mil->tangent_points);
    expect_points({40}, r.mil->radii);
    expect_points({20 * M_PI}, r.mil->arc_lengths);
    expect_points({0, 0, 0}, r.mil->start);
    expect_points({100, 100, 0}, r.mil->end);
}

TEST_F(RouteStock, BendReportsOfAZInTwoPlanesAndReversed) {
    zy_tag_t a = rcp(0, 0, 0), b = rcp(100, 0, 0), c = rcp(100, 100, 0), e = rcp(100, 100, 100);
    zy_tag_t middle = segment(b, c);
    zy_tag_t z = lay({segment(a, b), middle, segment(c, e)}, tube());
    ZY_ROUTE_bend_segment_info_t *info = nullptr, *back = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_bend_report_get_segment_info(z, &info));
    ASSERT_EQ(0, ZY_ROUTE_bend_report_reverse_direction(info, &back));
    {
        Reports r(info);
        ASSERT_EQ(2, r.ybc->num_bends);
        expect_points({100, 100, 100}, r.ybc->y);
        expect_points({0, 90}, r.ybc->b);
        expect_points({90, 90}, r.ybc->c);
        expect_points({0, 0, 0, 100, 0, 0, 100, 100, 0, 100, 100, 100}, r.xyz->points);
        expect_points({100, 0, 0, 100, 0, 0, 100, 100, 0, 100, 100, 0}, r.mil->tangent_points);
        expect_points({0, 0}, r.mil->arc_lengths);
    }
    {
        // The other way: the points in reverse order; a rotation about the
        // reversed leg between reversed planes keeps its sign.
        Reports r(back);
        expect_points({100, 100, 100, 100, 100, 0, 100, 0, 0, 0, 0, 0}, r.xyz->points);
        expect_points({0, 90}, r.ybc->b);
    }
    // From a segment of the stock; a segment without stock has none.
    ASSERT_EQ(0, ZY_ROUTE_bend_report_get_segment_info(middle, &info));
    EXPECT_EQ(z, info->object);
    EXPECT_EQ(2, info->num_bends);
    EXPECT_EQ(0, ZY_ROUTE_bend_report_free_segment_info(info));
    zy_tag_t bare = segment(rcp(5, 5), rcp(6, 6));
    EXPECT_EQ(ROUTE_ERR_no_stock, ZY_ROUTE_bend_report_get_segment_info(bare, &info));
    // Frees take NULL and refuse what is not a record.
    EXPECT_EQ(0, ZY_ROUTE_bend_report_free_segment_info(nullptr));
    EXPECT_EQ(0, ZY_ROUTE_bend_report_free_ybc_report(nullptr));
    ZY_ROUTE_bend_report_xyz_t on_stack = {};
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_bend_report_free_xyz_report(&on_stack));
    int n = 0;
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_bend_report_ask_number_of_bends(nullptr, &n));
}

// --- Wires, harnesses, routes ----------------------------------------------------------

TEST_F(RouteStock, HarnessOfTwoWiresOverThreeSegments) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), c = rcp(20, 0), e = rcp(30, 0);
    zy_tag_t s1 = segment(a, b), s2 = segment(b, c), s3 = segment(c, e);
    zy_tag_t stock = lay({s1, s2}, tube());
    zy_tag_t comp = rcp(50, 50);
    zy_tag_t harness = HOST_TEST_create_route_harness(part_, {comp});
    zy_tag_t empty = HOST_TEST_create_route_harness(part_, {});
    ASSERT_NE(NULL_TAG, harness);
    zy_tag_t w1 = HOST_TEST_create_route_wire(part_, {harness}, {s1, s2}, {stock});
    zy_tag_t w2 = HOST_TEST_create_route_wire(part_, {harness}, {s2, s3}, {});
    ASSERT_NE(NULL_TAG, w2);

    // What a list inquiry hands out, freed.
    auto list = [](auto ask) {
        int n = 0;
        zy_tag_t* tags = nullptr;
        EXPECT_EQ(0, ask(&n, &tags));
        std::vector<zy_tag_t> out(tags, tags + n);
        ZY_free(tags);
        return out;
    };
    int n = 0;
    zy_tag_t* t = nullptr;
    EXPECT_EQ((std::vector<zy_tag_t>{comp}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_harness_comps(harness, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{w1, w2}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_harness_wires(harness, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_harness_wires(empty, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{harness}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_wire_harness(w1, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{stock}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_wire_stock(w1, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{}), list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_wire_stock(w2, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{s2, s3}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_wire_segments(w2, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{w1, w2}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_segment_wires(s2, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{w1}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_stock_wires(stock, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{harness}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_stock_harness(stock, c, a); }));
    bool on = false;
    ASSERT_EQ(0, ZY_ROUTE_is_wire_on_segment(s3, w2, &on));
    EXPECT_TRUE(on);
    ASSERT_EQ(0, ZY_ROUTE_is_wire_on_segment(s3, w1, &on));
    EXPECT_FALSE(on);
    // A NULL_TAG wire, a wire that is no wire.
    n = 5;
    t = reinterpret_cast<zy_tag_t*>(&n);
    EXPECT_EQ(ROUTE_ERR_null_port, ZY_ROUTE_ask_wire_segments(NULL_TAG, &n, &t));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, t);
    EXPECT_EQ(kBadObject, ZY_ROUTE_ask_wire_harness(harness, &n, &t));
    EXPECT_EQ(kBadObject, ZY_ROUTE_ask_harness_wires(w1, &n, &t));
    EXPECT_EQ(ROUTE_ERR_null_port, ZY_ROUTE_ask_harness_comps(NULL_TAG, &n, &t));
    on = true;
    EXPECT_EQ(0, ZY_ROUTE_is_wire_on_segment(s1, NULL_TAG, &on));
    EXPECT_FALSE(on);

    // Routes; saved and opened again with the rest.
    zy_tag_t route = HOST_TEST_create_route_route(part_, a, e, {s1, s2, s3});
    zy_tag_t open_route = HOST_TEST_create_route_route(part_, NULL_TAG, NULL_TAG, {});
    zy_tag_t start = NULL_TAG, finish = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_route_start(route, &start));
    ASSERT_EQ(0, ZY_ROUTE_ask_route_end(route, &finish));
    EXPECT_EQ(a, start);
    EXPECT_EQ(e, finish);
    EXPECT_EQ((std::vector<zy_tag_t>{s1, s2, s3}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_route_objs(route, c, a); }));
    EXPECT_EQ((std::vector<zy_tag_t>{route}),
              list([&](int* c, zy_tag_t** a) { return ZY_ROUTE_ask_segment_routes(s2, c, a); }));
    start = 77;
    ASSERT_EQ(0, ZY_ROUTE_ask_route_start(open_route, &start));
    EXPECT_EQ(NULL_TAG, start);
    ASSERT_EQ(0, ZY_ROUTE_ask_route_objs(open_route, &n, &t));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, t) << "an array also for no segments";
    ZY_free(t);
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_ROUTE_ask_route_end(w1, &finish));
    EXPECT_EQ(NULL_TAG, finish);

    ASSERT_NE(NULL_TAG, reopen());
    int wires = 0, routes = 0;
    for (tag_t o : OM_ask_part_objects(part_)) {
        if (auto* w = OM_cast<TRX::ROUTE_wire>(TAG_ask_pointer_of_tag(o))) {
            ++wires;
            EXPECT_EQ(2u, w->segments.size());
            EXPECT_EQ(1u, w->harnesses.size());
        }
        if (auto* r = OM_cast<TRX::ROUTE_route>(TAG_ask_pointer_of_tag(o)); r && r->source) {
            ++routes;
            EXPECT_EQ(3u, r->segments.size());
            EXPECT_NE(NULL_TAG, r->target);
        }
    }
    EXPECT_EQ(2, wires);
    EXPECT_EQ(1, routes);
}

}  // namespace zyt_route_stock_test
