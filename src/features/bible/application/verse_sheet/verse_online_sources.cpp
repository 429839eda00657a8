/*
 * Fetches the hymns of a verse and the full letter catalogue in the background. Each show call
 * that starts work launches a static coroutine holding its own copies of the arguments and
 * loaders, and reaching its holder through a QPointer, so a destroyed holder is noticed before it
 * is touched. Hymn answers carry the generation they were asked under; the letters load once per
 * holder and need none. A std::exception from a load is logged and leaves its result empty.
 */
#include "features/bible/application/verse_sheet/verse_online_sources.h"

#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

OnlineHymnsForVerse::OnlineHymnsForVerse(OnlineHymnsDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.hymnsForVerse) {
        m_deps.hymnsForVerse = [](QString bookId, int chapter, int verse) {
            return HymnDataService::instance().catalogHymnsForVerse(std::move(bookId), chapter, verse);
        };
    }
    if (!m_deps.loadCatalog) {
        m_deps.loadCatalog = [] { return HymnDataService::instance().loadCatalog(); };
    }
}

void OnlineHymnsForVerse::show(const QString &bookId, int chapter, int verse, bool online)
{
    // Offline returns before the key is stored, so the same verse is still looked up once the
    // holder is shown online.
    if (!online) {
        return;
    }
    // The separators keep chapter 1 verse 12 ("romans|1|12") apart from chapter 11 verse 2
    // ("romans|11|2").
    const QString key = QStringLiteral("%1|%2|%3").arg(bookId).arg(chapter).arg(verse);
    if (m_key == key) {
        return;
    }
    m_key = key;
    ++m_generation;
    m_loading = true;
    m_hymns.clear();
    m_catalog.reset();
    fireAndForget(run(QPointer<OnlineHymnsForVerse>(this), m_deps, bookId, chapter, verse, m_generation), QStringLiteral("OnlineHymns"));
    Q_EMIT changed();
}

Task<> OnlineHymnsForVerse::run(
    QPointer<OnlineHymnsForVerse> self, OnlineHymnsDeps deps, QString bookId, int chapter, int verse, int generation)
{
    Answer answer;
    try {
        auto finding = deps.hymnsForVerse(bookId, chapter, verse);
        answer.hymns = co_await finding;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[OnlineHymns] lookup failed: %1").arg(errorMessage(error)));
    }
    // A verse the section has left asks for no catalogue.
    if (!self || self->m_generation != generation) {
        co_return;
    }
    if (!answer.hymns.isEmpty()) {
        // Without the catalogue the rows only lose their traditions.
        try {
            auto loading = deps.loadCatalog();
            answer.catalog = co_await loading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[OnlineHymns] catalogue failed: %1").arg(errorMessage(error)));
        }
    }
    // An empty or failed lookup comes here too, because apply is what clears the loading flag.
    if (self) {
        self->apply(generation, std::move(answer));
    }
}

void OnlineHymnsForVerse::apply(int generation, Answer answer)
{
    // Checked again because the verse may change while the catalogue loads: with generation 2
    // running, an answer tagged 1 must not end its loading state.
    if (generation != m_generation) {
        return;
    }
    m_loading = false;
    m_hymns = std::move(answer.hymns);
    m_catalog = std::move(answer.catalog);
    Q_EMIT changed();
}

OnlineLettersLibrary::OnlineLettersLibrary(OnlineLettersDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.loadFull) {
        m_deps.loadFull = [] { return LetterDataService::instance().loadCatalogFull(); };
    }
}

void OnlineLettersLibrary::show(bool online)
{
    if (!online || m_started) {
        return;
    }
    // Never cleared, so a failed load is not repeated by a later show.
    m_started = true;
    fireAndForget(run(QPointer<OnlineLettersLibrary>(this), m_deps.loadFull), QStringLiteral("OnlineLetters"));
    Q_EMIT changed();
}

Task<> OnlineLettersLibrary::run(QPointer<OnlineLettersLibrary> self, std::function<Task<LetterLibrary>()> load)
{
    std::optional<LetterLibrary> library;
    try {
        auto loading = load();
        library = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[OnlineLetters] catalogue failed: %1").arg(errorMessage(error)));
    }
    // Done is set after a failure too, with the library left empty, so that loading() turns false.
    if (self) {
        self->m_done = true;
        self->m_library = std::move(library);
        Q_EMIT self->changed();
    }
}
