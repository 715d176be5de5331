/*
 * Supplies the license wording as one constant string, which lives as long as the program and must
 * not be freed or changed by the caller.
 */
#include "LicenseText.h"

const char* LicenseAgreementText()
{
    // Lines end in \r\n because a Windows-style multi-line edit breaks lines at that pair.
    return "WENDMOOR AUDIO EDITOR LICENSE AGREEMENT\r\n\r\n"
           "Please read this agreement carefully before using the Wendmoor Audio Editor.  By using the "
           "program you agree to be bound by its terms.\r\n\r\n"
           "1. You may install and use the program on any number of computers that you own or control.\r\n\r\n"
           "2. You may not sell, rent or lease the program, or pass it off as your own work.\r\n\r\n"
           "3. The program is provided \"as is\", without warranty of any kind.  Keep copies of the audio you "
           "edit: the maker is not liable for any loss of data or other damage arising from its use.\r\n";
}
