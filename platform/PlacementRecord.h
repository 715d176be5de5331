#pragma once

#include <string>

namespace platform {

// While a save puts a named file beside a user's file, a record in a folder
// of the program's own (the run temp folder) says where it is and for which
// file, so that the next start, finding the folder of a run that died,
// finishes that save or takes the leftover away (ResumePlacements): a
// partial file goes, a whole one takes the place it was made for. No whole
// version of the user's file is ever thrown away.

// The folder records go to; none are kept while it is empty (the start).
void SetPlacementRecordFolder(const std::string& folder);
std::string PlacementRecordFolder();

class PlacementRecord {
public:
    // Partial: the file beside is being written and may be cut short.
    // Whole: it is complete and on disk, and the file it is for is to get
    // its contents, by a rename or, for a file of several links, written
    // over in place.
    enum class Kind { Partial, Whole };

    PlacementRecord() = default;
    ~PlacementRecord();
    PlacementRecord(const PlacementRecord&) = delete;
    PlacementRecord& operator=(const PlacementRecord&) = delete;

    // Records that `beside` (a full path) is being made for `target` (the
    // file itself, not a link to it). A Whole record is on the disk before
    // this returns. True also when no record folder is set.
    bool Write(Kind kind, const std::string& beside, const std::string& target);
    // The save is over: the file beside is gone or has taken its place.
    void Drop();
    // The save cannot go on, and the record is left for the next start.
    void Keep() { path.clear(); }

private:
    std::string path;
};

// Settles the records in `folder`, the run temp folder of a copy of the
// program that is no longer running. A record whose file could not be dealt
// with (its folder unreadable, the target replaced meanwhile by another
// file) stays, and so does the folder. True when none is left.
bool ResumePlacements(const std::string& folder);

// True for the names of the records in a run temp folder.
bool IsPlacementRecordName(const std::string& name);

} // namespace platform
