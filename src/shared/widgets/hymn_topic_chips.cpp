/*
 * Turns topic ids into a wrapping line of small painted pills. The row resolves the ids once, in
 * its constructor, and creates one pill for each topic shown plus a counter for those left out.
 * Both kinds of pill share the same font, size and paint helpers, so measured and drawn text
 * agree. The whole line lets mouse events through to what lies beneath.
 */
#include "shared/widgets/hymn_topic_chips.h"

#include "shared/state/app_colors.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/state/topic_chip_rules.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kHymnChipPadX = 10;
constexpr double kHymnChipPadY = 4;

// Size hints and painting must ask for the same weight here: bold text is wider, and medium text
// carries extra letter spacing that counts towards its width.
QFont hymnTopicChipFont(QFont::Weight weight)
{
    QFont font = fontPx(9.5, weight);
    if (weight == QFont::Medium) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    }
    return font;
}

// Rounds up so that a fraction of a pixel never cuts the text: an advance of 31.4 and a height of
// 11.2 give 51.4 by 19.2, hence a 52 by 20 chip.
QSize hymnChipSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(text) + 2 * kHymnChipPadX)), int(std::ceil(metrics.height() + 2 * kHymnChipPadY)));
}

void paintHymnChip(QWidget *chip, const QFont &font, const QString &text, const QColor &border, const QColor &ink)
{
    QPainter painter(chip);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so half a pixel of inset keeps the border inside the
    // widget. A chip 20 high gets a pill 19 high with a radius of 9.5, which makes the ends half
    // circles.
    const QRectF pill = QRectF(chip->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(toQColor(AppColors::background()));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(pill, Qt::AlignCenter, text);
}

} // namespace

TopicPillWidget::TopicPillWidget(Topic topic, QWidget *parent)
    : QWidget(parent)
    , m_topic(std::move(topic))
{
    setAccessibleName(m_topic.name);
    // With a fixed policy a layout keeps the pill at its size hint instead of stretching it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

HymnTopicChip::HymnTopicChip(Topic topic, QWidget *parent)
    : TopicPillWidget(std::move(topic), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize HymnTopicChip::sizeHint() const
{
    return hymnChipSize(hymnTopicChipFont(QFont::Medium), m_topic.name);
}

void HymnTopicChip::paintEvent(QPaintEvent *)
{
    paintHymnChip(this, hymnTopicChipFont(QFont::Medium), m_topic.name, toQColor(topicChipColor(m_topic.color).withOpacity(0.55)),
        toQColor(AppColors::text()));
}

HymnTopicOverflowChip::HymnTopicOverflowChip(int count, QWidget *parent)
    : PaintedTextWidget(QStringLiteral("+") + QString::number(count), parent)
{
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize HymnTopicOverflowChip::sizeHint() const
{
    return hymnChipSize(hymnTopicChipFont(QFont::Bold), m_text);
}

void HymnTopicOverflowChip::paintEvent(QPaintEvent *)
{
    paintHymnChip(this, hymnTopicChipFont(QFont::Bold), m_text, toQColor(AppColors::border()), toQColor(AppColors::textMuted()));
}

HymnTopicChipRow::HymnTopicChipRow(const QStringList &topicIds, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const HymnTopicChips chips = hymnTopicChips(topicIds);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With nothing to show, the row takes no space and hides itself, and `m_labels` stays empty,
    // which is what `isEmptyRow()` reports.
    if (chips.shown.isEmpty()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto *wrap = new WrapRow(4, 4, this);
    for (const Topic &topic : chips.shown) {
        m_labels.append(topic.name);
        wrap->add(new HymnTopicChip(topic));
    }
    // The counter goes in last, so the labels keep the order on screen: five known, distinct
    // topics give three names and then "+2".
    if (chips.overflow > 0) {
        auto *more = new HymnTopicOverflowChip(chips.overflow);
        m_labels.append(more->text());
        wrap->add(more);
    }
    layout->addWidget(wrap);
}
