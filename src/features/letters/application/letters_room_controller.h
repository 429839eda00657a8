#pragma once

#include "features/letters/domain/letters_room_rules.h"
#include "models/letters/letter_library.h"
#include "shared/state/scroll_paging.h"
#include "utils/debounced_call.h"
#include "utils/task.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <optional>

class Clock;
class ConnectivityService;
class LetterDataService;
class LetterOfTheDayService;
class LetterStorageService;
class RecentLettersStore;
class Scheduler;

// The library the letters pages show: the installed one while offline, the whole catalogue
// otherwise; none when it does not load, which `logTag` names in the log.
Task<std::optional<LetterLibrary>> loadLettersLibrary(LetterDataService *data, ConnectivityService *connectivity, QString logTag);

struct LettersRoomDeps
{
    LetterDataService *data = nullptr;
    LetterStorageService *storage = nullptr;
    ConnectivityService *connectivity = nullptr;
    RecentLettersStore *recent = nullptr;
    const LetterOfTheDayService *letterOfTheDay = nullptr;
    Scheduler *scheduler = nullptr;
    const Clock *clock = nullptr;
};

// The letters room without its widgets: which library it loads (the installed one while
// offline, the whole catalogue otherwise) and loads again at every install or removal,
// its state through the one reducer, the search's 500 ms wait and the paging of the All
// and the focused-topic lists. Nothing it waits for reaches it once it is gone.
class LettersRoomController : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSearchDebounce{500};
    // 25 rows, 25 more 350 ms after the list is scrolled within 200 px of its end.
    static constexpr ScrollPagingRule kPaging{LettersRoomState::kPageSize, 200, std::chrono::milliseconds(350)};

    // Each dependency left out is the app's.
    explicit LettersRoomController(LettersRoomDeps deps, QObject *parent = nullptr);
    ~LettersRoomController() override;

    // Loads the library and starts listening to installs and recent letters.
    void start();

    const LettersRoomState &state() const { return m_state; }
    // True until the current load completes.
    bool loading() const { return m_loading; }
    // The loaded library; none when it failed or before the first load completes.
    const std::optional<LetterLibrary> &library() const { return m_library; }
    // A load that failed or gave no letter: the page asks for an install.
    bool installRequired() const { return !m_loading && (!m_library || m_library->isEmpty()); }

    // Every operation but a search keystroke (which goes through onSearchTextChanged).
    void perform(const LettersRoomOperation &operation);
    void onSearchTextChanged(const QString &text);
    void onSearchFocusChanged(bool focused);

    LettersRoomDerived derive() const;
    LettersLanding landing() const;
    QStringList recentIds() const;

    ScrollPaging &allPaging() { return m_allPaging; }
    ScrollPaging &focusedPaging() { return m_focusedPaging; }
    const ScrollPaging &allPaging() const { return m_allPaging; }
    const ScrollPaging &focusedPaging() const { return m_focusedPaging; }

    // Loads the library again keeping the filters, the query and the view; an older load
    // that completes later is dropped.
    void reload();

Q_SIGNALS:
    // The page builds again.
    void changed();

private:
    Task<> load(int generation);
    void setState(LettersRoomState state);

    LettersRoomDeps m_deps;
    LettersRoomState m_state;
    std::optional<LetterLibrary> m_library;
    bool m_loading = true;
    int m_generation = 0;
    DebouncedCall m_debounce;
    ScrollPaging m_allPaging;
    ScrollPaging m_focusedPaging;
};
