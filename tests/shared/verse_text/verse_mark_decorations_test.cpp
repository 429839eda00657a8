/*
 * Checks how a chapter's marks become decorations for the tokens of one verse, and which marks a
 * token or a verse answers with. The Verse fixture splits a text into tokens and points a scope at
 * them and at its marks; decorate() then maps token indexes to spans, ink and text styles, with
 * later marks over earlier ones. Marks count words while decorations are keyed by token, so the
 * tests translate between the two.
 */
#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_mark_decorations.h"

#include <gtest/gtest.h>

namespace {

QList<VerseMarkToken> tokensOf(const QString &text)
{
    QList<VerseMarkToken> tokens;
    for (const QString &token : splitVerseTokens(text)) {
        tokens.append(VerseMarkToken{token, isVerseWordToken(token)});
    }
    return tokens;
}

// start and end count words only, both inclusive: in kDecoratedVerse words 4 to 5 are tokens 8 to
// 10, and the comma at 11 joins them.
Markup decorationMark(const QString &id, MarkupType type, qint64 createdAt, std::optional<int> start, std::optional<int> end,
    const QString &colour = "#E0951F", const QString &translation = "kjv")
{
    Markup mark;
    mark.id = id;
    mark.type = type;
    mark.color = colour;
    mark.createdAt = createdAt;
    // A translation other than the one shown makes the mark unresolved.
    mark.translationId = translation;
    TextSelection selection;
    // Must equal scope.verse in the fixture below, or the mark does not belong to the verse shown.
    selection.verseIndex = 16;
    selection.startWordIndex = start;
    selection.endWordIndex = end;
    mark.selection = selection;
    return mark;
}

// The scope holds pointers to this object's own tokens and marks, so a Verse must stay where it
// was built: a copy's scope would still point into the first object.
struct Verse
{
    explicit Verse(const QString &text, QList<Markup> chapterMarks, const QString &shown = "kjv")
        : tokens(tokensOf(text))
        , marks(std::move(chapterMarks))
    {
        scope.marks = &marks;
        scope.tokens = &tokens;
        scope.translationId = shown;
        scope.verse = 16;
        scope.chapterVerseCount = 36;
    }

    QMap<int, VerseMarkDecoration> decorate(const VerseMarkLook &look = {})
    {
        // The metrics come through a callback that counts its calls, so a test can tell whether
        // they were asked for at all.
        return verseMarkDecorations(scope, look, [this] {
            ++metricsAsked;
            return VerseMarkTextMetrics{14.0, 17.0};
        });
    }

    QList<VerseMarkToken> tokens;
    QList<Markup> marks;
    VerseMarkScope scope;
    int metricsAsked = 0;
};

const QString kDecoratedVerse = QStringLiteral("For God so loved the world, that he gave");
// Tokens: 0 For, 1 " ", 2 God, 3 " ", 4 so, 5 " ", 6 loved, 7 " ", 8 the, 9 " ", 10 world, 11 ",", 12 " ", 13 that, ...

} // namespace

TEST(VerseMarkDecorationsTest, MarksCoverTheirWordsAndTheGluedPunctuationOnly)
{
    Verse verse(kDecoratedVerse, {decorationMark("hl", MarkupType::highlight, 1, 4, 5)});
    const QMap<int, VerseMarkDecoration> decorations = verse.decorate();
    // "the world," and the space between; not the space after the comma.
    EXPECT_EQ(decorations.keys(), (QList<int>{8, 9, 10, 11}));
    // value(0) gives a default span when there is none, so a missing mark fails the checks below
    // and does not index out of range.
    const VerseMarkSpanInfo wash = decorations[8].spans.value(0);
    EXPECT_EQ(wash.kind, VerseMarkSpanKind::wash);
    EXPECT_EQ(wash.paint, Color::rgb(0xE0951F).withOpacity(0.24));
    EXPECT_EQ(wash.id, "hl");
    EXPECT_EQ(verse.metricsAsked, 0);

    EXPECT_TRUE(Verse("", {decorationMark("hl", MarkupType::highlight, 1, {}, {})}).decorate().isEmpty());
    EXPECT_TRUE(Verse(" — ", {decorationMark("hl", MarkupType::highlight, 1, {}, {})}).decorate().isEmpty());
    EXPECT_TRUE(Verse(kDecoratedVerse, {}).decorate().isEmpty());
}

TEST(VerseMarkDecorationsTest, LaterMarksLayOverEarlierOnes)
{
    // The marks are given out of order and createdAt decides: wash1 (10) lies under wash2 (20).
    Verse verse(kDecoratedVerse,
        {decorationMark("wash2", MarkupType::highlight, 20, 0, 1, "#D9503F"), decorationMark("wash1", MarkupType::highlight, 10, 0, 1),
            decorationMark("ink2", MarkupType::ink, 40, 0, 0, "#4A6FA5"), decorationMark("ink1", MarkupType::ink, 30, 0, 0, "#D9503F"),
            decorationMark("bold", MarkupType::bold, 5, 0, 0)});
    const VerseMarkLook look{0.24, std::nullopt, std::nullopt, Color::rgb(0xFFFFFF)};
    // Copied out, since the map that decorate() returns is gone after this statement.
    const VerseMarkDecoration first = verse.decorate(look)[0];
    ASSERT_EQ(first.spans.size(), 2);
    EXPECT_EQ(first.spans[0].id, "wash1");
    EXPECT_EQ(first.spans[1].id, "wash2");
    // Only one ink can show: ink2, created at 40, replaces ink1 from 30 and is fitted to the
    // look's page colour.
    EXPECT_EQ(first.ink, readableHueOn(Color::rgb(0x4A6FA5), Color::rgb(0xFFFFFF)));
    EXPECT_TRUE(first.bold);

    VerseMarkDecoration under;
    under.spans.append(VerseMarkSpanInfo{.id = "under"});
    under.ink = Color::rgb(0x112233);
    VerseMarkDecoration onlyItalic;
    onlyItalic.italic = true;
    // What the upper decoration lacks shows through from below: spans and ink come from under,
    // italic from the top.
    const VerseMarkDecoration merged = onlyItalic.over(under);
    EXPECT_EQ(merged.spans, under.spans);
    EXPECT_EQ(merged.ink, under.ink);
    EXPECT_TRUE(merged.italic);
    EXPECT_EQ(onlyItalic.over(std::nullopt), onlyItalic);
}

TEST(VerseMarkDecorationsTest, EachTypeGivesItsShapeOrTextStyle)
{
    Markup boxed = decorationMark("box", MarkupType::box, 1, 0, 0);
    boxed.fill = true;
    boxed.label = "grace";
    Markup ruled = decorationMark("rule", MarkupType::underline, 2, 0, 0);
    ruled.label = "kept off rules";
    // Word 0 takes the box and the three line marks, word 1 the text styles, word 2 the circle and
    // double box, word 3 the two that paint nothing; their tokens are 0, 2, 4 and 6.
    Verse verse(kDecoratedVerse,
        {boxed, ruled, decorationMark("double", MarkupType::doubleUnderline, 3, 0, 0),
            decorationMark("strike", MarkupType::strike, 4, 0, 0), decorationMark("circle", MarkupType::circle, 5, 2, 2),
            decorationMark("dbox", MarkupType::doubleBox, 6, 2, 2), decorationMark("large", MarkupType::large, 7, 1, 1),
            decorationMark("caps", MarkupType::smallCaps, 8, 1, 1), decorationMark("italic", MarkupType::italic, 9, 1, 1),
            decorationMark("conn", MarkupType::connection, 10, 3, 3), decorationMark("label", MarkupType::label, 11, 3, 3)});
    const QMap<int, VerseMarkDecoration> decorations = verse.decorate();
    // One call serves the whole verse, although it holds three line marks.
    EXPECT_EQ(verse.metricsAsked, 1);

    // On a const QMap operator[] returns a copy; binding its member to a const reference keeps
    // that copy alive to the end of the test.
    const QList<VerseMarkSpanInfo> &first = decorations[0].spans;
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0].kind, VerseMarkSpanKind::box);
    // The fill is as faint as a wash, while the stroke keeps the full colour.
    EXPECT_EQ(first[0].fill, Color::rgb(0xE0951F).withOpacity(0.24));
    EXPECT_EQ(first[0].label, "grace");
    EXPECT_EQ(first[0].metrics, std::nullopt);
    EXPECT_EQ(first[0].paint, Color::rgb(0xE0951F));
    EXPECT_EQ(first[1].kind, VerseMarkSpanKind::rule);
    EXPECT_EQ(first[1].label, std::nullopt);
    EXPECT_EQ(first[1].metrics, (VerseMarkTextMetrics{14.0, 17.0}));
    EXPECT_EQ(first[2].kind, VerseMarkSpanKind::doubleRule);
    EXPECT_EQ(first[3].kind, VerseMarkSpanKind::strike);

    EXPECT_EQ(decorations[4].spans.size(), 2);
    EXPECT_EQ(decorations[4].spans[0].kind, VerseMarkSpanKind::circle);
    EXPECT_EQ(decorations[4].spans[1].kind, VerseMarkSpanKind::doubleBox);
    EXPECT_EQ(decorations[4].spans[0].fill, std::nullopt);

    const VerseMarkDecoration &god = decorations[2];
    EXPECT_TRUE(god.large && god.smallCaps && god.italic && !god.bold && god.spans.isEmpty());

    // Connections and labels paint nothing but still cover their token.
    ASSERT_TRUE(decorations.contains(6));
    EXPECT_TRUE(decorations[6].isEmpty());
    // Newest first, the reverse of the span order: label was created at 11, conn at 10.
    const QList<Markup> atLoved = marksAtToken(verse.scope, {}, 6);
    ASSERT_EQ(atLoved.size(), 2);
    EXPECT_EQ(atLoved[0].id, "label");
    EXPECT_EQ(atLoved[1].id, "conn");
    EXPECT_TRUE(marksAtToken(verse.scope, {}, 13).isEmpty());
}

TEST(VerseMarkDecorationsTest, StrengthFollowsThePageAndTheConfidence)
{
    Markup boxed = decorationMark("box", MarkupType::box, 2, 0, 0, "#0E9490", "lsg");
    boxed.fill = true;
    Verse unresolved(kDecoratedVerse,
        {decorationMark("hl", MarkupType::highlight, 1, 0, 0, "#0E9490", "lsg"), boxed,
            decorationMark("ink", MarkupType::ink, 3, 0, 0, "#0E9490", "lsg")});
    const VerseMarkLook dark{0.38, std::nullopt, std::nullopt, Color::rgb(0x0D1B2A)};
    const VerseMarkDecoration faint = unresolved.decorate(dark)[0];
    const Color teal = Color::rgb(0x0E9490);
    // The page's strength and the unresolved factor multiply: 0.38 * 0.42 = 0.1596. The box's fill
    // gets the same.
    EXPECT_EQ(faint.spans[0].paint, teal.withOpacity(0.38 * 0.42));
    EXPECT_TRUE(faint.spans[0].unresolved);
    EXPECT_EQ(faint.spans[1].fill, teal.withOpacity(0.38 * 0.42));
    // Strokes keep their strength; the painters fade unresolved ones.
    EXPECT_EQ(faint.spans[1].paint, teal);
    // The ink is made readable on the page first and faded after.
    EXPECT_EQ(faint.ink, readableHueOn(teal, Color::rgb(0x0D1B2A)).withOpacity(0.42));

    Verse light(kDecoratedVerse, {decorationMark("hl", MarkupType::highlight, 1, 0, 0)});
    EXPECT_EQ(light.decorate(VerseMarkLook{markWashOpacity(false)})[0].spans[0].paint, Color::rgb(0xE0951F).withOpacity(0.24));
    EXPECT_EQ(light.decorate(VerseMarkLook{markWashOpacity(true)})[0].spans[0].paint, Color::rgb(0xE0951F).withOpacity(0.38));
}

TEST(VerseMarkDecorationsTest, TheSelectedMarkCarriesItsMotionOrThePreview)
{
    Markup pulsing = decorationMark("a", MarkupType::box, 1, 0, 0);
    pulsing.animation = MarkupAnimation::pulse;
    Markup other = decorationMark("b", MarkupType::circle, 2, 0, 0);
    other.animation = MarkupAnimation::ants;
    Verse verse(kDecoratedVerse, {pulsing, other});
    VerseMarkLook look;
    look.selectedMarkId = "a";
    QList<VerseMarkSpanInfo> spans = verse.decorate(look)[0].spans;
    EXPECT_TRUE(spans[0].selected);
    EXPECT_EQ(spans[0].animation, MarkupAnimation::pulse);
    // An unselected span still carries its mark's motion, so the animation field alone does not
    // say that a mark moves.
    EXPECT_FALSE(spans[1].selected);
    EXPECT_EQ(spans[1].animation, MarkupAnimation::ants);
    // The preview replaces the motion of the selected mark only; b keeps its ants.
    look.motionPreview = MarkupAnimation::glow;
    spans = verse.decorate(look)[0].spans;
    EXPECT_EQ(spans[0].animation, MarkupAnimation::glow);
    EXPECT_EQ(spans[1].animation, MarkupAnimation::ants);
}

TEST(VerseMarkDecorationsTest, TheMarkToEditIsTheGivenOneOrTheNewestOnTheVerse)
{
    Markup a = decorationMark("a", MarkupType::highlight, 10, {}, {});
    Markup b = decorationMark("b", MarkupType::highlight, 30, {}, {});
    Markup c = decorationMark("c", MarkupType::highlight, 30, {}, {});
    Markup elsewhere = decorationMark("far", MarkupType::highlight, 90, {}, {});
    elsewhere.selection->verseIndex = 20;
    const QList<Markup> marks{a, b, c, elsewhere};
    // b and c tie at 30 and the one earlier in the list wins; far is newer but lies on verse 20.
    EXPECT_EQ(markToEditForVerse(marks, std::nullopt, 16)->id, "b");
    Markup staleFar = elsewhere;
    staleFar.color = "#000000";
    // The given mark serves only by its id: the list's current copy comes back, without the stale
    // colour and even from another verse.
    EXPECT_EQ(markToEditForVerse(marks, staleFar, 16), elsewhere);
    Markup gone = a;
    gone.id = "gone";
    // An id that is not in the list falls back to the newest mark on the verse.
    EXPECT_EQ(markToEditForVerse(marks, gone, 16)->id, "b");
    EXPECT_EQ(markToEditForVerse(marks, std::nullopt, 17), std::nullopt);

    ChapterVerseCounts counts;
    // 0 means that no count has been recorded for the chapter.
    EXPECT_EQ(counts.countFor("john", 3), 0);
    EXPECT_TRUE(counts.record("john", 3, 36));
    EXPECT_FALSE(counts.record("john", 3, 36));
    EXPECT_EQ(counts.countFor("john", 3), 36);
    EXPECT_EQ(counts.countFor("john", 4), 0);
}
