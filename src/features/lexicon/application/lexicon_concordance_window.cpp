/*
 * Holds the leading rows of one request and extends them on demand, so a window that is already
 * covered is cut from memory. Calls to window() share the key, the rows and the exhausted flag,
 * and another call or a reset can change these while one waits for its loader. After each wait the
 * key and the row count are therefore compared with what they were before anything is appended. A
 * change of the asset packs resets all three.
 */
#include "features/lexicon/application/lexicon_concordance_window.h"

#include "services/asset_packs/asset_packs.h"
#include "utils/async.h"

LexiconConcordanceWindow &LexiconConcordanceWindow::instance()
{
    static LexiconConcordanceWindow window;
    return window;
}

LexiconConcordanceWindow::LexiconConcordanceWindow()
    : LexiconConcordanceWindow(LexiconConcordanceWindowDeps{})
{ }

LexiconConcordanceWindow::LexiconConcordanceWindow(LexiconConcordanceWindowDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.loader) {
        m_deps.loader = [](LexiconConcordanceQuery query) { return LexiconConcordance::instance().load(std::move(query)); };
    }
    AssetPackChanges *changes = m_deps.packChanges ? m_deps.packChanges : &AssetPackChanges::instance();
    // This class is no QObject, so the connection's context is the sender and Qt does not end it
    // with the window. The destructor has to disconnect, or a later signal would call reset() on a
    // destroyed object.
    m_packChanges = QObject::connect(
        changes, &AssetPackChanges::changed, changes, [this] { runGuarded([this] { reset(); }, QStringLiteral("LexiconConcordanceWindow")); });
}

LexiconConcordanceWindow::~LexiconConcordanceWindow()
{
    QObject::disconnect(m_packChanges);
}

QString LexiconConcordanceWindow::requestKeyFor(
    const QString &source, const QString &strongNumber, const QString &translationId, const QStringList &bookIds)
{
    // The order of the books is part of the key, because it decides which row stands at which
    // offset: "A+B" and "B+A" are separate requests.
    return source + QLatin1Char('|') + strongNumber + QLatin1Char('|') + translationId + QLatin1Char('|') + bookIds.join(QLatin1Char('+'));
}

void LexiconConcordanceWindow::reset()
{
    m_requestKey.reset();
    m_loadedRows = {};
    m_exhausted = false;
}

Task<QList<LexemeOccurrence>> LexiconConcordanceWindow::window(
    QStringList bookIds, std::optional<int> limit, QString source, QString strongNumber, QString translationId)
{
    const QString key = requestKeyFor(source, strongNumber, translationId, bookIds);
    if (m_requestKey != key) {
        m_requestKey = key;
        m_loadedRows = {};
        m_exhausted = false;
    }
    while (!m_exhausted) {
        // Serves as the offset of the next load and, after the wait, as the check that nobody else
        // has appended.
        const int held = int(m_loadedRows.size());
        if (limit && held >= *limit) {
            break;
        }
        const std::optional<int> asked = limit ? std::optional<int>(*limit - held) : std::nullopt;
        auto loading = m_deps.loader(LexiconConcordanceQuery{source, strongNumber, bookIds, translationId, held, asked, true});
        const QList<LexemeOccurrence> rows = co_await loading;
        if (m_requestKey != key) {
            co_return QList<LexemeOccurrence>();
        }
        // An overlapping call for the same request appended first: ask again from the
        // rows held now rather than append these a second time.
        if (m_loadedRows.size() != held) {
            continue;
        }
        m_loadedRows.append(rows);
        // With 15 rows held and a limit of 40, 25 are asked for; if 20 come, 35 are held and later
        // calls load nothing. A full answer leaves the end open, even if it was the last, and the
        // next larger window finds it with a short or empty load.
        if (!asked || rows.size() < *asked) {
            m_exhausted = true;
        }
    }
    QList<LexemeOccurrence> shown = limit ? m_loadedRows.mid(0, *limit) : m_loadedRows;
    co_return shown;
}
