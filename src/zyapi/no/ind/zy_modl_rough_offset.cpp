// Rough offset features: create, edit, ask and the release of what the
// inquiry allocated.  The exports have the trace hooks but no
// initialisation check; a host failure comes back as its code, after the
// roll-back to the mark.
#include <cstring>
#include <string>

#include "host/feat/feat.h"
#include "host/feat/spf1_rso.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl_spf1_internal.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_scale.h"

namespace {

// 0, or the position of the record's argument when it cannot be read: a
// null record, entities missing for their count, or a text without its
// terminator within its slot.
bool zy_modl_rso_readable(const ZY_MODL_rough_offset_data_t* d) {
    if (!d || d->num_entities < 0 || (d->num_entities > 0 && !d->entities)) return false;
    return zy::spf1_slot_fits(d->text_1) && zy::spf1_slot_fits(d->text_2) && zy::spf1_slot_fits(d->text_3);
}

RSO_data_t zy_modl_rso_data(const ZY_MODL_rough_offset_data_t& r) {
    RSO_data_t d;
    d.entities.assign(r.entities, r.entities + r.num_entities);
    d.csys = r.csys;
    d.texts[0] = r.text_1;
    d.texts[1] = r.text_2;
    d.texts[2] = r.text_3;
    d.options[0] = r.option_1;
    d.options[1] = r.option_2;
    d.options[2] = r.option_3;
    d.options[3] = r.option_4;
    return d;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_rough_offset(ZY_MODL_rough_offset_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_rough_offset");
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = 0;
    ZY_CHECK_ARG(zy_modl_rso_readable(data), 1);
    ZY_TRY {
        zy::EditMark mark("Create Rough Offset");
        FEAT_record* f = nullptr;
        const int rc = RSO_create_feature(zy_modl_rso_data(*data), &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        return mark.done(rc);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_edit_rough_offset(zy_tag_t feature, ZY_MODL_rough_offset_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_rough_offset");
    ZY_CHECK_ARG(zy_modl_rso_readable(data), 2);
    ZY_TRY {
        zy::EditMark mark("Edit Rough Offset");
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!RSO_is_a(f)) return mark.done(FEAT_ERR_not_a_feature);
        RSO_edit_feature(f, zy_modl_rso_data(*data));
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_rough_offset(zy_tag_t feature, ZY_MODL_rough_offset_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_rough_offset");
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!RSO_is_a(f)) return 1;
        const RSO_data_t d = RSO_read_frec_data(*f);
        auto* entities = static_cast<zy_tag_t*>(SM_alloc((d.entities.empty() ? 1 : d.entities.size()) * sizeof(zy_tag_t)));
        for (size_t i = 0; i < d.entities.size(); ++i) entities[i] = d.entities[i];
        data->entities = entities;
        data->num_entities = int(d.entities.size());
        data->csys = d.csys;
        zy::spf1_copy_slot(d.texts[0], data->text_1);
        zy::spf1_copy_slot(d.texts[1], data->text_2);
        zy::spf1_copy_slot(d.texts[2], data->text_3);
        data->option_1 = d.options[0];
        data->option_2 = d.options[1];
        data->option_3 = d.options[2];
        data->option_4 = d.options[3];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_MODL_free_rough_offset_data(ZY_MODL_rough_offset_data_p_t data) {
    ZY_TRACE("ZY_MODL_free_rough_offset_data");
    if (data && data->entities) SM_free(data->entities);
}
