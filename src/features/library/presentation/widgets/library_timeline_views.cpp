/*
 * Draws the library's history by era: pills or a rail to choose one, and a page with its heading,
 * a wall of portraits and lists of creeds and hymns. Both choosers take the current era when built
 * and report a tap through a callback; they do not move the selection themselves. The page
 * likewise reads the history once, in its constructor. Cards and rows paint their own text, so
 * their height sums and their painting share the same fonts and line heights and must be changed
 * together. A click on a card or a row opens the entry's route.
 */
#include "features/library/presentation/widgets/library_timeline_views.h"

#include "features/library/domain/history_accents.h"
#include "features/library/domain/library_history_queries.h"
#include "features/library/domain/library_home_layout.h"
#include "features/library/presentation/widgets/history_views.h"
#include "features/library/presentation/widgets/library_avatars.h"
#include "features/library/presentation/widgets/library_text_styles.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sideways_strip.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A line of `font` at `lineHeight` times its size.
int timelineLine(const QFont &font, double lineHeight)
{
    // Rounded up so that a line is not cut short: size 13.5 at 1.2 is 16.2 and takes 17 px, size
    // 12 at 1.3 is 15.6 and takes 16.
    return int(std::ceil(fontPxOf(font) * lineHeight));
}

std::function<void()> timelineSelect(const std::function<void(const HistoryEra &)> &onSelect, const HistoryEra &era)
{
    // Captures copies of the callback and the era, so the handler does not depend on the caller's
    // references. With an empty callback a tap does nothing.
    return [onSelect, era] {
        if (onSelect) {
            onSelect(era);
        }
    };
}

// One era pill of the tabs: the short label in a stadium, filled with the era's accent
// when selected, else the surface with a border outline.
class TimelineEraPill : public KitChip
{
public:
    TimelineEraPill(const HistoryEra &era, bool selected, std::function<void()> onTap, QWidget *parent)
        : KitChip(std::move(onTap), parent)
        , m_accent(eraAccent(era.id))
        , m_selected(selected)
    {
        setText(era.shortName);
        // The pill shows the short name, so the full one is given to assistive tools.
        setAccessibleName(era.name);
        setFont(libraryFont(13.5, 700));
        // A click must not toggle the pill: its selected look is fixed at construction, and a new
        // choice is shown by building the tabs again.
        setCheckable(false);
        setTappable(true);
        setProperty("selected", selected);
    }
    QSize sizeHint() const override
    {
        // Leaves 14 px at either side of the text and 9 above and below it.
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 28, metrics.height() + 18};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color fill = m_selected ? m_accent : AppColors::surface();
        // The ink is worked out from the fill actually used, so the label suits an era's accent as
        // well as the plain surface.
        const QColor ink = toQColor(legibleOn(fill));
        // The outline is 1 px in both states, merely taking the accent when selected, so selection
        // does not change the pill's outer shape.
        paintStadiumChip(painter, QPen(toQColor(m_selected ? m_accent : AppColors::border()), 1), toQColor(fill), ink, ink);
    }

private:
    Color m_accent;
    bool m_selected;
};

// One era row of the rail.
class TimelineRailRow : public KitChip
{
public:
    TimelineRailRow(const HistoryEra &era, int count, bool selected, std::function<void()> onTap, QWidget *parent)
        : KitChip(std::move(onTap), parent)
        , m_era(era)
        , m_count(count)
        , m_selected(selected)
        , m_title(libraryFont(14.5, selected ? 800 : 600))
        , m_range(fontPx(12))
        , m_countFont(libraryFont(13, 700))
    {
        setText(era.name);
        // The span and the count are only painted, so they are joined to the name here to reach
        // assistive tools.
        setAccessibleName(era.name + QStringLiteral(", ") + era.span + QStringLiteral(", ") + QString::number(count));
        setTappable(true);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setProperty("selected", selected);
    }
    int count() const { return m_count; }
    // The two text lines plus 10 px above and below. The width is just a hint, while the Fixed
    // vertical policy holds the row to this height.
    QSize sizeHint() const override { return {200, 20 + QFontMetrics(m_title).height() + QFontMetrics(m_range).height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        // An unselected row paints no ground of its own, so whatever lies behind the rail shows
        // through.
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::surface()));
            painter.drawRoundedRect(shape, 12, 12);
        }
        // Painted before the dot and the texts, so the ink lies beneath them.
        paintInk(painter, shape, 12, toQColor(AppColors::text()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(eraMark(m_era.id, AppColors::background())));
        painter.drawEllipse(QRectF(12, (height() - 12) / 2.0, 12, 12));
        const QString count = QString::number(m_count);
        const int countWidth = QFontMetrics(m_countFont).horizontalAdvance(count);
        const int left = 12 + 12 + 12;
        // What remains between the dot and the count, less an 8 px gap. In a row 200 wide with a
        // count 16 wide, left is 36 and the text gets 200 - 36 - 12 - 16 - 8 = 128.
        const int textWidth = width() - left - 12 - countWidth - 8;
        const int titleHeight = QFontMetrics(m_title).height();
        const int rangeHeight = QFontMetrics(m_range).height();
        // Name and span are centred as one block, not each on its own.
        const int top = (height() - titleHeight - rangeHeight) / 2;
        painter.setFont(m_title);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRect(left, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(m_title).elidedText(m_era.name, Qt::ElideRight, textWidth));
        painter.setFont(m_range);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRect(left, top + titleHeight, textWidth, rangeHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(m_range).elidedText(m_era.span, Qt::ElideRight, textWidth));
        painter.setFont(m_countFont);
        // Drawn with the muted pen still set from the span. The box ends 12 px from the right edge
        // whatever the count's width, so the counts of all rows line up on the right.
        painter.drawText(QRect(width() - 12 - countWidth, 0, countWidth, height()), Qt::AlignRight | Qt::AlignVCenter, count);
    }

private:
    HistoryEra m_era;
    int m_count;
    bool m_selected;
    QFont m_title;
    QFont m_range;
    QFont m_countFont;
};

} // namespace

// ---- TimelineEraTabs

TimelineEraTabs::TimelineEraTabs(const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_selected(current.id)
{
    setObjectName(QStringLiteral("timelineEraTabs"));
    // The same 48 as the strip's; with no margins in the column, the strip fills the tabs exactly.
    setFixedHeight(48);
    auto *strip = new SidewaysStrip(48, 20, 8, this);
    for (const HistoryEra &era : historyEras()) {
        auto *pill = new TimelineEraPill(era, era.id == current.id, timelineSelect(onSelect, era), nullptr);
        strip->addItem(pill);
        // The pills are kept in the order of historyEras(), the order in which they stand in the
        // strip.
        m_pills.append(pill);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(strip);
}

// ---- TimelineEraRail

TimelineEraRail::TimelineEraRail(
    const LibraryHistory &history, const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("timelineEraRail"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 12, 24);
    column->setSpacing(6);
    for (const HistoryEra &era : historyEras()) {
        // Count and selection are taken once. A changed history or another era calls for a new
        // rail.
        auto *row = new TimelineRailRow(era, eraEntryCount(history, era), era.id == current.id, timelineSelect(onSelect, era), this);
        column->addWidget(row);
        m_rows.append(row);
    }
    // Takes up the spare height, so the rows stay packed at the top.
    column->addStretch(1);
}

// ---- TimelinePersonCard

namespace {

const QFont &personCardNameFont()
{
    // Made on first use and then shared. The wall measures names with this same font, which keeps
    // its heights equal to those of the cards it builds.
    static const QFont font = libraryFont(13.5, 700);
    return font;
}
const QFont &personCardPeriodFont()
{
    static const QFont font = fontPx(12);
    return font;
}
const QFont &personCardShelvesFont()
{
    static const QFont font = fontPx(11.5);
    return font;
}

} // namespace

// The name is wrapped here to at most two lines. The width stays fixed for the card's life, so
// sizeHint() and paintEvent() can both rely on these lines; another width needs a new card.
TimelinePersonCard::TimelinePersonCard(const HistoryEntry &entry, int width, QWidget *parent)
    : KitChip({}, parent)
    , m_entry(entry)
    , m_width(width)
    , m_nameLines(ElidedTextLabel::wrap(entry.name, personCardNameFont(), width, 2).lines)
    , m_period(entry.period)
    , m_shelves(shelvesOf(entry))
{
    setAccessibleName(entry.name);
    connect(this, &QAbstractButton::clicked, this, [this] { pushHistoryRoute(this, m_entry.route()); });
    setTappable(true);
    // A square as wide as the card. As a child widget it paints itself on top; paintEvent() only
    // leaves room for it.
    auto *avatar = new LibraryAvatar(entry, width, width, 14, std::nullopt, this);
    avatar->move(0, 0);
    // Has to follow the initialised name lines and period, which sizeHint() reads.
    setFixedSize(sizeHint());
}

QSize TimelinePersonCard::sizeHint() const
{
    // The portrait, a gap of 6, the name's lines, the period if there is one, and the shelves
    // line. At width 120 with a two-line name and a period: 120 + 6 + 2 * 17 + 16 + 15 = 191;
    // without the period 175.
    int height = m_width + 6 + int(m_nameLines.size()) * timelineLine(personCardNameFont(), 1.2);
    if (!m_period.isEmpty()) {
        height += timelineLine(personCardPeriodFont(), 1.3);
    }
    height += timelineLine(personCardShelvesFont(), 1.3);
    return {m_width, height};
}

void TimelinePersonCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Walks down by the same steps that sizeHint() adds up. A change to one without the other
    // would cut off the last line or leave a gap below it.
    int y = m_width + 6;
    painter.setFont(personCardNameFont());
    painter.setPen(toQColor(AppColors::text()));
    const int nameLine = timelineLine(personCardNameFont(), 1.2);
    for (const QString &line : m_nameLines) {
        painter.drawText(QRect(0, y, m_width, nameLine), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += nameLine;
    }
    // Captures y by reference: every call paints at the current height and moves it on for the
    // next line.
    const auto oneLine = [&](const QString &text, const QFont &font, Color color) {
        const int line = timelineLine(font, 1.3);
        painter.setFont(font);
        painter.setPen(toQColor(color));
        painter.drawText(QRect(0, y, m_width, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(font).elidedText(text, Qt::ElideRight, m_width));
        y += line;
    };
    // An empty period takes no line, just as in sizeHint(), and the shelves line moves up into its
    // place.
    if (!m_period.isEmpty()) {
        oneLine(m_period, personCardPeriodFont(), AppColors::textMuted());
    }
    oneLine(m_shelves, personCardShelvesFont(), AppColors::textSecondary());
    // Drawn last, so the ink lies over the texts, though still under the portrait.
    paintInk(painter, QRectF(rect()), 14, toQColor(AppColors::text()));
}

// ---- TimelinePeopleWall

TimelinePeopleWall::TimelinePeopleWall(QList<HistoryEntry> people, bool wide, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(600), parent)
    , m_people(std::move(people))
    , m_wide(wide)
{
    setObjectName(QStringLiteral("timelinePeopleWall"));
    setAccessibleName(QStringLiteral("People"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TimelinePeopleWall::build(int width)
{
    const int columns = peopleWallColumns(width, m_wide);
    const int cardWidth = peopleWallCardWidth(width, columns);
    // Cards have a fixed width, so they are replaced only when the column count or the card width
    // changes. Other resizes keep the cards that are there.
    if (columns == m_columns && cardWidth == m_cardWidth) {
        return;
    }
    m_columns = columns;
    m_cardWidth = cardWidth;
    // Deletes the cards at once; the list is cleared right after, so it holds no pointers to
    // deleted widgets.
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const HistoryEntry &person : m_people) {
        auto *card = new TimelinePersonCard(person, cardWidth, this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        card->show();
        m_cards.append(card);
    }
}

// Needs build() to have run, since m_columns is the loop's step and m_cards holds what is placed.
// With `apply` false it only measures; either way it returns the total height, 0 when there are no
// cards.
int TimelinePeopleWall::place(bool apply) const
{
    int y = 0;
    for (qsizetype start = 0; start < m_cards.size(); start += m_columns) {
        int line = 0;
        // The last line may be short: 7 cards in 3 columns start lines at 0, 3 and 6, and the
        // third holds one card.
        for (qsizetype i = start; i < std::min<qsizetype>(start + m_columns, m_cards.size()); ++i) {
            // The tallest card sets the line's height, so a two-line name pushes the next line
            // down for every column.
            line = std::max(line, m_cards[i]->height());
            if (apply) {
                m_cards[i]->move(int(i - start) * (m_cardWidth + kPeopleWallGap), y);
            }
        }
        // The gap goes between lines and not after the last: three lines have two gaps.
        y += line + (start + m_columns < m_cards.size() ? kPeopleWallLineGap : 0);
    }
    return y;
}

int TimelinePeopleWall::heightForWidth(int width) const
{
    // Measured as the cards of that width would stand, without building them.
    const int columns = peopleWallColumns(width, m_wide);
    // Worked out for the width asked about, which need not be the current one, so m_columns,
    // m_cardWidth and the cards are left out of it.
    const int cardWidth = peopleWallCardWidth(width, columns);
    int y = 0;
    for (qsizetype start = 0; start < m_people.size(); start += columns) {
        int line = 0;
        for (qsizetype i = start; i < std::min<qsizetype>(start + columns, m_people.size()); ++i) {
            const HistoryEntry &person = m_people[i];
            // The same sum as TimelinePersonCard::sizeHint(), with the same limit of two name
            // lines. If they differed, the wall would be given a height that its cards do not
            // match.
            int height = cardWidth + 6
                + int(ElidedTextLabel::lineCount(person.name, personCardNameFont(), cardWidth, 2)) * timelineLine(personCardNameFont(), 1.2)
                + timelineLine(personCardShelvesFont(), 1.3);
            if (!person.period.isEmpty()) {
                height += timelineLine(personCardPeriodFont(), 1.3);
            }
            line = std::max(line, height);
        }
        y += line + (start + columns < m_people.size() ? kPeopleWallLineGap : 0);
    }
    return y;
}

void TimelinePeopleWall::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Build before placing, because new cards start at the wall's corner. Placing runs even when
    // build() kept the old cards, which then land where they already stood.
    build(width());
    place(true);
}

// ---- HistoryWorkRow

namespace {

const QFont &workYearFont()
{
    static const QFont font = libraryFont(15, 800);
    return font;
}
const QFont &workNameFont()
{
    static const QFont font = libraryFont(14.5, 700);
    return font;
}
const QFont &workCaptionFont()
{
    static const QFont font = fontPx(12);
    return font;
}

// A fixed box for the year makes the names start at the same x in every row, however many digits
// the year has.
constexpr int kWorkYearBox = 50;
constexpr int kWorkChevron = 18;

} // namespace

HistoryWorkRow::HistoryWorkRow(const HistoryEntry &entry, QWidget *parent)
    : KitChip({}, parent)
    , m_entry(entry)
{
    setAccessibleName(entry.name);
    connect(this, &QAbstractButton::clicked, this, [this] { pushHistoryRoute(this, m_entry.route()); });
    setTappable(true);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString HistoryWorkRow::captionOf(const HistoryEntry &entry)
{
    const QString caption = entry.caption();
    if (!caption.isEmpty()) {
        return caption;
    }
    // The fallback knows two kinds: whatever is not a hymn is called a creed. That fits the era
    // page, which hands only creeds and hymns to its work lists.
    return entry.kind == HistoryKind::hymn ? QStringLiteral("Hymn") : QStringLiteral("Creed");
}

void HistoryWorkRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintInk(painter, QRectF(rect()), 10, toQColor(AppColors::text()));
    painter.setFont(workYearFont());
    painter.setPen(toQColor(readableHueOn(entryAccent(m_entry), AppColors::surface())));
    painter.drawText(QRect(0, 0, kWorkYearBox, height()), Qt::AlignCenter, QString::number(m_entry.anchor));
    const int left = kWorkYearBox + 8;
    // The 12 is a gap of 8 before the chevron and 4 after it. A row 300 wide starts its text at 58
    // and gives it 300 - 58 - 18 - 12 = 212, ending at 270; the chevron starts at 278. A very
    // narrow row gets 0, not a negative width.
    const int textWidth = std::max(0, width() - left - kWorkChevron - 12);
    // Wrapped at every paint, unlike the person card's name, because the row's width follows the
    // layout.
    const ElidedTextLabel::Lines name = ElidedTextLabel::wrap(m_entry.name, workNameFont(), textWidth, 2);
    const int nameLine = timelineLine(workNameFont(), 1.25);
    const int captionLine = timelineLine(workCaptionFont(), 1.3);
    // Centres the name and the caption as one block. With a height of 60 and a single name line:
    // (60 - 19 - 16) / 2 = 12.
    int y = (height() - int(name.lines.size()) * nameLine - captionLine) / 2;
    painter.setFont(workNameFont());
    painter.setPen(toQColor(AppColors::text()));
    for (const QString &line : name.lines) {
        painter.drawText(QRect(left, y, textWidth, nameLine), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += nameLine;
    }
    painter.setFont(workCaptionFont());
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRect(left, y, textWidth, captionLine), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(workCaptionFont()).elidedText(captionOf(m_entry), Qt::ElideRight, textWidth));
    MaterialIcons::paint(painter, QRectF(width() - kWorkChevron - 4, (height() - kWorkChevron) / 2.0, kWorkChevron, kWorkChevron),
        QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), kWorkChevron);
}

// ---- TimelineEraHeading

namespace { } // namespace

TimelineEraHeading::TimelineEraHeading(const HistoryEra &era, bool wide, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("timelineEraHeading"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The bar keeps its own width at stretch 0, while the text column added below has stretch 1
    // and takes the rest.
    row->addWidget(new ColorBar(eraMark(era.id, AppColors::background()), 6, wide ? 46 : 40, this), 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *title = new ElidedTextLabel(era.name, libraryFont(wide ? 28 : 22, 800, -0.3), toQColor(AppColors::text()), 4, 1.1, this);
    title->setObjectName(QStringLiteral("timelineEraTitle"));
    column->addWidget(title);
    QLabel *line = plainTextLabel(era.span + QStringLiteral(" \u00b7 ") + era.blurb, fontPx(13.5), AppColors::textSecondary(), this, true);
    line->setObjectName(QStringLiteral("timelineEraLine"));
    column->addWidget(line);
    row->addLayout(column, 1);
}

// ---- TimelineEraContent

TimelineEraContent::TimelineEraContent(const LibraryHistory &history, const HistoryEra &era, bool wide, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("timelineEraContent_") + era.id);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TimelineEraHeading(era, wide, this));
    column->addSpacing(18);

    const QList<HistoryEntry> people = history.inEra(HistoryKind::person, era);
    const QList<HistoryEntry> creeds = history.inEra(HistoryKind::creed, era);
    const QList<HistoryEntry> hymns = history.inEra(HistoryKind::hymn, era);
    // Holds only lists that have entries, so its size (0, 1 or 2) decides the arrangement further
    // down.
    QList<TimelineWorkList *> works;
    if (!creeds.isEmpty()) {
        works.append(new TimelineWorkList(QStringLiteral("Creeds"), creeds, this));
    }
    if (!hymns.isEmpty()) {
        works.append(new TimelineWorkList(QStringLiteral("Hymns"), hymns, this));
    }
    // Shown only when all three kinds are empty. The branches below then add no widgets.
    if (people.isEmpty() && works.isEmpty()) {
        QLabel *empty = plainTextLabel(
            QStringLiteral("Nothing on the shelves from these years yet."), fontPx(15), AppColors::textMuted(), this, true);
        empty->setObjectName(QStringLiteral("timelineEraEmpty"));
        column->addWidget(empty);
    }
    if (!people.isEmpty()) {
        QLabel *title = sectionTitleLabel(QStringLiteral("People"), this);
        title->setObjectName(QStringLiteral("timelinePeopleTitle"));
        column->addWidget(title);
        column->addSpacing(12);
        // Assigned only for an era with people, so a reader of m_wall has to allow for an era
        // without a wall.
        m_wall = new TimelinePeopleWall(people, wide, this);
        column->addWidget(m_wall);
        column->addSpacing(24);
    }
    // Two lists stand side by side only on a wide page; a single one takes the full width there as
    // well.
    if (wide && works.size() == 2) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        for (TimelineWorkList *work : works) {
            // Equal stretch halves the row. Top alignment lets each list keep its own height, so
            // expanding one does not stretch the card of the other.
            row->addWidget(work, 1, Qt::AlignTop);
        }
        column->addLayout(row);
    } else {
        for (TimelineWorkList *work : works) {
            column->addWidget(work);
            column->addSpacing(14);
        }
    }
    column->addStretch(1);
}

// ---- TimelineWorkList

TimelineWorkList::TimelineWorkList(const QString &title, QList<HistoryEntry> entries, QWidget *parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("timelineWorkList_") + title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 8, 6);
    column->setSpacing(0);
    // Counts all entries through the member, since `entries` has been moved from. The heading thus
    // gives the full number even while the list is short.
    column->addWidget(plainTextLabel(title + QStringLiteral(" \u00b7 ") + QString::number(m_entries.size()), fontPx(16, QFont::ExtraBold),
        AppColors::text(), this, true));
    column->addSpacing(4);
    // The rows get a layout of their own, so that expand() can append to it and the new rows still
    // come above the button.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    for (qsizetype i = 0; i < m_entries.size() && i < kShortCount; ++i) {
        m_rows->addWidget(new HistoryWorkRow(m_entries.at(i), this));
    }
    // A list of exactly kShortCount entries is already complete and gets no button.
    if (m_entries.size() > kShortCount) {
        m_showAll = new KitTextButton(
            QStringLiteral("Show all ") + QString::number(m_entries.size()), QString(), 0, [this] { expand(); }, this);
        column->addWidget(m_showAll, 0, Qt::AlignLeft);
    }
}

void TimelineWorkList::expand()
{
    // Expanding works one way and once; a second pass would add the remaining rows again.
    if (m_expanded) {
        return;
    }
    m_expanded = true;
    // Goes on where the constructor stopped, so no entry is shown twice. For a short list the loop
    // does not run.
    for (qsizetype i = kShortCount; i < m_entries.size(); ++i) {
        m_rows->addWidget(new HistoryWorkRow(m_entries.at(i), this));
    }
    if (m_showAll) {
        m_showAll->hide();
        // This runs inside the button's own click, so the button must outlive the call. It is
        // hidden at once and destroyed later from the event loop.
        m_showAll->deleteLater();
        m_showAll = nullptr;
    }
}

int TimelineWorkList::shownCount() const
{
    // Only rows are added to this layout, so its item count is the number of entries shown; the
    // heading and the button lie outside it.
    return m_rows->count();
}

void TimelineWorkList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A widget paints before its children, so the card forms the ground beneath the heading and
    // the rows.
    paintCardDecoration(painter, QRectF(rect()), gradientCardDecoration(16, std::nullopt, false));
}
