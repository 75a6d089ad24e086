// Sketch preferences (sketch.h, "Preferences"): the part's, kept in a
// furniture object of the part, and each sketch's dimension text.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/legacy/legacy_sketch.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sketch/sketch.h"

namespace TRX {
class SketchPreferences : public OM::Object {
    TRX_OM_CLASS(SketchPreferences, OM::Object)
public:
    SKET_preferences_s prefs;
};
}  // namespace TRX

namespace {

constexpr int32_t kSketchPrefsVersion = 1;

TRX::SketchPreferences* sketch_prefs_object(tag_t part) {
    return OM_find_in_part<TRX::SketchPreferences>(part, [](const TRX::SketchPreferences&) { return true; });
}

bool sketch_prefs_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

void sketch_prefs_check(const SKET_preferences_s& p) {
    for (const std::string& prefix : p.prefixes) {
        if (prefix.size() > SKET_prefix_max)
            ERROR_raise("sketch", __LINE__, ERROR_bad_argument_code, "a name prefix of %zu characters", prefix.size());
        for (char c : prefix)
            if (!sketch_prefs_name_char(c))
                ERROR_raise("sketch", __LINE__, ERROR_bad_argument_code, "a name prefix with a character no name takes");
    }
    if (!std::isfinite(p.snap_angle) || !(p.text_height > 0) || !std::isfinite(p.text_height) || p.label_kind < 1 ||
        p.label_kind > 3 || p.decimal_places < 0 || p.decimal_places > 9)
        ERROR_raise("sketch", __LINE__, ERROR_bad_argument_code, "sketch preferences out of range");
}

void sketch_prefs_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const SKET_preferences_s& p = static_cast<const TRX::SketchPreferences&>(o).prefs;
    out.PutI32(kSketchPrefsVersion);
    out.PutF64(p.snap_angle);
    for (const std::string& prefix : p.prefixes) out.PutString(prefix);
    out.PutF64(p.text_height);
    out.PutI32(p.decimal_places);
    out.PutI32(p.label_kind);
}

std::unique_ptr<TRX::OM::Object> sketch_prefs_read(PART_STORE::Reader& in) {
    if (in.GetI32() != kSketchPrefsVersion) throw std::runtime_error("sketch preferences of an unknown version");
    std::unique_ptr<TRX::SketchPreferences> o(new TRX::SketchPreferences);
    SKET_preferences_s& p = o->prefs;
    p.snap_angle = in.GetF64();
    for (std::string& prefix : p.prefixes) prefix = in.GetString();
    p.text_height = in.GetF64();
    p.decimal_places = in.GetI32();
    p.label_kind = in.GetI32();
    try {
        sketch_prefs_check(p);
    } catch (const TRX::Error::Exception&) {
        throw std::runtime_error("sketch preferences out of range");
    }
    return o;
}

bool sketch_prefs_is_furniture(const TRX::OM::Object& o) { return OM_cast<TRX::SketchPreferences>(&o) != nullptr; }

const bool sketch_prefs_registered = [] {
    PART_register_furniture_test(sketch_prefs_is_furniture);
    PART_STORE::RegisterClass("SketchPreferences", sketch_prefs_write, sketch_prefs_read);
    return true;
}();

}  // namespace

// The dimensions of a sketch take its text settings.
void SKET_retext_dims(tag_t sketch) {
    for (tag_t d : SKET_ask_dims(sketch)) {
        auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(d));
        if (!a || a->real_params.size() <= static_cast<size_t>(DIM_real_value)) continue;
        const std::string text = SKET_dim_text(sketch, a->real_params[DIM_real_value], SKET_ask_exp_of_dim(d));
        if (a->texts.size() == 1 && a->texts[0] == text) continue;
        OM_note_modify(a);
        a->texts.assign(1, text);
    }
}

SKET_preferences_s SKET_ask_part_preferences(tag_t part) {
    const TRX::SketchPreferences* o = part ? sketch_prefs_object(part) : nullptr;
    return o ? o->prefs : SKET_preferences_s();
}

void SKET_set_part_preferences(tag_t part, const SKET_preferences_s& prefs) {
    PART__part_of_tag(part);
    sketch_prefs_check(prefs);
    TRX::SketchPreferences* o = sketch_prefs_object(part);
    if (!o)
        o = OM_create<TRX::SketchPreferences>(part);
    else
        OM_note_modify(o);
    o->prefs = prefs;
    // Sketches without text settings of their own follow the part's.
    for (tag_t t : OM_ask_part_objects_of_class(part, SKET_sketch::ThisClassId())) SKET_retext_dims(t);
}

std::string SKET_dim_text(tag_t sketch, double value, tag_t exp) {
    double height = 0;
    int places = 2, label = 1;
    SKET_ask_sketch_dim_text(sketch, &height, &places, &label);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    const TRX::EXP_expression* e = exp ? EXP::of_tag(exp) : nullptr;
    if (label == 2 && e) return e->name;
    if (label == 3 && e) return e->name + "=" + buf;
    return buf;
}

void SKET_ask_sketch_dim_text(tag_t sketch, double* height, int* places, int* label) {
    const SKET_sketch* s = SKET_ask_sketch(sketch);
    SKET_preferences_s p = SKET_ask_part_preferences(s ? s->OwningPart() : 0);
    if (s && s->subtype == SKET_legacy_subtype) {
        // A legacy sketch's dimensions follow the legacy sketcher's settings.
        const LEGACY_SKETCH_prefs_s& l = LEGACY_SKETCH_ask_prefs();
        p.text_height = l.char_size;
        p.decimal_places = l.decimal_places;
        p.label_kind = l.label;
    }
    *height = s && s->dim_text_height > 0 ? s->dim_text_height : p.text_height;
    *places = s && s->dim_places >= 0 ? s->dim_places : p.decimal_places;
    *label = s && s->dim_label > 0 ? s->dim_label : p.label_kind;
}

void SKET_set_sketch_dim_text(tag_t sketch, double height, int places, int label) {
    SKET_sketch* s = SKET_ask_sketch(sketch);
    if (!s) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "no sketch %u", sketch);
    if ((label > 3) || (height >= 0 && !(height > 0 && std::isfinite(height))))
        ERROR_raise("sketch", __LINE__, ERROR_bad_argument_code, "dimension text out of range");
    OM_note_modify(s);
    if (height > 0) s->dim_text_height = height;
    if (places >= 0) s->dim_places = places > 9 ? 9 : places;
    if (label > 0) s->dim_label = label;
    SKET_retext_dims(sketch);
}
