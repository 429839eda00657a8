#pragma once

#include <QString>

// The e-mails of the feedback and support sheet: the build label and device details the
// reports carry, the three messages and the mail link that hands one to a mail program.

// One message before it becomes a link.
struct FeedbackMail
{
    QString subject;
    QString body;

    bool operator==(const FeedbackMail &) const = default;
};

// "1.4.0 (build 57)"; "unknown version" when the version cannot be read (empty).
QString appBuildLabel(const QString &version, int buildNumber);
// The same for this build.
QString appBuildLabel();
// "Vellumar " + the build label, a line break, "linux " + the system's version text.
QString deviceDetails(const QString &buildLabel, const QString &systemVersion);
// The same for this build and the running system.
QString deviceDetails();

FeedbackMail bugReportMail(const QString &buildLabel, const QString &details);
FeedbackMail featureRequestMail(const QString &details);
FeedbackMail supportMail();

// "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body
// percent-encoded (a space is %20, a line break %0A), so the link can be read strictly.
QString mailto(const QString &address, const QString &body, const QString &subject);
QString mailto(const QString &address, const FeedbackMail &mail);
