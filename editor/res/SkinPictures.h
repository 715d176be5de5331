#pragma once

namespace platform {
class CBitmap;
}

// Bitmap resources of the skinned toolbars and the zoom buttons.
enum SkinBitmapId : int {
    // Upper toolbar strips: eleven 70 x 36 columns (770 x 36), one per button in
    // painting order: New, Open, Save, Cut, Copy, Paste Insert, Paste Over,
    // Delete, Undo, Redo, Help; its separator is one 1 x 35 column.
    IDB_UPPER_PRESSED = 367,
    IDB_UPPER_NORMAL = 373,
    IDB_UPPER_DISABLED = 374,
    IDB_UPPER_HOT = 375,
    IDB_UPPER_SEPARATOR = 377,
    // Lower toolbar strips: six 55 x 33 columns (330 x 33): Play, Loop, Rewind,
    // Fast forward, Stop, Record. The background strip (240 x 12) carries the
    // captions over the three time fields and is white elsewhere.
    IDB_LOWER_NORMAL = 368,
    IDB_LOWER_DISABLED = 370,
    IDB_LOWER_HOT = 371,
    IDB_LOWER_PRESSED = 372,
    IDB_LOWER_BACKGROUND = 376,
    // Zoom buttons, 24 x 24 each.
    IDB_ZOOM_OUT_PRESSED = 378,
    IDB_FULL_VIEW_NORMAL = 379,
    IDB_FULL_VIEW_HOT = 380,
    IDB_FULL_VIEW_PRESSED = 381,
    IDB_ZOOM_IN_NORMAL = 382,
    IDB_ZOOM_IN_HOT = 383,
    IDB_ZOOM_IN_PRESSED = 384,
    IDB_ZOOM_OUT_NORMAL = 385,
    IDB_ZOOM_OUT_HOT = 386,
};

// Loads the picture of a resource number above into `out`; false when there
// is no such picture (a missing picture paints nothing).
bool LoadSkinBitmap(int resourceId, platform::CBitmap* out);
