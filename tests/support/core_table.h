// The core code table as a user program sees it through ZY_get_fail_message:
// every code of the 1105000 range that has a text, with the text exactly as
// the system gives it at the current level.
#pragma once
#include <ostream>

struct CoreCodeText {
    int code;
    const char* text;
};
inline void PrintTo(const CoreCodeText& c, std::ostream* os) { *os << c.code; }

inline const CoreCodeText kCoreCodeTexts[] = {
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
};

// Codes of the range that have no text at any level.
inline const int kCoreCodeGaps[] = {1105003, 1105029, 1105048, 1105053, 1105100, 1109999};
