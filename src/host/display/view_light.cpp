// Light sources, the lights of views and the light database (view_light.h).
#include "host/display/view_light.h"

#include <cctype>
#include <cstring>
#include <map>
#include <stdexcept>

#include "host/display/display_list.h"
#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/testing.h"

using TRX::VIEW_light;
using TRX::DISPLAY::View;

namespace {

constexpr int32_t kViewLightPayloadVersion = 1;

std::string view_light_upper(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

VIEW_light* view_light_of_tag(tag_t light) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(light);
    auto* l = OM_cast<VIEW_light>(o);
    if (!o) TRX::OM::ThrowDeletedTagError(light, "VIEW_light");
    if (!l) TRX::OM::ThrowBadObjectError(light, "VIEW_light");
    return l;
}

template <class F>
void view_light_edit_view(tag_t view, F edit) {
    View* v = VIEW__view_of_tag(view);
    OM_note_modify(v);
    edit(*v);
    DSS_LIST_mark_view(view);
}

// --- The light database ---------------------------------------------------------

std::map<std::string, LIGHT_db_attrs_s> view_light_seed() {
    std::map<std::string, LIGHT_db_attrs_s> db;
    const char* names[5] = {"AMBIENT", "DISTANT", "EYE", "POINT", "SPOT"};
    for (int t = 0; t < 5; ++t) {
        LIGHT_db_attrs_s a{names[t], t, {1, 1, 1}, 1.0, 1.0, 0, 0, {0, 0}, 0.0, 0, {256, 4}, 1.0};
        db[names[t]] = a;
    }
    return db;
}
std::map<std::string, LIGHT_db_attrs_s>& view_light_db() {
    static std::map<std::string, LIGHT_db_attrs_s> db = view_light_seed();
    return db;
}
void view_light_reset() { view_light_db() = view_light_seed(); }
const HOST_reset_registration view_light_registration{{"light database", HOST_RESET_service, nullptr, view_light_reset}};

// --- Serialiser -------------------------------------------------------------------

void write_view_light(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const VIEW_light&>(o);
    out.PutI32(kViewLightPayloadVersion);
    out.PutI32(l.type);
    out.PutI32(l.flags);
    for (double r : l.reals) out.PutF64(r);
}

std::unique_ptr<TRX::OM::Object> read_view_light(PART_STORE::Reader& in) {
    std::unique_ptr<VIEW_light> l(new VIEW_light);
    int32_t version = in.GetI32();
    if (version < 1 || version > kViewLightPayloadVersion) throw std::runtime_error("unknown light version");
    l->type = in.GetI32();
    l->flags = in.GetI32();
    for (double& r : l->reals) r = in.GetF64();
    return l;
}

void resolve_view_light(TRX::OM::Object&, const PART_STORE::PidMap&) {}

const bool view_light_registered = [] {
    PART_STORE::RegisterClass("VIEW_light", write_view_light, read_view_light, resolve_view_light);
    return true;
}();

}  // namespace

int ES_read_view_light_sources(tag_t view, tag_t** lights) {
    HOST__check_fault("ES_read_view_light_sources");
    const View* v = VIEW__view_of_tag(view);
    std::vector<tag_t> live;
    for (tag_t l : v->lights)
        if (OM_cast<VIEW_light>(TAG_ask_pointer_of_tag(l))) live.push_back(l);
    *lights = static_cast<tag_t*>(SM_alloc(live.size() * sizeof(tag_t)));
    for (size_t i = 0; i < live.size(); ++i) (*lights)[i] = live[i];
    return static_cast<int>(live.size());
}

void ES_read_light_source(tag_t light, HWLIT_light_s* record) {
    const VIEW_light* l = view_light_of_tag(light);
    record->name = l->Name();
    record->type = l->type;
    record->flags = l->flags;
    std::memcpy(record->reals, l->reals, sizeof l->reals);
}

double VIEW_ask_hwlit_shininess(tag_t view) { return VIEW__view_of_tag(view)->shininess; }
void VIEW_set_hwlit_shininess(tag_t view, double shininess) {
    view_light_edit_view(view, [&](View& v) { v.shininess = shininess; });
}
bool VIEW_ask_two_sided_light(tag_t view) { return VIEW__view_of_tag(view)->two_sided_light; }
void VIEW_set_two_sided_light(tag_t view, bool on) {
    view_light_edit_view(view, [&](View& v) { v.two_sided_light = on; });
}

bool HWLIT_conv_find_light_by_name(tag_t view, const char* name, tag_t* light, HWLIT_light_s* record) {
    const std::string n = view_light_upper(name ? name : "");
    const View* v = VIEW__view_of_tag(view);
    VIEW_light* found = OM_find_in_part<VIEW_light>(
        v->OwningPart(), [&](const VIEW_light& l) { return view_light_upper(l.Name()) == n; });
    if (!found) return false;
    *light = found->Tag();
    ES_read_light_source(found->Tag(), record);
    return true;
}

void HWLIT_conv_light_initialize(const char* name, int type, HWLIT_light_s* record) {
    record->name = name ? name : "";
    if (record->name.size() > VIEW_LIGHT_name_max) record->name.resize(VIEW_LIGHT_name_max);
    record->type = type;
    record->flags = 0;
    for (double& r : record->reals) r = 0;
    record->reals[0] = 1.0;  // intensity
}

void ES_update_light_source(tag_t light, const HWLIT_light_s& record) {
    HOST__check_fault("ES_update_light_source");
    VIEW_light* l = view_light_of_tag(light);
    OM_note_modify(l);
    l->type = record.type;
    l->flags = record.flags;
    std::memcpy(l->reals, record.reals, sizeof l->reals);
    DSS_LIST_mark_view(0);
}

tag_t ES_create_light_source(tag_t view, const HWLIT_light_s& record) {
    HOST__check_fault("ES_create_light_source");
    const View* v = VIEW__view_of_tag(view);
    VIEW_light* l = OM_create<VIEW_light>(v->OwningPart());
    l->SetName(record.name);
    l->type = record.type;
    l->flags = record.flags;
    std::memcpy(l->reals, record.reals, sizeof l->reals);
    return l->Tag();
}

void ES_clear_light_source_links(tag_t view) {
    view_light_edit_view(view, [](View& v) { v.lights.clear(); });
}

void ES_link_light_source(tag_t view, tag_t light) {
    view_light_of_tag(light);
    view_light_edit_view(view, [&](View& v) { v.lights.push_back(light); });
}

bool LIGHT_ask_db_attrs(const char* name, LIGHT_db_attrs_s* attrs) {
    auto it = view_light_db().find(view_light_upper(name ? name : ""));
    if (it == view_light_db().end()) return false;
    *attrs = it->second;
    return true;
}

void LIGHT_save_light_to_db(const LIGHT_db_attrs_s& attrs, bool) {
    HOST__check_fault("LIGHT_save_light_to_db");
    view_light_db()[view_light_upper(attrs.name)] = attrs;
}

unsigned HOST_TEST_add_view_light(unsigned view, const char* name, int type) {
    try {
        HWLIT_light_s r;
        HWLIT_conv_light_initialize(name, type, &r);
        tag_t l = ES_create_light_source(view, r);
        ES_link_light_source(view, l);
        return l;
    } catch (const std::exception&) {
        return 0;
    }
}

int HOST_TEST_light_db_entry(const char* name, HOST_TEST_light_db_s* out) {
    LIGHT_db_attrs_s a;
    if (!out || !LIGHT_ask_db_attrs(name, &a)) return 1;
    *out = HOST_TEST_light_db_s{a.type, {a.color[0], a.color[1], a.color[2]}, a.intensity, a.intensity2, a.factor,
                                a.factor_mode, {a.angles[0], a.angles[1]}, a.spread, a.flags, {a.map[0], a.map[1]},
                                a.sample};
    return 0;
}
