/*
 * Turns one HistoryEntry into the widgets of its page, and supplies the chip by which other pages
 * lead there. HistoryEntryBody is the root: it asks the history for contemporaries once, then
 * arranges identity, summary, timeline, library rows and sources in one column or in two that
 * scroll separately. The widgets lay themselves out in their constructors and have no setters, so
 * a changed entry needs new widgets. Taps on the era chip, a contemporary or the backlink chip end
 * in pushHistoryRoute(), which looks up the router at the moment of the tap; sources go to
 * openWebLink() instead.
 */
#include "features/library/presentation/widgets/history_views.h"

#include "features/library/domain/history_accents.h"
#include "features/library/domain/library_history_queries.h"
#include "features/library/presentation/widgets/history_library_rows.h"
#include "features/library/presentation/widgets/library_avatars.h"
#include "features/library/presentation/widgets/library_text_styles.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sideways_strip.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <climits>

namespace {

// Text that wraps and is never cut.
constexpr int kUncut = INT_MAX / 4;

// The callback holds `context` weakly, so running it after that widget is gone does nothing.
// `route` is copied into it, because callers pass temporaries such as person.route().
std::function<void()> historyOpen(QWidget *context, const QString &route)
{
    return [view = QPointer<QWidget>(context), route] {
        if (view) {
            pushHistoryRoute(view, route);
        }
    };
}

// "Life" for one human being, "Through time" for everything else.
QString historyTimelineTitle(const HistoryEntry &entry)
{
    // Both tests are needed: an entry of kind person may still have isPerson false, and that one
    // reads "Through time".
    return entry.kind == HistoryKind::person && entry.isPerson ? QStringLiteral("Life") : QStringLiteral("Through time");
}

// A compact chip of the identity: the label on the surface with a border outline; a tap
// runs `onTap` when there is one.
class HistoryOutlinedChip : public KitChip
{
public:
    // `onTap` is copied into the base rather than moved, since the body still tests it. Without a
    // callback the chip is a plain label: not tappable, and skipped by keyboard focus.
    HistoryOutlinedChip(const QString &label, int weight, Color ink, std::function<void()> onTap, QWidget *parent)
        : KitChip(onTap, parent)
        , m_ink(ink)
    {
        setText(label);
        setAccessibleName(label);
        setFont(libraryFont(12, weight));
        setTappable(bool(onTap));
        if (!onTap) {
            setFocusPolicy(Qt::NoFocus);
        }
    }
    // Ten of padding on each side and 2 for the outline: a label 60 wide gives a chip 82 by 28.
    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * 10 + 2, 28}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the 1 wide pen, which is centred on the path, stays
        // inside the widget instead of being cut at its edge.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(shape, 8, 8);
        // The ink goes over the fill but under the label, so hover and press never tint the text.
        paintInk(painter, shape, 8, toQColor(AppColors::text()));
        painter.setPen(toQColor(m_ink));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    Color m_ink;
};

// The rail of one event: the dot 5 from the top and, unless it is the last, a line down
// the rest of the row's height, so consecutive rows join into one rail.
class HistoryRail : public QWidget
{
public:
    HistoryRail(Color ink, bool last, QWidget *parent)
        : QWidget(parent)
        , m_ink(ink)
        , m_last(last)
    {
        // The width is the dot's diameter; paintEvent() draws with fixed coordinates that rely on
        // it.
        setFixedWidth(10);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (!m_last) {
            // The line starts where the dot ends, 5 + 10 = 15, and covers x 4 to 6, centred on the
            // dot's middle at 5. In a row 60 tall it is 45 long and ends at the row's bottom edge.
            painter.fillRect(QRectF(4, 15, 2, height() - 15), toQColor(AppColors::border()));
        }
        painter.setBrush(toQColor(m_ink));
        painter.drawEllipse(QRectF(0, 5, 10, 10));
    }

private:
    Color m_ink;
    bool m_last;
};

// Builds one event as year, rail and text side by side. `yearColumn` must be the same for each row
// of a timeline, or the dots would not stand under one another.
QWidget *historyTimelineRow(const HistoryEvent &event, Color ink, bool last, int yearColumn, double textSize, QWidget *parent)
{
    auto *row = new QWidget(parent);
    // As tall as its text; the rail only fills that height.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    // Half a pixel smaller than the text: a textSize of 14.5 gives years of 14, and 16 gives 15.5.
    QLabel *year = plainTextLabel(event.yearLabel(), libraryFont(textSize - 0.5, 800), ink, row);
    year->setObjectName(QStringLiteral("historyEventYear"));
    year->setFixedWidth(yearColumn);
    year->setAlignment(Qt::AlignRight | Qt::AlignTop);
    line->addWidget(year, 0, Qt::AlignTop);
    line->addWidget(new HistoryRail(ink, last, row));
    auto *text = new QVBoxLayout;
    // The gap between events is a margin inside the row, not spacing between rows, so the rail
    // runs through it unbroken. The last row has no line to continue and needs no gap.
    text->setContentsMargins(0, 0, 0, last ? 0 : 16);
    text->addWidget(libraryText(event.text, fontPx(textSize), AppColors::text(), kUncut, 1.35, row));
    line->addLayout(text, 1);
    return row;
}

// A section of a body: the title in the section style, the gap, the content.
void addHistorySection(QVBoxLayout *column, int gapBefore, const QString &title, QWidget *content, QWidget *parent)
{
    // The title brings its own gap above, so a section left out by the caller leaves no empty
    // space behind.
    column->addSpacing(gapBefore);
    QLabel *label = sectionTitleLabel(title, parent);
    label->setObjectName(QStringLiteral("historySectionTitle"));
    column->addWidget(label);
    column->addSpacing(12);
    column->addWidget(content);
}

QWidget *historySummary(const HistoryEntry &entry, QWidget *parent)
{
    ElidedTextLabel *summary = libraryText(entry.summary, fontPx(15), AppColors::text(), kUncut, 1.5, parent);
    summary->setObjectName(QStringLiteral("historySummary"));
    return summary;
}

// `content` must already have its layout: the margins are set on that layout here, which is why
// the callers set only the spacing.
QScrollArea *historyColumnScroll(QWidget *parent, QWidget *content, const QMargins &margins)
{
    QScrollArea *scroll = plainScrollArea(parent);
    content->layout()->setContentsMargins(margins);
    setPlainScrollContent(scroll, content);
    return scroll;
}

} // namespace

// Does nothing when no router is found for `context`. The lookup happens on each call, so a widget
// may be wired up before it has been placed in a page.
void pushHistoryRoute(QWidget *context, const QString &route)
{
    if (AppRouter *router = routerOf(context)) {
        router->push(route);
    }
}

// ---- HistoryTapArea

HistoryTapArea::HistoryTapArea(double radius, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_radius(radius)
{
    setTappable(true);
    // As wide as the column it stands in, as tall as its content.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Paints only the ink; the content is made of child widgets, which Qt paints after their parent
// and so above it.
void HistoryTapArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintInk(painter, QRectF(rect()), m_radius, toQColor(AppColors::text()));
}

// ---- HistoryBacklinkChip

namespace {

// Shared by sizeHint() and paintEvent(), which must agree on them or the label would be cut or sit
// off its place.
constexpr double kBacklinkIcon = 14;
constexpr double kBacklinkGap = 6;
constexpr int kBacklinkPadX = 12;
constexpr int kBacklinkPadY = 7;

} // namespace

// The base gets no callback; the tap is taken from clicked() instead, and the chip is made
// tappable explicitly. The route is copied, so `entry` need not outlive the constructor.
HistoryBacklinkChip::HistoryBacklinkChip(const HistoryEntry &entry, QWidget *parent)
    : KitChip({}, parent)
    , m_route(entry.route())
{
    setObjectName(QStringLiteral("historyBacklinkChip"));
    setText(labelFor(entry));
    setFont(libraryFont(12, 700));
    setAccessibleName(labelFor(entry) + QStringLiteral(": ") + entry.name);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { pushHistoryRoute(this, m_route); });
    setTappable(true);
}

// Only the kind person reaches the last line, where isPerson decides between "Their story" and
// "Its story"; a hymn or a creed returns from the switch whatever its isPerson says.
QString HistoryBacklinkChip::labelFor(const HistoryEntry &entry)
{
    switch (entry.kind) {
    case HistoryKind::hymn:
        return QStringLiteral("The hymn\u2019s story");
    case HistoryKind::creed:
        return QStringLiteral("Its history");
    case HistoryKind::person:
        break;
    }
    return entry.isPerson ? QStringLiteral("Their story") : QStringLiteral("Its story");
}

// Rounded up so that a fractional text width is never cut. A label 80.3 wide needs 24 + 14 + 6 +
// 80.3 = 124.3, thus 125; a font 16 tall gives 14 + 16 = 30.
QSize HistoryBacklinkChip::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {int(std::ceil(2 * kBacklinkPadX + kBacklinkIcon + kBacklinkGap + metrics.horizontalAdvance(text()))),
        int(std::ceil(2 * kBacklinkPadY + std::max(kBacklinkIcon, metrics.height())))};
}

void HistoryBacklinkChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height, so the ends are full half circles at whatever height the font leads to.
    const double radius = shape.height() / 2;
    QColor fill = toQColor(AppColors::primary());
    fill.setAlphaF(0.12);
    QColor border = toQColor(AppColors::primary());
    border.setAlphaF(0.45);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, radius, radius);
    paintInk(painter, shape, radius, toQColor(AppColors::primary()));
    const QColor ink = toQColor(AppColors::primary());
    const QRectF icon(kBacklinkPadX, (height() - kBacklinkIcon) / 2, kBacklinkIcon, kBacklinkIcon);
    MaterialIcons::paint(painter, icon, QStringLiteral("history_edu"), ink, kBacklinkIcon);
    painter.setPen(ink);
    painter.setFont(font());
    // The icon spans x 12 to 26, so the text starts at 32. Its box runs on to the right edge
    // without the padding, which leaves room if the text comes out slightly wider than measured.
    painter.drawText(QRectF(icon.right() + kBacklinkGap, 0, width() - icon.right() - kBacklinkGap, height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

// ---- HistoryLibraryRow

HistoryLibraryRow::HistoryLibraryRow(
    const QString &icon, const QString &title, std::function<void()> onOpen, bool onDevice, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_subtitle(!subtitle.isEmpty()
              ? subtitle
              : (onDevice ? QStringLiteral("On this device") : QStringLiteral("Not on this device \u00b7 reads online")))
    , m_onDevice(onDevice)
    , m_onOpen(std::move(onOpen))
{
    auto *box = new DecoratedBox(gradientCardDecoration(14, std::nullopt, false));
    box->setMinimumHeight(60);
    const Color accent = accentOn(AppColors::surface());
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(0);
    row->addWidget(new MaterialGlyph(icon, accent, 22, box), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(m_title, libraryFont(15, 700), AppColors::text(), box, true));
    texts->addWidget(plainTextLabel(m_subtitle, fontPx(12.5), AppColors::textSecondary(), box, true));
    row->addLayout(texts, 1);
    // The check depends on `onDevice` alone, so a row with a subtitle of its own still shows that
    // it is stored here.
    if (onDevice) {
        auto *check = new MaterialGlyph(QStringLiteral("download_done"), accent, 18, box);
        check->setObjectName(QStringLiteral("historyOnDeviceCheck"));
        row->addWidget(check, 0, Qt::AlignVCenter);
        row->addSpacing(4);
    }
    row->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 20, box), 0, Qt::AlignVCenter);

    // The tap goes through open(), so a click and a direct call to open() do the same thing.
    auto *card = new InteractiveCard(
        box, [this] { open(); }, 14, this);
    card->setAccessibleName(m_title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
}

// A row made without a callback can still be tapped; nothing happens then.
void HistoryLibraryRow::open()
{
    if (m_onOpen) {
        m_onOpen();
    }
}

// ---- HistoryIdentity

HistoryIdentity::HistoryIdentity(const HistoryEntry &entry, bool wide, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("historyIdentity"));
    // The portrait keeps a ratio of 1 to 1.2: 132 by 158.4 when wide and 96 by 115.2 when narrow,
    // which LibraryAvatar rounds to whole pixels.
    const double avatarWidth = wide ? 132 : 96;
    auto *avatar = new LibraryAvatar(entry, avatarWidth, avatarWidth * 1.2, 16, std::nullopt, this);

    auto *texts = new QWidget(this);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ElidedTextLabel *name = libraryText(entry.name, libraryFont(wide ? 30 : 26, 800, -0.4), AppColors::text(), kUncut, 1.1, texts);
    name->setObjectName(QStringLiteral("historyName"));
    column->addWidget(name);
    if (const QString caption = entry.caption(); !caption.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(libraryText(caption, libraryFont(14, 600), AppColors::textSecondary(), kUncut, 1.2, texts));
    }
    column->addSpacing(8);
    auto *chips = new WrapRow(6, 6, texts);
    // An anchor year that belongs to no era gives a null pointer, and the era chip is left out.
    if (const HistoryEra *era = eraOfYear(entry.anchor)) {
        m_chips.append(new HistoryOutlinedChip(era->name, 700, AppColors::text(), historyOpen(this, timelineRoute(*era)), nullptr));
    }
    if (entry.kind == HistoryKind::person) {
        // Only a person gets this chip, and only when the list of shelves is not empty. It has no
        // callback, so it is neither tappable nor focusable.
        if (const QString shelves = shelvesOf(entry); !shelves.isEmpty()) {
            m_chips.append(new HistoryOutlinedChip(shelves, 600, AppColors::textSecondary(), {}, nullptr));
        }
    }
    // The chips are created without a parent and handed to the wrap row here, in the order that
    // chipLabels() reports.
    for (QWidget *chip : m_chips) {
        chips->add(chip);
    }
    column->addWidget(chips);

    // The layout of this widget is made last, because only the arrangement of the two finished
    // blocks, avatar and texts, differs between wide and narrow.
    if (wide) {
        auto *stack = new QVBoxLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(16);
        stack->addWidget(avatar, 0, Qt::AlignLeft);
        stack->addWidget(texts);
    } else {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        row->addWidget(avatar, 0, Qt::AlignTop);
        row->addWidget(texts, 1, Qt::AlignVCenter);
    }
}

QStringList HistoryIdentity::chipLabels() const
{
    QStringList labels;
    for (const QWidget *chip : m_chips) {
        // The cast holds because m_chips is filled only with HistoryOutlinedChip, whose base
        // KitChip is a button. The list is typed QWidget since the header cannot name a class
        // local to this source file.
        labels.append(static_cast<const QAbstractButton *>(chip)->text());
    }
    return labels;
}

// ---- HistoryTimeline

HistoryTimeline::HistoryTimeline(
    const QList<HistoryEvent> &events, Color accent, Color background, int yearColumn, double textSize, QWidget *parent)
    : QWidget(parent)
    , m_ink(readableHueOn(accent, background))
    , m_rows(int(events.size()))
{
    setObjectName(QStringLiteral("historyTimeline"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // No spacing between rows: a gap here would break the rail, so the distance comes from each
    // row's own bottom margin.
    column->setSpacing(0);
    for (qsizetype i = 0; i < events.size(); ++i) {
        // The ink worked out once from accent and background is handed to each row, so years and
        // dots share one colour. With a single event, i + 1 equals the size at once and the rail
        // is just a dot.
        column->addWidget(historyTimelineRow(events.at(i), m_ink, i + 1 == events.size(), yearColumn, textSize, this));
    }
}

// ---- HistoryContemporaries

HistoryContemporaries::HistoryContemporaries(const QList<HistoryEntry> &people, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("historyContemporaries"));
    // The widget, its strip and each item share the height 96. An item spends 56 on the face and 6
    // on the gap, which leaves 34 for the name; raise all three heights together if the name needs
    // more.
    setFixedHeight(96);
    auto *strip = new SidewaysStrip(96, 0, 12, this);
    for (const HistoryEntry &person : people) {
        auto *item = new HistoryTapArea(12, historyOpen(this, person.route()));
        item->setAccessibleName(person.name);
        item->setFixedSize(76, 96);
        auto *column = new QVBoxLayout(item);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        // With no radius given, the avatar takes half its width, 28, and so becomes a circle.
        column->addWidget(new LibraryAvatar(person, 56, 56, std::nullopt, std::nullopt, item), 0, Qt::AlignHCenter);
        ElidedTextLabel *name = libraryText(person.name, libraryFont(11.5, 700), AppColors::text(), 2, 1.15, item);
        name->setCentred(true);
        column->addWidget(name);
        // Takes up the spare height, so a name of one line stays close under its face instead of
        // being spread down the item.
        column->addStretch(1);
        strip->addItem(item);
        m_items.append(item);
    }
    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(strip);
}

// ---- HistorySources

HistorySources::HistorySources(const HistoryEntry &entry, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("historySources"));
    if (entry.sources.isEmpty()) {
        // Without sources the widget has no layout and no rows and shrinks to nothing, so the body
        // can add it without asking first.
        setFixedSize(0, 0);
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(kickerLabel(QStringLiteral("SOURCES"), AppColors::textMuted(), this), 0, Qt::AlignLeft);
    for (const HistorySource &source : entry.sources) {
        // The address is copied into the callback, because `entry` is only a reference that may
        // end before the tap.
        auto *row = new HistoryTapArea(
            8, [url = source.url] { fireAndForget(openWebLink(url), QStringLiteral("LibraryHistory: source")); }, this);
        row->setAccessibleName(source.title);
        // Keeps a title of one line tall enough to tap; longer titles wrap and make the row grow.
        row->setMinimumHeight(44);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        line->setSpacing(8);
        line->addWidget(libraryText(source.title, fontPx(13), AppColors::textSecondary(), kUncut, 1.35, row), 1, Qt::AlignVCenter);
        line->addWidget(new MaterialGlyph(QStringLiteral("open_in_new"), AppColors::textMuted(), 15, row), 0, Qt::AlignVCenter);
        column->addWidget(row);
        m_rows.append(row);
    }
}

// ---- HistoryMissing

HistoryMissing::HistoryMissing(bool loading, QWidget *parent)
    : QWidget(parent)
    , m_loading(loading)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    // This stretch and its twin at the end share the free height equally, which centres the ring
    // or the text.
    column->addStretch(1);
    if (loading) {
        auto *ring = new CircularProgress(32, 3, this);
        ring->setColor(AppColors::primary());
        column->addWidget(ring, 0, Qt::AlignHCenter);
    } else {
        QLabel *text
            = plainTextLabel(QStringLiteral("This story is not in the library yet."), fontPx(15), AppColors::textMuted(), this, true);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

// ---- HistoryEntryBody

HistoryEntryBody::HistoryEntryBody(const LibraryHistory &history, const HistoryEntry &entry, bool wide, QWidget *parent)
    : QWidget(parent)
    , m_wide(wide)
    , m_contemporaries(history.contemporaries(entry, wide ? kWideContemporaries : kNarrowContemporaries))
{
    setObjectName(wide ? QStringLiteral("historyWideBody") : QStringLiteral("historyNarrowBody"));
    const Color accent = entryAccent(entry);
    if (!wide) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new HistoryIdentity(entry, false, this));
        column->addSpacing(18);
        column->addWidget(historySummary(entry, this));
        // The timeline lies straight on the page here, so its ink is made readable against the
        // background colour; the wide body passes the surface colour of its card instead.
        addHistorySection(column, 24, historyTimelineTitle(entry),
            new HistoryTimeline(entry.events, accent, AppColors::background(), 58, 14.5, this), this);
        addHistorySection(column, 26, QStringLiteral("In your library"), new HistoryLibraryRows(entry, {}, this), this);
        // Title and strip are both left out when nobody is found, so no heading stands over an
        // empty strip.
        if (!m_contemporaries.isEmpty()) {
            addHistorySection(column, 26, QStringLiteral("Living at the time"), new HistoryContemporaries(m_contemporaries, this), this);
        }
        column->addSpacing(24);
        column->addWidget(new HistorySources(entry, this));
        column->addStretch(1);
        // The narrow body ends here with m_left and m_right still null; it adds no scroll area of
        // its own, as it lies in the page's.
        return;
    }

    // Both columns start without a parent; historyColumnScroll() places them in their scroll areas
    // once they are filled.
    auto *left = new QWidget;
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(new HistoryIdentity(entry, true, left));
    leftColumn->addSpacing(18);
    leftColumn->addWidget(historySummary(entry, left));
    addHistorySection(leftColumn, 24, QStringLiteral("In your library"), new HistoryLibraryRows(entry, {}, left), left);
    leftColumn->addSpacing(24);
    leftColumn->addWidget(new HistorySources(entry, left));
    leftColumn->addStretch(1);

    auto *right = new QWidget;
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setSpacing(0);
    auto *card = new DecoratedBox(gradientCardDecoration(20, std::nullopt, false), right);
    card->setObjectName(QStringLiteral("historyTimelineCard"));
    auto *inCard = new QVBoxLayout(card);
    inCard->setContentsMargins(28, 28, 28, 28);
    inCard->setSpacing(0);
    // Built by hand rather than with addHistorySection(), since the title belongs inside the card
    // and has a wider gap of 18. It keeps the same object name, so section titles are found alike
    // in both bodies.
    QLabel *title = sectionTitleLabel(historyTimelineTitle(entry), card);
    title->setObjectName(QStringLiteral("historySectionTitle"));
    inCard->addWidget(title);
    inCard->addSpacing(18);
    inCard->addWidget(new HistoryTimeline(entry.events, accent, AppColors::surface(), 76, 16, card));
    rightColumn->addWidget(card);
    if (!m_contemporaries.isEmpty()) {
        addHistorySection(rightColumn, 28, QStringLiteral("Living at the time"), new HistoryContemporaries(m_contemporaries, right), right);
    }
    // Keeps the content at the top when the column is shorter than the view.
    rightColumn->addStretch(1);

    // The inner margins of 16 on each column together make a gap of 32 between them, equal to the
    // outer margins.
    m_left = historyColumnScroll(this, left, QMargins(32, 12, 16, 32));
    m_left->setObjectName(QStringLiteral("historyLeftColumn"));
    m_left->setFixedWidth(kWideLeftWidth);
    m_right = historyColumnScroll(this, right, QMargins(16, 12, 32, 32));
    m_right->setObjectName(QStringLiteral("historyRightColumn"));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_left);
    // Only the right column stretches; the left one stays at its fixed width, so extra width goes
    // to the timeline.
    columns->addWidget(m_right, 1);
}
