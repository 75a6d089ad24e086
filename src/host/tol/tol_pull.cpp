// Pulled tolerances (tol_pull.h): the children of component tolerances in
// an assembly, their links, and the stage that keeps them up to date.
#include "host/tol/tol_pull.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/log.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/tol/tol_callout.h"
#include "host/update/update.h"
#include "zy_part.h"

namespace TRX {

// The link of a pulled child to its source.
class TOL_FEAT_pull_link : public OM::Object {
    TRX_OM_CLASS(TOL_FEAT_pull_link, OM::Object)
public:
    tag_t child = 0;
    std::vector<uint64_t> path;  // the part occurrence's instance path from the part's root
    std::string source_file;     // the component's part file
    uint64_t source_pid = 0;     // the source feature's persistent id in it
    int source_index = 0;        // the source's tolerance index
    std::vector<TOPO_reference> faces;  // the source's faces, by name in the component
    std::string stamp;           // the fingerprint of what was copied
    bool broken = false;         // the child no longer follows its source
    uint64_t child_pid = 0;      // while loading
};

}  // namespace TRX

using namespace TRX;

namespace {

constexpr const char* kTolPullFile = "tol_pull";
constexpr int kTolPullPayload = 1;

template <class T>
T* tol_pull_cast(tag_t tag) {
    return tag != 0 ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

tag_t tol_pull_part_of(tag_t object) {
    const OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o ? o->OwningPart() : 0;
}

std::string tol_pull_file_of(tag_t part) {
    char* name = PART_ask_filename_of_part(part);
    std::string out = name ? name : "";
    SM_free(name);
    return out;
}

// The link of a child: followed ones only, or broken ones too.
TOL_FEAT_pull_link* tol_pull_link_of_child(tag_t child, bool broken_too = false) {
    if (!child || !TOL_FEAT_is_tolerance_feature(child)) return nullptr;
    return OM_find_in_part<TOL_FEAT_pull_link>(tol_pull_part_of(child), [&](const TOL_FEAT_pull_link& l) {
        return l.child == child && (broken_too || !l.broken);
    });
}

TOL_FEAT_pull_link* tol_pull_find(tag_t part, const std::string& file, uint64_t pid, const std::vector<uint64_t>& path) {
    return OM_find_in_part<TOL_FEAT_pull_link>(part, [&](const TOL_FEAT_pull_link& l) {
        return !l.broken && l.source_file == file && l.source_pid == pid && l.path == path &&
               TAG_ask_pointer_of_tag(l.child);
    });
}

// The source feature of a link (0 while its part is not loaded or it is gone).
tag_t tol_pull_source(const TOL_FEAT_pull_link& link) {
    const tag_t part = PART_ask_part_of_filename(link.source_file.c_str());
    if (!part) return 0;
    for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_feature::ThisClassId()))
        if (TAG_ask_pointer_of_tag(t)->PersistentId() == link.source_pid) return t;
    return 0;
}

tag_t tol_pull_occurrence(const TOL_FEAT_pull_link& link) {
    const tag_t root = ASSY_ask_root_occurrence(link.OwningPart());
    return root ? ASSY_follow_path(root, link.path) : 0;
}

// What a child copies of its source, as text: a change of any of it is a
// change of the source.
std::string tol_pull_fingerprint(tag_t source) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(source);
    std::string s = std::to_string(f->feature_type) + "|" + f->first_text + "|" + f->second_text + "|";
    for (tag_t fcf : TOL_FEAT_ask_fcfs(source))
        for (const std::string& c : FCF_ask_callout_strings(fcf)) s += c + "|";
    if (!TOL_FEAT_ask_datums(source).empty()) s += "datum " + TOL_FEAT_ask_datum_callout(source) + "|";
    s += TOL_FEAT_ask_dimension_callout(source) + "|" + TOL_FEAT_ask_depth_callout(source);
    return s;
}

// A value made constant: an expression's value in both unit systems.
void tol_pull_constant(TOL_FEAT_value_s* v) {
    if (v->constant) return;
    if (v->mm_expression && TAG_ask_pointer_of_tag(v->mm_expression)) v->mm_value = EXP::ask_value(v->mm_expression);
    if (v->inch_expression && TAG_ask_pointer_of_tag(v->inch_expression))
        v->inch_value = EXP::ask_value(v->inch_expression);
    v->constant = true;
    v->mm_expression = v->inch_expression = 0;
}
void tol_pull_constant(TOL_FEAT_zone_s* z) {
    for (TOL_FEAT_value_s* v : {&z->value, &z->second_value, &z->kind3, &z->kind6, &z->disposition, &z->entry.first,
                                &z->entry.second, &z->entry.extra})
        tol_pull_constant(v);
}
void tol_pull_constant(TOL_FEAT_dimension_spec_s* spec) {
    spec->faces.clear();
    spec->ref_ids.clear();
    for (TOL_FEAT_value_s& v : spec->tolerance.block.values) tol_pull_constant(&v);
}

struct TolPullContext {
    tag_t part = 0;             // the assembly part
    tag_t occurrence = 0;       // the part occurrence pulled through
    std::vector<uint64_t> path;
    std::string file;           // the component's file
    std::set<tag_t> in_progress;
};

tag_t tol_pull_one(TolPullContext& ctx, tag_t source);

// The assembly's datum for a component's datum: the same datum of the
// child of its feature (pulled along when it is not yet).
tag_t tol_pull_datum(TolPullContext& ctx, tag_t datum) {
    if (!datum) return 0;
    const tag_t feature = TOL_FEAT_ask_datum_feature(datum);
    if (!feature) ERROR_raise(kTolPullFile, __LINE__, TOL_ERR_datum_without_feature, "A datum without feature");
    const std::vector<tag_t> own = TOL_FEAT_ask_datums(feature);
    const size_t at = static_cast<size_t>(std::find(own.begin(), own.end(), datum) - own.begin());
    const tag_t child = tol_pull_one(ctx, feature);
    const std::vector<tag_t> copies = TOL_FEAT_ask_datums(child);
    if (at >= copies.size()) ERROR_raise(kTolPullFile, __LINE__, TOL_ERR_bad_frame, "A datum was not pulled");
    return copies[at];
}

tag_t tol_pull_frame(TolPullContext& ctx, tag_t frame) {
    if (!frame || !TOL_FEAT_is_single_frame(frame)) return 0;
    TOL_FEAT_frame_data_s data = TOL_FEAT_ask_frame_data(frame);
    for (TOL_FEAT_datum_ref_s& r : data.refs) {
        r.datum = tol_pull_datum(ctx, r.datum);
        r.datum_object = 0;
    }
    if (tag_t match = TOL_FEAT_ask_matching_frame(ctx.part, data)) return match;
    return TOL_FEAT_create_drf_single(ctx.part, data);
}

// The source's frame data with the assembly's frames; the composite frame
// of the child's frame `reuse` kept when it is the same.
TOL_FEAT_fcf_data_s tol_pull_fcf_data(TolPullContext& ctx, tag_t source_fcf, tag_t reuse) {
    TOL_FEAT_fcf_data_s data = FCF_ask_data(source_fcf);
    tag_t base = 0;
    int precedence = 0;
    const bool composite = TOL_FEAT_ask_composite_frame(data.composite_frame.frame, &base, &precedence);
    data.frame.frame = tol_pull_frame(ctx, data.frame.frame);
    tol_pull_constant(&data.frame.zone);
    tol_pull_constant(&data.composite_frame.zone);
    data.composite_frame.frame = 0;
    if (composite && data.frame.frame) {
        const tag_t kept = reuse ? FCF_ask_data(reuse).composite_frame.frame : 0;
        tag_t kept_base = 0;
        int kept_precedence = 0;
        if (TOL_FEAT_ask_composite_frame(kept, &kept_base, &kept_precedence) && kept_base == data.frame.frame &&
            kept_precedence == precedence)
            data.composite_frame.frame = kept;
        else
            data.composite_frame.frame = TOL_FEAT_create_drf_composite(ctx.part, data.frame.frame, precedence);
    }
    return data;
}

// Copies the source into the child (made when 0); the child.
tag_t tol_pull_copy(TolPullContext& ctx, tag_t source, tag_t child) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(source);
    if (!child) {
        TOL_FEAT_spec_s spec;
        spec.feature_type = f->feature_type;
        spec.pattern_type = f->pattern_type;
        spec.first_text = f->first_text;
        spec.second_text = f->second_text;
        spec.keywords = f->keywords;
        child = TOL_FEAT_create(ctx.part, spec);
    } else {
        TOL_FEAT_set_description(child, f->first_text, f->second_text);
    }
    TOL_FEAT_feature* c = TOL_FEAT_of_tag(child);
    OM_note_modify(c);
    c->size = f->size;
    // Datums first: the frames name them.
    const std::vector<tag_t> datums = TOL_FEAT_ask_datums(source);
    const std::vector<tag_t> copies = TOL_FEAT_ask_datums(child);
    for (size_t i = 0; i < datums.size(); ++i) {
        TOL_FEAT_datum_data_s data = TOL_FEAT_ask_datum_data(datums[i]);
        for (tag_t& m : data.multiple.datums) m = tol_pull_datum(ctx, m);
        data.replaced = i < copies.size() ? copies[i] : 0;
        TOL_FEAT_give_datum_data(child, data);
    }
    for (size_t i = datums.size(); i < copies.size(); ++i) OM_delete_object(copies[i]);
    if (std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(source)) {
        tol_pull_constant(&*spec);
        TOL_FEAT_set_dimension_spec(child, *spec);
    }
    TOL_FEAT_dimension_spec_s depth = TOL_FEAT_ask_depth_spec(source);
    if (depth.has_tolerance) {
        tol_pull_constant(&depth);
        TOL_FEAT_set_depth_spec(child, depth);
    }
    const std::vector<tag_t> fcfs = TOL_FEAT_ask_fcfs(source);
    const std::vector<tag_t> own = TOL_FEAT_ask_fcfs(child);
    if (own.size() == fcfs.size() && !own.empty()) {
        std::vector<TOL_FEAT_fcf_data_s> all;
        for (size_t i = 0; i < fcfs.size(); ++i) all.push_back(tol_pull_fcf_data(ctx, fcfs[i], own[i]));
        size_t next = 0;
        TOL_FEAT_edit_fcfs(child, TOL_FEAT_ask_spec(child), [&](tag_t* t, TOL_FEAT_fcf_data_s* d) {
            if (next == own.size()) return false;
            *t = own[next];
            *d = all[next];
            ++next;
            return true;
        });
    } else {
        for (tag_t t : own) OM_delete_object(t);
        for (tag_t t : fcfs) TOL_FEAT_add_fcf(child, tol_pull_fcf_data(ctx, t, 0));
    }
    return child;
}

// The child of one source through the context's occurrence: found, or
// made with its link.
tag_t tol_pull_one(TolPullContext& ctx, tag_t source) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(source);
    if (f->OwningPart() != OCC_ask_prototype_of_occ(ctx.occurrence))
        ERROR_raise(kTolPullFile, __LINE__, TOL_ERR_no_occurrence, "The tolerance is not of the occurrence's part");
    const uint64_t pid = f->PersistentId();
    if (TOL_FEAT_pull_link* link = tol_pull_find(ctx.part, ctx.file, pid, ctx.path)) return link->child;
    if (!ctx.in_progress.insert(source).second)
        ERROR_raise(kTolPullFile, __LINE__, TOL_ERR_bad_frame, "Datums that name each other");
    const tag_t child = tol_pull_copy(ctx, source, 0);
    auto* link = OM_create<TOL_FEAT_pull_link>(ctx.part);
    link->child = child;
    link->path = ctx.path;
    link->source_file = ctx.file;
    link->source_pid = pid;
    link->source_index = TOL_FEAT_ask_tol_index(source);
    for (tag_t face : TOL_FEAT_ask_faces(source)) {
        TOPO_reference ref;
        if (TOPO_ask_reference(face, &ref)) link->faces.push_back(ref);
    }
    link->stamp = tol_pull_fingerprint(source);
    ctx.in_progress.erase(source);
    return child;
}

TolPullContext tol_pull_context(tag_t occurrence) {
    if (!OCC_is_part_occurrence(occurrence))
        ERROR_raise(kTolPullFile, __LINE__, TOL_ERR_no_occurrence, "%u is not a part occurrence", occurrence);
    TolPullContext ctx;
    ctx.occurrence = occurrence;
    ctx.part = tol_pull_part_of(occurrence);
    ctx.path = ASSY_ask_path_of_part_occ(occurrence);
    const tag_t component = OCC_ask_prototype_of_occ(occurrence);
    ctx.file = component ? tol_pull_file_of(component) : std::string();
    return ctx;
}

// Copies a changed source into its child again.
void tol_pull_refresh(TOL_FEAT_pull_link& link, tag_t source, tag_t occurrence) {
    const std::string stamp = tol_pull_fingerprint(source);
    if (stamp == link.stamp) return;
    TolPullContext ctx = tol_pull_context(occurrence);
    ctx.in_progress.insert(source);
    tol_pull_copy(ctx, source, link.child);
    OM_note_modify(&link);
    link.stamp = stamp;
    link.source_index = TOL_FEAT_ask_tol_index(source);
}

// --- Storage ---------------------------------------------------------------------------------

void tol_pull_write(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const TOL_FEAT_pull_link&>(o);
    out.PutI32(kTolPullPayload);
    out.PutRef(TAG_ask_pointer_of_tag(l.child) ? l.child : 0);
    out.PutI32(static_cast<int32_t>(l.path.size()));
    for (uint64_t id : l.path) out.PutI64(static_cast<int64_t>(id));
    out.PutString(l.source_file);
    out.PutI64(static_cast<int64_t>(l.source_pid));
    out.PutI32(l.source_index);
    out.PutI32(static_cast<int32_t>(l.faces.size()));
    for (const TOPO_reference& r : l.faces) TOPO_put_reference(out, r);
    out.PutString(l.stamp);
    out.PutBool(l.broken);
}

std::unique_ptr<OM::Object> tol_pull_read(PART_STORE::Reader& in) {
    if (in.GetI32() != kTolPullPayload) throw std::runtime_error("pulled tolerance link damaged");
    auto l = std::make_unique<TOL_FEAT_pull_link>();
    l->child_pid = in.GetRef();
    const int steps = in.GetI32();
    if (steps < 0 || steps > 1024) throw std::runtime_error("pulled tolerance link damaged");
    for (int i = 0; i < steps; ++i) l->path.push_back(static_cast<uint64_t>(in.GetI64()));
    l->source_file = in.GetString();
    l->source_pid = static_cast<uint64_t>(in.GetI64());
    l->source_index = in.GetI32();
    const int faces = in.GetI32();
    if (faces < 0 || faces > 100000) throw std::runtime_error("pulled tolerance link damaged");
    for (int i = 0; i < faces; ++i) l->faces.push_back(TOPO_get_reference(in));
    l->stamp = in.GetString();
    l->broken = in.GetBool();
    return l;
}

void tol_pull_resolve(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& l = static_cast<TOL_FEAT_pull_link&>(o);
    l.child = l.child_pid ? pids.TagOf(l.child_pid) : 0;
    l.child_pid = 0;
}

struct TolPullState {
    bool updating = false;
};
TolPullState& tol_pull_state() {
    static TolPullState* s = new TolPullState;
    return *s;
}

const bool tol_pull_registered = [] {
    PART_STORE::RegisterClass("TOL_FEAT_pull_link", tol_pull_write, tol_pull_read, tol_pull_resolve);
    UPDATE_register_stage("tolerancing pulls", TOL_FEAT_pull_stage_order, TOL_FEAT_update_pulled);
    return true;
}();

}  // namespace

void TOL_FEAT_init_error_data(TOL_FEAT_error_data_s* errors) { errors->codes.clear(); }
void TOL_FEAT_free_error_data(TOL_FEAT_error_data_s* errors) { errors->codes.clear(); }

void TOL_FEAT_pull_tolerances(const std::vector<tag_t>& occurrences, const std::vector<tag_t>& tolerances,
                              tag_t /*view*/, TOL_FEAT_error_data_s* errors) {
    for (tag_t occurrence : occurrences) {
        for (tag_t tolerance : tolerances) {
            try {
                TolPullContext ctx = tol_pull_context(occurrence);
                TOL_FEAT_of_tag(tolerance);
                if (TOL_FEAT_pull_link* link =
                        tol_pull_find(ctx.part, ctx.file, TAG_ask_pointer_of_tag(tolerance)->PersistentId(), ctx.path))
                    tol_pull_refresh(*link, tolerance, occurrence);
                else
                    tol_pull_one(ctx, tolerance);
            } catch (const TRX::Error::Exception& e) {
                errors->codes.push_back(e.askCode());
            }
        }
    }
}

tag_t TOL_FEAT_ask_child_in_part(tag_t tolerance, tag_t occurrence) {
    const OM::Object* f = tol_pull_cast<TOL_FEAT_feature>(tolerance);
    if (!f || !OCC_is_part_occurrence(occurrence)) return 0;
    const TolPullContext ctx = tol_pull_context(occurrence);
    const TOL_FEAT_pull_link* link = tol_pull_find(ctx.part, ctx.file, f->PersistentId(), ctx.path);
    return link ? link->child : 0;
}

bool TOL_FEAT_is_pulled(tag_t feature) { return tol_pull_link_of_child(feature) != nullptr; }

tag_t TOL_FEAT_ask_pulled_component(tag_t feature) {
    const TOL_FEAT_pull_link* link = tol_pull_link_of_child(feature);
    return link ? tol_pull_occurrence(*link) : 0;
}

int TOL_FEAT_ask_component_tol_index(tag_t feature) {
    const TOL_FEAT_pull_link* link = tol_pull_link_of_child(feature);
    return link ? link->source_index : 0;
}

bool TOL_FEAT_has_pulled_faces(tag_t feature) {
    const TOL_FEAT_pull_link* link = tol_pull_link_of_child(feature, true);
    return link && !link->faces.empty();
}

std::vector<tag_t> TOL_FEAT_ask_pulled_faces(tag_t feature) {
    std::vector<tag_t> out;
    const TOL_FEAT_pull_link* link = tol_pull_link_of_child(feature, true);
    if (!link) return out;
    const tag_t component = PART_ask_part_of_filename(link->source_file.c_str());
    const tag_t occurrence = tol_pull_occurrence(*link);
    for (const TOPO_reference& r : link->faces) {
        TOPO_outcome found;
        if (component && occurrence) TOPO_resolve_reference(component, r, &found);
        if (found.tags.empty())
            ERROR_raise(kTolPullFile, __LINE__, TOL_ERR_face_gone, "A face of the tolerance feature is gone");
        for (tag_t face : found.tags) out.push_back(OCC_find_occurrence(occurrence, face));
    }
    return out;
}

void SMRT_MODEL_break_links(int count, const tag_t* tags) {
    for (int i = 0; i < count && tags; ++i)
        if (TOL_FEAT_pull_link* link = tol_pull_link_of_child(tags[i])) {
            OM_note_modify(link);
            link->broken = true;
        }
}

void TOL_FEAT_set_load_for_update(bool load) {
    TOL_FEAT_settings_s s = TOL_FEAT_ask_settings();
    s.load_for_update = load;
    TOL_FEAT_set_settings(s);
}
bool TOL_FEAT_ask_load_for_update() { return TOL_FEAT_ask_settings().load_for_update; }

void TOL_FEAT_update_pulled() {
    TolPullState& state = tol_pull_state();
    if (state.updating) return;
    state.updating = true;
    struct Done {
        TolPullState& s;
        ~Done() { s.updating = false; }
    } done{state};
    std::vector<tag_t> links;
    for (tag_t part : PART__loaded_parts_holding({TOL_FEAT_pull_link::ThisClassId()}))
        for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_pull_link::ThisClassId())) links.push_back(t);
    for (tag_t t : links) {
        auto* link = tol_pull_cast<TOL_FEAT_pull_link>(t);
        if (!link || link->broken || !TAG_ask_pointer_of_tag(link->child)) continue;
        const tag_t occurrence = tol_pull_occurrence(*link);
        if (!occurrence) continue;
        tag_t source = tol_pull_source(*link);
        if (!source && TOL_FEAT_ask_load_for_update() && !OCC_is_part_of_part_occ_loaded(occurrence)) {
            ZY_PART_load_status_s status{};
            PART_init_load_status(&status);
            PART_load_component(OCC_ask_instance_of_part_occ(occurrence), &status);
            PART_free_load_status(&status);
            source = tol_pull_source(*link);
        }
        if (!source) continue;
        try {
            tol_pull_refresh(*link, source, occurrence);
        } catch (const TRX::Error::Exception& e) {
            HOST_log_printf("Pulled tolerance %u not copied again: %d\n", link->child, e.askCode());
        }
    }
}
