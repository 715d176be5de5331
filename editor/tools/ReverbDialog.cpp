/*
 * Sets up the reverb as a variant of the shared echo dialog: the constructor passes the template,
 * stem and reverb pass kind to CEchoToolDialog, and AddDefaultPresets gives that base the table of
 * built-in presets.
 */
#include "ReverbDialog.h"

#include "FXResource.h"

namespace {

constexpr CEchoToolDialog::Preset REVERB_PRESETS[] = {
    {"Typical Reverb", 1, {-2.5f, -2.5f}, 0, {-5, -5}, 0, {185, 185}, {65, 65}, 0},
    {"Small Room", 1, {95, 95}, 1, {50, 50}, 1, {60, 60}, {60, 60}, 0},
    {"Large Room", 0, {70, 100}, 1, {62, 54}, 1, {329, 177}, {70, 50}, 0},
    {"Robotic", 1, {-90, -90}, 0, {-2.5f, -2.5f}, 0, {3, 3}, {20, 20}, 0},
};

} // namespace

CReverbDialog::CReverbDialog()
    : CEchoToolDialog(IDD_REVERB, "reverb", EchoPassKind::Reverb, {-2.0f, -4.0f, 300.0f, 1000.0f, 50.0f})
{
}

void CReverbDialog::AddDefaultPresets(platform::CListBox* list)
{
    AddDeclinePresets(list, REVERB_PRESETS);
}
