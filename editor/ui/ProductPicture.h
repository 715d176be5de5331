#pragma once

namespace platform {
class CDialog;
}

// Puts the product picture (bitmap 393) into the dialog's picture control
// IDC_PRODUCT_PICTURE.
void ShowProductPicture(platform::CDialog& dialog);
