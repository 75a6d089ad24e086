// Report lists of a routed model: records loaded from stock and wires with
// smart fields kept in step, records compared, selected and written out,
// filters, delimited files under file formats and a configuration,
// assignment of objects and identifiers, terminals, and what save, reopen
// and undo keep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "at_once.h"
#include "host/route/rlist.h"
#include "host/testing.h"
#include "route_fixture.h"
#include "temp_dir.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_rlist.h"
#include "zy_route_ports.h"
#include "zy_undo.h"

namespace zyt_rlist_test {

std::vector<zy_tag_t> take_tags(int n, zy_tag_t* tags) {
    std::vector<zy_tag_t> out(tags, tags + n);
    ZY_free(tags);
    return out;
}
std::vector<std::string> take_strings(int n, char** strings) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(strings[i] ? strings[i] : "<null>");
    ZY_free_string_array(n, strings);
    return out;
}
std::string take_string(char* s) {
    std::string out = s ? s : "<null>";
    ZY_free(s);
    return out;
}

class RlistTest : public RoutePartTest {
protected:
    void SetUp() override {
        RoutePartTest::SetUp();
        lib_.write("plib.xml",
                   "<part_library><stock><charx title=\"PART_NAME\" type=\"string\" value=\"TUBE\"/>"
                   "<charx title=\"MEMBER_NAME\" type=\"string\" value=\"10\"/>"
                   "<charx title=\"OUTER_DIAMETER\" type=\"real\" value=\"10\"/></stock></part_library>");
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", lib_.path().c_str());
        HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml");
    }
    // Stock on the segments (a new stock each call).
    zy_tag_t lay(std::vector<zy_tag_t> segments) {
        zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG, stock = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_load_stock_data("TUBE", "10", 0, &data, &cross, &anchor));
        EXPECT_EQ(0, ZY_ROUTE_assign_stock(data, cross, anchor, static_cast<int>(segments.size()), segments.data()));
        EXPECT_EQ(0, ZY_ROUTE_ask_object_stock(segments[0], &stock));
        return stock;
    }
    zy_tag_t list(const char* name = "WIRES", int type = ZY_RLIST_TYPE_WIRE) {
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_RLIST_create_list(name, type, &l));
        return l;
    }
    zy_tag_t field(zy_tag_t l, const char* name, int type, int source = ZY_RLIST_SMART_NONE, const char* title = nullptr) {
        ZY_RLIST_field_def_t def = {name, type, source, title};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_RLIST_add_list_fld(l, &def, &f));
        return f;
    }
    std::vector<zy_tag_t> load(zy_tag_t l, int kinds) {
        int n = 0;
        zy_tag_t* recs = nullptr;
        EXPECT_EQ(0, ZY_RLIST_load_objects(l, NULL_TAG, kinds, &n, &recs));
        return take_tags(n, recs);
    }
    std::vector<zy_tag_t> records(zy_tag_t l) {
        int n = 0;
        zy_tag_t* recs = nullptr;
        EXPECT_EQ(0, ZY_RLIST_ask_list_records(l, &n, &recs));
        return take_tags(n, recs);
    }
    double dbl(zy_tag_t l, zy_tag_t r, int offset) {
        double v = NAN;
        EXPECT_EQ(0, ZY_RLIST_ask_field_dbl(l, r, offset, &v));
        return v;
    }
    std::vector<std::string> lines(zy_tag_t l, zy_tag_t filter = NULL_TAG, int header = 0) {
        int n = 0;
        char** s = nullptr;
        EXPECT_EQ(0, ZY_RLIST_get_list_strings(l, NULL_TAG, filter, ",", header, &n, &s));
        return take_strings(n, s);
    }
    // A list of plain fields L (real), NAME (text), N (int) and one record
    // per row (records come from stock: the list's records need objects).
    struct Plain {
        zy_tag_t list;
        std::vector<zy_tag_t> recs;
    };
    Plain plain(const std::vector<std::tuple<double, const char*, int>>& rows) {
        Plain p{list("PLAIN", ZY_RLIST_TYPE_GENERAL), {}};
        field(p.list, "L", ZY_RLIST_FIELD_REAL);
        field(p.list, "NAME", ZY_RLIST_FIELD_TEXT);
        field(p.list, "N", ZY_RLIST_FIELD_INT);
        for (size_t i = 0; i < rows.size(); ++i) {
            double y = 10.0 * static_cast<double>(i);
            lay({segment(rcp(0, y), rcp(10, y))});
        }
        p.recs = load(p.list, ZY_RLIST_LOAD_STOCK);
        EXPECT_EQ(rows.size(), p.recs.size());
        for (size_t i = 0; i < rows.size() && i < p.recs.size(); ++i) {
            EXPECT_EQ(0, ZY_RLIST_set_field_dbl(p.list, p.recs[i], 0, std::get<0>(rows[i])));
            if (std::get<1>(rows[i])) {
                EXPECT_EQ(0, ZY_RLIST_set_field_str(p.list, p.recs[i], 1, std::get<1>(rows[i])));
            }
            EXPECT_EQ(0, ZY_RLIST_set_field_int(p.list, p.recs[i], 2, std::get<2>(rows[i])));
        }
        return p;
    }

    // Saves, closes and opens the part again (this level has no
    // ZY_PART_free_load_status); NULL_TAG on failure.
    zy_tag_t reopen_part() {
        std::string file = path("part.prt");
        if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
        ZY_PART_load_status_s ls{0, 0, nullptr, nullptr};
        zy_tag_t p = NULL_TAG;
        int rc = ZY_PART_open(file.c_str(), &p, &ls);
        if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
        if (ls.statuses) ZY_free(ls.statuses);
        part_ = rc == 0 ? p : NULL_TAG;
        return part_;
    }

    zytest::TempDir lib_{"zy_rlist_lib"};
};

TEST_F(RlistTest, WireListLengthsFollowTheModel) {
    const double at[3] = {100, 50, 0};
    zy_tag_t point = NULL_TAG, end = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_point(point, &end));
    zy_tag_t a = rcp(0, 0), b = rcp(100, 0);
    zy_tag_t s1 = lay({segment(a, b)});
    zy_tag_t s2 = lay({segment(b, end)});
    zy_tag_t l = list();
    field(l, "LENGTH", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_LENGTH);
    field(l, "PART", ZY_RLIST_FIELD_TEXT, ZY_RLIST_SMART_PART_NAME);
    field(l, "DIA", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_DIAMETER);
    field(l, "NOTE", ZY_RLIST_FIELD_TEXT);
    std::vector<zy_tag_t> recs = load(l, ZY_RLIST_LOAD_STOCK);
    ASSERT_EQ(2u, recs.size());
    EXPECT_NEAR(100, dbl(l, recs[0], 0), 1e-9);
    EXPECT_NEAR(50, dbl(l, recs[1], 0), 1e-9);
    EXPECT_NEAR(10, dbl(l, recs[0], 2), 1e-9);
    EXPECT_EQ(std::vector<std::string>({"100,TUBE,10,", "50,TUBE,10,"}), lines(l));
    // Loading again makes no second record of an object.
    EXPECT_TRUE(load(l, ZY_RLIST_LOAD_STOCK).empty());
    // The model changes: the values follow at the sync, not before.
    const double further[3] = {100, 80, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(point, further));
    ASSERT_EQ(0, ZY_MODL_update());
    double len = 0;
    ASSERT_EQ(0, ZY_ROUTE_compute_stock_length(s2, &len));
    EXPECT_NEAR(80, len, 1e-9);
    EXPECT_NEAR(50, dbl(l, recs[1], 0), 1e-9);
    ASSERT_EQ(0, ZY_RLIST_list_sync_smart_flds(l));
    EXPECT_NEAR(80, dbl(l, recs[1], 0), 1e-9);
    EXPECT_NEAR(100, dbl(l, recs[0], 0), 1e-9);
    // A wire in the first stock: its length is its stock's.
    HOST_TEST_create_route_wire(part_, {}, {}, {s1});
    std::vector<zy_tag_t> wires = load(l, ZY_RLIST_LOAD_WIRES);
    ASSERT_EQ(1u, wires.size());
    EXPECT_NEAR(100, dbl(l, wires[0], 0), 1e-9);
    int count = -1;
    EXPECT_EQ(0, ZY_RLIST_ask_list_count(l, &count));
    EXPECT_EQ(3, count);
    // Fields: the smart ones measured on stock, and their sources.
    int n = 0;
    zy_tag_t* stock_fields = nullptr;
    EXPECT_EQ(0, ZY_RLIST_find_stock_flds(l, &n, &stock_fields));
    EXPECT_EQ(3, n);
    ZY_free(stock_fields);
    zy_tag_t f = NULL_TAG;
    bool smart = false;
    int source = -1;
    char* title = nullptr;
    EXPECT_EQ(0, ZY_RLIST_get_smart_field_info(l, 3, &f, &smart, &source, &title));
    EXPECT_FALSE(smart);
    EXPECT_EQ(ZY_RLIST_SMART_NONE, source);
    EXPECT_EQ(nullptr, title);
    EXPECT_EQ(0, ZY_RLIST_is_field_smart(f, &smart));
    EXPECT_FALSE(smart);
}

TEST_F(RlistTest, ValuesAreTypedAndFieldsChecked) {
    Plain p = plain({{1.5, "a", 1}});
    zy_tag_t r = p.recs[0];
    int i = 0;
    EXPECT_EQ(RLIST_ERR_value_type, ZY_RLIST_ask_field_int(p.list, r, 0, &i));
    EXPECT_EQ(RLIST_ERR_value_type, ZY_RLIST_set_field_str(p.list, r, 0, "x"));
    EXPECT_EQ(RLIST_ERR_unknown_field, ZY_RLIST_set_field_int(p.list, r, 3, 1));
    EXPECT_EQ(RLIST_ERR_unknown_field, ZY_RLIST_set_field_int(p.list, r, -1, 1));
    int offset = -1;
    EXPECT_EQ(0, ZY_RLIST_ask_list_fld_offset(p.list, "name", &offset));
    EXPECT_EQ(1, offset);
    EXPECT_EQ(RLIST_ERR_unknown_field, ZY_RLIST_ask_list_fld_offset(p.list, "NOPE", &offset));
    ZY_RLIST_field_def_t twice = {"l", ZY_RLIST_FIELD_REAL, 0, nullptr};
    ZY_RLIST_field_def_t bad_type = {"X", 9, 0, nullptr};
    ZY_RLIST_field_def_t bad_source = {"Y", ZY_RLIST_FIELD_REAL, 42, nullptr};
    zy_tag_t f = NULL_TAG;
    for (const ZY_RLIST_field_def_t* def : {&twice, &bad_type, &bad_source})
        EXPECT_EQ(1525009, ZY_RLIST_add_list_fld(p.list, def, &f)) << def->name;
    // Deleted and wrong-class tags are the object model's codes.
    zy_tag_t filter = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_create_filter("F", "N = 1", &filter));
    EXPECT_EQ(3525002, ZY_RLIST_set_list_name(filter, "X"));
    char* s = nullptr;
    EXPECT_EQ(0, ZY_RLIST_ask_field_str(p.list, r, 1, &s));
    EXPECT_EQ("a", take_string(s));
    // A field's type changes: its values go.
    zy_tag_t name_field = NULL_TAG;
    bool smart = true;
    int source = -1;
    char* title = nullptr;
    ASSERT_EQ(0, ZY_RLIST_get_smart_field_info(p.list, 1, &name_field, &smart, &source, &title));
    ASSERT_EQ(0, ZY_RLIST_set_list_field_type(name_field, ZY_RLIST_FIELD_INT));
    EXPECT_EQ(0, ZY_RLIST_ask_field_int(p.list, r, 1, &i));
    EXPECT_EQ(0, i);
    char* text = nullptr;
    int length = -1;
    EXPECT_EQ(0, ZY_RLIST_get_record_string(p.list, r, NULL_TAG, ",", &length, &text));
    EXPECT_EQ("1.5,,1", take_string(text));
}

TEST_F(RlistTest, RecordsCompareSelectAndDelete) {
    Plain p = plain({{3, "c", 1}, {1, "a", 2}, {3, "c", 1}, {2, nullptr, 4}});
    bool b = false;
    EXPECT_EQ(0, ZY_RLIST_is_record_unique(p.list, p.recs[0], &b));
    EXPECT_FALSE(b);
    EXPECT_EQ(0, ZY_RLIST_is_record_unique(p.list, p.recs[1], &b));
    EXPECT_TRUE(b);
    EXPECT_EQ(0, ZY_RLIST_are_records_same(p.recs[0], p.recs[2], &b));
    EXPECT_TRUE(b);
    EXPECT_EQ(0, ZY_RLIST_are_records_same(p.recs[0], p.recs[1], &b));
    EXPECT_FALSE(b);
    // Sorted by L; the unset NAME is an empty text.
    int n = 0;
    zy_tag_t* sel = nullptr;
    ASSERT_EQ(0, ZY_RLIST_get_selected_records(p.list, NULL_TAG, 0, &n, &sel));
    EXPECT_EQ(std::vector<zy_tag_t>({p.recs[1], p.recs[3], p.recs[0], p.recs[2]}), take_tags(n, sel));
    char** strings = nullptr;
    ASSERT_EQ(0, ZY_RLIST_get_field_strings(p.list, 1, NULL_TAG, 1, "?", &n, &strings));
    EXPECT_EQ(std::vector<std::string>({"c", "a", "?"}), take_strings(n, strings));
    zy_tag_t filter = NULL_TAG, at = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_create_filter("LOW", "L < 3", &filter));
    ASSERT_EQ(0, ZY_RLIST_get_selected_record_at(p.list, filter, 1, &at));
    EXPECT_EQ(p.recs[3], at);
    EXPECT_EQ(1525009, ZY_RLIST_get_selected_record_at(p.list, filter, 2, &at));
    char* text = nullptr;
    int length = 0;
    ASSERT_EQ(0, ZY_RLIST_get_record_string(p.list, p.recs[3], NULL_TAG, " | ", &length, &text));
    EXPECT_EQ("2 |  | 4", take_string(text));
    EXPECT_EQ(8, length);
    // A format shows its fields, in order; without fields it shows none.
    zy_tag_t format = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_create_format(p.list, "FMT", &format));
    int* offsets = nullptr;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_RLIST_get_list_dsp_orders(p.list, format, &n, &offsets, &names));
    ASSERT_EQ(3, n);
    EXPECT_EQ(2, offsets[2]);
    ZY_free(offsets);
    EXPECT_EQ(std::vector<std::string>({"L", "NAME", "N"}), take_strings(n, names));
    ASSERT_EQ(0, ZY_RLIST_del_format_flds(format));
    ASSERT_EQ(0, ZY_RLIST_get_record_string(p.list, p.recs[0], format, ",", &length, &text));
    EXPECT_EQ("", take_string(text));
    // Deleting takes the record out of the list.
    ASSERT_EQ(0, ZY_RLIST_delete_record(p.list, p.recs[0]));
    EXPECT_EQ(3u, records(p.list).size());
    EXPECT_EQ(0, ZY_RLIST_is_record_unique(p.list, p.recs[2], &b));
    EXPECT_TRUE(b);
    EXPECT_EQ(3525001, ZY_RLIST_delete_record(p.list, p.recs[0]));
}

TEST_F(RlistTest, FiltersKeepTheRecordsTheirClauseAccepts) {
    Plain p = plain({{1, "pipe A", 10}, {2.5, "pipe B", 20}, {4, "hose", 30}, {8, "it's", 40}});
    struct Case {
        const char* clause;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"L > 2", {1, 2, 3}},
        {"L >= 2.5 AND N <> 30", {1, 3}},
        {"NAME LIKE 'pipe*'", {0, 1}},
        {"name like 'p?pe ?'", {0, 1}},
        {"NOT (NAME LIKE 'pipe*') OR N = 10", {0, 2, 3}},
        {"NAME = 'it''s'", {3}},
        {"L < 2 OR L > 5 AND N = 40", {0, 3}},
        {"(L < 2 OR L > 5) AND N = 40", {3}},
        {"NOT NOT N <= 20", {0, 1}},
        {"NAME > 'hose'", {0, 1, 3}},
        {"N = 1e1", {0}},
    };
    for (const Case& c : cases) {
        zy_tag_t filter = NULL_TAG;
        ASSERT_EQ(0, ZY_RLIST_create_filter("F", c.clause, &filter)) << c.clause;
        int n = 0;
        zy_tag_t* sel = nullptr;
        ASSERT_EQ(0, ZY_RLIST_get_selected_records(p.list, filter, -1, &n, &sel)) << c.clause;
        std::vector<zy_tag_t> want;
        for (int i : c.kept) want.push_back(p.recs[static_cast<size_t>(i)]);
        EXPECT_EQ(want, take_tags(n, sel)) << c.clause;
        bool kept = false;
        EXPECT_EQ(0, ZY_RLIST_is_record_filtered(p.list, p.recs[0], filter, &kept));
        EXPECT_EQ(!c.kept.empty() && c.kept[0] == 0, kept) << c.clause;
    }
    const std::string deep = std::string(40, '(') + "N = 1" + std::string(40, ')');
    std::string nots;
    for (int i = 0; i < 40; ++i) nots += "NOT ";
    nots += "N = 1";
    const std::string longest = "NAME = '" + std::string(5000, 'x') + "'";
    struct Refused {
        std::string clause;
        int code;
    };
    const Refused refused[] = {
        {"", RLIST_ERR_bad_clause},          {"   ", RLIST_ERR_bad_clause},
        {"L >", RLIST_ERR_bad_clause},        {"NAME = 'open", RLIST_ERR_bad_clause},
        {"(L > 1", RLIST_ERR_bad_clause},     {"L > 1)", RLIST_ERR_bad_clause},
        {"L >> 2", RLIST_ERR_bad_clause},     {"L = 1 AND", RLIST_ERR_bad_clause},
        {"L LIKE 3", RLIST_ERR_bad_clause},   {"L = 0x10", RLIST_ERR_bad_clause},
        {"L = 1; DROP", RLIST_ERR_bad_clause}, {"1 = L", RLIST_ERR_bad_clause},
        {"L = \"a\"", RLIST_ERR_bad_clause},  {deep, RLIST_ERR_bad_clause},
        {nots, RLIST_ERR_bad_clause},         {longest, RLIST_ERR_bad_clause},
    };
    zy_tag_t filter = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_create_filter("KEEP", "N = 10", &filter));
    for (const Refused& r : refused) {
        zy_tag_t made = NULL_TAG;
        EXPECT_EQ(r.code, ZY_RLIST_create_filter("BAD", r.clause.c_str(), &made)) << r.clause;
        EXPECT_EQ(r.code, ZY_RLIST_set_filter_clause(filter, r.clause.c_str())) << r.clause;
    }
    char* clause = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_filter_clause(filter, &clause));
    EXPECT_EQ("N = 10", take_string(clause));
    // A clause naming a field the list lacks is refused where it is used.
    ASSERT_EQ(0, ZY_RLIST_set_filter_clause(filter, "NOPE = 1"));
    int n = 0;
    zy_tag_t* sel = nullptr;
    EXPECT_EQ(RLIST_ERR_unknown_field, ZY_RLIST_get_selected_records(p.list, filter, -1, &n, &sel));
    bool kept = true;
    EXPECT_EQ(RLIST_ERR_unknown_field, ZY_RLIST_is_record_filtered(p.list, p.recs[0], filter, &kept));
}

}  // namespace zyt_rlist_test

namespace zyt_rlist_test {

// File formats and configurations from documents in a folder that is the
// directory path.
class RlistFileTest : public RlistTest {
protected:
    void SetUp() override {
        RlistTest::SetUp();
        ASSERT_EQ(0, ZY_RLIST_set_dirpath(files_.path().c_str()));
        files_.write("formats.xml",
                     "<rlist_file_formats version=\"1\">"
                     "<file_format name=\"ALL\" type=\"1\" prefix=\"#\">"
                     "<field file_index=\"0\" list_index=\"0\" unknown=\"-\"/>"
                     "<field file_index=\"1\" list_index=\"1\" unknown=\"-\"/>"
                     "<field file_index=\"2\" list_index=\"2\" unknown=\"-\"/></file_format>"
                     "<file_format name=\"SWAP\" type=\"3\" prefix=\"\">"
                     "<field file_index=\"1\" list_index=\"0\"/><field file_index=\"0\" list_index=\"2\"/></file_format>"
                     "<filter_map id=\"long\"/>"
                     "</rlist_file_formats>");
        int n = 0, m = 0;
        zy_tag_t* ffs = nullptr;
        zy_tag_t* maps = nullptr;
        ASSERT_EQ(0, ZY_RLIST_load_file_formats("formats.xml", &n, &ffs, &m, &maps));
        std::vector<zy_tag_t> f = take_tags(n, ffs);
        ASSERT_EQ(2u, f.size());
        all_ = f[0];
        swap_ = f[1];
        ASSERT_EQ(1u, take_tags(m, maps).size());
    }
    std::string read(const char* name) { return zytest::TempDir::read(files_.file(name)); }

    zytest::TempDir files_{"zy_rlist_files"};
    zy_tag_t all_ = NULL_TAG, swap_ = NULL_TAG;
};

TEST_F(RlistFileTest, ExportThenImportGivesTheSameRecords) {
    Plain p = plain({{1.25, "a,b", 7}, {2, "say \"hi\"", 8}, {3, nullptr, 9}, {4, "#not a heading", 10}});
    int n = 0;
    ASSERT_EQ(0, ZY_RLIST_export_file(p.list, all_, NULL_TAG, "out.csv", NULL_TAG, 0, &n));
    EXPECT_EQ(4, n);
    EXPECT_EQ("#L,NAME,N\n1.25,\"a,b\",7\n2,\"say \"\"hi\"\"\",8\n3,-,9\n4,\"#not a heading\",10\n", read("out.csv"));
    // An existing file is replaced only when asked.
    EXPECT_EQ(1020003, ZY_RLIST_export_file(p.list, all_, NULL_TAG, "out.csv", NULL_TAG, 0, &n));
    zy_tag_t back = list("BACK", ZY_RLIST_TYPE_GENERAL);
    field(back, "L", ZY_RLIST_FIELD_REAL);
    field(back, "NAME", ZY_RLIST_FIELD_TEXT);
    field(back, "N", ZY_RLIST_FIELD_INT);
    ASSERT_EQ(0, ZY_RLIST_import_file(back, all_, "out.csv", NULL_TAG, &n));
    EXPECT_EQ(4, n);
    EXPECT_EQ(lines(p.list), lines(back));
    // The unknown value came back as no value.
    std::vector<zy_tag_t> recs = records(back);
    char* s = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_field_str(back, recs[2], 1, &s));
    EXPECT_EQ(nullptr, s);
}

TEST_F(RlistFileTest, FieldMapsReorderAndTheUnknownFillsGaps) {
    Plain p = plain({{1.5, "x", 7}, {2, "y", 8}});
    int n = 0;
    ASSERT_EQ(0, ZY_RLIST_export_file(p.list, swap_, NULL_TAG, "swap.txt", NULL_TAG, 0, &n));
    EXPECT_EQ("7;1.5\n8;2\n", read("swap.txt"));
    // The maps of a file format are objects of their own.
    zy_tag_t* maps = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_file_fmt_flds(swap_, &maps));
    std::vector<zy_tag_t> m = take_tags(2, maps);
    ASSERT_EQ(0, ZY_RLIST_set_fld_map_unknown(m[1], "n/a"));
    ASSERT_EQ(0, ZY_RLIST_set_fld_map_list_index(m[1], 1));
    ASSERT_EQ(0, ZY_RLIST_set_field_str(p.list, p.recs[1], 1, ""));
    zy_tag_t name_field = NULL_TAG;
    bool smart = false;
    int source = 0;
    char* title = nullptr;
    ASSERT_EQ(0, ZY_RLIST_get_smart_field_info(p.list, 1, &name_field, &smart, &source, &title));
    ASSERT_EQ(0, ZY_RLIST_delete_record(p.list, p.recs[1]));
    ASSERT_EQ(0, ZY_RLIST_export_file(p.list, swap_, NULL_TAG, "swap.txt", NULL_TAG, 1, &n));
    EXPECT_EQ("x;1.5\n", read("swap.txt"));
    files_.write("gaps.txt", "n/a;3\nz;4\n;5\n");
    ASSERT_EQ(0, ZY_RLIST_import_file(p.list, swap_, "gaps.txt", NULL_TAG, &n));
    EXPECT_EQ(3, n);
    EXPECT_EQ(std::vector<std::string>({"1.5,x,7", "3,,", "4,z,", "5,,"}), lines(p.list));
    int index = -1;
    ASSERT_EQ(0, ZY_RLIST_set_fld_map_field(m[0], name_field));
    ASSERT_EQ(0, ZY_RLIST_ask_fld_map_list_index(m[0], &index));
    EXPECT_EQ(1, index);
}

TEST_F(RlistFileTest, HostileFilesLeaveTheListAsItWas) {
    Plain p = plain({{1, "a", 1}});
    const std::string line_too_long = std::string(70000, '1') + ",a,1\n";
    struct Hostile {
        const char* name;
        std::string text;
        int code;
    };
    const Hostile files[] = {
        {"truncated", "2,b,2\n3,c", RLIST_ERR_bad_file},
        {"fields", "2,b,2\n3,c\n", RLIST_ERR_bad_file},
        {"too many", "2,b,2,9\n", RLIST_ERR_bad_file},
        {"number", "2,b,x\n", RLIST_ERR_bad_file},
        {"integer", "2,b,2.5\n", RLIST_ERR_bad_file},
        {"hex", "0x2,b,2\n", RLIST_ERR_bad_file},
        {"nan", "nan,b,2\n", RLIST_ERR_bad_file},
        {"quote", "2,\"b,2\n", RLIST_ERR_bad_file},
        {"utf8", "2,\xC3\x28,2\n", RLIST_ERR_bad_file},
        {"long line", line_too_long, RLIST_ERR_file_size},
    };
    for (const Hostile& h : files) {
        files_.write(h.name, h.text);
        int n = -1;
        EXPECT_EQ(h.code, ZY_RLIST_import_file(p.list, all_, h.name, NULL_TAG, &n)) << h.name;
        EXPECT_EQ(1u, records(p.list).size()) << h.name;
    }
    int n = -1;
    EXPECT_EQ(RLIST_ERR_no_file, ZY_RLIST_import_file(p.list, all_, "missing", NULL_TAG, &n));
    EXPECT_EQ(RLIST_ERR_no_file, ZY_RLIST_import_file(p.list, all_, files_.path().c_str(), NULL_TAG, &n));
    EXPECT_EQ(1020013, ZY_RLIST_export_file(p.list, all_, NULL_TAG, files_.path().c_str(), NULL_TAG, 1, &n));
    EXPECT_EQ(1020010, ZY_RLIST_export_file(p.list, all_, NULL_TAG, "no/such/dir/out.csv", NULL_TAG, 1, &n));
    // Documents: a DOCTYPE, another root, an unknown element or attribute.
    const Hostile documents[] = {
        {"doctype.xml", "<!DOCTYPE x [<!ENTITY e \"e\">]><rlist_file_formats/>", RLIST_ERR_bad_document},
        {"root.xml", "<part_library/>", RLIST_ERR_bad_document},
        {"element.xml", "<rlist_file_formats><x/></rlist_file_formats>", RLIST_ERR_bad_document},
        {"attribute.xml", "<rlist_file_formats><file_format name=\"A\" y=\"1\"/></rlist_file_formats>", RLIST_ERR_bad_document},
        {"version.xml", "<rlist_file_formats version=\"2\"/>", RLIST_ERR_bad_document},
        {"filter.xml", "<rlist_file_formats><filter_map id=\"a\" filter=\"none\"/></rlist_file_formats>", RLIST_ERR_not_found},
        {"broken.xml", "<rlist_file_formats>", RLIST_ERR_bad_document},
    };
    int before = 0;
    char** names = nullptr;
    zy_tag_t* ffs = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_file_fmt_names(NULL_TAG, -1, &before, &names, &ffs));
    ZY_free_string_array(before, names);
    ZY_free(ffs);
    for (const Hostile& d : documents) {
        files_.write(d.name, d.text);
        int m = 0;
        zy_tag_t* maps = nullptr;
        EXPECT_EQ(d.code, ZY_RLIST_load_file_formats(d.name, &n, &ffs, &m, &maps)) << d.name;
        zy_tag_t config = NULL_TAG;
        EXPECT_NE(0, ZY_RLIST_load_cfg_settings(d.name, &config)) << d.name;
    }
    int after = 0;
    ASSERT_EQ(0, ZY_RLIST_ask_file_fmt_names(NULL_TAG, -1, &after, &names, &ffs));
    EXPECT_EQ(std::vector<std::string>({"ALL", "SWAP"}), take_strings(after, names));
    ZY_free(ffs);
}

TEST_F(RlistFileTest, TheConfigurationScalesLengthFields) {
    files_.write("settings.xml",
                 "<rlist_settings version=\"1\" multiplier=\"2\" offset=\"0\"><file_format name=\"ALL\"/></rlist_settings>");
    zy_tag_t config = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_load_cfg_settings("settings.xml", &config));
    int numf = 0;
    ASSERT_EQ(0, ZY_RLIST_ask_cfg_numf(config, &numf));
    EXPECT_EQ(1, numf);
    // The multiplier is written with "%g": six significant digits.
    ASSERT_EQ(0, ZY_RLIST_set_cfg_offset_expr(config, "0.5"));
    ASSERT_EQ(0, ZY_RLIST_set_cfg_multiplier(config, 1.23456789));
    char* text = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_cfg_multiplier_expr(config, &text));
    EXPECT_EQ("1.23457", take_string(text));
    ASSERT_EQ(0, ZY_RLIST_ask_cfg_offset_expr(config, &text));
    EXPECT_EQ("0.5", take_string(text));
    ASSERT_EQ(0, ZY_RLIST_set_cfg_multiplier(config, 1e-7));
    ASSERT_EQ(0, ZY_RLIST_ask_cfg_multiplier_expr(config, &text));
    EXPECT_EQ("1e-07", take_string(text));
    // The offset names an expression of the work part: its value now.
    ASSERT_EQ(0, ZY_MODL_create_exp("shift=4"));
    ASSERT_EQ(0, ZY_RLIST_set_cfg_offset_expr(config, "shift*2"));
    double v = -1;
    ASSERT_EQ(0, ZY_RLIST_ask_cfg_offset(config, &v));
    EXPECT_EQ(8.0, v);
    ASSERT_EQ(0, ZY_MODL_create_exp("other=1"));
    ASSERT_EQ(0, ZY_RLIST_set_cfg_multiplier_expr(config, "nonsense +"));
    v = 3;
    EXPECT_NE(0, ZY_RLIST_ask_cfg_multiplier(config, &v));
    EXPECT_EQ(3.0, v);
    ASSERT_EQ(0, ZY_RLIST_set_cfg_multiplier(config, 2));
    // Length fields are scaled in files: value * 2 + 8 out, back in.
    zy_tag_t l = list();
    field(l, "LENGTH", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_LENGTH);
    field(l, "PART", ZY_RLIST_FIELD_TEXT, ZY_RLIST_SMART_PART_NAME);
    field(l, "N", ZY_RLIST_FIELD_INT);
    lay({segment(rcp(0, 0), rcp(30, 0))});
    ASSERT_EQ(1u, load(l, ZY_RLIST_LOAD_STOCK).size());
    int n = 0;
    ASSERT_EQ(0, ZY_RLIST_export_file(l, all_, NULL_TAG, "scaled.csv", config, 0, &n));
    EXPECT_EQ("#LENGTH,PART,N\n68,TUBE,-\n", read("scaled.csv"));
    ASSERT_EQ(0, ZY_RLIST_import_file(l, all_, "scaled.csv", config, &n));
    std::vector<zy_tag_t> recs = records(l);
    ASSERT_EQ(2u, recs.size());
    EXPECT_NEAR(30, dbl(l, recs[1], 0), 1e-12);
    // An expression that does not evaluate, or a zero multiplier, is a code.
    ASSERT_EQ(0, ZY_RLIST_set_cfg_multiplier(config, 0));
    EXPECT_EQ(RLIST_ERR_bad_expression, ZY_RLIST_export_file(l, all_, NULL_TAG, "zero.csv", config, 0, &n));
    EXPECT_EQ("", read("zero.csv"));
    // A finite multiplier or offset that takes a length past a number is
    // refused as well: nothing written that the import would refuse.
    for (const char* mult : {"1e308", "-1e308"}) {
        ASSERT_EQ(0, ZY_RLIST_set_cfg_multiplier_expr(config, mult));
        EXPECT_EQ(RLIST_ERR_bad_expression, ZY_RLIST_export_file(l, all_, NULL_TAG, "over.csv", config, 1, &n)) << mult;
        EXPECT_EQ("", read("over.csv")) << mult;
    }
    // So is an offset the length is lost in: the import would read another
    // length back (30 * 2 + 1e308 is 1e308, read back as 0).
    ASSERT_EQ(0, ZY_RLIST_set_cfg_multiplier(config, 2));
    for (const char* offset : {"1e308", "-1e308", "1e17", "-1e17"}) {
        ASSERT_EQ(0, ZY_RLIST_set_cfg_offset_expr(config, offset));
        EXPECT_EQ(RLIST_ERR_bad_expression, ZY_RLIST_export_file(l, all_, NULL_TAG, "lost.csv", config, 1, &n))
            << offset;
        EXPECT_EQ("", read("lost.csv")) << offset;
    }
    // A large offset the length still reads back from is written.
    ASSERT_EQ(0, ZY_RLIST_set_cfg_offset_expr(config, "1e9"));
    ASSERT_EQ(0, ZY_RLIST_export_file(l, all_, NULL_TAG, "far.csv", config, 1, &n));
    EXPECT_EQ("#LENGTH,PART,N\n1000000060,TUBE,-\n1000000060,TUBE,-\n", read("far.csv"));
}

// Two programs exporting to one new name without overwrite: one writes the
// file, the other is refused with 1020003, and the file is whole the first
// one's.
TEST_F(RlistFileTest, ExportsToOneNewNameAtOnceLeaveOneFileAndOneRefusal) {
    Plain p = plain({{1, "x", 1}, {2, "y", 2}});
    for (int round = 0; round < 4; ++round) {
        const std::string name = "once" + std::to_string(round) + ".csv";
        const std::vector<int> codes = at_once::run(2, [&](int) {
            int n = 0;
            const int rc = ZY_RLIST_export_file(p.list, all_, NULL_TAG, name.c_str(), NULL_TAG, 0, &n);
            return rc == 0 ? 0 : rc == 1020003 ? 3 : 1;
        });
        ASSERT_EQ(2u, codes.size());
        EXPECT_EQ(3, codes[0] + codes[1]) << round;
        EXPECT_TRUE(codes[0] == 0 || codes[1] == 0) << round;
        EXPECT_EQ("#L,NAME,N\n1,x,1\n2,y,2\n", read(name.c_str())) << round;
    }
}

TEST_F(ZyTest, RlistNumericMembersBeforeInitialisation) {
    ZY_terminate();
    double offset = 5, multiplier = 5;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_RLIST_ask_cfg_offset(1, &offset));
    EXPECT_EQ(0.0, offset);
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_RLIST_ask_cfg_multiplier(1, &multiplier));
    EXPECT_EQ(5.0, multiplier);
    ZY_initialize();
}

TEST_F(RlistTest, AssignmentIdentifiersAndTerminals) {
    zy_tag_t a = rcp(0, 0), b = rcp(40, 0);
    zy_tag_t stock = lay({segment(a, b)});
    const double z[3] = {0, 0, 1};
    zy_tag_t j1 = NULL_TAG, j2 = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_multiport_from_position(a, z, true, z, false, "J1", &j1));
    ASSERT_EQ(0, ZY_ROUTE_create_multiport_from_position(b, z, true, z, false, "J2", &j2));
    const char* const pins[] = {"1", "2"};
    ASSERT_EQ(0, ZY_ROUTE_add_virtual_ports(j1, 2, pins));
    zy_tag_t l = list();
    field(l, "LENGTH", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_LENGTH);
    std::vector<zy_tag_t> recs = load(l, ZY_RLIST_LOAD_STOCK);
    ASSERT_EQ(1u, recs.size());
    // Assign, find, unassign.
    const zy_tag_t both[] = {j1, j2, j1};
    ASSERT_EQ(0, ZY_RLIST_assign_component(l, recs[0], 3, both));
    bool yes = false;
    EXPECT_EQ(0, ZY_RLIST_is_component_assigned(l, j2, &yes));
    EXPECT_TRUE(yes);
    EXPECT_EQ(0, ZY_RLIST_is_tag_assigned(recs[0], stock, &yes));
    EXPECT_FALSE(yes);
    int n = 0;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_RLIST_get_assigned_tags(l, recs[0], &n, &tags));
    EXPECT_EQ(std::vector<zy_tag_t>({j1, j2}), take_tags(n, tags));
    zy_tag_t record = NULL_TAG;
    int index = -1;
    ASSERT_EQ(0, ZY_RLIST_ask_assign_tag_record(l, j2, &record, &index, &n, &tags));
    EXPECT_EQ(recs[0], record);
    EXPECT_EQ(0, index);
    EXPECT_EQ(1u, take_tags(n, tags).size());
    // Identifiers: a multiport's name is its identifier.
    zy_tag_t found = NULL_TAG, component = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_get_component_by_uid("J2", &found));
    EXPECT_EQ(j2, found);
    ASSERT_EQ(0, ZY_RLIST_assign_component_uid(stock, "S1"));
    bool has = false;
    char* uid = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_component_uid(stock, &uid, &has));
    EXPECT_TRUE(has);
    EXPECT_EQ("S1", take_string(uid));
    ASSERT_EQ(0, ZY_RLIST_ask_list_component_by_uid(l, "J2", &index, &record, &component, &has));
    EXPECT_TRUE(has);
    EXPECT_EQ(j2, component);
    ASSERT_EQ(0, ZY_RLIST_ask_list_component_by_uid(l, "S1", &index, &record, &component, &has));
    EXPECT_EQ(stock, component);
    ASSERT_EQ(0, ZY_RLIST_get_components_by_uid("J1", &n, &tags, &has));
    EXPECT_TRUE(has);
    EXPECT_EQ(std::vector<zy_tag_t>({j1}), take_tags(n, tags));
    ASSERT_EQ(0, ZY_RLIST_unassign_component_uid(stock));
    ASSERT_EQ(0, ZY_RLIST_ask_component_uid(stock, &uid, &has));
    EXPECT_FALSE(has);
    EXPECT_EQ(nullptr, uid);
    ASSERT_EQ(0, ZY_RLIST_get_components_by_uid("S1", &n, &tags, &has));
    EXPECT_FALSE(has);
    EXPECT_EQ(0, n);
    // Terminals of the list's components.
    char** names = nullptr;
    zy_tag_t* terminals = nullptr;
    zy_tag_t* owners = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_list_terminal_info(l, NULL_TAG, &n, &names, &terminals, &owners));
    ASSERT_EQ(2, n);
    EXPECT_EQ(std::vector<zy_tag_t>({NULL_TAG, NULL_TAG}), take_tags(n, terminals));
    EXPECT_EQ(std::vector<zy_tag_t>({j1, j1}), take_tags(n, owners));
    EXPECT_EQ(std::vector<std::string>({"1", "2"}), take_strings(n, names));
    ASSERT_EQ(0, ZY_RLIST_unassign_components(l, recs[0], j1));
    ASSERT_EQ(0, ZY_RLIST_get_assigned_tags(l, recs[0], &n, &tags));
    EXPECT_EQ(std::vector<zy_tag_t>({j2}), take_tags(n, tags));
    EXPECT_EQ(1525009, ZY_RLIST_unassign_components(l, recs[0], j1));
    ASSERT_EQ(0, ZY_RLIST_unassign_components(l, recs[0], NULL_TAG));
    EXPECT_EQ(0, ZY_RLIST_is_component_assigned(l, j2, &yes));
    EXPECT_FALSE(yes);
}

TEST_F(RlistTest, SaveReopenAndUndoKeepListsFormatsAndFilters) {
    zy_tag_t a = rcp(0, 0), b = rcp(25, 0);
    lay({segment(a, b)});
    zy_tag_t l = list();
    field(l, "LENGTH", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_LENGTH);
    field(l, "NOTE", ZY_RLIST_FIELD_TEXT);
    std::vector<zy_tag_t> recs = load(l, ZY_RLIST_LOAD_STOCK);
    ASSERT_EQ(1u, recs.size());
    ASSERT_EQ(0, ZY_RLIST_set_field_str(l, recs[0], 1, "kept"));
    zy_tag_t format = NULL_TAG, filter = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_create_format(l, "SHOW", &format));
    ASSERT_EQ(0, ZY_RLIST_create_filter("LONG", "LENGTH > 20", &filter));
    // Undo takes a change back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "rlist", &mark));
    ASSERT_EQ(0, ZY_RLIST_set_field_str(l, recs[0], 1, "changed"));
    ASSERT_EQ(0, ZY_RLIST_set_list_name(l, "RENAMED"));
    ASSERT_EQ(0, ZY_RLIST_delete_record(l, recs[0]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "rlist"));
    EXPECT_EQ(std::vector<std::string>({"25,kept"}), lines(l, filter));
    char* name = nullptr;
    ASSERT_EQ(0, ZY_RLIST_ask_list_name(l, &name));
    EXPECT_EQ("WIRES", take_string(name));
    ZY_UNDO_delete_mark(mark, "rlist");
    // Reopened: found by name, the same texts through the same format and filter.
    ASSERT_NE(NULL_TAG, reopen_part());
    int n = 0;
    zy_tag_t* found = nullptr;
    ASSERT_EQ(0, ZY_RLIST_find_list_tags(NULL_TAG, "wires", -1, &n, &found));
    std::vector<zy_tag_t> lists = take_tags(n, found);
    ASSERT_EQ(1u, lists.size());
    ASSERT_EQ(0, ZY_RLIST_find_filter_tags(NULL_TAG, "LONG", -1, &n, &found));
    std::vector<zy_tag_t> filters = take_tags(n, found);
    ASSERT_EQ(1u, filters.size());
    ASSERT_EQ(0, ZY_RLIST_find_format_tags(NULL_TAG, "SHOW", -1, &n, &found));
    std::vector<zy_tag_t> formats = take_tags(n, found);
    ASSERT_EQ(1u, formats.size());
    char** strings = nullptr;
    ASSERT_EQ(0, ZY_RLIST_get_list_strings(lists[0], formats[0], filters[0], ";", 1, &n, &strings));
    EXPECT_EQ(std::vector<std::string>({"LENGTH;NOTE", "25;kept"}), take_strings(n, strings));
    std::vector<zy_tag_t> back = records(lists[0]);
    ASSERT_EQ(1u, back.size());
    zy_tag_t owner = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_ask_record_list(back[0], &owner));
    EXPECT_EQ(lists[0], owner);
    // The smart field still follows the stock it was loaded from.
    ASSERT_EQ(0, ZY_RLIST_list_sync_smart_flds(lists[0]));
    EXPECT_NEAR(25, dbl(lists[0], back[0], 0), 1e-9);
}

TEST_F(RlistTest, LogicalAndWordResultsCarryTheServiceAnswer) {
    zy_tag_t l = list();
    zy_tag_t smart = field(l, "LENGTH", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_LENGTH);
    zy_tag_t app = NULL_TAG, related = NULL_TAG, found = NULL_TAG;
    ASSERT_EQ(0, ZY_RLIST_create_app_list(l, "APP", 7, &app));
    ASSERT_NE(NULL_TAG, app);
    ASSERT_EQ(0, ZY_RLIST_ask_list_related_list(app, 0, &related));
    EXPECT_EQ(l, related);
    ASSERT_EQ(0, ZY_RLIST_ask_list_related_list(l, 7, &related));
    EXPECT_EQ(app, related);
    ASSERT_EQ(0, ZY_RLIST_ask_app_list(NULL_TAG, 7, &found));
    EXPECT_EQ(app, found);
    ASSERT_EQ(0, ZY_RLIST_ask_app_list(NULL_TAG, 8, &found));
    EXPECT_EQ(NULL_TAG, found);
    int type = -1;
    ASSERT_EQ(0, ZY_RLIST_ask_list_type(app, &type));
    EXPECT_EQ(ZY_RLIST_TYPE_WIRE, type);
    bool is = false;
    ASSERT_EQ(0, ZY_RLIST_is_field_smart(smart, &is));
    EXPECT_TRUE(is);
    char* dir = reinterpret_cast<char*>(1);
    ASSERT_EQ(0, ZY_RLIST_ask_dirpath(&dir));
    EXPECT_EQ(nullptr, dir);
    ASSERT_EQ(0, ZY_RLIST_set_dirpath(lib_.path().c_str()));
    ASSERT_EQ(0, ZY_RLIST_ask_dirpath(&dir));
    EXPECT_EQ(lib_.path(), take_string(dir));
    EXPECT_EQ(1020010, ZY_RLIST_set_dirpath(lib_.file("plib.xml").c_str()));
    // A failing service leaves the word of ask_app_list as it was.
    HOST_TEST_fail_service("RLIST_ask_app_list", 1525026, 1);
    found = 99;
    EXPECT_EQ(1525026, ZY_RLIST_ask_app_list(NULL_TAG, 7, &found));
    EXPECT_EQ(zy_tag_t(99), found);
}

}  // namespace zyt_rlist_test
