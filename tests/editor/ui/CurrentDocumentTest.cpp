// The document the commands act on follows the document windows.
#include <gtest/gtest.h>

#include <vector>

#include "Resource.h"
#include "platform/testing/ModalScript.h"
#include "tests/editor/ui/DocumentWindowFixture.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

class CurrentDocumentTest : public DocumentWindowFixture {};

} // namespace

// File New made its document current before asking for its format; when
// the user cancels, the document whose window is still in front is the
// current one again, so Save and the edits still act on it.
TEST_F(CurrentDocumentTest, ACancelledNewDocumentLeavesTheOpenOneCurrent)
{
    CEditorDoc* open = OpenNew(16, 2, 44100);
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(app->currentDocument, open);
    ModalScript script;
    script.Then([](DialogDriver& dialog) { dialog.Press(platform::IDCANCEL); });
    EXPECT_EQ(docTemplate->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_NEW_AUDIO});
    EXPECT_EQ(app->currentDocument, open);
    ASSERT_NE(app->currentView, nullptr);
    EXPECT_EQ(app->currentView->GetDocument(), open);
}
