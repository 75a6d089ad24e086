// The classes a part's knowledge model uses: the class of every instance of
// the model and their ancestors, the host's own classes left out.  The
// model's instances are made as the walk comes to them (a model read from
// its part file has made none yet), so the answer is the model's, not what
// earlier evaluations happened to make; a child that cannot be made is the
// engine's failure, raised.

#include <set>

#include "host/kbl/engine.h"
#include "host/kbl/kbl.h"

namespace {

// Deeper than this the model is taken to nest without end.
constexpr int kModelClassesMaxDepth = 256;

void kbl_model_classes_walk(TRX::IM::InstanceManager& m, TRX::IM::Instance* inst, int depth,
                            std::vector<std::string>* out) {
    if (!inst) return;
    if (depth > kModelClassesMaxDepth)
        KBL::fail(KBL_ERR_evaluation, "the model nests deeper than %d instances", kModelClassesMaxDepth);
    const KBL::InstData& d = KBL::data(inst);
    if (d.cls)
        for (const KBL::ClassDef* c : d.cls->lineage)
            if (c && !c->host) out->push_back(c->name);
    // The child rules it has: its class's and its own dynamic ones, each
    // name once (the nearest rule decides what it makes).
    std::vector<std::string> names;
    std::set<std::string> seen;
    auto take = [&](const iRule_s* r) {
        if (r && (r->syn.child || r->syn.child_list) && seen.insert(r->syn.name).second) names.push_back(r->syn.name);
    };
    auto dyn = m.dynamic.find(inst->NameChain());
    if (dyn != m.dynamic.end())
        for (const auto& r : dyn->second) take(r.second.get());
    if (d.cls)
        for (const KBL::ClassDef* c : d.cls->lineage)
            if (c)
                for (const auto& r : c->rules) take(r.get());
    for (const std::string& name : names) {
        const iRule_s* r = m.find_rule(inst, name);
        if (!r) continue;
        if (r->syn.child_list) {
            for (TRX::IM::Instance* member : m.list_members(inst, name)) kbl_model_classes_walk(m, member, depth + 1, out);
        } else if (r->syn.child) {
            kbl_model_classes_walk(m, m.child(inst, name), depth + 1, out);
        }
    }
}

}  // namespace

std::vector<std::string> KBL_model_class_names(tag_t part) {
    std::vector<std::string> names;
    TRX::IM::InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(part));
    if (m) kbl_model_classes_walk(*m, m->root.get(), 0, &names);
    return names;
}
