// The user-defined-feature service: the UDF_DEF and UDF_INS kinds, the
// copy of features into the work part and the re-pointing of copies (see
// udf.h).
#include "host/udf/udf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>

#include "host/assy/flex.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/feat/datum.h"
#include "host/feat/feat_records.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"
#include "host/feat/fset.h"
#include "host/feat/iset.h"
#include "host/feat/parms.h"
#include "host/kernel/special2.h"
#include "host/kernel/split.h"
#include "host/kernel/topology.h"
#include "host/feat/position.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/udf/udf_part.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

namespace {

void udf_put_pids(PART_STORE::Writer& out, const std::vector<uint64_t>& pids) {
    out.PutI32(static_cast<int32_t>(pids.size()));
    for (uint64_t p : pids) out.PutI64(static_cast<int64_t>(p));
}

std::vector<uint64_t> udf_get_pids(PART_STORE::Reader& in) {
    std::vector<uint64_t> out(FLEX_count(in, 8));
    for (uint64_t& p : out) p = static_cast<uint64_t>(in.GetI64());
    return out;
}

}  // namespace

namespace TRX {

struct UDFS_def_parms : FeatureData {
    std::vector<uint64_t> features;
    std::vector<FLEX_exp_stored> exps;
    std::vector<FLEX_ref> references;
    std::vector<std::string> texts;
    std::vector<int32_t> flags;
    std::string name;
    int32_t flag = 0;
};

struct UDFS_ins_parms : FeatureData {
    std::string definition_part;  // the file of the definition's part
    uint64_t definition_pid = 0;
    std::vector<uint64_t> features;
    std::vector<FLEX_ref> references;
    std::vector<int32_t> flags;
    std::vector<std::pair<uint64_t, uint64_t>> exps;  // offered (definition's part) -> copy
    std::string text;
};

}  // namespace TRX

namespace {

using TRX::UDFS_def_parms;
using TRX::UDFS_ins_parms;

const UDFS_def_parms* udf_def_of(const FEAT_record& f) {
    return f.type == UDFS_def_type ? dynamic_cast<const UDFS_def_parms*>(f.data.get()) : nullptr;
}
const UDFS_ins_parms* udf_ins_of(const FEAT_record& f) {
    return f.type == UDFS_ins_type ? dynamic_cast<const UDFS_ins_parms*>(f.data.get()) : nullptr;
}

void udf_def_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const UDFS_def_parms&>(data);
    udf_put_pids(out, d.features);
    FLEX_put_exps(out, d.exps);
    out.PutI32(static_cast<int32_t>(d.references.size()));
    for (size_t i = 0; i < d.references.size(); ++i) {
        FLEX_put_ref(out, d.references[i]);
        out.PutString(d.texts[i]);
        out.PutI32(d.flags[i]);
    }
    out.PutString(d.name);
    out.PutI32(d.flag);
}

TRX::FeatureDataPtr udf_def_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<UDFS_def_parms>();
    d->features = udf_get_pids(in);
    d->exps = FLEX_get_exps(in);
    const size_t n = FLEX_count(in, 9);
    for (size_t i = 0; i < n; ++i) {
        d->references.push_back(FLEX_get_ref(in));
        d->texts.push_back(in.GetString());
        d->flags.push_back(in.GetI32());
    }
    d->name = in.GetString();
    d->flag = in.GetI32();
    return d;
}

void udf_ins_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const UDFS_ins_parms&>(data);
    out.PutString(d.definition_part);
    out.PutI64(static_cast<int64_t>(d.definition_pid));
    udf_put_pids(out, d.features);
    out.PutI32(static_cast<int32_t>(d.references.size()));
    for (size_t i = 0; i < d.references.size(); ++i) {
        FLEX_put_ref(out, d.references[i]);
        out.PutI32(d.flags[i]);
    }
    out.PutI32(static_cast<int32_t>(d.exps.size()));
    for (const auto& e : d.exps) {
        out.PutI64(static_cast<int64_t>(e.first));
        out.PutI64(static_cast<int64_t>(e.second));
    }
    out.PutString(d.text);
}

TRX::FeatureDataPtr udf_ins_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<UDFS_ins_parms>();
    d->definition_part = in.GetString();
    d->definition_pid = static_cast<uint64_t>(in.GetI64());
    d->features = udf_get_pids(in);
    const size_t n = FLEX_count(in, 5);
    for (size_t i = 0; i < n; ++i) {
        d->references.push_back(FLEX_get_ref(in));
        d->flags.push_back(in.GetI32());
    }
    d->exps.resize(FLEX_count(in, 16));
    for (auto& e : d->exps) {
        e.first = static_cast<uint64_t>(in.GetI64());
        e.second = static_cast<uint64_t>(in.GetI64());
    }
    d->text = in.GetString();
    return d;
}

// Neither kind builds anything: both are data.
void udf_solve(FEAT_record&) {}
std::string udf_fingerprint(const FEAT_record&) { return "udf"; }

const bool udf_registered = [] {
    FeatureKind k;
    k.data_version = 1;
    k.output = feature_output_assembly;
    k.solve = udf_solve;
    k.fingerprint = udf_fingerprint;
    k.type = UDFS_def_type;
    k.write = udf_def_write;
    k.read = udf_def_read;
    FEAT_register_kind(k);
    k.type = UDFS_ins_type;
    k.write = udf_ins_write;
    k.read = udf_ins_read;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* udf_feature_checked(tag_t tag) {
    FEAT_record* f = CM_ask_object_of_eid(tag);
    if (!f) ERROR_raise("udf", __LINE__, FEAT_ERR_no_object, "Tag %u names no feature", tag);
    return f;
}

std::shared_ptr<UDFS_def_parms> udf_def_data(const UDFS_definition& def, const std::string& name) {
    auto d = std::make_shared<UDFS_def_parms>();
    for (tag_t t : def.features) d->features.push_back(FLEX_pid_of(t));
    for (const UDFS_exp_t& e : def.exps) d->exps.push_back(FLEX_store_exp(e));
    for (size_t i = 0; i < def.references.size(); ++i) {
        d->references.push_back(FLEX_ref_of(def.references[i]));
        d->texts.push_back(i < def.texts.size() ? def.texts[i] : std::string());
        d->flags.push_back(i < def.flags.size() ? def.flags[i] : 0);
    }
    d->name = name;
    d->flag = def.flag;
    return d;
}

std::string udf_part_file(tag_t part) {
    char* name = PART_ask_filename_of_part(part);
    std::string out = name ? name : "";
    SM_free(name);
    return out;
}

std::shared_ptr<UDFS_ins_parms> udf_ins_data(const UDFS_instance& ins) {
    auto d = std::make_shared<UDFS_ins_parms>();
    if (FEAT_record* def = CM_ask_object_of_eid(ins.definition)) {
        d->definition_part = udf_part_file(def->OwningPart());
        d->definition_pid = def->PersistentId();
    }
    for (tag_t t : ins.features) d->features.push_back(FLEX_pid_of(t));
    for (size_t i = 0; i < ins.references.size(); ++i) {
        d->references.push_back(FLEX_ref_of(ins.references[i]));
        d->flags.push_back(i < ins.flags.size() ? ins.flags[i] : 0);
    }
    for (const auto& e : ins.exps) d->exps.emplace_back(FLEX_pid_of(e.first), FLEX_pid_of(e.second));
    d->text = ins.text;
    return d;
}

tag_t udf_definition_of(const UDFS_ins_parms& d) {
    const tag_t part = PART_ask_part_of_filename(d.definition_part.c_str());
    return part ? FLEX_object_of_pid(part, d.definition_pid) : 0;
}

// The text of a formula with every name of `names` replaced.
std::string udf_rewrite(const std::string& formula, const std::map<std::string, std::string>& names) {
    std::string out;
    size_t i = 0;
    while (i < formula.size()) {
        const unsigned char c = static_cast<unsigned char>(formula[i]);
        if (std::isalpha(c) || c == '_') {
            size_t j = i;
            while (j < formula.size() &&
                   (std::isalnum(static_cast<unsigned char>(formula[j])) || formula[j] == '_'))
                ++j;
            const std::string word = formula.substr(i, j - i);
            auto it = names.find(word);
            out += it == names.end() ? word : it->second;
            i = j;
        } else if (std::isdigit(c) || c == '.') {
            // A number, with its exponent: never a name.
            size_t j = i;
            while (j < formula.size() && (std::isdigit(static_cast<unsigned char>(formula[j])) || formula[j] == '.'))
                ++j;
            if (j < formula.size() && (formula[j] == 'e' || formula[j] == 'E')) {
                size_t k = j + 1;
                if (k < formula.size() && (formula[k] == '+' || formula[k] == '-')) ++k;
                if (k < formula.size() && std::isdigit(static_cast<unsigned char>(formula[k]))) {
                    j = k;
                    while (j < formula.size() && std::isdigit(static_cast<unsigned char>(formula[j]))) ++j;
                }
            }
            out += formula.substr(i, j - i);
            i = j;
        } else {
            out += formula[i++];
        }
    }
    return out;
}

// Copies an expression of the definition's part (what its formula names
// first) into the work part as a new system expression.
tag_t udf_copy_exp(tag_t source_part, tag_t work, tag_t exp, UDFS_copy_t& copy, int depth) {
    auto done = copy.exps.find(exp);
    if (done != copy.exps.end()) return done->second;
    TRX::EXP_expression& e = EXP::checked(exp);
    if (depth > 256) ERROR_raise("udf", __LINE__, EXP_ERR_cycle, "expression %s depends on itself", e.name.c_str());
    auto given = copy.values.find(exp);
    const std::string formula = given != copy.values.end() ? given->second : e.formula;
    std::map<std::string, std::string> names;
    std::shared_ptr<const EXP::Formula> parsed = EXP::parse(formula);
    for (const std::string& n : parsed->names)
        if (const tag_t x = EXP::find(source_part, n); x && x != exp)
            names[n] = EXP::checked(udf_copy_exp(source_part, work, x, copy, depth + 1)).name;
    const tag_t made = EXP::create_system(work, udf_rewrite(formula, names), e.unit);
    copy.exps[exp] = made;
    return made;
}

// An input of a copy: the object through the map, a face or edge by its
// mapped object, else on the mapped body by the same name.
// `read`: the object the input names in the state its feature reads
// (FEAT_objects_read_by), which the map is asked for; 0: the object it
// names now.
TRX::FeatureInput udf_map_input(const TRX::FeatureInput& in, const std::map<tag_t, tag_t>& map, tag_t read = 0) {
    if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_edge) {
        const tag_t old = read ? read : FEAT_object_of_input(in);
        auto it = old ? map.find(old) : map.end();
        if (it != map.end() && it->second) return FEAT_input_of_object(it->second);
    }
    TRX::FeatureInput out = in;
    auto it = map.find(in.object);
    if (it != map.end() && it->second) out.object = it->second;
    out.object_pid = 0;
    return out;
}

}  // namespace

int UDFS_enter_function() { return 0; }

bool UDFS_is_definition(const FEAT_record* f) { return f && udf_def_of(*f); }
bool UDFS_is_instance(const FEAT_record* f) { return f && udf_ins_of(*f); }

FEAT_record* UDFS_create_def(tag_t part, const UDFS_definition& def) {
    return FEAT_create_curve_feature(part, UDFS_def_type, udf_def_data(def, def.name), {}, 0);
}

int UDFS_redefine_def(FEAT_record* f, const UDFS_definition& def) {
    const UDFS_def_parms* old = f ? udf_def_of(*f) : nullptr;
    if (!old) ERROR_raise("udf", __LINE__, FEAT_ERR_not_a_feature, "not a user-defined feature definition");
    FEAT_set_feature_data(f, udf_def_data(def, old->name));
    return 0;
}

UDFS_definition UDFS_ask_definition(tag_t udf) {
    FEAT_record* f = udf_feature_checked(udf);
    if (const UDFS_ins_parms* ins = udf_ins_of(*f)) {
        const tag_t def = udf_definition_of(*ins);
        if (!def) ERROR_raise("udf", __LINE__, FEAT_ERR_no_object, "the definition of instance %u is not loaded", udf);
        f = udf_feature_checked(def);
    }
    const UDFS_def_parms* d = udf_def_of(*f);
    if (!d) ERROR_raise("udf", __LINE__, FEAT_ERR_not_a_feature, "Tag %u is no user-defined feature", udf);
    const tag_t part = f->OwningPart();
    UDFS_definition out;
    for (uint64_t p : d->features) out.features.push_back(FLEX_object_of_pid(part, p));
    for (const FLEX_exp_stored& s : d->exps) out.exps.push_back(FLEX_load_exp(part, s));
    for (const FLEX_ref& r : d->references) out.references.push_back(FLEX_object_of_ref(part, r));
    out.texts = d->texts;
    out.flags.assign(d->flags.begin(), d->flags.end());
    out.name = d->name;
    out.flag = d->flag;
    return out;
}

std::vector<tag_t> UDFS_ask_udf_features(tag_t udf) {
    FEAT_record* f = udf_feature_checked(udf);
    if (const UDFS_ins_parms* ins = udf_ins_of(*f)) {
        std::vector<tag_t> out;
        for (uint64_t p : ins->features)
            if (tag_t t = FLEX_object_of_pid(f->OwningPart(), p)) out.push_back(t);
        return out;
    }
    return UDFS_ask_definition(udf).features;
}

FEAT_record* UDFS_create_inst_feature(tag_t part, const UDFS_instance& ins) {
    return FEAT_create_curve_feature(part, UDFS_ins_type, udf_ins_data(ins), {}, 0);
}

UDFS_instance UDFS_ask_instance(tag_t instance) {
    FEAT_record* f = udf_feature_checked(instance);
    const UDFS_ins_parms* d = udf_ins_of(*f);
    if (!d) ERROR_raise("udf", __LINE__, UDFS_ERR_not_instance, "Tag %u is no user-defined feature instance", instance);
    const tag_t part = f->OwningPart();
    UDFS_instance out;
    out.definition = udf_definition_of(*d);
    for (uint64_t p : d->features) out.features.push_back(FLEX_object_of_pid(part, p));
    for (const FLEX_ref& r : d->references) out.references.push_back(FLEX_object_of_ref(part, r));
    out.flags.assign(d->flags.begin(), d->flags.end());
    const tag_t def_part = PART_ask_part_of_filename(d->definition_part.c_str());
    for (const auto& e : d->exps)
        out.exps.emplace_back(def_part ? FLEX_object_of_pid(def_part, e.first) : 0, FLEX_object_of_pid(part, e.second));
    out.text = d->text;
    return out;
}

void UDFS_set_instance(FEAT_record* f, const UDFS_instance& ins) {
    if (!f || !udf_ins_of(*f)) ERROR_raise("udf", __LINE__, UDFS_ERR_not_instance, "not a user-defined feature instance");
    FEAT_set_feature_data(f, udf_ins_data(ins));
}

int UDFS_explode_udf(FEAT_record* f) {
    if (!f || !udf_ins_of(*f)) return UDFS_ERR_not_instance;
    int error = 0;
    ui_delete_feature({f->Tag()}, &error);
    return error;
}

std::vector<tag_t> FEATURE_MAPPING_get_mapset(const std::vector<tag_t>& features) {
    std::set<tag_t> own;  // the bodies the features make
    for (tag_t t : features)
        if (FEAT_record* f = CM_ask_object_of_eid(t); f && f->sign == 0 && f->body) own.insert(f->body);
    std::vector<tag_t> out;
    auto add = [&](tag_t object) {
        if (object && std::find(out.begin(), out.end(), object) == out.end()) out.push_back(object);
    };
    for (tag_t t : features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) continue;
        const std::vector<tag_t> read = FEAT_objects_read_by(*f);
        for (size_t i = 0; i < f->inputs.size(); ++i) {
            const TRX::FeatureInput& in = f->inputs[i];
            if (in.kind != TRX::feature_input_face && in.kind != TRX::feature_input_edge) continue;
            if (own.count(in.object)) continue;
            add(read[i]);
        }
    }
    return out;
}

namespace {

// The object standing for `object` in the copy: the mapped one, else the
// object itself.
tag_t udf_mapped(const std::map<tag_t, tag_t>& map, tag_t object) {
    auto it = map.find(object);
    return it != map.end() && it->second ? it->second : object;
}

// The body a copy of `f` changes or combines with: its mapped target, else
// the body a mapped face or edge of the feature on that body lies on, else
// the target itself when it is a body of the work part (kept).
tag_t udf_copy_target(const FEAT_record& f, tag_t work, UDFS_copy_t& copy) {
    auto target = copy.map.find(f.body);
    if (target == copy.map.end() || !target->second) {
        const std::vector<tag_t> read = FEAT_objects_read_by(f);
        for (size_t i = 0; i < f.inputs.size(); ++i) {
            const TRX::FeatureInput& in = f.inputs[i];
            if (in.object != f.body) continue;
            const TRX::FeatureInput mapped = udf_map_input(in, copy.map, read[i]);
            if (mapped.object != in.object) {
                copy.map[f.body] = mapped.object;
                break;
            }
        }
        target = copy.map.find(f.body);
    }
    if (target != copy.map.end() && target->second) return target->second;
    const TRX::OM::Object* body = TAG_ask_pointer_of_tag(f.body);
    if (body && body->OwningPart() == work) return f.body;
    ERROR_raise("udf", __LINE__, UDFS_ERR_bad_reference, "no object stands for the target of %s", f.type.c_str());
}

// `name` with each whole name part `from` (a feature's prefix and its
// colon) made `to`.
std::string udf_replace_prefix(std::string name, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = name.find(from, at)) != std::string::npos;) {
        if (at != 0 && name[at - 1] != ':') {
            ++at;
            continue;
        }
        name.replace(at, from.size(), to);
        at += to.size();
    }
    return name;
}

// A copy of a curve kind's output object (its own tag and persistent id),
// which the copy's solve gives its geometry.
tag_t udf_copy_output(tag_t output, tag_t work) {
    const TRX::OM::Object* o = output ? TAG_ask_pointer_of_tag(output) : nullptr;
    if (!o) return 0;
    std::unique_ptr<TRX::OM::Object> twin = o->Clone();
    TRX::OM::SetPersistentId(*twin, 0);
    TRX::OM::SetVersions(*twin, 0, 0);
    return OM_add_object(std::move(twin), work);
}

// Makes the copy of one feature; its sizes are expression names.
FEAT_record* udf_copy_one(const FEAT_record& f, const FeatureKind& kind, tag_t work,
                          const std::vector<TRX::UString>& sizes, const std::vector<TRX::FeatureInput>& inputs,
                          UDFS_copy_t& copy) {
    FEAT_record* made = nullptr;
    int rc = 0;
    switch (kind.output) {
        case feature_output_tool:
            if (f.sign == 0)
                rc = FEAT_create_signed_feature(f.type.c_str(), 0, f.data, sizes, inputs, &made);
            else
                rc = FEAT_create_tool_feature(f.type.c_str(), f.sign, udf_copy_target(f, work, copy), f.data, sizes,
                                              inputs, &made);
            break;
        case feature_output_modify:
            rc = FEAT_create_tool_feature(f.type.c_str(), f.sign >= 1 && f.sign <= 3 ? f.sign : 1,
                                          udf_copy_target(f, work, copy), f.data, sizes, inputs, &made);
            break;
        case feature_output_combine: {
            const tag_t target = udf_copy_target(f, work, copy);
            std::vector<tag_t> tools;
            bool keep = false;
            for (const TRX::FeatureInput& in : inputs) {
                if (in.kind != TRX::feature_input_tool_body && in.kind != TRX::feature_input_kept_body) continue;
                keep = keep || in.kind == TRX::feature_input_kept_body;
                tools.push_back(in.object);
            }
            for (const TRX::FeatureInput& in : f.inputs)
                if (in.kind == TRX::feature_input_tool_body && udf_mapped(copy.map, in.object) == in.object)
                    ERROR_raise("udf", __LINE__, UDFS_ERR_bad_reference, "no object stands for tool %u of %s",
                                in.object, f.type.c_str());
            rc = f.type == FEAT_sew_type ? FEAT_create_sew(target, tools, &made)
                                         : FEAT_create_boolean(f.sign, target, tools, &made, keep, f.data);
            break;
        }
        default: {
            std::vector<tag_t> exps;
            for (const TRX::UString& s : sizes) exps.push_back(EXP::find(work, s.ToUtf8()));
            made = FEAT_create_curve_feature(work, f.type.c_str(), f.data, inputs, udf_copy_output(f.body, work),
                                             exps);
            break;
        }
    }
    if (rc != 0) ERROR_raise("udf", __LINE__, rc, "the copy of a %s failed", f.type.c_str());
    return made;
}

}  // namespace

bool UDFS_frec_is_a_group(const FEAT_record& f) { return udf_def_of(f) || udf_ins_of(f); }

bool UDF_frec_is_a_udf_component(const FEAT_record& f) {
    const uint64_t pid = f.PersistentId();
    for (const FEAT_record* g : FEAT_ask_features(f.OwningPart()))
        if (const UDFS_ins_parms* ins = udf_ins_of(*g))
            if (std::find(ins->features.begin(), ins->features.end(), pid) != ins->features.end()) return true;
    return false;
}

bool FMA_can_be_copied(const FEAT_record& f) {
    const FeatureKind* k = FEAT_find_kind(f.type);
    if (!k || !f.unread_data.empty() || k->resolve || k->source_parts) return false;
    for (const char* refused : {BREP_feature_type, "SKETCH", "SKETCH_EXTRACT", UDFS_def_type, UDFS_ins_type,
                                ISET_instance_type})
        if (f.type == refused) return false;
    switch (k->output) {
        case feature_output_tool:
        case feature_output_modify:
        case feature_output_curve:
            return true;
        case feature_output_combine:
            return f.type == "BOOLEAN" || f.type == FEAT_sew_type;
        case feature_output_assembly:
            return f.type == FSET_feature_type;
        default:
            return false;
    }
}

int FREC_copy_features(const std::vector<tag_t>& features, UDFS_copy_t* copy) {
    const tag_t work = CONTEXT_ask_work_part();
    if (!work) ERROR_raise("udf", __LINE__, EXP_ERR_no_part, "no work part");
    std::vector<FEAT_record*> records;
    for (tag_t t : features) records.push_back(udf_feature_checked(t));
    if (!copy->keep_order) {
        std::sort(records.begin(), records.end(),
                  [](const FEAT_record* a, const FEAT_record* b) { return a->time_stamp < b->time_stamp; });
        records.erase(std::unique(records.begin(), records.end()), records.end());
    }
    std::vector<std::pair<std::string, std::string>> prefixes;  // name prefix of an original -> of its copy
    for (FEAT_record* f : records) {
        if (copy->check && copy->check(f->Tag()) != 0) return -3;
        const FeatureKind* kind = FEAT_find_kind(f->type);
        if (!kind || !FMA_can_be_copied(*f))
            ERROR_raise("udf", __LINE__, UDFS_ERR_cannot_copy, "a feature of type %s cannot be copied", f->type.c_str());
        const tag_t source = f->OwningPart();
        std::vector<TRX::UString> sizes;
        for (tag_t s : f->sizes) {
            const tag_t e = copy->share_exps ? EXP::create_system(work, EXP::checked(s).name)
                                             : udf_copy_exp(source, work, s, *copy, 0);
            if (copy->share_exps) copy->exps[s] = e;
            sizes.push_back(TRX::UString::FromUtf8(EXP::checked(e).name.c_str()));
        }
        std::vector<TRX::FeatureInput> inputs;
        // Each face or edge as the original reads it: the body before it.
        const std::vector<tag_t> read = FEAT_objects_read_by(*f);
        for (size_t i = 0; i < f->inputs.size(); ++i) {
            const TRX::FeatureInput& in = f->inputs[i];
            TRX::FeatureInput out = udf_map_input(in, copy->map, read[i]);
            // A face or edge an earlier copy's original made is the copy's
            // entity of the same label.
            if (out.object != in.object && !out.entity.empty() && out.entity == in.entity)
                for (const auto& p : prefixes) out.entity = udf_replace_prefix(out.entity, p.first, p.second);
            inputs.push_back(std::move(out));
        }
        FEAT_record* made = udf_copy_one(*f, *kind, work, sizes, inputs, *copy);
        prefixes.emplace_back(FEAT_name_prefix(*f) + ":", FEAT_name_prefix(*made) + ":");
        // Later copies follow this one: its body (a body of its own), its
        // output object, the feature itself.
        copy->map[f->Tag()] = made->Tag();
        if ((kind->output == feature_output_tool && f->sign == 0) || kind->output == feature_output_curve)
            if (f->body && made->body) copy->map[f->body] = made->body;
        copy->copies.push_back(made->Tag());
        if (copy->position) {
            int status = -2;
            copy->position(made->Tag(), &status);
            if (status == -3) return -3;
        }
    }
    return 0;
}

void UDFS_replace_parents(FEAT_record* instance, const std::map<tag_t, tag_t>& map) {
    UDFS_instance ins = UDFS_ask_instance(instance->Tag());
    for (tag_t t : ins.features) {
        FEAT_record* f = CM_ask_object_of_eid(t);
        if (!f) continue;
        if (f->sign != 0) {
            auto it = map.find(f->body);
            if (it != map.end() && it->second && it->second != f->body) {
                OM_note_modify(f);
                f->body = it->second;
                UPDATE_log_object_to_update(f);
            }
        }
        std::vector<TRX::FeatureInput> inputs;
        for (const TRX::FeatureInput& in : f->inputs) inputs.push_back(udf_map_input(in, map));
        FEAT_set_inputs(f, inputs);
    }
    for (tag_t& r : ins.references) {
        auto it = map.find(r);
        if (it != map.end() && it->second) r = it->second;
    }
    UDFS_set_instance(instance, ins);
}

namespace {

void udf_traverse(tag_t object, CM_traverse_fn first, CM_traverse_fn second, void* data, std::set<tag_t>& seen,
                  bool* stop) {
    if (*stop || !object || !seen.insert(object).second) return;
    CM_traverse_data_s visit{object, data};
    if (first(&visit) || (second && second(&visit))) {
        *stop = true;
        return;
    }
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return;
    if (FEAT_record* f = CM_ask_object_of_eid(object)) {
        std::vector<PARMS_entry> entries;
        FMI_invoke_ask_exps(*f, &entries);
        for (const PARMS_entry& e : entries) udf_traverse(e.slot.exp, first, second, data, seen, stop);
        for (tag_t c : FEAT_ask_constraints(*f)) udf_traverse(c, first, second, data, seen, stop);
    } else if (auto* c = OM_cast<TRX::FEATURE_CONSTRAINT>(o)) {
        udf_traverse(c->parms, first, second, data, seen, stop);
    } else if (auto* d = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(o)) {
        udf_traverse(d->expression, first, second, data, seen, stop);
    } else if (auto* x = OM_cast<TRX::EXP_expression>(o)) {
        std::shared_ptr<const EXP::Formula> parsed = x->parsed ? x->parsed : EXP::parse(x->formula);
        for (const std::string& n : parsed->names)
            udf_traverse(EXP::find(x->OwningPart(), n), first, second, data, seen, stop);
    }
}

}  // namespace

void CM_traverse_object(tag_t object, CM_traverse_fn first, CM_traverse_fn second, void* data) {
    std::set<tag_t> seen;
    bool stop = false;
    udf_traverse(object, first, second, data, seen, &stop);
}

// --- User-defined features from part files (udf_part.h) ----------------------------

namespace {

constexpr const char* kUdfPartFile = "udf";

// The definition's bytes: "1" then each field as "<length>:<bytes>".
void udf_put(std::string* out, const std::string& field) {
    *out += std::to_string(field.size());
    *out += ':';
    *out += field;
}

// Reads one field at `*at`: false past the bytes or for a length that
// does not fit them.
bool udf_get(const std::string& in, size_t* at, std::string* field) {
    size_t len = 0, i = *at, digits = 0;
    while (i < in.size() && std::isdigit(static_cast<unsigned char>(in[i])) && digits < 10) {
        len = len * 10 + static_cast<size_t>(in[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= in.size() || in[i] != ':' || len > in.size() - i - 1) return false;
    *field = in.substr(i + 1, len);
    *at = i + 1 + len;
    return true;
}

bool udf_get_int(const std::string& in, size_t* at, int* v) {
    std::string f;
    if (!udf_get(in, at, &f) || f.empty() || f.size() > 11) return false;
    char* end = nullptr;
    const long x = std::strtol(f.c_str(), &end, 10);
    if (*end != '\0' || x < INT32_MIN || x > INT32_MAX) return false;
    *v = static_cast<int>(x);
    return true;
}

std::string udf_encode(const UDF_part_definition& d) {
    std::string out;
    udf_put(&out, "1");
    udf_put(&out, d.name);
    udf_put(&out, std::to_string(d.method));
    udf_put(&out, std::to_string(d.placement_word));
    udf_put(&out, std::to_string(d.names.size()));
    for (size_t i = 0; i < d.names.size(); ++i) {
        udf_put(&out, d.names[i]);
        udf_put(&out, i < d.prompts.size() ? d.prompts[i] : std::string());
    }
    return out;
}

// The first feature of a part that makes a body of its own, built.
tag_t udf_tool_body_of(tag_t part) {
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->sign == 0 && f->body && ES_solid_ask_brakken_tag(f->body)) return f->body;
    return 0;
}

const FEAT_record_data* udf_data(const FEAT_record& f) {
    const FEAT_record_data* d = FEAT_ask_record_data(f, UDF_record_type);
    return d && d->input_sets.size() == 4 && d->ints.size() >= 3 ? d : nullptr;
}

// The copies must still be there.
void udf_part_solve(FEAT_record& f) {
    if (!udf_data(f)) return;
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_feature && !CM_ask_object_of_eid(in.object))
            ERROR_raise(kUdfPartFile, __LINE__, FEAT_ERR_bad_input, "a feature of the UDF is gone");
}
std::string udf_part_fingerprint(const FEAT_record&) { return "udf part"; }

// No object of its own: its copies are the features that build.
const bool udf_part_registered = (FEAT_register_record_kind(UDF_record_type, feature_output_assembly, nullptr,
                                                            udf_part_solve, udf_part_fingerprint),
                                  true);

bool udf_users_z_dir = false;
const HOST_reset_registration udf_z_dir_registration{
    {"user z-direction flag", HOST_RESET_service, nullptr, [] { udf_users_z_dir = false; }}};

// The input of a body (kept, read) or a face (by name).
TRX::FeatureInput udf_body_input(tag_t body) {
    TRX::FeatureInput in;
    in.kind = TRX::feature_input_kept_body;
    in.object = body;
    return in;
}

// The placement matrix (rows) of orientation X, Y and a point.
void udf_placement(const double o[9], const double p[3], double m[16]) {
    double x[3] = {o[0], o[1], o[2]}, y[3] = {o[3], o[4], o[5]};
    double lx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (!(lx > 1e-10) || !std::isfinite(lx))
        ERROR_raise(kUdfPartFile, __LINE__, UDF_ERR_import_failed, "an orientation without X");
    for (double& c : x) c /= lx;
    const double dot = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
    for (int i = 0; i < 3; ++i) y[i] -= dot * x[i];
    const double ly = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    if (!(ly > 1e-10) || !std::isfinite(ly))
        ERROR_raise(kUdfPartFile, __LINE__, UDF_ERR_import_failed, "an orientation without Y");
    for (double& c : y) c /= ly;
    const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    for (int r = 0; r < 3; ++r) {
        if (!std::isfinite(p[r])) ERROR_raise(kUdfPartFile, __LINE__, UDF_ERR_import_failed, "a point not finite");
        m[4 * r + 0] = x[r];
        m[4 * r + 1] = y[r];
        m[4 * r + 2] = z[r];
        m[4 * r + 3] = p[r];
    }
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
}

}  // namespace

bool UDF_ask_part_definition(tag_t part, UDF_part_definition* out) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    const std::string* bytes = o ? o->Extra(UDF_part_extra_key) : nullptr;
    if (!bytes) return false;
    size_t at = 0;
    std::string version;
    UDF_part_definition d;
    int n = 0;
    if (!udf_get(*bytes, &at, &version) || version != "1" || !udf_get(*bytes, &at, &d.name) ||
        !udf_get_int(*bytes, &at, &d.method) || !udf_get_int(*bytes, &at, &d.placement_word) ||
        !udf_get_int(*bytes, &at, &n) || n < 0 || static_cast<size_t>(n) > bytes->size())
        return false;
    for (int i = 0; i < n; ++i) {
        std::string name, prompt;
        if (!udf_get(*bytes, &at, &name) || !udf_get(*bytes, &at, &prompt)) return false;
        d.names.push_back(name);
        d.prompts.push_back(prompt);
    }
    if (at != bytes->size()) return false;
    *out = std::move(d);
    return true;
}

int UDF_export_work_part(const UDF_part_definition& def) {
    const tag_t work = CONTEXT_ask_work_part();
    TRX::OM::Object* part = TAG_ask_pointer_of_tag(work);
    if (!part || !udf_tool_body_of(work)) return UDF_ERR_not_udf;
    for (const std::string& name : def.names)
        if (!EXP::find(work, name)) return UDF_ERR_not_udf;
    OM_note_modify(part);
    part->SetExtra(UDF_part_extra_key, udf_encode(def));
    PART_set_this_part_modified(work);
    int a = 0, b = 2, error = 0;
    base_save_part(nullptr, &a, &b, &error);
    return error;
}

bool UDF_is_part_udf(const FEAT_record& f) { return udf_data(f) != nullptr; }

std::vector<tag_t> UDF_ask_copies(const FEAT_record& f) {
    const FEAT_record_data* d = udf_data(f);
    return d ? FEAT_ask_record_set(f, *d, 0) : std::vector<tag_t>();
}

tag_t UDF_ask_tool_body(const FEAT_record& f) {
    const FEAT_record_data* d = udf_data(f);
    if (!d) return 0;
    const std::vector<tag_t> set = FEAT_ask_record_set(f, *d, 1);
    return set.empty() ? 0 : set[0];
}

int UDF_ask_placement_word(const FEAT_record& f) {
    const FEAT_record_data* d = udf_data(f);
    return d ? d->ints[0] : 0;
}

int UDF_import_part(const char* file, const double orientation[9], const double point[3], FEAT_record** udf) {
    *udf = nullptr;
    const tag_t work = CONTEXT_ask_work_part();
    if (!work || !file) return UDF_ERR_import_failed;
    double m[16];
    udf_placement(orientation, point, m);
    tag_t source = PART_ask_part_of_filename(file);
    const bool loaded_here = source == 0;
    if (loaded_here) {
        ZY_PART_load_status_s status;
        PART_init_load_status(&status);
        const int rc = PART__load_component_file(file, &source, &status);
        PART_free_load_status(&status);
        CONTEXT_set_work_part(work);
        if (rc != 0 || !source) return UDF_ERR_import_failed;
    }
    int rc = 0;
    UDF_part_definition def;
    if (source == work || !UDF_ask_part_definition(source, &def)) {
        rc = UDF_ERR_import_failed;
    } else {
        try {
            rc = UNDO_run_under_invisible_mark([&]() -> int {
                std::vector<tag_t> features;
                for (FEAT_record* f : FEAT_ask_features(source)) features.push_back(f->Tag());
                const tag_t tool = udf_tool_body_of(source);
                UDFS_copy_t copy;
                if (const int c = FREC_copy_features(features, &copy)) return c;
                auto d = std::make_shared<FEAT_record_data>();
                d->ints = {def.placement_word, def.method, 1};
                d->texts.push_back(def.name);
                for (size_t i = 0; i < def.names.size(); ++i) {
                    const tag_t original = EXP::find(source, def.names[i]);
                    auto it = copy.exps.find(original);
                    const TRX::EXP_expression* e = it == copy.exps.end() ? nullptr : EXP::of_tag(it->second);
                    d->texts.push_back(def.prompts[i]);
                    d->texts.push_back(e ? e->name : def.names[i]);
                }
                std::vector<TRX::FeatureInput> inputs;
                for (tag_t c : copy.copies) inputs.push_back(FEAT_input_of_object(c));
                tag_t tool_copy = 0;
                for (tag_t c : copy.copies)
                    if (const FEAT_record* g = CM_ask_object_of_eid(c); g && !tool_copy && g->sign == 0 && tool)
                        tool_copy = g->body;
                if (tool_copy) inputs.push_back(udf_body_input(tool_copy));
                d->input_sets = {static_cast<int>(copy.copies.size()), tool_copy ? 1 : 0, 0, 0};
                FEAT_record* record = FEAT_create_curve_feature(work, UDF_record_type, d, inputs, 0);
                UDF_move_copies(*record, m);
                UPDATE_do_update();
                *udf = record;
                return 0;
            });
        } catch (const TRX::Error::Exception& e) {
            rc = e.askCode();
        }
    }
    if (loaded_here) {
        base_Part_Close(source, 0, 2);
        CONTEXT_set_work_part(work);
    }
    if (rc != 0) *udf = nullptr;
    return rc;
}

int UDF_set_parms(FEAT_record* f, const std::vector<std::string>& prompts, const std::vector<std::string>& values) {
    const FEAT_record_data* d = f ? udf_data(*f) : nullptr;
    if (!d) return UDF_ERR_not_udf;
    const tag_t part = f->OwningPart();
    for (size_t k = 0; k < prompts.size() && k < values.size(); ++k)
        for (size_t i = 1; i + 1 < d->texts.size(); i += 2) {
            if (d->texts[i] != prompts[k]) continue;
            const tag_t exp = EXP::find(part, d->texts[i + 1]);
            int rc = 0;
            if (!exp) {
                tag_t made = 0;
                rc = EXP_create_system_exp_tag(part, TRX::UString::FromUtf8(values[k].c_str()), &made);
            } else {
                rc = EXP_edit_exp(part, exp, TRX::UString::FromUtf8(values[k].c_str()));
            }
            if (rc) return rc;
        }
    UPDATE_do_update();
    return 0;
}

void UDF_move_copies(const FEAT_record& f, const double m[16]) {
    for (tag_t t : UDF_ask_copies(f)) {
        FEAT_record* g = CM_ask_object_of_eid(t);
        if (!g || !FEAT_can_move(*g)) continue;
        if (FEAT_ask_primitive(*g))
            FEAT_transform_defining_points(g, m);
        else
            FEAT_find_kind(g->type)->move(*g, m);
        UPDATE_log_object_to_update(g);
    }
}

void UDF_set_trim_faces(FEAT_record* f, const std::vector<tag_t>& trims, const std::vector<tag_t>& regions,
                        bool included) {
    const FEAT_record_data* d = f ? udf_data(*f) : nullptr;
    if (!d) ERROR_raise(kUdfPartFile, __LINE__, UDF_ERR_not_udf, "no UDF");
    auto n = std::make_shared<FEAT_record_data>(*d);
    std::vector<TRX::FeatureInput> inputs(f->inputs.begin(),
                                          f->inputs.begin() + n->input_sets[0] + n->input_sets[1]);
    for (tag_t t : trims) inputs.push_back(FEAT_input_of_object(t));
    for (tag_t t : regions) inputs.push_back(FEAT_input_of_object(t));
    n->input_sets[2] = static_cast<int>(trims.size());
    n->input_sets[3] = static_cast<int>(regions.size());
    n->ints[2] = included ? 1 : 0;
    FEAT_edit_curve_feature(f, UDF_record_type, n, inputs);
}

// --- The trim of a UDF's tool ---------------------------------------------------

namespace {

// The trim's data (version 1): how many of its face inputs are trim faces
// (the rest are the region's faces) and whether the region is kept
// (included) or dropped.
struct UdfTrimData : TRX::FeatureData {
    int trims = 0;
    bool included = true;
};

void udf_trim_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const UdfTrimData&>(data);
    out.PutI32(d.trims);
    out.PutBool(d.included);
}
TRX::FeatureDataPtr udf_trim_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<UdfTrimData>();
    d->trims = in.GetI32();
    d->included = in.GetBool();
    if (d->trims < 1 || d->trims > 1000000) return nullptr;
    return d;
}

// The side reference of a trim face: a plane cuts with its whole plane
// (its outward normal); any other face cuts as bounded, its side the
// tangent plane at the point of it nearest its centre.
KN::SplitTool udf_trim_tool(const KN::Topology& t, int face) {
    KN::SplitTool tool;
    const KN::SurfaceData s = KN::face_surface(t, face);
    double area = 0, centre[3];
    KN::face_area_centre(t, face, &area, centre);
    if (s.kind == KN::surface_plane) {
        tool.kind = KN::SplitTool::plane;
        for (int i = 0; i < 3; ++i) {
            tool.origin[i] = centre[i];
            tool.normal[i] = s.forward ? s.direction[i] : -s.direction[i];
        }
        return tool;
    }
    const KN::FaceClosest c = KN::face_closest_point(t, face, centre, true, 1e-7);
    tool.kind = KN::SplitTool::face;
    tool.topology = t;
    tool.face_index = face;
    for (int i = 0; i < 3; ++i) {
        tool.origin[i] = c.point[i];
        tool.normal[i] = c.normal[i];
    }
    return tool;
}

// The tool as the history has built it here, cut by each trim face in
// turn; of each cut the side that holds the region (its faces' centre of
// area) is kept when the region is included, the other side when it is
// excluded.
KN::Result udf_trim_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const auto* d = dynamic_cast<const UdfTrimData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise(kUdfPartFile, __LINE__, FEAT_ERR_no_kernel_body, "%s: the tool is not built",
                    FREC_ask_proper_name(f).c_str());
    double centre[3] = {0, 0, 0}, total = 0;
    for (size_t i = static_cast<size_t>(d->trims); i < f.inputs.size(); ++i) {
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, &f.inputs[i], "region face", FEAT_ERR_bad_input, &t, &index);
        double area = 0, c[3];
        KN::face_area_centre(t, index, &area, c);
        for (int k = 0; k < 3; ++k) centre[k] += area * c[k];
        total += area;
    }
    if (!(total > 0))
        ERROR_raise(kUdfPartFile, __LINE__, FEAT_ERR_bad_input, "%s: the region has no area",
                    FREC_ask_proper_name(f).c_str());
    for (double& c : centre) c /= total;
    KN::Result out;
    KN::Body body = *shape;
    for (int i = 0; i < d->trims && static_cast<size_t>(i) < f.inputs.size(); ++i) {
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, &f.inputs[i], "trim face", FEAT_ERR_bad_input, &t, &index);
        const KN::SplitTool tool = udf_trim_tool(t, index);
        double side = 0;
        for (int k = 0; k < 3; ++k) side += (centre[k] - tool.origin[k]) * tool.normal[k];
        KN::Result step;
        try {
            step = KN::trim(body, tool, (side > 0) == d->included, o);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() != KN_ERR_degenerate) throw;
            ERROR_raise(kUdfPartFile, __LINE__, UDF_ERR_nothing_left, "%s: the trim would leave nothing of the tool",
                        FREC_ask_proper_name(f).c_str());
        }
        if (i == 0) {
            out = step;
        } else {
            const KN::History before = out.inputs.empty() ? KN::History() : out.inputs[0];
            out = step;
            if (!step.inputs.empty()) out.inputs = {KN::history_then(before, step.inputs[0])};
        }
        body = out.body;
    }
    return out;
}

const bool udf_trim_registered = [] {
    FeatureKind k;
    k.type = UDF_trim_type;
    k.output = feature_output_modify;
    k.build = udf_trim_build;
    k.write = udf_trim_write;
    k.read = udf_trim_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int UDF_trim_tool(tag_t tool, const std::vector<tag_t>& trims, const std::vector<tag_t>& region, bool included,
                  FEAT_record** feature) {
    *feature = nullptr;
    if (trims.empty() || region.empty()) return UDF_ERR_bad_trim_face;
    auto d = std::make_shared<UdfTrimData>();
    d->trims = static_cast<int>(trims.size());
    d->included = included;
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t t : trims) inputs.push_back(FEAT_input_of_object(t));
    for (tag_t t : region) inputs.push_back(FEAT_input_of_object(t));
    return FEAT_create_tool_feature(UDF_trim_type, 1, tool, d, {}, inputs, feature);
}

void save_users_z_dir(int mode, bool* flag) {
    if (mode == 2) *flag = udf_users_z_dir;
    if (mode == 1) udf_users_z_dir = *flag;
}
