/*
 * Joins the built-in theme sets with those read from an asset and turns Strong's numbers into
 * chips. A chip is put together from up to three sources: the lexicon entry, the index record and
 * the written copy. Missing sources are filled in once for a batch and then passed along, so
 * resolving many words does not load them again. Words that neither the lexicon nor the index
 * knows are left out, and so are sets in which no word remains.
 */
#include "features/lexicon/application/lexicon_theme_sets.h"

#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_asset_loader.h"
#include "features/lexicon/domain/lexeme_usage_line.h"
#include "services/daily/daily_rail_pick.h"
#include "services/word_study/lexicon_service.h"

namespace {

// Wraps the list so that the asset loader has a value type of its own; an empty one stands for an
// asset that gave no sets.
struct LexiconThemeAssetSets
{
    QList<LexiconThemeSet> sets;
};

LexiconThemeAssetSets parseLexiconThemeAssetSets(const QByteArray &utf8)
{
    return LexiconThemeAssetSets{parseLexiconThemeSets(utf8)};
}

// An absent text and a blank one both come out empty, so callers need a single isEmpty() test.
QString chipTrimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

// Sources already set are kept, which makes a second call on a filled value cheap:
// resolveThemeSets fills them once, and each resolveChip then finds nothing to load.
Task<LexemeChipSources> loadedChipSources(LexemeChipSources sources)
{
    if (!sources.index) {
        sources.index = co_await LexemeIndex::load();
    }
    if (!sources.copy) {
        sources.copy = co_await LexemeCopy::load();
    }
    if (!sources.lexicons) {
        sources.lexicons = &LexiconService::instance();
    }
    co_return sources;
}

struct LexiconThemeCatalogLoader::Sets
{
    explicit Sets(const AssetSource *assets)
        : loader(LexiconThemeCatalog::kAssetPath, &parseLexiconThemeAssetSets, assets)
    { }

    LexiconAssetLoader<LexiconThemeAssetSets> loader;
};

// Built-in sets come first and asset sets after them. That order carries through to containing()
// and to the list forDay() picks from.
LexiconThemeCatalog LexiconThemeCatalog::withAssetSets(const QList<LexiconThemeSet> &assetSets)
{
    LexiconThemeCatalog catalog{builtInLexiconThemeSets()};
    catalog.sets.append(assetSets);
    return catalog;
}

Task<LexiconThemeCatalog> LexiconThemeCatalog::load()
{
    // Shared by the whole process, so callers go through the same loader.
    static LexiconThemeCatalogLoader process;
    auto loading = process.load();
    co_return co_await loading;
}

QList<LexiconThemeSet> LexiconThemeCatalog::forDay(const QDate &localDate) const
{
    return dailyRailPick(sets, kDailySets, localDate);
}

LexiconThemeCatalogLoader::LexiconThemeCatalogLoader(const AssetSource *assets)
    : m_sets(std::make_unique<Sets>(assets))
{ }

// Defined here, where Sets is complete, because the unique_ptr has to be able to delete it.
LexiconThemeCatalogLoader::~LexiconThemeCatalogLoader() = default;

Task<LexiconThemeCatalog> LexiconThemeCatalogLoader::load()
{
    // A failed read answers an empty value, which leaves the built-in sets alone.
    auto loading = m_sets->loader.load();
    const std::shared_ptr<const LexiconThemeAssetSets> parsed = co_await loading;
    co_return LexiconThemeCatalog::withAssetSets(parsed->sets);
}

Task<std::optional<LexemeChip>> resolveChip(QString strong, LexemeChipSources sources)
{
    auto loading = loadedChipSources(std::move(sources));
    const LexemeChipSources loaded = co_await loading;
    auto looking = loaded.lexicons->lookupByStrong(strong);
    const std::optional<LexiconEntryRecord> entry = co_await looking;
    const std::optional<LexemeRecord> record = loaded.index->record(strong);
    // Either source is enough for a chip. A word with a record but no lexicon entry keeps an empty
    // transliteration, pronunciation and gloss.
    if (!entry && !record) {
        co_return std::nullopt;
    }
    const LexemeCopyEntry *copy = loaded.copy->forStrong(strong);
    const QString usage = copy ? copy->usage.trimmed() : QString();

    LexemeChip chip;
    chip.strong = strong;
    chip.lemma = entry ? chipTrimmed(entry->lemma) : QString();
    if (chip.lemma.isEmpty()) {
        // Falls back from the entry's lemma to the record's first form and then to the number
        // itself: G26 with neither lemma nor forms is shown as "G26".
        chip.lemma = record && !record->forms.isEmpty() ? record->forms.first().form : strong;
    }
    if (entry) {
        chip.transliteration = chipTrimmed(entry->transliteration);
        chip.pronunciation = chipTrimmed(entry->pronunciation);
        chip.gloss = chipTrimmed(entry->gloss);
    }
    chip.count = record ? record->count : 0;
    if (copy) {
        chip.label = copy->label;
    }
    // Written copy wins over the line computed from the record; with neither, the usage line stays
    // as the chip was created.
    if (!usage.isEmpty()) {
        chip.usageLine = usage;
    } else if (record) {
        // The record is decoded already; reading it again from the index would double the
        // cost of a chip.
        chip.usageLine = LexemeUsageLine::forRecord(*record);
    }
    co_return chip;
}

Task<QList<ResolvedThemeSet>> resolveThemeSets(QList<LexiconThemeSet> sets, LexemeChipSources sources)
{
    auto loading = loadedChipSources(std::move(sources));
    const LexemeChipSources loaded = co_await loading;
    QList<ResolvedThemeSet> resolved;
    for (const LexiconThemeSet &set : sets) {
        QList<LexemeChip> chips;
        for (const QString &strong : set.strongs) {
            auto resolving = resolveChip(strong, loaded);
            std::optional<LexemeChip> chip = co_await resolving;
            if (chip) {
                chips.append(std::move(*chip));
            }
        }
        // The result can be shorter than the input, so positions in the two lists need not match;
        // the order of the remaining sets and words is kept.
        if (!chips.isEmpty()) {
            resolved.append(ResolvedThemeSet(set, std::move(chips)));
        }
    }
    co_return resolved;
}

QList<LexiconThemeSet> LexiconThemeCatalog::containing(const QString &strong) const
{
    QList<LexiconThemeSet> found;
    for (const LexiconThemeSet &set : sets) {
        if (set.strongs.contains(strong)) {
            found.append(set);
        }
    }
    return found;
}
