/*
 * Loads the letter library, runs every user action through the reducer `apply` and announces the
 * outcome with changed(). Each reload() starts a numbered load, and only the newest one may store
 * its library. The derived lists and the landing are computed on request from the library and the
 * state, so a listener asks for them again after changed(). Storage and recent letters have no
 * effect here until start() has connected them.
 */
#include "features/letters/application/letters_room_controller.h"

#include "services/connectivity/connectivity_service.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_of_the_day_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/letters/recent_letters_store.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QPointer>

namespace {

LettersRoomDeps lettersRoomDefaults(LettersRoomDeps deps)
{
    if (!deps.scheduler) {
        deps.scheduler = &Scheduler::system();
    }
    if (!deps.clock) {
        deps.clock = &Clock::system();
    }
    if (!deps.data) {
        deps.data = &LetterDataService::instance();
    }
    if (!deps.storage) {
        deps.storage = &LetterStorageService::instance();
    }
    if (!deps.connectivity) {
        deps.connectivity = &ConnectivityService::instance();
    }
    if (!deps.recent) {
        deps.recent = &RecentLettersStore::instance();
    }
    if (!deps.letterOfTheDay) {
        deps.letterOfTheDay = &LetterOfTheDayService::instance();
    }
    return deps;
}

} // namespace

// The filled-in m_deps must come first, as the debounce and both pagings dereference its
// scheduler; it is declared ahead of them in the class for that reason. Of each paging's two
// callbacks, one only announces and the other only changes the state, which is why the latter
// assigns m_state without going through setState().
LettersRoomController::LettersRoomController(LettersRoomDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(lettersRoomDefaults(deps))
    , m_debounce(*m_deps.scheduler, kSearchDebounce, [this] { setState(apply(m_state, LettersRoomOp::DebounceFired{})); })
    , m_allPaging(
          *m_deps.scheduler, kPaging, [this] { Q_EMIT changed(); }, [this] { m_state = apply(m_state, LettersRoomOp::AllPageAdded{}); })
    , m_focusedPaging(
          *m_deps.scheduler, kPaging, [this] { Q_EMIT changed(); }, [this] { m_state = apply(m_state, LettersRoomOp::FocusedPageAdded{}); })
{ }

LettersRoomController::~LettersRoomController() = default;

// Meant to be called once: a second call would connect the signals again, and each storage change
// would then reload twice.
void LettersRoomController::start()
{
    connect(m_deps.storage, &LetterStorageService::changed, this, &LettersRoomController::reload);
    connect(m_deps.recent, &RecentLettersStore::changed, this, &LettersRoomController::changed);
    fireAndForget(m_deps.recent->initialize(), QStringLiteral("LettersRoom: recent letters"));
    reload();
}

void LettersRoomController::reload()
{
    // If a second reload starts while load 1 still waits, the counter stands at 2, so load 1 finds
    // its number outdated and leaves both the library and m_loading to load 2. The earlier library
    // stays readable meanwhile.
    const int generation = ++m_generation;
    m_loading = true;
    Q_EMIT changed();
    fireAndForget(load(generation), QStringLiteral("LettersRoom: load"));
}

Task<std::optional<LetterLibrary>> loadLettersLibrary(LetterDataService *data, ConnectivityService *connectivity, QString logTag)
{
    const bool offline = connectivity->currentType() == NetworkType::offline;
    std::optional<LetterLibrary> library;
    try {
        Task<LetterLibrary> task = offline ? data->loadCatalog() : data->loadCatalogFull();
        // The call and the await both sit inside the try, so a failure in either one ends as none.
        library = co_await std::move(task);
    } catch (const std::exception &error) {
        // Not an error to the reader: the page asks for an install instead.
        debugPrint(QStringLiteral("[%1] library load failed: %2").arg(logTag, QString::fromUtf8(error.what())));
    }
    co_return library;
}

Task<> LettersRoomController::load(int generation)
{
    // The coroutine can outlive the controller. The pointer is tested before m_generation is read,
    // as that member is gone with the object.
    QPointer<LettersRoomController> self(this);
    std::optional<LetterLibrary> library = co_await loadLettersLibrary(m_deps.data, m_deps.connectivity, QStringLiteral("LettersRoom"));
    if (!self || generation != m_generation) {
        co_return;
    }
    // A failed load stores none over an earlier library too, which makes installRequired() true
    // after a failed reload.
    m_library = std::move(library);
    m_loading = false;
    Q_EMIT changed();
}

void LettersRoomController::setState(LettersRoomState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

void LettersRoomController::perform(const LettersRoomOperation &operation)
{
    setState(apply(m_state, operation));
}

void LettersRoomController::onSearchTextChanged(const QString &text)
{
    // Computed beside m_state rather than into it, so that the two can be compared below.
    const LettersRoomState next = apply(m_state, LettersRoomOp::SearchTextChanged{text});
    // Every change cancels the wait; a query still to apply starts it again.
    m_debounce.cancel();
    if (next.searchPending) {
        m_debounce.trigger();
    }
    // The wait has already been restarted by now; leaving here spares only a needless rebuild.
    if (next == m_state) {
        return;
    }
    setState(next);
}

void LettersRoomController::onSearchFocusChanged(bool focused)
{
    // Focus decides the landing: the page builds again even when nothing else moves.
    setState(apply(m_state, LettersRoomOp::SearchFocusChanged{focused}));
}

LettersRoomDerived LettersRoomController::derive() const
{
    return m_library ? deriveLettersRoom(*m_library, m_state) : LettersRoomDerived{};
}

QStringList LettersRoomController::recentIds() const
{
    return m_deps.recent->ids();
}

LettersLanding LettersRoomController::landing() const
{
    if (!m_library) {
        return {};
    }
    const LetterOfTheDayService *service = m_deps.letterOfTheDay;
    // Read once outside the lambda, so that every pick during this landing is for the same moment.
    const QDateTime now = m_deps.clock->now();
    return lettersLandingValues(
        *m_library, recentIds(), [service, now](const QList<Letter> &letters) { return service->letterForDay(letters, now); });
}
