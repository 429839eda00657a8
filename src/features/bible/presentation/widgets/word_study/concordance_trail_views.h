#pragma once

#include "features/lexicon/application/concordance_trail_store.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class BibleTextSource;
class QListView;
class QModelIndex;
class ScrollBarRun;
class TickerProvider;
class TranslationStore;

// What the trail views read and where they lead. The store is required; the rest default
// to the app's (the router showing the view, the app's text service, the system frames).
struct ConcordanceTrailViewDeps
{
    ConcordanceTrailStore *store = nullptr;
    AppRouter *router = nullptr;
    // The reader's current translation, for lists given none of their own.
    TranslationStore *translations = nullptr;
    // Reads the verses whose trail gives no text.
    BibleTextSource *text = nullptr;
    TickerProvider *ticker = nullptr;

    AppRouter *routerFor(const QWidget *view) const;
};

// The reader at the trail verse, replacing the location and keeping its "translation",
// the verse flashed on arrival.
void goToTrailVerse(AppRouter &router, const ConcordanceTrailVerse &verse);
// Back where the trail began: a reader route replaces the location (its flash renewed),
// another app route is pushed, anything else goes nowhere.
void openTrailOrigin(AppRouter &router, const QString &route);
// Previous or Next of the bar and the panel: steps the store (loading a page when the step
// passes the loaded verses) and, while `view` is still there, goes to the verse and fetches
// ahead around it.
Task<> stepConcordanceTrail(QPointer<QWidget> view, ConcordanceTrailViewDeps deps, int offset);

// A compact icon button of the trail: the text colour, or the muted one at 40 % while it
// has no action (disabled); its tooltip names it.
class TrailIconButton : public PressableBase
{
    Q_OBJECT

public:
    TrailIconButton(const QString &icon, const QString &tooltip, double size, QWidget *parent = nullptr);

    // None disables it.
    void setAction(std::function<void()> action);
    bool isEnabledAction() const { return hasAction(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    double m_size;
};

// Two lines cut with an ellipsis: the trail's title line, large and bold, over a muted
// line.
class TrailTitleLines : public QWidget
{
    Q_OBJECT

public:
    TrailTitleLines(double titlePx, double linePx, QWidget *parent = nullptr);

    void setLines(const QString &title, const QString &line);
    QString title() const { return m_title; }
    QString line() const { return m_line; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_titlePx;
    double m_linePx;
    QString m_title;
    QString m_line;
};

// The trail's verses for a list view: one row per loaded verse and, while more may come,
// a last row for the spinner. A verse the trail gives no text for is read in the list's
// translation when its row is first asked for, and shown once it has come (empty while it
// comes, and when the translation lacks it).
class ConcordanceTrailListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { referenceRole = Qt::UserRole + 1, textRole, selectedRole, spinnerRole };

    ConcordanceTrailListModel(ConcordanceTrailStore &store, BibleTextSource &text, QObject *parent = nullptr);

    void setTranslation(const QString &translationId);
    const QString &translation() const { return m_translation; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Whether a row is a verse (not the spinner).
    bool isVerseRow(int row) const;
    // The verse texts read so far.
    int textsRead() const { return int(m_texts.size()); }

private:
    void storeChanged();
    QString textFor(int row) const;
    Task<> readText(QString key, ConcordanceTrailVerse verse, QString translation, int generation);

    ConcordanceTrailStore &m_store;
    BibleTextSource &m_text;
    QString m_translation;
    int m_generation = -1;
    int m_loaded = 0;
    bool m_spinner = false;
    int m_selected = 0;
    // Filled lazily as rows are shown; cleared with the translation.
    mutable QHash<QString, QString> m_texts;
    mutable QSet<QString> m_reading;
    int m_textGeneration = 0;
};

// The trail's list: the title line and the count ("3 of 50+ verses in John"), Previous and
// Next when the host steps, Close, "Back to …" the trail's origin, then the verses in rows
// of 76 px. A tap selects the verse in the store and hands it to the host. Scrolling to
// within four rows of the end fetches the next page; a change of the selection scrolls it
// into view unless it is wholly shown, bringing the row above it to the top.
class ConcordanceTrailList : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        // The translation of the verse texts; none follows the reader's.
        std::optional<QString> translation;
        std::function<void(const ConcordanceTrailVerse &)> onSelect;
        std::function<void(const QString &route)> onBack;
        std::function<void()> onClose;
        // Given, the header shows the position and Previous and Next, which call it with
        // −1 and +1.
        std::function<void(int offset)> onStep;
    };

    ConcordanceTrailList(ConcordanceTrailViewDeps deps, Actions actions, QWidget *parent = nullptr);
    ~ConcordanceTrailList() override;

    QListView *listView() const { return m_list; }
    ConcordanceTrailListModel *model() const { return m_model; }
    TrailTitleLines *header() const { return m_header; }
    TrailIconButton *previousButton() const { return m_previous; }
    TrailIconButton *nextButton() const { return m_next; }
    TrailIconButton *closeButton() const { return m_close; }
    // Null while the trail names no origin.
    PressableBase *backButton() const { return m_back; }
    QString backText() const { return m_backText; }
    std::optional<int> lastRevealed() const { return m_lastRevealed; }
    // Taps the row as a pointer would.
    void tapRow(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void reveal(bool jump);
    void scrolled(int value);
    void rebuildBack();

    ConcordanceTrailViewDeps m_deps;
    Actions m_actions;
    ConcordanceTrailListModel *m_model;
    TrailTitleLines *m_header;
    TrailIconButton *m_previous = nullptr;
    TrailIconButton *m_next = nullptr;
    TrailIconButton *m_close;
    QWidget *m_backRow;
    PressableBase *m_back = nullptr;
    QString m_backText;
    QListView *m_list;
    ScrollBarRun *m_run;
    std::optional<int> m_lastRevealed;
    int m_lastOffset = 0;
    FrameQueuedWork m_reveal{this, [this] { reveal(false); }};
    bool m_shownOnce = false;
};

// The trail inside the reading column, above the verses: Previous, the title and
// "John 3:16 · 3 of 50+" (one button that opens the list in a sheet), Next and Close.
// Nothing while no trail is open and while the column is docked beside the panel.
class ConcordanceTrailBar : public QWidget
{
    Q_OBJECT

public:
    explicit ConcordanceTrailBar(ConcordanceTrailViewDeps deps, QWidget *parent = nullptr);

    // Follows the store and whether the column is docked; the reader calls it after it
    // marked the column.
    void refresh();
    bool showsTrail() const { return m_shows; }
    TrailIconButton *previousButton() const { return m_previous; }
    TrailIconButton *nextButton() const { return m_next; }
    TrailIconButton *closeButton() const { return m_close; }
    PressableBase *listButton() const { return m_middle; }
    TrailTitleLines *lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConcordanceTrailViewDeps m_deps;
    bool m_shows = false;
    TrailIconButton *m_previous;
    PressableBase *m_middle;
    TrailTitleLines *m_lines;
    TrailIconButton *m_next;
    TrailIconButton *m_close;
};

// The list docked beside the reading column on the desktop shell: a rounded card that
// steps, goes to the chosen verse and back to the origin, and closes the trail.
class ConcordanceTrailPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 340;
    explicit ConcordanceTrailPanel(ConcordanceTrailViewDeps deps, QWidget *parent = nullptr);

    ConcordanceTrailList *list() const { return m_list; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConcordanceTrailList *m_list;
};

// The list in a bottom sheet opened from the bar: 60 % of the window high, dragged between
// 30 % and 92 %, in the translation of the route it was opened on. Choosing a verse or the
// origin closes the sheet, then goes there while `opener` is still there; Close clears the
// trail. Completes when the sheet has closed.
Task<> showConcordanceTrailSheet(QWidget *opener, ConcordanceTrailViewDeps deps);

// Marks the reading column while the trail panel is docked beside it, so the bar inside
// can tell (`of`) and show nothing.
class ConcordanceTrailDocked
{
public:
    static bool of(const QWidget *context);
    static void mark(QWidget *column, bool docked);
};
