// The host's metafiles (host/cgm/cgm.h): what the writer encodes is what
// the standard's binary encoding gives when worked by hand, the reader gives
// back lines, arcs and texts within VDC precision with the pictures named
// and in order, and every truncation, every bad length and a huge count
// give the reader's code, never a read past the bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/cgm/cgm.h"
#include "host/plot/display_list.h"
#include "temp_dir.h"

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

}  // namespace zyt_cgm_test
