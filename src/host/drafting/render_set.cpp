// Render sets and silhouettes (render_set.h).
#include "host/drafting/render_set.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "host/assy/assy.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/kernel/projection.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

using TRX::RENDER_SET;
using TRX::DISPLAY::View;

namespace {

constexpr int kRsetPayloadVersion = 1;
constexpr const char* kRsetViewExtra = "drafting.render_sets";  // on a member view: its sets
constexpr int kRsetMaxObjects = 1 << 20;

void rset_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& r = static_cast<const RENDER_SET&>(o);
    out.PutI32(kRsetPayloadVersion);
    out.PutBool(r.hidden_line);
    for (int v : {r.hidden_color, r.hidden_font, r.hidden_width}) out.PutI32(v);
    out.PutBool(r.edge_hiding_edge);
    for (int v : {r.visible_color, r.visible_font, r.visible_width}) out.PutI32(v);
    out.PutBool(r.ref_hidden_lines_only);
    out.PutBool(r.edge_hidden_by_self);
    out.PutI32(static_cast<int32_t>(r.objects.size()));
    for (tag_t t : r.objects) out.PutRef(t);
}

std::unique_ptr<TRX::OM::Object> rset_read(PART_STORE::Reader& in) {
    std::unique_ptr<RENDER_SET> r(new RENDER_SET);
    const int version = in.GetI32();
    if (version < 1 || version > kRsetPayloadVersion) throw std::runtime_error("a render set of an unknown version");
    r->hidden_line = in.GetBool();
    r->hidden_color = in.GetI32();
    r->hidden_font = in.GetI32();
    r->hidden_width = in.GetI32();
    r->edge_hiding_edge = in.GetBool();
    r->visible_color = in.GetI32();
    r->visible_font = in.GetI32();
    r->visible_width = in.GetI32();
    r->ref_hidden_lines_only = in.GetBool();
    r->edge_hidden_by_self = in.GetBool();
    const int n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw std::runtime_error("a render set's objects");
    for (int i = 0; i < n; ++i) r->object_pids.push_back(in.GetRef());
    return r;
}

void rset_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& r = static_cast<RENDER_SET&>(o);
    r.objects.clear();
    for (uint64_t pid : r.object_pids)
        if (tag_t t = pids.TagOf(pid)) r.objects.push_back(t);
    r.object_pids.clear();
}

const bool rset_registered = [] {
    PART_STORE::RegisterClass("RENDER_SET", rset_write, rset_read, rset_resolve);
    return true;
}();

template <class T>
void rset_change(RENDER_SET* r, T RENDER_SET::*field, T value) {
    if (r->*field == value) return;
    OM_note_modify(r);
    r->*field = value;
}

tag_t* rset_hand_out(const std::vector<tag_t>& list) {
    if (list.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(list.size() * sizeof(tag_t)));
    std::copy(list.begin(), list.end(), out);
    return out;
}

std::string rset_upper(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

View* rset_member(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("render_set", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return v;
}

// The view's sets as the persistent ids of its part's render sets.
std::vector<tag_t> rset_of_view(const View& v) {
    std::vector<tag_t> out;
    const std::string* bytes = v.Extra(kRsetViewExtra);
    if (!bytes) return out;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    const int n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) return out;
    std::vector<uint64_t> pids;
    for (int i = 0; i < n; ++i) pids.push_back(in.GetRef());
    const std::vector<tag_t> sets = OM_ask_part_objects_of_class(v.OwningPart(), RENDER_SET::ThisClassId());
    for (uint64_t pid : pids)
        for (tag_t s : sets)
            if (TAG_ask_pointer_of_tag(s)->PersistentId() == pid) out.push_back(s);
    return out;
}

bool rset_holds(const RENDER_SET& r, tag_t body) {
    const bool occurrence = OCC_is_entity_occurrence(body);
    const tag_t proto = occurrence ? OCC_ask_prototype_of_occ(body) : body;
    const tag_t part_occ = occurrence ? OCC_ask_part_occurrence(body) : 0;
    for (tag_t o : r.objects) {
        if (o == body || (occurrence && o == proto && TAG_ask_pointer_of_tag(o) &&
                          TAG_ask_pointer_of_tag(o)->OwningPart() != r.OwningPart()))
            return true;
        if (part_occ && OM_cast<TRX::ComponentSet>(TAG_ask_pointer_of_tag(o))) {
            const std::vector<tag_t> comps = CSET_member_components(o, true);
            if (std::find(comps.begin(), comps.end(), part_occ) != comps.end()) return true;
        }
    }
    return false;
}

// The projected curve a curve object stands for, when it is a silhouette.
bool rset_sil(tag_t curve, tag_t* view, tag_t* body, std::string* source) {
    int kind = 0;
    return DMV_ask_curve_source(curve, view, body, &kind, source) && kind == KN::projected_outline;
}

}  // namespace

// --- The object -------------------------------------------------------------------------

void RENDER_SET::SetHiddenLine(bool on) { rset_change(this, &RENDER_SET::hidden_line, on); }
void RENDER_SET::SetEdgeHidingEdge(bool on) { rset_change(this, &RENDER_SET::edge_hiding_edge, on); }
void RENDER_SET::SetHiddenColor(int c) { rset_change(this, &RENDER_SET::hidden_color, c); }
void RENDER_SET::SetHiddenFont(int f) { rset_change(this, &RENDER_SET::hidden_font, f); }
void RENDER_SET::SetVisibleColor(int c) { rset_change(this, &RENDER_SET::visible_color, c); }
void RENDER_SET::SetVisibleFont(int f) { rset_change(this, &RENDER_SET::visible_font, f); }
void RENDER_SET::SetHiddenWidth(int w) { rset_change(this, &RENDER_SET::hidden_width, w); }
void RENDER_SET::SetVisibleWidth(int w) { rset_change(this, &RENDER_SET::visible_width, w); }
void RENDER_SET::SetRefHiddenLinesOnly(bool on) { rset_change(this, &RENDER_SET::ref_hidden_lines_only, on); }
void RENDER_SET::SetEdgeHiddenBySelf(bool on) { rset_change(this, &RENDER_SET::edge_hidden_by_self, on); }

void RENDER_SET::SetObjects(int count, const tag_t* tags) {
    if (count < 0 || count > kRsetMaxObjects || (count > 0 && !tags))
        ERROR_raise("render_set", __LINE__, DRAW_ERR_bad_parameter, "bad object list");
    std::vector<tag_t> list;
    for (int i = 0; i < count; ++i)
        if (std::find(list.begin(), list.end(), tags[i]) == list.end()) list.push_back(tags[i]);
    OM_note_modify(this);
    objects = std::move(list);
}

int RENDER_SET::AskObjects(tag_t** tags) const {
    std::vector<tag_t> live;
    for (tag_t t : objects)
        if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
    *tags = rset_hand_out(live);
    return static_cast<int>(live.size());
}

RENDER_SET* TRX::RENDER_SETFactory::object(tag_t part, const char* name) {
    HOST__check_fault("RENDER_SETFactory");
    auto* r = OM_create<RENDER_SET>(part);
    r->SetName(rset_upper(name));
    return r;
}

RENDER_SET* RENDER_SET__of_tag(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "TRX::RENDER_SET");
    auto* r = OM_cast<RENDER_SET>(o);
    if (!r) TRX::OM::ThrowBadObjectError(tag, "TRX::RENDER_SET");
    return r;
}

int RENDER_SET_ask_sets_of_part(tag_t part, tag_t** sets) {
    const std::vector<tag_t> list = OM_ask_part_objects_of_class(part, RENDER_SET::ThisClassId());
    *sets = rset_hand_out(list);
    return static_cast<int>(list.size());
}

tag_t RENDER_SET_find_by_name(tag_t part, const char* name) {
    const std::string want = rset_upper(name);
    for (tag_t t : OM_ask_part_objects_of_class(part, RENDER_SET::ThisClassId()))
        if (TAG_ask_pointer_of_tag(t)->Name() == want) return t;
    return 0;
}

void VIEW_set_render_sets(tag_t view, int count, const tag_t* sets) {
    HOST__check_fault("VIEW_set_render_sets");
    View* v = rset_member(view);
    PART_STORE::Writer w(v->OwningPart());
    std::vector<tag_t> list;
    for (int i = 0; i < count; ++i) {
        RENDER_SET* r = RENDER_SET__of_tag(sets[i]);
        if (r->OwningPart() != v->OwningPart())
            ERROR_raise("render_set", __LINE__, DRAW_ERR_bad_parameter, "render set %u is of another part", sets[i]);
        if (std::find(list.begin(), list.end(), sets[i]) == list.end()) list.push_back(sets[i]);
    }
    w.PutI32(static_cast<int32_t>(list.size()));
    for (tag_t t : list) w.PutRef(t);
    OM_note_modify(v);
    v->SetExtra(kRsetViewExtra, list.empty() ? std::string() : w.Bytes());
}

std::vector<tag_t> VIEW__render_sets(tag_t view) { return rset_of_view(*rset_member(view)); }

int VIEW_ask_render_sets(tag_t view, tag_t** sets) {
    const std::vector<tag_t> list = VIEW__render_sets(view);
    *sets = rset_hand_out(list);
    return static_cast<int>(list.size());
}

const RENDER_SET* VIEW__render_set_of_body(tag_t view, tag_t body) {
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!v || !body || !v->Extra(kRsetViewExtra)) return nullptr;
    for (tag_t s : rset_of_view(*v)) {
        const auto* r = OM_cast<RENDER_SET>(TAG_ask_pointer_of_tag(s));
        if (r && rset_holds(*r, body)) return r;
    }
    return nullptr;
}

int VWDISP_ask_pref(int preference) {
    const TRX::DISPLAY::MemberDisplay fresh;
    if (preference < 0 || preference > 7) ERROR_raise("render_set", __LINE__, DRAW_ERR_bad_parameter, "no preference %d", preference);
    return fresh.params[preference];
}

bool VIEW_ask_ref_hidden_lines_only(tag_t view) {
    if (!view) return TRX::DISPLAY::MemberDisplay{}.ref_hidden_lines_only != 0;
    return rset_member(view)->settings.ref_hidden_lines_only != 0;
}

bool VIEW_ask_edge_hidden_by_self(tag_t view) {
    if (!view) return TRX::DISPLAY::MemberDisplay{}.edge_hidden_by_self != 0;
    return rset_member(view)->settings.edge_hidden_by_self != 0;
}

// --- Silhouettes ---------------------------------------------------------------------------

bool SL_is_curve_a_sil(tag_t curve) {
    tag_t view = 0, body = 0;
    std::string source;
    return rset_sil(curve, &view, &body, &source);
}

tag_t SL_ask_face(tag_t curve) {
    tag_t view = 0, body = 0;
    std::string source;
    if (!rset_sil(curve, &view, &body, &source) || !body) return 0;
    // A component's body answers by the names of its part's body.
    const tag_t proto = OCC_is_entity_occurrence(body) ? OCC_ask_prototype_of_occ(body) : body;
    const tag_t face = TOPO_ask_face_of_name(proto, source);
    if (!face || proto == body) return face;
    return OCC_find_occurrence(OCC_ask_part_occurrence(body), face);
}

int SL_ask_sil_crvs_of_body_in_view(tag_t view, tag_t body, tag_t** curves) {
    std::vector<tag_t> out;
    for (tag_t c : DMV_ask_view_curves(view)) {
        tag_t v = 0, b = 0;
        std::string source;
        if (rset_sil(c, &v, &b, &source) && (b == body || (OCC_is_entity_occurrence(b) && OCC_ask_prototype_of_occ(b) == body)))
            out.push_back(c);
    }
    *curves = rset_hand_out(out);
    return static_cast<int>(out.size());
}

int SL_ask_curves_of_face_in_view(tag_t face, tag_t view, tag_t** curves) {
    const tag_t body = TOPO_ask_body_of(face);
    const std::string name = TOPO_ask_name(face);
    std::vector<tag_t> out;
    for (tag_t c : DMV_ask_view_curves(view)) {
        tag_t v = 0, b = 0;
        std::string source;
        if (rset_sil(c, &v, &b, &source) && b == body && source == name) out.push_back(c);
    }
    *curves = rset_hand_out(out);
    return static_cast<int>(out.size());
}
