// Associativity of the annotation layer: the dependency index, its tag
// observer and delete hook, the update's annotation stage, retention and
// the part's retention settings (annot_assoc.h).
#include "host/annot/annot_assoc.h"

#include "host/annot/origin.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "host/annot/origin.h"
#include "host/error/error.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/update/update.h"

using TRX::ANNOT::Annotation;

namespace TRX {
namespace ANNOT {
// The retention settings of a part (one object, made at the first change).
class RetainSettings : public OM::Object {
    TRX_OM_CLASS(RetainSettings, OM::Object)
public:
    bool state = true;
    ANN_GBL_cfw_s cfw{0, 0, 0};
};
}  // namespace ANNOT
}  // namespace TRX

namespace {

using assoc_body_key = std::pair<tag_t, uint64_t>;  // part, body's persistent id

struct AssocIndex {
    std::map<std::pair<int, int>, ANNOT_remeasure_fn_t> remeasure;  // kept across resets
    std::map<tag_t, std::set<tag_t>> by_tag;
    std::map<assoc_body_key, std::set<tag_t>> by_body;
    std::vector<tag_t> logged;
    std::set<tag_t> logged_set;
};

AssocIndex& assoc_index() {
    static AssocIndex* index = new AssocIndex;  // routines register from static initialisers
    return *index;
}

void assoc_reset() {
    AssocIndex& x = assoc_index();
    x.by_tag.clear();
    x.by_body.clear();
    x.logged.clear();
    x.logged_set.clear();
}
const HOST_reset_registration assoc_registration{{"annotation associativity", HOST_RESET_service, nullptr, assoc_reset}};

Annotation* assoc_annotation(tag_t tag) { return OM_cast<Annotation>(TAG_ask_pointer_of_tag(tag)); }

// A face or edge enters by its body's persistent id, a drafting curve by
// its view (which is noted modified when it recomputes), any other object
// by its tag.
void assoc_index_ref(tag_t annotation, tag_t part, const ANN_object_ref& r) {
    AssocIndex& x = assoc_index();
    if (r.by_name)
        x.by_body[{part, r.ref.body_pid}].insert(annotation);
    else if (r.tag != 0)
        x.by_tag[r.tag].insert(annotation);
}

void assoc_index_annotation(const Annotation& a) {
    for (const ANN_object_ref& r : a.dependencies) assoc_index_ref(a.Tag(), a.OwningPart(), r);
    if (a.origin_assoc.type != 0) assoc_index_ref(a.Tag(), a.OwningPart(), a.origin_assoc.object);
}

// Whether `r` names the object `tag` (whose persistent id is `pid`).
bool assoc_names(const ANN_object_ref& r, tag_t tag, uint64_t pid) {
    return r.by_name ? pid != 0 && r.ref.body_pid == pid : r.tag == tag;
}

// The live annotations of the index that follow `tag` (checked against
// their dependencies: an entry undo made stale is passed over).
std::vector<tag_t> assoc_dependents(tag_t tag, tag_t part, uint64_t pid) {
    AssocIndex& x = assoc_index();
    std::set<tag_t> found;
    auto t = x.by_tag.find(tag);
    if (t != x.by_tag.end()) found.insert(t->second.begin(), t->second.end());
    if (pid != 0) {
        auto b = x.by_body.find({part, pid});
        if (b != x.by_body.end()) found.insert(b->second.begin(), b->second.end());
    }
    std::vector<tag_t> out;
    for (tag_t a : found) {
        const Annotation* o = assoc_annotation(a);
        if (!o) continue;
        bool names = o->origin_assoc.type != 0 && assoc_names(o->origin_assoc.object, tag, pid);
        for (const ANN_object_ref& r : o->dependencies) names = names || assoc_names(r, tag, pid);
        if (names) out.push_back(a);
    }
    return out;
}

void assoc_log(tag_t annotation) {
    AssocIndex& x = assoc_index();
    if (x.logged_set.insert(annotation).second) x.logged.push_back(annotation);
}

TRX::ANNOT::RetainSettings* assoc_retain_object(tag_t part) {
    return OM_find_in_part<TRX::ANNOT::RetainSettings>(part, [](const TRX::ANNOT::RetainSettings&) { return true; });
}

// What becomes of an annotation that lost an object.
void assoc_retain_or_delete(tag_t annotation) {
    Annotation* a = assoc_annotation(annotation);
    if (!a || a->retained) return;
    if (ANN_RETAIN_ask_gbl_state(a->OwningPart())) {
        OM_note_modify(a);
        a->retained = true;
    } else {
        OM_delete_object(annotation);
    }
}

void assoc_observe(TAG_event_t event, tag_t tag, tag_t part) {
    if (event == TAG_event_created || event == TAG_event_restored) {
        if (const Annotation* a = assoc_annotation(tag)) assoc_index_annotation(*a);
        return;
    }
    if (event != TAG_event_modified) return;
    AssocIndex& x = assoc_index();
    if (x.by_tag.empty() && x.by_body.empty()) return;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    for (tag_t a : assoc_dependents(tag, part, o ? o->PersistentId() : 0)) assoc_log(a);
}

void assoc_before_delete(tag_t tag) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return;
    for (tag_t a : assoc_dependents(tag, o->OwningPart(), o->PersistentId()))
        if (a != tag) assoc_retain_or_delete(a);
}

// A part read from its file enters the index.
void assoc_populate(tag_t part, bool is_new) {
    if (is_new) return;
    for (tag_t t : OM_ask_part_objects(part))
        if (const Annotation* a = assoc_annotation(t)) assoc_index_annotation(*a);
}

// --- Storage of the retention settings -------------------------------------------------

constexpr int32_t kAssocRetainVersion = 1;

void assoc_write_retain(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const TRX::ANNOT::RetainSettings&>(o);
    out.PutI32(kAssocRetainVersion);
    out.PutBool(s.state);
    out.PutI32(s.cfw.color);
    out.PutI32(s.cfw.font);
    out.PutI32(s.cfw.width);
}

std::unique_ptr<TRX::OM::Object> assoc_read_retain(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::ANNOT::RetainSettings> s(new TRX::ANNOT::RetainSettings);
    if (in.GetI32() != kAssocRetainVersion) throw std::runtime_error("unknown retention settings version");
    s->state = in.GetBool();
    s->cfw.color = in.GetI32();
    s->cfw.font = in.GetI32();
    s->cfw.width = in.GetI32();
    if (s->cfw.color < 0 || s->cfw.color > 216 || s->cfw.font < 0 || s->cfw.font > 7 || s->cfw.width < 0 ||
        s->cfw.width > 3)
        throw std::runtime_error("retention settings out of range");
    return s;
}

bool assoc_is_furniture(const TRX::OM::Object& o) { return OM_cast<TRX::ANNOT::RetainSettings>(&o) != nullptr; }

const bool assoc_registered = [] {
    TAG__add_observer(assoc_observe);
    OM_register_delete_hook("annotation", assoc_before_delete);
    UPDATE_register_stage("annotation", UPDATE_stage_annotation, ANNOT_update_logged);
    PART_register_populate_fn(assoc_populate);
    PART_register_furniture_test(assoc_is_furniture);
    PART_STORE::RegisterClass("RetainSettings", assoc_write_retain, assoc_read_retain);
    return true;
}();

}  // namespace

void ANNOT_register_remeasure(int type, int subtype, ANNOT_remeasure_fn_t fn) {
    assoc_index().remeasure[{type, subtype < 0 ? -1 : subtype}] = fn;
}

void ANNOT_add_dependency(tag_t annotation, tag_t object) {
    Annotation* a = ANN__annotation_of_tag(annotation);
    if (object == 0 || !TAG_ask_pointer_of_tag(object))
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "no object %u to follow", object);
    ANN_object_ref r = ANN_make_ref(object);
    for (const ANN_object_ref& d : a->dependencies)
        if (ANN_same_ref(d, r)) return;
    if (a->dependencies.size() >= static_cast<size_t>(ANN_max_associations))
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "too many dependencies");
    OM_note_modify(a);
    a->dependencies.push_back(r);
    assoc_index_ref(annotation, a->OwningPart(), r);
}

std::vector<tag_t> ANNOT_ask_dependents(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return {};
    return assoc_dependents(object, o->OwningPart(), o->PersistentId());
}

void ANNOT_log_for_update(tag_t annotation) {
    ANN__annotation_of_tag(annotation);
    assoc_log(annotation);
}

std::vector<tag_t> ANNOT_ask_logged() { return assoc_index().logged; }

void ANNOT_update_logged() {
    AssocIndex& x = assoc_index();
    std::vector<tag_t> work;
    work.swap(x.logged);
    x.logged_set.clear();
    for (tag_t a : work) {
        const Annotation* o = assoc_annotation(a);
        if (o && !o->retained) ANNOT_remeasure(a);
    }
}

bool ANNOT_remeasure(tag_t annotation) {
    Annotation* a = ANN__annotation_of_tag(annotation);
    AssocIndex& x = assoc_index();
    auto f = x.remeasure.find({a->type, a->subtype});
    if (f == x.remeasure.end()) f = x.remeasure.find({a->type, -1});
    const bool has_routine = f != x.remeasure.end();
    if ((!has_routine && a->origin_assoc.type == 0) || a->retained) return !a->retained;
    bool measured = false;
    try {
        // The origin first: the shape is measured where the annotation lies.
        measured = ANN_ORIGIN_follow(annotation) && (!has_routine || f->second(annotation));
    } catch (const std::exception& e) {
        ERROR_note("annot", __LINE__, "annotation %u not measured: %s\n", annotation, e.what());
        measured = false;
    }
    if (!measured) assoc_retain_or_delete(annotation);
    return measured;
}

void ANNOT_index_origin(tag_t annotation) {
    const Annotation* a = ANN__annotation_of_tag(annotation);
    if (a->origin_assoc.type != 0) assoc_index_ref(annotation, a->OwningPart(), a->origin_assoc.object);
}

bool ANN_is_retained(tag_t annotation) { return ANN__annotation_of_tag(annotation)->retained; }

bool ANN_RETAIN_ask_gbl_state(tag_t part) {
    const TRX::ANNOT::RetainSettings* s = assoc_retain_object(part);
    return s ? s->state : true;
}

void ANN_RETAIN_set_gbl_state(tag_t part, bool state) {
    PART__part_of_tag(part);
    TRX::ANNOT::RetainSettings* s = assoc_retain_object(part);
    if (!s)
        s = OM_create<TRX::ANNOT::RetainSettings>(part);
    else
        OM_note_modify(s);
    s->state = state;
}

ANN_GBL_cfw_s ANN_RETAIN_ask_gbl_cfw(tag_t part) {
    const TRX::ANNOT::RetainSettings* s = assoc_retain_object(part);
    return s ? s->cfw : ANN_GBL_cfw_s{0, 0, 0};
}

void ANN_RETAIN_set_gbl_cfw(tag_t part, const ANN_GBL_cfw_s& cfw) {
    PART__part_of_tag(part);
    if (cfw.color < 0 || cfw.color > 216 || cfw.font < 0 || cfw.font > 7 || cfw.width < 0 || cfw.width > 3)
        ERROR_raise("annot", __LINE__, ERROR_bad_argument_code, "retention colour, font or width out of range");
    TRX::ANNOT::RetainSettings* s = assoc_retain_object(part);
    if (!s)
        s = OM_create<TRX::ANNOT::RetainSettings>(part);
    else
        OM_note_modify(s);
    s->cfw = cfw;
}
