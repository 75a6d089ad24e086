// Routing ports: placement values through their three ways, the engaged
// position, rotation by a point, expressions that drive the extensions,
// multiports with terminal and virtual ports, connections within an
// assembly, and locks; through save, reopen, undo and the update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/sm/sm.h"
#include "route_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_route_ports_test {

constexpr int kNullPort = 1525004;
constexpr int kBadValue = 1525009;
constexpr int kNoObject = 1525026;
constexpr int kNoPartner = 1525190;
constexpr int kLocked = 1525191;
constexpr int kDeletedTag = 3525001;
constexpr int kBadObject = 3525002;

class RoutePorts : public RoutePartTest {
protected:
    // A straight segment from `from` to `to` and a port at its end (1 or 2).
    zy_tag_t port_on(std::vector<double> from, std::vector<double> to, int end) {
        zy_tag_t s = segment(rcp(from[0], from[1], from[2]), rcp(to[0], to[1], to[2]));
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_create_port_at_segend(s, end, false, &p));
        return p;
    }
    static void set_string(zy_tag_t object, const char* title, const char* value) {
        ZY_EPLIB_charx_t c;
        std::memset(&c, 0, sizeof c);
        c.type = ZY_EPLIB_CHARX_TYPE_STRING;
        std::strcpy(c.title, title);
        c.value.s_value = const_cast<char*>(value);
        ASSERT_EQ(0, ZY_ROUTE_set_characteristics(object, 1, &c));
    }
    static std::vector<double> vec(std::function<int(double*)> ask) {
        double v[3] = {NAN, NAN, NAN};
        EXPECT_EQ(0, ask(v));
        return {v[0], v[1], v[2]};
    }
    static zy_tag_t expression(const char* text) {
        zy_tag_t e = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_exp_tag(text, &e));
        return e;
    }
};

void expect_near3(const std::vector<double>& want, const std::vector<double>& got, double tol = 1e-12) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], tol) << "coordinate " << i;
}

// --- Placement ---------------------------------------------------------------------------------

struct PlaceValue {
    const char* name;
    int (*set)(zy_tag_t, double);
    int (*ask)(zy_tag_t, double*);
};
const PlaceValue kPlaceValues[] = {
    {"extension", ZY_ROUTE_set_port_extension, ZY_ROUTE_ask_port_extension},
    {"back extension", ZY_ROUTE_set_port_back_extension, ZY_ROUTE_ask_port_back_extension},
    {"engagement", ZY_ROUTE_set_port_engagement, ZY_ROUTE_ask_port_engagement},
    {"clock increment", ZY_ROUTE_set_port_clock_increment, ZY_ROUTE_ask_port_clock_increment},
};

TEST_F(RoutePorts, EachValueRoundTripsAndSurvivesReopenAndUndo) {
    zy_tag_t p = port_on({0, 0, 0}, {10, 0, 0}, 2);
    for (const PlaceValue& v : kPlaceValues) {
        ASSERT_EQ(0, v.set(p, 12.5)) << v.name;
        double got = 0;
        ASSERT_EQ(0, v.ask(p, &got)) << v.name;
        EXPECT_EQ(12.5, got) << v.name;
        EXPECT_EQ(kBadValue, v.set(p, NAN)) << v.name;
        EXPECT_EQ(kBadValue, v.set(p, INFINITY)) << v.name;
        ASSERT_EQ(0, v.ask(p, &got));
        EXPECT_EQ(12.5, got) << v.name << ": a refused value changes nothing";
    }
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> ports = objects_of_type(221);
    ASSERT_EQ(1u, ports.size());
    p = ports[0];
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "ports", &mark));
    for (const PlaceValue& v : kPlaceValues) {
        double got = 0;
        ASSERT_EQ(0, v.ask(p, &got));
        EXPECT_EQ(12.5, got) << v.name << " after the reopen";
        ASSERT_EQ(0, v.set(p, -1.0));
    }
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "ports"));
    for (const PlaceValue& v : kPlaceValues) {
        double got = 0;
        ASSERT_EQ(0, v.ask(p, &got));
        EXPECT_EQ(12.5, got) << v.name << " after the undo";
    }
    ZY_UNDO_delete_mark(mark, "ports");
}

TEST_F(RoutePorts, PositionVectorsAndTheEngagedPosition) {
    zy_tag_t p = port_on({0, 0, 0}, {10, 0, 0}, 2);
    expect_near3({10, 0, 0}, vec([&](double* v) { return ZY_ROUTE_ask_port_position(p, v); }));
    expect_near3({1, 0, 0}, vec([&](double* v) { return ZY_ROUTE_ask_port_align_vector(p, v); }));
    // Flags are written as one byte: the neighbouring bytes stay.
    unsigned char flags[3] = {0xAA, 0xAA, 0xAA};
    ASSERT_EQ(0, ZY_ROUTE_ask_port_align_flag(p, reinterpret_cast<bool*>(&flags[1])));
    EXPECT_EQ(1, flags[1]);
    EXPECT_EQ(0xAA, flags[0]);
    EXPECT_EQ(0xAA, flags[2]);
    bool rotate = true;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_rotate_flag(p, &rotate));
    EXPECT_FALSE(rotate);
    ASSERT_EQ(0, ZY_ROUTE_set_port_engagement(p, 3));
    expect_near3({7, 0, 0}, vec([&](double* v) { return ZY_ROUTE_ask_port_engaged_pos(p, v); }));
    // The rotation by a point: the point first; its projection onto the
    // plane normal to the alignment, as a unit direction.
    const double point[3] = {25, 3, 4};
    ASSERT_EQ(0, ZY_ROUTE_set_port_rot_by_point(point, p));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_rotate_flag(p, &rotate));
    EXPECT_TRUE(rotate);
    expect_near3({0, 0.6, 0.8}, vec([&](double* v) { return ZY_ROUTE_ask_port_rotate_vector(p, v); }));
    const double on_axis[3] = {40, 0, 0};
    EXPECT_EQ(kBadValue, ZY_ROUTE_set_port_rot_by_point(on_axis, p));
    expect_near3({0, 0.6, 0.8}, vec([&](double* v) { return ZY_ROUTE_ask_port_rotate_vector(p, v); }));
    // The engagement object: any object of the port's part.
    zy_tag_t other = rcp(1, 2, 3), got = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_set_port_engagement_obj(p, other));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_engage_obj(p, &got));
    EXPECT_EQ(other, got);
    ASSERT_EQ(0, ZY_OBJ_delete_object(other));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_engage_obj(p, &got));
    EXPECT_EQ(NULL_TAG, got) << "a deleted engagement object reads as none";
}

TEST_F(RoutePorts, CutBackLengthIsTheEngagementLessTheExtension) {
    zy_tag_t p = port_on({0, 0, 0}, {10, 0, 0}, 2);
    const struct {
        double engagement, extension, cut_back;
    } cases[] = {{5, 2, 3}, {5, 7, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(0, ZY_ROUTE_set_port_engagement(p, c.engagement));
        ASSERT_EQ(0, ZY_ROUTE_set_port_extension(p, c.extension));
        double got = NAN;
        ASSERT_EQ(0, ZY_ROUTE_ask_port_cut_back_length(p, &got));
        EXPECT_EQ(c.cut_back, got) << c.engagement << " less " << c.extension;
    }
    double untouched = 42;
    EXPECT_EQ(0, ZY_ROUTE_ask_port_cut_back_length(NULL_TAG, &untouched)) << "0 in every case";
    EXPECT_EQ(42, untouched);
}

TEST_F(RoutePorts, ExpressionsDriveTheExtensionsThroughTheUpdate) {
    zy_tag_t p = port_on({0, 0, 0}, {10, 0, 0}, 2);
    zy_tag_t ext = expression("ext=4"), back = expression("back=ext*2");
    ASSERT_EQ(0, ZY_ROUTE_set_port_extension_obj(p, ext));
    ASSERT_EQ(0, ZY_ROUTE_set_port_back_extension_obj(p, back));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension_obj(p, &got));
    EXPECT_EQ(ext, got);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_back_extension_obj(p, &got));
    EXPECT_EQ(back, got);
    double e = 0, b = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension(p, &e));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_back_extension(p, &b));
    EXPECT_EQ(4, e) << "the value follows at once";
    EXPECT_EQ(8, b);

    ASSERT_EQ(0, ZY_MODL_edit_exp("ext=9"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension(p, &e));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_back_extension(p, &b));
    EXPECT_EQ(9, e);
    EXPECT_EQ(18, b);

    // The link survives the reopen and still drives.
    ASSERT_NE(NULL_TAG, reopen());
    p = objects_of_type(221)[0];
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension_obj(p, &got));
    ASSERT_NE(NULL_TAG, got);
    ASSERT_EQ(0, ZY_MODL_edit_exp("ext=1.5"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension(p, &e));
    EXPECT_EQ(1.5, e);

    // An expression that is gone leaves its value and reads as none.
    ASSERT_EQ(0, ZY_ROUTE_ask_port_back_extension_obj(p, &got));
    ASSERT_EQ(0, ZY_MODL_delete_exp_tag(got));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_ROUTE_ask_port_back_extension_obj(p, &got));
    EXPECT_EQ(NULL_TAG, got);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_back_extension(p, &b));
    EXPECT_EQ(3, b);

    // A value set directly stops the driving.
    ASSERT_EQ(0, ZY_ROUTE_set_port_extension(p, 12.5));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension_obj(p, &got));
    EXPECT_EQ(NULL_TAG, got);
    ASSERT_EQ(0, ZY_MODL_edit_exp("ext=2"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension(p, &e));
    EXPECT_EQ(12.5, e);
    // Something that is no expression, or no object, is refused.
    zy_tag_t not_exp = rcp(0, 0, 0);
    EXPECT_NE(0, ZY_ROUTE_set_port_extension_obj(p, not_exp));
    EXPECT_NE(0, ZY_ROUTE_set_port_back_extension_obj(p, not_exp));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_extension_obj(p, &got));
    EXPECT_EQ(NULL_TAG, got);
}

TEST_F(RoutePorts, NullDeadAndForeignTagsAreRefused) {
    zy_tag_t p = port_on({0, 0, 0}, {10, 0, 0}, 2);
    zy_tag_t seg = segment(rcp(0, 5, 0), rcp(1, 5, 0));
    zy_tag_t dead = port_on({0, 9, 0}, {1, 9, 0}, 1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    const struct {
        zy_tag_t tag;
        int member, read;  // member-call setters; interface-object readers
    } cases[] = {{NULL_TAG, kNoObject, kNoObject}, {dead, kDeletedTag, kDeletedTag}, {seg, kBadObject, kNoObject}};
    for (const auto& c : cases) {
        double d = 77;
        bool flag = true;
        double v[3] = {5, 5, 5};
        EXPECT_EQ(c.member, ZY_ROUTE_set_port_extension(c.tag, 1)) << c.tag;
        EXPECT_EQ(c.member, ZY_ROUTE_set_port_back_extension(c.tag, 1)) << c.tag;
        EXPECT_EQ(c.member, ZY_ROUTE_set_port_engagement(c.tag, 1)) << c.tag;
        EXPECT_EQ(c.member, ZY_ROUTE_set_port_back_extension_obj(c.tag, NULL_TAG)) << c.tag;
        EXPECT_EQ(c.read, ZY_ROUTE_ask_port_engagement(c.tag, &d)) << c.tag;
        EXPECT_EQ(c.read, ZY_ROUTE_ask_port_clock_increment(c.tag, &d)) << c.tag;
        EXPECT_EQ(c.read, ZY_ROUTE_ask_port_align_flag(c.tag, &flag)) << c.tag;
        EXPECT_EQ(c.read, ZY_ROUTE_ask_port_rotate_vector(c.tag, v)) << c.tag;
        EXPECT_EQ(77, d) << "nothing is written before the host answers";
        EXPECT_TRUE(flag);
        EXPECT_EQ(5, v[0]);
    }
    EXPECT_EQ(kNoObject, ZY_ROUTE_set_port_clock_increment(NULL_TAG, 30));
    EXPECT_EQ(1105005, ZY_ROUTE_ask_port_extension(NULL_TAG, nullptr)) << "a NULL out-pointer is refused first";
    double e = 5;
    EXPECT_EQ(kNullPort, ZY_ROUTE_ask_port_extension(NULL_TAG, &e));
    EXPECT_EQ(0.0, e) << "the value is cleared first";
    zy_tag_t t = 5;
    EXPECT_EQ(kNullPort, ZY_ROUTE_ask_port_back_extension_obj(NULL_TAG, &t));
    EXPECT_EQ(NULL_TAG, t);
    // An expression or engagement object of another part.
    zy_tag_t other = NULL_TAG, other_exp = NULL_TAG, mine = part_;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    other_exp = expression("far=3");
    zy_tag_t far_rcp = rcp(0, 0, 0);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(mine));
    EXPECT_EQ(kBadValue, ZY_ROUTE_set_port_extension_obj(p, other_exp));
    EXPECT_EQ(kBadValue, ZY_ROUTE_set_port_engagement_obj(p, far_rcp));
}

// --- Multiports ----------------------------------------------------------------------------------

TEST_F(RoutePorts, MultiportsOwnTerminalAndVirtualPorts) {
    const double along_x[3] = {1, 0, 0}, up[3] = {0, 0, 1};
    zy_tag_t at = rcp(5, 5, 0), mp = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_multiport_from_position(at, along_x, true, up, true, "CONNECTOR-1", &mp));
    zy_tag_t a = port_on({0, 0, 0}, {1, 0, 0}, 2), b = port_on({0, 1, 0}, {1, 1, 0}, 2);
    set_string(a, "TERMINAL_NAME", "PIN1");
    set_string(b, "TERMINAL_NAME", "PIN2");
    set_string(b, "UNIQUE_ID", "B-7");
    EXPECT_TRUE(ZY_ROUTE_is_port_multi(mp));
    EXPECT_FALSE(ZY_ROUTE_is_port_multi(a));
    expect_near3({5, 5, 0}, vec([&](double* v) { return ZY_ROUTE_ask_port_position(mp, v); }));

    const zy_tag_t both[2] = {a, b};
    ASSERT_EQ(0, ZY_ROUTE_add_terminal_ports(mp, 2, both));
    const char* names[2] = {"SPARE1", "SPARE2"};
    ASSERT_EQ(0, ZY_ROUTE_add_virtual_ports(mp, 2, names));
    for (zy_tag_t t : both) {
        zy_tag_t owner = NULL_TAG;
        EXPECT_TRUE(ZY_ROUTE_is_port_terminal(t));
        ASSERT_EQ(0, ZY_ROUTE_ask_terminal_multiport(t, &owner));
        EXPECT_EQ(mp, owner);
        ASSERT_EQ(0, ZY_ROUTE_ask_port_multiport(t, &owner));
        EXPECT_EQ(mp, owner);
    }
    int n = 0, k = 0;
    char** strings = nullptr;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_multiport_strings(mp, &n, &strings));
    ASSERT_EQ(4, n);
    std::vector<std::string> got(strings, strings + n);
    EXPECT_EQ((std::vector<std::string>{"PIN1", "PIN2", "SPARE1", "SPARE2"}), got);
    ZY_free_string_array(n, strings);
    ASSERT_EQ(0, ZY_ROUTE_ask_multiport_tags(mp, &n, &tags));
    ASSERT_EQ(4, n);
    EXPECT_EQ((std::vector<zy_tag_t>{a, b, NULL_TAG, NULL_TAG}), std::vector<zy_tag_t>(tags, tags + n));
    ZY_free(tags);
    ASSERT_EQ(0, ZY_ROUTE_ask_multiport_terminals(mp, &n, &tags, &k, &strings));
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), std::vector<zy_tag_t>(tags, tags + n));
    ASSERT_EQ(2, k);
    EXPECT_STREQ("SPARE2", strings[1]);
    ZY_free(tags);
    ZY_free_string_array(k, strings);

    zy_tag_t found = 99;
    EXPECT_TRUE(ZY_ROUTE_find_terminal_port(mp, "PIN2", &found));
    EXPECT_EQ(b, found);
    found = 99;
    EXPECT_FALSE(ZY_ROUTE_find_terminal_port(mp, "NOPE", &found));
    EXPECT_EQ(99u, found) << "left as it was";
    char* s = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_multiport_termname(b, &s));
    EXPECT_STREQ("PIN2", s);
    ZY_free(s);
    ASSERT_EQ(0, ZY_ROUTE_ask_terminal_port_uid(b, &s));
    EXPECT_STREQ("B-7", s);
    ZY_free(s);
    EXPECT_EQ(kBadValue, ZY_ROUTE_ask_terminal_port_uid(mp, &s)) << "a multiport is no terminal";

    // Refused changes leave the members as they were.
    zy_tag_t c = port_on({0, 2, 0}, {1, 2, 0}, 2), mp2 = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_multiport_from_position(at, along_x, true, up, false, "", &mp2));
    const zy_tag_t c_and_a[2] = {c, a}, c_twice[2] = {c, c}, itself[1] = {mp2}, c_only[1] = {c};
    const char* taken[1] = {"PIN1"};
    const char* empty[1] = {""};
    EXPECT_EQ(kBadValue, ZY_ROUTE_add_terminal_ports(mp2, 2, c_and_a)) << "a is a terminal of mp";
    EXPECT_EQ(kBadValue, ZY_ROUTE_add_terminal_ports(mp2, 2, c_twice));
    EXPECT_EQ(kBadValue, ZY_ROUTE_add_terminal_ports(mp, 1, itself));
    EXPECT_EQ(kBadValue, ZY_ROUTE_add_terminal_ports(mp2, -1, c_only));
    EXPECT_EQ(kBadValue, ZY_ROUTE_add_terminal_ports(c, 1, c_only)) << "c is no multiport";
    EXPECT_EQ(kBadValue, ZY_ROUTE_remove_terminal_ports(mp, 1, c_only));
    EXPECT_EQ(kBadValue, ZY_ROUTE_add_virtual_ports(mp, 1, taken));
    EXPECT_EQ(kBadValue, ZY_ROUTE_add_virtual_ports(mp, 1, empty));
    EXPECT_EQ(kBadValue, ZY_ROUTE_remove_virtual_ports(mp, 1, taken));
    EXPECT_FALSE(ZY_ROUTE_is_port_terminal(c));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_terminal_ports(mp2, &n, &tags));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, tags);

    // The members survive the reopen; removal undoes the addition.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> ports = objects_of_type(221);
    mp = ports[0];
    a = ports[1];
    b = ports[2];
    ASSERT_TRUE(ZY_ROUTE_is_port_multi(mp));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_terminal_ports(mp, &n, &tags));
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), std::vector<zy_tag_t>(tags, tags + n));
    ZY_free(tags);
    const zy_tag_t again[2] = {a, b};
    ASSERT_EQ(0, ZY_ROUTE_remove_terminal_ports(mp, 2, again));
    ASSERT_EQ(0, ZY_ROUTE_remove_virtual_ports(mp, 2, names));
    zy_tag_t owner = 5;
    ASSERT_EQ(0, ZY_ROUTE_ask_terminal_multiport(a, &owner));
    EXPECT_EQ(NULL_TAG, owner);
    EXPECT_FALSE(ZY_ROUTE_is_port_terminal(b));
    ASSERT_EQ(0, ZY_ROUTE_ask_multiport_strings(mp, &n, &strings));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, strings);
}

TEST_F(RoutePorts, ControlPointAtATerminalPort) {
    const double x[3] = {1, 0, 0};
    zy_tag_t mp = NULL_TAG, a = port_on({0, 0, 0}, {1, 0, 0}, 2);
    ASSERT_EQ(0, ZY_ROUTE_create_multiport_from_position(rcp(0, 0, 0), x, true, x, false, "M", &mp));
    ASSERT_EQ(0, ZY_ROUTE_add_terminal_ports(mp, 1, &a));
    zy_tag_t r = 5;
    unsigned char found[3] = {0xAA, 0xAA, 0xAA};
    ASSERT_EQ(0, ZY_ROUTE_ask_rcp_at_term_port(a, &r, reinterpret_cast<bool*>(&found[1])));
    EXPECT_EQ(0, found[1]);
    EXPECT_EQ(0xAA, found[2]) << "one byte written";
    EXPECT_EQ(NULL_TAG, r);
    zy_tag_t made = NULL_TAG;
    bool assoc = false;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_at_port(a, &made, true, &assoc));
    ASSERT_EQ(0, ZY_ROUTE_ask_rcp_at_term_port(a, &r, reinterpret_cast<bool*>(&found[1])));
    EXPECT_EQ(1, found[1]);
    EXPECT_EQ(made, r);
    // A bad position object or a zero vector makes nothing.
    const double zero[3] = {0, 0, 0};
    const size_t before = objects_of_type(221).size();
    EXPECT_EQ(kBadValue, ZY_ROUTE_create_multiport_from_position(rcp(1, 1, 1), zero, true, x, false, "Z", &mp));
    EXPECT_EQ(kBadObject, ZY_ROUTE_create_multiport_from_position(part_, x, true, x, false, "Z", &mp));
    EXPECT_EQ(before, objects_of_type(221).size());
}

// --- Connections and locks --------------------------------------------------------------------------

TEST_F(RoutePorts, ConnectingFacingPortsAndTakingThemApart) {
    zy_tag_t a = port_on({0, 0, 0}, {10, 0, 0}, 2);   // at (10,0,0) facing +x
    zy_tag_t b = port_on({10, 0, 0}, {20, 0, 0}, 1);  // at (10,0,0) facing -x
    EXPECT_TRUE(ZY_ROUTE_are_ports_connectable(a, b));
    zy_tag_t conn = NULL_TAG, asked = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_connect_port(a, &conn));
    ASSERT_NE(NULL_TAG, conn);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connection(a, &asked));
    EXPECT_EQ(conn, asked);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connection(b, &asked));
    EXPECT_EQ(conn, asked);
    zy_tag_t ports[3] = {0, 0, 777};
    ASSERT_EQ(0, ZY_ROUTE_ask_connection_ports(conn, ports));
    EXPECT_EQ(a, ports[0]);
    EXPECT_EQ(b, ports[1]);
    EXPECT_EQ(777u, ports[2]) << "exactly two written";
    zy_tag_t other = NULL_TAG;
    bool connected = false;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connected_port(b, &other, &connected));
    EXPECT_TRUE(connected);
    EXPECT_EQ(a, other);
    EXPECT_TRUE(ZY_ROUTE_ask_port_conn_port(a, &other));
    EXPECT_EQ(b, other);
    EXPECT_TRUE(ZY_ROUTE_are_ports_connectable(b, a)) << "connected counts";
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_connect_port(b, &again));
    EXPECT_EQ(conn, again) << "a connected port gives its connection";

    // Save, reopen: the connection and its ports come back.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> all = objects_of_type(221);
    a = all[0];
    b = all[1];
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connection(a, &conn));
    ASSERT_NE(NULL_TAG, conn);
    ASSERT_EQ(0, ZY_ROUTE_ask_connection_ports(conn, ports));
    EXPECT_EQ(b, ports[1]);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "conn", &mark));
    ASSERT_EQ(0, ZY_ROUTE_disconnect_port(b));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connected_port(a, &other, &connected));
    EXPECT_FALSE(connected);
    EXPECT_EQ(0, ZY_ROUTE_disconnect_port(b)) << "0 when nothing was connected";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "conn"));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connection(a, &asked));
    EXPECT_EQ(conn, asked) << "undo brings the connection back";
    ZY_UNDO_delete_mark(mark, "conn");

    // A connection whose port is gone no longer counts: the port left
    // behind connects anew, and the old connection makes way.
    ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connected_port(a, &other, &connected));
    EXPECT_FALSE(connected);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connection(a, &asked));
    EXPECT_EQ(NULL_TAG, asked);
    zy_tag_t c = port_on({10, 0, 0}, {10, 10, 0}, 1);  // at (10,0,0) facing -y
    zy_tag_t fresh = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_connect_port(a, &fresh));
    EXPECT_NE(conn, fresh);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connected_port(a, &other, &connected));
    EXPECT_EQ(c, other);
    zy_tag_t ignored[2];
    EXPECT_EQ(kDeletedTag, ZY_ROUTE_ask_connection_ports(conn, ignored));
}

TEST_F(RoutePorts, NoPartnerNoConnection) {
    zy_tag_t a = port_on({0, 0, 0}, {10, 0, 0}, 2);
    zy_tag_t same_way = port_on({5, 0, 0}, {10, 0, 0}, 2);    // at a, facing the same way
    zy_tag_t near_miss = port_on({10.01, 0, 0}, {20, 0, 0}, 1);  // facing, 0.01 away
    EXPECT_FALSE(ZY_ROUTE_are_ports_connectable(a, same_way)) << "alignment checked";
    EXPECT_FALSE(ZY_ROUTE_are_ports_connectable(a, near_miss));
    // Different characteristics make the facing port incompatible.
    zy_tag_t b = port_on({10, 0, 0}, {20, 0, 0}, 1);
    set_string(a, "SIZE", "DN20");
    set_string(b, "SIZE", "DN25");
    set_string(same_way, "SIZE", "DN25");
    EXPECT_FALSE(ZY_ROUTE_are_ports_connectable(a, b));
    zy_tag_t conn = 5;
    EXPECT_EQ(kNoPartner, ZY_ROUTE_connect_port(a, &conn));
    EXPECT_EQ(5u, conn) << "written only on success";
    EXPECT_EQ(kNullPort, ZY_ROUTE_connect_port(NULL_TAG, &conn));
    EXPECT_EQ(kNullPort, ZY_ROUTE_ask_port_connection(NULL_TAG, &conn));
    zy_tag_t ports[2] = {9, 9};
    EXPECT_EQ(kNullPort, ZY_ROUTE_ask_connection_ports(NULL_TAG, ports));
    EXPECT_EQ(9u, ports[0]);
    EXPECT_EQ(kBadObject, ZY_ROUTE_ask_connection_ports(a, ports)) << "a port is no connection";
    // A deleted second port is judged first: false.
    set_string(b, "SIZE", "DN20");
    ASSERT_TRUE(ZY_ROUTE_are_ports_connectable(a, b));
    ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    EXPECT_FALSE(ZY_ROUTE_are_ports_connectable(a, b));
    EXPECT_NE(0, ZY_ROUTE_connect_port(b, &conn));
    bool connected = true;
    zy_tag_t other = 5;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connected_port(a, &other, &connected));
    EXPECT_FALSE(connected);
}

TEST_F(RoutePorts, ConnectingToAPortOfAComponent) {
    // elbow.prt: a port at (0,0,0) facing -x; placed in the route part at
    // (10,0,0), where the route's end port faces +x.
    zy_tag_t elbow = NULL_TAG, inst = NULL_TAG, route_part = part_;
    ASSERT_EQ(0, ZY_PART_new(path("elbow.prt").c_str(), ZY_PART_METRIC, &elbow));
    port_on({5, 0, 0}, {0, 0, 0}, 2);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(route_part));
    zy_tag_t a = port_on({0, 0, 0}, {10, 0, 0}, 2);
    const double origin[3] = {10, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(route_part, path("elbow.prt").c_str(), "", "ELBOW", origin, csys, 1,
                                               &inst, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t part_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(route_part), inst);
    int n = 0;
    zy_tag_t* occ_ports = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_part_occ_ports(part_occ, &n, &occ_ports));
    ASSERT_EQ(1, n);
    zy_tag_t elbow_port = occ_ports[0];
    ZY_free(occ_ports);
    expect_near3({-1, 0, 0}, vec([&](double* v) { return ZY_ROUTE_ask_port_align_vector(elbow_port, v); }));
    EXPECT_TRUE(ZY_ROUTE_are_ports_connectable(a, elbow_port));
    zy_tag_t conn = NULL_TAG, other = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_connect_port(a, &conn));
    bool connected = false;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connected_port(a, &other, &connected));
    EXPECT_TRUE(connected);
    EXPECT_EQ(elbow_port, other);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_connected_port(elbow_port, &other, &connected));
    EXPECT_EQ(a, other);
}

TEST_F(RoutePorts, LocksHoldConnectionsAndRotation) {
    zy_tag_t a = port_on({0, 0, 0}, {10, 0, 0}, 2), b = port_on({10, 0, 0}, {20, 0, 0}, 1);
    bool flags[3] = {true, true, true};
    ASSERT_EQ(0, ZY_ROUTE_ask_port_lock_info(a, &flags[0], &flags[1], &flags[2]));
    EXPECT_FALSE(flags[0] || flags[1] || flags[2]);
    ASSERT_EQ(0, ZY_ROUTE_create_port_lock(a, true));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_lock_info(a, &flags[0], &flags[1], &flags[2]));
    EXPECT_TRUE(flags[0]);
    EXPECT_TRUE(flags[1]);
    EXPECT_FALSE(flags[2]);
    const double point[3] = {10, 1, 0};
    zy_tag_t conn = NULL_TAG;
    EXPECT_EQ(kLocked, ZY_ROUTE_set_port_clock_increment(a, 45));
    EXPECT_EQ(kLocked, ZY_ROUTE_set_port_rot_by_point(point, a));
    EXPECT_EQ(kLocked, ZY_ROUTE_connect_port(a, &conn));
    EXPECT_EQ(0, ZY_ROUTE_set_port_extension(a, 3)) << "other values stay free";
    ASSERT_EQ(0, ZY_ROUTE_set_port_lock_rotation_flag(a, false));
    EXPECT_EQ(0, ZY_ROUTE_set_port_clock_increment(a, 45));
    ASSERT_EQ(0, ZY_ROUTE_delete_port_lock(a));
    ASSERT_EQ(0, ZY_ROUTE_connect_port(a, &conn));
    // A lock on a connected port holds the connection, from either side.
    ASSERT_EQ(0, ZY_ROUTE_create_port_lock(b, false));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_lock_info(b, &flags[0], &flags[1], &flags[2]));
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_EQ(kLocked, ZY_ROUTE_disconnect_port(a));
    EXPECT_EQ(kLocked, ZY_ROUTE_disconnect_port(b));
    zy_tag_t other = NULL_TAG;
    EXPECT_TRUE(ZY_ROUTE_ask_port_conn_port(a, &other));
    // The lock is stored with the port.
    ASSERT_NE(NULL_TAG, reopen());
    b = objects_of_type(221)[1];
    ASSERT_EQ(0, ZY_ROUTE_ask_port_lock_info(b, &flags[0], &flags[1], &flags[2]));
    EXPECT_TRUE(flags[0]);
    // Locks on what is no port, or no lock to remove.
    zy_tag_t seg = segment(rcp(0, 5, 0), rcp(1, 5, 0));
    const struct {
        zy_tag_t tag;
        int code;
    } refused[] = {{NULL_TAG, kNullPort}, {seg, kBadObject}, {part_, kBadObject}};
    for (const auto& r : refused) {
        EXPECT_EQ(r.code, ZY_ROUTE_create_port_lock(r.tag, true)) << r.tag;
        EXPECT_EQ(r.code, ZY_ROUTE_delete_port_lock(r.tag)) << r.tag;
        EXPECT_EQ(r.code, ZY_ROUTE_set_port_lock_rotation_flag(r.tag, true)) << r.tag;
        EXPECT_EQ(r.code, ZY_ROUTE_ask_port_lock_info(r.tag, &flags[0], &flags[1], &flags[2])) << r.tag;
    }
    a = objects_of_type(221)[0];
    EXPECT_EQ(kBadValue, ZY_ROUTE_delete_port_lock(a)) << "a has no lock";
    EXPECT_EQ(kBadValue, ZY_ROUTE_set_port_lock_rotation_flag(a, true));
}

}  // namespace zyt_route_ports_test
