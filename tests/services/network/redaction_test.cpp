#include "services/network/redaction.h"

#include <gtest/gtest.h>

TEST(RedactionTest, MasksCredentialsWhereverTheyAppear)
{
    const QString key = QStringLiteral("sb_publishable_abcdefghijklmnop");
    const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl");
    struct Case
    {
        QString input;
        QStringList mustNotContain;
    };
    const Case cases[] = {
        {QStringLiteral("Authorization: Bearer ") + token, {token}},
        {QStringLiteral("authorization=Bearer%20abc123def456"), {QStringLiteral("abc123def456")}},
        {QStringLiteral("apikey: ") + key + QStringLiteral(" rejected"), {key}},
        {QStringLiteral("https://h/x?apikey=") + key + QStringLiteral("&a=1"), {key}},
        {QStringLiteral("{\"access_token\":\"zzzzzzzzzz\",\"refresh_token\":\"yyyyyyyyyy\"}"),
            {QStringLiteral("zzzzzzzzzz"), QStringLiteral("yyyyyyyyyy")}},
        {QStringLiteral("server said: token ") + token + QStringLiteral(" is invalid"), {token}},
    };
    for (const Case &c : cases) {
        const QString out = Redaction::redact(c.input, {key, token});
        for (const QString &secret : c.mustNotContain) {
            EXPECT_FALSE(out.contains(secret)) << out.toStdString();
        }
        EXPECT_TRUE(out.contains(Redaction::kMask)) << out.toStdString();
    }
    // Ordinary text passes unchanged.
    EXPECT_EQ(Redaction::redact(QStringLiteral("Connection refused"), {key}), QStringLiteral("Connection refused"));
}
