#include "OGGInfoDialog.h"

COGGInfoDialog::COGGInfoDialog()
{
    for (const char* key : {"TITLE", "ARTIST", "ALBUM", "TRACKNUMBER", "DATE", "GENRE", "COMMENT"})
        oggList.Add(key, "");
    oggList.Commit();
}
