// Surface regions: create, free, ask the type and parameters, edit.  Only
// create checks the initialisation and the work part.  Create and edit run
// under a visible mark without a name, deleted when the call ends and
// rolled back to first when it fails, so that nothing of a failed call
// stays.
#include <cstring>
#include <string>
#include <vector>

#include "host/cam/surf_reg.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_modl_edit_mark.h"
#include "zy_surf_reg.h"

namespace {

constexpr int kSurfRegBadType = 1105004;
constexpr int kSurfRegBadParms = 1105005;
constexpr int kSurfRegNotRegion = 1105006;
constexpr int kSurfRegNoPart = 1105012;

std::vector<tag_t> surf_reg_tags(const zy_tag_t* tags, int count) {
    return tags && count > 0 ? std::vector<tag_t>(tags, tags + count) : std::vector<tag_t>();
}

zy_tag_t* surf_reg_copy_tags(const std::vector<tag_t>& tags, int* count) {
    *count = int(tags.size());
    return zy::make_tag_array(tags);
}

char* surf_reg_copy_text(const std::string& text) {
    char* out = static_cast<char*>(SM_alloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The checks create and edit share, by type: 0 or the code of the first
// field that is missing or wrong.
int surf_reg_check(int type, const void* record) {
    switch (type) {
        case ZY_SURF_REG_TYPE_SEED: {
            const auto& r = *static_cast<const ZY_SURF_REG_seed_data_t*>(record);
            if (!r.seed_face) return kSurfRegBadParms;
            const bool bounded = r.boundary_faces && r.num_boundary_faces > 0;
            if (!bounded && !r.value) return kSurfRegBadParms;
            double value = 0;
            if (r.value && (EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(r.value),
                                                     &value) != 0 ||
                            !(value >= 1e-10)))
                return kSurfRegBadParms;
            return 0;
        }
        case ZY_SURF_REG_TYPE_EXPLICIT: {
            const auto& r = *static_cast<const ZY_SURF_REG_explicit_data_t*>(record);
            return r.faces && r.num_faces > 0 ? 0 : kSurfRegBadParms;
        }
        case ZY_SURF_REG_TYPE_STEEP: {
            const auto& r = *static_cast<const ZY_SURF_REG_steep_data_t*>(record);
            if (!r.source_regions || r.num_source_regions <= 0) return kSurfRegBadParms;
            return r.mode == 1 ? 0 : SR_ERR_steep_mode;
        }
        default: return 0;
    }
}

SR_seed_parms surf_reg_seed(const ZY_SURF_REG_seed_data_t& r) {
    SR_seed_parms p;
    p.seed = r.seed_face;
    p.boundary = surf_reg_tags(r.boundary_faces, r.num_boundary_faces);
    p.option = r.option;
    p.value = r.value ? r.value : "";
    p.option2 = r.option_2;
    return p;
}
SR_explicit_parms surf_reg_explicit(const ZY_SURF_REG_explicit_data_t& r) {
    SR_explicit_parms p;
    p.faces = surf_reg_tags(r.faces, r.num_faces);
    p.option = r.option;
    return p;
}
SR_steep_parms surf_reg_steep(const ZY_SURF_REG_steep_data_t& r) {
    SR_steep_parms p;
    p.object = r.object;
    p.sources = surf_reg_tags(r.source_regions, r.num_source_regions);
    p.flag = r.flag;
    return p;
}

}  // namespace

ZY_API(cpe) int ZY_SURF_REG_create(int type, void** parms, zy_tag_t* feature) {
    ZY_TRACE("ZY_SURF_REG_create");
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kSurfRegNoPart;
    if (type < ZY_SURF_REG_TYPE_SEED || type > ZY_SURF_REG_TYPE_STEEP) return 0;
    // Every record begins with its name; none is read before this.
    if (!parms || !*parms) return kSurfRegBadParms;
    ZY_TRY {
        zy::EditMark mark(nullptr);
        const char* given = *static_cast<char* const*>(*parms);
        TRX::UString name;
        if (given && !MANUFACT_is_name_valid(TRX::UString::FromUtf8(given), &name)) return SR_ERR_bad_name;
        if (int rc = surf_reg_check(type, *parms)) return rc;
        FEAT_record* f = nullptr;
        switch (type) {
            case ZY_SURF_REG_TYPE_SEED:
                f = SR_SEED_create_feature(surf_reg_seed(*static_cast<const ZY_SURF_REG_seed_data_t*>(*parms)), name);
                break;
            case ZY_SURF_REG_TYPE_FACES: {
                const auto& r = *static_cast<const ZY_SURF_REG_faces_data_t*>(*parms);
                f = SR_FACES_create_feature({r.body, r.option}, name);
                break;
            }
            case ZY_SURF_REG_TYPE_EXPLICIT:
                f = SR_EXPLICIT_create_feature(
                    surf_reg_explicit(*static_cast<const ZY_SURF_REG_explicit_data_t*>(*parms)), name);
                break;
            default:
                f = SR_STEEP_create_feature(surf_reg_steep(*static_cast<const ZY_SURF_REG_steep_data_t*>(*parms)),
                                            name);
        }
        *feature = CM_ask_eid_of_object(f);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SURF_REG_free(int type, void** parms) {
    ZY_TRACE("ZY_SURF_REG_free");
    if (!parms || !*parms) return 0;
    // The name is the caller's to release.
    switch (type) {
        case ZY_SURF_REG_TYPE_SEED: {
            auto* r = static_cast<ZY_SURF_REG_seed_data_t*>(*parms);
            SM_free(r->boundary_faces);
            SM_free(r->value);
            break;
        }
        case ZY_SURF_REG_TYPE_EXPLICIT: SM_free(static_cast<ZY_SURF_REG_explicit_data_t*>(*parms)->faces); break;
        case ZY_SURF_REG_TYPE_STEEP: SM_free(static_cast<ZY_SURF_REG_steep_data_t*>(*parms)->source_regions); break;
        default: break;
    }
    SM_free(*parms);
    *parms = nullptr;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SURF_REG_ask_type(zy_tag_t feature, int* type) {
    ZY_TRACE("ZY_SURF_REG_ask_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SURF_REG_is_frec_surf_reg(f)) return kSurfRegBadType;
        *type = SURF_REG_ask_type(*f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SURF_REG_ask_parms(zy_tag_t feature, int* type, void** parms) {
    ZY_TRACE("ZY_SURF_REG_ask_parms");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(parms != nullptr, 3);
    ZY_TRY {
        if (ZY_SURF_REG_ask_type(feature, type) != 0) return kSurfRegBadType;
        const FEAT_record& f = *CM_ask_object_of_eid(feature);
        char** name = nullptr;
        switch (*type) {
            case ZY_SURF_REG_TYPE_SEED: {
                const SR_seed_parms p = SR_SEED_read_parms(f);
                auto* r = static_cast<ZY_SURF_REG_seed_data_t*>(SM_alloc(sizeof(ZY_SURF_REG_seed_data_t)));
                *r = ZY_SURF_REG_seed_data_t{};
                r->seed_face = p.seed;
                r->boundary_faces = surf_reg_copy_tags(p.boundary, &r->num_boundary_faces);
                r->option = p.option;
                r->value = surf_reg_copy_text(p.value);
                r->option_2 = p.option2;
                *parms = r;
                name = &r->name;
                break;
            }
            case ZY_SURF_REG_TYPE_FACES: {
                const SR_faces_parms p = SR_FACES_read_parms(f);
                auto* r = static_cast<ZY_SURF_REG_faces_data_t*>(SM_alloc(sizeof(ZY_SURF_REG_faces_data_t)));
                *r = ZY_SURF_REG_faces_data_t{};
                r->body = p.body;
                r->option = p.option;
                *parms = r;
                name = &r->name;
                break;
            }
            case ZY_SURF_REG_TYPE_EXPLICIT: {
                const SR_explicit_parms p = SR_EXPLICIT_read_parms(f);
                auto* r = static_cast<ZY_SURF_REG_explicit_data_t*>(SM_alloc(sizeof(ZY_SURF_REG_explicit_data_t)));
                *r = ZY_SURF_REG_explicit_data_t{};
                r->faces = surf_reg_copy_tags(p.faces, &r->num_faces);
                r->option = p.option;
                *parms = r;
                name = &r->name;
                break;
            }
            case ZY_SURF_REG_TYPE_STEEP: {
                const SR_steep_parms p = SR_STEEP_read_parms(f);
                auto* r = static_cast<ZY_SURF_REG_steep_data_t*>(SM_alloc(sizeof(ZY_SURF_REG_steep_data_t)));
                *r = ZY_SURF_REG_steep_data_t{};
                r->object = p.object;
                r->source_regions = surf_reg_copy_tags(p.sources, &r->num_source_regions);
                r->flag = p.flag;
                r->option = p.option;
                r->mode = 1;
                *parms = r;
                name = &r->name;
                break;
            }
            default: return 0;
        }
        return ZY_MODL_ask_feat_name(feature, name);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_SURF_REG_edit(int type, void** parms, zy_tag_t feature) {
    ZY_TRACE("ZY_SURF_REG_edit");
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SURF_REG_is_frec_surf_reg(f)) return kSurfRegNotRegion;
        if (SURF_REG_ask_type(*f) != type) return kSurfRegBadType;
        zy::EditMark mark(nullptr);
        if (!parms || !*parms) return kSurfRegBadParms;
        if (int rc = surf_reg_check(type, *parms)) return rc;
        switch (type) {
            case ZY_SURF_REG_TYPE_SEED:
                SR_SEED_update_feature(f, surf_reg_seed(*static_cast<const ZY_SURF_REG_seed_data_t*>(*parms)));
                break;
            case ZY_SURF_REG_TYPE_FACES: {
                const auto& r = *static_cast<const ZY_SURF_REG_faces_data_t*>(*parms);
                SR_FACES_update_feature(f, {r.body, r.option});
                break;
            }
            case ZY_SURF_REG_TYPE_EXPLICIT:
                SR_EXPLICIT_update_feature(f,
                                           surf_reg_explicit(*static_cast<const ZY_SURF_REG_explicit_data_t*>(*parms)));
                break;
            default:
                SR_STEEP_update_feature(f, surf_reg_steep(*static_cast<const ZY_SURF_REG_steep_data_t*>(*parms)));
        }
        // A name the rule refuses is ignored: the region keeps its own.
        const char* given = *static_cast<char* const*>(*parms);
        TRX::UString name;
        if (given && MANUFACT_is_name_valid(TRX::UString::FromUtf8(given), &name, feature))
            MANUFACT_assign_name(f, name);
        return mark.done(0);
    }
    ZY_CATCH;
}
