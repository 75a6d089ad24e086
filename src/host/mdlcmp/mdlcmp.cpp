// The model-compare service (mdlcmp.h).
#include "host/mdlcmp/mdlcmp.h"

#include <cstring>
#include <sstream>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/compare.h"
#include "host/kernel/topology.h"
#include "host/masspr/masspr.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

tag_t* MDL_CMP_find_bodies_of_part(tag_t part, int* count) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)) && MASSPR_is_valid_solid(t)) out.push_back(t);
    *count = static_cast<int>(out.size());
    if (out.empty()) return nullptr;
    auto* a = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * out.size()));
    std::memcpy(a, out.data(), sizeof(tag_t) * out.size());
    return a;
}

bool MDL_CMP_is_valid_body(tag_t body) { return MASSPR_is_valid_solid(body); }

bool MDL_CMP_examine_geom(tag_t body) { return KN::is_valid(FEAT_ask_body_shape(body)); }

int MDL_CMP_ask_comparison_type(const MDL_CMP_selutil_part_t& a, const MDL_CMP_selutil_part_t& b, bool) {
    if (!a.whole_part && !b.whole_part) return 1;
    if (a.chosen && b.chosen) return 2;
    return 0;
}

namespace {

std::vector<KN::Body> mdlcmp_bodies(const MDL_CMP_selutil_part_t& s) {
    std::vector<KN::Body> out;
    for (int i = 0; i < s.n_bodies; ++i) out.push_back(FEAT_ask_body_shape(s.bodies[i]));
    return out;
}

tag_t mdlcmp_tag(const MDL_CMP_selutil_part_t& s, int body, int index, bool face) {
    if (body < 0) return 0;
    const TOPO_body& b = TOPO_ask_body(s.bodies[body]);
    const std::vector<tag_t>& v = face ? b.faces : b.edges;
    return index >= 0 && static_cast<size_t>(index) < v.size() ? v[index] : 0;
}

// Named objects of a part other than expressions, by class and name.
std::map<std::pair<TRX::OM::ClassId, std::string>, tag_t> mdlcmp_named(tag_t part) {
    std::map<std::pair<TRX::OM::ClassId, std::string>, tag_t> out;
    for (tag_t t : OM_ask_part_objects(part)) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || o->Name().empty() || EXP::of_tag(t) || PART_is_furniture(t)) continue;
        out.emplace(std::make_pair(o->GetClassId(), o->Name()), t);
    }
    return out;
}

}  // namespace

void MDL_CMP_APPDATA::run(const MDL_CMP_OPTIONS& options, int type) {
    KN::CompareSide side[2];
    KN::compare(mdlcmp_bodies(sel_[0]), sel_[0].matrix, mdlcmp_bodies(sel_[1]), sel_[1].matrix, options.tolerance(),
                &side[0], &side[1]);
    counterpart_.clear();
    for (int s = 0; s < 2; ++s)
        for (int kind = 0; kind < 2; ++kind) {
            topo_[s][kind].clear();
            const auto& items = kind == 0 ? side[s].faces : side[s].edges;
            for (const KN::CompareItem& it : items) {
                tag_t own = mdlcmp_tag(sel_[s], it.body, it.index, kind == 0);
                tag_t other = mdlcmp_tag(sel_[1 - s], it.other_body, it.other_index, kind == 0);
                if (other) counterpart_[own] = other;
                if (it.change == KN::change_unchanged) continue;
                topo_[s][kind].push_back(MDL_CMP_item{own, it.change, other, {it.measure, it.other_measure}});
            }
        }
    for (auto& o : objects_) o.clear();
    for (auto& e : exps_) e.clear();
    if (type != 1) {
        auto named0 = mdlcmp_named(sel_[0].part), named1 = mdlcmp_named(sel_[1].part);
        for (int s = 0; s < 2; ++s)
            for (const auto& n : s == 0 ? named0 : named1)
                if (!(s == 0 ? named1 : named0).count(n.first)) objects_[s].push_back(MDL_CMP_item{n.second, 1, 0, {0, 0}});
        std::map<std::string, const TRX::EXP_expression*> e[2];
        for (int s = 0; s < 2; ++s)
            for (tag_t t : EXP::ask_exps(sel_[s].part))
                if (const TRX::EXP_expression* x = EXP::of_tag(t)) e[s][x->name] = x;
        for (int s = 0; s < 2; ++s)
            for (const auto& x : e[s]) {
                auto it = e[1 - s].find(x.first);
                if (it == e[1 - s].end())
                    exps_[s].emplace_back(x.first, 1);
                else if (it->second->formula != x.second->formula || it->second->value != x.second->value)
                    exps_[s].emplace_back(x.first, 2);
            }
    }
    outcome_ = true;
    for (int s = 0; s < 2; ++s)
        if (!topo_[s][0].empty() || !topo_[s][1].empty() || !objects_[s].empty() || !exps_[s].empty())
            outcome_ = false;
}

tag_t MDL_CMP_APPDATA::counterpart(tag_t tag) const {
    auto it = counterpart_.find(tag);
    return it == counterpart_.end() ? 0 : it->second;
}

std::string MDL_CMP_APPDATA::report() const {
    static const char* const kChange[] = {"", "only in this part", "changed in size", "changed in kind", "unchanged",
                                          "moved"};
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "Model comparison\n";
    for (int s = 0; s < 2; ++s) {
        char* name = PART_ask_filename_of_part(sel_[s].part);
        out << "Part " << (s + 1) << ": " << (name ? name : "") << "\n";
        SM_free(name);
        for (int kind = 0; kind < 2; ++kind)
            for (const MDL_CMP_item& it : topo_[s][kind])
                out << "  " << (kind == 0 ? "face " : "edge ") << it.object << ": " << kChange[it.change]
                    << ", " << (kind == 0 ? "area " : "length ") << it.measure[0] << " / " << it.measure[1] << "\n";
        for (const MDL_CMP_item& it : objects_[s]) out << "  object " << it.object << ": " << kChange[it.change] << "\n";
        for (const auto& e : exps_[s]) out << "  expression " << e.first << ": " << kChange[e.second] << "\n";
    }
    out << (outcome_ ? "The parts are the same.\n" : "The parts differ.\n");
    return out.str();
}
