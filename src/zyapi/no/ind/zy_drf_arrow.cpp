// Arrow data: one arrowhead of a dimension or drafting object, from the
// annotation's newer leaders (labels and GD&T symbols at the current
// level) or from its arrow records; and the array of all of them.
#include <cmath>
#include <cstring>

#include "host/annot/annot_data.h"
#include "host/curve/conic_form.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_drf_data.h"
#include "zy_frame.h"

namespace {

constexpr double kArrowPi = 3.141592653589793;
constexpr double kArrowDegree = 0.01745329251994328;

struct ArrowOut {
    int type = 0, fill = 0;
    double origin[2] = {0, 0};
    double angle = 0, included = 0, height = 0, length = 0;
    bool has_length = true;
};

// The newer leaders' arrowhead `n` (1-based): the small result.
int arrow_from_leader(tag_t annotation, int n, ArrowOut* out) {
    int count = ANN_ask_leader_count(annotation);
    if (count == 0 || !ANN_LEADER_is_leader(annotation, 0)) return 3;
    if (n < 1 || n > count) return 4;
    if (!ANN_LEADER_is_leader(annotation, n - 1)) return 3;
    ANN_arrowhead_s head;
    ANN_LEADER_ask_arrowhead(annotation, n - 1, &head);
    int status = 0;
    ANN_GBL_map_arrow_type_to_db(head.kind, &out->type, &status);
    out->fill = status == 1 ? 1 : 0;
    out->included = head.included_angle * kArrowDegree;
    std::vector<std::array<double, 3>> pts = ANN_LEADER_ask_points(annotation, n - 1, -2);
    if (pts.size() < 2) return 3;
    double p0[3], p1[3];
    ANN_map_point_from_abs_to_ann(annotation, pts[0].data(), p0);
    ANN_map_point_from_abs_to_ann(annotation, pts[1].data(), p1);
    out->origin[0] = p1[0];
    out->origin[1] = p1[1];
    out->angle = h053(p0[1] - p1[1], p0[0] - p1[0]);
    if (ANN_LEADER_last_segment_is_line(annotation, n - 1)) {
        out->length = head.length;
        out->height = 2 * out->length * std::tan(out->included / 2);
    } else {
        out->height = out->length = head.size;
    }
    return 0;
}

// The arrow records: the small result.
int arrow_from_records(tag_t annotation, int type, int n, ArrowOut* out) {
    int count = ANN_ARROW_ask_num_arrows(annotation);
    if (count == 0) return 3;
    if (n < 1 || n > count) return 4;
    int ints[4];
    double reals[6];
    ANN_ARROW_ask_arrow_data(annotation, n, ints, reals);
    out->type = ints[0];
    out->fill = ints[3] == 2 ? 0 : ints[3];
    out->origin[0] = reals[0];
    out->origin[1] = reals[1];
    out->angle = reals[2];
    out->included = reals[4];
    out->height = reals[5];
    if (out->type == 4) {
        out->has_length = false;
        return 0;
    }
    int address[3];
    du100(annotation, address);
    int li[ANN_legacy_ints];
    double lr[ANN_legacy_reals];
    if (type == ANN_drafting_type)
        du171(address, li, lr);
    else
        du170(address, li, lr);
    out->length = lr[ANN_real_arrow_length];
    if (h805(out->included, kArrowPi)) return 5;  // a flat arrowhead has no height
    out->height = 2 * out->length * std::tan(out->included / 2);
    return 0;
}

// The arrow inquiry's work: the small result, the outputs in `out`.
int arrow_ask(tag_t annotation, int n, ArrowOut* out, bool* written_height) {
    *written_height = false;
    if (annotation == NULL_TAG) return 1;
    int type = 0, subtype = 0;
    if (!TAG_ask_pointer_of_tag(annotation)) return 2;
    RM_ask_entity_type_and_subtype(annotation, &type, &subtype);
    if (type != ANN_drafting_type && type != ANN_dimension_type) return 2;
    ANN__annotation_of_tag(annotation);
    int r = zy::at_level(zy::Level::Current) && ANN_ARROW_has_new_leaders(annotation)
                ? arrow_from_leader(annotation, n, out)
                : arrow_from_records(annotation, type, n, out);
    *written_height = r == 5;  // the record's height stands
    return r;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_arrow_data(ZY_DRF_object_s* object, int* arrow_type, int* arrow_fill,
                                                       double origin[2], double* angle, double* included_angle,
                                                       double* height, double* length) {
    ZY_TRACE("ZY_DRF_ask_arrow_data");
    if (!object) return 1;
    ZY_CHECK_ARG(arrow_type != nullptr, 2);
    ZY_CHECK_ARG(arrow_fill != nullptr, 3);
    ZY_CHECK_ARG(origin != nullptr, 4);
    ZY_CHECK_ARG(angle != nullptr, 5);
    ZY_CHECK_ARG(included_angle != nullptr, 6);
    ZY_CHECK_ARG(height != nullptr, 7);
    ZY_CHECK_ARG(length != nullptr, 8);
    ZY_TRY {
        ArrowOut out;
        bool height_only = false;
        int r = arrow_ask(object->object_tag, static_cast<int>(object->object2_tag), &out, &height_only);
        if (r != 0 && r != 5) return r;
        *arrow_type = out.type;
        *arrow_fill = out.fill;
        origin[0] = out.origin[0];
        origin[1] = out.origin[1];
        *angle = out.angle;
        *included_angle = out.included;
        *height = out.height;
        if (out.has_length) *length = out.length;
        return r;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF__ask_arrow_info(zy_tag_t annotation, int num_arrows,
                                                                       ZY_DRF_arrow_info_s** arrows) {
    ZY_CLAIM("ZY_DRF__ask_arrow_info");
    if (!arrows) return zy::arg_code(3);
    *arrows = nullptr;
    if (num_arrows < 0 || num_arrows > ANN_max_blocks) return zy::arg_code(2);
    ZY_DRF_arrow_info_s* recs = nullptr;
    try {
        const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(annotation);
        const double z = a->origin[2];
        bool newer = zy::at_level(zy::Level::Current) && ANN_ARROW_has_new_leaders(annotation);
        if (num_arrows == 0) return 0;
        recs = static_cast<ZY_DRF_arrow_info_s*>(SM_alloc_persistent(num_arrows * sizeof(ZY_DRF_arrow_info_s)));
        std::memset(recs, 0, num_arrows * sizeof(ZY_DRF_arrow_info_s));
        int status = 0;
        for (int i = 1; i <= num_arrows; ++i) {
            ZY_DRF_arrow_info_s& r = recs[i - 1];
            int type = 0, sequence = 1;
            if (!newer && i <= ANN_ARROW_ask_num_arrows(annotation)) ANN_ARROW_ask_type_and_sequence(annotation, i, &type, &sequence);
            r.sequence = sequence;
            ZY_DRF_object_s o;
            std::memset(&o, 0, sizeof o);
            o.object_tag = annotation;
            o.object2_tag = static_cast<zy_tag_t>(i);
            double origin[2] = {0, 0};
            status = ZY_DRF_ask_arrow_data(&o, &r.arrow_type, &r.arrow_fill, origin, &r.angle, &r.included_angle,
                                           &r.height, &r.length);
            if (status != 0) {
                r.arrow_type = 6;
                continue;
            }
            r.origin[0] = origin[0];
            r.origin[1] = origin[1];
            r.origin[2] = z;
        }
        *arrows = recs;
        return status;
    } catch (const std::exception& e) {
        SM_free(recs);
        return zy::handle_exception(e, "zy_drf_arrow", __LINE__, 0);
    }
}
