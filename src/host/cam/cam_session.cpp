// The manufacturing session, set-ups and parameter objects (cam_session.h).
#include "host/cam/cam_session.h"

#include <memory>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"

namespace TRX {

// The session: its parameter map, its catalogue and the names it gives.
class CAM_session {
public:
    Cam::ParamMap param_map;
    bool has_opt = true;
};

}  // namespace TRX

using TRX::CAM_session;
using TRX::FBM_geom;
using TRX::FBM_hole_geom;
using TRX::NCGEOM;
using TRX::PARAM;
using TRX::SETUP;

namespace {

std::unique_ptr<CAM_session>& current() {
    static auto& s = *new std::unique_ptr<CAM_session>;
    return s;
}

// Templates the tests put in place of the catalogue's own.
std::map<std::pair<std::string, std::string>, tag_t>& replacements() {
    static auto& r = *new std::map<std::pair<std::string, std::string>, tag_t>;
    return r;
}
bool opt_dropped = false;

const HOST_reset_registration cam_session_registration{{"cam session", HOST_RESET_service, nullptr, [] {
                                                current().reset();
                                                replacements().clear();
                                                opt_dropped = false;
                                            }}};

// The catalogue object a session hands out: the session itself.
struct Opt {
    CAM_session* session;
};
Opt the_opt{nullptr};

struct StartingTemplate {
    const char* type;
    const char* subtype;
    int cls;  // 0 NCGEOM, 1 FBM_geom, 2 FBM_hole_geom
};
const StartingTemplate kStarting[] = {
    {"mill_planar", "MCS", 0},
    {"mill_planar", "WORKPIECE", 0},
    {"hole_making", "FEATURE_GEOMETRY", 1},
    {"hole_making", "HOLE_BOSS_GEOM", 2},
};

PARAM* make_param(int cls, tag_t part) {
    switch (cls) {
        case 1: return OM_create<FBM_geom>(part);
        case 2: return OM_create<FBM_hole_geom>(part);
        default: return OM_create<NCGEOM>(part);
    }
}

PARAM* new_like(const PARAM& templ, tag_t part) {
    TRX::OM::ClassId c = templ.GetClassId();
    if (c == FBM_hole_geom::ThisClassId()) return OM_create<FBM_hole_geom>(part);
    if (c == FBM_geom::ThisClassId()) return OM_create<FBM_geom>(part);
    if (c == NCGEOM::ThisClassId()) return OM_create<NCGEOM>(part);
    return OM_create<PARAM>(part);
}

bool name_taken(tag_t part, const std::string& name) {
    return OM_find_in_part<PARAM>(part, [&](const PARAM& p) { return !p.is_template && p.Name() == name; }) != nullptr;
}

}  // namespace

extern const ERROR_code_text_s HOST_own_error_table[];

void CAM_JA_register_zy_cam_decoder_fn() {
    ERROR_register_decoder_fn(1345000, 5000, ERROR_decode_in_table, HOST_own_error_table);
}

bool TRX::Cam::InspectionApplication::CanEnterCam() {
    SETUP* s = SETUP_ask_current_setup();
    return !s || s->kind != SETUP::inspection;
}

void CAM_session_enter() {
    HOST__check_fault("CAM_session_enter");
    if (!current()) current().reset(new CAM_session);
}

void CAM_session_exit() { current().reset(); }

CAM_session* CAM_session_ask_current() { return current().get(); }

TRX::Cam::ParamMap* CAM_session_ask_ParamMap() { return current() ? &current()->param_map : nullptr; }

void* CAM_session_ask_opt_object(CAM_session* session) {
    if (!session || opt_dropped) return nullptr;
    the_opt.session = session;
    return &the_opt;
}

tag_t CAM_opt_ask_template(void* opt, const char* type, const char* subtype, TRX::OM::ClassId cls) {
    if (!opt || !type || !subtype) return 0;
    auto r = replacements().find({type, subtype});
    if (r != replacements().end()) return r->second;
    SETUP* setup = SETUP_ask_current_setup();
    if (!setup) return 0;
    for (tag_t t : setup->templates) {
        auto* p = OM_cast<PARAM>(TAG_ask_pointer_of_tag(t));
        if (p && p->type == type && p->subtype == subtype && TRX::OM::IsSubClass(p->GetClassId(), cls)) return t;
    }
    return 0;
}

std::string CAM_ask_default_name(CAM_session* session, TRX::OM::ClassId, const char* subtype) {
    std::string base = subtype ? subtype : "";
    tag_t part = CONTEXT_ask_work_part();
    std::string name = base;
    for (int i = 1; name_taken(part, name); ++i) name = base + "_" + std::to_string(i);
    return name;
}

tag_t SETUP_create(tag_t part, int kind) {
    HOST__check_fault("SETUP_create");
    if (!TAG_ask_pointer_of_tag(part)) TRX::OM::ThrowDeletedTagError(part, "part");
    if (kind != SETUP::machining && kind != SETUP::inspection)
        ERROR_raise("cam", __LINE__, CAM_ERR_bad_argument, "Unknown set-up kind %d", kind);
    if (OM_find_in_part<SETUP>(part, [](const SETUP&) { return true; }))
        ERROR_raise("cam", __LINE__, CAM_ERR_bad_argument, "The part has a set-up");
    auto* setup = OM_create<SETUP>(part);
    setup->SetName("SETUP");
    setup->kind = kind;
    for (const auto& s : kStarting) {
        PARAM* t = make_param(s.cls, part);
        t->SetName(std::string(s.type) + "/" + s.subtype);
        t->type = s.type;
        t->subtype = s.subtype;
        t->is_template = true;
        t->parameters = {{"intol", "0.03"}, {"outtol", "0.03"}, {"stock", "0"}, {"material", "CARBON STEEL"}};
        setup->templates.push_back(t->Tag());
    }
    return setup->Tag();
}

namespace {
// The set-up last found, by part: every manufacturing call asks for it, so
// it is looked up once and kept while its tag still names the part's set-up
// (undo, deletion and closing make the tag dead, and the part is searched
// again).  Tags are never reused.
struct SetupSeen {
    tag_t part = 0;
    tag_t setup = 0;
};
SetupSeen setup_seen;
}  // namespace

SETUP* SETUP_ask_current_setup() {
    tag_t part = CONTEXT_ask_work_part();
    if (part && part == setup_seen.part) {
        auto* s = OM_cast<SETUP>(TAG_ask_pointer_of_tag(setup_seen.setup));
        if (s && s->OwningPart() == part) return s;
    }
    SETUP* s = OM_find_in_part<SETUP>(part, [](const SETUP&) { return true; });
    setup_seen = {part, s ? s->Tag() : 0};
    return s;
}

PARAM* PARAM_create_from_template(PARAM* templ, const char* name, const char* type, const char* subtype) {
    HOST__check_fault("PARAM_create_from_template");
    tag_t part = CONTEXT_ask_work_part();
    if (!templ || !part) ERROR_raise("cam", __LINE__, CAM_ERR_bad_argument, "No template or no work part");
    PARAM* p = new_like(*templ, part);
    p->SetName(name ? name : "");
    p->type = type ? type : "";
    p->subtype = subtype ? subtype : "";
    p->template_tag = templ->Tag();
    return p;
}

void PARAM_set_parent(PARAM* object, tag_t parent) {
    OM_note_modify(object);
    object->parent = parent;
}

void PARAM_complete_from_template(PARAM* object) {
    auto* templ = OM_cast<PARAM>(TAG_ask_pointer_of_tag(object->template_tag));
    if (!templ) return;
    OM_note_modify(object);
    object->parameters = templ->parameters;
}

void CAM_TEST_set_template(const char* type, const char* subtype, tag_t tag) {
    if (tag)
        replacements()[{type, subtype}] = tag;
    else
        replacements().erase({type, subtype});
}

void CAM_TEST_drop_opt_object(int on) { opt_dropped = on != 0; }

// --- Part files --------------------------------------------------------------
// A parameter object: type, subtype, template, parent, template flag and its
// parameters.  A set-up: its kind and its templates.
namespace {

void write_param(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const PARAM&>(o);
    out.PutString(p.type);
    out.PutString(p.subtype);
    out.PutRef(p.template_tag);
    out.PutRef(p.parent);
    out.PutBool(p.is_template);
    out.PutI64(static_cast<int64_t>(p.parameters.size()));
    for (const auto& kv : p.parameters) {
        out.PutString(kv.first);
        out.PutString(kv.second);
    }
}

// Persistent ids wait in the object's tags until every object is loaded.
template <class T>
std::unique_ptr<TRX::OM::Object> read_param(PART_STORE::Reader& in) {
    std::unique_ptr<T> p(new T);
    p->type = in.GetString();
    p->subtype = in.GetString();
    p->template_tag = static_cast<tag_t>(in.GetRef());
    p->parent = static_cast<tag_t>(in.GetRef());
    p->is_template = in.GetBool();
    int64_t n = in.GetI64();
    if (n < 0 || n > (1 << 20))
        ERROR_raise("cam", __LINE__, 641012, "Stored parameter object: bad parameter count");
    for (int64_t i = 0; i < n; ++i) {
        std::string k = in.GetString();
        p->parameters[k] = in.GetString();
    }
    return p;
}

void resolve_param(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& p = static_cast<PARAM&>(o);
    p.template_tag = pids.TagOf(p.template_tag);
    p.parent = pids.TagOf(p.parent);
}

// The feature-based machining geometry: a parameter object and its own.
void write_fbm(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    write_param(o, out);
    const auto& g = static_cast<const FBM_geom&>(o);
    out.PutString(g.feature_name);
    auto refs = [&](const std::vector<tag_t>& tags) {
        std::vector<tag_t> live;
        for (tag_t t : tags)
            if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
        out.PutI64(static_cast<int64_t>(live.size()));
        for (tag_t t : live) out.PutRef(t);
    };
    refs(g.features);
    refs(g.representatives);
    out.PutI64(static_cast<int64_t>(g.classification.size()));
    for (const auto& c : g.classification) out.PutString(c);
    int64_t n = 0;
    for (const auto& d : g.data)
        if (TAG_ask_pointer_of_tag(d.first.second)) ++n;
    out.PutI64(n);
    for (const auto& d : g.data) {
        if (!TAG_ask_pointer_of_tag(d.first.second)) continue;
        out.PutI32(d.first.first);
        out.PutRef(d.first.second);
        out.PutI64(static_cast<int64_t>(d.second.size()));
        for (int32_t v : d.second) out.PutI32(v);
    }
}

// Persistent ids wait in the lists (as in read_param) until resolved.
template <class T>
std::unique_ptr<TRX::OM::Object> read_fbm(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::OM::Object> base = read_param<T>(in);
    auto* g = static_cast<T*>(base.get());
    g->feature_name = in.GetString();
    auto count = [&](const char* what) {
        int64_t n = in.GetI64();
        if (n < 0 || n > (1 << 24)) ERROR_raise("cam", __LINE__, 641012, "Stored machining geometry: bad %s", what);
        return n;
    };
    for (int64_t i = count("feature count"); i > 0; --i) g->features.push_back(static_cast<tag_t>(in.GetRef()));
    for (int64_t i = count("representative count"); i > 0; --i)
        g->representatives.push_back(static_cast<tag_t>(in.GetRef()));
    for (int64_t i = count("criterion count"); i > 0; --i) g->classification.push_back(in.GetString());
    for (int64_t i = count("data count"); i > 0; --i) {
        int kind = in.GetI32();
        tag_t key = static_cast<tag_t>(in.GetRef());
        std::vector<int32_t> entries;
        for (int64_t j = count("entry count"); j > 0; --j) entries.push_back(in.GetI32());
        g->data[{kind, key}] = std::move(entries);
    }
    return base;
}

void resolve_fbm(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    resolve_param(o, pids);
    auto& g = static_cast<FBM_geom&>(o);
    for (tag_t& t : g.features) t = pids.TagOf(t);
    for (tag_t& t : g.representatives) t = pids.TagOf(t);
    std::map<std::pair<int, tag_t>, std::vector<int32_t>> data;
    for (auto& d : g.data) data[{d.first.first, pids.TagOf(d.first.second)}] = std::move(d.second);
    g.data = std::move(data);
}

void write_setup(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SETUP&>(o);
    out.PutI32(s.kind);
    out.PutI64(static_cast<int64_t>(s.templates.size()));
    for (tag_t t : s.templates) out.PutRef(t);
}

std::unique_ptr<TRX::OM::Object> read_setup(PART_STORE::Reader& in) {
    std::unique_ptr<SETUP> s(new SETUP);
    s->kind = in.GetI32();
    if (s->kind != SETUP::machining && s->kind != SETUP::inspection)
        ERROR_raise("cam", __LINE__, 641012, "Stored set-up: bad kind");
    int64_t n = in.GetI64();
    if (n < 0 || n > (1 << 20)) ERROR_raise("cam", __LINE__, 641012, "Stored set-up: bad template count");
    for (int64_t i = 0; i < n; ++i) s->templates.push_back(static_cast<tag_t>(in.GetRef()));
    return s;
}

void resolve_setup(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<SETUP&>(o);
    for (tag_t& t : s.templates) t = pids.TagOf(t);
}

const bool cam_session_registered = [] {
    PART_STORE::RegisterClass("PARAM", write_param, read_param<PARAM>, resolve_param);
    PART_STORE::RegisterClass("NCGEOM", write_param, read_param<NCGEOM>, resolve_param);
    PART_STORE::RegisterClass("FBM_geom", write_fbm, read_fbm<FBM_geom>, resolve_fbm);
    PART_STORE::RegisterClass("FBM_hole_geom", write_fbm, read_fbm<FBM_hole_geom>, resolve_fbm);
    PART_STORE::RegisterClass("SETUP", write_setup, read_setup, resolve_setup);
    return true;
}();

}  // namespace
