#include "features/paths/domain/trivia_play_request.h"

#include <QStringList>

TriviaPlayRequest TriviaPlayRequest::fromQuery(const QList<QPair<QString, QString>> &query)
{
    return TriviaPlayRequest{query};
}

QString TriviaPlayRequest::describe() const
{
    QStringList parts;
    for (const auto &[key, value] : parameters) {
        parts << key + QLatin1Char('=') + value;
    }
    return parts.join(QLatin1Char('&'));
}
