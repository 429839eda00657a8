#pragma once

#include "features/commentary_summary/application/chapter_standing.h"
#include "models/chapter_summary_records.h"
#include "services/bible_canon.h"
#include "services/commentary/commentator_directory.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ChapterSummaryService;

// What the chapters card of a commentator's page shows under its book chips.
enum class CommentatorChaptersBody {
    // Nothing of the canon is covered (or the canon has not arrived): a note, no load.
    noCoverage,
    // The first load of the selected book.
    loading,
    // The failure's message and "Try again".
    failed,
    // One row per chapter (none when the reply had none of this commentator's); while a
    // reload runs the rows stay with a thin bar below them.
    rows,
};

// The state of a commentator's "Chapter summaries" card: which covered book is chosen,
// the standing of that book's chapters from the summary service, and what a tap on a
// chapter does. Replies for a book no longer chosen, or after the model went, change
// nothing. `changed` fires after every change of what the card shows.
class CommentatorChaptersModel : public QObject
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Chapter summaries");
    static inline const QString kHint = QStringLiteral("Tap a chapter");
    static inline const QString kFootnote = QStringLiteral(
        "One page per chapter: their argument, their emphases, and their own words as evidence. Each summary is written once and kept "
        "for every reader.");
    static inline const QString kNoCoverage = QStringLiteral("Coverage not indexed for this author.");
    static inline const QString kFailed = QStringLiteral("Couldn't load the chapters.");
    static inline const QString kTryAgain = QStringLiteral("Try again");

    // Opens (or starts writing) one chapter's summary: book id, book name, chapter, and what
    // to call as soon as a run starts; answers true when it wrote the summary.
    using Opener = std::function<Task<bool>(QString bookId, QString bookName, int chapter, std::function<void()> onStarted)>;

    // `books`: the canon in canonical order, empty while it loads. `service`: the process's
    // when null.
    CommentatorChaptersModel(Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId,
        ChapterSummaryService *service = nullptr, QObject *parent = nullptr);

    // Once, when the card is first built: chooses the query's book when the commentator
    // covered it, else the first covered book, and loads it.
    void start();
    // The card built again: with no book chosen yet and covered books now there (the canon
    // arrived), the first is chosen and loaded.
    void setInputs(Commentator commentator, QList<CanonBook> books);

    // A chip: drops the shown chapters at once and loads that book.
    void select(const QString &bookId);
    // Asks again for the chosen book (the first load, "Try again", or after a summary was
    // written); the chapters shown stay until the reply.
    void load();
    // A chapter row's tap: the summary opens or starts being written, the rows show it
    // being written, and once it was written they load again.
    void open(int chapter, const Opener &opener);

    const Commentator &commentator() const { return m_commentator; }
    // The canon's books the commentator wrote on, in canonical order.
    const QList<CanonBook> &coveredBooks() const { return m_covered; }
    const std::optional<QString> &selectedBookId() const { return m_selected; }
    const std::optional<ChapterQuoteResult> &result() const { return m_result; }
    const std::optional<QString> &error() const { return m_error; }
    bool loading() const { return m_loading; }

    CommentatorChaptersBody body() const;
    // The commentator's chapters of the chosen book, in chapter order; empty without a
    // reply for it.
    QList<ChapterQuoteItem> chapters() const;
    // "N chapters" with chapters, else none.
    std::optional<QString> caption() const;
    // "Tap a chapter" with covered books, else none.
    std::optional<QString> hint() const;
    // The chosen book's name among the covered books, else its id.
    QString bookName() const;
    // A reload under rows already shown.
    bool showsReloadBar() const;
    ChapterSummaryStanding standingOf(const ChapterQuoteItem &item) const;

Q_SIGNALS:
    void changed();

private:
    ChapterSummaryService &service() const;
    void coverBooks();
    Task<> loadBook(QString bookId);
    Task<> openChapter(QString bookId, QString bookName, int chapter, Opener opener);

    Commentator m_commentator;
    QList<CanonBook> m_books;
    QList<CanonBook> m_covered;
    std::optional<QString> m_initialBookId;
    ChapterSummaryService *m_service;
    std::optional<QString> m_selected;
    std::optional<ChapterQuoteResult> m_result;
    std::optional<QString> m_error;
    bool m_loading = false;
};
