/*
 * Works out the layout of the theme section and writes the texts, locations and bar lengths of the
 * theme views. The functions keep no state and depend on their arguments alone, so they can be
 * called in any order.
 */
#include "features/lexicon/domain/lexicon_theme_views.h"

#include "features/lexicon/domain/lexicon_source_selection.h"
#include "utils/number_text.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

LexiconThemeSectionPlan planLexiconThemeSection(qsizetype daySets, std::optional<qsizetype> catalogTotal)
{
    LexiconThemeSectionPlan plan;
    if (daySets <= 0) {
        return plan;
    }
    plan.shown = true;
    plan.restCount = daySets - 1;
    // An unknown total offers nothing more to browse; the test before "&&" also keeps the empty
    // optional from being read.
    plan.moreToBrowse = catalogTotal && daySets < *catalogTotal;
    if (plan.restCount > 6) {
        // Rounds up, so 7 rest sets make lanes of 4 and 3; 6 stay in one lane.
        const qsizetype first = (plan.restCount + 1) / 2;
        plan.laneSizes = {first, plan.restCount - first};
    } else if (plan.restCount > 0) {
        plan.laneSizes = {plan.restCount};
    }
    plan.wideBrowseButton = plan.moreToBrowse && plan.restCount > 0;
    return plan;
}

namespace LexiconThemeTexts {

QString bandWordCount(int words)
{
    return QString::number(words) + (words == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
}

QString exploreAll(const ResolvedThemeSet &set)
{
    return QStringLiteral("Explore all ") + QString::number(set.chips().size()) + QStringLiteral(" words");
}

QString browseAll(qsizetype total)
{
    return QStringLiteral("Browse all ") + QString::number(total) + QStringLiteral(" sets");
}

QString wordRowAnnouncement(const LexemeChip &chip)
{
    return chip.title() + QStringLiteral(", ") + chip.lemma + QStringLiteral(". Open this word.");
}

QString wordRowCount(int count)
{
    return groupedCount(count) + QLatin1Char('x');
}

QString neverOnItsOwn()
{
    return QStringLiteral("never on its own");
}

QString countTag(int count)
{
    // Catches negative counts as well as 0.
    if (count < 1) {
        return QStringLiteral("not attested on its own");
    }
    if (count == 1) {
        return QStringLiteral("once in the whole canon");
    }
    return groupedCount(count) + QStringLiteral(" times");
}

QString sheetMetaLine(const LexemeChip &chip)
{
    QStringList parts;
    if (!chip.transliteration.isEmpty()) {
        parts.append(chip.transliteration);
    }
    parts.append(LexiconExplorerService::displayStrong(chip.strong));
    if (!chip.pronunciation.isEmpty()) {
        parts.append(QStringLiteral("say \"") + chip.pronunciation + QLatin1Char('"'));
    }
    return parts.join(QStringLiteral(" · "));
}

QString wordLocation(const QString &strong)
{
    // Encoding turns a "/" in the id into "%2F", which keeps it within one path segment.
    return QStringLiteral("/lexicon/") + QString::fromLatin1(QUrl::toPercentEncoding(strong));
}

QString quizLocation(const QString &setId)
{
    // The colon is exempt, so "bespoke:love" stays readable, while "&" becomes "%26" and cannot
    // start another parameter.
    return QStringLiteral("/lexicon/quiz?set=") + QString::fromLatin1(QUrl::toPercentEncoding(setId, ":"));
}

QString themesIntroduction(qsizetype sets)
{
    return QStringLiteral("One English word, several originals behind it — ") + QString::number(sets)
        + QStringLiteral(" sets. The landing page works through them a few at a time.");
}

} // namespace LexiconThemeTexts

double lexiconThemeBarFraction(int count, int largest)
{
    // Guards the division below.
    if (largest <= 0) {
        return 0.0;
    }
    // Converting first avoids integer division, which would turn 3 of 4 into 0. A count of 1
    // against 100 is raised from 0.01 to 0.04, and a count of 0 gets the same sliver.
    return std::clamp(double(count) / double(largest), 0.04, 1.0);
}
