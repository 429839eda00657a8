/*
 * Presents the measured style of a book or of one chapter: short fact lines, word-class bars set
 * against a reference, the books that read most alike and a band of bars across the chapters.
 * rebuild() drives it all: it asks the provider for the book's style, shows a loading body until
 * the future settles, then runs again and installs the body for the scope. Taps on a chip or the
 * band lead through openBook() and openChapter() to navigation. The charts take their positions
 * from StyleChartGeometry, so the painting code holds little arithmetic of its own.
 */
#include "features/insights/presentation/widgets/style_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/book_style_sentences.h"
#include "features/insights/domain/style_chart_geometry.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

using namespace BookStyleSentences;
using namespace StyleChartGeometry;

namespace {

const Color kAramaic = Color::argb(0xFFBE8A22);
// Used for both the band's bars and the legend's swatch, which keeps the two the same shade.
constexpr double kPoetryOpacity = 0.45;

// A linear search through the pairs. An id without an entry counts as 0, so a class the rates
// leave out still gets its row.
double rateOf(const StyleRates &rates, const QString &id)
{
    for (const auto &[key, value] : rates) {
        if (key == id) {
            return value;
        }
    }
    return 0;
}

QLabel *factLine(const QString &text, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, fontPx(12, parent->font()), AppColors::textSecondary(), parent, true);
    return label;
}

// Upper-cases the text here, so callers pass normal case. The margins carry the space above and
// below the heading, because the body's column has a spacing of 0.
QWidget *sectionLabel(const QString &text, QWidget *parent)
{
    QFont font = fontPx(10, QFont::Bold, parent->font());
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    QLabel *label = plainTextLabel(text.toUpper(), font, AppColors::textMuted(), parent);
    label->setContentsMargins(0, 12, 0, 6);
    return label;
}

// A legend entry with a coloured square before its label. The square is painted, not laid out: the
// row's left margin of 14 leaves room for its 9 and a gap of 5.
class Swatch : public QWidget
{
public:
    Swatch(QColor colour, const QString &label, QWidget *parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(plainTextLabel(label, fontPx(11, font()), AppColors::textMuted(), this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(0, (height() - 9) / 2.0, 9, 9), m_colour, 2);
    }

private:
    QColor m_colour;
};

// A small copy of a StyleBar's track and reference tick, used as the key below the word-class
// rows.
class TickSwatch : public QWidget
{
public:
    explicit TickSwatch(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(14, 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surfaceLight()), 4);
        painter.setBrush(toQColor(AppColors::text()));
        // A tick 2 wide in the middle: at a width of 14 it covers x from 6 to 8. It overshoots by
        // 1 at top and bottom, and the widget's edge clips it to the full height.
        painter.drawRect(QRectF(width() / 2.0 - 1, -1, 2, height() + 2));
    }
};

// A pill with a rank and a book name that opens the book when tapped. Rank 1 stands out by a light
// fill and a full-strength border.
class NeighbourChip : public QWidget
{
public:
    NeighbourChip(const StyleNeighbour &neighbour, int rank, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_first(rank == 1)
        , m_onTap(std::move(onTap))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 5, 10, 5);
        row->setSpacing(6);
        const QFont rankFont = fontPx(10.5, font());
        row->addWidget(plainTextLabel(QString::number(rank), rankFont, AppColors::textMuted(), this));
        row->addWidget(plainTextLabel(neighbour.name, fontPx(12.5, QFont::DemiBold, font()), AppColors::text(), this));
        setCursor(Qt::PointingHandCursor);
        markAsSemanticButton(this, neighbour.name + QStringLiteral(", open its Insights"));
    }

    bool first() const { return m_first; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1 wide border inside the widget, so its outer half is
        // not clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(m_first ? 1.0 : 0.5)), 1));
        painter.setBrush(m_first ? QBrush(toQColor(AppColors::primary().withOpacity(0.1))) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Letting go outside the chip cancels the tap, so the release position is checked as well
        // as the button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            m_onTap();
        }
    }

private:
    bool m_first;
    std::function<void()> m_onTap;
};

// Builds one row per word class, in the order of style.classes, and a key line below. The values
// and the reference are separate arguments so that a book can be compared with a median and a
// chapter with its own book; the reference label must name whichever was passed.
QWidget *profileRows(
    const BookStyle &style, const StyleRates &values, const StyleRates &reference, const QString &referenceLabel, QWidget *parent)
{
    auto *rows = new QWidget(parent);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Qt 6.4 cannot ask for tabular figures; the UI fonts' digits are tabular already.
    const QFont valueFont = fontPx(11.5, rows->font());
    for (const StyleClass &styleClass : style.classes) {
        const double value = rateOf(values, styleClass.id);
        const double ref = rateOf(reference, styleClass.id);
        auto *line = new QWidget(rows);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 3, 0, 3);
        row->setSpacing(8);
        const QFont labelFont = fontPx(12.5, QFont::DemiBold, rows->font());
        // Elided to the same 118 the label is fixed to, so a long name cannot be cut mid-letter
        // and the bars of all rows start at one x.
        QLabel *label = plainTextLabel(
            QFontMetricsF(labelFont).elidedText(styleClass.label, Qt::ElideRight, 118), labelFont, AppColors::text(), line);
        label->setFixedWidth(118);
        row->addWidget(label);
        // One ceiling scales both the fill and the tick, so they can be compared within a row.
        // Each class gets its own ceiling, so bar lengths in different rows do not compare; the
        // figures do.
        row->addWidget(new StyleBar(value, ref, barCeiling(rateOf(style.max, styleClass.id), value, ref), line), 1);
        // Only the figure is rounded, 12.5 to 13 and 0.4 to 0, while the bar keeps the exact
        // value.
        QLabel *figure = plainTextLabel(QString::number(qint64(std::round(value))), valueFont, AppColors::textSecondary(), line);
        figure->setFixedWidth(36);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(figure);
        column->addWidget(line);
    }
    column->addSpacing(4);
    auto *key = new QWidget(rows);
    auto *keyRow = new QHBoxLayout(key);
    keyRow->setContentsMargins(0, 0, 0, 0);
    keyRow->setSpacing(6);
    keyRow->addWidget(new TickSwatch(key));
    keyRow->addWidget(plainTextLabel(
        QStringLiteral("Per 1,000 words \u00b7 the tick is ") + referenceLabel, fontPx(11, rows->font()), AppColors::textMuted(), key));
    keyRow->addStretch(1);
    column->addWidget(key);
    return rows;
}

} // namespace

StyleChapterBand::StyleChapterBand(QList<StyleChapter> chapters, std::function<void(int)> onChapter, QWidget *parent)
    : QWidget(parent)
    , m_chapters(std::move(chapters))
    , m_onChapter(std::move(onChapter))
{
    setFixedHeight(int(kBandHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Reports the chapter's number n, not its place in the list: if the first entry had n = 3, a tap
// on the first bar would report 3. An x that belongs to no bar does nothing.
void StyleChapterBand::tapAt(double x)
{
    const std::optional<qsizetype> index = bandIndexAt(m_chapters.size(), x, width());
    if (index && m_onChapter) {
        m_onChapter(m_chapters.at(*index).n);
    }
}

void StyleChapterBand::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        tapAt(event->position().x());
    }
    QWidget::mouseReleaseEvent(event);
}

void StyleChapterBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBand(painter, QSizeF(size()));
}

// Draws the band through m_pictures, with one painter for the bars and one for the labels. The
// look gathers the size, pixel ratio, colours and font they draw with, so anything new that
// changes their output belongs in it too.
void StyleChapterBand::paintBand(QPainter &painter, QSizeF area) const
{
    if (m_chapters.isEmpty()) {
        return;
    }
    // A painter without a device counts as an ordinary screen with a ratio of 1.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const BandLook look{area, ratio, AppColors::primary(), AppColors::border(), AppColors::textMuted(), font()};
    // The labels stand below the baseline, clear of every bar, so the bars go first.
    m_pictures.forLook(look).draw(painter, 0, QRectF(QPointF(0, 0), area),
        PicturePaint{[this, area](QPainter &onPicture) { paintBars(onPicture, area); },
            [this, area](QPainter &onPicture) { paintLabels(onPicture, area); }});
}

void StyleChapterBand::paintBars(QPainter &painter, QSizeF area) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double baseline = bandBaseline(area);
    painter.fillRect(QRectF(0, baseline, area.width(), 1), toQColor(AppColors::border().withOpacity(0.55)));
    // Collected in chapter order, because the loop below pairs the bar at j with the chapter at j.
    QList<double> shifts;
    for (const StyleChapter &chapter : m_chapters) {
        shifts.append(chapter.shift);
    }
    const QList<QRectF> bars = bandBars(shifts, area);
    const Color primary = AppColors::primary();
    painter.setPen(Qt::NoPen);
    for (qsizetype j = 0; j < bars.size(); ++j) {
        // The comparisons are strict, so a share of exactly 0.5 does not count. bookBody() applies
        // the same limit when it fills the legend, and the two have to change together.
        const StyleChapter &chapter = m_chapters.at(j);
        // Aramaic wins over poetry.
        const Color colour = chapter.aramaic > 0.5 ? kAramaic : chapter.poetry > 0.5 ? primary.withOpacity(kPoetryOpacity) : primary;
        painter.setBrush(toQColor(colour));
        painter.drawRoundedRect(bars.at(j), 1.5, 1.5);
    }
}

void StyleChapterBand::paintLabels(QPainter &painter, QSizeF area) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double baseline = bandBaseline(area);
    const QFont labelFont = fontPx(9.5, font());
    painter.setFont(labelFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    const QFontMetricsF metrics(labelFont);
    for (qsizetype j = 0; j < m_chapters.size(); ++j) {
        const int n = m_chapters.at(j).n;
        // Skips the numbers that the geometry leaves unlabelled; their bars are still drawn.
        if (!bandLabelled(j, n, m_chapters.size())) {
            continue;
        }
        const QString text = QString::number(n);
        const double textWidth = metrics.horizontalAdvance(text);
        // Text drawn at a point sits on its baseline, so the ascent is added to turn the wanted
        // top edge into a baseline.
        painter.drawText(
            QPointF(bandLabelLeft(j, m_chapters.size(), area.width(), textWidth), baseline + kLabelDrop + metrics.ascent()), text);
    }
}

StyleBar::StyleBar(double value, double reference, double ceiling, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_reference(reference)
    , m_ceiling(ceiling)
{
    setFixedHeight(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Paints the track, then the fill, then the tick. The tick goes last so that it stays visible
// where the fill runs past it.
void StyleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QSizeF area(size());
    // Half the height gives fully rounded ends, 6 for the fixed height of 12.
    const double radius = area.height() / 2;
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(QRectF(QPointF(0, 0), area), radius, radius);
    const QRectF fill = barFill(m_value, m_ceiling, area);
    if (fill.width() > 0) {
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawRoundedRect(fill, radius, radius);
    }
    painter.setBrush(toQColor(AppColors::text()));
    painter.drawRect(barTick(m_reference, m_ceiling, area));
}

// The providers pointer must not be null, as rebuild() uses it at once. The router and the
// navigator may be: the tap handlers then look up the router from the card's place in the widget
// tree.
StyleCard::StyleCard(InsightsProviders *providers, const InsightsScope &scope, const QString &caption, AppRouter *router,
    LocationNavigator *navigator, QWidget *parent)
    : InsightsCard(QStringLiteral("Voice"), new QWidget, {}, parent)
    , m_providers(providers)
    , m_scope(scope)
    , m_caption(caption)
    , m_router(router)
    , m_navigator(navigator)
{
    rebuild();
}

// Encoding keeps the id within a single path segment: a space becomes %20 and a slash %2F.
QString StyleCard::insightsLocation(const QString &bookId)
{
    return QStringLiteral("/insights/") + QString::fromLatin1(QUrl::toPercentEncoding(bookId));
}

// Searches the current body, so the result is null while loading, on a note, in a chapter scope or
// for a book with a single chapter. The next rebuild() replaces the body, so the pointer should
// not be kept.
StyleChapterBand *StyleCard::band() const
{
    return body() ? body()->findChild<StyleChapterBand *>() : nullptr;
}

QList<StyleBar *> StyleCard::bars() const
{
    return body() ? body()->findChildren<StyleBar *>() : QList<StyleBar *>();
}

// Sets the texts first, so the caption and footnote already stand while the body loads. It can be
// called repeatedly, since each call replaces the texts and the body.
void StyleCard::rebuild()
{
    // The tap hint is left out for a chapter, whose body has neither chips nor a band.
    setTexts(InsightsCardTexts{
        m_caption, kFootnote, m_scope.chapter ? std::nullopt : std::optional<QString>(QStringLiteral("Tap a book or a chapter"))});
    const SharedFuture<std::optional<BookStyle::Ptr>> future = m_providers->bookStyleProvider(m_scope.bookId);
    if (!future.isReady()) {
        setBody(new InsightsCardLoading);
        // Runs this method again once the future settles; it then passes the readiness check and
        // goes on to the final body.
        whenSettled(this, future, [this] { rebuild(); });
        return;
    }
    const std::optional<std::optional<BookStyle::Ptr>> settled = settledValue(future);
    // Three ways to have no style end in the same note: no settled value, an empty optional inside
    // it, or a null pointer inside that.
    if (!settled || !*settled || !**settled) {
        setBody(new InsightsCardNote(kNotInstalled));
        return;
    }
    // A reference reached through the local settled value, so it should be relied on only during
    // this call. What the taps need later, such as a book id, is copied by the builders below.
    const BookStyle &style = ***settled;
    setBody(m_scope.chapter ? chapterBody(style, *m_scope.chapter) : bookBody(style));
}

QWidget *StyleCard::bookBody(const BookStyle &style)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(factLine(lengthSentence(style) + QStringLiteral(" \u00b7 ") + vocabularySentence(style), body));
    column->addWidget(sectionLabel(QStringLiteral("Word classes"), body));
    column->addWidget(profileRows(style, style.profile, style.median,
        style.isGreek() ? QStringLiteral("the median New Testament book") : QStringLiteral("the median Old Testament book"), body));
    column->addWidget(sectionLabel(QStringLiteral("Reads most like"), body));
    // A book that is not eligible and one with an empty list of neighbours both get the sentence
    // in the else branch.
    if (style.eligible && !style.nearest.isEmpty()) {
        auto *chips = new WrapRow(6, 6, body);
        int rank = 0;
        for (const StyleNeighbour &neighbour : style.nearest) {
            const QString id = neighbour.book;
            // The rank is raised before use, so the first neighbour gets 1 and with it the
            // highlighted look.
            chips->add(new NeighbourChip(
                neighbour, ++rank, [this, id] { openBook(id); }, chips));
        }
        column->addWidget(chips);
        if (style.farthest) {
            column->addSpacing(6);
            column->addWidget(factLine(QStringLiteral("Closest first \u00b7 least like ") + style.farthest->name, body));
        }
    } else {
        column->addWidget(factLine(tooShortSentence(style), body));
    }
    // A single chapter has nothing to be compared with, so the band, its legend and the facts
    // below are all left out.
    if (style.chapters.size() > 1) {
        column->addWidget(sectionLabel(QStringLiteral("Across the chapters"), body));
        column->addWidget(new StyleChapterBand(
            style.chapters, [this](int chapter) { openChapter(chapter); }, body));
        column->addSpacing(6);
        auto *legend = new WrapRow(12, 4, body);
        const Color primary = AppColors::primary();
        legend->add(new Swatch(toQColor(primary), QStringLiteral("Prose"), legend));
        bool poetry = false;
        bool aramaic = false;
        // One pass finds which special colours need a legend entry. Prose is listed regardless.
        for (const StyleChapter &chapter : style.chapters) {
            poetry = poetry || chapter.poetry > 0.5;
            aramaic = aramaic || chapter.aramaic > 0.5;
        }
        if (poetry) {
            legend->add(new Swatch(toQColor(primary.withOpacity(kPoetryOpacity)), QStringLiteral("Poetry"), legend));
        }
        if (aramaic) {
            legend->add(new Swatch(toQColor(kAramaic), QStringLiteral("Aramaic"), legend));
        }
        legend->add(plainTextLabel(
            QStringLiteral("Taller = further from the book's own voice"), fontPx(11, body->font()), AppColors::textMuted(), legend));
        column->addWidget(legend);
        QStringList facts;
        // Each of these sentences may be absent. Those present are joined by spaces into one
        // paragraph, and with none there is no line and no extra gap.
        for (const std::optional<QString> &fact : {shiftSentence(style), aramaicSentence(style), poetrySentence(style)}) {
            if (fact) {
                facts.append(*fact);
            }
        }
        if (!facts.isEmpty()) {
            column->addSpacing(8);
            column->addWidget(factLine(facts.join(u' '), body));
        }
    }
    return body;
}

// Uses a shorter layout than bookBody(), with one fact line and the word-class rows. A number the
// style data does not hold gives a note instead.
QWidget *StyleCard::chapterBody(const BookStyle &style, int number)
{
    const StyleChapter *chapter = style.chapter(number);
    if (!chapter) {
        return new InsightsCardNote(kChapterMissing);
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Starts with the length, which is always there, so the joined line is never without a part;
    // the others follow when they apply.
    QStringList parts{chapterLengthSentence(*chapter)};
    if (chapter->aramaic > 0.5) {
        parts.append(QStringLiteral("set in Aramaic"));
    }
    if (chapter->poetry > 0.5) {
        parts.append(QStringLiteral("set as poetry"));
    }
    if (const std::optional<QString> rank = chapterRankSentence(style, number)) {
        parts.append(*rank);
    }
    column->addWidget(factLine(parts.join(QStringLiteral(" \u00b7 ")), body));
    column->addWidget(sectionLabel(QStringLiteral("Word classes"), body));
    // The reference is the book's own profile, where bookBody() passes the median, so the tick
    // shows how far the chapter departs from its book.
    column->addWidget(profileRows(style, chapter->profile, style.profile, QStringLiteral("the whole book"), body));
    return body;
}

void StyleCard::openChapter(int chapter)
{
    // A navigator passed in wins over the router found from the widget tree. The cast gives both
    // branches one type; with neither, the tap does nothing.
    LocationNavigator *navigator = m_navigator ? m_navigator : static_cast<LocationNavigator *>(routerOf(this));
    if (navigator) {
        openBibleAt(*navigator, m_scope.bookId, chapter, 1);
    }
}

void StyleCard::openBook(const QString &bookId)
{
    // The router is looked up at the tap, not in the constructor, when the card may not have a
    // place in the widget tree yet.
    AppRouter *router = m_router ? m_router.data() : routerOf(this);
    if (router) {
        router->push(insightsLocation(bookId));
    }
}
