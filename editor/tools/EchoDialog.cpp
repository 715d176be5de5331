/*
 * Gives the shared delay dialog the echo's template, start values and built-in presets.
 */
#include "EchoDialog.h"

#include "FXResource.h"

namespace {

// The flag after each level pair sets its unit: Typical Echo's dry -2 is in dB, Canyon Echo's dry
// 100 in percent.
constexpr CEchoToolDialog::Preset ECHO_PRESETS[] = {
    {"Typical Echo", 1, {-2, -2}, 0, {-4, -4}, 0, {300, 300}, {50, 50}, 0},
    {"Canyon Echo", 1, {100, 100}, 1, {60, 60}, 1, {850, 850}, {15, 15}, 0},
    {"Small Room", 1, {100, 100}, 1, {50, 50}, 1, {10, 10}, {50, 50}, 0},
    {"Auditorium", 0, {100, 100}, 1, {80, 20}, 1, {60, 60}, {50, 50}, 0},
    {"Crystalized", 1, {60, 60}, 1, {60, 60}, 1, {2, 2}, {10, 10}, 0},
};

} // namespace

CEchoDialog::CEchoDialog() : CEchoToolDialog(IDD_ECHO, "echo", EchoPassKind::Echo, {-2.0f, -4.0f, 300.0f, 1000.0f, 50.0f})
{
}

void CEchoDialog::AddDefaultPresets(platform::CListBox* list)
{
    AddDeclinePresets(list, ECHO_PRESETS);
}
