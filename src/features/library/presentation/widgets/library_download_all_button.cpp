#include "features/library/presentation/widgets/library_download_all_button.h"

#include "features/onboarding/application/library_bulk_install_controller.h"
#include "services/bible/reference_format.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The download-all button: the label in the primary colour inside a primary outline.
class DownloadAllButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override { return QSize(QPushButton::sizeHint().width(), 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = toQColor(AppColors::primary());
        QColor fill = ink;
        fill.setAlphaF(isDown() ? 0.18 : (underMouse() ? 0.12 : 0.08));
        painter.setPen(QPen(ink, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        MaterialIcons::paint(painter, QRectF(14, (height() - 18) / 2.0, 18, 18), QStringLiteral("cloud_download"), ink, 18);
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }
};

} // namespace

LibraryDownloadAllButton::LibraryDownloadAllButton(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_controller(m_inputs.controller ? m_inputs.controller : &AppStores::instance().libraryBulkInstall())
{
    setObjectName(QStringLiteral("LibraryDownloadAllButton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 12);
    column->setSpacing(6);
    m_button = new DownloadAllButton(label(), this);
    m_button->setObjectName(QStringLiteral("DownloadAll"));
    m_button->setFont(fontPx(14, QFont::DemiBold));
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, &LibraryDownloadAllButton::start);
    column->addWidget(m_button);
    m_progress = new QWidget(this);
    auto *progress = new QVBoxLayout(m_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(4);
    m_progressLabel = plainTextLabel(QString(), fontPx(13), AppColors::textMuted(), m_progress);
    m_progressLabel->setObjectName(QStringLiteral("DownloadAllProgress"));
    progress->addWidget(m_progressLabel);
    m_bar = new QProgressBar(m_progress);
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(4);
    progress->addWidget(m_bar);
    column->addWidget(m_progress);
    connect(m_controller, &LibraryBulkInstallController::changed, this, &LibraryDownloadAllButton::sync);
    sync();
}

std::optional<qint64> LibraryDownloadAllButton::sumBytes(const QList<std::optional<qint64>> &sizes)
{
    qint64 total = 0;
    for (const std::optional<qint64> &size : sizes) {
        if (!size) {
            return std::nullopt;
        }
        total += *size;
    }
    return total;
}

QString LibraryDownloadAllButton::label() const
{
    QString inner = QString::number(m_inputs.count);
    if (m_inputs.totalBytes) {
        inner += QStringLiteral(" \u00B7 ") + formatByteSize(*m_inputs.totalBytes);
    }
    return QStringLiteral("Download all (") + inner + QStringLiteral(")");
}

void LibraryDownloadAllButton::sync()
{
    const bool running = m_controller && m_controller->stateOf(m_inputs.category) == BulkInstallState::downloading;
    setVisible(running || m_inputs.count > 0);
    m_button->setVisible(!running);
    m_progress->setVisible(running);
    if (running) {
        m_progressLabel->setText(QStringLiteral("Downloading %1 of %2\u2026")
                                     .arg(m_controller->completedOf(m_inputs.category))
                                     .arg(m_controller->totalOf(m_inputs.category)));
        m_bar->setValue(int(std::round(m_controller->progressOf(m_inputs.category) * 1000)));
    }
}

void LibraryDownloadAllButton::start()
{
    fireAndForget(
        [](QPointer<LibraryDownloadAllButton> self) -> QCoro::Task<> {
            if (!self || !self->m_controller) {
                co_return;
            }
            const Inputs inputs = self->m_inputs;
            if (!inputs.totalBytes || *inputs.totalBytes > kConfirmAboveBytes) {
                AlertDialogSpec spec;
                spec.title = QStringLiteral("Download all ") + inputs.noun + QStringLiteral("?");
                spec.message = QString::number(inputs.count) + QStringLiteral(" ") + inputs.noun
                    + (inputs.totalBytes ? QStringLiteral(", ") + formatByteSize(*inputs.totalBytes) : QString()) + QStringLiteral(".");
                spec.actions = {{QStringLiteral("Cancel"), 0}, {QStringLiteral("Download"), 1, AlertAction::Tone::primary}};
                spec.objectName = QStringLiteral("DownloadAllDialog");
                auto asking = showAlertDialog(self, std::move(spec));
                if (co_await asking != 1 || !self) {
                    co_return;
                }
            }
            QPointer<LibraryBulkInstallController> controller = self->m_controller;
            auto walking = controller->installAll(inputs.category, inputs.count, inputs.installOne);
            const bool walked = co_await walking;
            // The walk ends after the page may be gone; its callback still runs.
            if (walked && inputs.onComplete) {
                inputs.onComplete();
            }
        }(QPointer<LibraryDownloadAllButton>(this)),
        QStringLiteral("[Library] download all"));
}
