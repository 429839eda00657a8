/*
 * Follows lexicon markup from string to screen. LexiconRichText parses it into styled runs and
 * lays them out in a text document, so the tests read both the runs and the document's fragments.
 * LexiconDefinition sits on top and splits an entry into rows, each with a text and possibly a
 * hanging label, or keeps it as one flowing text when it finds no outline. The remaining tests
 * cover the source footer and clicks on references. Widgets are shown and events pumped before
 * positions are read, because the layout sets them.
 */
#include "features/lexicon/presentation/widgets/lexicon_definition.h"
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"

#include "services/word_study/lexicon_sources.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/json.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The numbers expected below derive from this style: dimmed text is one pixel smaller than 14, a
// summary one larger, and a line height of 1.45 becomes 145 percent.
const LexiconTextStyle kRichViewBase{Color::rgb(0x222222), 14, 400, false, 1.45};

struct ShownFragment
{
    QString text;
    QTextCharFormat format;
};

// Lists the document's text by format, block by block. Qt joins neighbouring characters of equal
// format into one fragment, so the number of fragments counts changes of format and paragraph, not
// tags in the source.
QList<ShownFragment> shownFragments(const QTextDocument &document)
{
    QList<ShownFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            fragments.append({it.fragment().text(), it.fragment().charFormat()});
        }
    }
    return fragments;
}

// The definition of a built-in lexicon entry as the generated asset holds it, or "".
QString builtInDefinition(const QString &lexicon, const QString &number)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/lexicons/") + lexicon + QStringLiteral(".json"));
    // An absent file and an absent entry both give an empty string, which the caller takes as the
    // sign to skip.
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const Json table = parseJson(file.readAll());
    const auto entry = table.find(number.toStdString());
    return entry == table.end() ? QString() : QString::fromStdString((*entry)["definition"].get<std::string>());
}

} // namespace

TEST(LexiconRichTextView, ShowsOnlyTheRunsInTheirFormats)
{
    LexiconRichText text("a <b>bold</b> and <i>slanted</i><br/>(cf. <ref>Gen 1:1</ref>) end", kRichViewBase, true);
    EXPECT_EQ(text.plainText(), "a bold and slanted\n(cf. Gen 1:1) end");
    const QList<ShownFragment> fragments = shownFragments(text.document());
    // The six are "a ", "bold", " and " and "slanted" in the first paragraph, then the parenthesis
    // and " end" in the second. The reference has the same dimmed format as the brackets around
    // it, so it does not form a piece of its own.
    ASSERT_EQ(fragments.size(), 6);
    EXPECT_EQ(fragments.at(1).text, "bold");
    EXPECT_EQ(fragments.at(1).format.fontWeight(), 700);
    EXPECT_EQ(fragments.at(3).text, "slanted");
    EXPECT_TRUE(fragments.at(3).format.fontItalic());
    EXPECT_EQ(fragments.at(4).text, "(cf. Gen 1:1)");
    EXPECT_EQ(fragments.at(4).format.foreground().color(), toQColor(AppColors::textMuted()));
    EXPECT_DOUBLE_EQ(fontPxOf(fragments.at(4).format.font()), 13);
    // The words after the parenthesis are back in the base colour and size, so the dimming ends
    // with the closing bracket.
    EXPECT_EQ(fragments.at(5).format.foreground().color(), toQColor(kRichViewBase.color));
    EXPECT_DOUBLE_EQ(fontPxOf(fragments.at(5).format.font()), 14);
    // Two paragraphs, both left to right with the style's line height.
    ASSERT_EQ(text.document().blockCount(), 2);
    for (QTextBlock block = text.document().begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().layoutDirection(), Qt::LeftToRight);
        // Qt stores a proportional line height as a percentage, hence 145 for 1.45.
        EXPECT_EQ(block.blockFormat().lineHeight(), 145);
    }
    // Narrower is taller.
    EXPECT_GT(text.heightForWidth(60), text.heightForWidth(600));
    EXPECT_TRUE(text.hasHeightForWidth());
}

TEST(LexiconRichTextView, OutsideMarkupNeverReachesTheDocument)
{
    LexiconRichText text(
        "<img src=\"file:///etc/hostname\"><a href=\"x\">y</a> <span style=\"color:red\">z</span> &lt;b&gt;", kRichViewBase);
    // The image vanishes, while the link and the span leave their words behind. The escaped tag is
    // decoded to literal characters and not read again as markup, which the weight of 400 below
    // confirms.
    EXPECT_EQ(text.plainText(), "y z <b>");
    for (const ShownFragment &fragment : shownFragments(text.document())) {
        EXPECT_FALSE(fragment.format.isImageFormat());
        EXPECT_FALSE(fragment.format.isAnchor());
        EXPECT_EQ(fragment.format.fontWeight(), 400);
        EXPECT_EQ(fragment.format.foreground().color(), toQColor(kRichViewBase.color));
    }
    // The document's format table also holds formats that do not belong to a text fragment, such
    // as those of tables, so it is searched in addition to the fragments.
    for (const QTextFormat &format : text.document().allFormats()) {
        EXPECT_FALSE(format.isImageFormat());
        EXPECT_FALSE(format.isTableFormat());
    }
}

TEST(LexiconRichTextView, SourceFooter)
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *none = new LexiconSourceFooter("no-such-source", &host);
    auto *footer = new LexiconSourceFooter("hebrew-bdb", &host);
    column->addWidget(none);
    column->addWidget(footer);
    host.show();
    TestSupport::pumpEvents();
    // An unknown source is not an error: the footer has no text, takes no space and stays hidden
    // although its host is shown. Visibility is meaningful here because the host was shown first;
    // children of a hidden window are not visible in Qt.
    EXPECT_EQ(none->text(), "");
    EXPECT_EQ(none->sizeHint(), QSize(0, 0));
    EXPECT_FALSE(none->isVisible());

    // The expected line is put together from the looked-up attribution, so the test fixes the form
    // of the sentence and not the wording of the source's data.
    const std::optional<LexiconAttribution> bdb = lexiconAttributionForSourceId("hebrew-bdb");
    ASSERT_TRUE(bdb.has_value());
    EXPECT_EQ(footer->text(), "Lexicon: " + bdb->work + " via " + bdb->provider + " (" + bdb->licence + ")");
    EXPECT_TRUE(footer->isVisible());
    EXPECT_GT(footer->height(), 0);
}

TEST(LexiconDefinitionView, HangsSenseLabelsInOneColumn)
{
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(16, 12, 16, 12);
    // The bars stand for line breaks to keep the fixture on one line. The lines have no
    // indentation, so the depths checked below must come from the form of the labels.
    LexiconDefinition *definition = LexiconDefinition::article(
        QString("1. to love|a. dearly and with all the heart, soul and mind|b. fondly|(10) tenth|2. to cherish").replace('|', '\n'), &page);
    ASSERT_TRUE(definition->outline().has_value());
    column->addWidget(definition);
    // The margins take 32 of the 292 pixels. The remaining 260 are narrow enough to wrap the long
    // sense, and the page is made as tall as it needs to be at that width.
    page.resize(292, page.heightForWidth(292));
    page.show();
    TestSupport::pumpEvents();
    const QList<LexiconRichText *> &texts = definition->rowTexts();
    const QList<LexiconRichText *> &labels = definition->rowLabels();
    ASSERT_EQ(texts.size(), 5);
    ASSERT_EQ(labels.size(), 5);
    // One label column, as wide as the widest label and at least 1.3 × 14.
    EXPECT_GE(definition->labelColumnWidth(), std::ceil(1.3 * 14));
    const QList<QString> labelTexts = {"1.", "a.", "b.", "(10)", "2."};
    // Plain numbers are at the outer level, letters one in and bracketed numbers two in. "2."
    // returns to depth 0 after the "(10)" before it.
    const QList<int> depths = {0, 1, 1, 2, 0};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(labels.at(i)) << i;
        EXPECT_EQ(labels.at(i)->plainText(), labelTexts.at(i));
        EXPECT_EQ(labels.at(i)->width(), definition->labelColumnWidth());
        EXPECT_EQ(labels.at(i)->x(), depths.at(i) * 14);
        // A level indents by 14 and the text starts 6 after the label column. For "(10)" the label
        // is at 28, and with the least column width of 19 (1.3 × 14 = 18.2, rounded up) its text
        // would start at 28 + 19 + 6 = 53.
        EXPECT_EQ(texts.at(i)->x(), depths.at(i) * 14 + definition->labelColumnWidth() + 6);
        EXPECT_EQ(texts.at(i)->y(), labels.at(i)->y());
        EXPECT_EQ(labels.at(i)->runs().first().style.color, AppColors::textMuted());
    }
    // The long sense wraps beside its label, not under it.
    EXPECT_GT(texts.at(1)->height(), labels.at(1)->height());
    // The next row starts below the wrapped text with a gap of at least 4. Measured from the
    // one-line label, it would overlap the long sense.
    EXPECT_GE(texts.at(2)->y(), texts.at(1)->y() + texts.at(1)->height() + 4);
    TestSupport::saveGrab(TestSupport::renderWidget(&page, 2), QStringLiteral("lexicon-definition-fixture-outline"));
}

TEST(LexiconDefinitionView, SummaryAndSectionRowsAndFlowingText)
{
    LexiconDefinition outline(
        QString(": <i>to love</i>|<b>Qal</b>|1. to be|2. to become|<b>Piel</b>|1. to make").replace('|', '\n'), kRichViewBase, false);
    ASSERT_TRUE(outline.outline().has_value());
    const QList<LexiconRichText *> &texts = outline.rowTexts();
    // Six lines give six rows. The colon that opens the first one marks the summary and is dropped
    // from its text.
    ASSERT_EQ(texts.size(), 6);
    // The summary: its text as it stands, bold and a pixel larger.
    EXPECT_EQ(texts.at(0)->plainText(), "<i>to love</i>");
    EXPECT_EQ(texts.at(0)->runs().first().style.weight, 700);
    EXPECT_EQ(texts.at(0)->runs().first().style.size, 15);
    // Sections render their bold and take no label column.
    EXPECT_EQ(texts.at(1)->plainText(), "Qal");
    EXPECT_EQ(texts.at(1)->runs().first().style.weight, 700);
    EXPECT_FALSE(outline.rowLabels().at(1));
    // The label list has an entry for each row, null where a row has no label, so the same index
    // serves both lists and a label must be tested before use.
    EXPECT_TRUE(outline.rowLabels().at(2));

    LexiconDefinition flowing("to love<br/>as a friend (<b>see</b> 1. below)", kRichViewBase, true);
    // The "1." stands in the middle of a line, so it does not open a sense. Without an outline the
    // whole entry is one row, and the break inside it stays a line break.
    EXPECT_FALSE(flowing.outline().has_value());
    ASSERT_EQ(flowing.rowTexts().size(), 1);
    EXPECT_EQ(flowing.rowTexts().first()->plainText(), "to love\nas a friend (see 1. below)");
}

// The word study's definition over real built-in entries: in these lexicons the sense
// numbers are bold, so their lines are section rows (no hanging label), and the stems are
// italic, so they are unlabelled rows.
TEST(LexiconDefinitionView, RealBuiltInEntriesAsTheWordStudyShowsThem)
{
    // Fonts are loaded before a widget is built, since the row heights and the page height are
    // measured with them.
    TestSupport::loadReadingFonts();
    const QList<std::pair<QString, QString>> entries
        = {{"hebrew-bdb", "H7225"}, {"hebrew-bdb", "H1254"}, {"greek-primary", "G3056"}, {"greek-primary", "G0025"}};
    for (const auto &[lexicon, number] : entries) {
        const QString definition = builtInDefinition(lexicon, number);
        if (definition.isEmpty()) {
            GTEST_SKIP() << "the built-in lexicons were not generated";
        }
        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 16, 20, 16);
        LexiconDefinition *shown = LexiconDefinition::article(definition, &page);
        column->addWidget(shown);
        column->addWidget(new LexiconSourceFooter(lexicon, &page));
        // A layout with no height that depends on its width reports -1, in which case the page
        // takes a fixed 800.
        page.resize(420, page.heightForWidth(420) > 0 ? page.heightForWidth(420) : 800);
        page.show();
        TestSupport::pumpEvents();
        ASSERT_TRUE(shown->outline().has_value()) << number.toStdString();
        // The entries are pointers, so this expects a null label in each row: the outline exists,
        // yet nothing hangs beside the text.
        for (const LexiconRichText *label : shown->rowLabels()) {
            EXPECT_FALSE(label) << number.toStdString();
        }
        // A leftover angle bracket would mean that a tag was shown as text instead of being turned
        // into a format.
        for (const LexiconRichText *text : shown->rowTexts()) {
            EXPECT_FALSE(text->plainText().contains(QLatin1Char('<'))) << text->plainText().toStdString();
        }
        TestSupport::saveGrab(TestSupport::renderWidget(&page, 2), QStringLiteral("lexicon-definition-") + number);
    }
}

// An encyclopedia-style article with references and asides, dimmed.
TEST(LexiconRichTextView, DimmedCitationsInAnArticle)
{
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(20, 16, 20, 16);
    auto *article
        = new LexiconRichText("The word is used of the creative act of God (Gen 1:1; Isa 40:26), never of man's making [LXX+NT].<br/><br/>"
                              "In the New Testament the thought recurs (see <i>Logos</i>, Jo 1:1-3; Col 1:16) with fresh force.",
            LexiconTextStyle{AppColors::text(), 14, 400, false, 1.45}, true, &page);
    column->addWidget(article);
    page.resize(420, page.heightForWidth(420));
    page.show();
    TestSupport::pumpEvents();
    int dimmed = 0;
    for (const LexiconStyledRun &run : article->runs()) {
        dimmed += run.style.color == AppColors::textMuted() ? 1 : 0;
    }
    // The first parenthesis is one run and the square bracket another. The last parenthesis makes
    // three, because the italic word splits it into the part before, the word and the part after:
    // 1 + 1 + 3 = 5.
    EXPECT_EQ(dimmed, 5);
    TestSupport::saveGrab(TestSupport::renderWidget(&page, 2), QStringLiteral("lexicon-article-dimmed-citations"));
}

// A reference in an entry ("I Jo 2:5", its Roman numeral too) opens its verse when clicked;
// a press elsewhere goes on to the view under the text.
TEST(LexiconRichTextView, AClickOnAReferenceOpensItsVerse)
{
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    auto *article = new LexiconRichText(QStringLiteral("(b) to God, I Jo 2:5; Ro 5:8."), LexiconDefinition::articleStyle(), true, &page);
    QList<ParsedBibleReference> opened;
    article->setOnReference([&](const ParsedBibleReference &verse) { opened.append(verse); });
    column->addWidget(article);
    page.resize(420, 80);
    page.show();
    TestSupport::pumpEvents();
    // Without mouse tracking Qt reports moves only while a button is held, so the text could not
    // react to a pointer resting on a reference.
    EXPECT_TRUE(article->hasMouseTracking());

    // Where each thing lies on the line, read across it.
    std::optional<QPointF> roman;
    std::optional<QPointF> plain;
    // The vertical middle of the first paragraph, used as the fixed height for the scan across it.
    const double y = article->document().documentLayout()->blockBoundingRect(article->document().begin()).center().y();
    // Steps across a pixel at a time, asking which reference lies there, so the test does not
    // depend on the font's widths. The first hit for 1 John is the left edge of its numeral. The
    // plain point is the first spot beyond 40 without a reference, taken before that hit and
    // therefore among the words leading up to it.
    for (double x = 1; x < article->width(); x += 1) {
        const std::optional<ParsedBibleReference> at = article->referenceAt(QPointF(x, y));
        if (!roman && at && at->bookId == QLatin1String("1-john")) {
            roman = QPointF(x, y); // the "I" of "I Jo"
        }
        if (!plain && !at && x > 40 && !roman) {
            plain = QPointF(x, y);
        }
    }
    ASSERT_TRUE(roman);
    ASSERT_TRUE(plain);
    TestSupport::click(article, *roman);
    ASSERT_EQ(opened.size(), 1);
    // A single verse is held as a range whose start and end are equal, here 5 and 5. Clicking the
    // numeral gives 1 John, so "I" is part of the link and not just text in front of it.
    EXPECT_EQ(opened.first(), (ParsedBibleReference{"1-john", 2, 5, 5}));

    // The press is sent by hand, because the event object is needed afterwards to see whether it
    // was accepted. Qt offers an ignored press to the parent widget, which is how it reaches the
    // view underneath.
    QMouseEvent press(QEvent::MouseButtonPress, *plain, article->mapToGlobal(*plain), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(article, &press);
    EXPECT_FALSE(press.isAccepted()) << "a press on plain words is the views' under it";
    EXPECT_EQ(opened.size(), 1);
}
