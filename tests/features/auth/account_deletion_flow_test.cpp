#include "features/auth/application/account_deletion_flow.h"
#include "features/auth/application/biometric_auth.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Records which of the five operations ran, in order, and answers as scripted.
struct DeletionRecorder
{
    QStringList calls;
    QStringList passwords;
    AuthMessage passwordAnswer;
    AuthMessage reauthAnswer;
    AuthMessage deleteAnswer;
};

Task<AuthMessage> deletionRecordedAnswer(DeletionRecorder *recorder, QString step, AuthMessage answer)
{
    recorder->calls << step;
    co_return answer;
}

Task<> deletionRecordedStep(DeletionRecorder *recorder, QString step)
{
    recorder->calls << step;
    co_return;
}

AccountDeletionFlow deletionFlowFor(std::optional<QString> provider, DeletionRecorder &recorder)
{
    DeletionRecorder *r = &recorder;
    AccountDeletionFlow::Operations ops;
    ops.verifyPassword = [r](QString password) {
        r->passwords << password;
        return deletionRecordedAnswer(r, QStringLiteral("verifyPassword"), r->passwordAnswer);
    };
    ops.reauthenticate = [r] { return deletionRecordedAnswer(r, QStringLiteral("reauthenticate"), r->reauthAnswer); };
    ops.deleteAccount = [r] { return deletionRecordedAnswer(r, QStringLiteral("deleteAccount"), r->deleteAnswer); };
    ops.wipeLocalLibrary = [r] { return deletionRecordedStep(r, QStringLiteral("wipeLocalLibrary")); };
    ops.resetOnboarding = [r] { return deletionRecordedStep(r, QStringLiteral("resetOnboarding")); };
    return AccountDeletionFlow(std::move(provider), std::move(ops));
}

} // namespace

TEST(AccountDeletionFlowTest, ConfirmationWordIsTrimmedAndUpperCased)
{
    struct Row
    {
        QString typed;
        bool passes;
    };
    const Row rows[] = {
        {QStringLiteral("DELETE"), true},
        {QStringLiteral("delete"), true},
        {QStringLiteral(" Delete "), true},
        {QStringLiteral(" delete "), true},
        {QStringLiteral("DELET"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("DELETE IT"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        EXPECT_EQ(AccountDeletionFlow::confirmationPasses(row.typed), row.passes);
    }
}

TEST(AccountDeletionFlowTest, ProviderDecidesThePasswordFieldTheHintAndTheLabel)
{
    struct Row
    {
        std::optional<QString> provider;
        bool usesPassword;
        QString label;
        QString hint;
    };
    const Row rows[] = {
        {QStringLiteral("google"), false, QStringLiteral("Confirm with Google & delete"),
            QStringLiteral("You'll re-confirm with Google to continue.")},
        {QStringLiteral("apple"), false, QStringLiteral("Confirm with Apple & delete"),
            QStringLiteral("You'll re-confirm with Apple to continue.")},
        {QStringLiteral("other"), true, QStringLiteral("Delete my account"), QStringLiteral("You'll re-confirm with Apple to continue.")},
        {QStringLiteral("email"), true, QStringLiteral("Delete my account"), QStringLiteral("You'll re-confirm with Apple to continue.")},
        {std::nullopt, true, QStringLiteral("Delete my account"), QStringLiteral("You'll re-confirm with Apple to continue.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.provider.value_or(QStringLiteral("<none>")).toStdString());
        DeletionRecorder recorder;
        const AccountDeletionFlow flow = deletionFlowFor(row.provider, recorder);
        EXPECT_EQ(flow.usesPassword(), row.usesPassword);
        EXPECT_EQ(flow.deleteLabel(), row.label);
        EXPECT_EQ(flow.secondFactorHint(), row.hint);
    }
}

TEST(AccountDeletionFlowTest, PasswordIdentityAnswers)
{
    struct Row
    {
        const char *name;
        QString password;
        AuthMessage signInAnswer;
        AuthMessage expected;
        QStringList calls;
    };
    const Row rows[] = {
        {"empty password: no call", QString(), std::nullopt, AccountDeletionFlow::kEmptyPasswordMessage, {}},
        {"spaces count as a password", QStringLiteral("  "), std::nullopt, std::nullopt, {QStringLiteral("verifyPassword")}},
        {"any sign-in failure reads as a wrong password", QStringLiteral("pw"), QStringLiteral("Invalid login credentials"),
            AccountDeletionFlow::kWrongPasswordMessage, {QStringLiteral("verifyPassword")}},
        {"a user without e-mail too", QStringLiteral("pw"), QStringLiteral("no email"), AccountDeletionFlow::kWrongPasswordMessage,
            {QStringLiteral("verifyPassword")}},
        {"right password", QStringLiteral(" pw "), std::nullopt, std::nullopt, {QStringLiteral("verifyPassword")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DeletionRecorder recorder;
        recorder.passwordAnswer = row.signInAnswer;
        const AccountDeletionFlow flow = deletionFlowFor(std::nullopt, recorder);
        EXPECT_EQ(TestSupport::runTask(flow.verifyIdentity(row.password)), row.expected);
        EXPECT_EQ(recorder.calls, row.calls);
        if (!row.calls.isEmpty()) {
            // The password goes to the sign-in exactly as typed.
            EXPECT_EQ(recorder.passwords, QStringList{row.password});
        }
    }
}

TEST(AccountDeletionFlowTest, ProviderIdentityPassesTheReauthenticationMessageUnchanged)
{
    for (const AuthMessage &answer : {AuthMessage(), AuthMessage(QStringLiteral("Re-authentication timed out. Please try again."))}) {
        DeletionRecorder recorder;
        recorder.reauthAnswer = answer;
        const AccountDeletionFlow flow = deletionFlowFor(QStringLiteral("google"), recorder);
        EXPECT_EQ(TestSupport::runTask(flow.verifyIdentity(QString())), answer);
        EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("reauthenticate")});
    }
}

TEST(AccountDeletionFlowTest, RunStopsAtADeletionMessageAndOtherwiseWipesThenResets)
{
    DeletionRecorder failing;
    failing.deleteAnswer = QStringLiteral("Could not delete your account: quota");
    EXPECT_EQ(TestSupport::runTask(deletionFlowFor(std::nullopt, failing).run()), failing.deleteAnswer);
    EXPECT_EQ(failing.calls, QStringList{QStringLiteral("deleteAccount")});

    DeletionRecorder passing;
    EXPECT_EQ(TestSupport::runTask(deletionFlowFor(std::nullopt, passing).run()), std::nullopt);
    EXPECT_EQ(passing.calls,
        (QStringList{QStringLiteral("deleteAccount"), QStringLiteral("wipeLocalLibrary"), QStringLiteral("resetOnboarding")}));
}

TEST(BiometricAuthTest, AnswersFalseWithoutALocalAuthenticationService)
{
    EXPECT_FALSE(TestSupport::runTask(BiometricAuth::isAvailable()));
    EXPECT_FALSE(TestSupport::runTask(BiometricAuth::authenticate(QStringLiteral("Unlock your journal"))));
}
