/*
 * Shows the topics picked for a study as a row of pills followed by a chip that opens the topic
 * picker. The shared topics object holds the selection: the picker is given its id set, and the
 * row is built again from it when the picker's task ends. Pills copy a topic's name and colour
 * when they are made, so a change of the selection shows only after a rebuild. Pill and chip
 * measure and paint themselves from the same font and paddings, so a size hint and its paint code
 * have to be changed together.
 */
#include "features/study/presentation/widgets/passage_picker_topics_row.h"

#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/topic_pick_rules.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/bible_search_chip.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr double kTopicPillPadX = 12;
constexpr double kTopicPillPadY = 8;
constexpr double kTopicPillDot = 9;

QFont topicPillFont()
{
    return fontPx(13, QFont::DemiBold);
}

} // namespace

QColor parseTopicColor(const QString &text)
{
    // This calls the two-argument overload, not itself, and passes the fallback for text that is
    // not a colour.
    return toQColor(parseTopicColor(text, AppColors::primary()));
}

// --- TopicPill -------------------------------------------------------------------------

TopicPill::TopicPill(const Topic &topic, QWidget *parent)
    : QWidget(parent)
    , m_name(topic.name)
    , m_color(parseTopicColor(topic.color))
{
    setAccessibleName(topic.name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TopicPill::sizeHint() const
{
    const QFontMetricsF metrics(topicPillFont());
    // The parts run from left to right: padding 12, dot 9, gap 6, name, padding 12. A name 40.2
    // wide gives 79.2, rounded up to 80.
    const double width = kTopicPillPadX * 2 + kTopicPillDot + 6 + metrics.horizontalAdvance(m_name);
    return QSize(int(std::ceil(width)), int(std::ceil(kTopicPillPadY * 2 + std::max(metrics.height(), kTopicPillDot))));
}

void TopicPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen of width 1 is centred on its path, so the half pixel inset keeps the whole border
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_color;
    // Multiplying keeps a topic colour's own transparency: an alpha of 0.5 becomes 0.09, not 0.18.
    fill.setAlphaF(m_color.alphaF() * 0.18F);
    painter.setPen(QPen(m_color, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const double y = box.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(QPointF(kTopicPillPadX + kTopicPillDot / 2, y), kTopicPillDot / 2, kTopicPillDot / 2);
    painter.setFont(topicPillFont());
    painter.setPen(toQColor(AppColors::text()));
    const double textLeft = kTopicPillPadX + kTopicPillDot + 6;
    // Text is clipped to this rectangle, so one extra pixel guards against rounding. In a pill 80
    // wide the name starts at 27 and gets 80 - 27 - 12 + 1 = 42 for its 40.2.
    painter.drawText(QRectF(textLeft, 0, width() - textLeft - kTopicPillPadX + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_name);
}

// --- AddTopicsChip ---------------------------------------------------------------------

AddTopicsChip::AddTopicsChip(std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
{
    setText(QStringLiteral("Add topics"));
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AddTopicsChip::sizeHint() const
{
    const QFontMetricsF metrics(topicPillFont());
    // The same sum as for a pill, with a plus icon of 15 and a gap of 4 in place of the dot and
    // its gap.
    const double width = kTopicPillPadX * 2 + 15 + 4 + metrics.horizontalAdvance(text());
    return QSize(int(std::ceil(width)), int(std::ceil(kTopicPillPadY * 2 + std::max(metrics.height(), 15.0))));
}

void AddTopicsChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    QColor border = toQColor(AppColors::primary());
    border.setAlphaF(0.5F);
    painter.setPen(QPen(border, 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, radius, radius);
    // The ink is painted after the fill, which would cover it, and before the icon and label,
    // which stay readable on top.
    paintInk(painter, box, radius, toQColor(AppColors::primary()));
    const QColor ink = toQColor(AppColors::primary());
    MaterialIcons::paint(painter, QRectF(kTopicPillPadX, (height() - 15) / 2.0, 15, 15), QStringLiteral("add"), ink, 15);
    painter.setFont(topicPillFont());
    painter.setPen(ink);
    const double textLeft = kTopicPillPadX + 15 + 4;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- PassagePickerTopicsRow ------------------------------------------------------------

Task<> passagePickerTopicsRowOpen(
    QPointer<PassagePickerTopicsRow> row, PassagePickerTopicsRow::OpenPicker open, std::shared_ptr<PassagePickerTopics> topics)
{
    // The parameters are taken by value, so the callback and the topics live in the coroutine's
    // frame until the picker ends, even if the row is destroyed meanwhile. An empty callback is
    // not checked here; openPicker() turns it away first.
    if (!row || !topics || !topics->store()) {
        co_return;
    }
    auto picking = open(row, topics->ids(), *topics->store());
    co_await picking;
    // The row can be destroyed while the picker is open; the QPointer is then null and the rebuild
    // is skipped.
    if (row) {
        row->rebuild();
    }
}

PassagePickerTopicsRow::PassagePickerTopicsRow(std::shared_ptr<PassagePickerTopics> topics, OpenPicker openPicker, QWidget *parent)
    : QWidget(parent)
    , m_topics(std::move(topics))
    , m_openPicker(std::move(openPicker))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("label_outline"), toQColor(AppColors::textMuted()), 14).pixmap(14, 14));
    heading->addWidget(icon);
    QLabel *title = pickerLabel(QStringLiteral("TOPICS — APPLIED TO THIS STUDY"), 11, QFont::ExtraBold, AppColors::textMuted(), this);
    QFont font = title->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    title->setFont(font);
    heading->addWidget(title, 1);
    column->addLayout(heading);
    auto *strip = new QWidget(this);
    m_strip = installBibleSearchChipRow(strip, 0, 8, 36);
    column->addWidget(strip);
    // m_strip has to be set before this call, which empties and fills it.
    rebuild();
}

QList<TopicPill *> PassagePickerTopicsRow::pills() const
{
    QList<TopicPill *> pills;
    for (int i = 0; i < m_strip->count(); ++i) {
        // The strip also holds the chip and a stretch, whose widget() is null; the cast gives null
        // for both, so only pills are collected.
        if (auto *pill = qobject_cast<TopicPill *>(m_strip->itemAt(i)->widget())) {
            pills.append(pill);
        }
    }
    return pills;
}

void PassagePickerTopicsRow::rebuild()
{
    clearLayoutLater(m_strip);
    if (m_topics) {
        for (const Topic &topic : m_topics->selected()) {
            m_strip->addWidget(new TopicPill(topic), 0, Qt::AlignVCenter);
        }
    }
    // The chip is made anew on each build, also without topics, so a pointer from addChip() should
    // not be kept across a rebuild.
    m_add = new AddTopicsChip([this] { openPicker(); });
    m_strip->addWidget(m_add, 0, Qt::AlignVCenter);
    // The stretch goes last to push the pills and the chip to the left; it is added again because
    // the strip was emptied.
    m_strip->addStretch(1);
}

void PassagePickerTopicsRow::openPicker()
{
    if (!m_openPicker) {
        return;
    }
    fireAndForget(passagePickerTopicsRowOpen(QPointer<PassagePickerTopicsRow>(this), m_openPicker, m_topics),
        QStringLiteral("[PassagePicker] topics"));
}
