// What the weld layer's weld features and process aids share (weld.h).
#include "host/weld/weld.h"

#include <algorithm>
#include <cstdio>

#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/topo/topo.h"
#include "host/weld/process_aid.h"
#include "host/weld/weld_feature.h"

int WELD_is_object_weld_or_datum(bool weld, tag_t object, bool* is, tag_t* feature) {
    if (!TAG_ask_pointer_of_tag(object)) return OM_ERR_deleted_tag;
    if (weld) {
        // A weld feature, or a body it built.
        tag_t found = WELD_is_weld(object) ? object : 0;
        if (FEAT_record* maker = found ? nullptr : FEAT_ask_creator(object))
            if (WELD_is_weld(maker->Tag())) found = maker->Tag();
        if (!found && TAG_ask_pointer_of_tag(object)) {
            for (FEAT_record* f : FEAT_ask_features(TAG_ask_pointer_of_tag(object)->OwningPart()))
                if (!found && WELD_is_weld(f->Tag()) &&
                    std::find(f->pieces.begin(), f->pieces.end(), object) != f->pieces.end())
                    found = f->Tag();
        }
        if (found) {
            *feature = found;
            *is = true;
            return 0;
        }
    }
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

int WELD_populate_attr_strings(int count, const tag_t* objects, std::vector<std::string>* strings) {
    std::vector<std::string> titles;
    if (const int code = WELD_populate_attr_list(count, objects, &titles)) {
        strings->clear();
        return code;
    }
    strings->clear();
    std::vector<tag_t> bodies;
    for (int i = 0; i < count; ++i) {
        const tag_t body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(objects[i])) ? objects[i]
                                                                                        : TOPO_ask_body_of(objects[i]);
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    }
    for (const std::string& title : titles) {
        for (tag_t body : bodies) {
            const std::vector<TRX::Attr::Item> items = TRX::Attr::ListUserAttributes(body, TRX::Attr::Any, title);
            if (items.empty()) continue;
            const TRX::Attr::Attr& a = items.front().attr;
            char buf[64] = "";
            std::string value;
            switch (a.type) {
                case TRX::Attr::Integer: std::snprintf(buf, sizeof buf, "%d", a.value.integer); value = buf; break;
                case TRX::Attr::Real: std::snprintf(buf, sizeof buf, "%.15g", a.value.real); value = buf; break;
                case TRX::Attr::IntPair:
                    std::snprintf(buf, sizeof buf, "%d,%d", a.value.pair[0], a.value.pair[1]);
                    value = buf;
                    break;
                case TRX::Attr::String: value = a.value.text; break;
                default: break;
            }
            strings->push_back(title + "=" + value);
            break;
        }
    }
    return 0;
}
