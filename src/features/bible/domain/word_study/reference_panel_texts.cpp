/*
 * Words the dictionary and encyclopedia panels from lookup results. Each function depends only on
 * its arguments and has a fallback for absent or blank fields, so a sparse result still yields a
 * usable line. hasEntries() and hasArticle() tell whether a result has content to show at all.
 */
#include "features/bible/domain/word_study/reference_panel_texts.h"

#include <QStringList>

namespace ReferencePanelTexts {

QString dictionaryCaption(const QString &language)
{
    return language == QLatin1String("es") ? QStringLiteral("DICCIONARIO") : QStringLiteral("DICTIONARY");
}

QString dictionaryHeadwordLine(const DictionaryResult &result)
{
    // Must come before first(), which needs a non-empty list; the looked-up word then stands in
    // for the headword.
    if (result.entries.isEmpty()) {
        return result.word;
    }
    const QString headword = result.entries.first().headword;
    return result.viaForm() ? result.word + QStringLiteral(" → ") + headword : headword;
}

QString entryDetail(const DictionaryEntry &entry)
{
    QStringList parts;
    for (const std::optional<QString> &part : {entry.syllables, entry.pronunciation}) {
        // Both the test and the appended text are trimmed, so a part of blanks leaves no dangling
        // " · ".
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.join(QStringLiteral(" · "));
}

QString dictionarySourceLine(const QString &sourceId)
{
    // Trimming comes first so that a source of blanks counts as empty below and gets the default
    // credit.
    const QString source = sourceId.trimmed();
    if (source == QLatin1String("eswiktionary")) {
        return QStringLiteral("Wikcionario (https://es.wiktionary.org), CC BY-SA");
    }
    if (source.isEmpty()) {
        return QStringLiteral("Source: Webster's Revised Unabridged Dictionary (1913), public domain");
    }
    // The prefix is matched in any case, but the source is shown in its own spelling with its
    // version: "WordNet 3.0" stays "WordNet 3.0".
    if (source.startsWith(QStringLiteral("WordNet"), Qt::CaseInsensitive)) {
        return QStringLiteral("Source: ") + source + QStringLiteral(" (Princeton University), under the WordNet licence");
    }
    return QStringLiteral("Source: ") + source;
}

QString articleHeadwordLine(const IsbeArticle &article)
{
    return article.viaHeadword ? *article.viaHeadword + QStringLiteral(" → ") + article.headword : article.headword;
}

QString articleSourceLine(const IsbeArticle &article)
{
    const QString source = article.source.trimmed();
    return source.isEmpty() ? QStringLiteral("International Standard Bible Encyclopedia (1915)") : source;
}

bool hasEntries(const std::optional<DictionaryResult> &result)
{
    return result && !result->entries.isEmpty();
}

bool hasArticle(const std::optional<IsbeArticle> &article)
{
    // A body of white space alone counts as no article, even though the lookup returned one.
    return article && !article->body.trimmed().isEmpty();
}

QString dictionaryMissingText()
{
    return QStringLiteral("The dictionary entry could not be loaded. It is fetched online and is not stored on this device.");
}

QString encyclopediaMissingText()
{
    return QStringLiteral("The encyclopedia article could not be loaded. It is fetched online and is not stored on this device.");
}

} // namespace ReferencePanelTexts
