/*
 * Builds the label, the field look and the tappable colour row for topic forms. The row keeps only
 * the raw colour text. Its caption, accessible name and swatch are worked out from that text
 * through TopicEditRules when needed, so setColorText is the one place that changes what it shows.
 */
#include "features/topics/presentation/widgets/topic_form_fields.h"

#include "features/topics/domain/topic_edit_rules.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>

QLabel *topicFormFieldLabel(const QString &text)
{
    return plainTextLabel(text, fontPx(13, QFont::DemiBold), AppColors::textSecondary(), nullptr, true);
}

void styleTopicFormField(QWidget *field)
{
    field->setFont(fontPx(14));
    // The colours are written into the string as it is built, so a field keeps them until this is
    // called again.
    field->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 8px;")
            .arg(toQColor(AppColors::surfaceLight()).name(), toQColor(AppColors::text()).name(), toQColor(AppColors::border()).name()));
}

TopicColorRow::TopicColorRow(std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(fontPx(14, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // An empty callback is allowed; the click then does nothing.
        if (onTap) {
            onTap();
        }
    });
}

void TopicColorRow::setColorText(const QString &text)
{
    m_text = text;
    // label() reads m_text, so the new text has to be stored first.
    setAccessibleName(QStringLiteral("Color ") + label());
    update();
}

QString TopicColorRow::label() const
{
    return TopicEditRules::topicHexLabel(m_text);
}

QSize TopicColorRow::sizeHint() const
{
    return QSize(200, 48);
}

void TopicColorRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(hasFocus() ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(toQColor(underMouse() || isDown() ? AppColors::surface() : AppColors::surfaceLight()));
    painter.drawRoundedRect(box, 10, 10);
    const QRectF swatch(12, (height() - 28) / 2.0, 28, 28);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(TopicEditRules::colorFromTopicHex(m_text).value_or(AppColors::primary())));
    painter.drawRoundedRect(swatch, 6, 6);
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(font());
    // The swatch ends at 40, so the text starts at 52 and stops 12 short of the right edge: 136
    // wide in a 200 wide row.
    painter.drawText(QRectF(swatch.right() + 12, 0, width() - swatch.right() - 24, height()), Qt::AlignVCenter | Qt::AlignLeft, label());
}
