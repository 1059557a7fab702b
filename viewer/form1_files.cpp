// Saved moments in the window: Ctrl+S, Ctrl+O, a file dropped on the window
// or named on the command line; Ctrl+C copies the picture; Ctrl+E exports the
// scene's data.
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include "form1.h"
#include "play/export/export.h"
#include "play/state/state.h"

namespace Kornbel {
namespace {

// The filter string of the save and open dialogs: moment files first, any file second.
const QString kFilter = QStringLiteral("Kornbel moments (*.kornbel);;All files (*)");

// The first local file among dropped URLs, or an empty string.
QString DroppedFile(const QMimeData* data) {
    // Null data, or a drop with no local URL, gives an empty string, which the callers treat as
    // nothing to open.
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

// The file dialog's filter of an export format: "Discs (CSV) (*.csv)".
QString ExportFilter(const ExportFormatInfo& info) {
    // ExportTo finds the chosen format by rebuilding this string, so each format's filter text has
    // to be unique. A format with no extension is matched to files ending in .in or .data.
    const QString title = QString::fromUtf8(info.title.data(), static_cast<int>(info.title.size()));
    if (info.extension.empty()) return title + QStringLiteral(" (*.in *.data)");
    return title + QStringLiteral(" (*") +
           QString::fromUtf8(info.extension.data(), static_cast<int>(info.extension.size())) +
           QStringLiteral(")");
}

}  // namespace

// The path is converted with QFile::encodeName. On success it becomes the Ctrl+S target, and the
// timer, scale label and frame are brought in line with the loaded state. On failure only the
// error box appears.
bool Form1::OpenPath(const QString& path) {
    const std::string error = sandbox.OpenFile(QFile::encodeName(path).toStdString());
    if (!error.empty()) {
        ShowError(QString::fromStdString(error));
        return false;
    }
    save_path = path;
    SyncTimer();
    ShowScale();
    ShowFrame();
    return true;
}

void Form1::SaveMoment() {
    // Once a file has been saved or opened, Ctrl+S writes to it without asking.
    if (!save_path.isEmpty()) {
        SaveTo(save_path);
        return;
    }
    // Window-modal, without blocking: frames go on while it is open.
    auto* dialog = new QFileDialog(this, QStringLiteral("Save this moment"),
                                   QStringLiteral("moment"), kFilter);
    dialog->setObjectName(QStringLiteral("save_dialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The default suffix is kSnapshotExtension without its first character; the dialog appends it
    // to a name typed without a suffix.
    dialog->setDefaultSuffix(QString::fromUtf8(kSnapshotExtension.substr(1).data(),
                                               static_cast<int>(kSnapshotExtension.size() - 1)));
    // The dialog deletes itself when closed. open() shows it window-modal and returns at once, so
    // SaveTo runs later, from fileSelected.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &Form1::SaveTo);
    dialog->open();
}

void Form1::SaveTo(const QString& path) {
    const std::string error = sandbox.SaveFile(QFile::encodeName(path).toStdString());
    if (!error.empty()) {
        ShowError(QString::fromStdString(error));
        return;
    }
    // Only a successful save moves the Ctrl+S target.
    save_path = path;
}

void Form1::OpenMoment() {
    auto* dialog = new QFileDialog(this, QStringLiteral("Open a saved moment"),
                                   QFileInfo(save_path).path(), kFilter);
    dialog->setObjectName(QStringLiteral("open_dialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The connection drops OpenPath's bool result; a failure shows only through ShowError.
    connect(dialog, &QFileDialog::fileSelected, this, &Form1::OpenPath);
    dialog->open();
}

void Form1::CopyPicture() { QGuiApplication::clipboard()->setImage(DrawPicture()); }

// The box does not block, like the dialogs, so the frame timer keeps running while the message is
// up.
void Form1::ShowError(const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kornbel"), message,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("error_message"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry a local file are accepted, so other drops never reach dropEvent.
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenPath(path);
}

void Form1::ExportData() {
    QStringList filters;
    // One filter per export format, in the order of ExportFormats, joined with ";;" as QFileDialog
    // expects.
    for (const ExportFormatInfo& info : ExportFormats()) filters << ExportFilter(info);
    auto* dialog = new QFileDialog(this, QStringLiteral("Export the data"),
                                   QFileInfo(save_path).path(), filters.join(QStringLiteral(";;")));
    dialog->setObjectName(QStringLiteral("export_dialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, dialog](const QString& path) { ExportTo(path, dialog->selectedNameFilter()); });
    dialog->open();
}

void Form1::ExportTo(const QString& path, const QString& filter) {
    // A filter that matches no format exports nothing.
    for (const ExportFormatInfo& info : ExportFormats()) {
        if (ExportFilter(info) != filter) continue;
        QString target = path;
        const QFileInfo file(path);
        if (info.format == ExportFormat::kLammps) {
            // Both files are named after the stem chosen, whichever of them was typed.
            if (file.suffix() == QStringLiteral("in") || file.suffix() == QStringLiteral("data")) {
                target = file.path() + QLatin1Char('/') + file.completeBaseName();
            }
            // A stem that LammpsStemFault rejects stops the export with its message before
            // anything is written.
            const std::string fault = LammpsStemFault(QFileInfo(target).fileName().toStdString());
            if (!fault.empty()) {
                ShowError(QString::fromStdString(fault));
                return;
            }
        } else if (file.suffix().isEmpty()) {
            target +=
                QString::fromUtf8(info.extension.data(), static_cast<int>(info.extension.size()));
        }
        const std::string name = QFile::encodeName(target).toStdString();
        const std::string fault =
            SaveExport(name, ExportScene(info.format, sandbox.store(), sandbox.series(),
                                         QFileInfo(target).fileName().toStdString()));
        if (!fault.empty()) ShowError(QString::fromStdString(fault));
        // The loop ends at the first matching format, whether the export succeeded or failed.
        return;
    }
}

}  // namespace Kornbel
