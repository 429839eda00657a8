#pragma once

#include "features/lexicon/domain/lexicon_text_cleanup.h"
#include "services/word_study/lexicon_sources.h"

#include <QString>

#include <optional>

// Lexicon texts come from built-in files and from the backend, so none of them is ever
// handed to a rich-text engine: definitions, usage and etymology are shown through
// LexiconRichText, which shows only the styled runs of lexicon_text_cleanup.h; every other
// view takes the plain text.

// The assistant's and the share card's plain form: line breaks as "; ", other tags
// dropped, &amp; &lt; &gt; &quot; &#39; decoded one pass each in that order (so
// "&amp;lt;" ends as "<"), runs of semicolons joined, white space collapsed.
QString stripLexiconHtml(const QString &html);

// Whether a gloss only repeats the transliteration (letters and digits compared); a gloss
// without any a-z or 0-9 (Greek letters only) counts as repeating one that exists.
bool isJustTransliteration(const QString &gloss, const QString &transliteration);

// A short sense of an entry: its gloss, unless that only repeats the transliteration;
// else the definition's first clause, cut to 177 characters and "…" when longer than 180.
QString shortSense(const std::optional<LexiconEntryRecord> &entry);
