/*
 * Checks the wording shown for dictionary and encyclopedia results: headword lines, captions,
 * details, source credits and the messages for a failed load. Dictionary entries come from one
 * helper with a fixed body. Each article check changes a single IsbeArticle step by step, so the
 * order of those statements matters.
 */
#include "features/bible/domain/word_study/reference_panel_texts.h"

#include <gtest/gtest.h>

using namespace ReferencePanelTexts;

namespace {

DictionaryEntry referenceEntry(const QString &headword, const QString &source, std::optional<QString> syllables = std::nullopt,
    std::optional<QString> pronunciation = std::nullopt)
{
    DictionaryEntry entry;
    entry.id = headword;
    entry.headword = headword;
    entry.syllables = std::move(syllables);
    entry.pronunciation = std::move(pronunciation);
    entry.body = QStringLiteral("a body");
    entry.source = source;
    return entry;
}

} // namespace

TEST(ReferencePanelTexts, HeadwordLinesCaptionsAndDetails)
{
    EXPECT_EQ(dictionaryHeadwordLine(DictionaryResult{"dogs", {referenceEntry("dog", "WordNet 3.0")}}), "dogs → dog");
    // The comparison ignores case, so no arrow appears, and the line takes the entry's spelling
    // rather than the query's.
    EXPECT_EQ(dictionaryHeadwordLine(DictionaryResult{"Dog", {referenceEntry("dog", "WordNet 3.0")}}), "dog") << "the same word";
    EXPECT_EQ(dictionaryCaption("es"), "DICCIONARIO");
    EXPECT_EQ(dictionaryCaption("en"), "DICTIONARY");

    EXPECT_EQ(entryDetail(referenceEntry("love", "")), "");
    EXPECT_EQ(entryDetail(referenceEntry("love", "", QStringLiteral("love"), QStringLiteral("lʌv"))), "love · lʌv");
    // A part holding only white space is dropped together with its separator, just like a missing
    // one.
    EXPECT_EQ(entryDetail(referenceEntry("love", "", QStringLiteral(" "), QStringLiteral("lʌv"))), "lʌv");

    IsbeArticle article{"jerusalem", "Jerusalem", "The holy city.", std::nullopt, QString()};
    EXPECT_EQ(articleHeadwordLine(article), "Jerusalem");
    article.viaHeadword = QStringLiteral("Zion");
    EXPECT_EQ(articleHeadwordLine(article), "Zion → Jerusalem");
    EXPECT_TRUE(hasArticle(article));
    // Two spaces and a line break still make a string of length three, so a plain test for
    // emptiness would not be enough.
    article.body = QStringLiteral("  \n");
    EXPECT_FALSE(hasArticle(article)) << "an empty body counts as none";
    EXPECT_FALSE(hasArticle(std::nullopt));
    EXPECT_FALSE(hasEntries(DictionaryResult{"x", {}}));
}

TEST(ReferencePanelTexts, SourceLinesNameTheWorkTheRowsComeFrom)
{
    struct Case
    {
        const char *source;
        const char *line;
    };
    // A source is a short stored name that is mapped to a full credit where one is known. A name
    // without its own credit, such as GCIDE, is shown as it stands after "Source:".
    const Case dictionaries[] = {
        {"WordNet 3.0", "Source: WordNet 3.0 (Princeton University), under the WordNet licence"},
        {"eswiktionary", "Wikcionario (https://es.wiktionary.org), CC BY-SA"},
        {"", "Source: Webster's Revised Unabridged Dictionary (1913), public domain"},
        {"GCIDE", "Source: GCIDE"},
    };
    for (const Case &c : dictionaries) {
        EXPECT_EQ(dictionarySourceLine(QString::fromUtf8(c.source)), QString::fromUtf8(c.line)) << c.source;
    }
    IsbeArticle article{"a", "A", "Alpha.", std::nullopt, QStringLiteral("Easton's Bible Dictionary (1897)")};
    EXPECT_EQ(articleSourceLine(article), "Easton's Bible Dictionary (1897)");
    // A named source is shown word for word; once it is cleared, the line falls back to the
    // encyclopedia's own credit.
    article.source.clear();
    EXPECT_EQ(articleSourceLine(article), "International Standard Bible Encyclopedia (1915)");
    EXPECT_EQ(dictionaryMissingText(), "The dictionary entry could not be loaded. It is fetched online and is not stored on this device.");
    EXPECT_EQ(
        encyclopediaMissingText(), "The encyclopedia article could not be loaded. It is fetched online and is not stored on this device.");
}
