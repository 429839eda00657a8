/*
 * Tests how a set of selected words decides what the reader opens: nothing, a word study, word
 * actions or the sources of a verse. Selected words carry a token index into their verse, and the
 * decision reads the shown verses and the lexical data through lookup functions, which the Reader
 * fixture answers from its own members. The same lookups serve the tests of merged text,
 * whole-verse coverage and lexical words. The last test turns a study's alignment back into the
 * ids of the words it covers in the verse.
 */
#include "features/bible/domain/word_study/word_study_surface.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using DecisionKind = WordStudySurfaceDecision::Kind;

// A shown verse cut as the reader cuts it: words with single spaces between them and a
// final full stop.
VerseTokenScope scopeOf(const QStringList &words)
{
    // Words land on even token indexes and spaces on odd ones: word i is token 2i, and the full
    // stop of n words is token 2n - 1. Six words thus give 12 tokens, the last word at 10 and the
    // full stop at 11. The indexes in the tests below rest on this.
    VerseTokenScope scope;
    QHash<QString, int> seen;
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0) {
            scope.tokens.append({QStringLiteral(" "), false, 0});
        }
        // Occurrences count from 0 for each spelling without case, so a second "love" in the verse
        // gets 1. A key seen for the first time starts at 0 in the hash.
        const QString key = words.at(i).toLower();
        scope.tokens.append({words.at(i), true, seen[key]++});
    }
    scope.tokens.append({QStringLiteral("."), false, 0});
    return scope;
}

// Builds the selection for one token. `tokenIndex` must lie within the scope and should be even,
// or the "word" would be a space or the full stop. Text and occurrence are read from the scope so
// that they agree with the index in the id.
SelectedWord wordAt(const QString &book, int chapter, int verse, const VerseTokenScope &scope, int tokenIndex)
{
    SelectedWord word;
    word.translationId = QStringLiteral("kjv");
    word.bookId = book;
    word.chapter = chapter;
    word.verse = verse;
    word.tokenIndex = tokenIndex;
    word.word = scope.tokens.at(tokenIndex).text;
    word.occurrence = scope.tokens.at(tokenIndex).occurrence;
    word.id = wordInteractionId(book, chapter, verse, tokenIndex);
    return word;
}

// Three shown verses and the Strong's numbers of three words. The lookups it hands out capture
// `this` and point into its members, so the fixture has to outlive them.
struct Reader
{
    // John 3:16 (short), John 3:17 (short), John 4:1 (short).
    VerseTokenScope v16 = scopeOf({"For", "God", "so", "loved", "the", "world"});
    VerseTokenScope v17 = scopeOf({"For", "God", "sent", "not", "his", "Son"});
    VerseTokenScope c4v1 = scopeOf({"When", "therefore", "the", "Lord", "knew"});
    QHash<QString, QString> strongs{{"loved", "G0025"}, {"the", "G3588"}, {"world", "G2889"}};

    VerseScopeLookup scopes() const
    {
        // A null result stands for a verse that is not on screen.
        return [this](const QString &id) -> const VerseTokenScope * {
            if (id == QLatin1String("john:3:16")) {
                return &v16;
            }
            if (id == QLatin1String("john:3:17")) {
                return &v17;
            }
            if (id == QLatin1String("john:4:1")) {
                return &c4v1;
            }
            return nullptr;
        };
    }
    LexicalLookups lookups() const
    {
        // The hash is keyed in lower case and read at each call, so a number inserted later is
        // seen by the next decision. The second function reports no Latin data for any form.
        return {[this](const SelectedWord &word) -> std::optional<QString> {
                    const auto it = strongs.constFind(word.word.toLower());
                    return it == strongs.constEnd() ? std::nullopt : std::optional<QString>(*it);
                },
            [](const QString &) { return false; }};
    }
};

} // namespace

TEST(WordStudySurface, DecisionTable)
{
    const Reader r;
    // Token 6 is the fourth word, "loved"; the other indexes are likewise twice the word's
    // position counted from 0.
    const SelectedWord loved = wordAt("john", 3, 16, r.v16, 6);
    const SelectedWord the = wordAt("john", 3, 16, r.v16, 8);
    const SelectedWord so = wordAt("john", 3, 16, r.v16, 4);
    const SelectedWord first16 = wordAt("john", 3, 16, r.v16, 0);
    const SelectedWord last16 = wordAt("john", 3, 16, r.v16, 10);
    const SelectedWord sent17 = wordAt("john", 3, 17, r.v17, 4);
    const SelectedWord knew41 = wordAt("john", 4, 1, r.c4v1, 8);

    // The toggles and the range are compared for word actions alone, so the other cases leave them
    // at their defaults.
    struct Case
    {
        const char *name;
        QList<SelectedWord> selections;
        DecisionKind kind;
        bool showToggle = true;
        bool allowToggleBack = true;
        std::optional<StudyRange> range = {};
    };
    // "the" has a number, G3588, yet stays with word actions because that number is on the stop
    // list. Two words, tokens 0 and 10, are enough to cover the whole verse, since what lies
    // between them counts too. Several cases list the later word first, so the result may not
    // depend on the order of selection. A range is given across verses of one chapter but not
    // across chapters.
    const QList<Case> cases = {
        {"nothing selected closes", {}, DecisionKind::close},
        {"one lexical word", {loved}, DecisionKind::wordStudy},
        {"a stop-list number", {the}, DecisionKind::wordActions},
        {"a word without a number (untagged or not prefetched)", {so}, DecisionKind::wordActions},
        {"two words of one verse", {loved, the}, DecisionKind::wordActions, true, false},
        {"every word of a verse", {last16, first16}, DecisionKind::verseSources},
        {"across verses of one chapter", {sent17, loved}, DecisionKind::wordActions, false, false, StudyRange{"kjv", "john", 3, 16, 17}},
        {"across chapters", {knew41, loved}, DecisionKind::wordActions, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With no earlier key and the surface closed, the outcome rests on the selection and the
        // lookups alone.
        const WordStudySurfaceDecision d = decideWordStudySurface(c.selections, std::nullopt, false, r.scopes(), r.lookups());
        EXPECT_EQ(d.kind, c.kind);
        if (c.kind == DecisionKind::wordActions) {
            EXPECT_EQ(d.showToggle, c.showToggle);
            EXPECT_EQ(d.allowToggleBack, c.allowToggleBack);
            EXPECT_EQ(d.range, c.range);
        }
    }
}

TEST(WordStudySurface, AlignmentArrivingTurnsWordActionsIntoWordStudy)
{
    Reader r;
    const SelectedWord so = wordAt("john", 3, 16, r.v16, 4);
    EXPECT_EQ(decideWordStudySurface({so}, std::nullopt, false, r.scopes(), r.lookups()).kind, DecisionKind::wordActions);
    // The selection stays the same; only the lookup's answer changes, and that is enough to change
    // the decision.
    r.strongs.insert("so", "G3779");
    EXPECT_EQ(decideWordStudySurface({so}, std::nullopt, false, r.scopes(), r.lookups()).kind, DecisionKind::wordStudy);
}

TEST(WordStudySurface, AnEqualKeyWithTheSurfaceOpenChangesNothing)
{
    const Reader r;
    const SelectedWord loved = wordAt("john", 3, 16, r.v16, 6);
    // The key of a single selected word is its own id.
    EXPECT_EQ(decideWordStudySurface({loved}, loved.id, true, r.scopes(), r.lookups()).kind, DecisionKind::unchanged);
    // The same key with the surface closed opens it again.
    EXPECT_EQ(decideWordStudySurface({loved}, loved.id, false, r.scopes(), r.lookups()).kind, DecisionKind::wordStudy);
}

TEST(WordStudySurface, KeysAndMergedTextFollowReadingOrderAcrossVerses)
{
    const Reader r;
    // Verse 17's "For" has the lower token index, yet verse 16 comes first.
    const SelectedWord world16 = wordAt("john", 3, 16, r.v16, 10);
    const SelectedWord loved16 = wordAt("john", 3, 16, r.v16, 6);
    const SelectedWord for17 = wordAt("john", 3, 17, r.v17, 0);
    const SelectedWord god17 = wordAt("john", 3, 17, r.v17, 2);

    const WordStudySurfaceDecision d
        = decideWordStudySurface({for17, world16, god17, loved16}, std::nullopt, false, r.scopes(), r.lookups());
    // The key names the first and the last word in reading order, each by verse and token: 16 at
    // token 6, 17 at token 2.
    EXPECT_EQ(d.sheetKey, "multi|john:3:16|6|john:3:17|2");
    // The merged id holds the first word's verse, then the first and the last token index, here 6
    // and 2 although they belong to different verses.
    EXPECT_EQ(d.selection.id, "merged|john:3:16|6|2");
    // Verse 16 gives tokens 6 to 10, so the unselected "the" comes along and the full stop at 11
    // does not. Verse 17 gives tokens 0 to 2, and a space joins the two parts.
    EXPECT_EQ(d.selection.word, "loved the world For God");
    EXPECT_EQ(d.selection.bookId, "john");
    EXPECT_EQ(d.selection.verse, 16);

    // Across books the canon decides, not the id's spelling.
    SelectedWord genesis = loved16;
    genesis.bookId = "genesis";
    genesis.id = wordInteractionId("genesis", 1, 1, 6);
    EXPECT_EQ(sortedInReadingOrder({loved16, genesis}).first().bookId, "genesis");
}

TEST(WordStudySurface, MergedTextWithinOneVerseAndWithoutItsScope)
{
    const Reader r;
    const SelectedWord loved = wordAt("john", 3, 16, r.v16, 6);
    const SelectedWord world = wordAt("john", 3, 16, r.v16, 10);
    // The tokens between the words come along; the end is clamped to the verse.
    EXPECT_EQ(buildMergedSelection({loved, world}, r.scopes()).word, "loved the world");
    SelectedWord beyond = world;
    // The verse has 12 tokens, so 40 is cut back to 11, the full stop, which therefore shows up in
    // the merged text.
    beyond.tokenIndex = 40;
    EXPECT_EQ(buildMergedSelection({loved, beyond}, r.scopes()).word, "loved the world.");
    // Not shown: the words joined with spaces, and never the whole verse.
    const VerseScopeLookup none = [](const QString &) -> const VerseTokenScope * { return nullptr; };
    EXPECT_EQ(buildMergedSelection({loved, world}, none).word, "loved world");
    // The same two ends count as the whole verse when its scope is known; without it the last
    // token cannot be told.
    EXPECT_FALSE(selectionCoversWholeVerse({wordAt("john", 3, 16, r.v16, 0), world}, none));
}

TEST(WordStudySurface, StopListIsExact)
{
    // A number may be written bare or padded to four digits: G846 and G0846 are both found.
    for (const char *listed : {"G3588", "G846", "G0846", "H853", "H0853", "H3808"}) {
        EXPECT_TRUE(isWordStudyStopNumber(listed)) << listed;
    }
    // Padding to five digits, a lower-case prefix, a trailing space or a letter suffix all break
    // the match; G0025 is well formed but not on the list.
    for (const char *other : {"G03588", "g3588", "H0413 ", "G0025", "H3605a"}) {
        EXPECT_FALSE(isWordStudyStopNumber(other)) << other;
    }
}

TEST(WordStudySurface, VulgateWordsAreLexicalOnlyWithLatinData)
{
    SelectedWord word;
    word.translationId = "vulgate";
    word.word = "dilexit";
    LexicalLookups lookups;
    // Every word gets a number here, so the Latin lookup alone makes the difference: "mundum" has
    // a number too and is still not lexical.
    lookups.strongForWord = [](const SelectedWord &) { return std::optional<QString>("G0025"); };
    lookups.latinWordHasData = [](const QString &form) { return form == QLatin1String("dilexit"); };
    EXPECT_TRUE(isLexicalSelection(word, lookups));
    word.word = "mundum";
    EXPECT_FALSE(isLexicalSelection(word, lookups));
}

TEST(WordStudySurface, AlignmentGroup)
{
    // "love one another as I have loved you, that ye also love one another"
    VerseTokenScope scope = scopeOf({"love", "one", "another", "as", "I", "have", "loved", "you", "that", "ye", "also", "love"});
    SelectedWord tapped = wordAt("john", 13, 34, scope, 0);
    WordStudyResult result;
    // Each entry is a spelling and its occurrence, counted from 0. "love" 0 is token 0, "loved" 0
    // is token 12, and "love" 1 is the twelfth word, token 22.
    result.alignment = WordStudyVerseAlignment{"kjv", {{"love", 0}, {"loved", 0}, {"love", 1}}};

    const std::optional<QSet<QString>> group = alignmentGroupFor(result, tapped, {tapped}, &scope);
    ASSERT_TRUE(group);
    EXPECT_EQ(*group, QSet<QString>({"john:13:34|0", "john:13:34|12", "john:13:34|22"}));

    // Another translation than the alignment's source: the tapped word alone.
    SelectedWord esv = tapped;
    esv.translationId = "esv";
    // A set holding just the tapped id is a real answer, unlike the empty optional below, which
    // means that the current group is to be left alone.
    EXPECT_EQ(alignmentGroupFor(result, esv, {esv}, &scope), QSet<QString>({tapped.id}));
    // No longer the only selected word: nothing changes.
    const SelectedWord other = wordAt("john", 13, 34, scope, 2);
    EXPECT_FALSE(alignmentGroupFor(result, tapped, {tapped, other}, &scope));
    // The tapped word must itself be the one selected; a single other word is not enough.
    EXPECT_FALSE(alignmentGroupFor(result, tapped, {other}, &scope));
}
