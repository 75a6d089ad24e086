// Import of VERDEX files: an XML file of entries, each of which becomes an
// object of the part (the schema is in docs/host/part.md, "Export and
// import of part files").
//
// The file is read whole with pugixml, which loads no DTD and resolves no
// external entity (it expands only the five predefined entities and
// character references); a file that declares a DOCTYPE is refused all the
// same, since the schema has none.
#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/part/part_exchange.h"
#include "host/part/part_internal.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/undo/undo.h"

namespace {

constexpr size_t kMaxEntries = 100000;
constexpr size_t kMaxName = 30;

// An entry that cannot be read as the schema says.
[[noreturn]] void bad_entry(const pugi::xml_node& entry, const char* what) {
    ERROR_raise("part", __LINE__, PART_ERR_bad_verdex_entry, "VERDEX entry <%s>: %s", entry.name(), what);
}

// The entry's form: no content but comments, and of the attributes only
// `allowed`, each once (the parser keeps duplicates).
void check_form(const pugi::xml_node& entry, std::initializer_list<const char*> allowed) {
    for (pugi::xml_node n : entry.children())
        if (n.type() != pugi::node_comment) bad_entry(entry, "content in the entry");
    std::vector<std::string> seen;
    for (pugi::xml_attribute a : entry.attributes()) {
        bool known = false;
        for (const char* n : allowed) known |= std::strcmp(a.name(), n) == 0;
        if (!known) bad_entry(entry, "unknown attribute");
        for (const std::string& s : seen)
            if (s == a.name()) bad_entry(entry, "attribute given twice");
        seen.emplace_back(a.name());
    }
}

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// `n` finite decimal numbers, separated by white space, and nothing else.
void numbers(const pugi::xml_node& entry, const char* attribute, int n, double* out) {
    pugi::xml_attribute a = entry.attribute(attribute);
    if (!a) bad_entry(entry, "missing value");
    const char* p = a.value();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && !space(*p)) bad_entry(entry, "numbers not separated");
        while (space(*p)) ++p;
        const char* end = nullptr;
        if (!TEXT::decimal(p, &end, &out[i])) bad_entry(entry, "bad number");
        p = end;
    }
    while (space(*p)) ++p;
    if (*p) bad_entry(entry, "more values than wanted");
}

std::string entry_name(const pugi::xml_node& entry) {
    std::string name = entry.attribute("name").value();
    if (name.size() > kMaxName) bad_entry(entry, "name too long");
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) bad_entry(entry, "control character in the name");
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// One entry as a new object of the work part `part` (the curve service
// makes points and arcs in the work part); raises its code.
tag_t make_entry(tag_t part, const pugi::xml_node& entry) {
    const std::string kind = entry.name();
    std::string name;
    tag_t made = 0;
    if (kind == "point") {
        check_form(entry, {"name", "at"});
        double at[3];
        numbers(entry, "at", 3, at);
        name = entry_name(entry);
        made = ES_create_point(at);
    } else if (kind == "line") {
        check_form(entry, {"name", "from", "to"});
        double ends[6];
        numbers(entry, "from", 3, ends);
        numbers(entry, "to", 3, ends + 3);
        name = entry_name(entry);
        made = ES_create_line_in_part(part, ends);
    } else if (kind == "arc") {
        check_form(entry, {"name", "centre", "radius", "start", "end"});
        double data[6];  // start and end angle, centre, radius
        numbers(entry, "centre", 3, data + 2);
        numbers(entry, "radius", 1, data + 5);
        numbers(entry, "start", 1, data);
        numbers(entry, "end", 1, data + 1);
        data[0] *= M_PI / 180;
        data[1] *= M_PI / 180;
        name = entry_name(entry);
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        made = ES_create_arc(data, ES_create_matrix_in_part(part, identity, 3));
    } else if (kind == "block") {
        check_form(entry, {"name", "corner", "size"});
        double corner[3], size[3];
        numbers(entry, "corner", 3, corner);
        numbers(entry, "size", 3, size);
        name = entry_name(entry);
        KN::Frame frame{{corner[0], corner[1], corner[2]}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        KN::Body shape = KN::make_block(frame, size).body;
        made = ES_create_solid_body(part, shape);
    } else {
        bad_entry(entry, "unknown entry");
    }
    if (!name.empty()) ES_set_entity_name(made, name);
    return made;
}

// The entries of a VERDEX document, or 641026 for a document of another kind.
int entries_of(const pugi::xml_document& doc, std::vector<pugi::xml_node>* entries) {
    pugi::xml_node root;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element && !root) root = n;
        else if (n.type() != pugi::node_comment && n.type() != pugi::node_declaration && n.type() != pugi::node_pi)
            return PART_ERR_bad_verdex_file;  // a DOCTYPE, a second root, text
    }
    if (!root || std::strcmp(root.name(), "verdex") != 0) return PART_ERR_bad_verdex_file;
    for (pugi::xml_attribute a : root.attributes())
        if (std::strcmp(a.name(), "version") != 0) return PART_ERR_bad_verdex_file;
    if (std::strcmp(root.attribute("version").value(), "1") != 0) return PART_ERR_bad_verdex_file;
    for (pugi::xml_node n : root.children()) {
        if (n.type() == pugi::node_comment) continue;
        if (n.type() != pugi::node_element) return PART_ERR_bad_verdex_file;
        if (entries->size() == kMaxEntries) return PART_ERR_bad_verdex_file;
        entries->push_back(n);
    }
    return 0;
}

}  // namespace

int PART_import_verdex(tag_t part, const char* name, int* count, int** values) {
    *count = 0;
    *values = nullptr;
    if (!part) return PART_ERR_no_work_part;
    PART__part_of_tag(part);
    std::string absolute;
    if (int rc = PART__check_input_file(name, &absolute)) return rc;
    pugi::xml_document doc;
    // Comments and declarations are kept so that the check above sees a DOCTYPE.
    pugi::xml_parse_result parsed =
        doc.load_file(absolute.c_str(), pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype);
    if (!parsed) return parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error
                            ? CFI_code_base_part - CFI_permission
                            : PART_ERR_bad_verdex_file;
    std::vector<pugi::xml_node> entries;
    if (int rc = entries_of(doc, &entries)) return rc;
    if (entries.empty()) return 0;
    int* out = static_cast<int*>(SM_alloc(entries.size() * sizeof(int)));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Each entry whole or not at all.
        int error = 0;
        int mark = UNDO_QV_set_mark(0, nullptr, &error);
        try {
            make_entry(part, entries[i]);
            out[i] = 0;
            if (mark) UNDO_QV_delete_mark(mark, nullptr);
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            try {
                throw;
            } catch (const TRX::Error::Exception& e) {
                out[i] = e.askCode();
            } catch (...) {
                SM_free(out);
                throw;
            }
        }
    }
    *count = static_cast<int>(entries.size());
    *values = out;
    return 0;
}
