#pragma once

#include "features/insights/domain/insights_scope.h"
#include "features/insights/presentation/widgets/edition_witnesses_section.h"
#include "shared/widgets/insights_card.h"
#include "utils/async.h"

#include <QList>
#include <QString>

#include <optional>

#include <functional>

// Where the edition cards take a chapter's verse numbers from (ascending); a list still
// loading or failed counts as empty.
using InsightsChapterVerses = std::function<SharedFuture<QList<int>>(const QString &bookId, int chapter)>;

// The verse numbers the book's term scan holds for a chapter (the tagged text's verses);
// a book without tagged text has none. Null `providers`: the app's.
InsightsChapterVerses insightsChapterVersesFromTermScan(InsightsProviders *providers = nullptr);

// An edition card that reads one chapter's verse numbers: for a chapter it loads them from
// `chapterVerses` and builds itself again once they settle;
// for the whole book it shows `bookNote` with "chapter scope" and `bookSource` as its texts,
// for a chapter without verses "No verse list for this chapter.", and otherwise, under
// the caption with `chapterTexts`' footnote and hint, what `showVerses` puts in its body.
class InsightsChapterVersesCard : public InsightsCard
{
    Q_OBJECT

public:
    struct Texts
    {
        QString bookNote;
        QString bookSource;
        InsightsCardTexts chapterTexts;
    };

    // The note in place of the card's section; empty while a section shows.
    QString noteText() const { return m_noteText; }

protected:
    InsightsChapterVersesCard(const QString &title, Texts texts, const InsightsScope &scope, const QString &translationId,
        const QString &caption, QWidget *parent);

    // Asks for the chapter's verses and builds; the derived card calls it once its own
    // members are ready.
    void start(InsightsChapterVerses chapterVerses);
    void rebuild();
    // Shows `note` in place of a section.
    void showNote(const QString &note);

    // The section goes before every build.
    virtual void dropSection() = 0;
    // The body for a chapter with `verses`.
    virtual void showVerses(const QList<int> &verses) = 0;

    InsightsScope m_scope;
    QString m_translationId;

private:
    Texts m_texts;
    std::optional<SharedFuture<QList<int>>> m_verses;
    QString m_noteText;
};

// The insights page's "Editions" card: for a chapter, how the Greek and Hebrew editions
// and the other witnesses read its verses; for the whole book, a note asking for a chapter.
class EditionsInsightsCard : public InsightsChapterVersesCard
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

private:
    void dropSection() override { m_section = nullptr; }
    void showVerses(const QList<int> &verses) override;

    Deps m_deps;
    EditionWitnessesSection *m_section = nullptr;
};
