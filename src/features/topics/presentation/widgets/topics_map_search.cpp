/*
 * Shows a search field with a drop-down of matching topics and turns a click or Enter into one
 * picked topic id. Edits pass through setOpen to refresh, which ranks the cloud against the
 * trimmed text, fills the results panel and resizes the whole widget around it. Clicked rows and
 * Enter both end in choose, which resets the field before it calls the callback. The open flag is
 * a wish: the panel shows when it is set, the query is not empty and there is a cloud. The panel
 * keeps plain pointers to the cloud's nodes, which stay valid because the search holds the cloud
 * for its whole life.
 */
#include "features/topics/presentation/widgets/topics_map_search.h"

#include "features/topics/application/topic_cloud_texts.h"
#include "features/topics/application/topics_map_search_rules.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMapSearchDropGap = 6;
constexpr int kMapSearchDropPadding = 4;
constexpr int kMapSearchDropMaxHeight = 330;
constexpr int kMapSearchRowPadX = 10;
constexpr int kMapSearchRowPadY = 8;
constexpr double kMapSearchRadius = 10;
constexpr double kMapSearchRowRadius = 7;

QFont mapSearchNameFont()
{
    return fontPx(13.5);
}

QFont mapSearchCountFont()
{
    return fontPx(11.5);
}

QFont mapSearchEmptyFont()
{
    return fontPx(13);
}

BoxShadowSpec mapSearchDropShadow()
{
    return BoxShadowSpec{Color::rgb(0x000000).withOpacity(0.25), QPointF(0, 8), 18, 0};
}

} // namespace

// The field's rounded box: the surface at 90 %, a 1 px border and the search icon.
class TopicsMapSearch::FieldBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The half-pixel inset puts the middle of the 1 px border line on pixel centres, so that
        // it fills one pixel row instead of blurring over two.
        paintOutlinedBox(
            painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface().withOpacity(0.9)), kMapSearchRadius);
        // The icon takes x 11 to 27 and is centred vertically: in the 38-high box it starts at (38
        // - 16) / 2 = 11. The field's left margin in the constructor counts on these numbers.
        MaterialIcons::paint(
            painter, QRectF(11, (height() - 16) / 2.0, 16, 16), QStringLiteral("search"), toQColor(AppColors::textMuted()), 16);
    }
};

// The drop-down's panel: a row per ranked topic (its name and verse count), or the
// sentence saying nothing matches. Takes no focus, so a click keeps the field's.
class TopicsMapSearch::Results : public QWidget
{
public:
    explicit Results(std::function<void(const QString &)> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setFocusPolicy(Qt::NoFocus);
        // Without tracking, Qt sends move events only while a button is held, and the row
        // highlight would not follow a free pointer.
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }

    // Fills the panel but does not make it visible; refresh does that next. The rows and the
    // sentence are set before the height, since contentHeight reads both. The highlight is dropped
    // because its index may now stand for another topic.
    void show(std::vector<const TopicCloudNode *> ranked, const QString &query)
    {
        m_ranked = std::move(ranked);
        m_empty = m_ranked.empty() ? topicsMapSearchEmptyText(query) : QString();
        m_hovered = -1;
        setFixedHeight(contentHeight());
        update();
    }

    // The name font's height rounded up, plus 8 above and below: a height of 16.4 gives 17 + 16 =
    // 33. Painting, hit testing and the panel's height all use it, so they agree on where a row
    // lies.
    static int rowHeight() { return int(std::ceil(QFontMetricsF(mapSearchNameFont()).height())) + 2 * kMapSearchRowPadY; }
    QRect rowRect(int index) const
    {
        return QRect(kMapSearchDropPadding, kMapSearchDropPadding + index * rowHeight(), width() - 2 * kMapSearchDropPadding, rowHeight());
    }
    const std::vector<const TopicCloudNode *> &ranked() const { return m_ranked; }
    const QString &empty() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), kMapSearchRadius);
        // The height is capped, so the clip keeps rows that reach past it from painting over the
        // border.
        painter.setClipRect(rect().adjusted(1, 1, -1, -1));
        if (m_ranked.empty()) {
            painter.setFont(mapSearchEmptyFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(rect().adjusted(kMapSearchDropPadding + kMapSearchRowPadX, kMapSearchDropPadding + kMapSearchRowPadY,
                                 -kMapSearchDropPadding - kMapSearchRowPadX, -kMapSearchDropPadding - kMapSearchRowPadY),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_empty);
            return;
        }
        const QFontMetricsF nameMetrics(mapSearchNameFont());
        const QFontMetricsF countMetrics(mapSearchCountFont());
        for (int index = 0; index < int(m_ranked.size()); ++index) {
            const QRect row = rowRect(index);
            if (index == m_hovered) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(toQColor(AppColors::text().withOpacity(0.06)));
                painter.drawRoundedRect(QRectF(row), kMapSearchRowRadius, kMapSearchRowRadius);
            }
            const TopicCloudNode &node = *m_ranked[std::size_t(index)];
            const QString count = topicCloudCount(node.verseCount) + QStringLiteral(" verses");
            // The count is measured first and the name gets what is left, less a gap of 8. In a
            // panel 300 wide the inner row is 300 - 8 - 20 = 272; a count of 62.3 rounds up to 63
            // and leaves the name 201 before it is elided.
            const double countWidth = std::ceil(countMetrics.horizontalAdvance(count));
            const QRectF inner = QRectF(row).adjusted(kMapSearchRowPadX, 0, -kMapSearchRowPadX, 0);
            painter.setFont(mapSearchCountFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, count);
            const QRectF nameRect = inner.adjusted(0, 0, -countWidth - 8, 0);
            painter.setFont(mapSearchNameFont());
            painter.setPen(toQColor(AppColors::text()));
            painter.drawText(
                nameRect, Qt::AlignLeft | Qt::AlignVCenter, nameMetrics.elidedText(node.name, Qt::ElideRight, nameRect.width()));
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const int index = rowAt(event->position().toPoint());
        // Repaints when the pointer crosses into another row, not on each move. Over the padding
        // the index is -1, which clears the highlight.
        if (index != m_hovered) {
            m_hovered = index;
            update();
        }
    }

    void leaveEvent(QEvent *) override
    {
        m_hovered = -1;
        update();
    }

    // The release decides: the row under the pointer at that moment is picked, wherever the press
    // began. A release on the padding or outside the rows picks nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int index = rowAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0) {
            // The pick rebuilds the search; take the id first.
            const QString id = m_ranked[std::size_t(index)]->id;
            m_onTap(id);
        }
    }

private:
    int rowAt(QPoint point) const
    {
        for (int index = 0; index < int(m_ranked.size()); ++index) {
            if (rowRect(index).contains(point)) {
                return index;
            }
        }
        return -1;
    }

    // The empty sentence is measured at the width it is painted in, 300 - 2 * 14 = 272, with 1000
    // as ample room to wrap. These insets must match the ones in paintEvent, or the text would
    // wrap differently from its measured height.
    int contentHeight() const
    {
        if (m_ranked.empty()) {
            const QFontMetricsF metrics(mapSearchEmptyFont());
            const int textWidth = kWidth - 2 * (kMapSearchDropPadding + kMapSearchRowPadX);
            const QRectF text = metrics.boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, m_empty);
            return int(std::ceil(text.height())) + 2 * (kMapSearchDropPadding + kMapSearchRowPadY);
        }
        // Rows of 33 make a panel of 8 * 33 + 8 = 272 for eight topics. The cap starts to count
        // for eight rows at a row height of 41, where the sum is 336.
        return std::min(kMapSearchDropMaxHeight, int(m_ranked.size()) * rowHeight() + 2 * kMapSearchDropPadding);
    }

    std::function<void(const QString &)> m_onTap;
    std::vector<const TopicCloudNode *> m_ranked;
    QString m_empty;
    int m_hovered = -1;
};

TopicsMapSearch::TopicsMapSearch(std::shared_ptr<const TopicCloud> cloud, std::function<void(const QString &)> onPick, QWidget *parent)
    : QWidget(parent)
    , m_cloud(std::move(cloud))
    , m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("TopicsMapSearch"));
    m_box = new FieldBox(this);
    m_box->setGeometry(kShadowReach, 0, kWidth, kFieldHeight);
    auto *row = new QHBoxLayout(m_box);
    // Leaves room for the painted icon: 11 to its left edge, 16 for the icon and 8 before the
    // text, so the text area starts at 35.
    row->setContentsMargins(11 + 16 + 8, 0, 4, 0);
    row->setSpacing(0);
    m_field = new QLineEdit(m_box);
    m_field->setObjectName(QStringLiteral("TopicsMapSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Find a topic"));
    m_field->setAccessibleName(QStringLiteral("Find a topic"));
    makeBareLineEdit(m_field);
    m_field->setFont(fontPx(13.5));
    setBareFieldColors(m_field);
    // The filter lets the search see the field lose focus, which closes the drop-down.
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    m_clear = new QToolButton(m_box);
    m_clear->setFixedSize(28, 28);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textMuted()), 16));
    m_clear->setIconSize(QSize(16, 16));
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setAccessibleName(QStringLiteral("Clear"));
    m_clear->setCursor(Qt::PointingHandCursor);
    // Taking the focus would make the field lose it and close the search; this way the user can
    // clear and go on typing.
    m_clear->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_clear);
    connect(m_clear, &QToolButton::clicked, m_field, &QLineEdit::clear);

    m_results = new Results([this](const QString &id) { choose(id); }, this);
    // The height of 0 is a placeholder that Results::show replaces. The panel's top is fixed at 38
    // + 6 = 44.
    m_results->setGeometry(kShadowReach, kFieldHeight + kMapSearchDropGap, kWidth, 0);
    m_results->hide();

    // Any change of what the field holds opens the drop-down, a cursor move included.
    connect(m_field, &QLineEdit::textChanged, this, [this] { setOpen(true); });
    connect(m_field, &QLineEdit::cursorPositionChanged, this, [this] { setOpen(true); });
    connect(m_field, &QLineEdit::selectionChanged, this, [this] { setOpen(true); });
    connect(m_field, &QLineEdit::returnPressed, this, &TopicsMapSearch::submit);
    // Sets the closed size and hides the clear button before the first edit.
    refresh();
}

QString TopicsMapSearch::query() const
{
    return m_field->text().trimmed();
}

// Asks whether the panel is hidden relative to the search, so the answer holds even while the
// search itself is not on screen.
bool TopicsMapSearch::resultsShown() const
{
    return m_results->isVisibleTo(this);
}

QStringList TopicsMapSearch::shownResultIds() const
{
    QStringList ids;
    // The panel keeps its last rows when it is hidden, so they count only while it shows.
    if (resultsShown()) {
        for (const TopicCloudNode *node : m_results->ranked()) {
            ids.append(node->id);
        }
    }
    return ids;
}

QString TopicsMapSearch::emptyText() const
{
    return resultsShown() ? m_results->empty() : QString();
}

QRect TopicsMapSearch::resultRowRect(int index) const
{
    return m_results->rowRect(index).translated(m_results->pos());
}

// Refreshes even when the flag does not change, because the text may have changed while the
// drop-down was open.
void TopicsMapSearch::setOpen(bool open)
{
    m_open = open;
    refresh();
}

void TopicsMapSearch::refresh()
{
    const QString text = query();
    m_clear->setVisible(!text.isEmpty());
    const bool show = m_open && !text.isEmpty() && m_cloud;
    if (show) {
        m_results->show(topicsMapSearchRank(*m_cloud, text), text);
        m_results->setVisible(true);
        m_results->raise();
    } else {
        m_results->setVisible(false);
    }
    // A child is clipped to its parent, so the widget must grow to hold the panel and its shadow.
    // QRect::bottom is the last row inside, hence the + 1: a panel 272 high at y 44 has its bottom
    // at 315 and gives 316 + 24 = 340. Closed, the height goes back to 38 and the map below gets
    // its clicks again.
    const int height = show ? m_results->geometry().bottom() + 1 + kShadowReach : kFieldHeight;
    setFixedSize(kWidth + 2 * kShadowReach, height);
    update();
}

void TopicsMapSearch::submit()
{
    if (!m_cloud) {
        return;
    }
    // Ranks afresh instead of reading the panel, whose rows may be from an earlier query while it
    // is closed. With no match the text stays as typed.
    const auto ranked = topicsMapSearchRank(*m_cloud, query());
    if (!ranked.empty()) {
        choose(ranked.front()->id);
    }
}

void TopicsMapSearch::choose(const QString &topicId)
{
    // Clearing fires textChanged, which sets the open flag again, so the explicit close has to
    // come after it. The callback runs last, when the search is already back at rest.
    m_field->clear();
    m_field->clearFocus();
    setOpen(false);
    if (m_onPick) {
        m_onPick(topicId);
    }
}

bool TopicsMapSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        setOpen(false);
    }
    // The event is passed on, so the field still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

void TopicsMapSearch::paintEvent(QPaintEvent *)
{
    if (!m_results->isVisibleTo(this)) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The search paints the shadow itself, beneath its child, since the panel cannot draw outside
    // its own rectangle.
    paintBoxShadow(painter, QRectF(m_results->geometry()), kMapSearchRadius, mapSearchDropShadow());
}
