/*
 * Drives the sign-up section as a user would, by setting field text, tapping the button and
 * emitting the field's submit signal. Text changes flow to the strength meter, the checklist and
 * the button's validity; a valid submission reaches a callback that records it. A small host owns
 * the section and that record, and each test builds its own.
 */
#include "features/onboarding/presentation/widgets/email_password_section.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/circular_progress.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct SignUpFormHost
{
    // The callback stores email and password joined by a bar, which makes the spaces kept in
    // either one visible. It captures this, so the host must stay where it was built.
    SignUpFormHost()
        : section([this](const QString &email, const QString &password) { submitted << email + QStringLiteral("|") + password; })
    {
        section.resize(440, 600);
        section.show();
        // One frame lets the layout settle before positions are read or taps are aimed.
        TestSupport::pumpFrame();
    }

    void type(const QString &email, const QString &password, const QString &confirmation)
    {
        section.email()->setText(email);
        section.password()->setText(password);
        section.confirmation()->setText(confirmation);
    }

    // Declared before the section so that it is built first and destroyed last, as the section's
    // callback writes to it.
    QStringList submitted;
    EmailPasswordSection section;
};

} // namespace

TEST(EmailPasswordSection, EveryKeystrokeRedrawsTheMeterAndTheChecklist)
{
    SignUpFormHost host;
    EXPECT_EQ(host.section.meter()->litBars(), 0);
    EXPECT_TRUE(host.section.meter()->strength().label.isEmpty());
    // These pointers are kept through all the typing below, so the rows are updated in place and
    // not rebuilt.
    const QList<_RequirementRow *> rows = host.section.requirements()->rows();
    ASSERT_EQ(rows.size(), 6);
    for (_RequirementRow *row : rows) {
        EXPECT_FALSE(row->requirement().met);
    }
    // Two a row, each half the width, rows top-aligned.
    EXPECT_EQ(rows[0]->y(), rows[1]->y());
    EXPECT_LT(rows[0]->x(), rows[1]->x());
    EXPECT_LT(rows[1]->y(), rows[2]->y());
    // Two columns share the width less a 12 px gap: (440 - 12) / 2 = 214.
    EXPECT_NEAR(rows[0]->width(), (host.section.width() - 12) / 2, 1);

    // The bars show the number of rules met, so "a" and "aB" light one and two bars under the same
    // label.
    const QList<std::tuple<QString, int, QString>> steps
        = {{"a", 1, "Weak"}, {"aB", 2, "Weak"}, {"aB1", 3, "Fair"}, {"aB1!", 4, "Good"}, {"aB1!aB1!", 5, "Strong"}};
    for (const auto &[password, bars, label] : steps) {
        host.section.password()->edit()->setText(password);
        EXPECT_EQ(host.section.meter()->litBars(), bars) << password.toStdString();
        EXPECT_EQ(host.section.meter()->strength().label, label) << password.toStdString();
    }
    // A strong password alone does not meet the last row, because the confirmation is still empty.
    EXPECT_FALSE(rows[5]->requirement().met);
    host.section.confirmation()->edit()->setText(QStringLiteral("aB1!aB1!"));
    EXPECT_TRUE(rows[5]->requirement().met);
    EXPECT_EQ(rows[5]->requirement().label, QStringLiteral("Passwords match"));
}

TEST(EmailPasswordSection, TheButtonSubmitsTheTrimmedEmailAndThePasswordAsTypedOnlyWhenValid)
{
    SignUpFormHost host;
    // Four rules: "Good", still disabled.
    host.type(QStringLiteral("a@b.co"), QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1"));
    EXPECT_FALSE(host.section.createButton()->formValid());
    TestSupport::tapCentre(host.section.createButton());
    EXPECT_TRUE(host.submitted.isEmpty());

    // The spaces belong to the password: they count as the special character and bring the length
    // to nine. The email is trimmed on submission, the password is not.
    host.type(QStringLiteral("  a@b.co "), QStringLiteral(" Abcdef1 "), QStringLiteral(" Abcdef1 "));
    ASSERT_TRUE(host.section.createButton()->formValid());
    TestSupport::tapCentre(host.section.createButton());
    EXPECT_EQ(host.submitted, QStringList{QStringLiteral("a@b.co| Abcdef1 ")});
    // Return in a field submits too.
    Q_EMIT host.section.confirmation()->submitted();
    EXPECT_EQ(host.submitted.size(), 2);

    // While busy: the ring, no label, no press.
    host.section.setBusy(true);
    EXPECT_TRUE(host.section.createButton()->ring()->isVisible());
    TestSupport::tapCentre(host.section.createButton());
    // Return is blocked while busy just like the button, so the count stays at two.
    Q_EMIT host.section.confirmation()->submitted();
    EXPECT_EQ(host.submitted.size(), 2);
    // Opacity moves over time, so the test waits for its end value: full while busy, 0.4 once idle
    // with an invalid email.
    ASSERT_TRUE(TestSupport::waitFor([&] { return host.section.createButton()->opacity() == 1.0; }));

    host.section.setBusy(false);
    host.section.email()->setText(QStringLiteral("a b@c.de"));
    EXPECT_FALSE(host.section.createButton()->formValid());
    ASSERT_TRUE(TestSupport::waitFor([&] { return host.section.createButton()->opacity() == 0.4; }));
}
