#pragma once

#include "commentary_assets.h"

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

// The local run's canned replies of "ai-generate" for chapter summaries, so that the
// summary screens can be tried without the hosted AI function. Everything in them but
// the headlines and the comparison's one point is the commentators' own text, cut:
// - per book with entries, the standing of summaries (kind "commentary_chapter_summary",
//   mode "quote"): one item per commentator and chapter, the verses their passages cover
//   (a linked passage covers each verse of its range) and their words (whitespace-
//   separated, each passage once); then a standing with no items for any other book;
// - Matthew Henry's and the Treasury of David's summaries of Psalms 23, streamed: one
//   movement per passage, titled by its first sentence, summed up by its opening
//   sentences, quoting up to two of its sentences verbatim; no presses;
// - one comparison of the two on that chapter, with the one agreement the sample can
//   state truthfully; no disagreement;
// - catch-alls that say the local backend keeps nothing else.
// Every summary and comparison is decoded as the app decodes it and must be usable;
// failGeneration otherwise. Null when the two commentaries are not both there.
Json cannedChapterSummarySeed(const QList<BuiltCommentary> &commentaries);

namespace CannedChapterSummaries {

inline const QString kBook = QStringLiteral("psalms");
constexpr int kChapter = 23;
inline const QStringList kCommentators{QStringLiteral("mhcc"), QStringLiteral("tdavid")};

// A passage's text as the canned replies cut it: each line trimmed, blanks inside it
// collapsed to one space, empty lines dropped, lines joined with "\n".
QString plainText(const QString &text);
// The sentences of the plain text, line by line: runs that end in ".", "!" or "?" (and
// any closing quotes or brackets); a line without such an end (a heading) gives none.
QStringList sentences(const QString &plainText);
// Whitespace-separated words.
int wordCount(const QString &text);

} // namespace CannedChapterSummaries
