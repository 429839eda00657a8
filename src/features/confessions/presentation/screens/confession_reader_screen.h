#pragma once

#include "features/confessions/domain/confession_reader_page.h"
#include "features/confessions/domain/confession_reading_place_math.h"
#include "features/confessions/presentation/confession_reader_actions.h"
#include "models/confession_document.h"
#include "shared/widgets/reader_row.h"
#include "utils/scheduler.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class ConfessionHighlightStore;
class ConfessionLibraryService;
class ConfessionReaderStore;
class ConfessionReadingPlaces;
class TickerProvider;
class _AidsClearOfBar;
struct ConfessionReaderView;
struct RowSlot;
class FunctionRowSource;
class HymnAudioPlaybackStore;
class PageHeader;
class QLabel;
class ReaderRow;
class ReaderScrollView;
class ScreenFactory;
class _HideBarPill;

// What the reader opens: the route's arguments.
struct ConfessionReaderRequest
{
    QString documentId;
    std::optional<QString> sectionId;
    std::optional<QString> highlightQuery;
    bool fullView = false;
    bool pinned = false;
};

struct ConfessionReaderScreenDeps
{
    ConfessionLibraryService *library = nullptr; // ConfessionLibraryService::instance()
    ConfessionReaderStore *store = nullptr; // AppStores::confessionReader()
    ConfessionHighlightStore *highlights = nullptr; // ConfessionHighlightStore::instance()
    HymnAudioPlaybackStore *audio = nullptr; // AppStores::audio()
    // Where a section's compare, the quiz or a related document opens; none leaves them inert.
    std::function<void(const QString &location)> push;
    Scheduler *scheduler = nullptr; // Scheduler::system(): the place, arrival and highlight timers
    TickerProvider *ticker = nullptr; // TickerProvider::system(): the scroll view's and the aids' animations
};

// Keeping the place of a pinned creed tab: the saved place being restored and held, and
// the throttle of measuring while the user scrolls. Disposing it cancels its timers and
// writes a pending place at once.
struct _ReaderPlaceState
{
    explicit _ReaderPlaceState(Scheduler &scheduler)
        : scheduler(scheduler)
    { }
    ~_ReaderPlaceState();
    _ReaderPlaceState(const _ReaderPlaceState &) = delete;
    _ReaderPlaceState &operator=(const _ReaderPlaceState &) = delete;

    Scheduler &scheduler;
    // Set only while the place is kept.
    ConfessionReadingPlaces *places = nullptr;
    // The saved place being restored; nothing is remembered while it is set.
    std::optional<ConfessionReadingPlace> pendingPlace;
    bool settled = false;
    int attempts = 0;
    std::optional<Scheduler::TimerId> holdTimer;
    std::optional<double> lastExtent;
    // A jump of this mechanism is under way: its scroll notifications are not the user's.
    bool jumping = false;
    std::optional<Scheduler::TimerId> rememberTimer;
};

// Everything the reader keeps for one opening of a document: the loaded document, the
// view (full text or cards, chapter, wording, active section, search) and its page, a
// header over one reader scroll view. The page is rebuilt from the state on every change;
// only the controls row stays while what it shows is unchanged, so typing keeps the field.
class ConfessionReaderState : public QObject, public ConfessionReaderActionsHost
{
    Q_OBJECT

public:
    ConfessionReaderState(QWidget *screen, ConfessionReaderRequest request, ConfessionReaderScreenDeps deps);
    ~ConfessionReaderState() override;

    const ConfessionReaderRequest &request() const { return m_request; }
    // Null while loading or after a failure.
    const ConfessionDocument *document() const { return m_document ? &*m_document : nullptr; }
    bool failed() const { return m_failed; }
    ConfessionViewMode viewMode() const { return m_viewMode; }
    bool useModern() const { return m_modern; }
    const QString &arrivalHighlight() const { return m_arrivalHighlight; }
    // All chapters shown and nothing searched, as last built.
    bool wholeDocument() const { return m_wholeDocument; }
    // Whether the page ends with the related block, as last built.
    bool showsRelated() const { return m_showsRelated; }
    // How many times the page was built (the controls row counted apart).
    int pageBuilds() const { return m_pageBuilds; }
    int controlsBuilds() const { return m_controlsBuilds; }
    const std::optional<QString> &activeSectionId() const { return m_actionState.activeSectionId; }
    const std::optional<int> &chapter() const { return m_actionState.chapter; }

    // Place keeping and arrival, as they stand.
    const _ReaderPlaceState &placeState() const { return m_place; }
    bool arrivalDone() const { return m_arrivalDone; }
    const std::optional<QString> &heldArrivalSectionId() const { return m_heldArrivalSectionId; }
    // How many places were measured, and how many jumps put a held place or section back.
    int placeMeasures() const { return m_placeMeasures; }
    int placeReseats() const { return m_placeReseats; }
    int arrivalReseats() const { return m_arrivalReseats; }
    // The section spans as laid out now, and the place they give (none without a document
    // or scroll metrics).
    std::optional<ConfessionSectionSpan> _sectionSpan(const QString &sectionId) const;
    std::optional<ConfessionReadingPlace> _measurePlace();
    // The same over rows already listed, so one measurement lists them once.
    std::optional<ConfessionSectionSpan> _sectionSpanIn(const QList<RowSlot> &rows, const QString &sectionId) const;
    // The aids over the page (none before the document shows).
    QWidget *aids() const { return m_aids; }
    QWidget *listenButton() const { return m_listen; }

    PageHeader *header() const { return m_header; }
    ReaderScrollView *scrollView() const { return m_scroll; }
    QLineEdit *searchField() const { return m_searchField; }
    QLabel *failureLabel() const { return m_failure; }
    _HideBarPill *hideBarPill() const { return m_pill; }
    ConfessionReaderActions &actions() { return *m_actions; }
    // The list's room around its rows for the window as it is now.
    ConfessionListPadding listPadding() const;

    void setViewMode(ConfessionViewMode mode);
    void setModern(bool modern);
    void setQuery(const QString &text);
    // 0 chooses the whole document.
    void chooseChapter(int number);

    // ConfessionReaderActionsHost
    bool isMounted() const override { return *m_alive; }
    const ConfessionReaderActionState &state() const override { return m_actionState; }
    void setState(const std::function<void(ConfessionReaderActionState &)> &change) override;
    void clearSearchField() override;
    void showSnack(const QString &text) override;
    void setClipboardText(const QString &text) override;
    void push(const QString &location) override;
    void shareText(const QString &text, const QString &subject, const QRect &origin) override;
    QRect globalBox() const override;

    // Stops the player when it holds a confession's narration (other audio keeps playing).
    void stopNarrationOnLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // confession_reader_document.cpp
    void applyOpening();
    Task<> load();
    void showDocument(ConfessionDocument document);
    void showFailure();
    void rebuild();
    void applyPadding();
    void layoutOverlays();
    void rebuildAids(const ConfessionReaderView &view);
    QString title() const;

    // confession_reader_place.cpp
    bool _keepsPlace() const;
    double _openOnSavedPlace();
    void _placeAfterBuild();
    void _seatSavedPlace();
    std::optional<double> _offsetOf(const ConfessionReadingPlace &place) const;
    void _reseat(std::optional<double> offset);
    void _onPlaceMetrics();
    void _releaseIfViewChanged();
    void _releasePlace();

    // confession_reader_place_keeping.cpp
    void _watchingScroll();
    void _notePlaceScroll(bool ended);
    void _rememberPlace();

    // confession_reader_arrival.cpp
    void _scheduleArrival(const ConfessionReaderView &view);
    void _autoScrollToActive(int attempt = 0);
    std::optional<double> _seatOffset(const QString &sectionId) const;
    void _holdArrival(const QString &sectionId);
    void _onPageMetrics();
    void _releaseArrival();
    void _startArrivalHighlightTimer();
    void _clearArrivalHighlight();
    // Scrolls to the section the narration reached, unless the user scrolled lately.
    void _followNarration();

    QWidget *m_screen;
    ConfessionReaderRequest m_request;
    ConfessionReaderScreenDeps m_deps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<ConfessionReaderActions> m_actions;
    ConfessionReaderActionState m_actionState;

    std::optional<ConfessionDocument> m_document;
    bool m_failed = false;
    ConfessionViewMode m_viewMode = ConfessionViewMode::fullText;
    bool m_modern = false;
    QString m_arrivalHighlight;
    bool m_wholeDocument = false;
    bool m_showsRelated = false;
    int m_pageBuilds = 0;
    int m_controlsBuilds = 0;
    QString m_controlsKey;
    QString m_audioProjection;
    std::unordered_map<QString, AnchorKey> m_anchorKeys;

    Scheduler &m_scheduler;
    TickerProvider &m_ticker;
    _ReaderPlaceState m_place;
    double m_initialOffset = 0;
    bool m_arrivalDone = false;
    bool m_arrivalScheduled = false;
    std::optional<QString> m_heldArrivalSectionId;
    std::optional<Scheduler::TimerId> m_arrivalHoldTimer;
    std::optional<double> m_arrivalExtent;
    std::optional<Scheduler::TimerId> m_arrivalHighlightTimer;
    int m_placeMeasures = 0;
    int m_placeReseats = 0;
    int m_arrivalReseats = 0;
    QString m_aidsKey;
    QPointer<QWidget> m_aids;
    bool m_aidsDesktop = false;
    QPointer<QWidget> m_listen;
    _AidsClearOfBar *m_aidsClearance = nullptr;

    PageHeader *m_header = nullptr;
    QWidget *m_pageFrame = nullptr;
    ReaderScrollView *m_scroll = nullptr;
    QLabel *m_failure = nullptr;
    QPointer<QLineEdit> m_searchField;
    _HideBarPill *m_pill = nullptr;
    std::vector<std::function<std::unique_ptr<ReaderRow>()>> m_rows;
    std::unique_ptr<FunctionRowSource> m_source;
};

// The reader of one creed, confession or catechism at "/confessions/<id>" (and as a pinned
// tab). Leaving it stops a confession's narration.
class ConfessionReaderScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionReaderScreen(ConfessionReaderRequest request, ConfessionReaderScreenDeps deps = {}, QWidget *parent = nullptr);
    ~ConfessionReaderScreen() override;

    ConfessionReaderState &state() const { return *m_state; }

private:
    ConfessionReaderState *m_state;
};

// The span of the anchor whose top is `top` among the rows as listed by builtRows (top to
// bottom, viewport coordinates at `pixels`): from the anchor to the end of its row.
std::optional<ConfessionSectionSpan> confessionSpanInRows(const QList<RowSlot> &rows, double pixels, double top);

// Gives the reader's three routes their screen.
void registerConfessionReaderScreens(ScreenFactory &screens, ConfessionReaderScreenDeps deps = {});
