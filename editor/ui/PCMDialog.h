#pragma once

// Asks the format of a raw PCM file being imported. Holds nothing yet:
// it comes with the import.
class CPCMDialog {};
