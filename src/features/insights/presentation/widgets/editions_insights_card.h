#pragma once

#include "features/insights/domain/insights_scope.h"
#include "features/insights/presentation/widgets/edition_witnesses_section.h"
#include "shared/widgets/insights_card.h"
#include "utils/async.h"

#include <QList>
#include <QString>

#include <functional>

// Where the edition cards take a chapter's verse numbers from (ascending); a list still
// loading or failed counts as empty.
using InsightsChapterVerses = std::function<SharedFuture<QList<int>>(const QString &bookId, int chapter)>;

// The verse numbers the book's term scan holds for a chapter (the tagged text's verses);
// a book without tagged text has none. Null `providers`: the app's.
InsightsChapterVerses insightsChapterVersesFromTermScan(InsightsProviders *providers = nullptr);

// The insights page's "Editions" card: for a chapter, how the Greek and Hebrew editions
// and the other witnesses read its verses; for the whole book, a note asking for a chapter.
class EditionsInsightsCard : public InsightsCard
{
    Q_OBJECT

public:
    struct Deps
    {
        EditionsBodyDeps section;
        // Default: insightsChapterVersesFromTermScan(section.providers).
        InsightsChapterVerses chapterVerses;
    };

    EditionsInsightsCard(
        const InsightsScope &scope, const QString &translationId, const QString &caption, Deps deps = {}, QWidget *parent = nullptr);

    // Null for the whole book or without a verse list.
    EditionWitnessesSection *section() const { return m_section; }
    // The note in place of the section; empty while the section shows.
    QString noteText() const { return m_noteText; }

private:
    void rebuild();

    InsightsScope m_scope;
    QString m_translationId;
    QString m_caption;
    Deps m_deps;
    std::optional<SharedFuture<QList<int>>> m_verses;
    EditionWitnessesSection *m_section = nullptr;
    QString m_noteText;
};
