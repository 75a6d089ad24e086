// Styled sweep features: create, edit, ask and free.  The check of the
// record changes the caller's record (string_c clears object; type 2
// drops string_b and every section but the first); each string is
// validated before anything is made.  No trace hooks; a host exception is
// caught at the export and its code returned.
#include <vector>

#include "host/feat/spf2_styled.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_string_list_internal.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_list.h"
#include "zy_modl_styled_sweep.h"

namespace {

constexpr int kStyledBadRecord = 875179;
constexpr int kStyledNotLoaded = 670079;

int zy_modl_styled_check(ZY_MODL_styled_sweep_data_t* r) {
    if (!r || r->type < 0 || r->type > 2 || r->num_strings < 1 || !r->strings || !r->string_a) return kStyledBadRecord;
    for (int i = 0; i < r->num_strings; ++i)
        if (!r->strings[i]) return kStyledBadRecord;
    if (r->string_c) r->object = 0;
    if (r->type == 2) {
        r->string_b = nullptr;
        if (r->num_strings > 1) {
            for (int i = 1; i < r->num_strings; ++i) r->strings[i] = nullptr;
            r->num_strings = 1;
        }
    }
    return 0;
}

int zy_modl_styled_status(int validation) {
    static const int codes[] = {0, 875098, 875094, 875058, 875095, 875096, 875093, 875105};
    if (validation == 0) return 0;
    return validation > 0 && validation < 8 ? codes[validation] : 875052;
}

// The host data of a checked record: 0, or the code of a string.
int zy_modl_styled_data(const ZY_MODL_styled_sweep_data_t& r, STYSWEEP_data_t* d) {
    auto take = [](const string_list* s, std::vector<tag_t>* out) {
        if (!zy::string_list_objects(*s, out)) return 875052;
        return zy_modl_styled_status(CMP_validate_strings(*out));
    };
    d->strings.resize(size_t(r.num_strings));
    for (int i = 0; i < r.num_strings; ++i)
        if (const int rc = take(r.strings[i], &d->strings[size_t(i)])) return rc;
    if (const int rc = take(r.string_a, &d->string_a)) return rc;
    d->has_b = r.string_b != nullptr;
    if (d->has_b)
        if (const int rc = take(r.string_b, &d->string_b)) return rc;
    d->has_c = r.string_c != nullptr;
    if (d->has_c)
        if (const int rc = take(r.string_c, &d->string_c)) return rc;
    d->object = r.object;
    d->type = r.type;
    d->option = r.option;
    d->mode_a = !d->has_b ? 0 : r.type == 1 ? 1 : r.type == 0 ? 2 : 0;
    if (!r.object) {
        d->mode_b = d->has_c ? 1 : 0;
        d->mode_c = 0;
    } else {
        d->mode_b = d->mode_a == 0 ? 0 : 2;
        d->mode_c = d->mode_a == 0 ? 1 : 0;
    }
    return 0;
}

string_list* zy_modl_styled_list(const std::vector<tag_t>& objects) {
    auto* s = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
    ZY_MODL_init_string_list(s);
    if (objects.empty()) return s;
    ZY_MODL_create_string_list(1, static_cast<int>(objects.size()), s);
    s->sizes[0] = static_cast<int>(objects.size());
    s->directions[0] = 1;
    for (size_t i = 0; i < objects.size(); ++i) s->objects[i] = objects[i];
    return s;
}

FEAT_record* zy_modl_styled_feature(zy_tag_t feature) {
    return feature && RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
}

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL_create_styled_sweep_feature(ZY_MODL_styled_sweep_data_p_t data, zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_create_styled_sweep_feature");
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        *feature = 0;
        if (const int rc = zy_modl_styled_check(data)) return rc;
        STYSWEEP_data_t d;
        if (const int rc = zy_modl_styled_data(*data, &d)) return rc;
        zy::EditMark mark("ZYAPI Create Styled Sweep", 0);
        FEAT_record* f = nullptr;
        const int rc = STYSWEEP_create_frec(d, &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        return mark.done(rc);
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_MODL_edit_styled_sweep_feature(ZY_MODL_styled_sweep_data_p_t data, zy_tag_t feature) {
    ZY_CLAIM("ZY_MODL_edit_styled_sweep_feature");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = zy_modl_styled_feature(feature);
        if (!f) return kStyledNotLoaded;
        STYSWEEP_data_t current;
        if (const int rc = STYSWEEP_populate_parm(f, &current)) return rc;
        if (const int rc = zy_modl_styled_check(data)) return rc;
        STYSWEEP_data_t d;
        if (const int rc = zy_modl_styled_data(*data, &d)) return rc;
        return STYSWEEP_set_parms(f, d);
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_MODL_ask_styled_sweep_feature_data(zy_tag_t feature, ZY_MODL_styled_sweep_data_p_t data) {
    ZY_CLAIM("ZY_MODL_ask_styled_sweep_feature_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = zy_modl_styled_feature(feature);
        if (!f) return kStyledNotLoaded;
        STYSWEEP_data_t d;
        if (const int rc = STYSWEEP_populate_parm(f, &d)) return rc;
        data->type = d.type;
        data->option = d.option;
        data->num_strings = static_cast<int>(d.strings.size());
        if (d.strings.empty()) return 875052;
        data->strings = static_cast<string_list**>(SM_alloc(d.strings.size() * sizeof(string_list*)));
        for (size_t i = 0; i < d.strings.size(); ++i) data->strings[i] = zy_modl_styled_list(d.strings[i]);
        data->string_a = zy_modl_styled_list(d.string_a);
        data->string_b = zy_modl_styled_list(d.has_b ? d.string_b : std::vector<tag_t>{});
        data->string_c = zy_modl_styled_list(d.has_c ? d.string_c : std::vector<tag_t>{});
        data->object = d.object;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_FRAME void ZY_MODL_free_styled_sweep_feature_data(ZY_MODL_styled_sweep_data_p_t data) {
    ::zy::TraceScope zy_claim_("ZY_MODL_free_styled_sweep_feature_data", false);
    if (!data) return;
    if (data->strings) {
        for (int i = 0; i < data->num_strings; ++i)
            if (data->strings[i]) {
                ZY_MODL_free_string_list(data->strings[i]);
                SM_free(data->strings[i]);
            }
        SM_free(data->strings);
        data->strings = nullptr;
    }
    for (string_list** s : {&data->string_a, &data->string_b, &data->string_c})
        if (*s) {
            ZY_MODL_free_string_list(*s);
            SM_free(*s);
            *s = nullptr;
        }
}
