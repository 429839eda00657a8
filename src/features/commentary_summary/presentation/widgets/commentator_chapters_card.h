#pragma once

#include "features/commentary_summary/application/commentator_chapters_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ChapterSummaryService;
class CommentatorChapterRow;
class InsightsCard;
class LocationNavigator;
class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QueuedRebuild;

// The "Chapter summaries" card of a commentator's page: a chip per book they wrote on (the
// page's "?book=" chosen when covered) and, for the chosen book, a row per chapter they
// covered with where its summary stands; a tap opens the summary or starts writing it,
// and the row shows it being written. Rebuilt from its model after every change, on the
// next turn of the event loop, so a tap never deletes the row it came from.
class CommentatorChaptersCard : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // The process's when null.
        ChapterSummaryService *service = nullptr;
        // The router the view is shown by when null.
        LocationNavigator *navigator = nullptr;
        // What a row's tap runs; openChapterRow when empty.
        CommentatorChaptersModel::Opener opener;
    };

    CommentatorChaptersCard(
        Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId, Deps deps, QWidget *parent = nullptr);
    CommentatorChaptersCard(
        Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId, QWidget *parent = nullptr);
    ~CommentatorChaptersCard() override;

    // The page built again (the canon arrived, the directory refreshed).
    void setInputs(Commentator commentator, QList<CanonBook> books);

    CommentatorChaptersModel &model() const { return *m_model; }
    InsightsCard *card() const { return m_card; }
    // The book chips in canonical order; empty without covered books.
    QList<QAbstractButton *> bookChips() const { return m_chips; }
    QList<CommentatorChapterRow *> rows() const { return m_rows; }
    QScrollArea *chipStrip() const { return m_chipStrip; }
    // The thin bar under the rows while they reload; null when not shown.
    QWidget *reloadBar() const { return m_reloadBar; }
    // "Try again" under a failure; null when not shown.
    QAbstractButton *tryAgainButton() const { return m_tryAgain; }
    // Brings the views up to the model now instead of on the next turn.
    void rebuildNow();

private:
    void rebuild();
    void buildChips();
    QWidget *buildContent();
    void openChapter(int chapter);

    Deps m_deps;
    CommentatorChaptersModel *m_model;
    InsightsCard *m_card;
    std::unique_ptr<QueuedRebuild> m_rebuild;
    // The chips and the content under them, kept while books are covered.
    QPointer<QWidget> m_column;
    QScrollArea *m_chipStrip = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QWidget *m_content = nullptr;
    QList<QAbstractButton *> m_chips;
    QStringList m_chipIds;
    std::optional<QString> m_chipSelected;
    QList<CommentatorChapterRow *> m_rows;
    QWidget *m_reloadBar = nullptr;
    QAbstractButton *m_tryAgain = nullptr;
};
