// The frequency chart's painter and dashes, the Term Frequency card's chips, picks,
// measure and taps over fake providers, the lexeme chapter line card, and grabs of
// generated books.

#include "features/insights/presentation/widgets/term_frequency_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/term_frequency_chart.h"
#include "features/insights/presentation/widgets/term_frequency_painter.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_toggle.h"
#include "theme/color_conversion.h"

#include "generated_source_text.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "worker_pool_drained.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The gloss ends in the last digit of the number, so G0005 becomes "term 5" and the chip labels
// show which term they stand for. Numbers must differ in that digit, or two terms would share a
// label.
LexemeToken frequencyCardToken(const QString &strong)
{
    LexemeToken token;
    token.text = QStringLiteral("λόγος");
    token.strong = strong;
    token.morph = QStringLiteral("N-NSM");
    token.gloss = QStringLiteral("term ") + strong.right(1);
    return token;
}

// "one": G0001 six times over three chapters; "seven": G0001..G0008 (10 down to 3 times)
// spread over chapters 1 to 3; "none": no words; "broken": no tagged text at all.
Task<BookTermScan::Ptr> frequencyCardScan(QString bookId)
{
    // Thrown inside a coroutine, so the error travels through the task to whoever awaits it, as a
    // failed load would, and does not leave the call itself.
    if (bookId == QLatin1String("broken")) {
        throw StateError(QStringLiteral("no tagged text"));
    }
    QList<LexemeVerse> verses;
    // An id that is not listed also gives 0 terms, so "romans" yields an empty scan here, which
    // the lexeme line card test relies on.
    const int terms = bookId == QLatin1String("one") ? 1 : bookId == QLatin1String("seven") ? 8 : 0;
    for (int t = 1; t <= terms; ++t) {
        // The counts fall as the number rises: term 1 occurs 10 times and term 8 occurs 3 times.
        // That makes the order of the chips predictable.
        const int times = terms == 1 ? 6 : 11 - t;
        for (int i = 0; i < times; ++i) {
            // Occurrence i goes to chapter 1 + i % 3 and verse 1 + i. For G0001 in "seven" this
            // puts verses 1, 4, 7 and 10 in chapter 1, verses 2, 5 and 8 in chapter 2, and verses
            // 3, 6 and 9 in chapter 3. Terms that share a verse each add their own entry for it.
            verses.append(LexemeVerse{1 + i % 3, 1 + i, {frequencyCardToken(QStringLiteral("G000%1").arg(t))}});
        }
    }
    // Groups the entries by chapter. Because the sort is stable, entries within a chapter stay in
    // term order and then verse order, so verse numbers start again with each term.
    std::stable_sort(verses.begin(), verses.end(), [](const LexemeVerse &a, const LexemeVerse &b) { return a.chapter < b.chapter; });
    co_return std::make_shared<const BookTermScan>(BookTermScan::fromVerses(QStringLiteral("TAGNT"), verses));
}

Task<std::shared_ptr<const LexemeIndex>> frequencyCardLemmas()
{
    QString lemmas;
    // Covers G0001 to G0009, so each term of the scans has an entry. All have the same count of 1
    // in a million words, which leaves the scan's own counts as the one difference between terms.
    // The comma goes before each entry but the first, since JSON allows none at the end.
    for (int t = 1; t <= 9; ++t) {
        lemmas += QStringLiteral("%1\"G000%2\": {\"n\": 1}").arg(t > 1 ? QStringLiteral(",") : QString()).arg(t);
    }
    co_return std::make_shared<const LexemeIndex>(LexemeIndex::parse(
        (QStringLiteral(R"({"corpora": {"TAGNT": {"totalWords": 1000000, "lemmas": {)") + lemmas + QStringLiteral("}}}}")).toUtf8()));
}

Task<std::optional<LexiconEntryRecord>> frequencyCardLexicon(QString)
{
    // With no lexicon entry to name a term, the chips take the gloss from the token, which is why
    // the tests expect "term 1" and so on.
    co_return std::nullopt;
}

InsightsProvidersDeps frequencyCardDeps()
{
    InsightsProvidersDeps deps;
    deps.loadIndex = [](QString) -> Task<BookInsightsIndex::Ptr> {
        // The inner lambda is the coroutine and captures nothing, so its frame does not depend on
        // a closure that may be gone when it resumes.
        return []() -> Task<BookInsightsIndex::Ptr> { co_return std::make_shared<const BookInsightsIndex>(); }();
    };
    deps.loadScan = &frequencyCardScan;
    deps.loadLemmas = &frequencyCardLemmas;
    deps.lookupLexicon = &frequencyCardLexicon;
    return deps;
}

// The card on a page of the palette.
struct FrequencyCardPage
{
    // Builds and shows the page and returns once the card has loaded, so a test can read the chips
    // straight away. The providers are borrowed and must outlive this object; several pages may
    // share them.
    FrequencyCardPage(
        InsightsProviders &providers, const InsightsScope &scope, std::optional<FrequencySeed> seed = std::nullopt, int width = 420)
    {
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(12, 12, 12, 12);
        card = new TermFrequencyCard(&providers, scope, QStringLiteral("3 chapters"), seed, {}, &navigator);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(width, 600);
        page.show();
        settle();
    }

    // Call this again after a change of scope, or before a grab when the card's height may have
    // changed.
    void settle()
    {
        TestSupport::waitFor([this] { return !card->isLoading(); }, 60s);
        // The first pass lets the loaded content reach the layouts, so that the size hint is
        // current. The page then takes that height plus 24, and the second pass carries out the
        // resize. Without the first pass the page would be sized for the content it had before.
        QCoreApplication::processEvents();
        page.resize(page.width(), page.sizeHint().height() + 24);
        QCoreApplication::processEvents();
    }

    QStringList chipLabels() const
    {
        QStringList labels;
        for (SeriesChip *chip : card->chips()) {
            labels.append(chip->label());
        }
        return labels;
    }

    // Declared before the page so that it is still there while the card, which holds its address,
    // is destroyed.
    RecordingNavigator navigator;
    TestSupport::PalettePage page;
    TermFrequencyCard *card = nullptr;
};

QColor frequencyCardColor(qsizetype index)
{
    return toQColor(SeriesPalette::colorAt(index));
}

} // namespace

TEST(SeriesPaletteDashes, CutsAPathIntoTheRunsOfItsPattern)
{
    QPainterPath line(QPointF(0, 0));
    line.lineTo(100, 0);
    // One period is 7 + 4 = 11, so the dashes on a line of length 100 start at 0, 11, 22 and so on
    // up to 99, which makes ten. The tenth has room for just 1 of its 7 units.
    const QPainterPath dashed = SeriesPalette::dashedPath(line, {7, 4});
    QList<QPair<double, double>> runs;
    // A subpath becomes one polygon, so each dash can be read by its first and last point.
    for (const QPolygonF &run : dashed.toSubpathPolygons()) {
        runs.append({run.first().x(), run.last().x()});
    }
    ASSERT_EQ(runs.size(), 10);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(runs.at(i).first, 11.0 * i, 1e-9);
        EXPECT_NEAR(runs.at(i).second, 11.0 * i + 7, 1e-9);
    }
    // The last run is cut at the end.
    EXPECT_NEAR(runs.at(9).first, 99, 1e-9);
    EXPECT_NEAR(runs.at(9).second, 100, 1e-9);

    // Each contour starts the pattern again.
    QPainterPath two(QPointF(0, 0));
    two.lineTo(5, 0);
    two.moveTo(0, 10);
    two.lineTo(5, 10);
    const QList<QPolygonF> twoRuns = SeriesPalette::dashedPath(two, {3, 1}).toSubpathPolygons();
    // Each contour of length 5 gives a dash from 0 to 3 and a cut one from 4 to 5. Index 2 is thus
    // the first dash of the second contour. Had the pattern run on, that dash would have been 1
    // unit in already and would end at 2, not 3.
    ASSERT_EQ(twoRuns.size(), 4);
    EXPECT_NEAR(twoRuns.at(2).first().x(), 0, 1e-9);
    EXPECT_NEAR(twoRuns.at(2).last().x(), 3, 1e-9);

    // An empty pattern means a solid line, and the path comes back unchanged.
    EXPECT_EQ(SeriesPalette::dashedPath(line, {}), line);
}

TEST(TermFrequencyPainter, LaysOutAreasPeaksAndLabelsByTheSeriesDrawn)
{
    const QFont font;
    const QSizeF size(400, 150);
    // Layout needs just a size and a font, so the geometry is checked without a widget or a paint
    // device. The lambda's plain auto return type copies the result, which therefore outlives the
    // local painter.
    const auto layoutOf = [&](QList<FrequencySeries> series, bool perThousand = false) {
        TermFrequencyPainter painter(TermFrequencyPainter::Inputs{std::make_shared<const QList<FrequencySeries>>(std::move(series)),
            {Qt::red, Qt::blue}, {}, QStringLiteral("ch."), perThousand});
        return painter.layout(size, font);
    };
    // The highest value, 12, stands at key 3, away from both ends, so its label can be checked
    // without the edge rule.
    const FrequencySeries rising{{1, 2, 3, 4}, {1, 2, 12, 3}};
    const auto three = layoutOf({rising, rising, rising});
    // Crowding removes detail in steps: one series has an area and a peak label, three keep the
    // peaks but lose the areas, and four lose both.
    EXPECT_FALSE(three.areas);
    ASSERT_TRUE(three.peaks.at(0));
    EXPECT_EQ(three.peaks.at(0)->label, "ch. 3 · 12×");
    const auto four = layoutOf({rising, rising, rising, rising});
    EXPECT_FALSE(four.areas);
    EXPECT_FALSE(four.peaks.at(0));
    EXPECT_TRUE(layoutOf({rising}).areas);

    // A series of another length is skipped.
    const auto skipped = layoutOf({rising, FrequencySeries{{1, 2}, {4, 4}}});
    // The skipped series keeps its slot with an empty path, so that the indexes of lines and peaks
    // still match those of the series and their colours.
    EXPECT_TRUE(skipped.lines.at(1).isEmpty());
    EXPECT_FALSE(skipped.peaks.at(1));

    // All zeros: step 1, lines on the baseline, no peak.
    const auto zeros = layoutOf({FrequencySeries{{1, 2, 3}, {0, 0, 0}}});
    EXPECT_EQ(zeros.step, 1);
    // Top and bottom are both 130 in a chart 150 high: the line is flat and 20 units remain below
    // the baseline.
    EXPECT_EQ(zeros.lines.at(0).boundingRect().top(), 130);
    EXPECT_EQ(zeros.lines.at(0).boundingRect().bottom(), 130);
    EXPECT_FALSE(zeros.peaks.at(0));
    // With a step of 1 the labels still run up to 5, so an empty chart keeps a usable scale.
    EXPECT_EQ(zeros.gridLabels.last().first, "5");

    // A peak near the right edge is labelled on its left; per 1,000 grid labels keep a
    // decimal below 10.
    const auto late = layoutOf({FrequencySeries{{1, 2, 3, 4}, {0.5, 1, 2, 3.27}}}, true);
    ASSERT_TRUE(late.peaks.at(0));
    EXPECT_EQ(late.peaks.at(0)->label, "ch. 4 · 3.27‰");
    // The peak is the last key, at the right edge, where a label starting at the point would run
    // out of the chart.
    EXPECT_LT(late.peaks.at(0)->labelOrigin.x(), late.peaks.at(0)->point.x());
    // The first step above zero is 1 here, shown as "1.0". In the next case the values reach 30,
    // the step is 10, and the decimal is dropped.
    EXPECT_EQ(late.gridLabels.at(1).first, "1.0");
    const auto rate = layoutOf({FrequencySeries{{1, 2}, {0, 30}}}, true);
    EXPECT_EQ(rate.gridLabels.at(1).first, "10");
    // Labels end at x = 25.
    EXPECT_NEAR(late.gridLabels.at(0).second.x() + QFontMetricsF(fontPx(9.5, font)).horizontalAdvance("0.0"), 25, 0.01);

    // The same lists are no reason to paint again.
    const TermFrequencyPainter first(
        TermFrequencyPainter::Inputs{std::make_shared<const QList<FrequencySeries>>(), {Qt::red}, {{}}, "ch.", false});
    // Built from a copy of the inputs, which shares the series pointer with the first painter;
    // that shared pointer is what makes the two count as equal.
    TermFrequencyPainter same(first.inputs());
    EXPECT_FALSE(same.shouldRepaint(first));
    TermFrequencyPainter::Inputs perThousand = first.inputs();
    perThousand.perThousand = true;
    EXPECT_TRUE(TermFrequencyPainter(perThousand).shouldRepaint(first));
    TermFrequencyPainter::Inputs otherSeries = first.inputs();
    // This list is as empty as the first, yet it asks for a repaint: the series are compared by
    // address, not by content. A caller that wants to avoid needless painting has to pass on the
    // same shared list.
    otherSeries.series = std::make_shared<const QList<FrequencySeries>>();
    EXPECT_TRUE(TermFrequencyPainter(otherSeries).shouldRepaint(first));
}

TEST(TermFrequencyPainter, DrawsADashedSeriesAsTheStrokedDashesWouldLook)
{
    // Four series so that no area or peak is drawn; only the first is seen.
    const FrequencySeries wave{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 9, 4, 12, 1, 7, 11, 3, 8, 5}};
    const auto series = std::make_shared<const QList<FrequencySeries>>(QList<FrequencySeries>{wave, wave, wave, wave});
    // Fully transparent, so the three extra series count towards the limit for areas and peaks but
    // leave no mark on the picture.
    const QColor hidden(0, 0, 0, 0);
    const QSizeF size(400, 150);
    // Paints the chart on white and then runs the given step with the same painter. Whatever the
    // chart draws besides the first series is the same in both pictures and cancels out when they
    // are subtracted.
    const auto picture = [&](QColor first, const std::function<void(QPainter &, const TermFrequencyPainter &)> &after) {
        TermFrequencyPainter chart(
            TermFrequencyPainter::Inputs{series, {first, hidden, hidden, hidden}, {{7, 4}, {}, {}, {}}, QStringLiteral("ch."), false});
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        chart.paint(painter, size);
        after(painter, chart);
        return image;
    };
    const QImage drawn = picture(Qt::red, [](QPainter &, const TermFrequencyPainter &) {});
    // The reference picture: the chart's own first line is transparent, and the dashes are stroked
    // over it by Qt with a pen 2 wide and round caps.
    const QImage stroked = picture(hidden, [&](QPainter &painter, const TermFrequencyPainter &chart) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The layout depends on the font, so the painter's own font is passed to get the line
        // where the chart put it.
        const QPainterPath line = chart.layout(size, painter.font()).lines.at(0);
        painter.strokePath(SeriesPalette::dashedPath(line, {7, 4}), QPen(Qt::red, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    });
    // Red takes the green out of white: compare how much each covers, and where.
    long covered = 0;
    long apart = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Pure red over white leaves green at 0 and gives 255, while untouched white gives 0.
            // A pixel half covered by an antialiased edge comes to about 128, so partial coverage
            // counts in proportion.
            const int want = 255 - qGreen(stroked.pixel(x, y));
            covered += want;
            apart += std::abs(want - (255 - qGreen(drawn.pixel(x, y))));
        }
    }
    // Asks for more than 300 fully covered pixels' worth of ink. Two blank pictures would
    // otherwise agree perfectly, and the division below needs a total above zero.
    ASSERT_GT(covered, 255 * 300);
    // The two ways of drawing may differ at the antialiased edges, so up to a fifth of the ink may
    // be apart; dashes in the wrong places would exceed that.
    EXPECT_LT(double(apart) / double(covered), 0.2);
}

TEST(TermFrequencyCard, PicksSeedsFromItsChipsAndItsButton)
{
    InsightsProviders providers(frequencyCardDeps());
    FrequencyCardPage seven(providers, InsightsScope{QStringLiteral("seven"), std::nullopt});
    TermFrequencyCard &card = *seven.card;
    EXPECT_EQ(card.title(), "Term Frequency");
    EXPECT_EQ(card.texts().footnote, "SBLGNT/MorphGNT and OSHB tagged text · offline");
    EXPECT_EQ(card.texts().hint, "Tap a peak to open the chapter");
    // Seven of the eight distinctive terms, labelled by their glosses.
    EXPECT_EQ(seven.chipLabels(), (QStringList{"term 1", "term 2", "term 3", "term 4", "term 5", "term 6", "term 7"}));
    // Without a seed from the page, the first two chips are picked.
    EXPECT_EQ(card.pickedKeys(), (QStringList{"G0001", "G0002"}));
    EXPECT_EQ(card.allButton()->text(), "All 7");
    ASSERT_TRUE(card.chart());
    EXPECT_EQ(card.chart()->painter().inputs().series->size(), 2);

    // An unpicked chip shows the style it would take next, and takes it when tapped.
    QList<SeriesChip *> chips = card.chips();
    EXPECT_TRUE(chips.at(1)->selected());
    EXPECT_FALSE(chips.at(4)->selected());
    // The colour follows the order of picking, not the chip's place in the row. Two picks hold
    // styles 0 and 1, so the chip at index 4 previews style 2, the one it will get.
    EXPECT_EQ(chips.at(4)->color(), frequencyCardColor(2));
    EXPECT_EQ(chips.at(4)->dashes(), SeriesPalette::dashesAt(2));
    TestSupport::tapCentre(chips.at(4));
    EXPECT_EQ(card.pickedKeys(), (QStringList{"G0001", "G0002", "G0005"}));
    // Read again after the tap, so the checks do not rest on pointers taken before the card
    // changed.
    chips = card.chips();
    EXPECT_TRUE(chips.at(4)->selected());
    EXPECT_EQ(chips.at(4)->color(), frequencyCardColor(2));
    EXPECT_EQ(card.chart()->painter().inputs().colors.at(2), frequencyCardColor(2));

    card.pressAllButton();
    // G0005 was picked third but now stands fifth: picking all follows the order of the chips, not
    // the order of the taps.
    EXPECT_EQ(card.pickedKeys(), (QStringList{"G0001", "G0002", "G0003", "G0004", "G0005", "G0006", "G0007"}));
    // The button names what the next press will do, so once all are picked it offers the way back
    // to two.
    EXPECT_EQ(card.allButton()->text(), "Top 2");
    card.setMeasure(InsightsMeasure::rate);
    seven.settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&seven.page), QStringLiteral("term-frequency-fixture-all-rate"));
    EXPECT_TRUE(card.chart()->painter().inputs().perThousand);

    // A new scope returns the picks to the first two; the measure stays.
    card.setScope(InsightsScope{QStringLiteral("seven"), 1});
    seven.settle();
    EXPECT_EQ(card.pickedKeys(), (QStringList{"G0001", "G0002"}));
    EXPECT_EQ(card.measure(), InsightsMeasure::rate);
    EXPECT_EQ(card.texts().hint, "Tap a peak to open the verse");
    // Inside a chapter the keys on the axis are verses, so the unit changes from "ch." to "v." and
    // a tap leads to a verse.
    EXPECT_EQ(card.chart()->painter().inputs().unitLabel, "v.");
    card.pressAllButton();
    EXPECT_EQ(card.allButton()->text(), "Top 2");
    card.pressAllButton();
    EXPECT_EQ(card.pickedKeys(), (QStringList{"G0001", "G0002"}));
}

TEST(TermFrequencyCard, KeepsTheLastSeedAndPutsThePagesSeedFirst)
{
    InsightsProviders providers(frequencyCardDeps());
    FrequencyCardPage one(providers, InsightsScope{QStringLiteral("one"), std::nullopt});
    // The one term is picked from the start, so all are already in use and the button offers "Top
    // 2" although there is no second term.
    EXPECT_EQ(one.card->allButton()->text(), "Top 2");
    one.card->pressAllButton();
    EXPECT_EQ(one.card->pickedKeys(), (QStringList{"G0001"}));
    // Tapping the last picked chip leaves it picked, so the chart cannot be emptied from the
    // chips.
    TestSupport::tapCentre(one.card->chips().at(0));
    EXPECT_EQ(one.card->pickedKeys(), (QStringList{"G0001"}));

    // The page's seed comes first and is not offered again; picked are the first two.
    FrequencyCardPage seeded(providers, InsightsScope{QStringLiteral("seven"), std::nullopt},
        FrequencySeed{QStringLiteral("G0003"), std::nullopt, QStringLiteral("λόγος")});
    // The seed takes one of the seven places. G0003 moves to the front under the label the page
    // gave it, its "term 3" chip disappears, and "term 8" still does not fit.
    EXPECT_EQ(seeded.chipLabels(), (QStringList{"λόγος", "term 1", "term 2", "term 4", "term 5", "term 6", "term 7"}));
    EXPECT_EQ(seeded.card->pickedKeys(), (QStringList{"G0003", "G0001"}));
    EXPECT_EQ(seeded.card->allButton()->text(), "All 7");
}

TEST(TermFrequencyCard, SaysWhyNothingIsChartedAndOpensTheReaderAtATap)
{
    InsightsProviders providers(frequencyCardDeps());
    FrequencyCardPage none(providers, InsightsScope{QStringLiteral("none"), std::nullopt});
    // An empty scan and a failed one end in different notes: here the load succeeded with no
    // words, while "broken" throws while loading.
    EXPECT_EQ(none.card->noteText(), TermFrequencyCard::kNoTaggedText);
    EXPECT_TRUE(none.card->chips().isEmpty());
    EXPECT_FALSE(none.card->chart());
    FrequencyCardPage broken(providers, InsightsScope{QStringLiteral("broken"), std::nullopt});
    EXPECT_EQ(broken.card->noteText(), "Tagged text unavailable.");

    FrequencyCardPage book(providers, InsightsScope{QStringLiteral("seven"), std::nullopt});
    TermFrequencyChartView *chart = book.card->chart();
    ASSERT_TRUE(chart);
    // Left of the plot: the first chapter; right of it: the last; the book opens at verse 1
    // without the landing flash.
    book.card->tapChart(0);
    // A point beyond the chart must be clamped to the nearest key, here chapter 3, and not be
    // ignored.
    book.card->tapChart(chart->width() + 50);
    BibleAtOptions quiet;
    quiet.flash = false;
    EXPECT_EQ(book.navigator.locations,
        (QStringList{bibleAtLocation(QStringLiteral("seven"), 1, 1, quiet), bibleAtLocation(QStringLiteral("seven"), 3, 1, quiet)}));

    // This book and chapter have entries at verses 2, 5 and 8 for G0001, so the first series has
    // something to tap.
    FrequencyCardPage chapter(providers, InsightsScope{QStringLiteral("seven"), 2});
    ASSERT_TRUE(chapter.card->chart());
    // An x of 30 is close to the left edge of the plot, just right of the axis labels, so the
    // nearest key is the first one.
    TestSupport::tapAt(chapter.card->chart(), QPointF(30, 50));
    ASSERT_EQ(chapter.navigator.locations.size(), 1);
    // The expected verse is read from the chart's own keys, so the check holds whichever verse the
    // series starts with.
    const QList<int> verses = chapter.card->chart()->painter().inputs().series->first().keys;
    // With the landing flash (each one numbered afresh).
    EXPECT_TRUE(
        chapter.navigator.locations.first().startsWith(QStringLiteral("/bible?book=seven&chapter=2&verse=%1&flash=").arg(verses.first())))
        << chapter.navigator.locations.first().toStdString();
}

TEST(LexemeChapterLineCard, ChartsOneLexemeAndLinksToTheBooksInsights)
{
    InsightsProviders providers(frequencyCardDeps());
    StackRouter router(QStringLiteral("/lexicon/G0001"));
    LexemeChapterLineCard outside(
        &providers, QStringLiteral("G0001"), QStringLiteral("λόγος"), QStringLiteral("tobit"), QStringLiteral("Tobit"), &router);
    // For a book outside those with insights the widget builds no card, and the next check makes
    // sure it takes up no height, either through its size hint or through its maximum height.
    EXPECT_FALSE(outside.card());
    EXPECT_EQ(outside.sizeHint().height() <= 0 || outside.maximumHeight() == 0, true);

    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    auto *card = new LexemeChapterLineCard(
        &providers, QStringLiteral("G0001"), QStringLiteral("λόγος"), QStringLiteral("romans"), QStringLiteral("Romans"), &router);
    column->addWidget(card);
    page.resize(420, 260);
    page.show();
    // Either outcome ends the wait. The fake scan has no words for Romans, so waiting for a chart
    // alone would run into the time limit.
    TestSupport::waitFor([card] { return card->chart() || card->noteText(); }, 10s);
    EXPECT_EQ(card->card()->title(), "In Romans, by chapter");
    EXPECT_EQ(card->card()->texts().caption, "λόγος");
    EXPECT_EQ(card->card()->texts().footnote, "Occurrences per chapter");
    // The fixture has no Romans: a series without keys.
    EXPECT_EQ(card->noteText(), "No tagged text for this book.");
    EXPECT_EQ(card->openButton()->text(), "Open Romans insights");
    card->openButton()->click();
    // The lexeme travels along in the query, so the insights page can use it as its seed.
    EXPECT_EQ(router.location(), "/insights/romans?strong=G0001");
}

TEST(TermFrequencyCard, GrabsOfTheGeneratedBooks)
{
    // Skipping returns from the test at once, before a loader is built on assets that do not
    // exist.
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_romans.json")) {
        GTEST_SKIP() << "The tagged text was not generated.";
    }
    // Owns the assets, books and lexicon that the loaders and lambdas below refer to by address,
    // so it has to be declared first and destroyed last.
    TestSupport::GeneratedSourceText generated;
    LexemeIndexLoader lemmas(&generated.assets);
    BookTermScans scans(
        [&generated](QString bookId, QString corpus) { return generated.books.book(std::move(bookId), std::move(corpus)); });
    // Starts from the fakes and replaces three loaders; the book index stays the empty one.
    InsightsProvidersDeps deps = frequencyCardDeps();
    // Turns the shared future into a task. The load starts in the outer lambda, and the future is
    // passed by value, so the coroutine keeps its own copy in its frame and needs neither closure
    // once it is suspended.
    deps.loadScan = [&scans](QString bookId) -> Task<BookTermScan::Ptr> {
        return
            [](SharedFuture<BookTermScan::Ptr> future) -> Task<BookTermScan::Ptr> { co_return co_await future; }(scans.load(bookId));
    };
    deps.loadLemmas = [&lemmas] { return lemmas.load(); };
    deps.lookupLexicon = [&generated](QString strong) { return generated.lexicon.lookupByStrong(std::move(strong)); };
    InsightsProviders providers(deps);
    // Its place matters: it is destroyed after the pages built below, but before the providers,
    // scans and source text above.
    WorkerPoolDrained drained;

    FrequencyCardPage romans(providers, InsightsScope{QStringLiteral("romans"), std::nullopt}, std::nullopt, 700);
    ASSERT_EQ(romans.card->chips().size(), 7);
    TestSupport::saveGrab(TestSupport::renderWidget(&romans.page), QStringLiteral("term-frequency-romans-two"));
    romans.card->pressAllButton();
    // More lines and another measure can change the card's height, so the page is fitted again
    // before each grab.
    romans.settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&romans.page), QStringLiteral("term-frequency-romans-all"));
    romans.card->setMeasure(InsightsMeasure::rate);
    romans.settle();
    TestSupport::saveGrab(TestSupport::renderWidget(&romans.page), QStringLiteral("term-frequency-romans-rate"));

    FrequencyCardPage genesis(providers, InsightsScope{QStringLiteral("genesis"), 1}, std::nullopt, 700);
    EXPECT_FALSE(genesis.card->chips().isEmpty());
    TestSupport::saveGrab(TestSupport::renderWidget(&genesis.page), QStringLiteral("term-frequency-genesis-1"));

    // The line card of the law in Romans: its peak is the scan's largest chapter count.
    StackRouter router(QStringLiteral("/lexicon/G3551"));
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    auto *line = new LexemeChapterLineCard(
        &providers, QStringLiteral("G3551"), QStringLiteral("νόμος"), QStringLiteral("romans"), QStringLiteral("Romans"), &router);
    column->addWidget(line);
    page.resize(420, 260);
    page.show();
    TestSupport::waitFor([line] { return line->chart() != nullptr; }, 60s);
    // The result of the wait is not checked, so this stops the test before a null chart is used.
    ASSERT_TRUE(line->chart());
    QCoreApplication::processEvents();
    // The expected peak is worked out from the scan itself, not from the chart. The local pointer
    // keeps the scan alive while its term is read.
    const BookTermScan::Ptr scan = TestSupport::resultOf(scans.load(QStringLiteral("romans")));
    const TermScan *law = scan->term(QStringLiteral("G3551"));
    ASSERT_TRUE(law);
    // Dereferencing a Qt map iterator gives the value, so this compares counts, not chapter
    // numbers. On a tie it returns the first of the largest.
    const auto most = std::max_element(law->byChapter.cbegin(), law->byChapter.cend());
    // Uses the widget's real size and font, so the layout checked is the one shown in the grab.
    const auto &laid = line->chart()->painter().layout(QSizeF(line->chart()->size()), line->chart()->font());
    ASSERT_TRUE(laid.peaks.at(0));
    EXPECT_TRUE(laid.areas);
    EXPECT_EQ(laid.peaks.at(0)->label, QStringLiteral("ch. %1 · %2×").arg(most.key()).arg(most.value()));
    TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("lexeme-chapter-line-romans-law"));
    line->openButton()->click();
    EXPECT_EQ(router.location(), "/insights/romans?strong=G3551");
}
