/*
 * Times Qt's own folder dialog from creation, through the loading of its list, to the Escape key,
 * with a local event loop running while it waits.
 */
#include "platform/testing/QtFolderDialogProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>

namespace platform::testing {

double QtFolderDialogProbe::OpenListAndEscapeSeconds(const std::string& folder)
{
    QElapsedTimer clock;
    clock.start();
    QFileDialog dialog(nullptr, QStringLiteral("Select Folder"), QString::fromStdString(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    QEventLoop loaded;
    bool done = false;
    QObject::connect(dialog.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, &loaded,
                     [&](const QString&) {
                         done = true;
                         loaded.quit();
                     });
    // Ends the wait after 60 seconds if no directory has loaded; `done` then stays false and the
    // answer is -1.
    QTimer::singleShot(60000, &loaded, &QEventLoop::quit);
    dialog.show();
    // A quit that comes before exec would be lost, so the loop is entered only while the list is
    // still outstanding.
    if (!done)
        loaded.exec();
    if (!done)
        return -1;
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
    const bool closed = !dialog.isVisible();
    return closed ? double(clock.nsecsElapsed()) / 1e9 : -1;
}

} // namespace platform::testing
