/*
 * Runs a modal open or save choice by putting Qt's file widget inside the dialog's own window when
 * that window is set up. The constructor turns the filter text into two parallel lists, the parsed
 * entries and their Qt spellings, and lookups rely on both having the same order and length. The
 * widget's finished signal leads to Finished, which stores the path and filter index before it
 * ends the dialog with IDOK or IDCANCEL.
 */
#include "platform/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

#include "platform/FileDialogWidget.h"

namespace platform {

namespace {

// Sized for the folder list and the name box to fit without scrolling
// sideways at the dialog font.
DialogTemplate MakeTemplate(const char* caption)
{
    DialogTemplate made;
    made.id = FILEOPENORD;
    made.caption = caption;
    made.cx = 420;
    made.cy = 250;
    return made;
}

const DialogTemplate& TemplateFor(bool open)
{
    // Each template is built once, on first use, and lives until the program ends, so the returned
    // reference stays valid.
    static const DialogTemplate openTemplate = MakeTemplate("Open");
    static const DialogTemplate saveTemplate = MakeTemplate("Save As");
    return open ? openTemplate : saveTemplate;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExtension, const char* fileName, unsigned flags,
                         const char* filter, CWnd* parent)
    : CDialog(TemplateFor(openFileDialog), parent), openFileDialog(openFileDialog),
      defaultExtension(defaultExtension ? defaultExtension : ""), initialFile(fileName ? fileName : ""), flags(flags),
      filters(ParseFileFilter(filter ? filter : ""))
{
    // The parameter of the same name hides the member and may be null, hence this->. One leading
    // dot goes, so ".mp3" and "mp3" both end as "mp3".
    if (!this->defaultExtension.empty() && this->defaultExtension.front() == '.')
        this->defaultExtension.erase(0, 1);
    for (const FileFilter& entry : filters)
        qtFilters.push_back(QtNameFilter(entry));
}

CFileDialog::~CFileDialog() = default;

std::string CFileDialog::GetFileName() const
{
    return QFileInfo(Q(pathName)).fileName().toStdString();
}

int CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Results of an earlier run are dropped, since a cancelled dialog stores nothing and would
    // otherwise still report the old path.
    pathName.clear();
    filterIndex = 1;
    const bool ask = !openFileDialog && (flags & OFN_OVERWRITEPROMPT);
    auto* widget = new FileDialogWidget(GetSafeHwnd(), ask);
    widget->setWindowTitle(GetSafeHwnd()->windowTitle());
    widget->setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    widget->setDefaultSuffix(Q(defaultExtension));
    QStringList names;
    for (const std::string& name : qtFilters)
        names << Q(name);
    if (!names.isEmpty()) {
        widget->setNameFilters(names);
        widget->selectNameFilter(names.front());
        // The signal is connected only further down, so the suffix for the first entry is set
        // here.
        AddExtensionOf(widget, qtFilters.front());
    }
    // Switching from "*.mp3" to "*.*" brings the default extension back as the suffix.
    QObject::connect(widget, &QFileDialog::filterSelected, widget,
                     [this, widget](const QString& shown) { AddExtensionOf(widget, shown.toStdString()); });
    PlaceInitialFile(widget);
    auto* layout = new QVBoxLayout(GetSafeHwnd());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    QObject::connect(widget, &QDialog::finished, widget,
                     [this, widget](int result) { Finished(widget, result == QDialog::Accepted); });
    widget->show();
    return 1;
}

// A name with a folder opens in that folder with the name alone in the box.
void CFileDialog::PlaceInitialFile(FileDialogWidget* widget) const
{
    if (initialFile.empty())
        return;
    const QFileInfo file(Q(initialFile));
    // A bare name would resolve to the process's current directory, so only a name with a '/' may
    // change the folder. If that folder does not exist, the name alone is still filled in.
    if (Q(initialFile).contains('/') && file.absoluteDir().exists())
        widget->setDirectory(file.absolutePath());
    widget->selectFile(file.fileName());
}

void CFileDialog::OnOK()
{
    // The base OnOK is not called: the dialog ends only through the widget's finished signal, so a
    // declined replacement leaves it open.
    if (auto* widget = HasWindow() ? GetSafeHwnd()->findChild<FileDialogWidget*>() : nullptr)
        widget->accept();
}

// Qt names the filter shown as it was given, or, where it hides the
// patterns, by the description alone.
int CFileDialog::FilterIndexOf(const std::string& shown) const
{
    // "MP3 files (*.mp3)" and "MP3 files" both find the same entry. Of entries with equal text the
    // first wins, and an unknown text counts as entry 1.
    for (size_t index = 0; index < filters.size(); ++index) {
        const std::string description = Q(filters[index].description).trimmed().toStdString();
        if (shown == qtFilters[index] || shown == description)
            return int(index) + 1;
    }
    return 1;
}

void CFileDialog::AddExtensionOf(FileDialogWidget* widget, const std::string& shown) const
{
    // The empty list is tested first because FilterIndexOf returns 1 even then, and there would be
    // no element 0 to read.
    const std::string extension =
        filters.empty() ? std::string() : FilterExtension(filters[size_t(FilterIndexOf(shown) - 1)]);
    widget->setDefaultSuffix(Q(extension.empty() ? defaultExtension : extension));
}

void CFileDialog::Finished(FileDialogWidget* widget, bool chosen)
{
    if (chosen) {
        pathName = widget->selectedFiles().value(0).toStdString();
        filterIndex = FilterIndexOf(widget->selectedNameFilter().toStdString());
    }
    EndDialog(chosen ? IDOK : IDCANCEL);
}

} // namespace platform
