/*
 * Shows term counts as line charts inside insights cards. Both cards make their body in a
 * rebuild() that asks the providers for futures, shows what has settled and runs again when a
 * pending one settles. In the multi-term card the chips, the toggle and the all button change the
 * picks or the measure and then call rebuild(), so its widgets are replaced rather than updated. A
 * tap on the chart runs from x to a point's index, to a chapter or verse number, to the reader.
 */
#include "features/insights/presentation/widgets/term_frequency_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/term_frequency_chart.h"
#include "features/insights/presentation/widgets/term_frequency_painter.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_toggle.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Horizontal sizes add up from the left: the swatch starts at 8 and the label at 8 + 14 + 6 = 28.
// sizeHint() and paintEvent() both build on these, so they stay in step.
constexpr double kSeriesChipLabelPx = 11.5;
constexpr int kSeriesChipPadLeft = 8;
constexpr int kSeriesChipPadRight = 10;
constexpr int kSeriesChipPadY = 4;
constexpr int kSeriesSwatchWidth = 14;
constexpr int kSeriesSwatchHeight = 8;
constexpr int kSeriesSwatchGap = 6;
constexpr double kSeriesSwatchStroke = 2.4;
constexpr double kSeriesSwatchUnpicked = 0.35;
constexpr int kFrequencyStripHeight = 34;
constexpr int kFrequencyChipGap = 6;
const QString kFrequencyFootnote = QStringLiteral("SBLGNT/MorphGNT and OSHB tagged text · offline");

// The colour is read once, here, so a button keeps it until the next rebuild() makes a new one.
QToolButton *frequencyTextButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(12, QFont::DemiBold, button->font()));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    button->setPalette(palette);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; padding: 4px 6px; }").arg(toQColor(AppColors::primary()).name()));
    return button;
}

} // namespace

// The selected state is fixed at construction. A tap only runs `onTap`; the card then builds new
// chips that show the new picks.
SeriesChip::SeriesChip(
    const QString &label, QColor color, QList<double> dashes, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_color(color)
    , m_dashes(std::move(dashes))
    , m_selected(selected)
{
    setOnTap(std::move(onTap));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont SeriesChip::labelFont() const
{
    return fontPx(kSeriesChipLabelPx, font());
}

QSize SeriesChip::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const double width
        = kSeriesChipPadLeft + kSeriesSwatchWidth + kSeriesSwatchGap + metrics.horizontalAdvance(m_label) + kSeriesChipPadRight;
    const double height = std::max<double>(metrics.height(), kSeriesSwatchHeight) + 2 * kSeriesChipPadY;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void SeriesChip::paintSwatch(QPainter &painter, const QRectF &box, QColor color, const QList<double> &dashes)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, kSeriesSwatchStroke, Qt::SolidLine, Qt::RoundCap));
    const double y = box.center().y();
    if (dashes.size() <= 1) {
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    } else {
        // Walks the pattern from the left, drawn and blank runs in turn. With a box 14 wide and
        // lengths 5 and 3 it draws 0 to 5, skips to 8, draws to 13 and leaves the last pixel
        // blank. `drawn` flips apart from the index, so an odd count of lengths swaps its roles on
        // the second pass.
        double x = box.left();
        qsizetype i = 0;
        bool drawn = true;
        while (x < box.right()) {
            const double length = dashes.at(i % dashes.size());
            const double end = std::min(box.right(), x + std::max(0.0, length));
            if (drawn && end > x) {
                painter.drawLine(QPointF(x, y), QPointF(end, y));
            }
            if (length <= 0 && end == x) {
                // A pattern of zero lengths would never move on.
                break;
            }
            x = end;
            drawn = !drawn;
            ++i;
        }
    }
    painter.restore();
}

void SeriesChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the one-pixel outline falls on whole pixels and stays
    // inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_selected ? m_color : toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // An unselected chip fades its swatch alone; the label turns to the muted colour instead of
    // going translucent.
    QColor swatch = m_color;
    if (!m_selected) {
        swatch.setAlphaF(float(kSeriesSwatchUnpicked));
    }
    const QRectF box(kSeriesChipPadLeft, (height() - kSeriesSwatchHeight) / 2.0, kSeriesSwatchWidth, kSeriesSwatchHeight);
    paintSwatch(painter, box, swatch, m_dashes);
    painter.setFont(labelFont());
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textMuted()));
    const double left = box.right() + kSeriesSwatchGap;
    painter.drawText(QRectF(left, 0, width() - left - kSeriesChipPadRight, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

// A null `memory` is replaced here, so m_memory is never null and measure() can read through it.
// The empty QWidget is a placeholder body until rebuild() sets the real one.
TermFrequencyCard::TermFrequencyCard(InsightsProviders *providers, const InsightsScope &scope, const std::optional<QString> &caption,
    const std::optional<FrequencySeed> &seed, std::shared_ptr<TermFrequencyMemory> memory, LocationNavigator *navigator, QWidget *parent)
    : InsightsCard(QStringLiteral("Term Frequency"), new QWidget, {}, parent)
    , m_providers(providers)
    , m_scope(scope)
    , m_caption(caption)
    , m_seed(seed)
    , m_memory(memory ? std::move(memory) : std::make_shared<TermFrequencyMemory>())
    , m_navigator(navigator)
{
    rebuild();
}

void TermFrequencyCard::setScope(const InsightsScope &scope)
{
    // An unchanged scope returns early, which keeps the reader's picks; a changed one drops them
    // before the rebuild, since they were made from the other scope's terms.
    if (scope == m_scope) {
        return;
    }
    m_scope = scope;
    m_picked.reset();
    rebuild();
}

void TermFrequencyCard::setMeasure(InsightsMeasure measure)
{
    if (measure == m_memory->measure) {
        return;
    }
    // Written to the shared memory, so another card holding the same memory reads this measure
    // too, but it is not told and shows it at its next rebuild().
    m_memory->measure = measure;
    rebuild();
}

// Puts the page's seed in front and drops its duplicate from the defaults: seed B with defaults A,
// B, C gives B, A, C.
QList<FrequencySeed> TermFrequencyCard::seedsFor(const QList<FrequencySeed> &defaults) const
{
    if (!m_seed) {
        return defaults;
    }
    QList<FrequencySeed> seeds{*m_seed};
    for (const FrequencySeed &seed : defaults) {
        if (!(seed == *m_seed)) {
            seeds.append(seed);
        }
    }
    return seeds;
}

QStringList TermFrequencyCard::pickedFrom(const QList<FrequencySeed> &offered) const
{
    QStringList keys;
    for (const FrequencySeed &seed : offered) {
        keys.append(seed.key());
    }
    // An unset m_picked means the reader has not chosen yet, so the first two offered keys stand
    // in, or the one key there is. Once set, the choice is pruned against the offer instead.
    return m_picked ? SeriesSelection::prune(keys, *m_picked) : keys.mid(0, 2);
}

QStringList TermFrequencyCard::pickedKeys() const
{
    return pickedFrom(m_offered);
}

void TermFrequencyCard::rebuild()
{
    const bool wholeBook = m_scope.isWholeBook();
    setTexts(InsightsCardTexts{m_caption, kFrequencyFootnote,
        wholeBook ? QStringLiteral("Tap a peak to open the chapter") : QStringLiteral("Tap a peak to open the verse")});
    // Cleared before the early returns below, so that the accessors give null and tapChart() does
    // nothing while the body has no chart.
    m_allButton = nullptr;
    m_chart = nullptr;
    m_tapKeys.clear();

    const SharedFuture<QList<FrequencySeed>> defaults = m_providers->defaultFrequencySeedsProvider(m_scope);
    // Emptied before the pending check, so offered() is empty if this pass stops there. The
    // callback starts the pass again from the top.
    m_offered.clear();
    if (showInsightsPending(this, defaults, kUnavailable, [this] { rebuild(); })) {
        return;
    }
    m_offered = seedsFor(settledValue(defaults).value_or(QList<FrequencySeed>()));
    // With a page seed the offer holds at least that seed, so this note can appear only for a card
    // without one.
    if (m_offered.isEmpty()) {
        setBody(new InsightsCardNote(kNoTaggedText));
        return;
    }
    const QStringList picked = pickedFrom(m_offered);
    QStringList offeredKeys;
    for (const FrequencySeed &seed : m_offered) {
        offeredKeys.append(seed.key());
    }

    // The drawn series, in picked order; a failed one draws nothing, a pending one waits.
    auto series = std::make_shared<QList<FrequencySeries>>();
    // Colours and dashes are appended together with their series, so index i means the same line
    // in the three lists. The style comes from the place among the picks: with the second of three
    // still pending, the third keeps style 2 and does not change its look when the second arrives.
    QList<QList<double>> dashes;
    QList<QColor> colors;
    bool loading = false;
    for (qsizetype i = 0; i < picked.size(); ++i) {
        // The result is dereferenced below without an end test, so each picked key has to be one
        // from m_offered.
        const auto seed
            = std::find_if(m_offered.cbegin(), m_offered.cend(), [&](const FrequencySeed &s) { return s.key() == picked.at(i); });
        const SharedFuture<FrequencySeries> future = m_providers->termFrequencyProvider(m_memory->measure, m_scope, *seed);
        if (!future.isReady()) {
            loading = true;
            // Scope and measure are copied at the time of asking. If the reader has moved from
            // Count to Per 1,000 before a count series settles, the late answer triggers no
            // rebuild, as the card now waits for other futures.
            const InsightsScope asked = m_scope;
            const InsightsMeasure measure = m_memory->measure;
            whenSettled(this, future, [this, asked, measure] {
                if (m_scope == asked && m_memory->measure == measure) {
                    rebuild();
                }
            });
            continue;
        }
        if (const std::optional<FrequencySeries> value = settledValue(future)) {
            series->append(*value);
            colors.append(toQColor(SeriesPalette::colorAt(i)));
            dashes.append(SeriesPalette::dashesAt(i));
        }
    }
    if (!series->isEmpty()) {
        // The painter takes its x axis from the first series as well, so a tap and the axis below
        // it speak of the same keys.
        m_tapKeys = series->first().keys;
    }

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QScrollArea *strip = plainScrollArea(body);
    strip->setFixedHeight(kFrequencyStripHeight);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chipsRow = new QWidget;
    auto *chips = new QHBoxLayout(chipsRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(kFrequencyChipGap);
    for (const FrequencySeed &seed : m_offered) {
        const qsizetype at = picked.indexOf(seed.key());
        // Picked chips use their line's style; the unpicked ones share the style after the last
        // pick. With two picks that is index 2.
        const qsizetype style = at >= 0 ? at : picked.size();
        // Copied for the lambda, which outlives this loop and must not refer to a seed in
        // m_offered, a list that rebuild() clears.
        const QString key = seed.key();
        chips->addWidget(new SeriesChip(seed.label, toQColor(SeriesPalette::colorAt(style)), SeriesPalette::dashesAt(style), at >= 0,
                             [this, key] { tapChip(key); }),
            0, Qt::AlignVCenter);
    }
    chips->addStretch(1);
    setPlainScrollContent(strip, chipsRow);
    // Resizable, so the row fills a strip wider than itself and the stretch at its end keeps the
    // chips on the left.
    strip->setWidgetResizable(true);
    column->addWidget(strip);
    column->addSpacing(6);

    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    auto *toggle = new InsightsToggle<InsightsMeasure>(
        {{InsightsMeasure::count, QStringLiteral("Count")}, {InsightsMeasure::rate, QStringLiteral("Per 1,000")}}, m_memory->measure,
        [this](const InsightsMeasure &measure) { setMeasure(measure); }, body);
    controls->addWidget(toggle);
    controls->addStretch(1);
    // The same test as in pressAllButton(), so the label names what a press will do. Of five terms
    // with two picked it reads "All 5"; after the press five are picked and it reads "Top 2".
    const bool allPicked
        = std::all_of(offeredKeys.cbegin(), offeredKeys.cend(), [&picked](const QString &key) { return picked.contains(key); });
    QToolButton *all
        = frequencyTextButton(allPicked ? QStringLiteral("Top 2") : QStringLiteral("All ") + QString::number(m_offered.size()), body);
    connect(all, &QToolButton::clicked, this, [this] { pressAllButton(); });
    m_allButton = all;
    controls->addWidget(all);
    column->addLayout(controls);
    column->addSpacing(8);

    // The loading sign shows only while there is no line to draw. With one series settled and
    // another pending, the chart appears with one line and gains the other later. If all picks
    // failed, the chart gets an empty list and paints nothing.
    if (loading && series->isEmpty()) {
        column->addWidget(new InsightsCardLoading);
    } else {
        TermFrequencyPainter::Inputs inputs{
            series, colors, dashes, wholeBook ? QStringLiteral("ch.") : QStringLiteral("v."), m_memory->measure == InsightsMeasure::rate};
        m_chart = new TermFrequencyChartView(TermFrequencyPainter(std::move(inputs)), kChartHeight, [this](double x) { tapChart(x); });
        column->addWidget(m_chart);
    }
    setBody(body);
}

void TermFrequencyCard::tapChip(const QString &key)
{
    // Starts from pickedKeys(), not from m_picked, so the first tap changes the default two that
    // are on screen. From then on m_picked is set and the default no longer applies.
    m_picked = SeriesSelection::toggle(pickedKeys(), key, int(m_offered.size()));
    rebuild();
}

void TermFrequencyCard::pressAllButton()
{
    QStringList keys;
    for (const FrequencySeed &seed : m_offered) {
        keys.append(seed.key());
    }
    const QStringList picked = pickedKeys();
    const bool allPicked = std::all_of(keys.cbegin(), keys.cend(), [&picked](const QString &key) { return picked.contains(key); });
    // "Top 2" stores the first two keys as a choice of their own; it does not reset m_picked to
    // unset.
    m_picked = allPicked ? keys.mid(0, 2) : keys;
    rebuild();
}

void TermFrequencyCard::tapChart(double x)
{
    // Without a loaded series or a chart there is no key to look up, so taps during loading or
    // over a note end here.
    if (m_tapKeys.isEmpty() || !m_chart) {
        return;
    }
    const std::optional<qsizetype> index = TermFrequencyChart::indexAt(m_tapKeys.size(), x, m_chart->width());
    // The navigator given at construction wins; the router around the card is looked up at tap
    // time, when the card is sure to have its place in the widget tree if it was clicked.
    LocationNavigator *navigator = m_navigator ? m_navigator : static_cast<LocationNavigator *>(routerOf(this));
    if (!index || !navigator) {
        return;
    }
    const int key = m_tapKeys.at(*index);
    // Keys are chapter numbers for a whole book and verse numbers otherwise. Key 16 opens chapter
    // 16 at verse 1 without the flash, or, with the scope on chapter 3, verse 16 of chapter 3. The
    // chapter may be dereferenced in the second branch because the scope is not a whole book.
    if (m_scope.isWholeBook()) {
        BibleAtOptions options;
        options.flash = false;
        openBibleAt(*navigator, m_scope.bookId, key, 1, options);
    } else {
        openBibleAt(*navigator, m_scope.bookId, *m_scope.chapter, key);
    }
}

QList<SeriesChip *> TermFrequencyCard::chips() const
{
    return body() ? body()->findChildren<SeriesChip *>() : QList<SeriesChip *>();
}

std::optional<QString> TermFrequencyCard::noteText() const
{
    // Finds a note only when it is the body itself, which is how rebuild() sets it.
    if (auto *note = qobject_cast<InsightsCardNote *>(body())) {
        return note->message();
    }
    return std::nullopt;
}

bool TermFrequencyCard::isLoading() const
{
    // Looks in two places because findChildren() does not report the widget it is called on: the
    // loading sign may be the body itself or sit in the column that rebuild() made.
    return qobject_cast<InsightsCardLoading *>(body()) != nullptr || (body() && !body()->findChildren<InsightsCardLoading *>().isEmpty());
}

// For a book without a corpus the constructor returns before it makes m_card, so card(), chart()
// and openButton() stay null and rebuild() never runs.
LexemeChapterLineCard::LexemeChapterLineCard(InsightsProviders *providers, const QString &strong, const QString &label,
    const QString &bookId, const QString &bookName, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_providers(providers)
    , m_strong(strong)
    , m_label(label)
    , m_bookId(bookId)
    , m_bookName(bookName)
    , m_router(router)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!BookTermScan::hasCorpus(bookId)) {
        // Nothing to chart outside the 66 books: no card and no room.
        setFixedHeight(0);
        // An explicit hide() holds when the parent is shown later, so the empty widget does not
        // come back with the page.
        hide();
        return;
    }
    m_card = new InsightsCard(QStringLiteral("In ") + bookName + QStringLiteral(", by chapter"), new QWidget,
        InsightsCardTexts{label, QStringLiteral("Occurrences per chapter"), std::nullopt}, this);
    column->addWidget(m_card);
    rebuild();
}

// Encoding keeps a reserved character inside its own part: an id "G1/2" becomes "G1%2F2" and adds
// no path segment. The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
QString LexemeChapterLineCard::insightsLocation() const
{
    return QStringLiteral("/insights/") + QString::fromLatin1(QUrl::toPercentEncoding(m_bookId)) + QStringLiteral("?strong=")
        + QString::fromLatin1(QUrl::toPercentEncoding(m_strong));
}

void LexemeChapterLineCard::rebuild()
{
    m_chart = nullptr;
    m_open = nullptr;
    const FrequencySeed seed{m_strong, std::nullopt, m_label};
    // No chapter in the scope means the whole book, so the keys are chapters, which the "ch."
    // label below relies on.
    const SharedFuture<FrequencySeries> future
        = m_providers->termFrequencyProvider(InsightsMeasure::count, InsightsScope{m_bookId, std::nullopt}, seed);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!future.isReady()) {
        column->addWidget(new InsightsCardLoading);
        // Needs no check for a stale answer, unlike the other card: the term and the book never
        // change after construction.
        whenSettled(this, future, [this] { rebuild(); });
    } else if (future.hasError()) {
        column->addWidget(new InsightsCardNote(QStringLiteral("Tagged text for this book is missing.")));
    } else {
        const FrequencySeries series = settledValue(future).value_or(FrequencySeries{});
        if (series.keys.isEmpty()) {
            column->addWidget(new InsightsCardNote(QStringLiteral("No tagged text for this book.")));
        } else {
            auto list = std::make_shared<const QList<FrequencySeries>>(QList<FrequencySeries>{series});
            // The empty dash pattern makes the line solid. No tap callback is passed to the view,
            // so this chart takes no clicks; the button below is the way on.
            TermFrequencyPainter::Inputs inputs{list, {toQColor(AppColors::primary())}, {{}}, QStringLiteral("ch."), false};
            m_chart = new TermFrequencyChartView(TermFrequencyPainter(std::move(inputs)), kChartHeight);
            column->addWidget(m_chart);
        }
    }
    column->addSpacing(8);
    QToolButton *open = frequencyTextButton(QStringLiteral("Open ") + m_bookName + QStringLiteral(" insights"), body);
    open->setIcon(MaterialIcons::icon(QStringLiteral("insights"), toQColor(AppColors::primary()), 16));
    open->setIconSize(QSize(16, 16));
    open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The router is chosen at click time. m_router turns null if its router is destroyed, and the
    // one around the card is then used instead.
    connect(open, &QToolButton::clicked, this, [this] {
        AppRouter *router = m_router ? m_router.data() : routerOf(this);
        if (router) {
            router->push(insightsLocation());
        }
    });
    m_open = open;
    column->addWidget(open, 0, Qt::AlignRight);
    m_card->setBody(body);
}

std::optional<QString> LexemeChapterLineCard::noteText() const
{
    if (!m_card || !m_card->body()) {
        return std::nullopt;
    }
    // Searches inside the body, since here the note sits in a column above the button. A card
    // without a corpus has no m_card and gives nullopt.
    const QList<InsightsCardNote *> notes = m_card->body()->findChildren<InsightsCardNote *>();
    return notes.isEmpty() ? std::nullopt : std::optional<QString>(notes.first()->message());
}
