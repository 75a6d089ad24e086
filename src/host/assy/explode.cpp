// Explosions: exploded placements of components, relative to their parent
// component's position in the explosion, so a component moves with an
// exploded subassembly; and what a view shows of them (the explosion,
// hidden components, the sequence-view flag).
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/assy/assy_internal.h"
#include "host/display/display.h"
#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"

using TRX::Explosion;
using TRX::PartOccurrence;
using TRX::ShadowOccurrence;

namespace {

using Path = std::vector<uint64_t>;

Explosion* explosion_of(tag_t tag) { return OM_cast<Explosion>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr); }
Explosion* checked_explosion(tag_t tag) {
    if (tag && !TAG_ask_pointer_of_tag(tag)) TRX::OM::ThrowDeletedTagError(tag, "TRX::Explosion");
    Explosion* e = explosion_of(tag);
    if (!e) TRX::OM::ThrowBadObjectError(tag, "TRX::Explosion");
    return e;
}

// The instance path of a part occurrence from its root.
Path path_of(const PartOccurrence* occ) {
    Path p;
    for (; occ && occ->instance; occ = assy::part_occ_of(occ->parent))
        p.push_back(TAG_ask_pointer_of_tag(occ->instance)->PersistentId());
    std::reverse(p.begin(), p.end());
    return p;
}

// A component of the explosion's assembly.
PartOccurrence* checked_component(const Explosion* e, tag_t component) {
    PartOccurrence* occ = assy::checked_part_occ(component);
    if (occ->OwningPart() != e->OwningPart())
        ERROR_raise("assy", __LINE__, ASSY_ERR_not_in_explosion, "component %u is not in the explosion's assembly",
                    component);
    return occ;
}

const Explosion::Entry* entry_of(const Explosion* e, const Path& p) {
    for (const auto& en : e->entries)
        if (en.path == p) return &en;
    return nullptr;
}
bool starts_with(const Path& p, const Path& prefix) {
    return p.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), p.begin());
}

// The component's position in the explosion (absolute in the assembly).
void position(const Explosion* e, const PartOccurrence* occ, double out[16]) {
    if (!occ->parent) {
        assy::identity(out);
        return;
    }
    const PartOccurrence* parent = assy::part_occ_of(occ->parent);
    double parent_pos[16], rel[16];
    position(e, parent, parent_pos);
    if (const Explosion::Entry* en = entry_of(e, path_of(occ))) {
        std::memcpy(rel, en->relative, sizeof rel);
    } else {
        double inv[16];
        assy::rigid_inverse(parent->transform, inv);
        assy::multiply(inv, occ->transform, rel);
    }
    assy::multiply(parent_pos, rel, out);
}

int status(const Explosion* e, const PartOccurrence* occ) {
    if (entry_of(e, path_of(occ))) return 1;
    for (const PartOccurrence* p = assy::part_occ_of(occ->parent); p && p->parent; p = assy::part_occ_of(p->parent))
        if (entry_of(e, path_of(p))) return 2;
    return 0;
}

ShadowOccurrence* checked_shadow(tag_t tag) {
    assy::sync();
    auto* s = OM_cast<ShadowOccurrence>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
    if (!s) TRX::OM::ThrowBadObjectError(tag, "TRX::ShadowOccurrence");
    return s;
}

// --- Storage ------------------------------------------------------------------------

void write_explosion(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& e = static_cast<const Explosion&>(o);
    out.PutI32(1);
    out.PutI32(static_cast<int32_t>(e.entries.size()));
    for (const auto& en : e.entries) {
        out.PutI32(static_cast<int32_t>(en.path.size()));
        for (uint64_t p : en.path) out.PutI64(static_cast<int64_t>(p));
        for (double d : en.relative) out.PutF64(d);
    }
}
std::unique_ptr<TRX::OM::Object> read_explosion(PART_STORE::Reader& in) {
    std::unique_ptr<Explosion> e(new Explosion);
    in.GetI32();
    int n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative count");
    for (int i = 0; i < n; ++i) {
        Explosion::Entry en{};
        int m = in.GetI32();
        if (m < 1) throw std::runtime_error("empty path");
        for (int k = 0; k < m; ++k) en.path.push_back(static_cast<uint64_t>(in.GetI64()));
        for (double& d : en.relative) d = in.GetF64();
        e->entries.push_back(en);
    }
    return e;
}
const bool explode_registered = [] {
    PART_STORE::RegisterClass("Explosion", write_explosion, read_explosion);
    return true;
}();

// --- What a view shows (its "assembly" extra) ----------------------------------------

struct ViewState {
    uint64_t explosion = 0;
    bool sequence = false;
    std::vector<Path> hidden;
};
const char* const kViewKey = "assembly";

ViewState view_state(const TRX::OM::Object* v) {
    ViewState st;
    const std::string* bytes = v->Extra(kViewKey);
    if (!bytes) return st;
    try {
        PART_STORE::Reader in(bytes->data(), bytes->size());
        in.GetI32();
        st.explosion = static_cast<uint64_t>(in.GetI64());
        st.sequence = in.GetBool();
        int n = in.GetI32();
        for (int i = 0; i < n; ++i) {
            Path p(static_cast<size_t>(std::max(0, in.GetI32())));
            for (uint64_t& x : p) x = static_cast<uint64_t>(in.GetI64());
            st.hidden.push_back(p);
        }
    } catch (...) {
        return ViewState();
    }
    return st;
}
void set_view_state(TRX::OM::Object* v, const ViewState& st) {
    PART_STORE::Writer out(v->OwningPart());
    out.PutI32(1);
    out.PutI64(static_cast<int64_t>(st.explosion));
    out.PutBool(st.sequence);
    out.PutI32(static_cast<int32_t>(st.hidden.size()));
    for (const Path& p : st.hidden) {
        out.PutI32(static_cast<int32_t>(p.size()));
        for (uint64_t x : p) out.PutI64(static_cast<int64_t>(x));
    }
    OM_note_modify(v);
    v->SetExtra(kViewKey, out.Bytes());
}

}  // namespace

std::vector<tag_t> ASSY_ask_explosions(tag_t part) {
    assy::checked_part(part);
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (explosion_of(t)) out.push_back(t);
    return out;
}

tag_t ASSY_create_explosion(tag_t part, const char* name) {
    assy::checked_part(part);
    if (!name || !*name) ERROR_raise("assy", __LINE__, ASSY_ERR_null_argument, "no explosion name");
    for (tag_t t : ASSY_ask_explosions(part))
        if (TAG_ask_pointer_of_tag(t)->Name() == name) return 0;  // names are unique: no new explosion
    Explosion* e = OM_create<Explosion>(part);
    e->SetName(name);
    return e->Tag();
}

void ASSY_delete_explosion(tag_t explosion) { OM_delete_object(checked_explosion(explosion)->Tag()); }

void ASSY_copy_explosion(tag_t from_explosion, tag_t from_comp, tag_t to_explosion, tag_t to_comp) {
    Explosion* from = checked_explosion(from_explosion);
    Explosion* to = checked_explosion(to_explosion);
    Path src = path_of(checked_component(from, from_comp));
    Path dst = path_of(checked_component(to, to_comp));
    std::vector<Explosion::Entry> copied;
    for (const auto& en : from->entries)
        if (starts_with(en.path, src)) {
            Explosion::Entry c = en;
            c.path = dst;
            c.path.insert(c.path.end(), en.path.begin() + static_cast<long>(src.size()), en.path.end());
            copied.push_back(c);
        }
    OM_note_modify(to);
    to->entries.erase(std::remove_if(to->entries.begin(), to->entries.end(),
                                     [&](const Explosion::Entry& en) { return starts_with(en.path, dst); }),
                      to->entries.end());
    to->entries.insert(to->entries.end(), copied.begin(), copied.end());
}

void ASSY_explode_component(tag_t explosion, tag_t component, const double transform[16]) {
    Explosion* e = checked_explosion(explosion);
    PartOccurrence* occ = checked_component(e, component);
    if (!occ->parent) ERROR_raise("assy", __LINE__, ASSY_ERR_not_in_explosion, "the root cannot be exploded");
    double parent_pos[16], inv[16];
    position(e, assy::part_occ_of(occ->parent), parent_pos);
    assy::rigid_inverse(parent_pos, inv);
    Explosion::Entry en{};
    en.path = path_of(occ);
    assy::multiply(inv, transform, en.relative);
    OM_note_modify(e);
    for (auto& old : e->entries)
        if (old.path == en.path) {
            old = en;
            return;
        }
    e->entries.push_back(en);
}

void ASSY_unexplode_component(tag_t explosion, tag_t component, bool to_nominal) {
    Explosion* e = checked_explosion(explosion);
    Path p = path_of(checked_component(e, component));
    OM_note_modify(e);
    e->entries.erase(std::remove_if(e->entries.begin(), e->entries.end(),
                                    [&](const Explosion::Entry& en) {
                                        return to_nominal ? starts_with(en.path, p) : en.path == p;
                                    }),
                     e->entries.end());
}

tag_t ASSY_ask_shadow_occ(tag_t explosion, tag_t object) {
    Explosion* e = checked_explosion(explosion);
    PartOccurrence* occ = checked_component(e, object);
    auto& map = assy::state().shadow_occs;
    auto key = std::make_pair(explosion, occ->Tag());
    auto it = map.find(key);
    if (it != map.end() && TAG_ask_pointer_of_tag(it->second)) return it->second;
    auto* s = new ShadowOccurrence;
    s->explosion = explosion;
    s->occurrence = occ->Tag();
    s->SetName(occ->Name());
    tag_t t = OM_add_transient_object(std::unique_ptr<TRX::OM::Object>(s), e->OwningPart());
    map[key] = t;
    return t;
}

int ASSY_ask_explosion_status(tag_t shadow_occ, double transform[16]) {
    ShadowOccurrence* s = checked_shadow(shadow_occ);
    Explosion* e = checked_explosion(s->explosion);
    PartOccurrence* occ = checked_component(e, s->occurrence);
    int st = status(e, occ);
    if (st == 1 && transform) position(e, occ, transform);
    return st;
}

void ASSY_ask_shadow_transform(tag_t shadow_occ, double transform[16]) {
    ShadowOccurrence* s = checked_shadow(shadow_occ);
    Explosion* e = checked_explosion(s->explosion);
    position(e, checked_component(e, s->occurrence), transform);
}

bool ASSY_ask_explosion_vector(tag_t component, double vector[3]) {
    PartOccurrence* occ = assy::checked_part_occ(component);
    vector[0] = vector[1] = vector[2] = 0;
    tag_t view = DSS_VIEW_ask_work_view();
    if (!view) return false;
    Explosion* e = explosion_of(VIEW_ask_explosion(view));
    if (!e || e->OwningPart() != occ->OwningPart()) return false;
    double t[16];
    position(e, occ, t);
    for (int i = 0; i < 3; ++i) vector[i] = t[i * 4 + 3] - occ->transform[i * 4 + 3];
    return true;
}

// --- Views ---------------------------------------------------------------------------------

bool VIEW_is_sequence_view(tag_t view) { return view_state(VIEW__view_of_tag(view)).sequence; }

void VIEW_set_sequence_view(tag_t view, bool on) {
    TRX::OM::Object* v = VIEW__view_of_tag(view);
    ViewState st = view_state(v);
    st.sequence = on;
    set_view_state(v, st);
}

void VIEW_set_explosion(tag_t view, tag_t explosion, bool) {
    TRX::OM::Object* v = VIEW__view_of_tag(view);
    uint64_t pid = 0;
    if (explosion) {
        Explosion* e = checked_explosion(explosion);
        if (e->OwningPart() != v->OwningPart())
            ERROR_raise("assy", __LINE__, ASSY_ERR_not_in_explosion, "the explosion is not of the view's part");
        pid = e->PersistentId();
    }
    ViewState st = view_state(v);
    st.explosion = pid;
    set_view_state(v, st);
}

tag_t VIEW_ask_explosion(tag_t view) {
    TRX::OM::Object* v = VIEW__view_of_tag(view);
    tag_t t = assy::tag_of_pid(v->OwningPart(), view_state(v).explosion);
    return explosion_of(t) ? t : 0;
}

void VIEW_set_component_erased(tag_t view, tag_t component, bool erased) {
    TRX::OM::Object* v = VIEW__view_of_tag(view);
    PartOccurrence* occ = assy::checked_part_occ(component);
    if (occ->OwningPart() != v->OwningPart())
        ERROR_raise("assy", __LINE__, ASSY_ERR_not_descendant, "the component is not in the view's part");
    if (!occ->parent) ERROR_raise("assy", __LINE__, ASSY_ERR_not_descendant, "the root is no component");
    ViewState st = view_state(v);
    Path p = path_of(occ);
    auto it = std::find(st.hidden.begin(), st.hidden.end(), p);
    if ((it != st.hidden.end()) == erased) return;
    if (erased)
        st.hidden.push_back(p);
    else
        st.hidden.erase(it);
    set_view_state(v, st);
}

bool VIEW_is_component_erased(tag_t view, tag_t component) {
    TRX::OM::Object* v = VIEW__view_of_tag(view);
    PartOccurrence* occ = assy::checked_part_occ(component);
    if (occ->OwningPart() != v->OwningPart()) return false;
    ViewState st = view_state(v);
    return std::find(st.hidden.begin(), st.hidden.end(), path_of(occ)) != st.hidden.end();
}

// --- Testing surface ------------------------------------------------------------------------

bool HOST_TEST_set_sequence_view(uint32_t view, int on) {
    try {
        VIEW_set_sequence_view(view, on != 0);
        return true;
    } catch (...) {
        return false;
    }
}
