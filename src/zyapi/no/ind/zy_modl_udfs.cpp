// User-defined feature definitions: reading a definition back into the
// caller's record, and the references and expressions of a definition or a
// deformation.  The host's definitions are the flexible-part service's
// deformable definitions.
#include <cstring>

#include "host/assy/flex.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_assem_internal.h"
#include "zy_list_internal.h"
#include "zy_modl.h"

namespace {

constexpr int kUdfsNotDefinition = 875033;

void udfs_copy_text(char* out, size_t size, const std::string& in) {
    const size_t n = std::min(in.size(), size - 1);
    std::memcpy(out, in.data(), n);
    out[n] = '\0';
}

char** udfs_strings(const std::vector<std::string>& v) { return zy::assem::make_string_array(v); }
zy_tag_t* udfs_tags(const std::vector<tag_t>& v) { return zy::make_tag_array(std::vector<zy_tag_t>(v.begin(), v.end())); }

}  // namespace

char** zy::assem::make_string_array(const std::vector<std::string>& texts) {
    if (texts.empty()) return nullptr;
    char** out = static_cast<char**>(SM_alloc(texts.size() * sizeof(char*)));
    for (size_t i = 0; i < texts.size(); ++i) out[i] = SM_string_copy(texts[i].c_str());
    return out;
}

ZY_API(cpe) int ZY_MODL_udfs_ask_def_data(zy_tag_t def_feature, ZY_MODL_udfs_def_data_t* data) {
    ZY_TRACE("ZY_MODL_udfs_ask_def_data");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(def_feature != NULL_TAG, 1);
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(def_feature);
        if (!f) return FEAT_ERR_no_object;
        if (!FLEX_is_definition(f)) return kUdfsNotDefinition;
        const FLEX_definition d = FLEX_ask_definition_data(def_feature);
        // Everything is built before the record is written: a failure
        // leaves the caller's record as it was.
        std::vector<ZY_MODL_udfs_exp_t*> exps;
        for (const FLEX_exp_entry& e : d.exps) {
            auto* x = static_cast<ZY_MODL_udfs_exp_t*>(SM_alloc(sizeof(ZY_MODL_udfs_exp_t)));
            std::memset(x, 0, sizeof *x);
            x->type = e.kind;
            x->assignment = SM_string_copy(e.exp ? EXP::ask_assignment(e.exp).c_str() : "");
            udfs_copy_text(x->text, sizeof x->text, e.text);
            if (e.kind == 1) {
                x->num_options = static_cast<int>(e.options.size());
                x->options = udfs_strings(e.options);
            } else if (e.kind == 2) {
                udfs_copy_text(x->second_text, sizeof x->second_text, e.second_text);
                udfs_copy_text(x->third_text, sizeof x->third_text, e.third_text);
                x->extra_value = e.extra_value;
            }
            exps.push_back(x);
        }
        data->features = udfs_tags(d.features);
        data->num_features = static_cast<int>(d.features.size());
        data->expressions = nullptr;
        if (!exps.empty()) {
            data->expressions =
                static_cast<ZY_MODL_udfs_exp_t**>(SM_alloc(exps.size() * sizeof(ZY_MODL_udfs_exp_t*)));
            std::copy(exps.begin(), exps.end(), data->expressions);
        }
        data->num_expressions = static_cast<int>(exps.size());
        data->references = udfs_tags(d.references);
        data->reference_texts = udfs_strings(d.prompts);
        data->num_references = static_cast<int>(d.references.size());
        udfs_copy_text(data->name, sizeof data->name, d.name);
        data->def_flag = static_cast<uint8_t>(d.flag != 0);
        return 0;
    }
    ZY_CATCH;
}

// No handler of its own: a host exception is caught at the edge and its
// code returned.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_ask_udf_definition(zy_tag_t udf, zy_tag_t** refs, char*** ref_texts,
                                                         int* num_refs, zy_tag_t** exps, char*** exp_names,
                                                         int* num_exps) {
    ZY_TRACE("ZY_MODL_ask_udf_definition");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(refs != NULL, 2);
    ZY_CHECK_ARG(ref_texts != NULL, 3);
    ZY_CHECK_ARG(num_refs != NULL, 4);
    ZY_CHECK_ARG(exps != NULL, 5);
    ZY_CHECK_ARG(exp_names != NULL, 6);
    ZY_CHECK_ARG(num_exps != NULL, 7);
    try {
    FEAT_record* f = CM_ask_object_of_eid(udf);
    if (!f) return FEAT_ERR_no_object;
    std::vector<tag_t> r, x;
    std::vector<std::string> rt, xn;
    if (FLEX_is_deformed(f)) {
        FLEX_deformed_info info = FLEX_ask_deformed_info(udf);
        r = std::move(info.references);
        rt = std::move(info.prompts);
        x = std::move(info.exps);
        xn = std::move(info.exp_names);
    } else {
        // Raises 875233 for a feature that is no definition.
        FLEX_definition d = FLEX_ask_definition_data(udf);
        r = std::move(d.references);
        rt = std::move(d.prompts);
        for (const FLEX_exp_entry& e : d.exps) {
            x.push_back(e.exp);
            const TRX::EXP_expression* ex = EXP::of_tag(e.exp);
            xn.push_back(ex ? ex->name.substr(0, 255) : std::string());
        }
    }
    *refs = udfs_tags(r);
    *ref_texts = udfs_strings(rt);
    *num_refs = static_cast<int>(r.size());
    *num_exps = static_cast<int>(x.size());
    if (!x.empty()) {
        *exps = udfs_tags(x);
        *exp_names = udfs_strings(xn);
    }
    return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_modl_udfs", __LINE__, 3);
    }
}
