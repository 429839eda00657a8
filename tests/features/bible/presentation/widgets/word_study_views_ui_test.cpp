/*
 * Checks two small pieces of the word study panel: the line telling which witnesses the BSB
 * follows where it departs from the Masoretic Text, and the callout for a word without an
 * original-language match. The line is built from a future of parsed text notes, and a table of
 * cases varies the translation, the Strong's number and the verse around a single annotated word.
 */
#include "features/bible/presentation/widgets/word_study/word_study_views.h"

#include "features/bible/domain/word_study/word_study_texts.h"

#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The value is set before the future is handed out, so a line built on it can be read at once,
// with no event loop in between. Both notes sit on the same word of Genesis 4:8, and only the
// "departs" one may yield a sentence.
SharedFuture<BsbTextBasis> wordStudyViewsBasis()
{
    Promise<BsbTextBasis> promise;
    promise.setValue(BsbTextBasis::parse(QStringLiteral(R"({"books":{"gen":{"4":{"8":[
        {"kind":"variant","note":"Some manuscripts","strong":"H0559"},
        {"kind":"departs","note":"SP, LXX","follows":"SP, LXX, Syriac, and Vulgate","strong":"H0559"}]}}}})")));
    return promise.future();
}

// The line speaks only of a departing BSB note on this very word, and takes no space
// otherwise.
TEST(WordStudyViewsTest, TheTextBasisLineNamesTheWitnessTheBsbFollows)
{
    // The first two rows show that the translation's case and the number's "H0" prefix make no
    // difference. The other three each change one thing, translation, word or verse, and must give
    // no sentence. The expected text names Syriac and Vulgate, which stand in the note's `follows`
    // and not in its `note`.
    const struct
    {
        const char *translation;
        const char *strong;
        int verse;
        const char *sentence;
    } cases[] = {
        {"bsb", "H0559", 8,
            "BSB follows the Samaritan Pentateuch, Septuagint, Syriac, and Vulgate here, not the Masoretic Text, so the Hebrew above "
            "is the MT’s word."},
        {"BSB", "559", 8,
            "BSB follows the Samaritan Pentateuch, Septuagint, Syriac, and Vulgate here, not the Masoretic Text, so the Hebrew above "
            "is the MT’s word."},
        {"kjv", "H0559", 8, ""},
        {"bsb", "H0001", 8, ""},
        {"bsb", "H0559", 9, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.translation) + " " + c.strong);
        WordStudyTextBasisLine line(QString::fromLatin1(c.translation), QString::fromLatin1(c.strong), QStringLiteral("gen"), 4, c.verse,
            nullptr, wordStudyViewsBasis());
        EXPECT_EQ(line.sentence(), QString::fromUtf8(c.sentence));
        // Checked in both directions: hidden without a sentence, and not hidden with one.
        EXPECT_EQ(line.isHidden(), line.sentence().isEmpty());
    }

    // A basis that failed to load is an empty one: no line.
    Promise<BsbTextBasis> failed;
    failed.setException(std::make_exception_ptr(std::runtime_error("broken")));
    WordStudyTextBasisLine none(QStringLiteral("bsb"), QStringLiteral("H0559"), QStringLiteral("gen"), 4, 8, nullptr, failed.future());
    EXPECT_TRUE(none.sentence().isEmpty());
    EXPECT_TRUE(none.isHidden());
}

TEST(WordStudyViewsTest, TheAnchorCalloutSaysWhyTheWordHasNoMatch)
{
    // The callout comes back as a plain pointer, and the test takes ownership of it.
    std::unique_ptr<QWidget> callout(wordStudyAnchorCallout(QStringLiteral("esv"), QStringLiteral("bsb"), QStringLiteral("grace")));
    QStringList texts;
    for (const QLabel *label : callout->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    // The size is asserted because the at() calls below need both labels; the heading comes first,
    // then the explanation.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0), QStringLiteral("No original-language match"));
    EXPECT_EQ(texts.at(1), wordStudyAnchorCalloutText(QStringLiteral("esv"), QStringLiteral("bsb"), QStringLiteral("grace")));
}

} // namespace
