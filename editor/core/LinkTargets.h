#pragma once

#include <string>

// Where the dialogs' links lead: settings of the build (CMake cache
// variables WENDMOOR_WEB_PAGE, WENDMOOR_SUPPORT_ADDRESS,
// WENDMOOR_MANUAL_PAGE, WENDMOOR_MP3_LIBRARY_PAGE).
struct LinkTargets {
    static std::string WebPage();
    // The support address as a mail link.
    static std::string SupportMail();
    static std::string OnlineManual();
    static std::string Mp3LibraryPage();
};
