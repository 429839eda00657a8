#include "features/review/application/quiz_teaser_card_rules.h"

#include <algorithm>

namespace QuizTeaserCardRules {

std::optional<QString> badgeText(int dueCount, int learnedCount)
{
    if (dueCount > 0) {
        return QString::number(dueCount) + QStringLiteral(" due");
    }
    if (learnedCount >= 1) {
        return QString::number(learnedCount) + QStringLiteral(" learned");
    }
    return std::nullopt;
}

std::optional<QString> dueDiscText(int dueCount)
{
    if (dueCount < 1) {
        return std::nullopt;
    }
    return dueCount >= 100 ? QStringLiteral("99+") : QString::number(dueCount);
}

Pick pickOf(const std::optional<QuizTeaser> &teaser, const std::optional<QString> &picked)
{
    if (!teaser || !picked) {
        return Pick::none;
    }
    return *picked == teaser->exercise.answer ? Pick::right : Pick::wrong;
}

QString statusText(Pick pick, int questionCount, const QString &detail, const QString &answer)
{
    switch (pick) {
    case Pick::right:
        return QStringLiteral("Right. Keep it going in a full round.");
    case Pick::wrong:
        return QStringLiteral("It's \"") + answer + QStringLiteral("\". A round will drill it.");
    case Pick::none:
        break;
    }
    const int minutes = quizRoundMinutes(questionCount);
    QString text = questionCount == 1 ? QStringLiteral("1 question") : QString::number(questionCount) + QStringLiteral(" questions");
    text += QStringLiteral(" · ");
    text += minutes == 1 ? QStringLiteral("about 1 minute") : QStringLiteral("about %1 minutes").arg(minutes);
    if (!detail.isEmpty()) {
        text += QStringLiteral(" · ") + detail;
    }
    return text;
}

QString statusIcon(Pick pick)
{
    switch (pick) {
    case Pick::right:
        return QStringLiteral("check_circle_rounded");
    case Pick::wrong:
        return QStringLiteral("info_outline");
    case Pick::none:
        break;
    }
    return QStringLiteral("timer_outlined");
}

QString buttonLabel(Pick pick)
{
    return pick == Pick::right ? QStringLiteral("Keep going") : QStringLiteral("Start a round");
}

double blankWidth(const QString &answer, double fontSize)
{
    const double natural = double(answer.size()) * fontSize * 0.53 + 14.0;
    return std::clamp(natural, 3.25 * fontSize, 150.0);
}

BlankTail leadingPunctuation(const QString &after)
{
    static const QString marks = QStringLiteral(".,;:!?)]\u2019\u201D\"");
    qsizetype end = 0;
    while (end < after.size() && marks.contains(after.at(end))) {
        ++end;
    }
    return {after.left(end), after.mid(end)};
}

bool PickedWord::pick(const QString &word)
{
    if (m_picked) {
        return false;
    }
    m_picked = word;
    return true;
}

bool PickedWord::teaserChanged(const std::optional<QuizTeaser> &teaser)
{
    const std::optional<QString> id = teaser ? std::optional<QString>(teaser->cardId) : std::nullopt;
    if (m_seen && id == m_cardId) {
        return false;
    }
    m_seen = true;
    m_cardId = id;
    const bool forgot = m_picked.has_value();
    m_picked.reset();
    return forgot;
}

} // namespace QuizTeaserCardRules
