/*
 * Words a lexeme's counts and meaning line, and finds the verses that show its English renderings.
 * All matching goes through one regular expression helper. versesRenderedAs searches text the
 * occurrences already carry, while pickRenderedVerses fetches chapters on demand through
 * RenderedVerseTexts, which remembers them for that one call because each rendering may walk the
 * same occurrences again.
 */
#include "features/lexicon/application/lexeme_orbit.h"

#include "services/bible/bible_json_service.h"
#include "utils/log.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <exception>

namespace {

// Escaping makes punctuation in the rendering literal, and the word boundaries let "love" match
// "Love is patient" but not "beloved".
QRegularExpression renderingPattern(const QString &rendering)
{
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(rendering.toLower()) + QStringLiteral("\\b"),
        QRegularExpression::CaseInsensitiveOption);
}

bool patternMatches(const QRegularExpression &pattern, const QString &text)
{
    return !text.isEmpty() && pattern.match(text).hasMatch();
}

// The English text of the picker's occurrences, read a chapter at a time for one call.
class RenderedVerseTexts
{
public:
    RenderedVerseTexts(QString translationId, LexemeChapterReader read)
        : m_translationId(std::move(translationId))
        , m_read(std::move(read))
    { }

    // Holds the occurrence by reference across the await, so the caller's list must outlive the
    // task; pickRenderedVerses owns its list in its own frame.
    Task<QString> textOf(const LexemeOccurrence &occurrence)
    {
        const QString key = occurrence.bookId + QLatin1Char('|') + QString::number(occurrence.chapter);
        auto found = m_chapters.constFind(key);
        if (found == m_chapters.constEnd()) {
            QHash<int, QString> byVerse;
            try {
                auto reading = m_read(occurrence.bookId, occurrence.chapter, m_translationId);
                const VerseTexts texts = co_await reading;
                for (const auto &[number, text] : texts) {
                    byVerse.insert(number, text);
                }
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("LexemeOrbit: %1 %2 %3: %4")
                               .arg(m_translationId, occurrence.bookId)
                               .arg(occurrence.chapter)
                               .arg(QString::fromUtf8(error.what())));
            }
            // Stored even after a failed read, so an unreadable chapter is tried and logged once
            // per call. Its verses, like a verse number the chapter lacks, come back as empty
            // text, which patternMatches rejects.
            found = m_chapters.insert(key, byVerse);
        }
        co_return found->value(occurrence.verse);
    }

private:
    QString m_translationId;
    LexemeChapterReader m_read;
    QHash<QString, QHash<int, QString>> m_chapters;
};

} // namespace

QString lexemeTimes(qint64 count)
{
    return count == 1 ? QStringLiteral("once") : QString::number(count) + QStringLiteral(" times");
}

std::optional<QString> lexemeMeaning(const std::optional<QString> &label, const QString &gloss, const QString &transliteration)
{
    if (label && !label->isEmpty()) {
        return label;
    }
    if (!gloss.isEmpty() && gloss.compare(transliteration, Qt::CaseInsensitive) != 0) {
        return gloss;
    }
    return std::nullopt;
}

bool textRendersAs(const QString &text, const QString &rendering)
{
    return !rendering.isEmpty() && patternMatches(renderingPattern(rendering), text);
}

QList<LexemeOccurrence> versesRenderedAs(const QString &rendering, const QList<LexemeOccurrence> &occurrences)
{
    QList<LexemeOccurrence> found;
    if (rendering.isEmpty()) {
        return found;
    }
    const QRegularExpression pattern = renderingPattern(rendering);
    qsizetype first = -1;
    for (qsizetype i = 0; i < occurrences.size() && first < 0; ++i) {
        if (patternMatches(pattern, occurrences[i].text)) {
            first = i;
        }
    }
    if (first < 0) {
        return found;
    }
    found.append(occurrences[first]);
    // Stopping above `first` keeps the first match from being taken twice. With matches at 0 and 3
    // in one book and at 5 and 7 in another, the result is 0 and 7.
    for (qsizetype i = occurrences.size() - 1; i > first; --i) {
        if (occurrences[i].bookId != occurrences[first].bookId && patternMatches(pattern, occurrences[i].text)) {
            found.append(occurrences[i]);
            break;
        }
    }
    return found;
}

Task<QList<LexemeOccurrence>> pickRenderedVerses(
    QList<LexemeOccurrence> occurrences, QString translationId, QStringList renderings, LexemeChapterReader read)
{
    if (!read) {
        read = [](QString bookId, int chapter, QString translation) {
            return BibleJsonService::instance().getChapterScripture(std::move(bookId), chapter, std::move(translation));
        };
    }
    // Asking again for a verse already read is a look-up in the chapters read.
    RenderedVerseTexts texts(translationId, std::move(read));
    // Holds indexes rather than verses, so a verse chosen for two renderings appears once and the
    // final pass can restore the occurrence order.
    QSet<qsizetype> picked;
    for (const QString &rendering : std::as_const(renderings)) {
        if (rendering.isEmpty()) {
            continue;
        }
        const QRegularExpression pattern = renderingPattern(rendering);
        qsizetype first = -1;
        for (qsizetype i = 0; i < occurrences.size() && first < 0; ++i) {
            // Texts are awaited one by one and the loop ends at the first match, so chapters
            // further on are not read for this search.
            if (patternMatches(pattern, co_await texts.textOf(occurrences[i]))) {
                first = i;
            }
        }
        if (first < 0) {
            continue;
        }
        picked.insert(first);
        QSet<QString> books{occurrences[first].bookId};
        // The set already contains the first match's book, so a limit of four leaves room for
        // three more. With matches at 0 (A), 2 (B), 5 (C), 6 (B), 9 (D) and 11 (E), the search
        // takes 11, 9 and 6 and stops before C.
        for (qsizetype i = occurrences.size() - 1; i > first && books.size() < 4; --i) {
            // A verse of a book already chosen cannot be chosen, so its chapter is not read.
            if (books.contains(occurrences[i].bookId)) {
                continue;
            }
            if (patternMatches(pattern, co_await texts.textOf(occurrences[i]))) {
                books.insert(occurrences[i].bookId);
                picked.insert(i);
            }
        }
    }

    QList<LexemeOccurrence> chosen;
    for (qsizetype i = 0; i < occurrences.size(); ++i) {
        if (picked.contains(i)) {
            LexemeOccurrence occurrence = occurrences[i];
            // Replaces the text in a copy with the one that matched; its chapter is already held,
            // so nothing is read again.
            occurrence.text = co_await texts.textOf(occurrences[i]);
            chosen.append(std::move(occurrence));
        }
    }
    co_return chosen;
}
