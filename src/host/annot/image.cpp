// Drawing images (image.h): stored pictures, image objects, the plot switch
// and the protected call.
#include "host/annot/image.h"

#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "host/annot/annot.h"
#include "host/annot/annot_prefs.h"
#include "host/annot/image_decode.h"
#include "host/display/view_camera.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/plot/bounded_read.h"
#include "host/reset.h"
#include "host/undo/undo.h"

using TRX::ANNOT::BaseImageData;
using TRX::ANNOT::Image;

namespace {

constexpr int32_t kImageVersion = 1;

// --- Storage -------------------------------------------------------------------

void image_write_picture(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const BaseImageData&>(o);
    out.PutI32(kImageVersion);
    out.PutString(p.image_name);
    out.PutI32(p.kind);
    out.PutI32(p.width);
    out.PutI32(p.height);
    out.PutString(p.bytes ? *p.bytes : std::string());
}

// A stored picture read back is checked as far as its header: its kind by
// signature, its sizes within the layer's bounds (the bytes were decoded
// whole when they were stored).
std::unique_ptr<TRX::OM::Object> image_read_picture(PART_STORE::Reader& in) {
    std::unique_ptr<BaseImageData> p(new BaseImageData);
    if (in.GetI32() != kImageVersion) throw std::runtime_error("unknown picture version");
    p->image_name = in.GetString();
    p->kind = in.GetI32();
    p->width = in.GetI32();
    p->height = in.GetI32();
    auto bytes = std::make_shared<std::string>(in.GetString());
    if (p->image_name.empty() || p->image_name.size() > static_cast<size_t>(ANN_IMAGE_name_max) ||
        bytes->size() > IMG_max_file_bytes || IMG_kind_of(*bytes) != p->kind || p->kind == 0 || p->width < 1 ||
        p->height < 1 || p->width > IMG_max_side || p->height > IMG_max_side ||
        static_cast<long long>(p->width) * p->height > IMG_max_pixels)
        throw std::runtime_error("bad stored picture");
    p->bytes = std::move(bytes);
    return p;
}

void image_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& i = static_cast<const Image&>(o);
    out.PutI32(kImageVersion);
    out.PutRef(i.picture);
    out.PutRef(i.view);
    for (double v : i.origin) out.PutF64(v);
    out.PutF64(i.width);
    out.PutF64(i.height);
    out.PutI32(i.align_position);
    out.PutF64(i.angle);
    out.PutBool(i.flip_width);
    out.PutBool(i.flip_height);
    out.PutBool(i.lock_aspect_ratio);
    for (double v : i.rows) out.PutF64(v);
}

std::unique_ptr<TRX::OM::Object> image_read(PART_STORE::Reader& in) {
    std::unique_ptr<Image> i(new Image);
    if (in.GetI32() != kImageVersion) throw std::runtime_error("unknown image version");
    i->picture_pid = in.GetRef();
    i->view_pid = in.GetRef();
    for (double& v : i->origin) v = in.GetF64();
    i->width = in.GetF64();
    i->height = in.GetF64();
    i->align_position = in.GetI32();
    i->angle = in.GetF64();
    i->flip_width = in.GetBool();
    i->flip_height = in.GetBool();
    i->lock_aspect_ratio = in.GetBool();
    bool finite = true;
    for (double& v : i->rows) {
        v = in.GetF64();
        finite = finite && std::isfinite(v);
    }
    for (double v : i->origin) finite = finite && std::isfinite(v);
    if (!finite || !std::isfinite(i->angle) || !ANN_IMAGE_is_valid_image_length(i->width) ||
        !ANN_IMAGE_is_valid_image_height(i->height) || !ANN_IMAGE_is_valid_align_position(i->align_position))
        throw std::runtime_error("bad image");
    return i;
}

// An image without its stored picture is a damaged file, not an image
// that silently shows nothing.
void image_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& i = static_cast<Image&>(o);
    i.picture = pids.TagOf(i.picture_pid);
    i.view = pids.TagOf(i.view_pid);
    if (!OM_cast<BaseImageData>(TAG_ask_pointer_of_tag(i.picture))) throw std::runtime_error("image without picture");
    i.picture_pid = i.view_pid = 0;
}

const bool image_registered = [] {
    PART_STORE::RegisterClass("BaseImageData", image_write_picture, image_read_picture);
    PART_STORE::RegisterClass("Image", image_write, image_read, image_resolve);
    return true;
}();

// --- Process-wide: the plot switch ----------------------------------------------

bool image_plot = true;
const HOST_reset_registration image_plot_registration{
    {"drawing image plot switch", HOST_RESET_service, nullptr, [] { image_plot = true; }}};

const BaseImageData* image_picture_of_tag(tag_t picture) {
    const BaseImageData* p = OM_cast<BaseImageData>(TAG_ask_pointer_of_tag(picture));
    if (!p) ERROR_raise("image", __LINE__, OM_ERR_bad_object, "tag %u is not a stored picture", picture);
    return p;
}

Image* image_changed(tag_t image) {
    Image* i = ANN_IMAGE__of_tag(image);
    OM_note_modify(i);
    return i;
}

}  // namespace

// --- Stored pictures ---------------------------------------------------------

int ANN_IMAGE_calc_image_name_from_file(const char* file_name, std::string* image_name) {
    if (!file_name) return ANN_IMAGE_ERR_bad_name;
    const char* base = std::strrchr(file_name, '/');
    base = base ? base + 1 : file_name;
    const size_t n = std::strlen(base);
    if (n == 0 || n > static_cast<size_t>(ANN_IMAGE_name_max)) return ANN_IMAGE_ERR_bad_name;
    image_name->assign(base, n);
    return 0;
}

int ANN_IMAGE__store_bytes(tag_t part, const std::string& image_name, const std::string& bytes, tag_t* picture) {
    *picture = 0;
    if (image_name.empty() || image_name.size() > static_cast<size_t>(ANN_IMAGE_name_max)) return ANN_IMAGE_ERR_bad_name;
    IMG_picture_s checked;
    if (int rc = IMG_check_picture(bytes, &checked)) return rc;
    if (tag_t there = ANN_IMAGE_ask_image(part, image_name.c_str())) {
        const BaseImageData* p = image_picture_of_tag(there);
        if (!p->bytes || *p->bytes != bytes) return ANN_IMAGE_ERR_name_taken;
        *picture = there;
        return 0;
    }
    BaseImageData* p = OM_create<BaseImageData>(part);
    p->image_name = image_name;
    p->kind = checked.kind;
    p->width = checked.width;
    p->height = checked.height;
    p->bytes = std::make_shared<const std::string>(bytes);
    *picture = p->Tag();
    return 0;
}

int ANN_IMAGE_create_image(const ANN_IMAGE_image_data_s& data, tag_t* picture) {
    HOST__check_fault("ANN_IMAGE_create_image");
    *picture = 0;
    std::string bytes;
    switch (PLOT_read_bounded_file(data.file_name, IMG_max_file_bytes, &bytes)) {
        case PLOT_read_ok: break;
        case PLOT_read_not_found: return ANN_IMAGE_ERR_not_found;
        case PLOT_read_too_large: return IMG_ERR_too_large;
        default: return ANN_IMAGE_ERR_not_regular;
    }
    const TRX::OM::Object* d = TAG_ask_pointer_of_tag(data.drawing);
    if (!d) ERROR_raise("image", __LINE__, OM_ERR_deleted_tag, "no drawing %u", data.drawing);
    return ANN_IMAGE__store_bytes(d->OwningPart(), data.image_name, bytes, picture);
}

tag_t ANN_IMAGE_ask_image(tag_t object, const char* image_name) {
    if (!image_name) return 0;
    tag_t part = CONTEXT_ask_work_part();
    if (object) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        if (!o) return 0;
        part = o->OwningPart() ? o->OwningPart() : object;
    }
    const BaseImageData* p =
        OM_find_in_part<BaseImageData>(part, [&](const BaseImageData& x) { return x.image_name == image_name; });
    return p ? p->Tag() : 0;
}

void ANN_IMAGE_ask_picture(tag_t picture, std::string* name, int* kind, int* width, int* height) {
    const BaseImageData* p = image_picture_of_tag(picture);
    *name = p->image_name;
    *kind = p->kind;
    *width = p->width;
    *height = p->height;
}

// --- Image objects -------------------------------------------------------------

int ANN_IMAGE_create_instance(const ANN_IMAGE_instance_data_s& data, tag_t* image) {
    HOST__check_fault("ANN_IMAGE_create_instance");
    *image = 0;
    const BaseImageData* p = image_picture_of_tag(data.picture);
    const tag_t sheet = DWG_ask_drawing_view(data.drawing);
    if (!sheet) return DRAW_ERR_no_drawing;
    Image* i = OM_create<Image>(p->OwningPart());
    i->picture = data.picture;
    i->view = sheet;
    i->width = p->width;
    i->height = p->height;
    i->align_position = 1;
    DSS_VIEW_ask_3x3(sheet, i->rows);
    *image = i->Tag();
    return 0;
}

Image* ANN_IMAGE__of_tag(tag_t image) {
    Image* i = OM_cast<Image>(TAG_ask_pointer_of_tag(image));
    if (!i) ERROR_raise("image", __LINE__, OM_ERR_bad_object, "tag %u is not an image", image);
    return i;
}

std::string ANN_IMAGE_ask_image_name(tag_t image) {
    return image_picture_of_tag(ANN_IMAGE__of_tag(image)->picture)->image_name;
}

void ANN_IMAGE_ask_size(tag_t image, double* width, double* height) {
    const Image* i = ANN_IMAGE__of_tag(image);
    *width = i->width;
    *height = i->height;
}

void ANN_IMAGE_set_size(tag_t image, double width, double height) {
    if (!ANN_IMAGE_is_valid_image_length(width) || !ANN_IMAGE_is_valid_image_height(height))
        ERROR_raise("image", __LINE__, ERROR_bad_argument_code, "invalid image size %g x %g", width, height);
    Image* i = image_changed(image);
    i->width = width;
    i->height = height;
}

void ANN_IMAGE_ask_origin(tag_t image, double origin[3]) {
    const Image* i = ANN_IMAGE__of_tag(image);
    for (int k = 0; k < 3; ++k) origin[k] = i->origin[k];
}

void ANN_IMAGE_set_origin(tag_t image, const double origin[3]) {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(origin[k]))
            ERROR_raise("image", __LINE__, ERROR_bad_argument_code, "the image's origin is not finite");
    Image* i = image_changed(image);
    for (int k = 0; k < 3; ++k) i->origin[k] = origin[k];
}

int ANN_IMAGE_ask_align_position(tag_t image) { return ANN_IMAGE__of_tag(image)->align_position; }

void ANN_IMAGE_set_align_position(tag_t image, int align_position) {
    if (!ANN_IMAGE_is_valid_align_position(align_position))
        ERROR_raise("image", __LINE__, ERROR_bad_argument_code, "invalid alignment position %d", align_position);
    image_changed(image)->align_position = align_position;
}

bool ANN_IMAGE_ask_lock_aspect_ratio(tag_t image) { return ANN_IMAGE__of_tag(image)->lock_aspect_ratio; }
void ANN_IMAGE_set_lock_aspect_ratio(tag_t image, bool lock) { image_changed(image)->lock_aspect_ratio = lock; }

double ANN_IMAGE_ask_angle(tag_t image) { return ANN_IMAGE__of_tag(image)->angle; }
void ANN_IMAGE_set_angle(tag_t image, double angle) {
    if (!std::isfinite(angle)) ERROR_raise("image", __LINE__, ERROR_bad_argument_code, "the angle is not finite");
    image_changed(image)->angle = angle;
}

bool ANN_IMAGE_ask_flip_about_width(tag_t image) { return ANN_IMAGE__of_tag(image)->flip_width; }
void ANN_IMAGE_set_flip_about_width(tag_t image, bool flip) { image_changed(image)->flip_width = flip; }
bool ANN_IMAGE_ask_flip_about_height(tag_t image) { return ANN_IMAGE__of_tag(image)->flip_height; }
void ANN_IMAGE_set_flip_about_height(tag_t image, bool flip) { image_changed(image)->flip_height = flip; }

void ANN_IMAGE_ask_matrix(tag_t image, double rows[9]) {
    const Image* i = ANN_IMAGE__of_tag(image);
    MTX3_s base, turn, out;
    std::memcpy(base.m, i->rows, sizeof base.m);
    MTX3_rot_about_axis(i->angle, TRX::Math::Vector3{0, 0, 1}, &turn);
    MTX3_multiply(base, turn, &out);
    std::memcpy(rows, out.m, sizeof out.m);
}

std::vector<tag_t> ANN_IMAGE_ask_views(tag_t image) {
    const Image* i = ANN_IMAGE__of_tag(image);
    if (i->view && TAG_ask_pointer_of_tag(i->view)) return {i->view};
    return {};
}

bool ANN_IMAGE_is_valid_image_length(double width) { return std::isfinite(width) && width > EQ_ask_length_tolerance(); }
bool ANN_IMAGE_is_valid_image_height(double height) {
    return std::isfinite(height) && height > EQ_ask_length_tolerance();
}
bool ANN_IMAGE_is_valid_align_position(int align_position) { return align_position >= 1 && align_position <= 9; }

int ANN_GBL_ask_align_position() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return 1;
    const ANN_settings s = ANN_ask_settings(part);
    const int v = ANN_SLOT_align_position < static_cast<int>(s.ints.size()) ? s.ints[ANN_SLOT_align_position] : 1;
    return ANN_IMAGE_is_valid_align_position(v) ? v : 1;
}

void DRFTOOL_calc_aspect_ratio(double width, double height, double* ratio) { *ratio = height != 0 ? width / height : 1.0; }
void DRFTOOL_calc_height(double ratio, double width, double* height) { *height = ratio != 0 ? width / ratio : width; }
void DRFTOOL_calc_length(double ratio, double height, double* width) { *width = height * ratio; }

bool ANN_IMAGE_ask_plot_images() { return image_plot; }
void ANN_IMAGE_set_plot_images(bool plot) { image_plot = plot; }

void ANN_IMAGE__set_rows(tag_t image, const double rows[9]) {
    Image* i = image_changed(image);
    for (int k = 0; k < 9; ++k) i->rows[k] = rows[k];
}

// --- The protected call --------------------------------------------------------

int ANNOT_protect_call(const char* label, ANNOT_work_fn_t work, ANNOT_error_fn_t on_error, void* closure) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, label, &error);
    if (mark == 0) return error != 0 ? error : UNDO_ERR_cannot_set_mark;
    int rc = 0;
    try {
        rc = work(closure);
    } catch (const TRX::Error::Exception& e) {
        rc = e.askCode();
    } catch (const std::bad_alloc&) {
        rc = ERROR_no_memory_code;
    } catch (const std::exception&) {
        rc = ERROR_severe_code;
    }
    if (rc != 0) {
        UNDO_QV_undo_to_mark(mark, label);
        if (on_error && on_error(rc, closure)) rc = 0;
    }
    UNDO_QV_delete_mark(mark, label);
    return rc;
}
