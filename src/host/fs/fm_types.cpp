// File types with their codes and extensions, and the two-word date-time.
#include <strings.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/math/civil_date.h"
#include "host/sm/sm.h"

namespace {

struct FileType {
    int type;
    const char* code;
    const char* extension;
};

// The named types; every other type from 0 to 128 has the code "T" and its
// three digits and no extension.
constexpr FileType kTypes[] = {
    {0, "    ", ""},        {1, "TX  ", ".txt"},  {2, "QV  ", ".prt"},   {3, "CG  ", ".cgm"},
    {4, "DT  ", ".dat"},    {5, "LS  ", ".lis"},  {6, "LG  ", ".log"},   {7, "GR  ", ".grx"},
    {8, "PL  ", ".plt"},    {9, "IG  ", ".igs"},  {10, "ST  ", ".stp"},  {11, "DX  ", ".dxf"},
    {12, "CL  ", ".cls"},   {13, "MF  ", ".mfg"}, {14, "SS  ", ".stg"},  {15, "XM  ", ".xml"},
    {16, "HT  ", ".html"},  {19, "TC  ", ".tcl"}, {20, "SH  ", ".sh"},   {21, "SO  ", ".so"},
    {69, "MA  ", ".zmm"},  // mechanism solver files: the analysis file
    {94, "GM  ", ".cgm"},  // graphics metafiles of the numbered export and import routines
    {97, "QT  ", ".tpl"},   {98, "QX  ", ".prtx"}, {100, "IM  ", ".png"}, {101, "JP  ", ".jpg"},
    {172, "CM  ", ".cmp"},  // model-comparison reports: outside the numbered range
    {FM_plot_queue_type, "    ", ".pqf"},  // plot files for the plot queues (ZY_PLOT_add)
    // Workbooks (types above 128 have no code of their own).
    {254, "    ", ".xlsx"}, {255, "    ", ".xlsm"}, {260, "    ", ".xltx"},
};

const FileType* named(int type) {
    for (const FileType& t : kTypes)
        if (t.type == type) return &t;
    return nullptr;
}

void unnamed_code(int type, char code[4]) {
    char text[8];
    std::snprintf(text, sizeof text, "T%03d", type);
    std::memcpy(code, text, 4);
}

void civil_from_days(long long z, int* y, int* m, int* d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(yy + (*m <= 2));
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void fm1870(const int* type, char code[4]) {
    HOST__check_fault("fm1870");
    if (!type || !code) return;
    if (*type < 0 || *type > 128) {
        std::memcpy(code, "    ", 4);
        return;
    }
    if (const FileType* t = named(*type))
        std::memcpy(code, t->code, 4);
    else
        unnamed_code(*type, code);
}

void fm1871(const char* code, int* type) {
    HOST__check_fault("fm1871");
    if (!type) return;
    *type = FM_status(FM_bad_type);
    if (!code || strnlen(code, 4) < 4) return;
    for (int t = 0; t <= 128; ++t) {
        char c[4];
        fm1870(&t, c);
        if (std::memcmp(c, code, 4) == 0) {
            *type = t;
            return;
        }
    }
}

bool FM_is_known_type(int type) { return (type >= 0 && type <= 128) || named(type) != nullptr; }

const char* FM_type_extension(int type) {
    if (type == 172 || type == FM_plot_queue_type) return named(type)->extension;
    if (type < 0 || type > 128) return nullptr;
    const FileType* t = named(type);
    return t ? t->extension : "";
}

int CFI_get_file_type(const char* spec) {
    HOST__check_fault("CFI_get_file_type");
    if (!spec) return 0;
    std::string s = spec;
    size_t slash = s.rfind('/');
    std::string name = slash == std::string::npos ? s : s.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return 0;
    std::string ext = name.substr(dot);
    for (const FileType& t : kTypes)
        if (t.extension[0] && strcasecmp(t.extension, ext.c_str()) == 0) return t.type;
    return 0;
}

bool CFI_is_part_file_type(int type) { return type == 2 || type == 97; }
bool FM_holds_part_type(int type) { return CFI_is_part_file_type(type) || type == 98; }

void FM_date_time_of(long long seconds, int32_t date_time[2]) {
    long long day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    date_time[0] = static_cast<int32_t>(day);
    date_time[1] = static_cast<int32_t>(seconds - day * 86400);
}

void CLOCK_qv_comp_to_string(const int32_t date_time[2], int format, char** date, char** time) {
    HOST__check_fault("CLOCK_qv_comp_to_string");
    if (date) *date = nullptr;
    if (time) *time = nullptr;
    if (!date_time || !date || !time)
        ERROR_raise("fm_types", __LINE__, ERROR_bad_argument_code, "CLOCK_qv_comp_to_string: null argument");
    if (format != 1 && format != 2)
        ERROR_raise("fm_types", __LINE__, FM_unsupported, "CLOCK_qv_comp_to_string: format %d", format);
    // Days 1 January 0001 to 31 December 9999 only.
    if (date_time[0] < -719162 || date_time[0] > 2932896 || date_time[1] < 0 || date_time[1] >= 86400)
        ERROR_raise("fm_types", __LINE__, FM_bad_position, "CLOCK_qv_comp_to_string: no such date-time");
    int y, m, d;
    civil_from_days(date_time[0], &y, &m, &d);
    int s = date_time[1];
    if (format == 1) {
        *date = SM_sprintf("%02d-%s-%04d", d, kMonths[m - 1], y);
        *time = SM_sprintf("%02d:%02d", s / 3600, s / 60 % 60);
    } else {
        *date = SM_sprintf("%04d-%02d-%02d", y, m, d);
        *time = SM_sprintf("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    }
}

bool CLOCK_string_to_qv_comp(const char* date, const char* time, int32_t date_time[2]) {
    HOST__check_fault("CLOCK_string_to_qv_comp");
    if (!date || !time || !date_time) return false;
    int y = 0, m = 0, d = 0, n = 0;
    char mon[4] = {};
    if (std::sscanf(date, "%4d-%2d-%2d%n", &y, &m, &d, &n) == 3 && date[n] == '\0') {
    } else if (n = 0, std::sscanf(date, "%2d-%3[A-Za-z]-%4d%n", &d, mon, &y, &n) == 3 && date[n] == '\0') {
        m = 0;
        for (int i = 0; i < 12; ++i)
            if (strcasecmp(mon, kMonths[i]) == 0) m = i + 1;
    } else {
        return false;
    }
    if (!TRX::Math::ValidCivilDate(y, m, d)) return false;
    int hh = 0, mm = 0, ss = 0;
    n = 0;
    if (std::sscanf(time, "%2d:%2d:%2d%n", &hh, &mm, &ss, &n) == 3 && time[n] == '\0') {
    } else if (n = 0, ss = 0, std::sscanf(time, "%2d:%2d%n", &hh, &mm, &n) == 2 && time[n] == '\0') {
    } else {
        return false;
    }
    if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return false;
    date_time[0] =
        static_cast<int32_t>(TRX::Math::DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)));
    date_time[1] = hh * 3600 + mm * 60 + ss;
    return true;
}
