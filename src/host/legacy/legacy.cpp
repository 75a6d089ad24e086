// Kernel error report, the last solid-operation status, file specifications
// and environment translation for the legacy routines.
#include "host/legacy/legacy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/testing.h"

VKIERR_s vkierr{};

namespace {
int last_solid_status = 0;

// Texts of the kernel-layer codes the host knows by name; any other code has
// the host's text of it, or is reported by number when there is none.
struct KernelText {
    int code;
    const char* text;
};
constexpr KernelText kernel_texts[] = {
    {1, "KERNEL: GENERAL FAILURE"},
    {2, "KERNEL: INVALID ENTITY"},
    {3, "KERNEL: SELF-INTERSECTING GEOMETRY"},
    {4, "KERNEL: BODIES DO NOT INTERSECT"},
    {5, "KERNEL: TOLERANCE TOO SMALL"},
};

void legacy_reset() {
    vkierr = VKIERR_s{};
    last_solid_status = 0;
}
const HOST_reset_registration legacy_registration{{"legacy records", HOST_RESET_service, nullptr, legacy_reset}};
}  // namespace

void ziviv(const int* code) {
    HOST__check_fault("ziviv");
    if (!code) ERROR_raise("ziviv", __LINE__, ERROR_bad_argument_code, "ziviv: no code");
    std::string text;
    for (const auto& k : kernel_texts)
        if (k.code == *code) text = k.text;
    if (const char* known = text.empty() ? ERROR_decode(*code) : nullptr) text = known;
    if (text.empty()) text = "KERNEL ERROR " + std::to_string(*code);
    vkierr.code = *code;
    // 0 is success; every other code is a failure.
    vkierr.severity = *code == 0 ? 0 : 2;
    vkierr.length = static_cast<int32_t>(std::min<size_t>(text.size(), sizeof vkierr.text));
    std::memcpy(vkierr.text, text.data(), static_cast<size_t>(vkierr.length));
}

int SOLID_ask_last_status() { return last_solid_status; }
void SOLID_set_last_status(int status) { last_solid_status = status; }
void HOST_TEST_set_last_solid_status(int status) { SOLID_set_last_status(status); }

namespace {
void legacy_put(FSPEC* out, const std::string& s) {
    out->count = static_cast<int32_t>(std::min<size_t>(s.size(), FSPEC_max_chars));
    std::memcpy(out->text, s.data(), static_cast<size_t>(out->count));
}

std::string normalised(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && !out.empty() && out.back() == '/') continue;
        // A "./" step adds nothing.
        if (s[i] == '.' && (out.empty() || out.back() == '/') && i + 1 < s.size() && s[i + 1] == '/') {
            ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}
}  // namespace

void fm1830(const FSPEC* in, const int* option, FSPEC* out, int* status) {
    if (!out || !status) ERROR_raise("fm1830", __LINE__, ERROR_bad_argument_code, "fm1830: no output");
    HOST__check_fault("fm1830");
    out->count = 0;
    if (!in || !option || in->count < 0 || in->count > FSPEC_max_chars) {
        *status = ERROR_bad_argument_code;
        return;
    }
    std::string spec = normalised(std::string(in->text, static_cast<size_t>(in->count)));
    size_t slash = spec.rfind('/');
    std::string name = slash == std::string::npos ? spec : spec.substr(slash + 1);
    size_t dot = name.rfind('.');
    switch (*option) {
        case FM1830_normalise: legacy_put(out, spec); break;
        case FM1830_directory: legacy_put(out, slash == std::string::npos ? "" : slash == 0 ? "/" : spec.substr(0, slash)); break;
        case FM1830_simple_name: legacy_put(out, name); break;
        case FM1830_stem: legacy_put(out, dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)); break;
        case FM1830_extension: legacy_put(out, dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1)); break;
        default: *status = ERROR_bad_argument_code; return;
    }
    *status = 0;
}

int env_ftn_translate_variable(const int32_t* name, int32_t* value, const int* maximum) {
    if (!name || !value || !maximum) return 1;
    if (int code = HOST__fault_code("env_ftn_translate_variable")) return code;
    int count = std::max(*name, 0);
    std::string n(reinterpret_cast<const char*>(name + 1), static_cast<size_t>(count));
    if (n.empty() || n.find('=') != std::string::npos || n.find('\0') != std::string::npos) return 1;
    const char* v = ENV_translate_variable(n.c_str());
    if (!v) return 1;
    size_t length = std::min(std::strlen(v), static_cast<size_t>(std::max(*maximum, 0)));
    char* chars = reinterpret_cast<char*>(value + 1);
    std::memcpy(chars, v, length);
    chars[length] = '\0';
    *value = static_cast<int32_t>(length);
    return 0;
}
