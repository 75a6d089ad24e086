// Weld symbols on drawings (include/zy_drf_weld.h): the public weld symbol
// record and its conversion to the annotation layer's weld data
// (host/annot/weld_symbol.h) and back, creation with a leader, edit,
// inquiry, compound symbols, seams and the standard.
//
// The conversion copies most fields, renumbers the symbol type through the
// table below, counts the option from one in the host, and scales the real
// value.  A failed conversion still fills the rest of the record; it stops
// creation, edit and seams before the host is asked to change anything.
#include <cstring>
#include <memory>

#include "host/annot/weld_symbol.h"
#include "host/assy/assy.h"
#include "host/disp/disp.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_drf_weld.h"
#include "zy_frame.h"
#include "zy_modl_plane.h"

namespace {

constexpr int kWeldSymNullTag = 1175063;
constexpr int kWeldSymNoFirstHalf = 1175003;
constexpr int kWeldSymNoSecondHalf = 1175004;
constexpr int kWeldSymBadSeamObject = WELD_SYM_ERR_bad_object;
constexpr int kWeldSymBadType = WELD_SYM_ERR_bad_type;
constexpr int kWeldSymNotWeld = WELD_SYM_ERR_not_weld;
constexpr int kWeldSymBadCompound = 3155005;

// Public symbol types 0 to 23 as the host numbers them; host type 2 has no
// public code.
constexpr int kWeldSymHostTypes[24] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 20, 21, 22};

int ZY_DRF__weld_type_to_host(int type, int* host) {
    if (type < 0 || type >= 24) {
        *host = 0;
        return kWeldSymBadType;
    }
    *host = kWeldSymHostTypes[type];
    return 0;
}

int ZY_DRF__weld_type_from_host(int host, int* type) {
    for (int t = 0; t < 24; ++t)
        if (kWeldSymHostTypes[t] == host) {
            *type = t;
            return 0;
        }
    *type = 0;
    return kWeldSymBadType;
}

bool ZY_DRF__is_compound_weld_type(int type) {
    return type == 0 || type == 2 || type == 5 || type == 6 || type == 8 || type == 10 || type == 11;
}

// A text of a fixed-size buffer, copied up to its terminator or its last
// byte, always terminated.
template <size_t N, size_t M>
void weld_symbols_copy(char (&out)[N], const char (&in)[M]) {
    static_assert(N == M, "texts of one size");
    const size_t n = strnlen(in, N - 1);
    std::memcpy(out, in, n);
    out[n] = '\0';
}

int weld_symbols_side_to_host(const ZY_DRF_weld_symbol_side_s& in, PMI_WELD_side_s* out) {
    out->value1 = in.value1;
    out->value2 = in.value2;
    const int status = ZY_DRF__weld_type_to_host(in.symbol_type, &out->type);
    out->option = in.symbol_option + 1;
    weld_symbols_copy(out->texts[0], in.text1);
    weld_symbols_copy(out->texts[1], in.text2);
    weld_symbols_copy(out->texts[2], in.text3);
    weld_symbols_copy(out->texts[3], in.text4);
    return status;
}

int weld_symbols_side_from_host(const PMI_WELD_side_s& in, ZY_DRF_weld_symbol_side_s* out) {
    out->value1 = in.value1;
    out->value2 = in.value2;
    const int status = ZY_DRF__weld_type_from_host(in.type, &out->symbol_type);
    out->symbol_option = in.option - 1;
    weld_symbols_copy(out->text1, in.texts[0]);
    weld_symbols_copy(out->text2, in.texts[1]);
    weld_symbols_copy(out->text3, in.texts[2]);
    weld_symbols_copy(out->text4, in.texts[3]);
    return status;
}

// The public record into host data the caller zeroed; the first half's
// failed type conversion, else the second's (0 or 1175403).
int ZY_DRF__weld_data_to_host(const ZY_DRF_weld_symbol_data_s& in, PMI_WELD_data_s* out) {
    const int first = weld_symbols_side_to_host(in.side1, &out->sides[0]);
    const int second = weld_symbols_side_to_host(in.side2, &out->sides[1]);
    const int values[6] = {in.value3, in.value4, in.value5, in.value6, in.value7, in.value8};
    std::memcpy(out->values, values, sizeof values);
    out->n_strings = in.n_strings;
    out->strings = in.strings;
    weld_symbols_copy(out->standard, in.standard);
    out->real_value = in.real_value;
    out->real_scale = 1.0;
    return first != 0 ? first : second;
}

// Host data into the public record; the strings as a new array.
int ZY_DRF__weld_data_from_host(const PMI_WELD_data_s& in, ZY_DRF_weld_symbol_data_s* out) {
    const int first = weld_symbols_side_from_host(in.sides[0], &out->side1);
    const int second = weld_symbols_side_from_host(in.sides[1], &out->side2);
    out->value3 = in.values[0];
    out->value4 = in.values[1];
    out->value5 = in.values[2];
    out->value6 = in.values[3];
    out->value7 = in.values[4];
    out->value8 = in.values[5];
    weld_symbols_copy(out->standard, in.standard);
    out->real_value = in.real_scale != 0 ? in.real_value / in.real_scale : in.real_value;
    out->n_strings = in.n_strings;
    out->strings = nullptr;
    if (in.n_strings > 0) {
        out->strings = static_cast<char**>(SM_alloc(static_cast<size_t>(in.n_strings) * sizeof(char*)));
        for (int i = 0; i < in.n_strings; ++i) out->strings[i] = SM_string_copy(in.strings[i] ? in.strings[i] : "");
    }
    return first != 0 ? first : second;
}

// The leader of a creation, from the part's leader orientation.
void ZY_DRF__weld_leader_data(int leader_kind, const ZY_DRF_weld_leader_object_s* object, const double point[3],
                              WELD_SYM_leader_s* leader) {
    std::memset(leader, 0, sizeof *leader);
    const int orientation = ANN_GBL_ask_leader_orientation();
    leader->orientation = orientation == 1 ? 0 : orientation == 2 ? 1 : orientation == 5 ? 2 : 0;
    leader->count = 1;
    if (leader_kind == 2) {
        leader->attach_kind = 1;
    } else {
        leader->attach_kind = 0;
        leader->words[0] = object->view;
        leader->words[1] = object->object;
    }
    std::memcpy(leader->point, point, sizeof leader->point);
}

// A smart point on the seam curve at the place of `point`: the curve's
// normalised parameter there as a smart scalar, and the point on the curve
// at it, in the work part (the scalar too, for its release).  0 or the
// code of the search.
int ZY_DRF__weld_seam_point(tag_t curve, const double point[3], tag_t* made, tag_t* scalar) {
    *made = *scalar = 0;
    const tag_t seam_curve = OCC_is_occurrence(curve) ? OCC_ask_prototype_of_occ(curve) : curve;
    double parameter = 0;
    if (const int code = ZY_MODL_ask_point_along_curve(point, seam_curve, 0.0, 1, 0.001, &parameter)) return code;
    const tag_t work = CONTEXT_ask_work_part();
    *scalar = SCALAR_create_double(work, 1, parameter, 0);
    *made = POINT_create_on_curve(work, 1, seam_curve, *scalar, false);
    return 0;
}

void weld_symbols_regen(tag_t object) {
    UPDATE_log_entity_to_update(object);
    UPDATE_do_update_no_message();
    DSS_REGEN_regen_object(object);
}

bool weld_symbols_top_seam_object(tag_t object) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    return type == 2 || type == 3 || type == 5 || type == 6 || type == 9 || subtype == 3;
}

// The host data's strings of a read, released on every way out.
struct WeldSymbolsHostData {
    PMI_WELD_data_s data;
    WeldSymbolsHostData() { std::memset(&data, 0, sizeof data); }
    ~WeldSymbolsHostData() { WELD_SYM_free_symbol_data(&data); }
};

}  // namespace

// Not checked for NULL in the host's form; here a NULL name is an unknown
// name (code 0).  A host failure is caught and its code returned.
ZY_API(cpe) int ZY_DRF_set_weld_symbol_standard(const char* standard) {
    ZY_TRACE("ZY_DRF_set_weld_symbol_standard");
    ZY_CHECK_INIT();
    ZY_TRY {
        int code = 0;
        if (standard) {
            if (std::strcmp(standard, "ANSI") == 0) code = 1;
            else if (std::strcmp(standard, "ISO") == 0) code = 2;
            else if (std::strcmp(standard, "DIN") == 0) code = 3;
            else if (std::strcmp(standard, "JIS") == 0) code = 4;
        }
        ANN_GBL_set_weld_symbol_std(code);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_weld_symbol(const double origin[3], int leader_kind,
                                          const ZY_DRF_weld_leader_object_s* leader_object,
                                          const double leader_point[3], const ZY_DRF_weld_symbol_data_s* data,
                                          zy_tag_t* symbol) {
    ZY_TRACE("ZY_DRF_create_weld_symbol");
    ZY_CHECK_INIT();
    if (symbol) *symbol = NULL_TAG;
    ZY_CHECK_ARG(origin != nullptr, 1);
    ZY_CHECK_ARG(leader_kind == 2 || leader_object != nullptr, 3);
    ZY_CHECK_ARG(leader_point != nullptr, 4);
    ZY_CHECK_ARG(data != nullptr, 5);
    ZY_CHECK_ARG(symbol != nullptr, 6);
    ZY_TRY {
        PMI_WELD_data_s host;
        WELD_SYM_initialize_parameters(&host);
        const int converted = ZY_DRF__weld_data_to_host(*data, &host);
        WELD_SYM_creation_s creation;
        WELD_SYM_init_creation_data(&creation);
        ZY_DRF__weld_leader_data(leader_kind, leader_object, leader_point, &creation.leader);
        creation.leader.first_flag = data->value5 != 0 ? 1 : 0;
        if (converted != 0) return converted;
        WELD_SYM_get_ref_point(creation.leader.attach_kind, leader_kind == 2 ? 0 : leader_object->object, origin,
                               &host);
        std::memcpy(creation.origin, origin, sizeof creation.origin);
        creation.data = &host;
        tag_t made = NULL_TAG;
        const int status = WELD_SYM_create_weld_symbol(true, &creation, &made);
        if (status == 0 && made != NULL_TAG) {
            const char* s = host.standard;
            ANN_GBL_set_weld_symbol_std(std::strcmp(s, "ISO") == 0 ? 2
                                        : std::strcmp(s, "DIN") == 0 ? 3
                                        : std::strcmp(s, "JIS") == 0 ? 4
                                                                      : 1);
            ES_write_blank_status(made, 0);
            weld_symbols_regen(made);
            *symbol = made;
        }
        return status;
    }
    ZY_CATCH;
}

// The data record is checked (1105005); the symbol is the host's to check.
ZY_API(cpe) int ZY_DRF_edit_weld_symbol(zy_tag_t symbol, const ZY_DRF_weld_symbol_data_s* data) {
    ZY_TRACE("ZY_DRF_edit_weld_symbol");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        PMI_WELD_data_s host;
        std::memset(&host, 0, sizeof host);
        int status = ZY_DRF__weld_data_to_host(*data, &host);
        if (status == 0) status = WELD_SYM_edit_weld_symbol(symbol, &host);
        UPDATE_do_update_no_message();
        if (status == 0 && symbol != NULL_TAG) DSS_REGEN_regen_object(symbol);
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_weld_symbol(zy_tag_t symbol, double origin[3], ZY_DRF_label_info_s** label,
                                       ZY_DRF_weld_symbol_data_s* data) {
    ZY_TRACE("ZY_DRF_ask_weld_symbol");
    ZY_CHECK_INIT();
    int code = symbol == NULL_TAG ? kWeldSymNullTag : 0;
    if (data) std::memset(data, 0, sizeof *data);
    if (label) *label = nullptr;
    if (code != 0) return code;
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(label != nullptr, 3);
    ZY_CHECK_ARG(data != nullptr, 4);
    ZY_TRY {
        WeldSymbolsHostData host;
        if (!WELD_SYM_is_weld_symbol(symbol)) {
            if (!TAG_ask_pointer_of_tag(symbol)) TRX::OM::ThrowDeletedTagError(symbol, "TRX::Annot::Weld");
            return kWeldSymNotWeld;
        }
        // What this call hands out is taken back when it fails: the caller
        // is left with nothing to release.
        struct Undo {
            ZY_DRF_label_info_s** label;
            ZY_DRF_weld_symbol_data_s* data;
            bool keep = false;
            ~Undo() {
                if (keep) return;
                if (*label) ZY_DRF_free_label(label);
                *label = nullptr;
                if (data->strings) ZY_free_string_array(data->n_strings, data->strings);
                data->strings = nullptr;
            }
        } undo{label, data};
        if ((code = ZY_DRF_ask_label_info(symbol, origin, label)) != 0) return code;
        const int read = WELD_SYM_read_attributes(symbol, &host.data);
        WELD_SYM_ask_weld(symbol)->AskScale(&host.data);
        if (read != 0) return read;
        code = ZY_DRF__weld_data_from_host(host.data, data);
        undo.keep = code == 0;
        return code;
    }
    ZY_CATCH;
}

// Host failures are caught here and their codes returned.
ZY_API(cpe) int ZY_DRF_add_compound_weld_symbol(zy_tag_t symbol, const ZY_DRF_weld_symbol_side_s* first,
                                                const ZY_DRF_weld_symbol_side_s* second) {
    ZY_TRACE("ZY_DRF_add_compound_weld_symbol");
    ZY_CHECK_INIT();
    if (symbol == NULL_TAG) return kWeldSymNullTag;
    if (!first) return kWeldSymNoFirstHalf;
    if (!second) return kWeldSymNoSecondHalf;
    if (!ZY_DRF__is_compound_weld_type(first->symbol_type) || !ZY_DRF__is_compound_weld_type(second->symbol_type))
        return kWeldSymBadCompound;
    ZY_DRF_weld_symbol_data_s read;
    std::memset(&read, 0, sizeof read);
    ZY_DRF_label_info_s* label = nullptr;
    struct Release {
        ZY_DRF_weld_symbol_data_s* read;
        ZY_DRF_label_info_s** label;
        ~Release() {
            if (*label) ZY_DRF_free_label(label);
            if (read->strings) ZY_free_string_array(read->n_strings, read->strings);
        }
    } release{&read, &label};
    ZY_TRY {
        double origin[3];
        const int asked = ZY_DRF_ask_weld_symbol(symbol, origin, &label, &read);
        PMI_WELD_data_s host;
        std::memset(&host, 0, sizeof host);
        int status = asked;
        if (!ZY_DRF__is_compound_weld_type(read.side1.symbol_type) ||
            !ZY_DRF__is_compound_weld_type(read.side2.symbol_type))
            status = kWeldSymBadCompound;
        else if (asked == 0)
            status = ZY_DRF__weld_data_to_host(read, &host);
        const ZY_DRF_weld_symbol_side_s* halves[2] = {first, second};
        for (int h = 0; h < 2; ++h) {
            PMI_WELD_side_s& side = host.sides[h];
            ZY_DRF__weld_type_to_host(halves[h]->symbol_type, &side.compound_type);
            side.compound_option = halves[h]->symbol_option + 1;
            side.compound = 1;
            weld_symbols_copy(side.texts[2], halves[h]->text3);
        }
        if (status == 0) {
            status = WELD_SYM_edit_weld_symbol(symbol, &host);
            if (status == 0) weld_symbols_regen(symbol);
        }
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_top_seam(zy_tag_t symbol, int seam_value, int count, const zy_tag_t* objects,
                                       uint8_t flag, const ZY_DRF_weld_symbol_data_s* data) {
    ZY_TRACE("ZY_DRF_create_top_seam");
    ZY_CHECK_INIT();
    if (symbol == NULL_TAG) return kWeldSymNullTag;
    ZY_CHECK_ARG(seam_value != 0, 2);
    ZY_CHECK_ARG(count >= 0, 3);
    ZY_CHECK_ARG(count == 0 || objects != nullptr, 4);
    ZY_CHECK_ARG(data != nullptr, 6);
    ZY_TRY {
        for (int i = 0; i < count; ++i)
            if (!weld_symbols_top_seam_object(objects[i])) return kWeldSymBadSeamObject;
        PMI_WELD_data_s host;
        std::memset(&host, 0, sizeof host);
        int status = ZY_DRF__weld_data_to_host(*data, &host);
        std::unique_ptr<tag_t, void (*)(void*)> copy(nullptr, SM_free);
        if (count > 0) {
            copy.reset(static_cast<tag_t*>(SM_alloc(static_cast<size_t>(count) * sizeof(tag_t))));
            std::memcpy(copy.get(), objects, static_cast<size_t>(count) * sizeof(tag_t));
        }
        host.seam.count = count;
        host.seam.value = seam_value;
        host.seam.objects = copy.get();
        host.seam.top = 1;
        host.seam.flag = flag ? 1 : 0;
        if (status == 0) {
            status = WELD_SYM_create_top_seam(symbol, &host);
            if (status == 0) DSS_REGEN_regen_object(symbol);
        }
        return status;
    }
    ZY_CATCH;
}

// The point and data are checked (1105004, 1105005); the smart point of the
// seam is made only once the data has converted, and taken away again when
// the seam is refused.
ZY_API(cpe) int ZY_DRF_create_side_seam(zy_tag_t symbol, int seam_value, zy_tag_t curve, const double point[3],
                                        const ZY_DRF_weld_symbol_data_s* data) {
    ZY_TRACE("ZY_DRF_create_side_seam");
    ZY_CHECK_INIT();
    if (symbol == NULL_TAG) return kWeldSymNullTag;
    ZY_CHECK_ARG(point != nullptr, 4);
    ZY_CHECK_ARG(data != nullptr, 5);
    ZY_TRY {
        PMI_WELD_data_s host;
        std::memset(&host, 0, sizeof host);
        int status = ZY_DRF__weld_data_to_host(*data, &host);
        if (status != 0) return status;
        if (!WELD_SYM_is_weld_symbol(symbol)) {
            if (!TAG_ask_pointer_of_tag(symbol)) TRX::OM::ThrowDeletedTagError(symbol, "TRX::Annot::Weld");
            return kWeldSymNotWeld;
        }
        if (curve == NULL_TAG) return kWeldSymNullTag;
        tag_t at = NULL_TAG, scalar = NULL_TAG;
        if ((status = ZY_DRF__weld_seam_point(curve, point, &at, &scalar)) != 0) return status;
        const auto take_back = [&] {
            OM_delete_object(at);
            OM_delete_object(scalar);
        };
        tag_t* tags = static_cast<tag_t*>(SM_alloc(3 * sizeof(tag_t)));
        std::unique_ptr<tag_t, void (*)(void*)> release(tags, SM_free);
        tags[0] = curve;
        tags[1] = at;
        tags[2] = NULL_TAG;
        host.seam.count = 3;
        host.seam.value = seam_value;
        host.seam.objects = tags;
        host.seam.side = 1;
        try {
            status = WELD_SYM_create_side_seam(symbol, &host);
        } catch (...) {
            take_back();
            throw;
        }
        if (status != 0) {
            take_back();
            return status;
        }
        DSS_REGEN_regen_object(symbol);
        return 0;
    }
    ZY_CATCH;
}
