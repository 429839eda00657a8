/*
 * Draws topics that occur together as a ring of linked nodes, with searches, pinned topics and a
 * list of matching passages beside or below it. Typing, pinning and tapping a node only edit the
 * shared state and request a rebuild; the rebuild computes the whole network from a store snapshot
 * and that state, then hands each child widget its part. The children report back through
 * callbacks and do not change the state themselves. Canvas and passage list are painted by hand
 * and cache their layout by size, so new data has to invalidate those caches before the next
 * paint.
 */
#include "features/analytics/presentation/widgets/topic_circular_network.h"

#include "features/analytics/application/reference_patterns.h"
#include "features/analytics/presentation/widgets/analytics_card.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNetworkGroupGap = 24;
constexpr double kNetworkChipHeight = 22;
constexpr double kNetworkChipGap = 6;
constexpr double kNetworkChipPadX = 8;
// TopicPassageList measures a card in cardHeight() and draws it in paintEvent() with these same
// sizes. A card without text or topics is 12 + 20 + 12 = 44 pixels high, and each text line adds
// 18.
constexpr double kPassageCardPad = 12;
constexpr double kPassageCardGap = 10;
constexpr double kPassageReferenceHeight = 20;
constexpr double kPassageTextPitch = 18;
constexpr double kPassageChipsTop = 8;
constexpr double kPassageCardRadius = 12;

// Labels are prepared and painted with the font from here. Bold and medium differ in width, so
// both steps must pass the same selected flag.
QFont networkLabelFont(bool selected)
{
    return fontPx(11, selected ? QFont::Bold : QFont::Medium);
}

QFont networkPassageReferenceFont()
{
    return fontPx(14, QFont::Bold);
}

QFont networkPassageTextFont()
{
    return fontPx(13);
}

QFont networkChipFont()
{
    return fontPx(11, QFont::DemiBold);
}

// A search field on the surface with its clear button at the end.
QWidget *networkSearchRow(QLineEdit *&field, const QString &hint, std::function<void()> onCleared, QWidget *parent)
{
    auto *box = new DecoratedBox(stainedGlassPanelDecoration(AppColors::surface(), 12), parent);
    box->setFixedHeight(42);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 6, 0);
    row->setSpacing(4);
    // The field goes back to the caller through the reference parameter and is owned by the box.
    // Both callers pass an empty callback and follow the text through textChanged instead.
    field = new QLineEdit(box);
    makeBareLineEdit(field);
    setBareFieldColors(field);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    field->setFont(fontPx(14));
    row->addWidget(field, 1);
    row->addWidget(new SearchClearButton(field, std::move(onCleared), 18, box), 0, Qt::AlignVCenter);
    return box;
}

QLabel *networkHeading(const QString &text, QWidget *parent)
{
    QLabel *label = analyticsCardHeading(text, parent);
    label->setFont(fontPx(17, QFont::Bold));
    return label;
}

// The half-pixel inset keeps the 1-pixel outline inside the box, since a pen is centred on its
// path. The fill is the outline's colour at alpha 0x33, which is 51 of 255 or 20 percent. The
// name's side padding matches what chipWidth() adds.
void paintTopicChip(QPainter &painter, const QRectF &box, const QString &name, Color colour)
{
    painter.setPen(QPen(toQColor(colour), 1));
    painter.setBrush(toQColor(colour.withAlpha(0x33)));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
    painter.setPen(toQColor(colour));
    painter.setFont(networkChipFont());
    painter.drawText(box.adjusted(kNetworkChipPadX, 0, -kNetworkChipPadX, 0), int(Qt::AlignCenter), name);
}

} // namespace

// Builds the empty card and the panel once; later rebuilds only show one and hide the other. A
// null store falls back to the application's study store.
TopicCircularNetwork::TopicCircularNetwork(Settings settings, BibleStudyStore *store, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_store(store ? store : &AppStores::instance().study())
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("TopicCircularNetwork"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_empty = analyticsCardFrame(this);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(20, 28, 20, 28);
    QLabel *emptyText = analyticsMutedText(QString::fromLatin1(kTopicNetworkEmpty), m_empty);
    emptyText->setObjectName(QStringLiteral("TopicNetworkEmpty"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    outer->addWidget(m_empty);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("TopicNetworkPanel"));
    fillBackground(m_panel, AppColors::background());
    m_groups = new QBoxLayout(QBoxLayout::TopToBottom, m_panel);
    m_groups->setContentsMargins(0, 0, 0, 0);
    m_groups->setSpacing(kNetworkGroupGap);
    outer->addWidget(m_panel);

    auto *network = new QWidget(m_panel);
    // The ignored width hint stops a long heading or chip row from deciding the split: side by
    // side, the equal stretch factors set in placeGroups() then give both groups the same width.
    network->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *networkColumn = new QVBoxLayout(network);
    networkColumn->setContentsMargins(0, 0, 0, 0);
    networkColumn->setSpacing(10);
    networkColumn->addWidget(networkHeading(QString::fromLatin1(kTopicNetworkTitle), network));
    networkColumn->addWidget(networkSearchRow(m_topicField, QString::fromLatin1(kTopicNetworkTopicHint), {}, network));
    m_topicField->setObjectName(QStringLiteral("TopicNetworkTopicSearch"));
    // Connected after networkSearchRow() has filled m_topicField, which is not assigned before
    // that call.
    connect(m_topicField, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.topicQuery = text;
        m_rebuild.request();
    });
    m_suggestions = new TopicNetworkSuggestions([this](const Topic &topic) { pinTopic(topic.id); }, network);
    networkColumn->addWidget(m_suggestions);

    m_chipScroll = new QScrollArea(network);
    m_chipScroll->setObjectName(QStringLiteral("TopicNetworkPins"));
    m_chipScroll->setFrameShape(QFrame::NoFrame);
    m_chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setWidgetResizable(true);
    m_chipScroll->setFixedHeight(int(kNetworkChipHeight) + 14);
    m_chipScroll->viewport()->setAutoFillBackground(false);
    auto *chipHost = new QWidget;
    chipHost->setAutoFillBackground(false);
    m_chipRow = new QHBoxLayout(chipHost);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(int(kNetworkChipGap));
    // The stretch stays the last item of the row and pushes the chips to the left; rebuildChips()
    // relies on it being there.
    m_chipRow->addStretch(1);
    // The scroll area takes ownership of the host here, which is why the host was created without
    // a parent.
    m_chipScroll->setWidget(chipHost);
    networkColumn->addWidget(m_chipScroll);

    networkColumn->addWidget(networkSearchRow(m_passageField, QString::fromLatin1(kTopicNetworkPassageHint), {}, network));
    m_passageField->setObjectName(QStringLiteral("TopicNetworkPassageSearch"));
    connect(m_passageField, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.passageQuery = text;
        m_rebuild.request();
    });
    m_status = new QLabel(network);
    m_status->setObjectName(QStringLiteral("TopicNetworkStatus"));
    m_status->setFont(fontPx(12, QFont::DemiBold));
    setTextColor(m_status, AppColors::textSecondary());
    networkColumn->addWidget(m_status);
    m_canvas = new TopicNetworkCanvas(
        m_settings.maxCanvasSize, [this](const QString &id) { toggleSelected(id); }, network);
    networkColumn->addWidget(m_canvas);
    networkColumn->addStretch(1);
    // The network has to be item 0 and the passages item 1, because placeGroups() addresses them
    // by index.
    m_groups->addWidget(network);

    auto *passages = new QWidget(m_panel);
    passages->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *passageColumn = new QVBoxLayout(passages);
    passageColumn->setContentsMargins(0, 0, 0, 0);
    passageColumn->setSpacing(10);
    passageColumn->addWidget(networkHeading(QString::fromLatin1(kTopicNetworkPassagesHeading), passages));
    m_passages = new TopicPassageList(passages);
    passageColumn->addWidget(m_passages);
    passageColumn->addStretch(1);
    m_groups->addWidget(passages);

    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    // Comes last because it reaches into the widgets created above, and both groups must already
    // be in the layout.
    rebuild();
}

// isHidden() tells whether this widget itself was hidden. isVisible() would also be false while
// the surrounding window is not shown yet, and the sentence would then be reported as missing.
QString TopicCircularNetwork::emptyText() const
{
    return m_empty->isHidden() ? QString() : QString::fromLatin1(kTopicNetworkEmpty);
}

QString TopicCircularNetwork::statusText() const
{
    return m_panel->isHidden() ? QString() : m_status->text();
}

// Pinning a topic twice keeps its first position and adds no second chip. Clearing the field emits
// textChanged only if it held text, so the query is cleared and the rebuild requested here as
// well.
void TopicCircularNetwork::pinTopic(const QString &topicId)
{
    if (!m_state.pinnedIds.contains(topicId)) {
        m_state.pinnedIds.append(topicId);
    }
    m_state.topicQuery.clear();
    m_topicField->clear();
    m_rebuild.request();
}

void TopicCircularNetwork::unpinTopic(const QString &topicId)
{
    m_state.pinnedIds.removeAll(topicId);
    m_rebuild.request();
}

void TopicCircularNetwork::toggleSelected(const QString &topicId)
{
    // removeOne() returns false when the id was not selected, and that is the case that appends
    // it. One tap selects, the next deselects, and the remaining ids keep their order.
    if (!m_state.selectedIds.removeOne(topicId)) {
        m_state.selectedIds.append(topicId);
    }
    m_rebuild.request();
}

void TopicCircularNetwork::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeGroups();
}

// Switches between columns and a stack according to useDesktopShell(). It runs on each resize and
// each rebuild, so it returns early while the arrangement still fits and spares the layout
// needless work.
void TopicCircularNetwork::placeGroups()
{
    const bool side = useDesktopShell(this);
    if (side == m_sideBySide) {
        return;
    }
    m_sideBySide = side;
    m_groups->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_groups->setStretch(0, side ? 1 : 0);
    m_groups->setStretch(1, side ? 1 : 0);
    // Side by side, the network keeps its own height at the top: a keystroke that changes
    // the list's length then leaves the network where it is, unresized and unpainted.
    m_groups->setAlignment(m_groups->itemAt(0)->widget(), side ? Qt::AlignTop : Qt::Alignment());
}

// Computes everything from one snapshot and the current state, then distributes the result. The
// groups are placed first, so the arrangement is settled even if the network turns out empty.
void TopicCircularNetwork::rebuild()
{
    m_rebuild.ran();
    placeGroups();
    const BibleStudySnapshot data = m_store->currentSnapshot();
    m_build = buildTopicNetwork(
        data.passages, data.topics, data.passageTopics, m_state, TopicNetworkSettings{m_settings.minCooccurrence, m_settings.maxTopics});
    const bool empty = m_build.nodes.isEmpty();
    m_empty->setVisible(empty);
    m_panel->setVisible(!empty);
    // The panel's children keep their former content while hidden. They are filled again by the
    // next rebuild that yields nodes.
    if (empty) {
        return;
    }
    // A query of blanks counts as no query, so the suggestions close instead of being matched
    // against spaces.
    if (m_state.topicQuery.trimmed().isEmpty()) {
        m_suggestions->setTopics({});
    } else {
        m_suggestions->setTopics(topicSuggestions(m_build.passageTopics, m_state.topicQuery));
    }
    rebuildChips();
    m_status->setText(m_build.status);
    m_canvas->setNetwork(m_build.nodes, m_build.edges, m_state.selectedIds);
    m_passages->setPassages(m_build.passages, m_build.topics, m_build.passageTopicPositions);
}

// Replaces the chips instead of updating them, in the order the topics were pinned, and hides the
// whole strip when nothing is pinned.
void TopicCircularNetwork::rebuildChips()
{
    for (TopicPinnedChip *chip : std::as_const(m_chips)) {
        // A rebuild can stem from a click on one of these chips, so they are not deleted on the
        // spot. Until the event loop deletes them they stay in the layout, and hiding them keeps
        // them from taking up room.
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    QWidget *host = m_chipScroll->widget();
    for (const QString &id : std::as_const(m_state.pinnedIds)) {
        // Stays empty if no topic of the current build has this id. The chip is still made,
        // showing the bare id, so the pin can be closed.
        std::optional<Topic> topic;
        for (const Topic &candidate : std::as_const(m_build.passageTopics)) {
            if (candidate.id == id) {
                topic = candidate;
                break;
            }
        }
        auto *chip = new TopicPinnedChip(
            id, topic, [this, id] { unpinTopic(id); }, host);
        // Inserts before the trailing stretch. With two chips and the stretch the count is 3, so
        // the new chip goes in at index 2 and the stretch moves to index 3.
        m_chipRow->insertWidget(m_chipRow->count() - 1, chip);
        m_chips.append(chip);
    }
    m_chipScroll->setVisible(!m_chips.isEmpty());
}

TopicNetworkCanvas::TopicNetworkCanvas(double maxSide, std::function<void(const QString &)> onNodeTapped, QWidget *parent)
    : HeightForWidthWidget(int(maxSide), parent)
    , m_maxSide(maxSide)
    , m_onNodeTapped(std::move(onNodeTapped))
{
    setObjectName(QStringLiteral("TopicNetworkCanvas"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TopicNetworkCanvas::setNetwork(QList<CircularNode> nodes, QList<TopicCooccurrence> edges, QStringList selectedIds)
{
    // A passage keystroke rebuilds the same ring: nothing to plan or paint again.
    const auto sameNode = [](const CircularNode &a, const CircularNode &b) {
        // Compares just these fields of a node and its topic; a change in another one, such as the
        // passage count, does not cause a new plan. If the ring starts to show more of a topic,
        // that field has to be added here.
        return a.id == b.id && a.x == b.x && a.y == b.y && a.topic.name == b.topic.name && a.topic.color == b.topic.color;
    };
    const TopicNetworkInks inks{AppColors::primary(), AppColors::text(), AppColors::background()};
    // The inks go into the planned frame and the edge blending, so a change of theme has to defeat
    // the shortcut below even when the data is the same.
    const bool sameInks = inks.primary == m_inks.primary && inks.text == m_inks.text && inks.background == m_inks.background;
    m_inks = inks;
    // The two ranges passed to std::equal may differ in length, which counts as unequal. The
    // selected ids are compared in order too.
    if (m_planned >= 0 && sameInks && edges == m_edges && selectedIds == m_selected
        && std::equal(nodes.cbegin(), nodes.cend(), m_nodes.cbegin(), m_nodes.cend(), sameNode)) {
        return;
    }
    m_nodes = std::move(nodes);
    m_edges = std::move(edges);
    m_selected = std::move(selectedIds);
    // side() is never negative, so -1 matches no size and forces replan() to do its work although
    // the width has not changed.
    m_planned = -1;
    replan();
    update();
}

// The ring is square: its side is the widget's width, capped at the maximum. With a maximum of
// 500, a width of 300 gives 300 and a width of 800 gives 500.
double TopicNetworkCanvas::side() const
{
    return std::max(0.0, std::min(double(width()), m_maxSide));
}

int TopicNetworkCanvas::heightForWidth(int width) const
{
    return int(std::ceil(std::min(double(width), m_maxSide)));
}

QSize TopicNetworkCanvas::sizeHint() const
{
    // Before the canvas has a width, the height is taken for the maximum side.
    return QSize(int(m_maxSide), heightForWidth(width() > 0 ? width() : int(m_maxSide)));
}

void TopicNetworkCanvas::resizeEvent(QResizeEvent *event)
{
    HeightForWidthWidget::resizeEvent(event);
    replan();
}

// Rebuilds the frame and its labels only when the side changes. Widening a canvas that is already
// at its maximum therefore costs nothing; new data has to reset m_planned first, as setNetwork()
// does.
void TopicNetworkCanvas::replan()
{
    const double s = side();
    if (s == m_planned) {
        return;
    }
    m_planned = s;
    m_frame = topicNetworkFrame(
        m_nodes, m_edges, m_selected, QSizeF(s, s), TopicNetworkInks{AppColors::primary(), AppColors::text(), AppColors::background()});
    // One label per node mark, in the same order: paintEvent() looks both up by the same index.
    m_labels.clear();
    for (const NetworkNodeMark &mark : std::as_const(m_frame.nodes)) {
        QStaticText label(mark.label);
        // Left to detect the format, QStaticText could take a topic name containing tags for rich
        // text.
        label.setTextFormat(Qt::PlainText);
        label.setPerformanceHint(QStaticText::AggressiveCaching);
        // Lays the text out ahead with the font used for painting. A different painter font would
        // make QStaticText lay it out again during the paint.
        label.prepare(QTransform(), networkLabelFont(mark.selected));
        m_labels.append(label);
    }
}

void TopicNetworkCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The panel under the canvas is the page background: each edge's strength is blended
    // into it ahead, so the curves paint opaque (translucent strokes this tall hand their
    // spans to the raster engine's worker threads, several times the cost of drawing).
    const Color under = m_inks.background;
    // Edges come first, so the nodes painted afterwards cover the curve ends that reach under
    // them.
    for (const NetworkEdgeStroke &edge : std::as_const(m_frame.edges)) {
        QPainterPath curve(edge.from);
        curve.quadTo(edge.control, edge.to);
        painter.setPen(QPen(toQColor(compositeOver(edge.color, under)), edge.width, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(curve);
    }
    const QColor labelInk = toQColor(AppColors::text());
    for (qsizetype i = 0; i < m_frame.nodes.size(); ++i) {
        const NetworkNodeMark &mark = m_frame.nodes.at(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(mark.fill));
        painter.drawEllipse(mark.centre, mark.radius, mark.radius);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(toQColor(mark.outline), mark.outlineWidth));
        painter.drawEllipse(mark.centre, mark.radius, mark.radius);
        const QStaticText &label = m_labels.at(i);
        const QSizeF size = label.size();
        painter.setPen(labelInk);
        painter.setFont(networkLabelFont(mark.selected));
        // drawStaticText() takes the top left corner, so half the label's size is subtracted to
        // centre it. A label of 40 by 14 around (100, 50) starts at (80, 43).
        painter.drawStaticText(mark.labelCentre - QPointF(size.width() / 2, size.height() / 2), label);
    }
}

void TopicNetworkCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (const std::optional<QString> id = topicNodeAt(m_nodes, event->position()); id && m_onNodeTapped) {
        m_onNodeTapped(*id);
    }
}

TopicNetworkSuggestions::TopicNetworkSuggestions(std::function<void(const Topic &)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("TopicNetworkSuggestions"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    hide();
}

// The fixed height follows the number of rows plus 2 pixels, one each for the outline above and
// below. An empty list is hidden and 0 high.
void TopicNetworkSuggestions::setTopics(QList<Topic> topics)
{
    m_topics = std::move(topics);
    setFixedHeight(m_topics.isEmpty() ? 0 : int(m_topics.size()) * kRowHeight + 2);
    setVisible(!m_topics.isEmpty());
    update();
}

void TopicNetworkSuggestions::tapRow(qsizetype row)
{
    if (row >= 0 && row < m_topics.size() && m_onSelect) {
        // The topic is copied because the callback may lead to a new list, which would leave a
        // reference into m_topics dangling.
        const Topic topic = m_topics.at(row);
        m_onSelect(topic);
    }
}

QSize TopicNetworkSuggestions::sizeHint() const
{
    return QSize(240, m_topics.isEmpty() ? 0 : int(m_topics.size()) * kRowHeight + 2);
}

void TopicNetworkSuggestions::paintEvent(QPaintEvent *)
{
    if (m_topics.isEmpty()) {
        return;
    }
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surface()), 10);
    const QFontMetricsF nameMetrics(fontPx(14));
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        const Topic &topic = m_topics.at(i);
        // Rows start 1 pixel down, below the outline; mouseReleaseEvent() subtracts the same
        // pixel.
        const QRectF row(1, 1 + double(i) * kRowHeight, width() - 2, kRowHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(analyticsTopicColor(topic.color)));
        painter.drawEllipse(QPointF(row.left() + 16, row.center().y()), 5, 5);
        const QString trailing = QString::number(topic.passageCount) + QStringLiteral(" verses");
        painter.setFont(fontPx(12));
        painter.setPen(toQColor(AppColors::textMuted()));
        const QRectF trailingBox(row.right() - 100, row.top(), 88, row.height());
        painter.drawText(trailingBox, int(Qt::AlignRight | Qt::AlignVCenter), trailing);
        painter.setFont(fontPx(14));
        painter.setPen(toQColor(AppColors::text()));
        // Ends 8 pixels before the verse count. At a width of 300 the row runs from 1 to 299, the
        // count's box from 199 to 287, and the name from 31 to 191; longer names are elided to
        // that width.
        const QRectF nameBox(row.left() + 30, row.top(), trailingBox.left() - row.left() - 38, row.height());
        painter.drawText(
            nameBox, int(Qt::AlignLeft | Qt::AlignVCenter), nameMetrics.elidedText(topic.name, Qt::ElideRight, nameBox.width()));
    }
}

void TopicNetworkSuggestions::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the widget cancels the choice.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    // Inverts the row positions of paintEvent(). The bottom outline pixel can yield an index one
    // past the last row, which tapRow() rejects.
    tapRow(qsizetype((event->position().y() - 1) / kRowHeight));
}

// Without a topic the chip shows its id in the muted colour and has no tint. The text must be set
// before sizeHint() fixes the size, since the width is measured from it.
TopicPinnedChip::TopicPinnedChip(QString topicId, std::optional<Topic> topic, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_id(std::move(topicId))
    , m_text(topic ? topic->name : m_id)
    , m_ink(topic ? analyticsTopicColor(topic->color) : AppColors::textMuted())
    , m_tinted(topic.has_value())
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("TopicPinnedChip"));
    setFixedSize(sizeHint());
}

QRect TopicPinnedChip::closeRect() const
{
    return QRect(width() - 26, 0, 26, height());
}

QSize TopicPinnedChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(12, QFont::DemiBold));
    // Left padding, name, gap, icon and right padding. A name of 60 pixels gives 12 + 60 + 4 + 16
    // + 8 = 100, so closeRect() starts at 74 and the name's box, 62 wide, ends there.
    return QSize(int(std::ceil(12 + metrics.horizontalAdvance(m_text) + 4 + 16 + 8)), 28);
}

void TopicPinnedChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_ink), 1));
    painter.setBrush(m_tinted ? toQColor(m_ink.withAlpha(0x33)) : Qt::NoBrush);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(toQColor(m_ink));
    painter.setFont(fontPx(12, QFont::DemiBold));
    painter.drawText(QRectF(12, 0, width() - 12 - 26, height()), int(Qt::AlignLeft | Qt::AlignVCenter), m_text);
    // Shrinks the 26 by 28 click area to a 16 by 16 icon: 2 pixels off the left, 8 off the right,
    // 6 off the top and bottom. The area that reacts stays larger than the icon.
    MaterialIcons::paint(painter, QRectF(closeRect()).adjusted(2, 6, -8, -6), QStringLiteral("close"), toQColor(m_ink), 16);
}

void TopicPinnedChip::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the close icon acts; the name does nothing.
    if (event->button() == Qt::LeftButton && closeRect().contains(event->position().toPoint()) && m_onClose) {
        // Calls a copy, so the callable stays alive even if the call ends in this chip's
        // destruction.
        const auto close = m_onClose;
        close();
    }
}

TopicPassageList::TopicPassageList(QWidget *parent)
    : HeightForWidthWidget(320, parent)
{
    setObjectName(QStringLiteral("TopicPassageList"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The inner lists of passageTopics hold positions in topics, one list per passage in the same
// order. Each position must be valid, because the lookups below use at(), which does not accept an
// index out of range.
void TopicPassageList::setPassages(QList<BiblePassage> passages, QList<Topic> topics, QList<QList<qsizetype>> passageTopics)
{
    m_passages = std::move(passages);
    m_topics = std::move(topics);
    m_passageTopics = std::move(passageTopics);
    m_textWidths.clear();
    m_textWidths.reserve(m_passages.size());
    for (const BiblePassage &passage : std::as_const(m_passages)) {
        // The single-line width is measured once per passage, so trying a new list width needs
        // only a comparison and no text layout.
        m_textWidths.append(passage.text.isEmpty() ? 0 : textAdvance(passage.text));
    }
    m_heights.clear();
    // No real width equals -1, so the next topsFor() lays out afresh. That call also drops
    // m_wrapped, whose lines are stored by passage index and would otherwise show under the wrong
    // passage.
    m_laidWidth = -1;
    updateGeometry();
    update();
}

// Cached by the text itself and kept across setPassages(), so a search that filters the list does
// not measure the same passages again. The cached number holds only for the one font used here.
double TopicPassageList::textAdvance(const QString &text) const
{
    auto found = m_advances.constFind(text);
    if (found == m_advances.cend()) {
        found = m_advances.insert(text, QFontMetricsF(networkPassageTextFont()).horizontalAdvance(text));
    }
    return *found;
}

// The rounded-up name width plus 8 pixels on each side, cached by name: 40.3 becomes 41 + 16 = 57.
double TopicPassageList::chipWidth(const Topic &topic) const
{
    auto found = m_chipWidths.constFind(topic.name);
    if (found == m_chipWidths.cend()) {
        found = m_chipWidths.insert(
            topic.name, std::ceil(QFontMetricsF(networkChipFont()).horizontalAdvance(topic.name)) + 2 * kNetworkChipPadX);
    }
    return *found;
}

// Works out a card's height without drawing it. The line count and the chip wrapping repeat the
// steps of paintEvent(); a change to one needs the same change in the other, or content and card
// drift apart.
double TopicPassageList::cardHeight(qsizetype index, double inner) const
{
    // Text that fits on one line takes one, longer text two, however long it is. At a list width
    // of 320 the inner width is 296, so an advance of 280 gives one line and 900 gives two.
    const int lines = m_passages.at(index).text.isEmpty() ? 0 : (m_textWidths.at(index) <= inner ? 1 : 2);
    double height = kPassageCardPad + kPassageReferenceHeight + kPassageTextPitch * lines;
    const QList<qsizetype> &topics = m_passageTopics.at(index);
    if (!topics.isEmpty()) {
        int rows = 1;
        double x = 0;
        for (qsizetype position : topics) {
            const double w = std::min(chipWidth(m_topics.at(position)), inner);
            // The x > 0 test keeps the first chip of a row where it is. With an inner width of
            // 200, three chips of 90 start at 0 and 96; the third would end at 192 + 90 = 282 and
            // opens a second row.
            if (x > 0 && x + w > inner) {
                ++rows;
                x = 0;
            }
            x += w + kNetworkChipGap;
        }
        height += kPassageChipsTop + rows * kNetworkChipHeight + (rows - 1) * kNetworkChipGap;
    }
    return height + kPassageCardPad;
}

// Gives only the total for a width, without touching m_tops. A layout can thus try other widths
// while the positions and wrapped lines for the painted width stay valid.
double TopicPassageList::totalHeightFor(int width) const
{
    const double inner = std::max(1.0, width - 2 * kPassageCardPad);
    double y = 0;
    for (qsizetype i = 0; i < m_passages.size(); ++i) {
        y += cardHeight(i, inner) + kPassageCardGap;
    }
    return m_passages.isEmpty() ? 0 : y - kPassageCardGap;
}

// Caches one width at a time: the card tops plus a closing entry with the total height. Another
// width discards the wrapped lines too, since their breaks depend on it.
const QList<double> &TopicPassageList::topsFor(int width) const
{
    if (width == m_laidWidth) {
        return m_tops;
    }
    m_laidWidth = width;
    m_wrapped.clear();
    m_tops.clear();
    m_tops.reserve(m_passages.size() + 1);
    const double inner = std::max(1.0, width - 2 * kPassageCardPad);
    double y = 0;
    for (qsizetype i = 0; i < m_passages.size(); ++i) {
        m_tops.append(y);
        y += cardHeight(i, inner) + kPassageCardGap;
    }
    // No gap follows the last card. Cards of 44 and 62 pixels give the entries 0, 54 and 116; an
    // empty list gives the single entry 0.
    m_tops.append(m_passages.isEmpty() ? 0 : y - kPassageCardGap);
    return m_tops;
}

QRectF TopicPassageList::cardRect(qsizetype index) const
{
    const QList<double> &tops = topsFor(width());
    if (index < 0 || index >= m_passages.size()) {
        return {};
    }
    // The next entry includes the gap except after the last card. With tops 0, 54 and 116 the
    // heights are 54 - 0 - 10 = 44 and 116 - 54 = 62.
    return QRectF(0, tops.at(index), width(), tops.at(index + 1) - tops.at(index) - (index + 1 < m_passages.size() ? kPassageCardGap : 0));
}

int TopicPassageList::heightForWidth(int width) const
{
    // Once a width has been laid out, the closing entry already holds the answer. Other widths are
    // remembered in m_heights until the passages change.
    if (width == m_laidWidth) {
        return int(std::ceil(m_tops.constLast()));
    }
    auto known = m_heights.constFind(width);
    if (known == m_heights.cend()) {
        known = m_heights.insert(width, int(std::ceil(totalHeightFor(width))));
    }
    return *known;
}

QSize TopicPassageList::sizeHint() const
{
    return QSize(320, heightForWidth(width() > 0 ? width() : 320));
}

void TopicPassageList::paintEvent(QPaintEvent *event)
{
    m_lastPainted = 0;
    if (m_passages.isEmpty()) {
        return;
    }
    // This reference stays good through the loop, because cardRect() asks for the same width and
    // so does not rebuild the list.
    const QList<double> &tops = topsFor(width());
    const QRectF exposed = event->rect();
    // The first card whose bottom reaches the exposed part.
    auto first = std::upper_bound(tops.cbegin(), tops.cend() - 1, exposed.top()) - tops.cbegin() - 1;
    // The search finds the last card starting at or above the exposed top. With card tops 0 and
    // 54, an exposed top of 60 gives card 1. The lower bound of 0 covers an exposed top above the
    // first card.
    first = std::max<qsizetype>(0, first);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CardDecoration decoration = stainedGlassSurfaceDecoration(kPassageCardRadius);
    const QFont referenceFont = networkPassageReferenceFont();
    const QFont textFont = networkPassageTextFont();
    const QColor primary = toQColor(AppColors::primary());
    const QColor ink = toQColor(AppColors::textSecondary());
    const int inner = std::max(1, int(width() - 2 * kPassageCardPad));
    // Stops at the first card starting below the exposed part, so the cost of a paint depends on
    // what is visible and not on the length of the list.
    for (qsizetype i = first; i < m_passages.size() && tops.at(i) < exposed.bottom(); ++i) {
        const QRectF card = cardRect(i);
        paintCardDecoration(painter, card, decoration);
        const BiblePassage &passage = m_passages.at(i);
        double y = card.top() + kPassageCardPad;
        painter.setFont(referenceFont);
        painter.setPen(primary);
        painter.drawText(QRectF(card.left() + kPassageCardPad, y, inner, kPassageReferenceHeight), int(Qt::AlignLeft | Qt::AlignVCenter),
            formatReference(passage));
        y += kPassageReferenceHeight;
        painter.setFont(textFont);
        painter.setPen(ink);
        const int lines = passage.text.isEmpty() ? 0 : (m_textWidths.at(i) <= inner ? 1 : 2);
        if (lines > 0) {
            // Text is wrapped only when its card is first painted at this width, then reused.
            // Cards that are never scrolled into view cost no text layout.
            auto wrapped = m_wrapped.constFind(i);
            if (wrapped == m_wrapped.cend()) {
                wrapped = m_wrapped.insert(i, ElidedTextLabel::wrap(passage.text, textFont, inner, lines).lines);
            }
            for (const QString &line : *wrapped) {
                painter.drawText(
                    QRectF(card.left() + kPassageCardPad, y, inner, kPassageTextPitch), int(Qt::AlignLeft | Qt::AlignVCenter), line);
                y += kPassageTextPitch;
            }
        }
        const QList<qsizetype> &topics = m_passageTopics.at(i);
        if (!topics.isEmpty()) {
            y += kPassageChipsTop;
            double x = 0;
            for (qsizetype position : topics) {
                const Topic &topic = m_topics.at(position);
                const double w = std::min(chipWidth(topic), double(inner));
                // The same break rule as in cardHeight(), which has already reserved the rows used
                // here.
                if (x > 0 && x + w > inner) {
                    x = 0;
                    y += kNetworkChipHeight + kNetworkChipGap;
                }
                paintTopicChip(painter, QRectF(card.left() + kPassageCardPad + x, y, w, kNetworkChipHeight), topic.name,
                    analyticsTopicColor(topic.color));
                x += w + kNetworkChipGap;
            }
        }
        // After the loop this holds the number of cards drawn by this paint event, 0 for an empty
        // list.
        ++m_lastPainted;
    }
}
