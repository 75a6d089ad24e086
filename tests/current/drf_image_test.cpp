// Drawing images: a PNG and a JPEG placed at their pixel size and read
// back; the picture stored once; a quarter turn on three quarters giving
// none, an image facing away turning the other way; flips; the lock
// doubling the height; refused files (missing, a directory, truncated,
// corrupt, oversized, too many pixels, not a picture) leaving nothing
// behind; a failure inside the placing rolled back with its import; undo,
// the modified part and reopening; images deleted with their drawing; the
// plot switch.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/image.h"
#include "host/annot/image_decode.h"
#include "host/drafting/drafting.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_drf_aid.h"
#include "zy_drf_image.h"
#include "zy_drf_origin.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_drf_image_test {

namespace {

constexpr int kPng = 1, kJpeg = 2;
constexpr double kPi = 3.14159265358979323846;

void write_file(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DrfImageTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "every block handed out came back";
        NewPartTest::TearDown();
    }
    zy_tag_t drawing(const char* name = "SHEET1") {
        ZY_DRAW_info_t info = view_support_a3();
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name), &info, &d));
        return d;
    }
    // A picture file in the test's folder.
    std::string picture(const char* name, int kind, int width, int height) {
        const std::string file = path(name);
        const std::string bytes = IMG_make_picture(kind, width, height);
        EXPECT_FALSE(bytes.empty());
        write_file(file, bytes);
        return file;
    }
    zy_tag_t place(const std::string& file, zy_tag_t on, double x = 10, double y = 20, int* rc = nullptr) {
        double origin[3] = {x, y, 0};
        zy_tag_t image = 99;
        const int r = ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), on, origin, &image);
        if (rc)
            *rc = r;
        else
            EXPECT_EQ(0, r);
        return image;
    }
    size_t count(TRX::OM::ClassId cls) const { return OM_ask_part_objects_of_class(part_, cls).size(); }
    size_t pictures() const { return count(TRX::ANNOT::BaseImageData::ThisClassId()); }
    size_t images() const { return count(TRX::ANNOT::Image::ThisClassId()); }
    double angle(zy_tag_t image) const { return ANN_IMAGE_ask_angle(image); }
    void size_of(zy_tag_t image, double* w, double* h) {
        ZY_DRF_image_data_s d;
        ASSERT_EQ(0, ZY_DRF_ask_image_data(image, &d));
        *w = d.width;
        *h = d.height;
        EXPECT_EQ(0, ZY_DRF_free_image_data(&d));
    }
    long start_blocks_ = 0;
};

struct KindCase {
    const char* what;
    const char* file;
    int kind;
    int width, height;
};

TEST_F(DrfImageTest, PlacesAPngAndAJpegAtTheirPixelSize) {
    const KindCase cases[] = {{"PNG", "logo.png", kPng, 64, 48}, {"JPEG", "photo.jpg", kJpeg, 40, 30}};
    const zy_tag_t sheet = drawing();
    for (const KindCase& c : cases) {
        const zy_tag_t image = place(picture(c.file, c.kind, c.width, c.height), NULL_TAG, 10, 20);
        ASSERT_NE(NULL_TAG, image) << c.what;
        int type = 0, subtype = -1;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(image, &type, &subtype));
        EXPECT_EQ(177, type) << c.what;
        ZY_DRF_image_data_s d;
        ASSERT_EQ(0, ZY_DRF_ask_image_data(image, &d));
        EXPECT_STREQ(c.file, d.image_name) << c.what;
        EXPECT_EQ(sheet, d.drawing) << c.what;
        EXPECT_EQ(c.width, d.width) << c.what;
        EXPECT_EQ(c.height, d.height) << c.what;
        EXPECT_TRUE(d.lock_aspect_ratio);
        EXPECT_EQ(1, d.align_position);
        EXPECT_EQ(10, d.origin[0]);
        EXPECT_EQ(20, d.origin[1]);
        EXPECT_EQ(1, d.x_direction[0]);
        EXPECT_EQ(1, d.y_direction[1]);
        EXPECT_EQ(0, ZY_DRF_free_image_data(&d));
        std::string name;
        int kind = 0, w = 0, h = 0;
        ANN_IMAGE_ask_picture(ANN_IMAGE_ask_image(part_, c.file), &name, &kind, &w, &h);
        EXPECT_EQ(c.kind, kind) << c.what;
    }
    // The same file again, and the stored picture by its name: one picture
    // each, four images.
    place(path("logo.png"), sheet);
    double origin[3] = {0, 0, 0};
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_image(const_cast<char*>("photo.jpg"), sheet, origin, &again));
    EXPECT_EQ(2u, pictures());
    EXPECT_EQ(4u, images());
}

TEST_F(DrfImageTest, QuarterTurnsAddUpAndSnap) {
    drawing();
    const zy_tag_t image = place(picture("a.png", kPng, 8, 4), NULL_TAG);
    ASSERT_EQ(0, ZY_DRF_rotate_image(image, 270.0));
    EXPECT_DOUBLE_EQ(3 * kPi / 2, angle(image));
    ASSERT_EQ(0, ZY_DRF_rotate_image(image, 90.0));
    EXPECT_EQ(0.0, angle(image)) << "90 on 270 is no turn";
    ASSERT_EQ(0, ZY_DRF_rotate_image(image, -90.0));
    EXPECT_DOUBLE_EQ(3 * kPi / 2, angle(image));
    ASSERT_EQ(0, ZY_DRF_rotate_image(image, 450.0 + 1e-5));
    EXPECT_EQ(0.0, angle(image)) << "snapped exactly";
    for (double bad : {45.0, 1.0, 90.01, double(NAN)}) {
        EXPECT_EQ(1105005, ZY_DRF_rotate_image(image, bad)) << bad;
        EXPECT_EQ(0.0, angle(image));
    }
    // The record gives the directions before the image's own turn.
    ASSERT_EQ(0, ZY_DRF_rotate_image(image, 90.0));
    ZY_DRF_image_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_image_data(image, &d));
    EXPECT_NEAR(1, d.x_direction[0], 1e-12);
    EXPECT_NEAR(0, d.x_direction[1], 1e-12);
    EXPECT_NEAR(1, d.y_direction[1], 1e-12);
    double rows[9];
    ANN_IMAGE_ask_matrix(image, rows);
    EXPECT_NEAR(0, rows[0], 1e-12) << "the orientation itself is turned";
    EXPECT_NEAR(1, std::fabs(rows[1]), 1e-12);
    EXPECT_EQ(0, ZY_DRF_free_image_data(&d));
}

TEST_F(DrfImageTest, AnImageFacingAwayFromItsViewTurnsTheOtherWay) {
    drawing();
    const zy_tag_t image = place(picture("a.png", kPng, 8, 4), NULL_TAG);
    const double away[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    ANN_IMAGE__set_rows(image, away);
    ASSERT_EQ(0, ZY_DRF_rotate_image(image, 90.0));
    EXPECT_DOUBLE_EQ(3 * kPi / 2, angle(image));
}

TEST_F(DrfImageTest, FlipsToggleApart) {
    drawing();
    const zy_tag_t image = place(picture("a.png", kPng, 8, 4), NULL_TAG);
    ASSERT_EQ(0, ZY_DRF_flip_image_about_width(image));
    EXPECT_TRUE(ANN_IMAGE_ask_flip_about_width(image));
    EXPECT_FALSE(ANN_IMAGE_ask_flip_about_height(image));
    ASSERT_EQ(0, ZY_DRF_flip_image_about_height(image));
    ASSERT_EQ(0, ZY_DRF_flip_image_about_width(image));
    EXPECT_FALSE(ANN_IMAGE_ask_flip_about_width(image));
    EXPECT_TRUE(ANN_IMAGE_ask_flip_about_height(image));
}

TEST_F(DrfImageTest, TheLockKeepsTheRatio) {
    drawing();
    const zy_tag_t image = place(picture("a.png", kPng, 80, 40), NULL_TAG);
    double w = 0, h = 0;
    ASSERT_EQ(0, ZY_DRF_set_image_width(image, 160));
    size_of(image, &w, &h);
    EXPECT_DOUBLE_EQ(160, w);
    EXPECT_DOUBLE_EQ(80, h) << "the lock doubles the height";
    ASSERT_EQ(0, ZY_DRF_set_image_height(image, 20));
    size_of(image, &w, &h);
    EXPECT_DOUBLE_EQ(40, w);
    ASSERT_EQ(0, ZY_DRF_set_image_aspect_ratio_lock(image, false));
    ASSERT_EQ(0, ZY_DRF_set_image_width(image, 100));
    size_of(image, &w, &h);
    EXPECT_DOUBLE_EQ(100, w);
    EXPECT_DOUBLE_EQ(20, h);
    for (double bad : {0.0, -5.0, 1e-12, double(NAN), double(INFINITY)}) {
        EXPECT_EQ(1105005, ZY_DRF_set_image_width(image, bad)) << bad;
        EXPECT_EQ(1105005, ZY_DRF_set_image_height(image, bad)) << bad;
    }
    size_of(image, &w, &h);
    EXPECT_DOUBLE_EQ(100, w);
    EXPECT_DOUBLE_EQ(20, h);
}

TEST_F(DrfImageTest, AlignmentPositions) {
    drawing();
    const zy_tag_t image = place(picture("a.png", kPng, 8, 4), NULL_TAG);
    ASSERT_EQ(0, ZY_DRF_set_image_align_position(image, 9));
    for (int bad : {0, 10, -1}) EXPECT_EQ(1105005, ZY_DRF_set_image_align_position(image, bad)) << bad;
    EXPECT_EQ(9, ANN_IMAGE_ask_align_position(image));
}

struct RefusedCase {
    const char* what;
    const char* file;
    int code;
};

TEST_F(DrfImageTest, RefusedFilesLeaveNothing) {
    drawing();
    const std::string png = IMG_make_picture(kPng, 64, 64);
    const std::string jpeg = IMG_make_picture(kJpeg, 64, 64);
    write_file(path("half.png"), png.substr(0, png.size() / 2));
    write_file(path("half.jpg"), jpeg.substr(0, jpeg.size() / 2));
    std::string bent = png;
    bent[bent.size() / 2] = static_cast<char>(bent[bent.size() / 2] ^ 0x5A);
    write_file(path("bent.png"), bent);
    write_file(path("text.png"), "not a picture at all\n");
    write_file(path("empty.png"), "");
    write_file(path("wide.png"), IMG_make_picture(kPng, 70000, 1));
    ASSERT_EQ(0, mkdir(path("folder.png").c_str(), 0700));
    {
        std::ofstream big(path("big.png"), std::ios::binary);
        big.write(png.data(), static_cast<std::streamsize>(png.size()));
    }
    ASSERT_EQ(0, truncate(path("big.png").c_str(), (64 << 20) + 1));
    const RefusedCase cases[] = {
        {"missing", "none.png", 1020001},   {"a directory", "folder.png", 1020011},
        {"truncated PNG", "half.png", 1166002}, {"truncated JPEG", "half.jpg", 1166002},
        {"corrupt PNG", "bent.png", 1166002},   {"not a picture", "text.png", 1166001},
        {"empty", "empty.png", 1166001},        {"above 64 MiB", "big.png", 1166003},
        {"too wide", "wide.png", 1166004},
    };
    ASSERT_EQ(0, ZY_PART_clear_modified(part_));
    for (const RefusedCase& c : cases) {
        int rc = 0;
        const zy_tag_t image = place(path(c.file), NULL_TAG, 0, 0, &rc);
        EXPECT_EQ(c.code, rc) << c.what;
        EXPECT_EQ(NULL_TAG, image) << c.what;
    }
    EXPECT_EQ(0u, pictures());
    EXPECT_EQ(0u, images());
    EXPECT_FALSE(ZY_PART_is_modified(part_));
}

TEST_F(DrfImageTest, BadArgumentsInOrder) {
    const std::string file = picture("a.png", kPng, 8, 4);
    double origin[3] = {0, 0, 0};
    zy_tag_t image = 7;
    EXPECT_EQ(1105005, ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), NULL_TAG, origin, &image))
        << "no current drawing";
    EXPECT_EQ(NULL_TAG, image);
    EXPECT_EQ(1105005, ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), part_, origin, &image));
    EXPECT_EQ(1105004, ZY_DRF_create_image_from_file(nullptr, NULL_TAG, origin, &image));
    EXPECT_EQ(1105006, ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), NULL_TAG, nullptr, &image));
    EXPECT_EQ(1105007, ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), NULL_TAG, origin, nullptr));
    EXPECT_EQ(1166006, ZY_DRF_create_image_from_file(const_cast<char*>("dir/"), drawing(), origin, &image));
    EXPECT_EQ(1105004, ZY_DRF_create_image(const_cast<char*>("a.png"), NULL_TAG, origin, &image)) << "not stored";
    // Origins out of bounds: refused inside the placing, the import rolled
    // back with it.
    for (double bad : {1e19, -1e19, double(NAN)}) {
        double o[3] = {0, bad, 0};
        EXPECT_EQ(1105006, ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), NULL_TAG, o, &image)) << bad;
        EXPECT_EQ(NULL_TAG, image);
    }
    EXPECT_EQ(0u, pictures());
    EXPECT_EQ(0u, images());
}

TEST_F(DrfImageTest, TagsOfOtherKindsAreRefusedByEveryEdit) {
    drawing();
    char line[] = "NOTE";
    char* text[] = {line};
    double at[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, text, at, 0, &note));
    ZY_DRF_image_data_s d;
    for (zy_tag_t bad : {note, NULL_TAG, part_, zy_tag_t{424242}}) {
        EXPECT_EQ(1105004, ZY_DRF_set_image_width(bad, 10));
        EXPECT_EQ(1105004, ZY_DRF_set_image_height(bad, 10));
        EXPECT_EQ(1105004, ZY_DRF_rotate_image(bad, 90));
        EXPECT_EQ(1105004, ZY_DRF_flip_image_about_width(bad));
        EXPECT_EQ(1105004, ZY_DRF_flip_image_about_height(bad));
        EXPECT_EQ(1105004, ZY_DRF_set_image_align_position(bad, 1));
        EXPECT_EQ(1105004, ZY_DRF_set_image_aspect_ratio_lock(bad, true));
        EXPECT_EQ(1105004, ZY_DRF_ask_image_data(bad, &d));
    }
    EXPECT_EQ(1105005, ZY_DRF_ask_image_data(note, nullptr));
}

TEST_F(DrfImageTest, AFailureInsideThePlacingRollsBackTheImport) {
    drawing();
    const std::string file = picture("a.png", kPng, 8, 4);
    HOST_TEST_fail_service("ANN_IMAGE_create_instance", 3000003, 1);
    int rc = 0;
    EXPECT_EQ(NULL_TAG, place(file, NULL_TAG, 0, 0, &rc));
    EXPECT_EQ(3000003, rc);
    EXPECT_EQ(0u, pictures());
    EXPECT_EQ(0u, images());
    EXPECT_NE(NULL_TAG, place(file, NULL_TAG));
}

TEST_F(DrfImageTest, UndoModifiedAndReopen) {
    const zy_tag_t sheet = drawing();
    const std::string file = picture("keep.png", kPng, 30, 10);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_PART_clear_modified(part_));
    zy_tag_t image = place(file, sheet, 5, 6);
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, pictures());
    EXPECT_EQ(0u, images());

    image = place(file, sheet, 5, 6);
    ASSERT_EQ(0, ZY_DRF_rotate_image(image, 90));
    ASSERT_EQ(0, ZY_DRF_flip_image_about_height(image));
    ASSERT_EQ(0, ZY_DRF_set_image_align_position(image, 5));
    ASSERT_EQ(0, ZY_DRF_set_image_aspect_ratio_lock(image, false));
    ASSERT_EQ(0, ZY_DRF_set_image_width(image, 45));
    ZY_UNDO_mark_t second = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "width", &second));
    ASSERT_EQ(0, ZY_DRF_set_image_width(image, 99));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(second, nullptr));
    double w = 0, h = 0;
    size_of(image, &w, &h);
    EXPECT_EQ(45, w);

    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(1u, images());
    image = OM_ask_part_objects_of_class(part_, TRX::ANNOT::Image::ThisClassId()).front();
    ZY_DRF_image_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_image_data(image, &d));
    EXPECT_STREQ("keep.png", d.image_name);
    EXPECT_NE(NULL_TAG, d.drawing);
    EXPECT_EQ(45, d.width);
    EXPECT_EQ(10, d.height);
    EXPECT_EQ(5, d.align_position);
    EXPECT_FALSE(d.lock_aspect_ratio);
    EXPECT_EQ(5, d.origin[0]);
    EXPECT_EQ(6, d.origin[1]);
    EXPECT_EQ(0, ZY_DRF_free_image_data(&d));
    EXPECT_DOUBLE_EQ(kPi / 2, angle(image));
    EXPECT_TRUE(ANN_IMAGE_ask_flip_about_height(image));
    // The stored picture came back with its bytes: placed again by name.
    double origin[3] = {0, 0, 0};
    zy_tag_t again = NULL_TAG;
    EXPECT_EQ(0, ZY_DRF_create_image(const_cast<char*>("keep.png"), NULL_TAG, origin, &again));
    std::string name;
    int kind = 0, pw = 0, ph = 0;
    ANN_IMAGE_ask_picture(ANN_IMAGE_ask_image(part_, "keep.png"), &name, &kind, &pw, &ph);
    EXPECT_EQ(30, pw);
    EXPECT_EQ(10, ph);
}

// Deleting a drawing takes with it the images on its sheet and the notes
// put on it, under the deletion's undo (undo brings them back); another
// sheet's and the model's stay, and the saved part keeps none of the
// deleted drawing's.
TEST_F(DrfImageTest, ADrawingsImagesAndNotesGoWithIt) {
    const std::string file = picture("logo.png", kPng, 8, 6);
    auto sheet_note = [&](zy_tag_t sheet) {
        char text[] = "NOTE";
        char* lines[] = {text};
        double o[3] = {30, 40, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &n));
        if (sheet) { EXPECT_EQ(0, ZY_DRF_transfer_to_drawing(n, DWG_ask_drawing_view(sheet), sheet, false)); }
        return n;
    };
    const zy_tag_t gone = drawing("SHEET1");
    const zy_tag_t image = place(file, gone);
    const zy_tag_t note = sheet_note(gone);
    const zy_tag_t kept = drawing("SHEET2");  // shown from now on
    const std::vector<zy_tag_t> staying = {place(file, kept), sheet_note(kept), sheet_note(NULL_TAG)};
    auto alive = [](zy_tag_t t) { return TAG_ask_pointer_of_tag(t) != nullptr; };
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_DRAW_delete_drawing(gone));
    EXPECT_FALSE(alive(image));
    EXPECT_FALSE(alive(note));
    for (zy_tag_t t : staying) EXPECT_TRUE(alive(t)) << t;
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    for (zy_tag_t t : {gone, image, note}) EXPECT_TRUE(alive(t)) << "undone: " << t;
    ZY_DRF_image_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_image_data(image, &d));
    EXPECT_EQ(gone, d.drawing);
    EXPECT_EQ(0, ZY_DRF_free_image_data(&d));

    ASSERT_EQ(0, ZY_DRAW_delete_drawing(gone));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(1u, images());
    EXPECT_EQ(1u, pictures()) << "the stored picture is the part's";
    EXPECT_EQ(2u, count(TRX::ANNOT::Annotation::ThisClassId())) << "the other sheet's note and the model's";
}

TEST_F(DrfImageTest, ADifferentPictureOfTheSameNameIsRefused) {
    drawing();
    place(picture("same.png", kPng, 8, 4), NULL_TAG);
    int rc = 0;
    place(picture("same.png", kPng, 9, 4), NULL_TAG, 0, 0, &rc);
    EXPECT_EQ(1166005, rc);
    EXPECT_EQ(1u, pictures());
    EXPECT_EQ(1u, images());
}

TEST_F(DrfImageTest, RecordInitAndFree) {
    ZY_DRF_image_data_s d;
    ASSERT_EQ(0, ZY_DRF_init_image_data(&d));
    EXPECT_EQ(nullptr, d.image_name);
    EXPECT_TRUE(d.lock_aspect_ratio);
    EXPECT_EQ(1, d.align_position);
    EXPECT_EQ(0, ZY_DRF_free_image_data(&d));
    EXPECT_EQ(1105004, ZY_DRF_init_image_data(nullptr));
    EXPECT_EQ(1105004, ZY_DRF_free_image_data(nullptr));
}

TEST_F(DrfImageTest, PlotSwitch) {
    bool plot = false;
    ASSERT_EQ(0, ZY_DRF_ask_plot_drawing_images(&plot));
    EXPECT_TRUE(plot);
    ASSERT_EQ(0, ZY_DRF_set_plot_drawing_images(false));
    ASSERT_EQ(0, ZY_DRF_ask_plot_drawing_images(&plot));
    EXPECT_FALSE(plot);
    EXPECT_EQ(1105004, ZY_DRF_ask_plot_drawing_images(nullptr));
}

}  // namespace

}  // namespace zyt_drf_image_test
