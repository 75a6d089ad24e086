#include "host/web/web.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {
struct Author {
    bool running = false;
    char* const* registered = nullptr;
    std::map<std::string, WEB_parser_fn_t> parsers;
    WEB_message_fn_t message = nullptr;
};
Author& author() {
    static auto& a = *new Author;
    return a;
}
void reset_author() { author() = Author(); }
const HOST_reset_registration web_registration{{"web author", HOST_RESET_service, nullptr, reset_author}};

std::string web_escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

void web_message(const std::string& text) {
    if (author().message) author().message(text.c_str());
}

std::string part_value(tag_t part, const std::string& key, bool* known) {
    *known = true;
    char* file = PART_ask_filename_of_part(part);
    std::string f = file;
    SM_free(file);
    if (key == "file") return f;
    if (key == "name") return f.substr(f.rfind('/') + 1);
    if (key == "units") return PART_ask_units(part) == 1 ? "English" : "metric";
    if (key == "description") {
        char* d = PART_ask_description(part);
        std::string out = d;
        SM_free(d);
        return out;
    }
    if (key == "objects") return std::to_string(OM_ask_part_objects(part).size() - 1);
    if (key == "modified") return PART_ask_modified(part) ? "yes" : "no";
    if (key == "version") return std::to_string(OM_ask_part_version(part));
    *known = false;
    return "";
}

std::string var_value(const std::string& arg, bool* known) {
    *known = false;
    char* end = nullptr;
    long n = std::strtol(arg.c_str(), &end, 10);
    if (arg.empty() || *end != '\0' || n < 1) return "";
    *known = true;
    char* const* vars = author().registered;
    for (long i = 1; vars && vars[i - 1]; ++i)
        if (i == n) return vars[i - 1];
    return "";
}

std::string web_fill(const std::string& tmpl, tag_t part) {
    std::string out;
    size_t pos = 0;
    int line = 1;
    while (true) {
        size_t open = tmpl.find("{{", pos);
        std::string plain = tmpl.substr(pos, open == std::string::npos ? std::string::npos : open - pos);
        for (char c : plain) line += c == '\n';
        out += plain;
        if (open == std::string::npos) break;
        size_t close = tmpl.find("}}", open + 2);
        if (close == std::string::npos)
            ERROR_raise("web", __LINE__, WEB_ERR_syntax, "template line %d: \"{{\" without \"}}\"", line);
        std::string inside = tmpl.substr(open + 2, close - open - 2);
        for (char c : inside) line += c == '\n';
        pos = close + 2;
        std::string body = FS_trim(inside);
        if (!body.empty() && body[0] == '!') continue;
        size_t blank = body.find_first_of(" \t\r\n");
        std::string word = body.substr(0, blank);
        std::string arg = blank == std::string::npos ? "" : FS_trim(body.substr(blank));
        bool known = false;
        std::string value;
        if (word == "open" && arg.empty()) {
            out += "{{";
            continue;
        } else if (word == "var") {
            value = var_value(arg, &known);
        } else if (word == "part") {
            value = part_value(part, arg, &known);
        } else {
            auto it = author().parsers.find(word);
            if (it != author().parsers.end()) {
                known = true;
                const char* v = it->second(arg.c_str());
                value = v ? v : "";
            }
        }
        if (!known) {
            web_message("Unknown template directive {{" + body + "}} at line " + std::to_string(line));
            continue;
        }
        out += web_escape(value);
    }
    return out;
}

// Writes the page beside `output` under a temporary name, then renames it.
void write_page(const std::string& output, const std::string& page) {
    if (int code = FS_replace_file(output, page))
        ERROR_raise("web", __LINE__, code, "cannot write the page %s", output.c_str());
}

tag_t web_work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("web", __LINE__, PART_ERR_no_work_part, "no work part");
    return part;
}

const char* const kOwnPage =
    "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>{{part name}}</title></head>\n<body>\n"
    "<h1>{{part name}}</h1>\n<table>\n"
    "<tr><th>File</th><td>{{part file}}</td></tr>\n"
    "<tr><th>Units</th><td>{{part units}}</td></tr>\n"
    "<tr><th>Description</th><td>{{part description}}</td></tr>\n"
    "<tr><th>Objects</th><td>{{part objects}}</td></tr>\n"
    "<tr><th>Version</th><td>{{part version}}</td></tr>\n"
    "<tr><th>Modified</th><td>{{part modified}}</td></tr>\n"
    "</table>\n</body>\n</html>\n";
}  // namespace

bool WEB_ask_recursion() { return author().running; }
void WEB_set_recursion() { author().running = true; }
void WEB_clear_recursion() { author().running = false; }

void WEB_register_vars(char* const* vars) { author().registered = vars; }

void WEB_register_parser_function(const char* keyword, WEB_parser_fn_t fn) {
    if (!keyword || !*keyword) return;
    if (fn)
        author().parsers[keyword] = fn;
    else
        author().parsers.erase(keyword);
}

void WEB_set_message_function(WEB_message_fn_t fn) { author().message = fn; }

void WEB_main(int option, int, const char* template_file, const char* output) {
    HOST__check_fault("WEB_main");
    if (option != 0 && option != 1) ERROR_raise("web", __LINE__, WEB_ERR_bad_option, "web author option %d", option);
    if (!template_file || !output) ERROR_raise("web", __LINE__, ERROR_bad_argument_code, "WEB_main: no file");
    struct stat st;
    if (::stat(template_file, &st) != 0) ERROR_raise("web", __LINE__, 1020001, "no template %s", template_file);
    if (!S_ISREG(st.st_mode))
        ERROR_raise("web", __LINE__, WEB_ERR_not_a_template, "%s is not a template file", template_file);
    std::ifstream in(template_file, std::ios::binary);
    in.imbue(std::locale::classic());
    if (!in) ERROR_raise("web", __LINE__, 1020002, "cannot read %s", template_file);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << in.rdbuf();
    tag_t part = web_work_part();
    write_page(output, web_fill(text.str(), part));
    if (option == 1) web_message(std::string("Web page written to ") + output);
}

void WEB_write_to_file(const char* file) {
    HOST__check_fault("WEB_write_to_file");
    if (!file) ERROR_raise("web", __LINE__, 1020004, "WEB_write_to_file: no file");
    write_page(file, web_fill(kOwnPage, web_work_part()));
}
