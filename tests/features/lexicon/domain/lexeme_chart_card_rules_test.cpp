/*
 * Checks the texts and the choice of content for the cards about a word, as plain functions of
 * counts, flags and names. The subtitle functions turn their arguments straight into a sentence.
 * The concordance function takes one struct of inputs and returns a decision that holds the
 * content to show, an optional subtitle and a message. Its cases start from one normal state and
 * change a field or two, so each shows which input wins over the others.
 */
#include "features/lexicon/domain/lexeme_chart_card_rules.h"

#include <gtest/gtest.h>

using namespace LexemeChartCardRules;

TEST(LexemeChartCardRules, SubtitlesOfTheParsingRenderingsAndComparisonCards)
{
    EXPECT_EQ(parsingSubtitle(ParsingAxes::greekNominal),
        "Case against number, shaded by how often each parse occurs. Tap a cell to read those occurrences.");
    EXPECT_EQ(parsingSubtitle(ParsingAxes::greekVerb),
        "Tense against voice, shaded by how often each parse occurs. Tap a cell to read those occurrences.");

    // The second argument is the count in the original text and the third the aligned count. When
    // they are equal, or the first of them is unknown, there is no difference to explain and the
    // short sentence is used.
    EXPECT_EQ(renderingsSubtitle("KJV", 330, 330), "Counted by how the KJV aligns to this word.");
    EXPECT_EQ(renderingsSubtitle("KJV", std::nullopt, 12), "Counted by how the KJV aligns to this word.");
    EXPECT_EQ(renderingsSubtitle("BSB", 330, 318),
        "Counted by how the BSB aligns to this word (318), which differs slightly from the 330 occurrences in the original text.");

    const QString pinned = "Where each word sits across the canon. Distribution is what separates words that share a gloss.";
    // The first flag wins over the rest: the English word is given here too, yet it is left out of
    // the sentence.
    EXPECT_EQ(comparisonSubtitle(true, false, "love"), "Two or more words laid out across the same books, on one scale.");
    EXPECT_EQ(comparisonSubtitle(false, false, "love"), "Your Bible renders all of these \"love\". Distribution is what tells them apart.");
    EXPECT_EQ(comparisonSubtitle(false, true, "love"), pinned) << "once the user pins or removes, the English word goes";
    EXPECT_EQ(comparisonSubtitle(false, false, std::nullopt), pinned);
}

TEST(LexemeChartCardRules, WhatTheConcordanceCardShows)
{
    using C = ConcordanceContent;
    // Starts each case from 330 occurrences in 316 verses with a filled list, then lets the caller
    // change it. A case therefore names just the fields it depends on.
    const auto with = [](auto change) {
        ConcordanceInputs inputs;
        inputs.occurrences = 330;
        inputs.total = 316;
        inputs.listEmpty = false;
        change(inputs);
        return concordance(inputs);
    };
    // The missing index wins although the counts and the list are still filled in. The subtitle is
    // absent as well, since it would state a number.
    const ConcordanceDecision missing = with([](ConcordanceInputs &i) { i.indexMissing = true; });
    EXPECT_EQ(missing.content, C::indexPack);
    EXPECT_EQ(missing.subtitle, std::nullopt);
    EXPECT_TRUE(missing.message.contains("cannot count anything — \"0\" would be a claim"));

    // Two numbers appear because 330 occurrences fall in 316 verses, so some verses hold the word
    // more than once. With equal or unknown totals the verse count adds nothing and is dropped.
    const ConcordanceDecision list = with([](ConcordanceInputs &) {});
    EXPECT_EQ(list.content, C::list);
    EXPECT_EQ(list.subtitle, "330 occurrences, across 316 verses.");
    EXPECT_EQ(with([](ConcordanceInputs &i) { i.total = std::nullopt; }).subtitle, "All 330 places this word occurs.")
        << "an unknown total";
    EXPECT_EQ(with([](ConcordanceInputs &i) { i.total = 330; }).subtitle, "All 330 places this word occurs.");
    // A scope replaces the counts, which belong to the whole corpus and not to the one book.
    EXPECT_EQ(with([](ConcordanceInputs &i) { i.scope = "Romans"; }).subtitle, "Scoped to Romans.");

    // Loading and failure both win over a list that already has rows.
    EXPECT_EQ(with([](ConcordanceInputs &i) { i.loading = true; }).content, C::spinner);
    const ConcordanceDecision failed = with([](ConcordanceInputs &i) { i.failed = true; });
    EXPECT_EQ(failed.content, C::failed);
    EXPECT_EQ(failed.message, "Couldn't load the concordance.");

    const ConcordanceDecision tagged = with([](ConcordanceInputs &i) { i.listEmpty = true; });
    EXPECT_EQ(tagged.content, C::taggedPack) << "occurrences counted but no tagged text";
    EXPECT_EQ(tagged.message,
        "This word occurs 330 times, but the tagged Greek and Hebrew text those verses are read from is not on this device yet.");
    // The same empty list as above, but the filters now explain it, so the card must not ask for
    // the tagged text.
    const ConcordanceDecision scoped = with([](ConcordanceInputs &i) {
        i.listEmpty = true;
        i.filtered = true;
        i.scope = "Romans";
    });
    EXPECT_EQ(scoped.content, C::emptyMessage);
    EXPECT_EQ(scoped.message, "No occurrences in Romans with the current filters.");
    EXPECT_EQ(with([](ConcordanceInputs &i) {
        i.listEmpty = true;
        i.filtered = true;
    }).message,
        "No occurrences found.");
    // With a count of 0 an empty list is consistent, so this gives the plain message even without
    // a filter.
    EXPECT_EQ(with([](ConcordanceInputs &i) {
        i.listEmpty = true;
        i.occurrences = 0;
    }).message,
        "No occurrences found.");
}

TEST(LexemeChartCardRules, ShowMoreBoundAndTheOccurrenceLabel)
{
    EXPECT_EQ(showMoreBound(316, 60), 316);
    // With no known total, the bound is 15 past the 60 already shown.
    EXPECT_EQ(showMoreBound(std::nullopt, 60), 75);
    EXPECT_EQ(occurrenceLabel("Romans", 8, 28), "Romans 8:28");
}
