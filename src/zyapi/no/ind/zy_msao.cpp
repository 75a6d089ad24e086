// Section analysis objects: the object test, the parameter record and its
// conversion to and from the host's, creation, sections, and the attribute
// accessors with their three retiring names.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/analysis/analysis.h"
#include "host/om/om.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_msao.h"
#include "zy_retiring_internal.h"

namespace {

constexpr const char* kFile = "zy_msao";
constexpr int kSets = 3;

// The object test: the section analysis object of a tag (its class is
// checked at every checking level: another class's object of subtype 2 is
// refused too), else null.
TRX::MSAO* msao_object(zy_tag_t object) { return MSAO_of_tag(object); }

int* msao_ints(const int* from, int n) {
    if (n < 1 || !from) return nullptr;
    auto* out = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(n)));
    std::memcpy(out, from, sizeof(int) * static_cast<size_t>(n));
    return out;
}

// Public record to host record: the shared fields unchanged, the arrays
// copied, the unconverted fields, the two extra bytes and list 2 not read
// (the earliest level's host record is the public record: its unconverted
// fields go through as they are).
void msao_to_host(const ZY_MSAO_PARM_t& in, MSAO_PARM_s* out) {
    out->int_1 = in.int_1;
    std::memcpy(out->doubles_1, in.doubles_1, sizeof in.doubles_1);
    std::memcpy(out->bytes_1, in.bytes_1, sizeof in.bytes_1);
    out->double_1 = in.double_1;
    out->int_2 = in.int_2;
    std::memcpy(out->doubles_2, in.doubles_2, sizeof in.doubles_2);
    std::memcpy(out->doubles_3, in.doubles_3, sizeof in.doubles_3);
    std::memcpy(out->bytes_2, in.bytes_2, sizeof in.bytes_2);
    std::memcpy(out->bytes_3, in.bytes_3, sizeof in.bytes_3);
    std::memcpy(out->bytes_4, in.bytes_4, sizeof in.bytes_4);
    std::memcpy(out->bytes_5, in.bytes_5, sizeof in.bytes_5);
    std::memcpy(out->doubles_4, in.doubles_4, sizeof in.doubles_4);
    out->array_1_count = in.array_1_count;
    out->array_1 = in.array_1_count >= 1 ? msao_ints(in.array_1, in.array_1_count) : nullptr;
    if (in.array_1_count >= 1 && !in.array_1) out->array_1_count = 0;
    out->list_1_count = in.list_counts[0];
    out->list_1 = in.list_counts[0] >= 1 ? msao_ints(in.lists[0], in.list_counts[0]) : nullptr;
    if (in.list_counts[0] >= 1 && !in.lists[0]) out->list_1_count = 0;
    if (zy::at_level(zy::Level::Earliest)) {
        std::memcpy(out->unconverted_1, in.unconverted_1, sizeof in.unconverted_1);
        std::memcpy(out->unconverted_2, in.unconverted_2, sizeof in.unconverted_2);
    }
}

// Host record to public record: the shared fields, the extra bytes 0, the
// arrays new blocks, list 2 empty; the unconverted fields keep what the
// caller's record held (the earliest level's host writes them).
void msao_from_host(const MSAO_PARM_s& in, ZY_MSAO_PARM_t* out) {
    out->int_1 = in.int_1;
    std::memcpy(out->doubles_1, in.doubles_1, sizeof in.doubles_1);
    std::memcpy(out->bytes_1, in.bytes_1, sizeof in.bytes_1);
    out->double_1 = in.double_1;
    out->int_2 = in.int_2;
    std::memcpy(out->doubles_2, in.doubles_2, sizeof in.doubles_2);
    std::memcpy(out->doubles_3, in.doubles_3, sizeof in.doubles_3);
    std::memcpy(out->bytes_2, in.bytes_2, sizeof in.bytes_2);
    std::memcpy(out->bytes_3, in.bytes_3, sizeof in.bytes_3);
    std::memcpy(out->bytes_4, in.bytes_4, sizeof in.bytes_4);
    std::memcpy(out->bytes_5, in.bytes_5, sizeof in.bytes_5);
    std::memcpy(out->doubles_4, in.doubles_4, sizeof in.doubles_4);
    out->extra_1 = 0;
    out->extra_2 = 0;
    out->array_1_count = in.array_1_count;
    out->array_1 = msao_ints(in.array_1, in.array_1_count);
    out->lists[0] = msao_ints(in.list_1, in.list_1_count);
    out->list_counts[0] = in.list_1_count;
    out->lists[1] = nullptr;
    out->list_counts[1] = 0;
    if (zy::at_level(zy::Level::Earliest)) {
        std::memcpy(out->unconverted_1, in.unconverted_1, sizeof in.unconverted_1);
        std::memcpy(out->unconverted_2, in.unconverted_2, sizeof in.unconverted_2);
    }
}

// A per-index attribute's index, checked: 0 to 2 (the host refuses others
// with the index's argument code).
void msao_index(int index) {
    if (index < 0 || index >= kSets) ERROR_raise(kFile, __LINE__, ZY_ERR_ARG_2, "a set index out of range");
}

template <class F>
int msao_access(zy_tag_t object, F body) {
    TRX::MSAO* m = msao_object(object);
    if (!m) return MSAO_ERR_not_msao;
    body(m);
    return 0;
}

// A change of the object, noted for undo and marking the part modified.
template <class F>
int msao_change(zy_tag_t object, F body) {
    return msao_access(object, [&](TRX::MSAO* m) {
        OM_note_modify(m);
        body(m);
    });
}

// The frame of the accessors: the object test first (875399, nothing
// written), then a null out-parameter (its argument's code), the set index
// (1105005) and a real that is not finite (its argument's code).
template <class T, class F>
int msao_ask(zy_tag_t object, T* out, F get) {
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::MSAO* m = msao_object(object);
        if (!m) return MSAO_ERR_not_msao;
        if (!out) return ZY_ERR_ARG_2;
        *out = get(m);
        return 0;
    }
    ZY_CATCH;
}
template <class T, class F>
int msao_ask_at(zy_tag_t object, int index, T* out, F get) {
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::MSAO* m = msao_object(object);
        if (!m) return MSAO_ERR_not_msao;
        if (!out) return ZY_ERR_ARG_3;
        msao_index(index);
        *out = get(m, index);
        return 0;
    }
    ZY_CATCH;
}
template <class F>
int msao_set(zy_tag_t object, F set) {
    ZY_CHECK_INIT();
    ZY_TRY { return msao_change(object, set); }
    ZY_CATCH;
}
template <class F>
int msao_set_at(zy_tag_t object, int index, F set) {
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        msao_index(index);
        return msao_change(object, [&](TRX::MSAO* m) { set(m, index); });
    }
    ZY_CATCH;
}
template <class F>
int msao_set_real_at(zy_tag_t object, int index, double value, F set) {
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        msao_index(index);
        if (!std::isfinite(value)) return ZY_ERR_ARG_3;
        return msao_change(object, [&](TRX::MSAO* m) { set(m, index); });
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_is_msao(zy_tag_t object, uint8_t* is_msao) {
    ZY_CLAIM("ZY_MSAO_ask_is_msao");
    ZY_CHECK_INIT();
    ZY_TRY {
        const bool yes = msao_object(object) != nullptr;
        if (is_msao) *is_msao = yes ? 1 : 0;
        return yes ? 0 : MSAO_ERR_not_msao;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_init_parms(ZY_MSAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_MSAO_init_parms");
    ZY_CHECK_INIT();
    if (!parms) return MSAO_ERR_null_record;
    ZY_TRY {
        MSAO_PARM_s host;
        MSAO_init_parm_struct(&host);
        msao_from_host(host, parms);
        MSAO_free_inside_parm_struct(&host);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_free_parms(ZY_MSAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_MSAO_free_parms");
    ZY_CHECK_INIT();
    if (!parms) return MSAO_ERR_null_record;
    ZY_TRY {
        auto release = [](int** array, int* count) {
            if (*count == 0) return;
            if (*array) SM_free(*array);
            *array = nullptr;
            *count = 0;
        };
        release(&parms->array_1, &parms->array_1_count);
        release(&parms->lists[0], &parms->list_counts[0]);
        release(&parms->lists[1], &parms->list_counts[1]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_parms(zy_tag_t object, ZY_MSAO_PARM_p_t parms) {
    ZY_CLAIM("ZY_MSAO_ask_parms");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::MSAO* m = msao_object(object);
        if (!m) return MSAO_ERR_not_msao;
        if (!parms) return MSAO_ERR_null_record;
        MSAO_PARM_s host;
        MSAO_ask_parms(*m, &host);
        msao_from_host(host, parms);
        MSAO_free_inside_parm_struct(&host);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_create(ZY_MSAO_PARM_p_t parms, zy_tag_t* object) {
    ZY_CLAIM("ZY_MSAO_create");
    ZY_CHECK_INIT();
    if (!parms) return MSAO_ERR_null_record;
    if (!object) return ZY_ERR_ARG_2;
    ZY_TRY {
        MSAO_PARM_s host;
        MSAO_init_parm_struct(&host);
        msao_to_host(*parms, &host);
        TRX::MSAO* m = MSAO_create_from_struct(host);
        MSAO_free_inside_parm_struct(&host);
        if (!m) return MSAO_ERR_not_created;
        *object = m->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_create_sections(zy_tag_t object, int make, int group) {
    ZY_CLAIM("ZY_MSAO_create_sections");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::MSAO* m = msao_object(object);
        if (!m) return MSAO_ERR_not_msao;
        std::vector<tag_t> curves;
        tag_t g = 0;
        MSAO_create_sections(m, make != 0, group != 0, &curves, &g);
        return 0;
    }
    ZY_CATCH;
}

// --- Accessors ---------------------------------------------------------------


ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_grid_mode(zy_tag_t object, int* out) {
    ZY_CLAIM("ZY_MSAO_ask_grid_mode");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<int>(m->parms.int_1); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_plane(zy_tag_t object, zy_tag_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_plane");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<zy_tag_t>(m->plane); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_num_refs(zy_tag_t object, int* out) {
    ZY_CLAIM("ZY_MSAO_ask_num_refs");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<int>(static_cast<int>(MSAO_ask_refs(*m).size())); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_comb_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_comb_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_1[0]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_auto_scale_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_auto_scale_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_1[1]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_ref_nornal_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_ref_nornal_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_1[2]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_show_inflect_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_show_inflect_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_1[3]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_show_peak_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_show_peak_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_1[4]); });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_ask_show_max_curvature_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_show_max_curvature_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_4[0]); });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_ask_min_radius_label_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_min_radius_label_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_4[1]); });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_ask_show_section_length_flag(zy_tag_t object, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_show_section_length_flag");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<uint8_t>(m->parms.bytes_4[2]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_scale_factor(zy_tag_t object, double* out) {
    ZY_CLAIM("ZY_MSAO_ask_scale_factor");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<double>(m->parms.double_1); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_comb_density(zy_tag_t object, int* out) {
    ZY_CLAIM("ZY_MSAO_ask_comb_density");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<int>(static_cast<int>(std::trunc(m->density))); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_anchor(zy_tag_t object, zy_tag_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_anchor");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<zy_tag_t>(m->anchor); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_anchor_attachment(zy_tag_t object, int* out) {
    ZY_CLAIM("ZY_MSAO_ask_anchor_attachment");
    return msao_ask(object, out, [](TRX::MSAO* m) { return static_cast<int>(m->anchor_attachment); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_vertex(zy_tag_t object, int index, zy_tag_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_vertex");
    return msao_ask_at(object, index, out, [](TRX::MSAO* m, int index) { return static_cast<zy_tag_t>(m->vertices[index]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_radius(zy_tag_t object, int index, double* out) {
    ZY_CLAIM("ZY_MSAO_ask_radius");
    return msao_ask_at(object, index, out, [](TRX::MSAO* m, int index) { return static_cast<double>(m->parms.doubles_2[index]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_angle(zy_tag_t object, int index, double* out) {
    ZY_CLAIM("ZY_MSAO_ask_angle");
    return msao_ask_at(object, index, out, [](TRX::MSAO* m, int index) { return static_cast<double>(m->parms.doubles_2[3 + index]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_num_sections(zy_tag_t object, int index, int* out) {
    ZY_CLAIM("ZY_MSAO_ask_num_sections");
    return msao_ask_at(object, index, out, [](TRX::MSAO* m, int index) { return static_cast<int>(m->num_sections[index]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_bounded_flag(zy_tag_t object, int index, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_bounded_flag");
    return msao_ask_at(object, index, out, [](TRX::MSAO* m, int index) { return static_cast<uint8_t>(m->parms.bytes_2[index]); });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_ask_use_interval(zy_tag_t object, int index, uint8_t* out) {
    ZY_CLAIM("ZY_MSAO_ask_use_interval");
    return msao_ask_at(object, index, out, [](TRX::MSAO* m, int index) { return static_cast<uint8_t>(m->parms.bytes_3[index]); });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_ask_interval(zy_tag_t object, int index, double* out) {
    ZY_CLAIM("ZY_MSAO_ask_interval");
    return msao_ask_at(object, index, out, [](TRX::MSAO* m, int index) { return static_cast<double>(m->parms.doubles_3[index]); });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_grid_mode(zy_tag_t object, int value) {
    ZY_CLAIM("ZY_MSAO_set_grid_mode");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.int_1 = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_comb_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_comb_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_1[0] = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_auto_scale_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_auto_scale_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_1[1] = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_ref_nornal_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_ref_nornal_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_1[2] = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_show_inflect_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_show_inflect_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_1[3] = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_show_peak_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_show_peak_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_1[4] = value; });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_set_show_max_curvature_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_show_max_curvature_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_4[0] = value; });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_set_min_radius_label_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_min_radius_label_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_4[1] = value; });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_set_show_section_length_flag(zy_tag_t object, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_show_section_length_flag");
    return msao_set(object, [&](TRX::MSAO* m) { m->parms.bytes_4[2] = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_anchor_attachment(zy_tag_t object, int value) {
    ZY_CLAIM("ZY_MSAO_set_anchor_attachment");
    return msao_set(object, [&](TRX::MSAO* m) { m->anchor_attachment = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_num_sections(zy_tag_t object, int index, int value) {
    ZY_CLAIM("ZY_MSAO_set_num_sections");
    return msao_set_at(object, index, [&](TRX::MSAO* m, int index) { m->num_sections[index] = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_bounded_flag(zy_tag_t object, int index, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_bounded_flag");
    return msao_set_at(object, index, [&](TRX::MSAO* m, int index) { m->parms.bytes_2[index] = value; });
}
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_set_use_interval(zy_tag_t object, int index, uint8_t value) {
    ZY_CLAIM("ZY_MSAO_set_use_interval");
    return msao_set_at(object, index, [&](TRX::MSAO* m, int index) { m->parms.bytes_3[index] = value; });
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_ref(zy_tag_t object, int index, zy_tag_t* ref) {
    ZY_CLAIM("ZY_MSAO_ask_ref");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        if (!ref) return ZY_ERR_ARG_3;
        return msao_access(object, [&](TRX::MSAO* m) {
            const std::vector<tag_t> refs = MSAO_ask_refs(*m);
            if (index < 0 || static_cast<size_t>(index) >= refs.size())
                ERROR_raise(kFile, __LINE__, ZY_ERR_ARG_2, "a reference index out of range");
            *ref = refs[static_cast<size_t>(index)];
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_anchor_coords(zy_tag_t object, double coords[3]) {
    ZY_CLAIM("ZY_MSAO_ask_anchor_coords");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        if (!coords) return ZY_ERR_ARG_2;
        return msao_access(object, [&](TRX::MSAO* m) { std::memcpy(coords, m->parms.doubles_4, 3 * sizeof(double)); });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_ask_vertex_coords(zy_tag_t object, int index, double coords[3]) {
    ZY_CLAIM("ZY_MSAO_ask_vertex_coords");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        if (!coords) return ZY_ERR_ARG_3;
        return msao_access(object, [&](TRX::MSAO* m) {
            msao_index(index);
            std::memcpy(coords, m->vertex_coords[index], 3 * sizeof(double));
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_plane(zy_tag_t object, zy_tag_t plane) {
    ZY_CLAIM("ZY_MSAO_set_plane");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        // A plane object or datum plane of the part, or 0 for the record's frame.
        if (plane) {
            if (!TAG_ask_pointer_of_tag(plane)) return ZY_ERR_ARG_2;
            const int type = RM_ask_entity_type(plane);
            if (type != 46 && type != 197) return ZY_ERR_ARG_2;
        }
        return msao_change(object, [&](TRX::MSAO* m) { m->plane = plane; });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_refs(zy_tag_t object, int count, zy_tag_t* refs) {
    ZY_CLAIM("ZY_MSAO_set_refs");
    ZY_CHECK_INIT();
    ZY_TRY {
        return msao_access(object, [&](TRX::MSAO* m) {
            if (count < 0 || (count > 0 && !refs)) ERROR_raise(kFile, __LINE__, ZY_ERR_ARG_2, "a bad reference list");
            MSAO_set_refs(m, std::vector<tag_t>(refs, refs + count));
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_scale_factor(zy_tag_t object, double factor) {
    ZY_CLAIM("ZY_MSAO_set_scale_factor");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        if (!std::isfinite(factor)) return ZY_ERR_ARG_2;
        return msao_change(object, [&](TRX::MSAO* m) { m->parms.double_1 = factor; });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_comb_density(zy_tag_t object, int density) {
    ZY_CLAIM("ZY_MSAO_set_comb_density");
    ZY_CHECK_INIT();
    ZY_TRY {
        return msao_change(object, [&](TRX::MSAO* m) {
            m->density = density;
            m->parms.int_2 = density;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_anchor_coords(zy_tag_t object, double coords[3]) {
    ZY_CLAIM("ZY_MSAO_set_anchor_coords");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        if (!coords || !std::isfinite(coords[0]) || !std::isfinite(coords[1]) || !std::isfinite(coords[2]))
            return ZY_ERR_ARG_2;
        return msao_change(object, [&](TRX::MSAO* m) { std::memcpy(m->parms.doubles_4, coords, 3 * sizeof(double)); });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_vertex_coords(zy_tag_t object, int index, double coords[3]) {
    ZY_CLAIM("ZY_MSAO_set_vertex_coords");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        msao_index(index);
        if (!coords || !std::isfinite(coords[0]) || !std::isfinite(coords[1]) || !std::isfinite(coords[2]))
            return ZY_ERR_ARG_3;
        return msao_change(object, [&](TRX::MSAO* m) { std::memcpy(m->vertex_coords[index], coords, 3 * sizeof(double)); });
    }
    ZY_CATCH;
}

// Per-index reals: finite values only.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_radius(zy_tag_t object, int index, double value) {
    ZY_CLAIM("ZY_MSAO_set_radius");
    return msao_set_real_at(object, index, value, [&](TRX::MSAO* m, int index) { m->parms.doubles_2[index] = value; });
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MSAO_set_angle(zy_tag_t object, int index, double value) {
    ZY_CLAIM("ZY_MSAO_set_angle");
    return msao_set_real_at(object, index, value, [&](TRX::MSAO* m, int index) { m->parms.doubles_2[3 + index] = value; });
}
// Setting an interval also switches the set to interval use.
ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_set_interval(zy_tag_t object, int index, double value) {
    ZY_CLAIM("ZY_MSAO_set_interval");
    return msao_set_real_at(object, index, value, [&](TRX::MSAO* m, int index) { (m->parms.doubles_3[index] = value, m->parms.bytes_3[index] = 1); });
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_MSAO_set_profile_curves(zy_tag_t object, int count, zy_tag_t* curves) {
    ZY_CLAIM("ZY_MSAO_set_profile_curves");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!msao_object(object)) return MSAO_ERR_not_msao;
        if (count <= 0 || !curves) return 0;
        for (int i = 0; i < count; ++i)
            if (!TAG_ask_pointer_of_tag(curves[i])) return ZY_ERR_ARG_3;
        return msao_change(object, [&](TRX::MSAO* m) { m->profiles.assign(curves, curves + count); });
    }
    ZY_CATCH;
}

// --- Retiring names -----------------------------------------------------------

ZY_API(cpe) int ZY_MSAO_ask_num_faces(zy_tag_t object, int* count) {
    ZY_TRACE("ZY_MSAO_ask_num_faces");
    zy::note_retiring_call("ZY_MSAO_ask_num_faces");
    return ZY_MSAO_ask_num_refs(object, count);
}

ZY_API(cpe) int ZY_MSAO_ask_face(zy_tag_t object, int index, zy_tag_t* face) {
    ZY_TRACE("ZY_MSAO_ask_face");
    zy::note_retiring_call("ZY_MSAO_ask_face");
    return ZY_MSAO_ask_ref(object, index, face);
}

ZY_API(cpe) int ZY_MSAO_set_faces(zy_tag_t object, int count, zy_tag_t* faces) {
    ZY_TRACE("ZY_MSAO_set_faces");
    zy::note_retiring_call("ZY_MSAO_set_faces");
    return ZY_MSAO_set_refs(object, count, faces);
}
