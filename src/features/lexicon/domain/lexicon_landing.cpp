/*
 * Works out the figures and picks the wording for the lexicon's landing page. One filter selects
 * and orders the corpora, and the vocabulary shapes and the size overviews are both built from its
 * result, so entries at the same position describe the same corpus. For a shape, the frequency
 * list becomes plain counts and then cumulative shares at fixed word numbers. The layout functions
 * keep no state and depend on their arguments alone.
 */
#include "features/lexicon/domain/lexicon_landing.h"

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "utils/number_text.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

namespace {

const QString kLandingGreekCorpus = QStringLiteral("TAGNT");

QString landingCorpusName(bool greek)
{
    return greek ? QStringLiteral("Greek New Testament") : QStringLiteral("Hebrew Old Testament");
}

// The corpora the footer describes: some words and at least one lemma record.
QList<const LexemeCorpus *> landingCorpora(const LexemeIndex &index)
{
    // Holds pointers to the corpora the index hands out, not copies, so the list must not be kept
    // longer than they live.
    QList<const LexemeCorpus *> corpora;
    for (const LexemeCorpus &corpus : index.corpora()) {
        // The pointer test on `lemmas` has to stand before its size is read. Requiring a word
        // total of at least 1 also keeps the later share division away from zero.
        if (corpus.totalWords >= 1 && corpus.lemmas && corpus.lemmas->size() > 0 && !corpus.byFrequency().isEmpty()) {
            corpora.append(&corpus);
        }
    }
    // The Greek first; two of one language keep the index's order.
    std::stable_sort(corpora.begin(), corpora.end(),
        [](const LexemeCorpus *a, const LexemeCorpus *b) { return a->id == kLandingGreekCorpus && b->id != kLandingGreekCorpus; });
    return corpora;
}

} // namespace

int VocabularyMilestone::percent() const
{
    return int(std::round(share * 100.0));
}

QList<VocabularyMilestone> vocabularyMilestones(const QList<int> &countsMostFrequentFirst, int totalWords)
{
    // Must stay in ascending order, because a single index walks the thresholds in step with the
    // word number.
    static constexpr int kThresholds[] = {50, 100, 250, 500, 1000};
    QList<VocabularyMilestone> milestones;
    if (totalWords <= 0) {
        return milestones;
    }
    // Sums in 64 bits, as many int counts added together could overflow an int.
    qint64 running = 0;
    size_t next = 0;
    // Stops at the end of the list or after the last threshold, whichever comes first: 120 lemmas
    // give milestones at 50 and 100 and none at 250.
    for (qsizetype n = 1; n <= countsMostFrequentFirst.size() && next < std::size(kThresholds); ++n) {
        running += countsMostFrequentFirst.at(n - 1);
        if (n == kThresholds[next]) {
            // The sum is made a double before dividing, since integer division would give 0 for a
            // partial share. With 600 of 1000 words covered after 50 lemmas, the share is 0.6.
            milestones.append(VocabularyMilestone{int(n), double(running) / totalWords});
            ++next;
        }
    }
    return milestones;
}

QList<LexiconVocabularyShape> lexiconVocabularyShapes(const LexemeIndex &index)
{
    QList<LexiconVocabularyShape> shapes;
    for (const LexemeCorpus *corpus : landingCorpora(index)) {
        const QList<LexemeTotal> &totals = corpus->byFrequency();
        QList<int> counts;
        counts.reserve(totals.size());
        int hapax = 0;
        for (const LexemeTotal &total : totals) {
            counts.append(total.count);
            hapax += total.count == 1 ? 1 : 0;
        }
        const bool greek = corpus->id == kLandingGreekCorpus;
        // The lemma count comes from the same list the hapax count was taken over, so "n of the m"
        // can't have n above m.
        shapes.append(LexiconVocabularyShape{
            landingCorpusName(greek), greek, vocabularyMilestones(counts, corpus->totalWords), hapax, int(totals.size())});
    }
    return shapes;
}

QList<LexiconCorpusOverview> lexiconCorpusOverviews(const LexemeIndex &index)
{
    QList<LexiconCorpusOverview> overviews;
    for (const LexemeCorpus *corpus : landingCorpora(index)) {
        const bool greek = corpus->id == kLandingGreekCorpus;
        overviews.append(LexiconCorpusOverview{
            landingCorpusName(greek), greek, corpus->totalWords, int(corpus->byFrequency().size()), int(corpus->order.size())});
    }
    return overviews;
}

std::optional<QString> vocabularyOnceLine(const LexiconVocabularyShape &shape)
{
    if (shape.hapaxCount <= 0) {
        return std::nullopt;
    }
    return groupedCount(shape.hapaxCount) + QStringLiteral(" of the ") + groupedCount(shape.lemmaCount)
        + QStringLiteral(" appear exactly once");
}

namespace LexiconLandingLayout {

double contentWidth(bool desktopShell)
{
    return desktopShell ? kDesktopContent : kNarrowContent;
}

double sideInset(double width, bool desktopShell)
{
    // The 24 is both sides' 12 px margin. A desktop width of 1600 gives (1600 - 1360 - 24) / 2 =
    // 108; a narrow width of 900 gives -12, which becomes 0.
    return std::max(0.0, (width - contentWidth(desktopShell) - 24) / 2);
}

QString heroImagePath(bool desktopShell)
{
    return desktopShell ? QStringLiteral("assets/lexicon/hero.jpg") : QStringLiteral("assets/lexicon/hero_mobile.jpg");
}

ThemeSlot themeSlot(std::optional<bool> setsLoadedEmpty, bool setsFailed, bool indexMissing)
{
    // Failure is tested first, so it wins even when no load result is present and the spinner
    // would otherwise show.
    if (setsFailed) {
        return ThemeSlot::failed;
    }
    // Asks whether there is a result at all, not whether the result is true.
    if (!setsLoadedEmpty) {
        return ThemeSlot::spinner;
    }
    // The pack card needs both conditions: an empty result with the index present still shows the
    // sets.
    return *setsLoadedEmpty && indexMissing ? ThemeSlot::packCard : ThemeSlot::sets;
}

bool showsQuizCard(bool indexMissing)
{
    return !indexMissing;
}

QString heroTitle()
{
    return QStringLiteral("The words\nbehind the words.");
}

QString heroSubtitle()
{
    return QStringLiteral("The Hebrew and Greek behind every English verse.");
}

QString searchHint()
{
    return QStringLiteral("Search a word, verse, or lemma");
}

QString resumeHeading()
{
    return QStringLiteral("Pick up where you left off");
}

QString setsFailedText()
{
    return QStringLiteral("Couldn't load the lexicon.");
}

QString packExplanation()
{
    return QStringLiteral("The Lexicon needs its index files (about 6 MB) before it can show counts, charts or the word finder.");
}

QString recentHeading()
{
    return QStringLiteral("Words you have opened");
}

QString corpusHeading()
{
    return QStringLiteral("What the Lexicon searches");
}

QString vocabularyHeading()
{
    return QStringLiteral("How far a little vocabulary goes");
}

QString voicesHeading()
{
    return QStringLiteral("Who writes like whom");
}

QString resumeMeta(const LexemeChip &chip)
{
    QStringList parts;
    if (!chip.transliteration.isEmpty()) {
        parts.append(chip.transliteration);
    }
    // The display id is the one part that is added unconditionally, so the line has at least this
    // entry.
    parts.append(LexiconExplorerService::displayStrong(chip.strong));
    if (const std::optional<QString> times = timesLine(chip)) {
        parts.append(*times);
    }
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> titleLine(const LexemeChip &chip)
{
    const QString title = chip.title();
    return title == chip.lemma ? std::nullopt : std::optional<QString>(title);
}

QString recentSecondLine(const LexemeChip &chip)
{
    return titleLine(chip).value_or(LexiconExplorerService::displayStrong(chip.strong));
}

std::optional<QString> timesLine(const LexemeChip &chip)
{
    if (chip.count <= 0) {
        return std::nullopt;
    }
    return groupedCount(chip.count) + QStringLiteral(" times");
}

} // namespace LexiconLandingLayout
