// Names of managed parts: the encoded and the command-line forms, their
// escapes and the checks of each component.
#include <cstring>
#include <vector>

#include "host/error/error.h"
#include "host/pdm/pdm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"

namespace PDM_NAMES {
namespace {

constexpr char kPrefix[] = "zypdm|";
constexpr size_t kPrefixLength = sizeof kPrefix - 1;

bool escaped(char c) { return c == '%' || c == '|' || c == ';'; }

std::string escape(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : s) {
        if (escaped(c)) {
            out += '%';
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits `text` at `separator` and undoes the escapes of each field.
int split(const std::string& text, char separator, std::vector<std::string>* fields) {
    fields->assign(1, std::string());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == separator) {
            fields->emplace_back();
        } else if (c == '%') {
            if (i + 2 >= text.size()) return QVMGR_ERR_not_managed_name;
            int hi = hex_value(text[i + 1]);
            int lo = hex_value(text[i + 2]);
            if (hi < 0 || lo < 0) return QVMGR_ERR_not_managed_name;
            fields->back() += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            fields->back() += c;
        }
    }
    return 0;
}

int check_component(const std::string& c, bool required) {
    if (c.size() > ZY_QVMGR_COMPONENT_MAX) return QVMGR_ERR_name_too_long;
    if (required && c.empty()) return QVMGR_ERR_bad_component;
    if (c == "." || c == "..") return QVMGR_ERR_bad_component;
    for (unsigned char ch : c)
        if (ch < 0x20 || ch == 0x7f) return QVMGR_ERR_bad_component;
    return 0;
}

}  // namespace

bool LooksEncoded(const char* name) { return name && std::strncmp(name, kPrefix, kPrefixLength) == 0; }

int Check(const Components& c) {
    if (int rc = check_component(c.number, true)) return rc;
    if (int rc = check_component(c.revision, true)) return rc;
    if (int rc = check_component(c.type, false)) return rc;
    return check_component(c.file, false);
}

int ParseEncoded(const char* name, Components* out) {
    if (!name) return QVMGR_ERR_null_argument;
    if (std::strlen(name) >= ZY_QVMGR_ENCODED_NAME_SIZE) return QVMGR_ERR_name_too_long;
    if (!LooksEncoded(name)) return QVMGR_ERR_not_managed_name;
    std::vector<std::string> f;
    if (int rc = split(name + kPrefixLength, '|', &f)) return rc;
    if (f.size() != 4) return QVMGR_ERR_not_managed_name;
    Components c{f[0], f[1], f[2], f[3]};
    if (int rc = Check(c)) return rc;
    *out = std::move(c);
    return 0;
}

int ParseCli(const char* name, Components* out) {
    if (!name) return QVMGR_ERR_null_argument;
    if (std::strlen(name) >= ZY_QVMGR_CLI_NAME_SIZE) return QVMGR_ERR_name_too_long;
    std::vector<std::string> f;
    if (int rc = split(name, ';', &f)) return rc;
    if (f.size() != 2 && f.size() != 4) return QVMGR_ERR_not_managed_name;
    f.resize(4);
    Components c{f[0], f[1], f[2], f[3]};
    if (int rc = Check(c)) return rc;
    *out = std::move(c);
    return 0;
}

std::string Encoded(const Components& c) {
    return kPrefix + escape(c.number) + '|' + escape(c.revision) + '|' + escape(c.type) + '|' + escape(c.file);
}

std::string Cli(const Components& c) {
    std::string s = escape(c.number) + ';' + escape(c.revision);
    if (!c.type.empty() || !c.file.empty()) s += ';' + escape(c.type) + ';' + escape(c.file);
    return s;
}

int Parse(const char* name, unsigned spellings, Components* out) {
    if (!name) return QVMGR_ERR_null_argument;
    if (LooksEncoded(name)) {
        if (spellings & kEncoded) return ParseEncoded(name, out);
    } else if ((spellings & kStoreFile) && QVMGR__components_of_part_file(name, out)) {
        return 0;
    } else if ((spellings & kCommandLine) && std::strchr(name, ';')) {
        return ParseCli(name, out);
    }
    return std::strlen(name) >= ZY_QVMGR_ENCODED_NAME_SIZE ? QVMGR_ERR_name_too_long : QVMGR_ERR_not_managed_name;
}

}  // namespace PDM_NAMES

using PDM_NAMES::Components;

int QVMGR_encode_part_filename(const char* number, const char* revision, const char* type, const char* file,
                               char* encoded) {
    HOST__check_fault("QVMGR_encode_part_filename");
    if (!number || !revision || !type || !file || !encoded) return QVMGR_ERR_null_argument;
    for (const char* s : {number, revision, type, file})
        if (std::strlen(s) > ZY_QVMGR_COMPONENT_MAX) return QVMGR_ERR_name_too_long;
    Components c{number, revision, type, file};
    if (int rc = PDM_NAMES::Check(c)) return rc;
    std::string e = PDM_NAMES::Encoded(c);  // at most ZY_QVMGR_ENCODED_NAME_SIZE - 1 bytes
    std::memcpy(encoded, e.c_str(), e.size() + 1);
    return 0;
}

int QVMGR_decode_part_filename(const char* encoded, char* number, char* revision, char* type, char* file) {
    HOST__check_fault("QVMGR_decode_part_filename");
    if (!encoded || !number || !revision || !type || !file) return QVMGR_ERR_null_argument;
    Components c;
    if (int rc = PDM_NAMES::ParseEncoded(encoded, &c)) return rc;
    // Each component is at most ZY_QVMGR_COMPONENT_MAX bytes.
    std::memcpy(number, c.number.c_str(), c.number.size() + 1);
    std::memcpy(revision, c.revision.c_str(), c.revision.size() + 1);
    std::memcpy(type, c.type.c_str(), c.type.size() + 1);
    std::memcpy(file, c.file.c_str(), c.file.size() + 1);
    return 0;
}

int QVMGR_decode_cli_part_file(const char* name, char** decoded) {
    HOST__check_fault("QVMGR_decode_cli_part_file");
    if (decoded) *decoded = nullptr;
    if (!name || !decoded) return QVMGR_ERR_null_argument;
    if (!RTENV_ask_qvmanager_active()) {
        *decoded = SM_string_copy(name);
        return 0;
    }
    if (!QVMGR__is_managed_name(name)) {
        *decoded = SM_string_copy(name);  // a plain file name
        return 0;
    }
    Components c;
    if (int rc = PDM_NAMES::Parse(name, PDM_NAMES::kEncoded | PDM_NAMES::kCommandLine, &c)) return rc;
    *decoded = SM_string_copy(PDM_NAMES::Encoded(c).c_str());
    return 0;
}

int QVMGR_get_patt_full_name(const char* name, char** full) {
    HOST__check_fault("QVMGR_get_patt_full_name");
    if (full) *full = nullptr;
    if (!name || !full) return QVMGR_ERR_null_argument;
    if (!RTENV_ask_qvmanager_active()) return QVMGR_ERR_not_managed_mode;
    Components c;
    if (int rc = PDM_NAMES::Parse(name, PDM_NAMES::kEncoded | PDM_NAMES::kCommandLine, &c)) return rc;
    int missing = 1;
    if (int rc = PDM__dataset_file_missing(c, &missing)) return rc;
    if (missing) return QVMGR_ERR_not_managed_name;
    *full = SM_string_copy(PDM_NAMES::Encoded(c).c_str());
    return 0;
}

int QVMGR_convert_name_to_cli(const char* name, char** cli) {
    HOST__check_fault("QVMGR_convert_name_to_cli");
    if (!name || !cli) return QVMGR_ERR_null_argument;
    Components c;
    // The part layer names a managed part by its file in the store.
    if (int rc = PDM_NAMES::Parse(name, PDM_NAMES::kEncoded | PDM_NAMES::kStoreFile, &c)) return rc;
    *cli = SM_string_copy(PDM_NAMES::Cli(c).c_str());
    return 0;
}
