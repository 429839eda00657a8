// Hebrew read right to left: the generated WLC pack installed on the device, Genesis 1 in
// tiles and beside the KJV in both orders. Words stay in logical order, run from the
// flow's right edge leftwards, paint exactly as the word shaped alone right to left, and a
// maqaf pair is one word with the tagged text's key.

#include "reader_screen_fixture.h"

#include "features/bible/presentation/widgets/reading_surface/parallel_verse_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/remote_bible_service.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/word_study_service.h"

#include "async_test_support.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

using namespace ReaderScreenFixture;

namespace {

// Compared in composed form: the text keeps its points in the order the codex edition
// gives them (dagesh before sheva), which is canonically the same word.
const QString kInTheBeginning = QStringLiteral("בְּרֵאשִׁ֖ית").normalized(QString::NormalizationForm_C);

QString composed(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString generatedPack()
{
    return TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/wlc");
}

// Copies the generated pack where a download puts it, the index last as a download does.
bool installWlc()
{
    const QDir from(generatedPack());
    if (!from.exists(QStringLiteral("index.json"))) {
        return false;
    }
    const QString to = RemoteBibleService::packDir(QStringLiteral("wlc"));
    QDir().mkpath(to + QStringLiteral("/books"));
    const QDir books(from.filePath(QStringLiteral("books")));
    for (const QString &name : books.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (!QFile::copy(books.filePath(name), to + QStringLiteral("/books/") + name)) {
            return false;
        }
    }
    return QFile::copy(from.filePath(QStringLiteral("index.json")), to + QStringLiteral("/index.json"));
}

// The items of a flow that hold words, in flow order.
QList<int> wordItems(const HangingIndentFlow &flow)
{
    QList<int> items;
    for (int i = 0; i < flow.items().size(); ++i) {
        const FlowItem &item = flow.items()[i];
        if (item.kind == FlowItem::Kind::token && !item.whitespace && !item.text.trimmed().isEmpty()) {
            items.append(i);
        }
    }
    return items;
}

// The first line's words run from the right edge leftwards; answers what went wrong.
std::optional<QString> runsFromTheRightEdge(const HangingIndentFlow &flow)
{
    const QList<int> words = wordItems(flow);
    if (words.size() < 2) {
        return QStringLiteral("fewer than two words");
    }
    const QRectF first = flow.itemRect(words[0]);
    if (std::abs(first.right() - flow.size().width()) > 0.5) {
        return QStringLiteral("first word ends at %1 of %2").arg(first.right()).arg(flow.size().width());
    }
    QRectF before = first;
    for (int i = 1; i < words.size(); ++i) {
        const QRectF rect = flow.itemRect(words[i]);
        if (std::abs(rect.top() - first.top()) > 0.5) {
            break;
        }
        if (rect.right() > before.left() + 0.5) {
            return QStringLiteral("word %1 (%2) is not left of the one before").arg(i).arg(flow.items()[words[i]].text);
        }
        before = rect;
    }
    return std::nullopt;
}

// The flow's pixels inside one item's column (with a line of room above and below for
// points and accents), black on white.
QImage itemPixels(const HangingIndentFlow &flow, int item, const std::function<void(QPainter &)> &paint)
{
    const QRectF rect = flow.itemRect(item);
    const double room = rect.height();
    QImage image(QSize(int(std::ceil(flow.size().width())) + 2, int(std::ceil(flow.size().height() + 2 * room)) + 2),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(1.0, room + 1.0);
    painter.setClipRect(QRectF(rect.left(), rect.top() - room, rect.width(), rect.height() + 2 * room));
    paint(painter);
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    return count;
}

// The word alone shaped right to left by QTextLayout, in the item's font, on the item's
// baseline.
void paintWordAlone(QPainter &painter, const FlowItem &item, const QRectF &rect, Qt::LayoutDirection direction)
{
    QTextLayout layout(item.text, item.style->font());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1.0e6);
    // A line as wide as the word: right to left it starts where the word's box starts.
    line.setLineWidth(line.naturalTextWidth());
    line.setPosition(QPointF());
    layout.endLayout();
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(rect.left(), rect.top() + item.style->baseline() - line.ascent()));
}

// Every word of the flow paints what the word alone paints; answers the first that does
// not.
std::optional<QString> paintsAsShapedAlone(const HangingIndentFlow &flow)
{
    for (int item : wordItems(flow)) {
        const FlowItem &token = flow.items()[item];
        const QRectF rect = flow.itemRect(item);
        const QImage painted = itemPixels(flow, item, [&](QPainter &painter) {
            // The flow paints in its style's colour; black keeps the two comparable. Only this
            // word is inked: a word of the line below or above can stand in the same column.
            QList<FlowItem> items = flow.items();
            for (int each = 0; each < items.size(); ++each) {
                if (const std::shared_ptr<const FlowTextStyle> style = items[each].style) {
                    const QColor ink = each == item ? QColor(Qt::black) : QColor(Qt::transparent);
                    items[each].style = std::make_shared<FlowTextStyle>(style->font(), ink, *style);
                }
            }
            HangingIndentFlow black;
            black.setItems(items);
            black.setDirection(Qt::RightToLeft);
            black.setIndent(flow.indent());
            black.setLineStarts(flow.lineStarts());
            black.setLevelIndent(flow.levelIndent());
            black.setGutter(flow.gutter());
            black.layout(flow.size().width());
            black.paint(painter);
        });
        const QImage alone = itemPixels(flow, item, [&](QPainter &painter) { paintWordAlone(painter, token, rect, Qt::RightToLeft); });
        if (inkedPixels(alone) == 0) {
            return QStringLiteral("%1 painted nothing alone").arg(token.text);
        }
        if (const int differing = differingPixels(painted, alone); differing > 0) {
            return QStringLiteral("%1: %2 of %3 pixels differ").arg(token.text).arg(differing).arg(inkedPixels(alone));
        }
    }
    return std::nullopt;
}

class HebrewReaderTest : public ::testing::Test
{
protected:
    HebrewReaderTest()
        : motion(false)
    {
        TestSupport::loadReadingFonts();
        installed = installWlc();
        // Verse 1 as every other verse; the numeral has a test of its own.
        stores.reading.setChapterDropCap(false);
    }

    std::unique_ptr<ReaderWindow> open(const QString &location)
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1280, 800));
        window->settle();
        return window;
    }

    static VerseTileRow *tile(ReaderWindow &window, int verse)
    {
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<VerseTileRow *>(slot.row); row && row->verse() == verse) {
                return row;
            }
        }
        return nullptr;
    }

    // The second text of `verse` once it has arrived.
    static ParallelVerseBlock *secondText(ReaderWindow &window, int verse)
    {
        ParallelVerseBlock *block = nullptr;
        TestSupport::waitFor([&] {
            ReaderWindow::pumpFrames(1);
            VerseTileRow *row = tile(window, verse);
            block = row && row->content().parallel && !row->content().parallel->content().placeholder ? row->content().parallel.get()
                                                                                                      : nullptr;
            return block != nullptr;
        });
        return block;
    }

    TestSupport::ScopedAppPaths paths;
    bool installed = false;
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

#define REQUIRE_WLC()                                                                                                                      \
    if (!installed || !generatedText()) {                                                                                                  \
        GTEST_SKIP() << "the WLC pack or the KJV was not generated";                                                                       \
    }

} // namespace

TEST_F(HebrewReaderTest, TilesKeepLogicalOrderAndRunFromTheRightEdge)
{
    REQUIRE_WLC();
    auto window = open("/bible?book=genesis&chapter=1&translation=wlc");
    VerseTileRow *first = tile(*window, 1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->content().words);
    const InteractiveVersePlan &plan = *first->content().words;
    ASSERT_FALSE(plan.tokens.isEmpty());
    EXPECT_EQ(composed(plan.tokens[0].token.text), kInTheBeginning);
    EXPECT_EQ(plan.tokens[0].token.text.at(0).unicode(), 0x05D1) << "the text is kept in logical order";
    EXPECT_EQ(composed(first->flow().items().first().text), kInTheBeginning);

    for (int verse : {1, 2, 3}) {
        ASSERT_TRUE(tile(*window, verse)) << verse;
        const std::optional<QString> wrong = runsFromTheRightEdge(tile(*window, verse)->flow());
        EXPECT_FALSE(wrong) << "verse " << verse << ": " << wrong.value_or(QString()).toStdString();
    }
    // The tile's text stands right of its own left padding: the number column is at the right.
    EXPECT_GE(first->tokenRect(0).right(), first->contentRect().width() - VerseTileRow::kPadX - VerseTileRow::kGutterGap - 60.0);
    TestSupport::saveGrab(window->navigator.grab().toImage(), QStringLiteral("wlc_genesis_1_tiles"));

    // With the chapter numeral the first word starts at the numeral's column, from the right.
    stores.reading.setChapterDropCap(true);
    window->settle();
    ReaderWindow::pumpFrames(4);
    VerseTileRow *opening = tile(*window, 1);
    ASSERT_TRUE(opening);
    ASSERT_TRUE(opening->content().dropCapChapter);
    const HangingIndentFlow &flow = opening->flow();
    EXPECT_NEAR(flow.itemRect(0).right(), flow.size().width() - opening->dropCap().column(), 0.5);
    EXPECT_GT(opening->numeralRect().left(), opening->tokenRect(0).right()) << "the numeral stands at the right";
    TestSupport::saveGrab(window->navigator.grab().toImage(), QStringLiteral("wlc_genesis_1_drop_cap"));
}

TEST_F(HebrewReaderTest, EveryWordPaintsAsTheWordShapedAloneRightToLeft)
{
    REQUIRE_WLC();
    auto window = open("/bible?book=genesis&chapter=1&translation=wlc");
    for (int verse : {1, 2}) {
        ASSERT_TRUE(tile(*window, verse)) << verse;
        const std::optional<QString> wrong = paintsAsShapedAlone(tile(*window, verse)->flow());
        EXPECT_FALSE(wrong) << "verse " << verse << ": " << wrong.value_or(QString()).toStdString();
    }

    // The comparison tells a word whose letters run the wrong way from the real one: the
    // letters (each with its points) in reverse order paint otherwise.
    const HangingIndentFlow &flow = tile(*window, 1)->flow();
    FlowItem reversed = flow.items().first();
    QStringList letters;
    for (const QChar c : std::as_const(reversed.text)) {
        if (letters.isEmpty() || !c.isMark()) {
            letters.append(QString(c));
        } else {
            letters.last().append(c);
        }
    }
    std::reverse(letters.begin(), letters.end());
    reversed.text = letters.join(QString());
    const QRectF rect = flow.itemRect(0);
    const QImage right
        = itemPixels(flow, 0, [&](QPainter &painter) { paintWordAlone(painter, flow.items().first(), rect, Qt::RightToLeft); });
    const QImage backwards = itemPixels(flow, 0, [&](QPainter &painter) { paintWordAlone(painter, reversed, rect, Qt::RightToLeft); });
    EXPECT_GT(differingPixels(right, backwards), inkedPixels(right) / 10);
}

TEST_F(HebrewReaderTest, AMaqafPairIsOneWordKeyedAsTheTaggedText)
{
    REQUIRE_WLC();
    auto window = open("/bible?book=genesis&chapter=1&translation=wlc");
    VerseTileRow *row = tile(*window, 2);
    ASSERT_TRUE(row && row->content().words);
    const InteractiveVersePlan &plan = *row->content().words;
    // Genesis 1:2 reads עַל־פְּנֵי twice.
    const auto pair = std::find_if(plan.tokens.begin(), plan.tokens.end(), [](const InteractiveVerseToken &token) {
        const qsizetype maqaf = token.token.text.indexOf(QChar(0x05BE));
        return maqaf > 0 && maqaf < token.token.text.size() - 1;
    });
    ASSERT_NE(pair, plan.tokens.end());
    EXPECT_TRUE(pair->token.interactive);
    EXPECT_TRUE(pair->token.text.startsWith(QStringLiteral("עַל")));

    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineTaggedText offline(OfflineTaggedText::Deps{[&assets](QString path) { return AssetPacks::loadString(std::move(path), &assets); },
        [](QString) -> Task<QString> { co_return QString(); }, {}});
    TaggedTextService tagged(
        TaggedTextService::Deps{&offline, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }});
    const QHash<QString, QString> keys = TestSupport::awaitResult(share(tagged.verseStrongMap("genesis", 1, "TAHOT", "wlc", 2)));
    ASSERT_FALSE(keys.isEmpty());
    const QString key = WordStudyService::normalizeWord(pair->token.text) + QLatin1Char('|') + QString::number(pair->token.occurrence);
    EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    EXPECT_EQ(keys.value(key), QStringLiteral("H6440")) << "the pair takes its last word's number";
}

TEST_F(HebrewReaderTest, ParallelHebrewBeneathTheKjvRunsFromTheRight)
{
    REQUIRE_WLC();
    stores.translations.setPair(QStringLiteral("kjv"), QStringLiteral("wlc"));
    stores.translations.setParallel(true);
    auto window = open("/bible?book=genesis&chapter=1&translation=kjv");
    ParallelVerseBlock *hebrew = secondText(*window, 1);
    ASSERT_TRUE(hebrew);
    EXPECT_TRUE(hebrew->content().rightToLeft);
    const QList<int> words = wordItems(hebrew->flow());
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(composed(hebrew->flow().items()[words.first()].text), kInTheBeginning);
    const std::optional<QString> wrong = runsFromTheRightEdge(hebrew->flow());
    EXPECT_FALSE(wrong) << wrong.value_or(QString()).toStdString();
    const std::optional<QString> misdrawn = paintsAsShapedAlone(hebrew->flow());
    EXPECT_FALSE(misdrawn) << misdrawn.value_or(QString()).toStdString();
    // The KJV above reads left to right from the tile's start, and the label stays in the
    // left gutter under the verse number.
    EXPECT_NEAR(tile(*window, 1)->flow().itemRect(0).left(), 0.0, 0.5);
    EXPECT_NEAR(hebrew->labelBox().left(), 0.0, 0.5);
    EXPECT_GT(hebrew->textOrigin().x(), hebrew->labelBox().right());
    TestSupport::saveGrab(window->navigator.grab().toImage(), QStringLiteral("wlc_genesis_1_beneath_kjv"));
}

TEST_F(HebrewReaderTest, TheKjvBeneathHebrewReadsLeftToRight)
{
    REQUIRE_WLC();
    stores.translations.setPair(QStringLiteral("wlc"), QStringLiteral("kjv"));
    stores.translations.setParallel(true);
    auto window = open("/bible?book=genesis&chapter=1&translation=wlc");
    ParallelVerseBlock *english = secondText(*window, 1);
    ASSERT_TRUE(english);
    EXPECT_FALSE(english->content().rightToLeft);
    const QList<int> words = wordItems(english->flow());
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(english->flow().items()[words.first()].text, QStringLiteral("In"));
    EXPECT_NEAR(english->flow().itemRect(words.first()).left(), 0.0, 0.5);
    const std::optional<QString> wrong = runsFromTheRightEdge(tile(*window, 1)->flow());
    EXPECT_FALSE(wrong) << wrong.value_or(QString()).toStdString();
    // The label stands in the gutter under the verse number, at the right of the page; the
    // English text keeps to its left, starting after its rule.
    VerseTileRow *row = tile(*window, 1);
    const double blockWidth = row->contentRect().width() - 2 * VerseTileRow::kPadX;
    const QRectF label = english->labelBox();
    ASSERT_FALSE(label.isEmpty());
    EXPECT_NEAR(label.right(), blockWidth, 0.5);
    EXPECT_NEAR(english->textOrigin().x(), ParallelVerseBlock::kRuleWidth + ParallelVerseBlock::kTextPadding, 0.5);
    EXPECT_LT(english->textOrigin().x() + english->flow().size().width(), label.left());
    TestSupport::saveGrab(window->navigator.grab().toImage(), QStringLiteral("wlc_genesis_1_above_kjv"));
}
