#include "services/word_study/word_study_service.h"

#include <QRegularExpression>

namespace {

QString trimmedStart(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).isSpace()) {
        ++begin;
    }
    return text.mid(begin);
}

} // namespace

WordStudyService::SuperscriptionSplit WordStudyService::splitSuperscription(const QString &text)
{
    const QString start = trimmedStart(text);
    if (!start.startsWith(QLatin1Char('['))) {
        return {text, std::nullopt};
    }
    const qsizetype close = start.indexOf(QLatin1Char(']'));
    if (close <= 0) {
        return {text, std::nullopt};
    }
    const QString superscription = start.mid(1, close - 1).trimmed();
    const QString rest = trimmedStart(start.mid(close + 1));
    if (superscription.isEmpty() || rest.isEmpty()) {
        return {text, std::nullopt};
    }
    return {rest, superscription};
}

QString WordStudyService::cleanDisplayText(const QString &text)
{
    static const QRegularExpression footnote(QStringLiteral(R"(\\f .*?\\f\*)"));
    static const QRegularExpression taggedWord(QStringLiteral(R"(\\\+?w\s+([^|\\]+?)\|([^\\]*?)\\\+?w\*)"));
    static const QRegularExpression marker(QStringLiteral(R"(\\[a-z0-9+\-]+\*?)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));

    QString cleaned = splitSuperscription(text).text;
    cleaned.replace(footnote, QStringLiteral(" "));
    QString words;
    qsizetype last = 0;
    for (auto it = taggedWord.globalMatch(cleaned); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        words += cleaned.mid(last, match.capturedStart() - last);
        words += match.captured(1).trimmed();
        last = match.capturedEnd();
    }
    words += cleaned.mid(last);
    words.replace(QStringLiteral("\\add"), QStringLiteral(" "));
    words.replace(marker, QStringLiteral(" "));
    words.replace(QLatin1Char('*'), QLatin1Char(' '));
    words.replace(blanks, QStringLiteral(" "));
    return words.trimmed();
}
