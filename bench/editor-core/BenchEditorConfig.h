#pragma once

#include <string>

// An editor.cfg at `path` whose first-run pages are done, with its run temp
// folders under `tempBase`, the two audio panels off and no offer to split
// a long file, so a benchmark's program starts straight into its work and
// nothing moves beside the view.
void WriteBenchEditorConfig(const std::string& path, const std::string& tempBase);
