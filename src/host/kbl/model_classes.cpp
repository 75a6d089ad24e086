// The classes a part's knowledge model uses: the class of every instance of
// the model and their ancestors, the host's own classes left out.

#include "host/kbl/engine.h"
#include "host/kbl/kbl.h"

namespace {
void kbl_model_classes_walk(const TRX::IM::Instance* inst, std::vector<std::string>* out) {
    if (!inst) return;
    const KBL::InstData& d = KBL::data(inst);
    if (d.cls)
        for (const KBL::ClassDef* c : d.cls->lineage)
            if (c && !c->host) out->push_back(c->name);
    for (const auto& child : d.children) kbl_model_classes_walk(child.second, out);
    for (const auto& list : d.members)
        for (const TRX::IM::Instance* member : list.second) kbl_model_classes_walk(member, out);
}
}  // namespace

std::vector<std::string> KBL_model_class_names(tag_t part) {
    std::vector<std::string> names;
    TRX::IM::InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(part));
    if (m) kbl_model_classes_walk(m->root.get(), &names);
    return names;
}
