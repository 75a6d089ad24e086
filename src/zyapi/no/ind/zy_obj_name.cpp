// Object names and display properties: name, name origin, colour, font,
// width, layer, blank state, partial shading, face analysis and
// translucency of one object, with the walk over the members of sketches
// and groups where one object stands for others.
#include <cctype>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/disp/disp.h"
#include "host/group/group.h"
#include "host/mach/rdebug.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/sketch/sketch.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "zy_disp.h"
#include "zy_frame.h"
#include "zy_obj.h"
#include "zy_obj_names.h"

namespace zy {
std::string upper_name(const std::string& utf8) {
    TRX::UString u = TRX::TemporaryNameUString(utf8.c_str());
    std::u32string chars = u.chars();
    for (char32_t& c : chars) c = static_cast<char32_t>(std::towupper(static_cast<wint_t>(c)));
    return TRX::UString(chars).ToUtf8();
}

bool same_name(const std::string& a, const std::string& b) { return a == b || upper_name(a) == upper_name(b); }
}  // namespace zy

namespace {
constexpr int kView = 60, kDrawingMemberView = 242, kSketch = 134, kGroup = 15, kSolid = 70, kFacets = 139,
              kZyObjNameFeature = 205, kOccurrence = 63, kNamedAsIs = 155, kRefSet = 64, kCollectorDisplay = 232,
              kDimension = 52;
constexpr int kFace = 2, kBody = 0, kEdge = 3;

int type_of(tag_t tag) { return RM_ask_entity_type(tag); }
int subtype_of(tag_t tag) {
    int t = 0, s = 0;
    RM_ask_entity_type_and_subtype(tag, &t, &s);
    return s;
}

// Colour, font and width go only to displayable objects other than edges
// and features.
bool display_target(tag_t tag) {
    if (!RM_is_valid_displayable_entity(tag)) return false;
    int t = type_of(tag);
    if (t == kZyObjNameFeature) return false;
    return !(t == kSolid && subtype_of(tag) == kEdge);
}

bool translucency_target(tag_t tag) {
    int t = type_of(tag);
    if (t == kOccurrence || t == kFacets) return true;
    if (t != kSolid) return false;
    int s = subtype_of(tag);
    return s == kBody || s == kFace;
}

// The members that a sketch or a group passes a change to: a group's
// members, a sketch's curves and points.
std::vector<tag_t> members_of(tag_t tag) {
    const int type = type_of(tag);
    if (type == kGroup) return GROUP_ask_members(tag);
    std::vector<tag_t> out;
    if (type == kSketch)
        if (const SKET_sketch* s = SKET_ask_sketch(tag))
            for (tag_t m : s->members)
                if (TAG_ask_pointer_of_tag(m)) out.push_back(m);
    return out;
}

// Trace of the partial-shading routine under the debug flag
// "BASE_OBJECT_modify".
class ShadeTrace {
public:
    ShadeTrace() : on_(MACH__checking_level >= 1 && RDEBUG_ask_flag("BASE_OBJECT_modify", 1) == 1), kept_(DEBUG_indentation) {
        if (on_ && DEBUG_indentation < 100) DEBUG_indentation += 2;
    }
    ~ShadeTrace() { DEBUG_indentation = kept_; }
    template <class... A>
    void operator()(const char* format, A... args) const {
        if (!on_) return;
        // A text without arguments is printed as it is.
        if constexpr (sizeof...(A) == 0)
            RDEBUG_print_message("%s", format);
        else
            RDEBUG_print_message(format, args...);
    }

private:
    bool on_;
    int kept_;
};

int set_layer(tag_t object, int layer, int limit) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_TRY {
        int current = ES_ask_entity_layer(object);
        int type = type_of(object);
        bool view_like = type == kView || type == kDrawingMemberView;
        if (current < 1 || current > limit) {
            if (!(layer == 0 && view_like)) return 0;
        } else {
            ZY_CHECK_ARG(layer >= 0 && layer <= limit && (layer != 0 || view_like), 2);
            if (layer != 0 && view_like) return 0;
        }
        ES_layer_move_entity(object, layer);
        if (type == kSketch)
            for (tag_t m : members_of(object)) ES_layer_move_entity(m, layer);
        return 0;
    }
    ZY_CATCH;
}

template <class F>
int set_display_value(tag_t object, bool in_range, F apply) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(in_range, 2);
    ZY_TRY {
        ZY_CHECK_ARG(display_target(object), 1);
        apply();
        DSS_REGEN_regen_object(object);
        return 0;
    }
    ZY_CATCH;
}

void write_blank(tag_t tag, int status) {
    ES_write_blank_status(tag, status);
    DSS_REGEN_regen_object(tag);
}

// The objects a shading or face-analysis change goes to: a face or a facet
// object alone; a body's faces, after the body itself when `with_body`.
// Empty for anything else.
std::vector<tag_t> shade_targets(tag_t tag, bool with_body) {
    int t = type_of(tag);
    if (t == kFacets) return {tag};
    if (t != kSolid) return {};
    int s = subtype_of(tag);
    if (s == kFace) return {tag};
    if (s != kBody) return {};
    std::vector<tag_t> out;
    if (with_body) out.push_back(tag);
    if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag))) {
        const std::vector<tag_t> faces = TOPO_ask_body(tag).faces;
        out.insert(out.end(), faces.begin(), faces.end());
    }
    return out;
}

bool is_shade_kind(tag_t tag) {
    int t = type_of(tag);
    if (t == kFacets) return true;
    if (t != kSolid) return false;
    int s = subtype_of(tag);
    return s == kFace || s == kBody;
}
}  // namespace

ZY_API(cpe) int ZY_OBJ_ask_name(zy_tag_t object, char name[31]) {
    ZY_TRACE("ZY_OBJ_ask_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        TRX::OM::Object* o = zy::object_of_tag<TRX::OM::Object>(object);
        const std::string& n = o->Name();
        size_t len = n.size() < ZY_OBJ_NAME_LEN ? n.size() : ZY_OBJ_NAME_LEN;
        std::memcpy(name, n.data(), len);
        name[len] = '\0';
        return len == 0 ? ZY_OBJ_err_no_name : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_set_name(zy_tag_t object, const char* name) {
    ZY_TRACE("ZY_OBJ_set_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(std::strlen(name) <= ZY_OBJ_NAME_LEN, 2);
    ZY_TRY {
        zy::object_of_tag<TRX::OM::Object>(object);
        ZY_CHECK_ARG(RM_is_object(object), 1);  // an object of a class without a type
        // A face's or edge's name is stored with its body against the
        // entity's persistent name: an occurrence has no body of its own.
        if (OCC_is_occurrence(object) && TOPO_ask_body_of(OCC_ask_prototype_of_occ(object)))
            return ZY_OBJ_err_occurrence_name;
        switch (type_of(object)) {
            case kView:
                return ZY_OBJ_err_view_name;
            case kNamedAsIs:
                ES_set_entity_name(object, name);
                return 0;
            case kCollectorDisplay:
                return 0;  // no finite-element collectors in this system
            case kRefSet:
            default:
                ES_set_entity_name(object, zy::upper_name(name));
                DSS_REGEN_regen_object(object);
                return 0;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_delete_name(zy_tag_t object) {
    ZY_TRACE("ZY_OBJ_delete_name");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!ES_is_entity_named(object)) return ZY_OBJ_err_no_name;
        ES_remove_entity_name(object);
        DSS_REGEN_regen_object(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_ask_name_origin(zy_tag_t object, double origin[3]) {
    ZY_TRACE("ZY_OBJ_ask_name_origin");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_TRY {
        origin[0] = origin[1] = origin[2] = 0;
        return ES_read_att_display_location(object, origin) ? 0 : ZY_OBJ_err_no_name;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_set_name_origin(zy_tag_t object, const double origin[3]) {
    ZY_TRACE("ZY_OBJ_set_name_origin");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_TRY {
        double scratch[3];
        if (!ES_read_att_display_location(object, scratch)) return ZY_OBJ_err_no_name;
        ES_edit_att_display_location(object, origin);
        return 0;
    }
    ZY_CATCH;
}

// A colour outside the palette is reported as the displayed part's closest
// colour to a colour name (77; the previous level 81; the earliest level
// reports colour 11).
ZY_API(cpe) int ZY_OBJ_ask_display_properties(zy_tag_t object, ZY_OBJ_disp_props_p_t props) {
    ZY_TRACE("ZY_OBJ_ask_display_properties");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(props != nullptr, 2);
    ZY_TRY {
        zy::object_of_tag<TRX::OM::Object>(object);
        ZY_CHECK_ARG(RM_is_object(object), 1);
        DISP_props_s p = DISP_ask_props(object);
        props->layer = p.layer;
        int color = p.color;
        if (color < 1 || color > 216) {
            if (zy::at_level(zy::Level::Earliest))
                color = 11;
            else
                ZY_DISP_ask_closest_color_in_displayed_part(zy::at_level(zy::Level::Current) ? 77 : 81, &color);
        }
        props->color = color;
        props->highlight_status = ES_is_highlit(object);
        props->blank_status = p.blanked ? 1 : 0;
        props->line_width = p.width >= 0 && p.width <= 2 ? p.width : 0;
        props->font = p.font >= 1 && p.font <= 7 ? p.font : 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_set_color(zy_tag_t object, int color) {
    ZY_TRACE("ZY_OBJ_set_color");
    return set_display_value(object, color >= 1 && color <= 216, [&] { BASE_OBJECT_set_color(object, color); });
}

ZY_API(cpe) int ZY_OBJ_set_font(zy_tag_t object, int font) {
    ZY_TRACE("ZY_OBJ_set_font");
    return set_display_value(object, font >= 1 && font <= 7, [&] { BASE_OBJECT_set_font(object, font); });
}

ZY_API(cpe) int ZY_OBJ_set_line_width(zy_tag_t object, int width) {
    ZY_TRACE("ZY_OBJ_set_line_width");
    return set_display_value(object, static_cast<unsigned>(width) <= 2u,
                             [&] { BASE_OBJECT_set_line_width(object, width); });
}

ZY_API(cpe) int ZY_OBJ_set_layer(zy_tag_t object, int layer) {
    ZY_TRACE("ZY_OBJ_set_layer");
    return set_layer(object, layer, 256);
}

ZY_API(cp) int ZY_OBJ_set_layer_allow_hidden(zy_tag_t object, int layer) {
    ZY_TRACE("ZY_OBJ_set_layer_allow_hidden");
    return set_layer(object, layer, DISP_max_layer);
}

ZY_API(cpe) int ZY_OBJ_set_blank_status(zy_tag_t object, int status) {
    ZY_TRACE("ZY_OBJ_set_blank_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(status == 0 || status == 1, 2);
    ZY_TRY {
        zy::object_of_tag<TRX::OM::Object>(object);
        ZY_CHECK_ARG(RM_is_object(object), 1);
        int type = type_of(object);
        if (type == kDimension) {
            int s = subtype_of(object);
            ZY_CHECK_ARG(s == 8 || s == 9 || s == 10, 1);
        }
        write_blank(object, status);
        if (type == kSketch || type == kGroup)
            for (tag_t m : members_of(object)) write_blank(m, status);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_OBJ_reverse_blank_all(void) {
    ZY_TRACE("ZY_OBJ_reverse_blank_all");
    ZY_TRY {
        DSS_ATTR_reverse_blank();
        return 0;
    }
    ZY_CATCH;
}

// A body answers with its own state, which shading it writes with its faces'.
ZY_API(cpe) int ZY_OBJ_ask_partially_shaded(zy_tag_t object, bool* shaded) {
    ZY_TRACE("ZY_OBJ_ask_partially_shaded");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG && TAG_ask_pointer_of_tag(object) != nullptr, 1);
    ZY_TRY {
        ZY_CHECK_ARG(is_shade_kind(object), 1);
        ZY_CHECK_ARG(shaded != nullptr, 2);
        ES_read_shaded(object, shaded);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_set_partially_shaded(zy_tag_t object, bool shaded) {
    ZY_TRACE("ZY_OBJ_set_partially_shaded");
    ShadeTrace trace;
    trace("object %u  shaded %s", object, shaded ? "YES" : "NO");
    if (!ZY_is_initialized()) {
        trace("ZY is not initialized");
        return ZY_ERR_NOT_INITIALIZED;
    }
    if (object == NULL_TAG || !TAG_ask_pointer_of_tag(object)) {
        trace("object %u is invalid", object);
        return ZY_ERR_ARG_1;
    }
    ZY_TRY {
        int t = type_of(object), s = subtype_of(object);
        trace("type %d  subtype %d", t, s);
        if (!is_shade_kind(object)) {
            if (t == kSolid)
                trace("Invalid solid subtype %d", s);
            else
                trace("Invalid object type for this function");
            return ZY_ERR_ARG_1;
        }
        std::vector<tag_t> targets = shade_targets(object, true);
        if (t == kFacets)
            trace("Setting shaded for facet_topology");
        else if (s == kFace)
            trace("Setting shaded for face");
        else
            trace("Setting shaded for %d faces of body", static_cast<int>(targets.size()) - 1);
        for (tag_t f : targets) ES_write_shaded(f, shaded);
        if (RTENV_ask_env() == RTENV_external) {
            trace("In External ZY:  Skipped DSS_VIEW_for_all_views");
            return 0;
        }
        // No modelling view of this system shows partial shading.
        trace("No view is partially shaded");
        return 0;
    }
    catch (const std::exception& e) {
        int code = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        trace("In ERROR_ZY_RECOVER block: error_code %u", static_cast<unsigned>(code));
        return code;
    }
}

ZY_API(cpe) int ZY_OBJ_ask_face_analysis(zy_tag_t object, bool* flag) {
    ZY_TRACE("ZY_OBJ_ask_face_analysis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG && TAG_ask_pointer_of_tag(object) != nullptr, 1);
    ZY_TRY {
        int t = type_of(object);
        ZY_CHECK_ARG(t == kFacets || (t == kSolid && subtype_of(object) == kFace), 1);
        ZY_CHECK_ARG(flag != nullptr, 2);
        ES_read_srfanl(object, flag);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_OBJ_set_face_analysis(zy_tag_t object, bool flag) {
    ZY_TRACE("ZY_OBJ_set_face_analysis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG && TAG_ask_pointer_of_tag(object) != nullptr, 1);
    ZY_TRY {
        ZY_CHECK_ARG(is_shade_kind(object), 1);
        for (tag_t f : shade_targets(object, false)) ES_write_srfanl(f, flag);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_OBJ_ask_translucency(zy_tag_t object, int* value) {
    ZY_TRACE("ZY_OBJ_ask_translucency");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG && es0022(object) == RM_status_alive, 1);
    ZY_CHECK_ARG(value != nullptr, 2);
    *value = 0;
    ZY_TRY {
        ZY_CHECK_ARG(translucency_target(object), 1);
        ES_read_translucency(object, value);
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_OBJ_set_translucency(zy_tag_t object, int value) {
    ZY_TRACE("ZY_OBJ_set_translucency");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(value >= 0 && value <= 100, 2);
    ZY_CHECK_ARG(object != NULL_TAG && es0022(object) == RM_status_alive, 1);
    ZY_TRY {
        ZY_CHECK_ARG(translucency_target(object), 1);
        BASE_OBJECT_set_translucency(object, value, true);
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}
