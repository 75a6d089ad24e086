// Migration of ZENTA models into parts (see zenta.h).
#include "host/zenta/zenta.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fs/path_text.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/undo/undo.h"
#include "host/zenta/interop.h"

namespace {

struct ZentaState {
    ZENTA_session_options_s options;
    std::map<std::string, std::string> names;  // GUID -> feature name
    ZENTA_listener_fn listener = nullptr;
    int interval = 0;  // 0: the session options' interval
    bool started = false;
};
ZentaState& zenta_state() {
    static auto& s = *new ZentaState;
    return s;
}
void zenta_reset() { zenta_state() = ZentaState(); }
const HOST_reset_registration zenta_registration{{"ZENTA migration", HOST_RESET_service, nullptr, zenta_reset}};

bool zenta_int(const std::string& v, int* out) {
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end || errno || n < INT32_MIN || n > INT32_MAX) return false;
    *out = static_cast<int>(n);
    return true;
}
bool zenta_bool(const std::string& v, bool* out) {
    if (v == "true" || v == "1") *out = true;
    else if (v == "false" || v == "0") *out = false;
    else return false;
    return true;
}
bool zenta_real(const std::string& v, double* out) {
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(v.c_str(), &end);
    if (v.empty() || *end || errno || !std::isfinite(d)) return false;
    *out = d;
    return true;
}

bool zenta_set_option(ZENTA_session_options_s* o, const std::string& name, const std::string& v) {
    std::map<std::string, int*> ints = {
        {"body_mode", &o->body_mode},         {"tolerance_class", &o->tolerance_class},
        {"units_mode", &o->units_mode},       {"precision", &o->precision},
        {"layer_offset", &o->layer_offset},   {"color_offset", &o->color_offset},
        {"history_mode", &o->history_mode},   {"attribute_mode", &o->attribute_mode},
        {"assembly_mode", &o->assembly_mode}, {"drawing_mode", &o->drawing_mode},
        {"listener_interval", &o->listener_interval}, {"max_items", &o->max_items}};
    std::map<std::string, bool*> bools = {{"continue_on_error", &o->continue_on_error}, {"keep_guids", &o->keep_guids},
                                          {"migrate_empty", &o->migrate_empty},         {"verbose", &o->verbose},
                                          {"check_sizes", &o->check_sizes}};
    if (auto it = ints.find(name); it != ints.end()) return zenta_int(v, it->second);
    if (auto it = bools.find(name); it != bools.end()) return zenta_bool(v, it->second);
    if (name == "min_size") return zenta_real(v, &o->min_size) && o->min_size >= 0;
    if (name == "name_prefix") {
        if (v.size() > 255) return false;
        o->name_prefix = v;
        return true;
    }
    return false;
}

// Reads `name = value` lines; false for a line that is not one.
template <class Apply>
bool zenta_read_lines(const char* file, Apply apply) {
    std::ifstream in(file);
    in.imbue(std::locale::classic());
    if (!in) return false;
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (++count > 100000 || line.size() > 4096) return false;
        std::string t = FS_trim(line, " \t\r");
        if (t.empty() || t[0] == '#') continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) return false;
        std::string name = FS_trim(t.substr(0, eq), " \t\r"), value = FS_trim(t.substr(eq + 1), " \t\r");
        if (name.empty() || !apply(name, value)) return false;
    }
    return !in.bad();
}

bool zenta_is_file(const char* file) {
    struct stat st {};
    return file && ::stat(file, &st) == 0 && S_ISREG(st.st_mode);
}

// GUIDs and names: 1 to 128 printable characters.
bool zenta_good_text(const std::string& s, bool empty_ok) {
    if ((s.empty() && !empty_ok) || s.size() > 128) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string zenta_encode(const ZENTA_info& info) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << info.source << '\n' << info.release << '\n';
    for (const ZENTA_item_map& m : info.items) out << m.guid << '\t' << m.pid << '\n';
    return out.str();
}
bool zenta_decode(const std::string& bytes, ZENTA_info* info) {
    std::istringstream in(bytes);
    in.imbue(std::locale::classic());
    if (!std::getline(in, info->source) || !std::getline(in, info->release)) return false;
    info->items.clear();
    for (std::string line; std::getline(in, line);) {
        size_t tab = line.rfind('\t');
        if (tab == std::string::npos) return false;
        info->items.push_back({line.substr(0, tab), std::strtoull(line.c_str() + tab + 1, nullptr, 10)});
    }
    return true;
}

TRX::Part* zenta_part(tag_t part) {
    auto* p = OM_cast<TRX::Part>(part ? TAG_ask_pointer_of_tag(part) : nullptr);
    if (!p) ERROR_raise("zenta", __LINE__, ZENTA_ERR_bad_part, "%u is no loaded part", part);
    return p;
}

void zenta_store_info(tag_t part, const ZENTA_info& info) {
    TRX::Part* p = zenta_part(part);
    OM_note_modify(p);
    p->SetExtra(ZENTA_info_extra, zenta_encode(info));
}

struct ZentaItem {
    std::string guid, name, kind;
    double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    std::vector<double> sizes;
};

bool zenta_vector(pugi::xml_node n, const char* attr, double out[3], bool required) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return !required;
    std::istringstream in(a.value());
    in.imbue(std::locale::classic());
    std::string w[3], extra;
    if (!(in >> w[0] >> w[1] >> w[2]) || (in >> extra)) return false;
    for (int i = 0; i < 3; ++i)
        if (!zenta_real(w[i], &out[i])) return false;
    return true;
}

// The item's sizes by kind; the failure's message, empty when it is good.
std::string zenta_check_item(pugi::xml_node n, const ZENTA_session_options_s& o, ZentaItem* item) {
    item->guid = n.attribute("guid").value();
    item->name = n.attribute("name").value();
    item->kind = n.attribute("kind").value();
    if (!zenta_good_text(item->name, true)) return "bad name";
    static const std::map<std::string, std::vector<const char*>> kinds = {
        {"block", {}}, {"cylinder", {"diameter", "height"}}, {"cone", {"base_diameter", "top_diameter", "height"}},
        {"sphere", {"diameter"}}, {"empty", {}}};
    auto k = kinds.find(item->kind);
    if (k == kinds.end()) return "unknown kind \"" + item->kind + "\"";
    if (item->kind == "empty") return "";
    if (!zenta_vector(n, "origin", item->origin, false)) return "bad origin";
    if (!zenta_vector(n, "axis", item->axis, false)) return "bad axis";
    if (std::fabs(item->axis[0]) + std::fabs(item->axis[1]) + std::fabs(item->axis[2]) < 1e-12) return "zero axis";
    if (item->kind == "block") {
        double s[3];
        if (!zenta_vector(n, "size", s, true)) return "bad size";
        item->sizes.assign(s, s + 3);
    } else {
        for (const char* a : k->second) {
            double v = 0;
            if (!zenta_real(n.attribute(a).value(), &v)) return std::string("bad ") + a;
            item->sizes.push_back(v);
        }
    }
    for (size_t i = 0; i < item->sizes.size(); ++i) {
        bool may_be_zero = item->kind == "cone" && i == 1;  // a cone's top may come to a point
        double v = item->sizes[i];
        if (v < 0 || (!may_be_zero && v == 0) || (o.check_sizes && !may_be_zero && v < o.min_size) || v > 1e6)
            return "size out of range";
    }
    return "";
}

TRX::UString zenta_text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return TRX::UString::FromUtf8(b);
}

FEAT_record* zenta_build(const ZentaItem& it) {
    TRX::UString o[3], d[3];
    for (int i = 0; i < 3; ++i) {
        o[i] = zenta_text(it.origin[i]);
        d[i] = zenta_text(it.axis[i]);
    }
    FEAT_record* r = nullptr;
    int rc;
    if (it.kind == "block") {
        TRX::UString e[3] = {zenta_text(it.sizes[0]), zenta_text(it.sizes[1]), zenta_text(it.sizes[2])};
        rc = pxcreblk1(0, o, e, &r);
    } else if (it.kind == "cylinder") {
        rc = pxcrecyl1(0, o, zenta_text(it.sizes[1]), zenta_text(it.sizes[0]), d, &r);
    } else if (it.kind == "cone") {
        TRX::UString dia[2] = {zenta_text(it.sizes[0]), zenta_text(it.sizes[1])};
        rc = pxcrecone1(0, o, zenta_text(it.sizes[2]), dia, d, &r);
    } else {
        rc = pxcresphere1(0, o, zenta_text(it.sizes[0]), &r);
    }
    if (rc != 0 || !r) ERROR_raise("zenta", __LINE__, rc ? rc : ZENTA_ERR_bad_item, "item %s not made", it.guid.c_str());
    return r;
}

}  // namespace

ZENTA_session_options_s PART_zenta_migrate_init_session_options() { return ZENTA_session_options_s(); }
void PART_zenta_migrate_set_session_options(const ZENTA_session_options_s& options) {
    zenta_state().options = options;
}
const ZENTA_session_options_s& PART_zenta_migrate_ask_session_options() { return zenta_state().options; }

int PART_zenta_mig_read_import_options_from_file(const char* file, ZENTA_session_options_s* options) {
    if (!zenta_is_file(file)) return 1020001;
    ZENTA_session_options_s o = *options;
    if (!zenta_read_lines(file, [&](const std::string& n, const std::string& v) { return zenta_set_option(&o, n, v); }))
        return ZENTA_ERR_bad_options;
    *options = o;
    return 0;
}

int PART_zenta_migrate_set_item_guid_map(const char* file) {
    if (!zenta_is_file(file)) return 1020001;
    std::map<std::string, std::string> names;
    if (!zenta_read_lines(file, [&](const std::string& g, const std::string& n) {
            return zenta_good_text(g, false) && zenta_good_text(n, false) && names.emplace(g, n).second;
        }))
        return ZENTA_ERR_bad_options;
    zenta_state().names = std::move(names);
    return 0;
}

namespace {

// A model read and checked: its release and the items to make.
struct ZentaModel {
    std::string release;
    std::vector<ZentaItem> items;
};

// Reads the model file; 0, or the code that refuses it.  Refused items go
// to `refused` (with continue_on_error false the first fails the read).
int zenta_read_model(const char* file, ZentaModel* model, std::vector<ZENTA_refused_item>* refused) {
    if (!zenta_is_file(file)) return 1020001;
    const ZENTA_session_options_s& o = zenta_state().options;
    pugi::xml_document doc;
    if (!doc.load_file(file, pugi::parse_default | pugi::parse_doctype)) return ZENTA_ERR_bad_file;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) return ZENTA_ERR_bad_file;
    pugi::xml_node root = doc.child("zenta_model");
    if (!root) return ZENTA_ERR_bad_file;
    int version = 0;
    if (!zenta_int(root.attribute("version").value(), &version) || version < 1) return ZENTA_ERR_bad_file;
    if (version > ZENTA_model_version) return ZENTA_ERR_newer_version;
    model->release = root.attribute("release").value();
    if (!zenta_good_text(model->release, true)) return ZENTA_ERR_bad_file;
    std::set<std::string> guids;
    int total = 0;
    for (pugi::xml_node n : root.children("item")) {
        if (++total > o.max_items) return ZENTA_ERR_bad_file;
        ZentaItem item;
        std::string why = zenta_check_item(n, o, &item);
        if (why.empty() && !zenta_good_text(item.guid, false)) why = "bad GUID";
        if (why.empty() && !guids.insert(item.guid).second) why = "GUID given twice";
        if (why.empty() && item.kind == "empty" && !o.migrate_empty) continue;
        if (!why.empty()) {
            refused->push_back({item.guid, ZENTA_ERR_bad_item, why});
            if (!o.continue_on_error) return ZENTA_ERR_bad_item;
            continue;
        }
        model->items.push_back(item);
    }
    return 0;
}

// What an item is made from, to tell a changed item from one that is not.
std::string zenta_values(const ZentaItem& it) {
    std::string v = it.kind;
    char b[40];
    for (double d : it.origin) std::snprintf(b, sizeof b, " %.17g", d), v += b;
    for (double d : it.axis) std::snprintf(b, sizeof b, " %.17g", d), v += b;
    for (double d : it.sizes) std::snprintf(b, sizeof b, " %.17g", d), v += b;
    return v;
}

// The values each item's feature was made from, by GUID (the part's extra
// ZENTA_values_extra: "GUID<tab>values" lines).
constexpr const char* ZENTA_values_extra = "zenta_item_values";
std::map<std::string, std::string> zenta_stored_values(tag_t part) {
    std::map<std::string, std::string> out;
    const std::string* bytes = zenta_part(part)->Extra(ZENTA_values_extra);
    if (!bytes) return out;
    std::istringstream in(*bytes);
    in.imbue(std::locale::classic());
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return out;
}

// Makes the model's items in the part, keeping the features of `kept`
// (GUID to feature, made from the same values); under one invisible mark,
// rolled back when anything fails.  The features of `gone` are deleted
// first.  `again`: the items replace those the part's information holds
// (else they are added to them).
void zenta_apply(tag_t part, const ZentaModel& model, const std::map<std::string, FEAT_record*>& kept,
                 const std::vector<tag_t>& gone, bool again) {
    ZentaState& s = zenta_state();
    const ZENTA_session_options_s& o = s.options;
    int interval = s.interval > 0 ? s.interval : o.listener_interval;
    ZENTA_info info;
    ZENTA_info old;
    if (PART_zenta_migrate_ask_migration_info(part, &old)) info = old;
    info.source = "ZENTA";
    info.release = model.release;
    // A migration adds to what the part holds; a migration again replaces it.
    std::string values;
    if (again) {
        info.items.clear();
    } else if (const std::string* v = zenta_part(part)->Extra(ZENTA_values_extra)) {
        values = *v;
    }
    int error = 0;
    int mark = UNDO_QV_set_mark(0, nullptr, &error);
    tag_t work = CONTEXT_ask_work_part();
    try {
        if (work != part) CONTEXT_set_work_part(part);
        if (!gone.empty()) {
            ui_delete_feature(gone, &error);
            if (error) ERROR_raise("zenta", __LINE__, error, "the features of gone items cannot be deleted");
        }
        int done = 0;
        for (const ZentaItem& it : model.items) {
            uint64_t pid = 0;
            auto k = kept.find(it.guid);
            if (k != kept.end()) {
                pid = k->second->PersistentId();
            } else if (it.kind != "empty") {
                FEAT_record* r = zenta_build(it);
                auto m = s.names.find(it.guid);
                std::string name = o.name_prefix + (m != s.names.end() ? m->second : it.name);
                if (!name.empty()) {
                    OM_note_modify(r);
                    r->SetName(name);
                }
                pid = r->PersistentId();
                if (o.verbose) ERROR_note("zenta", __LINE__, "ZENTA item %s: feature %u", it.guid.c_str(), r->Tag());
            }
            info.items.push_back({it.guid, pid});
            values += it.guid + "\t" + zenta_values(it) + "\n";
            ++done;
            if (s.listener && interval > 0 && (done % interval == 0 || done == static_cast<int>(model.items.size())))
                s.listener(done, static_cast<int>(model.items.size()));
        }
        TRX::Attr::Desc desc;
        desc.title = ZENTA_source_title;
        desc.type = TRX::Attr::String;
        TRX::Attr::Attr attr;
        attr.type = TRX::Attr::String;
        attr.value.text = "ZENTA";
        TRX::Attr::SetUserAttribute(part, desc, attr);
        zenta_store_info(part, info);
        TRX::Part* p = zenta_part(part);
        OM_note_modify(p);
        p->SetExtra(ZENTA_values_extra, values);
        if (work != part && work) CONTEXT_set_work_part(work);
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        if (work != part && work && TAG_ask_pointer_of_tag(work)) CONTEXT_set_work_part(work);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
}

FEAT_record* zenta_feature_of_pid(tag_t part, uint64_t pid) {
    if (!pid) return nullptr;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->PersistentId() == pid) return f;
    return nullptr;
}

}  // namespace

int PART_zenta_migrate(tag_t part, const char* file, bool check_only, std::vector<ZENTA_refused_item>* refused) {
    refused->clear();
    zenta_part(part);
    ZentaModel model;
    if (int rc = zenta_read_model(file, &model, refused)) return rc;
    if (check_only) return 0;
    zenta_apply(part, model, {}, {}, false);
    INTEROP_set_link(part, INTEROP_absolute(file), "ZENTA");
    return 0;
}

int INTEROP_check_part(tag_t part, const char* file) {
    if (!zenta_is_file(file)) return 2;
    {
        std::ifstream in(file, std::ios::binary);
        in.imbue(std::locale::classic());
        char head[16] = {};
        in.read(head, sizeof head);
        if (in.gcount() == 16 && std::memcmp(head, "SQLite format 3", 16) == 0) return 3;
    }
    ZentaModel model;
    std::vector<ZENTA_refused_item> refused;
    const int rc = zenta_read_model(file, &model, &refused);
    if (rc == ZENTA_ERR_bad_file || rc == 1020001) return 2;
    if (rc != 0) return 4;
    ZENTA_info info;
    if (!PART_zenta_migrate_ask_migration_info(part, &info)) return 1;
    return info.release == model.release ? 0 : 1;
}

int PART_interop_update_part(tag_t part, const char* file, const PART_interop_update_closure_s* settings) {
    zenta_part(part);
    ZentaModel model;
    std::vector<ZENTA_refused_item> refused;
    if (int rc = zenta_read_model(file, &model, &refused)) return rc;
    ZENTA_info info;
    const bool had = PART_zenta_migrate_ask_migration_info(part, &info);
    if (had && info.release == model.release && !settings->update_identical) return 0;
    // Features kept by GUID where the item is made from the same values.
    const std::map<std::string, std::string> values = zenta_stored_values(part);
    std::map<std::string, const ZentaItem*> now;
    for (const ZentaItem& it : model.items) now[it.guid] = &it;
    std::map<std::string, FEAT_record*> kept;
    std::vector<tag_t> gone;
    for (const ZENTA_item_map& m : info.items) {
        FEAT_record* f = zenta_feature_of_pid(part, m.pid);
        if (!f) continue;
        auto n = now.find(m.guid);
        auto v = values.find(m.guid);
        if (n != now.end() && v != values.end() && v->second == zenta_values(*n->second))
            kept[m.guid] = f;
        else
            gone.push_back(f->Tag());
    }
    zenta_apply(part, model, kept, gone, true);
    if (settings->replace) INTEROP_set_link(part, INTEROP_absolute(file), INTEROP_ask_attribute(part, 1));
    return 0;
}

bool PART_zenta_migrate_ask_migration_info(tag_t part, ZENTA_info* info) {
    const std::string* bytes = zenta_part(part)->Extra(ZENTA_info_extra);
    return bytes && zenta_decode(*bytes, info);
}

void PART_zenta_migrate_delete_data_in_part(tag_t part, bool all) {
    TRX::Part* p = zenta_part(part);
    if (p->Extra(ZENTA_info_extra)) {
        OM_note_modify(p);
        p->SetExtra(ZENTA_info_extra, "");
    }
    if (all) {
        TRX::Attr::Desc desc;
        desc.title = ZENTA_source_title;
        desc.type = TRX::Attr::String;
        TRX::Attr::RemoveUserAttribute(part, desc);
    }
}

int PART_zenta_migrate_set_empty_part_info(tag_t part, const ZENTA_info& info) {
    if (!zenta_good_text(info.source, true) || !zenta_good_text(info.release, true)) return ZENTA_ERR_bad_item;
    ZENTA_info kept{info.source, info.release, {}};
    zenta_store_info(part, kept);
    return 0;
}

int PART_zenta_migrate_set_zenta_relase_info(tag_t part, const char* release) {
    if (!release || !zenta_good_text(release, true)) return ZENTA_ERR_bad_item;
    ZENTA_info info;
    if (!PART_zenta_migrate_ask_migration_info(part, &info)) info.source = "ZENTA";
    info.release = release;
    zenta_store_info(part, info);
    return 0;
}

// --- The migration module ------------------------------------------------------

namespace {
void zenta_set_listener(void* listener, int interval) {
    zenta_state().listener = reinterpret_cast<ZENTA_listener_fn>(listener);
    zenta_state().interval = interval;
}
}  // namespace

void ZENTA_init() {}
void ZENTA_MIG_init() { zenta_state().started = true; }
const ZENTA_MIG_vtbl_s* ZENTA_MIG_ask_pvtbl() {
    static const ZENTA_MIG_vtbl_s table = [] {
        ZENTA_MIG_vtbl_s t{};
        t.entries[45] = reinterpret_cast<void (*)()>(&zenta_set_listener);
        return t;
    }();
    if (!zenta_state().started) ERROR_raise("zenta", __LINE__, ZENTA_ERR_bad_part, "the migration module is not started");
    return &table;
}
