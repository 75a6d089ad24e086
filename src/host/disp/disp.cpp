#include "host/disp/disp.h"

#include <climits>
#include <cmath>
#include <map>
#include <tuple>

#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/testing.h"

namespace {
const char kDisplayKey[] = "display";
const char kLayersKey[] = "layers";
const char kCreationKey[] = "creation";

// Bytes of an extra back into values; a malformed extra is a corrupt part.
template <class F>
void disp_decode(const std::string& bytes, F read) {
    PART_STORE::Reader in(bytes.data(), bytes.size());
    try {
        read(in);
    } catch (...) {
        ERROR_raise("disp", __LINE__, PART_ERR_corrupt, "malformed display data");
    }
}

TRX::OM::Object* disp_live(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "RM::Entity");
    return o;
}

struct DispDefaults {
    int color = 1, layer = 1, width = 0, font = 1;
};
DispDefaults& current_defaults() {
    static DispDefaults d;
    return d;
}
long regen_count = 0;

DISP_props_s read_props(const TRX::OM::Object& o) {
    DISP_props_s p;
    const std::string* b = o.Extra(kDisplayKey);
    if (!b) return p;
    disp_decode(*b, [&](PART_STORE::Reader& in) {
        p.layer = in.GetI32();
        p.color = in.GetI32();
        p.font = in.GetI32();
        p.width = in.GetI32();
        int flags = in.GetI32();
        p.blanked = flags & 1;
        // bit 2 (highlighted) of older files is not read: highlighting is the display's
        p.shaded = flags & 4;
        p.face_analysis = flags & 8;
        p.translucency = in.GetI32();
        for (double& d : p.name_origin) d = in.GetF64();
    });
    return p;
}

std::string write_props(const DISP_props_s& p) {
    PART_STORE::Writer out(0);
    out.PutI32(p.layer);
    out.PutI32(p.color);
    out.PutI32(p.font);
    out.PutI32(p.width);
    out.PutI32((p.blanked ? 1 : 0) | (p.shaded ? 4 : 0) | (p.face_analysis ? 8 : 0));
    out.PutI32(p.translucency);
    for (double d : p.name_origin) out.PutF64(d);
    return out.Bytes();
}

// --- Part settings: layers and the creation display table -------------------

struct LayerState {
    int work = 1;
    LAYER_set_t visible, selectable;
    LayerState() {
        visible.set();
        selectable.set();
        visible.reset(0);
        selectable.reset(0);
    }
};

std::string bits_text(const LAYER_set_t& s) { return s.to_string(); }

LayerState read_layers(const TRX::OM::Object& part) {
    LayerState st;
    const std::string* b = part.Extra(kLayersKey);
    if (!b) return st;
    disp_decode(*b, [&](PART_STORE::Reader& in) {
        st.work = in.GetI32();
        std::string v = in.GetString(), s = in.GetString();
        if (st.work < 1 || st.work > 256 || v.size() != st.visible.size() || s.size() != v.size()) throw 0;
        st.visible = LAYER_set_t(v);
        st.selectable = LAYER_set_t(s);
    });
    return st;
}

void write_layers(TRX::OM::Object& part, const LayerState& st) {
    OM_note_modify(&part);
    PART_STORE::Writer out(0);
    out.PutI32(st.work);
    out.PutString(bits_text(st.visible));
    out.PutString(bits_text(st.selectable));
    part.SetExtra(kLayersKey, out.Bytes());
}

TRX::OM::Object& work_part_object() {
    tag_t part = CONTEXT_ask_work_part();
    TRX::OM::Object* o = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!o) ERROR_raise("disp", __LINE__, DISP_ERR_no_active_part, "no active part");
    return *o;
}

using Key = std::tuple<int, int, int>;
struct CreationValues {
    int color = DISP_use_default, font = DISP_use_default, width = DISP_use_default;
};
using CreationTable = std::map<Key, CreationValues>;
const Key kDefaultKey{0, -1, 0};

CreationTable read_creation(const TRX::OM::Object& part) {
    CreationTable t;
    const std::string* b = part.Extra(kCreationKey);
    if (b)
        disp_decode(*b, [&](PART_STORE::Reader& in) {
            int n = in.GetI32();
            if (n < 0) throw 0;
            for (int i = 0; i < n; ++i) {
                int ty = in.GetI32(), su = in.GetI32(), pr = in.GetI32();
                CreationValues v;
                v.color = in.GetI32();
                v.font = in.GetI32();
                v.width = in.GetI32();
                t[Key{ty, su, pr}] = v;
            }
        });
    if (!t.count(kDefaultKey)) t[kDefaultKey] = CreationValues{1, 1, 0};
    return t;
}

void write_creation(TRX::OM::Object& part, const CreationTable& t) {
    OM_note_modify(&part);
    PART_STORE::Writer out(0);
    out.PutI32(static_cast<int32_t>(t.size()));
    for (auto& kv : t) {
        out.PutI32(std::get<0>(kv.first));
        out.PutI32(std::get<1>(kv.first));
        out.PutI32(std::get<2>(kv.first));
        out.PutI32(kv.second.color);
        out.PutI32(kv.second.font);
        out.PutI32(kv.second.width);
    }
    part.SetExtra(kCreationKey, out.Bytes());
}

void ask_creation(const TRX::OM::Object& part, int type, int subtype, int property, int* color, int* font,
                  int* width) {
    CreationTable t = read_creation(part);
    auto it = t.find(Key{type, subtype, property});
    CreationValues v = it == t.end() ? CreationValues{} : it->second;
    if (color) *color = v.color;
    if (font) *font = v.font;
    if (width) *width = v.width;
}

enum class Field { Color, Font, Width };
int set_creation(Field f, int type, int subtype, int property, int value) {
    if (int code = HOST__fault_code("ES_set_work_creation")) return code;
    tag_t part = CONTEXT_ask_work_part();
    TRX::OM::Object* o = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!o) return DISP_ERR_no_active_part;
    if (type < 0 || type > 255) return DISP_ERR_invalid_type;
    bool is_default = Key{type, subtype, property} == kDefaultKey;
    int lo = f == Field::Color ? 1 : f == Field::Font ? 1 : 0;
    int hi = f == Field::Color ? 216 : f == Field::Font ? 7 : 2;
    bool ok = (value >= lo && value <= hi) || (!is_default && (value == DISP_use_default || value == -1));
    if (!ok) return DISP_ERR_invalid_value;
    CreationTable t = read_creation(*o);
    CreationValues& v = t[Key{type, subtype, property}];
    (f == Field::Color ? v.color : f == Field::Font ? v.font : v.width) = value;
    write_creation(*o, t);
    return 0;
}

// New displayable objects take the current defaults, and the work part's
// creation colour, font and width of their type where it has one.  What a
// part is given with it (its views, work coordinate system) has no display
// properties of its own.
void stamp_new_object(TRX::OM::Object& o, tag_t part) {
    if (o.Extra(kDisplayKey) || !RM_is_type_displayable(o.EntityType()) || PART_is_furniture_object(o)) return;
    const DispDefaults& d = current_defaults();
    DISP_props_s p;
    p.color = d.color;
    p.layer = d.layer;
    p.width = d.width;
    p.font = d.font;
    TRX::OM::Object* owner = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (owner) {
        int c, f, w;
        ask_creation(*owner, o.EntityType(), o.EntitySubtype(), 0, &c, &f, &w);
        if (c >= 1 && c <= 216) p.color = c;
        if (f >= 1 && f <= 7) p.font = f;
        if (w >= 0 && w <= 2) p.width = w;
    }
    o.SetExtra(kDisplayKey, write_props(p));
}

const bool hook_registered = [] {
    OM_register_add_hook("display", stamp_new_object);
    return true;
}();

// --- Layer categories ------------------------------------------------------

void write_category(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const DISP::LayerCategory&>(o);
    out.PutString(bits_text(c.layers));
    out.PutString(c.description);
}

std::unique_ptr<TRX::OM::Object> read_category(PART_STORE::Reader& in) {
    std::unique_ptr<DISP::LayerCategory> c(new DISP::LayerCategory);
    std::string bits = in.GetString();
    if (bits.size() != c->layers.size() || bits.find_first_not_of("01") != std::string::npos)
        ERROR_raise("disp", __LINE__, PART_ERR_corrupt, "malformed layer category");
    c->layers = LAYER_set_t(bits);
    c->description = in.GetString();
    return c;
}

const bool category_registered = [] {
    PART_STORE::RegisterClass("LayerCategory", write_category, read_category);
    return true;
}();

DISP::LayerCategory& category(tag_t tag) {
    DISP::LayerCategory* c = LAYER_category_of_tag(tag);
    if (!c) TRX::OM::ThrowBadObjectError(tag, "DISP::LayerCategory");
    return *c;
}

}  // namespace

LAYER_mask_s LAYER_mask_of(const LAYER_set_t& set) {
    LAYER_mask_s m{};
    for (int n = 1; n <= DISP_max_layer; ++n)
        if (set.test(n)) m.w[n / 32] |= 1u << (n % 32);
    return m;
}

LAYER_set_t LAYER_set_of(const LAYER_mask_s& mask) {
    LAYER_set_t s;
    for (int n = 1; n <= DISP_max_layer; ++n)
        if (mask.w[n / 32] & (1u << (n % 32))) s.set(n);
    return s;
}

DISP_props_s DISP_ask_props(tag_t tag) {
    HOST__check_fault("DISP_ask_props");
    DISP_props_s p = read_props(*disp_live(tag));
    p.highlighted = DSS_HILT_is_highlighted(tag);
    return p;
}

void DISP_set_props(tag_t tag, const DISP_props_s& props) {
    HOST__check_fault("DISP_set_props");
    TRX::OM::Object* o = disp_live(tag);
    OM_note_modify(o);
    o->SetExtra(kDisplayKey, write_props(props));
}

namespace {
template <class F>
void change(tag_t tag, F f) {
    DISP_props_s p = DISP_ask_props(tag);
    f(p);
    DISP_set_props(tag, p);
}
}  // namespace

bool ES_is_entity_named(tag_t tag) { return !disp_live(tag)->Name().empty(); }

void ES_set_entity_name(tag_t tag, const std::string& name) {
    HOST__check_fault("ES_set_entity_name");
    TRX::OM::Object* o = disp_live(tag);
    OM_note_modify(o);
    o->SetName(name);
}

void ES_remove_entity_name(tag_t tag) {
    TRX::OM::Object* o = disp_live(tag);
    OM_note_modify(o);
    o->SetName("");
    if (o->Extra(kDisplayKey)) {
        DISP_props_s p = read_props(*o);
        p.name_origin[0] = p.name_origin[1] = p.name_origin[2] = 0;
        o->SetExtra(kDisplayKey, write_props(p));
    }
}

bool ES_read_att_display_location(tag_t tag, double origin[3]) {
    TRX::OM::Object* o = disp_live(tag);
    if (o->Name().empty()) return false;
    DISP_props_s p = read_props(*o);
    for (int i = 0; i < 3; ++i) origin[i] = p.name_origin[i];
    return true;
}

void ES_edit_att_display_location(tag_t tag, const double origin[3]) {
    change(tag, [&](DISP_props_s& p) {
        for (int i = 0; i < 3; ++i) p.name_origin[i] = origin[i];
    });
}

int ES_ask_entity_layer(tag_t tag) { return DISP_ask_props(tag).layer; }
int ES_ask_entity_color(tag_t tag) { return DISP_ask_props(tag).color; }
int ES_ask_line_width(tag_t tag) { return DISP_ask_props(tag).width; }
int ES_ask_line_font(tag_t tag) { return DISP_ask_props(tag).font; }
// Highlighting is the display's session state; the stored flag is not read.
bool ES_is_highlit(tag_t tag) {
    disp_live(tag);
    return DSS_HILT_is_highlighted(tag);
}
bool ES_is_blanked(tag_t tag) { return DISP_ask_props(tag).blanked; }

bool RM_is_valid_displayable_entity(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && RM_is_type_displayable(o->EntityType());
}

void BASE_OBJECT_set_color(tag_t tag, int color) {
    change(tag, [&](DISP_props_s& p) { p.color = color; });
}
void BASE_OBJECT_set_font(tag_t tag, int font) {
    change(tag, [&](DISP_props_s& p) { p.font = font; });
}
void BASE_OBJECT_set_line_width(tag_t tag, int width) {
    change(tag, [&](DISP_props_s& p) { p.width = width; });
}
void BASE_OBJECT_set_translucency(tag_t tag, int value, bool regen) {
    change(tag, [&](DISP_props_s& p) { p.translucency = value; });
    if (regen) DSS_REGEN_regen_object(tag);
}
void ES_read_translucency(tag_t tag, int* value) { *value = DISP_ask_props(tag).translucency; }
void ES_layer_move_entity(tag_t tag, int layer) {
    change(tag, [&](DISP_props_s& p) { p.layer = layer; });
}
void ES_write_blank_status(tag_t tag, int status) {
    change(tag, [&](DISP_props_s& p) { p.blanked = status != 0; });
}
void ES_read_shaded(tag_t tag, bool* shaded) { *shaded = DISP_ask_props(tag).shaded; }
void ES_write_shaded(tag_t tag, bool shaded) {
    change(tag, [&](DISP_props_s& p) { p.shaded = shaded; });
}
void ES_read_srfanl(tag_t tag, bool* flag) { *flag = DISP_ask_props(tag).face_analysis; }
void ES_write_srfanl(tag_t tag, bool flag) {
    change(tag, [&](DISP_props_s& p) { p.face_analysis = flag; });
}

void DSS_ATTR_reverse_blank() {
    tag_t part = CONTEXT_ask_root_part();
    if (!part) return;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || !o->Extra(kDisplayKey)) continue;
        change(t, [](DISP_props_s& p) { p.blanked = !p.blanked; });
    }
}


void ES_default_settings(int* color, int* layer, int* width, int* font) {
    HOST__check_fault("ES_default_settings");
    DispDefaults& d = current_defaults();
    auto apply = [](int* in, int& value) {
        if (!in) return;
        if (*in == -1)
            *in = value;
        else
            value = *in;
    };
    apply(color, d.color);
    apply(layer, d.layer);
    apply(width, d.width);
    apply(font, d.font);
}

void DISP_reset_defaults() { current_defaults() = DispDefaults{}; }

int ES_ask_work_creation_disp_data(int type, int subtype, int property, int* color, int* font, int* width) {
    if (int code = HOST__fault_code("ES_ask_work_creation_disp_data")) return code;
    tag_t part = CONTEXT_ask_work_part();
    return RM_ask_creation_display_data(part, type, subtype, property, color, font, width);
}

int RM_ask_creation_display_data(tag_t part, int type, int subtype, int property, int* color, int* font,
                                 int* width) {
    TRX::OM::Object* o = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!o) return DISP_ERR_no_active_part;
    ask_creation(*o, type, subtype, property, color, font, width);
    return 0;
}

int ES_set_work_creation_color(int type, int subtype, int property, int value) {
    return set_creation(Field::Color, type, subtype, property, value);
}
int ES_set_work_creation_line_font(int type, int subtype, int property, int value) {
    return set_creation(Field::Font, type, subtype, property, value);
}
int ES_set_work_creation_width(int type, int subtype, int property, int value) {
    return set_creation(Field::Width, type, subtype, property, value);
}

int base_Layer_AskWork() { return read_layers(work_part_object()).work; }

void dsp461(int layer) {
    if (layer < 1 || layer > 256) ERROR_raise("disp", __LINE__, DISP_ERR_invalid_value, "bad work layer %d", layer);
    TRX::OM::Object& part = work_part_object();
    LayerState st = read_layers(part);
    st.work = layer;
    st.visible.set(layer);
    st.selectable.set(layer);
    write_layers(part, st);
}

void LAYER_ask_global_masks(LAYER_mask_s* visible, LAYER_mask_s* selectable) {
    LayerState st = read_layers(work_part_object());
    if (visible) *visible = LAYER_mask_of(st.visible);
    if (selectable) *selectable = LAYER_mask_of(st.selectable);
}

namespace {
// Writes one of the masks; the work layer stays visible and selectable.
void write_mask(const LAYER_mask_s* mask, bool visible) {
    if (!mask) return;
    TRX::OM::Object& part = work_part_object();
    LayerState st = read_layers(part);
    (visible ? st.visible : st.selectable) = LAYER_set_of(*mask);
    st.visible.set(st.work);
    st.selectable.set(st.work);
    write_layers(part, st);
}
}  // namespace

void dsp464(const LAYER_mask_s* visible) { write_mask(visible, true); }
void dsp466(const LAYER_mask_s* selectable) { write_mask(selectable, false); }

void dsp452(LAYER_mask_s* mask) {
    LayerState st = read_layers(work_part_object());
    LAYER_set_t shown = st.visible;
    for (int n = 257; n <= DISP_max_layer; ++n) shown.set(n);
    *mask = LAYER_mask_of(shown);
}

void DSS_LAYER_update_global_mask(const LAYER_mask_s*, int) { ++regen_count; }

tag_t ES_cycle_entities_by_layer(tag_t part, const LAYER_mask_s* mask, tag_t object) {
    HOST__check_fault("ES_cycle_entities_by_layer");
    PART__part_of_tag(part);
    LAYER_set_t layers = LAYER_set_of(*mask);
    for (tag_t t : OM_ask_part_objects(part)) {
        if (t <= object || t == part) continue;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || !o->Extra(kDisplayKey) || PART_is_furniture_object(*o)) continue;
        int layer = read_props(*o).layer;
        if (layer >= 0 && layer <= DISP_max_layer && layers.test(layer)) return t;
    }
    return NULL_TAG_HOST;
}

tag_t LAYER_create_category(tag_t part, const std::string& name, const LAYER_set_t& layers) {
    HOST__check_fault("LAYER_create_category");
    PART__part_of_tag(part);
    auto* c = new DISP::LayerCategory;
    c->SetName(name);
    c->layers = layers;
    c->layers.reset(0);
    for (int n = 257; n <= DISP_max_layer; ++n) c->layers.reset(n);
    return OM_add_object(std::unique_ptr<TRX::OM::Object>(c), part);
}

DISP::LayerCategory* LAYER_category_of_tag(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), DISP::LayerCategory::ThisClassId())) return nullptr;
    return static_cast<DISP::LayerCategory*>(o);
}

void es1202(tag_t cat, LAYER_set_t* layers) { *layers = category(cat).layers; }

void es1206(tag_t cat, const LAYER_set_t& layers) {
    DISP::LayerCategory& c = category(cat);
    OM_note_modify(&c);
    c.layers = layers;
}

std::string es1230(tag_t cat) { return category(cat).description; }

void es1231(tag_t cat, const std::string& description) {
    DISP::LayerCategory& c = category(cat);
    OM_note_modify(&c);
    c.description = description;
}

void es1232(tag_t cat) { es1231(cat, ""); }

tag_t LAYER_find_category(tag_t part, const std::string& name) {
    for (tag_t t : OM_ask_part_objects(part)) {
        DISP::LayerCategory* c = LAYER_category_of_tag(t);
        if (c && c->Name() == name) return t;
    }
    return NULL_TAG_HOST;
}

void DISP_reset_counters() { regen_count = 0; }

// Test control.
long HOST_TEST_display_regenerations() { return regen_count + HOST_TEST_regen_total(); }

int HOST_TEST_set_raw_display(unsigned tag, int layer, int color, int width, int font) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return 1;
    DISP_props_s p = read_props(*o);
    p.layer = layer;
    p.color = color;
    p.width = width;
    p.font = font;
    o->SetExtra(kDisplayKey, write_props(p));
    return 0;
}

int HOST_TEST_set_highlight(unsigned tag, int on) {
    if (!TAG_ask_pointer_of_tag(tag)) return 1;
    if (on)
        DSS_HILT_highlight_object(tag);
    else
        DSS_HILT_unhighlight_object(tag);
    return 0;
}
