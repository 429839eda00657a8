#include "features/review/application/quiz_verse_ref.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

std::optional<int> quizVerseNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

constexpr int kQuizVerseNumbersShown = 5;

} // namespace

std::optional<QuizVerseRef> QuizVerseRef::parseBibleLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.path() != QLatin1String("/bible")) {
        return std::nullopt;
    }
    const QUrlQuery query(url);
    const QString book = query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded).trimmed();
    const std::optional<int> chapter = quizVerseNumber(query.queryItemValue(QStringLiteral("chapter"), QUrl::FullyDecoded));
    const std::optional<int> verse = quizVerseNumber(query.queryItemValue(QStringLiteral("verse"), QUrl::FullyDecoded));
    if (book.isEmpty() || !chapter || !verse) {
        return std::nullopt;
    }
    return QuizVerseRef{book, *chapter, *verse, *verse};
}

QList<int> QuizVerseRef::numbers() const
{
    QList<int> out;
    for (int number = verse; number <= endVerse && out.size() < kQuizVerseNumbersShown; ++number) {
        out.append(number);
    }
    return out;
}

QString QuizVerseRef::reference(const QString &bookName) const
{
    QString text = bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    if (verse < endVerse) {
        text += QChar(0x2013) + QString::number(endVerse);
    }
    return text;
}

QString QuizVerseRef::toString() const
{
    return QStringLiteral("QuizVerseRef(") + reference(book) + QLatin1Char(')');
}

size_t qHash(const QuizVerseRef &ref, size_t seed)
{
    return qHashMulti(seed, ref.book, ref.chapter, ref.verse, ref.endVerse);
}
