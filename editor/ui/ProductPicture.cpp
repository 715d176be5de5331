/*
 * Sets the product picture only when the dialog has the control and the bitmap loads; otherwise
 * the dialog stays as it was.
 */
#include "ProductPicture.h"

#include "Resource.h"
#include "SkinPictures.h"
#include "platform/Bitmap.h"
#include "platform/Dialog.h"
#include "platform/Static.h"

void ShowProductPicture(platform::CDialog& dialog)
{
    auto* picture = dynamic_cast<platform::CStatic*>(dialog.GetDlgItem(IDC_PRODUCT_PICTURE));
    platform::CBitmap product;
    if (picture && LoadSkinBitmap(IDB_PRODUCT, &product))
        picture->SetBitmap(&product);
}
