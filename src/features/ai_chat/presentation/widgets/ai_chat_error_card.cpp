/*
 * Shows a failed request as an outlined card with an icon, the message and, for some messages, a
 * button to try again. The message text alone decides whether the button exists, and that is
 * settled once in the constructor. The card paints only its background and outline; the child
 * widgets laid out on it draw the rest.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"

#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCardRadius = 14;

} // namespace

AiChatErrorCard::AiChatErrorCard(const QString &message, std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("cloud_off"), toQColor(AppColors::textMuted()), 18).pixmap(18, 18));
    // Fixed so that the layout gives all the spare width to the text.
    icon->setFixedSize(18, 18);
    row->addWidget(icon, 0, Qt::AlignTop);
    m_text = new WrapLabel(this);
    m_text->setText(message);
    // Characters such as < or & in a message are shown as they are and not read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(fontPx(14));
    setTextColor(m_text, AppColors::textMuted());
    row->addWidget(m_text, 1);
    column->addLayout(row);
    // For other messages no button is created and `retry` is dropped with the constructor's
    // parameters.
    if (aiChatErrorCanRetry(message)) {
        m_retry = new QToolButton(this);
        m_retry->setText(QStringLiteral("Try again"));
        m_retry->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), toQColor(AppColors::primary()), 16));
        m_retry->setIconSize(QSize(16, 16));
        m_retry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_retry->setAutoRaise(true);
        m_retry->setFont(fontPx(13, QFont::DemiBold));
        m_retry->setCursor(Qt::PointingHandCursor);
        // Only the button's text colour is changed, on a copy of its palette, so its other colours
        // stay as they were.
        QPalette primary = m_retry->palette();
        primary.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
        m_retry->setPalette(primary);
        // The callback moves into the connection and lives as long as it does; it may be empty,
        // hence the test at the click.
        connect(m_retry, &QToolButton::clicked, this, [retry = std::move(retry)] {
            if (retry) {
                retry();
            }
        });
        column->addWidget(m_retry, 0, Qt::AlignLeft);
    }
}

QString AiChatErrorCard::message() const
{
    // The label holds the only copy of the message, so this is the full text however it is wrapped
    // on screen.
    return m_text->text();
}

void AiChatErrorCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half pixel inset keeps a 1 px outline inside the widget, where it is not cut off at the
    // edges.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), kCardRadius);
}
