#pragma once

#include "features/bible/domain/lexicon_text_cleanup.h"
#include "services/word_study/lexicon_sources.h"

#include <QString>

#include <optional>

// Lexicon texts come from built-in files and from the backend, so none of them is ever
// handed to a label as markup directly. Definitions, usage and etymology are shown
// through lexiconRichTextHtml, which lets only <b>, <i>, <em>, <strong>, <br> and the five
// named entities through; every other view takes the plain text.

// Rich text a label may show: the allowed tags rewritten in their bare form, the five
// named entities kept, and every other tag, attribute or ampersand escaped so that it
// shows as the text it is.
QString lexiconRichTextHtml(const QString &markup);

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
