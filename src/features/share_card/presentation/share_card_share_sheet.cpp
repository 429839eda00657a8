/*
 * Shares a card file or text by way of a dialog and the clipboard. shareCardToSheet passes the
 * file to the sheet it is given; the desktop sheet opens the dialog and waits for it to end. The
 * dialog works from the file's path and reads the file again for each copy, save or open, so the
 * file must stay on disk while the dialog is up. The file chooser and the opener are replaceable
 * functions with Qt defaults. Results are told in snacks that the dialog does not wait for.
 */
#include "features/share_card/presentation/share_card_share_sheet.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

class DesktopShareSheet final : public ShareSheet
{
public:
    // The origin rectangle is ignored, since the dialog is not anchored to the control that
    // started the share. The parameters come by value and so live in the coroutine until the
    // dialog is done.
    Task<> shareFile(
        QWidget *context, ShareCardFile file, QString subject, std::optional<QRect>, std::optional<QString> text) override
    {
        auto *dialog = new ShareCardFileDialog(std::move(file), std::move(subject), std::move(text));
        co_await DialogHost::show<int>(context, dialog);
    }

    Task<> shareText(QWidget *context, QString text, QString subject, std::optional<QRect>) override
    {
        QGuiApplication::clipboard()->setText(text);
        // The text is on the clipboard by now, with or without a context; only the notice needs a
        // widget to appear on.
        if (context) {
            co_await SnackHost::show(context, SnackSpec{QStringLiteral("Copied ") + subject, SnackDuration::brief});
        }
    }
};

// Only the filled button gets the primary colour, with the background colour as its ink. The
// colours are written into the style sheet once, so a button keeps those that held when it was
// built.
QPushButton *dialogButton(const QString &label, bool filled, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(13));
    const QString fill = filled ? toQColor(AppColors::primary()).name() : QStringLiteral("transparent");
    const QString ink = filled ? toQColor(AppColors::background()).name() : toQColor(AppColors::text()).name();
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 16px; padding: 8px 16px; }")
            .arg(fill, ink, toQColor(AppColors::border()).name()));
    return button;
}

} // namespace

ShareSheet &ShareSheet::desktop()
{
    // Created on the first call and shared by all callers, which works because the sheet has no
    // state.
    static DesktopShareSheet sheet;
    return sheet;
}

Task<> shareCardToSheet(
    ShareSheet &sheet, QWidget *context, ShareCardFile file, QString subject, std::optional<QRect> origin, std::optional<QString> text)
{
    // The sheet is held by reference across the wait, so it must outlive the task.
    co_await sheet.shareFile(context, std::move(file), std::move(subject), origin, std::move(text));
}

ShareCardFileDialog::ShareCardFileDialog(
    ShareCardFile file, QString subject, std::optional<QString> text, QWidget *parent, ShareCardFileDialogDeps deps)
    : QWidget(parent)
    , m_file(std::move(file))
    , m_subject(std::move(subject))
    , m_text(std::move(text))
    , m_deps(std::move(deps))
{
    // Each function is filled in on its own, so a caller can replace one and keep the default of
    // the other.
    if (!m_deps.chooseTarget) {
        const bool pdf = m_file.mimeType == QLatin1String("application/pdf");
        // Captures the flag by value and not the dialog, so the function does not depend on the
        // dialog's members. Any type other than PDF gets the PNG filter.
        m_deps.chooseTarget = [pdf](QWidget *parent, const QString &suggested) {
            return pdf
                ? QFileDialog::getSaveFileName(parent, QStringLiteral("Save the file"), suggested, QStringLiteral("PDF document (*.pdf)"))
                : QFileDialog::getSaveFileName(parent, QStringLiteral("Save the card"), suggested, QStringLiteral("PNG image (*.png)"));
        };
    }
    if (!m_deps.openFile) {
        m_deps.openFile = [](const QUrl &file) { return QDesktopServices::openUrl(file); };
    }
    setAccessibleName(QStringLiteral("Share ") + m_subject);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);

    auto *title = new QLabel(m_subject, this);
    QFont titleFont = fontPx(16);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::text()).name()));
    column->addWidget(title);

    // A picture is shown and can be copied; any other file is named.
    const bool picture = isPicture();
    if (picture) {
        auto *preview = new QLabel(this);
        const QPixmap pixmap(m_file.path);
        // Keeps the proportions within 240 × 240, so a picture of 1080 × 540 shows at 240 × 120. A
        // file that cannot be read leaves the preview empty.
        preview->setPixmap(pixmap.scaled(240, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        preview->setAlignment(Qt::AlignCenter);
        column->addWidget(preview, 0, Qt::AlignHCenter);
    } else {
        auto *name = new QLabel(m_file.name, this);
        name->setObjectName(QStringLiteral("ShareFileName"));
        // Keeps a file name with angle brackets from being taken for rich text.
        name->setTextFormat(Qt::PlainText);
        name->setFont(fontPx(14));
        name->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textSecondary()).name()));
        column->addWidget(name);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Stays null for a file that is no picture; the loop and the connection below both check for
    // that.
    QPushButton *copy = picture ? dialogButton(QStringLiteral("Copy image"), false, this) : nullptr;
    QPushButton *save = dialogButton(QStringLiteral("Save as…"), false, this);
    QPushButton *open = dialogButton(QStringLiteral("Open"), false, this);
    QPushButton *done = dialogButton(QStringLiteral("Done"), true, this);
    for (QPushButton *button : {copy, save, open, done}) {
        if (button) {
            buttons->addWidget(button);
        }
    }
    column->addLayout(buttons);
    if (copy) {
        connect(copy, &QPushButton::clicked, this, [this] { copyImage(); });
    }
    connect(save, &QPushButton::clicked, this, [this] { saveAs(); });
    connect(open, &QPushButton::clicked, this, [this] { openInViewer(); });
    // The 0 is an int to match the show<int> that shareFile waits on.
    connect(done, &QPushButton::clicked, this, [this] { closePopup(this, QVariant::fromValue(0)); });
}

void ShareCardFileDialog::copyImage()
{
    auto *data = new QMimeData;
    // Reads the file at its full size instead of using the shrunken preview. An accompanying text
    // goes into the same clipboard entry, so a program that accepts only text can still paste
    // that.
    data->setImageData(QImage(m_file.path));
    if (m_text) {
        data->setText(*m_text);
    }
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    fireAndForget(SnackHost::show(this, SnackSpec{QStringLiteral("Copied ") + m_subject, SnackDuration::brief}));
}

bool ShareCardFileDialog::saveTo(const QString &target) const
{
    if (target.isEmpty()) {
        return false;
    }
    // QFile::copy never overwrites, so an existing target has to go first. The result is not
    // checked because usually there is nothing to remove.
    QFile::remove(target);
    if (!QFile::copy(m_file.path, target)) {
        debugPrint(QStringLiteral("[ShareCard] could not save the card as ") + target);
        return false;
    }
    return true;
}

QString ShareCardFileDialog::suggestedTarget() const
{
    // A folder the desktop names but that is not there would leave the file dialog in the
    // process's working folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The empty path needs its own test: QDir takes it for the working folder, which exists.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(m_file.name);
}

void ShareCardFileDialog::saveAs()
{
    // The chooser runs its own event loop, and this dialog can be destroyed meanwhile. The pointer
    // then turns null and the method returns before it touches a member or shows a snack.
    const QPointer<ShareCardFileDialog> self(this);
    const QString target = m_deps.chooseTarget(this, suggestedTarget());
    if (!self || target.isEmpty()) {
        return;
    }
    if (!saveTo(target)) {
        // The dialog stays open after a failure, so the user can pick another place.
        fireAndForget(SnackHost::show(this, SnackSpec{QStringLiteral("Couldn't save the image"), SnackDuration::brief}));
        return;
    }
    fireAndForget(SnackHost::show(this, SnackSpec{QStringLiteral("Saved to ") + QDir::toNativeSeparators(target), SnackDuration::brief}));
}

void ShareCardFileDialog::openInViewer()
{
    // Hands over the card file itself and not a copy, so the viewer needs it to remain at that
    // path.
    if (!m_deps.openFile(QUrl::fromLocalFile(m_file.path))) {
        debugPrint(QStringLiteral("[ShareCard] no program opened ") + m_file.path);
        fireAndForget(SnackHost::show(this, SnackSpec{kNoViewerText, SnackDuration::standard}));
    }
}
