// The model-quality checker: a host run over a part with known faults, its
// result file, loading it through the interface, the items, errors,
// objects, neighbours and log, the handle rules, configurations and
// hostile result files.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/vdac/vdac.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_vdac.h"

namespace zyt_vdac_test {

namespace {

class Checker : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        HOST_TEST_setenv("ZYHOST_CHECKER_DIRS", dir_.path().c_str());
    }
    void TearDown() override {
        if (handle_) { EXPECT_EQ(0, ZY_VDAC_free_ceo(&handle_)); }
        NewPartTest::TearDown();
    }
    zy_tag_t line(double length, const char* name = nullptr) {
        ZY_CURVE_line_t l = {{0, 0, 0}, {length, 0, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        if (name) { EXPECT_EQ(0, ZY_OBJ_set_name(t, name)); }
        return t;
    }
    // The part with known faults: two lines named TWIN, a line 0.001 long,
    // an empty group, a blanked line, no description.
    void faults() {
        twin1_ = line(10, "TWIN");
        twin2_ = line(20, "TWIN");
        tiny_ = line(0.001);
        plain_ = line(5);
        zy_tag_t member = line(3);
        ASSERT_EQ(0, ZY_GROUP_create_group(&member, 1, &group_));
        ASSERT_EQ(0, ZY_GROUP_del_member_from_group(member, group_));
        blanked_ = line(4);
        ASSERT_EQ(0, ZY_OBJ_set_blank_status(blanked_, 1));
    }
    std::string run(const char* config = nullptr, const char* result = nullptr) {
        std::string written;
        EXPECT_EQ(0, HOST_TEST_run_checker(part_, config, result, &written));
        return written;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(path(name)) << text; }
    int load(const char* file = nullptr, const char* config = nullptr) {
        return ZY_VDAC_load_ceo(file, config, 1, &handle_);
    }
    ZY_VDAC_class_info_t info(int cls) {
        ZY_VDAC_class_info_t i{};
        EXPECT_EQ(0, ZY_VDAC_ask_class_info(handle_, cls, &i));
        return i;
    }
    // The index of an item in its class, -1 when missing.
    int index_of(const ZY_VDAC_class_info_t& i, const std::string& key) {
        for (int k = 0; k < i.count; ++k)
            if (key == i.items[k].key) return k;
        return -1;
    }

    ZY_VDAC_handle_t handle_ = nullptr;
    zy_tag_t twin1_ = 0, twin2_ = 0, tiny_ = 0, plain_ = 0, group_ = 0, blanked_ = 0;
};

TEST_F(Checker, APartWithKnownFaults) {
    faults();
    std::string file = run();
    EXPECT_EQ(path("part.check.xml"), file);
    long blocks = HOST_TEST_live_blocks();
    ASSERT_EQ(0, load());
    ASSERT_NE(nullptr, handle_);

    struct Want {
        int cls;
        const char* key;
        int errors;
        zy_tag_t first;
    } wants[] = {{0, "G01", 1, 0}, {0, "G02", 1, 0}, {1, "C01", 1, 0}, {2, "B01", 0, 0},
                 {3, "D01", 1, 0}, {4, "P01", 1, 0}};
    wants[0].first = twin1_;
    wants[1].first = group_;
    wants[2].first = tiny_;
    wants[4].first = blanked_;
    wants[5].first = part_;
    for (const Want& w : wants) {
        ZY_VDAC_class_info_t i = info(w.cls);
        int k = index_of(i, w.key);
        ASSERT_GE(k, 0) << w.key;
        ZY_VDAC_item_errors_t e{};
        ASSERT_EQ(0, ZY_VDAC_ask_cckey_comply_errors(handle_, &i, k, &e)) << w.key;
        EXPECT_EQ(w.errors, e.count) << w.key;
        EXPECT_EQ(w.errors, e.item.capacity) << w.key;
        if (w.errors) {
            EXPECT_EQ(static_cast<int>(w.first), e.errors[0].values[0]) << w.key;
        }
    }
    // The twins: both objects in one error, and in the item's object list.
    ZY_VDAC_class_info_t general = info(0);
    ZY_VDAC_item_errors_t e{};
    ASSERT_EQ(0, ZY_VDAC_ask_cckey_comply_errors(handle_, &general, index_of(general, "G01"), &e));
    EXPECT_EQ(static_cast<int>(twin2_), e.errors[0].values[1]);
    ZY_VDAC_item_objects_t objs{};
    ASSERT_EQ(0, ZY_VDAC_ask_cckey_fo_list(handle_, &general, index_of(general, "G01"), &objs));
    ASSERT_EQ(2, objs.objects.count);
    EXPECT_EQ(twin1_, objs.objects.first->object);
    EXPECT_EQ(twin2_, objs.objects.first->next->object);
    ASSERT_EQ(0, ZY_VDAC_delete_list_members(handle_, &objs.objects));
    EXPECT_EQ(0, objs.objects.count);
    EXPECT_EQ(nullptr, objs.objects.first);
    ZY_VDAC_obj_list_t foreign{};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VDAC_delete_list_members(handle_, &foreign));
    // The small curve's measured length.
    ZY_VDAC_class_info_t curves = info(1);
    ASSERT_EQ(0, ZY_VDAC_ask_cckey_comply_errors(handle_, &curves, 0, &e));
    EXPECT_EQ(1, e.errors[0].values[2]);  // thousandths
    double measured = 0;
    std::memcpy(&measured, e.errors[0].data, sizeof measured);
    EXPECT_NEAR(0.001, measured, 1e-12);

    ZY_VDAC_node_t* first = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_VDAC_ask_fo_list(handle_, &first, &count));
    EXPECT_GE(count, 7);
    ASSERT_EQ(0, ZY_VDAC_ask_log_text_list(handle_, &first, nullptr));
    ASSERT_NE(nullptr, first);
    std::string log;
    for (ZY_VDAC_node_t* n = first; n; n = n->next) log += std::string(n->text) + "\n";
    EXPECT_NE(std::string::npos, log.find("B01 Invalid bodies: 0 found")) << log;
    EXPECT_NE(std::string::npos, log.find("C01 Small curves: 1 found")) << log;

    ASSERT_EQ(0, ZY_VDAC_free_ceo(&handle_));
    EXPECT_EQ(nullptr, handle_);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

// Bodies with known faults: one damaged (a face the wrong way round), one
// 0.005 thick (four edges under the default 0.01), two that overlap by
// half, and one that only touches another.
TEST_F(Checker, BodiesWithKnownFaults) {
    auto block = [&](double x, const char* thick) {
        double corner[3] = {x, 0, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>(thick)};
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        return b;
    };
    zy_tag_t a = block(0, "10"), b = block(5, "10"), toucher = block(15, "10"), thin = block(100, "0.005");
    zy_tag_t damaged = block(200, "10");
    ASSERT_EQ(0, HOST_TEST_reverse_body_face(damaged, 0));
    run();
    ASSERT_EQ(0, load());
    ZY_VDAC_class_info_t bodies = info(2);
    struct Want {
        const char* key;
        int errors;
        zy_tag_t first, second;
        double value;
    } wants[] = {{"B01", 1, damaged, 0, 0}, {"B02", 4, thin, 0, 0.005}, {"B03", 1, a, b, 500}};
    for (const Want& w : wants) {
        int k = index_of(bodies, w.key);
        ASSERT_GE(k, 0) << w.key;
        EXPECT_EQ(0x100u, bodies.items[k].flags & 0x500u) << w.key;  // ran
        ZY_VDAC_item_errors_t e{};
        ASSERT_EQ(0, ZY_VDAC_ask_cckey_comply_errors(handle_, &bodies, k, &e)) << w.key;
        ASSERT_EQ(w.errors, e.count) << w.key;
        for (int i = 0; i < e.count; ++i) {
            EXPECT_EQ(static_cast<int>(w.first), e.errors[i].values[0]) << w.key;
            EXPECT_EQ(static_cast<int>(w.second), e.errors[i].values[1]) << w.key;
            double measured = 0;
            std::memcpy(&measured, e.errors[i].data, sizeof measured);
            EXPECT_NEAR(w.value, measured, 1e-6) << w.key;
        }
    }
    (void)toucher;
    // Under a lower limit the thin body's edges pass; a disabled item is not run.
    ASSERT_EQ(0, ZY_VDAC_free_ceo(&handle_));
    write("edges.cfg", "<zy_check_config><item key=\"B02\"><param name=\"min_edge\" value=\"0.001\"/></item>"
                       "<item key=\"B01\" enabled=\"0\"/></zy_check_config>");
    run("edges.cfg");
    ASSERT_EQ(0, load(nullptr, "edges.cfg"));
    bodies = info(2);
    ZY_VDAC_item_errors_t e{};
    ASSERT_EQ(0, ZY_VDAC_ask_cckey_comply_errors(handle_, &bodies, index_of(bodies, "B02"), &e));
    EXPECT_EQ(0, e.count);
    EXPECT_EQ(0x400u, bodies.items[index_of(bodies, "B01")].flags & 0x400u);  // not run
}

TEST_F(Checker, FlagConversionOnKnownBits) {
    faults();
    run();
    ASSERT_EQ(0, load());
    struct Case {
        int cls;
        const char* key;
        unsigned flags;
    } cases[] = {
        {1, "C01", 0x1u | 0x4u | 0x100u | 0x200u},  // found, error, ran, geometry
        {0, "G01", 0x1u | 0x2u | 0x100u},          // found, warning, ran
        {2, "B01", 0x4u | 0x200u | 0x100u},        // error, geometry, ran, nothing found
        {3, "D02", 0x2u | 0x100u},                 // warning, ran, nothing found
    };
    for (const Case& c : cases) {
        ZY_VDAC_class_info_t i = info(c.cls);
        int k = index_of(i, c.key);
        ASSERT_GE(k, 0);
        EXPECT_EQ(c.flags, i.items[k].flags) << c.key;
        EXPECT_EQ(c.cls, i.items[k].item_class);
        EXPECT_EQ(0, i.items[k].reserved);
    }
    ZY_VDAC_class_info_t general = info(0);
    ZY_VDAC_item_errors_t e{};
    ASSERT_EQ(0, ZY_VDAC_ask_cckey_comply_errors(handle_, &general, index_of(general, "G01"), &e));
    EXPECT_EQ(0x2u | 0x100u, e.errors[0].flags);  // a warning with a second object
    EXPECT_STREQ("G01  Objects with duplicate names", general.items[index_of(general, "G01")].line);
}

TEST_F(Checker, ObjectErrorsAndNeighbours) {
    faults();
    run();
    ASSERT_EQ(0, load());
    ZY_VDAC_fo_neighbors_t n{};
    ASSERT_EQ(0, ZY_VDAC_ask_fo_neighbors(handle_, plain_, &n));
    EXPECT_EQ(plain_, n.object);
    EXPECT_EQ((std::vector<int>{0, 4, 0, 0}), std::vector<int>(n.values, n.values + 4));
    ASSERT_EQ(0, ZY_VDAC_ask_fo_neighbors(handle_, twin1_, &n));
    EXPECT_EQ((std::vector<int>{1, 1, 1, static_cast<int>(twin2_)}), std::vector<int>(n.values, n.values + 4));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VDAC_ask_fo_neighbors(handle_, NULL_TAG, &n));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_VDAC_ask_fo_neighbors(handle_, twin1_, nullptr));

    ZY_VDAC_fo_errors_t fe{};
    ASSERT_EQ(0, ZY_VDAC_ask_fo_comply_errors(handle_, twin2_, &fe));
    EXPECT_EQ(twin2_, fe.object);
    ASSERT_EQ(1, fe.count);
    EXPECT_STREQ("G01", fe.errors[0].key);
    EXPECT_STREQ("G01  Objects with duplicate na", fe.errors[0].text);
    EXPECT_EQ(fe.errors[0].text, fe.errors[0].line);
    EXPECT_EQ(1, fe.errors[0].value_e);
    EXPECT_EQ(static_cast<int>(twin1_), fe.errors[0].item_values[0]);
    ASSERT_EQ(0, ZY_VDAC_ask_fo_comply_errors(handle_, plain_, &fe));
    EXPECT_EQ(0, fe.count);
    EXPECT_EQ(nullptr, fe.errors);
}

TEST_F(Checker, ModesHandlesAndIndexes) {
    faults();
    run();
    ZY_VDAC_handle_t h = reinterpret_cast<ZY_VDAC_handle_t>(1);
    for (int mode : {0, 2}) {
        EXPECT_EQ(3035038, ZY_VDAC_load_ceo(nullptr, nullptr, mode, &h));
        EXPECT_EQ(nullptr, h);
    }
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_VDAC_load_ceo(nullptr, nullptr, 1, nullptr));
    ZY_VDAC_class_info_t i{};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VDAC_ask_class_info(nullptr, 0, &i));
    EXPECT_EQ(3035041, ZY_VDAC_ask_class_info(h = reinterpret_cast<ZY_VDAC_handle_t>(&i), 0, &i));
    ASSERT_EQ(0, load());
    ZY_VDAC_handle_t kept = handle_;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VDAC_ask_class_info(reinterpret_cast<ZY_VDAC_handle_t>(&i), 0, &i));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VDAC_ask_class_info(handle_, 5, &i));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VDAC_ask_class_info(handle_, -1, &i));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_VDAC_ask_class_info(handle_, 0, nullptr));

    // The same shared item array for two classes; the second overwrites.
    ZY_VDAC_class_info_t a = info(0), b = info(3);
    EXPECT_EQ(a.items, b.items);
    EXPECT_STREQ("D01", a.items[0].key);

    ZY_VDAC_item_errors_t e{};
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_VDAC_ask_cckey_comply_errors(handle_, &a, a.count, &e));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_VDAC_ask_cckey_comply_errors(handle_, &a, -1, &e));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VDAC_ask_cckey_comply_errors(handle_, nullptr, 0, &e));
    ZY_VDAC_class_info_t bad = a;
    bad.count = a.count + 1;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VDAC_ask_cckey_comply_errors(handle_, &bad, 0, &e));
    bad = a;
    bad.item_class = 7;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VDAC_ask_cckey_comply_errors(handle_, &bad, 0, &e));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_VDAC_ask_cckey_comply_errors(handle_, &a, 0, nullptr));
    ZY_VDAC_item_objects_t o{};
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_VDAC_ask_cckey_fo_list(handle_, &a, a.count, &o));

    ASSERT_EQ(0, ZY_VDAC_free_ceo(&handle_));
    // A kept copy of the old handle, and the freed variable.
    EXPECT_EQ(3035041, ZY_VDAC_ask_class_info(kept, 0, &i));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VDAC_ask_class_info(handle_, 0, &i));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VDAC_free_ceo(nullptr));
}

TEST_F(Checker, ASecondLoadKeepsTheFirst) {
    faults();
    run();
    long blocks = HOST_TEST_live_blocks();
    ASSERT_EQ(0, load());
    ZY_VDAC_handle_t second = reinterpret_cast<ZY_VDAC_handle_t>(1);
    EXPECT_EQ(3035039, ZY_VDAC_load_ceo(nullptr, nullptr, 1, &second));
    EXPECT_EQ(nullptr, second);
    EXPECT_EQ(3035038, ZY_VDAC_load_ceo(nullptr, nullptr, 0, &second));
    ZY_VDAC_class_info_t i = info(1);
    EXPECT_EQ(1, i.count);
    ASSERT_EQ(0, ZY_VDAC_free_ceo(&handle_));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(Checker, ConfigurationsNameItemsAndParameters) {
    faults();
    write("strict.cfg", "<zy_check_config><item key=\"C01\"><param name=\"min_length\" value=\"6\"/></item>"
                        "<item key=\"G01\" enabled=\"0\"/><result file=\"strict.xml\"/></zy_check_config>");
    EXPECT_EQ(path("strict.xml"), run("strict.cfg"));
    ASSERT_EQ(0, load(nullptr, "strict.cfg"));
    ZY_VDAC_class_info_t curves = info(1);
    ZY_VDAC_item_errors_t e{};
    ASSERT_EQ(0, ZY_VDAC_ask_cckey_comply_errors(handle_, &curves, 0, &e));
    EXPECT_EQ(4, e.count);  // 0.001, 5, 3 and 4 long; 10 and 20 are not under 6
    ZY_VDAC_class_info_t general = info(0);
    EXPECT_EQ(0x2u | 0x400u, general.items[index_of(general, "G01")].flags);  // not run
    ASSERT_EQ(0, ZY_VDAC_free_ceo(&handle_));

    std::string written;
    for (const char* cfg : {"<zy_check_config><item key=\"X99\"/></zy_check_config>",
                            "<zy_check_config><item key=\"C01\"><param name=\"command\" value=\"1\"/></item></zy_check_config>",
                            "<zy_check_config><item key=\"C01\"><param name=\"min_length\" value=\"-1\"/></item></zy_check_config>",
                            "<zy_check_config><plugin library=\"/tmp/x.so\"/></zy_check_config>", "not xml"}) {
        write("bad.cfg", cfg);
        EXPECT_EQ(VDAC_ERR_bad_config, HOST_TEST_run_checker(part_, "bad.cfg", nullptr, &written)) << cfg;
    }
    // Files only inside the checker directories.
    EXPECT_EQ(VDAC_ERR_outside_dirs, HOST_TEST_run_checker(part_, "/etc/passwd", nullptr, &written));
    EXPECT_EQ(VDAC_ERR_outside_dirs, HOST_TEST_run_checker(part_, nullptr, "../escape.xml", &written));
    EXPECT_EQ(VDAC_ERR_outside_dirs, HOST_TEST_run_checker(part_, nullptr, "/tmp/escape.xml", &written));
    EXPECT_EQ(VDAC_ERR_outside_dirs, HOST_TEST_run_checker(part_, "missing.cfg", nullptr, &written));
    EXPECT_EQ(VDAC_ERR_not_loaded_file, load("/etc/hostname"));
    HOST_TEST_setenv("ZYHOST_CHECKER_DIRS", nullptr);
    EXPECT_EQ(VDAC_ERR_outside_dirs, HOST_TEST_run_checker(part_, nullptr, nullptr, &written));
}

// A result is written as a new file or over an earlier result: never over
// the part being checked, another part, a template or the configuration,
// never under a name of a part type, and never through a link that leads
// out of the checker directories.
TEST_F(Checker, AResultNeverTakesThePlaceOfAPartOrLeavesTheDirectories) {
    auto slurp = [](const std::string& file) { return zytest::TempDir::read(file); };
    faults();
    ASSERT_EQ(0, ZY_PART_save());
    std::string geom = slurp(path("part.prt"));
    std::string victim = dir_.write("victim.prt", geom);
    std::string tpl = dir_.write("template.tpl", geom);
    std::string notes = dir_.write("notes.txt", "notes\n");
    write("cfg.xml", "<zy_check_config/>");
    write("self.cfg", "<zy_check_config><result file=\"part.prt\"/></zy_check_config>");
    zytest::TempDir elsewhere{"zy_checker_elsewhere"};
    ASSERT_EQ(0, ::symlink(elsewhere.file("planted.xml").c_str(), path("out.xml").c_str()));
    ASSERT_EQ(0, ::symlink("victim.prt", path("in.xml").c_str()));
    std::string written;
    struct Case {
        const char* config;
        const char* result;
        int want;
    };
    for (const Case& c : {Case{"cfg.xml", "victim.prt", VDAC_ERR_write}, Case{"self.cfg", nullptr, VDAC_ERR_write},
                          Case{nullptr, "part.prt", VDAC_ERR_write}, Case{nullptr, "template.tpl", VDAC_ERR_write},
                          Case{nullptr, "new.prt", VDAC_ERR_write}, Case{nullptr, "new.tpl", VDAC_ERR_write},
                          Case{nullptr, "new.prtx", VDAC_ERR_write}, Case{nullptr, "notes.txt", VDAC_ERR_write},
                          Case{nullptr, "cfg.xml", VDAC_ERR_write}, Case{nullptr, "in.xml", VDAC_ERR_write},
                          Case{nullptr, "out.xml", VDAC_ERR_outside_dirs}})
        EXPECT_EQ(c.want, HOST_TEST_run_checker(part_, c.config, c.result, &written))
            << (c.config ? c.config : "-") << " " << (c.result ? c.result : "-");
    EXPECT_EQ(geom, slurp(path("part.prt")));
    EXPECT_EQ(geom, slurp(victim));
    EXPECT_EQ(geom, slurp(tpl));
    EXPECT_EQ("notes\n", slurp(notes));
    EXPECT_EQ("<zy_check_config/>", slurp(path("cfg.xml")));
    for (const char* n : {"new.prt", "new.tpl", "new.prtx"}) EXPECT_FALSE(std::ifstream(path(n)).good()) << n;
    EXPECT_FALSE(std::ifstream(elsewhere.file("planted.xml")).good());
    // A new result, then over it, and through a link beside it.
    ASSERT_EQ(0, ::symlink("mine.xml", path("alias.xml").c_str()));
    EXPECT_EQ(path("mine.xml"), run(nullptr, "mine.xml"));
    EXPECT_EQ(path("mine.xml"), run(nullptr, "mine.xml"));
    EXPECT_EQ(path("mine.xml"), run(nullptr, "alias.xml"));
    struct stat st {};
    ASSERT_EQ(0, ::lstat(path("alias.xml").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(0, load("mine.xml"));
}

TEST_F(Checker, HostileResultFiles) {
    faults();
    std::string good;
    {
        std::ifstream in(run());
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string many = "<zy_check version=\"1\"><class number=\"0\">";
    for (int k = 0; k < 61; ++k) many += "<item key=\"G01\"/>";
    many += "</class></zy_check>";
    std::string huge_text = "<zy_check version=\"1\"><class number=\"0\"><item key=\"G01\" text=\"" +
                            std::string(300, 'x') + "\"/></class></zy_check>";
    std::string huge_line = "<zy_check version=\"1\"><log><line>" + std::string(100000, 'y') + "</line></log></zy_check>";
    const std::string cases[] = {
        good.substr(0, good.size() / 2),
        "this is not xml",
        "",
        many,
        "<zy_check version=\"1\"><class number=\"0\"><item key=\"Z01\"/></class></zy_check>",
        "<zy_check version=\"1\"><class number=\"0\"><item key=\"C01\"/></class></zy_check>",
        "<zy_check version=\"1\"><class number=\"5\"/></zy_check>",
        "<zy_check version=\"1\"><class number=\"-1\"/></zy_check>",
        "<zy_check version=\"1\"><class number=\"0\"><item key=\"G01\"><error object1=\"999999\"/></item></class></zy_check>",
        "<zy_check version=\"1\"><class number=\"0\"><item key=\"G01\"><error object1=\"1\" value=\"nan\"/></item></class></zy_check>",
        "<zy_check version=\"1\"><checked><object id=\"abc\"/></checked></zy_check>",
        huge_text,
        huge_line,
        "<zy_check version=\"2\"/>",
        "<zy_check version=\"1\"/><zy_check version=\"1\"/>",
    };
    long blocks = HOST_TEST_live_blocks();
    int n = 0;
    for (const std::string& text : cases) {
        write("hostile.xml", text);
        ZY_VDAC_handle_t h = reinterpret_cast<ZY_VDAC_handle_t>(1);
        EXPECT_EQ(3035040, ZY_VDAC_load_ceo("hostile.xml", nullptr, 1, &h)) << "case " << n;
        EXPECT_EQ(nullptr, h);
        EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << "case " << n;
        ++n;
    }
    // Nothing stays loaded: the good file loads next.
    ASSERT_EQ(0, load());
}

TEST_F(Checker, NoWorkPartAndNoInterface) {
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_VDAC_handle_t h = nullptr;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_VDAC_load_ceo(nullptr, nullptr, 1, &h));
    EXPECT_FALSE(VDAC_has_data());
}

TEST(CheckerClosed, EveryExportNeedsTheInterface) {
    ZY_VDAC_handle_t h = nullptr;
    ZY_VDAC_class_info_t i{};
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_VDAC_load_ceo(nullptr, nullptr, 1, &h));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_VDAC_free_ceo(&h));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_VDAC_ask_class_info(h, 0, &i));
}
}  // namespace
}  // namespace zyt_vdac_test
