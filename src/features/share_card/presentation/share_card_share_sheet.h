#pragma once

#include "features/share_card/application/share_card_export.h"
#include "utils/task.h"

#include <QRect>
#include <QString>

#include <optional>

#include <QUrl>
#include <QWidget>

#include <functional>

// Where a share goes. The Linux desktop has no share sheet of its own: the desktop form
// offers the picture to the clipboard, a file of the user's choosing or the desktop's
// viewer, and copies shared text.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;

    // Completes when the user is done with the file.
    virtual Task<> shareFile(
        QWidget *context, ShareCardFile file, QString subject, std::optional<QRect> origin, std::optional<QString> text)
        = 0;
    virtual Task<> shareText(QWidget *context, QString text, QString subject, std::optional<QRect> origin) = 0;

    // The desktop form.
    static ShareSheet &desktop();
};

// Hands one card file to the sheet.
Task<> shareCardToSheet(
    ShareSheet &sheet, QWidget *context, ShareCardFile file, QString subject, std::optional<QRect> origin, std::optional<QString> text);

// How the desktop's share dialog reaches the desktop: the file chooser of "Save as…"
// (given the dialog and the suggested path; an empty answer is a cancel) and the opener of
// "Open" (whether a program took the file). Left out, Qt's file dialog and the desktop's
// default program for the file.
struct ShareCardFileDialogDeps
{
    std::function<QString(QWidget *parent, const QString &suggested)> chooseTarget;
    std::function<bool(const QUrl &file)> openFile;
};

// The desktop's share dialog for a card file: the picture (the name of a file that is no
// picture), "Copy image" (pictures only), "Save as…",
// "Open" and "Done". "Save as…" starts in the Pictures folder (Home when there is none)
// and says where the card went; "Open" says so when no program opens it. Closes with 0.
class ShareCardFileDialog : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoViewerText = QStringLiteral("No program here opens PNG pictures; save the card instead.");

    ShareCardFileDialog(
        ShareCardFile file, QString subject, std::optional<QString> text, QWidget *parent = nullptr, ShareCardFileDialogDeps deps = {});

    // Whether the file is a picture (shown, with "Copy image"); any other file, such as a
    // PDF, shows its name with "Save as…", "Open" and "Done".
    bool isPicture() const { return m_file.mimeType.startsWith(QLatin1String("image/")); }

    void copyImage();
    void saveAs();
    void openInViewer();
    // Copies the card to `target`, replacing a file there; false when it failed.
    bool saveTo(const QString &target) const;
    // Where "Save as…" suggests the card: the file's name in the user's Pictures folder,
    // or in the home folder when the desktop names none or it does not exist.
    QString suggestedTarget() const;

private:
    ShareCardFile m_file;
    QString m_subject;
    std::optional<QString> m_text;
    ShareCardFileDialogDeps m_deps;
};
