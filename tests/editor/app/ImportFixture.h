#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "ScratchFolder.h"
#include "platform/HookSlot.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/MessageBoxRecorder.h"

// A started program (main window, document template, run temp folder) in a
// program folder of the test's own that holds the three decoders, linked
// from the test binary's folder, and a folder for the files to import.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` as `name` in the source folder and imports it.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    int Import(const std::string& path);
    // Takes the decoders out of the program folder again.
    void RemoveDecoders() const;

    int DocumentCount() const;
    // In the order the import made them.
    CEditorDoc* Document(int index) const;
    std::vector<uint8_t> WorkBytes(const CEditorDoc* doc) const;
    // Names of the run temp folder's files left by an import (records and
    // temporary waves); empty when it left none.
    std::set<std::string> ImportLeftovers() const;

    ScratchFolder scratch;
    const std::string programFolder = scratch.Path();
    std::string sourceFolder;
    std::unique_ptr<CEditorApp> app;
    platform::testing::MessageBoxRecorder boxes;
    std::shared_ptr<platform::testing::FakeWaveBackend> devices =
        std::make_shared<platform::testing::FakeWaveBackend>(1, 1);
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, devices};
};
