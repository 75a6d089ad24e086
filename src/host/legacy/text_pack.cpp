// The host's packed text and the dimension text settings (text_pack.h).
#include "host/legacy/text_pack.h"

#include <algorithm>
#include <cstring>

#include "host/reset.h"
#include "host/text/text.h"

namespace {

int tpack_state[3] = {0, 0, 0};

void tpack_reset() { tpack_state[0] = tpack_state[1] = tpack_state[2] = 0; }
const HOST_reset_registration tpack_registration{{"dimension state words", HOST_RESET_service, nullptr, tpack_reset}};

char* tpack_bytes(int32_t* record) { return reinterpret_cast<char*>(record + 1); }
const char* tpack_bytes(const int32_t* record) { return reinterpret_cast<const char*>(record + 1); }

void tpack_end(int32_t* record, char mark) {
    int n = std::max<int32_t>(record[0], 0);
    char* bytes = tpack_bytes(record);
    bytes[n] = mark;
    // The rest of the last word is cleared.
    for (int i = n + 1; i < (n + 1 + 3) / 4 * 4; ++i) bytes[i] = '\0';
    record[0] = n + 1;
}

// The end of the tolerance path: a first line that ends with "<+>", or with
// "<+>" and a five-character code.
bool tpack_plus_code(const std::string& line) {
    size_t n = line.size();
    if (n >= 3 && line.compare(n - 3, 3, "<+>") == 0) return true;
    return n >= 8 && line.compare(n - 8, 3, "<+>") == 0;
}

// Writes the records of `lines` into `out` (a vector the size of the
// records): the same form the plain and the tolerance paths produce.
void tpack_write(const std::vector<std::string>& lines, std::vector<int32_t>& out) {
    size_t p = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int32_t* record = out.data() + p;
        record[0] = static_cast<int32_t>(lines[i].size());
        std::memcpy(tpack_bytes(record), lines[i].data(), lines[i].size());
        if (i + 1 == lines.size())
            k262b(record);
        else
            k262a(record);
        p += 1 + static_cast<size_t>(tc029(record));
    }
}

size_t tpack_total(const std::vector<std::string>& lines) {
    size_t total = 0;
    for (const auto& l : lines) total += static_cast<size_t>(TEXT_PACK_record_words(static_cast<int>(l.size())));
    return total;
}

}  // namespace

void k262a(int32_t* record) { tpack_end(record, TEXT_PACK_mark_more); }
void k262b(int32_t* record) { tpack_end(record, TEXT_PACK_mark_last); }

int tc029(const int32_t* record) { return record[0] < 1 ? 0 : static_cast<int>((static_cast<int64_t>(record[0]) + 3) / 4); }

int TEXT_PACK_record_words(int bytes) { return 1 + (std::max(bytes, 0) + 1 + 3) / 4; }

int* DIM_ask_state_words() { return tpack_state; }

int zw556b(const int32_t* scratch, int num_lines, int slot_words, int32_t* words, int capacity, int* next) {
    std::vector<std::string> lines;
    for (int i = 0; i < num_lines; ++i) {
        const int32_t* record = scratch + static_cast<size_t>(i) * static_cast<size_t>(slot_words);
        int n = std::clamp<int32_t>(record[0], 0, (slot_words - 1) * 4);
        lines.emplace_back(tpack_bytes(record), static_cast<size_t>(n));
    }
    size_t total = tpack_total(lines);
    if (total > static_cast<size_t>(std::max(capacity, 0))) return TEXT_PACK_ERR_too_long;
    std::vector<int32_t> out(total, 0);
    tpack_write(lines, out);
    std::copy(out.begin(), out.end(), words);
    *next = static_cast<int>(total) + 1;
    return 0;
}

int TEXT_PACK_lines(int mode, const std::vector<std::string>& lines, int capacity, int* num_words, int32_t* words) {
    *num_words = 0;
    if (lines.empty()) return 0;
    if (tpack_total(lines) > static_cast<size_t>(std::max(capacity, 0))) return TEXT_PACK_ERR_too_long;
    if (mode == 1 && !lines[0].empty() && tpack_plus_code(lines[0])) {
        // The tolerance path: the dimension state, the lines as scratch
        // records (their last word cleared), converted by zw556b.
        int* state = DIM_ask_state_words();
        state[0] = 25;
        state[1] = 4;
        state[2] = 17;
        int longest = 0;
        for (const auto& l : lines) longest = std::max(longest, static_cast<int>(l.size()));
        int slot = TEXT_PACK_record_words(longest);
        std::vector<int32_t> scratch(static_cast<size_t>(slot) * lines.size(), 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            int32_t* record = scratch.data() + i * static_cast<size_t>(slot);
            record[0] = static_cast<int32_t>(lines[i].size());
            record[slot - 1] = 0;
            std::memcpy(tpack_bytes(record), lines[i].data(), lines[i].size());
        }
        int next = 1;
        int status = zw556b(scratch.data(), static_cast<int>(lines.size()), slot, words, capacity, &next);
        if (status != 0) return status;
        *num_words = next - 1;
        return 0;
    }
    std::vector<int32_t> out(tpack_total(lines), 0);
    tpack_write(lines, out);
    std::copy(out.begin(), out.end(), words);
    *num_words = static_cast<int>(out.size());
    return 0;
}

std::vector<std::string> TEXT_PACK_unpack(const int32_t* words, int count) {
    std::vector<std::string> lines;
    int p = 0;
    while (p < count) {
        int length = words[p];
        int w = tc029(words + p);
        if (w >= count - p) break;
        // The end mark is the last counted byte.
        lines.emplace_back(tpack_bytes(words + p), static_cast<size_t>(std::max(length - 1, 0)));
        p += 1 + w;
    }
    return lines;
}

int DIM_split_text(int setting, int arrangement, const std::string& text, const std::vector<std::string>& lines,
                   int32_t* text_words, int text_capacity, int32_t* line_words, int32_t* more_line_words,
                   int line_capacity) {
    std::vector<int32_t> packed_text, packed_lines, packed_more;
    int n_text = 0, n_lines = 0, n_more = 0;
    bool own = setting == 3 || setting == 4;
    bool appended = setting == 2 || setting == 4;
    bool apart = arrangement == 5 && lines.size() > 1;
    if (own) {
        std::string cut = text.substr(0, static_cast<size_t>(TEXT::utf8_cut(text.data(), static_cast<int>(text.size()), 132)));
        packed_text.resize(static_cast<size_t>(std::max(text_capacity, 0)));
        int status = TEXT_PACK_lines(0, {cut}, text_capacity, &n_text, packed_text.data());
        if (status != 0) return status;
    }
    if (appended) {
        std::vector<std::string> first = lines, rest;
        if (arrangement == 5 && !lines.empty()) {
            first.assign(lines.begin(), lines.begin() + 1);
            rest.assign(lines.begin() + 1, lines.end());
        }
        packed_lines.resize(static_cast<size_t>(std::max(line_capacity, 0)));
        packed_more.resize(static_cast<size_t>(std::max(line_capacity, 0)));
        int status = TEXT_PACK_lines(0, first, line_capacity, &n_lines, packed_lines.data());
        if (status == 0 && apart) status = TEXT_PACK_lines(0, rest, line_capacity, &n_more, packed_more.data());
        if (status != 0) return status;
    }
    if (own) {
        text_words[0] = n_text;
        std::copy(packed_text.begin(), packed_text.begin() + n_text, text_words + 1);
    }
    if (appended) {
        line_words[0] = n_lines;
        std::copy(packed_lines.begin(), packed_lines.begin() + n_lines, line_words + 1);
        if (apart) {
            more_line_words[0] = n_more;
            std::copy(packed_more.begin(), packed_more.begin() + n_more, more_line_words + 1);
        }
    }
    return 0;
}
