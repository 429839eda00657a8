/*
 * Builds the trivia hub's painted views and lays them out on one page or on two. The hero pairs a
 * journey strip with the band of the level to play next, while the map works less as a widget than
 * as a factory that turns its item list into rows on demand. Both hub layouts keep the map hidden
 * as a child and hand its buildItem to a LazyRowList, with the tools in that list's header. The
 * single column takes a finished hero; the two-page layout gets a builder instead, because whether
 * the hero must fill its page is known only after a resize.
 */
#include "features/paths/presentation/widgets/trivia_hub_views.h"

#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_levels.h"
#include "features/paths/domain/trivia_plates.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/trivia_hub_tools.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/plates/application/plate_index.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

constexpr Color kHubWhite = Color::argb(0xFFFFFFFF);
constexpr double kHubCardRadius = 16;
constexpr double kHubCardPad = 14;
constexpr double kHubBadge = 40;
constexpr double kHubBadgeGap = 12;
// Room beside and under the walk-complete card for its elevation shadow.
constexpr double kHubCardShadowSide = 8;
constexpr double kHubCardShadowBottom = 12;
constexpr int kHubBandGap = 10;
constexpr double kHubSideInset = 20;

// Measuring and painting both take their fonts from here and hubCardLineFont: heightForWidth and
// paintEvent must wrap and add up the same metrics, or the text would no longer fit the card.
QFont hubCardTitleFont()
{
    return fontPx(17, QFont::ExtraBold);
}

QFont hubCardLineFont()
{
    return fontPx(12.5);
}

// Lines of `text` broken to `width`, at most `maxLines`, the last elided.
QStringList hubWrapped(const QFont &font, const QString &text, double width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        // The layout hands out an invalid line once the text is used up, so a short text gives
        // fewer than `maxLines` entries.
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        // The last permitted line is redone from its own start with all the text that is left, so
        // the ellipsis falls inside `width`. With two lines allowed for 50 characters broken at 20
        // and 40, the second line ends at 40 < 50 and becomes characters 20 to 49, elided.
        if (lines.size() == maxLines && line.textStart() + line.textLength() < text.size()) {
            lines.last() = QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        }
    }
    layout.endLayout();
    return lines;
}

// Clips `view` to a card of `height` (its own height when none) with rounded corners.
void roundHubMask(QWidget *view, double radius, std::optional<int> height = std::nullopt)
{
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, view->width(), height.value_or(view->height())), radius, radius);
    // A widget mask is made of whole pixels, so the curve is flattened to integer points and its
    // edge is not antialiased. The mask also cuts child widgets and keeps mouse events outside it
    // from reaching the view, and it has to be set again whenever the size changes.
    view->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}

// A map heading, inset 2 at the sides, 22 (first) or 18 above and 10 below.
double headingTop(const TriviaMapItem &item)
{
    return item.first ? 22 : 18;
}

} // namespace

// ---- TriviaContinueCard ----

TriviaContinueCard::TriviaContinueCard(QString title, int completed, int chapterCount, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
    , m_title(std::move(title))
    , m_completed(completed)
    , m_chapterCount(chapterCount)
{
    // The card's height depends on how its title wraps, so the policy tells layouts to ask
    // heightForWidth.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Looks the language up on every call, so measuring and painting follow the scope the card stands
// in at that moment. The title is shown as it was given to the constructor.
TriviaContinueCard::Text TriviaContinueCard::text() const
{
    const StudyLanguage language = StudyLanguageScope::of(this);
    return Text{triviaWalkCompleteKicker(language).toUpper(), m_title, triviaChaptersFinished(m_completed, m_chapterCount, language)};
}

double TriviaContinueCard::barFraction() const
{
    return triviaFinishedFraction(m_completed, m_chapterCount);
}

double TriviaContinueCard::textWidth(double width) const
{
    // Takes the widget's width, not the card's, hence both shadow margins come off too: 360 - 16 -
    // 28 - 40 - 12 leaves 264 for the text. The floor of 1 keeps the wrapping width positive in a
    // very narrow widget.
    return std::max(1.0, width - 2 * kHubCardShadowSide - 2 * kHubCardPad - kHubBadge - kHubBadgeGap);
}

// Adds up the same column as paintEvent: kicker, one or two title lines, the count line, a gap of
// 8 and the bar of 5. A change to one sum needs the same change in the other. A column of 70 gives
// 70 + 28 + 12 = 110; one of 30 is raised to the badge's 40 and gives 80.
int TriviaContinueCard::heightForWidth(int width) const
{
    const Text shown = text();
    const double titleLines = std::max<qsizetype>(1, hubWrapped(hubCardTitleFont(), shown.title, textWidth(width), 2).size());
    const double column = PathsKicker::height() + titleLines * QFontMetricsF(hubCardTitleFont()).height()
        + QFontMetricsF(hubCardLineFont()).height() + 8 + 5;
    return int(std::ceil(std::max(column, kHubBadge) + 2 * kHubCardPad + kHubCardShadowBottom));
}

void TriviaContinueCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Color panel = pathPanel(kColour);
    const Color accent = pathAccentOnPanel(kColour);
    // There is no shadow margin at the top, so the card starts at the widget's upper edge. A 360
    // by 110 widget holds a card of 344 by 98.
    const QRectF card = QRectF(rect()).adjusted(kHubCardShadowSide, 0, -kHubCardShadowSide, -kHubCardShadowBottom);
    // Painted before the clip is set, since the shadow falls outside the card's outline.
    paintBoxShadow(painter, card, kHubCardRadius, BoxShadowSpec{kColour.withOpacity(0.35), QPointF(0, 3), 8, 0});
    QPainterPath clip;
    clip.addRoundedRect(card, kHubCardRadius, kHubCardRadius);
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(card, toQColor(panel));
    // The glass is a square as wide as the card's longer side and centred on its height, so it
    // covers the card without being stretched; the clip cuts off what stands out above and below.
    const double side = std::max(card.width(), card.height());
    // The texture is kept between paints and drawn anew only the first time or when the device
    // pixel ratio changes, as when the window moves to another screen.
    if (m_glass.isNull() || m_glass.devicePixelRatio() != devicePixelRatioF()) {
        m_glass = stainedGlassTexture(kColour, 16, 360, devicePixelRatioF());
    }
    const QPixmap &glass = m_glass;
    painter.setOpacity(0.55);
    // The source rectangle counts the pixmap's own pixels, so it uses the full size() whatever the
    // device pixel ratio.
    painter.drawPixmap(QRectF(card.left(), card.center().y() - side / 2, side, side), glass, QRectF(QPointF(0, 0), glass.size()));
    painter.setOpacity(1);
    // The wash is denser on the left, behind the badge and the start of the text, and lets more
    // glass show through towards the right.
    QLinearGradient wash(card.topLeft(), card.topRight());
    wash.setColorAt(0, toQColor(panel.withOpacity(0.94)));
    wash.setColorAt(1, toQColor(panel.withOpacity(0.62)));
    painter.fillRect(card, wash);
    // Drops the clip, which would otherwise shave the border drawn next.
    painter.restore();
    painter.setPen(QPen(toQColor(kColour.withOpacity(0.85)), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards, a pen 1 wide covers exactly the card's outermost pixel; the radius
    // shrinks by the same half to stay concentric.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kHubCardRadius - 0.5, kHubCardRadius - 0.5);

    const Text shown = text();
    const QRectF content = card.adjusted(kHubCardPad, kHubCardPad, -kHubCardPad, -kHubCardPad);
    // From here the local `width` hides the widget's method, so the widget's own width needs
    // `this->`.
    const double width = textWidth(this->width());
    const QStringList titleLines = hubWrapped(hubCardTitleFont(), shown.title, width, 2);
    const double titleLine = QFontMetricsF(hubCardTitleFont()).height();
    const double lineHeight = QFontMetricsF(hubCardLineFont()).height();
    const double column = PathsKicker::height() + titleLines.size() * titleLine + lineHeight + 8 + 5;
    const double rowHeight = std::max(column, kHubBadge);

    // Badge and text are each centred in the taller of the two. With a column of 70 the badge sits
    // 15 down and the text starts at the top; with one of 30 the text sits 5 down.
    const QRectF badge(content.left(), content.top() + (rowHeight - kHubBadge) / 2, kHubBadge, kHubBadge);
    painter.setPen(QPen(toQColor(kHubWhite.withOpacity(0.22)), 1));
    painter.setBrush(toQColor(kColour.withOpacity(0.55)));
    painter.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    MaterialIcons::paint(painter, badge, QStringLiteral("check_circle_outline"), toQColor(kHubWhite), 20);

    const double left = badge.right() + kHubBadgeGap;
    double y = content.top() + (rowHeight - column) / 2;
    PathsKicker::paint(painter, QPointF(left, y), width, shown.kicker, accent);
    y += PathsKicker::height();
    painter.setFont(hubCardTitleFont());
    painter.setPen(toQColor(kHubWhite));
    for (const QString &line : titleLines) {
        painter.drawText(QRectF(left, y, width, titleLine), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += titleLine;
    }
    painter.setFont(hubCardLineFont());
    painter.setPen(toQColor(kHubWhite.withOpacity(0.82)));
    painter.drawText(QRectF(left, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(hubCardLineFont()).elidedText(shown.line, Qt::ElideRight, width));
    y += lineHeight + 8;
    const QRectF track(left, y, width, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(kHubWhite.withOpacity(0.18)));
    painter.drawRoundedRect(track, 3, 3);
    // Nothing is drawn at zero, so an empty walk shows the bare track. At a quarter done, a track
    // of 264 gets 66 filled.
    if (barFraction() > 0) {
        painter.setBrush(toQColor(accent));
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * barFraction(), 5), 3, 3);
    }
}

// ---- TriviaJourneyHero ----

TriviaJourneyHero::TriviaJourneyHero(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_ticker(ticker)
    , m_level(triviaHeroLevel(m_inputs.chapters, m_inputs.currentChapter))
{
    std::sort(m_inputs.chapters.begin(), m_inputs.chapters.end());
    // With `fill` the hero takes the height its page gives it; without, the height is fixed
    // further down from sizeHint, which reads the strip and so has to wait until that exists.
    setSizePolicy(QSizePolicy::Expanding, m_inputs.fill ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    TriviaJourneyStrip::Inputs strip;
    strip.book = m_inputs.book;
    strip.number = m_inputs.number;
    strip.completed = triviaFinishedChapters(m_inputs.chapters, m_inputs.book.id, m_inputs.store);
    strip.chapterCount = int(m_inputs.chapters.size());
    // The rectangle the strip reports is ignored: the journey opens from the whole hero's
    // rectangle, as it does for a tap on the plate.
    strip.onGo = [this](std::optional<QRectF>) { openFromHero(); };
    m_strip = new TriviaJourneyStrip(std::move(strip), this, ticker);
    // With `fill` the panel's height depends on the hero's, so only the scroll view is made here
    // and the band follows in the first resize. Otherwise the panel height is known at once. A
    // book without chapters gets no band either way.
    if (m_inputs.fill) {
        m_scroll = plainScrollArea(this);
    } else if (!m_level.chapters.isEmpty()) {
        m_band = makeBand(triviaHeroBandHeight(false, 0).panel);
        m_band->setParent(this);
    }
    if (!m_inputs.fill) {
        setFixedHeight(sizeHint().height());
    }
}

// Returns a band without a parent, so the caller must give it an owner: the constructor makes it a
// child of the hero, filled() hands it to the scroll view. The panel height is set for good here,
// and another height takes another band.
TriviaLevelBand *TriviaJourneyHero::makeBand(double panelHeight)
{
    std::optional<PlateEntry> bookPlate;
    std::optional<PlateEntry> levelPlate;
    // Until the index is loaded both plates stay empty and the band is built without one; nothing
    // in this class rebuilds it when the index arrives later.
    if (m_inputs.plates && m_inputs.plates->isLoaded()) {
        bookPlate = triviaBookPlate(m_inputs.plates, m_inputs.book.id, m_inputs.book.chapterCount, m_inputs.currentChapter);
        levelPlate = triviaLevelPlate(m_inputs.plates, m_inputs.book.id, m_level.chapters, m_inputs.currentChapter, bookPlate);
    }
    TriviaLevelBand::Inputs band;
    band.bookId = m_inputs.book.id;
    band.number = m_inputs.number;
    band.level = m_level.number();
    band.chapters = m_level.chapters;
    band.store = m_inputs.store;
    band.isCurrentLevel = true;
    band.currentChapter = m_inputs.currentChapter;
    band.plate = levelPlate;
    band.onPlay = m_inputs.onPlay;
    if (m_inputs.headings) {
        band.title = m_inputs.headings->levelTitle(m_inputs.book.id, m_level.chapters);
    }
    band.height = panelHeight;
    band.hasNext = m_level.levelCount > 1;
    band.connected = true;
    band.onPlateTap = [this] { openFromHero(); };
    return new TriviaLevelBand(std::move(band), nullptr, m_ticker);
}

TriviaHeroBandHeight TriviaJourneyHero::bandHeight() const
{
    // What the strip leaves of the hero's current height, so the answer changes with each resize.
    return triviaHeroBandHeight(m_inputs.fill, height() - m_strip->sizeHint().height());
}

void TriviaJourneyHero::openFromHero()
{
    // The rectangle is worked out at the moment of the tap, so it matches where the hero then
    // stands, even after scrolling.
    if (m_inputs.onOpen) {
        m_inputs.onOpen(pushOriginRect(this));
    }
}

QSize TriviaJourneyHero::sizeHint() const
{
    const int strip = m_strip->sizeHint().height();
    if (m_level.chapters.isEmpty()) {
        return QSize(360, strip);
    }
    // With `fill`, 220 merely stands for the panel in the hint; the real height comes from
    // bandHeight() once the hero has its size.
    return QSize(360, int(strip + kTriviaLevelHeaderHeight + (m_inputs.fill ? 220 : triviaHeroBandHeight(false, 0).panel)));
}

void TriviaJourneyHero::filled()
{
    if (m_level.chapters.isEmpty()) {
        m_scroll->hide();
        return;
    }
    const TriviaHeroBandHeight band = bandHeight();
    // Only a changed panel height costs a new band; -1 at the start makes the first call build
    // one. Setting the new band makes the scroll view delete the old one, so a pointer taken
    // earlier from band() must not be kept across a resize.
    if (band.panel != m_builtPanel) {
        m_builtPanel = band.panel;
        m_band = makeBand(band.panel);
        m_scroll->setWidget(m_band);
    }
    m_scroll->setVerticalScrollBarPolicy(band.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TriviaJourneyHero::resizeEvent(QResizeEvent *)
{
    const int strip = m_strip->sizeHint().height();
    m_strip->setGeometry(0, 0, width(), strip);
    if (m_inputs.fill) {
        m_scroll->setGeometry(0, strip, width(), std::max(0, height() - strip));
        filled();
        // The card ends where its band does when the page is taller than the band.
        const int shown = m_band && !m_scroll->isHidden() ? std::min(m_scroll->height(), m_band->sizeHint().height()) : 0;
        // isHidden() tells whether filled() hid the scroll view, which also works before the
        // window is on screen. For a strip of 60, a scroll view of 500 and a band of 320, the mask
        // ends at 380; without chapters it ends under the strip.
        roundHubMask(this, kHubCardRadius, strip + shown);
        return;
    }
    if (m_band) {
        m_band->setGeometry(0, strip, width(), m_band->sizeHint().height());
    }
    roundHubMask(this, kHubCardRadius);
}

// ---- TriviaJourneyMap ----

TriviaJourneyMap::JourneyHeader::JourneyHeader(TriviaMapItem item, QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height depends on whether the heading is the first: with a title line of 21 it is 22 +
    // 21 + 10 = 53, for the later one 49.
    setFixedHeight(sizeHint().height());
}

QString TriviaJourneyMap::JourneyHeader::countText() const
{
    return triviaHeadingCount(m_item.done, m_item.total, StudyLanguageScope::of(this));
}

QSize TriviaJourneyMap::JourneyHeader::sizeHint() const
{
    return QSize(360, int(std::ceil(headingTop(m_item) + QFontMetricsF(fontPx(17, QFont::ExtraBold)).height() + 10)));
}

void TriviaJourneyMap::JourneyHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont title = fontPx(17, QFont::ExtraBold);
    const QFont count = fontPx(12.5);
    const QFontMetricsF titleMetrics(title);
    const QRectF row(2, headingTop(m_item), width() - 4, titleMetrics.height());
    const QString counted = countText();
    // The count is measured first and is never shortened; the title gets the rest less a gap of 8.
    // In a row of 356 with a count of 60, the title is elided at 288.
    const double countWidth = QFontMetricsF(count).horizontalAdvance(counted);
    painter.setFont(count);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(row.right() - countWidth, row.top(), countWidth, row.height()), Qt::AlignRight | Qt::AlignBottom, counted);
    painter.setFont(title);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(row.adjusted(0, 0, -countWidth - 8, 0), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(triviaTestamentTitle(m_item.newTestament, StudyLanguageScope::of(this)), Qt::ElideRight,
            std::max(1.0, row.width() - countWidth - 8)));
}

TriviaJourneyMap::TriviaJourneyMap(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_ticker(ticker)
{
    // The map's items are made by the scroll view that holds it, as they come into view.
    hide();
    m_items = triviaJourneyMapItems(m_inputs.books, m_inputs.index, m_inputs.store, StudyLanguageScope::of(parent ? parent : this));
    // One empty slot per item, under the same index as in m_items; buildItem fills them.
    m_built.resize(m_items.size());
}

int TriviaJourneyMap::estimatedItemHeight()
{
    // Measured on a book band with the gap below it. Headings get the same figure though their
    // height is worked out differently, so this suits estimates, not exact positions.
    return int(std::ceil(TriviaBookBand::headerHeight() + TriviaBookBand::kBodyHeight)) + kHubBandGap;
}

// The widget comes back without a parent and belongs to the caller. m_built merely watches it:
// when a row is deleted its slot turns null by itself, and building the item again fills it with
// the new widget. An index outside the list gives null.
QWidget *TriviaJourneyMap::buildItem(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    const TriviaMapItem &item = m_items.at(index);
    if (item.kind == TriviaMapItem::Kind::heading) {
        auto *header = new JourneyHeader(item);
        m_built[index] = header;
        return header;
    }
    const CanonBook book = m_inputs.books.at(item.bookIndex);
    TriviaBookBand::Inputs band;
    band.book = book;
    band.number = item.number;
    band.chapters = item.chapters;
    band.store = m_inputs.store;
    band.isCurrent = m_inputs.currentBookId && *m_inputs.currentBookId == book.id;
    band.currentChapter = item.currentChapter;
    if (m_inputs.plates && m_inputs.plates->isLoaded()) {
        band.plate = triviaBookPlate(m_inputs.plates, book.id, book.chapterCount, item.currentChapter);
    }
    // Both callbacks hold copies of the action and the book, so they don't rely on the map or its
    // item list still being there when the band is tapped.
    band.onOpen = [onOpen = m_inputs.onOpen, book](std::optional<QRectF> origin) {
        if (onOpen) {
            onOpen(book, origin);
        }
    };
    band.onPlay = [onPlay = m_inputs.onPlay, book](int chapter, std::optional<QRectF> origin) {
        if (onPlay) {
            onPlay(book, chapter, origin);
        }
    };
    // The holder's bottom margin carries the gap, so the space between bands is part of the row
    // itself.
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, kHubBandGap);
    column->setSpacing(0);
    auto *view = new TriviaBookBand(std::move(band), holder, m_ticker);
    // bandAt finds the band inside its holder by this name, so the two must stay the same.
    view->setObjectName(QStringLiteral("TriviaMapBand"));
    column->addWidget(view);
    m_built[index] = holder;
    // Between frames, the next band's glass: drawing it in the frame that scrolls the band
    // into reach would cost that frame most of its time.
    QTimer::singleShot(0, view, [map = QPointer<TriviaJourneyMap>(this), index, view] {
        // The timer is bound to `view` and is dropped if the band goes first; the map can go on
        // its own, hence this separate check.
        if (map) {
            map->drawNextGlass(index, view);
        }
    });
    return holder;
}

// Passes over headings and books without chapters, then stops at the first band it meets, whether
// or not it had to draw. After item 39, with a heading at 40 and a playable book at 41, it draws
// for 41. The size comes from the band just built, as the next one may not exist yet.
void TriviaJourneyMap::drawNextGlass(int index, const TriviaBookBand *band)
{
    for (int next = index + 1; next < m_items.size(); ++next) {
        const TriviaMapItem &item = m_items.at(next);
        if (item.kind == TriviaMapItem::Kind::heading || item.chapters.isEmpty()) {
            continue;
        }
        if (!m_built.value(next)) {
            TriviaBookBand::drawGlassAhead(item.number, band->width(), band->devicePixelRatioF());
        }
        return;
    }
}

TriviaBookBand *TriviaJourneyMap::bandAt(int index) const
{
    // value() gives null for an index out of range, and a heading has no child of that name, so
    // both end as null.
    const QWidget *holder = m_built.value(index);
    return holder ? holder->findChild<TriviaBookBand *>(QStringLiteral("TriviaMapBand")) : nullptr;
}

// ---- TriviaHubColumn ----

TriviaHubColumn::TriviaHubColumn(QWidget *hero, TriviaHubTools *tools, TriviaJourneyMap *map, QWidget *parent)
    : QWidget(parent)
    , m_hero(hero)
    , m_tools(tools)
    , m_map(map)
    , m_list(new LazyRowList(this))
    , m_top(new QWidget)
{
    // The list calls buildItem for as long as it lives, so the map must live with it; it is kept
    // as a child but never shown or laid out.
    m_map->setParent(this);
    m_map->hide();
    auto *column = new QVBoxLayout(m_top);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(0);
    // A hub without a hero leaves out the gap below it as well.
    if (m_hero) {
        column->addWidget(m_hero);
        column->addSpacing(12);
    }
    column->addWidget(m_tools);
    m_list->setAlwaysScrolls(true);
    m_list->setHeader(m_top);
    m_list->setRows(
        int(m_map->items().size()), [this](int index) { return m_map->buildItem(index); }, TriviaJourneyMap::estimatedItemHeight(), 0);
    applyPadding();
}

void TriviaHubColumn::applyPadding()
{
    // Asked for again on each show, since the first answer dates from the constructor, when this
    // widget may not yet stand in its final window.
    const QMarginsF padding = shellContentPadding(this, kHubSideInset, 8, kHubSideInset, 24);
    m_list->setContentMargins(QMargins(int(padding.left()), int(padding.top()), int(padding.right()), int(std::ceil(padding.bottom()))));
}

void TriviaHubColumn::showEvent(QShowEvent *event)
{
    applyPadding();
    QWidget::showEvent(event);
}

void TriviaHubColumn::resizeEvent(QResizeEvent *)
{
    m_list->setGeometry(rect());
}

// ---- TriviaHubDuoPages ----

TriviaHubDuoPages::TriviaHubDuoPages(
    HeroBuilder heroBuilder, TriviaHubTools *tools, TriviaJourneyMap *map, QWidget *parent, TriviaPageQuery pageQuery)
    : QWidget(parent)
    , m_heroBuilder(std::move(heroBuilder))
    , m_pageQuery(std::move(pageQuery))
    , m_near(new QWidget(this))
    , m_far(new LazyRowList(this))
    , m_tools(tools)
    , m_map(map)
{
    // The default asks about this widget; a query passed in replaces it, so the pages can be laid
    // out for any given hinge.
    if (!m_pageQuery) {
        m_pageQuery = [this] { return triviaPageBeyondHinge(this); };
    }
    m_map->setParent(this);
    m_map->hide();
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 4);
    column->addWidget(m_tools);
    m_far->setAlwaysScrolls(true);
    m_far->setHeader(top);
    m_far->setRows(
        int(m_map->items().size()), [this](int index) { return m_map->buildItem(index); }, TriviaJourneyMap::estimatedItemHeight(), 0);
}

void TriviaHubDuoPages::resizeEvent(QResizeEvent *)
{
    layoutPages();
}

// Runs on every resize and builds the hero on the first one, so hero() is null before that.
void TriviaHubDuoPages::layoutPages()
{
    const std::optional<ShellPageBeyond> beyond = m_pageQuery();
    // Without a page beyond a hinge the far page takes half the width and the gap is 16: 1000
    // gives 500 far and 484 near. With a far page of 480 and a gutter of 40, the near page gets
    // 480.
    const double farWidth = beyond ? beyond->pageWidth : width() / 2.0;
    const double hinge = beyond ? std::max(16.0, beyond->gutterWidth) : 16.0;
    const double nearWidth = std::max(0.0, width() - farWidth - hinge);
    const QMarginsF padding = shellContentPadding(this, kHubSideInset, 8, 12, 24);
    m_near->setGeometry(0, 0, int(nearWidth), height());
    m_far->setGeometry(int(width() - farWidth), 0, int(farWidth), height());
    // The far page mirrors the near one: 12 on the side facing the hinge and the near page's left
    // padding on the outer side.
    m_far->setContentMargins(QMargins(12, int(padding.top()), int(padding.left()), int(std::ceil(padding.bottom()))));

    // The near page's hero fills it when the page leaves it 380 pixels, else scrolls.
    const QRectF inner = QRectF(m_near->rect()).adjusted(padding.left(), padding.top(), -padding.right(), -padding.bottom());
    const bool fills = inner.height() >= kTriviaHubNearPageFillHeight;
    // The unset optional forces the first build. A resize that leaves the answer as it was keeps
    // the hero, with its state, and just moves it.
    if (!m_heroFills || *m_heroFills != fills) {
        m_heroFills = fills;
        delete m_nearScroll;
        m_nearScroll = nullptr;
        delete m_hero;
        // Without a builder, or when it returns null, the near page stays empty.
        m_hero = m_heroBuilder ? m_heroBuilder(fills) : nullptr;
        if (m_hero && !fills) {
            m_nearScroll = plainScrollArea(m_near);
            m_nearScroll->setWidget(m_hero);
            m_nearScroll->show();
        } else if (m_hero) {
            m_hero->setParent(m_near);
            // A child added to a parent already on screen stays hidden until it is shown, so both
            // branches show what they add.
            m_hero->show();
        }
    }
    // With a scroll view the hero's position is the scroll view's business, so only the outer of
    // the two is placed here.
    if (m_nearScroll) {
        m_nearScroll->setGeometry(inner.toAlignedRect());
    } else if (m_hero) {
        m_hero->setGeometry(inner.toAlignedRect());
    }
}
