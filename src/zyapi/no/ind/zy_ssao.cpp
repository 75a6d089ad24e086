// Section analysis objects of the earliest level (ZY_SSAO_*, include/zy_ssao.h;
// the host's class in host/ssao, docs/host/ssao.md).
//
// Every export counts its use as retiring, under its own name, first of
// all.  Then, except ZY_SSAO_ask_is_ssao, the initialisation check (1105000)
// and one protected section: an export that takes an object asks
// ZY_SSAO_ask_is_ssao first (which counts its own use) and returns 875381,
// nothing touched, unless the tag is an object of this class (never by
// its subtype alone: another class's object of subtype 1 is refused too);
// then its pointer arguments (their position codes), then the object's
// operation through the class's method table, the object handed over in
// its checked form under checking level 1 or more.
#include "zy_ssao.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "host/error/error.h"
#include "host/sm/sm.h"
#include "host/ssao/ssao.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"

namespace {

// The object of a tag known to be one, in its checked form (noted against
// this file and the line of the call) under checking level 1 or more.
TRX::SSAO* ssao_object(int line, zy_tag_t tag) {
    const tag_t t = MACH__checking_level >= 1
                        ? OM_check_tag_class(::zy::source_name(__FILE__), line, tag, TRX::SSAO::ThisClassId())
                        : tag;
    return OM_cast<TRX::SSAO>(TAG_ask_pointer_of_tag(t));
}

bool ssao_test(zy_tag_t tag) {
    uint8_t is = 0;
    return ZY_SSAO_ask_is_ssao(tag, &is) == 0 && is == 1;
}

// The start of every export but the test: its retiring use and the
// initialisation check.
#define ZY_SSAO_START(name)             \
    ZY_TRACE(name);                     \
    ::zy::note_retiring_call(name);     \
    ZY_CHECK_INIT()

// Inside the section: the object of `tag` as `s`, or 875381.
#define ZY_SSAO_OBJECT(s, tag)                                   \
    if (!ssao_test(tag)) return SSAO_ERR_not_ssao;               \
    TRX::SSAO* s = ssao_object(__LINE__, tag)

struct HostBlock {
    void operator()(SSAO_PARM_s* b) const { SM_free(b); }
};
using BlockPtr = std::unique_ptr<SSAO_PARM_s, HostBlock>;
BlockPtr new_block() {
    auto* b = static_cast<SSAO_PARM_s*>(SM_alloc(sizeof(SSAO_PARM_s)));
    std::memset(b, 0, sizeof *b);
    return BlockPtr(b);
}

// The record's fields into the host's block and back, field by field.
void to_block(const ZY_SSAO_parms_t& r, SSAO_PARM_s* b) {
    std::memcpy(b->coords_a, r.coords_a, sizeof b->coords_a);
    b->flag_a = r.flag_a;
    std::memcpy(b->coords_b, r.coords_b, sizeof b->coords_b);
    b->flag_b = r.flag_b;
    b->flag_c = r.flag_c;
    b->n_tags_a = r.n_tags_a;
    b->tags_a = r.tags_a;
    b->flag_d = r.flag_d;
    b->int_a = r.int_a;
    b->flag_e = r.flag_e;
    b->real_a = r.real_a;
    b->flag_f = r.flag_f;
    b->flag_g = r.flag_g;
    b->flag_h = r.flag_h;
    b->flag_i = r.flag_i;
    b->int_b = r.int_b;
    b->flag_j = r.flag_j;
    b->int_c = r.int_c;
    b->real_b = r.real_b;
    b->flag_k = r.flag_k;
    b->real_c = r.real_c;
    b->flag_l = r.flag_l;
    b->flag_m = r.flag_m;
    b->flag_n = r.flag_n;
    b->flag_o = r.flag_o;
    b->tags_b = r.tags_b;
    b->n_tags_b = r.n_tags_b;
}
void from_block(const SSAO_PARM_s& b, ZY_SSAO_parms_t* r) {
    std::memcpy(r->coords_a, b.coords_a, sizeof r->coords_a);
    r->flag_a = b.flag_a;
    std::memcpy(r->coords_b, b.coords_b, sizeof r->coords_b);
    r->flag_b = b.flag_b;
    r->flag_c = b.flag_c;
    r->n_tags_a = b.n_tags_a;
    r->tags_a = b.tags_a;
    r->flag_d = b.flag_d;
    r->int_a = b.int_a;
    r->flag_e = b.flag_e;
    r->real_a = b.real_a;
    r->flag_f = b.flag_f;
    r->flag_g = b.flag_g;
    r->flag_h = b.flag_h;
    r->flag_i = b.flag_i;
    r->int_b = b.int_b;
    r->flag_j = b.flag_j;
    r->int_c = b.int_c;
    r->real_b = b.real_b;
    r->flag_k = b.flag_k;
    r->real_c = b.real_c;
    r->flag_l = b.flag_l;
    r->flag_m = b.flag_m;
    r->flag_n = b.flag_n;
    r->flag_o = b.flag_o;
    r->tags_b = b.tags_b;
    r->n_tags_b = b.n_tags_b;
}

}  // namespace

ZY_API(e) ZY_NO_INIT_CHECK int ZY_SSAO_ask_is_ssao(zy_tag_t tag, uint8_t* is_ssao) {
    ZY_TRACE("ZY_SSAO_ask_is_ssao");
    ::zy::note_retiring_call("ZY_SSAO_ask_is_ssao");
    ZY_CHECK_ARG(is_ssao != nullptr, 2);
    *is_ssao = SSAO_is_ssao(tag) ? 1 : 0;
    return 0;
}

ZY_API(e) int ZY_SSAO_init_parms(ZY_SSAO_parms_t* parms) {
    ZY_SSAO_START("ZY_SSAO_init_parms");
    ZY_TRY {
        if (!parms) return ZY_ERR_ARG_1;
        BlockPtr block = new_block();
        SSAO_init_parm_struct(block.get());
        from_block(*block, parms);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_free_parms(ZY_SSAO_parms_t* parms) {
    ZY_SSAO_START("ZY_SSAO_free_parms");
    ZY_TRY {
        if (!parms) return ZY_ERR_ARG_1;
        // Both arrays are checked before either is released.
        for (const void* a : {static_cast<const void*>(parms->tags_b), static_cast<const void*>(parms->tags_a)})
            if (a && !SM_is_host_block(a))
                ERROR_raise(::zy::source_name(__FILE__), __LINE__, ERROR_bad_argument_code,
                            "a tag array of the record did not come from the host allocator");
        if (parms->tags_b) {
            SM_free(parms->tags_b);
            parms->tags_b = nullptr;
            parms->n_tags_b = 0;
        }
        if (parms->tags_a) {
            SM_free(parms->tags_a);
            parms->tags_a = nullptr;
            parms->n_tags_a = 0;
            parms->flag_c = 0;
            if (parms->int_c == SSAO_faces_list) parms->int_c = 0;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_create(const ZY_SSAO_parms_t* parms, zy_tag_t* ssao) {
    ZY_SSAO_START("ZY_SSAO_create");
    ZY_TRY {
        if (!parms) return ZY_ERR_ARG_1;
        if (!ssao) return ZY_ERR_ARG_2;
        BlockPtr block = new_block();
        to_block(*parms, block.get());
        block->made_by_interface = 1;
        TRX::SSAO* made = SSAO_create(*block);
        block.reset();
        if (!made) return SSAO_ERR_not_created;
        *ssao = made->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_ask_parms(zy_tag_t ssao, ZY_SSAO_parms_t* parms) {
    ZY_SSAO_START("ZY_SSAO_ask_parms");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        if (!parms) return ZY_ERR_ARG_2;
        BlockPtr block = new_block();
        s->AskParameters(block.get());
        from_block(*block, parms);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_create_sections(zy_tag_t ssao, int* n_sections, ZY_SSAO_section_t** sections) {
    ZY_SSAO_START("ZY_SSAO_create_sections");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        if (!n_sections) return ZY_ERR_ARG_2;
        if (!sections) return ZY_ERR_ARG_3;
        s->CreateSections(n_sections, sections);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_line(zy_tag_t ssao, zy_tag_t line) {
    ZY_SSAO_START("ZY_SSAO_set_line");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        s->SetLine(line);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_plane(zy_tag_t ssao, zy_tag_t plane) {
    ZY_SSAO_START("ZY_SSAO_set_plane");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        s->SetPlane(plane);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_profile_curves(zy_tag_t ssao, int n_curves, const zy_tag_t* curves) {
    ZY_SSAO_START("ZY_SSAO_set_profile_curves");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        if (n_curves < 0) return ZY_ERR_ARG_2;
        if (n_curves > 0 && !curves) return ZY_ERR_ARG_3;
        return s->SetProfileCurves(n_curves, curves) ? 0 : SSAO_ERR_bad_profile;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_faces(zy_tag_t ssao, int n_faces, const zy_tag_t* faces) {
    ZY_SSAO_START("ZY_SSAO_set_faces");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        if (n_faces < 0) return ZY_ERR_ARG_2;
        if (n_faces > 0 && !faces) return ZY_ERR_ARG_3;
        s->SetFaces(n_faces, faces);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_mode(zy_tag_t ssao, int mode) {
    ZY_SSAO_START("ZY_SSAO_set_mode");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        int error = 0;
        s->SetMode(mode, &error);
        return error != 0 ? SSAO_ERR_bad_mode : 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_position(zy_tag_t ssao, double position) {
    ZY_SSAO_START("ZY_SSAO_set_position");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        s->SetPosition(position);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_interval(zy_tag_t ssao, double interval) {
    ZY_SSAO_START("ZY_SSAO_set_interval");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        s->SetInterval(interval);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_ask_position_limits(zy_tag_t ssao, double limits[2]) {
    ZY_SSAO_START("ZY_SSAO_ask_position_limits");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        if (!limits) return ZY_ERR_ARG_2;
        s->AskPositionLimits(limits);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_ask_interval_limits(zy_tag_t ssao, double limits[2]) {
    ZY_SSAO_START("ZY_SSAO_ask_interval_limits");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        if (!limits) return ZY_ERR_ARG_2;
        s->AskIntervalLimits(limits);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) int ZY_SSAO_set_disp_parms(zy_tag_t ssao, const ZY_SSAO_disp_parms_t* disp) {
    ZY_SSAO_START("ZY_SSAO_set_disp_parms");
    ZY_TRY {
        ZY_SSAO_OBJECT(s, ssao);
        if (!disp || !std::isfinite(disp->disp_real)) return ZY_ERR_ARG_2;
        // Asked first, set only when they differ.
        if (s->AskDispFlagA() != (disp->disp_flag_a != 0)) s->SetDispFlagA(disp->disp_flag_a);
        if (s->AskDispIntA() != disp->disp_int_a) s->SetDispIntA(disp->disp_int_a);
        if (s->AskDispFlagB() != (disp->disp_flag_b != 0)) s->SetDispFlagB(disp->disp_flag_b);
        if (s->AskDispFlagD() != (disp->disp_flag_d != 0)) s->SetDispFlagD(disp->disp_flag_d);
        if (s->AskDispFlagE() != (disp->disp_flag_e != 0)) s->SetDispFlagE(disp->disp_flag_e);
        // Set without asking.
        s->SetDispReal(disp->disp_real);
        s->SetDispFlagC(disp->disp_flag_c);
        s->SetDispFlagF(disp->disp_flag_f);
        s->SetDispIntB(disp->disp_int_b);
        s->SetDispFlagG(disp->disp_flag_g);
        return 0;
    }
    ZY_CATCH;
}
