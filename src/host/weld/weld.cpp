// What the weld layer's weld features and process aids share (weld.h).
#include "host/weld/weld.h"

#include <algorithm>

#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/topo/topo.h"
#include "host/weld/process_aid.h"

int WELD_is_object_weld_or_datum(bool weld, tag_t object, bool* is, tag_t* feature) {
    if (!TAG_ask_pointer_of_tag(object)) return OM_ERR_deleted_tag;
    *feature = PROCESS_AID_ask_set_of_object(object, weld);
    *is = *feature != 0;
    return 0;
}

int WELD_populate_attr_list(int count, const tag_t* objects, std::vector<std::string>* names) {
    names->clear();
    if (const int code = HOST__fault_code("WELD_populate_attr_list")) return code;
    if (count < 0) return PROCESS_AID_ERR_bad_count;
    std::vector<tag_t> bodies;
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        if (!o) return OM_ERR_deleted_tag;
        const tag_t body = OM_cast<TRX::SolidBody>(o) ? objects[i] : TOPO_ask_body_of(objects[i]);
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    }
    for (tag_t body : bodies)
        for (const TRX::Attr::Item& item : TRX::Attr::ListUserAttributes(body, TRX::Attr::Any))
            if (std::find(names->begin(), names->end(), item.desc.title) == names->end())
                names->push_back(item.desc.title);
    return 0;
}
