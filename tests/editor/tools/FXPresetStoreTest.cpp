/*
 * Drives an effect dialog with scripted input and checks how its presets are listed, applied,
 * added, removed and saved. A test may first write a .prt file, then queues a lambda on the
 * script, and DoModal plays that lambda against the open dialog. What the run left behind is
 * checked afterwards in three places: the bytes on disk, the message boxes recorded and the
 * dialog's own fields. The queue must be filled before DoModal, and a preset file must be in place
 * by then, because the list is expected to show it inside the lambda.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <unistd.h>

#include "EveryGroupDialog.h"
#include "FXResource.h"
#include "platform/FileFaults.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/ListBox.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

constexpr size_t CHORUS_BYTES = sizeof(ChorusPresetLayout);

// Both channels get the same delay, and the rest of the layout keeps what a new record holds. The
// bytes are copied out because the record is local and ends with the call.
std::vector<uint8_t> ChorusRecordBytes(const std::string& name, float delay)
{
    FXPresetRecord record(CHORUS_BYTES);
    record.SetName(name);
    ChorusPresetLayout layout = record.Get<ChorusPresetLayout>();
    layout.delay[0] = layout.delay[1] = delay;
    record.Set(layout);
    return {record.Bytes(), record.Bytes() + CHORUS_BYTES};
}

// Record i is named "User i" and has a delay of i, so a test can tell from a name or a byte
// comparison which records survived.
std::vector<uint8_t> UserRecords(int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> one = ChorusRecordBytes("User " + std::to_string(i), float(i));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// Copies the value out with memcpy, so the offset needs no alignment. The caller must check the
// size first, since nothing here stops a read past the end of the vector.
template <class T> T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The dialog is declared after the fixture that owns its document, so it is built after the
// document and destroyed before it.
class FXPresetStoreTest : public ::testing::Test {
public:
    FXPresetStoreTest()
    {
        dialog.m_nChannels = 2;
        dialog.SetDocument(fixture.doc.get());
    }
    // Faults are set through free functions and would outlive the test object. Clearing them in
    // the destructor body also means they are gone before the members are torn down.
    ~FXPresetStoreTest() override { platform::ClearFileFaults(); }
    std::string File(const char* stem) const { return fixture.programFolder.File(std::string(stem) + ".prt"); }

    ToolsFixture fixture;
    ModalScript script;
    platform::testing::MessageBoxRecorder boxes;
    EveryGroupDialog dialog;
};

} // namespace

TEST_F(FXPresetStoreTest, AddedPresetIsWrittenAtItsOffsetsAndListedAfterTheBuiltIns)
{
    dialog.m_bLock = 1;
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(Listed(user), (std::vector<std::string>{"Subtle", "Quiet Dry"}));
        // The unit goes to percent before anything is typed, so the 50 below is stored as a
        // percentage. With the lock on, one typed side fills both: 50 lands at offsets 148 and
        // 152, and the 45 typed on the right also lands at 188.
        ASSERT_TRUE(user.Select(IDC_FX_UNITS, 1));
        Type(user, IDC_FX_VOLUME2_LEFT, "50");
        Type(user, IDC_FX_VALUE3_LEFT, "30");
        Type(user, IDC_FX_VALUE7_RIGHT, "45");
        ASSERT_TRUE(user.SetText(IDC_FX_PRESET_NAME, "Mine"));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        EXPECT_EQ(user.Text(IDC_FX_PRESET_NAME), "");
        EXPECT_EQ(Listed(user), (std::vector<std::string>{"Subtle", "Quiet Dry", "Mine"}));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    const std::vector<uint8_t> file = ReadBytes(File("chorus"));
    // The name takes the first 128 bytes, followed by 17 four-byte values: the lock at 128, then
    // the volume pairs with their form flags, then the delay, LFO delay, frequency and phase
    // pairs. 128 + 17 * 4 = 196.
    ASSERT_EQ(file.size(), 196u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "Mine");
    EXPECT_EQ(At<int32_t>(file, 128), 1);
    // Switching the unit only changes what is shown. Pair 1 was never typed into, so it keeps 0.0
    // with a form flag of 0 instead of becoming 100 percent.
    EXPECT_EQ(At<float>(file, 132), 0.0f) << "pair 1 still in dB";
    EXPECT_EQ(At<int32_t>(file, 140), 0);
    EXPECT_EQ(At<float>(file, 148), 50.0f) << "pair 2 typed as percent";
    EXPECT_EQ(At<float>(file, 152), 50.0f);
    EXPECT_EQ(At<int32_t>(file, 156), 1);
    EXPECT_EQ(At<int32_t>(file, 160), 1);
    EXPECT_EQ(At<float>(file, 164), 30.0f);
    EXPECT_EQ(At<float>(file, 168), 30.0f);
    EXPECT_EQ(At<float>(file, 172), 5.0f);
    EXPECT_EQ(At<float>(file, 180), 1.0f);
    EXPECT_EQ(At<float>(file, 188), 45.0f);
    EXPECT_EQ(At<float>(file, 192), 45.0f);
}

TEST_F(FXPresetStoreTest, AppliedPresetShowsInTheCurrentUnitAndRemovingTouchesOnlyUserPresets)
{
    FXPresetRecord record(CHORUS_BYTES);
    record.SetName("Half");
    ChorusPresetLayout layout = record.Get<ChorusPresetLayout>();
    // The order is lock, first volume pair, its form flags, second volume pair, its flags. A flag
    // of 1 marks a percentage, so 50 and 25 show as 20 * log10(0.5) = -6.02 and 20 * log10(0.25) =
    // -12.04 dB.
    layout.volumes = {0, {50.0f, 25.0f}, {1, 1}, {-6.0f, -6.0f}, {0, 0}};
    layout.delay[0] = layout.delay[1] = 12.0f;
    layout.lfoDelay[0] = layout.lfoDelay[1] = 4.0f;
    layout.lfoFrequency[0] = layout.lfoFrequency[1] = 2.0f;
    layout.lfoPhase[0] = layout.lfoPhase[1] = 180.0f;
    record.Set(layout);
    std::vector<uint8_t> bytes(record.Bytes(), record.Bytes() + CHORUS_BYTES);
    const std::vector<uint8_t> second = ChorusRecordBytes("Other", 1.0f);
    bytes.insert(bytes.end(), second.begin(), second.end());
    WriteBytes(File("chorus"), bytes);
    script.Then([](DialogDriver& user) {
        // Rows 0 and 1 are the built-in presets, so row 2 is the first record of the file.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 2));
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "-6.02");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_RIGHT), "-12.04");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME2_LEFT), "-6.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE6_LEFT), "2.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE7_RIGHT), "180.00");
        ASSERT_TRUE(user.Select(IDC_FX_PRESET_LIST, 1));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_REMOVE));
        ASSERT_TRUE(user.Select(IDC_FX_PRESET_LIST, 2));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_REMOVE));
        EXPECT_EQ(Listed(user), (std::vector<std::string>{"Subtle", "Quiet Dry", "Other"}));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, this is a default preset.  Cannot delete."});
    EXPECT_EQ(ReadBytes(File("chorus")), second);
    EXPECT_EQ(dialog.m_volume1.bPercentSet[0], 1);
    // The percentage itself is held, not one worked back from the -12.04 on screen.
    EXPECT_EQ(dialog.m_volume1.percent[1], 25.0f);
    EXPECT_EQ(dialog.m_value3.value[0], 12.0f);
}

TEST_F(FXPresetStoreTest, FullStoreAndEmptyNameAreRefusedWithTheirMessages)
{
    // With the 2 built-in presets, 62 records bring the list to its limit of 64.
    WriteBytes(File("chorus"), UserRecords(62));
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(Listed(user).size(), 64u);
        // The name is empty here too, yet the message is the one about the maximum, so the full
        // store is tested before the name. The second press gets past that test only because row
        // 63 has been removed.
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        ASSERT_TRUE(user.Select(IDC_FX_PRESET_LIST, 63));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_REMOVE));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Sorry, you've enetered the maximum number of presets.",
                                                       "You must enter a preset name."}));
    EXPECT_EQ(ReadBytes(File("chorus")).size(), 61 * CHORUS_BYTES);
}

TEST_F(FXPresetStoreTest, EachStemHasItsOwnFile)
{
    EveryGroupDialog echo("echo", 1);
    echo.SetDocument(fixture.doc.get());
    EveryGroupDialog reverb("reverb", 2);
    reverb.SetDocument(fixture.doc.get());
    // The second dialog opens after the first has saved. If the two shared a file, its list would
    // show "Hall" twice.
    for (EveryGroupDialog* effect : {&echo, &reverb}) {
        effect->m_nChannels = 2;
        script.Then([](DialogDriver& user) {
            ASSERT_TRUE(user.SetText(IDC_FX_PRESET_NAME, "Hall"));
            ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
            EXPECT_EQ(Listed(user), std::vector<std::string>{"Hall"});
            user.Press(platform::IDOK);
        });
        effect->DoModal();
    }
    EXPECT_EQ(ReadBytes(File("echo")).size(), 180u);
    EXPECT_EQ(ReadBytes(File("reverb")).size(), 180u);
}

// A file longer than the store keeps the records it cannot list, and a
// file that ends inside a record lists it with zeros for the rest.
TEST_F(FXPresetStoreTest, ShortAndLongFilesKeepEveryByte)
{
    std::vector<uint8_t> longFile = UserRecords(70);
    WriteBytes(File("chorus"), longFile);
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(Listed(user).size(), 64u);
        // 64 rows less 2 built-ins leave room for User 0 to User 61. Removing row 2, which is User
        // 0, lets User 62 move into view.
        EXPECT_EQ(Listed(user).back(), "User 61");
        ASSERT_TRUE(user.Select(IDC_FX_PRESET_LIST, 2));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_REMOVE));
        EXPECT_EQ(Listed(user).back(), "User 62");
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    // Only the first record goes. The other 69 must be written back, including those that were
    // never listed.
    longFile.erase(longFile.begin(), longFile.begin() + CHORUS_BYTES);
    EXPECT_EQ(ReadBytes(File("chorus")), longFile);

    std::vector<uint8_t> shortFile = ChorusRecordBytes("Whole", 30.0f);
    // The second record gets 150 bytes: 128 of name and 22 of fields, ending inside the value at
    // offset 148. The delay at 164 and the frequency at 180 are therefore missing from the file.
    shortFile.resize(CHORUS_BYTES + 150, 0x41); // a name without its end, then cut short
    WriteBytes(File("chorus"), shortFile);
    script.Then([](DialogDriver& user) {
        // The name field has 128 bytes and no terminator, so its last byte is given up and 127
        // letters are listed.
        EXPECT_EQ(Listed(user), (std::vector<std::string>{"Subtle", "Quiet Dry", "Whole", std::string(127, 'A')}));
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 3));
        EXPECT_EQ(user.Text(IDC_FX_VALUE3_LEFT), "0.00") << "missing bytes read as zero";
        EXPECT_EQ(user.Text(IDC_FX_VALUE6_LEFT), "0.01") << "limited to the pair's range";
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
}

TEST_F(FXPresetStoreTest, DamagedValuesApplySafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    FXPresetRecord record(CHORUS_BYTES);
    record.SetName("Damaged");
    ChorusPresetLayout layout = record.Get<ChorusPresetLayout>();
    // Flags other than 0 and 1 count as set: the lock of 7 and the form flag of 5 both end as 1.
    // The -3 also asks for a percentage, but its value is infinite, so neither value nor form is
    // taken.
    layout.volumes = {7, {nan, 1e9f}, {0, 5}, {-inf, 30.0f}, {-3, 0}};
    layout.delay[0] = 1e30f;
    layout.delay[1] = -5.0f;
    layout.lfoDelay[0] = 500.0f;
    layout.lfoDelay[1] = nan;
    layout.lfoFrequency[0] = inf;
    layout.lfoFrequency[1] = -1.0f;
    layout.lfoPhase[0] = 1000.0f;
    layout.lfoPhase[1] = nan;
    record.Set(layout);
    dialog.ApplyPresetFields(record);
    float topPercent = 0.0f;
    // The upper limit is +10 dB, about 316.23 percent. Converting it with the same function allows
    // an exact comparison.
    DecibelsToPercent(10.0f, &topPercent);
    EXPECT_EQ(dialog.m_bLock, 1);
    EXPECT_EQ(dialog.m_volume1.dB[0], 0.0f) << "NaN keeps the value held";
    EXPECT_EQ(dialog.m_volume1.percent[1], topPercent);
    EXPECT_EQ(dialog.m_volume1.bPercentSet[1], 1);
    EXPECT_EQ(dialog.m_volume2.dB[1], 10.0f);
    EXPECT_EQ(dialog.m_volume2.bPercentSet[0], 0) << "an infinite value keeps its form too";
    EXPECT_EQ(dialog.m_value3.value[0], 100.0f);
    EXPECT_EQ(dialog.m_value3.value[1], 0.0f);
    EXPECT_EQ(dialog.m_value4.value[0], 100.0f);
    // NaN alone would leave the held LFO delay, but the right delay has just been limited from -5
    // to 0, and the LFO delay may not exceed it.
    EXPECT_EQ(dialog.m_value4.value[1], 0.0f) << "within its delay";
    EXPECT_EQ(dialog.m_value6.value[0], 1.0f);
    EXPECT_EQ(dialog.m_value6.value[1], 0.01f);
    EXPECT_EQ(dialog.m_value7.value[0], 360.0f);
    EXPECT_EQ(dialog.m_value7.value[1], 90.0f);
}

TEST_F(FXPresetStoreTest, FailedSaveLeavesTheOldFileByteForByte)
{
    const std::vector<uint8_t> old = UserRecords(3);
    WriteBytes(File("chorus"), old);
    // One answer for each of the first two failures, queued before the dialog runs and its message
    // boxes need them.
    boxes.Answer(platform::AnswerCancel);
    boxes.Answer(platform::AnswerCancel);
    script.Then([](DialogDriver& user) {
        // Each fault is set just before the Add it has to hit, so writing, moving and opening fail
        // in turn.
        platform::InjectFileFault(platform::FileOp::Write, "chorus.prt", ENOSPC, 1, 1);
        ASSERT_TRUE(user.SetText(IDC_FX_PRESET_NAME, "Fourth"));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        platform::InjectFileFault(platform::FileOp::Move, "chorus.prt", EACCES);
        ASSERT_TRUE(user.SetText(IDC_FX_PRESET_NAME, "Renamed"));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        platform::InjectFileFault(platform::FileOp::Open, "chorus.prt", EACCES);
        ASSERT_TRUE(user.SetText(IDC_FX_PRESET_NAME, "Fifth"));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(ReadBytes(File("chorus")), old);
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_NE(boxes.Texts()[0].find("Failed to write preset data."), std::string::npos);
    EXPECT_NE(boxes.Texts()[1].find("Failed to write preset data."), std::string::npos);
    EXPECT_EQ(boxes.Texts()[2], "Failed to open Preset File for write: " + File("chorus") + "\n");
    // The new content goes to a file named with the process id and is then moved over the old one.
    // A failed save must remove that file as well.
    EXPECT_FALSE(PathExists(File("chorus") + "." + std::to_string(getpid()) + ".new"));
}
