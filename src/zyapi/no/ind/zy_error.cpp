// Error codes of the interface: the core code table, its registration, and
// the text of a code for user programs.
#include <cstdio>
#include <cstring>
#include <vector>

#include "zy_frame.h"

namespace {
// The core table, range 1105000, texts exactly as the system has always
// shipped them.
const ERROR_code_text_s core_table[] = {
    {1105000, "ZY_initialize must be called by main routine"},
    {1105001, "Subroutine is not callable from internal zyapi"},
    {1105002, "ZY_initialize may not be called once ZY_terminate is called"},
    {1105004, "The first parameter passed in was invalid"},
    {1105005, "The second parameter passed in was invalid"},
    {1105006, "The third parameter passed in was invalid"},
    {1105007, "The fourth parameter passed in was invalid"},
    {1105008, "TREL calling Zyapi has not been initialized correctly."},
    {1105009, "TREL calling Zyapi argument counts do not agree."},
    {1105010, "TREL calling Zyapi argument types do not agree."},
    {1105011, "TREL calling Zyapi argument sizes do not agree."},
    {1105012, "A part must be loaded to use this function"},
    {1105013, "The fifth parameter passed in was invalid"},
    {1105014, "The sixth parameter passed in was invalid"},
    {1105015, "The seventh parameter passed in was invalid"},
    {1105016, "The eigth parameter passed in was invalid"},
    {1105017, "Invalid type of function specified"},
    {1105018, "Unable to exit from the Run Dialog"},
    {1105019, "Invalid library specified"},
    {1105020, "Entry point not found in library"},
    {1105021, "Out of memory during library load"},
    {1105022, "Unexpected library load error"},
    {1105023, "The function is not supported on this platform"},
    {1105024, "The operation must be performed in a fully loaded part"},
    {1105025, "The operation requires a work part to be present"},
    {1105026, "There is no default printer, or the printer setting is wrong."},
    {1105027, "The ninth parameter passed in was invalid"},
    {1105028, "The tenth parameter passed in was invalid"},
    {1105030, "KZ not connected to Archivar."},
    {1105031, "Only ASCII data is supported"},
    {1105032, "The operation could not obtain a valid result"},
    {1105033, "Mating condition structure incorrectly initialized. Call ZY_ASSEM_init_mc"},
    {1105034, "Attribute title is bigger than ZY_ATTR_MAX_TITLE_LEN"},
    {1105035, "Length of Attribute value is bigger than ZY_ATTR_MAX_STRING_LEN"},
    {1105036, "Attributes used in annotation cannot be deleted"},
    {1105037, "The eleventh parameter passed in was invalid"},
    {1105038, "The twelfth parameter passed in was invalid"},
    {1105039, "The thirteenth parameter passed in was invalid"},
    {1105040, "Querying the class id is not allowed for this UDO"},
    {1105041, "Some members of this group belong to an existing unique membership group."},
    {1105042, "There is no displayed part or the displayed part is invalid for this operation."},
    {1105043, "The object being queried is not smart."},
    {1105044, "A file specification cannot be used with the IMPORT_body_frec_update_link option."},
    {1105045, "A file specification must be used with the IMPORT_body_frec_redefine_link option."},
    {1105046, "An invalid update option was passed to this function."},
    {1105047, "The specified file does not exist."},
    {1105049, "The specified filename is invalid."},
    {1105050, "This is not applicable for tabular note with lock content."},
    {1105051, "This is not applicable for tabular note with lock format."},
    {1105052, "Some or all of the selected entities do not belong to the work part."},
    {0, nullptr},
};

// The earlier levels' core tables: the previous level ends with 1105043; the
// earliest ends with 1105039, lacks 1105032 and has two texts of its own.
const ERROR_code_text_s* level_core_table() {
    static auto& table = *new std::vector<ERROR_code_text_s>;
    if (zy::at_level(zy::Level::Current)) return core_table;
    if (table.empty()) {
        bool earliest = zy::at_level(zy::Level::Earliest);
        int last = earliest ? 1105039 : 1105043;
        for (const ERROR_code_text_s* p = core_table; p->text; ++p) {
            if (p->code > last || (earliest && p->code == 1105032)) continue;
            ERROR_code_text_s e = *p;
            if (earliest && e.code == 1105027) e.text = "The nineth parameter passed in was invalid";
            if (earliest && e.code == 1105030) e.text = "The Archivar connection is not active.";
            table.push_back(e);
        }
        table.push_back(ERROR_code_text_s{0, nullptr});
    }
    return table.data();
}
}  // namespace

void ZY__register_error_table() {
    ERROR_register_decoder_fn(1105000, 5000, ERROR_decode_in_table, level_core_table());
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_get_fail_message(int code, char message[133]) {
    ZY_TRACE("ZY_get_fail_message");
    if (!message) return 1;  // no buffer to write into: nothing found for the caller
    if (code < 0) {
        zq4599(code, message);
        return 0;
    }
    const char* text = ERROR_decode(code);
    if (!text && code == ZY_ERR_NOT_INITIALIZED) text = core_table[0].text;
    if (!text) {
        std::snprintf(message, ZY_FAIL_MESSAGE_SIZE, "NO error text found for error %d", code);
        return 1;
    }
    std::strncpy(message, text, ZY_FAIL_MESSAGE_SIZE - 1);
    message[ZY_FAIL_MESSAGE_SIZE - 1] = '\0';
    return 0;
}
