#pragma once

#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"

#include <QString>

#include <optional>

// What the dictionary and encyclopedia panels say: captions, headword lines, the entry
// header's detail, the source lines and the messages of a lookup that found nothing.
namespace ReferencePanelTexts {

// "DICCIONARIO" for "es", else "DICTIONARY".
QString dictionaryCaption(const QString &language);
inline const QString kEncyclopediaCaption = QStringLiteral("ENCYCLOPEDIA");

// The first entry's headword, or "dogs → dog" when the entry was found through another form.
QString dictionaryHeadwordLine(const DictionaryResult &result);
// The syllables and the pronunciation that are not empty, joined by " · "; empty when
// neither is.
QString entryDetail(const DictionaryEntry &entry);
// The credit under the entries, by the first entry's source id: the Spanish Wiktionary
// for "eswiktionary", the work a source names ("WordNet 3.0"), and the 1913 dictionary
// for a source that names none.
QString dictionarySourceLine(const QString &sourceId);

// The headword, or "Redirecting → Headword" for an article reached through a redirect.
QString articleHeadwordLine(const IsbeArticle &article);
// The work the article comes from as its index names it, else the encyclopedia of 1915.
QString articleSourceLine(const IsbeArticle &article);

// Whether a lookup's answer has anything to show: entries, or an article with a body.
bool hasEntries(const std::optional<DictionaryResult> &result);
bool hasArticle(const std::optional<IsbeArticle> &article);

QString dictionaryMissingText();
QString encyclopediaMissingText();

} // namespace ReferencePanelTexts
