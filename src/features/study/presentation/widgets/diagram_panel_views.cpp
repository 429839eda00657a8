/*
 * Builds the small painted and laid-out views that the workspace panels share. The two button
 * classes paint themselves and hand taps to the callback given at construction, while the header,
 * section label and empty state are plain widgets that put child widgets into a layout. The header
 * creates an action pill as its child and passes the callback on to it. The pill is measured and
 * painted from the same constants and the same font function, so a change to either moves both.
 * Colours for the pill are read from the palette at each paint, those of the label widgets when
 * they are made.
 */
#include "features/study/presentation/widgets/diagram_panel_views.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kPanelPillPadX = 14.0;
constexpr double kPanelPillPadY = 8.0;
constexpr double kPanelPillIcon = 15.0;
constexpr double kPanelPillGap = 6.0;

// The one source of the pill's font: sizeHint() measures with it and paintEvent() draws with it,
// so the label fits the width that was asked for.
QFont panelPillFont()
{
    return fontPx(13, QFont::Bold);
}

} // namespace

DiagramIconButton::DiagramIconButton(
    QString icon, double size, Color color, const QString &tooltip, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_icon(std::move(icon))
    , m_size(size)
    , m_color(color)
{
    setOnTap(std::move(onTap));
    setToolTip(tooltip);
    markAsSemanticButton(this, tooltip);
    // With a fixed policy a layout gives the button exactly its sizeHint() and neither stretches
    // nor squeezes it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DiagramIconButton::sizeHint() const
{
    // A fractional icon size is rounded up before the 8 px are added: 17.5 gives 18 + 8 = 26 px a
    // side.
    const int side = int(std::ceil(m_size)) + 8;
    return QSize(side, side);
}

void DiagramIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Centred from the real widget size rather than the hint, so the icon keeps its place if the
    // button is given another size.
    const QRectF box((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    MaterialIcons::paint(painter, box, m_icon, toQColor(m_color), m_size);
}

DiagramPanelActionPill::DiagramPanelActionPill(QString label, QString icon, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_icon(std::move(icon))
{
    setOnTap(std::move(onTap));
    // Reads the member, because the label parameter has already been moved from.
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DiagramPanelActionPill::sizeHint() const
{
    const QFontMetricsF metrics(panelPillFont());
    // The parts beside the text take 14 * 2 + 15 + 6 = 49 px. A label 80.3 px wide asks for 129.3,
    // rounded up to 130, which leaves paintEvent() a text box of 81 px.
    const double width = kPanelPillPadX * 2 + kPanelPillIcon + kPanelPillGap + metrics.horizontalAdvance(m_label);
    // The taller of icon and text decides the height, so a small font still leaves room for the 15
    // px icon.
    const double height = kPanelPillPadY * 2 + std::max(kPanelPillIcon, metrics.height());
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void DiagramPanelActionPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary()));
    // A radius of half the height turns the short ends into half circles at whatever height the
    // pill has.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor ink = toQColor(AppColors::background());
    const QRectF iconBox(kPanelPillPadX, (box.height() - kPanelPillIcon) / 2, kPanelPillIcon, kPanelPillIcon);
    MaterialIcons::paint(painter, iconBox, m_icon, ink, kPanelPillIcon);
    painter.setFont(panelPillFont());
    painter.setPen(ink);
    const QRectF textBox(iconBox.right() + kPanelPillGap, 0, box.width() - iconBox.right() - kPanelPillGap - kPanelPillPadX, box.height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

DiagramPanelHeader::DiagramPanelHeader(const QString &icon, const QString &title, const QString &actionLabel, const QString &actionIcon,
    std::function<void()> onAction, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 18, 0, 12);
    // No spacing of the layout's own, so the 8 px added below are the whole gap between icon and
    // title.
    row->setSpacing(0);
    row->addWidget(new MaterialGlyph(icon, AppColors::textMuted(), 18, this));
    row->addSpacing(8);
    auto *label = new QLabel(title, this);
    // Shown literally; QLabel would otherwise detect markup in the title and render it as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(16, QFont::Bold));
    setTextColor(label, AppColors::text());
    // The stretch of 1 gives the title the spare width and so pushes the pill to the right edge.
    row->addWidget(label, 1);
    m_action = new DiagramPanelActionPill(actionLabel, actionIcon, std::move(onAction), this);
    row->addWidget(m_action);
}

DiagramSectionLabel::DiagramSectionLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text.toUpper(), this);
    // text() finds the label again by this name, as no pointer to it is kept; the two strings must
    // stay equal.
    label->setObjectName(QStringLiteral("DiagramSectionLabelText"));
    label->setTextFormat(Qt::PlainText);
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    setTextColor(label, AppColors::textMuted());
    column->addWidget(label);
}

QString DiagramSectionLabel::text() const
{
    const auto *label = findChild<QLabel *>(QStringLiteral("DiagramSectionLabelText"));
    return label ? label->text() : QString();
}

DiagramEmptyState::DiagramEmptyState(const QString &icon, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_message(message)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addWidget(new MaterialGlyph(icon, AppColors::textMuted(), 34, this), 0, Qt::AlignHCenter);
    // Lines the message breaks itself stay lines of their own.
    QString text = message;
    // Only the local copy changes. m_message keeps its newlines, so message() returns what the
    // caller passed and not the text as shown.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto *label = new ElidedTextLabel(text, fontPx(14), toQColor(AppColors::textMuted()), 12, 1.4, this);
    label->setCentred(true);
    column->addWidget(label);
}
