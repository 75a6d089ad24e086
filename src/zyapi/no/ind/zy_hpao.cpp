// Reflection-line (HPAO) and surface-continuity (SCAO) analysis objects:
// the host's records handed over as they are, the object tests, create,
// ask and edit.
#include <cstddef>
#include <cstdint>

#include "host/analysis/analysis.h"
#include "host/om/om.h"
#include "zy_frame.h"
#include "zy_hpao.h"

namespace {

constexpr int kHpaoNullRecord = 875400, kHpaoNotMade = 875401, kHpaoNotHpao = 875403;
constexpr int kScaoNullRecord = 875433, kScaoNotMade = 875434, kScaoNotScao = 875436,
              kScaoNoFaces = 875437;

// The public records are the host's own.
static_assert(sizeof(ZY_HPAO_PARM_t) == sizeof(HPAO_PARM_s) && offsetof(ZY_HPAO_PARM_t, show_lines) ==
                                                                  offsetof(HPAO_PARM_s, show_lines));
static_assert(sizeof(ZY_SCAO_PARM_t) == sizeof(SCAO_PARM_s) && offsetof(ZY_SCAO_PARM_t, count_1) == 40 &&
              offsetof(ZY_SCAO_PARM_t, continuity) == offsetof(SCAO_PARM_s, continuity));
HPAO_PARM_s* host_of(ZY_HPAO_PARM_p_t p) { return reinterpret_cast<HPAO_PARM_s*>(p); }
SCAO_PARM_s* host_of(ZY_SCAO_PARM_p_t p) { return reinterpret_cast<SCAO_PARM_s*>(p); }

// The object tests: the class at every checking level (an object of
// another class is refused whatever its type and subtype).
TRX::HPAO* hpao_of(zy_tag_t t) { return t ? OM_cast<TRX::HPAO>(TAG_ask_pointer_of_tag(t)) : nullptr; }
TRX::SCAO* scao_of(zy_tag_t t) { return t ? OM_cast<TRX::SCAO>(TAG_ask_pointer_of_tag(t)) : nullptr; }

bool scao_no_faces(const ZY_SCAO_PARM_t& p) { return static_cast<int64_t>(p.count_1) + p.count_2 == 0; }

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_HPAO_init_parms(ZY_HPAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_HPAO_init_parms");
    ZY_CHECK_INIT();
    if (!parms) return kHpaoNullRecord;
    ZY_TRY {
        HPAO_init_parm_struct(host_of(parms));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_HPAO_free_parms(ZY_HPAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_HPAO_free_parms");
    ZY_CHECK_INIT();
    if (!parms) return kHpaoNullRecord;
    ZY_TRY {
        HPAO_free_inside_parm_struct(host_of(parms));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_HPAO_create(ZY_HPAO_PARM_p_t parms, zy_tag_t* object) {
    ZY_CLAIM("ZY_HPAO_create");
    ZY_CHECK_INIT();
    if (!parms) return kHpaoNullRecord;
    if (!object) return ZY_ERR_ARG_2;
    ZY_TRY {
        TRX::HPAO* h = HPAO_from_struct(*host_of(parms));
        if (!h) return kHpaoNotMade;
        *object = h->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_HPAO_ask_parms(zy_tag_t object, ZY_HPAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_HPAO_ask_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        const TRX::HPAO* h = hpao_of(object);
        if (!h) return kHpaoNotHpao;
        if (!parms) return kHpaoNullRecord;
        HPAO_ask_parms(*h, host_of(parms));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_HPAO_edit(ZY_HPAO_PARM_p_t parms, zy_tag_t* object) {
    ZY_CLAIM("ZY_HPAO_edit");
    ZY_CHECK_INIT();
    if (!parms) return kHpaoNullRecord;
    if (!object) return ZY_ERR_ARG_2;
    ZY_TRY {
        TRX::HPAO* h = hpao_of(*object);
        if (!h) return kHpaoNotHpao;
        return HPAO_edit(h, *host_of(parms)) ? 0 : ZY_ERR_ARG_1;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SCAO_init_parms(ZY_SCAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_SCAO_init_parms");
    ZY_CHECK_INIT();
    if (!parms) return kScaoNullRecord;
    ZY_TRY {
        SCAO_init_parm_struct(host_of(parms));
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SCAO_free_parms(ZY_SCAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_SCAO_free_parms");
    ZY_CHECK_INIT();
    if (!parms) return kScaoNullRecord;
    ZY_TRY {
        SCAO_free_inside_parm_struct(host_of(parms));
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SCAO_create(ZY_SCAO_PARM_p_t parms, zy_tag_t* object) {
    ZY_CLAIM("ZY_SCAO_create");
    if (object) *object = NULL_TAG;
    ZY_CHECK_INIT();
    if (!parms) return kScaoNullRecord;
    if (scao_no_faces(*parms)) return kScaoNoFaces;
    if (!object) return ZY_ERR_ARG_2;
    ZY_TRY {
        TRX::SCAO* s = SCAO_from_struct(*host_of(parms));
        if (!s) return kScaoNotMade;
        *object = s->Tag();
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SCAO_ask_parms(zy_tag_t object, ZY_SCAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_SCAO_ask_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        const TRX::SCAO* s = scao_of(object);
        if (!s) return kScaoNotScao;
        if (!parms) return kScaoNullRecord;
        SCAO_ask_parms(*s, host_of(parms));
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SCAO_edit(ZY_SCAO_PARM_p_t parms, zy_tag_t* object) {
    ZY_CLAIM("ZY_SCAO_edit");
    ZY_CHECK_INIT();
    if (!parms) return kScaoNullRecord;
    if (scao_no_faces(*parms)) return kScaoNoFaces;
    if (!object) return ZY_ERR_ARG_2;
    ZY_TRY {
        TRX::SCAO* s = scao_of(*object);
        if (!s) return kScaoNotScao;
        return SCAO_edit(s, *host_of(parms)) ? 0 : ZY_ERR_ARG_1;
    }
    ZY_CATCH_LEVEL(0);
}
