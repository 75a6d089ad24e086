// Edge snapshots (eref.h).
#include "host/topo/eref.h"

#include <map>

#include "host/curve/curve.h"
#include "host/om/om_gone.h"
#include "host/reset.h"
#include "host/topo/topo.h"

namespace {

struct ErefSnapshot {
    KN::Body body;  // the feature's input body
    int index = -1;
    tag_t owner = 0;   // the edge's body and name: a tag used again
    std::string name;  // for another object answers nothing
};

std::map<tag_t, ErefSnapshot>& eref_snapshots() {
    static auto& m = *new std::map<tag_t, ErefSnapshot>;
    return m;
}

// A consumed edge evaluates as it was in the feature's input; a live one
// is answered by the topology service.
KN::Curve eref_source(const TRX::OM::Object& object) {
    auto it = eref_snapshots().find(object.Tag());
    if (it == eref_snapshots().end() || TOPO_ask_alive(object.Tag()) != 0 ||
        TOPO_ask_body_of(object.Tag()) != it->second.owner || TOPO_ask_name(object.Tag()) != it->second.name)
        return KN::Curve();
    return KN::edge_curve(KN::topology(it->second.body), it->second.index);
}

void eref_reset() { eref_snapshots().clear(); }

const bool eref_registered = [] {
    CURVE_register_source(eref_source);
    return true;
}();
const HOST_reset_registration eref_registration{{"edge snapshots", HOST_RESET_service, nullptr, eref_reset}};
// A snapshot holds the whole input body: it goes with its edge object.
const bool eref_gone_registered =
    (OM_register_gone_hook("edge snapshots", [](const tag_t* t, size_t n) { OM_erase_gone(eref_snapshots(), t, n); }),
     true);

}  // namespace

tag_t EREF_find_curve_snapshot(const FEAT_record& feature, tag_t body, const std::string& name) {
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))) return 0;
    const TRX::FeatureBodyStatePtr& in = feature.cache.input;
    int index = -1;
    if (in && !in->body.IsNull()) {
        KN::NameTable named = in->names;
        if (named.edges.empty()) KN::name_edges(in->body, &named);  // a replay's state names faces only
        const KN::Lookup l = KN::resolve(named, KN::entity_edge, name);
        if (l.outcome == KN::name_found && !l.indices.empty()) index = l.indices.front();
    }
    const tag_t edge = TOPO_ask_edge_of_name(body, name);
    if (index >= 0)
        eref_snapshots()[edge] = {in->body, index, body, name};
    else if (in && !in->body.IsNull() && TOPO_ask_alive(edge) == 0)
        return 0;  // the name was not in the body the feature was built on
    return edge;
}
