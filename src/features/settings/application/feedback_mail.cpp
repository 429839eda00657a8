/*
 * Composes the text of the feedback mails and encodes a finished mail as a mailto link; nothing is
 * sent here. The build label goes into the device details, which the caller passes to the bug or
 * feature mail, where they close the body.
 */
#include "features/settings/application/feedback_mail.h"

#include "config/build_config.h"

#include <QStringList>
#include <QSysInfo>
#include <QUrl>

QString appBuildLabel(const QString &version, int buildNumber)
{
    // A version of blanks alone counts as empty, and the build number is then dropped too. Any
    // other version is used untrimmed.
    if (version.trimmed().isEmpty()) {
        return QStringLiteral("unknown version");
    }
    return version + QStringLiteral(" (build ") + QString::number(buildNumber) + QLatin1Char(')');
}

QString appBuildLabel()
{
    return appBuildLabel(BuildConfig::appVersion(), BuildConfig::buildNumber());
}

QString deviceDetails(const QString &buildLabel, const QString &systemVersion)
{
    return QStringLiteral("Vellumar ") + buildLabel + QLatin1Char('\n') + QStringLiteral("linux ") + systemVersion;
}

QString deviceDetails()
{
    return deviceDetails(appBuildLabel(), QSysInfo::prettyProductName());
}

FeedbackMail bugReportMail(const QString &buildLabel, const QString &details)
{
    // Each empty string becomes a blank line in the join, leaving room to write under a heading.
    const QStringList lines{QStringLiteral("What happened:"), QString(), QString(), QStringLiteral("Steps to reproduce:"),
        QStringLiteral("1. "), QStringLiteral("2. "), QString(), QStringLiteral("What you expected:"), QString(), QString(),
        QStringLiteral("— the details below help us find it; please leave them —"), details};
    return {QStringLiteral("Bug report · Vellumar ") + buildLabel, lines.join(QLatin1Char('\n'))};
}

FeedbackMail featureRequestMail(const QString &details)
{
    const QStringList lines{QStringLiteral("What would you like to be able to do:"), QString(), QString(),
        QStringLiteral("Where in the app it belongs:"), QString(), QString(), QStringLiteral("Why it matters to your study:"), QString(),
        QString(), details};
    return {QStringLiteral("Feature request · Vellumar"), lines.join(QLatin1Char('\n'))};
}

FeedbackMail supportMail()
{
    return {QStringLiteral("Vellumar support"), QString()};
}

QString mailto(const QString &address, const QString &body, const QString &subject)
{
    // Encoding keeps text from ending its field early: "a&b" becomes "a%26b". Its output is pure
    // ASCII, so fromLatin1 loses nothing. The address is inserted as given.
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
        + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

QString mailto(const QString &address, const FeedbackMail &mail)
{
    // Body comes before subject here, the reverse of FeedbackMail's fields; swapped arguments
    // would still compile.
    return mailto(address, mail.body, mail.subject);
}
