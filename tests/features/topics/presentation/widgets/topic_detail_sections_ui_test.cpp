// A topic page's sections and Scripture views: the hero's passage count and description
// box, the tab bar's rows and taps, the grid's rows stretched to the tallest card, hymn
// and letter cards (navigation card, encoded player address, kind and AI tag), verse
// chips, the by-book view, the passage card and the word/definition bar; grabs of
// "grace" at 1180 px and a phone width in both palettes, on the generated data.

#include "features/topics/presentation/widgets/topic_detail_sections.h"
#include "features/topics/presentation/widgets/topic_scripture_views.h"

#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/wrap_row.h"
#include "support/ui_test_support.h"
#include "test_support.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds the parts of a topic page one at a time from small hand-made values and checks their
// texts, geometry and clicks without the page around them. Clicks end in callbacks that append to
// a list or raise a counter, so each test can also show that a click did nothing. The last test
// stacks the parts on one page with a real hymn and the verses of a canned scan, and is skipped
// when that data was not generated. This colour stands in for the topic's own throughout.
const Color kDetailTopicColour = Color::rgb(0xD25C7A);

// Without a number of authors the count is 0, which a chip leaves out of its label.
TopicVerseRef verseRef(const char *book, int chapter, int verse, int authors = 0)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    ref.authorCount = authors;
    return ref;
}

TEST(TopicHeroCardTest, PassagesForEveryCountAndNoBoxForABlankDescription)
{
    TopicHeroCard one(QStringLiteral("God's unmerited favour."), 1, kDetailTopicColour, {}, {});
    // The word stays plural for one passage as well.
    EXPECT_EQ(one.passagesText(), "1 passages");
    ASSERT_NE(one.descriptionBox(), nullptr);
    EXPECT_EQ(one.editButton()->toolTip(), "Edit topic");
    EXPECT_EQ(one.shareButton()->toolTip(), "Share topic");
    // A description of nothing but spaces counts as none, so no box is made.
    TopicHeroCard blank(QStringLiteral("   "), 0, kDetailTopicColour, {}, {});
    EXPECT_EQ(blank.descriptionBox(), nullptr);
    EXPECT_EQ(blank.passagesText(), "0 passages");
    int edits = 0;
    // The fourth argument is called by the edit button; the fifth belongs to sharing and is empty
    // here.
    TopicHeroCard card(std::nullopt, 3, kDetailTopicColour, [&] { ++edits; }, {});
    card.show();
    QTest::mouseClick(card.editButton(), Qt::LeftButton);
    EXPECT_EQ(edits, 1);
}

TEST(TopicRelatedMaterialTabsTest, RowsByWidthAndOnlyAnotherTabReports)
{
    QList<TopicRelatedTab> picked;
    TopicRelatedMaterialTabs tabs(TopicRelatedTab::letters, {3, 2, 40, 1}, [&](TopicRelatedTab tab) { picked.append(tab); });
    // 559 and 560 sit on either side of the switch from three rows to one.
    tabs.resize(559, tabs.heightForWidth(559));
    tabs.show();
    EXPECT_EQ(tabs.rows().size(), 3);
    // Connections alone on the last row, as wide as the two above it.
    EXPECT_EQ(tabs.segment(TopicRelatedTab::connections)->width(), tabs.width() - 6);
    EXPECT_GT(tabs.segment(TopicRelatedTab::connections)->y(), tabs.segment(TopicRelatedTab::scripture)->y());
    tabs.resize(560, tabs.heightForWidth(560));
    EXPECT_EQ(tabs.rows().size(), 1);
    // heightForWidth() answers for a width the bar does not have at the moment, so both layouts
    // can be compared without resizing back.
    EXPECT_LT(tabs.height(), tabs.heightForWidth(559));
    // The third count, 40, belongs to Scripture and is read out with the tab's name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tabs.segment(TopicRelatedTab::scripture))->text(QAccessible::Name), "Scripture, 40");
    // Letters is the tab already open, so this tap reports nothing.
    QTest::mouseClick(tabs.segment(TopicRelatedTab::letters), Qt::LeftButton);
    EXPECT_TRUE(picked.isEmpty());
    QTest::mouseClick(tabs.segment(TopicRelatedTab::notes), Qt::LeftButton);
    EXPECT_EQ(picked, QList<TopicRelatedTab>{TopicRelatedTab::notes});
}

TEST(TopicRelatedMaterialGridTest, FiveCardsInThreeColumnsStretchToTheTallestOfEachRow)
{
    QList<QWidget *> cards;
    for (int i = 0; i < 5; ++i) {
        // The second card has six lines and the others one, so it sets the height of the first
        // row.
        auto *card = new QLabel(i == 1 ? QStringLiteral("a\nb\nc\nd\ne\nf") : QStringLiteral("a"));
        cards.append(card);
    }
    TopicRelatedMaterialGrid grid(cards);
    grid.resize(1100, grid.heightForWidth(1100));
    grid.show();
    EXPECT_EQ(grid.columns(), 3);
    EXPECT_EQ(cards[0]->height(), cards[1]->height());
    EXPECT_EQ(cards[2]->height(), cards[1]->height());
    // Cards 3 and 4 form the second row, which takes its height from its own cards and not from
    // the tallest of the grid.
    EXPECT_GT(cards[1]->height(), cards[3]->height());
    // The second row starts one row height plus a 12 px gap down.
    EXPECT_EQ(cards[3]->y(), cards[0]->height() + 12);
    // Card 4 is the second of its row (4 - 3 = 1), so it lines up under card 1.
    EXPECT_EQ(cards[4]->x(), cards[1]->x());
    grid.resize(700, grid.heightForWidth(700));
    EXPECT_EQ(grid.columns(), 1);
    EXPECT_EQ(cards[4]->width(), 700);
}

TEST(TopicMaterialCardsTest, HymnAndLetterCardsOpenTheirEncodedAddressesAndShowTheirTags)
{
    QStringList locations;
    TopicMaterialActions actions;
    actions.navigate = [&](const QString &location) { locations.append(location); };
    QList<QString> played;
    actions.playHymn = [&](const Hymn &hymn, const QStringList &) { played.append(hymn.id); };

    TopicHymnSummary summary;
    summary.id = QStringLiteral("a b&c");
    summary.title = QStringLiteral("Amazing Grace");
    summary.author = QStringLiteral("John Newton");
    summary.kind = QStringLiteral("hymn");
    summary.attestationKind = QStringLiteral("word");
    // No full hymn is passed, so the card leads to the player's address instead of playing. The
    // true near the end asks for the AI tag.
    TopicHymnCard navigation(summary, std::nullopt, {}, {}, true, actions);
    navigation.show();
    EXPECT_TRUE(navigation.isNavigationCard());
    // The kind "hymn" goes without saying and is left out; "psalm" below is added after the
    // author.
    EXPECT_EQ(navigation.detail(), "John Newton");
    ASSERT_NE(navigation.aiTag(), nullptr);
    EXPECT_EQ(navigation.aiTag()->text(), "Matched by AI · uses the word");
    QTest::mouseClick(navigation.card(), Qt::LeftButton);
    // A raw ampersand would start another query parameter and cut the id down to "a b".
    EXPECT_EQ(locations, QStringList{"/now-playing?play=a%20b%26c"});
    summary.kind = QStringLiteral("psalm");
    EXPECT_EQ(TopicHymnCard(summary, std::nullopt, {}, {}, false, actions).detail(), "John Newton · psalm");

    Hymn hymn;
    hymn.id = summary.id;
    hymn.title = summary.title;
    // With the full hymn at hand the click plays it in place, and the list of addresses keeps its
    // one entry from before.
    TopicHymnCard playing(summary, hymn, {QStringLiteral("Anglican")}, {}, false, actions);
    playing.show();
    EXPECT_FALSE(playing.isNavigationCard());
    // The summary still has the attestation kind "word", but the tag was not asked for.
    EXPECT_EQ(playing.aiTag(), nullptr);
    QTest::mouseClick(playing.card(), Qt::LeftButton);
    EXPECT_EQ(played, QList<QString>{"a b&c"});
    EXPECT_EQ(locations.size(), 1);

    TopicLetterSummary letter;
    letter.id = QStringLiteral("l/1");
    letter.title = QStringLiteral("A letter on grace");
    // This kind has no wording of its own, so the tag stops after "Matched by AI".
    letter.attestationKind = QStringLiteral("elsewhere");
    TopicLetterCard bare(letter, std::nullopt, true, actions);
    bare.show();
    EXPECT_EQ(bare.title(), "A letter on grace");
    // The letter has neither author nor year, and the detail stays empty rather than showing
    // separators.
    EXPECT_EQ(bare.detail(), "");
    EXPECT_EQ(bare.aiTag()->text(), "Matched by AI");
    QTest::mouseClick(bare.card(), Qt::LeftButton);
    EXPECT_EQ(locations.back(), "/letters/l%2F1");
    letter.attestationKind = QStringLiteral("definition");
    EXPECT_EQ(TopicLetterCard(letter, std::nullopt, true, actions).aiTag()->text(), "Matched by AI · teaches the idea");
}

TEST(TopicScriptureViewsTest, ChipsByBookRowsAndTheSplitBar)
{
    const TopicVerseChip cited(verseRef("romans", 3, 24, 5), kDetailTopicColour, false, true, {});
    // Five authors are shown here; the chip with both flags the other way round leaves its five
    // out.
    EXPECT_EQ(cited.label(), "Romans 3:24 · 5");
    EXPECT_EQ(TopicVerseChip(verseRef("romans", 3, 24, 0), kDetailTopicColour, false, true, {}).label(), "Romans 3:24");
    EXPECT_EQ(TopicVerseChip(verseRef("1-john", 4, 8, 5), kDetailTopicColour, true, false, {}).label(), "1 John 4:8");

    QStringList locations;
    TopicScriptureSources sources;
    // Genesis 1:1 stands in both lists and counts once: two verses of Genesis and one of
    // Revelation make 3 verses in 2 books.
    sources.confessional = {verseRef("genesis", 1, 1)};
    sources.suggested = {verseRef("genesis", 1, 1), verseRef("genesis", 1, 2), verseRef("revelation", 1, 1)};
    TopicScriptureByBook byBook(
        sources, QStringLiteral("grace"), kDetailTopicColour, [&](const QString &location) { locations.append(location); });
    byBook.resize(400, byBook.sizeHint().height());
    byBook.show();
    EXPECT_EQ(byBook.headline(), "2 books · 3 verses. Tap a book to open its Insights with this topic plotted.");
    const auto rows = byBook.rows();
    ASSERT_EQ(rows.size(), 2);
    // The bars are measured against the book with the most verses: Genesis has 2 of 2 and fills
    // its track, Revelation 1 of 2 and fills half.
    EXPECT_DOUBLE_EQ(rows[0]->filledBar().width(), rows[0]->track().width());
    EXPECT_NEAR(rows[1]->filledBar().width(), rows[1]->track().width() / 2, 0.01);
    QTest::mouseClick(rows[1], Qt::LeftButton);
    EXPECT_EQ(locations, QStringList{"/insights/revelation?topic=grace"});
    // Without sources the headline becomes a sentence of its own instead of counting 0 books.
    EXPECT_EQ(TopicScriptureByBook({}, QStringLiteral("grace"), kDetailTopicColour, {}).headline(),
        "No Scripture is grounded in this topic yet.");

    TopicWordDefinitionSplit split(3, 1);
    split.resize(400, split.height());
    // 3 / (3 + 1) = 0.75.
    EXPECT_DOUBLE_EQ(split.wordFraction(), 0.75);
    EXPECT_DOUBLE_EQ(TopicWordDefinitionSplit(0, 2).wordFraction(), 0.0);
    // Nothing on either side has to give 0 and not the result of 0 / 0.
    EXPECT_DOUBLE_EQ(TopicWordDefinitionSplit(0, 0).wordFraction(), 0.0);

    BiblePassage passage;
    passage.reference.book = QStringLiteral("romans");
    passage.reference.chapter = 3;
    passage.reference.verseStart = 24;
    passage.text = QStringLiteral("Being justified freely by his grace");
    int taps = 0;
    TopicPassageCard card(passage, [&] { ++taps; });
    card.show();
    EXPECT_FALSE(card.reference().isEmpty());
}

// The local run's canned scan of "Grace": its Bible matches, as the scan's suggested list.
QList<TopicVerseRef> cannedGraceScan()
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/seed/canned_assistant_replies.json"));
    QList<TopicVerseRef> verses;
    // A missing file gives an empty list, which the caller takes as the sign to skip.
    if (!file.open(QIODevice::ReadOnly)) {
        return verses;
    }
    const Json seed = parseJsonObject(file.readAll());
    for (const Json &reply : seed["functions"]["ai-generate"]["replies"]) {
        const Json &match = reply["match"];
        // Replies of other kinds lack some of these fields, so the body is looked for first and
        // the rest read with an empty default. The topic pattern is searched for "grace" as plain
        // text, not run as an expression.
        if (!match.contains("body") || match["body"].value("kind", std::string()) != "topic_scan_bible"
            || match.value("scan_topic_name_re", std::string()).find("grace") == std::string::npos) {
            continue;
        }
        for (const Json &found : reply["reply"]["body"]["output"]["matches"]) {
            // The temporary string lives until the end of this statement, and verseRef() copies
            // the characters before then. Verses found by several replies are kept each time.
            verses.append(verseRef(found["book_id"].get<std::string>().c_str(), found["chapter"].get<int>(), found["verse"].get<int>()));
        }
    }
    return verses;
}

TEST(TopicDetailSectionsGrabs, GraceHeroTabsByBookHymnCardsAndSplitAtDesktopAndPhoneWidths)
{
    REQUIRE_OPEN_DATA_ASSET("seed/hymn_catalog.json");
    const QList<TopicVerseRef> scan = cannedGraceScan();
    // Checked before anything is built, because scan.front() further down needs at least one
    // verse.
    if (scan.isEmpty()) {
        GTEST_SKIP() << "the local run's canned replies were not generated";
    }
    QFile hymns(TestSupport::generatedAssetRoot() + QStringLiteral("/seed/hymn_catalog.json"));
    ASSERT_TRUE(hymns.open(QIODevice::ReadOnly));
    // The first row is copied out, since the parsed document is a temporary that ends with this
    // statement.
    const Json row = parseJsonObject(hymns.readAll())["tables"]["hymn_catalog"].at(0);
    Hymn hymn;
    hymn.id = QString::fromStdString(row["id"].get<std::string>());
    hymn.title = QString::fromStdString(row["title"].get<std::string>());
    // Author and first line may be absent and then stay empty, while id and title must be there.
    hymn.author = QString::fromStdString(row.value("author", std::string()));
    hymn.firstLine = QString::fromStdString(row.value("first_line", std::string()));
    TopicHymnSummary summary;
    summary.id = hymn.id;
    summary.title = hymn.title;
    summary.author = hymn.author;
    summary.attestationKind = QStringLiteral("definition");

    const Topic *grace = nullptr;
    for (const Topic &topic : defaultTopics()) {
        if (topic.id == QLatin1String("grace")) {
            grace = &topic;
        }
    }
    ASSERT_NE(grace, nullptr);
    TopicScriptureSources sources;
    sources.suggested = scan;
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const int width : {1180, 390}) {
            // A new page for each width and palette, so no layout is carried over from the grab
            // before.
            TestSupport::PalettePage page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(14);
            column->addWidget(new TopicHeroCard(grace->description, 2, kDetailTopicColour, {}, {}));
            // The cast is needed because the counts stand in braces, where a wider integer is not
            // narrowed silently.
            column->addWidget(new TopicRelatedMaterialTabs(TopicRelatedTab::scripture, {0, 12, int(scan.size()), 2}, {}));
            column->addWidget(new TopicScriptureByBook(sources, grace->id, kDetailTopicColour, {}));
            auto *chips = new WrapRow(6, 6);
            chips->add(new TopicVerseChip(verseRef("romans", 3, 24, 5), kDetailTopicColour, false, true, {}));
            chips->add(new TopicVerseChip(scan.front(), kDetailTopicColour, true, false, {}));
            column->addWidget(chips);
            // The same hymn twice, once with its full data as a playing card and once as a
            // navigation card with its AI tag.
            column->addWidget(new TopicRelatedMaterialGrid(
                {new TopicHymnCard(summary, hymn, {}, {}, false), new TopicHymnCard(summary, std::nullopt, {}, {}, true)}));
            column->addWidget(new TopicWordDefinitionSplit(3, 1));
            column->addStretch(1);
            // The by-book view and the wrapped chips need more height on the narrow page, so the
            // height is asked for each width.
            page.resize(width, column->totalHeightForWidth(width));
            page.show();
            TestSupport::pumpFrame();
            TestSupport::grabBoth(&page, QStringLiteral("topic-detail-sections-grace-%1-%2").arg(width).arg(palette));
        }
    }
    // The palette is static and would otherwise stay dark for later tests.
    AppColors::resetToInitial();
}

} // namespace
