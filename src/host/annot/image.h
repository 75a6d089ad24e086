// Drawing images: pictures kept in the part and placed on drawing sheets.
//
// A stored picture (BaseImageData) is kept once per name in its part: the
// file's bytes as checked (image_decode.h: the whole picture decoded), its
// kind and its pixel size.  Its bytes are shared between undo snapshots,
// never copied.  An image object (Image, entity type 177) places a stored
// picture on a sheet: the sheet view it lies in, its origin (the point of
// the picture its alignment position fixes: 1 to 9, rows top, middle,
// bottom, each left, centre, right), its size on the sheet, its rotation
// (a multiple of 90 degrees, radians), two flip states and the
// aspect-ratio lock.  A new image shows its picture at its pixel size, one
// drawing unit a pixel.  Both are saved with the part (payload version 1).
//
// ANNOT_protect_call runs a piece of annotation work under an invisible
// undo mark: a work that fails (a non-zero status or a host failure) is
// rolled back whole.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int ANN_image_type = 177;
constexpr int ANN_IMAGE_name_max = 255;
// A stored picture of that name with other bytes is in the part already.
constexpr int ANN_IMAGE_ERR_name_taken = 1166005;
// The file name gives no picture name (empty, or ending in '/').
constexpr int ANN_IMAGE_ERR_bad_name = 1166006;
// Codes of reading the file (the file layer's).
constexpr int ANN_IMAGE_ERR_not_found = 1020001;
constexpr int ANN_IMAGE_ERR_not_regular = 1020011;

namespace TRX {
namespace ANNOT {

class BaseImageData : public OM::Object {
    TRX_OM_CLASS(BaseImageData, OM::Object)
public:
    std::string image_name;
    int kind = 0;  // IMG_kind_*
    int width = 0, height = 0;
    std::shared_ptr<const std::string> bytes;
};

class Image : public OM::Object {
    TRX_OM_CLASS(Image, OM::Object)
public:
    int EntityType() const override { return ANN_image_type; }
    tag_t picture = 0;  // its BaseImageData
    tag_t view = 0;     // the sheet view it lies in
    double origin[3] = {0, 0, 0};
    double width = 0, height = 0;
    int align_position = 1;
    double angle = 0;  // radians, 0, pi/2, pi or 3 pi/2
    bool flip_width = false, flip_height = false;
    bool lock_aspect_ratio = true;
    // Its X, Y and Z directions before its own rotation (rows).
    double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    uint64_t picture_pid = 0, view_pid = 0;  // while loading
};

}  // namespace ANNOT
}  // namespace TRX

// --- Stored pictures ---------------------------------------------------------

// The picture name of a file: the part of its name after the last '/'.
// 0, or ANN_IMAGE_ERR_bad_name (nothing written).
int ANN_IMAGE_calc_image_name_from_file(const char* file_name, std::string* image_name);

struct ANN_IMAGE_image_data_s {
    tag_t drawing = 0;
    std::string image_name;
    std::string file_name;
};
// Reads the file (a regular file, links followed, of at most
// IMG_max_file_bytes), checks the whole picture and stores it in the
// drawing's part under the image name: 0 with the stored picture, or a
// code (the file layer's, IMG_ERR_*, ANN_IMAGE_ERR_name_taken).  A picture
// of that name with the same bytes is the one stored already.
int ANN_IMAGE_create_image(const ANN_IMAGE_image_data_s& data, tag_t* picture);
// The stored picture of that name in the part of `object` (the work part
// for 0); 0 for none.
tag_t ANN_IMAGE_ask_image(tag_t object, const char* image_name);
// A stored picture's name, kind and pixel size (raises for another object).
void ANN_IMAGE_ask_picture(tag_t picture, std::string* name, int* kind, int* width, int* height);
// Stores a picture from checked bytes (for the tests: the file layer's
// reading left out).  0 or a code as ANN_IMAGE_create_image.
int ANN_IMAGE__store_bytes(tag_t part, const std::string& image_name, const std::string& bytes, tag_t* picture);

// --- Image objects -------------------------------------------------------------

struct ANN_IMAGE_instance_data_s {
    tag_t picture = 0;
    tag_t drawing = 0;
    double values[3] = {0, 0, 0};
    double scale = 1.0;
};
// A new image object of the picture on the drawing (in its sheet view), at
// the picture's pixel size, origin (0, 0, 0), alignment 1, the lock on:
// 0 and the image, or a code.
int ANN_IMAGE_create_instance(const ANN_IMAGE_instance_data_s& data, tag_t* image);

// The image object of a tag (raises OM_ERR_bad_object for another).
TRX::ANNOT::Image* ANN_IMAGE__of_tag(tag_t image);
std::string ANN_IMAGE_ask_image_name(tag_t image);
void ANN_IMAGE_ask_size(tag_t image, double* width, double* height);
void ANN_IMAGE_set_size(tag_t image, double width, double height);
void ANN_IMAGE_ask_origin(tag_t image, double origin[3]);
void ANN_IMAGE_set_origin(tag_t image, const double origin[3]);
int ANN_IMAGE_ask_align_position(tag_t image);
void ANN_IMAGE_set_align_position(tag_t image, int align_position);
bool ANN_IMAGE_ask_lock_aspect_ratio(tag_t image);
void ANN_IMAGE_set_lock_aspect_ratio(tag_t image, bool lock);
double ANN_IMAGE_ask_angle(tag_t image);
void ANN_IMAGE_set_angle(tag_t image, double angle);
bool ANN_IMAGE_ask_flip_about_width(tag_t image);
void ANN_IMAGE_set_flip_about_width(tag_t image, bool flip);
bool ANN_IMAGE_ask_flip_about_height(tag_t image);
void ANN_IMAGE_set_flip_about_height(tag_t image, bool flip);
// The image's orientation matrix: R . D, R the rotation by its angle about
// the sheet's Z axis (0, 0, 1), D its directions (rows) before the turn.
void ANN_IMAGE_ask_matrix(tag_t image, double rows[9]);
// The views the image lies in (its sheet view, when it is there still).
std::vector<tag_t> ANN_IMAGE_ask_views(tag_t image);
// The validity tests of a size: finite and above the length tolerance.
bool ANN_IMAGE_is_valid_image_length(double width);
bool ANN_IMAGE_is_valid_image_height(double height);
// The alignment positions the layer knows (1 to 9).
bool ANN_IMAGE_is_valid_align_position(int align_position);
// The default alignment position of new images: the work part's lettering
// alignment (1 without a work part).
int ANN_GBL_ask_align_position();
// The aspect ratio (width over height) of a size, and the other side of a
// size of that ratio.
void DRFTOOL_calc_aspect_ratio(double width, double height, double* ratio);
void DRFTOOL_calc_height(double ratio, double width, double* height);
void DRFTOOL_calc_length(double ratio, double height, double* width);

// Whether drawing images are plotted (process-wide, on at load and after a
// reset).
bool ANN_IMAGE_ask_plot_images();
void ANN_IMAGE_set_plot_images(bool plot);

// For the tests: an image's directions before its rotation.
void ANN_IMAGE__set_rows(tag_t image, const double rows[9]);

// --- The protected call --------------------------------------------------------

// Runs `work` under an invisible undo mark.  A non-zero status or a host
// failure inside it rolls the work back to the mark; the error routine
// (may be null) then hears of the code, and when it answers true the
// failure counts as dealt with (0).  Returns 0 or the failure's code; the
// mark is deleted on every path.
using ANNOT_work_fn_t = int (*)(void* closure);
using ANNOT_error_fn_t = bool (*)(int code, void* closure);
int ANNOT_protect_call(const char* label, ANNOT_work_fn_t work, ANNOT_error_fn_t on_error, void* closure);
