// Trim and extend: the record's init and free functions, and the creation,
// edit and inquiry of the feature.  The exports have no trace hooks;
// create, edit and inquiry catch host exceptions (reported at level 0)
// and take the model back to their mark on any failure.
#include <cstdio>
#include <string>

#include "host/error/error.h"
#include "host/feat/spf2.h"
#include "host/feat/srfc.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_trex.h"

namespace {

constexpr int kTrexBadRecord = 875179;
constexpr int kTrexDeadFeature = 875027;
constexpr int kTrexNoPart = 1105012;

std::string zy_modl_trex_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

bool zy_modl_trex_options_ok(int o1, int o2, int o3) { return o1 >= 0 && o1 <= 3 && o2 >= 0 && o2 <= 2 && (o3 == 0 || o3 == 1); }

// The record into the host's, or 875179.
int zy_modl_trex_to_host(const ZY_MODL_TREX_data_t& in, TREX_record* out) {
    if (!zy_modl_trex_options_ok(in.option_1, in.option_2, in.option_3)) return kTrexBadRecord;
    out->option_1 = in.option_1;
    out->option_2 = in.option_2;
    out->option_3 = in.option_3;
    out->parm_1 = in.parm_1;
    out->parm_2 = in.parm_2;
    out->parm_3 = in.parm_3;
    out->tolerance = in.tolerance;
    out->parm_4 = in.parm_4;
    const struct {
        int n;
        ZY_MODL_TREX_data_set_p_t* sets;
        std::vector<TREX_set>* list;
    } lists[2] = {{in.num_sets_1, in.sets_1, &out->sets_1}, {in.num_sets_2, in.sets_2, &out->sets_2}};
    for (const auto& l : lists) {
        l.list->clear();
        if (l.n < 0 || (l.n > 0 && !l.sets)) return kTrexBadRecord;
        for (int i = 0; i < l.n; ++i) {
            if (!l.sets[i]) return kTrexBadRecord;
            TREX_set s;
            s.object = l.sets[i]->object;
            s.value_1 = l.sets[i]->value_1;
            s.value_1_text = zy_modl_trex_text(s.value_1);
            s.value_2 = l.sets[i]->value_2;
            s.value_2_text = zy_modl_trex_text(s.value_2);
            s.flag = l.sets[i]->flag;
            l.list->push_back(s);
        }
    }
    return 0;
}

ZY_MODL_TREX_data_set_p_t* zy_modl_trex_sets_of(const std::vector<TREX_set>& list) {
    if (list.empty()) return nullptr;
    auto* sets = static_cast<ZY_MODL_TREX_data_set_p_t*>(SM_alloc(list.size() * sizeof(ZY_MODL_TREX_data_set_p_t)));
    for (size_t i = 0; i < list.size(); ++i) {
        sets[i] = static_cast<ZY_MODL_TREX_data_set_p_t>(SM_alloc(sizeof(ZY_MODL_TREX_data_set_t)));
        sets[i]->object = list[i].object;
        sets[i]->value_1 = list[i].value_1;
        sets[i]->value_2 = list[i].value_2;
        sets[i]->flag = list[i].flag;
    }
    return sets;
}

// The host's record back into the caller's, or 875179.
int zy_modl_trex_from_host(const TREX_record& in, ZY_MODL_TREX_data_t* out) {
    if (!zy_modl_trex_options_ok(in.option_1, in.option_2, in.option_3)) return kTrexBadRecord;
    out->option_1 = in.option_1;
    out->option_2 = in.option_2;
    out->option_3 = in.option_3;
    out->parm_1 = in.parm_1;
    out->parm_2 = in.parm_2;
    out->parm_3 = in.parm_3;
    out->tolerance = in.tolerance;
    out->parm_4 = in.parm_4;
    out->num_sets_1 = static_cast<int>(in.sets_1.size());
    out->sets_1 = zy_modl_trex_sets_of(in.sets_1);
    out->num_sets_2 = static_cast<int>(in.sets_2.size());
    out->sets_2 = zy_modl_trex_sets_of(in.sets_2);
    return 0;
}

void zy_modl_trex_free_list(int* n, ZY_MODL_TREX_data_set_p_t** sets) {
    if (*sets) {
        for (int i = 0; i < *n; ++i)
            if ((*sets)[i]) SM_free((*sets)[i]);
        SM_free(*sets);
    }
    *sets = nullptr;
    *n = 0;
}

// The feature of a tag: 875027 for no live object, 875033 for another kind.
int zy_modl_trex_feature(zy_tag_t feature, FEAT_record** f) {
    if (es0022(feature) != 3) return kTrexDeadFeature;
    *f = CM_ask_object_of_eid(feature);
    return TREX_is_a(*f) ? 0 : TREX_ERR_not_trex;
}

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL_TREX_init_trex_data(ZY_MODL_TREX_data_p_t data) {
    ::zy::TraceScope zy_claim_("ZY_MODL_TREX_init_trex_data", false);
    if (!data) return kTrexBadRecord;
    *data = ZY_MODL_TREX_data_t();
    data->tolerance = srfc1().distance;
    return 0;
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL_TREX_init_trex_data_set(ZY_MODL_TREX_data_set_p_t set) {
    ::zy::TraceScope zy_claim_("ZY_MODL_TREX_init_trex_data_set", false);
    if (!set) return kTrexBadRecord;
    *set = ZY_MODL_TREX_data_set_t();
    return 0;
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL_TREX_free_trex_data(ZY_MODL_TREX_data_p_t data) {
    ::zy::TraceScope zy_claim_("ZY_MODL_TREX_free_trex_data", false);
    if (!data) return kTrexBadRecord;
    zy_modl_trex_free_list(&data->num_sets_1, &data->sets_1);
    zy_modl_trex_free_list(&data->num_sets_2, &data->sets_2);
    return 0;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_MODL_TREX_create_trex_feature(ZY_MODL_TREX_data_p_t data, zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_TREX_create_trex_feature");
    ERROR_lprintf("Creating trim extend feature in zyapi\n");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return kTrexNoPart;
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        *feature = 0;
        zy::EditMark mark("Create Trim/Extend (Zyapi)");
        if (!data) return mark.done(kTrexBadRecord);
        TREX_record r;
        if (const int rc = zy_modl_trex_to_host(*data, &r)) return mark.done(rc);
        FEAT_record* f = nullptr;
        const int rc = TREX_create_frec(r, &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        return mark.done(rc);
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_MODL_TREX_edit_trex_feature(ZY_MODL_TREX_data_p_t data, zy_tag_t feature) {
    ZY_CLAIM("ZY_MODL_TREX_edit_trex_feature");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return kTrexNoPart;
    ZY_TRY {
        zy::EditMark mark(" Trim Extend (Zyapi)");
        FEAT_record* f = nullptr;
        if (const int rc = zy_modl_trex_feature(feature, &f)) return mark.done(rc);
        if (!data) return mark.done(kTrexBadRecord);
        TREX_record r;
        if (const int rc = TREX_read_frec(f, &r)) return mark.done(rc);
        if (const int rc = zy_modl_trex_to_host(*data, &r)) return mark.done(rc);
        return mark.done(TREX_update_frec(f, r));
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_MODL_TREX_ask_trim_extend(zy_tag_t feature, ZY_MODL_TREX_data_p_t data) {
    ZY_CLAIM("ZY_MODL_TREX_ask_trim_extend");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return kTrexNoPart;
    ZY_TRY {
        zy::EditMark mark(" Trim Extend (Zyapi)");
        if (!data) return mark.done(kTrexBadRecord);
        ZY_MODL_TREX_init_trex_data(data);
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!TREX_is_a(f)) return mark.done(TREX_ERR_not_trex);
        TREX_record r;
        if (const int rc = TREX_read_frec(f, &r)) return mark.done(rc);
        return mark.done(zy_modl_trex_from_host(r, data));
    }
    ZY_CATCH_LEVEL(0);
}
