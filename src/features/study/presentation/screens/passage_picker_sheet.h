#pragma once

#include "features/study/application/passage_picker_rules.h"
#include "features/study/application/passage_picker_topics.h"
#include "features/study/application/passage_quote_controller.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/navigator.h"
#include "shared/widgets/sheet_host.h"
#include "utils/task.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class NewNotePickerBookList;
class NewNotePickerChapterGrid;
class NewNotePickerPrimaryButton;
class NewNotePickerStepHeader;
class NewNotePickerVerseGrid;
class NewNotePickerVersePreview;
class PassagePickerTopicsRow;
class PassageQuoteLine;
class Scheduler;
class TickerProvider;
class TopicIdSet;

// What the picker reads and runs on; left out, the app's own.
struct PassagePickerSheetDeps
{
    BibleTextSource *text = nullptr;
    TickerProvider *ticker = nullptr;
    // The quote's pause between a change and its question.
    Scheduler *scheduler = nullptr;
    // Opens the topic picker of the "Add topics" chip; default: openTopicSelectionPicker.
    std::function<Task<>(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store)> openTopics;
};

// The picker's save callback and stored-result lookup with the result as a QVariant.
using PassagePickerSaveVariant
    = std::function<Task<std::optional<QVariant>>(QString bookId, QString bookName, int chapter, int first, int last)>;
using PassagePickerExistingVariant = std::function<std::optional<QVariant>(QString bookId, int chapter, int first, int last)>;

struct PassagePickerSheetConfig
{
    QString translationId = QStringLiteral("kjv");
    PassagePickerSaveVariant onSave;
    PassagePickerExistingVariant resolveExisting;
    std::shared_ptr<PassagePickerTopics> topics;
    QString primaryLabel = QStringLiteral("Save");
    std::optional<PassagePickerStart> start;
    PassageQuoter quoter;
    PassagePickerSheetDeps deps;
};

// The study features' passage picker: a book of the translation, a chapter, then a verse
// or a range of verses of it, with the chosen verses' text, and, when the caller gives
// them, the quote of the selection and the topics of a new study. It closes with the save
// callback's result, an already stored result, or nothing (Cancel, the close button, a
// dismissal). The close button stays active while a save runs: the sheet then closes with
// nothing and the save's result is dropped.
class PassagePickerSheet : public QWidget
{
    Q_OBJECT

public:
    explicit PassagePickerSheet(PassagePickerSheetConfig config, QWidget *parent = nullptr);
    ~PassagePickerSheet() override;

    PassagePickerStep step() const { return m_step; }
    PassagePickerSelection selection() const { return m_selection; }
    std::optional<QString> bookId() const { return m_bookId; }
    std::optional<int> chapter() const { return m_chapter; }
    std::optional<int> chapterCount() const { return m_chapterCount; }
    bool isSaving() const { return m_saving; }
    // The primary action as it stands.
    PassagePickerAction action() const;
    PassageQuoteController *quoteController() const { return m_quote; }

    NewNotePickerStepHeader *header() const { return m_header; }
    NewNotePickerPrimaryButton *primaryButton() const { return m_primary; }
    // The step's views while shown; null otherwise.
    NewNotePickerBookList *bookList() const;
    NewNotePickerChapterGrid *chapterGrid() const;
    NewNotePickerVerseGrid *verseGrid() const;
    NewNotePickerVersePreview *versePreview() const;
    PassageQuoteLine *quoteLine() const;
    PassagePickerTopicsRow *topicsRow() const;
    // The verse step's line while its chapter failed or came back empty.
    QString verseStepMessage() const;

    // What the views' taps do.
    void pickBook(const BibleBookMeta &book);
    void pickChapter(int chapter);
    void tapVerse(int verse);
    void goBack();
    void tapPrimary();
    void closeWithNothing();

    // The opening's translation load, and the chapter's verses, have come in.
    bool bibleReady() const { return m_bibleState != LoadState::loading; }
    bool versesReady() const { return m_versesState != LoadState::loading; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class LoadState { loading, loaded, failed };

    friend Task<> passagePickerLoadBible(QPointer<PassagePickerSheet> sheet, BibleTextSource *text, QString translationId);
    friend Task<> passagePickerLoadChapter(
        QPointer<PassagePickerSheet> sheet, BibleTextSource *text, int generation, QString bookId, int chapter, QString translationId);
    friend Task<> passagePickerRunSave(QPointer<PassagePickerSheet> sheet, PassagePickerSaveVariant onSave, QString bookId,
        QString bookName, int chapter, int first, int last);

    void bibleLoaded(bool ok);
    void chapterLoaded(int generation, std::optional<QList<BibleVerseData>> verses);
    void saveEnded(std::optional<std::optional<QVariant>> result);
    void openChapter(int chapter);
    void refreshQuote();
    void rebuildBody();
    void refreshSelectionViews();
    void refreshChrome();
    BibleTextSource &text() const;
    std::optional<QVariant> existingResult() const;
    QString rangeLabel() const;

    PassagePickerSheetConfig m_config;
    PassagePickerStep m_step = PassagePickerStep::book;
    std::optional<QString> m_bookId;
    std::optional<QString> m_bookName;
    std::optional<int> m_chapterCount;
    std::optional<int> m_chapter;
    PassagePickerSelection m_selection;
    QList<BibleVerseData> m_verses;
    LoadState m_bibleState = LoadState::loading;
    LoadState m_versesState = LoadState::loading;
    int m_chapterGeneration = 0;
    bool m_saving = false;
    bool m_closed = false;
    PassageQuoteController *m_quote = nullptr;

    NewNotePickerStepHeader *m_header;
    QWidget *m_bodyHost;
    QPointer<QWidget> m_body;
    NewNotePickerPrimaryButton *m_primary;
};

// Opens the picker on the root navigator of `context`: a sheet 86 % of the window high on
// the background colour, its top corners rounded by 16.
SheetRoute *openPassagePickerSheet(QWidget *context, PassagePickerSheetConfig config);

// The options of showPassagePickerSheet, with the result type of the caller.
template<typename T>
struct PassagePickerOptions
{
    QString primaryLabel = QStringLiteral("Save");
    PassageQuoter quoter;
    // The already stored result of a range, at once; none when it is new.
    std::function<std::optional<T>(QString bookId, int chapter, int first, int last)> resolveExisting;
    std::optional<PassagePickerStart> start;
    std::shared_ptr<PassagePickerTopics> topics;
    QString translationId = QStringLiteral("kjv");
    PassagePickerSheetDeps deps;
};

template<typename T>
using PassagePickerSave = std::function<Task<std::optional<T>>(QString bookId, QString bookName, int chapter, int first, int last)>;

template<typename T>
Task<std::optional<QVariant>> passagePickerSaveAsVariant(
    PassagePickerSave<T> save, QString bookId, QString bookName, int chapter, int first, int last)
{
    auto saving = save(bookId, bookName, chapter, first, last);
    std::optional<T> result = co_await saving;
    if (!result) {
        co_return std::nullopt;
    }
    co_return QVariant::fromValue(*result);
}

// The general picker: completes with `onSave`'s result, the stored result of a range the
// user chose to edit, or nothing.
template<typename T>
Task<std::optional<T>> showPassagePickerSheet(QWidget *context, PassagePickerSave<T> onSave, PassagePickerOptions<T> options = {})
{
    PassagePickerSheetConfig config;
    config.translationId = options.translationId;
    config.onSave = [onSave](QString bookId, QString bookName, int chapter, int first, int last) {
        return passagePickerSaveAsVariant<T>(onSave, bookId, bookName, chapter, first, last);
    };
    if (options.resolveExisting) {
        config.resolveExisting = [existing = options.resolveExisting](QString bookId, int chapter, int first, int last) {
            const std::optional<T> found = existing(bookId, chapter, first, last);
            return found ? std::optional<QVariant>(QVariant::fromValue(*found)) : std::nullopt;
        };
    }
    config.topics = options.topics;
    config.primaryLabel = options.primaryLabel;
    config.start = options.start;
    config.quoter = options.quoter;
    config.deps = options.deps;
    return awaitPopup<T>(openPassagePickerSheet(context, std::move(config)));
}

struct NewNotePassagePickerOptions
{
    // Run with the new passage's id before the sheet closes.
    std::function<Task<>(QString passageId)> prepareNext;
    QString primaryLabel = QStringLiteral("Save");
    bool withTopics = false;
    PassagePickerSheetDeps deps;
};

// The picker that starts a study: the chosen range's passage is stored (or the stored one
// reused) in "kjv" and the picked topics assigned to it; completes with its id or nothing.
Task<std::optional<QString>> showNewNotePassagePicker(
    QWidget *context, BibleStudyStore *store, NewNotePassagePickerOptions options = {});
