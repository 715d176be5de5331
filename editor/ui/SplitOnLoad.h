#pragma once

// Asks whether to split a long file being opened. Empty until the import
// exists.
class CSplitOnLoad {};
