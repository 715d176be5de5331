#pragma once

#include <string>

namespace platform {
class OutsideLibrary;
}

// What the WMA import or attribute editor found missing: the library it
// loads, and the export it needed from it.
struct MissingWmaSupport {
    std::string library;    // as the program names it, "Torvane.dll"
    std::string path;       // the file it was loaded from
    std::string loaderText; // the loader's reason, or the missing export
};

// The support a failed load leaves missing; `exportName` is the entry the
// caller looked up (used when the library loaded without it).
MissingWmaSupport DescribeMissingWmaSupport(const std::string& library, const platform::OutsideLibrary& loaded,
                                           const char* exportName);

// The notice's text: what failed, the loader's reason and what provides
// the library, after the installer's own failure when one ran.
std::string WmaSupportFailureText(const MissingWmaSupport& missing, const std::string& installerFailure);

// Offers the installation (CWMAInstallDialog); on Yes runs the installer
// the settings name under the wait cursor, and when there is none or it
// fails, says why (WMARedistFail). The caller goes on as before: the
// import ends cancelled, the attribute editor stays open.
void OfferWmaRuntimeInstall(const MissingWmaSupport& missing);
