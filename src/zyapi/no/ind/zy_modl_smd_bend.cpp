// Older sheet-metal bend operations: a record applied to the host's
// parameter object under its access flags, and read back from it.
#include <memory>

#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "host/smd/smd_bendop.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

int ZY_MODL__bend_operation_to_host(const ZY_MODL_bend_operation_data_t* data, SMD_BEND_pdata* p, FEAT_record* frec) {
    if (!smd::text_fits(data->value_text, sizeof data->value_text) ||
        !smd::text_fits(data->second_text, sizeof data->second_text))
        return SMD_ERR_bad;
    SMD_BEND_data_access_flags_c flags;
    SMD_BEND_ask_data_access_flags(p, frec, &flags);
    if (!flags.any) return 0;
    if (flags.operation) p->SetOperation(data->operation);
    if (flags.parent && data->parent_feature != 0) {
        FEAT_record* parent =
            TAG_ask_pointer_of_tag(data->parent_feature) ? CM_ask_object_of_eid(data->parent_feature) : nullptr;
        if (!SMD_BEND_is_a_smd_bend_frec(parent)) return SMD_ERR_not_a;
        p->parent = parent;
        SMD_BEND_set_data_from_parent(p, parent);
    } else {
        if (flags.edge) p->SetEdge(data->edge);
        if (flags.face && data->face != 0 && data->face != p->AskFace()) p->SwitchSide();
        if (flags.second_face && data->second_face && data->face == 0) p->SwitchSide();
    }
    if (flags.value_text) p->SetValueText(data->value_text);
    if (flags.second_text) p->SetSecondText(data->second_text);
    if (flags.option) p->SetOption(data->option != 0);
    return 0;
}

// 875004 "Input tag is not a bend operation" for another tag.
FEAT_record* bend_operation_feature(zy_tag_t feature) {
    FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    if (!SMD_BEND_is_a_smd_bend_frec(f))
        ERROR_raise("zy_modl_smd_bend", __LINE__, SMD_ERR_not_a, "Input tag is not a bend operation");
    return f;
}

void ZY_MODL__bend_operation_from_host(FEAT_record* frec, ZY_MODL_bend_operation_data_t* data) {
    SMD_BEND_pdata* p = SMD_BEND_ask_pdata(frec);
    data->operation = p->AskOperation();
    data->edge = p->AskEdge();
    data->face = p->AskFace();
    data->second_face = p->AskSecond() ? 1 : 0;
    const FEAT_record* parent = SMD_BEND_ask_parent_frec(frec);
    data->parent_feature = parent ? parent->Tag() : 0;
    p->AskValueText(data->value_text, sizeof data->value_text);
    char* second = p->AskSecondText();
    smd::put_text(data->second_text, sizeof data->second_text, second ? second : "");
    SM_free(second);
    data->option = p->AskOption() ? 1 : 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_bend_operation(ZY_MODL_bend_operation_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_bend_operation");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    ZY_TRY {
        std::unique_ptr<SMD_BEND_pdata> p(SMD_BEND_create_pdata());
        if (const int rc = ZY_MODL__bend_operation_to_host(data, p.get(), nullptr)) return rc;
        std::vector<FEAT_record*> parents = SMD_BEND_ask_self_forming_parents(p.get());
        SMDUTL_set_locked_formed(int(parents.size()), parents.data(), true);
        SMD_BEND_subdivide_region_faces(p.get());
        FEAT_record* f = nullptr;
        const int rc = SMD_BEND_create_smd_bend(p->parent, p.get(), &f);
        if (rc == 0) *feature = f->Tag();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_bend_operation(zy_tag_t feature, ZY_MODL_bend_operation_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_bend_operation");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = bend_operation_feature(feature);
        SMD_BEND_pdata* p = SMD_BEND_ask_pdata(f);
        if (const int rc = ZY_MODL__bend_operation_to_host(data, p, f)) return rc;
        return SMD_BEND_edit_smd_bend(f, p);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_bend_operation(zy_tag_t feature, ZY_MODL_bend_operation_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_bend_operation");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        ZY_MODL__bend_operation_from_host(bend_operation_feature(feature), data);
        return 0;
    }
    ZY_CATCH;
}
