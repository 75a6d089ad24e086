// Post definitions: every query against the demo's definition (with its
// parent and its user-defined events); one-byte booleans; the category
// count in the third argument; failures that leave the out-parameters;
// creation and deletion needing a work part, the queries not; the symbol
// table through the caller's routine; definitions that are refused; post
// objects that are null, ended or something else; a post run through a
// definition ending lines as it says.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "cam_support.h"
#include "host/cam/path.h"
#include "host/mom/mom_post.h"
#include "host/testing.h"
#include "test_paths.h"
#include "zy_path.h"

namespace zyt_mom_post_test {

namespace {

class MomPostTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        HOST_TEST_setenv("ZYHOST_POST_DIRS", (std::string(ZY_POST_DEF_DIR) + ":" + dir_.path()).c_str());
        ASSERT_EQ(0, ZY_MOM_POST_create("demo_mill.xml", "demo_post.tcl", "demo_mill_events.xml", &post_));
        ASSERT_NE(nullptr, post_);
    }
    void TearDown() override {
        if (post_) { EXPECT_EQ(0, ZY_MOM_POST_delete(post_)); }
        HOST_TEST_setenv("ZYHOST_POST_DIRS", nullptr);
        NewPartTest::TearDown();
    }
    std::vector<std::string> texts(int count, const char* const* array) {
        return std::vector<std::string>(array, array + count);
    }
    void* post_ = nullptr;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(MomPostTest, TurretsAndPocketsOfTheDefinition) {
    int n = -1;
    const char* const* ids = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_turret_ids(post_, &n, &ids));
    EXPECT_EQ((Strings{"MAIN", "AUX"}), texts(n, ids));
    ASSERT_EQ(0, ZY_MOM_POST_ask_turret_pkt_ids(post_, "MAIN", &n, &ids));
    EXPECT_EQ((Strings{"P1", "P2"}), texts(n, ids));

    struct Case {
        const char* turret;
        const char* pocket;
        int valid, driven, rotatable, generic;
        const char* hold_sys;
    } cases[] = {
        {"MAIN", "P1", 1, 1, 0, 0, "HSK63"},
        {"MAIN", "P2", 1, 0, 1, 1, "SK40"},
        {"AUX", "A1", 1, 0, 0, 1, "SK40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.turret) + "/" + c.pocket);
        unsigned char b = 9;
        EXPECT_EQ(0, ZY_MOM_POST_is_pocket_id_valid(post_, c.turret, c.pocket, &b));
        EXPECT_EQ(c.valid, b);
        EXPECT_EQ(0, ZY_MOM_POST_is_pocket_driven(post_, c.turret, c.pocket, &b));
        EXPECT_EQ(c.driven, b);
        EXPECT_EQ(0, ZY_MOM_POST_is_pocket_rotatable(post_, c.turret, c.pocket, &b));
        EXPECT_EQ(c.rotatable, b);
        EXPECT_EQ(0, ZY_MOM_POST_is_hold_sys_generic(post_, c.turret, c.pocket, &b));
        EXPECT_EQ(c.generic, b);
        const MOM_POST_hold_sys_t* h = nullptr;
        ASSERT_EQ(0, ZY_MOM_POST_ask_pocket_hold_sys(post_, c.turret, c.pocket, &h));
        EXPECT_STREQ(c.hold_sys, h->id);
        EXPECT_EQ(c.generic, h->generic);
    }
    unsigned char b = 9;
    EXPECT_EQ(0, ZY_MOM_POST_is_turret_id_valid(post_, "AUX", &b));
    EXPECT_EQ(1, b);
    EXPECT_EQ(0, ZY_MOM_POST_is_turret_id_valid(post_, "aux", &b));
    EXPECT_EQ(0, b);
    EXPECT_EQ(0, ZY_MOM_POST_is_pocket_id_valid(post_, "AUX", "P1", &b));
    EXPECT_EQ(0, b);
    EXPECT_EQ(0, ZY_MOM_POST_is_pocket_id_valid(post_, "NONE", "P1", &b));
    EXPECT_EQ(0, b);

    // The holding systems come from the parent.
    const MOM_POST_hold_sys_t* h = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_turret_hold_sys(post_, "MAIN", &h));
    EXPECT_STREQ("HSK63", h->id);
    EXPECT_STREQ("HSK63A", h->type);
    EXPECT_DOUBLE_EQ(42.0, h->gauge_length);
    EXPECT_DOUBLE_EQ(63.0, h->diameter);

    MOM_POST_pocket_preload_t pre{};
    ASSERT_EQ(0, ZY_MOM_POST_ask_pocket_preload(post_, "MAIN", "P1", &pre));
    EXPECT_STREQ("EM10", pre.tool_name);
    EXPECT_EQ(1, pre.tool_number);
    EXPECT_EQ(1, pre.adjust_register);
    EXPECT_EQ(21, pre.cutcom_register);
    ASSERT_EQ(0, ZY_MOM_POST_ask_pocket_preload(post_, "MAIN", "P2", &pre));
    EXPECT_STREQ("", pre.tool_name);
    EXPECT_EQ(0, pre.tool_number);

    const MOM_POST_tool_angle_t* a = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_pkt_tool_angles(post_, "MAIN", "P1", &a));
    EXPECT_EQ(90.0, a->angle[2]);
    const MOM_POST_tool_xform_t* x = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_pkt_tool_xforms(post_, "MAIN", "P1", &x));
    EXPECT_EQ(120.0, x->origin[2]);
    EXPECT_EQ(1.0, x->x_axis[1]);
    EXPECT_EQ(-1.0, x->y_axis[0]);
    ASSERT_EQ(0, ZY_MOM_POST_ask_pkt_tool_xforms(post_, "AUX", "A1", &x));
    EXPECT_EQ(1.0, x->x_axis[0]);  // identity when not given
    const char* q = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_pkt_tool_query(post_, "MAIN", "P1", &q));
    EXPECT_STREQ("diameter <= 20", q);
}

TEST_F(MomPostTest, OutputSyntaxAndParents) {
    const char* t = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_end_of_line(post_, &t));
    EXPECT_STREQ("\n", t);
    ASSERT_EQ(0, ZY_MOM_POST_ask_word_separator(post_, &t));
    EXPECT_STREQ(" ", t);
    ASSERT_EQ(0, ZY_MOM_POST_ask_out_file_dir(post_, &t));
    EXPECT_STREQ("/tmp/demo_mill", t);  // the child's over the parent's

    const mom_post__format_t* f = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_format_symbol(post_, "coordinate", &f));
    EXPECT_EQ(MOM_POST_format_decimal, f->type);
    EXPECT_EQ(4, f->integer_digits);
    EXPECT_EQ(3, f->decimal_digits);
    EXPECT_EQ(1, f->trailing_zeros);
    EXPECT_EQ(0, f->leading_zeros);
    const mom_post__address_t* ad = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_address_symbol(post_, "X", &ad));
    EXPECT_STREQ("coordinate", ad->format);
    EXPECT_STREQ("X", ad->leader);
    EXPECT_EQ(1, ad->modal);
    EXPECT_DOUBLE_EQ(-9999.999, ad->minimum);
    const mom_post__block_t* bl = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_block_symbol(post_, "linear", &bl));
    EXPECT_EQ((Strings{"G", "X", "Y", "Z", "F"}), texts(bl->count, bl->words));
    ASSERT_EQ(0, ZY_MOM_POST_ask_block_symbol(post_, "rapid", &bl));  // the parent's
    EXPECT_EQ(4, bl->count);

    const mom_post_labels_t* labels = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_parents(post_, &labels));
    EXPECT_EQ((Strings{"shop_mill_base"}), texts(labels->count, labels->labels));
}

TEST_F(MomPostTest, UserDefinedEvents) {
    int n = -1;
    const char* const* names = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_all_ude_names(post_, &n, &names));
    EXPECT_EQ((Strings{"coolant_through", "probe_part", "chip_wash"}), texts(n, names));
    ASSERT_EQ(0, ZY_MOM_POST_ask_udes_by_ty_sty(post_, 1, 2, &n, &names));
    EXPECT_EQ((Strings{"coolant_through", "chip_wash"}), texts(n, names));
    ASSERT_EQ(0, ZY_MOM_POST_ask_udes_by_ty_sty(post_, 9, 9, &n, &names));
    EXPECT_EQ(0, n);

    const char* pe = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_postevent_name(post_, "coolant_through", &pe));
    EXPECT_STREQ("MOM_coolant_through", pe);
    ASSERT_EQ(0, ZY_MOM_POST_ask_postevent_name(post_, "probe_part", &pe));
    EXPECT_STREQ("MOM_probe_part", pe);  // by default MOM_ and the event's name
    unsigned char b = 9;
    EXPECT_EQ(0, ZY_MOM_POST_ask_if_ude_exists(post_, "chip_wash", &b));
    EXPECT_EQ(1, b);
    EXPECT_EQ(0, ZY_MOM_POST_ask_if_ude_exists(post_, "no_event", &b));
    EXPECT_EQ(0, b);

    ASSERT_EQ(0, ZY_MOM_POST_ask_ude_parm_names(post_, "coolant_through", &n, &names));
    EXPECT_EQ((Strings{"pressure", "medium"}), texts(n, names));
    const MOM_POST_ude_parm_t* p = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_ude_parm_data(post_, "coolant_through", "pressure", &p));
    EXPECT_EQ(MOM_POST_parm_double, p->type);
    EXPECT_STREQ("Pressure (bar)", p->label);
    EXPECT_STREQ("40", p->default_value);
    EXPECT_EQ(10.0, p->minimum);
    EXPECT_EQ(70.0, p->maximum);
    ASSERT_EQ(0, ZY_MOM_POST_ask_ude_parm_data(post_, "coolant_through", "medium", &p));
    EXPECT_EQ(MOM_POST_parm_option, p->type);
    EXPECT_EQ((Strings{"emulsion", "air"}), texts(p->option_count, p->options));

    // Categories: the count goes to the third argument, the array to the fourth.
    const CAM_machining_mode_t* cats = nullptr;
    n = -1;
    ASSERT_EQ(0, ZY_MOM_POST_ask_ude_ctgys(post_, "coolant_through", &n, &cats));
    ASSERT_EQ(2, n);
    EXPECT_EQ(CAM_MACHINING_MODE_mill, cats[0]);
    EXPECT_EQ(CAM_MACHINING_MODE_drill, cats[1]);
    ASSERT_EQ(0, ZY_MOM_POST_ask_ude_ctgys(post_, "chip_wash", &n, &cats));
    EXPECT_EQ(0, n);
    for (const char* c : {"MILL", "DRILL", "LATHE", "WEDM"}) {
        b = 9;
        EXPECT_EQ(0, ZY_MOM_POST_is_valid_ctgy(post_, c, &b));
        EXPECT_EQ(1, b) << c;
    }
    EXPECT_EQ(0, ZY_MOM_POST_is_valid_ctgy(post_, "mill", &b));
    EXPECT_EQ(0, b);

    // The class elements, one per call; past the last the cursor stays.
    int cursor = 0, count = -1;
    const int* values = nullptr;
    std::vector<std::vector<int>> seen;
    for (;;) {
        ASSERT_EQ(0, ZY_MOM_POST_ask_nxt_ude_cls_elm(post_, "coolant_events", &cursor, &count, &values, &b));
        if (!b) break;
        seen.emplace_back(values, values + count);
    }
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2}, {1, 3, 7}}), seen);
    EXPECT_EQ(2, cursor);
    EXPECT_EQ(ZY_MOM_POST_ERR_no_item,
              ZY_MOM_POST_ask_nxt_ude_cls_elm(post_, "no_class", &cursor, &count, &values, &b));
}

TEST_F(MomPostTest, BooleanAnswersWriteOneByte) {
    unsigned char bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(0, ZY_MOM_POST_is_pocket_driven(post_, "MAIN", "P1", &bytes[1]));
    EXPECT_EQ(0xAA, bytes[0]);
    EXPECT_EQ(1, bytes[1]);
    EXPECT_EQ(0xAA, bytes[2]);
    EXPECT_EQ(0, ZY_MOM_POST_is_turret_id_valid(post_, "none", &bytes[2]));
    EXPECT_EQ(0, bytes[2]);
    EXPECT_EQ(0xAA, bytes[3]);
}

TEST_F(MomPostTest, FailuresLeaveTheOutParameters) {
    const MOM_POST_hold_sys_t* h = reinterpret_cast<const MOM_POST_hold_sys_t*>(0x1);
    EXPECT_EQ(ZY_MOM_POST_ERR_no_item, ZY_MOM_POST_ask_turret_hold_sys(post_, "NONE", &h));
    EXPECT_EQ(reinterpret_cast<const MOM_POST_hold_sys_t*>(0x1), h);
    int n = 77;
    const char* const* names = nullptr;
    EXPECT_EQ(ZY_MOM_POST_ERR_no_item, ZY_MOM_POST_ask_ude_parm_names(post_, "none", &n, &names));
    EXPECT_EQ(77, n);
    const CAM_machining_mode_t* cats = nullptr;
    EXPECT_EQ(ZY_MOM_POST_ERR_no_item, ZY_MOM_POST_ask_ude_ctgys(post_, "none", &n, &cats));
    EXPECT_EQ(77, n);
    MOM_POST_pocket_preload_t pre{"kept", 5, 6, 7};
    EXPECT_EQ(ZY_MOM_POST_ERR_no_item, ZY_MOM_POST_ask_pocket_preload(post_, "MAIN", "P9", &pre));
    EXPECT_STREQ("kept", pre.tool_name);
    EXPECT_EQ(5, pre.tool_number);
    const mom_post__format_t* f = nullptr;
    EXPECT_EQ(ZY_MOM_POST_ERR_no_item, ZY_MOM_POST_ask_format_symbol(post_, "X", &f));  // an address, not a format
    EXPECT_EQ(nullptr, f);
    const MOM_POST_ude_parm_t* p = nullptr;
    EXPECT_EQ(ZY_MOM_POST_ERR_no_item, ZY_MOM_POST_ask_ude_parm_data(post_, "coolant_through", "none", &p));
    EXPECT_EQ(nullptr, p);
}

TEST_F(MomPostTest, OnlyCreationAndDeletionNeedAWorkPart) {
    ASSERT_EQ(0, ZY_PART_close_all());
    int n = 0;
    const char* const* ids = nullptr;
    EXPECT_EQ(0, ZY_MOM_POST_ask_turret_ids(post_, &n, &ids));
    EXPECT_EQ(2, n);
    void* other = nullptr;
    EXPECT_EQ(641050, ZY_MOM_POST_create("demo_mill.xml", "", "", &other));
    EXPECT_EQ(nullptr, other);
    EXPECT_EQ(641050, ZY_MOM_POST_delete(post_));
    EXPECT_EQ(0, ZY_MOM_POST_ask_turret_ids(post_, &n, &ids));  // not deleted
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("second.prt").c_str(), ZY_PART_METRIC, &part));
}

namespace {
std::vector<std::string>& printed() {
    static std::vector<std::string> lines;
    return lines;
}
std::vector<std::string>& formats_seen() {
    static std::vector<std::string> f;
    return f;
}
int print_line(const char* format, ...) {
    formats_seen().push_back(format);
    va_list args;
    va_start(args, format);
    const char* line = va_arg(args, const char*);
    va_end(args);
    printed().push_back(line);
    return 0;
}
}  // namespace

TEST_F(MomPostTest, SymbolTableGoesThroughTheCallersRoutine) {
    printed().clear();
    formats_seen().clear();
    ASSERT_EQ(0, ZY_MOM_POST_print_symbol_table(post_, print_line));
    std::vector<std::string> want = {
        "FORMAT coordinate decimal 4.3 plus_sign=0 leading_zeros=0 trailing_zeros=1",
        "FORMAT feed decimal 5.1 plus_sign=0 leading_zeros=0 trailing_zeros=0",
        "FORMAT code integer 2.0 plus_sign=0 leading_zeros=1 trailing_zeros=0",
        "ADDRESS G format=code leader=\"G\" trailer=\"\" minimum=0 maximum=99 modal=0",
        "ADDRESS X format=coordinate leader=\"X\" trailer=\"\" minimum=-9999.999 maximum=9999.999 modal=1",
        "ADDRESS Y format=coordinate leader=\"Y\" trailer=\"\" minimum=-9999.999 maximum=9999.999 modal=1",
        "ADDRESS Z format=coordinate leader=\"Z\" trailer=\"\" minimum=-9999.999 maximum=9999.999 modal=1",
        "ADDRESS F format=feed leader=\"F\" trailer=\"\" minimum=0 maximum=20000 modal=1",
        "BLOCK linear: G X Y Z F",
        "BLOCK rapid: G X Y Z",
    };
    EXPECT_EQ(want, printed());
    for (const std::string& f : formats_seen()) EXPECT_EQ("%s\n", f);
}

TEST_F(MomPostTest, RefusedDefinitionsMakeNoPostObject) {
    const std::string base = "<post_definition name=\"b\"/>";
    dir_.write("parent_ok.xml", base);
    dir_.write("cycle_a.xml", "<post_definition><parent>cycle_b.xml</parent></post_definition>");
    dir_.write("cycle_b.xml", "<post_definition><parent>cycle_a.xml</parent></post_definition>");
    dir_.write("self.xml", "<post_definition><parent>self.xml</parent></post_definition>");
    ::mkdir(path("folder.xml").c_str(), 0700);
    // A link in the folder to a definition outside it.
    zytest::TempDir outside("zy_post_out");
    outside.write("evil.xml", base);
    ASSERT_EQ(0, ::symlink(outside.file("evil.xml").c_str(), path("link.xml").c_str()));
    struct Case {
        const char* what;
        const char* text;  // written as the file "case.xml"; null: `name` as it is
        const char* name;
        int code;
    } cases[] = {
        {"missing", nullptr, "no_such.xml", 1345081},
        {"a directory", nullptr, "folder.xml", 1345081},
        {"outside the folders", nullptr, "../case.xml", 1345081},
        {"empty name", nullptr, "", 1345081},
        {"not XML", "this is not xml", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"another root", "<user_defined_events/>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"unknown element", "<post_definition><spindle/></post_definition>", "case.xml",
         ZY_MOM_POST_ERR_bad_definition},
        {"unknown attribute", "<post_definition><syntax colour=\"red\"/></post_definition>", "case.xml",
         ZY_MOM_POST_ERR_bad_definition},
        {"duplicate turret",
         "<post_definition><turret id=\"T\"/><turret id=\"T\"/></post_definition>", "case.xml",
         ZY_MOM_POST_ERR_bad_definition},
        {"duplicate pocket",
         "<post_definition><turret id=\"T\"><pocket id=\"P\"/><pocket id=\"P\"/></turret></post_definition>",
         "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"a number that is none",
         "<post_definition><hold_sys id=\"H\" diameter=\"6x\"/></post_definition>", "case.xml",
         ZY_MOM_POST_ERR_bad_definition},
        {"unknown format", "<post_definition><address name=\"X\" format=\"none\"/></post_definition>", "case.xml",
         ZY_MOM_POST_ERR_bad_definition},
        {"document type", "<!DOCTYPE post_definition [<!ENTITY e SYSTEM \"/etc/passwd\">]><post_definition/>",
         "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"parent cycle", nullptr, "cycle_a.xml", ZY_MOM_POST_ERR_bad_definition},
        {"its own parent", nullptr, "self.xml", ZY_MOM_POST_ERR_bad_definition},
        {"parent by path", "<post_definition><parent>/etc/parent_ok.xml</parent></post_definition>", "case.xml",
         1345081},
        {"missing parent", "<post_definition><parent>none.xml</parent></post_definition>", "case.xml", 1345081},
        {"parent through a link out of the folder", "<post_definition><parent>link.xml</parent></post_definition>",
         "case.xml", 1345081},
        {"a link out of the folder", nullptr, "link.xml", 1345081},
        {"parent named twice",
         "<post_definition><parent>parent_ok.xml</parent><parent>parent_ok.xml</parent></post_definition>",
         "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"a hexadecimal number", "<post_definition><hold_sys id=\"H\" diameter=\"0x10\"/></post_definition>",
         "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"a number with text after it", "<post_definition><hold_sys id=\"H\" diameter=\"12abc\"/></post_definition>",
         "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"an infinite number", "<post_definition><hold_sys id=\"H\" diameter=\"1e999\"/></post_definition>",
         "case.xml", ZY_MOM_POST_ERR_bad_definition},
        // Integers beyond int's range or not whole, however far: refused
        // before any conversion (a conversion out of range is undefined).
        {"integer 1e20", "<post_definition><format name=\"c\" type=\"integer\" integer_digits=\"1e20\"/>"
         "</post_definition>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"integer -1e19", "<post_definition><format name=\"c\" type=\"integer\" decimal_digits=\"-1e19\"/>"
         "</post_definition>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"integer 2^63", "<post_definition><format name=\"c\" type=\"integer\" "
         "integer_digits=\"9223372036854775808\"/></post_definition>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"integer 2^31", "<post_definition><format name=\"c\" type=\"integer\" integer_digits=\"2147483648\"/>"
         "</post_definition>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"integer -2^31-1", "<post_definition><format name=\"c\" type=\"integer\" integer_digits=\"-2147483649\"/>"
         "</post_definition>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"integer 1.5", "<post_definition><format name=\"c\" type=\"integer\" integer_digits=\"1.5\"/>"
         "</post_definition>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
        {"preload number 1e300", "<post_definition><turret id=\"T\"><pocket id=\"P\"><preload tool=\"E\" "
         "number=\"1e300\"/></pocket></turret></post_definition>", "case.xml", ZY_MOM_POST_ERR_bad_definition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) dir_.write("case.xml", c.text);
        void* post = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(c.code, ZY_MOM_POST_create(c.name, "", "", &post));
        EXPECT_EQ(reinterpret_cast<void*>(0x1), post);
    }
    // The event file and the handler are checked the same way.
    dir_.write("events_bad.xml", "<user_defined_events><event name=\"e\"><category>MILLING</category></event>"
                                 "</user_defined_events>");
    dir_.write("events_dup.xml", "<user_defined_events><event name=\"e\"/><event name=\"e\"/></user_defined_events>");
    void* post = nullptr;
    EXPECT_EQ(ZY_MOM_POST_ERR_bad_definition, ZY_MOM_POST_create("parent_ok.xml", "", "events_bad.xml", &post));
    EXPECT_EQ(ZY_MOM_POST_ERR_bad_definition, ZY_MOM_POST_create("parent_ok.xml", "", "events_dup.xml", &post));
    for (const char* type : {"1e300", "-1e20", "2147483648", "2.5"}) {
        SCOPED_TRACE(type);
        dir_.write("events_type.xml", std::string("<user_defined_events><event name=\"e\" type=\"") + type +
                                          "\" subtype=\"1\"/></user_defined_events>");
        EXPECT_EQ(ZY_MOM_POST_ERR_bad_definition, ZY_MOM_POST_create("parent_ok.xml", "", "events_type.xml", &post));
    }
    dir_.write("format3.xml", "<post_definition><format name=\"c\" type=\"integer\" integer_digits=\"3\"/>"
                              "</post_definition>");
    ASSERT_EQ(0, ZY_MOM_POST_create(path("format3.xml").c_str(), nullptr, nullptr, &post));
    EXPECT_EQ(0, ZY_MOM_POST_delete(post));
    post = nullptr;
    EXPECT_EQ(1345081, ZY_MOM_POST_create("parent_ok.xml", "no_handler.tcl", "", &post));
    EXPECT_EQ(nullptr, post);
    // An explicit path is taken as it is.
    ASSERT_EQ(0, ZY_MOM_POST_create(path("parent_ok.xml").c_str(), nullptr, nullptr, &post));
    int n = -1;
    const char* const* ids = nullptr;
    EXPECT_EQ(0, ZY_MOM_POST_ask_turret_ids(post, &n, &ids));
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, ZY_MOM_POST_delete(post));
}

// Parents are read without recursion, each file once: a chain far deeper
// than the limit is refused at once, one within it loads; a lattice of
// files that each name both files of the next level (2^30 paths) is read
// in linear time and lists each parent once.
TEST_F(MomPostTest, DeepAndWideParentsAreBoundedAndReadOnce) {
    auto chain = [&](const std::string& stem, int n) {
        for (int i = 0; i < n; ++i) {
            std::string me = stem + std::to_string(i), parent = stem + std::to_string(i + 1) + ".xml";
            dir_.write(me + ".xml", i + 1 < n ? "<post_definition name=\"" + me + "\"><parent>" + parent +
                                                    "</parent></post_definition>"
                                              : "<post_definition name=\"" + me + "\"/>");
        }
    };
    chain("C", 6000);
    void* post = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(ZY_MOM_POST_ERR_bad_definition, ZY_MOM_POST_create("C0.xml", nullptr, nullptr, &post));
    EXPECT_EQ(reinterpret_cast<void*>(0x1), post);
    chain("S", 60);
    ASSERT_EQ(0, ZY_MOM_POST_create("S0.xml", nullptr, nullptr, &post));
    const mom_post_labels_t* labels = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_ask_parents(post, &labels));
    EXPECT_EQ(59, labels->count);
    EXPECT_EQ(0, ZY_MOM_POST_delete(post));

    const int levels = 30;
    for (int i = 0; i < levels; ++i)
        for (const char* side : {"a", "b"}) {
            std::string me = "M" + std::to_string(i) + side, next = "M" + std::to_string(i + 1);
            std::string text = "<post_definition name=\"" + me + "\">";
            if (i + 1 < levels) text += "<parent>" + next + "a.xml</parent><parent>" + next + "b.xml</parent>";
            dir_.write(me + ".xml", text + "</post_definition>");
        }
    dir_.write("lattice.xml", "<post_definition name=\"top\"><parent>M0a.xml</parent><parent>M0b.xml</parent>"
                              "</post_definition>");
    ASSERT_EQ(0, ZY_MOM_POST_create("lattice.xml", nullptr, nullptr, &post));
    ASSERT_EQ(0, ZY_MOM_POST_ask_parents(post, &labels));
    ASSERT_EQ(2 * levels, labels->count);
    EXPECT_STREQ("M0a", labels->labels[0]);
    EXPECT_EQ(0, ZY_MOM_POST_delete(post));
}

// The post folders count only as absolute folders, as the host's other
// data folders do: a relative entry is never taken against the working
// folder.
TEST_F(MomPostTest, RelativePostFoldersAreSkipped) {
    zytest::TempDir work("zy_post_cwd");
    work.write("here.xml", "<post_definition name=\"here\"/>");
    char old[4096];
    ASSERT_NE(nullptr, ::getcwd(old, sizeof old));
    ASSERT_EQ(0, ::chdir(work.path().c_str()));
    HOST_TEST_setenv("ZYHOST_POST_DIRS", ".");
    void* post = nullptr;
    int rc = ZY_MOM_POST_create("here.xml", nullptr, nullptr, &post);
    ASSERT_EQ(0, ::chdir(old));
    HOST_TEST_setenv("ZYHOST_POST_DIRS", (std::string(ZY_POST_DEF_DIR) + ":" + dir_.path()).c_str());
    EXPECT_EQ(1345081, rc);
    EXPECT_EQ(nullptr, post);
}

TEST_F(MomPostTest, PostObjectsThatAreNoneAreRefused) {
    void* ended = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_create("demo_mill.xml", "", "", &ended));
    ASSERT_EQ(0, ZY_MOM_POST_delete(ended));
    int local = 0;
    TRX::MOM_TCL* manager = MOM_TCL_create();
    for (void* bad : {static_cast<void*>(nullptr), ended, static_cast<void*>(&local), static_cast<void*>(manager)}) {
        int n = 5;
        const char* const* ids = nullptr;
        EXPECT_EQ(1345005, ZY_MOM_POST_ask_turret_ids(bad, &n, &ids));
        EXPECT_EQ(5, n);
        const char* t = nullptr;
        EXPECT_EQ(1345005, ZY_MOM_POST_ask_end_of_line(bad, &t));
        EXPECT_EQ(1345005, ZY_MOM_POST_delete(bad));
    }
    MOM_destroy(manager);
    // Null out-pointers and texts are refused before anything is read.
    EXPECT_EQ(1345000, ZY_MOM_POST_ask_turret_ids(post_, nullptr, nullptr));
    EXPECT_EQ(1345000, ZY_MOM_POST_is_turret_id_valid(post_, "MAIN", nullptr));
    EXPECT_EQ(1345000, ZY_MOM_POST_is_turret_id_valid(post_, nullptr, reinterpret_cast<unsigned char*>(&local)));
    EXPECT_EQ(1345000, ZY_MOM_POST_print_symbol_table(post_, nullptr));
    EXPECT_EQ(1345000, ZY_MOM_POST_create(nullptr, "", "", &ended));
    EXPECT_EQ(1345000, ZY_MOM_POST_create("demo_mill.xml", "", "", nullptr));
}

TEST(MomPostUninitialised, EveryCallNeedsTheInterface) {
    void* post = nullptr;
    EXPECT_EQ(1105000, ZY_MOM_POST_create("demo_mill.xml", "", "", &post));
    EXPECT_EQ(1105000, ZY_MOM_POST_delete(post));
    const char* t = nullptr;
    EXPECT_EQ(1105000, ZY_MOM_POST_ask_end_of_line(post, &t));
}

// A post run through a definition: its handler, its end of line.
TEST_F(MomPostTest, PostRunEndsLinesAsTheDefinitionSays) {
    CAM_session_enter();
    SETUP_create(part_, TRX::SETUP::machining);
    tag_t op = CAM_OPER_create(part_, "CONTOUR", "");
    auto path_id = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op));
    ASSERT_EQ(0, ZY_PATH_init_tool_path(path_id));
    ZY_PATH_linear_motion_t m{};
    m.tool_axis[2] = 1;
    m.position[0] = 5;
    ASSERT_EQ(0, ZY_PATH_create_linear_motion(path_id, &m));
    ASSERT_EQ(0, ZY_PATH_end_tool_path(path_id));
    dir_.write("crlf.tcl", "proc MOM_motion {} { MOM_output_literal [format X%.1f $::mom_position(0)] }\n"
                           "proc MOM_end_of_program {} { MOM_output_literal M30 }\n");
    dir_.write("crlf.xml", "<post_definition name=\"crlf\"><syntax end_of_line=\"CRLF\"/></post_definition>");
    void* post = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_create("crlf.xml", "crlf.tcl", "", &post));
    std::string error;
    std::string out = path("out.ptp");
    EXPECT_EQ(0, MOM_POST_run_post(op, static_cast<TRX::MOM_POST*>(post), out.c_str(), &error)) << error;
    EXPECT_EQ("X5.0\r\nM30\r\n", zytest::TempDir::read(out));
    // Without a handler there is nothing to run.
    void* bare = nullptr;
    ASSERT_EQ(0, ZY_MOM_POST_create("crlf.xml", "", "", &bare));
    EXPECT_EQ(1345081, MOM_POST_run_post(op, static_cast<TRX::MOM_POST*>(bare), out.c_str(), &error));
    EXPECT_EQ(0, ZY_MOM_POST_delete(bare));
    EXPECT_EQ(0, ZY_MOM_POST_delete(post));
    CAM_session_exit();
}

}  // namespace zyt_mom_post_test
