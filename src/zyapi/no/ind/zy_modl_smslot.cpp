// Older sheet-metal slots: a stadium prism at offsets from two edges of a
// face, converted as holes are (zy_modl_smhole.cpp).
#include "host/smd/smd_cut.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

smd::HoleSlotView slot_view(ZY_MODL_smslot_data_t* d) {
    smd::HoleSlotView v;
    v.slot = true;
    v.texts[0] = d->size_expression_1;
    v.texts[1] = d->size_expression_2;
    v.texts[2] = d->extra_expression;
    v.texts[smd_offset_1] = d->offset_1;
    v.texts[smd_offset_2] = d->offset_2;
    v.face = d->face;
    v.edge_1 = d->edge_1;
    v.edge_2 = d->edge_2;
    v.through_face = d->through_face;
    v.type = d->smslot_type;
    v.direction_type = &d->direction_type;
    v.direction = d->direction;
    v.direction_object = &d->direction_object;
    v.second_direction_type = &d->second_direction_type;
    v.second_direction = d->second_direction;
    v.second_direction_object = &d->second_direction_object;
    return v;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smslot(ZY_MODL_smslot_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smslot");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    return smd::hole_slot_create("ZY_MODL_create_smslot", slot_view(data), feature);
}

ZY_API(cpe) int ZY_MODL_edit_smslot(zy_tag_t feature, ZY_MODL_smslot_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_smslot");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    return smd::hole_slot_edit("ZY_MODL_edit_smslot", feature, slot_view(data));
}

ZY_API(cpe) int ZY_MODL_ask_smslot(zy_tag_t feature, ZY_MODL_smslot_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_smslot");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    smd::HoleSlotView v = slot_view(data);
    const int rc = smd::hole_slot_ask("ZY_MODL_ask_smslot", feature, &v);
    if (rc == 0) {
        data->face = v.face;
        data->edge_1 = v.edge_1;
        data->edge_2 = v.edge_2;
        data->through_face = v.through_face;
        data->smslot_type = v.type;
    }
    return rc;
}
