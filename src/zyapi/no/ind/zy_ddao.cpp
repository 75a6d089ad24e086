// Deviation analysis objects: the public record converted to the object's
// values and back, the object test, create, edit and the result.
#include <cstddef>
#include <cstring>
#include <vector>

#include "host/analysis/ddao.h"
#include "host/math/math.h"
#include "host/sm/sm.h"
#include "zy_ddao.h"
#include "zy_frame.h"

namespace {

constexpr int kDdaoNotMade = 875391, kDdaoNotEdited = 875392, kDdaoNotRead = 875393, kDdaoNotDdao = 875394,
              kDdaoObjectRefused = 875395, kDdaoNoResult = 875396;

// The factory takes the caller's record as it is.
static_assert(sizeof(ZY_DDAO_parm_t) == sizeof(DDAO_PARM_s) &&
              offsetof(ZY_DDAO_parm_t, second_objects) == offsetof(DDAO_PARM_s, second_objects) &&
              offsetof(ZY_DDAO_parm_t, mode) == offsetof(DDAO_PARM_s, mode));
const DDAO_PARM_s& ddao_host_of(const ZY_DDAO_parm_t& p) { return *reinterpret_cast<const DDAO_PARM_s*>(&p); }

// The object test: the class, at every checking level (an object of
// another class is refused whatever its type and subtype).
TRX::DDAO* ddao_of(zy_tag_t t) { return DDAO_of_tag(t); }

// The conversion of create and edit: the caller's direction and
// orientation rows made unit in place, then the values and the objects.
struct DdaoConverted {
    DDAO_values values;
    zy_tag_t object = NULL_TAG;
    std::vector<zy_tag_t> objects;
    bool ok = true;
};
DdaoConverted ddao_convert(ZY_DDAO_parm_t* p) {
    DdaoConverted c;
    double size = 0;
    VEC3_unitize(p->direction, 1e-10, &size, p->direction);
    for (auto& row : p->orientation) VEC3_unitize(row, 1e-10, &size, row);
    DDAO_values& v = c.values;
    v.value = p->value;
    v.reserved = 0;
    v.option = p->option;
    std::memcpy(v.pair_1, p->pair_1, sizeof v.pair_1);
    std::memcpy(v.pair_2, p->pair_2, sizeof v.pair_2);
    v.scale = 1.0;
    v.flag = p->flag;
    std::memcpy(v.direction, p->direction, sizeof v.direction);
    std::memcpy(v.orientation, p->orientation, sizeof v.orientation);
    v.style = DDAO_second_kind_to_host(p->style);
    v.kind = DDAO_first_kind_to_host(p->kind);
    c.object = DDAO_analysed_object(ddao_host_of(*p));
    if (p->num_objects < 0 || (p->num_objects > 0 && !p->objects))
        c.ok = false;
    else
        c.objects.assign(p->objects, p->objects + p->num_objects);
    return c;
}

// The starting values of the ask exports (the second list and the mode
// are left as they are).
void ddao_start_parms(ZY_DDAO_parm_t* p) {
    const DDAO_PARM_s d;
    p->object = d.object;
    p->kind = d.kind;
    p->objects = nullptr;
    p->num_objects = 0;
    p->value = d.value;
    p->option = d.option;
    std::memcpy(p->pair_1, d.pair_1, sizeof p->pair_1);
    std::memcpy(p->pair_2, d.pair_2, sizeof p->pair_2);
    p->flag = d.flag;
    p->style = d.style;
    std::memcpy(p->direction, d.direction, sizeof p->direction);
    std::memcpy(p->orientation, d.orientation, sizeof p->orientation);
}

template <typename T>
T* ddao_copy_out(const T* from, size_t n) {
    if (n == 0) return nullptr;
    auto* out = static_cast<T*>(SM_alloc(n * sizeof(T)));
    std::memcpy(out, from, n * sizeof(T));
    return out;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DDAO_create(ZY_DDAO_parm_p_t parms, zy_tag_t* object) {
    ZY_CLAIM("ZY_DDAO_create");
    ZY_CHECK_INIT();
    if (!parms) return kDdaoNotMade;
    if (!object) return ZY_ERR_ARG_2;
    ZY_TRY {
        ddao_convert(parms);
        *object = NULL_TAG;
        TRX::DDAO* d = DDAOFactory_from_struct(ddao_host_of(*parms));
        if (!d) return kDdaoNotMade;
        *object = d->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DDAO_edit(ZY_DDAO_parm_p_t parms, zy_tag_t object) {
    ZY_CLAIM("ZY_DDAO_edit");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::DDAO* d = ddao_of(object);
        if (!d) return kDdaoNotDdao;
        if (!parms) return kDdaoNotEdited;
        const DdaoConverted c = ddao_convert(parms);
        // Everything is checked before anything is set: nothing half-made.
        if (!c.ok || !DDAO_values_valid(c.values)) return kDdaoNotEdited;
        for (zy_tag_t t : c.objects)
            if (!DDAO_object_valid(d->OwningPart(), t)) return kDdaoNotEdited;
        tag_t current = NULL_TAG;
        DDAO_ask_object(*d, &current);
        if (c.object && c.object != current && !DDAO_set_object(d, c.object)) return kDdaoObjectRefused;
        DDAO_set_values(d, c.values);
        if (!DDAO_set_objects(d, c.objects, c.values.kind)) return kDdaoNotEdited;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DDAO_ask_parms(zy_tag_t object, ZY_DDAO_parm_p_t parms) {
    ZY_CLAIM("ZY_DDAO_ask_parms");
    if (parms) ddao_start_parms(parms);
    ZY_CHECK_INIT();
    ZY_TRY {
        const TRX::DDAO* d = ddao_of(object);
        if (!d) return kDdaoNotDdao;
        if (!parms) return kDdaoNotRead;
        tag_t analysed = NULL_TAG;
        std::vector<tag_t> objects;
        if (!DDAO_ask_object(*d, &analysed) || !DDAO_ask_objects(*d, &objects)) return kDdaoNotRead;
        const DDAO_values& v = d->values;
        parms->value = v.value;
        parms->option = v.option;
        std::memcpy(parms->pair_1, v.pair_1, sizeof parms->pair_1);
        std::memcpy(parms->pair_2, v.pair_2, sizeof parms->pair_2);
        parms->flag = v.flag;
        parms->object = analysed;
        std::memcpy(parms->direction, v.direction, sizeof parms->direction);
        std::memcpy(parms->orientation, v.orientation, sizeof parms->orientation);
        parms->style = DDAO_second_kind_of_host(v.style);
        parms->kind = DDAO_first_kind_of_host(v.kind);
        parms->objects = ddao_copy_out(objects.data(), objects.size());
        parms->num_objects = static_cast<int>(objects.size());
        if (parms->mode == 2) {
            parms->second_objects = ddao_copy_out(&analysed, 1);
            parms->num_second_objects = 1;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DDAO_free_parms(ZY_DDAO_parm_p_t parms) {
    ::zy::TraceScope zy_claim_("ZY_DDAO_free_parms", false);
    ZY_CHECK_INIT();
    if (!parms) return 0;
    ZY_TRY {
        SM_free(parms->objects);
        parms->objects = nullptr;
        if (parms->num_second_objects >= 1) {
            SM_free(parms->second_objects);
            parms->second_objects = nullptr;
            parms->num_second_objects = 0;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DDAO_ask_result(zy_tag_t object, ZY_DDAO_result_p_t result) {
    ZY_CLAIM("ZY_DDAO_ask_result");
    if (result) *result = ZY_DDAO_result_t{};
    ZY_CHECK_INIT();
    ZY_TRY {
        const TRX::DDAO* d = ddao_of(object);
        if (!d) return kDdaoNotDdao;
        if (!result) return kDdaoNoResult;
        DDAO_result r;
        if (!DDAO_ask_result(*d, &r)) return kDdaoNoResult;
        if (r.entries.empty()) return 0;
        std::vector<ZY_DDAO_result_entry_t> entries;
        for (const DDAO_entry& e : r.entries) {
            ZY_DDAO_result_entry_t out{};
            out.object = e.object;
            out.kind = DDAO_first_kind_of_host(e.kind);
            std::memcpy(out.values, e.values, sizeof out.values);
            out.within = e.within;
            entries.push_back(out);
        }
        result->object = r.object;
        result->value = r.value;
        result->has_point = r.has_point ? 1 : 0;
        if (r.has_point) result->point = ddao_copy_out(r.point, 3);
        result->entries = ddao_copy_out(entries.data(), entries.size());
        result->num_entries = static_cast<int>(entries.size());
        result->int_result = r.int_result;
        result->result_value = r.result_value;
        std::memcpy(result->values, r.values, sizeof result->values);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DDAO_free_result(ZY_DDAO_result_p_t result) {
    ::zy::TraceScope zy_claim_("ZY_DDAO_free_result", false);
    ZY_CHECK_INIT();
    if (!result) return 0;
    ZY_TRY {
        SM_free(result->point);
        SM_free(result->entries);
        result->point = nullptr;
        result->entries = nullptr;
        return 0;
    }
    ZY_CATCH;
}
