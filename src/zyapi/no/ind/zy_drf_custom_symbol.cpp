// Custom symbols (include/zy_drf_symbol.h): instances built from source
// objects with an origin, an angle, a scale and leaders, their pieces,
// leaders, name, attachment locations, angle and scale.  The layer's
// custom symbols are host/annot/custom_symbol.h.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/custom_symbol.h"
#include "host/annot/symbol_font.h"
#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_drf_internal.h"
#include "zy_drf_symbol.h"
#include "zy_frame.h"

namespace {

constexpr int kCustomInvalidTag = 1175008;
constexpr int kCustomNotSbf = 1175154;
constexpr int kCustomTextMax = 132;

bool custom_finite3(const double* p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The record's counts and arrays, in the order they are read.
bool custom_record_ok(const ZY_DRF_custom_symbol_data_s& d) {
    if (d.num_objects < 0 || (d.num_objects > 0 && !d.objects)) return false;
    if (d.num_texts < 0 || (d.num_texts > 0 && !d.texts)) return false;
    for (int i = 0; i < d.num_texts; ++i) {
        const ZY_DRF_custom_symbol_text_s& t = d.texts[i];
        if (!custom_finite3(t.values)) return false;
        if (t.text_type == 1 || t.text_type == 2) {
            if (t.num_strings < 0 || (t.num_strings > 0 && !t.strings)) return false;
            if (t.current_string < -1 || t.current_string >= t.num_strings) return false;
        }
    }
    if (d.num_entries < 0 || (d.num_entries > 0 && !d.entries)) return false;
    if (const ZY_DRF_leader_data_s* l = d.leader_data) {
        if (l->num_leaders < 0) return false;
        if (l->num_leaders > 0 && (!l->assoc.objects || !l->leaders)) return false;
        for (int i = 0; i < l->num_leaders; ++i) {
            const ZY_DRF_leader_points_s& p = l->leaders[i];
            if (p.num_points < 0 || (p.num_points > 0 && !p.points)) return false;
            for (int k = 0; k < p.num_points; ++k)
                if (!p.points[k] || !custom_finite3(p.points[k])) return false;
        }
    }
    return std::isfinite(d.angle) && std::isfinite(d.scale) && d.scale > 0 && custom_finite3(d.origin);
}

// The host's text record of one text.
ANN_SYMBOL_text_data_s custom_text(const ZY_DRF_custom_symbol_text_s& t) {
    ANN_SYMBOL_text_data_s x;
    ANN_SYMBOL_init_text_data(&x);
    x.note = t.note;
    x.text_type = t.text_type;
    x.title = zy::drf::text_in(t.title, kCustomTextMax);
    switch (t.text_type) {
    case 0:
    case 3:
        x.texts.push_back(zy::drf::text_in(t.text, kCustomTextMax));
        break;
    case 1:
    case 2:
        for (int k = 0; k < t.num_strings; ++k) x.texts.push_back(zy::drf::text_in(t.strings[k], kCustomTextMax));
        x.current_string = t.current_string;
        break;
    case 4:
    case 5:
        for (int k = 0; k < 3; ++k) x.values[k] = t.values[k];
        break;
    default:
        ERROR_internal("zy_drf_custom_symbol", __LINE__, "Invalid symbol text type");
    }
    return x;
}

// The host's leader specification of leader i: orientation 0 becomes -1;
// the points from the symbol out (the caller gives them from the object).
LEADER_spec_s custom_leader(const ZY_DRF_leader_data_s& l, int i) {
    LEADER_spec_s s;
    LEADER_init_default_spec(&s);
    if (l.orientation < 0 || l.orientation > 4)
        ERROR_internal("zy_drf_custom_symbol", __LINE__, "Invalid leader orientation");
    s.orientation = l.orientation == 0 ? -1 : l.orientation;
    const ZY_DRF_leader_points_s& p = l.leaders[i];
    for (int k = p.num_points - 1; k >= 0; --k) s.points.push_back({p.points[k][0], p.points[k][1], p.points[k][2]});
    s.object = l.assoc.objects[i];
    const tag_t work = DSS_VIEW_ask_work_view();
    s.view = work && VIEW_is_drafting_member(work) ? work : 0;
    return s;
}

// The checks the piece and leader inquiries share: 1175008 a tag that
// names nothing, 1175091 neither a drafting object nor a dimension,
// 1175154 a symbol of a symbol font.
int custom_symbol_checks(tag_t symbol) {
    if (symbol == 0 || !RM_is_object(symbol)) return kCustomInvalidTag;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(symbol, &type, &subtype);
    if (type != ANN_drafting_type && type != ANN_dimension_type) return ANN_ERR_not_an_annotation;
    if (type == ANN_drafting_type && subtype == ANN_subtype_user_symbol && ANN_USRSYM_is_font_symbol(symbol))
        return kCustomNotSbf;
    return 0;
}

// The checks of the name, angle and scale exports: 1175008, 1175168.
int custom_unified(tag_t symbol) {
    if (symbol == 0 || !RM_is_object(symbol)) return kCustomInvalidTag;
    return ANN_USRSYM_is_unified_symbol(symbol) ? 0 : ANN_ERR_not_custom_symbol;
}

void custom_free_leader(ZY_DRF_leader_data_s* r) {
    if (!r) return;
    for (int i = 0; r->leaders && i < r->num_leaders; ++i) {
        for (int k = 0; k < r->leaders[i].num_points; ++k) SM_free(r->leaders[i].points[k]);
        SM_free(r->leaders[i].points);
    }
    SM_free(r->leaders);
    SM_free(r->assoc.data);
    SM_free(r);
}

// Sets the placement anew: the symbol's position, the angle and the scale.
void custom_replace(tag_t symbol, const double* angle, const double* scale) {
    double origin[3], a = 0, s = 1;
    ANN_CUSTOM_ask_placement(symbol, origin, &a, &s);
    ANN_CUSTOM_set_placement(symbol, origin, angle ? *angle : a, scale ? *scale : s);
    UPDATE_log_entity_to_update(symbol);
    UPDATE_do_update_no_message();
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_initialize_custom_symbol_data(ZY_DRF_custom_symbol_data_s* data) {
    ZY_TRACE("ZY_DRF_initialize_custom_symbol_data");
    ZY_CHECK_ARG(data != nullptr, 1);
    std::memset(data, 0, sizeof *data);
    data->scale = 1.0;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_initialize_custom_symbol_text_data(ZY_DRF_custom_symbol_text_s* text) {
    ZY_TRACE("ZY_DRF_initialize_custom_symbol_text_data");
    ZY_CHECK_ARG(text != nullptr, 1);
    std::memset(text, 0, sizeof *text);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_initialize_leader_data(ZY_DRF_leader_data_s* leader) {
    ZY_TRACE("ZY_DRF_initialize_leader_data");
    ZY_CHECK_ARG(leader != nullptr, 1);
    std::memset(leader, 0, sizeof *leader);
    return 0;
}

ZY_API(cpe) int ZY_DRF_create_custom_symbol_instance(ZY_DRF_custom_symbol_data_s* data, zy_tag_t* instance) {
    ZY_TRACE("ZY_DRF_create_custom_symbol_instance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instance != nullptr, 2);
    *instance = 0;
    ZY_CHECK_ARG(data != nullptr && custom_record_ok(*data), 1);
    ZY_TRY {
        ANN_SYMBOL_definition_data_s def;
        ANN_SYMBOL_init_definition_data(&def);
        def.objects.assign(data->objects, data->objects + data->num_objects);
        def.base_object = data->base_object;
        for (int i = 0; i < data->num_entries; ++i) def.entries.emplace_back(data->entries[i].word, data->entries[i].object);
        for (int i = 0; i < data->num_texts; ++i) def.texts.push_back(custom_text(data->texts[i]));
        std::vector<LEADER_spec_s> specs;
        if (const ZY_DRF_leader_data_s* l = data->leader_data)
            for (int i = 0; i < l->num_leaders; ++i) specs.push_back(custom_leader(*l, i));
        int status = 0;
        tag_t made = 0;
        const int code = zy::drf::under_mark(
            nullptr, "zy_drf_custom_symbol",
            [&] {
                made = TRX::Annot::UserSymbolFactory::SingleUnisymInstance(
                    def, specs.data(), static_cast<int>(specs.size()), data->angle, data->scale, data->origin, &status);
                if (status != 0) return;
                DSS_REGEN_regen_object(made);
                // The sources go into the definition.
                std::vector<tag_t> sources(def.objects);
                for (const auto& e : def.entries) sources.push_back(e.second);
                for (const auto& t : def.texts) sources.push_back(t.note);
                sources.push_back(def.base_object);
                ds0316(sources);
            },
            [] {});
        ANN_SYMBOL_free_definition_symbol_data(&def);
        LEADER_free_specs(&specs);
        if (code != 0) return code;
        *instance = status == 0 ? made : 0;
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DRF_ask_custom_symbol_pieces(zy_tag_t symbol, int* num_pieces, zy_tag_t** pieces) {
    ::zy::TraceScope zy_claim_("ZY_DRF_ask_custom_symbol_pieces", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_pieces != nullptr, 2);
    *num_pieces = 0;
    ZY_CHECK_ARG(pieces != nullptr, 3);
    *pieces = nullptr;
    ZY_TRY {
        if (int rc = custom_symbol_checks(symbol)) return rc;
        const ANN_custom_symbol& c = ANN_SYMBOL_ask_symbol_data(symbol);
        std::vector<tag_t> out;
        for (size_t i = 0; i < c.objects.size(); ++i)
            out.push_back(ANN_SYMBOL__ask_geometry_tag(symbol, static_cast<int>(i)));
        for (size_t i = 0; i < c.texts.size(); ++i) out.push_back(ANN_SYMBOL__ask_text_note_tag(symbol, static_cast<int>(i)));
        if (out.empty()) return 0;
        zy_tag_t* array = zy::drf::alloc_zeroed<zy_tag_t>(out.size());
        std::copy(out.begin(), out.end(), array);
        *pieces = array;
        *num_pieces = static_cast<int>(out.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_DRF_ask_custom_symbol_leader(zy_tag_t symbol, ZY_DRF_leader_data_s** leader_data) {
    ::zy::TraceScope zy_claim_("ZY_DRF_ask_custom_symbol_leader", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::object_of_tag<TRX::ANNOT::Annotation>(symbol);
        if (int rc = custom_symbol_checks(symbol)) return rc;
        ZY_CHECK_ARG(leader_data != nullptr, 2);
        *leader_data = nullptr;
        ANN_SYMBOL_ask_symbol_data(symbol);
        auto* r = zy::drf::alloc_zeroed<ZY_DRF_leader_data_s>(1);
        const std::vector<ANN_leader>& leaders = ANN_ask_leaders(symbol);
        if (!leaders.empty()) {
            const int first = ANN_CUSTOM_ask_leader_orientation(symbol, 0);
            r->orientation = first >= 1 && first <= 4 ? first : 0;
            int n = 0;
            ZY_DRF_associativity_data_s* assoc = nullptr;
            if (int rc = ZY_DRF_ask_associativity_data(symbol, &n, &assoc)) {
                custom_free_leader(r);
                return rc;
            }
            r->num_leaders = n;
            r->assoc.data = assoc;
            r->leaders = zy::drf::alloc_zeroed<ZY_DRF_leader_points_s>(static_cast<size_t>(n));
            for (int i = 0; i < n && static_cast<size_t>(i) < leaders.size(); ++i) {
                const auto& pts = leaders[static_cast<size_t>(i)].points;
                const size_t inner = pts.size() >= 2 ? pts.size() - 2 : 0;
                ZY_DRF_leader_points_s& out = r->leaders[i];
                out.points = zy::drf::alloc_zeroed<double*>(inner);
                for (size_t k = 0; k < inner; ++k) {
                    out.points[k] = zy::drf::alloc_zeroed<double>(3);
                    std::memcpy(out.points[k], pts[1 + k].data(), 3 * sizeof(double));
                    out.num_points = static_cast<int>(k) + 1;
                }
            }
        }
        *leader_data = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_FRAME int ZY_DRF_free_leader_data(ZY_DRF_leader_data_s** leader_data) {
    ::zy::TraceScope zy_claim_("ZY_DRF_free_leader_data", false);
    if (leader_data) custom_free_leader(*leader_data);
    return 0;
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_DRF_ask_custom_symbol_attach_locations(zy_tag_t symbol,
                                                                                      int locations[2]) {
    ::zy::TraceScope zy_claim_("ZY_DRF_ask_custom_symbol_attach_locations", false);
    ZY_CHECK_ARG(locations != nullptr, 2);
    ZY_TRY {
        ANN_CUSTOM_ask_attach_locations(symbol, locations);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_DRF_ask_custom_symbol_name(zy_tag_t symbol, char** name) {
    ZY_TRACE("ZY_DRF_ask_custom_symbol_name");
    if (name) *name = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        if (int rc = custom_unified(symbol)) return rc;
        const std::string& n = ANN_SYMBOL_ask_symbol_data(symbol).name;
        if (!n.empty()) *name = SM_string_copy_persistent(n.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_custom_symbol_angle(zy_tag_t symbol, double* angle) {
    ZY_TRACE("ZY_DRF_ask_custom_symbol_angle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(angle != nullptr, 2);
    ZY_TRY {
        if (int rc = custom_unified(symbol)) return rc;
        double origin[3], scale = 1;
        ANN_CUSTOM_ask_placement(symbol, origin, angle, &scale);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_custom_symbol_scale(zy_tag_t symbol, double* scale) {
    ZY_TRACE("ZY_DRF_ask_custom_symbol_scale");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(scale != nullptr, 2);
    ZY_TRY {
        if (int rc = custom_unified(symbol)) return rc;
        double origin[3], angle = 0;
        ANN_CUSTOM_ask_placement(symbol, origin, &angle, scale);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_custom_symbol_angle(zy_tag_t symbol, double angle) {
    ZY_TRACE("ZY_DRF_set_custom_symbol_angle");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = custom_unified(symbol)) return rc;
        ZY_CHECK_ARG(std::isfinite(angle), 2);
        custom_replace(symbol, &angle, nullptr);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_custom_symbol_scale(zy_tag_t symbol, double scale) {
    ZY_TRACE("ZY_DRF_set_custom_symbol_scale");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = custom_unified(symbol)) return rc;
        ZY_CHECK_ARG(std::isfinite(scale) && scale > 0, 2);
        custom_replace(symbol, nullptr, &scale);
        return 0;
    }
    ZY_CATCH;
}
