/*
 * Handles missing WMA support: the caller describes what failed, and the offer asks, runs the
 * installer and explains a failure. Declining or a successful installation ends it without a
 * notice.
 */
#include "WmaRuntimeOffer.h"

#include <filesystem>
#include <system_error>

#include "WMAInstallDialog.h"
#include "WMARedistFail.h"
#include "WMFInstaller.h"
#include "platform/OutsideLibrary.h"

MissingWmaSupport DescribeMissingWmaSupport(const std::string& library, const platform::OutsideLibrary& loaded,
                                           const char* exportName)
{
    MissingWmaSupport missing{library, loaded.Path(), loaded.Error()};
    // When the library did load, the loader has no failure to report, so the missing entry becomes
    // the reason.
    if (loaded.IsLoaded())
        missing.loaderText = std::string("it has no entry \"") + exportName + "\"";
    return missing;
}

std::string WmaSupportFailureText(const MissingWmaSupport& missing, const std::string& installerFailure)
{
    std::string text = installerFailure.empty() ? "" : installerFailure + "\n";
    text += missing.library + " (" + missing.path + ") could not be loaded: " + missing.loaderText + ".\n";
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing, so a file that
    // cannot be checked counts as missing. A file that is present points to the libraries it
    // depends on.
    if (missing.path.empty() || !std::filesystem::exists(missing.path, error))
        return text + "The file is missing from the program folder: reinstalling the Wendmoor Audio Editor puts it "
                      "back.";
    return text + "It is built on FFmpeg's libavformat and libavcodec libraries: installing their packages "
                  "(libavformat and libavcodec), or reinstalling the Wendmoor Audio Editor, may resolve this.";
}

void OfferWmaRuntimeInstall(const MissingWmaSupport& missing)
{
    CWMAInstallDialog question;
    question.DoModal();
    if (!question.Answer())
        return;
    CWMFInstaller installer;
    if (installer.RunWithWaitCursor())
        return;
    WMARedistFail notice;
    // The installer's own failure goes ahead of the load failure in the text.
    notice.SetReason(WmaSupportFailureText(missing, installer.Failure()));
    notice.DoModal();
}
