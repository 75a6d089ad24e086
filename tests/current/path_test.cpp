// Tool paths written by a user-defined operation: every export's event, its
// range checks and texts, failures of the host at each step, undo, and the
// path kept in the part file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "path_support.h"

namespace zyt_path_test {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

ZY_PATH_tool_change_t tool() {
    ZY_PATH_tool_change_t t{};
    t.diameter = 10.0;
    t.length = 75.0;
    t.corner_radius = 0.5;
    t.adjust_offset = 1.25;
    t.cutcom_offset = 2.5;
    t.tool_number = 3;
    t.adjust_register = -9;
    t.tool_type = 6;
    t.manual = 1;
    t.cutcom_given = 1;
    t.station = 7;
    t.preselect = 1;
    return t;
}
ZY_PATH_spindle_on_t spindle() {
    ZY_PATH_spindle_on_t s{};
    s.speed = 1200.0;
    s.max_speed = 3000.0;
    std::strcpy(s.range, "HIGH");
    s.direction = 2;
    s.speed_mode = 1;
    s.speed_given = 1;
    s.range_given = 1;
    return s;
}
ZY_PATH_rotate_t rotate() {
    ZY_PATH_rotate_t r{};
    r.angle = 90.0;
    r.axis = 4;
    r.direction = 3;
    r.mode = 2;
    r.angle_given = 1;
    return r;
}
ZY_PATH_flush_t flush() {
    ZY_PATH_flush_t f{};
    f.state = 1;
    f.mode = 3;
    f.flow = 4;
    f.port = 2;  // not a boolean: passed on
    f.lower = 1;
    return f;
}
ZY_PATH_cutcom_t cutcom() {
    ZY_PATH_cutcom_t c{};
    c.mode = 3;
    c.side = 2;
    c.plane = 1;
    c.register_mode = 2;
    c.register_number = 12;
    c.register_given = 1;
    return c;
}
ZY_PATH_linear_motion_t line() {
    ZY_PATH_linear_motion_t m{};
    m.position[0] = 40.0;
    m.position[1] = 30.0;
    m.position[2] = -2.0;
    m.tool_axis[2] = 1.0;
    m.feed_rate = 250.0;
    m.feed_unit = -1;
    m.motion_type = -7;
    return m;
}
template <class M>
M arc_of() {
    M m{};
    for (int i = 0; i < 3; ++i) m.start_position[i] = m.start_tool_axis[i] = kNaN;  // never read
    m.position[0] = 5.0;
    m.tool_axis[2] = 1.0;
    m.arc_center[0] = 2.5;
    m.arc_axis[2] = 1.0;
    m.arc_radius = 2.5;
    m.arc_tolerance = 0.01;
    m.feed_rate = 100.0;
    m.feed_unit = 1;
    m.motion_type = 2;
    m.arc_direction = 1;
    m.arc_shape = 3;
    return m;
}
ZY_PATH_contact_t contact() {
    ZY_PATH_contact_t c{};
    for (int i = 0; i < 3; ++i) {
        c.contact_point[i] = 1.0 + i;
        c.contact_normal[i] = 4.0 + i;
        c.contact_tangent[i] = 7.0 + i;
        c.contact_center[i] = 10.0 + i;
    }
    c.contact_radius = 3.5;
    c.contact_type = 2;
    return c;
}

struct Field {
    const char* role;
    double value;
    size_t element;
};
struct Text {
    const char* role;
    const char* value;
};
struct EventCase {
    const char* label;
    int (*call)(ZY_PATH_id_t);
    int kind;
    bool initialised;
    size_t block;  // at this level
    std::vector<Field> fields;
    std::vector<Text> texts;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

// What a straight move, an arc and a helix share, and the flag word.
const std::vector<Field> kArcFields = {
    {"position", 5.0, 0},   {"tool_axis", 1.0, 2},      {"arc_center", 2.5, 0},  {"arc_axis", 1.0, 2},
    {"arc_radius", 2.5, 0}, {"arc_tolerance", 0.01, 0}, {"feed_rate", 100.0, 0}, {"feed_unit", 1, 0},
    {"motion_type", 2, 0},  {"arc_direction", 1, 0},    {"arc_shape", 3, 0},     {"reserved_1", 0, 0},
    {"reserved_2", 0, 0},   {"reserved_3", 0, 0}};
std::vector<Field> with(std::vector<Field> a, const std::vector<Field>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const EventCase kEvents[] = {
    {"linear motion", [](ZY_PATH_id_t p) { auto m = line(); return ZY_PATH_create_linear_motion(p, &m); }, 100, false,
     464,
     {{"position", 40.0, 0}, {"position", 30.0, 1}, {"position", -2.0, 2}, {"tool_axis", 1.0, 2},
      {"arc_center", 0, 0}, {"arc_axis", 0, 2}, {"arc_radius", 0, 0}, {"arc_tolerance", 0, 0},
      {"feed_rate", 250.0, 0}, {"feed_unit", -1, 0}, {"motion_type", -7, 0}, {"arc_direction", 0, 0},
      {"arc_shape", 0, 0}, {"flags", CEVENT_MOTION_user, 0}, {"helix_pitch", 0, 0}, {"contact_type", 0, 0}},
     {}},
    {"circular motion",
     [](ZY_PATH_id_t p) {
         auto m = arc_of<ZY_PATH_circular_motion_t>();
         return ZY_PATH_create_circular_motion(p, &m);
     },
     100, false, 464, with(kArcFields, {{"flags", CEVENT_MOTION_user, 0}, {"helix_pitch", 0, 0}}), {}},
    {"helical motion",
     [](ZY_PATH_id_t p) {
         auto m = arc_of<ZY_PATH_helical_motion_t>();
         m.helix_pitch = 4.0;
         return ZY_PATH_create_helical_motion(p, &m);
     },
     100, false, 464, with(kArcFields, {{"flags", CEVENT_MOTION_user, 0}, {"helix_pitch", 4.0, 0}}), {}},
    {"contact linear motion",
     [](ZY_PATH_id_t p) {
         auto m = line();
         auto c = contact();
         return ZY_PATH_create_contact_linear_motion(p, &m, &c);
     },
     100, false, 464,
     {{"position", 40.0, 0}, {"flags", CEVENT_MOTION_user | CEVENT_MOTION_contact, 0}, {"contact_point", 1.0, 0},
      {"contact_point", 3.0, 2}, {"contact_normal", 6.0, 2}, {"contact_tangent", 0, 0}, {"contact_tangent", 0, 2},
      {"contact_center", 0, 1}, {"contact_radius", 0, 0}, {"contact_type", 2, 0}},
     {}},
    {"contact linear motion, default type",
     [](ZY_PATH_id_t p) {
         auto m = line();
         auto c = contact();
         c.contact_type = 4;
         return ZY_PATH_create_contact_linear_motion(p, &m, &c);
     },
     100, false, 464, {{"contact_type", 4, 0}}, {}},
    {"contact circular motion",
     [](ZY_PATH_id_t p) {
         auto m = arc_of<ZY_PATH_circular_motion_t>();
         auto c = contact();
         return ZY_PATH_create_contact_circular_motion(p, &m, &c);
     },
     100, false, 464,
     with(kArcFields, {{"flags", CEVENT_MOTION_user | CEVENT_MOTION_contact, 0},
                       {"contact_point", 2.0, 1},
                       {"contact_normal", 4.0, 0},
                       {"contact_tangent", 9.0, 2},
                       {"contact_center", 11.0, 1},
                       {"contact_radius", 3.5, 0},
                       {"contact_type", 2, 0}}),
     {}},
    {"end of path", [](ZY_PATH_id_t p) { return ZY_PATH_end_tool_path(p); }, 101, false, 0, {}, {}},
    {"tool change",
     [](ZY_PATH_id_t p) {
         auto t = tool();
         return ZY_PATH_create_tool_change(p, &t, "T3");
     },
     205, true, 176,
     {{"diameter", 10.0, 0}, {"length", 75.0, 0}, {"corner_radius", 0.5, 0}, {"adjust_offset", 1.25, 0},
      {"cutcom_offset", 2.5, 0}, {"tool_number", 3, 0}, {"adjust_register", -9, 0}, {"tool_type", 6, 0},
      {"manual", 1, 0}, {"adjust_given", 0, 0}, {"cutcom_given", 1, 0}, {"station", 7, 0}, {"preselect", 1, 0},
      {"text_flag", 1, 0}},
     {{"text", "T3"}}},
    {"origin",
     [](ZY_PATH_id_t p) {
         const double o[3] = {1.5, -2.5, 3.5};
         return ZY_PATH_create_origin(p, o, nullptr);
     },
     206, true, 112, {{"origin", 1.5, 0}, {"origin", -2.5, 1}, {"origin", 3.5, 2}, {"text_flag", 0, 0}}, {{"text", ""}}},
    {"seqno", [](ZY_PATH_id_t p) { return ZY_PATH_create_seqno(p, 3, -1, 10, 5, "N"); }, 207, true, 104,
     {{"mode", 3, 0}, {"start", -1, 0}, {"increment", 10, 0}, {"frequency", 5, 0}, {"text_flag", 1, 0}},
     {{"text", "N"}}},
    {"set mode, all given", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 0, 0, 0, 0, 0, nullptr); }, 208,
     true, 128,
     {{"coordinate_mode_given", 1, 0}, {"arc_mode_given", 1, 0}, {"machine_mode_given", 1, 0},
      {"feed_mode_given", 1, 0}, {"parallel_axis_given", 1, 0}},
     {}},
    {"set mode, none given", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 2, 6, 2, 3, 6, nullptr); }, 208,
     true, 128,
     {{"coordinate_mode", 2, 0}, {"machine_mode", 6, 0}, {"arc_mode", 2, 0}, {"feed_mode", 3, 0},
      {"parallel_axis", 6, 0}, {"coordinate_mode_given", 0, 0}, {"arc_mode_given", 0, 0},
      {"machine_mode_given", 0, 0}, {"feed_mode_given", 0, 0}, {"parallel_axis_given", 0, 0}},
     {}},
    {"set mode, some given", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 2, 1, 0, 3, 6, "M"); }, 208,
     true, 128,
     {{"coordinate_mode_given", 0, 0}, {"arc_mode_given", 1, 0}, {"machine_mode_given", 1, 0},
      {"feed_mode_given", 0, 0}, {"parallel_axis_given", 0, 0}, {"text_flag", 1, 0}},
     {{"text", "M"}}},
    {"select head", [](ZY_PATH_id_t p) { return ZY_PATH_create_select_head(p, 6, "H"); }, 209, true, 92,
     {{"head", 6, 0}, {"text_flag", 1, 0}}, {{"text", "H"}}},
    {"cutcom",
     [](ZY_PATH_id_t p) {
         auto c = cutcom();
         return ZY_PATH_create_cutcom(p, &c, nullptr);
     },
     210, true, 120,
     {{"mode", 3, 0}, {"side", 2, 0}, {"plane", 1, 0}, {"register_mode", 2, 0}, {"register_number", 12, 0},
      {"register_given", 1, 0}, {"plane_given", 0, 0}},
     {}},
    {"spindle on",
     [](ZY_PATH_id_t p) {
         auto s = spindle();
         return ZY_PATH_create_spindle_on(p, &s, "S");
     },
     211, true, 144,
     {{"speed", 1200.0, 0}, {"max_speed", 3000.0, 0}, {"direction", 2, 0}, {"speed_mode", 1, 0},
      {"speed_given", 1, 0}, {"max_speed_given", 0, 0}, {"range_given", 1, 0}, {"text_flag", 1, 0}},
     {{"range", "HIGH"}, {"text", "S"}}},
    {"spindle off", [](ZY_PATH_id_t p) { return ZY_PATH_create_spindle_off(p, "off"); }, 212, true, 88,
     {{"text_flag", 1, 0}}, {{"text", "off"}}},
    {"spindle reverse", [](ZY_PATH_id_t p) { return ZY_PATH_create_spindle_reverse(p, nullptr); }, 611, true, 88,
     {{"text_flag", 0, 0}}, {}},
    {"coolant on", [](ZY_PATH_id_t p) { return ZY_PATH_create_coolant_on(p, 1, "FLOOD"); }, 213, true, 92,
     {{"coolant", 1, 0}, {"text_flag", 1, 0}}, {{"text", "FLOOD"}}},
    {"coolant off", [](ZY_PATH_id_t p) { return ZY_PATH_create_coolant_off(p, nullptr); }, 214, true, 88, {}, {}},
    {"op stop", [](ZY_PATH_id_t p) { return ZY_PATH_create_op_stop(p, nullptr); }, 215, true, 88, {}, {}},
    {"stop", [](ZY_PATH_id_t p) { return ZY_PATH_create_stop(p, nullptr); }, 216, true, 88, {}, {}},
    {"op skip 0", [](ZY_PATH_id_t p) { return ZY_PATH_create_op_skip(p, 0, "skip"); }, 217, true, 88,
     {{"text_flag", 1, 0}}, {{"text", "skip"}}},
    {"op skip 1", [](ZY_PATH_id_t p) { return ZY_PATH_create_op_skip(p, 1, nullptr); }, 218, true, 88, {}, {}},
    {"dwell", [](ZY_PATH_id_t p) { return ZY_PATH_create_dwell(p, 0.0, 1, nullptr); }, 219, true, 104,
     {{"duration", 0.0, 0}, {"unit", 1, 0}}, {}},
    {"auxfun", [](ZY_PATH_id_t p) { return ZY_PATH_create_auxfun(p, 0, nullptr); }, 221, true, 96, {{"code", 0, 0}},
     {}},
    {"prefun", [](ZY_PATH_id_t p) { return ZY_PATH_create_prefun(p, 2147483647, nullptr); }, 222, true, 96,
     {{"code", 2147483647.0, 0}}, {}},
    {"clamp", [](ZY_PATH_id_t p) { return ZY_PATH_create_clamp(p, 3, 6, nullptr); }, 223, true, 96,
     {{"state", 3, 0}, {"axis", 6, 0}}, {}},
    {"tool length comp", [](ZY_PATH_id_t p) { return ZY_PATH_create_tool_length_comp(p, 5, nullptr); }, 224, true,
     96, {{"number", 5, 0}}, {}},
    {"rotate",
     [](ZY_PATH_id_t p) {
         auto r = rotate();
         return ZY_PATH_create_rotate(p, &r, nullptr);
     },
     225, true, 120,
     {{"angle", 90.0, 0}, {"axis", 4, 0}, {"direction", 3, 0}, {"mode", 2, 0}, {"angle_given", 1, 0}, {"clamp", 0, 0}},
     {}},
    {"tool preselect", [](ZY_PATH_id_t p) { return ZY_PATH_create_tool_preselect(p, 8, nullptr); }, 226, true, 92,
     {{"number", 8, 0}}, {}},
    {"text", [](ZY_PATH_id_t p) { return ZY_PATH_create_text(p, "   "); }, 227, true, 144, {}, {{"text", "   "}}},
    {"empty text", [](ZY_PATH_id_t p) { return ZY_PATH_create_text(p, ""); }, 227, true, 144, {}, {{"text", ""}}},
    {"pprint", [](ZY_PATH_id_t p) { return ZY_PATH_create_pprint(p, "PART 1"); }, 228, true, 136, {},
     {{"text", "PART 1"}}},
    {"opmessage", [](ZY_PATH_id_t p) { return ZY_PATH_create_opmessage(p, "CHECK"); }, 229, true, 136, {},
     {{"text", "CHECK"}}},
    {"thread wire", [](ZY_PATH_id_t p) { return ZY_PATH_create_thread_wire(p, nullptr); }, 231, true, 88, {}, {}},
    {"cut wire", [](ZY_PATH_id_t p) { return ZY_PATH_create_cut_wire(p, nullptr); }, 232, true, 88, {}, {}},
    {"flush",
     [](ZY_PATH_id_t p) {
         auto f = flush();
         return ZY_PATH_create_flush(p, &f, "F");
     },
     233, true, 112,
     {{"state", 1, 0}, {"mode", 3, 0}, {"flow", 4, 0}, {"port", 2, 0}, {"upper", 0, 0}, {"lower", 1, 0},
      {"text_flag", 1, 0}},
     {{"text", "F"}}},
    {"flush tank", [](ZY_PATH_id_t p) { return ZY_PATH_create_flush_tank(p, 1, nullptr); }, 234, true, 92,
     {{"number", 1, 0}}, {}},
    {"power", [](ZY_PATH_id_t p) { return ZY_PATH_create_power(p, -3.25, nullptr); }, 235, true, 96,
     {{"value", -3.25, 0}}, {}},
    {"wire guides", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_guides(p, nullptr); }, 236, true, 88, {}, {}},
    {"wire angle", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_angle(p, 1.5, -2.5, 1, nullptr); }, 237, true,
     112, {{"taper_angle", 1.5, 0}, {"rotation_angle", -2.5, 0}, {"taper_on", 1, 0}}, {}},
    {"fedrat", [](ZY_PATH_id_t p) { return ZY_PATH_create_fedrat(p, 500.0, nullptr); }, 238, true, 96,
     {{"value", 500.0, 0}}, {}},
    {"wire cutcom", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_cutcom(p, 3, 0, 1, 0, nullptr); }, 239, true,
     104, {{"mode", 3, 0}, {"register_number", 0, 0}, {"register_given", 1, 0}, {"corners", 0, 0}}, {}},
    {"tracking point change",
     [](ZY_PATH_id_t p) {
         ZY_PATH_tracking_point_change_t t{2.5, 6.0, -3, 11};
         return ZY_PATH_create_tracking_point_change(p, &t);
     },
     612, true, 80, {{"offset", 2.5, 0}, {"radius", 6.0, 0}, {"point_number", -3, 0}, {"adjust_register", 11, 0}},
     {}},
};

class PathEvent : public PathTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PathEvent, AppendsItsEventWithItsFields) {
    const EventCase& c = GetParam();
    long blocks = HOST_TEST_live_blocks();
    ASSERT_EQ(0, c.call(path_));
    ASSERT_EQ(1u, count());
    CAM_event_view_s e = event(0);
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.initialised, e.initialised) << "motions and the end of path are not prepared for output";
    EXPECT_EQ(c.block, e.block_size);
    for (const Field& f : c.fields) EXPECT_EQ(f.value, number(e, f.role, f.element)) << f.role << "[" << f.element << "]";
    for (const Text& t : c.texts) EXPECT_EQ(t.value, text(e, t.role)) << t.role;
    // No field holds a NaN: the unread leading triples of arcs do not reach the event.
    if (e.table) {
        for (size_t i = 0; i < e.table->field_count; ++i) {
            for (size_t k = 0; e.table->fields[i].type == CEVENT_FIELD_f64 && k < e.table->fields[i].count; ++k) {
                EXPECT_FALSE(std::isnan(number(e, e.table->fields[i].role, k))) << e.table->fields[i].role;
            }
        }
    }
    EXPECT_EQ(0u, marks_set());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << "block and event are freed";
}
INSTANTIATE_TEST_SUITE_P(Every, PathEvent, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase>& i) {
                             std::string n = i.param.label;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Each call appends at once, in order, with nothing refused before
// init_tool_path or after the end.
TEST_F(PathTest, EventsFollowTheCallsInOrder) {
    ZY_PATH_linear_motion_t m = line();
    EXPECT_EQ(0, ZY_PATH_create_coolant_on(path_, 0, nullptr));
    EXPECT_EQ(0, ZY_PATH_init_tool_path(path_));
    EXPECT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));
    EXPECT_EQ(0, ZY_PATH_end_tool_path(path_));
    EXPECT_EQ(0, ZY_PATH_create_stop(path_, nullptr));
    std::vector<int> kinds;
    for (size_t i = 0; i < count(); ++i) kinds.push_back(event(i).kind);
    EXPECT_EQ((std::vector<int>{213, 100, 101, 216}), kinds);
    EXPECT_EQ(0u, marks_set());
}

TEST_F(PathTest, InitToolPathReadsNothingAndLeavesNoMark) {
    EXPECT_EQ(0, ZY_PATH_init_tool_path(nullptr));
    EXPECT_EQ(0, ZY_PATH_init_tool_path(reinterpret_cast<ZY_PATH_id_t>(&part_)));
    EXPECT_EQ(0u, count());
    EXPECT_EQ(0u, marks_set());
    HOST_TEST_fail_service("UNDO_QV_set_mark", 4711, 1);
    EXPECT_EQ(4711, ZY_PATH_init_tool_path(path_));
    HOST_TEST_fail_service("UNDO_QV_delete_mark", 4712, 1);
    EXPECT_EQ(4712, ZY_PATH_init_tool_path(path_));
    EXPECT_EQ(0u, marks_set());
}

TEST_F(PathTest, SelectHeadZeroAppendsNothing) {
    EXPECT_EQ(0, ZY_PATH_create_select_head(path_, 0, "nothing"));
    EXPECT_EQ(0u, count());
    EXPECT_EQ(0u, marks_set());
}

// Values just outside each bound, one by one: the family's code, nothing
// appended, no mark, no block.
struct RangeCase {
    const char* label;
    std::function<int(ZY_PATH_id_t)> call;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.label; }

template <class R>
std::function<int(ZY_PATH_id_t)> with_record(R (*make)(), std::function<void(R&)> spoil,
                                             int (*fn)(ZY_PATH_id_t, const R*, const char*)) {
    return [=](ZY_PATH_id_t p) {
        R r = make();
        spoil(r);
        return fn(p, &r, nullptr);
    };
}

const std::string kRoom80(80, 'x'), kRoom44(44, 'x'), kRoom84(84, 'x'), kRoom96(96, 'x'), kRoom132(132, 'x');

std::vector<RangeCase> range_cases() {
    auto tc = [](std::function<void(ZY_PATH_tool_change_t&)> f) { return with_record(tool, f, ZY_PATH_create_tool_change); };
    auto sp = [](std::function<void(ZY_PATH_spindle_on_t&)> f) { return with_record(spindle, f, ZY_PATH_create_spindle_on); };
    auto ro = [](std::function<void(ZY_PATH_rotate_t&)> f) { return with_record(rotate, f, ZY_PATH_create_rotate); };
    auto fl = [](std::function<void(ZY_PATH_flush_t&)> f) { return with_record(flush, f, ZY_PATH_create_flush); };
    auto cc = [](std::function<void(ZY_PATH_cutcom_t&)> f) { return with_record(cutcom, f, ZY_PATH_create_cutcom); };
    return {
        {"tool change manual 2", tc([](ZY_PATH_tool_change_t& t) { t.manual = 2; })},
        {"tool change adjust given 2", tc([](ZY_PATH_tool_change_t& t) { t.adjust_given = 2; })},
        {"tool change cutcom given 2", tc([](ZY_PATH_tool_change_t& t) { t.cutcom_given = 2; })},
        {"tool change preselect 2", tc([](ZY_PATH_tool_change_t& t) { t.preselect = 2; })},
        {"tool change type -1", tc([](ZY_PATH_tool_change_t& t) { t.tool_type = -1; })},
        {"tool change type 7", tc([](ZY_PATH_tool_change_t& t) { t.tool_type = 7; })},
        {"tool change number -1", tc([](ZY_PATH_tool_change_t& t) { t.tool_number = -1; })},
        {"tool change null record", [](ZY_PATH_id_t p) { return ZY_PATH_create_tool_change(p, nullptr, nullptr); }},
        {"tool change text of 96", [](ZY_PATH_id_t p) { auto t = tool(); return ZY_PATH_create_tool_change(p, &t, kRoom96.c_str()); }},
        {"origin null triple", [](ZY_PATH_id_t p) { return ZY_PATH_create_origin(p, nullptr, nullptr); }},
        {"seqno -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_seqno(p, -1, 0, 0, 0, nullptr); }},
        {"seqno 4", [](ZY_PATH_id_t p) { return ZY_PATH_create_seqno(p, 4, 0, 0, 0, nullptr); }},
        {"set mode a 3", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 3, 0, 0, 0, 0, nullptr); }},
        {"set mode b 7", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 0, 7, 0, 0, 0, nullptr); }},
        {"set mode c 3", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 0, 0, 3, 0, 0, nullptr); }},
        {"set mode d 4", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 0, 0, 0, 4, 0, nullptr); }},
        {"set mode e 7", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 0, 0, 0, 0, 7, nullptr); }},
        {"set mode e -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_set_mode(p, 0, 0, 0, 0, -1, nullptr); }},
        {"select head -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_select_head(p, -1, nullptr); }},
        {"select head 7", [](ZY_PATH_id_t p) { return ZY_PATH_create_select_head(p, 7, nullptr); }},
        {"select head text of 44", [](ZY_PATH_id_t p) { return ZY_PATH_create_select_head(p, 1, kRoom44.c_str()); }},
        {"cutcom mode 4", cc([](ZY_PATH_cutcom_t& c) { c.mode = 4; })},
        {"cutcom side -1", cc([](ZY_PATH_cutcom_t& c) { c.side = -1; })},
        {"cutcom register -1", cc([](ZY_PATH_cutcom_t& c) { c.register_number = -1; })},
        {"cutcom plane given 2", cc([](ZY_PATH_cutcom_t& c) { c.plane_given = 2; })},
        {"cutcom plane 3", cc([](ZY_PATH_cutcom_t& c) { c.plane = 3; })},
        {"cutcom register mode 3", cc([](ZY_PATH_cutcom_t& c) { c.register_mode = 3; })},
        {"cutcom register given 2", cc([](ZY_PATH_cutcom_t& c) { c.register_given = 2; })},
        {"spindle speed -0.5", sp([](ZY_PATH_spindle_on_t& s) { s.speed = -0.5; })},
        {"spindle max speed -1", sp([](ZY_PATH_spindle_on_t& s) { s.max_speed = -1.0; })},
        {"spindle speed NaN", sp([](ZY_PATH_spindle_on_t& s) { s.speed = kNaN; })},
        {"spindle max speed NaN", sp([](ZY_PATH_spindle_on_t& s) { s.max_speed = kNaN; })},
        {"spindle direction 3", sp([](ZY_PATH_spindle_on_t& s) { s.direction = 3; })},
        {"spindle mode -1", sp([](ZY_PATH_spindle_on_t& s) { s.speed_mode = -1; })},
        {"spindle range given 2", sp([](ZY_PATH_spindle_on_t& s) { s.range_given = 2; })},
        {"spindle max given 2", sp([](ZY_PATH_spindle_on_t& s) { s.max_speed_given = 2; })},
        {"spindle speed given 2", sp([](ZY_PATH_spindle_on_t& s) { s.speed_given = 2; })},
        {"spindle range unterminated", sp([](ZY_PATH_spindle_on_t& s) { std::memset(s.range, 'R', sizeof s.range); })},
        {"coolant -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_coolant_on(p, -1, nullptr); }},
        {"coolant 4", [](ZY_PATH_id_t p) { return ZY_PATH_create_coolant_on(p, 4, nullptr); }},
        {"coolant text of 80", [](ZY_PATH_id_t p) { return ZY_PATH_create_coolant_on(p, 1, kRoom80.c_str()); }},
        {"op skip -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_op_skip(p, -1, nullptr); }},
        {"op skip 2", [](ZY_PATH_id_t p) { return ZY_PATH_create_op_skip(p, 2, nullptr); }},
        {"dwell -0.5", [](ZY_PATH_id_t p) { return ZY_PATH_create_dwell(p, -0.5, 0, nullptr); }},
        {"dwell NaN", [](ZY_PATH_id_t p) { return ZY_PATH_create_dwell(p, kNaN, 0, nullptr); }},
        {"dwell unit 2", [](ZY_PATH_id_t p) { return ZY_PATH_create_dwell(p, 1.0, 2, nullptr); }},
        {"dwell text of 84", [](ZY_PATH_id_t p) { return ZY_PATH_create_dwell(p, 1.0, 0, kRoom84.c_str()); }},
        {"auxfun -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_auxfun(p, -1, nullptr); }},
        {"prefun -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_prefun(p, -1, nullptr); }},
        {"clamp 4", [](ZY_PATH_id_t p) { return ZY_PATH_create_clamp(p, 4, 0, nullptr); }},
        {"clamp axis 7", [](ZY_PATH_id_t p) { return ZY_PATH_create_clamp(p, 0, 7, nullptr); }},
        {"tool length comp -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_tool_length_comp(p, -1, nullptr); }},
        {"rotate angle given 2", ro([](ZY_PATH_rotate_t& r) { r.angle_given = 2; })},
        {"rotate axis 5", ro([](ZY_PATH_rotate_t& r) { r.axis = 5; })},
        {"rotate direction 4", ro([](ZY_PATH_rotate_t& r) { r.direction = 4; })},
        {"rotate mode 3", ro([](ZY_PATH_rotate_t& r) { r.mode = 3; })},
        {"rotate clamp 2", ro([](ZY_PATH_rotate_t& r) { r.clamp = 2; })},
        {"tool preselect -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_tool_preselect(p, -1, nullptr); }},
        {"text null", [](ZY_PATH_id_t p) { return ZY_PATH_create_text(p, nullptr); }},
        {"text of 132", [](ZY_PATH_id_t p) { return ZY_PATH_create_text(p, kRoom132.c_str()); }},
        {"pprint null", [](ZY_PATH_id_t p) { return ZY_PATH_create_pprint(p, nullptr); }},
        {"opmessage of 132", [](ZY_PATH_id_t p) { return ZY_PATH_create_opmessage(p, kRoom132.c_str()); }},
        {"flush state 2", fl([](ZY_PATH_flush_t& f) { f.state = 2; })},
        {"flush mode 4", fl([](ZY_PATH_flush_t& f) { f.mode = 4; })},
        {"flush flow 5", fl([](ZY_PATH_flush_t& f) { f.flow = 5; })},
        {"flush upper 2", fl([](ZY_PATH_flush_t& f) { f.upper = 2; })},
        {"flush lower 2", fl([](ZY_PATH_flush_t& f) { f.lower = 2; })},
        {"flush tank 2", [](ZY_PATH_id_t p) { return ZY_PATH_create_flush_tank(p, 2, nullptr); }},
        {"flush tank -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_flush_tank(p, -1, nullptr); }},
        {"wire angle byte 2", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_angle(p, 0, 0, 2, nullptr); }},
        {"wire cutcom mode 4", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_cutcom(p, 4, 0, 0, 0, nullptr); }},
        {"wire cutcom register -1", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_cutcom(p, 0, -1, 0, 0, nullptr); }},
        {"wire cutcom c 2", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_cutcom(p, 0, 0, 2, 0, nullptr); }},
        {"wire cutcom d 2", [](ZY_PATH_id_t p) { return ZY_PATH_create_wire_cutcom(p, 0, 0, 0, 2, nullptr); }},
        {"stop text of 80", [](ZY_PATH_id_t p) { return ZY_PATH_create_stop(p, kRoom80.c_str()); }},
        {"linear null record", [](ZY_PATH_id_t p) { return ZY_PATH_create_linear_motion(p, nullptr); }},
        {"contact null contact", [](ZY_PATH_id_t p) { auto m = line(); return ZY_PATH_create_contact_linear_motion(p, &m, nullptr); }},
        {"tracking null record", [](ZY_PATH_id_t p) { return ZY_PATH_create_tracking_point_change(p, nullptr); }},
    };
}

class PathRange : public PathTest, public ::testing::WithParamInterface<RangeCase> {};
TEST_P(PathRange, OutOfRangeAppendsNothing) {
    long blocks = HOST_TEST_live_blocks();
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, GetParam().call(path_));
    EXPECT_EQ(0u, count());
    EXPECT_EQ(0u, marks_set());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}
INSTANTIATE_TEST_SUITE_P(Bounds, PathRange, ::testing::ValuesIn(range_cases()),
                         [](const ::testing::TestParamInfo<RangeCase>& i) {
                             std::string n = i.param.label;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Values at the bounds, and what the checks leave alone, pass unchanged.
TEST_F(PathTest, BoundsAndUncheckedValuesPass) {
    ZY_PATH_tool_change_t t = tool();
    t.tool_number = 0;
    t.tool_type = 0;
    t.station = 255;
    EXPECT_EQ(0, ZY_PATH_create_tool_change(path_, &t, nullptr));
    EXPECT_EQ(255, number(last(), "station"));
    ZY_PATH_spindle_on_t s = spindle();
    s.speed = 0.0;
    std::memset(s.range, 'R', 19);
    s.range[19] = '\0';
    EXPECT_EQ(0, ZY_PATH_create_spindle_on(path_, &s, nullptr));
    EXPECT_EQ(std::string(19, 'R'), text(last(), "range"));
    ZY_PATH_flush_t f = flush();
    f.port = 1;
    EXPECT_EQ(0, ZY_PATH_create_flush(path_, &f, nullptr));
    EXPECT_EQ(1, number(last(), "port"));
    EXPECT_EQ(0, ZY_PATH_create_power(path_, kNaN, nullptr));
    EXPECT_TRUE(std::isnan(number(last(), "value")));
    EXPECT_EQ(0, ZY_PATH_create_fedrat(path_, -1.0, nullptr));
    ZY_PATH_linear_motion_t m = line();
    m.feed_rate = kNaN;
    m.motion_type = -2147483647 - 1;
    EXPECT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));
    EXPECT_TRUE(std::isnan(number(last(), "feed_rate")));
    EXPECT_EQ(-2147483648.0, number(last(), "motion_type"));
    EXPECT_EQ(0, ZY_PATH_create_seqno(path_, 0, -5, -5, -5, nullptr));
    EXPECT_EQ(0, ZY_PATH_create_clamp(path_, 0, 0, nullptr));
    EXPECT_EQ(8u, count());
}

// Optional texts: attached unless null, empty or spaces only; up to the
// kind's room less one character.
struct TextCase {
    const char* label;
    std::string text;
    bool null;
    int code;
    bool attached;
};
TEST_F(PathTest, OptionalTextsByRoom) {
    const TextCase cases[] = {
        {"null", "", true, 0, false},           {"empty", "", false, 0, false},
        {"spaces", "    ", false, 0, false},     {"tab", "\t", false, 0, true},
        {"room - 1", std::string(79, 'a'), false, 0, true},
        {"room", std::string(80, 'a'), false, ZY_PATH_ERR_out_of_range, false},
        {"leading spaces", "  x", false, 0, true},
    };
    for (const TextCase& c : cases) {
        size_t before = count();
        const char* t = c.null ? nullptr : c.text.c_str();
        ASSERT_EQ(c.code, ZY_PATH_create_coolant_on(path_, 2, t)) << c.label;
        if (c.code != 0) {
            EXPECT_EQ(before, count()) << c.label;
            continue;
        }
        CAM_event_view_s e = last();
        EXPECT_EQ(c.attached ? 1 : 0, number(e, "text_flag")) << c.label;
        EXPECT_EQ(c.attached ? c.text : std::string(), text(e)) << c.label;
    }
    // The widest rooms: tool change 96, the texts that are the event 132.
    ZY_PATH_tool_change_t tc = tool();
    EXPECT_EQ(0, ZY_PATH_create_tool_change(path_, &tc, std::string(95, 't').c_str()));
    EXPECT_EQ(std::string(95, 't'), text(last()));
    EXPECT_EQ(0, ZY_PATH_create_select_head(path_, 1, std::string(43, 'h').c_str()));
    EXPECT_EQ(0, ZY_PATH_create_dwell(path_, 1, 0, std::string(83, 'd').c_str()));
    EXPECT_EQ(0, ZY_PATH_create_pprint(path_, std::string(131, 'p').c_str()));
    EXPECT_EQ(std::string(131, 'p'), text(last()));
    EXPECT_EQ(0u, marks_set());
}

// A failure at each step of the host: its code, every block back, the path
// as it was, no mark.
struct Road {
    const char* label;
    int (*call)(ZY_PATH_id_t);
    std::vector<const char*> steps;
};
TEST_F(PathTest, HostFailureAtEachStepLeavesNothing) {
    const std::vector<const char*> control = {"CAM_PATH_ask_output_record", "UNDO_QV_set_mark",
                                              "CMEM_private_alloc_persistent", "CEVENT_create_event",
                                              "CEVENT_set_event", "MCE_init_event", "CEVENT_ask_data",
                                              "MF_output_event", "CMEM_private_delete_object",
                                              "UNDO_QV_delete_mark"};
    const Road roads[] = {
        {"coolant on", [](ZY_PATH_id_t p) { return ZY_PATH_create_coolant_on(p, 1, "text"); }, control},
        {"op skip", [](ZY_PATH_id_t p) { return ZY_PATH_create_op_skip(p, 1, nullptr); }, control},
        {"tool change", [](ZY_PATH_id_t p) { auto t = tool(); return ZY_PATH_create_tool_change(p, &t, nullptr); }, control},
        {"end of path", [](ZY_PATH_id_t p) { return ZY_PATH_end_tool_path(p); },
         {"CAM_PATH_ask_output_record", "UNDO_QV_set_mark", "CEVENT_create_event", "CEVENT_set_event",
          "MF_output_event", "CMEM_private_delete_object", "UNDO_QV_delete_mark"}},
        {"linear motion", [](ZY_PATH_id_t p) { auto m = line(); return ZY_PATH_create_linear_motion(p, &m); },
         {"CAM_PATH_ask_output_record", "CMEM_private_alloc_persistent", "CEVENT_create_event", "CEVENT_set_event",
          "CEVENT_ask_data", "MF_output_event", "CMEM_private_delete_object"}},
    };
    ZY_PATH_linear_motion_t m = line();
    ASSERT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));  // a path that already has an event
    HOST_TEST_capture_log(1);
    for (const Road& r : roads) {
        for (const char* step : r.steps) {
            for (int after : {0, 1}) {  // the first call of the step, and the second (the event's free)
                bool block_and_event = r.call != roads[3].call;  // the end of path has no block
                if (after && (!block_and_event || std::strcmp(step, "CMEM_private_delete_object") != 0)) continue;
                long blocks = HOST_TEST_live_blocks();
                HOST_TEST_fail_service_after(step, after, 7777001, 1);
                EXPECT_EQ(7777001, r.call(path_)) << r.label << " failing at " << step << " after " << after;
                HOST_TEST_clear_faults();
                EXPECT_EQ(1u, count()) << r.label << " failing at " << step;
                EXPECT_EQ(0u, marks_set()) << r.label << " failing at " << step;
                EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << r.label << " failing at " << step;
            }
        }
        EXPECT_EQ(0, r.call(path_)) << r.label << " works again";
        EXPECT_EQ(2u, count());
        MF_cut_ring(CAM_PATH_ask_output_record(const_cast<CAM_path_s*>(host_path()))->ring, 1);
    }
    HOST_TEST_capture_log(0);
}

// Events appended after a caller's mark go when the caller undoes to it;
// those before stay.  Each append is one entry: no copy of the path.
TEST_F(PathTest, UndoToACallersMarkTakesLaterEventsAway) {
    ZY_PATH_linear_motion_t m = line();
    ASSERT_EQ(0, ZY_PATH_create_coolant_on(path_, 1, nullptr));
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "caller", &error);
    ASSERT_EQ(0, error);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));
        ASSERT_EQ(0, ZY_PATH_create_fedrat(path_, 100.0 + i, nullptr));
    }
    ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
    EXPECT_EQ(12u, count());
    ASSERT_EQ(1u, marks_set()) << "the events' own marks are gone, the caller's stays";
    EXPECT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    ASSERT_EQ(1u, count());
    EXPECT_EQ(213, event(0).kind);
    // The path goes on from where undo left it.
    ASSERT_EQ(0, ZY_PATH_create_stop(path_, nullptr));
    EXPECT_EQ(2u, count());
    EXPECT_EQ(0, UNDO_QV_delete_mark(mark, nullptr));
}

// A deleted operation's path is dead; undo of the deletion brings it back.
TEST_F(PathTest, DeadAndForeignPathsAreOutOfRange) {
    int local = 0;
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_stop(reinterpret_cast<ZY_PATH_id_t>(&local), nullptr));
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_stop(nullptr, nullptr));
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "delete", &error);
    OM_delete_object(op_);
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_stop(path_, nullptr));
    ZY_PATH_linear_motion_t m = line();
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_linear_motion(path_, &m));
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_end_tool_path(path_));
    UNDO_QV_undo_to_mark(mark, nullptr);
    EXPECT_EQ(0, ZY_PATH_create_stop(path_, nullptr));
    EXPECT_EQ(1u, count());
    UNDO_QV_delete_mark(mark, nullptr);
}

// Generation gives the operation a new path, written by its routine; undo
// brings the old path back.
TEST_F(PathTest, GenerateWritesANewPath) {
    ASSERT_EQ(0, ZY_PATH_create_stop(path_, nullptr));
    int calls = 0;
    auto routine = [](void* p, void* data) {
        ++*static_cast<int*>(data);
        ZY_PATH_id_t path = static_cast<ZY_PATH_id_t>(p);
        ZY_PATH_linear_motion_t m = line();
        int rc = ZY_PATH_create_linear_motion(path, &m);
        return rc ? rc : ZY_PATH_end_tool_path(path);
    };
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "generate", &error);
    EXPECT_EQ(0, CAM_OPER_generate(op_, routine, &calls));
    EXPECT_EQ(1, calls);
    const CAM_path_s* fresh = CAM_OPER_ask_path(op_);
    EXPECT_EQ(2u, CAM_PATH_ask_event_count(fresh));
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_stop(path_, nullptr)) << "the old path is no longer written";
    UNDO_QV_undo_to_mark(mark, nullptr);
    EXPECT_EQ(host_path(), CAM_OPER_ask_path(op_));
    EXPECT_EQ(1u, count());
    UNDO_QV_delete_mark(mark, nullptr);
}

// Saved with its operation and opened again: every event, field for field.
TEST_F(PathTest, SaveAndReopenRestoreEveryEvent) {
    for (const EventCase& c : kEvents) ASSERT_EQ(0, c.call(path_)) << c.label;
    ASSERT_EQ(0, ZY_PATH_create_text(path_, std::string(131, 'z').c_str()));
    const size_t n = count();
    std::vector<CAM_event_view_s> before;
    std::vector<std::vector<unsigned char>> records;
    for (size_t i = 0; i < n; ++i) {
        before.push_back(event(i));
        const auto& e = before.back();
        records.emplace_back(e.data, e.data + (e.data ? e.table->record_size : 0));
    }
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(temp_.file("udop.prt").c_str(), &part, &ls));
    ZY_PART_free_load_status(&ls);
    std::vector<tag_t> ops = CAM_OPER_ask_operations(part);
    ASSERT_EQ(1u, ops.size());
    EXPECT_EQ("test routine", CAM_OPER_ask_routine(ops[0]));
    const CAM_path_s* back = CAM_OPER_ask_path(ops[0]);
    ASSERT_EQ(n, CAM_PATH_ask_event_count(back));
    for (size_t i = 0; i < n; ++i) {
        CAM_event_view_s e{};
        ASSERT_TRUE(CAM_PATH_ask_event(back, i, &e));
        EXPECT_EQ(before[i].kind, e.kind) << i;
        EXPECT_EQ(before[i].initialised, e.initialised) << i;
        EXPECT_EQ(before[i].block_size, e.block_size) << i;
        std::vector<unsigned char> r(e.data, e.data + (e.data ? e.table->record_size : 0));
        EXPECT_EQ(records[i], r) << "event " << i << " of kind " << e.kind;
    }
    // The reopened path is written like any other.
    EXPECT_EQ(0, ZY_PATH_create_stop(reinterpret_cast<ZY_PATH_id_t>(const_cast<CAM_path_s*>(back)), nullptr));
}

}  // namespace

namespace {

// Each export traces under its own name; the family's code has its text.
TEST_F(PathTest, TracesItsNameAndHasATextForItsCode) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    ZY_PATH_linear_motion_t m = line();
    EXPECT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_coolant_on(path_, 9, nullptr));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_PATH_create_linear_motion\n")) << log;
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_PATH_create_coolant_on\nJAM_end_zy_call\n")) << log;
    HOST_TEST_set_debug_flag("ZY_calls", 0);
    HOST_TEST_set_checking_level(0);
    EXPECT_EQ("Tool path event parameter out of range", fail_text(ZY_PATH_ERR_out_of_range));
}

}  // namespace
}  // namespace zyt_path_test
