// Annotation text packing of the numbered routines: fixed-length lines into
// the host's packed text (zy0556), a dimension's text split into its three
// packed parts by the dimension text settings (zy0553), and the helpers the
// legacy drafting routines share (zy_legacy_drf_internal.h).
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/legacy/text_pack.h"
#include "host/part/part.h"
#include "zy_legacy_drf.h"
#include "zy_legacy_drf_internal.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"

namespace {

constexpr char kZy0556EndMark = '\x03';

// The words of one record of `t` characters as the line checks count them.
int zy0556_check_words(int t, int bias) { return (t + bias) / 4 + 1; }

}  // namespace

namespace zy {
namespace ldrf {

std::string fixed_line(const char* lines, int i, zy_hidden_len_t hidden, int maximum) {
    const int width = F2C_clamp_length(hidden);
    const char* line = lines + static_cast<size_t>(i) * static_cast<size_t>(width);
    const int n = std::min(trimmed_length(line, width), std::max(maximum, 0));
    return std::string(line, static_cast<size_t>(n));
}

std::vector<std::string> fixed_lines(const char* lines, int n, zy_hidden_len_t hidden, int maximum) {
    std::vector<std::string> out;
    if (!lines) return out;
    for (int i = 0; i < n; ++i) out.push_back(fixed_line(lines, i, hidden, maximum));
    return out;
}

int check_fixed_lines(const char* lines, int n, zy_hidden_len_t hidden, int bias) {
    if (!lines) return 0;
    const int width = F2C_clamp_length(hidden);
    int64_t words = 0;
    for (int i = 0; i < n; ++i) {
        const int t = trimmed_length(lines + static_cast<size_t>(i) * static_cast<size_t>(width), width);
        if (t > kLineMax) return kLineTooLong;
        words += zy0556_check_words(t, bias);
    }
    return words > kLineWords ? kTooManyWords : 0;
}

int pack(int mode, std::vector<std::string> lines, int capacity, int* count, int32_t* words) {
    *count = 0;
    if (mode == 1) {
        int* state = DIM_ask_state_words();
        state[0] = 25;
        state[1] = 1;
        state[2] = 1;
        const std::string& first = lines.empty() ? std::string() : lines.front();
        const size_t t = first.size();
        const bool whole = (t >= 3 && first.compare(t - 3, 3, "<+>") == 0) ||
                           (t >= 8 && first.compare(t - 8, 3, "<+>") == 0);
        if (whole) {
            // The scratch of the whole-text path: the lines that start
            // before its last word.
            size_t keep = 0;
            int position = 1;
            while (keep < lines.size() && position < kScratchWords) {
                position += TEXT_PACK_record_words(static_cast<int>(lines[keep].size()));
                ++keep;
            }
            lines.resize(keep);
        }
    }
    return TEXT_PACK_lines(mode, lines, capacity, count, words);
}

std::vector<std::string> unpack(const int32_t* counted, int capacity, bool stop_at_end_mark) {
    std::vector<std::string> lines;
    if (!counted) return lines;
    const int count = std::clamp<int32_t>(counted[0], 0, std::max(capacity, 0));
    lines = TEXT_PACK_unpack(counted + 1, count);
    if (stop_at_end_mark) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].empty() && lines[i].back() == kZy0556EndMark) {
                lines.resize(i + 1);
                break;
            }
        }
    }
    return lines;
}

}  // namespace ldrf
}  // namespace zy

ZY_API(cpe) ZY_PLAIN_NAME void zy0556(const int* mode, const int* num_lines, const char* lines, int* num_words,
                                      int* packed, zy_hidden_len_t lines_len) {
    ZY_LEGACY_VOID(zy0556, untraced, no_init_test, no_handler, not_retiring) {
        if (!num_words) return;
        *num_words = 0;
        if (!num_lines || *num_lines < 1) {
            *num_words = -1;
            return;
        }
        if (!mode || !lines || !packed) return;
        // The caller's array holds the packed text of its lines: at most 35
        // words a line of 133 characters.
        int count = 0;
        zy::ldrf::pack(*mode, zy::ldrf::fixed_lines(lines, *num_lines, lines_len, zy::ldrf::kLineSlot),
                       std::numeric_limits<int>::max(), &count, packed);
        *num_words = count;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_PLAIN_NAME void zy0553(const char* main_text, const int* num_appended, const char* appended,
                                      int* main_packed, int* appended_packed, int* more_packed,
                                      zy_hidden_len_t main_len, zy_hidden_len_t appended_len) {
    ZY_LEGACY_VOID(zy0553, untraced, no_init_test, no_handler, not_retiring) {
        if (!main_packed || !appended_packed || !more_packed) return;
        main_packed[0] = appended_packed[0] = more_packed[0] = 0;
        const ANN_settings settings = ANN_ask_settings(CONTEXT_ask_work_part());
        std::string text = main_text ? zy::ldrf::fixed_line(main_text, 0, main_len, zy::ldrf::kLineSlot) : "";
        const int n = num_appended && appended ? std::max(*num_appended, 0) : 0;
        const std::vector<std::string> lines = zy::ldrf::fixed_lines(appended, n, appended_len, zy::ldrf::kLineSlot);
        DIM_split_text(settings.dim_text, settings.appended_text, text, lines, main_packed, zy::ldrf::kMainWords,
                       appended_packed, more_packed, zy::ldrf::kLineWords);
    } ZY_LEGACY_END;
}
