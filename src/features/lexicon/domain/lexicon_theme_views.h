#pragma once

#include "features/lexicon/domain/lexicon_theme_set.h"

#include <QList>
#include <QString>

#include <optional>

// What the theme-set views of the lexicon landing page, the theme sheet and the themes
// screen decide and write, apart from drawing.

// How the "Worth knowing" section lays out the day's sets: the first is the hero, the
// others the rest.
struct LexiconThemeSectionPlan
{
    // False for an empty list: the section shows nothing.
    bool shown = false;
    qsizetype restCount = 0;
    // The catalogue's total is known and the day's list holds fewer sets.
    bool moreToBrowse = false;
    // The wide layout's lanes of rest sets, in order: two above 6 sets (the first takes
    // the odd one), one otherwise, none without rest sets.
    QList<qsizetype> laneSizes;
    // The wide layout has a right column only with rest sets, so its button needs both.
    bool wideBrowseButton = false;
};

LexiconThemeSectionPlan planLexiconThemeSection(qsizetype daySets, std::optional<qsizetype> catalogTotal);

namespace LexiconThemeTexts {

// "1 word", "3 words": the trailing text of a hero band's head.
QString bandWordCount(int words);
// "Explore all N words" over the set's resolved words.
QString exploreAll(const ResolvedThemeSet &set);
// "Browse all N sets".
QString browseAll(qsizetype total);
// "title, lemma. Open this word."
QString wordRowAnnouncement(const LexemeChip &chip);
// "1,234x" beside a word's bar.
QString wordRowCount(int count);
// "never on its own", in place of the bar of a word that is never counted.
QString neverOnItsOwn();
// The sheet's count pill before upper-casing: "not attested on its own" below 1, "once in
// the whole canon", else "n times".
QString countTag(int count);
// The sheet row's meta line: the transliteration when not empty, the display id and, with
// a pronunciation, say "…", joined with " · ".
QString sheetMetaLine(const LexemeChip &chip);
// "/lexicon/<id>" and "/lexicon/quiz?set=<id>": an id read from an asset enters the
// location as one encoded part, so that it cannot add a segment or a parameter.
QString wordLocation(const QString &strong);
QString quizLocation(const QString &setId);
// The themes screen's first line, counting every set of the catalogue.
QString themesIntroduction(qsizetype sets);

} // namespace LexiconThemeTexts

// The share of a word row's bar: the count over the band's largest, clamped to 0.04..1
// so that a rare word keeps a sliver; 0 when the largest is 0 or less.
double lexiconThemeBarFraction(int count, int largest);

// A hero band shows at most this many words of its language.
inline constexpr qsizetype kLexiconThemeBandWords = 3;
