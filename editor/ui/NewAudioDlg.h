#pragma once

// Asks the format of a new empty document. Holds nothing yet: File/New
// arrives with the document model.
class CNewAudioDlg {};
