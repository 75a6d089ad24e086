// Linked exteriors: identify the faces of bodies that show from outside (by
// a depth buffer or by rays), and create, ask and edit the linked exterior
// feature that keeps them as regions.  The host's linked-exterior service
// (host/vemo/exterior.h) does the visibility analysis and builds the
// features; every call runs under an undo mark of its own name, rolled back
// when it fails.
#include <memory>
#include <vector>

#include <algorithm>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/legacy/solids.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/vemo/exterior.h"
#include "zy_frame.h"
#include "zy_modl_linked_ext.h"

namespace {

constexpr const char* kSource = "zy_linked_exterior";

// The visibility data of a call, released on every way out.
struct VisInfo {
    std::unique_ptr<XX_vis_info_s, void (*)(XX_vis_info_s*)> p{nullptr, XX_free_vis_info_data};
};

// The mark of a call labelled with its export's name: deleted when the call
// succeeds, rolled back to (and deleted) otherwise.
class CallMark {
public:
    explicit CallMark(const char* label) : label_(label) {
        int error = 0;
        mark_ = UNDO_QV_set_mark(1, label, &error);
    }
    int end(int code) {
        if (!mark_) return code;
        if (code != 0) {
            UNDO_QV_undo_to_mark(mark_, label_);
            UNDO_QV_delete_mark(mark_, label_);
        } else {
            UNDO_QV_delete_mark(mark_, label_);
        }
        mark_ = 0;
        return code;
    }
    ~CallMark() { end(1); }

private:
    const char* label_;
    int mark_ = 0;
};

// The caller's in/out lists of an earlier call: arrays this interface
// handed out, large enough for the count.
bool earlier_lists(int count, const zy_tag_t* faces, const int* index) {
    size_t a = 0, b = 0;
    return SM_ask_block_size(faces, &a) && SM_ask_block_size(index, &b) &&
           a >= size_t(count) * sizeof(zy_tag_t) && b >= size_t(count) * sizeof(int);
}

// Grows the caller's lists to every face marked exterior, body after body.
void hand_out(const XX_vis_info_s& info, int* num_faces, zy_tag_t** faces, int** index) {
    size_t total = 0;
    for (const XX_vis_body_s& b : info.bodies)
        for (char e : b.exterior) total += e != 0;
    *faces = static_cast<zy_tag_t*>(SM_crealloc(*faces, total, sizeof(zy_tag_t)));
    *index = static_cast<int*>(SM_crealloc(*index, total, sizeof(int)));
    size_t k = 0;
    for (size_t i = 0; i < info.bodies.size(); ++i) {
        const XX_vis_body_s& b = info.bodies[i];
        for (size_t f = 0; f < b.faces.size(); ++f)
            if (b.exterior[f]) {
                (*faces)[k] = b.faces[f];
                (*index)[k] = int(i);
                ++k;
            }
    }
    *num_faces = int(k);
}

// The identification common to both exports, after their checks.
template <class Pass>
int identify(const char* label, int num_bodies, zy_tag_t* bodies, zy_tag_t* companions, int* num_faces,
             zy_tag_t** faces, int** index, int faces_position, Pass pass) {
    const bool earlier = *num_faces > 0 && *faces && *index;
    if (earlier && !earlier_lists(*num_faces, *faces, *index)) return zy::arg_code(faces_position);
    CallMark mark(label);
    VisInfo info;
    info.p.reset(XX_init_vis_info_data(num_bodies, bodies, companions));
    if (earlier) {
        XX_premark_faces(info.p.get(), *num_faces, *faces, *index);
    } else {
        *num_faces = 0;
        *faces = nullptr;
        *index = nullptr;
    }
    if (pass(info.p.get()) > 0) hand_out(*info.p, num_faces, faces, index);
    return mark.end(0);
}

void free_record_arrays(ZY_MODL_linked_ext_s* d) {
    SM_free(d->bodies);
    SM_free(d->body_companions);
    SM_free(d->faces);
    SM_free(d->face_body_index);
    d->bodies = d->body_companions = d->faces = nullptr;
    d->face_body_index = nullptr;
    d->num_bodies = d->num_faces = 0;
}

XX_linked_ext_s host_record(const ZY_MODL_linked_ext_s& d) {
    XX_linked_ext_s h;
    h.num_bodies = d.num_bodies;
    h.bodies = d.bodies;
    h.body_companions = d.body_companions;
    h.num_faces = d.num_faces;
    h.faces = d.faces;
    h.face_body_index = d.face_body_index;
    h.groups_wanted = d.groups_wanted;
    h.mass_props_wanted = d.mass_props_wanted;
    h.region_option_1 = d.region_option_1;
    h.region_option_2 = d.region_option_2;
    return h;
}

FEAT_record* exterior_of(zy_tag_t feature) {
    FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    if (!XX_is_linked_exterior(f))
        ERROR_raise(kSource, __LINE__, XX_ERR_not_exterior, "Tag %u is no linked exterior", feature);
    return f;
}

bool earlier_level() { return !zy::at_level(zy::Level::Current); }

}  // namespace

ZY_API(cpe) int ZY_MODL_identify_exterior_using_hl(int num_bodies, zy_tag_t* bodies, zy_tag_t* body_companions,
                                                   int num_directions, double directions[][3], double resolution,
                                                   int method, int* num_faces, zy_tag_t** faces,
                                                   int** face_body_index) {
    ZY_TRACE("ZY_MODL_identify_exterior_using_hl");
    ZY_CHECK_INIT();
    if (num_bodies < 1) return 1105004;
    if (num_directions < 1) return 1105007;
    if (!(resolution >= 1e-10)) return 1105014;
    if (method < 0 || method > 3) return 1105015;
    ZY_CHECK_ARG(bodies != NULL, 2);
    ZY_CHECK_ARG(directions != NULL, 5);
    ZY_CHECK_ARG(num_faces != NULL, 8);
    ZY_CHECK_ARG(faces != NULL, 9);
    ZY_CHECK_ARG(face_body_index != NULL, 10);
    ZY_TRY {
        return identify("ZY_MODL_identify_exterior_using_hl", num_bodies, bodies, body_companions, num_faces, faces,
                        face_body_index, 9, [&](XX_vis_info_s* info) {
                            return XX_identify_exterior_using_zbuff(info, num_directions, directions, resolution,
                                                                    method, nullptr);
                        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_identify_exterior_using_rays(int num_bodies, zy_tag_t* bodies, zy_tag_t* body_companions,
                                                     double point[3], double resolution, int method, int* num_faces,
                                                     zy_tag_t** faces, int** face_body_index) {
    ZY_TRACE("ZY_MODL_identify_exterior_using_rays");
    ZY_CHECK_INIT();
    if (num_bodies < 1) return 1105004;
    if (!(resolution >= 1e-10)) return 1105013;
    if (method < 0 || method > 2) return 1105014;
    ZY_CHECK_ARG(bodies != NULL, 2);
    ZY_CHECK_ARG(method != 2 || point != NULL, 4);
    ZY_CHECK_ARG(num_faces != NULL, 7);
    ZY_CHECK_ARG(faces != NULL, 8);
    ZY_CHECK_ARG(face_body_index != NULL, 9);
    ZY_TRY {
        const double origin[3] = {0, 0, 0};
        const double* at = method == 2 ? point : origin;
        return identify("ZY_MODL_identify_exterior_using_rays", num_bodies, bodies, body_companions, num_faces, faces,
                        face_body_index, 8, [&](XX_vis_info_s* info) {
                            return XX_identify_exterior_using_rays(info, at, resolution, method, nullptr);
                        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_linked_exterior(ZY_MODL_linked_ext_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_linked_exterior");
    ZY_CHECK_INIT();
    if (!data || data->num_faces <= 0 || data->num_bodies <= 0) return 1105004;
    if (!feature) return 1105005;
    if (!data->bodies || !data->faces || !data->face_body_index) return 1105004;
    ZY_TRY {
        CallMark mark("ZY_MODL_create_linked_exterior");
        VisInfo info;
        info.p.reset(XX_init_vis_info_data(data->num_bodies, data->bodies, data->body_companions));
        XX_premark_faces(info.p.get(), data->num_faces, data->faces, data->face_body_index);
        FEAT_record* f = XX_create_feature(host_record(*data), *info.p, earlier_level());
        *feature = CM_ask_eid_of_object(f);
        return mark.end(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_linked_exterior(zy_tag_t feature, ZY_MODL_linked_ext_p_t data, int* num_groups,
                                            zy_tag_t** groups, int* num_regions, zy_tag_t** regions,
                                            double mass_props[47]) {
    ZY_TRACE("ZY_MODL_ask_linked_exterior");
    ZY_CHECK_INIT();
    if (feature == NULL_TAG) return 1105004;
    if (!data) return 1105005;
    if (!num_groups) return 1105006;
    if (!groups) return 1105007;
    if (!num_regions) return 1105013;
    if (!regions) return 1105014;
    if (!mass_props) return 1105015;
    *num_groups = 0;
    *groups = nullptr;
    *num_regions = 0;
    *regions = nullptr;
    for (int i = 0; i < 47; ++i) mass_props[i] = 0.0;
    *data = ZY_MODL_linked_ext_s{};
    bool handed = false;
    ZY_TRY {
        CallMark mark("ZY_MODL_ask_linked_exterior");
        FEAT_record* f = exterior_of(feature);
        try {
            XX_ensure_all_cmod_data_loaded(f);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() != XX_ERR_not_loaded) throw;
            ERROR_raise(kSource, __LINE__, XX_ERR_not_loaded, "Linked part must be loaded to inquire parameters");
        }
        XX_linked_ext_s h;
        XX_ask_feature_data(f, &h);
        ZY_MODL_linked_ext_s out = {};
        out.num_bodies = h.num_bodies;
        out.bodies = h.bodies;
        out.body_companions = h.body_companions;
        out.num_faces = h.num_faces;
        out.faces = h.faces;
        out.face_body_index = h.face_body_index;
        out.groups_wanted = h.groups_wanted;
        out.mass_props_wanted = h.mass_props_wanted;
        out.region_option_1 = h.region_option_1;
        out.region_option_2 = h.region_option_2;
        // Bodies that are gone leave the record, with their faces.
        std::vector<int> renumber(size_t(out.num_bodies), -1);
        int kept = 0;
        for (int i = 0; i < out.num_bodies; ++i)
            if (out.bodies[i]) {
                out.bodies[kept] = out.bodies[i];
                out.body_companions[kept] = out.body_companions[i];
                renumber[size_t(i)] = kept++;
            }
        if (kept != out.num_bodies) {
            int kf = 0;
            for (int j = 0; j < out.num_faces; ++j) {
                const int b = renumber[size_t(out.face_body_index[j])];
                if (b < 0) continue;
                out.faces[kf] = out.faces[j];
                out.face_body_index[kf++] = b;
            }
            out.num_faces = kf;
            out.num_bodies = kept;
        }
        if (out.num_bodies == 0) {
            SM_free(out.bodies);
            SM_free(out.body_companions);
            out.bodies = out.body_companions = nullptr;
        }
        if (out.num_faces == 0) {
            SM_free(out.faces);
            SM_free(out.face_body_index);
            out.faces = nullptr;
            out.face_body_index = nullptr;
        }
        *data = out;
        handed = true;
        const std::vector<tag_t> g = out.groups_wanted ? XX_ask_groups(f) : std::vector<tag_t>();
        if (!g.empty()) {
            *groups = static_cast<zy_tag_t*>(SM_alloc(g.size() * sizeof(zy_tag_t)));
            std::copy(g.begin(), g.end(), *groups);
            *num_groups = int(g.size());
        }
        const std::vector<tag_t> r = XX_ask_regions(f);
        if (!r.empty()) {
            *regions = static_cast<zy_tag_t*>(SM_alloc(r.size() * sizeof(zy_tag_t)));
            std::copy(r.begin(), r.end(), *regions);
            *num_regions = int(r.size());
        }
        if (out.mass_props_wanted && !r.empty()) {
            std::vector<tag_t> sheets;
            for (tag_t t : r)
                if (FEAT_record* rf = CM_ask_object_of_eid(t))
                    if (rf->body && !FEAT_ask_body_shape(rf->body).IsNull()) sheets.push_back(rf->body);
            double stats[PX_mass_statistics_count];
            if (!sheets.empty()) PX_ask_mass_props_3d(sheets.data(), int(sheets.size()), 1.0, 1.0, mass_props, stats, true);
        }
        return mark.end(0);
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, kSource, __LINE__, 3));
        // Every output cleared after a failure.
        if (handed) free_record_arrays(data);
        SM_free(*groups);
        SM_free(*regions);
        *groups = *regions = nullptr;
        *num_groups = *num_regions = 0;
        for (int i = 0; i < 47; ++i) mass_props[i] = 0.0;
        return code;
    }
}

ZY_API(cpe) int ZY_MODL_edit_linked_exterior(zy_tag_t feature, ZY_MODL_linked_ext_p_t data) {
    ZY_TRACE("ZY_MODL_edit_linked_exterior");
    ZY_CHECK_INIT();
    if (feature == NULL_TAG) return 1105004;
    if (!data) return 1105005;
    ZY_TRY {
        CallMark mark("ZY_MODL_edit_linked_exterior");
        FEAT_record* f = exterior_of(feature);
        if (data->num_bodies == 0) {
            XX_reextract_stored(f, earlier_level());
            return mark.end(0);
        }
        if (data->num_bodies < 0 || !data->bodies || data->num_faces < 0 ||
            (data->num_faces > 0 && (!data->faces || !data->face_body_index)))
            return mark.end(1105005);
        try {
            XX_ensure_all_cmod_data_loaded(f);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() != XX_ERR_not_loaded) throw;
            ERROR_raise(kSource, __LINE__, XX_ERR_not_loaded, "Linked part must be loaded to edit this feature");
        }
        VisInfo info;
        info.p.reset(XX_init_vis_info_data(data->num_bodies, data->bodies, data->body_companions));
        for (int i = 0; i < data->num_bodies; ++i)
            if (data->bodies[i] && !XX_is_valid_time_stamp(f, data->bodies[i]))
                ERROR_raise(kSource, __LINE__, XX_ERR_body_younger, "Input body is not valid");
        XX_premark_faces(info.p.get(), data->num_faces, data->faces, data->face_body_index);
        XX_edit_feature(f, host_record(*data), *info.p, earlier_level());
        return mark.end(0);
    }
    ZY_CATCH;
}
