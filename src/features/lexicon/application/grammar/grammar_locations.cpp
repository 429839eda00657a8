#include "features/lexicon/application/grammar/grammar_locations.h"

#include <QUrl>

QString grammarRuleLocation(const QString &ruleId, const QString &translationId)
{
    return QStringLiteral("/grammar/rule/") + QString::fromLatin1(QUrl::toPercentEncoding(ruleId)) + QStringLiteral("?translation=")
        + QString::fromLatin1(QUrl::toPercentEncoding(translationId));
}

QString grammarLibraryLocation(bool hebrew, const QString &translationId)
{
    return QStringLiteral("/grammar?lang=") + (hebrew ? QStringLiteral("hebrew") : QStringLiteral("greek"))
        + QStringLiteral("&translation=") + QString::fromLatin1(QUrl::toPercentEncoding(translationId));
}
