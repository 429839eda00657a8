/*
 * Follows a feedback mail from its parts to the finished link. Version and build number become a
 * label, the label and the system name become the device details, and these go into the subject
 * and body of a mail. The last step turns address, subject and body into a mailto link, which is
 * then taken apart again to show that nothing was lost or encoded twice.
 */
#include "features/settings/application/feedback_mail.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kAddress = QStringLiteral("help@example.org");

TEST(FeedbackMail, BuildLabelAndDeviceDetails)
{
    EXPECT_EQ(appBuildLabel(QStringLiteral("1.4.0"), 57), QStringLiteral("1.4.0 (build 57)"));
    // Without a version the build number is left out too, so 57 does not appear.
    EXPECT_EQ(appBuildLabel(QString(), 57), QStringLiteral("unknown version"));
    // The app name and the word linux are not arguments; deviceDetails adds them itself.
    EXPECT_EQ(deviceDetails(QStringLiteral("1.4.0 (build 57)"), QStringLiteral("Debian GNU/Linux 12 (bookworm)")),
        QStringLiteral("Vellumar 1.4.0 (build 57)\nlinux Debian GNU/Linux 12 (bookworm)"));
}

TEST(FeedbackMail, TheThreeMessages)
{
    const QString details = QStringLiteral("Vellumar 1.4.0 (build 57)\nlinux Debian");
    const FeedbackMail bug = bugReportMail(QStringLiteral("1.4.0 (build 57)"), details);
    EXPECT_EQ(bug.subject, QStringLiteral("Bug report · Vellumar 1.4.0 (build 57)"));
    // Comparing line by line also pins the blank lines left for answers and the space after "1. "
    // and "2. ".
    EXPECT_EQ(bug.body.split('\n'),
        (QStringList{"What happened:", "", "", "Steps to reproduce:", "1. ", "2. ", "", "What you expected:", "", "",
            "— the details below help us find it; please leave them —", "Vellumar 1.4.0 (build 57)", "linux Debian"}));

    const FeedbackMail feature = featureRequestMail(details);
    // Unlike the bug report, this subject has no version; it stands in the body, with the details.
    EXPECT_EQ(feature.subject, QStringLiteral("Feature request · Vellumar"));
    EXPECT_EQ(feature.body.split('\n'),
        (QStringList{"What would you like to be able to do:", "", "", "Where in the app it belongs:", "", "",
            "Why it matters to your study:", "", "", "Vellumar 1.4.0 (build 57)", "linux Debian"}));

    EXPECT_EQ(supportMail(), (FeedbackMail{QStringLiteral("Vellumar support"), QString()}));
}

TEST(FeedbackMail, TheLinkEncodesSubjectAndBodyOnce)
{
    const QString label = appBuildLabel(QStringLiteral("1.4.0"), 57);
    const FeedbackMail bug = bugReportMail(label, deviceDetails(label, QStringLiteral("Debian 12")));
    const QString link = mailto(kAddress, bug);

    const QString prefix = QStringLiteral("mailto:") + kAddress + QStringLiteral("?subject=");
    ASSERT_TRUE(link.startsWith(prefix));
    // Cuts at the first "&body=", so the subject must not contain that text unencoded.
    const QString subject = link.mid(prefix.size()).section(QStringLiteral("&body="), 0, 0);
    // The middle dot is two bytes in UTF-8, hence %C2%B7. A second round of encoding would turn
    // %20 into %2520.
    EXPECT_EQ(subject, QStringLiteral("Bug%20report%20%C2%B7%20Vellumar%201.4.0%20%28build%2057%29"));
    EXPECT_EQ(QUrl::fromPercentEncoding(subject.toLatin1()), QStringLiteral("Bug report · Vellumar 1.4.0 (build 57)"));
    EXPECT_FALSE(link.contains(' '));
    // In a mailto link a plus sign is a plus sign and not a space, so form encoding would show up
    // in the mail.
    EXPECT_FALSE(link.contains('+'));

    // Read strictly, the link gives back every line of the body.
    const QUrl url = QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), kAddress);
    const QString body = link.section(QStringLiteral("&body="), 1);
    EXPECT_TRUE(body.contains(QStringLiteral("%0A")));
    EXPECT_EQ(QUrl::fromPercentEncoding(body.toLatin1()), bug.body);

    // An empty body still leaves its parameter in the link.
    EXPECT_TRUE(mailto(kAddress, supportMail()).endsWith(QStringLiteral("&body=")));
    EXPECT_EQ(mailto(kAddress, supportMail()), QStringLiteral("mailto:help@example.org?subject=Vellumar%20support&body="));
}

} // namespace
