// Weld symbols of the annotation layer (weld_symbol.h).
#include "host/annot/weld_symbol.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/annot/annot_store.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/so/so.h"

using TRX::Annot::Weld;
using TRX::Annot::WeldSeam;
using TRX::Annot::WeldSide;

namespace TRX {
namespace Annot {
// The part's weld symbol standard: a drafting setting of its own, made at
// its first change.
class WeldStandard : public OM::Object {
    TRX_OM_CLASS(WeldStandard, OM::Object)
public:
    int standard = 0;
};
}  // namespace Annot
}  // namespace TRX

namespace {

constexpr int32_t kWeldSymbolPayloadVersion = 1;
// "No part is loaded" (the code of an interface call without a work part).
constexpr int kWeldSymbolNoWorkPart = 1105012;

// A text of at most `size` - 1 bytes from a buffer of `size` bytes (its
// terminator or its end, whichever comes first).
std::string weld_symbol_bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size - 1)); }

void weld_symbol_copy_out(char* out, size_t size, const std::string& text) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

bool weld_symbol_type_ok(int host_type) { return host_type >= 0 && host_type < WELD_SYM_host_types; }

// The data checked as the layer takes it: 0 or the code of what it refuses.
int weld_symbol_check(const PMI_WELD_data_s& d) {
    for (const PMI_WELD_side_s& s : d.sides)
        if (!weld_symbol_type_ok(s.type) || (s.compound && !weld_symbol_type_ok(s.compound_type)))
            return WELD_SYM_ERR_bad_data;
    if (d.n_strings < 0 || d.n_strings > WELD_SYM_max_strings) return WELD_SYM_ERR_bad_data;
    if (d.n_strings > 0 && !d.strings) return WELD_SYM_ERR_bad_data;
    for (int i = 0; i < d.n_strings; ++i)
        if (!d.strings[i] || strnlen(d.strings[i], WELD_SYM_text_size) >= static_cast<size_t>(WELD_SYM_text_size))
            return WELD_SYM_ERR_bad_data;
    if (!std::isfinite(d.real_value) || !std::isfinite(d.real_scale) || d.real_scale == 0) return WELD_SYM_ERR_bad_data;
    return 0;
}

// The label texts of a symbol: one line per half, its texts as drawn.
std::vector<std::string> weld_symbol_display(const Weld& w) {
    std::vector<std::string> lines;
    for (const WeldSide& s : w.sides) {
        std::string line;
        for (const std::string& t : s.texts)
            if (!t.empty()) line += (line.empty() ? "" : " ") + t;
        lines.push_back(line.empty() ? "-" : line);
    }
    return lines;
}

// The data into the symbol; the compound symbols kept unless given.
void weld_symbol_store(Weld& w, const PMI_WELD_data_s& d) {
    for (int h = 0; h < 2; ++h) {
        const PMI_WELD_side_s& s = d.sides[h];
        WeldSide& o = w.sides[h];
        o.value1 = s.value1;
        o.value2 = s.value2;
        o.type = s.type;
        o.option = s.option;
        for (int k = 0; k < 4; ++k) o.texts[k] = weld_symbol_bounded(s.texts[k], WELD_SYM_text_size);
        if (s.compound) {
            o.compound = true;
            o.compound_type = s.compound_type;
            o.compound_option = s.compound_option;
        }
    }
    std::memcpy(w.values, d.values, sizeof w.values);
    w.strings.clear();
    for (int i = 0; i < d.n_strings; ++i) w.strings.push_back(d.strings[i]);
    w.standard = weld_symbol_bounded(d.standard, WELD_SYM_standard_size);
    w.real_value = d.real_value * d.real_scale;
    w.scale = 1.0;
    if (d.has_ref_point) {
        w.has_ref_point = true;
        std::memcpy(w.ref_point, d.ref_point, sizeof w.ref_point);
    }
    w.texts = weld_symbol_display(w);
}

tag_t weld_symbol_work_part() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("weld_symbol", __LINE__, kWeldSymbolNoWorkPart, "no work part");
    return part;
}

TRX::Annot::WeldStandard* weld_symbol_standard_object(tag_t part) {
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::Annot::WeldStandard::ThisClassId()))
        if (auto* s = OM_cast<TRX::Annot::WeldStandard>(TAG_ask_pointer_of_tag(t))) return s;
    return nullptr;
}

// --- Storage --------------------------------------------------------------------------

void weld_symbol_put_side(PART_STORE::Writer& out, const WeldSide& s) {
    out.PutI32(s.value1);
    out.PutI32(s.value2);
    out.PutI32(s.type);
    out.PutI32(s.option);
    for (const std::string& t : s.texts) out.PutString(t);
    out.PutBool(s.compound);
    out.PutI32(s.compound_type);
    out.PutI32(s.compound_option);
}

WeldSide weld_symbol_get_side(PART_STORE::Reader& in) {
    WeldSide s;
    s.value1 = in.GetI32();
    s.value2 = in.GetI32();
    s.type = in.GetI32();
    s.option = in.GetI32();
    for (std::string& t : s.texts) t = in.GetString();
    s.compound = in.GetBool();
    s.compound_type = in.GetI32();
    s.compound_option = in.GetI32();
    if (!weld_symbol_type_ok(s.type) || !weld_symbol_type_ok(s.compound_type)) throw std::runtime_error("weld symbol: type");
    return s;
}

int32_t weld_symbol_count(PART_STORE::Reader& in, int max) {
    const int32_t n = in.GetI32();
    if (n < 0 || n > max) throw std::runtime_error("weld symbol: count");
    return n;
}

void weld_symbol_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& w = static_cast<const Weld&>(o);
    ANN_write_annotation(o, out);
    out.PutI32(kWeldSymbolPayloadVersion);
    for (const WeldSide& s : w.sides) weld_symbol_put_side(out, s);
    for (int v : w.values) out.PutI32(v);
    out.PutI32(static_cast<int32_t>(w.strings.size()));
    for (const std::string& s : w.strings) out.PutString(s);
    out.PutString(w.standard);
    out.PutF64(w.real_value);
    out.PutF64(w.scale);
    out.PutBool(w.has_ref_point);
    for (double v : w.ref_point) out.PutF64(v);
    out.PutI32(static_cast<int32_t>(w.seams.size()));
    for (const WeldSeam& s : w.seams) {
        out.PutBool(s.top);
        out.PutI32(s.value);
        out.PutBool(s.flag);
        out.PutI32(static_cast<int32_t>(s.objects.size()));
        for (const ANN_object_ref& r : s.objects) ANN_put_ref(out, r);
    }
}

std::unique_ptr<TRX::OM::Object> weld_symbol_read(PART_STORE::Reader& in) {
    std::unique_ptr<Weld> w(new Weld);
    ANN_read_annotation_into(in, w.get());
    if (in.GetI32() != kWeldSymbolPayloadVersion) throw std::runtime_error("weld symbol: version");
    for (WeldSide& s : w->sides) s = weld_symbol_get_side(in);
    for (int& v : w->values) v = in.GetI32();
    w->strings.resize(static_cast<size_t>(weld_symbol_count(in, WELD_SYM_max_strings)));
    for (std::string& s : w->strings) s = in.GetString();
    w->standard = in.GetString();
    w->real_value = in.GetF64();
    w->scale = in.GetF64();
    w->has_ref_point = in.GetBool();
    for (double& v : w->ref_point) v = in.GetF64();
    if (!std::isfinite(w->real_value) || !std::isfinite(w->scale) || w->scale == 0)
        throw std::runtime_error("weld symbol: real value");
    w->seams.resize(static_cast<size_t>(weld_symbol_count(in, ANN_max_associations)));
    for (WeldSeam& s : w->seams) {
        s.top = in.GetBool();
        s.value = in.GetI32();
        s.flag = in.GetBool();
        s.objects.resize(static_cast<size_t>(weld_symbol_count(in, ANN_max_associations)));
        for (ANN_object_ref& r : s.objects) r = ANN_get_ref(in);
    }
    return w;
}

void weld_symbol_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    ANN_resolve_annotation(o, pids);
    for (WeldSeam& s : static_cast<Weld&>(o).seams)
        for (ANN_object_ref& r : s.objects) ANN_resolve_loaded_ref(r, pids);
}

void weld_symbol_std_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const TRX::Annot::WeldStandard&>(o).standard);
}

std::unique_ptr<TRX::OM::Object> weld_symbol_std_read(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::Annot::WeldStandard> s(new TRX::Annot::WeldStandard);
    s->standard = in.GetI32();
    if (s->standard < 0 || s->standard > 4) throw std::runtime_error("weld symbol standard");
    return s;
}

bool weld_symbol_std_is_furniture(const TRX::OM::Object& o) { return OM_cast<TRX::Annot::WeldStandard>(&o) != nullptr; }

const bool weld_symbol_registered = [] {
    PART_register_furniture_test(weld_symbol_std_is_furniture);
    PART_STORE::RegisterClass("Weld", weld_symbol_write, weld_symbol_read, weld_symbol_resolve);
    PART_STORE::RegisterClass("WeldStandard", weld_symbol_std_write, weld_symbol_std_read);
    return true;
}();

// A seam's data into the symbol: the data as an edit, then the seam.
int weld_symbol_add_seam(tag_t symbol, const PMI_WELD_data_s* data, bool top) {
    Weld* w = WELD_SYM_ask_weld(symbol);
    if (const int code = weld_symbol_check(*data)) return code;
    const PMI_WELD_seam_s& r = data->seam;
    if (r.count < 0 || r.count > ANN_max_associations || (r.count > 0 && !r.objects)) return WELD_SYM_ERR_bad_data;
    WeldSeam seam;
    seam.top = top;
    seam.value = r.value;
    seam.flag = r.flag != 0;
    for (int i = 0; i < r.count; ++i) {
        if (r.objects[i] != 0 && !TAG_ask_pointer_of_tag(r.objects[i]))
            TRX::OM::ThrowDeletedTagError(r.objects[i], "TRX::OM::Object");
        seam.objects.push_back(ANN_make_ref(r.objects[i]));
    }
    OM_note_modify(w);
    weld_symbol_store(*w, *data);
    w->seams.push_back(seam);
    return 0;
}

}  // namespace

void TRX::Annot::Weld::AskScale(PMI_WELD_data_s* data) const { data->real_scale = scale; }

Weld* WELD_SYM_ask_weld(tag_t symbol) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(symbol);
    if (!o) TRX::OM::ThrowDeletedTagError(symbol, "TRX::Annot::Weld");
    Weld* w = OM_cast<Weld>(o);
    if (!w) ERROR_raise("weld_symbol", __LINE__, WELD_SYM_ERR_not_weld, "tag %u is no weld symbol", symbol);
    return w;
}

bool WELD_SYM_is_weld_symbol(tag_t object) { return OM_cast<Weld>(TAG_ask_pointer_of_tag(object)) != nullptr; }

void WELD_SYM_initialize_parameters(PMI_WELD_data_s* data) {
    std::memset(data, 0, sizeof *data);
    data->sides[0].option = data->sides[1].option = 1;
    data->sides[0].compound_option = data->sides[1].compound_option = 1;
    data->real_scale = 1.0;
}

void WELD_SYM_get_ref_point(int attach_kind, tag_t object, const double origin[3], PMI_WELD_data_s* data) {
    std::memcpy(data->ref_point, origin, sizeof data->ref_point);
    data->has_ref_point = 1;
    if (attach_kind == 1 || object == 0) return;
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    if (CURVE_has_kernel_curve(object)) {
        const KN::Closest near = KN::closest_point(CURVE_ask_kernel_curve(object), origin);
        std::memcpy(data->ref_point, near.point, sizeof data->ref_point);
    } else if (auto* p = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(object))) {
        std::memcpy(data->ref_point, p->xyz, sizeof data->ref_point);
    }
}

void WELD_SYM_init_creation_data(WELD_SYM_creation_s* creation) { std::memset(creation, 0, sizeof *creation); }

int WELD_SYM_create_weld_symbol(bool associative, const WELD_SYM_creation_s* creation, tag_t* symbol) {
    (void)associative;
    *symbol = 0;
    HOST__check_fault("WELD_SYM_create_weld_symbol");
    if (!creation->data) return WELD_SYM_ERR_bad_data;
    if (const int code = weld_symbol_check(*creation->data)) return code;
    Weld shape;
    shape.type = ANN_drafting_type;
    shape.subtype = ANN_subtype_weld_symbol;
    std::memcpy(shape.origin, creation->origin, sizeof shape.origin);
    weld_symbol_store(shape, *creation->data);
    ANN_leader_slot_s slot;
    std::memset(&slot, 0, sizeof slot);
    const WELD_SYM_leader_s& l = creation->leader;
    slot.no_object = l.attach_kind == 1 ? 1 : 0;
    slot.view = l.attach_kind == 1 ? 0 : l.words[0];
    slot.object = l.attach_kind == 1 ? 0 : l.words[1];
    std::memcpy(slot.point, l.point, sizeof slot.point);
    int status = 0;
    shape.int_params.assign(ANN_TXT_int_count, 0);
    TRX::ANNOT::Annotation* made = TRX::Annot::LabelLikeFactory::FromShape(shape, slot, &status);
    if (status != 0 || !made) return status != 0 ? status : WELD_SYM_ERR_bad_data;
    *symbol = made->Tag();
    return 0;
}

int WELD_SYM_edit_weld_symbol(tag_t symbol, const PMI_WELD_data_s* data) {
    HOST__check_fault("WELD_SYM_edit_weld_symbol");
    Weld* w = WELD_SYM_ask_weld(symbol);
    if (const int code = weld_symbol_check(*data)) return code;
    OM_note_modify(w);
    weld_symbol_store(*w, *data);
    return 0;
}

int WELD_SYM_read_attributes(tag_t symbol, PMI_WELD_data_s* data) {
    const Weld* w = WELD_SYM_ask_weld(symbol);
    for (int h = 0; h < 2; ++h) {
        const WeldSide& s = w->sides[h];
        PMI_WELD_side_s& o = data->sides[h];
        o.value1 = s.value1;
        o.value2 = s.value2;
        o.type = s.type;
        o.option = s.option;
        for (int k = 0; k < 4; ++k) weld_symbol_copy_out(o.texts[k], WELD_SYM_text_size, s.texts[k]);
        o.compound = s.compound ? 1 : 0;
        o.compound_type = s.compound_type;
        o.compound_option = s.compound_option;
    }
    std::memcpy(data->values, w->values, sizeof data->values);
    weld_symbol_copy_out(data->standard, WELD_SYM_standard_size, w->standard);
    data->real_value = w->real_value;
    data->has_ref_point = w->has_ref_point ? 1 : 0;
    std::memcpy(data->ref_point, w->ref_point, sizeof data->ref_point);
    data->n_strings = static_cast<int>(w->strings.size());
    data->strings = nullptr;
    if (!w->strings.empty()) {
        data->strings = static_cast<char**>(SM_alloc(w->strings.size() * sizeof(char*)));
        for (size_t i = 0; i < w->strings.size(); ++i) data->strings[i] = SM_string_copy(w->strings[i].c_str());
    }
    return 0;
}

void WELD_SYM_free_symbol_data(PMI_WELD_data_s* data) {
    if (data->strings) {
        for (int i = 0; i < data->n_strings; ++i) SM_free(data->strings[i]);
        SM_free(data->strings);
    }
    data->strings = nullptr;
    data->n_strings = 0;
}

int WELD_SYM_create_top_seam(tag_t symbol, const PMI_WELD_data_s* data) {
    HOST__check_fault("WELD_SYM_create_top_seam");
    return weld_symbol_add_seam(symbol, data, true);
}

int WELD_SYM_create_side_seam(tag_t symbol, const PMI_WELD_data_s* data) {
    HOST__check_fault("WELD_SYM_create_side_seam");
    return weld_symbol_add_seam(symbol, data, false);
}

const std::vector<WeldSeam>& WELD_SYM_ask_seams(tag_t symbol) { return WELD_SYM_ask_weld(symbol)->seams; }

std::vector<tag_t> WELD_SYM_ask_seam_objects(tag_t symbol, int seam) {
    const Weld* w = WELD_SYM_ask_weld(symbol);
    std::vector<tag_t> out;
    if (seam < 0 || static_cast<size_t>(seam) >= w->seams.size()) return out;
    for (const ANN_object_ref& r : w->seams[static_cast<size_t>(seam)].objects)
        out.push_back(ANN_resolve_ref(w->OwningPart(), r));
    return out;
}

void ANN_GBL_set_weld_symbol_std(int standard) {
    HOST__check_fault("ANN_GBL_set_weld_symbol_std");
    const tag_t part = weld_symbol_work_part();
    TRX::Annot::WeldStandard* s = weld_symbol_standard_object(part);
    if (!s) {
        s = OM_create<TRX::Annot::WeldStandard>(part);
    } else {
        if (s->standard == standard) return;
        OM_note_modify(s);
    }
    s->standard = standard;
}

int ANN_GBL_ask_weld_symbol_std() {
    const TRX::Annot::WeldStandard* s = weld_symbol_standard_object(weld_symbol_work_part());
    return s ? s->standard : 0;
}

int ANN_GBL_ask_leader_orientation() {
    return ANN_ask_settings(weld_symbol_work_part()).ints[ANN_SLOT_leader_orientation];
}

tag_t SCALAR_create_double(tag_t part, int update, double value, int dimension) {
    SO_spec s;
    s.kind = TRX::SO_parms::scalar_double;
    s.update = update;
    s.value = value;
    s.dim = dimension;
    return SO_create(part, s);
}

tag_t POINT_create_on_curve(tag_t part, int update, tag_t curve, tag_t scalar, bool reverse) {
    SO_spec s;
    s.kind = TRX::SO_parms::point_on_curve;
    s.update = update;
    s.parents = {curve, scalar};
    s.flag = reverse ? 1 : 0;
    return SO_create(part, s);
}
