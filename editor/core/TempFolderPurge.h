#pragma once

#include <string>

// Clearing away the run temp folders earlier runs left behind. The folder's
// name comes from editor.cfg, which is outside input, and another copy of the
// program may still be running in it, so the purge is deliberately narrow: it
// touches only a folder with a fourteen-digit name directly under the temp
// base folder, that no running copy holds, and in it only files of the temp
// naming scheme. Files are deleted, never truncated: a file another process
// still maps must not lose its data. A save the dead run left unfinished is
// settled first (ResumePlacements, platform/PlacementRecord.h); a record it
// could not settle keeps the folder for the next start.

// True for names the program gives its temp files ("work_3_0.pcm", "clip_0.pek",
// "wave_write__0", "write_check_0", ...), and for the "wave_write__0." that
// earlier versions left after a failed save.
bool IsTempFileName(const std::string& name);

// True for a run folder's own name: fourteen digits.
bool IsRunFolderName(const std::string& name);

// Empties and removes `folder` when the rules above allow; returns 1.
int PurgeRunFolder(const std::string& tempBaseFolder, const std::string& folder);

// Purges every run folder under the temp base whose copy of the program has
// died: its lock file is there and no one holds it. A run folder without a
// lock file may be one a copy is just starting in, and is left alone.
void PurgeAbandonedRunFolders(const std::string& tempBaseFolder);
