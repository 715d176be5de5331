/*
 * Returns links fixed when the program is built; only the mail link is put together here, from two
 * parts.
 */
#include "LinkTargets.h"

std::string LinkTargets::WebPage()
{
    return WENDMOOR_WEB_PAGE;
}

std::string LinkTargets::SupportMail()
{
    return std::string("mailto:") + WENDMOOR_SUPPORT_ADDRESS;
}

std::string LinkTargets::OnlineManual()
{
    return WENDMOOR_MANUAL_PAGE;
}

std::string LinkTargets::Mp3LibraryPage()
{
    return WENDMOOR_MP3_LIBRARY_PAGE;
}
