// Right-to-left words inside a sentence are isolated, so the sentence keeps its direction.

#include "utils/bidi_text.h"

#include <gtest/gtest.h>

namespace {

const QString kFsi(QChar(0x2068));
const QString kPdi(QChar(0x2069));

TEST(BidiText, RightToLeftRunsAreIsolatedAndTheSentenceLeadsTheLine)
{
    const QString anoki = QStringLiteral("אָנֹכִי");
    const struct
    {
        QString text;
        QString isolated;
    } cases[] = {
        // The quiz sentence: the Hebrew word first, the English sentence after it.
        {anoki + QStringLiteral(" · ʼânôkîy means I."), kFsi + anoki + kPdi + QStringLiteral(" · ʼânôkîy means I.")},
        // Inside a sentence; the spaces between two words of one phrase stay in the run.
        {QStringLiteral("the meaning of בְּרֵאשִׁית בָּרָא here"),
            QStringLiteral("the meaning of ") + kFsi + QStringLiteral("בְּרֵאשִׁית בָּרָא") + kPdi + QStringLiteral(" here")},
        // Two runs apart.
        {QStringLiteral("אב and גד"), kFsi + QStringLiteral("אב") + kPdi + QStringLiteral(" and ") + kFsi + QStringLiteral("גד") + kPdi},
        // Nothing to isolate: an English line, a Hebrew line, an empty text.
        {QStringLiteral("love means charity."), QStringLiteral("love means charity.")},
        {QStringLiteral("אָנֹכִי יְהוָה"), QStringLiteral("אָנֹכִי יְהוָה")},
        {QString(), QString()},
        // Already isolated words are left as they are.
        {kFsi + anoki + kPdi + QStringLiteral(" means I."), kFsi + anoki + kPdi + QStringLiteral(" means I.")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isolateRightToLeftRuns(c.text), c.isolated) << c.text.toStdString();
    }
    // The line now reads left to right: its first strong letter outside the isolate is Latin.
    EXPECT_EQ(lineDirectionOf(cases[0].text), Qt::RightToLeft);
    EXPECT_EQ(lineDirectionOf(isolateRightToLeftRuns(cases[0].text)), Qt::LeftToRight);
    EXPECT_EQ(lineDirectionOf(cases[4].text), Qt::RightToLeft);
    EXPECT_EQ(lineDirectionOf(QString()), Qt::LeftToRight);
}

} // namespace
