/*
 * Builds the contents of two sheets that open from the top, filter chips and a searchable grid of
 * topics, and the scrolling frame with a grab handle that both stand in. Heights follow from
 * widths throughout: each grid works out its rows for a given width, and the frame adds its insets
 * and handle. The filters sheet keeps no selection of its own; a tap runs the caller's action, and
 * the content is then built anew from the caller's state. The topics sheet counts its topics once,
 * makes new cards whenever the query changes, and on a choice closes itself before reporting the
 * topic's id.
 */
#include "features/hymns/presentation/widgets/hymn_filter_sheets.h"

#include "features/hymns/domain/hymn_explore_rules.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kHymnSheetPadX = 20;
constexpr int kHymnSheetPadTop = 14;
constexpr int kHymnSheetPadBottom = 8;
// The grab handle: 4 above, 4 high, 10 below.
constexpr int kHymnSheetHandleArea = 18;
// Width over height of a chip's cell: a cell 171 wide is 47.5 high.
constexpr double kHymnChipAspect = 3.6;
constexpr int kHymnChipGap = 8;
// Only sets how many columns there are, together with the gap; the columns then share the full
// width equally.
constexpr int kHymnTopicTileMax = 220;
constexpr int kHymnTopicTileGap = 10;
constexpr int kHymnTopicTileHeight = 92;

QLabel *hymnSheetLabel(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, fontPx(12, QFont::Bold), AppColors::textSecondary(), parent);
}

// The topics sheet's search box: the surface colour, the border colour at radius 10, and
// a 1.4 px primary outline while the field has the focus.
class HymnTopicSearchBox : public QWidget
{
public:
    // The box only watches the field and paints its frame; the caller still has to put the field
    // into the box's layout.
    HymnTopicSearchBox(QLineEdit *field, QWidget *parent)
        : QWidget(parent)
        , m_field(field)
    {
        // Focus goes to the field, not to this box, so without the filter the outline would not be
        // repainted when focus changes.
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            update();
        }
        // The event is only observed: the base class lets it through, and the field handles its
        // focus as usual.
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = m_field && m_field->hasFocus();
        const double line = focused ? 1.4 : 1.0;
        painter.setPen(QPen(toQColor(focused ? AppColors::primary() : AppColors::border()), line));
        painter.setBrush(toQColor(AppColors::surface()));
        // A pen is centred on its path, so the rectangle shrinks by half the line (0.7 px when
        // focused) to keep the outline inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 10, 10);
        // The icon takes x from 8 to 26; the row layout given to this box starts at 32 to leave
        // room for it.
        MaterialIcons::paint(painter, QRectF(8, 0, 18, height()), QStringLiteral("search"), toQColor(AppColors::textMuted()), 18);
    }

private:
    QPointer<QLineEdit> m_field;
};

// The tiles of the topics sheet: columns of at most 220 wide, 10 apart, 92 high.
class HymnTopicGrid : public QWidget
{
public:
    using QWidget::QWidget;

    // Filled and emptied by HymnTopicsSheetBody. The tiles are children of the grid, and this list
    // only gives their order, so a tile must leave it before it is deleted.
    QList<QWidget *> tiles;

    bool hasHeightForWidth() const override { return true; }
    // At 400 wide there are two columns, so five tiles make three rows: 3 × 92 + 2 × 10 = 296.
    int heightForWidth(int width) const override
    {
        if (tiles.isEmpty()) {
            return 0;
        }
        const int columns = HymnTopicsSheetBody::columnsFor(width);
        // Division rounded up, so a last row that is only partly filled still counts.
        const int rows = int((tiles.size() + columns - 1) / columns);
        return rows * kHymnTopicTileHeight + (rows - 1) * kHymnTopicTileGap;
    }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

    // Sets the tiles' geometry by hand from the current width. It does not touch the grid's own
    // height, which HymnTopicsSheetBody::placeCards fixes. Call it after changing `tiles`, since
    // that alone causes no resize event.
    void place()
    {
        const int columns = HymnTopicsSheetBody::columnsFor(width());
        const double tileWidth = (width() - kHymnTopicTileGap * (columns - 1)) / double(columns);
        for (int i = 0; i < tiles.size(); ++i) {
            const int column = i % columns;
            const int row = i / columns;
            // Both edges are rounded, not the width, so rounding errors do not add up. At 700 wide
            // four columns are 167.5 each: the first spans 0 to 168, the second 178 to 345, and
            // the last ends exactly at 700.
            const int x = int(std::round(column * (tileWidth + kHymnTopicTileGap)));
            const int right = int(std::round(column * (tileWidth + kHymnTopicTileGap) + tileWidth));
            tiles[i]->setGeometry(x, row * (kHymnTopicTileHeight + kHymnTopicTileGap), right - x, kHymnTopicTileHeight);
        }
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
};

// The count pill of a topic card, in the topic's colour.
class HymnTopicCountPill : public QWidget
{
public:
    HymnTopicCountPill(QString text, Color color, QWidget *parent)
        : QWidget(parent)
        , m_text(std::move(text))
        , m_color(color)
    {
        // The size is fixed here once, from the same font that paintEvent uses; changing one font
        // without the other would make the text misfit. The additions leave 8 px at each side and
        // 3 above and below.
        const QFontMetricsF metrics(fontPx(11, QFont::Bold));
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(m_text) + 16)), int(std::ceil(metrics.height() + 6)));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A radius of half the height makes the ends fully round.
        paintFilledBox(painter, QRectF(rect()), toQColor(m_color.withOpacity(0.18)), height() / 2.0);
        painter.setFont(fontPx(11, QFont::Bold));
        painter.setPen(toQColor(m_color));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    Color m_color;
};

} // namespace

// --- The frame ---------------------------------------------------------------------

HymnTopSheetScaffold::HymnTopSheetScaffold(QWidget *content, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(400), parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("HymnTopSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = plainScrollArea(this);
    auto *inset = new QWidget;
    inset->setAutoFillBackground(false);
    auto *insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(kHymnSheetPadX, kHymnSheetPadTop, kHymnSheetPadX, kHymnSheetPadBottom);
    // Makes the inset the parent of the content; heightForWidth finds the inset's layout through
    // that parent.
    insetLayout->addWidget(content);
    // Keeps the content at the top when the sheet is taller than it needs.
    insetLayout->addStretch(1);
    scroll->setWidget(inset);
    column->addWidget(scroll, 1);
    // Reserves the strip where paintEvent draws the handle. It lies outside the scroll area, so
    // the handle stays put while the content scrolls.
    column->addSpacing(kHymnSheetHandleArea);
}

// The full width is passed on because the inset's layout subtracts its own side margins: at 400
// the content is measured at 360. The result is the content's height plus 14 and 8 for the insets
// and 18 for the handle. A layout that does not depend on width gives its size hint instead.
int HymnTopSheetScaffold::heightForWidth(int width) const
{
    // The inset's own layout adds the insets and the spacing the content's layout asks for.
    const QLayout *inset = m_content->parentWidget() ? m_content->parentWidget()->layout() : nullptr;
    const int content = inset && inset->hasHeightForWidth() ? inset->totalHeightForWidth(width)
                                                            : (inset ? inset->totalSizeHint().height() : m_content->sizeHint().height());
    return content + kHymnSheetHandleArea;
}

void HymnTopSheetScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    // Centred, 36 wide, and starting 4 px into the reserved strip of 18, which leaves 10 below it.
    const QRectF handle((width() - 36) / 2.0, height() - kHymnSheetHandleArea + 4, 36, 4);
    painter.drawRoundedRect(handle, 2, 2);
}

// `content` is a factory, not a widget: it is copied into the builder and called when the sheet is
// built, so what it captures must still be valid then.
void showHymnTopSheet(QWidget *context, const std::function<QWidget *()> &content, const QString &title)
{
    showTopSheet(
        context, [content] { return new HymnTopSheetScaffold(content()); }, title, true);
}

// The row has no parent until the caller adds it to a layout. It takes over `trailing`, which may
// be null.
QWidget *hymnTopSheetTitle(const QString &title, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainTextLabel(title, fontPx(16, QFont::ExtraBold), AppColors::text(), row));
    layout->addStretch(1);
    if (trailing) {
        layout->addWidget(trailing);
    }
    return row;
}

// --- Filter chips and grids --------------------------------------------------------

HymnFilterChip::HymnFilterChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("HymnFilterChip"));
    setText(label);
    setAccessibleName(label);
    // Qt flips the checked state on a click, but the painting reads m_selected, so the chip's look
    // changes only when its owner makes a new one.
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    // The sheet rebuilds itself from the action, so the chip's own check never drifts.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function would throw, so a chip without an action just ignores the
        // click.
        if (onTap) {
            onTap();
        }
    });
}

// Allows 14 px at each side of the text, the same as paintEvent. HymnChipGrid does not use this
// hint; it sets each chip's geometry itself.
QSize HymnFilterChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::DemiBold));
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 28)), int(std::ceil(metrics.height() + 12)));
}

void HymnFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the outline of 1 px falls on whole pixels inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Color fill = m_selected ? AppColors::primary() : AppColors::surface();
    const Color border = m_selected ? AppColors::primary() : AppColors::border();
    painter.setPen(QPen(toQColor(border), 1));
    painter.setBrush(toQColor(fill));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // The pressed tint goes over the fill but under the text, which is drawn last and keeps its
    // full colour.
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.12)));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.setPen(toQColor(m_selected ? AppColors::background() : AppColors::textSecondary()));
    const QRectF textBox = pill.adjusted(14, 0, -14, 0);
    // The grid may make a chip narrower than its hint; the label then ends in an ellipsis instead
    // of being cut off.
    painter.drawText(textBox, Qt::AlignCenter, QFontMetricsF(painter.font()).elidedText(text(), Qt::ElideRight, textBox.width()));
}

HymnChipGrid::HymnChipGrid(QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the enclosing layout would not ask heightForWidth, and the grid's height
    // would not follow its width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The grid becomes the chip's owner. Chips get their place only in resizeEvent, so add them all
// before the grid is laid out.
void HymnChipGrid::add(HymnFilterChip *chip)
{
    chip->setParent(this);
    m_chips.append(chip);
    // Changing the parent hides a widget, so it has to be shown again explicitly.
    chip->show();
    updateGeometry();
}

// Two columns, with an odd last chip in a row of its own. At 350 wide the cells are 171 by 47.5,
// so seven chips make four rows: 4 × 47.5 + 3 × 8 = 214.
int HymnChipGrid::heightForWidth(int width) const
{
    if (m_chips.isEmpty()) {
        return 0;
    }
    const double cellHeight = (width - kHymnChipGap) / 2.0 / kHymnChipAspect;
    const int rows = int((m_chips.size() + 1) / 2);
    return int(std::round(rows * cellHeight + (rows - 1) * kHymnChipGap));
}

void HymnChipGrid::resizeEvent(QResizeEvent *)
{
    const double cellWidth = (width() - kHymnChipGap) / 2.0;
    const double cellHeight = cellWidth / kHymnChipAspect;
    for (int i = 0; i < m_chips.size(); ++i) {
        const double x = (i % 2) * (cellWidth + kHymnChipGap);
        const double y = (i / 2) * (cellHeight + kHymnChipGap);
        // Rounds outwards, so a chip may reach a little into the gap: cells 47.5 high put the
        // first row at 0 to 48 and start the second, due at 55.5, at 55.
        m_chips[i]->setGeometry(QRectF(x, y, cellWidth, cellHeight).toAlignedRect());
    }
}

// --- Filters sheet -----------------------------------------------------------------

HymnFiltersSheetBody::HymnFiltersSheetBody(HymnFiltersSheetActions actions, QStringList traditions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_traditionNames(std::move(traditions))
{
    setObjectName(QStringLiteral("HymnFiltersSheet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout must be installed before this call, because rebuild() adds its content to it.
    rebuild();
}

// Replaces the whole content instead of updating single chips, so the chips, their selection and
// the "Clear all" button come from one reading of the state.
void HymnFiltersSheetBody::rebuild()
{
    if (m_content) {
        // Deletion waits for the event loop; hidden, the old content takes no room in the layout
        // until then.
        m_content->hide();
        m_content->deleteLater();
    }
    // The old widgets are on their way out, so the pointers are cleared first. m_traditions stays
    // null without tradition names, and m_clearAll while nothing is chosen.
    m_traditions = nullptr;
    m_kinds = nullptr;
    m_clearAll = nullptr;
    // Asked for again on every rebuild, so the chips show what the action really left behind, even
    // if it refused the change.
    const HymnFilterState &state = m_actions.state();
    const bool anyChosen = !state.selectedTraditions.isEmpty() || !state.selectedKinds.empty();
    QPointer<HymnFiltersSheetBody> self(this);
    // Wraps an action so that it runs first and a rebuild is queued after it. The chips and "Clear
    // all" share this path, so a new control that changes the state should use it too.
    const auto thenRebuild = [self](std::function<void()> action) {
        return [self, action = std::move(action)] {
            if (!self) {
                return;
            }
            action();
            // The tap's own chip goes with the old content: rebuild after the click returns.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self) {
                        self->rebuild();
                    }
                },
                Qt::QueuedConnection);
        };
    };

    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPushButton *clearAll = nullptr;
    // The button exists only while there is something to clear, so it disappears with the rebuild
    // that follows its own click.
    if (anyChosen) {
        clearAll = new QPushButton(QStringLiteral("Clear all"));
        clearAll->setObjectName(QStringLiteral("HymnFiltersClearAll"));
        clearAll->setFlat(true);
        clearAll->setCursor(Qt::PointingHandCursor);
        clearAll->setFont(fontPx(14, QFont::Bold));
        clearAll->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 8px; }").arg(toQColor(AppColors::primary()).name()));
        connect(clearAll, &QPushButton::clicked, this, thenRebuild(m_actions.clearAll));
        m_clearAll = clearAll;
    }
    column->addWidget(hymnTopSheetTitle(QStringLiteral("Filters"), clearAll));
    // Heading, grid and spacing are left out together when there are no traditions to offer.
    if (!m_traditionNames.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(hymnSheetLabel(QStringLiteral("Tradition"), m_content));
        column->addSpacing(8);
        m_traditions = new HymnChipGrid(m_content);
        for (const QString &name : std::as_const(m_traditionNames)) {
            // Only the visible text goes through hymnTraditionLabel; the selection test and the
            // toggle use the raw name, which is what the state holds.
            m_traditions->add(new HymnFilterChip(hymnTraditionLabel(name), state.selectedTraditions.contains(name),
                thenRebuild([toggle = m_actions.toggleTradition, name] { toggle(name); })));
        }
        column->addWidget(m_traditions);
        column->addSpacing(16);
    }
    column->addWidget(hymnSheetLabel(QStringLiteral("Kind"), m_content));
    column->addSpacing(8);
    m_kinds = new HymnChipGrid(m_content);
    // Unlike the traditions, the kinds come from a fixed list, so this section does not depend on
    // the caller's data.
    for (const HymnKind kind : kHymnFilterKinds) {
        m_kinds->add(new HymnFilterChip(hymnKindLabel(kind), state.selectedKinds.count(kind) > 0,
            thenRebuild([toggle = m_actions.toggleKind, kind] { toggle(kind); })));
    }
    column->addWidget(m_kinds);
    // Added only once it is filled, so both grids already have their chips when they get their
    // first size.
    layout()->addWidget(m_content);
    updateGeometry();
}

// The builder holds copies of the actions and names, so it does not depend on this call's
// arguments. Whatever the actions themselves refer to must outlive the open sheet.
void showHymnFiltersSheet(QWidget *context, HymnFiltersSheetActions actions, QStringList traditions)
{
    showHymnTopSheet(
        context, [actions, traditions] { return new HymnFiltersSheetBody(actions, traditions); }, QStringLiteral("Filters"));
}

// --- Topics sheet ------------------------------------------------------------------

HymnTopicCard::HymnTopicCard(const HymnTopicCount &topic, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_topic(topic)
    , m_onTap(std::move(onTap))
{
    // The card is a decorated surface inside an InteractiveCard. The name lets mouse events
    // through like the pill, so a press on either counts as a press on the card.
    setObjectName(QStringLiteral("HymnTopicCard"));
    const Color color = hymnTopicAccent(topic.topic);
    // The card stands on the gradient card decoration of radius 12, over its whole rect.
    auto *surface = new DecorationPanel([] { return gradientCardDecoration(12, std::nullopt, false); });
    surface->setInset({});
    auto *column = new QVBoxLayout(surface);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(0);
    auto *name = new ElidedTextLabel(topic.topic.name, fontPx(15, QFont::ExtraBold), toQColor(AppColors::text()), 2, 1.25, surface);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(name);
    // Pins the pill to the bottom, so the pills in a row line up whether a name takes one line or
    // two.
    column->addStretch(1);
    column->addWidget(new HymnTopicCountPill(countText(), color, surface), 0, Qt::AlignLeft);
    QPointer<HymnTopicCard> self(this);
    auto *card = new InteractiveCard(
        surface,
        [self] {
            if (self) {
                self->tap();
            }
        },
        12, this);
    // The count is painted by the pill and is no text label, so the accessible name has to carry
    // it.
    card->setAccessibleName(topic.topic.name + QStringLiteral(", ") + countText());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

// The pill and the accessible name both take their text from here and so cannot disagree.
QString HymnTopicCard::countText() const
{
    return hymnCountText(m_topic.count);
}

// The same path as a press on the card; without an action it does nothing.
void HymnTopicCard::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

HymnTopicsSheetBody::HymnTopicsSheetBody(
    QHash<QString, QStringList> hymnTopicIds, std::function<void(const QString &topicId)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_tally(hymnTopicTally(hymnTopicIds, HymnTopicTallyShape::topicsSheet))
    , m_onTap(std::move(onTap))
    , m_search(new QLineEdit)
    , m_grid(new HymnTopicGrid)
    , m_message(nullptr)
{
    setObjectName(QStringLiteral("HymnTopicsSheet"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The grid was created without a parent in the initializer list; from here on this body owns
    // it.
    m_grid->setParent(this);
    m_search->setObjectName(QStringLiteral("HymnTopicsSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search topics…"));
    m_search->setAccessibleName(QStringLiteral("Search topics…"));
    m_search->setFrame(false);
    m_search->setFont(fontPx(13));
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: %1; padding: 10px 0; }").arg(toQColor(AppColors::text()).name()));
    QPalette palette = m_search->palette();
    palette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    m_search->setPalette(palette);
    auto *box = new HymnTopicSearchBox(m_search, this);
    auto *boxRow = new QHBoxLayout(box);
    // The left margin of 32 clears the search icon that the box paints from 8 to 26.
    boxRow->setContentsMargins(32, 0, 2, 0);
    boxRow->addWidget(m_search, 1);
    boxRow->addWidget(new SearchClearButton(m_search, {}, 18, box));
    QLabel *message = plainTextLabel(QString(), fontPx(14), AppColors::textMuted(), this, true);
    message->setObjectName(QStringLiteral("HymnTopicsMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setContentsMargins(0, 24, 0, 24);
    m_message = message;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(hymnTopSheetTitle(QStringLiteral("Topics")));
    column->addSpacing(10);
    column->addWidget(box);
    column->addSpacing(12);
    column->addWidget(m_grid);
    column->addWidget(m_message);
    // The first fill is called by hand below because no text has changed yet. It uses both grid
    // and message, so it must come after they are made.
    connect(m_search, &QLineEdit::textChanged, this, &HymnTopicsSheetBody::applyQuery);
    applyQuery();
}

// Static, so that the grid's height, its placement and this body agree on the columns. The width
// is divided by 230, maximum plus gap, and rounded up: 230 gives one column, 360 gives two of 175
// and 700 gives four of 167.5. At least one is returned, so a width of zero cannot lead to a
// division by zero.
int HymnTopicsSheetBody::columnsFor(int width)
{
    return std::max(1, int(std::ceil(width / double(kHymnTopicTileMax + kHymnTopicTileGap))));
}

// In the order shown. The pointers hold only until the query changes, as applyQuery() then
// replaces the cards.
QList<HymnTopicCard *> HymnTopicsSheetBody::cards() const
{
    return m_cards;
}

QString HymnTopicsSheetBody::message() const
{
    // Visibility is tested relative to this body, so the answer is also right before the sheet is
    // on screen. The cast holds because the constructor stores a QLabel here.
    return m_message->isVisibleTo(this) ? static_cast<QLabel *>(m_message)->text() : QString();
}

int HymnTopicsSheetBody::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void HymnTopicsSheetBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change the number of columns and with it the height the grid needs.
    placeCards();
}

// Runs on every edit of the search field. Old cards are dropped and new ones made, after which
// exactly one of grid and message is visible.
void HymnTopicsSheetBody::applyQuery()
{
    const QString query = hymnTopicsQuery(m_search->text());
    // An edit that gives the same query keeps the cards. The second test lets the first run
    // through, when the query and m_query are both empty but no card exists yet.
    if (query == m_query && !m_cards.isEmpty()) {
        return;
    }
    m_query = query;
    for (HymnTopicCard *card : std::as_const(m_cards)) {
        // Deletion waits for the event loop, so the old cards are hidden at once to keep them from
        // showing under the new ones.
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    auto *grid = static_cast<HymnTopicGrid *>(m_grid);
    // The grid's list must be emptied along with m_cards; place() would otherwise go on using
    // cards that are about to be deleted.
    grid->tiles.clear();
    // Filters the full tally, not the previous result, so shortening the query brings topics back.
    const QList<HymnTopicCount> topics = filterHymnTopics(m_tally, m_query);
    QPointer<HymnTopicsSheetBody> self(this);
    for (const HymnTopicCount &topic : topics) {
        auto *card = new HymnTopicCard(
            topic,
            [self, id = topic.topic.id] {
                if (self && self->m_onTap) {
                    self->m_onTap(id);
                }
            },
            grid);
        // A child created under a parent that is already visible stays hidden until it is shown.
        card->show();
        m_cards.append(card);
        grid->tiles.append(card);
    }
    static_cast<QLabel *>(m_message)->setText(hymnTopicsEmptyMessage(m_query));
    m_message->setVisible(topics.isEmpty());
    m_grid->setVisible(!topics.isEmpty());
    m_grid->updateGeometry();
    // Called directly because a query change need not resize anything, and the new cards would
    // then have no position.
    placeCards();
    updateGeometry();
}

// Fixes the grid's height for its current columns, then places the tiles. A grid without a width
// is measured at the body's width.
void HymnTopicsSheetBody::placeCards()
{
    auto *grid = static_cast<HymnTopicGrid *>(m_grid);
    grid->setFixedHeight(grid->heightForWidth(grid->width() > 0 ? grid->width() : width()));
    // Needed even after setting the height: an unchanged size sends no resize event, and the grid
    // would not place its new tiles.
    grid->place();
}

void showHymnTopicsSheet(QWidget *context, QHash<QString, QStringList> hymnTopicIds, std::function<void(const QString &topicId)> onSelect)
{
    showHymnTopSheet(
        context,
        [hymnTopicIds, onSelect] {
            // The tap action needs the body, but is passed to the body's own constructor. The
            // shared holder is therefore created empty and filled once the body exists; its
            // QPointer turns null if the body is destroyed.
            auto sheet = std::make_shared<QPointer<HymnTopicsSheetBody>>();
            auto *body = new HymnTopicsSheetBody(hymnTopicIds, [sheet, onSelect](const QString &topicId) {
                // Copies first: closing the sheet may take this action's owner with it.
                const auto select = onSelect;
                const QString id = topicId;
                // Closing first, then selecting: the home narrows under a sheet already leaving.
                if (*sheet) {
                    // Looked up from the sheet itself and not from `context`. If no navigator is
                    // found nothing is closed, but the choice is still reported.
                    if (Navigator *navigator = Navigator::of(*sheet)) {
                        navigator->pop();
                    }
                }
                // The caller may pass no action; a tap then just closes the sheet.
                if (select) {
                    select(id);
                }
            });
            *sheet = body;
            return body;
        },
        QStringLiteral("Topics"));
}
