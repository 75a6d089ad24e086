// Web pages of the work part through the host's web-page author.
#include "zy_web.h"

#include <cstdio>
#include <cstring>

#include "host/fs/fspec.h"
#include "host/part/part.h"
#include "host/web/web.h"
#include "zy_frame.h"

namespace {
constexpr size_t kBuffer = 264;  // 263 characters and the terminator

// The author's variables, in the order registered; they keep their
// contents after the call.
char output_given[kBuffer], template_given[kBuffer], template_name[kBuffer], template_dir[kBuffer],
    output_name[kBuffer], web_output_dir[kBuffer];
char* const variables[] = {output_given, template_given, template_name, template_dir, output_name, web_output_dir, nullptr};

bool name_ok(const char* name) { return name && name[0] && std::strlen(name) < kBuffer; }

void copy_into(char* buffer, const char* text, size_t n) {
    if (n >= kBuffer) n = kBuffer - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

// Copies a name and splits it into its directory (".", when none) and file name.
void split_into(const char* name, char* given, char* dir, char* file) {
    copy_into(given, name, std::strlen(name));
    FSPEC spec, d, f;
    FSPEC_set(&spec, name);
    fm1861(&spec, 0, &d, &f);
    copy_into(dir, d.text, static_cast<size_t>(d.count));
    copy_into(file, f.text, static_cast<size_t>(f.count));
}

const char* spreadsheet_cb(const char*) {
    std::printf("QVSPREADSHEET command not available from Zyapi\n");
    std::fflush(stdout);
    return nullptr;
}

void print_cb(const char* text) {
    std::printf("%s\n", text ? text : "");
    std::fflush(stdout);
}
}  // namespace

ZY_API(cpe) int ZY_WEB_author_html(const char* template_file, const char* output, int option) {
    ZY_TRACE("ZY_WEB_author_html");
    ZY_CHECK_INIT();
    if (WEB_ask_recursion()) return ZY_ERR_NOT_CALLABLE;
    ZY_CHECK_ARG(name_ok(template_file), 1);
    ZY_CHECK_ARG(name_ok(output), 2);
    bool running = false;
    try {
        if (!CONTEXT_ask_root_part() || !CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
        WEB_register_vars(variables);
        WEB_register_parser_function("QVSPREADSHEET", spreadsheet_cb);
        WEB_set_message_function(print_cb);
        split_into(output, output_given, web_output_dir, output_name);
        split_into(template_file, template_given, template_dir, template_name);
        WEB_set_recursion();
        running = true;
        WEB_main(option, 1, template_file, output);
        WEB_clear_recursion();
        return 0;
    } catch (const std::exception& e) {
        if (running) WEB_clear_recursion();
        return zy::handle_exception(e, "zy_web", __LINE__, 3);
    } catch (...) {
        if (running) WEB_clear_recursion();
        return ERROR_severe_code;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_WEB_write_to_file(const char* file_name) {
    ZY_TRACE("ZY_WEB_write_to_file");
    ZY_TRY {
        if (!CONTEXT_ask_root_part() || !CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
        WEB_write_to_file(file_name);
        return 0;
    }
    ZY_CATCH;
}
