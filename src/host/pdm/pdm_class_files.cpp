// Knowledge-language class files kept in the PDM store (table
// `class_files`: a name of the language and the file's text).
//
// A file is a function file when the first declaration the parser finds in
// it is a function (a file that does not parse is none).  Import reads the
// "<name>.dfa" files of the user class directories into the store; export
// writes "<first user class directory>/<name>.dfa".  Names are names of the
// language (letters, digits, '_'), so no name ever leaves that directory: the
// store is a file from outside, so its rows are checked as they are read
// (others are passed over with a log line) and again by the write.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/kbl/engine.h"
#include "host/kbl/kbl.h"
#include "host/kbl/syntax.h"
#include "host/part/part.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/sm/sm.h"
#include "host/sqlite_util.h"

namespace {

using HOST_SQLITE::exec;
using HOST_SQLITE::Stmt;

int pdm_class_check(const char* name) {
    if (!name) return QVMGR_ERR_null_argument;
    return KBL::is_identifier(name) ? 0 : QVMGR_ERR_bad_class_name;
}

// The text of a stored class file: 0, or QVMGR_ERR_not_found.
int pdm_class_body(const std::string& name, std::string* body) {
    if (!PDM__store()) return QVMGR_ERR_no_store;
    Stmt st(PDM__store(), "SELECT body FROM class_files WHERE name = ?1");
    st.Text(1, name);
    int rc = st.Step();
    if (rc == SQLITE_ROW) *body = st.ColumnText(0);
    return rc == SQLITE_ROW ? 0 : rc == SQLITE_DONE ? QVMGR_ERR_not_found : QVMGR_ERR_store;
}

bool pdm_class_before(const KBL::Pos& a, const KBL::Pos& b) { return a.line < b.line || (a.line == b.line && a.col < b.col); }

std::vector<std::string> pdm_class_names() {
    std::vector<std::string> out;
    if (!PDM__store()) return out;
    Stmt st(PDM__store(), "SELECT name FROM class_files ORDER BY name");
    while (st.Step() == SQLITE_ROW) {
        // A store is a file from outside: a row whose name is not a name of
        // the language (say "../x") names no class and is passed over.
        std::string name = st.ColumnText(0);
        if (KBL::is_identifier(name))
            out.push_back(name);
        else
            ERROR_note(__FILE__, __LINE__, "PDM class file passed over: its name is not a class name: '%s'",
                       name.c_str());
    }
    return out;
}

// Whether `text` calls `name`: the name as a whole word, then '('.
bool pdm_class_calls(const std::string& text, const std::string& name) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        size_t end = at + name.size();
        if (at > 0 && word(text[at - 1])) continue;
        while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
        if (end < text.size() && text[end] == '(') return true;
    }
    return false;
}

// The stored class files a part's model references: its classes, in the
// model's order with repeats, then the stored functions they call.
std::vector<std::string> pdm_class_referenced(tag_t part, bool classes, bool funcs) {
    std::vector<std::string> out;
    std::set<std::string> stored;
    for (const std::string& n : pdm_class_names()) stored.insert(n);
    std::vector<std::string> used;
    std::string bodies;
    for (const std::string& c : KBL_model_class_names(part)) {
        if (!stored.count(c) || QVMGR_LX_is_function(c.c_str(), nullptr)) continue;
        used.push_back(c);
        std::string body;
        if (pdm_class_body(c, &body) == 0) bodies += body + "\n";
    }
    if (classes) out = used;
    if (funcs)
        for (const std::string& f : stored)
            if (QVMGR_LX_is_function(f.c_str(), nullptr) && pdm_class_calls(bodies, f)) out.push_back(f);
    return out;
}

int pdm_class_write(const std::string& name) {
    // Only a name of the language: it cannot leave the class directory.
    if (int rc = pdm_class_check(name.c_str())) return rc;
    std::string body;
    if (int rc = pdm_class_body(name, &body)) return rc;
    const std::vector<std::string>& dirs = KBL::class_dirs();
    if (dirs.empty()) return QVMGR_ERR_no_class_dir;
    std::string path = dirs.front() + "/" + name + ".dfa";
    if (FS_replace_file(path, body) != 0) return QVMGR_ERR_store;
    ERROR_note(__FILE__, __LINE__, "PDM class file exported: %s", name.c_str());
    return 0;
}

}  // namespace

int QVMGR_LX_get_all_designs_or_funcs(const char* filter, bool, bool, char*** list, int* n) {
    HOST__check_fault("QVMGR_LX_get_all_designs_or_funcs");
    if (!filter || !list || !n) return QVMGR_ERR_null_argument;
    *list = nullptr;
    *n = 0;
    if (!PDM__store()) return QVMGR_ERR_no_store;
    std::vector<std::string> names;
    for (const std::string& name : pdm_class_names())
        if (name.compare(0, std::strlen(filter), filter) == 0) names.push_back(name);
    *list = PDM_DB__strings(names);
    *n = static_cast<int>(names.size());
    return 0;
}

bool QVMGR_LX_is_function(const char* name, void*) {
    std::string body;
    if (pdm_class_check(name) != 0 || pdm_class_body(name, &body) != 0) return false;
    try {
        KBL::FileSyntax syntax = KBL::parse_file(body, name);
        if (syntax.functions.empty()) return false;
        return syntax.classes.empty() || pdm_class_before(syntax.functions.front().pos, syntax.classes.front().pos);
    } catch (const std::exception&) {
        return false;  // a file that does not parse declares nothing
    }
}

int QVMGR_LX_is_dfa_class_exists(const char* name, bool* found) {
    HOST__check_fault("QVMGR_LX_is_dfa_class_exists");
    if (!found) return QVMGR_ERR_null_argument;
    *found = false;
    if (int rc = pdm_class_check(name)) return rc;
    std::string body;
    int rc = pdm_class_body(name, &body);
    *found = rc == 0;
    return rc == QVMGR_ERR_not_found ? 0 : rc;
}

int QVMGR_LX_is_dfa_folder_exists(const char* name, bool* found) {
    HOST__check_fault("QVMGR_LX_is_dfa_folder_exists");
    if (!name || !found) return QVMGR_ERR_null_argument;
    *found = false;
    if (!PDM__store()) return QVMGR_ERR_no_store;
    Stmt st(PDM__store(), "SELECT 1 FROM folders WHERE name = ?1");
    st.Text(1, name);
    *found = st.Step() == SQLITE_ROW;
    return 0;
}

int QVMGR_LX_is_it_dfa_type(const char* name, bool* answer) {
    HOST__check_fault("QVMGR_LX_is_it_dfa_type");
    if (!name || !answer) return QVMGR_ERR_null_argument;
    size_t n = std::strlen(name);
    *answer = n > 4 && std::strcmp(name + n - 4, ".dfa") == 0 && KBL::is_identifier(std::string(name, n - 4));
    return 0;
}

int QVMGR_LX_list_classes_referenced(tag_t part, char*** names, int* count, bool classes, bool funcs) {
    HOST__check_fault("QVMGR_LX_list_classes_referenced");
    if (!names || !count) return QVMGR_ERR_null_argument;
    *names = nullptr;
    *count = 0;
    if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return QVMGR_ERR_not_loaded;
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& n : pdm_class_referenced(part, classes, funcs))
        if (seen.insert(n).second) out.push_back(n);
    *names = PDM_DB__strings(out);
    *count = static_cast<int>(out.size());
    return 0;
}

int QVMGR_LX_perform_export_dfa(int which) {
    HOST__check_fault("QVMGR_LX_perform_export_dfa");
    if (which < 0 || which > 2) return QVMGR_ERR_unknown_name;
    for (const std::string& name : pdm_class_names()) {
        bool function = QVMGR_LX_is_function(name.c_str(), nullptr);
        if ((which == 1 && function) || (which == 2 && !function)) continue;
        if (int rc = pdm_class_write(name)) return rc;
    }
    return 0;
}

int QVMGR_LX_perform_import(bool replace) {
    HOST__check_fault("QVMGR_LX_perform_import");
    sqlite3* db = PDM__store();
    if (!db) return QVMGR_ERR_no_store;
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& dir : KBL::class_dirs()) {
        std::vector<std::string> paths;
        if (!KBL::class_files(dir, &paths)) continue;
        for (const std::string& path : paths) {
            std::string leaf = path.substr(path.rfind('/') + 1);
            std::string name = leaf.substr(0, leaf.size() - 4);
            std::string body;
            if (KBL::is_identifier(name) && KBL::read_file(path, &body)) files.emplace_back(name, body);
        }
    }
    if (!exec(db, "BEGIN IMMEDIATE")) return QVMGR_ERR_store;
    int rc = 0;
    for (const auto& f : files) {
        // The first directory in search order wins, as it does for the language.
        Stmt st(db, replace ? "INSERT INTO class_files(name, body) VALUES(?1, ?2) "
                              "ON CONFLICT(name) DO UPDATE SET body = excluded.body"
                            : "INSERT OR IGNORE INTO class_files(name, body) VALUES(?1, ?2)");
        st.Text(1, f.first).Text(2, f.second);
        if (st.Step() != SQLITE_DONE) rc = QVMGR_ERR_store;
    }
    if (rc == 0 && !exec(db, "COMMIT")) rc = QVMGR_ERR_store;
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return rc;
}

int QVMGR_LX_export_dfas_in_part(const char* part_name, bool (*already)(const char*), void (*note)(const char*)) {
    HOST__check_fault("QVMGR_LX_export_dfas_in_part");
    if (!part_name || !already || !note) return QVMGR_ERR_null_argument;
    std::string path = part_name;
    // Asked about, a name the store does not hold is recorded nowhere.
    if (QVMGR__is_managed_name(part_name))
        if (int rc = QVMGR__find_part_file(part_name, &path)) return rc;
    tag_t part = path.empty() ? 0 : PART_ask_part_of_filename(path.c_str());
    if (!part) return QVMGR_ERR_not_loaded;
    for (const std::string& name : pdm_class_referenced(part, true, true)) {
        if (already(name.c_str())) continue;
        if (int rc = pdm_class_write(name)) return rc;
        note(name.c_str());
    }
    return 0;
}
