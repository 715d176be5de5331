#include "TempAudioFile.h"

#include "TempAudioFileText.h"
#include "platform/LastError.h"

// Mapping and unmapping the two files of a record.

namespace {

// The three handles of one mapped file.
struct FileMaps {
    platform::FileHandle file = nullptr;
    platform::MappingHandle mapping = nullptr;
    void* view = nullptr;
};

bool SelectsPcm(int which)
{
    return which == PCM_FILE || which == BOTH_FILES;
}

bool SelectsPeak(int which)
{
    return which == PEAK_FILE || which == BOTH_FILES;
}

FileMaps GetMaps(const TempAudioFile& record, int which)
{
    if (which == PCM_FILE)
        return {record.pcmFile, record.pcmMapping, record.pcmView};
    return {record.peakFile, record.peakMapping, record.peakView};
}

void SetMaps(TempAudioFile* record, int which, const FileMaps& maps)
{
    if (which == PCM_FILE) {
        record->pcmFile = maps.file;
        record->pcmMapping = maps.mapping;
        record->pcmView = static_cast<uint8_t*>(maps.view);
    } else {
        record->peakFile = maps.file;
        record->peakMapping = maps.mapping;
        record->peakView = static_cast<int8_t*>(maps.view);
    }
}

// Releases whatever a failed map opened, quietly: its message is already shown.
void DropMaps(FileMaps* maps)
{
    platform::UnmapViewOfFile(maps->view);
    if (maps->mapping)
        platform::CloseFileMapping(maps->mapping);
    if (maps->file)
        platform::CloseExclusiveFile(maps->file);
    *maps = {};
}

void ReportOpenFailure(int which, const char* path)
{
    if (which == PCM_FILE)
        ShowSystemErrorText("DocMemMapFile: Error: (%ld) Failed to open file %s", long(platform::GetLastSystemError()), path);
    else
        ShowSystemErrorText("DocMemMapFile: Failed to open file %s", path);
}

bool MapFile(int which, const char* path, uint32_t size, platform::MapAccess access, FileMaps* maps)
{
    maps->file = platform::OpenExclusiveFile(path, access);
    if (!maps->file) {
        ReportOpenFailure(which, path);
        return false;
    }
    maps->mapping = platform::CreateFileMapping(maps->file, access, size);
    if (!maps->mapping) {
        ShowSystemErrorText("DocMemMapFile: Failed to map file %s", path);
        DropMaps(maps);
        return false;
    }
    if (!platform::MapViewOfFile(maps->mapping, &maps->view)) {
        ShowSystemErrorText("DocMemMapFile: Failed to get base for %s", path);
        DropMaps(maps);
        return false;
    }
    return true;
}

// The handle is gone after a close, whether or not the close reports a failure.
template <typename Handle>
bool CloseHandle(Handle* handle, bool (*close)(Handle), const char* message, const char* path)
{
    if (!*handle)
        return true;
    const bool closed = close(*handle);
    *handle = nullptr;
    if (!closed)
        ShowSystemErrorText(message, path);
    return closed;
}

// Each handle's field is cleared as soon as that handle is gone, so a failure
// part-way leaves only live handles in the record and a later close can finish.
bool CloseMaps(FileMaps* maps, const char* path)
{
    if (maps->view && !platform::UnmapViewOfFile(maps->view)) {
        ShowSystemErrorText("CloseMemMapFile: Failed to unmap view of file %s.  Error: %ld", path,
                            long(platform::GetLastSystemError()));
        return false;
    }
    maps->view = nullptr;
    return CloseHandle(&maps->mapping, platform::CloseFileMapping, "CloseMemMapFile: Failed to close map handle of file %s", path)
        && CloseHandle(&maps->file, platform::CloseExclusiveFile, "CloseMemMapFile: Failed to close file handle of file %s", path);
}

bool CloseFile(TempAudioFile* record, int which)
{
    FileMaps maps = GetMaps(*record, which);
    const bool closed = CloseMaps(&maps, which == PCM_FILE ? record->pcmPath : record->peakPath);
    SetMaps(record, which, maps);
    return closed;
}

} // namespace

bool IsTempAudioFileMapped(const TempAudioFile* file, int which)
{
    const FileMaps maps = GetMaps(*file, which);
    return maps.file || maps.mapping || maps.view;
}

// Either every selected file of non-zero size ends up mapped, or none that
// this call opened stays open: a half-mapped record would keep its file held.
int DocMemMapFile(TempAudioFile* file, int which, int mode)
{
    if (mode != MAP_READ && mode != MAP_WRITE) {
        ReportError(__FILE__, __LINE__, "DocMemMapFile: unknown mapping mode");
        return RESULT_FAILED;
    }
    const platform::MapAccess access = mode == MAP_READ ? platform::MapAccess::Read : platform::MapAccess::Write;
    FileMaps pcm;
    FileMaps peak;
    const bool mapPcm = SelectsPcm(which) && file->pcmSize > 0;
    const bool mapPeak = SelectsPeak(which) && file->peakSize > 0;
    if (mapPcm && !MapFile(PCM_FILE, file->pcmPath, file->pcmSize, access, &pcm))
        return RESULT_FAILED;
    if (mapPeak && !MapFile(PEAK_FILE, file->peakPath, file->peakSize, access, &peak)) {
        DropMaps(&pcm);
        return RESULT_FAILED;
    }
    if (mapPcm)
        SetMaps(file, PCM_FILE, pcm);
    if (mapPeak)
        SetMaps(file, PEAK_FILE, peak);
    return RESULT_OK;
}

int CloseMemMapFile(TempAudioFile* file, int which)
{
    if (SelectsPcm(which) && !CloseFile(file, PCM_FILE))
        return OEC_OPERATION_FAILED;
    if (SelectsPeak(which) && !CloseFile(file, PEAK_FILE))
        return OEC_OPERATION_FAILED;
    return 1;
}
