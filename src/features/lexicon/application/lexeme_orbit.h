#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "services/bible/bible_heading_service.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The small pieces a word's orbit map is written with: how counts read, its meaning line,
// and which verses show each English rendering.

// "once" for 1, else the number and " times".
QString lexemeTimes(qint64 count);

// The word-group label when non-empty, else the gloss unless it only repeats the
// transliteration (ignoring case); none when neither says anything.
std::optional<QString> lexemeMeaning(const std::optional<QString> &label, const QString &gloss, const QString &transliteration);

// Whether the English text holds the rendering between word boundaries, ignoring case;
// the rendering's own punctuation must stand in the text as it is.
bool textRendersAs(const QString &text, const QString &rendering);

// At most two of the occurrences whose English text holds the rendering as a whole word:
// the first, then, searched from the end, the first from another book.
QList<LexemeOccurrence> versesRenderedAs(const QString &rendering, const QList<LexemeOccurrence> &occurrences);

// Verse number -> text of one chapter in a translation.
using LexemeChapterReader = std::function<Task<VerseTexts>(QString bookId, int chapter, QString translationId)>;

// The occurrences that show the renderings, with their English text in the translation,
// in occurrence order and each once: for each rendering its first match, then up to three
// more from other books, searched from the end. Each chapter is read once, and only when a
// verse of it must be looked at; a chapter that cannot be read is logged and matches
// nothing. `read` empty: the text service's chapters.
Task<QList<LexemeOccurrence>> pickRenderedVerses(
    QList<LexemeOccurrence> occurrences, QString translationId, QStringList renderings, LexemeChapterReader read = {});
