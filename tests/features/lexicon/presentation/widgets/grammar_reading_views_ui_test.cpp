// The grammar views over the engine's own readings of real verses: Titus 2:13 (one
// article over "God and Saviour") and Matthew 3:7 (one article over two plural groups),
// their word grids with the rule badges and the painted verse with the rule open; and the
// word notes of ἠγάπησεν (John 3:16) and וַיֹּאמֶר (Genesis 1:3) with their form sentences.
// The grabs are looked at by eye.

#include "features/lexicon/application/source_text/original_text_grammar.h"
#include "features/lexicon/domain/grammar_marks.h"
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"
#include "features/lexicon/presentation/widgets/grammar_painted_verse.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/widgets/font_px.h"

#include "generated_source_text.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The number of the reading's match of a rule, from 1; 0 when it has none.
int readingViewsNumberOf(const GrammarReading &reading, const char *ruleId)
{
    for (qsizetype k = 0; k < reading.matches.size(); ++k) {
        if (reading.matches.at(k).rule.id == QLatin1String(ruleId)) {
            return int(k) + 1;
        }
    }
    return 0;
}

QLabel *readingViewsNote(const GrammarMatch &match)
{
    auto *label = new QLabel(match.rule.name + QStringLiteral(" — ") + match.note);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TEST(GrammarReadingViews, GrabsOfTheEngineOnRealVerses)
{
    REQUIRE_OPEN_DATA_ASSET("assets/word_study/strong_index_bsb.json");
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_titus.json")) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    TestSupport::GeneratedSourceText g;
    const struct
    {
        const char *book;
        int chapter;
        int verse;
        const char *rule;
        const char *grab;
    } verses[] = {
        {"titus", 2, 13, "greek.sharp", "grammar_reading_titus_2_13"},
        {"matthew", 3, 7, "greek.article-plural", "grammar_reading_matthew_3_7"},
    };
    for (const auto &v : verses) {
        SCOPED_TRACE(v.grab);
        const std::optional<OriginalTextAlignment> alignment = g.load(QString::fromLatin1(v.book), v.chapter, v.verse, "bsb");
        ASSERT_TRUE(alignment);
        const GrammarReading reading = grammarReadingOf(*alignment, std::nullopt);
        const int open = readingViewsNumberOf(reading, v.rule);
        ASSERT_GT(open, 0);

        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(new GrammarViewSwitch(InterlinearView::rules, int(reading.matches.size()), 0, {}));
        auto *grid = new GrammarOriginalGrid(*alignment, reading, fontPx(21), std::nullopt, std::nullopt, {});
        column->addWidget(new OriginalTextVerseCard(grid));
        column->addWidget(new OriginalTextVerseCard(
            new GrammarPaintedVerse(*alignment, reading, open, fontPx(21), fontPx(16), alignment->source.toUpper())));
        for (const GrammarMatch &match : reading.matches) {
            column->addWidget(new GrammarStrengthLine(match));
            column->addWidget(readingViewsNote(match));
        }
        column->addStretch(1);
        // Tall enough for everything: a squeezed page cuts the cards' last lines off.
        page.resize(560, std::max(720, column->heightForWidth(560)));
        page.show();
        QCoreApplication::processEvents();
        TestSupport::saveGrab(page.grab().toImage(), QString::fromLatin1(v.grab));

        // The cells of the match's words carry its number; the others do not.
        const QList<int> words = reading.matches.at(open - 1).words();
        ASSERT_EQ(grid->cells().size(), alignment->original.size());
        for (qsizetype k = 0; k < alignment->original.size(); ++k) {
            EXPECT_EQ(reading.numbersFor(int(k)).contains(open), words.contains(int(k))) << k;
        }
    }
}

TEST(GrammarReadingViews, GrabsOfTheWordNotesOfRealWords)
{
    REQUIRE_OPEN_DATA_ASSET("assets/word_study/strong_index_bsb.json");
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_john.json")
        || !TestSupport::generatedAssetExists("assets/tagged_text/TAHOT_genesis.json")) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    TestSupport::GeneratedSourceText g;
    const struct
    {
        const char *book;
        int chapter;
        int verse;
        const char *strong;
        const char *note;
        const char *grab;
    } words[] = {
        {"john", 3, 16, "G0025", "Aorist: the act as a whole, without saying how long; in the indicative, usually past.",
            "grammar_word_notes_john_3_16"},
        {"genesis", 1, 3, "H0559", "Sequential imperfect: “and then…”, the main line of a story.", "grammar_word_notes_genesis_1_3"},
    };
    for (const auto &w : words) {
        SCOPED_TRACE(w.grab);
        const std::optional<OriginalTextAlignment> alignment = g.load(QString::fromLatin1(w.book), w.chapter, w.verse, "bsb");
        ASSERT_TRUE(alignment);
        const GrammarReading reading = grammarReadingOf(*alignment, std::nullopt);
        const auto found = std::find_if(reading.verse.words.cbegin(), reading.verse.words.cend(),
            [&](const GrammarWord &word) { return word.strong == QLatin1String(w.strong); });
        ASSERT_NE(found, reading.verse.words.cend());
        // The selected word's notes say its form in the Part's own sentence.
        EXPECT_EQ(grammarWordNotes(reading, found->index).formNotes, QStringList{QString::fromUtf8(w.note)});

        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(new OriginalTextVerseCard(
            new GrammarPaintedVerse(*alignment, reading, 0, fontPx(21), fontPx(16), alignment->source.toUpper())));
        column->addWidget(new QLabel(found->form));
        column->addWidget(new GrammarWordNotes(reading, found->index, {}));
        column->addStretch(1);
        page.resize(560, 520);
        page.show();
        QCoreApplication::processEvents();
        TestSupport::saveGrab(page.grab().toImage(), QString::fromLatin1(w.grab));
    }
}
