#pragma once

#include "features/bible/application/audio/bible_listen_coordination.h"
#include "features/devotional/presentation/widgets/devotional_listen_button.h"
#include "features/devotional/presentation/widgets/devotional_verse_list.h"
#include "models/bible_models.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class BibleTextSource;
class DevotionalReadingProgressBar;
class DevotionalStepHeader;
class DevotionalTranslationIdProvider;
class LexiconUnderlineStore;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class TranslationStore;

// What the passage step and its full-screen reader are built on; defaults are the process's.
struct DevotionalPassageDeps
{
    BibleTextSource *text = nullptr;
    DevotionalTranslationIdProvider *translation = nullptr;
    LexiconUnderlineStore *underlines = nullptr;
    TranslationStore *translations = nullptr;
    DevotionalVerseListDeps list;
    DevotionalListenButtonDeps listen;
    // The coordinator that keeps the player on the chapter while listening is on; default
    // the app's stores. Tests that play nothing leave `audio` unset to have none.
    std::optional<BibleListenCoordinationDeps> listening;
    bool withoutListening = false;
    // The verse sheet; default showDevotionalVerseSheet.
    std::function<void(QWidget *context, QString bookId, int chapter, int verse)> openVerseSheet;
    // The dropdown's answer for the pill; default the translation dropdown (whole canon).
    std::function<Task<std::optional<QString>>(QWidget *anchor, QString currentId)> chooseTranslation;
    // Makes the choice the main translation; default the reader's translation choice.
    std::function<Task<>(QWidget *context, QString id)> applyTranslation;
    // Opens a location above the current one; default the router in scope.
    std::function<void(QString location)> push;
    // Whether the desktop shell is in use; default from the window's width.
    std::function<bool(const QWidget *)> desktopShell;
};

// The passage's reading-progress bar: 5 px in a pill-shaped bordered box.
class DevotionalPassageProgress : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalPassageProgress(QWidget *parent = nullptr);
    void setProgress(double progress);
    double progress() const { return m_progress; }
    QSize sizeHint() const override { return QSize(120, 13); }
    QSize minimumSizeHint() const override { return QSize(24, 13); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0.0;
};

// The progress rule of a passage over its list: taken once after the first frame of a
// load and on every scroll, by more than the threshold only.
class DevotionalPassageProgressTracker : public QObject
{
    Q_OBJECT

public:
    DevotionalPassageProgressTracker(DevotionalPassageProgress *bar, QObject *parent = nullptr);
    // A new list (a new load): the bar empties and one computation follows its first frame.
    void track(DevotionalVerseList *list);
    void reset();
    double progress() const { return m_progress; }
    void recompute();

private:
    QPointer<DevotionalPassageProgress> m_bar;
    QPointer<DevotionalVerseList> m_list;
    double m_progress = 0.0;
};

// The Scripture step of a devotional session: the chapter in the devotional translation,
// narrowed to the step's verses, under "READ" and the step's label with the translation
// pill and the expand button; then the listen button, the lexicon-underline pill and the
// reading progress; then the verse list. A new devotional translation loads the passage
// anew; the listen coordinator around it keeps the narration on this chapter while
// listening is on, also under the full-screen reader, and stops it when the view goes.
class DevotionalPassageView : public QWidget
{
    Q_OBJECT

public:
    using Deps = DevotionalPassageDeps;

    DevotionalPassageView(QString book, int chapter, std::optional<int> focusStart, std::optional<int> focusEnd, QString headerLabel,
        QWidget *parent = nullptr, Deps deps = {});
    ~DevotionalPassageView() override;

    QString book() const { return m_book; }
    int chapter() const { return m_chapter; }
    std::optional<int> focusStart() const { return m_focusStart; }
    std::optional<int> focusEnd() const { return m_focusEnd; }
    QString headerLabel() const { return m_headerLabel; }

    // The translation of the current load.
    QString translationId() const { return m_translationId; }
    bool isLoading() const;
    // "Passage unavailable." while shown, else empty.
    QString unavailableText() const;
    double progress() const;
    // Null while loading or unavailable.
    DevotionalVerseList *verseList() const { return m_list; }
    DevotionalListenButton *listenButton() const { return m_listen; }
    DevotionalStepHeader *header() const { return m_header; }
    QWidget *translationPill() const { return m_pill; }
    QWidget *underlinePill() const { return m_underlinePill; }
    QWidget *hintBand() const { return m_hint; }
    // Loads started so far (one per translation).
    int loadCount() const { return m_loads; }
    // The coordinator's place; none without one.
    const BibleListenCoordination *coordination() const { return m_coordination; }

    // The full-screen reader of the same passage.
    void openReader();
    // The translation dropdown under `pill`, then the answer applied.
    Task<> pickTranslation(QWidget *pill);

Q_SIGNALS:
    // The body was built again.
    void rebuilt();

private:
    void versesFor(const QString &translationId);
    void rebuild();
    QWidget *passage(const QList<BibleVerseData> &verses);

    QString m_book;
    int m_chapter;
    std::optional<int> m_focusStart;
    std::optional<int> m_focusEnd;
    QString m_headerLabel;
    Deps m_deps;
    QString m_translationId;
    std::optional<SharedFuture<QList<BibleVerseData>>> m_future;
    int m_loads = 0;
    BibleListenCoordination *m_coordination = nullptr;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QLabel *m_unavailable = nullptr;
    DevotionalStepHeader *m_header = nullptr;
    QWidget *m_pill = nullptr;
    QWidget *m_underlinePill = nullptr;
    QWidget *m_hint = nullptr;
    DevotionalListenButton *m_listen = nullptr;
    DevotionalPassageProgress *m_bar = nullptr;
    DevotionalPassageProgressTracker *m_progress = nullptr;
    DevotionalVerseList *m_list = nullptr;
};

// The full-screen passage reader: a page of its own with a close button, the book and
// chapter, the listen button and the underline pill, the progress bar and the verses at
// font size 19 (a verse tap only seeks narration). Its translation is read once and kept
// while it is open.
class DevotionalPassageReader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNarrowTrailingSpace = 46;

    DevotionalPassageReader(QString book, int chapter, std::optional<int> focusStart, std::optional<int> focusEnd,
        QWidget *parent = nullptr, DevotionalPassageDeps deps = {});

    QString translationId() const { return m_translationId; }
    QString titleText() const;
    bool isLoading() const;
    QString unavailableText() const;
    double progress() const;
    DevotionalVerseList *verseList() const { return m_list; }
    DevotionalListenButton *listenButton() const { return m_listen; }
    // The empty space that ends the header on a narrow window; null in the desktop shell.
    QWidget *trailingSpace() const { return m_trailing; }

Q_SIGNALS:
    void rebuilt();
    void closeRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    QString m_book;
    int m_chapter;
    std::optional<int> m_focusStart;
    std::optional<int> m_focusEnd;
    DevotionalPassageDeps m_deps;
    QString m_translationId;
    SharedFuture<QList<BibleVerseData>> m_future;
    QLabel *m_title = nullptr;
    QWidget *m_trailing = nullptr;
    QWidget *m_headerRow = nullptr;
    DevotionalListenButton *m_listen = nullptr;
    DevotionalPassageProgress *m_bar = nullptr;
    DevotionalPassageProgressTracker *m_progress = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_unavailable = nullptr;
    DevotionalVerseList *m_list = nullptr;
};

// Pushes the reader as a full-screen dialog page on the nearest navigator; completes when
// it closes.
Task<> showDevotionalPassageReader(QWidget *context, QString bookId, int chapter, std::optional<int> focusStart,
    std::optional<int> focusEnd, DevotionalPassageDeps deps = {});
