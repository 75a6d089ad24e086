// The kernel bridge: kernel tags of bodies, faces and edges both ways
// across updates, undo and reopening, and a closed part's tags; trimmed
// curves made into objects; transmit files written and read, filtered;
// the kernel journal and its comments; partitions and undo; the session's
// counters and version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/ki/ki.h"
#include "host/testing.h"
#include "zy_bk.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"

namespace zyt_bk_test {

using assembly_measures::volume_of;

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

class BkTest : public FeaturePartTest {
protected:
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_KERNEL_JOURNAL", nullptr);
        FeaturePartTest::TearDown();
    }
    // A 10 x 20 x 30 block with one edge blended; its body.
    zy_tag_t blended_block() {
        const zy_tag_t body = body_of(block("10", "20", "h=30"));
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        EXPECT_EQ(0, ZY_MODL_put_list_item(l, edges(body).front()));
        int options[3] = {0, 0, 0};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("2"), l, options, 0.01, &f));
        ZY_MODL_delete_list(&l);
        return body;
    }
    zy_tag_t cylinder_body() {
        double origin[3] = {50, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("20"), const_cast<char*>("10"), dir,
                                         &f));
        return body_of(f);
    }
    // Every body, face and edge given maps to a kernel tag and back.
    void expect_round_trips(const std::vector<zy_tag_t>& objects) {
        for (zy_tag_t o : objects) {
            int k = 0;
            ASSERT_EQ(0, ZY_BK_ask_bk_tag_of_object(o, &k)) << o;
            EXPECT_GT(k, 0);
            zy_tag_t back = NULL_TAG;
            ASSERT_EQ(0, ZY_BK_ask_object_of_bk_tag(k, &back)) << k;
            EXPECT_EQ(o, back);
        }
    }
    std::vector<zy_tag_t> entities(zy_tag_t body) {
        std::vector<zy_tag_t> all = faces(body), es = edges(body);
        all.insert(all.end(), es.begin(), es.end());
        all.push_back(body);
        return all;
    }
    int body_count() { return static_cast<int>(objects_of_type(70, 0).size()); }
    std::vector<double> volumes(const std::vector<zy_tag_t>& bodies) {
        std::vector<double> v;
        for (zy_tag_t b : bodies) v.push_back(volume_of(b));
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<zy_tag_t> import(const std::string& file) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_BK_import_data(file.c_str(), &l));
        return take_list(l);
    }
};

TEST_F(BkTest, EveryEntityMapsToAKernelTagAndBackThroughUpdateUndoAndReopen) {
    const zy_tag_t body = blended_block();
    ASSERT_EQ(7u, faces(body).size());
    expect_round_trips(entities(body));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=40"));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_round_trips(entities(body));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect_round_trips(entities(body));

    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    expect_round_trips(entities(bodies.front()));
}

TEST_F(BkTest, AClosedPartsTagsAndUnknownTagsAnswerNothing) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    int kf = 0, kb = 0;
    ASSERT_EQ(0, ZY_BK_ask_bk_tag_of_object(faces(body).front(), &kf));
    ASSERT_EQ(0, ZY_BK_ask_bk_tag_of_object(body, &kb));
    ASSERT_EQ(0, ZY_PART_close_all());
    for (int k : {kf, kb, 0, -5, 999999, KI_first_handle + 77}) {
        zy_tag_t o = 12345;
        EXPECT_EQ(875123, ZY_BK_ask_object_of_bk_tag(k, &o)) << k;
        EXPECT_EQ(NULL_TAG, o);
        int p = 9;
        EXPECT_EQ(875123, ZY_BK_ask_entity_partition(k, &p)) << k;
        EXPECT_EQ(0, p);
    }
}

TEST_F(BkTest, ObjectsOtherThanBodiesFacesAndEdgesHaveNoKernelTag) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t l = line(0);
    for (zy_tag_t o : {NULL_TAG, l, body + 100000}) {
        int k = 7;
        EXPECT_EQ(875033, ZY_BK_ask_bk_tag_of_object(o, &k)) << o;
        EXPECT_EQ(0, k);
    }
}

TEST_F(BkTest, ATrimmedCurveOfAnEdgeMadeAnObjectHasTheEdgesLength) {
    const zy_tag_t body = blended_block();
    const int live = KI_ask_live_entities();
    for (zy_tag_t edge : edges(body)) {
        int kc = 0;
        ASSERT_EQ(0, ZY_BK_create_bk_trimmed_curve(edge, &kc));
        EXPECT_GE(kc, KI_first_handle);
        zy_tag_t curve = NULL_TAG;
        ASSERT_EQ(0, ZY_BK_create_obj_from_bk_tag(kc, &curve));
        double want = 0, got = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(edge, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &want));
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(curve, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &got));
        EXPECT_NEAR(want, got, 1e-9);
        // The kernel curve was used up.
        zy_tag_t again = 77;
        EXPECT_EQ(875123, ZY_BK_create_obj_from_bk_tag(kc, &again));
        EXPECT_EQ(NULL_TAG, again);
    }
    EXPECT_EQ(live, KI_ask_live_entities());
    // A face is no curve; a body's own kernel tag is no entity the program made.
    int kc = 5;
    EXPECT_EQ(875033, ZY_BK_create_bk_trimmed_curve(faces(body).front(), &kc));
    EXPECT_EQ(0, kc);
    int kb = 0;
    ASSERT_EQ(0, ZY_BK_ask_bk_tag_of_object(body, &kb));
    zy_tag_t o = 3;
    EXPECT_EQ(875123, ZY_BK_create_obj_from_bk_tag(kb, &o));
    EXPECT_EQ(NULL_TAG, o);
}

TEST_F(BkTest, ExportedBodiesComeBackWithTheirVolumes) {
    const zy_tag_t b1 = body_of(block("10", "20", "30"));
    const zy_tag_t b2 = cylinder_body();
    const std::string file = path("two.xmt_txt");
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, b1));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, b2));
    ASSERT_EQ(0, ZY_BK_export_data(l, file.c_str()));
    ZY_MODL_delete_list(&l);
    const std::vector<zy_tag_t> read = import(file);
    ASSERT_EQ(2u, read.size());
    const std::vector<double> want = volumes({b1, b2}), got = volumes(read);
    EXPECT_NEAR(want[0], got[0], 1e-6 * want[0]);
    EXPECT_NEAR(want[1], got[1], 1e-6 * want[1]);
    EXPECT_NEAR(6000.0, want[1], 1e-6);
}

TEST_F(BkTest, BadExportsWriteNothingAndBadFilesMakeNothing) {
    const zy_tag_t body = body_of(block("10", "20", "30"));
    const int live = KI_ask_live_entities();
    const std::string file = path("out.xmt_txt");
    zy_list_p_t empty = nullptr, with_line = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&empty));
    EXPECT_EQ(875005, ZY_BK_export_data(empty, file.c_str()));
    ASSERT_EQ(0, ZY_MODL_create_list(&with_line));
    ASSERT_EQ(0, ZY_MODL_put_list_item(with_line, body));
    ASSERT_EQ(0, ZY_MODL_put_list_item(with_line, line(0)));
    EXPECT_EQ(875033, ZY_BK_export_data(with_line, file.c_str()));
    EXPECT_FALSE(exists(file));
    const std::string too_long = "/tmp/" + std::string(5000, 'a');
    ZY_MODL_delete_list(&with_line);
    ASSERT_EQ(0, ZY_MODL_create_list(&with_line));
    ASSERT_EQ(0, ZY_MODL_put_list_item(with_line, body));
    EXPECT_EQ(1020004, ZY_BK_export_data(with_line, too_long.c_str()));
    ASSERT_EQ(0, ZY_BK_export_data(with_line, file.c_str()));
    ZY_MODL_delete_list(&empty);
    ZY_MODL_delete_list(&with_line);

    const std::string whole = read_file(file);
    const std::string cut = path("cut.xmt_txt"), foreign = path("foreign.xmt_txt");
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    std::ofstream(foreign, std::ios::binary) << "SQLite format 3\0not a transmit file";
    const int bodies = body_count();
    for (const std::string& bad : {cut, foreign, path("missing.xmt_txt"), too_long}) {
        zy_list_p_t out = reinterpret_cast<zy_list_p_t>(1);
        EXPECT_NE(0, ZY_BK_import_data(bad.c_str(), &out)) << bad.substr(0, 80);
        EXPECT_EQ(nullptr, out);
    }
    zy_list_p_t out = nullptr;
    EXPECT_EQ(641034, ZY_BK_import_data(too_long.c_str(), &out));
    EXPECT_EQ(bodies, body_count());
    EXPECT_EQ(live, KI_ask_live_entities());
}

zy_tag_t refused_object = NULL_TAG;
int refuse_one(zy_tag_t object, int option) { return object != refused_object && option == 7; }
int throw_on_one(zy_tag_t object, int) {
    if (object == refused_object) throw std::runtime_error("the filter failed");
    return 1;
}

TEST_F(BkTest, TheFilteredExportListsWhatItSkipped) {
    const zy_tag_t b1 = body_of(block("10", "20", "30"));
    const zy_tag_t b2 = cylinder_body();
    const zy_tag_t l = line(0);
    refused_object = b2;
    const zy_tag_t objects[3] = {b1, b2, l};
    struct Row {
        ZY_BK_export_filter_t filter;
        int reason;
    };
    for (const Row& row : {Row{refuse_one, ZY_BK_UNEXPORTED_REFUSED}, Row{throw_on_one, ZY_BK_UNEXPORTED_FILTER_FAILED}}) {
        const std::string file = path("filtered.xmt_txt");
        int n = -1;
        ZY_BK_unexported_p_t skipped = nullptr;
        ASSERT_EQ(0, ZY_BK_export_linked_data(objects, 3, file.c_str(), 7, row.filter, &n, &skipped));
        ASSERT_EQ(2, n);
        EXPECT_EQ(b2, skipped[0].object);
        EXPECT_EQ(row.reason, skipped[0].reason);
        EXPECT_EQ(l, skipped[1].object);
        EXPECT_EQ(ZY_BK_UNEXPORTED_NOT_BODY, skipped[1].reason);
        ZY_free(skipped);
        const std::vector<zy_tag_t> read = import(file);
        ASSERT_EQ(1u, read.size());
        EXPECT_NEAR(6000.0, volume_of(read.front()), 1e-6);
        ASSERT_EQ(0, ::unlink(file.c_str()));
    }
    // Every object refused: nothing written.
    refused_object = b1;
    int n = 0;
    ZY_BK_unexported_p_t skipped = nullptr;
    EXPECT_EQ(875005, ZY_BK_export_linked_data(objects, 1, path("none.xmt_txt").c_str(), 7, refuse_one, &n, &skipped));
    EXPECT_EQ(1, n);
    ZY_free(skipped);
    EXPECT_FALSE(exists(path("none.xmt_txt")));
}

TEST_F(BkTest, TheJournalHoldsEachOperationAndEscapedComments) {
    const std::string file = path("kernel.jnl");
    HOST_TEST_setenv("ZYHOST_KERNEL_JOURNAL", file.c_str());
    EXPECT_EQ(875155, ZY_BK_write_to_journal("off"));
    ASSERT_EQ(0, ZY_BK_set_journal_state(1));
    int state = 0;
    char name[ZY_BK_JOURNAL_NAME_SIZE];
    ASSERT_EQ(0, ZY_BK_ask_journal_data(&state, name));
    EXPECT_EQ(1, state);
    EXPECT_EQ(file, name);
    ASSERT_EQ(0, ZY_BK_write_to_journal("made\nblock made 99\\"));
    body_of(block("10", "20", "30"));
    ASSERT_EQ(0, ZY_BK_set_journal_state(0));
    ASSERT_EQ(0, ZY_BK_ask_journal_data(&state, name));
    EXPECT_EQ(0, state);
    EXPECT_STREQ("", name);
    EXPECT_EQ(875155, ZY_BK_write_to_journal("off again"));

    const std::vector<std::string> lines = lines_of(read_file(file));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("# made\\x0ablock made 99\\x5c", lines.front());
    int blocks = 0;
    for (const std::string& line : lines) {
        EXPECT_NE("block made 99", line);
        if (line.rfind("block made ", 0) == 0 && line != "block made 0") ++blocks;
    }
    EXPECT_GE(blocks, 1);
}

TEST_F(BkTest, TheJournalIsRefusedWithoutAUsableFile) {
    const std::string target = path("target.jnl"), link = path("link.jnl");
    std::ofstream(target) << "";
    ASSERT_EQ(0, ::symlink(target.c_str(), link.c_str()));
    const std::string too_long = "/" + std::string(ZY_BK_JOURNAL_NAME_SIZE, 'j');
    for (const char* setting : {static_cast<const char*>(nullptr), "relative.jnl", link.c_str(), too_long.c_str(),
                                dir_.path().c_str()}) {
        HOST_TEST_setenv("ZYHOST_KERNEL_JOURNAL", setting);
        EXPECT_EQ(875156, ZY_BK_set_journal_state(1)) << (setting ? setting : "unset");
        int state = 5;
        char name[ZY_BK_JOURNAL_NAME_SIZE];
        ASSERT_EQ(0, ZY_BK_ask_journal_data(&state, name));
        EXPECT_EQ(0, state);
    }
    for (int bad : {-1, 2, INT_MIN}) EXPECT_EQ(1105004, ZY_BK_set_journal_state(bad)) << bad;
    EXPECT_EQ("", read_file(target));

    // Part files, by their names or (a database) by what they hold, are
    // never a journal: nothing is made or written.
    const std::string database = path("held.jnl");
    const std::string sqlite("SQLite format 3\0", 16);
    std::ofstream(database, std::ios::binary) << sqlite << std::string(496, '\0');
    for (const std::string& setting : {path("work.prt"), path("template.tpl"), database}) {
        HOST_TEST_setenv("ZYHOST_KERNEL_JOURNAL", setting.c_str());
        EXPECT_EQ(875156, ZY_BK_set_journal_state(1)) << setting;
    }
    EXPECT_NE(0, ::access(path("work.prt").c_str(), F_OK));
    EXPECT_EQ(512u, read_file(database).size());
    // Every code of the journal and of kernel tags has its text.
    for (int code : {875123, 875155, 875156}) {
        char text[133] = "";
        EXPECT_EQ(0, ZY_get_fail_message(code, text)) << code;
        EXPECT_STRNE("NO error text found", text) << code;
    }
}

// A journal the disk refuses (here the file-size limit of a child program)
// is never silently incomplete: a comment gives 1020007, and an operation
// whose line cannot be written goes on while the journal switches off.
TEST_F(BkTest, AJournalTheDiskRefusesSaysSo) {
    const std::string file = path("full.jnl");
    HOST_TEST_setenv("ZYHOST_KERNEL_JOURNAL", file.c_str());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {0, RLIM_INFINITY};
        int failed = 0;
        failed |= ZY_BK_set_journal_state(1) != 0;
        failed |= (::setrlimit(RLIMIT_FSIZE, &limit) != 0) << 1;
        failed |= (ZY_BK_write_to_journal("lost") != 1020007) << 2;
        int state = 0;
        char name[ZY_BK_JOURNAL_NAME_SIZE];
        failed |= (ZY_BK_ask_journal_data(&state, name) != 0 || state != 1) << 3;
        failed |= (body_of(block("10", "20", "30")) == NULL_TAG) << 4;
        failed |= (ZY_BK_ask_journal_data(&state, name) != 0 || state != 0) << 5;
        failed |= (ZY_BK_write_to_journal("off") != 875155) << 6;
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("", read_file(file));
}

TEST_F(BkTest, PartitionsAreSetAskedAndRestoredByUndo) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    int first = 0;
    ASSERT_EQ(0, ZY_BK_ask_current_partition(&first));
    EXPECT_NE(0, first);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "partitions", &mark));
    int second = 0;
    ASSERT_EQ(0, ZY_BK_create_partition(&second));
    EXPECT_NE(first, second);
    ASSERT_EQ(0, ZY_BK_set_current_partition(second));
    int now = 0;
    ASSERT_EQ(0, ZY_BK_ask_current_partition(&now));
    EXPECT_EQ(second, now);

    // What the program makes joins the current partition; the model's
    // entities answer the part's first.
    int kc = 0, p = 0;
    ASSERT_EQ(0, ZY_BK_create_bk_trimmed_curve(edges(body).front(), &kc));
    ASSERT_EQ(0, ZY_BK_ask_entity_partition(kc, &p));
    EXPECT_EQ(second, p);
    int kf = 0;
    ASSERT_EQ(0, ZY_BK_ask_bk_tag_of_object(faces(body).front(), &kf));
    ASSERT_EQ(0, ZY_BK_ask_entity_partition(kf, &p));
    EXPECT_EQ(first, p);
    zy_tag_t curve = NULL_TAG;
    ASSERT_EQ(0, ZY_BK_create_obj_from_bk_tag(kc, &curve));

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_BK_ask_current_partition(&now));
    EXPECT_EQ(first, now);
    // The partition made after the mark is gone with it.
    EXPECT_EQ(875123, ZY_BK_set_current_partition(second));
    for (int bad : {0, kf, 999999}) EXPECT_EQ(875123, ZY_BK_set_current_partition(bad)) << bad;
    ASSERT_EQ(0, ZY_BK_ask_current_partition(&now));
    EXPECT_EQ(first, now);
}

TEST_F(BkTest, SessionCountersAndVersion) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    int highest = 0, remaining = 0, k = 0;
    for (zy_tag_t e : entities(body)) {
        ASSERT_EQ(0, ZY_BK_ask_bk_tag_of_object(e, &k));
        ASSERT_EQ(0, ZY_BK_ask_current_highest_tag(&highest));
        EXPECT_GE(highest, k);
    }
    ASSERT_EQ(0, ZY_BK_create_bk_trimmed_curve(edges(body).front(), &k));
    ASSERT_EQ(0, ZY_BK_ask_current_highest_tag(&highest));
    EXPECT_EQ(k, highest);
    ASSERT_EQ(0, ZY_BK_ask_tags_remaining(&remaining));
    EXPECT_EQ(INT_MAX - highest, remaining);
    zy_tag_t curve = NULL_TAG;
    ASSERT_EQ(0, ZY_BK_create_obj_from_bk_tag(k, &curve));
    int version = 0;
    ASSERT_EQ(0, ZY_BK_ask_kernel_version(&version));
    EXPECT_EQ(70603, version);
}

}  // namespace
}  // namespace zyt_bk_test
