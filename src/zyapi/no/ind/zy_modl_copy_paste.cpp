// Copy and paste of features: whether a feature can be copied, the outside
// objects a group of features depends on (its references, each with a
// role name), and the paste of copies re-attached to replacements of those
// references through the host's feature copier (FREC_copy_features), with
// the registered positioning routine asked for each copy.  Also the helper
// that hands an ordered set of tags out as an array (used by the design
// rules too).
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/fset.h"
#include "host/feat/iset.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/udf/udf.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_paste.h"
#include "zy_modl_tag_set.h"

void ZY_MODL__tag_set_to_array(const std::set<zy_tag_t>& tags, int* count, zy_tag_t** array) {
    *count = static_cast<int>(tags.size());
    *array = nullptr;
    if (tags.empty()) return;
    *array = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), *array);
}

int ZY_MODL__tag_set_to_array(const std::set<zy_tag_t>& tags, zy_tag_t** array) {
    int count = 0;
    ZY_MODL__tag_set_to_array(tags, &count, array);
    return count;
}

namespace {

constexpr int kCannotCopy = 671254;          // a feature of the group cannot be copied
constexpr int kNoRecord = FEAT_ERR_no_object;  // an entry that names no live feature
constexpr int kReferenceSize = 256;          // bytes of a reference name, terminator included

// The host's kind of a feature set that cannot be copied.
constexpr int kUncopyableSetKind = 6;

FEAT_record* live_feature(zy_tag_t tag) { return tag ? CM_ask_object_of_eid(tag) : nullptr; }

// The copy test of one feature (the host's answer, before the interface's
// own refusals of instances and sets).
bool can_be_copied(const FEAT_record& f) {
    // FMA_can_be_copied refuses instances too: no instance set of this host
    // is a transform set.
    if (!FMA_can_be_copied(f)) return false;
    if (zy::at_level(zy::Level::Current) && FSET_frec_is_a_group(&f) && FSET_ask_set_kind(&f) == kUncopyableSetKind)
        return false;
    return !UDFS_frec_is_a_group(f) && !UDF_frec_is_a_udf_component(f);
}

// A role name cut to its string's bytes at a whole character.
char* reference_name(const std::string& text) {
    char* out = static_cast<char*>(SM_alloc(kReferenceSize));
    const int n = TEXT::utf8_cut(text.data(), static_cast<int>(text.size()), kReferenceSize - 1);
    std::memcpy(out, text.data(), static_cast<size_t>(n));
    out[n] = '\0';
    return out;
}

// The role of a typed input as the references name it.
const char* role_of(int kind) {
    switch (kind) {
        case TRX::feature_input_target: return "Target Body";
        case TRX::feature_input_tool_body: return "Tool Body";
        case TRX::feature_input_kept_body: return "Kept Body";
        case TRX::feature_input_feature: return "Parent Feature";
        case TRX::feature_input_curve: return "Curve";
        case TRX::feature_input_datum: return "Datum";
        case TRX::feature_input_face: return "Face";
        case TRX::feature_input_edge: return "Edge";
        case TRX::feature_input_vertex: return "Vertex";
        default: return "Reference";
    }
}

struct Reference {
    tag_t object;
    std::string name;
};

// The outside objects the features read, each once, in the features'
// order and each feature's input order: raises FEAT_ERR_bad_input for a
// face or edge whose name is not in the state the feature reads.
std::vector<Reference> references_of(const std::vector<FEAT_record*>& records) {
    std::set<tag_t> inside;  // the features and what they make
    std::vector<tag_t> tags;
    for (const FEAT_record* f : records) {
        inside.insert(f->Tag());
        tags.push_back(f->Tag());
        const FeatureKind* k = FEAT_find_kind(f->type);
        if (f->body && ((f->sign == 0 && (!k || k->output == feature_output_tool)) ||
                        (k && k->output == feature_output_curve)))
            inside.insert(f->body);
    }
    // The name prefixes of the group's features: a face or edge named under
    // one was made by the group (a pocket on a boss's top, the boss given too).
    std::set<std::string> prefixes;
    for (const FEAT_record* f : records) prefixes.insert(FEAT_name_prefix(*f));
    auto made_inside = [&](const std::string& entity) {
        const size_t colon = entity.find(':');
        return colon != std::string::npos && prefixes.count(entity.substr(0, colon)) != 0;
    };
    const std::vector<tag_t> mapset = FEATURE_MAPPING_get_mapset(tags);
    const std::set<tag_t> entities(mapset.begin(), mapset.end());
    std::vector<Reference> out;
    std::set<tag_t> seen;
    auto add = [&](tag_t object, int kind, const FEAT_record& f) {
        if (!object || inside.count(object) || !seen.insert(object).second) return;
        out.push_back({object, std::string(role_of(kind)) + " (" + FREC_ask_displayed_name(f) + ")"});
    };
    for (const FEAT_record* f : records) {
        const FeatureKind* k = FEAT_find_kind(f->type);
        if (f->body && f->sign != 0 && k && k->output != feature_output_curve)
            add(f->body, TRX::feature_input_target, *f);
        // Each face or edge in the state the feature reads (the body as
        // built just before it: a blend's edge is there, though the blend
        // consumed it).
        const std::vector<tag_t> read = FEAT_objects_read_by(*f);
        for (size_t i = 0; i < f->inputs.size(); ++i) {
            const TRX::FeatureInput& in = f->inputs[i];
            if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge) {
                if (inside.count(in.object) || made_inside(in.entity)) continue;
                const tag_t entity = read[i];
                if (!entity)
                    ERROR_raise("zy_modl_copy_paste", __LINE__, FEAT_ERR_bad_input, "a %s of %s is gone",
                                role_of(in.kind), FREC_ask_displayed_name(*f).c_str());
                if (entities.count(entity)) add(entity, in.kind, *f);
                continue;
            }
            add(in.object, in.kind, *f);
        }
    }
    return out;
}

// Objects of one kind: faces with faces, edges with edges, bodies with
// bodies; any other object with any object that is not a body, face or
// edge.
bool same_kind(tag_t a, tag_t b) {
    const TRX::OM::Object* x = TAG_ask_pointer_of_tag(a);
    const TRX::OM::Object* y = TAG_ask_pointer_of_tag(b);
    if (!x || !y) return false;
    const bool xs = x->EntityType() == FEAT_solid_type, ys = y->EntityType() == FEAT_solid_type;
    if (xs || ys) return xs && ys && x->EntitySubtype() == y->EntitySubtype();
    return !OM_cast<TRX::FEATURE_RECORD>(x) == !OM_cast<TRX::FEATURE_RECORD>(y);
}

// The body of a face or edge, 0 for anything else.
tag_t body_of_entity(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o || o->EntityType() != FEAT_solid_type || o->EntitySubtype() == FEAT_body_subtype) return 0;
    return FEAT_input_of_object(object).object;
}

// The copier's map from the caller's pairs: the last pair of a reference
// wins, a replacement of 0 leaves it out (kept as it is).  A replaced face
// or edge implies its body: the body of the replacement stands for it,
// unless a pair names the body itself.
int build_map(const zy_tag_t* references, const zy_tag_t* replacements, int n, std::map<tag_t, tag_t>* map) {
    std::map<tag_t, tag_t> given;
    for (int i = 0; i < n; ++i) {
        if (!TAG_ask_pointer_of_tag(references[i])) return UDFS_ERR_bad_reference;
        if (replacements[i] == 0) {
            given.erase(references[i]);
            given[references[i]] = 0;
            continue;
        }
        if (!same_kind(references[i], replacements[i])) return UDFS_ERR_bad_reference;
        given.erase(references[i]);
        given[references[i]] = replacements[i];
    }
    for (const auto& [from, to] : given) {
        if (!to) continue;
        (*map)[from] = to;
        const tag_t from_body = body_of_entity(from), to_body = body_of_entity(to);
        if (from_body && to_body && !given.count(from_body) && !map->count(from_body)) (*map)[from_body] = to_body;
    }
    return 0;
}

// The positioning step the copier calls with each copy: -2 without a
// registered routine (or when the caller's option leaves it out), else 3
// when the routine accepts the copy and -3 when it rejects it.
bool g_ask_positioning = true;
int paste_positioning(tag_t copy, int* status) {
    *status = -2;
    ZY_MODL_rpo_routine_t routine = nullptr;
    ZY_MODL_ask_rpo_routine(&routine);
    if (!routine || !g_ask_positioning) return 0;
    const int result = ZY_MODL__call_rpo_routine(copy);
    *status = result != 0 ? -3 : 3;
    return result;
}

// The features to copy: at the current level each controlled feature gives
// way to its control feature, which brings every feature it controls, in
// history order and each once; at the earlier levels the caller's list as
// given.  0, or the first refusal of the copy test.
int features_to_copy(const zy_tag_t* features, int count, std::vector<tag_t>* out) {
    const bool current = zy::at_level(zy::Level::Current);
    std::set<FEAT_record*> chosen;
    auto take = [&](FEAT_record* f) -> int {
        bool ok = false;
        if (int rc = ZY_MODL_feature_can_be_copied(f->Tag(), &ok)) return rc;
        if (!ok) return kCannotCopy;
        if (current)
            chosen.insert(f);
        else
            out->push_back(f->Tag());
        return 0;
    };
    for (int i = 0; i < count; ++i) {
        FEAT_record* f = live_feature(features[i]);
        if (!f) return FEAT_ERR_not_a_feature;
        if (current) {
            if (FEAT_record* c = FREC_ask_control_frec(*f)) f = c;
            if (CF_is_a_control_frec(*f))
                for (FEAT_record* m : CF_ask_controlled_frecs(*f))
                    if (int rc = take(m)) return rc;
        }
        if (int rc = take(f)) return rc;
    }
    if (current) {
        std::vector<FEAT_record*> sorted(chosen.begin(), chosen.end());
        std::sort(sorted.begin(), sorted.end(), [](const FEAT_record* a, const FEAT_record* b) {
            return FREC_sort_frecs(&a, &b) < 0;
        });
        for (FEAT_record* f : sorted) out->push_back(f->Tag());
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_feature_can_be_copied(zy_tag_t feature, bool* can_copy) {
    ZY_TRACE("ZY_MODL_feature_can_be_copied");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != 0, 1);
    ZY_CHECK_ARG(can_copy != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = live_feature(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        *can_copy = can_be_copied(*f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_references_of_features(zy_tag_t* features, int count, zy_tag_t** references,
                                                   char*** names, int* n) {
    ZY_TRACE("ZY_MODL_ask_references_of_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(features != nullptr, 1);
    ZY_CHECK_ARG(count > 0, 2);
    ZY_CHECK_ARG(references != nullptr, 3);
    ZY_CHECK_ARG(names != nullptr, 4);
    ZY_CHECK_ARG(n != nullptr, 5);
    *n = 0;
    ZY_TRY {
        std::vector<FEAT_record*> records;
        for (int i = 0; i < count; ++i) {
            FEAT_record* f = live_feature(features[i]);
            if (!f) return kNoRecord;
            if (std::find(records.begin(), records.end(), f) == records.end()) records.push_back(f);
        }
        const std::vector<Reference> found = references_of(records);
        if (found.empty()) return 0;
        char** texts = static_cast<char**>(SM_alloc(found.size() * sizeof(char*)));
        zy_tag_t* tags = static_cast<zy_tag_t*>(SM_alloc(found.size() * sizeof(zy_tag_t)));
        for (size_t i = 0; i < found.size(); ++i) {
            tags[i] = found[i].object;
            texts[i] = reference_name(found[i].name);
        }
        *references = tags;
        *names = texts;
        *n = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_copy_paste_features(zy_tag_t* features, int count, zy_tag_t* references,
                                            zy_tag_t* replacements, int n, int expression_option,
                                            int positioning_option, zy_tag_t** new_features) {
    ZY_TRACE("ZY_MODL_copy_paste_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(features != nullptr, 1);
    ZY_CHECK_ARG(count > 0, 2);
    ZY_CHECK_ARG(n <= 0 || references != nullptr, 3);
    ZY_CHECK_ARG(n <= 0 || replacements != nullptr, 4);
    ZY_CHECK_ARG(n >= 0, 5);
    ZY_CHECK_ARG(expression_option == 0 || expression_option == 1, 6);
    ZY_CHECK_ARG(positioning_option == 0 || positioning_option == 1, 7);
    ZY_CHECK_ARG(new_features != nullptr, 8);
    *new_features = nullptr;
    zy::EditMark mark("Copy Paste Features (Zyapi)");
    ZY_TRY {
        std::vector<tag_t> chosen;
        if (int rc = features_to_copy(features, count, &chosen)) return mark.done(rc);
        UDFS_copy_t copy;
        if (int rc = build_map(references, replacements, n, &copy.map)) return mark.done(rc);
        copy.keep_order = !zy::at_level(zy::Level::Current);
        copy.share_exps = expression_option == 1;
        copy.position = paste_positioning;
        g_ask_positioning = positioning_option == 0;
        const int status = FREC_copy_features(chosen, &copy);
        g_ask_positioning = true;
        if (status != 0) return mark.done(status);
        // One copy per feature given, in the caller's order.
        zy_tag_t* out = static_cast<zy_tag_t*>(SM_alloc(static_cast<size_t>(count) * sizeof(zy_tag_t)));
        for (int i = 0; i < count; ++i) {
            auto it = copy.map.find(features[i]);
            out[i] = it == copy.map.end() ? 0 : it->second;
        }
        *new_features = out;
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_paste_features(zy_tag_t* features, int count, zy_tag_t* references, zy_tag_t* replacements,
                                       int n, int expression_option, int positioning_option) {
    ZY_TRACE("ZY_MODL_paste_features");
    ZY_CHECK_INIT();
    zy_tag_t* made = nullptr;
    const int status = ZY_MODL_copy_paste_features(features, count, references, replacements, n, expression_option,
                                                   positioning_option, &made);
    SM_free(made);
    return status;
}
