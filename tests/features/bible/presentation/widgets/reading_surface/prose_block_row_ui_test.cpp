// What a tap on a prose paragraph reaches: words stay word taps, and the rest of a verse's
// visible run (the gaps between its words and its lines, the space after its last word)
// is a tap on that verse, in both directions; the blank beyond a line's text is nothing.

#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/application/word_study/word_selection_fixture.h"
#include "shared/widgets/font_px.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// Long enough to wrap at the 360 px used below, which gives the tests a line end and a gap between
// two lines of one verse.
const QString kFirst
    = QStringLiteral("And the light shineth in darkness; and the darkness comprehended it not, and still the light went on.");
const QString kSecond = QStringLiteral("There was a man sent from God.");

// Builds a row of two verses whose callbacks write what they receive into two lists, `taps` for
// taps on verses, numbers and words, and `presses` for the stages of a long press.
class ProseBlockRowTapTest : public ::testing::Test
{
protected:
    // The fonts are loaded in the constructor, so they are there before a test asks for its first
    // style.
    ProseBlockRowTapTest() { TestSupport::loadReadingFonts(); }

    std::shared_ptr<ProseRowStyle> style(Qt::LayoutDirection direction) const
    {
        auto style = std::make_shared<ProseRowStyle>();
        const QFont font = fontPx(17, QFont(QStringLiteral("Cardo")));
        style->text = std::make_shared<FlowTextStyle>(font, QColor(Qt::black), 1.62);
        style->omitted = style->text;
        // The larger factor evens out the smaller font: 12 × 1.62 / 0.7 is about 27.8, close to
        // the 17 × 1.62, about 27.5, of the text, so the number hardly changes the line's height.
        style->number = std::make_shared<FlowTextStyle>(fontPx(12), QColor(Qt::blue), 1.62 / 0.7);
        style->titleFont = fontPx(14);
        style->lineHeight = 1.62;
        style->direction = direction;
        return style;
    }

    // Plans the verse's tokens with the fixture's selection model and puts the verse number
    // inline, so the number becomes an item in the flow that can be tapped.
    ProseRowVerse verse(int number, const QString &text)
    {
        InteractiveVerseContext context;
        context.translationId = QStringLiteral("kjv");
        context.bookId = QStringLiteral("john");
        context.chapter = 1;
        context.verse = number;
        context.inlineNumber = number;
        // Every token is said to have lexical data, so a word is not passed over for lack of an
        // entry.
        context.hasLexicalData = [](int, const VerseInteractiveToken &) { return true; };
        ProseRowVerse entry;
        entry.number = number;
        entry.text = text;
        entry.words = std::make_shared<const InteractiveVersePlan>(planInteractiveVerse(text, context, model));
        return entry;
    }

    // The callbacks capture the fixture, so the row must not outlive the test that asked for it.
    std::unique_ptr<ProseBlockRow> row(Qt::LayoutDirection direction)
    {
        ProseRowContent content;
        content.chapter = 1;
        content.verses = {verse(5, kFirst), verse(6, kSecond)};
        ProseRowCallbacks callbacks;
        callbacks.verseTap = [this](int verse) { taps.append(QStringLiteral("verse %1").arg(verse)); };
        callbacks.numberTap = [this](int verse) { taps.append(QStringLiteral("number %1").arg(verse)); };
        // A tap is recorded by its word alone. Other gestures also keep the number of their kind,
        // so a test can compare the whole sequence.
        callbacks.wordGesture = [this](const WordTokenGesture &gesture, WordGestureKind kind) {
            if (kind == WordGestureKind::tap) {
                taps.append(QStringLiteral("word ") + gesture.selection.word);
            } else {
                presses.append(QStringLiteral("%1 %2").arg(gesture.selection.word).arg(int(kind)));
            }
        };
        return std::make_unique<ProseBlockRow>(ReaderColumnRow::Frame{}, style(direction), std::move(content), std::move(callbacks));
    }

    RecordingSelectionHost host;
    TableViewport viewport;
    // The model is built from the host and the viewport, so it is declared after them: members are
    // constructed in order and destroyed in reverse.
    WordSelectionModel model{host, viewport};
    QStringList taps;
    QStringList presses;
};

TEST_F(ProseBlockRowTapTest, TheGapsOfAVersesRunAreTapsOnThatVerseAndWordsStayWords)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const bool rtl = direction == Qt::RightToLeft;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        // Both directions run in one test and share the fixture's list, so it is emptied for each.
        taps.clear();
        std::unique_ptr<ProseBlockRow> prose = row(direction);
        const double width = 360.0;
        // Item rectangles exist only for a given width, so the row is laid out before its flow is
        // read.
        prose->layout(width);
        const HangingIndentFlow &flow = prose->flow();
        const QList<FlowItem> &items = flow.items();
        const QPointF top(0, prose->flowTop());
        // The flow measures from its own top; adding flowTop turns an item's rectangle into the
        // row's coordinates, which taps use.
        auto rect = [&](int i) { return flow.itemRect(i).translated(top); };
        // Finds a token by its exact text and gives -1 when there is none, which the assertions
        // check. `from` picks a later occurrence when a word appears more than once.
        auto indexOf = [&](const QString &text, int from = 0) {
            for (int i = from; i < items.size(); ++i) {
                if (items[i].kind == FlowItem::Kind::token && items[i].text == text) {
                    return i;
                }
            }
            return -1;
        };
        // `d` past the end of a piece, in reading order.
        auto after = [&](const QRectF &piece, double d) { return rtl ? piece.left() - d : piece.right() + d; };
        auto sameLine = [&](int a, int b) { return std::abs(rect(a).top() - rect(b).top()) < 0.5; };

        const int shineth = indexOf(QStringLiteral("shineth"));
        const int in = indexOf(QStringLiteral("in"), shineth);
        ASSERT_GE(in, 0);
        ASSERT_TRUE(sameLine(shineth, in));
        // The verse's first line ends in a space its next word did not fit after.
        int wrap = -1;
        // The first token that is not on the line of "And" begins the second line, so the item
        // before it is the space left at the end of the first.
        for (int i = 1; i < items.size() && wrap < 0; ++i) {
            if (items[i].kind == FlowItem::Kind::token && !sameLine(i, indexOf(QStringLiteral("And")))) {
                wrap = i - 1;
            }
        }
        ASSERT_GT(wrap, 0);
        ASSERT_EQ(items[wrap].kind, FlowItem::Kind::space);
        const double lineEnd = after(rect(wrap), 0.0);
        // The blank point tested below lies 2 px from the row's edge, so at least 8 px of empty
        // space keeps it clear of the text.
        ASSERT_GT(rtl ? lineEnd : width - lineEnd, 8.0) << "the line leaves room at its end";
        // The space after "shineth" on the first line, above the verse's second line.
        const int firstLineSpace = shineth + 1;
        ASSERT_EQ(items[firstLineSpace].kind, FlowItem::Kind::space);
        // The space must have the verse's second line beneath it, or the point in the line gap
        // would not lie between two lines of one verse.
        ASSERT_LT(rect(firstLineSpace).top(), rect(wrap + 1).top());
        // The verse's last token, its full stop, and the next verse's number on the same line.
        const int six = indexOf(QStringLiteral("6"));
        ASSERT_GT(six, 0);
        // Walks back from the number 6 over any spaces to the last token of verse 5.
        int stop = six - 1;
        while (stop > 0 && items[stop].kind != FlowItem::Kind::token) {
            --stop;
        }
        ASSERT_EQ(items[stop].text, QStringLiteral("."));
        ASSERT_TRUE(sameLine(stop, six)) << "widen the row or shorten the verse";
        const double lineHeight = rect(shineth).height();

        struct Case
        {
            const char *what;
            QPointF point;
            QString expected;
        };
        // The points cover a word, a number, the gaps that belong to verse 5 and the blank past a
        // line's end, where the empty string means that nothing is reported.
        const QList<Case> cases{
            {"on a word", rect(shineth).center(), "word shineth"},
            {"on the next verse's number", rect(six).center(), "number 6"},
            {"in the space between two words", QPointF(rect(firstLineSpace).center().x(), rect(shineth).center().y()), "verse 5"},
            {"two pixels past a word", QPointF(after(rect(shineth), 2.0), rect(shineth).center().y()), "verse 5"},
            {"between the verse's last word and the next number", QPointF(after(rect(stop), 1.5), rect(stop).center().y()), "verse 5"},
            {"in the line gap below a space", QPointF(rect(firstLineSpace).center().x(), rect(shineth).top() + lineHeight - 2.0),
                "verse 5"},
            {"on the blank end of a line", QPointF(rtl ? 2.0 : width - 2.0, rect(wrap).top() + lineHeight / 2), ""},
        };
        for (const Case &c : cases) {
            taps.clear();
            // Asked at the same point as the tap, so the row may not offer an action that does
            // nothing, or act where it offered none.
            const bool action = prose->hasActionAt(c.point);
            prose->tap(c.point);
            EXPECT_EQ(taps.join(QLatin1Char(',')).toStdString(), c.expected.toStdString()) << c.what;
            EXPECT_EQ(action, !c.expected.isEmpty()) << c.what;
        }
    }
}

// A press stays with the word it came down on until it comes up, and its end says whether
// it was held long enough; a press beside the words is no word's.
TEST_F(ProseBlockRowTapTest, APressStaysWithItsWordAndEndsByWhetherItWasHeld)
{
    std::unique_ptr<ProseBlockRow> prose = row(Qt::LeftToRight);
    prose->layout(360.0);
    const QList<FlowItem> &items = prose->flow().items();
    // A word that is not found gives (-1, -1), which the assertions on x catch before the point is
    // used.
    auto centreOf = [&](const QString &text) {
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].kind == FlowItem::Kind::token && items[i].text == text) {
                return prose->flow().itemRect(i).center() + QPointF(0, prose->flowTop());
            }
        }
        return QPointF(-1, -1);
    };
    const QPointF shineth = centreOf(QStringLiteral("shineth"));
    const QPointF man = centreOf(QStringLiteral("man"));
    ASSERT_GE(shineth.x(), 0);
    ASSERT_GE(man.x(), 0);
    // Writes the expected sequence in the same form as the row's gesture callback, so the two can
    // be compared as text.
    auto kinds = [](const QString &word, std::initializer_list<WordGestureKind> list) {
        QStringList out;
        for (const WordGestureKind kind : list) {
            out.append(QStringLiteral("%1 %2").arg(word).arg(int(kind)));
        }
        return out.join(QLatin1Char(','));
    };

    struct Case
    {
        const char *what;
        QPointF down;
        // Where the press is held (none: it comes up before).
        std::optional<QPointF> held;
        bool offered;
        QString expected;
    };
    // In the third case the long press arrives over "man", but every stage must still name
    // "shineth", the word the press came down on.
    const QList<Case> cases{
        {"held on its word", shineth, shineth, true,
            kinds(QStringLiteral("shineth"), {WordGestureKind::longPressDown, WordGestureKind::longPressStart, WordGestureKind::longPressEnd})},
        {"lifted before it was held", shineth, std::nullopt, true,
            kinds(QStringLiteral("shineth"), {WordGestureKind::longPressDown, WordGestureKind::longPressCancel})},
        {"held after another word moved under it", shineth, man, true,
            kinds(QStringLiteral("shineth"), {WordGestureKind::longPressDown, WordGestureKind::longPressStart, WordGestureKind::longPressEnd})},
        {"beside the words", QPointF(358.0, 2.0), std::nullopt, false, QString()},
    };
    for (const Case &c : cases) {
        presses.clear();
        // The points are relative to the content, so its top left corner is added to put them in
        // the row's coordinates.
        const QPointF down = c.down + prose->contentRect().topLeft();
        // This call must come before setPressed, which takes no position: the point asked about
        // here is the one the press starts from.
        EXPECT_EQ(prose->hasLongPressAt(down), c.offered) << c.what;
        prose->setPressed(true);
        const QString identity = prose->pressIdentity();
        EXPECT_EQ(identity.isEmpty(), !c.offered) << c.what;
        if (c.offered) {
            // The identity leads back to where the pressed word is now; with nothing moved since,
            // that is within half a pixel of the press.
            const std::optional<QPointF> at = prose->pressPointFor(identity);
            ASSERT_TRUE(at) << c.what;
            EXPECT_LT(QLineF(*at, down).length(), 0.5) << c.what;
        }
        // Without a long press in between, letting go is reported as a cancel; after one, it is
        // reported as its end.
        if (c.held) {
            prose->longPress(*c.held + prose->contentRect().topLeft());
        }
        prose->setPressed(false);
        // The press must leave no identity behind, or the next one could be taken for the same
        // word.
        EXPECT_TRUE(prose->pressIdentity().isEmpty()) << c.what;
        EXPECT_EQ(presses.join(QLatin1Char(',')).toStdString(), c.expected.toStdString()) << c.what;
    }
}

} // namespace
