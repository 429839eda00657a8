#pragma once

#include "features/share_card/application/share_card_export.h"

#include <QCoroTask>
#include <QRect>
#include <QString>

#include <optional>

#include <QWidget>

// Where a share goes. The Linux desktop has no share sheet of its own: the desktop form
// offers the picture to the clipboard, a file of the user's choosing or the desktop's
// viewer, and copies shared text.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;

    // Completes when the user is done with the file.
    virtual QCoro::Task<> shareFile(
        QWidget *context, ShareCardFile file, QString subject, std::optional<QRect> origin, std::optional<QString> text)
        = 0;
    virtual QCoro::Task<> shareText(QWidget *context, QString text, QString subject, std::optional<QRect> origin) = 0;

    // The desktop form.
    static ShareSheet &desktop();
};

// Hands one card file to the sheet.
QCoro::Task<> shareCardToSheet(
    ShareSheet &sheet, QWidget *context, ShareCardFile file, QString subject, std::optional<QRect> origin, std::optional<QString> text);

// The desktop's share dialog for a card file: the picture, "Copy image", "Save as…",
// "Open" and "Done". Closes with 0.
class ShareCardFileDialog : public QWidget
{
    Q_OBJECT

public:
    ShareCardFileDialog(ShareCardFile file, QString subject, std::optional<QString> text, QWidget *parent = nullptr);

    void copyImage();
    void saveAs();
    void openInViewer();
    // Copies the card to `target`, replacing a file there; false when it failed.
    bool saveTo(const QString &target) const;

private:
    ShareCardFile m_file;
    QString m_subject;
    std::optional<QString> m_text;
};
