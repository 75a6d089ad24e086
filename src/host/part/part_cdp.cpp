// The list of recently displayed parts and searching it.
#include "host/part/part_cdp.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

struct CdpState {
    std::vector<std::string> files;  // newest first
    bool disabled = false;
};
CdpState& cdp_state() {
    static auto& s = *new CdpState;
    return s;
}
void cdp_reset() { cdp_state() = CdpState(); }
const HOST_reset_registration cdp_registration{{"recent parts", HOST_RESET_service, nullptr, cdp_reset}};

std::string cdp_lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool cdp_match(std::string name, std::string pattern, bool case_sensitive, int type) {
    if (pattern.empty()) return true;
    if (!case_sensitive && type != 3) {
        name = cdp_lower(name);
        pattern = cdp_lower(pattern);
    }
    switch (type) {
        case 0: return name.find(pattern) != std::string::npos;
        case 1: return name.compare(0, pattern.size(), pattern) == 0;
        case 2: return name.size() >= pattern.size() && name.compare(name.size() - pattern.size(), pattern.size(), pattern) == 0;
        case 3: return ::fnmatch(pattern.c_str(), name.c_str(), case_sensitive ? 0 : FNM_CASEFOLD) == 0;
        default: return false;
    }
}

}  // namespace

void PART__note_displayed(const std::string& file) {
    CdpState& s = cdp_state();
    if (s.disabled || file.empty()) return;
    s.files.erase(std::remove(s.files.begin(), s.files.end(), file), s.files.end());
    s.files.insert(s.files.begin(), file);
    if (s.files.size() > static_cast<size_t>(PART_CDP_max)) s.files.resize(PART_CDP_max);
}

void PART_disable_cdp_list_update() { cdp_state().disabled = true; }
void PART_enable_cdp_list_update() { cdp_state().disabled = false; }

void PART_list_all_mru_part_tags(int max, int* count, tag_t** tags) {
    const auto& files = cdp_state().files;
    size_t n = max < 0 ? files.size() : std::min(files.size(), static_cast<size_t>(max));
    *count = static_cast<int>(n);
    if (!tags) return;
    *tags = nullptr;
    if (n == 0) return;
    *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * n));
    for (size_t i = 0; i < n; ++i) (*tags)[i] = PART_ask_part_of_filename(files[i].c_str());
}

std::vector<PART_cdp_match_s> PART_cdp_matches(const char* pattern, bool case_sensitive, int type) {
    std::vector<PART_cdp_match_s> out;
    for (const std::string& f : cdp_state().files) {
        char* shown = PART_name_for_display(4, f.c_str());
        std::string name = shown ? shown : f;
        SM_free(shown);
        size_t slash = name.rfind('/');
        std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        if (cdp_match(leaf, pattern ? pattern : "", case_sensitive, type))
            out.push_back({name, PART_ask_part_of_filename(f.c_str())});
    }
    return out;
}
