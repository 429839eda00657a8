#pragma once

#include <QList>
#include <QString>

#include <optional>

class LexemeIndex;

// How much of the running text the most frequent words of a corpus cover.
struct VocabularyMilestone
{
    // How many of the most frequent lemmas.
    int words = 0;
    // Their part of all tagged words, 0 to 1.
    double share = 0.0;

    // The share in per cent, rounded half away from zero (0.125 -> 13, 0.1249 -> 12).
    int percent() const;
    bool operator==(const VocabularyMilestone &) const = default;
};

// The landing footer's vocabulary line of one corpus.
struct LexiconVocabularyShape
{
    // "Greek New Testament" for TAGNT, "Hebrew Old Testament" for any other corpus.
    QString name;
    bool isGreek = false;
    QList<VocabularyMilestone> milestones;
    // Lemmas that occur exactly once.
    int hapaxCount = 0;
    int lemmaCount = 0;

    bool operator==(const LexiconVocabularyShape &) const = default;
};

// The landing footer's size line of one corpus.
struct LexiconCorpusOverview
{
    QString name;
    bool isGreek = false;
    int totalWords = 0;
    int distinctLemmas = 0;
    int bookCount = 0;

    bool operator==(const LexiconCorpusOverview &) const = default;
};

// The closing line of a vocabulary card, "n of the m appear exactly once" with both
// grouped; none when no lemma occurs once.
std::optional<QString> vocabularyOnceLine(const LexiconVocabularyShape &shape);

// The milestones at 50, 100, 250, 500 and 1,000 words over the lemma counts, most
// frequent first: only those the corpus has lemmas for; none for a total of 0 or less.
QList<VocabularyMilestone> vocabularyMilestones(const QList<int> &countsMostFrequentFirst, int totalWords);

// One value per corpus with words and lemma records, the Greek first.
QList<LexiconVocabularyShape> lexiconVocabularyShapes(const LexemeIndex &index);
QList<LexiconCorpusOverview> lexiconCorpusOverviews(const LexemeIndex &index);

struct LexemeChip;

// The lexicon landing page's layout: the content width (1360 on the desktop shell, 900
// otherwise), and the side inset a = (width - content - 24) / 2, never below 0. The column
// of blocks stands a + 12 from each side, the hero's text a + 16.
namespace LexiconLandingLayout {

inline constexpr double kDesktopContent = 1360;
inline constexpr double kNarrowContent = 900;
inline constexpr double kHeroHeight = 260;
// The search bar's top, so that it overlaps the hero's last 26 px.
inline constexpr double kSearchTop = 234;
inline constexpr int kRecentCardWidth = 208;

double contentWidth(bool desktopShell);
double sideInset(double width, bool desktopShell);
QString heroImagePath(bool desktopShell);

// What stands in the theme-set slot.
enum class ThemeSlot { spinner, failed, packCard, sets };
// `setsLoaded` none while loading; `indexMissing` false while loading or after a failure.
ThemeSlot themeSlot(std::optional<bool> setsLoadedEmpty, bool setsFailed, bool indexMissing);
bool showsQuizCard(bool indexMissing);

QString heroTitle();
QString heroSubtitle();
QString searchHint();
QString resumeHeading();
QString setsFailedText();
QString packExplanation();
QString recentHeading();
QString corpusHeading();
QString vocabularyHeading();
QString voicesHeading();

// The resume card's meta line: "transliteration · G26 · 116 times" (each part only when
// there is one).
QString resumeMeta(const LexemeChip &chip);
// The title line: the chip's title when it differs from the lemma, else none.
std::optional<QString> titleLine(const LexemeChip &chip);
// A recent card's second line: the title line, else the display id.
QString recentSecondLine(const LexemeChip &chip);
// "n times"; none for 0.
std::optional<QString> timesLine(const LexemeChip &chip);

} // namespace LexiconLandingLayout
