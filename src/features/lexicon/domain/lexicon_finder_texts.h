#pragma once

#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/finder_reference_step.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// How the word finder reaches a word, in the order its chips show.
enum class FinderMode { english, verse, original };

namespace FinderModes {
const QList<FinderMode> &all();
QString label(FinderMode mode);
// The search field's text while it is empty.
QString hint(FinderMode mode);
} // namespace FinderModes

// What the word finder's result views say. `word` and `query` are shown as given, in
// double quotes.
namespace LexiconFinderTexts {

// English results: the line over them, by how many Greek and Hebrew words (`principal`)
// and rare ones the word stands for.
QString headline(const QString &word, int principal, int rare);
QString rankedLine();
QString greekHeading();
QString hebrewHeading();
QString rareHeading();
QString rareNote(const QString &word);
// The English view without a hit: its line, and the translation hint under it (none while
// nothing is typed).
QString englishEmptyText(const QString &word);
std::optional<QString> englishEmptyHint(const QString &word);

// The original view: the card shown while nothing is typed, the offer for text that looks
// English, and the line for anything else that matches nothing.
QString reassuranceHeading();
QString reassuranceText();
QString wrongTabHeading();
QString wrongTabText(const QString &query);
QString wrongTabButton(const QString &query);
QString nothingMatches(const QString &query);

// A lemma's row. `label` is the written copy's, when the lemma has one.
QString rowTitle(const FinderLemma &lemma, const std::optional<QString> &label);
// The transliteration (under a label only), the second transliteration and the gloss.
QString rowSubtitle(const FinderLemma &lemma, const std::optional<QString> &label);
// "say …"; none without a pronunciation.
std::optional<QString> sayLine(const FinderLemma &lemma);
// "G26 · 116x".
QString idLine(const FinderLemma &lemma);
// "rendered "love" 86 times"; none unless both are given.
std::optional<QString> renderedLine(std::optional<int> count, const std::optional<QString> &word);
// Hebrew ids read right to left.
bool isRightToLeft(const QString &strongId);

// The verse view: its two lines without a verse (the not-found pair once a search for a
// non-empty query finished, else the invitation), the reference over a verse, the tap line.
std::pair<QString, QString> verseEmptyTexts(const QString &query, bool searched);
QString verseReference(const QString &bookName, int chapter, int verse);
QString verseTapLine();
QString untranslatedTooltip();

// The reference steps: each step's heading, and what a pick writes into the field.
QString stepHeading(const FinderReferenceStep &step);
QString orLabel();
QString pickBook(const CanonBook &book);
QString pickChapter(const CanonBook &book, int chapter);
QString pickVerse(const CanonBook &book, int chapter, int verse);

} // namespace LexiconFinderTexts
