// The host's metafiles (host/cgm/cgm.h): what the writer encodes is what
// the standard's binary encoding gives when worked by hand, the reader gives
// back lines, arcs and texts within VDC precision with the pictures named
// and in order, and every truncation, every bad length and a huge count
// give the reader's code, never a read past the bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "host/cgm/cgm.h"
#include "host/plot/display_list.h"
#include "temp_dir.h"
#include "test_paths.h"

namespace zyt_cgm_test {

namespace {

PLOT_item_s line(double x0, double y0, double x1, double y1) {
    PLOT_item_s it;
    it.kind = PLOT_item_polyline;
    it.points = {x0, y0, x1, y1};
    it.line_width = 0.25;
    return it;
}

PLOT_display_list_s sample(const std::string& name) {
    PLOT_display_list_s p;
    p.name = name;
    p.width = 420;
    p.height = 297;
    PLOT_item_s l = line(10.125, 20.5, 110.125, 20.5);
    l.rgb[0] = 200;
    l.font = PLOT_font_dashed;
    l.line_width = 0.5;
    p.items.push_back(l);
    PLOT_item_s arc;
    arc.kind = PLOT_item_arc;
    arc.center[0] = 200;
    arc.center[1] = 150;
    arc.radius = 5.000001;
    arc.start = 0.25;
    arc.end = 2.5;
    p.items.push_back(arc);
    PLOT_item_s circle = arc;
    circle.start = 1.0;
    circle.end = 1.0 + 2 * M_PI;
    p.items.push_back(circle);
    PLOT_item_s text;
    text.kind = PLOT_item_text;
    text.position[0] = 30;
    text.position[1] = 40;
    text.angle = M_PI / 2;
    text.height = 3.5;
    text.text = "NOTE \xc3\xa9";
    p.items.push_back(text);
    return p;
}

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace

TEST(CgmTest, RoundTripKeepsItemsWithinVdcPrecisionAndPicturesInOrder) {
    const std::string file = CGM_encode("plan", {sample("S1"), sample("S2"), sample("")});
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_decode(file, &m, &why)) << why;
    EXPECT_EQ("plan", m.name);
    ASSERT_EQ(3u, m.pictures.size());
    EXPECT_EQ("S1", m.pictures[0].list.name);
    EXPECT_EQ("S2", m.pictures[1].list.name);
    EXPECT_EQ("", m.pictures[2].list.name);
    const PLOT_display_list_s want = sample("S2");
    const PLOT_display_list_s& got = m.pictures[1].list;
    EXPECT_DOUBLE_EQ(420, got.width);
    EXPECT_DOUBLE_EQ(297, got.height);
    ASSERT_EQ(want.items.size(), got.items.size());
    const PLOT_item_s& l = got.items[0];
    EXPECT_EQ(PLOT_item_polyline, l.kind);
    ASSERT_EQ(4u, l.points.size());
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(want.items[0].points[k], l.points[k], 1e-12);
    EXPECT_EQ(200, l.rgb[0]);
    EXPECT_EQ(PLOT_font_dashed, l.font);
    EXPECT_NEAR(0.5, l.line_width, 1e-12);
    const PLOT_item_s& a = got.items[1];
    EXPECT_EQ(PLOT_item_arc, a.kind);
    EXPECT_NEAR(200, a.center[0], 1e-12);
    EXPECT_NEAR(5.000001, a.radius, 1e-12);
    EXPECT_NEAR(0.25, a.start, 1e-12);
    EXPECT_NEAR(2.5, a.end, 1e-12);
    EXPECT_EQ(PLOT_font_solid, a.font) << "attributes follow the element that sets them";
    const PLOT_item_s& c = got.items[2];
    EXPECT_NEAR(2 * M_PI, c.end - c.start, 1e-12) << "a whole circle";
    const PLOT_item_s& t = got.items[3];
    EXPECT_EQ(PLOT_item_text, t.kind);
    EXPECT_EQ("NOTE \xc3\xa9", t.text);
    EXPECT_NEAR(3.5, t.height, 1e-12);
    EXPECT_NEAR(M_PI / 2, t.angle, 1e-12);
    EXPECT_NEAR(30, t.position[0], 1e-12);
}

TEST(CgmTest, FirstBytesAreTheStandardEncodingWorkedByHand) {
    PLOT_display_list_s p;
    p.name = "S1";
    p.width = 420;
    p.height = 297;
    p.items.push_back(line(0, 0, 1, 0));
    const std::string f = CGM_encode("ab", {p});
    // BEGIN METAFILE (class 0, id 1): 0000 0000001 00011 = 0x0023, then the
    // string "ab" (length byte 2) and a pad byte to the even length.
    // METAFILE VERSION (1, 1): 0001 0000001 00010 = 0x1022, the integer 1.
    const std::string head = bytes({0x00, 0x23, 0x02, 'a', 'b', 0x00, 0x10, 0x22, 0x00, 0x01});
    ASSERT_GE(f.size(), head.size());
    EXPECT_EQ(head, f.substr(0, head.size()));
    // VDC TYPE (1, 3) real: 0001 0000011 00010 = 0x1062, 0x0001.
    EXPECT_NE(std::string::npos, f.find(bytes({0x10, 0x62, 0x00, 0x01})));
    // BEGIN PICTURE (0, 3) "S1": 0000 0000011 00011 = 0x0063, 02 'S' '1', pad.
    EXPECT_NE(std::string::npos, f.find(bytes({0x00, 0x63, 0x02, 'S', '1', 0x00})));
    // POLYLINE (4, 1) of two 64-bit points, 32 bytes: the long form
    // 0100 0000001 11111 = 0x403f, then the partition word 0x0020; its first
    // coordinate 0.0 and the third 1.0 = 0x3ff0000000000000.
    const size_t at = f.find(bytes({0x40, 0x3f, 0x00, 0x20}));
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(bytes({0x3f, 0xf0, 0, 0, 0, 0, 0, 0}), f.substr(at + 4 + 16, 8));
    // END PICTURE (0, 5) = 0x00a0 and END METAFILE (0, 2) = 0x0040 last.
    EXPECT_EQ(bytes({0x00, 0xa0, 0x00, 0x40}), f.substr(f.size() - 4));
}

TEST(CgmTest, EveryTruncationIsRefused) {
    const std::string f = CGM_encode("plan", {sample("S1"), sample("S2")});
    for (size_t n = 0; n < f.size(); ++n) {
        CGM_metafile_s m;
        std::string why;
        EXPECT_EQ(CGM_ERR_bad_file, CGM_decode(f.substr(0, n), &m, &why)) << "cut at " << n;
        EXPECT_FALSE(why.empty());
    }
}

TEST(CgmTest, BadLengthsAndHugeCountsAreRefused) {
    const std::string end = bytes({0x00, 0x40});
    const std::string begin = bytes({0x00, 0x20});  // BEGIN METAFILE, no name
    const std::string pic = bytes({0x00, 0x60, 0x00, 0x80});  // BEGIN PICTURE, BEGIN PICTURE BODY
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"a short length past the end", begin + bytes({0x10, 0x2a, 0x00})},
        {"a long length past the end", begin + bytes({0x10, 0x3f, 0x7f, 0xff, 0x00, 0x00}) + end},
        {"a partition flag and no next partition", begin + bytes({0x10, 0x3f, 0x80, 0x02, 0x00, 0x00})},
        {"an odd partition before the last", begin + bytes({0x10, 0x3f, 0x80, 0x01, 0x00, 0x00, 0x01, 0x00}) + end},
        {"a string longer than its element", bytes({0x00, 0x22, 0xfe, 'a'}) + end},
        {"a long string of a huge count", bytes({0x00, 0x24, 0xff, 0x7f, 0xff, 0x00}) + end},
        {"a polyline of one point", begin + pic + bytes({0x40, 0x24, 0, 1, 0, 2, 0x00, 0xa0}) + end},
        {"a precision the reader lacks", begin + bytes({0x10, 0x82, 0x00, 0x07}) + end},
        {"a graphical element outside a picture", begin + bytes({0x40, 0x28, 0, 1, 0, 2, 0, 3, 0, 4}) + end},
        {"no END METAFILE", begin},
        {"a picture without its end", begin + pic + end},
        {"data after END METAFILE", begin + end + bytes({0x00, 0x20})},
        {"not a metafile", std::string("%PDF-1.4\n")},
    };
    for (const Case& c : cases) {
        CGM_metafile_s m;
        std::string why;
        EXPECT_EQ(CGM_ERR_bad_file, CGM_decode(c.file, &m, &why)) << c.what;
    }
    // And the smallest good one.
    CGM_metafile_s m;
    std::string why;
    EXPECT_EQ(0, CGM_decode(begin + pic + bytes({0x00, 0xa0}) + end, &m, &why)) << why;
    EXPECT_EQ(1u, m.pictures.size());
}

TEST(CgmTest, IntegerVdcAndFixedRealsOfOtherWritersAreRead) {
    // VDC TYPE integer (the default), VDC INTEGER PRECISION 32 in the
    // picture, a polyline of two 32-bit points and a scaled line width of
    // the default fixed real (1.5 = 0x0001 0x8000).
    const std::string f = bytes({0x00, 0x20,  //
                                 0x00, 0x60,  // BEGIN PICTURE
                                 0x00, 0x80,  // BEGIN PICTURE BODY
                                 0x30, 0x22, 0x00, 0x20,  // VDC INTEGER PRECISION 32
                                 0x50, 0x64, 0x00, 0x01, 0x80, 0x00,  // LINE WIDTH 1.5 (scaled)
                                 0x40, 0x30, 0, 0, 0, 1, 0, 0, 0, 2, 0xff, 0xff, 0xff, 0xfd, 0, 0, 0, 4,  // POLYLINE
                                 0x00, 0xa0, 0x00, 0x40});
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_decode(f, &m, &why)) << why;
    ASSERT_EQ(1u, m.pictures.size());
    ASSERT_EQ(1u, m.pictures[0].list.items.size());
    const PLOT_item_s& l = m.pictures[0].list.items[0];
    EXPECT_EQ((std::vector<double>{1, 2, -3, 4}), l.points);
    EXPECT_NEAR(1.5 * 0.25, l.line_width, 1e-12) << "a scale of the normal width";
}

TEST(CgmTest, APictureAloneIsAMetafileOfItsOwn) {
    const std::string f = CGM_encode("plan", {sample("S1"), sample("S2")});
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_decode(f, &m, &why)) << why;
    CGM_metafile_s one;
    ASSERT_EQ(0, CGM_decode(CGM_picture_file(m, 1), &one, &why)) << why;
    ASSERT_EQ(1u, one.pictures.size());
    EXPECT_EQ("S2", one.pictures[0].list.name);
    EXPECT_EQ(m.pictures[1].list.items.size(), one.pictures[0].list.items.size());
    EXPECT_EQ(f.substr(m.pictures[1].begin, m.pictures[1].end - m.pictures[1].begin),
              one.bytes.substr(one.pictures[0].begin, one.pictures[0].end - one.pictures[0].begin));
}

TEST(CgmTest, FilesAreReadOnlyWhenRegular) {
    zytest::TempDir dir;
    CGM_metafile_s m;
    std::string why;
    EXPECT_EQ(CGM_ERR_not_found, CGM_read_file(dir.file("none.cgm"), &m, &why));
    EXPECT_EQ(CGM_ERR_not_regular, CGM_read_file(dir.path(), &m, &why));
    const std::string f = dir.write("a.cgm", CGM_encode("a", {sample("S1")}));
    EXPECT_EQ(0, CGM_read_file(f, &m, &why)) << why;
    EXPECT_EQ(1u, m.pictures.size());
}


namespace {

// A metafile made by hand, as other writers make them: elements in the
// short or long form, parameters in big-endian words.
class Hand {
public:
    Hand& i16(int v) { return word(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    Hand& i32(int64_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        return word(u >> 16), word(u & 0xffff);
    }
    Hand& f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return word(u >> 16), word(u & 0xffff);
    }
    Hand& f64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 3; k >= 0; --k) word(static_cast<uint16_t>(u >> (16 * k)));
        return *this;
    }
    Hand& u8(int v) {
        p_.push_back(static_cast<char>(v));
        return *this;
    }
    Hand& str(const std::string& s) {
        p_.push_back(static_cast<char>(s.size()));
        p_ += s;
        return *this;
    }
    // VDC in the form the file declares: 16-bit integers or 64-bit floats.
    Hand& vdc(double v) { return real_vdc ? f64(v) : i16(static_cast<int>(v)); }
    Hand& el(int cls, int id) {
        const unsigned head = (static_cast<unsigned>(cls) << 12) | (static_cast<unsigned>(id) << 5);
        if (p_.size() < 31) {
            out_.push_back(static_cast<char>((head | p_.size()) >> 8));
            out_.push_back(static_cast<char>((head | p_.size()) & 0xff));
        } else {
            out_.push_back(static_cast<char>((head | 31) >> 8));
            out_.push_back(static_cast<char>((head | 31) & 0xff));
            out_.push_back(static_cast<char>(p_.size() >> 8));
            out_.push_back(static_cast<char>(p_.size() & 0xff));
        }
        out_ += p_;
        if (p_.size() % 2) out_.push_back('\0');
        p_.clear();
        return *this;
    }
    // The start: BEGIN METAFILE, VDC TYPE and precision, then `descriptor`.
    Hand& begin(bool real) {
        real_vdc = real;
        str("hand").el(0, 1);
        if (real) i16(1).el(1, 3).i16(0).i16(12).i16(52).el(3, 2);
        return *this;
    }
    Hand& picture(double w = 1000, double h = 1000) {
        str("P").el(0, 3).vdc(0).vdc(0).vdc(w).vdc(h).el(2, 6).el(0, 4);
        return *this;
    }
    std::string end() { return el(0, 5).el(0, 2).out_; }
    std::string bytes_so_far() const { return out_; }
    bool real_vdc = false;

private:
    Hand& word(uint16_t w) {
        p_.push_back(static_cast<char>(w >> 8));
        p_.push_back(static_cast<char>(w & 0xff));
        return *this;
    }
    std::string p_, out_;
};

std::vector<PLOT_item_s> read_items(const std::string& f, CGM_metafile_s* keep = nullptr) {
    CGM_metafile_s m;
    std::string why;
    EXPECT_EQ(0, CGM_decode(f, &m, &why)) << why;
    if (m.pictures.empty()) return {};
    if (keep) *keep = m;
    return m.pictures[0].list.items;
}

// The elements of a metafile the writer made: class, id, parameters.
std::vector<std::tuple<int, int, std::string>> walk(const std::string& f) {
    std::vector<std::tuple<int, int, std::string>> out;
    size_t at = 0;
    while (at + 2 <= f.size()) {
        const unsigned head = (static_cast<uint8_t>(f[at]) << 8) | static_cast<uint8_t>(f[at + 1]);
        at += 2;
        size_t n = head & 31;
        std::string p;
        if (n == 31) {
            for (;;) {
                const unsigned w = (static_cast<uint8_t>(f[at]) << 8) | static_cast<uint8_t>(f[at + 1]);
                at += 2;
                p.append(f, at, w & 0x7fff);
                at += w & 0x7fff;
                if (!(w & 0x8000)) {
                    at += (w & 0x7fff) % 2;
                    break;
                }
            }
        } else {
            p.assign(f, at, n);
            at += n + n % 2;
        }
        out.emplace_back(static_cast<int>(head >> 12), static_cast<int>((head >> 5) & 0x7f), p);
    }
    return out;
}

}  // namespace

TEST(CgmTest, CirclesAreDrawnByTheirEdgeAndTheCodingIsDeclared) {
    PLOT_display_list_s p = sample("S1");
    p.items[2].rgb[1] = 120;  // a coloured, thick, dashed whole circle
    p.items[2].line_width = 0.7;
    p.items[2].font = PLOT_font_dashed;
    p.items[3].text = "\xc3\x98" "10 \xc2\xb1" "0.1 45\xc2\xb0";  // "Ø10 ±0.1 45°"
    const std::string f = CGM_encode("plan", {p});
    std::string line_colour, line_width, line_type, edge_colour, edge_width, edge_type, text, sets, scaling;
    int circles = 0, interior = -1, edge_visible = -1, edge_mode = -1;
    for (const auto& [cls, id, par] : walk(f)) {
        if (cls == 1 && id == 14) sets = par;
        if (cls == 2 && id == 1) scaling = par;
        if (cls == 2 && id == 5) edge_mode = par[1];
        if (cls == 5 && id == 22) interior = par[1];
        if (cls == 5 && id == 30) edge_visible = par[1];
        if (cls == 5 && id == 4) line_colour = par;
        if (cls == 5 && id == 3) line_width = par;
        if (cls == 5 && id == 2) line_type = par;
        if (cls == 5 && id == 29) edge_colour = par;
        if (cls == 5 && id == 28) edge_width = par;
        if (cls == 5 && id == 27) edge_type = par;
        if (cls == 4 && id == 4) text = par.substr(19);
        if (cls == 4 && id == 12) {
            ++circles;
            EXPECT_EQ(4, interior) << "INTERIOR STYLE empty";
            EXPECT_EQ(1, edge_visible) << "EDGE VISIBILITY on";
            EXPECT_EQ(0, edge_mode) << "EDGE WIDTH SPECIFICATION MODE absolute";
            EXPECT_EQ(line_colour, edge_colour);
            EXPECT_EQ(line_width, edge_width);
            EXPECT_EQ(line_type, edge_type);
        }
    }
    EXPECT_EQ(1, circles);
    EXPECT_EQ(bytes({0, 0, 1, 'B', 0, 1, 1, 'A'}), sets) << "ISO 646 and ISO 8859-1";
    EXPECT_EQ(bytes({0, 1, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}), scaling) << "metric, 1.0 as a 64-bit float";
    EXPECT_EQ("\xd8" "10 \xb1" "0.1 45\xb0", text) << "the text in ISO 8859-1";
    // Read back unchanged.
    const std::vector<PLOT_item_s> got = read_items(f);
    ASSERT_EQ(4u, got.size());
    EXPECT_EQ(p.items[3].text, got[3].text);
    EXPECT_EQ(120, got[2].rgb[1]);
    EXPECT_NEAR(0.7, got[2].line_width, 1e-12);
    EXPECT_EQ(PLOT_font_dashed, got[2].font);
    // A character outside ISO 8859-1 ("⌀"): UTF-8 declared and kept.
    p.items[3].text = "\xe2\x8c\x80" "10 \xc3\x98";
    const std::string u = CGM_encode("plan", {p});
    for (const auto& [cls, id, par] : walk(u))
        if (cls == 1 && id == 14) {
            EXPECT_EQ(bytes({0, 4, 2, '%', 'G'}), par);
        }
    EXPECT_EQ(p.items[3].text, read_items(u).at(3).text);
}

TEST(CgmTest, FilesOfTheHostBeforeTheEdgeAndCodingWereWrittenReadAsBefore) {
    // A sheet with a coloured, thick hole and a note "Ø10 ±0.1 45°" in
    // undeclared UTF-8, written before the edge, the coding and the
    // scaling were written.
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_read_file(std::string(ZY_TEST_DATA_DIR) + "/cgm_written_before_edges.cgm", &m, &why)) << why;
    ASSERT_EQ(1u, m.pictures.size());
    int circles = 0, notes = 0;
    for (const PLOT_item_s& it : m.pictures[0].list.items) {
        if (it.kind == PLOT_item_arc && it.end - it.start > 6.28) {
            ++circles;
            EXPECT_GT(it.line_width, 0.25) << "the line's width, not a default";
        }
        if (it.kind == PLOT_item_text && it.text.find("\xc3\x98") != std::string::npos) ++notes;
    }
    EXPECT_GE(circles, 1);
    EXPECT_EQ(1, notes) << "UTF-8 as it was";
    EXPECT_NEAR(420, m.pictures[0].list.width, 1e-9);
    EXPECT_TRUE(m.skipped.empty());
}

TEST(CgmTest, CommonPrimitivesAreReadAsOutlines) {
    struct Row {
        const char* what;
        std::function<void(Hand&)> element;
        std::vector<int> kinds;  // the items made
        double first[2], last[2];  // the first item's first point (an arc: its start) and the last item's last
    };
    const std::vector<Row> rows = {
        {"RECTANGLE", [](Hand& h) { h.vdc(0).vdc(0).vdc(10).vdc(5).el(4, 11); }, {PLOT_item_polyline}, {0, 0}, {0, 0}},
        {"POLYGON", [](Hand& h) { h.vdc(0).vdc(0).vdc(10).vdc(0).vdc(10).vdc(5).el(4, 7); }, {PLOT_item_polyline}, {0, 0}, {0, 0}},
        {"POLYGON SET",
         [](Hand& h) {
             h.vdc(0).vdc(0).i16(1).vdc(10).vdc(0).i16(1).vdc(10).vdc(5).i16(3);
             h.vdc(20).vdc(20).i16(1).vdc(30).vdc(20).i16(1).vdc(30).vdc(30).i16(3).el(4, 8);
         },
         {PLOT_item_polyline, PLOT_item_polyline}, {0, 0}, {20, 20}},
        {"DISJOINT POLYLINE", [](Hand& h) { h.vdc(0).vdc(0).vdc(10).vdc(0).vdc(0).vdc(5).vdc(10).vdc(5).el(4, 2); },
         {PLOT_item_polyline, PLOT_item_polyline}, {0, 0}, {10, 5}},
        {"CIRCULAR ARC 3 POINT", [](Hand& h) { h.vdc(110).vdc(100).vdc(100).vdc(110).vdc(90).vdc(100).el(4, 13); },
         {PLOT_item_arc}, {110, 100}, {90, 100}},
        {"CIRCULAR ARC 3 POINT clockwise", [](Hand& h) { h.vdc(90).vdc(100).vdc(100).vdc(110).vdc(110).vdc(100).el(4, 13); },
         {PLOT_item_arc}, {110, 100}, {90, 100}},
        {"CIRCULAR ARC 3 POINT CLOSE chord",
         [](Hand& h) { h.vdc(110).vdc(100).vdc(100).vdc(110).vdc(90).vdc(100).i16(1).el(4, 14); },
         {PLOT_item_arc, PLOT_item_polyline}, {110, 100}, {110, 100}},
        {"CIRCULAR ARC CENTRE CLOSE pie",
         [](Hand& h) { h.vdc(100).vdc(100).vdc(1).vdc(0).vdc(0).vdc(1).vdc(10).i16(0).el(4, 16); },
         {PLOT_item_arc, PLOT_item_polyline}, {110, 100}, {110, 100}},
        {"ELLIPSE", [](Hand& h) { h.vdc(100).vdc(100).vdc(120).vdc(100).vdc(100).vdc(110).el(4, 17); },
         {PLOT_item_polyline}, {120, 100}, {120, 100}},
        {"ELLIPTICAL ARC",
         [](Hand& h) { h.vdc(100).vdc(100).vdc(120).vdc(100).vdc(100).vdc(110).vdc(1).vdc(0).vdc(0).vdc(1).el(4, 18); },
         {PLOT_item_polyline}, {120, 100}, {100, 110}},
        {"ELLIPTICAL ARC CLOSE chord",
         [](Hand& h) {
             h.vdc(100).vdc(100).vdc(120).vdc(100).vdc(100).vdc(110).vdc(1).vdc(0).vdc(0).vdc(1).i16(1).el(4, 19);
         },
         {PLOT_item_polyline}, {120, 100}, {120, 100}},
        {"POLYBEZIER continuous",
         [](Hand& h) { h.i16(2).vdc(0).vdc(0).vdc(0).vdc(10).vdc(10).vdc(10).vdc(10).vdc(0).vdc(10).vdc(-10).vdc(20).vdc(-10).vdc(20).vdc(0).el(4, 26); },
         {PLOT_item_polyline}, {0, 0}, {20, 0}},
    };
    for (bool real : {false, true}) {
        for (const Row& row : rows) {
            Hand h;
            h.begin(real).picture();
            row.element(h);
            const std::vector<PLOT_item_s> got = read_items(h.end());
            const std::string what = std::string(row.what) + (real ? " (real VDC)" : " (integer VDC)");
            ASSERT_EQ(row.kinds.size(), got.size()) << what;
            for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(row.kinds[k], got[k].kind) << what;
            auto point = [](const PLOT_item_s& it, bool first, double* xy) {
                if (it.kind == PLOT_item_arc) {
                    const double a = first ? it.start : it.end;
                    xy[0] = it.center[0] + it.radius * std::cos(a);
                    xy[1] = it.center[1] + it.radius * std::sin(a);
                } else {
                    const size_t at = first ? 0 : it.points.size() - 2;
                    xy[0] = it.points[at];
                    xy[1] = it.points[at + 1];
                }
            };
            double f[2], l[2];
            point(got.front(), true, f);
            point(got.back(), false, l);
            EXPECT_NEAR(row.first[0], f[0], 1e-9) << what;
            EXPECT_NEAR(row.first[1], f[1], 1e-9) << what;
            EXPECT_NEAR(row.last[0], l[0], 1e-9) << what;
            EXPECT_NEAR(row.last[1], l[1], 1e-9) << what;
        }
    }
    // An ellipse's polyline keeps within the chord tolerance: every
    // chord's middle lies within 0.01 of the curve.
    Hand h;
    h.begin(true).picture().vdc(100).vdc(100).vdc(300).vdc(100).vdc(100).vdc(150).el(4, 17);
    const std::vector<PLOT_item_s> e = read_items(h.end());
    ASSERT_EQ(1u, e.size());
    const std::vector<double>& pts = e[0].points;
    ASSERT_GT(pts.size(), 40u);
    for (size_t i = 0; i + 3 < pts.size(); i += 2) {
        const double mx = (pts[i] + pts[i + 2]) / 2 - 100, my = (pts[i + 1] + pts[i + 3]) / 2 - 100;
        const double r = std::hypot(mx / 200, my / 50);
        EXPECT_LT((1 - r) * 50, 0.0101) << "chord " << i / 2;
    }
}

TEST(CgmTest, TextIsHandedOnAsUtf8ByTheDeclaredCoding) {
    const std::string latin1_sets = bytes({0, 0, 1, 'B', 0, 1, 1, 'A'});
    struct Row {
        const char* what;
        std::string sets;  // CHARACTER SET LIST parameters, or none
        std::string bytes;
        std::string utf8;
    } rows[] = {
        {"ASCII", "", "M10", "M10"},
        {"the host's UTF-8, undeclared", "", "\xc3\x98" "10 \xc2\xb1", "\xc3\x98" "10 \xc2\xb1"},
        {"ISO 8859-1 declared", latin1_sets, "\xd8" "10 \xb1" "0,1 45\xb0", "\xc3\x98" "10 \xc2\xb1" "0,1 45\xc2\xb0"},
        {"ISO 8859-1 declared, bytes that would be UTF-8", latin1_sets, "\xc3\x98", "\xc3\x83\xc2\x98"},
        {"ISO 8859-1 undeclared", "", "\xd8" "10 \xb1", "\xc3\x98" "10 \xc2\xb1"},
    };
    for (const Row& row : rows) {
        Hand h;
        h.begin(false);
        std::string f = h.bytes_so_far();
        if (!row.sets.empty()) {
            // CHARACTER SET LIST (1, 14), short form.
            const unsigned head = (1u << 12) | (14u << 5) | static_cast<unsigned>(row.sets.size());
            f += bytes({static_cast<int>(head >> 8), static_cast<int>(head & 0xff)}) + row.sets;
        }
        Hand body;
        body.picture().vdc(1).vdc(2).i16(1).str(row.bytes).el(4, 4);
        const std::vector<PLOT_item_s> got = read_items(f + body.end());
        ASSERT_EQ(1u, got.size()) << row.what;
        EXPECT_EQ(row.utf8, got[0].text) << row.what;
    }
}

TEST(CgmTest, DefaultsReplacementAttributesAndPrecisionsAtTheIntegerPrecision) {
    // CHARACTER HEIGHT 10 and LINE COLOUR index 1 inside METAFILE DEFAULTS
    // REPLACEMENT: every picture's starting attributes.
    Hand inner;
    inner.i16(10).el(5, 15);
    Hand h;
    h.begin(false);
    std::string f = h.bytes_so_far();
    const std::string mdr = inner.end().substr(0, 4);  // CHARACTER HEIGHT 10 alone
    f += bytes({0x11, 0x80 | static_cast<int>(mdr.size())}) + mdr;  // METAFILE DEFAULTS REPLACEMENT (1, 12)
    Hand body;
    body.picture().vdc(1).vdc(2).i16(1).str("A").el(4, 4).str("P2").el(0, 5).el(0, 3).el(0, 4).vdc(1).vdc(2).i16(1).str("B").el(4, 4);
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_decode(f + body.end(), &m, &why)) << why;
    ASSERT_EQ(2u, m.pictures.size());
    for (const CGM_picture_s& p : m.pictures) {
        ASSERT_EQ(1u, p.list.items.size());
        EXPECT_EQ(10, p.list.items[0].height) << p.list.name;
    }
    // INTEGER PRECISION 32, then REAL PRECISION floating 9, 23 with its
    // widths at 32 bits; a scaled line width of 2.0 as a 32-bit float.
    Hand g;
    g.begin(false).i16(32).el(1, 4).i16(0).i32(9).i32(23).el(1, 5);
    g.picture().f32(2.0f).el(5, 3).vdc(0).vdc(0).vdc(10).vdc(0).el(4, 1);
    const std::vector<PLOT_item_s> got = read_items(g.end());
    ASSERT_EQ(1u, got.size());
    EXPECT_NEAR(0.5, got[0].line_width, 1e-12);
}

TEST(CgmTest, MetricScalingSizesThePageAndThePoints) {
    // SCALING MODE metric, 0.0124039 mm a unit as a 32-bit float (the
    // default REAL PRECISION is fixed), over 0,0 to 16382,16382.
    Hand h;
    h.begin(false).str("P").el(0, 3).i16(1).f32(0.0124039f).el(2, 1).vdc(0).vdc(0).vdc(16382).vdc(16382).el(2, 6).el(0, 4);
    h.vdc(0).vdc(0).vdc(16382).vdc(16382).el(4, 1).vdc(100).vdc(100).vdc(1000).el(4, 12);
    CGM_metafile_s m;
    const std::vector<PLOT_item_s> got = read_items(h.end(), &m);
    ASSERT_EQ(2u, got.size());
    EXPECT_NEAR(203.2, m.pictures[0].list.width, 0.01);
    EXPECT_NEAR(203.2, m.pictures[0].list.height, 0.01);
    EXPECT_NEAR(203.2 * std::sqrt(2.0), std::hypot(got[0].points[2] - got[0].points[0], got[0].points[3] - got[0].points[1]), 0.02);
    EXPECT_NEAR(12.4039, got[1].radius, 1e-4);
    // Abstract scaling: VDC stay sheet millimetres.
    Hand a;
    a.begin(false).str("P").el(0, 3).i16(0).f32(5.0f).el(2, 1).vdc(0).vdc(0).vdc(400).vdc(300).el(2, 6).el(0, 4);
    a.vdc(0).vdc(0).vdc(10).vdc(0).el(4, 1);
    CGM_metafile_s am;
    read_items(a.end(), &am);
    EXPECT_EQ(400, am.pictures[0].list.width);
}

TEST(CgmTest, ElementsNotReadAreNamedAndBadCountsRefused) {
    Hand h;
    h.begin(false).picture().vdc(0).vdc(0).vdc(10).vdc(0).el(4, 1);
    h.i16(1).el(4, 10).i16(2).el(4, 10);
    // A cell array of run lengths: a form the reader lacks.
    h.vdc(0).vdc(0).vdc(2).vdc(2).vdc(2).vdc(0).i16(1).i16(1).i16(8).i16(0).i16(1).i16(0).el(4, 9);
    CGM_metafile_s m;
    const std::vector<PLOT_item_s> got = read_items(h.end(), &m);
    EXPECT_EQ(1u, got.size());
    EXPECT_EQ("elements not read: GENERALIZED DRAWING PRIMITIVE x2, CELL ARRAY x1", CGM_skipped_text(m));
    struct Case {
        const char* what;
        std::function<void(Hand&)> element;
    } cases[] = {
        {"a polygon of one point", [](Hand& x) { x.vdc(0).vdc(0).el(4, 7); }},
        {"a polymarker without a point", [](Hand& x) { x.vdc(0).el(4, 3); }},
        {"a cell array of more rows than its element",
         [](Hand& x) { x.vdc(0).vdc(0).vdc(2).vdc(2).vdc(2).vdc(0).i16(1).i16(9).i16(8).i16(1).i16(0).i16(0).el(4, 9); }},
        {"a cell array without cells",
         [](Hand& x) { x.vdc(0).vdc(0).vdc(2).vdc(2).vdc(2).vdc(0).i16(0).i16(1).i16(8).i16(1).el(4, 9); }},
        {"a cell array of a huge count",
         [](Hand& x) { x.vdc(0).vdc(0).vdc(2).vdc(2).vdc(2).vdc(0).i16(32767).i16(32767).i16(8).i16(1).i16(0).el(4, 9); }},
        {"a polybezier of three points", [](Hand& x) { x.i16(1).vdc(0).vdc(0).vdc(1).vdc(1).vdc(2).vdc(2).el(4, 26); }},
        {"a rectangle of one corner", [](Hand& x) { x.vdc(0).vdc(0).el(4, 11); }},
        {"an ellipse cut short", [](Hand& x) { x.vdc(0).vdc(0).vdc(1).el(4, 17); }},
        {"an elliptical arc without area", [](Hand& x) { x.vdc(0).vdc(0).vdc(1).vdc(0).vdc(2).vdc(0).vdc(1).vdc(0).vdc(0).vdc(1).el(4, 18); }},
        {"an arc close without its type", [](Hand& x) { x.vdc(0).vdc(0).vdc(1).vdc(0).vdc(0).vdc(1).vdc(1).el(4, 16); }},
        {"a metric factor of 0", [](Hand& x) { x.i16(1).f32(0).el(2, 1); }},
    };
    for (const Case& c : cases) {
        Hand x;
        x.begin(false).picture();
        c.element(x);
        CGM_metafile_s bad;
        std::string why;
        EXPECT_EQ(CGM_ERR_bad_file, CGM_decode(x.end(), &bad, &why)) << c.what;
    }
}

// Markers are drawn by their strokes at their size: absolute (VDC) or a
// factor of a hundredth of the picture's larger side; the default type is
// the asterisk.
TEST(CgmTest, MarkersAreDrawnAsTheirStrokes) {
    struct Case {
        int type;  // 0: the default
        bool absolute;
        double size;
        size_t lines, arcs;
        double reach;  // the farthest a stroke goes from the marker's point
    } cases[] = {
        {0, false, 1, 4, 0, 5},    // asterisk, 1 x 1000 / 100 across
        {1, true, 8, 0, 1, 1},     // dot: a circle of a quarter of the half size
        {2, true, 8, 2, 0, 4},     // plus
        {3, true, 8, 4, 0, 4},     // asterisk
        {4, true, 8, 0, 1, 4},     // circle
        {5, true, 8, 2, 0, 4},     // cross
        {7, false, 2, 4, 0, 10},   // a type of no meaning: the asterisk
    };
    for (const Case& k : cases) {
        for (bool real : {false, true}) {
            Hand h;
            h.begin(real);
            h.str("P").el(0, 3).vdc(0).vdc(0).vdc(1000).vdc(1000).el(2, 6);
            if (k.absolute) h.i16(0).el(2, 4);
            h.el(0, 4);
            if (k.type) h.i16(k.type).el(5, 6);
            if (k.absolute) h.vdc(k.size).el(5, 7);
            else h.i16(static_cast<int>(k.size)).i16(0).el(5, 7);  // the default real: 16.16 fixed
            h.vdc(100).vdc(200).vdc(300).vdc(400).el(4, 3);
            CGM_metafile_s m;
            const std::vector<PLOT_item_s> got = read_items(h.end(), &m);
            const std::string what = "type " + std::to_string(k.type) + (real ? " real" : " integer");
            EXPECT_TRUE(m.skipped.empty()) << what;
            size_t lines = 0, arcs = 0;
            double reach = 0;
            for (const PLOT_item_s& it : got) {
                const double cx = it.kind == PLOT_item_arc ? it.center[0] : it.points[0];
                const double base = cx < 200 ? 100 : 300, basey = cx < 200 ? 200 : 400;
                if (it.kind == PLOT_item_arc) {
                    ++arcs;
                    reach = std::max(reach, it.radius + std::hypot(it.center[0] - base, it.center[1] - basey));
                } else {
                    ++lines;
                    for (size_t i = 0; i + 1 < it.points.size(); i += 2)
                        reach = std::max(reach, std::hypot(it.points[i] - base, it.points[i + 1] - basey));
                }
            }
            EXPECT_EQ(2 * k.lines, lines) << what;
            EXPECT_EQ(2 * k.arcs, arcs) << what;
            EXPECT_NEAR(k.reach, reach, 1e-6) << what;
        }
    }
}

// A picture written as a cell array reads back as the picture: its corners
// and cells (alpha laid over the white paper), in integer-free real VDC.
TEST(CgmTest, PicturesReadBackFromTheirCellArrays) {
    auto pic = std::make_shared<PLOT_picture_s>();
    pic->width = 3;
    pic->height = 2;
    pic->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,  // top row
                 10, 20, 30, 255, 0, 0, 0, 0, 200, 100, 50, 128};
    PLOT_display_list_s l;
    l.name = "P";
    l.width = 100;
    l.height = 50;
    PLOT_item_s it;
    it.kind = PLOT_item_image;
    it.points = {10, 40, 40, 20, 40, 40};  // P, Q, R: 30 wide, 20 high
    it.picture = pic;
    l.items.push_back(it);
    CGM_metafile_s m;
    const std::vector<PLOT_item_s> got = read_items(CGM_encode("p", {l}), &m);
    ASSERT_EQ(1u, got.size());
    EXPECT_TRUE(m.skipped.empty());
    const PLOT_item_s& r = got[0];
    EXPECT_EQ(PLOT_item_image, r.kind);
    ASSERT_EQ(6u, r.points.size());
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(it.points[k], r.points[k], 1e-9) << k;
    ASSERT_TRUE(r.picture);
    EXPECT_EQ(3, r.picture->width);
    EXPECT_EQ(2, r.picture->height);
    const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                       10, 20, 30, 255, 255, 255, 255, 255, 227, 177, 152, 255};
    EXPECT_EQ(want, r.picture->rgba);
}

// Attributes other writers set: TEXT ALIGNMENT puts a text's point at its
// middle or end, COLOUR TABLE gives indexed colours, INTERIOR STYLE solid
// fills a polygon, empty with an invisible edge draws nothing, CLIP
// RECTANGLE cuts what is drawn while CLIP INDICATOR is on; a style the
// reader cannot draw is named.
TEST(CgmTest, OtherWritersAttributesAreHonouredOrNamed) {
    auto read = [](const std::function<void(Hand&)>& body, CGM_metafile_s* m) {
        Hand h;
        h.begin(false).picture(200, 100);
        body(h);
        return read_items(h.end(), m);
    };
    {  // centre / base at (100, 80), right / base ending at (190, 50)
        CGM_metafile_s m;
        const auto got = read(
            [](Hand& h) {
                h.vdc(6).el(5, 15);
                h.i16(2).i16(4).i16(0).i16(0).i16(0).i16(0).el(5, 18);
                h.vdc(100).vdc(80).i16(1).str("CENTRED").el(4, 4);
                h.i16(3).i16(4).i16(0).i16(0).i16(0).i16(0).el(5, 18);
                h.vdc(190).vdc(50).i16(1).str("RIGHT").el(4, 4);
            },
            &m);
        ASSERT_EQ(2u, got.size());
        EXPECT_DOUBLE_EQ(0.5, got[0].align);
        EXPECT_NEAR(100, got[0].position[0] + got[0].advance / 2, 1e-9);
        EXPECT_NEAR(PLOT_text_advance("CENTRED", 6), got[0].advance, 1e-12);
        EXPECT_DOUBLE_EQ(1.0, got[1].align);
        EXPECT_NEAR(190, got[1].position[0] + got[1].advance, 1e-9);
        EXPECT_NEAR(50, got[1].position[1], 1e-9);
        EXPECT_EQ("", CGM_skipped_text(m));
    }
    {  // indexed colour: table entries 1 red, 2 blue
        CGM_metafile_s m;
        const auto got = read(
            [](Hand& h) {
                h.u8(1).u8(255).u8(0).u8(0).u8(0).u8(0).u8(255).el(5, 34);
                h.u8(1).el(5, 4).vdc(10).vdc(20).vdc(190).vdc(20).el(4, 1);
                h.u8(2).el(5, 4).vdc(10).vdc(50).vdc(190).vdc(50).el(4, 1);
                h.u8(3).el(5, 4).vdc(10).vdc(60).vdc(190).vdc(60).el(4, 1);
            },
            &m);
        ASSERT_EQ(3u, got.size());
        const uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255}, black[3] = {0, 0, 0};
        EXPECT_EQ(0, std::memcmp(red, got[0].rgb, 3));
        EXPECT_EQ(0, std::memcmp(blue, got[1].rgb, 3));
        EXPECT_EQ(0, std::memcmp(black, got[2].rgb, 3)) << "an index the table does not give";
    }
    {  // solid red with a black edge; then empty with the edge off: nothing
        CGM_metafile_s m;
        const auto got = read(
            [](Hand& h) {
                h.u8(1).u8(255).u8(0).u8(0).el(5, 34);
                h.i16(1).el(5, 22).u8(1).el(5, 23);
                h.i16(1).el(5, 30);
                h.vdc(10).vdc(10).vdc(60).vdc(10).vdc(60).vdc(60).vdc(10).vdc(60).el(4, 7);
                h.i16(4).el(5, 22).i16(0).el(5, 30);
                h.vdc(100).vdc(10).vdc(150).vdc(60).el(4, 11);
            },
            &m);
        ASSERT_EQ(1u, got.size());
        EXPECT_TRUE(got[0].filled);
        EXPECT_TRUE(got[0].outline);
        const uint8_t red[3] = {255, 0, 0};
        EXPECT_EQ(0, std::memcmp(red, got[0].fill_rgb, 3));
        EXPECT_EQ(10u, got[0].points.size());
    }
    {  // a pattern interior: drawn as its outline and named
        CGM_metafile_s m;
        const auto got = read(
            [](Hand& h) {
                h.i16(2).el(5, 22);
                h.vdc(10).vdc(10).vdc(60).vdc(10).vdc(60).vdc(60).el(4, 7);
            },
            &m);
        ASSERT_EQ(1u, got.size());
        EXPECT_FALSE(got[0].filled);
        EXPECT_EQ("elements not read: INTERIOR STYLE 2 x1", CGM_skipped_text(m));
    }
    {  // clip to 50..150 x 20..80: a text outside it left out, a line cut to it
        CGM_metafile_s m;
        const auto got = read(
            [](Hand& h) {
                h.vdc(50).vdc(20).vdc(150).vdc(80).el(3, 5).i16(1).el(3, 6);
                h.vdc(6).el(5, 15).vdc(5).vdc(5).i16(1).str("OUTSIDE").el(4, 4);
                h.vdc(60).vdc(50).i16(1).str("INSIDE").el(4, 4);
                h.vdc(0).vdc(50).vdc(200).vdc(50).el(4, 1);
                h.i16(0).el(3, 6).vdc(5).vdc(90).i16(1).str("FREE").el(4, 4);
            },
            &m);
        ASSERT_EQ(3u, got.size());
        EXPECT_EQ("INSIDE", got[0].text);
        ASSERT_EQ(PLOT_item_polyline, got[1].kind);
        ASSERT_EQ(4u, got[1].points.size());
        EXPECT_NEAR(50, std::min(got[1].points[0], got[1].points[2]), 1e-9);
        EXPECT_NEAR(150, std::max(got[1].points[0], got[1].points[2]), 1e-9);
        EXPECT_EQ("FREE", got[2].text) << "clipping off";
    }
}

}  // namespace zyt_cgm_test

namespace zyt_cgm_test {

// While CLIP INDICATOR is on, a text is kept or left out by the point the
// file gives it, whatever its TEXT ALIGNMENT: a right-aligned label or a
// centred title whose start lies left of the rectangle is drawn whole.
TEST(CgmTest, ClipRectangleKeepsTextsByTheirPointNotTheirAlignedStart) {
    struct Case {
        const char* text;
        int horizontal, vertical;  // TEXT ALIGNMENT
        double x, y;
        bool kept;
    } cases[] = {
        {"RIGHT-ALIGNED-LABEL", 3, 4, 140, 50, true},
        {"CENTRED TITLE OF THE PICTURE", 2, 4, 100, 70, true},
        {"CONTROL", 1, 4, 60, 30, true},
        {"ON THE RIGHT SIDE", 3, 4, 150, 50, true},
        {"ON THE TOP SIDE", 2, 1, 100, 80, true},
        {"PAST THE RIGHT SIDE", 3, 4, 152, 50, false},
        {"LEFT OF IT", 1, 4, 45, 50, false},
        {"BELOW IT, CENTRED", 2, 5, 100, 19, false},
    };
    for (const Case& k : cases) {
        Hand h;
        h.begin(false).picture(200, 100);
        h.vdc(50).vdc(20).vdc(150).vdc(80).el(3, 5).i16(1).el(3, 6);
        h.vdc(6).el(5, 15);
        h.i16(k.horizontal).i16(k.vertical).i16(0).i16(0).i16(0).i16(0).el(5, 18);
        h.vdc(k.x).vdc(k.y).i16(1).str(k.text).el(4, 4);
        CGM_metafile_s m;
        const auto got = read_items(h.end(), &m);
        if (!k.kept) {
            EXPECT_TRUE(got.empty()) << k.text;
            continue;
        }
        ASSERT_EQ(1u, got.size()) << k.text;
        EXPECT_EQ(k.text, got[0].text);
        EXPECT_NEAR(k.x, got[0].position[0] + got[0].align * got[0].advance, 1e-9) << k.text << ": drawn whole";
    }
}

// An indexed colour is looked up when the primitive is drawn: the default
// index 1 takes the table's 1, an index chosen before the table gives it
// takes the table's entry, and a table changed between two lines colours
// each by the table of its time.
TEST(CgmTest, ColourIndexesAreLookedUpWhenDrawn) {
    Hand h;
    h.begin(false).picture(200, 100);
    h.u8(1).u8(255).u8(0).u8(0).el(5, 34);                   // 1 red
    h.vdc(10).vdc(10).vdc(190).vdc(10).el(4, 1);             // the default index 1
    h.u8(2).el(5, 4);                                        // LINE COLOUR 2, not yet in the table
    h.u8(2).u8(0).u8(0).u8(255).el(5, 34);                   // 2 blue
    h.vdc(10).vdc(20).vdc(190).vdc(20).el(4, 1);
    h.u8(2).u8(0).u8(255).u8(0).el(5, 34);                   // 2 green
    h.vdc(10).vdc(30).vdc(190).vdc(30).el(4, 1);
    h.u8(1).el(5, 14).vdc(6).el(5, 15);                      // TEXT COLOUR 1
    h.u8(1).u8(0).u8(255).u8(255).el(5, 34);                 // 1 cyan
    h.vdc(20).vdc(50).i16(1).str("TEXT").el(4, 4);
    CGM_metafile_s m;
    const auto got = read_items(h.end(), &m);
    ASSERT_EQ(4u, got.size());
    const uint8_t want[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(0, std::memcmp(want[i], got[i].rgb, 3))
            << i << ": " << int(got[i].rgb[0]) << " " << int(got[i].rgb[1]) << " " << int(got[i].rgb[2]);
}

}  // namespace zyt_cgm_test
