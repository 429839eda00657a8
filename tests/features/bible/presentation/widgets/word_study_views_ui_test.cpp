#include "features/bible/presentation/widgets/word_study/word_study_views.h"

#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The line names the tagged texts the app ships, whatever edition the study ran against.
TEST(WordStudyViewsTest, TheTextBasisLineNamesTheDataShipped)
{
    const struct
    {
        const char *source;
        const char *strong;
        const char *sentence;
    } cases[] = {
        {"kjv", "G0025", "Text basis: the Greek New Testament (SBLGNT with MorphGNT), via the KJV"},
        {"bsb", "G4160", "Text basis: the Greek New Testament (SBLGNT with MorphGNT), via the BSB"},
        {"kjv", "H0430", "Text basis: the Hebrew Bible (Open Scriptures Hebrew Bible), via the KJV"},
        {"web", "h1254", "Text basis: the Hebrew Bible (Open Scriptures Hebrew Bible), via the WEB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.strong);
        EXPECT_EQ(wordStudyTextBasisSentence(QString::fromLatin1(c.source), QString::fromLatin1(c.strong)), QString::fromUtf8(c.sentence));
        std::unique_ptr<QWidget> line(
            wordStudyTextBasisLine(QString::fromLatin1(c.source), QString::fromLatin1(c.strong), QStringLiteral("john"), 3, 16));
        const auto *label = qobject_cast<QLabel *>(line.get());
        const QString shown = label ? label->text() : line->findChild<QLabel *>()->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.sentence));
        EXPECT_FALSE(shown.contains(QStringLiteral("TAGNT")) || shown.contains(QStringLiteral("TAHOT")));
    }
}

} // namespace
