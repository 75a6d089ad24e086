// Business process modifiers of objects that carry product attributes.
#include <cstring>
#include <string>
#include <vector>

#include "host/sm/sm.h"
#include "host/smsp/smsp.h"
#include "zy_frame.h"
#include "zy_pd.h"
#include "zy_pd_internal.h"

namespace zy {
namespace pd {

char* copy(const std::string& text) { return SM_string_copy(text.c_str()); }

zy_tag_t* tag_array(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc_persistent(tags.size() * sizeof(zy_tag_t)));
    for (size_t i = 0; i < tags.size(); ++i) out[i] = tags[i];
    return out;
}

int read_modifier(tag_t modifier, ZY_PD_business_modifier_s* data) {
    TRX::BUS_MODFR* m = BUS_MODFR_of_tag(modifier);
    if (!m) return kNotModifier;
    ZY_PD_init_business_modifier(data);
    data->name = copy(m->modifier_name);
    data->text = copy(m->text);
    return 0;
}

}  // namespace pd
}  // namespace zy

using namespace zy::pd;

ZY_API(cpe) int ZY_PD_add_business_process_modifier(zy_tag_t object, const char* class_name) {
    ZY_TRACE("ZY_PD_add_business_process_modifier");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!SMRT_of_tag(object)) return kNotHolder;
        ZY_CHECK_ARG(class_name != nullptr, 2);
        if (!BUS_MODFR_is_valid_lx_class(class_name)) return kNoModifierClass;
        if (SMRT_has_modifier_class(object, class_name)) return kModifierExists;
        SMRT_add_modifier(object, class_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PD_ask_business_process_modifiers(zy_tag_t object, zy_tag_t** modifiers, int* count) {
    ZY_TRACE("ZY_PD_ask_business_process_modifiers");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(modifiers != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        if (!SMRT_of_tag(object)) return kNotHolder;
        std::vector<tag_t> list = SMRT_ask_modifiers(object);
        *modifiers = tag_array(list);
        *count = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PD_ask_business_process_modifier_data(zy_tag_t modifier, ZY_PD_business_modifier_s* data) {
    ZY_TRACE("ZY_PD_ask_business_process_modifier_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!BUS_MODFR_of_tag(modifier)) return kNotModifier;
        ZY_CHECK_ARG(data != nullptr, 2);
        return read_modifier(modifier, data);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PD_set_business_process_modifier_data(zy_tag_t modifier, const char* name, const char* text) {
    ZY_TRACE("ZY_PD_set_business_process_modifier_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!BUS_MODFR_of_tag(modifier)) return kNotModifier;
        if (!name || NAME_validate_name(name) != 0) return kBadModifierName;
        ZY_CHECK_ARG(text != nullptr, 3);
        BUS_MODFR_set_name(modifier, name);
        BUS_MODFR_set_text(modifier, text);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PD_ask_business_process_modifier_type(zy_tag_t modifier, int* type) {
    ZY_TRACE("ZY_PD_ask_business_process_modifier_type");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!BUS_MODFR_of_tag(modifier)) return kNotModifier;
        ZY_CHECK_ARG(type != nullptr, 2);
        *type = BUS_MODFR_ask_type(modifier);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_free_business_modifier_data(ZY_PD_business_modifier_s* data) {
    ZY_TRACE("ZY_PD_free_business_modifier_data");
    if (!data) return kBadRecord;
    SM_free(data->name);
    SM_free(data->text);
    data->name = data->text = nullptr;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PD_init_business_modifier(ZY_PD_business_modifier_s* data) {
    ZY_TRACE("ZY_PD_init_business_modifier");
    if (!data) return kBadRecord;
    data->name = data->text = nullptr;
    return 0;
}
