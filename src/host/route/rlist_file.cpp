// Report lists and files: file formats and their field maps, filter maps,
// configurations (file formats, the multiplier and offset as expression
// texts), the documents they load from, the import and export of delimited
// text, the export of filters, and the directory path.
#include <sys/stat.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/route/app_view.h"
#include "host/route/rlist.h"
#include "host/route/rlist_internal.h"
#include "host/route/route_internal.h"
#include "host/smd/smd.h"
#include "host/text/text.h"
#include "host/text/ustring.h"


namespace {

// --- State ---------------------------------------------------------------------------------

std::string& rf_dirpath() {
    static auto& d = *new std::string;
    return d;
}
void rf_reset() { rf_dirpath().clear(); }
const HOST_reset_registration rf_registration{{"report-list directory path", HOST_RESET_service, nullptr, rf_reset}};

// --- Helpers ----------------------------------------------------------------------------------

RlistFileFormat& rf_format(tag_t t) { return RLIST__object<RlistFileFormat>(t); }
RlistFieldMap& rf_map(tag_t t) { return RLIST__object<RlistFieldMap>(t); }
RlistConfig& rf_config(tag_t t) { return RLIST__object<RlistConfig>(t); }

// A file name resolved against the directory path.
std::string rf_path(const char* file) {
    if (!file || !*file) ERROR_raise("route_rlist", __LINE__, 1020004, "no file name given");
    if (std::strlen(file) > 4096) ERROR_raise("route_rlist", __LINE__, 1020004, "a file name too long");
    std::string f = file;
    if (f[0] == '/' || rf_dirpath().empty()) return f;
    std::string d = rf_dirpath();
    if (d.back() != '/') d += '/';
    return d + f;
}

// The whole text of a regular file, bounded.
std::string rf_read(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        RLIST__raise(RLIST_ERR_no_file, "the file cannot be read or is no regular file");
    return ROUTE__read_data_file(path, RLIST_max_file, RLIST_ERR_no_file, RLIST_ERR_file_size);
}

char rf_delimiter(int type) {
    switch (type) {
    case ZY_RLIST_FILE_COMMA: return ',';
    case ZY_RLIST_FILE_TAB: return '\t';
    case ZY_RLIST_FILE_SEMICOLON: return ';';
    case ZY_RLIST_FILE_BAR: return '|';
    default: ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "file format type %d", type);
    }
}

// A document of the layer's schemas: no DOCTYPE, the root element asked,
// version 1.
pugi::xml_node rf_document(pugi::xml_document& doc, const std::string& text, const char* root) {
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!parsed) RLIST__raise(RLIST_ERR_bad_document, "not XML");
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_doctype) RLIST__raise(RLIST_ERR_bad_document, "a document type declaration");
    pugi::xml_node r = doc.document_element();
    if (std::strcmp(r.name(), root) != 0) RLIST__raise(RLIST_ERR_bad_document, "not a document of this kind");
    // The root's other attributes are its reader's to check.
    for (pugi::xml_attribute a : r.attributes())
        if (std::strcmp(a.name(), "version") == 0 && std::strcmp(a.value(), "1") != 0)
            RLIST__raise(RLIST_ERR_bad_document, "an unknown version");
    return r;
}
// The attributes of an element, each of the names allowed, at most once.
struct RfAttrs {
    std::vector<std::pair<std::string, std::string>> v;
    const char* get(const char* name) const {
        for (const auto& p : v)
            if (p.first == name) return p.second.c_str();
        return nullptr;
    }
};
RfAttrs rf_attrs(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
    RfAttrs out;
    for (pugi::xml_attribute a : n.attributes()) {
        bool ok = false;
        for (const char* name : allowed) ok = ok || !std::strcmp(a.name(), name);
        if (!ok || out.get(a.name())) RLIST__raise(RLIST_ERR_bad_document, "an unknown or repeated attribute");
        size_t len = std::strlen(a.value());
        if (len > RLIST_max_text || !TEXT::utf8_valid(a.value(), static_cast<int>(len)))
            RLIST__raise(RLIST_ERR_bad_document, "an attribute value too long or not UTF-8");
        out.v.emplace_back(a.name(), a.value());
    }
    return out;
}
int rf_int(const char* text, int dflt) {
    if (!text) return dflt;
    double d = 0;
    if (!TEXT::decimal_word(text, &d) || d != std::floor(d) || std::fabs(d) > 1e9)
        RLIST__raise(RLIST_ERR_bad_document, "a bad integer");
    return static_cast<int>(d);
}
std::vector<pugi::xml_node> rf_children(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : n.children()) {
        if (c.type() == pugi::node_comment) continue;
        bool ok = c.type() == pugi::node_element;
        bool known = false;
        for (const char* name : allowed) known = known || !std::strcmp(c.name(), name);
        if (!ok || !known) RLIST__raise(RLIST_ERR_bad_document, "an unknown element");
        if (out.size() >= size_t(RLIST_max_fields)) RLIST__raise(RLIST_ERR_file_size, "too many elements");
        out.push_back(c);
    }
    return out;
}

// The work part's first object of class T of that name.
template <class T>
tag_t rf_named(const std::string& name) {
    for (tag_t t : OM_ask_part_objects_of_class(ROUTE__work_part(), T::ThisClassId()))
        if (static_cast<T*>(TAG_ask_pointer_of_tag(t))->name == name) return t;
    return 0;
}

// The value of an expression text in the work part.
double rf_value(const std::string& text) {
    double v = 0;
    if (text.empty() || EXP_ask_value_of_exp_str(ROUTE__work_part(), TRX::UString::FromUtf8(text.c_str()), &v) != 0 ||
        !std::isfinite(v))
        RLIST__raise(RLIST_ERR_bad_expression, "a multiplier or offset that does not evaluate");
    return v;
}
struct RfScale {
    double multiplier = 1, offset = 0;
};
RfScale rf_scale(tag_t config) {
    RfScale s;
    if (!config) return s;
    RlistConfig& c = rf_config(config);
    s.multiplier = rf_value(c.multiplier);
    s.offset = rf_value(c.offset);
    if (s.multiplier == 0) RLIST__raise(RLIST_ERR_bad_expression, "a zero multiplier");
    return s;
}
// A length as a file holds it (value * multiplier + offset) and as a file's
// length is read back.
double rf_length_out(double value, const RfScale& s) { return value * s.multiplier + s.offset; }
double rf_length_in(double written, const RfScale& s) { return (written - s.offset) / s.multiplier; }
// The length written for a value: never one its import would refuse (not
// a number) or read back as another length (an offset the value is lost
// in: 30 * 2 + 1e308 is 1e308, read back as 0).
double rf_length_written(double value, const RfScale& s) {
    const double d = rf_length_out(value, s);
    if (!std::isfinite(d))
        RLIST__raise(RLIST_ERR_bad_expression, "a length the multiplier and offset take past a number");
    if (!(std::fabs(rf_length_in(d, s) - value) <= 1e-9 * std::max(1.0, std::fabs(value))))
        RLIST__raise(RLIST_ERR_bad_expression, "a length the offset takes beyond reading back");
    return d;
}
bool rf_is_length(const RlistField& f) {
    return (f.source == ZY_RLIST_SMART_LENGTH || f.source == ZY_RLIST_SMART_DIAMETER) &&
           (f.type == ZY_RLIST_FIELD_REAL || f.type == ZY_RLIST_FIELD_INT);
}

// A file format's columns: for each field map, its column and list offset.
struct RfColumn {
    int file_index;
    int offset;
    const RlistFieldMap* map;
};
std::vector<RfColumn> rf_columns(const RlistFileFormat& ff, const RlistList& list, int* width) {
    std::vector<RfColumn> cols;
    *width = 0;
    for (tag_t t : ff.maps) {
        const RlistFieldMap& m = rf_map(t);
        int off = m.list_index;
        if (m.field) {
            auto it = std::find(list.fields.begin(), list.fields.end(), m.field);
            if (it == list.fields.end() || !TAG_ask_pointer_of_tag(m.field))
                RLIST__raise(RLIST_ERR_unknown_field, "a field map names a field the list does not have");
            off = static_cast<int>(it - list.fields.begin());
        }
        RLIST__field_at(list, off);
        for (const RfColumn& c : cols)
            if (c.file_index == m.file_index) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "two field maps of one column");
        cols.push_back({m.file_index, off, &m});
        *width = std::max(*width, m.file_index + 1);
    }
    if (cols.empty()) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a file format without field maps");
    return cols;
}

std::string rf_quote(const std::string& s, char delim, const std::string& prefix) {
    bool need = s.find(delim) != std::string::npos || s.find('"') != std::string::npos ||
                s.find('\n') != std::string::npos || s.find('\r') != std::string::npos ||
                (!prefix.empty() && s.compare(0, prefix.size(), prefix) == 0);
    if (!need) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// One line into cells ('"' quotes, '""' inside); false when malformed.
bool rf_split(const std::string& line, char delim, std::vector<std::string>& cells) {
    cells.clear();
    std::string cur;
    size_t i = 0;
    for (;;) {
        cur.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cur += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cur += line[i++];
            }
            if (i < line.size() && line[i] != delim) return false;
        } else {
            while (i < line.size() && line[i] != delim) {
                if (line[i] == '"') return false;
                cur += line[i++];
            }
        }
        cells.push_back(cur);
        if (i >= line.size()) return true;
        ++i;  // the delimiter
    }
}

}  // namespace

// --- File formats and field maps ------------------------------------------------------------------------

int RLIST_load_file_formats(const char* file, int* count, tag_t** file_formats, int* map_count, tag_t** filter_maps) {
    HOST__check_fault("RLIST_load_file_formats");
    RLIST__out(count);
    RLIST__out(file_formats);
    RLIST__out(map_count);
    RLIST__out(filter_maps);
    tag_t part = ROUTE__work_part();
    pugi::xml_document doc;
    pugi::xml_node root = rf_document(doc, rf_read(rf_path(file)), "rlist_file_formats");
    rf_attrs(root, {"version"});
    // Everything is read and checked before anything is made.
    struct FF {
        std::string name, prefix;
        int list_type, type;
        std::vector<RlistFieldMap> maps;
    };
    struct FM {
        std::string id;
        tag_t filter;
    };
    std::vector<FF> ffs;
    std::vector<FM> fms;
    for (pugi::xml_node n : rf_children(root, {"file_format", "filter_map"})) {
        if (!std::strcmp(n.name(), "file_format")) {
            RfAttrs a = rf_attrs(n, {"name", "list_type", "type", "prefix"});
            FF f;
            if (!a.get("name") || !*a.get("name") || std::strlen(a.get("name")) > RLIST_max_name)
                RLIST__raise(RLIST_ERR_bad_document, "a file format without a good name");
            f.name = a.get("name");
            f.list_type = rf_int(a.get("list_type"), ZY_RLIST_TYPE_GENERAL);
            f.type = rf_int(a.get("type"), ZY_RLIST_FILE_COMMA);
            if (f.type < ZY_RLIST_FILE_COMMA || f.type > ZY_RLIST_FILE_BAR) RLIST__raise(RLIST_ERR_bad_document, "a bad file type");
            f.prefix = a.get("prefix") ? a.get("prefix") : "#";
            for (pugi::xml_node c : rf_children(n, {"field"})) {
                if (c.first_child()) RLIST__raise(RLIST_ERR_bad_document, "a field with content");
                RfAttrs fa = rf_attrs(c, {"file_index", "list_index", "unknown"});
                RlistFieldMap m;
                m.file_index = rf_int(fa.get("file_index"), static_cast<int>(f.maps.size()));
                m.list_index = rf_int(fa.get("list_index"), m.file_index);
                if (m.file_index < 0 || m.file_index >= RLIST_max_fields || m.list_index < 0 || m.list_index >= RLIST_max_fields)
                    RLIST__raise(RLIST_ERR_bad_document, "an index out of range");
                m.unknown = fa.get("unknown") ? fa.get("unknown") : "";
                f.maps.push_back(m);
            }
            ffs.push_back(std::move(f));
        } else {
            if (n.first_child()) RLIST__raise(RLIST_ERR_bad_document, "a filter map with content");
            RfAttrs a = rf_attrs(n, {"id", "filter"});
            if (!a.get("id") || !*a.get("id") || std::strlen(a.get("id")) > RLIST_max_name)
                RLIST__raise(RLIST_ERR_bad_document, "a filter map without a good identifier");
            FM m{a.get("id"), 0};
            if (a.get("filter")) {
                m.filter = rf_named<RlistFilter>(a.get("filter"));
                if (!m.filter) RLIST__raise(RLIST_ERR_not_found, "a filter map names a filter the part does not have");
            }
            fms.push_back(m);
        }
    }
    std::vector<tag_t> made_ff, made_fm;
    for (FF& f : ffs) {
        auto* o = OM_create<RlistFileFormat>(part);
        o->name = f.name;
        o->list_type = f.list_type;
        o->type = f.type;
        o->prefix = f.prefix;
        for (RlistFieldMap& m : f.maps) {
            auto* mo = OM_create<RlistFieldMap>(part);
            mo->file_index = m.file_index;
            mo->list_index = m.list_index;
            mo->unknown = m.unknown;
            o->maps.push_back(mo->Tag());
        }
        made_ff.push_back(o->Tag());
    }
    for (FM& m : fms) {
        auto* o = OM_create<RlistFilterMap>(part);
        o->id = m.id;
        o->filter = m.filter;
        made_fm.push_back(o->Tag());
    }
    *file_formats = ROUTE__copy_out(made_ff, count);
    *filter_maps = ROUTE__copy_out(made_fm, map_count);
    return 0;
}

void RLIST_ask_file_fmt_names(tag_t part, int list_type, int* count, char*** names, tag_t** file_formats) {
    HOST__check_fault("RLIST_ask_file_fmt_names");
    RLIST__out(count);
    RLIST__out(names);
    RLIST__out(file_formats);
    tag_t p = part ? part : ROUTE__work_part();
    if (part && !OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) RLIST__object<TRX::Part>(part);
    std::vector<tag_t> tags;
    for (tag_t t : OM_ask_part_objects_of_class(p, RlistFileFormat::ThisClassId()))
        if (list_type == -1 || static_cast<RlistFileFormat*>(TAG_ask_pointer_of_tag(t))->list_type == list_type) tags.push_back(t);
    *count = static_cast<int>(tags.size());
    *names = nullptr;
    if (!tags.empty()) {
        *names = static_cast<char**>(SM_alloc(tags.size() * sizeof(char*)));
        for (size_t i = 0; i < tags.size(); ++i) (*names)[i] = RLIST__copy(rf_format(tags[i]).name);
    }
    int n = 0;
    *file_formats = ROUTE__copy_out(tags, &n);
}

int RLIST_set_file_fmt_name(tag_t file_format, const char* name) {
    return RLIST__set_text("RLIST_set_file_fmt_name", file_format, &RlistFileFormat::name, name, true);
}
int RLIST_ask_file_fmt_name(tag_t file_format, char** name) {
    return RLIST__ask_text("RLIST_ask_file_fmt_name", file_format, &RlistFileFormat::name, name);
}
int RLIST_set_file_fmt_ltyp(tag_t file_format, int list_type) {
    return RLIST__set("RLIST_set_file_fmt_ltyp", file_format, &RlistFileFormat::list_type, list_type);
}
int RLIST_ask_file_fmt_ltyp(tag_t file_format, int* list_type) {
    return RLIST__ask("RLIST_ask_file_fmt_ltyp", file_format, &RlistFileFormat::list_type, list_type);
}
int RLIST_set_file_fmt_type(tag_t file_format, int type) {
    HOST__check_fault("RLIST_set_file_fmt_type");
    auto& f = rf_format(file_format);
    rf_delimiter(type);
    OM_note_modify(&f);
    f.type = type;
    return 0;
}
int RLIST_ask_file_fmt_type(tag_t file_format, int* type) {
    return RLIST__ask("RLIST_ask_file_fmt_type", file_format, &RlistFileFormat::type, type);
}
int RLIST_set_file_fmt_pfix(tag_t file_format, const char* prefix) {
    HOST__check_fault("RLIST_set_file_fmt_pfix");
    auto& f = rf_format(file_format);
    std::string p = RLIST__checked(prefix, false);
    if (p.size() > RLIST_max_name || p.find_first_of("\r\n\"") != std::string::npos)
        ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a bad prefix");
    OM_note_modify(&f);
    f.prefix = p;
    return 0;
}
int RLIST_ask_file_fmt_pfix(tag_t file_format, char** prefix) {
    return RLIST__ask_text("RLIST_ask_file_fmt_pfix", file_format, &RlistFileFormat::prefix, prefix);
}
int RLIST_set_file_fmt_numf(tag_t file_format, int count) {
    HOST__check_fault("RLIST_set_file_fmt_numf");
    auto& f = rf_format(file_format);
    if (count < 0 || count > RLIST_max_fields) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "count %d", count);
    size_t n = static_cast<size_t>(count);
    if (n == f.maps.size()) return 0;
    std::vector<tag_t> maps = f.maps;
    while (maps.size() > n) {
        tag_t t = maps.back();
        maps.pop_back();
        if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
    }
    while (maps.size() < n) {
        auto* m = OM_create<RlistFieldMap>(f.OwningPart());
        m->file_index = m->list_index = static_cast<int>(maps.size());
        maps.push_back(m->Tag());
    }
    OM_note_modify(&f);
    f.maps = maps;
    return 0;
}
int RLIST_ask_file_fmt_numf(tag_t file_format, int* count) {
    return RLIST__ask_count("RLIST_ask_file_fmt_numf", file_format, &RlistFileFormat::maps, count);
}
int RLIST_set_file_fmt_flds(tag_t file_format, const tag_t* field_maps) {
    return RLIST__set_tags<RlistFileFormat, RlistFieldMap>("RLIST_set_file_fmt_flds", file_format, &RlistFileFormat::maps,
                                                           field_maps);
}
int RLIST_ask_file_fmt_flds(tag_t file_format, tag_t** field_maps) {
    return RLIST__ask_tags("RLIST_ask_file_fmt_flds", file_format, &RlistFileFormat::maps, field_maps);
}
int RLIST_set_fld_map_file_index(tag_t field_map, int index) {
    HOST__check_fault("RLIST_set_fld_map_file_index");
    auto& m = rf_map(field_map);
    if (index < 0 || index >= RLIST_max_fields) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "index %d", index);
    OM_note_modify(&m);
    m.file_index = index;
    return 0;
}
int RLIST_ask_fld_map_file_index(tag_t field_map, int* index) {
    return RLIST__ask("RLIST_ask_fld_map_file_index", field_map, &RlistFieldMap::file_index, index);
}
int RLIST_set_fld_map_list_index(tag_t field_map, int index) {
    HOST__check_fault("RLIST_set_fld_map_list_index");
    auto& m = rf_map(field_map);
    if (index < 0 || index >= RLIST_max_fields) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "index %d", index);
    OM_note_modify(&m);
    m.list_index = index;
    m.field = 0;
    return 0;
}
int RLIST_ask_fld_map_list_index(tag_t field_map, int* index) {
    HOST__check_fault("RLIST_ask_fld_map_list_index");
    RLIST__out(index);
    auto& m = rf_map(field_map);
    *index = m.list_index;
    if (m.field)
        if (auto* f = OM_cast<RlistField>(TAG_ask_pointer_of_tag(m.field)))
            if (auto* l = OM_cast<RlistList>(TAG_ask_pointer_of_tag(f->list))) {
                auto it = std::find(l->fields.begin(), l->fields.end(), m.field);
                if (it != l->fields.end()) *index = static_cast<int>(it - l->fields.begin());
            }
    return 0;
}
int RLIST_set_fld_map_field(tag_t field_map, tag_t field) {
    HOST__check_fault("RLIST_set_fld_map_field");
    auto& m = rf_map(field_map);
    int index = m.list_index;
    if (field) {
        RlistField& f = RLIST__field(field);
        if (auto* l = OM_cast<RlistList>(TAG_ask_pointer_of_tag(f.list))) {
            auto it = std::find(l->fields.begin(), l->fields.end(), field);
            if (it != l->fields.end()) index = static_cast<int>(it - l->fields.begin());
        }
    }
    OM_note_modify(&m);
    m.field = field;
    m.list_index = index;
    return 0;
}
int RLIST_ask_fld_map_field(tag_t field_map, tag_t* field) {
    HOST__check_fault("RLIST_ask_fld_map_field");
    RLIST__out(field);
    auto& m = rf_map(field_map);
    *field = TAG_ask_pointer_of_tag(m.field) ? m.field : 0;
    return 0;
}
int RLIST_set_fld_map_unknown(tag_t field_map, const char* unknown) {
    HOST__check_fault("RLIST_set_fld_map_unknown");
    auto& m = rf_map(field_map);
    std::string u = RLIST__checked(unknown, false);
    if (u.find_first_of("\r\n") != std::string::npos) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "a line break");
    OM_note_modify(&m);
    m.unknown = u;
    return 0;
}
int RLIST_ask_fld_map_unknown(tag_t field_map, char** unknown) {
    return RLIST__ask_text("RLIST_ask_fld_map_unknown", field_map, &RlistFieldMap::unknown, unknown);
}

// --- Filter maps ---------------------------------------------------------------------------------------

int RLIST_set_flt_map_filter_id(tag_t filter_map, const char* id) {
    return RLIST__set_text("RLIST_set_flt_map_filter_id", filter_map, &RlistFilterMap::id, id, true);
}
int RLIST_ask_flt_map_filter_id(tag_t filter_map, char** id) {
    return RLIST__ask_text("RLIST_ask_flt_map_filter_id", filter_map, &RlistFilterMap::id, id);
}
int RLIST_set_flt_map_filter_tag(tag_t filter_map, tag_t filter) {
    HOST__check_fault("RLIST_set_flt_map_filter_tag");
    auto& m = RLIST__object<RlistFilterMap>(filter_map);
    if (filter) RLIST__filter(filter);
    OM_note_modify(&m);
    m.filter = filter;
    return 0;
}
int RLIST_ask_flt_map_filter_tag(tag_t filter_map, tag_t* filter) {
    HOST__check_fault("RLIST_ask_flt_map_filter_tag");
    RLIST__out(filter);
    auto& m = RLIST__object<RlistFilterMap>(filter_map);
    *filter = TAG_ask_pointer_of_tag(m.filter) ? m.filter : 0;
    return 0;
}

// --- Configuration ---------------------------------------------------------------------------------------

int RLIST_load_cfg_settings(const char* file, tag_t* configuration) {
    HOST__check_fault("RLIST_load_cfg_settings");
    RLIST__out(configuration);
    tag_t part = ROUTE__work_part();
    pugi::xml_document doc;
    pugi::xml_node root = rf_document(doc, rf_read(rf_path(file)), "rlist_settings");
    RfAttrs a = rf_attrs(root, {"version", "multiplier", "offset"});
    std::string mult = a.get("multiplier") ? a.get("multiplier") : "1";
    std::string off = a.get("offset") ? a.get("offset") : "0";
    std::vector<tag_t> formats;
    for (pugi::xml_node n : rf_children(root, {"file_format"})) {
        if (n.first_child()) RLIST__raise(RLIST_ERR_bad_document, "a file format with content");
        RfAttrs fa = rf_attrs(n, {"name"});
        if (!fa.get("name")) RLIST__raise(RLIST_ERR_bad_document, "a file format without a name");
        tag_t t = rf_named<RlistFileFormat>(fa.get("name"));
        if (!t) RLIST__raise(RLIST_ERR_not_found, "the settings name a file format the part does not have");
        formats.push_back(t);
    }
    auto* c = OM_create<RlistConfig>(part);
    c->formats = formats;
    c->multiplier = mult;
    c->offset = off;
    *configuration = c->Tag();
    return 0;
}
int RLIST_set_cfg_numf(tag_t configuration, int count) {
    HOST__check_fault("RLIST_set_cfg_numf");
    auto& c = rf_config(configuration);
    if (count < 0 || count > RLIST_max_fields) ERROR_raise("route_rlist", __LINE__, ROUTE_ERR_bad_value, "count %d", count);
    if (static_cast<size_t>(count) == c.formats.size()) return 0;
    OM_note_modify(&c);
    c.formats.resize(static_cast<size_t>(count), 0);
    return 0;
}
int RLIST_ask_cfg_numf(tag_t configuration, int* count) {
    return RLIST__ask_count("RLIST_ask_cfg_numf", configuration, &RlistConfig::formats, count);
}
int RLIST_set_cfg_file_fmts(tag_t configuration, const tag_t* file_formats) {
    return RLIST__set_tags<RlistConfig, RlistFileFormat>("RLIST_set_cfg_file_fmts", configuration, &RlistConfig::formats,
                                                          file_formats);
}
int RLIST_ask_cfg_file_fmts(tag_t configuration, tag_t** file_formats) {
    HOST__check_fault("RLIST_ask_cfg_file_fmts");
    RLIST__out(file_formats);
    auto& c = rf_config(configuration);
    // A file format deleted since is a reference that no longer resolves.
    for (tag_t t : c.formats)
        if (t && !TAG_ask_pointer_of_tag(t)) RLIST__raise(RLIST_ERR_not_found, "a file format of the configuration is gone");
    *file_formats = c.formats.empty() ? nullptr : static_cast<tag_t*>(SM_alloc(c.formats.size() * sizeof(tag_t)));
    std::copy(c.formats.begin(), c.formats.end(), *file_formats);
    return 0;
}
int RLIST_set_cfg_multiplier(tag_t configuration, const char* text) {
    return RLIST__set_text("RLIST_set_cfg_multiplier", configuration, &RlistConfig::multiplier, text, true);
}
int RLIST_ask_cfg_multiplier(tag_t configuration, char** text) {
    return RLIST__ask_text("RLIST_ask_cfg_multiplier", configuration, &RlistConfig::multiplier, text);
}
int RLIST_set_cfg_offset(tag_t configuration, const char* text) {
    return RLIST__set_text("RLIST_set_cfg_offset", configuration, &RlistConfig::offset, text, true);
}
int RLIST_ask_cfg_offset(tag_t configuration, char** text) {
    return RLIST__ask_text("RLIST_ask_cfg_offset", configuration, &RlistConfig::offset, text);
}

// --- Files ----------------------------------------------------------------------------------------------------

int RLIST_import_file(tag_t list, tag_t file_format, const char* file, tag_t configuration, int* count) {
    HOST__check_fault("RLIST_import_file");
    RLIST__out(count);
    RlistList& l = RLIST__list(list);
    const RlistFileFormat& ff = rf_format(file_format);
    char delim = rf_delimiter(ff.type);
    int width = 0;
    std::vector<RfColumn> cols = rf_columns(ff, l, &width);
    RfScale scale = rf_scale(configuration);
    std::string text = rf_read(rf_path(file));
    if (!TEXT::utf8_valid(text.data(), static_cast<int>(text.size()))) RLIST__raise(RLIST_ERR_bad_file, "a file that is not UTF-8");
    // Read every line first: nothing is made unless all of it reads.
    std::vector<std::vector<RlistValue>> rows;
    std::vector<std::string> cells;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) RLIST__raise(RLIST_ERR_bad_file, "a last line without its end (a truncated file)");
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (line.size() > RLIST_max_line) RLIST__raise(RLIST_ERR_file_size, "a line too long");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!ff.prefix.empty() && line.compare(0, ff.prefix.size(), ff.prefix) == 0) continue;
        if (!rf_split(line, delim, cells)) RLIST__raise(RLIST_ERR_bad_file, "a malformed quoted value");
        if (static_cast<int>(cells.size()) != width) RLIST__raise(RLIST_ERR_bad_file, "a line with another number of values");
        std::vector<RlistValue> values(l.fields.size());
        for (const RfColumn& c : cols) {
            const std::string& cell = cells[static_cast<size_t>(c.file_index)];
            if (cell.empty() || (!c.map->unknown.empty() && cell == c.map->unknown)) continue;
            const RlistField& f = RLIST__field_at(l, c.offset);
            RlistValue& v = values[static_cast<size_t>(c.offset)];
            double d = 0;
            switch (f.type) {
            case ZY_RLIST_FIELD_TEXT:
                if (cell.size() > RLIST_max_text) RLIST__raise(RLIST_ERR_file_size, "a value too long");
                v.s = cell;
                break;
            case ZY_RLIST_FIELD_INT:
            case ZY_RLIST_FIELD_REAL:
                if (!TEXT::decimal_word(cell.c_str(), &d)) RLIST__raise(RLIST_ERR_bad_file, "a bad number");
                if (rf_is_length(f)) d = rf_length_in(d, scale);
                if (f.type == ZY_RLIST_FIELD_INT) {
                    if (!rf_is_length(f) && d != std::floor(d)) RLIST__raise(RLIST_ERR_bad_file, "a bad integer");
                    if (std::fabs(d) > 2147483647.0) RLIST__raise(RLIST_ERR_bad_file, "an integer out of range");
                    v.i = static_cast<int>(std::lround(d));
                } else {
                    v.r = d;
                }
                break;
            default:
                continue;  // tags are not read from files
            }
            v.set = true;
        }
        rows.push_back(std::move(values));
    }
    std::vector<tag_t> recs = l.records;
    for (auto& values : rows) {
        auto* r = OM_create<RlistRecord>(l.OwningPart());
        r->list = list;
        r->values = std::move(values);
        recs.push_back(r->Tag());
    }
    if (!rows.empty()) {
        OM_note_modify(&l);
        l.records = std::move(recs);
    }
    *count = static_cast<int>(rows.size());
    return 0;
}

int RLIST_export_file(tag_t list, tag_t file_format, tag_t filter, const char* file, tag_t configuration,
                      int overwrite, int* count) {
    HOST__check_fault("RLIST_export_file");
    RLIST__out(count);
    RlistList& l = RLIST__list(list);
    const RlistFileFormat& ff = rf_format(file_format);
    char delim = rf_delimiter(ff.type);
    int width = 0;
    std::vector<RfColumn> cols = rf_columns(ff, l, &width);
    RfScale scale = rf_scale(configuration);
    std::string path = rf_path(file);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) ERROR_raise("route_rlist", __LINE__, 1020013, "%s is a directory", path.c_str());
        if (!overwrite) ERROR_raise("route_rlist", __LINE__, 1020003, "%s exists", path.c_str());
    }
    int n = 0;
    tag_t* selected = nullptr;
    RLIST_get_selected_records(list, filter, -1, &n, &selected);
    std::vector<tag_t> recs(selected, selected + n);
    SM_free(selected);
    std::string out;
    if (!ff.prefix.empty()) {
        std::vector<std::string> heads(static_cast<size_t>(width));
        for (const RfColumn& c : cols) heads[static_cast<size_t>(c.file_index)] = RLIST__field_at(l, c.offset).name;
        out += ff.prefix;
        for (int i = 0; i < width; ++i) out += (i ? std::string(1, delim) : "") + rf_quote(heads[static_cast<size_t>(i)], delim, "");
        out += '\n';
    }
    for (tag_t t : recs) {
        RlistRecord& r = RLIST__record(t);
        std::vector<std::string> line(static_cast<size_t>(width));
        for (const RfColumn& c : cols) {
            const RlistField& f = RLIST__field_at(l, c.offset);
            const RlistValue* v = static_cast<size_t>(c.offset) < r.values.size() ? &r.values[static_cast<size_t>(c.offset)] : nullptr;
            std::string s;
            if (!v || !v->set || f.type == ZY_RLIST_FIELD_TAG) {
                s = c.map->unknown;
            } else if (rf_is_length(f)) {
                const double d = rf_length_written(f.type == ZY_RLIST_FIELD_INT ? v->i : v->r, scale);
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.17g", d);
                s = buf;
            } else {
                s = RLIST__value_text(f, *v);
            }
            line[static_cast<size_t>(c.file_index)] = s;
        }
        for (int i = 0; i < width; ++i) out += (i ? std::string(1, delim) : "") + rf_quote(line[static_cast<size_t>(i)], delim, ff.prefix);
        out += '\n';
    }
    if (int code = overwrite ? FS_replace_file(path, out) : FS_write_new_file(path, out))
        ERROR_raise("route_rlist", __LINE__, code, "%s cannot be written", path.c_str());
    *count = static_cast<int>(recs.size());
    return 0;
}

int RLIST_export_filters(const char* file) {
    HOST__check_fault("RLIST_export_filters");
    std::string path = rf_path(file);
    std::string out;
    for (tag_t t : OM_ask_part_objects_of_class(ROUTE__work_part(), RlistFilter::ThisClassId())) {
        auto& f = *static_cast<RlistFilter*>(TAG_ask_pointer_of_tag(t));
        std::string clause = f.clause;
        std::replace(clause.begin(), clause.end(), '\n', ' ');
        std::replace(clause.begin(), clause.end(), '\r', ' ');
        out += f.name + "\t" + clause + "\n";
    }
    if (int code = FS_replace_file(path, out)) ERROR_raise("route_rlist", __LINE__, code, "%s cannot be written", path.c_str());
    return 0;
}

int RLIST_set_dirpath(const char* path) {
    HOST__check_fault("RLIST_set_dirpath");
    std::string p = path ? path : "";
    if (p.size() > 4096 || p.find_first_of("\r\n") != std::string::npos)
        ERROR_raise("route_rlist", __LINE__, 1020004, "a bad directory path");
    if (!p.empty()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            ERROR_raise("route_rlist", __LINE__, 1020010, "%s is no directory", p.c_str());
    }
    rf_dirpath() = p;
    return 0;
}
char* RLIST_ask_dirpath() {
    HOST__check_fault("RLIST_ask_dirpath");
    return rf_dirpath().empty() ? nullptr : RLIST__copy(rf_dirpath());
}
