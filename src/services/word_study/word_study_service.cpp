#include "services/word_study/word_study_service.h"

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
