/*
 * These tests turn a commentator's entries into the flat list of runs that a card shows, and check
 * the labels, direction, citation footer and remembered choices that go with it. The helpers build
 * a voice from small entries, and the resulting runs are folded back into short strings so that a
 * whole card compares as one list. Tables of cases go through the same call and print a name or
 * input on failure, so a broken rule can be found without stepping through the loop. The memory
 * test is the one that depends on call order, since it reads, remembers and clears on a single
 * object.
 */
#include "features/bible/application/commentary/commentary_card_content.h"

#include <gtest/gtest.h>

namespace {

using CardKind = CommentaryCardRun::Kind;

// Author, book and chapter are fixed, so two entries can differ only in id, verse, work and text,
// and a label in the result must come from one of these.
CommentaryEntry cardEntry(const QString &id, int verse, const std::optional<QString> &work, const QString &text)
{
    CommentaryEntry entry;
    entry.id = id;
    entry.author = QStringLiteral("Thomas Aquinas");
    entry.work = work;
    entry.text = text;
    entry.book = QStringLiteral("Romans");
    entry.chapter = 8;
    entry.verse = verse;
    return entry;
}

// The list must not be empty, because the author is taken from its first entry. That read has to
// stay ahead of the move, which leaves the list without dependable contents.
CommentaryVoice cardVoice(QList<CommentaryEntry> entries)
{
    CommentaryVoice voice;
    voice.author = entries.first().author;
    voice.entries = std::move(entries);
    return voice;
}

// The runs as one line each: kind initial, text, and the entry and open flag of bands.
QStringList cardRunLines(const QList<CommentaryCardRun> &runs)
{
    QStringList lines;
    for (const CommentaryCardRun &run : runs) {
        // There is no default branch, so a run of a kind not listed here would add no line and
        // show up as a list that is too short.
        switch (run.kind) {
        case CardKind::entryBreak: lines.append(QStringLiteral("--")); break;
        case CardKind::verseLabel: lines.append(QStringLiteral("V ") + run.text); break;
        case CardKind::workLabel: lines.append(QStringLiteral("W ") + run.text); break;
        case CardKind::introHeading:
            // Entry 0 with an open introduction reads "I0+ " and then its heading, a closed one
            // "I0- ". The heading is joined on after arg() has run, so a percent sign in it cannot
            // be taken for a place marker.
            lines.append(QStringLiteral("I%1%2 ").arg(run.entryIndex).arg(run.open ? "+" : "-") + run.text);
            break;
        case CardKind::introBody: lines.append(QStringLiteral("B ") + run.text); break;
        case CardKind::prose: lines.append(QStringLiteral("P ") + run.text); break;
        }
    }
    return lines;
}

// Passed as the cleaning step and changes nothing, so the trimmed introduction text and the line
// break turned into a space in a work label are the doing of commentaryCardContent itself.
QString cardClean(const QString &text)
{
    return text;
}

} // namespace

TEST(CommentaryCardContentTest, WhatACardShows)
{
    const QString modernWork = QStringLiteral("Modern (AI translation)");
    struct Case
    {
        const char *name;
        CommentaryVoice voice;
        CommentaryTranslationVariant variant;
        // Indexes of entries within the voice, not verses: {0} opens the introduction held by the
        // first entry.
        QSet<int> open;
        QStringList lines;
        bool toggle;
        QString originalLabel;
    };
    // Verse labels appear once the entries span several verses, and only where the verse changes:
    // verses 1, 1, 3 give "Verse 1" before the first entry, none before the second, and "Verse 3"
    // before the third. Work labels appear when the shown works differ, and an entry without a
    // work gets none. With both wordings present the one not chosen is dropped before labelling,
    // so choosing the original leaves a single entry and no work label, while an entry that is
    // neither wording stays in under modern.
    const QList<Case> cases{
        {"one entry with a work: no label", cardVoice({cardEntry("a", 1, QStringLiteral("Lectures"), "one")}),
            CommentaryTranslationVariant::modern, {}, {"P one"}, false, "Original"},
        {"two works on one verse: two labels",
            cardVoice({cardEntry("a", 1, QStringLiteral("Lectures"), "one"), cardEntry("b", 1, QStringLiteral("Sermons\non it"), "two")}),
            CommentaryTranslationVariant::modern, {}, {"W Lectures", "P one", "--", "W Sermons on it", "P two"}, false, "Original"},
        {"a range of one work: verse labels only",
            cardVoice({cardEntry("a", 1, QStringLiteral("Lectures"), "one"), cardEntry("b", 2, QStringLiteral("Lectures"), "two")}),
            CommentaryTranslationVariant::modern, {}, {"V Verse 1", "P one", "--", "V Verse 2", "P two"}, false, "Original"},
        {"two entries on one verse of a range: one verse label",
            cardVoice({cardEntry("a", 1, std::nullopt, "one"), cardEntry("b", 1, std::nullopt, "two"), cardEntry("c", 3, std::nullopt, "three")}),
            CommentaryTranslationVariant::modern, {}, {"V Verse 1", "P one", "--", "P two", "--", "V Verse 3", "P three"}, false, "Original"},
        {"a closed introduction: its band alone",
            cardVoice({cardEntry("a", 1, QStringLiteral("Introduction to Romans"), "intro text"), cardEntry("b", 1, std::nullopt, "two")}),
            CommentaryTranslationVariant::modern, {}, {"I0- Introduction to Romans", "--", "P two"}, false, "Original"},
        {"an open introduction: its text under the band",
            cardVoice({cardEntry("a", 1, QStringLiteral("Introduction to Romans"), "  intro text  "), cardEntry("b", 1, std::nullopt, "two")}),
            CommentaryTranslationVariant::modern, {0}, {"I0+ Introduction to Romans", "B intro text", "--", "P two"}, false, "Original"},
        {"both wordings, modern chosen",
            cardVoice({cardEntry("a", 1, QStringLiteral("Original (Latin)"), "latin"), cardEntry("b", 1, modernWork, "english"),
                cardEntry("c", 1, std::nullopt, "neither")}),
            CommentaryTranslationVariant::modern, {}, {"W Modern (AI translation)", "P english", "--", "P neither"}, true, "Original"},
        {"both wordings, original chosen",
            cardVoice({cardEntry("a", 1, QStringLiteral("Original Latin Text (1598)"), "latin"), cardEntry("b", 1, modernWork, "english")}),
            CommentaryTranslationVariant::original, {}, {"P latin"}, true, "Original Latin Text"},
        {"one wording only: no toggle, all entries",
            cardVoice({cardEntry("a", 1, QStringLiteral("Original (Latin)"), "latin"), cardEntry("b", 1, QStringLiteral("Original (Greek)"), "greek")}),
            CommentaryTranslationVariant::modern, {}, {"W Original (Latin)", "P latin", "--", "W Original (Greek)", "P greek"}, false,
            "Original"},
    };
    for (const Case &c : cases) {
        const CommentaryCardContent content = commentaryCardContent(c.voice, c.variant, c.open, cardClean);
        // EXPECT lets the remaining cases run after a mismatch, and the case name tells which one
        // failed.
        EXPECT_EQ(cardRunLines(content.runs), c.lines) << c.name;
        EXPECT_EQ(content.showsVariantToggle, c.toggle) << c.name;
        EXPECT_EQ(content.originalLabel, c.originalLabel) << c.name;
    }
}

TEST(CommentaryCardContentTest, OriginalLabel)
{
    // The label is the trimmed work up to its bracket, provided the work begins with "Original": "
    // Original Latin Text (1598)" gives "Original Latin Text". A work such as "Sermons (1598)"
    // falls back to plain "Original".
    const QList<std::pair<QString, QString>> cases{{"Original (Latin)", "Original"}, {"  Original Latin Text (1598)", "Original Latin Text"},
        {"Original", "Original"}, {"Original Greek", "Original Greek"}, {"Sermons (1598)", "Original"}};
    for (const auto &[work, label] : cases) {
        EXPECT_EQ(commentaryOriginalLabel(cardVoice({cardEntry("a", 1, work, "x")})), label) << work.toStdString();
    }
}

TEST(CommentaryCardContentTest, RightToLeftTextTurnsTheWholeCard)
{
    // The first text ends in a Latin word and still turns the card, so a few left-to-right letters
    // do not undo the direction. One direction covers both entries.
    const CommentaryVoice arabic = cardVoice({cardEntry("a", 1, QStringLiteral("\u062a\u0641\u0633\u064a\u0631"),
                                                  QStringLiteral("\u0644\u0623\u0646\u0647 \u0647\u0643\u0630\u0627 \u0623\u062d\u0628 Rom")),
        cardEntry("b", 2, QStringLiteral("\u062a\u0641\u0633\u064a\u0631"), QStringLiteral("\u0627\u0644\u0644\u0647"))});
    EXPECT_EQ(commentaryCardContent(arabic, CommentaryTranslationVariant::modern, {}, cardClean).textDirection, Qt::RightToLeft);
    // The reverse mix: an Arabic word at the end of an English text leaves the direction unset,
    // rather than setting it to left-to-right.
    const CommentaryVoice english = cardVoice({cardEntry("a", 1, std::nullopt, QStringLiteral("For God so loved \u0627\u0644\u0644\u0647"))});
    EXPECT_EQ(commentaryCardContent(english, CommentaryTranslationVariant::modern, {}, cardClean).textDirection, std::nullopt);
}

TEST(CommentaryCardContentTest, CitationFooter)
{
    struct Case
    {
        std::optional<QString> citation;
        std::optional<QString> url;
        bool pending;
        QString citationText;
        // Empty means that no link is expected at all, not merely that its label is blank.
        std::optional<QString> host;
    };
    const QString pendingText = QStringLiteral("Citation pending \u2014 the edition this text was taken from has not been recorded yet.");
    const QList<Case> cases{
        {QStringLiteral("  Henry, Commentary (1706) "), QStringLiteral(" https://www.ccel.org/h/mhc "), false,
            QStringLiteral("Henry, Commentary (1706)"), QStringLiteral("ccel.org")},
        {std::nullopt, QStringLiteral("http://example.org/x"), true, pendingText, QStringLiteral("example.org")},
        {QStringLiteral("   "), std::nullopt, true, pendingText, std::nullopt},
        {QStringLiteral("Ed."), QStringLiteral("example.org/no-scheme"), false, QStringLiteral("Ed."), std::nullopt},
        {QStringLiteral("Ed."), QStringLiteral("file:///etc/passwd"), false, QStringLiteral("Ed."), std::nullopt},
        {QStringLiteral("Ed."), QStringLiteral("javascript:alert(1)"), false, QStringLiteral("Ed."), std::nullopt},
        {QStringLiteral("Ed."), QStringLiteral("https://"), false, QStringLiteral("Ed."), std::nullopt},
        {QStringLiteral("Ed."), QStringLiteral("ht tp://bad host"), false, QStringLiteral("Ed."), std::nullopt},
    };
    for (const Case &c : cases) {
        const CommentaryCitationPlan plan = commentaryCitationPlan(c.citation, c.url);
        const std::string label = c.url.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(plan.pending, c.pending) << label;
        EXPECT_EQ(plan.citation, c.citationText) << label;
        EXPECT_EQ(plan.link.has_value(), c.host.has_value()) << label;
        // The label is compared only where a host is expected, since reading an empty optional is
        // undefined.
        if (c.host) {
            EXPECT_EQ(plan.hostLabel, *c.host) << label;
        }
    }
}

TEST(CommentaryCardContentTest, TheSheetRemembersTheCardInViewOnly)
{
    const CommentaryVoice voice = cardVoice({cardEntry("a", 1, std::nullopt, "one")});
    // Same author as the first voice, but another entry id and verse, so a memory keyed by author
    // alone would fail the checks below.
    const CommentaryVoice otherVerse = cardVoice({cardEntry("z", 2, std::nullopt, "one")});
    CommentaryVoiceBodyMemory memory;
    EXPECT_EQ(memory.variant(voice), CommentaryTranslationVariant::modern);
    // The wording and the open introductions are remembered together in one call, and both are
    // read back.
    memory.remember(voice, CommentaryTranslationVariant::original, {0});
    EXPECT_EQ(memory.variant(voice), CommentaryTranslationVariant::original);
    EXPECT_EQ(memory.openIntros(voice), QSet<int>{0});
    // The same commentator on other entries starts again.
    EXPECT_EQ(memory.variant(otherVerse), CommentaryTranslationVariant::modern);
    EXPECT_TRUE(memory.openIntros(otherVerse).isEmpty());
    memory.clear();
    EXPECT_EQ(memory.variant(voice), CommentaryTranslationVariant::modern);
}
