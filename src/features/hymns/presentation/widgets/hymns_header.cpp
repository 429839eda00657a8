/*
 * Builds and paints the bar at the top of the hymns home, with its search field, filter button and
 * topic chip. Taps leave through the callbacks given to the constructors, while the filter count
 * and the topic come in through setters; a tap on the filter button or the chip does not itself
 * change either. The topic chip is made anew for each topic and sits in a row of its own, which is
 * hidden when there is none.
 */
#include "features/hymns/presentation/widgets/hymns_header.h"

#include "features/hymns/domain/hymn_filters.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QFont hymnTopicChipLabelFont()
{
    return fontPx(12, QFont::Bold);
}

} // namespace

// --- HymnSearchField ---------------------------------------------------------------

HymnSearchField::HymnSearchField(QWidget *parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
{
    setObjectName(QStringLiteral("HymnSearchField"));
    m_field->setObjectName(QStringLiteral("HymnSearchInput"));
    m_field->setPlaceholderText(QStringLiteral("Search by title or author"));
    m_field->setAccessibleName(QStringLiteral("Search by title or author"));
    m_field->setFrame(false);
    m_field->setFont(fontPx(14));
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: %1; padding: 10px 0; }").arg(toQColor(AppColors::text()).name()));
    // The style sheet above colours the typed text; the placeholder takes its colour from the
    // palette.
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    m_field->setPalette(palette);
    // The callback holds a guarded pointer, which turns null if the line edit is destroyed first,
    // so a late call does nothing.
    QPointer<QLineEdit> field(m_field);
    m_clear = new SearchClearButton(
        m_field,
        [field] {
            if (field) {
                field->clearFocus();
            }
        },
        18, this);
    auto *row = new QHBoxLayout(this);
    // The left margin leaves room for the search icon that paintEvent draws from x = 12 to 30,
    // plus an 8 px gap.
    row->setContentsMargins(38, 0, 2, 0);
    row->setSpacing(0);
    row->addWidget(m_field, 1);
    row->addWidget(m_clear);
}

bool HymnSearchField::showsClearButton() const
{
    return m_clear->isShown();
}

void HymnSearchField::clear()
{
    // Going through the real button gives the same effects as a tap on it. When there is no
    // button, nothing happens.
    if (QToolButton *button = m_clear->button()) {
        button->click();
    }
}

void HymnSearchField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
    MaterialIcons::paint(painter, QRectF(12, 0, 18, height()), QStringLiteral("search"), toQColor(AppColors::textMuted()), 18);
}

// --- HymnFilterButton --------------------------------------------------------------

HymnFilterButton::HymnFilterButton(std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("HymnFilterButton"));
    setAccessibleName(QStringLiteral("Filters"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a button made without an action ignores the
        // tap.
        if (onTap) {
            onTap();
        }
    });
}

void HymnFilterButton::setCount(int count)
{
    // An unchanged count returns early and causes no repaint.
    if (count == m_count) {
        return;
    }
    m_count = count;
    // Screen readers get the count from here, since the badge is merely painted: 2 reads as
    // "Filters, 2 on".
    setAccessibleName(count > 0 ? QStringLiteral("Filters, %1 on").arg(count) : QStringLiteral("Filters"));
    update();
}

void HymnFilterButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Color primary = AppColors::primary();
    painter.setPen(QPen(toQColor(active() ? primary : AppColors::border()), 1));
    painter.setBrush(toQColor(active() ? primary.withOpacity(0.14) : AppColors::surface()));
    painter.drawRoundedRect(box, 12, 12);
    // The press or hover tint lies over the box but under the icon and the badge, so those keep
    // their full colour. A press takes precedence over hovering.
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(primary.withOpacity(isDown() ? 0.12 : 0.06)));
        painter.drawRoundedRect(box, 12, 12);
    }
    MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("tune"), toQColor(active() ? primary : AppColors::textSecondary()), 20);
    if (!active()) {
        return;
    }
    const QFont font = fontPx(9, QFont::ExtraBold);
    const QFontMetricsF metrics(font);
    const QString text = QString::number(m_count);
    // The badge is at least as wide as it is high, so its rounded ends stay half circles. Text 6
    // wide and 11 high gives max(16, 13) = 16 by 13.
    const double badgeWidth = std::max(metrics.horizontalAdvance(text) + 10, metrics.height() + 2);
    // The right edge is fixed 8 px from the button's edge and a longer number grows to the left:
    // on the 52 px button a 16 px badge spans x = 28 to 44.
    const QRectF badge(width() - 8 - badgeWidth, 6, badgeWidth, metrics.height() + 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(primary));
    painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::background()));
    painter.drawText(badge, Qt::AlignCenter, text);
}

// --- ActiveTopicChip ---------------------------------------------------------------

ActiveTopicChip::ActiveTopicChip(QString topicName, std::function<void()> onClear, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("ActiveTopicChip"));
    setText(QStringLiteral("Topic: ") + topicName);
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    // The text has to be set before this, because sizeHint measures it. The size is then fixed for
    // the chip's lifetime.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [onClear = std::move(onClear)] {
        if (onClear) {
            onClear();
        }
    });
}

QSize ActiveTopicChip::sizeHint() const
{
    const QFontMetricsF metrics(hymnTopicChipLabelFont());
    // Across: 12 padding, the text, a 6 gap, the 14 icon and 8 padding. Text 60.2 wide gives
    // 100.2, rounded up to 101. The height takes the taller of text and icon plus 12.
    return QSize(
        int(std::ceil(12 + metrics.horizontalAdvance(text()) + 6 + 14 + 8)), int(std::ceil(std::max(metrics.height(), 14.0) + 12)));
}

void ActiveTopicChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Color primary = AppColors::primary();
    painter.setPen(QPen(toQColor(primary.withOpacity(0.40)), 1));
    painter.setBrush(toQColor(primary.withOpacity(isDown() ? 0.2 : 0.12)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(hymnTopicChipLabelFont());
    painter.setPen(toQColor(primary));
    // Subtracts the same paddings, gap and icon width that sizeHint adds, so the two must change
    // together: a chip 101 wide leaves 61 for text that needs 60.2.
    const QRectF textBox(12, 0, width() - 12 - 8 - 14 - 6, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    MaterialIcons::paint(painter, QRectF(width() - 8 - 14, 0, 14, height()), QStringLiteral("close"), toQColor(primary), 14);
}

// --- HymnsHeader -------------------------------------------------------------------

HymnsHeader::HymnsHeader(std::function<void()> onOpenFilters, std::function<void()> onClearTopic, QWidget *parent)
    : QWidget(parent)
    , m_onClearTopic(std::move(onClearTopic))
    , m_search(new HymnSearchField(this))
    , m_filter(new HymnFilterButton(std::move(onOpenFilters), this))
    , m_topicRow(new QWidget(this))
{
    setObjectName(QStringLiteral("HymnsHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_search->setMinimumHeight(46);
    row->addWidget(m_search, 1);
    row->addWidget(m_filter);
    column->addLayout(row);
    auto *topicLayout = new QHBoxLayout(m_topicRow);
    topicLayout->setContentsMargins(0, 10, 0, 0);
    topicLayout->setSpacing(0);
    // The stretch keeps the chip at the left; setTopicName inserts the chip at index 0, ahead of
    // it.
    topicLayout->addStretch(1);
    // Hiding the row also removes its 10 px top margin, so the bar is no taller than the search
    // row needs while no topic is set.
    m_topicRow->hide();
    column->addWidget(m_topicRow);
}

void HymnsHeader::setFilterCount(int count)
{
    m_filter->setCount(count);
}

// Swaps the chip for a new one instead of relabelling it, as a chip's size is fixed from its text
// when it is made.
void HymnsHeader::setTopicName(const std::optional<QString> &name)
{
    if (m_topic) {
        m_topic->hide();
        // This can run from inside the chip's own clicked signal, by way of m_onClearTopic, so the
        // chip must outlive the call. Hiding it first keeps it from showing beside its successor
        // until the event loop deletes it.
        m_topic->deleteLater();
        m_topic = nullptr;
    }
    if (!name) {
        m_topicRow->hide();
        return;
    }
    // The callback is copied, not moved, because later chips need it too.
    m_topic = new ActiveTopicChip(*name, m_onClearTopic, m_topicRow);
    static_cast<QHBoxLayout *>(m_topicRow->layout())->insertWidget(0, m_topic);
    m_topicRow->show();
}

void HymnsHeader::setTopicId(const std::optional<QString> &topicId)
{
    setTopicName(topicId ? std::optional<QString>(hymnTopicNameFor(*topicId)) : std::nullopt);
}

void HymnsHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
    // Drawn after the background fill, which would otherwise cover this bottom line.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
}
