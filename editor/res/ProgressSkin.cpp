#include "ProgressSkin.h"

#include "platform/Bitmap.h"

using platform::ColorRef;
using platform::RGB;

namespace {

constexpr int kPiece = 10;

// One grey per row for the empty trough, top to bottom.
constexpr int kTroughGrey[PROGRESS_SKIN_HEIGHT] = {189, 189, 195, 205, 205, 213, 213, 221,
                                                    221, 228, 237, 237, 242, 237, 237, 228};

// One colour per row for the filled body, top to bottom.
constexpr ColorRef kBody[PROGRESS_SKIN_HEIGHT] = {
    RGB(189, 189, 189), RGB(0, 51, 177),    RGB(117, 162, 221), RGB(149, 189, 233),
    RGB(149, 189, 233), RGB(136, 182, 233), RGB(77, 148, 229),  RGB(77, 148, 229),
    RGB(97, 166, 242),  RGB(116, 181, 254), RGB(132, 199, 255), RGB(151, 222, 255),
    RGB(159, 230, 255), RGB(151, 222, 255), RGB(92, 92, 92),    RGB(172, 172, 172),
};

// How much of the body shows in each column of the rounded start, in
// sixteenths: the fill rises out of the trough over three columns, and the
// rows nearest the top and bottom edges rise later, which rounds the corner.
constexpr int kRise[kPiece] = {4, 10, 14, 16, 16, 16, 16, 16, 16, 16};

int Blend(int trough, int body, int weight)
{
    return (trough * (16 - weight) + body * weight) / 16;
}

ColorRef RoundedEndPixel(int column, int row)
{
    const bool nearEdge = row < 2 || row >= PROGRESS_SKIN_HEIGHT - 2;
    const int weight = nearEdge && column < 3 ? kRise[column] / 2 : kRise[column];
    const int grey = kTroughGrey[row];
    const ColorRef body = kBody[row];
    return RGB(Blend(grey, platform::GetRValue(body), weight), Blend(grey, platform::GetGValue(body), weight),
               Blend(grey, platform::GetBValue(body), weight));
}

ColorRef PiecePixel(int piece, int column, int row)
{
    switch (piece) {
    case 2: return RoundedEndPixel(column, row);
    case 3:
    case 4: return kBody[row];
    case 5: return RoundedEndPixel(kPiece - 1 - column, row);
    default: return RGB(kTroughGrey[row], kTroughGrey[row], kTroughGrey[row]);
    }
}

} // namespace

bool LoadBuiltInProgressSkin(platform::CBitmap* out)
{
    if (!out || !out->CreateBitmap(PROGRESS_SKIN_WIDTH, PROGRESS_SKIN_HEIGHT))
        return false;
    for (int x = 0; x < PROGRESS_SKIN_WIDTH; ++x)
        for (int y = 0; y < PROGRESS_SKIN_HEIGHT; ++y)
            out->SetPixel(x, y, PiecePixel(x / kPiece, x % kPiece, y));
    return true;
}
