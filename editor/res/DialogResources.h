#pragma once

#include <vector>

#include "platform/DialogTemplate.h"

// Every dialog template of the program, named by the function in its
// group's file that makes it. This list is the only place a template is
// declared and entered in the table.
#define WENDMOOR_DIALOG_TEMPLATES(X) \
    X(OperationDialogTemplate)       \
    X(IntroDialogTemplate)           \
    X(Intro2DialogTemplate)          \
    X(TempFileDialogTemplate)        \
    X(IODeviceDialogTemplate)        \
    X(XFolderDialogTemplate)         \
    X(SplitSettingDialogTemplate)    \
    X(NewAudioDialogTemplate)        \
    X(PCMDialogTemplate)             \
    X(SplitOnLoadDialogTemplate)     \
    X(FxParametersDialogTemplate)    \
    X(VolumeDialogTemplate)          \
    X(CopyChannelDialogTemplate)     \
    X(MuteDialogTemplate)            \
    X(InvertDialogTemplate)          \
    X(ReverseDialogTemplate)         \
    X(SwapDialogTemplate)            \
    X(PitchShiftDialogTemplate)      \
    X(StretchCompressDialogTemplate) \
    X(Mp3FrequencyDialogTemplate)    \
    X(ChorusDialogTemplate)          \
    X(FlangeDialogTemplate)          \
    X(EqualizerDialogTemplate)       \
    X(AudioIOFailureDialogTemplate)  \
    X(ColorSettingsDialogTemplate)   \
    X(QualityDialogTemplate)         \
    X(MarkerTimesDialogTemplate)     \
    X(KeyValueEditDialogTemplate)    \
    X(OggInfoDialogTemplate)         \
    X(WmaInfoDialogTemplate)         \
    X(Mp3InfoDialogTemplate)         \
    X(Mp3ExportDialogTemplate)       \
    X(WmaExportDialogTemplate)       \
    X(OggExportDialogTemplate)       \
    X(WmaInstallDialogTemplate)      \
    X(WmaRedistFailDialogTemplate)   \
    X(FadeDialogTemplate)            \
    X(MixPasteDialogTemplate)        \
    X(InsertSilenceDialogTemplate)   \
    X(SineWaveDialogTemplate)        \
    X(EchoDialogTemplate)            \
    X(ReverbDialogTemplate)          \
    X(MultiVoiceDialogTemplate)      \
    X(ChangeQualityDialogTemplate)   \
    X(LevelsDialogTemplate)          \
    X(RecordingDialogTemplate)       \
    X(AboutDialogTemplate)           \
    X(HelpDialogTemplate)            \
    X(HelpTopicDialogTemplate)

#define WENDMOOR_DECLARE_DIALOG_TEMPLATE(name) platform::DialogTemplate name();
WENDMOOR_DIALOG_TEMPLATES(WENDMOOR_DECLARE_DIALOG_TEMPLATE)
#undef WENDMOOR_DECLARE_DIALOG_TEMPLATE

// The program's dialog template of that id. An id with no template is an
// internal fault: it is reported, and the empty template given back makes
// no dialog (its DoModal answers -1, its Create false).
const platform::DialogTemplate& LoadDialogResource(int id);

// The ids of every template in the table, in ascending order.
std::vector<int> DialogResourceIds();
