// Quilts: the type of a feature, its record, create, edit and free.  The
// record of a type is read into the host's quilt data and checked in a
// fixed order (the first failure decides the code) inside an unnamed mark
// that a failure rolls back; the builder's refusals are mapped to the
// interface's codes.  The inquiries and the release have no
// initialisation check.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/exp/exp.h"
#include "host/feat/spf3.h"
#include "host/kernel/quilt.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_list.h"
#include "zy_modl_quilt.h"

namespace {

constexpr int kQuiltNotAQuilt = 1105004;
constexpr int kQuiltBadRecord = 1105005;
constexpr int kQuiltEditNotAQuilt = 1105006;

int zy_quilt_type_of(int driver_method, int projection_method) {
    if (driver_method == 0) return projection_method == 0 ? 1 : projection_method == 1 ? 2 : 5;
    if (driver_method == 1) return projection_method == 0 ? 3 : projection_method == 1 ? 4 : 5;
    return 5;
}

FEAT_record* zy_quilt_feature(zy_tag_t feature) {
    FEAT_record* f = RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    return QUILT_is_a_quilt_frec(f) ? f : nullptr;
}

// What the record holds, by type; the targets' array is the caller's, to
// which the resolved tags go back.
struct ZyQuiltIn {
    QUILT_data d;
    zy_tag_t* targets = nullptr;
    int num_targets = 0;
    string_list* lists[2] = {nullptr, nullptr};
    const char* tolerances[4] = {nullptr, nullptr, nullptr, nullptr};
    const char* projection_value = nullptr;
};

template <class R>
void zy_quilt_common(const R& r, ZyQuiltIn* in) {
    in->d.option = r.option;
    in->num_targets = r.num_targets;
    in->targets = r.targets;
    for (int i = 0; i < 4; ++i) in->tolerances[i] = r.tolerances[i];
}

// Reads the record of `type` (outside 1 to 4: type 5); false for a null record.
bool zy_quilt_read(int type, const ZY_MODL_quilt_data_u* data, ZyQuiltIn* in) {
    if (!data) return false;
    switch (type) {
        case 1: {
            const ZY_MODL_quilt_type1_t* r = data->type1;
            if (!r) return false;
            zy_quilt_common(*r, in);
            std::memcpy(in->d.vector, r->vector, sizeof r->vector);
            in->lists[0] = r->curves_1, in->lists[1] = r->curves_2;
            in->d.driver_method = 0, in->d.projection_method = 0;
            return true;
        }
        case 2: {
            const ZY_MODL_quilt_type2_t* r = data->type2;
            if (!r) return false;
            zy_quilt_common(*r, in);
            in->projection_value = r->projection_value;
            in->lists[0] = r->curves_1, in->lists[1] = r->curves_2;
            in->d.driver_method = 0, in->d.projection_method = 1;
            return true;
        }
        case 3: {
            const ZY_MODL_quilt_type3_t* r = data->type3;
            if (!r) return false;
            zy_quilt_common(*r, in);
            std::memcpy(in->d.vector, r->vector, sizeof r->vector);
            in->d.driver = r->driver;
            in->d.driver_method = 1, in->d.projection_method = 0;
            return true;
        }
        case 4: {
            const ZY_MODL_quilt_type4_t* r = data->type4;
            if (!r) return false;
            zy_quilt_common(*r, in);
            in->projection_value = r->projection_value;
            in->d.driver = r->driver;
            in->d.driver_method = 1, in->d.projection_method = 1;
            return true;
        }
        default: {
            const ZY_MODL_quilt_type5_t* r = data->type5;
            if (!r) return false;
            in->d.driver = r->driver;
            for (int i = 0; i < 4; ++i) in->tolerances[i] = r->tolerances[i];
            in->d.driver_method = 2, in->d.projection_method = 1;
            return true;
        }
    }
}

// A family of driver curves: at least two strings of one curve each.
bool zy_quilt_family(const string_list* l, std::vector<tag_t>* curves) {
    if (!l || l->count < 2 || l->count > 4096 || !l->sizes || !l->objects) return false;
    int at = 0;
    for (int i = 0; i < l->count; ++i) {
        if (l->sizes[i] != 1) return false;
        const tag_t c = l->objects[at++];
        if (!CURVE_has_kernel_curve(c)) return false;
        curves->push_back(c);
    }
    return true;
}

bool zy_quilt_value(tag_t part, const char* text, double* value) {
    if (!text) return false;
    try {
        *value = EXP::evaluate(part, text);
        return std::isfinite(*value);
    } catch (const TRX::Error::Exception&) {
        return false;
    }
}

// The checks of create and edit, in their order; the resolved targets go
// back into the record.
int zy_quilt_check(ZyQuiltIn* in) {
    QUILT_data& d = in->d;
    const tag_t part = CONTEXT_ask_work_part();
    if (d.driver_method == 2) d.option = 0;
    if (d.option < 0 || d.option > 3) return kQuiltBadRecord;
    if (d.driver_method == 0) {
        if (!zy_quilt_family(in->lists[0], &d.curves_1) || !zy_quilt_family(in->lists[1], &d.curves_2))
            return kQuiltBadRecord;
    } else {
        if (d.driver && RM_is_object(d.driver) && !OCC_is_occurrence(d.driver)) d.driver = QUILT_resolve(d.driver);
        else d.driver = 0;
        if (!d.driver || !QUILT_is_bsurface(d.driver)) return kQuiltBadRecord;
    }
    if (d.projection_method == 0 && d.driver_method != 2) {
        const double* v = d.vector;
        if (!(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] > 1e-20)) return kQuiltBadRecord;
    }
    if (d.driver_method != 2) {
        if (in->num_targets <= 0 || in->num_targets > 100000 || !in->targets) return kQuiltBadRecord;
        for (int i = 0; i < in->num_targets; ++i) {
            const tag_t t = QUILT_resolve(in->targets[i]);
            if (!t) return kQuiltBadRecord;
            in->targets[i] = t;
            d.targets.push_back(t);
        }
    }
    double values[4];
    for (int i = 0; i < 4; ++i) {
        if (!zy_quilt_value(part, in->tolerances[i], &values[i])) return kQuiltBadRecord;
        d.tolerances[i] = in->tolerances[i];
    }
    d.projection_value = "0";
    if (d.projection_method == 1 && d.driver_method != 2) {
        double v = 0;
        const char* text = in->projection_value ? in->projection_value : "0";
        if (!zy_quilt_value(part, text, &v)) return kQuiltBadRecord;
        d.projection_value = text;
    }
    return QUILT_verify_tolerances(values);
}

int zy_quilt_remap(int rc) {
    switch (rc) {
        case 0: return 0;
        case KN_QUILT_no_projection: return 875124;
        case KN_QUILT_fit: return 875047;
        case KN_QUILT_distance: return 875128;
        case KN_QUILT_angle: return 875126;
        case KN_QUILT_smoothness: return 875127;
        default: return 875052;
    }
}

// Create (f null) or edit under one mark: checks, the builder, the remap.
int zy_quilt_apply(int type, ZY_MODL_quilt_data_u* data, FEAT_record* f, zy_tag_t* feature, int* builder_info) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int rc = 0;
    try {
        ZyQuiltIn in;
        if (!zy_quilt_read(type, data, &in)) rc = kQuiltBadRecord;
        if (rc == 0) rc = zy_quilt_check(&in);
        if (rc == 0) {
            if (f) {
                rc = zy_quilt_remap(QUILT_update_frec(f, in.d));
            } else {
                FEAT_record* made = nullptr;
                int info = 0;
                rc = zy_quilt_remap(QUILT_create_frec(in.d, &made, &info));
                if (rc == 0) {
                    *feature = CM_ask_eid_of_object(made);
                    if (builder_info) *builder_info = info;
                }
            }
        }
    } catch (const std::exception& e) {
        rc = zy::handle_exception(e, "zy_modl_quilt", __LINE__, 3);
    }
    if (rc) UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
    return rc;
}

char* zy_quilt_text(const std::string& s) {
    char* out = static_cast<char*>(SM_alloc(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

string_list* zy_quilt_list(const std::vector<tag_t>& curves) {
    auto* l = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
    ZY_MODL_create_string_list(int(curves.size()), int(curves.size()), l);
    for (size_t i = 0; i < curves.size(); ++i) {
        l->sizes[i] = 1;
        l->directions[i] = 1;
        l->objects[i] = curves[i];
    }
    return l;
}

template <class R>
void zy_quilt_fill_common(const QUILT_data& d, R* r) {
    r->option = d.option;
    r->num_targets = int(d.targets.size());
    r->targets = d.targets.empty() ? nullptr : static_cast<zy_tag_t*>(SM_alloc(d.targets.size() * sizeof(zy_tag_t)));
    for (size_t i = 0; i < d.targets.size(); ++i) r->targets[i] = d.targets[i];
    for (int i = 0; i < 4; ++i) r->tolerances[i] = zy_quilt_text(d.tolerances[i]);
}

template <class R>
R* zy_quilt_new() {
    auto* r = static_cast<R*>(SM_alloc_persistent(sizeof(R)));
    std::memset(r, 0, sizeof(R));
    return r;
}

void zy_quilt_free_texts(char* texts[4]) {
    for (int i = 0; i < 4; ++i) SM_free(texts[i]);
}

void zy_quilt_free_list(string_list* l) {
    if (!l) return;
    ZY_MODL_free_string_list(l);
    SM_free(l);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_ask_quilt_type(zy_tag_t feature, int* type) {
    ZY_TRACE("ZY_MODL_ask_quilt_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = zy_quilt_feature(feature);
        QUILT_data d;
        if (!f || QUILT_read_frec(f, &d)) return kQuiltNotAQuilt;
        *type = zy_quilt_type_of(d.driver_method, d.projection_method);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_ask_quilt(zy_tag_t feature, int* type,
                                                                 ZY_MODL_quilt_data_p_u data) {
    ZY_TRACE("ZY_MODL_ask_quilt");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(data != nullptr, 3);
    ZY_TRY {
        if (ZY_MODL_ask_quilt_type(feature, type)) return kQuiltNotAQuilt;
        QUILT_data d;
        if (QUILT_read_frec(zy_quilt_feature(feature), &d)) return kQuiltNotAQuilt;
        switch (*type) {
            case 1: {
                auto* r = zy_quilt_new<ZY_MODL_quilt_type1_t>();
                zy_quilt_fill_common(d, r);
                std::memcpy(r->vector, d.vector, sizeof r->vector);
                r->curves_1 = zy_quilt_list(d.curves_1);
                r->curves_2 = zy_quilt_list(d.curves_2);
                data->type1 = r;
                break;
            }
            case 2: {
                auto* r = zy_quilt_new<ZY_MODL_quilt_type2_t>();
                zy_quilt_fill_common(d, r);
                r->projection_value = zy_quilt_text(d.projection_value);
                r->curves_1 = zy_quilt_list(d.curves_1);
                r->curves_2 = zy_quilt_list(d.curves_2);
                data->type2 = r;
                break;
            }
            case 3: {
                auto* r = zy_quilt_new<ZY_MODL_quilt_type3_t>();
                zy_quilt_fill_common(d, r);
                std::memcpy(r->vector, d.vector, sizeof r->vector);
                r->driver = d.driver;
                data->type3 = r;
                break;
            }
            case 4: {
                auto* r = zy_quilt_new<ZY_MODL_quilt_type4_t>();
                zy_quilt_fill_common(d, r);
                r->projection_value = zy_quilt_text(d.projection_value);
                r->driver = d.driver;
                data->type4 = r;
                break;
            }
            default: {
                auto* r = zy_quilt_new<ZY_MODL_quilt_type5_t>();
                r->driver = d.driver;
                for (int i = 0; i < 4; ++i) r->tolerances[i] = zy_quilt_text(d.tolerances[i]);
                data->type5 = r;
                break;
            }
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_quilt(int type, ZY_MODL_quilt_data_p_u data, zy_tag_t* feature, int* builder_info) {
    ZY_TRACE("ZY_MODL_create_quilt");
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = 0;
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_INIT();
    ZY_TRY { return zy_quilt_apply(type, data, nullptr, feature, builder_info); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_quilt(int type, ZY_MODL_quilt_data_p_u data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_quilt");
    ZY_TRY {
        FEAT_record* f = zy_quilt_feature(feature);
        if (!f) return kQuiltEditNotAQuilt;
        if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
        return zy_quilt_apply(type, data, f, nullptr, nullptr);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_free_quilt(int type, ZY_MODL_quilt_data_p_u data) {
    ZY_TRACE("ZY_MODL_free_quilt");
    if (!data || !data->type1) return 0;
    switch (type) {
        case 1:
            zy_quilt_free_list(data->type1->curves_1);
            zy_quilt_free_list(data->type1->curves_2);
            SM_free(data->type1->targets);
            zy_quilt_free_texts(data->type1->tolerances);
            break;
        case 2:
            zy_quilt_free_list(data->type2->curves_1);
            zy_quilt_free_list(data->type2->curves_2);
            SM_free(data->type2->targets);
            zy_quilt_free_texts(data->type2->tolerances);
            SM_free(data->type2->projection_value);
            break;
        case 3:
            SM_free(data->type3->targets);
            zy_quilt_free_texts(data->type3->tolerances);
            break;
        case 4:
            SM_free(data->type4->targets);
            zy_quilt_free_texts(data->type4->tolerances);
            SM_free(data->type4->projection_value);
            break;
        default: zy_quilt_free_texts(data->type5->tolerances); break;
    }
    SM_free(data->type1);  // every member of the union points at the record
    return 0;
}
