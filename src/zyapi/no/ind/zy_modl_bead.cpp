// Beads: create, edit, ask and free (zy_modl_bead.h).  The six public
// records become the host's bead record (bead_data_from_user) and back
// (bead_data_to_user); the host's bead services build, read and check the
// feature.
//
// Every call checks its records before anything (a null record, or a null
// array with a count, gives the record's argument code), then runs under a
// visible undo mark without a label: a failure, a host exception included,
// rolls back to it, and the mark goes in every case.  The free releases
// only host blocks and clears what it released, so a secondary face list
// that is the placement record is released once.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/bead.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/kernel/curves.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "host/curve/curve.h"
#include "host/undo/undo.h"
#include "host/undo/under_mark.h"
#include "zy_frame.h"
#include "zy_modl_bead.h"
#include "zy_modl_law_internal.h"

namespace {

const char* const kBeadSource = "zy_modl_bead";
constexpr int kBeadNoCurves = 875242;          // no centre curves; an end cap outside 0 to 3
constexpr int kBeadDirection = 875193;         // a centre direction option other than 0 and 1
constexpr int kBeadNoFace = 875288;            // a face without a kernel face
constexpr int kBeadExtension = 875241;         // an extension type outside 0 to 4
constexpr int kBeadPlaneWithFaces = 671131;    // a datum plane or plane together with faces
constexpr int kBeadTwoPlanes = 671132;         // more than one datum plane or plane
constexpr int kBeadNoSecondary = 875245;       // a secondary list without objects
constexpr int kBeadSecondaryDirection = 875246; // a secondary direction option other than 0 and 1
constexpr int kBeadGoneCurve = 671256;         // a centre curve that is gone
constexpr int kBeadDatumPlaneType = 197;
constexpr int kBeadPlaneType = 46;

// Public extension types to the host's, and back.
constexpr int kBeadExtensionToHost[5] = {0, 1, 3, 4, 2};
constexpr int kBeadExtensionToUser[5] = {0, 1, 4, 2, 3};

[[noreturn]] void bead_raise(int code, const char* message) { ERROR_raise(kBeadSource, __LINE__, code, "%s", message); }

int bead_extension_to_host(int type) {
    if (type < 0 || type > 4) bead_raise(kBeadExtension, "Invalid extension type");
    return kBeadExtensionToHost[type];
}
int bead_extension_to_user(int type, const char* message) {
    if (type < 0 || type > 4) ERROR_internal(kBeadSource, __LINE__, "%s", message);
    return kBeadExtensionToUser[type];
}

bool bead_list_ok(int n, const zy_tag_t* a) { return n >= 0 && (n == 0 || a); }

// The records' shape, before anything: the argument code of the first
// malformed record (positions from `first`, the curves' position).
int bead_check_records(const ZY_MODL_bead_curves_t* curves, const ZY_MODL_bead_faces_t* placement,
                       const ZY_MODL_bead_secondary_t* secondary, const ZY_MODL_bead_section_plane_t* plane,
                       const ZY_MODL_vector* axis, const ZY_MODL_bead_shape_t* shape, int first) {
    if (!curves || !bead_list_ok(curves->num_curves, curves->curves) ||
        (curves->direction_option == 1 && !curves->direction))
        return zy::arg_code(first);
    if (!placement || !bead_list_ok(placement->num_faces, placement->faces)) return zy::arg_code(first + 1);
    if (secondary) {
        const ZY_MODL_bead_faces_t* f = secondary->faces;
        if ((f && f != placement && !bead_list_ok(f->num_faces, f->faces)) ||
            (secondary->direction_option == 1 && !secondary->direction) ||
            strnlen(secondary->expression, ZY_MODL_BEAD_TEXT_SIZE) >= ZY_MODL_BEAD_TEXT_SIZE)
            return zy::arg_code(first + 2);
    }
    if (!plane || (plane->plane_type == 1 && !plane->plane)) return zy::arg_code(first + 3);
    if (!axis) return zy::arg_code(first + 4);
    if (!shape || !shape->parameter_1 || !shape->parameter_2 || !shape->parameter_3 || !shape->parameter_4 ||
        !shape->parameter_5 || !shape->parameter_6 || !shape->parameter_7 || !shape->parameter_8)
        return zy::arg_code(first + 5);
    return 0;
}

// A face of a solid as the host takes it, or 875288.
void bead_need_face(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) bead_raise(kBeadNoFace, "Face has no kernel face");
}

void bead_copy3(const double in[3], double out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = in[k];
}

// ---- The public records to the host's ------------------------------------------------

void bead_parms_from_user(const ZY_MODL_bead_shape_t& s, BEAD_data_s* d) {
    const ZY_MODL_parm* parms[8] = {s.parameter_1, s.parameter_2, s.parameter_3, s.parameter_4,
                                    s.parameter_5, s.parameter_6, s.parameter_7, s.parameter_8};
    for (int k = 0; k < 8; ++k) {
        TRX::UString text;
        std::unique_ptr<MODL_law_t_data> law;
        // Parameters 7 and 8 are texts: the converter has no law to fill.
        ZY_MODL__convert_law_parm(parms[k], &text, k < 6 ? &law : nullptr);
        BEAD_parm_s& p = d->parms[k];
        p.has_law = law != nullptr;
        if (law) p.law = *law;
        p.text = text.ToUtf8();
        if (p.text.size() > ZY_MODL_BEAD_TEXT_SIZE - 1) p.text.resize(ZY_MODL_BEAD_TEXT_SIZE - 1);
    }
    d->flags[0] = s.flag_1 != 0;
    d->flags[1] = s.flag_2 != 0;
    d->flags[2] = s.flag_3 != 0;
    if (s.end_cap_option < 0 || s.end_cap_option > 3) {
        // Reported as the host's internal error, failing with 875242.
        try {
            ERROR_internal(kBeadSource, __LINE__, "Unexpected end cap option");
        } catch (const TRX::Error::Exception&) {
        }
        bead_raise(kBeadNoCurves, "Unexpected end cap option");
    }
    d->end_cap = s.end_cap_option;
    d->integer_1 = s.integer_1;
    d->integer_2 = s.integer_2;
    d->cleared = 0;
    if (s.shape_type < 0 || s.shape_type > 2) ERROR_internal(kBeadSource, __LINE__, "Unexpected shape type");
    d->shape_type = s.shape_type;
}

void bead_secondary_from_user(const ZY_MODL_bead_faces_t* placement, const ZY_MODL_bead_secondary_t& s,
                              int shape_type, BEAD_data_s* d) {
    const ZY_MODL_bead_faces_t* list = s.faces;
    if (!list) {
        d->secondary_kind = -1;
    } else {
        bool same = list == placement;
        if (!same && list->num_faces == placement->num_faces) {
            same = true;
            for (int i = 0; i < list->num_faces && same; ++i) {
                bool found = false;
                for (int j = 0; j < placement->num_faces && !found; ++j) found = list->faces[i] == placement->faces[j];
                same = found;
            }
        }
        if (same) {
            d->secondary_kind = 1;
        } else {
            int planes = 0, faces = 0;
            for (int i = 0; i < list->num_faces; ++i) {
                const int type = RM_ask_entity_type(list->faces[i]);
                if (type == kBeadDatumPlaneType || type == kBeadPlaneType) {
                    ++planes;
                    d->secondary_kind = type == kBeadDatumPlaneType ? 2 : 3;
                    d->secondary_object = list->faces[i];
                } else {
                    ++faces;
                }
            }
            if (planes > 0 && faces > 0) bead_raise(kBeadPlaneWithFaces, "A datum plane or plane with faces");
            if (planes > 1) bead_raise(kBeadTwoPlanes, "More than one datum plane or plane");
            if (faces > 0) {
                d->secondary_kind = 0;
                for (int i = 0; i < list->num_faces; ++i) {
                    bead_need_face(list->faces[i]);
                    d->secondary_faces.push_back(list->faces[i]);
                }
            }
            if (planes == 0 && faces == 0) bead_raise(kBeadNoSecondary, "No secondary faces");
        }
        d->secondary_extension = bead_extension_to_host(list->extension_type);
    }
    const int kind = d->secondary_kind;
    if (s.direction_option == 0 || s.direction_option == 1) {
        const bool given = s.direction_option == 1;
        if (kind == 1) d->secondary_direction_code = given ? 4 : 2;
        else if (kind == 0) d->secondary_direction_code = given ? 3 : 1;
        else if (kind < 0) d->secondary_direction_code = shape_type == 1 || shape_type == 2 ? -1 : 0;
        else d->secondary_direction_code = 0;
        if (given) {
            ZY_MODL__convert_vector(s.direction, d->secondary_direction);
            d->secondary_direction_field = 3;
        }
    } else {
        bead_raise(kBeadSecondaryDirection, "Invalid secondary direction option");
    }
    d->secondary_text[0] = d->secondary_text[1] = std::string(s.expression, strnlen(s.expression, 132));
    if (d->secondary_text[0].empty()) d->secondary_text[0] = d->secondary_text[1] = "0.0";
}

void bead_data_from_user(const ZY_MODL_bead_curves_t& c, const ZY_MODL_bead_faces_t& placement,
                         const ZY_MODL_bead_secondary_t* secondary, const ZY_MODL_bead_section_plane_t& plane,
                         const ZY_MODL_vector& axis, const ZY_MODL_bead_shape_t& shape, BEAD_data_s* d) {
    BEAD_init_data(d);
    d->tolerance = srfc1().distance;
    d->value_one = 1.0;
    d->minus_one = -1;
    if (c.num_curves == 0) bead_raise(kBeadNoCurves, "No centre curves");
    d->curves.assign(c.curves, c.curves + c.num_curves);
    if (c.direction_option == 1) {
        if (c.direction->type == 1) {
            d->direction_kind = 2;
            d->direction_object = c.direction->defined_by.object;
        } else {
            ZY_MODL__convert_vector(c.direction, d->direction);
            d->direction_kind = 1;
        }
    } else if (c.direction_option != 0) {
        bead_raise(kBeadDirection, "Invalid centre direction option");
    }
    for (int i = 0; i < placement.num_faces; ++i) {
        bead_need_face(placement.faces[i]);
        d->faces.push_back(placement.faces[i]);
    }
    if (placement.num_faces > 0) {
        d->extension = bead_extension_to_host(placement.extension_type);
        d->target = TOPO_ask_body_of(placement.faces[0]);
    }
    if (secondary) bead_secondary_from_user(&placement, *secondary, shape.shape_type, d);
    if (plane.plane_type == 0) {
        d->plane_kind = 1;
    } else if (plane.plane_type == 1) {
        const ZY_MODL_vector& v = *plane.plane;
        if (v.type == 0 || v.type == 4) {
            ZY_MODL__convert_vector(&v, d->plane_direction);
            d->plane_kind = 0;
        } else if (v.type == 1) {
            ZY_MODL__convert_vector(&v, d->plane_direction);
            const int type = RM_ask_entity_type(v.defined_by.object);
            d->plane_object = v.defined_by.object;
            d->plane_kind = type == kBeadDatumPlaneType ? 2 : type == kBeadPlaneType ? 3 : 0;
        } else {
            ERROR_internal(kBeadSource, __LINE__, "Unexpected plane option type");
        }
    } else {
        ERROR_internal(kBeadSource, __LINE__, "Unexpected section plane type");
    }
    if (axis.type < 0 || axis.type > 2) ERROR_internal(kBeadSource, __LINE__, "Unexpected section axis option type");
    ZY_MODL__convert_vector(&axis, d->axis_direction);
    if (axis.type == 1) d->axis_object = axis.defined_by.object;
    d->axis_kind = axis.type == 0 ? 0 : axis.type == 1 ? 3 : axis.reverse != 0 ? 2 : 1;
    bead_parms_from_user(shape, d);
}

// ---- The host's record to the public ones --------------------------------------------

zy_tag_t* bead_tags(const std::vector<tag_t>& tags, int gone_code, const char* what) {
    if (tags.empty()) return nullptr;
    for (tag_t t : tags)
        if (!t) bead_raise(gone_code, what);
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * tags.size()));
    for (size_t i = 0; i < tags.size(); ++i) out[i] = tags[i];
    return out;
}
ZY_MODL_vector* bead_vector() {
    auto* v = static_cast<ZY_MODL_vector*>(SM_alloc(sizeof(ZY_MODL_vector)));
    std::memset(v, 0, sizeof *v);
    return v;
}
ZY_MODL_vector* bead_components(const double d[3]) {
    ZY_MODL_vector* v = bead_vector();
    bead_copy3(d, v->defined_by.components);
    return v;
}
ZY_MODL_vector* bead_object(tag_t object) {
    ZY_MODL_vector* v = bead_vector();
    v->type = 1;
    v->defined_by.object = object;
    return v;
}
ZY_MODL_bead_faces_t* bead_face_list(const std::vector<tag_t>& faces, int extension) {
    auto* l = static_cast<ZY_MODL_bead_faces_t*>(SM_alloc(sizeof(ZY_MODL_bead_faces_t)));
    l->num_faces = 0;
    l->faces = nullptr;
    l->extension_type = 0;
    l->faces = bead_tags(faces, kBeadNoFace, "A secondary face is gone");
    l->num_faces = int(faces.size());
    l->extension_type = bead_extension_to_user(extension, "Unexpected secondary extension type");
    return l;
}

void bead_release_vector(ZY_MODL_vector** v) {
    if (!*v || !SM_is_host_block(*v)) return;
    if ((*v)->type == 4 && SM_is_host_block((*v)->defined_by.planar_curves.curves))
        SM_free((*v)->defined_by.planar_curves.curves);
    SM_free(*v);
    *v = nullptr;
}
void bead_release_tags(zy_tag_t** a) {
    if (!*a || !SM_is_host_block(*a)) return;
    SM_free(*a);
    *a = nullptr;
}
void bead_release_parm(ZY_MODL_parm** p) {
    if (!*p || !SM_is_host_block(*p)) return;
    ZY_MODL__free_law_parm(*p);
    SM_free(*p);
    *p = nullptr;
}

// Releases the host blocks an inquiry put into the records (shared by the
// free and by an inquiry that fails half-way).
void bead_release(ZY_MODL_bead_curves_t* curves, ZY_MODL_bead_faces_t* placement, ZY_MODL_bead_secondary_t* secondary,
                  ZY_MODL_bead_section_plane_t* plane, ZY_MODL_vector* axis, ZY_MODL_bead_shape_t* shape) {
    if (curves) {
        bead_release_tags(&curves->curves);
        bead_release_vector(&curves->direction);
    }
    if (secondary) {
        ZY_MODL_bead_faces_t* list = secondary->faces;
        if (list && list != placement && SM_is_host_block(list)) {
            bead_release_tags(&list->faces);
            SM_free(list);
            secondary->faces = nullptr;
        }
        if (secondary->direction_option == 1) bead_release_vector(&secondary->direction);
    }
    if (placement) bead_release_tags(&placement->faces);
    if (plane && plane->plane_type == 1) bead_release_vector(&plane->plane);
    if (axis && axis->type == 4 && SM_is_host_block(axis->defined_by.planar_curves.curves)) {
        SM_free(axis->defined_by.planar_curves.curves);
        axis->defined_by.planar_curves.curves = nullptr;
    }
    if (shape)
        for (ZY_MODL_parm** p : {&shape->parameter_1, &shape->parameter_2, &shape->parameter_3, &shape->parameter_4,
                                 &shape->parameter_5, &shape->parameter_6, &shape->parameter_7, &shape->parameter_8})
            bead_release_parm(p);
}

void bead_data_to_user(const BEAD_data_s& d, ZY_MODL_bead_curves_t* curves, ZY_MODL_bead_faces_t* placement,
                       ZY_MODL_bead_secondary_t* secondary, ZY_MODL_bead_section_plane_t* plane, ZY_MODL_vector* axis,
                       ZY_MODL_bead_shape_t* shape) {
    if (!d.curves.empty()) {
        curves->curves = bead_tags(d.curves, kBeadGoneCurve, "A centre curve is gone");
        curves->num_curves = int(d.curves.size());
        if (d.direction_kind == 1) {
            curves->direction_option = 1;
            curves->direction = bead_components(d.direction);
        } else if (d.direction_kind == 2) {
            curves->direction_option = 1;
            curves->direction = bead_object(d.direction_object);
        }
    }
    placement->faces = bead_tags(d.faces, kBeadNoFace, "A placement face is gone");
    placement->num_faces = int(d.faces.size());
    placement->extension_type = bead_extension_to_user(d.extension, "Unexpected placement extension type");

    if (d.secondary_kind == 1) {
        secondary->faces = placement;
    } else if (d.secondary_kind == 0) {
        secondary->faces = bead_face_list(d.secondary_faces, d.secondary_extension);
    } else if (d.secondary_kind >= 2) {
        if (!d.secondary_object) bead_raise(kBeadNoFace, "The secondary plane is gone");
        secondary->faces = bead_face_list({d.secondary_object}, d.secondary_extension);
    }
    if (secondary->faces) {
        std::snprintf(secondary->expression, sizeof secondary->expression, "%s", d.secondary_text[0].c_str());
        // A direction given with a datum plane or plane (code 0) comes back too.
        if (d.secondary_direction_code == 3 || d.secondary_direction_code == 4 || d.secondary_direction_field == 3) {
            secondary->direction_option = 1;
            secondary->direction = bead_components(d.secondary_direction);
        }
    }

    if (d.plane_kind == 0) {
        plane->plane_type = 1;
        plane->plane = bead_components(d.plane_direction);
    } else if (d.plane_kind == 2 || d.plane_kind == 3) {
        plane->plane_type = 1;
        plane->plane = bead_object(d.plane_object);
    }

    std::memset(axis, 0, sizeof *axis);
    if (d.axis_kind == 0) {
        bead_copy3(d.axis_direction, axis->defined_by.components);
    } else if (d.axis_kind == 1 || d.axis_kind == 2) {
        // The first placement face at the start of the first centre curve;
        // a reversed normal keeps its sense.
        axis->type = 2;
        axis->reverse = d.axis_kind == 2;
        axis->defined_by.face_normal.face = d.faces.empty() ? NULL_TAG : d.faces[0];
        if (!d.curves.empty() && CURVE_has_kernel_curve(d.curves[0])) {
            const KN::Curve c = CURVE_ask_kernel_curve(d.curves[0]);
            KN::evaluate(c, KN::ask_range(c).start, 0, axis->defined_by.face_normal.point);
        }
    } else {
        axis->type = 1;
        axis->defined_by.object = d.axis_object;
    }

    ZY_MODL_parm** parms[8] = {&shape->parameter_1, &shape->parameter_2, &shape->parameter_3, &shape->parameter_4,
                               &shape->parameter_5, &shape->parameter_6, &shape->parameter_7, &shape->parameter_8};
    for (int k = 0; k < 8; ++k) {
        auto* p = static_cast<ZY_MODL_parm*>(SM_alloc(sizeof(ZY_MODL_parm)));
        std::memset(p, 0, sizeof *p);
        *parms[k] = p;
        const BEAD_parm_s& hp = d.parms[k];
        ZY_MODL__convert_law(hp.exp, hp.has_law ? &hp.law : nullptr, p);
    }
    shape->flag_1 = d.flags[0] != 0;
    shape->flag_2 = d.flags[1] != 0;
    shape->flag_3 = d.flags[2] != 0;
    if (d.end_cap < 0 || d.end_cap > 3) ERROR_internal(kBeadSource, __LINE__, "Unexpected end cap option");
    if (d.shape_type < 0 || d.shape_type > 2) ERROR_internal(kBeadSource, __LINE__, "Unexpected shape type");
    shape->end_cap_option = d.end_cap;
    shape->integer_1 = d.integer_1;
    shape->integer_2 = d.integer_2;
    shape->shape_type = d.shape_type;
}

// The bead of a tag: 875008 for no bead, 875004 for a bead whose data is
// of another class.
int bead_feature(zy_tag_t tag, FEAT_record** f) {
    *f = nullptr;
    FEAT_record* record = TAG_ask_pointer_of_tag(tag) ? CM_ask_object_of_eid(tag) : nullptr;
    if (!record || !BEAD_frec_is_a_bead(record)) return BEAD_ERR_not_a_bead;
    const std::string c = BEAD_ask_parms_class(*record);
    if (c != BEAD_parms_class && c != BEAD_variable_parms_class) return BEAD_ERR_parms_class;
    *f = record;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_bead(ZY_MODL_bead_curves_t* curves, ZY_MODL_bead_faces_t* placement,
                                    ZY_MODL_bead_secondary_t* secondary, ZY_MODL_bead_section_plane_t* section_plane,
                                    ZY_MODL_vector* section_axis, ZY_MODL_bead_shape_t* shape, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_bead");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (int rc = bead_check_records(curves, placement, secondary, section_plane, section_axis, shape, 1)) return rc;
    ZY_CHECK_ARG(feature != nullptr, 7);
    ZY_TRY {
        return UNDO_run_all_or_nothing(
            [&] {
                BEAD_data_s d;
                bead_data_from_user(*curves, *placement, secondary, *section_plane, *section_axis, *shape, &d);
                tag_t made = 0;
                const int rc = BEAD_construct_frec(d, &made);
                BEAD_free_data(&d);
                if (rc == 0) *feature = made;
                return rc;
            },
            1);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_bead(zy_tag_t feature, ZY_MODL_bead_curves_t* curves, ZY_MODL_bead_faces_t* placement,
                                  ZY_MODL_bead_secondary_t* secondary, ZY_MODL_bead_section_plane_t* section_plane,
                                  ZY_MODL_vector* section_axis, ZY_MODL_bead_shape_t* shape) {
    ZY_TRACE("ZY_MODL_edit_bead");
    ZY_CHECK_INIT();
    if (int rc = bead_check_records(curves, placement, secondary, section_plane, section_axis, shape, 2)) return rc;
    ZY_TRY {
        return UNDO_run_all_or_nothing(
            [&] {
                FEAT_record* f = nullptr;
                if (int rc = bead_feature(feature, &f)) return rc;
                BEAD_data_s d;
                if (int rc = BEAD_read_frec(*f, &d)) return rc;
                BEAD_free_data(&d);
                bead_data_from_user(*curves, *placement, secondary, *section_plane, *section_axis, *shape, &d);
                int rc = BEAD_update_frec(d, 2, f);
                if (rc == 0) rc = BEAD_check_data(d, f);
                if (rc == 0) UPDATE_log_object_to_update(f);
                BEAD_free_data(&d);
                return rc;
            },
            1);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_bead(zy_tag_t feature, ZY_MODL_bead_curves_t* curves, ZY_MODL_bead_faces_t* placement,
                                 ZY_MODL_bead_secondary_t* secondary, ZY_MODL_bead_section_plane_t* section_plane,
                                 ZY_MODL_vector* section_axis, ZY_MODL_bead_shape_t* shape) {
    ZY_TRACE("ZY_MODL_ask_bead");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curves != nullptr, 2);
    ZY_CHECK_ARG(placement != nullptr, 3);
    ZY_CHECK_ARG(secondary != nullptr, 4);
    ZY_CHECK_ARG(section_plane != nullptr, 5);
    ZY_CHECK_ARG(section_axis != nullptr, 6);
    ZY_CHECK_ARG(shape != nullptr, 7);
    // Nothing of the caller's is taken for the system's: every pointer the
    // inquiry hands out is new (or the placement record itself).
    std::memset(curves, 0, sizeof *curves);
    std::memset(placement, 0, sizeof *placement);
    std::memset(secondary, 0, sizeof *secondary);
    std::memset(section_plane, 0, sizeof *section_plane);
    std::memset(shape, 0, sizeof *shape);
    ZY_TRY {
        return UNDO_run_all_or_nothing(
            [&] {
                FEAT_record* f = nullptr;
                if (int rc = bead_feature(feature, &f)) return rc;
                BEAD_data_s d;
                if (int rc = BEAD_read_frec(*f, &d)) return rc;
                try {
                    bead_data_to_user(d, curves, placement, secondary, section_plane, section_axis, shape);
                } catch (...) {
                    bead_release(curves, placement, secondary, section_plane, section_axis, shape);
                    throw;
                }
                return 0;
            },
            1);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_free_bead(ZY_MODL_bead_curves_t* curves, ZY_MODL_bead_faces_t* placement,
                                  ZY_MODL_bead_secondary_t* secondary, ZY_MODL_bead_section_plane_t* section_plane,
                                  ZY_MODL_vector* section_axis, ZY_MODL_bead_shape_t* shape) {
    ZY_TRACE("ZY_MODL_free_bead");
    ZY_CHECK_INIT();
    ZY_TRY {
        int error = 0;
        const int mark = UNDO_QV_set_mark(1, nullptr, &error);
        bead_release(curves, placement, secondary, section_plane, section_axis, shape);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return error;
    }
    ZY_CATCH;
}
