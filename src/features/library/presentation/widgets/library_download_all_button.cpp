/*
 * Shows a button over a thin bar and starts a bulk install from it. A click runs start(), which
 * launches a coroutine that may ask for consent, awaits the controller's installAll and then calls
 * the inputs' onComplete. Display runs separately: each changed signal leads to sync(), which
 * reads the category's state and numbers from the controller afresh. The coroutines are static and
 * hold the widget through a QPointer, since it can be destroyed while they wait.
 */
#include "features/library/presentation/widgets/library_download_all_button.h"

#include "features/library/domain/library_download_all_texts.h"
#include "services/library/library_bulk_install_controller.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kDownloadAllConfirmAnswer = 1;

// The outlined download-all button: icon and label in the primary colour inside a primary
// outline, muted while disabled.
class DownloadAllOutlinedButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    void setIconName(const QString &name)
    {
        m_icon = name;
        update();
    }
    QSize sizeHint() const override { return QSize(QPushButton::sizeHint().width(), 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = toQColor(isEnabled() ? AppColors::primary() : AppColors::textMuted());
        QColor fill = ink;
        // Disabled comes first, then pressed, then hovered: a pressed button is also under the
        // mouse and gets 0.18, not 0.12.
        fill.setAlphaF(!isEnabled() ? 0.04 : (isDown() ? 0.18 : (underMouse() ? 0.12 : 0.08)));
        painter.setPen(QPen(ink, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        MaterialIcons::paint(painter, QRectF(14, (height() - 18) / 2.0, 18, 18), m_icon, ink, 18);
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }

private:
    QString m_icon = QStringLiteral("download_for_offline");
};

} // namespace

// The controller is chosen from m_inputs, not from the parameter, which has been moved from by
// then. This relies on m_inputs being declared before m_controller.
LibraryDownloadAllButton::LibraryDownloadAllButton(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_controller(m_inputs.controller ? m_inputs.controller : &AppStores::instance().libraryBulkInstall())
{
    setObjectName(QStringLiteral("LibraryDownloadAllButton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 12);
    column->setSpacing(6);
    m_button = new DownloadAllOutlinedButton(_idleLabel(), this);
    m_button->setObjectName(QStringLiteral("DownloadAll"));
    m_button->setFont(fontPx(14, QFont::DemiBold));
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, &LibraryDownloadAllButton::start);
    column->addWidget(m_button);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("DownloadAllProgress"));
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(4);
    column->addWidget(m_bar);
    connect(m_controller, &LibraryBulkInstallController::changed, this, &LibraryDownloadAllButton::sync);
    // The signal reports later changes, so a walk already running when the widget is made needs
    // this first call to show.
    sync();
}

std::optional<qint64> LibraryDownloadAllButton::sumBytes(const QList<std::optional<qint64>> &sizes)
{
    return LibraryDownloadAllTexts::sumBytes(sizes);
}

std::optional<QString> LibraryDownloadAllButton::_formatBytes(std::optional<qint64> bytes)
{
    return LibraryDownloadAllTexts::formatBytes(bytes);
}

QString LibraryDownloadAllButton::_idleLabel() const
{
    return LibraryDownloadAllTexts::idleLabel(m_inputs.count, m_inputs.totalBytes);
}

bool LibraryDownloadAllButton::downloading() const
{
    // A controller that is gone counts as not downloading, so sync() returns before it
    // dereferences the pointer.
    return m_controller && m_controller->stateOf(m_inputs.category) == BulkInstallState::downloading;
}

void LibraryDownloadAllButton::sync()
{
    const bool running = downloading();
    setVisible(running || m_inputs.count > 0);
    // The cast holds because the constructor puts no other type in m_button; the header knows just
    // QPushButton.
    auto *button = static_cast<DownloadAllOutlinedButton *>(m_button);
    button->setEnabled(!running);
    button->setIconName(running ? QStringLiteral("downloading") : QStringLiteral("download_for_offline"));
    m_bar->setVisible(running);
    if (!running) {
        button->setText(_idleLabel());
        return;
    }
    const int total = m_controller->totalOf(m_inputs.category);
    button->setText(LibraryDownloadAllTexts::downloadingLabel(m_controller->completedOf(m_inputs.category), total));
    // A range of 0 to 0 makes Qt show a busy bar, for a walk with a total of 0. Otherwise the
    // fraction is shown in thousandths: 0.256 becomes 256 of 1000.
    if (total == 0) {
        m_bar->setRange(0, 0);
    } else {
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(std::round(m_controller->progressOf(m_inputs.category) * 1000)));
    }
}

void LibraryDownloadAllButton::start()
{
    fireAndForget(_confirmThenRun(QPointer<LibraryDownloadAllButton>(this)), QStringLiteral("[Library] download all"));
}

Task<bool> LibraryDownloadAllButton::_confirm(QPointer<LibraryDownloadAllButton> self, Inputs inputs, std::optional<QString> size)
{
    AlertDialogSpec spec;
    spec.title = LibraryDownloadAllTexts::confirmTitle(inputs.noun);
    spec.message = LibraryDownloadAllTexts::confirmMessage(inputs.count, inputs.noun, size);
    spec.actions = {{QStringLiteral("Cancel"), 0}, {QStringLiteral("Download"), kDownloadAllConfirmAnswer, AlertAction::Tone::primary}};
    spec.objectName = QStringLiteral("DownloadAllDialog");
    auto asking = showAlertDialog(self, std::move(spec));
    const std::optional<int> answer = co_await asking;
    // A dialog that ends with no answer gives an empty optional, which compares unequal to 1 and
    // so counts as a refusal, like Cancel with 0.
    co_return answer == kDownloadAllConfirmAnswer;
}

Task<> LibraryDownloadAllButton::_confirmThenRun(QPointer<LibraryDownloadAllButton> self)
{
    if (!self || !self->m_controller) {
        co_return;
    }
    // The copy lives in the coroutine's frame, so installOne, onComplete and the numbers outlast
    // the widget during the awaits below.
    const Inputs inputs = self->m_inputs;
    if (LibraryDownloadAllTexts::asksFirst(inputs.totalBytes)) {
        auto asking = _confirm(self, inputs, _formatBytes(inputs.totalBytes));
        const bool yes = co_await asking;
        // The widget may have gone while the dialog was open, and the next step reads its
        // m_controller.
        if (!yes || !self) {
            co_return;
        }
    }
    QPointer<LibraryBulkInstallController> controller = self->m_controller;
    auto walking = controller->installAll(inputs.category, inputs.count, inputs.installOne);
    co_await walking;
    // The walk may end after the page went; the catalogue's callback still runs.
    if (inputs.onComplete) {
        inputs.onComplete();
    }
}
