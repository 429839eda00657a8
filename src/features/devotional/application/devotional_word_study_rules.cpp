/*
 * Loads a verse with its word alignment, cuts it into tokens and picks the one to open first. The
 * loaded text and alignment feed devotionalWordTokens, whose list devotionalAutoSelectIndex then
 * scans. Tokens and alignment meet only through the "<normalized>|<occurrence>" key, so both sides
 * must normalise and count alike.
 */
#include "features/devotional/application/devotional_word_study_rules.h"

#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/devotional/domain/devotional_stop_words.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/word_study_service.h"
#include "utils/log.h"

#include <QHash>
#include <QRegularExpression>

#include <exception>

bool devotionalIsStudiable(const QString &strong)
{
    // The empty test matters because a token the alignment lacks gets an empty number, which the
    // stop words need not contain.
    return !strong.isEmpty() && !devotionalStopWords().contains(strong);
}

QList<DevotionalWordToken> devotionalWordTokens(const QString &text, const VerseAlignmentMap &alignment)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QList<DevotionalWordToken> tokens;
    QHash<QString, int> seen;
    for (const QString &part : text.split(whitespace, Qt::SkipEmptyParts)) {
        DevotionalWordToken token;
        token.text = part;
        token.normalized = VerseTextWordSelection::wordKey(part);
        // A token of punctuation only is still appended, so indexes into the list match the
        // verse's words as laid out; it keeps occurrence -1 and is never studiable.
        if (!token.normalized.isEmpty()) {
            int &count = seen[token.normalized];
            // Counting goes by normal form, not spelling: two tokens that both normalise to "lord"
            // get 0 and 1 and look up "lord|0" and "lord|1".
            token.occurrence = count++;
            token.strong = alignment.value(token.normalized + QLatin1Char('|') + QString::number(token.occurrence));
            token.studiable = devotionalIsStudiable(token.strong);
        }
        tokens.append(std::move(token));
    }
    return tokens;
}

std::optional<int> devotionalAutoSelectIndex(const QList<DevotionalWordToken> &tokens, bool wordOpened, bool alignmentEmpty)
{
    if (wordOpened || alignmentEmpty) {
        return std::nullopt;
    }
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].studiable) {
            return i;
        }
    }
    return std::nullopt;
}

QString devotionalWordStudyHint(ScriptureFamiliarity familiarity)
{
    return familiarity == ScriptureFamiliarity::beginner
        ? QStringLiteral("Tap a highlighted word to see what it means.")
        : QStringLiteral("Tap a highlighted word to see how it’s rendered across the canon.");
}

QString devotionalNoLexiconEntryText(const QString &word, bool spanish)
{
    return spanish ? QStringLiteral("No hay entrada del léxico para «") + word + QStringLiteral("».")
                   : QStringLiteral("No lexicon entry for “") + word + QStringLiteral("”.");
}

// Both services are held by reference across the awaits and must outlive the task; the strings
// come by value so the coroutine owns its copies.
Task<DevotionalWordStudyData> loadDevotionalWordStudyData(
    BibleTextSource &text, WordStudyService &wordStudy, QString bookId, int chapter, int verse, QString translationId)
{
    DevotionalWordStudyData data;
    // Outside the try on purpose: without a text there is nothing to show, so this error reaches
    // the awaiter, and the alignment is not requested.
    data.text = WordStudyService::cleanDisplayText(co_await text.getVerse(bookId, chapter, verse, translationId));
    try {
        data.alignment = co_await wordStudy.alignVerseTokens(bookId, chapter, translationId, verse);
    } catch (const std::exception &error) {
        // The alignment stays empty here, so no token gets a number and nothing opens by itself.
        debugPrint(QStringLiteral("[DevotionalWordStudy] no alignment for %1 %2:%3: %4")
                       .arg(bookId)
                       .arg(chapter)
                       .arg(verse)
                       .arg(QString::fromUtf8(error.what())));
    }
    co_return data;
}
