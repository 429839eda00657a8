/*
 * Carries out what the reader screen's controls ask for, reaching the screen only through the host
 * interface and the data through optional dependencies. An action whose dependency is null does
 * nothing. Actions that wait on the store or the catalogue take a copy of the shared alive flag
 * first and test it before touching the host or a member again, since the screen may close
 * meanwhile. Section text, links and subjects come from shared helper functions, which the free
 * share function at the end uses too.
 */
#include "features/confessions/presentation/confession_reader_actions.h"

#include "features/confessions/application/confession_narration_follow.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/domain/confession_reader_extras.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QUrlQuery>

#include <exception>

ConfessionReaderActions::ConfessionReaderActions(ConfessionReaderActionsHost &host, ConfessionReaderActionsDeps deps)
    : m_host(host)
    , m_deps(std::move(deps))
{
    // Must precede the follow object, which is built on *m_deps.clock. Without audio there is no
    // follow object, and the narration methods do nothing.
    if (!m_deps.clock)
        m_deps.clock = &Clock::system();
    if (m_deps.audio)
        m_follow = std::make_unique<ConfessionNarrationFollow>(*m_deps.audio, *m_deps.clock);
}

ConfessionReaderActions::~ConfessionReaderActions()
{
    *m_alive = false;
}

// Takes both arguments by value, since the document is read again after the wait. The state change
// comes first, so the section becomes active without waiting for the store; an exception from the
// record step ends the coroutine before the seek.
Task<> ConfessionReaderActions::_selectSection(ConfessionDocument document, ConfessionSection section)
{
    m_host.clearSearchField();
    const QString id = section.id;
    const int chapter = section.chapter;
    m_host.setState([&](ConfessionReaderActionState &state) {
        state.activeSectionId = id;
        state.chapter = chapter;
        state.query.clear();
    });
    // This copy keeps the flag readable after the destructor has set it to false; reading m_alive
    // itself then would touch freed memory.
    std::shared_ptr<bool> alive = m_alive;
    co_await _recordRecent(document.meta.id, id);
    if (!*alive)
        co_return;
    _seekAudioToSection(document, id);
}

Task<> ConfessionReaderActions::_recordRecent(QString documentId, QString sectionId)
{
    if (m_deps.store)
        co_await m_deps.store->recordRecent(documentId, sectionId);
}

Task<> ConfessionReaderActions::_toggleSectionBookmark(ConfessionSection section, ConfessionDocument document)
{
    if (!m_deps.store)
        co_return;
    // Read before the toggle, which flips it: a section that was saved is reported as removed
    // afterwards.
    const bool wasBookmarked = m_deps.store->isBookmarked(document.meta.id, section.id);
    std::shared_ptr<bool> alive = m_alive;
    co_await m_deps.store->toggleBookmark(document.meta.id, section.id);
    if (!*alive || !m_host.isMounted())
        co_return;
    // A label of spaces alone counts as none and gives way to the document's title.
    const QString trimmed = section.label.trimmed();
    const QString label = trimmed.isEmpty() ? document.meta.title : trimmed;
    m_host.showSnack(label + (wasBookmarked ? QStringLiteral(" removed from Saved") : QStringLiteral(" saved")));
}

Task<> ConfessionReaderActions::_toggleDocumentBookmark(QString documentId)
{
    if (m_deps.store)
        co_await m_deps.store->toggleDocumentBookmark(documentId);
}

void ConfessionReaderActions::_copySection(const ConfessionDocument &document, const ConfessionSection &section)
{
    m_host.setClipboardText(confessionSectionCopyText(document, section));
    if (m_host.isMounted())
        m_host.showSnack(QStringLiteral("Section copied"));
}

void ConfessionReaderActions::shareSection(const ConfessionDocument &document, const ConfessionSection &section, bool fullText)
{
    m_host.shareText(confessionSectionShareUrl(document, section, fullText), confessionSectionShareSubject(document, section),
        confessionShareOrigin(m_host.globalBox()));
}

void ConfessionReaderActions::_openCompare(const ConfessionDocument &document, const ConfessionDocument &other)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("a"), document.meta.id);
    query.addQueryItem(QStringLiteral("b"), other.meta.id);
    m_host.push(QStringLiteral("/confessions/compare?") + query.toString(QUrl::FullyEncoded));
}

void ConfessionReaderActions::openRelated(const ConfessionDocument &other)
{
    // Encoding keeps the id a single path segment: an id a/b becomes a%2Fb.
    m_host.push(QStringLiteral("/confessions/") + QString::fromUtf8(QUrl::toPercentEncoding(other.meta.id)));
}

Task<> ConfessionReaderActions::_loadSiblings()
{
    if (!m_deps.loadCatalog)
        co_return;
    QList<ConfessionDocument> siblings;
    // The reader (and these actions with it) may be gone when the catalogue answers.
    std::shared_ptr<bool> alive = m_alive;
    try {
        auto loading = m_deps.loadCatalog();
        siblings = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionReader] siblings not loaded: ") + QString::fromUtf8(error.what()));
        co_return;
    } catch (...) {
        // Exceptions not derived from std::exception have no message to log, so they end quietly
        // with the siblings unchanged.
        co_return;
    }
    if (!*alive || !m_host.isMounted())
        co_return;
    m_host.setState([&](ConfessionReaderActionState &state) { state.siblings = siblings; });
}

void ConfessionReaderActions::_seekAudioToSection(const ConfessionDocument &document, const QString &sectionId)
{
    // The leading :: reaches the free function; the unqualified name would find this member, which
    // takes two arguments.
    if (m_deps.audio)
        ::_seekAudioToSection(*m_deps.audio, document, sectionId);
}

void ConfessionReaderActions::_noteUserSectionScroll()
{
    if (m_follow)
        m_follow->_noteUserSectionScroll();
}

std::optional<QString> ConfessionReaderActions::_followNarratedSection(const ConfessionDocument *document)
{
    if (!document || !m_follow || !m_host.isMounted())
        return std::nullopt;
    return m_follow->_followNarratedSection(*document);
}

QRect confessionShareOrigin(const QRect &globalBox)
{
    // A box 0 wide and 40 high counts as empty too, and becomes the one-pixel box at the origin.
    if (globalBox.isEmpty())
        return QRect(0, 0, 1, 1);
    return globalBox;
}

void shareConfessionSection(
    QWidget *context, const ConfessionDocument &document, const ConfessionSection &section, bool fullText, QRect origin)
{
    fireAndForget(ViewFactory<TextShareSheetView>::make(context, confessionSectionShareUrl(document, section, fullText),
                      confessionSectionShareSubject(document, section), std::optional<QRect>(confessionShareOrigin(origin))),
        QStringLiteral("[ConfessionReader] share"));
}
