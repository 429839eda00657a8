/*
 * Finds companion words in two attempts, the second made when the first yields nothing usable. A
 * built-in group that lists the word is taken if at least two of its members resolve to chips.
 * Otherwise the finder index gives the word's top English rendering and then the words sharing it,
 * filtered by count and by language. Both ways end in chips resolved one after another against the
 * same loaded sources.
 */
#include "features/lexicon/application/lexeme_peer_group.h"

#include "features/lexicon/data/lexicon_finder_index.h"

#include <QSet>

namespace {

// Any number without the leading H is counted as Greek.
bool isHebrewPeer(const QString &strong)
{
    return strong.startsWith(QLatin1Char('H'));
}

// The chips of the ids, in order, the ids that resolve to nothing dropped.
Task<QList<LexemeChip>> peerChips(QStringList ids, LexemeChipSources sources)
{
    QList<LexemeChip> chips;
    for (const QString &id : ids) {
        auto resolving = resolveChip(id, sources);
        std::optional<LexemeChip> chip = co_await resolving;
        if (chip) {
            chips.append(std::move(*chip));
        }
    }
    co_return chips;
}

} // namespace

LexiconThemeSet LexemePeerGroup::computedHeader(const QString &english, int chipCount)
{
    return LexiconThemeSet{QStringLiteral("computed:") + english,
        QStringLiteral("Your Bible also calls these “") + english + QStringLiteral("”"),
        QStringLiteral("One English word standing in for several originals"),
        QString::number(chipCount) + QStringLiteral(" originals arrive in your Bible as the one English word \"") + english
            + QStringLiteral("\". What separates them is where and how often each is actually used."),
        {}};
}

Task<std::optional<ResolvedThemeSet>> LexemePeerGroup::resolve(
    QString strongId, QString translationId, LexemePeerGroupSources sources)
{
    auto loading = loadedChipSources(std::move(sources.chips));
    const LexemeChipSources chipSources = co_await loading;

    for (const LexiconThemeSet &group : builtInLexiconThemeSets()) {
        if (!group.strongs.contains(strongId)) {
            continue;
        }
        auto resolving = peerChips(group.strongs, chipSources);
        QList<LexemeChip> chips = co_await resolving;
        // A group left with a single chip is passed over; the search goes on with the next group
        // that lists the word, then with the computed one.
        if (chips.size() > 1) {
            co_return ResolvedThemeSet(group, std::move(chips));
        }
    }

    std::shared_ptr<const LexiconFinderIndex> finder = sources.finder;
    if (!finder) {
        finder = co_await LexiconFinderIndex::load();
    }
    const std::optional<QString> english = finder ? finder->topRenderingFor(strongId, translationId) : std::nullopt;
    if (!english || english->isEmpty()) {
        co_return std::nullopt;
    }
    QStringList peers{strongId};
    QSet<QString> inGroup{strongId};
    // The word itself takes a place in its language's quota: with a limit of 6, a Hebrew word
    // leaves room for 5 more Hebrew words and 6 Greek ones.
    int hebrew = isHebrewPeer(strongId) ? 1 : 0;
    int greek = 1 - hebrew;
    for (const EnglishRendering &candidate : finder->searchEnglish(*english, translationId)) {
        // A reference, so that the increment at the end of the loop raises the counter of the
        // candidate's own language.
        int &language = isHebrewPeer(candidate.strong) ? hebrew : greek;
        if (candidate.count < kMinRenderings || language >= kPerLanguage || inGroup.contains(candidate.strong)) {
            continue;
        }
        peers.append(candidate.strong);
        inGroup.insert(candidate.strong);
        ++language;
    }
    if (peers.size() < 2) {
        co_return std::nullopt;
    }
    auto resolving = peerChips(peers, chipSources);
    QList<LexemeChip> chips = co_await resolving;
    // Checked again because peers may have been dropped for want of a chip.
    if (chips.size() < 2) {
        co_return std::nullopt;
    }
    // Taken before the move: the order in which the arguments below are evaluated is unspecified.
    const int count = int(chips.size());
    co_return ResolvedThemeSet(computedHeader(*english, count), std::move(chips));
}
