// Feature sets (ftr_def.h).
#include "host/fbm/ftr_def.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <unordered_set>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/fbm/fbm_geom.h"
#include "host/fbm/ncfeat.h"
#include "host/fbm/recognise.h"
#include "host/feat/feat.h"
#include "host/fs/path_text.h"
#include "host/listing/listing.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

using TRX::FTR_DEF_set;

namespace {

int ftr_def_starts = 0;

std::unordered_set<const FTR_DEF_set*>& ftr_def_live() {
    static auto& s = *new std::unordered_set<const FTR_DEF_set*>;
    return s;
}

// Persistent ids read back, by object, until the load resolves them.
std::map<const FTR_DEF_set*, std::vector<uint64_t>>& ftr_def_pending() {
    static auto& m = *new std::map<const FTR_DEF_set*, std::vector<uint64_t>>;
    return m;
}

const HOST_reset_registration ftr_def_registration{
    {"feature sets", HOST_RESET_service, nullptr, [] { ftr_def_starts = 0; }}};

std::string ftr_def_trim_upper(const std::string& s) {
    std::string out = FS_trim(s, " \t");
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The kinds of a list "HOLE,STEP_HOLE": each a recogniser kind, once.
std::vector<std::string> ftr_def_parse_kinds(const std::string& text) {
    std::vector<std::string> kinds;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string k = ftr_def_trim_upper(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                                          : comma - start));
        if (FBM::kind_of_name(k) == FBM::kind_none)
            ERROR_raise("ftr_def", __LINE__, CAM_ERR_bad_argument, "Unknown feature kind '%s'", k.c_str());
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return kinds;
}

// The set's store object at this address (an undo copy is not one).
bool ftr_def_is_stored(const FTR_DEF_set* s) { return s->Tag() && TAG_ask_pointer_of_tag(s->Tag()) == s; }

// A deleted owner takes its sets with it.
void ftr_def_owner_deleted(tag_t tag) {
    if (ftr_def_live().empty()) return;
    std::vector<tag_t> owned;
    for (const FTR_DEF_set* s : ftr_def_live())
        if (s->owner == tag && ftr_def_is_stored(s)) owned.push_back(s->Tag());
    std::sort(owned.begin(), owned.end());
    for (tag_t t : owned)
        if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
}

const bool ftr_def_hooked = [] {
    OM_register_delete_hook("feature sets", ftr_def_owner_deleted);
    return true;
}();

}  // namespace

FTR_DEF_set::FTR_DEF_set() { ftr_def_live().insert(this); }
FTR_DEF_set::FTR_DEF_set(const FTR_DEF_set& other)
    : OM::Object(other), set_name(other.set_name), kinds(other.kinds), owner(other.owner), members(other.members) {
    ftr_def_live().insert(this);
}
FTR_DEF_set::~FTR_DEF_set() {
    ftr_def_live().erase(this);
    ftr_def_pending().erase(this);
}

std::vector<tag_t> FTR_DEF_set::LiveMembers() const {
    std::vector<tag_t> out;
    for (tag_t t : members)
        if (NCFEAT_of_tag(t)) out.push_back(t);
    return out;
}

FTR_DEF_set* TRX::FTR_DEF_setFactory::object(const char* name, const char* kinds, OM::Object* owner) {
    HOST__check_fault("FTR_DEF_setFactory");
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("ftr_def", __LINE__, 641050, "No work part");
    if (!name || !*name) ERROR_raise("ftr_def", __LINE__, CAM_ERR_bad_argument, "A feature set needs a name");
    std::vector<std::string> parsed = ftr_def_parse_kinds(kinds ? kinds : "");
    if (!owner || !owner->Tag() || TAG_ask_pointer_of_tag(owner->Tag()) != owner || owner->OwningPart() != part)
        ERROR_raise("ftr_def", __LINE__, CAM_ERR_bad_argument, "The owner of a feature set must be an object of the work part");
    auto* set = OM_create<FTR_DEF_set>(part);
    set->set_name = name;
    set->kinds = std::move(parsed);
    set->owner = owner->Tag();
    return set;
}

void FTR_DEF_set::Recognize(const tag_t* input, int count, void** temporary, int* made, tag_t** tags) {
    if (!input || count < 1 || !temporary || !made || !tags)
        ERROR_raise("ftr_def", __LINE__, CAM_ERR_bad_argument, "Nothing to recognise from");
    const tag_t part = OwningPart();
    // Every input is checked before anything is made.
    std::vector<tag_t> bodies;
    std::unordered_set<tag_t> faces;
    std::unordered_set<tag_t> whole;  // bodies given themselves
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(input[i]);
        if (!o || o->OwningPart() != part)
            ERROR_raise("ftr_def", __LINE__, CAM_ERR_invalid_tag, "Invalid tag %d", static_cast<int>(input[i]));
        tag_t body = 0;
        if (OM_cast<TRX::SolidBody>(o)) {
            body = input[i];
            whole.insert(body);
        } else if (OM_cast<TRX::SolidFace>(o)) {
            body = TOPO_ask_body_of(input[i]);
            faces.insert(input[i]);
        }
        if (!body)
            ERROR_raise("ftr_def", __LINE__, CAM_ERR_wrong_type, "Tag %d not desired type %s",
                        static_cast<int>(input[i]), "body or face");
        if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    }
    // The temporary block: the bodies looked at.
    auto* scratch = static_cast<tag_t*>(SM_alloc(bodies.size() * sizeof(tag_t)));
    std::copy(bodies.begin(), bodies.end(), scratch);
    *temporary = scratch;
    HOST__check_fault("FTR_DEF_set::Recognize");

    std::unordered_set<tag_t> taken;
    for (tag_t m : LiveMembers())
        for (tag_t f : NCFEAT_ask_faces(*NCFEAT_of_tag(m))) taken.insert(f);
    std::vector<FBM_found_on_body> found;
    for (tag_t b : bodies)
        for (FBM_found_on_body& f : FBM_recognise_body(b)) {
            const std::string kind = FBM::kind_name(f.found.kind);
            if (f.faces.empty() || std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
            if (!whole.count(b) && std::none_of(f.faces.begin(), f.faces.end(),
                                                [&](tag_t t) { return faces.count(t) != 0; }))
                continue;
            if (std::any_of(f.faces.begin(), f.faces.end(), [&](tag_t t) { return taken.count(t) != 0; })) continue;
            taken.insert(f.faces.begin(), f.faces.end());
            found.push_back(std::move(f));
        }
    std::vector<tag_t> out;
    if (!found.empty()) {
        OM_note_modify(this);
        for (const FBM_found_on_body& f : found) {
            TRX::NCFEAT* feature =
                FBM_make_feature(f, FBM::kind_name(f.found.kind), TRX::NCFEAT_mfgftr::ThisClassId());
            members.push_back(feature->Tag());
            out.push_back(feature->Tag());
        }
    }
    *made = static_cast<int>(out.size());
    *tags = nullptr;
    if (!out.empty()) {
        *tags = static_cast<tag_t*>(SM_alloc_persistent(out.size() * sizeof(tag_t)));
        std::copy(out.begin(), out.end(), *tags);
    }
}

void FTR_DEF_set::Dump() const {
    HOST__check_fault("FTR_DEF_set::Dump");
    if (!LISTUI_is_open()) LISTUI_open(nullptr, nullptr, nullptr);
    std::string kind_list;
    for (const std::string& k : kinds) kind_list += (kind_list.empty() ? "" : ",") + k;
    const std::vector<tag_t> live = LiveMembers();
    listUIprintf("Feature set %s (tag %u)\n", set_name.c_str(), static_cast<unsigned>(Tag()));
    listUIprintf("  kinds: %s\n", kind_list.c_str());
    listUIprintf("  owner: %u\n", static_cast<unsigned>(owner));
    listUIprintf("  features: %d\n", static_cast<int>(live.size()));
    for (tag_t t : live) {
        TRX::NCFEAT* f = NCFEAT_of_tag(t);
        std::string line = "  " + std::to_string(t) + " " + f->type_name;
        if (!f->feature_name.empty()) line += " " + f->feature_name;
        line += " faces " + std::to_string(NCFEAT_ask_faces(*f).size());
        for (const char* measure : {"DIAMETER", "DEPTH"}) {
            TRX::Cam::Value v;
            if (const TRX::Cam::Attribute* a = std::as_const(*f).FindAttribute(measure))
                if (TRX::Cam::AttributeValue(*a, TRX::Cam::value_double, &v)) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, " %s %g", measure, v.real);
                    line += buf;
                }
        }
        listUIprintf("%s\n", line.c_str());
    }
}

void FTR_DEF_init_module() { ++ftr_def_starts; }

int FTR_DEF_TEST_module_starts() { return ftr_def_starts; }

int FTR_DEF_TEST_live_sets() { return static_cast<int>(ftr_def_live().size()); }

// --- Part files -------------------------------------------------------------------
// A set: its name, kinds, owner and members (persistent ids until resolved).
namespace {

void ftr_def_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const FTR_DEF_set&>(o);
    out.PutString(s.set_name);
    out.PutI64(static_cast<int64_t>(s.kinds.size()));
    for (const std::string& k : s.kinds) out.PutString(k);
    out.PutRef(s.owner);
    const std::vector<tag_t> live = s.LiveMembers();
    out.PutI64(static_cast<int64_t>(live.size()));
    for (tag_t t : live) out.PutRef(t);
}

int64_t ftr_def_count(PART_STORE::Reader& in, size_t each) {
    int64_t n = in.GetI64();
    if (n < 0 || static_cast<uint64_t>(n) > in.Remaining() / each)
        ERROR_raise("ftr_def", __LINE__, 641012, "Stored feature set: bad count");
    return n;
}

std::unique_ptr<TRX::OM::Object> ftr_def_read(PART_STORE::Reader& in) {
    std::unique_ptr<FTR_DEF_set> s(new FTR_DEF_set);
    s->set_name = in.GetString();
    for (int64_t i = ftr_def_count(in, 8); i > 0; --i) {
        std::string k = in.GetString();
        if (FBM::kind_of_name(k) == FBM::kind_none)
            ERROR_raise("ftr_def", __LINE__, 641012, "Stored feature set: unknown kind");
        s->kinds.push_back(std::move(k));
    }
    std::vector<uint64_t> pids{in.GetRef()};
    for (int64_t i = ftr_def_count(in, 8); i > 0; --i) pids.push_back(in.GetRef());
    ftr_def_pending()[s.get()] = std::move(pids);
    return s;
}

void ftr_def_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<FTR_DEF_set&>(o);
    auto it = ftr_def_pending().find(&s);
    if (it == ftr_def_pending().end()) return;
    const std::vector<uint64_t>& ids = it->second;
    s.owner = pids.TagOf(ids[0]);
    s.members.clear();
    for (size_t i = 1; i < ids.size(); ++i)
        if (tag_t t = pids.TagOf(ids[i])) s.members.push_back(t);
    ftr_def_pending().erase(it);
}

const bool ftr_def_registered = [] {
    PART_STORE::RegisterClass("FTR_DEF_set", ftr_def_write, ftr_def_read, ftr_def_resolve);
    return true;
}();

}  // namespace
