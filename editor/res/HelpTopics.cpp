/*
 * Holds the help texts and answers lookups by topic number. One table feeds the three public
 * functions: the title and picture lookups both go through FindHelpTopic, so they agree on which
 * topics exist. A number without an entry is an ordinary case, answered with null, an empty title
 * or the default picture. The table is constant once built, and the lookups change nothing.
 */
#include "HelpTopics.h"

#include "Resource.h"

namespace {

// The table is a local static, built on the first call and kept until the program ends, so
// pointers into it stay valid for callers.
const std::vector<HelpTopic>& Topics()
{
    // Each entry gives number, title, paragraphs and four picture ids. Adjacent string literals
    // without a comma between them join into one paragraph, and a comma starts the next: topic 1
    // has three literals but two paragraphs. Dropping a comma would silently merge two paragraphs.
    static const std::vector<HelpTopic> topics = {
        {1, "Overview",
         {"The Wendmoor Audio Editor records, plays and edits wave, MP3, Ogg Vorbis and WMA audio.",
          "Each open file has a window of its own showing its waveform; the toolbar above holds the file and "
          "editing buttons, the toolbar below the transport buttons and the selection times."},
         {0, 0, 0, 0}},
        {3, "Audio Cable Set-Up",
         {"To record a record player, tape deck or other player, connect its line output to the line input of "
          "your sound card with a cable of the right plugs.",
          "A microphone goes to the microphone input."},
         {332, 0, 0, 0}},
        {4, "Volume Level and Recording Source",
         {"Choose the recording device under Settings > I/O Device Settings; its source and input level are set in "
          "your desktop's sound settings (PulseAudio or PipeWire volume control).",
          "Watch the Audio Levels panel: the loudest parts should stay below the top."},
         {330, 0, 0, 0}},
        {5, "Playing",
         {"Press Play on the lower toolbar to play the file, or the highlighted section when there is one. "
          "Stop ends it; Loop plays the section again and again.",
          "The playback cursor follows the sound across the waveform."},
         {334, 333, 0, 0}},
        {7, "Recording",
         {"Press Record on the lower toolbar: the recording window shows the levels and the time. "
          "Stop ends the recording, which opens in a new window."},
         {336, 335, 0, 0}},
        {8, "Selecting a Section",
         {"Drag across the waveform to highlight a section; its start, end and length show below. "
          "The markers set a section that stays while you work elsewhere."},
         {0, 0, 0, 0}},
        {11, "Zooming",
         {"The zoom buttons beside the waveform, the View menu and the mouse wheel zoom in and out; "
          "Full View shows the whole file."},
         {0, 0, 0, 0}},
        {12, "Editing",
         {"Cut, copy, delete and paste act on the highlighted section or between the markers, from the Edit "
          "menu, the toolbar or the waveform's context menu.",
          "The Tools and Effects menus change the section; Undo takes back the last four changes."},
         {326, 329, 328, 325}},
        {13, "Keyboard Shortcuts",
         {"Ctrl+N new, Ctrl+O open, Ctrl+S save, Ctrl+Z undo, Ctrl+Y redo, Ctrl+X cut, Ctrl+C copy, Ctrl+V paste, "
          "Del delete, F1 the manual. Alt and a menu's letter, or F10, open the menus."},
         {324, 326, 0, 0}},
        {14, "Typical Uses",
         {"Putting records and tapes onto the computer, trimming and joining recordings, cleaning up "
          "speech, and saving audio as MP3, Ogg Vorbis or WMA."},
         {0, 0, 0, 0}},
        {16, "Recording From Microphone or Line In",
         {"Choose the input under Settings > I/O Device Settings, then pick the microphone or line input as the "
          "source in your desktop's sound settings."},
         {0, 0, 0, 0}},
        {17, "Silence on Playback",
         {"Check the output device under Settings > I/O Device Settings and that the output is not muted in your "
          "desktop's sound settings. Without a sound card the program plays into silence."},
         {0, 0, 0, 0}},
        {18, "Broken-Up Playback",
         {"Playback breaks up when the computer is too busy to keep the sound card fed: close other programs, "
          "or choose another output device."},
         {324, 0, 0, 0}},
        {19, "Importing a CD Track",
         {"Copy the track to a file with your desktop's CD ripper, then open the file with File > Open."},
         {324, 0, 0, 0}},
        {20, "Putting a File on a CD",
         {"Save the file as wave audio (44100 Hz, 16 bit, stereo) and burn it with your desktop's disc burning "
          "program."},
         {0, 0, 0, 0}},
        {21, "The Temporary Folder",
         {"Edits are kept in temporary files under the folder set in Settings > Temp File Settings. "
          "Choose a folder on a disk with room for several copies of your largest file."},
         {326, 329, 328, 325}},
        {22, "Checking the Cables",
         {"If a recording is silent, check that the cable goes from the player's output to the sound card's "
          "input, and that both plugs sit fully in."},
         {0, 0, 0, 0}},
        {23, "WMA Files That Do Not Open",
         {"Files protected against copying cannot be opened. Others need the program's WMA library beside the "
          "program."},
         {0, 0, 0, 0}},
    };
    return topics;
}

} // namespace

// The numbers have gaps, so a topic's number is not its position: topic 7 is the fifth entry, at
// index 4. That is why the table is searched and not indexed.
const HelpTopic* FindHelpTopic(int topic)
{
    // The loop has to bind by reference, since the address returned must be that of the table's
    // entry and not of a copy that dies with the loop.
    for (const HelpTopic& entry : Topics()) {
        // The first match wins, so a second entry with the same number would never be found.
        if (entry.number == topic)
            return &entry;
    }
    return nullptr;
}

// Returns a string of its own, so the caller may keep or change it without touching the table.
std::string HelpTopicTitle(int topic)
{
    const HelpTopic* entry = FindHelpTopic(topic);
    // The empty literal matters: a std::string must not be built from a null pointer.
    return entry ? entry->title : "";
}

// For topic 5, aid 2 gives 333 and aid 3, whose slot is 0, gives the default. Topic 2 has no entry
// and gives the default for each aid. The result does not tell a missing topic from a missing
// picture.
int HelpTopicPicture(int topic, int aid)
{
    const HelpTopic* entry = FindHelpTopic(topic);
    // The order of the tests counts: the entry is checked before it is read, and `aid` is held to
    // 1 to 4 before it indexes the array.
    if (!entry || aid < 1 || aid > 4 || entry->pictures[aid - 1] == 0)
        return IDB_HELP_DEFAULT;
    // `aid` counts from 1 and the array from 0.
    return entry->pictures[aid - 1];
}
