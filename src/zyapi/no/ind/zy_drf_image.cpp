// Drawing images (include/zy_drf_image.h): placing a stored picture or a
// picture file on a drawing, inquiring and editing image objects, and the
// plot switch.  The pictures, their checking and the image objects are
// the annotation layer's (host/annot/image.h); creation and every edit run
// inside the layer's protected call, so a failure leaves the part as it
// was.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot_prefs.h"
#include "host/annot/image.h"
#include "host/display/view_camera.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/math/math.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_drf_image.h"
#include "zy_frame.h"

namespace {

constexpr double kImgPi = 3.14159265358979323846;
constexpr double kImgDegree = 0.01745329251994328;
constexpr double kImgAngleTolerance = 0.0001;
constexpr double kImgOriginLimit = 1e19;

enum ImgOperation { kImgWidth = 0, kImgHeight = 1, kImgRotate = 2, kImgFlipWidth = 3, kImgFlipHeight = 4, kImgAlign = 5 };

// The image object argument: non-null and of type 177 (1105004).
void img_check_image(tag_t image) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(image);
    if (image == 0 || !o || o->EntityType() != ANN_image_type)
        ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(1), "Invalid object %u\n", image);
    if (MACH__checking_level > 0) OM_check_tag_class(image, TRX::ANNOT::Image::ThisClassId());
}

// The drawing argument of the creators: NULL_TAG the current drawing; a
// drawing (type 62) or 1105005.
tag_t img_check_drawing(tag_t drawing) {
    if (drawing == 0) drawing = DWG_ask_current_drawing();
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(drawing);
    if (drawing == 0 || !o || o->EntityType() != DRAWING_entity_type)
        ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(2), "Error: %u\n", drawing);
    return drawing;
}

// The angle brought into [0, 2 pi).
double img_adjust_angle(double angle) {
    double a = std::fmod(angle, 2 * kImgPi);
    if (a < 0) a += 2 * kImgPi;
    return a;
}

// The quarter turn an angle lies within the tolerance of (0 to 3; a full
// turn is 0), or -1.
int img_quarter_of(double angle) {
    const double a = img_adjust_angle(angle);
    for (int q = 0; q <= 4; ++q)
        if (std::fabs(a - q * kImgPi / 2) <= kImgAngleTolerance) return q % 4;
    return -1;
}

// Marks the latest visible undo mark as important (the user's undo stops
// at it).
void img_mark_important() {
    int mark = 0;
    UNDO_QV_ask_next_vis_mark(&mark);
    if (mark != 0) {
        bool was = false;
        UNDO_QV_set_mark_importance(mark, nullptr, &was);
    }
}

// A new width (or height): finite and above the length tolerance, else
// 1105005; with the lock on, the other side keeps the ratio of the current
// size.
void img_set_side(tag_t image, double value, bool width) {
    const bool valid = width ? ANN_IMAGE_is_valid_image_length(value) : ANN_IMAGE_is_valid_image_height(value);
    if (!valid && width) ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(2), "Invalid width %g\n", value);
    if (!valid) ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(2), "Invalid height %g\n", value);
    double w = 0, h = 0;
    ANN_IMAGE_ask_size(image, &w, &h);
    if (ANN_IMAGE_ask_lock_aspect_ratio(image)) {
        double ratio = 1;
        DRFTOOL_calc_aspect_ratio(w, h, &ratio);
        if (width)
            DRFTOOL_calc_height(ratio, value, &h);
        else
            DRFTOOL_calc_length(ratio, value, &w);
    }
    ANN_IMAGE_set_size(image, width ? value : w, width ? h : value);
}

// Turns by a multiple of 90 degrees as the image's view shows it: an image
// facing away from its view turns the other way.  Without a view nothing
// turns.
void img_rotate(tag_t image, double degrees) {
    const double turn = degrees * kImgDegree;
    if (!std::isfinite(turn) || img_quarter_of(turn) < 0)
        ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(2),
                    "Invalid angle %g, must be in increments of 90 degrees\n", degrees);
    const std::vector<tag_t> views = ANN_IMAGE_ask_views(image);
    if (views.empty()) return;
    double view_rows[9], image_rows[9];
    DSS_VIEW_ask_3x3(views.front(), view_rows);
    ANN_IMAGE_ask_matrix(image, image_rows);
    double d2 = 0;
    for (int k = 6; k < 9; ++k) d2 += (view_rows[k] - image_rows[k]) * (view_rows[k] - image_rows[k]);
    const double current = ANN_IMAGE_ask_angle(image);
    double angle = img_adjust_angle(d2 <= 1e-08 ? current + turn : current - turn);
    const int q = img_quarter_of(angle);
    if (q >= 0) angle = q * kImgPi / 2;
    ANN_IMAGE_set_angle(image, angle);
}

void img_set_origin(tag_t image, const double origin[3]) {
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(origin[k]) < kImgOriginLimit))
            ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(3), "Invalid origin (%g, %g, %g)\n", origin[0],
                        origin[1], origin[2]);
    ANN_IMAGE_set_origin(image, origin);
}

// The layer knows positions 1 to 9 only; any other is refused as the
// second argument.
void img_set_align_position(tag_t image, int position) {
    if (!ANN_IMAGE_is_valid_align_position(position))
        ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(2), "Invalid align position %d\n", position);
    ANN_IMAGE_set_align_position(image, position);
}

void img_update(tag_t image) {
    UPDATE_log_entity_to_update(image);
    UPDATE_do_update();
}

// --- Placing -------------------------------------------------------------------

struct ImgPlacing {
    const ANN_IMAGE_image_data_s* import = nullptr;  // null: the picture is stored already
    tag_t picture = 0;
    const ZY_DRF_image_data_s* record = nullptr;
    tag_t image = 0;
};

int img_place_work(void* closure) {
    auto* p = static_cast<ImgPlacing*>(closure);
    if (p->import) {
        if (int rc = ANN_IMAGE_create_image(*p->import, &p->picture)) return rc;
    }
    img_mark_important();
    const ZY_DRF_image_data_s& r = *p->record;
    ANN_IMAGE_instance_data_s instance;
    instance.picture = p->picture;
    instance.drawing = r.drawing;
    tag_t image = 0;
    if (int rc = ANN_IMAGE_create_instance(instance, &image)) return rc;
    ANN_IMAGE_set_lock_aspect_ratio(image, false);
    const double tolerance = EQ_ask_length_tolerance();
    if (r.width > tolerance) img_set_side(image, r.width, true);
    if (r.height > tolerance) img_set_side(image, r.height, false);
    img_set_align_position(image, r.align_position);
    ANN_IMAGE_set_lock_aspect_ratio(image, r.lock_aspect_ratio);
    img_set_origin(image, r.origin);
    img_update(image);
    p->image = image;
    return 0;
}

bool img_on_error(int, void*) { return false; }

// The creators' common end: the record filled as the program's own init
// fills it, then the placing under the protected call.
int img_place(const char* label, ImgPlacing* placing, tag_t drawing, const double origin[3], zy_tag_t* image) {
    ZY_DRF_image_data_s record;
    if (int rc = ZY_DRF_init_image_data(&record)) return rc;
    for (int k = 0; k < 3; ++k) record.origin[k] = origin[k];
    record.drawing = drawing;
    placing->record = &record;
    const int rc = ANNOT_protect_call(label, img_place_work, img_on_error, placing);
    if (rc == 0) *image = placing->image;
    return rc;
}

// --- Editing -------------------------------------------------------------------

struct ImgEdit {
    int operation;
    tag_t image;
    double value;
    int position;
};

int img_edit_work(void* closure) {
    const auto* e = static_cast<const ImgEdit*>(closure);
    img_mark_important();
    switch (e->operation) {
        case kImgWidth: img_set_side(e->image, e->value, true); break;
        case kImgHeight: img_set_side(e->image, e->value, false); break;
        case kImgRotate: img_rotate(e->image, e->value); break;
        case kImgFlipWidth: ANN_IMAGE_set_flip_about_width(e->image, !ANN_IMAGE_ask_flip_about_width(e->image)); break;
        case kImgFlipHeight:
            ANN_IMAGE_set_flip_about_height(e->image, !ANN_IMAGE_ask_flip_about_height(e->image));
            break;
        case kImgAlign: img_set_align_position(e->image, e->position); break;
        default:
            if (MACH__checking_level > 0) ERROR_assertion_failed("zy_drf_image", __LINE__, "FALSE");
            break;
    }
    img_update(e->image);
    return 0;
}

int img_edit(const char* label, tag_t image, int operation, double value, int position) {
    img_check_image(image);
    ImgEdit e{operation, image, value, position};
    return ANNOT_protect_call(label, img_edit_work, img_on_error, &e);
}

}  // namespace

ZY_API(cpe) int ZY_DRF_init_image_data(ZY_DRF_image_data_s* data) {
    ZY_TRACE("ZY_DRF_init_image_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        data->image_name = nullptr;
        data->drawing = 0;
        data->lock_aspect_ratio = true;
        data->width = 0;
        data->height = 0;
        data->align_position = ANN_GBL_ask_align_position();
        for (int k = 0; k < 3; ++k) {
            data->origin[k] = 0;
            data->x_direction[k] = k == 0 ? 1 : 0;
            data->y_direction[k] = k == 1 ? 1 : 0;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_free_image_data(ZY_DRF_image_data_s* data) {
    ZY_TRACE("ZY_DRF_free_image_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        SM_free(data->image_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_image_data(zy_tag_t image, ZY_DRF_image_data_s* data) {
    ZY_TRACE("ZY_DRF_ask_image_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        img_check_image(image);
        if (int rc = ZY_DRF_init_image_data(data))
            ERROR_raise("zy_drf_image", __LINE__, rc, "data = %p\n", static_cast<void*>(data));
        const std::string name = ANN_IMAGE_ask_image_name(image);
        ANN_IMAGE_ask_size(image, &data->width, &data->height);
        const std::vector<tag_t> views = ANN_IMAGE_ask_views(image);
        data->drawing = views.empty() ? 0 : DWG_ask_drawing_of_view(views.front());
        double rows[9];
        ANN_IMAGE_ask_matrix(image, rows);
        const double angle = ANN_IMAGE_ask_angle(image);
        if (std::fabs(angle) > kImgAngleTolerance) {
            MTX3_s matrix, rotation;
            std::memcpy(matrix.m, rows, sizeof matrix.m);
            MTX3_rot_about_axis(-angle, TRX::Math::Vector3{0, 0, 1}, &rotation);
            MTX3_multiply(matrix, rotation, &matrix);
            std::memcpy(rows, matrix.m, sizeof rows);
        }
        for (int k = 0; k < 3; ++k) {
            data->x_direction[k] = rows[k];
            data->y_direction[k] = rows[3 + k];
        }
        ANN_IMAGE_ask_origin(image, data->origin);
        data->align_position = ANN_IMAGE_ask_align_position(image);
        data->lock_aspect_ratio = ANN_IMAGE_ask_lock_aspect_ratio(image);
        data->image_name = SM_string_copy_persistent(name.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_image_from_file(char* file_name, zy_tag_t drawing, double origin[3], zy_tag_t* image) {
    ZY_TRACE("ZY_DRF_create_image_from_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(image != nullptr, 4);
    *image = 0;
    ZY_TRY {
        drawing = img_check_drawing(drawing);
        ANN_IMAGE_image_data_s import;
        if (int rc = ANN_IMAGE_calc_image_name_from_file(file_name, &import.image_name))
            ERROR_raise("zy_drf_image", __LINE__, rc, "Error: %s\n", file_name);
        import.drawing = drawing;
        import.file_name = file_name;
        ImgPlacing placing;
        placing.import = &import;
        return img_place("ZY_create_image_from_file", &placing, drawing, origin, image);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_image(char* image_name, zy_tag_t drawing, double origin[3], zy_tag_t* image) {
    ZY_TRACE("ZY_DRF_create_image");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(image_name != nullptr, 1);
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(image != nullptr, 4);
    *image = 0;
    ZY_TRY {
        ImgPlacing placing;
        placing.picture = ANN_IMAGE_ask_image(drawing, image_name);
        if (placing.picture == 0)
            ERROR_raise("zy_drf_image", __LINE__, zy::arg_code(1), "Error: Invalid data->image_name %s\n", image_name);
        drawing = img_check_drawing(drawing);
        return img_place("ZY_create_image", &placing, drawing, origin, image);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_image_width(zy_tag_t image, double width) {
    ZY_TRACE("ZY_DRF_set_image_width");
    ZY_CHECK_INIT();
    ZY_TRY { return img_edit("ZY_DRF_set_image_width", image, kImgWidth, width, 0); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_image_height(zy_tag_t image, double height) {
    ZY_TRACE("ZY_DRF_set_image_height");
    ZY_CHECK_INIT();
    ZY_TRY { return img_edit("ZY_DRF_set_image_height", image, kImgHeight, height, 0); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_rotate_image(zy_tag_t image, double angle) {
    ZY_TRACE("ZY_DRF_rotate_image");
    ZY_CHECK_INIT();
    ZY_TRY { return img_edit("ZY_DRF_rotate_image", image, kImgRotate, angle, 0); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_flip_image_about_width(zy_tag_t image) {
    ZY_TRACE("ZY_DRF_flip_image_about_width");
    ZY_CHECK_INIT();
    ZY_TRY { return img_edit("ZY_DRF_flip_image_about_width", image, kImgFlipWidth, 0, 0); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_flip_image_about_height(zy_tag_t image) {
    ZY_TRACE("ZY_DRF_flip_image_about_height");
    ZY_CHECK_INIT();
    ZY_TRY { return img_edit("ZY_DRF_flip_image_about_height", image, kImgFlipHeight, 0, 0); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_image_align_position(zy_tag_t image, int align_position) {
    ZY_TRACE("ZY_DRF_set_image_align_position");
    ZY_CHECK_INIT();
    ZY_TRY { return img_edit("ZY_DRF_set_image_align_position", image, kImgAlign, 0, align_position); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_image_aspect_ratio_lock(zy_tag_t image, bool lock) {
    ZY_TRACE("ZY_DRF_set_image_aspect_ratio_lock");
    ZY_CHECK_INIT();
    ZY_TRY {
        img_check_image(image);
        ANN_IMAGE_set_lock_aspect_ratio(image, lock);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DRF_ask_plot_drawing_images(bool* plot) {
    ZY_TRACE("ZY_DRF_ask_plot_drawing_images");
    ZY_CHECK_ARG(plot != nullptr, 1);
    *plot = false;
    ZY_CHECK_INIT();
    ZY_TRY {
        *plot = ANN_IMAGE_ask_plot_images();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_DRF_set_plot_drawing_images(bool plot) {
    ZY_TRACE("ZY_DRF_set_plot_drawing_images");
    ZY_CHECK_INIT();
    ZY_TRY {
        ANN_IMAGE_set_plot_images(plot);
        return 0;
    }
    ZY_CATCH;
}
