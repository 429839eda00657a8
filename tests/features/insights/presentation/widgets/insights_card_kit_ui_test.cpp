// The insights card frame, its note and loading bodies, the segmented toggle and the
// scope bar: what each lays out, what a tap reports, and grabs of each.

#include "features/insights/presentation/widgets/insights_scope_bar.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/insights_toggle.h"

#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"

#include "ui_test_support.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::PalettePage;
using TestSupport::renderWidget;
using TestSupport::saveGrab;

namespace {

// A body of a fixed height, to measure the frame around it.
QWidget *insightsFixedBody(int height)
{
    auto *body = new QWidget;
    body->setFixedHeight(height);
    return body;
}

// The card laid out at `width` on a page of the palette.
struct InsightsCardPage
{
    explicit InsightsCardPage(InsightsCard *shown, int width = 360)
        : card(shown)
    {
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(12, 12, 12, 12);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(width, 400);
        page.show();
        QCoreApplication::processEvents();
        // As tall as the card needs at that width, as a scrolling page gives it.
        page.resize(width, std::max(page.sizeHint().height(), page.heightForWidth(width)) + 24);
        QCoreApplication::processEvents();
    }

    PalettePage page;
    InsightsCard *card;
};

// Whether `label` shows all of its text: a wrapping label is at least as tall as its own
// height for its width, any other one at least as wide as its line.
bool insightsLabelShowsAll(const QLabel &label)
{
    if (label.wordWrap()) {
        return label.heightForWidth(label.width()) <= label.height();
    }
    return QFontMetrics(label.font()).horizontalAdvance(label.text()) <= label.contentsRect().width();
}

} // namespace

TEST(InsightsCardKit, TheFooterIsThereOnlyWithAFootnoteOrAHint)
{
    InsightsCardPage bare(new InsightsCard(QStringLiteral("Top terms"), insightsFixedBody(40)));
    EXPECT_FALSE(bare.card->hasFooter());
    // 12 + title line + 10 + body + 12: nothing under the body.
    const int bareHeight = bare.card->height();

    InsightsCardPage hinted(
        new InsightsCard(QStringLiteral("Top terms"), insightsFixedBody(40), {std::nullopt, std::nullopt, QStringLiteral("Tap a verse")}));
    ASSERT_TRUE(hinted.card->hasFooter());
    auto *footnote = hinted.card->findChild<QLabel *>(QStringLiteral("footnote"));
    auto *hint = hinted.card->findChild<QLabel *>(QStringLiteral("hint"));
    ASSERT_TRUE(footnote && hint);
    // The empty footnote cell still fills the left, so the hint sits at the right edge.
    EXPECT_TRUE(footnote->isVisible());
    EXPECT_TRUE(footnote->text().isEmpty());
    EXPECT_GT(footnote->width(), hint->width());
    const QPoint hintRight = hint->mapTo(hinted.card, QPoint(hint->width(), 0));
    EXPECT_EQ(hintRight.x(), hinted.card->width() - 14);
    EXPECT_GT(hinted.card->height(), bareHeight + 10);
    saveGrab(renderWidget(&hinted.page, 1.0), QStringLiteral("insights-card-hint-only"));

    InsightsCardPage full(new InsightsCard(QStringLiteral("Term frequency"), insightsFixedBody(60),
        {QStringLiteral("21 chapters"), QStringLiteral("STEPBible TAGNT · CC BY 4.0"), QStringLiteral("Tap a chapter")}));
    EXPECT_EQ(full.card->shownCaption(), "21 chapters");
    saveGrab(renderWidget(&full.page, 1.0), QStringLiteral("insights-card-full"));

    // A new body takes the old one's place; the texts can change in place.
    full.card->setBody(new InsightsCardNote(QStringLiteral("Verse index unavailable.")));
    full.card->setTexts({QStringLiteral("John 3")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(full.card->hasFooter());
    EXPECT_EQ(full.card->findChildren<InsightsCardNote *>().size(), 1);
    full.page.resize(360, full.page.sizeHint().height() + 24);
    saveGrab(renderWidget(&full.page, 1.0), QStringLiteral("insights-card-note"));
}

TEST(InsightsCardKit, TheFooterWrapsWhatItCannotFitOnOneLineAndGrowsToShowIt)
{
    const QString footnote = QStringLiteral("Edges = topics sharing verses · topic backbone");
    const QString longHint = QStringLiteral("Tap a chapter to open it beside the reader");
    const QString longerThanTheRow = longHint + QStringLiteral(", or press and hold it to compare its editions");
    struct Case
    {
        int width;
        std::optional<QString> footnote;
        QString hint;
        bool hintOnOneLine;
    };
    // Where both fit on one line the footnote wraps first; a hint wider than the row wraps.
    const QList<Case> cases = {
        {420, footnote, QStringLiteral("Tap again to open"), true},
        {1000, footnote, longHint, true},
        {420, footnote, longHint, true},
        {420, std::nullopt, longerThanTheRow, false},
        {420, footnote, longerThanTheRow, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px: " << c.hint.toStdString());
        InsightsCardPage shown(
            new InsightsCard(QStringLiteral("Topic Map"), insightsFixedBody(40), {std::nullopt, c.footnote, c.hint}), c.width);
        auto *footnoteLabel = shown.card->findChild<QLabel *>(QStringLiteral("footnote"));
        auto *hint = shown.card->findChild<QLabel *>(QStringLiteral("hint"));
        ASSERT_TRUE(footnoteLabel && hint);
        EXPECT_TRUE(insightsLabelShowsAll(*hint));
        EXPECT_TRUE(insightsLabelShowsAll(*footnoteLabel));
        // The card keeps the page's width, and both stay inside its inner margins.
        EXPECT_EQ(shown.card->width(), c.width - 24);
        for (const QLabel *label : {footnoteLabel, hint}) {
            const QRect inCard(label->mapTo(shown.card, QPoint(0, 0)), label->size());
            EXPECT_GE(inCard.left(), 14);
            EXPECT_LE(inCard.right() + 1, shown.card->width() - 14);
            EXPECT_LE(inCard.bottom() + 1, shown.card->height() - 12);
        }
        const QFontMetrics metrics(hint->font());
        EXPECT_EQ(hint->height() < 2 * metrics.lineSpacing(), c.hintOnOneLine);
        // It still ends at the card's right margin.
        EXPECT_EQ(hint->mapTo(shown.card, QPoint(hint->width(), 0)).x(), shown.card->width() - 14);
    }
    InsightsCardPage narrow(
        new InsightsCard(QStringLiteral("Topic Map"), insightsFixedBody(40), {std::nullopt, footnote, longerThanTheRow}), 420);
    saveGrab(renderWidget(&narrow.page, 1.0), QStringLiteral("insights-card-long-hint-420"));
}

TEST(InsightsCardKit, ALongCaptionIsCutWithAnEllipsisOnOneLine)
{
    InsightsCardPage page(new InsightsCard(QStringLiteral("Places"), insightsFixedBody(30),
                              {QStringLiteral("Every place named in the whole book of Genesis and its neighbours")}),
        300);
    const QString shown = page.card->shownCaption();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(QFontMetricsF(fontPx(11.5, page.card->font())).horizontalAdvance(shown), 150.5);
    saveGrab(renderWidget(&page.page, 1.0), QStringLiteral("insights-card-caption-cut"));

    InsightsCardPage loading(new InsightsCard(QStringLiteral("Style"), new InsightsCardLoading));
    EXPECT_EQ(loading.card->body()->height(), 120);
    saveGrab(renderWidget(&loading.page, 1.0), QStringLiteral("insights-card-loading"));
}

TEST(InsightsCardKit, TheToggleReportsEveryTapTheSelectedSegmentsToo)
{
    for (const char *palette : {"", "dark"}) {
        if (*palette) {
            AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        }
        QStringList reported;
        PalettePage page;
        auto *toggle = new InsightsToggle<QString>(
            {{QStringLiteral("count"), QStringLiteral("Count")}, {QStringLiteral("per1k"), QStringLiteral("Per 1,000")},
                {QStringLiteral("share"), QStringLiteral("Share")}},
            QStringLiteral("per1k"), [&reported](const QString &value) { reported.append(value); }, &page);
        toggle->move(12, 12);
        page.resize(toggle->sizeHint().width() + 24, toggle->sizeHint().height() + 24);
        page.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(toggle->segments().size(), 3);
        EXPECT_EQ(toggle->selectedIndex(), 1);
        EXPECT_TRUE(toggle->segments().at(1)->selected());
        // Only as wide as its segments, inside a 3-pixel margin.
        int segments = 0;
        for (auto *segment : toggle->segments()) {
            segments += segment->sizeHint().width();
        }
        EXPECT_EQ(toggle->sizeHint().width(), segments + 6);
        saveGrab(renderWidget(&page, 1.0), QStringLiteral("insights-toggle%1%2").arg(*palette ? "-" : "", QString::fromLatin1(palette)));

        QTest::mouseClick(toggle->segments().at(1), Qt::LeftButton);
        QTest::mouseClick(toggle->segments().at(2), Qt::LeftButton);
        EXPECT_EQ(reported, QStringList({"per1k", "share"}));
        // The owner decides what is selected.
        EXPECT_EQ(toggle->selectedIndex(), 1);
        toggle->setValue(QStringLiteral("share"));
        EXPECT_TRUE(toggle->segments().at(2)->selected());
        EXPECT_FALSE(toggle->segments().at(1)->selected());
    }
    AppColors::resetToInitial();
}

TEST(InsightsCardKit, TheScopeBarPassesOnChoicesAndStepsWithinTheBook)
{
    QList<InsightsScope> scopes;
    QList<int> chapters;
    const InsightsScope chapter1{QStringLiteral("john"), 1};
    PalettePage page;
    auto *bar = new InsightsScopeBar(
        chapter1, 1, 21, [&scopes](const InsightsScope &scope) { scopes.append(scope); },
        [&chapters](int chapter) { chapters.append(chapter); }, &page);
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(bar);
    page.resize(380, 70);
    page.show();
    QCoreApplication::processEvents();

    EXPECT_TRUE(bar->previous()->isVisible());
    EXPECT_FALSE(bar->previous()->isEnabled());
    EXPECT_TRUE(bar->next()->isEnabled());
    EXPECT_EQ(bar->toggle()->segments().at(1)->text(), "Chapter 1");
    saveGrab(renderWidget(&page, 1.0), QStringLiteral("insights-scope-bar-chapter-1"));

    // The shown option is reported too; a step reports the chapter only.
    QTest::mouseClick(bar->toggle()->segments().at(1), Qt::LeftButton);
    QTest::mouseClick(bar->toggle()->segments().at(0), Qt::LeftButton);
    QTest::mouseClick(bar->next(), Qt::LeftButton);
    QTest::mouseClick(bar->previous(), Qt::LeftButton);
    EXPECT_EQ(scopes, (QList<InsightsScope>{chapter1, chapter1.book()}));
    EXPECT_EQ(chapters, QList<int>({2}));

    bar->setState(chapter1.withChapter(21), 21, 21);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->previous()->isEnabled());
    EXPECT_FALSE(bar->next()->isEnabled());
    EXPECT_EQ(bar->toggle()->segments().at(1)->text(), "Chapter 21");
    saveGrab(renderWidget(&page, 1.0), QStringLiteral("insights-scope-bar-chapter-21"));
    QTest::mouseClick(bar->toggle()->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(scopes.back(), chapter1.withChapter(21));

    // The whole book: no steps; the chapter option still names the last chapter.
    bar->setState(chapter1.book(), 21, 21);
    EXPECT_FALSE(bar->previous()->isVisible());
    EXPECT_FALSE(bar->next()->isVisible());
    EXPECT_TRUE(bar->toggle()->segments().at(0)->selected());
    QTest::mouseClick(bar->toggle()->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(scopes.back(), chapter1.withChapter(21));
}
