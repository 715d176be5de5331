// The encoded exports: each asks for its settings in the document's dialog
// of that format, then hands the working data, the settings and the path
// to an encoder of the layer, which replaces the target only with a
// complete file.
#include <string>

#include "EditorDoc.h"
#include "Generic.h"
#include "MP3FrequencyDialog.h"
#include "OperationProgress.h"
#include "TempAudioFileText.h"
#include "platform/LastError.h"
#include "platform/OggVorbisEncoder.h"
#include "platform/WmaEncoder.h"

namespace {

// Maps an encoder's outcome to the RESULT_ codes. A failure shows its message here, so callers
// only pass the code on; a cancel stays silent.
int ResultOf(const platform::EncodeOutcome& outcome)
{
    switch (outcome.status) {
    case platform::EncodeStatus::Ok:
        return RESULT_OK;
    case platform::EncodeStatus::Cancelled:
        return RESULT_CANCELLED;
    case platform::EncodeStatus::Failed:
        break;
    }
    // A nonzero code is set as the last error again before the system error is shown, since that
    // call is given only the text.
    if (outcome.systemError != 0) {
        platform::SetLastSystemError(outcome.systemError);
        ShowSystemError(outcome.message.c_str());
    } else {
        // Passed through "%s" so that a percent sign in the message is not read as a format.
        ShowMessageText("%s", outcome.message.c_str());
    }
    return RESULT_FAILED;
}

} // namespace

void CEditorDoc::AnnounceEncode(const char* message)
{
    progress->SetMessage(message, 1);
    // Counted in hundreds of bytes, as the SetPos call in RunEncoder is: 1,000,000 bytes give a
    // range of 10,000.
    progress->SetRange(dataLength / 100);
}

OperationResult CEditorDoc::RunEncoder(CExportDialog& settings, const EncoderCall& encode)
{
    settings.SetDocument(this);
    settings.DoModal();
    if (!settings.IsOK())
        return RESULT_CANCELLED;
    // Empty data skips this check, and the encoder is then given a length of 0.
    if (dataLength > 0 && !SourceReadable(&workFile)) {
        ShowMessageText("Failed to read the working audio for %s", documentPath);
        return RESULT_FAILED;
    }
    // Built only after SourceReadable, which may remap the file and so change pcmView.
    const platform::PcmInput input{workFile.pcmView, dataLength, channels, bitsPerSample, sampleRate};
    return AsResult(ResultOf(encode(input, [this](uint32_t bytesDone) {
        progress->SetPos(bytesDone / 100);
        // False once Cancel is set, which tells the encoder to stop.
        return progress->m_bCancel == 0;
    })));
}

OperationResult CEditorDoc::WriteMP3()
{
    AnnounceEncode("Encoding MP3 file...");
    if (!platform::IsMp3SampleRate(sampleRate)) {
        CMP3FrequencyDialog().DoModal();
        return RESULT_FAILED;
    }
    // Settings() is read when RunEncoder calls this, after the dialog has closed with OK.
    return RunEncoder(mp3Dialog, [this](const platform::PcmInput& input, const platform::EncodeProgress& report) {
        return platform::Mp3Encoder().Encode(input, mp3Dialog.Settings(), documentPath, report);
    });
}

OperationResult CEditorDoc::WriteWMA()
{
    AnnounceEncode("Encoding WMA file...");
    return RunEncoder(wmaDialog, [this](const platform::PcmInput& input, const platform::EncodeProgress& report) {
        return platform::WmaEncoder().Encode(input, wmaDialog.Settings(), documentPath, report);
    });
}

OperationResult CEditorDoc::WriteOGG()
{
    AnnounceEncode("Encoding OGG file...");
    return RunEncoder(oggEncode, [this](const platform::PcmInput& input, const platform::EncodeProgress& report) {
        return platform::OggVorbisEncoder().Encode(input, oggEncode.Settings(), documentPath, report);
    });
}
