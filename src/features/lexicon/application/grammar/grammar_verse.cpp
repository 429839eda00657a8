#include "features/lexicon/application/grammar/grammar_verse.h"

GrammarVerse::GrammarVerse(
    int chapterNumber, int verseNumber, bool hebrew, std::optional<VerseStructure> verseStructure, QList<GrammarWord> verseWords)
    : chapter(chapterNumber)
    , verse(verseNumber)
    , isHebrew(hebrew)
    , structure(std::move(verseStructure))
    , words(std::move(verseWords))
{
    for (const GrammarWord &word : words) {
        if (isHebrew) {
            hebrewTags.append(HebrewTag::parse(word.morph, word.raw));
        } else {
            greekTags.append(GreekTag::parse(word.morph));
        }
    }
}
