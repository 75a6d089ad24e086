// Dimension creation: one export per kind over one path.  Check the origin
// and the records, convert the objects into host association records and
// the text into host texts, set the mark "Create dimension", let the
// kind's host factory build the dimension, bring it up to date (the update
// when it is logged, else a regeneration), delete the mark and release the
// temporary data on every path.  A host failure caught on the way rolls
// the part back to the mark.
#include <cstring>
#include <string>

#include "host/annot/annot_dimension.h"
#include "host/display/display.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_drf.h"
#include "zy_drf_internal.h"
#include "zy_frame.h"
#include "zy_text.h"
#include "zy_undo_helpers.h"

namespace {

constexpr int kDimErrFoldLocation = 1175030;
constexpr int kDimErrOrigin = 1175031;
constexpr int kDimErrLineTooLong = 1175033;
constexpr int kDimLineSlot = 133;

using dim_factory_fn = TRX::ANNOT::Annotation* (*)(const ANN_ASSOC_object_s*, const ANN_ASSOC_object_s*,
                                                     const DIM_dim_data_s&, const ANN_ann_data_s&, int*);

// The temporary data of one creation, released whatever the outcome.
struct DimTemporaries {
    ANN_ASSOC_object_s* object1 = nullptr;
    ANN_ASSOC_object_s* object2 = nullptr;
    DIM_dim_data_s dim;
    ANN_ann_data_s ann;
    DimTemporaries() {
        DIM_init_dim_data(&dim);
        ANN_init_ann_data(&ann);
    }
    ~DimTemporaries() {
        SM_free(object1);
        SM_free(object2);
        TEXT_free(dim.main_text);
        for (int i = 0; i < dim.num_appended; ++i) TEXT_free(dim.appended[i]);
        SM_free(dim.appended);
    }
    DimTemporaries(const DimTemporaries&) = delete;
    DimTemporaries& operator=(const DimTemporaries&) = delete;
};

// The caller's text into host texts: 0, or the conversion's code.
int dim_convert_text(const ZY_DRF_dim_text_s& text, DIM_dim_data_s* dim) {
    if (text.num_appended_lines < 0 || (text.num_appended_lines > 0 && !text.appended_lines) ||
        text.num_appended_lines > ANN_max_texts - 1)
        return zy::drf::kErrBadParameter;
    // Each line is read only within its slot.
    for (int i = 0; i < text.num_appended_lines; ++i)
        if (!std::memchr(text.appended_lines[i], '\0', kDimLineSlot)) return kDimErrLineTooLong;
    int rc = ZY_TEXT_convert_to_textpt(&dim->main_text, text.main_text);
    if (rc != 0) return rc;
    if (text.num_appended_lines == 0) return 0;
    dim->appended = static_cast<TEXT_s**>(SM_alloc(sizeof(TEXT_s*) * text.num_appended_lines));
    std::memset(dim->appended, 0, sizeof(TEXT_s*) * text.num_appended_lines);
    for (int i = 0; i < text.num_appended_lines; ++i) {
        rc = ZY_TEXT_convert_to_textpt(&dim->appended[i], text.appended_lines[i]);
        if (rc != 0) return rc;
        dim->num_appended = i + 1;
    }
    return 0;
}

// The shared path after the argument checks.  `angular_form` 0 for the
// factory kinds; for the angular kind no mark is set.
int dim_create(const char* file, dim_factory_fn factory, int angular_form, ZY_DRF_object_s* object1,
               ZY_DRF_object_s* object2, const ZY_DRF_dim_text_s& text, const double origin[3],
               const double* fold_location, double fold_angle, zy_tag_t* dimension) {
    DimTemporaries tmp;
    ZY_UNDO_mark_t mark = 0;
    try {
        tmp.object1 = zy::drf::cast_to_ann_object(*object1);
        if (object2) tmp.object2 = zy::drf::cast_to_ann_object(*object2);
        if (int rc = dim_convert_text(text, &tmp.dim)) return rc;
        std::memcpy(tmp.ann.origin, origin, sizeof tmp.ann.origin);
        if (fold_location) {
            std::memcpy(tmp.dim.fold_location, fold_location, sizeof tmp.dim.fold_location);
            tmp.dim.fold_angle = fold_angle;
        }
        tmp.dim.radius_type = ANN_GBL_ask_radius_dim_type();
        if (angular_form != 0 || !factory) {
            tag_t made = 0;
            int status = DIM_ANG_create_dimension(angular_form, tmp.object1, tmp.object2, tmp.dim, tmp.ann, &made);
            if (status == 0) {
                *dimension = made;
                DSS_REGEN_regen_object(made);
            }
            return status;
        }
        zy::set_undo_mark("Create dimension", &mark);
        int code = 0;
        TRX::ANNOT::Annotation* made = factory(tmp.object1, tmp.object2, tmp.dim, tmp.ann, &code);
        if (code == 0 && made) {
            *dimension = made->Tag();
            if (UPDATE_is_entity_logged(*dimension))
                UPDATE_do_update();
            else
                DSS_REGEN_regen_object(*dimension);
        }
        int del = 0;
        zy::delete_undo_mark(&mark, &del);
        if (code == 0 && del != 0) code = del;
        return code;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, file, __LINE__, 3);
        zy::undo_to_mark(&mark, &code);
        if (dimension && angular_form == 0) *dimension = NULL_TAG;
        return code;
    }
}

}  // namespace

namespace {

// The frame of the two-object kinds: the output cleared, the origin and
// then each record and the output checked by position.
int dim_two_objects(const char* name, dim_factory_fn factory, ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                    ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_TRACE(name);
    if (dimension) *dimension = NULL_TAG;
    ZY_CHECK_INIT();
    if (!origin) return kDimErrOrigin;
    ZY_CHECK_ARG(object1 != nullptr, 1);
    ZY_CHECK_ARG(object2 != nullptr, 2);
    ZY_CHECK_ARG(text != nullptr, 3);
    ZY_CHECK_ARG(dimension != nullptr, 5);
    ZY_TRY { return dim_create("zy_drf_dimension", factory, 0, object1, object2, *text, origin, nullptr, 0, dimension); }
    ZY_CATCH;
}

int dim_one_object(const char* name, dim_factory_fn factory, ZY_DRF_object_s* object, ZY_DRF_dim_text_s* text,
                   double origin[3], zy_tag_t* dimension) {
    ZY_TRACE(name);
    if (dimension) *dimension = NULL_TAG;
    ZY_CHECK_INIT();
    if (!origin) return kDimErrOrigin;
    ZY_CHECK_ARG(object != nullptr, 1);
    ZY_CHECK_ARG(text != nullptr, 2);
    ZY_CHECK_ARG(dimension != nullptr, 4);
    ZY_TRY { return dim_create("zy_drf_dimension", factory, 0, object, nullptr, *text, origin, nullptr, 0, dimension); }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_DRF_create_horizontal_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                           ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_horizontal_dim");
    return dim_two_objects("ZY_DRF_create_horizontal_dim", TRX::Annot::HorizontalDimensionFactory::Legacy, object1, object2, text, origin,
                           dimension);
}

ZY_API(cpe) int ZY_DRF_create_vertical_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                           ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_vertical_dim");
    return dim_two_objects("ZY_DRF_create_vertical_dim", TRX::Annot::VerticalDimensionFactory::Legacy, object1, object2, text, origin,
                           dimension);
}

ZY_API(cpe) int ZY_DRF_create_parallel_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                           ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_parallel_dim");
    return dim_two_objects("ZY_DRF_create_parallel_dim", TRX::Annot::ParallelDimensionFactory::Legacy, object1, object2, text, origin,
                           dimension);
}

ZY_API(cpe) int ZY_DRF_create_perpendicular_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                           ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_perpendicular_dim");
    return dim_two_objects("ZY_DRF_create_perpendicular_dim", TRX::Annot::PerpendicularDimensionFactory::Legacy, object1, object2, text, origin,
                           dimension);
}

ZY_API(cpe) int ZY_DRF_create_cylindrical_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                           ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_cylindrical_dim");
    return dim_two_objects("ZY_DRF_create_cylindrical_dim", TRX::Annot::CylinderDimensionFactory::Legacy, object1, object2, text, origin,
                           dimension);
}

ZY_API(cpe) int ZY_DRF_create_concir_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                           ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_concir_dim");
    return dim_two_objects("ZY_DRF_create_concir_dim", TRX::Annot::ConcentricCircleDimensionFactory::Legacy, object1, object2, text, origin,
                           dimension);
}

ZY_API(cpe) int ZY_DRF_create_chamfer_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                          ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_chamfer_dim");
    return dim_two_objects("ZY_DRF_create_chamfer_dim", TRX::Annot::ChamferDimensionFactory::Legacy, object1, object2,
                           text, origin, dimension);
}

ZY_API(cpe) int ZY_DRF_create_arclength_dim(ZY_DRF_object_s* object, ZY_DRF_dim_text_s* text,
                                           double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_arclength_dim");
    return dim_one_object("ZY_DRF_create_arclength_dim", TRX::Annot::ArclengthDimensionFactory::Legacy, object, text, origin, dimension);
}

ZY_API(cpe) int ZY_DRF_create_radius_dim(ZY_DRF_object_s* object, ZY_DRF_dim_text_s* text,
                                           double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_radius_dim");
    return dim_one_object("ZY_DRF_create_radius_dim", TRX::Annot::RadiusDimensionFactory::Legacy, object, text, origin, dimension);
}

ZY_API(cpe) int ZY_DRF_create_diameter_dim(ZY_DRF_object_s* object, ZY_DRF_dim_text_s* text,
                                           double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_diameter_dim");
    return dim_one_object("ZY_DRF_create_diameter_dim", TRX::Annot::DiameterDimensionFactory::Legacy, object, text, origin, dimension);
}

ZY_API(cpe) int ZY_DRF_create_hole_dim(ZY_DRF_object_s* object, ZY_DRF_dim_text_s* text,
                                           double origin[3], zy_tag_t* dimension) {
    ZY_CLAIM("ZY_DRF_create_hole_dim");
    return dim_one_object("ZY_DRF_create_hole_dim", TRX::Annot::HoleDimensionFactory::Legacy, object, text, origin, dimension);
}

ZY_API(cpe) int ZY_DRF_create_angular_dim(int form, ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                          ZY_DRF_dim_text_s* text, double origin[3], zy_tag_t* dimension) {
    ZY_TRACE("ZY_DRF_create_angular_dim");
    ZY_CHECK_INIT();
    if (!origin) return kDimErrOrigin;
    ZY_CHECK_ARG(object1 != nullptr, 2);
    ZY_CHECK_ARG(object2 != nullptr, 3);
    ZY_CHECK_ARG(text != nullptr, 4);
    ZY_CHECK_ARG(dimension != nullptr, 6);
    ZY_TRY {
        return dim_create("zy_drf_dimension", nullptr, form, object1, object2, *text, origin, nullptr, 0, dimension);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_foldedradius_dim(ZY_DRF_object_s* object1, ZY_DRF_object_s* object2,
                                               double fold_location[3], double fold_angle, ZY_DRF_dim_text_s* text,
                                               double origin[3], zy_tag_t* dimension) {
    ZY_TRACE("ZY_DRF_create_foldedradius_dim");
    if (dimension) *dimension = NULL_TAG;
    ZY_CHECK_INIT();
    if (!origin) return kDimErrOrigin;
    if (!fold_location) return kDimErrFoldLocation;
    ZY_CHECK_ARG(object1 != nullptr, 1);
    ZY_CHECK_ARG(object2 != nullptr, 2);
    ZY_CHECK_ARG(text != nullptr, 5);
    ZY_CHECK_ARG(dimension != nullptr, 7);
    ZY_TRY {
        return dim_create("zy_drf_dimension", TRX::Annot::FoldedRadiusDimensionFactory::Legacy, 0, object1, object2,
                          *text, origin, fold_location, fold_angle, dimension);
    }
    ZY_CATCH;
}
