#pragma once

#include "features/lexicon/domain/lexicon_theme_set.h"
#include "utils/task.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class AssetSource;
class LexemeCopy;
class LexemeIndex;
class LexiconService;

// The theme sets the lexicon offers: the five built-in sets followed by those of the
// optional asset "assets/lexicons/theme_sets.json", in asset order (ids are not
// de-duplicated).
struct LexiconThemeCatalog
{
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/theme_sets.json");
    // Sets shown a day.
    static constexpr qsizetype kDailySets = 5;

    QList<LexiconThemeSet> sets;

    // The built-in sets, then `assetSets`.
    static LexiconThemeCatalog withAssetSets(const QList<LexiconThemeSet> &assetSets);
    // The process's catalog, read once per run (an installed pack's asset first). A
    // missing or unreadable asset answers the built-in sets and is read again next call.
    static Task<LexiconThemeCatalog> load();

    // The day's sets: all of them when there are five or fewer, else five consecutive ones
    // from (day ordinal × 5) mod their number, wrapping round.
    QList<LexiconThemeSet> forDay(const QDate &localDate) const;
    // The sets whose ids hold exactly that number, in catalog order.
    QList<LexiconThemeSet> containing(const QString &strong) const;
};

// The catalog over one asset source: one read in flight shared among callers, a read
// that failed tried again on the next call.
class LexiconThemeCatalogLoader
{
public:
    explicit LexiconThemeCatalogLoader(const AssetSource *assets = nullptr);
    ~LexiconThemeCatalogLoader();

    Task<LexiconThemeCatalog> load();

private:
    struct Sets;
    std::unique_ptr<Sets> m_sets;
};

// What a word is resolved against. Left empty, the process's lemma index and lexeme copy
// (loaded once) and LexiconService::instance().
struct LexemeChipSources
{
    std::shared_ptr<const LexemeIndex> index;
    std::shared_ptr<const LexemeCopy> copy;
    LexiconService *lexicons = nullptr;
};

// The sources with what was left empty filled in, each loaded once per run.
Task<LexemeChipSources> loadedChipSources(LexemeChipSources sources);

// The chip of one Strong's id, looked up exactly as given: none when neither the lexicons
// nor the lemma index know it. A failed lexicon lookup is thrown to the caller.
Task<std::optional<LexemeChip>> resolveChip(QString strong, LexemeChipSources sources = {});

// Each set with the chips its ids resolved to, one id after another; sets left without a
// chip are dropped. The index and copy are loaded once for all of them.
Task<QList<ResolvedThemeSet>> resolveThemeSets(QList<LexiconThemeSet> sets, LexemeChipSources sources = {});
