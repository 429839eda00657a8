/*
 * Finds a hymn's recordings, picks one and hands it to the player as a track. playById looks the
 * hymn up in the library and continues in play, which asks downloadedInstruments first, turns to
 * catalogueInstruments only when nothing came back, and builds the track with trackFor. The
 * loading steps are coroutines that take their hymn, names and dependencies by value, so these
 * survive each suspension. The same dependencies are passed down the whole chain, so a substituted
 * store or backend is used at each step.
 */
#include "features/hymns/application/hymn_playback_launcher.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "services/backend/postgrest_query.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_media.h"
#include "services/hymns/hymn_score_remote.h"
#include "services/hymns/recent_hymns_store.h"
#include "utils/async.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {

DownloadedHymnsStore &launchDownloads(const HymnLaunchDeps &deps)
{
    return deps.downloads ? *deps.downloads : DownloadedHymnsStore::instance();
}

} // namespace

Task<HymnInstruments> HymnPlaybackLauncher::downloadedInstruments(QString hymnId, HymnLaunchDeps deps)
{
    DownloadedHymnsStore &downloads = launchDownloads(deps);
    auto loading = downloads.initialize();
    // The store has to finish loading before recordFor, which is a plain call and does not wait.
    co_await loading;
    HymnInstruments instruments;
    const std::optional<Json> entry = downloads.recordFor(hymnId);
    if (!entry || !entry->is_object()) {
        co_return instruments;
    }
    const Json &files = JsonRead::memberOrNull(*entry, "instruments");
    if (!files.is_object()) {
        co_return instruments;
    }
    for (const auto &[label, path] : files.items()) {
        // A file deleted behind the app's back must not win over the catalogue.
        if (path.is_string() && QFileInfo(qs(path.get<std::string>())).isFile()) {
            // A label whose file is gone is simply left out. When none remain the result is empty,
            // which is what sends play to the catalogue.
            instruments.insert(qs(label), QUrl::fromLocalFile(qs(path.get<std::string>())).toString());
        }
    }
    co_return instruments;
}

Task<HymnInstruments> HymnPlaybackLauncher::catalogueInstruments(QString hymnId, HymnLaunchDeps deps)
{
    HymnInstruments instruments;
    if (!deps.backend.isConfigured()) {
        co_return instruments;
    }
    QStringList columns;
    // The same column table drives the request here and the reading below, so a column added to it
    // is both fetched and offered.
    for (const HymnInstrumentColumn &column : hymnInstrumentColumns()) {
        columns.append(QLatin1String(column.column));
    }
    PostgrestQuery query(QStringLiteral("hymn_catalog"));
    query.select(columns.join(QStringLiteral(", "))).eq(QStringLiteral("id"), Json(ss(hymnId))).limit(1);
    auto reading = deps.backend.trySelect(query, kCatalogueLimit);
    const std::optional<QList<Json>> rows = co_await reading;
    // A failed or timed-out read, an unknown id and a malformed row all end in the same empty
    // result, so the caller cannot tell them apart.
    if (!rows || rows->isEmpty() || !rows->first().is_object()) {
        co_return instruments;
    }
    for (const HymnInstrumentColumn &column : hymnInstrumentColumns()) {
        const std::optional<QString> url = hymnRecordText(rows->first(), column.column);
        // A null or empty column means there is no such recording; inserting it would offer an
        // instrument without a source.
        if (url && !url->isEmpty()) {
            instruments.insert(column.label, *url);
        }
    }
    co_return instruments;
}

HymnTrack HymnPlaybackLauncher::trackFor(
    const Hymn &hymn, const HymnInstruments &instruments, const QString &instrument, const QStringList &traditions)
{
    QStringList second;
    if (hymn.author && !hymn.author->isEmpty()) {
        second.append(*hymn.author);
    }
    if (hymn.meter && !hymn.meter->isEmpty()) {
        second.append(QStringLiteral("Meter ") + *hymn.meter);
    }
    HymnTrack track;
    track.id = hymn.id;
    track.title = hymn.title;
    // An instrument missing from the list gives an empty address, so callers should pass one of
    // its labels, as play does.
    track.uri = instruments.sourceFor(instrument).value_or(QString());
    track.author = second.isEmpty() ? std::nullopt : std::optional<QString>(second.join(QStringLiteral(" · ")));
    track.instruments = instruments;
    track.instrument = instrument;
    track.hymnId = hymn.id;
    // Uses the hymn's own author, not track.author, which by now may include the meter.
    track.artwork = hymnPictureUrl(hymn.author, traditions);
    track.kind = HymnTrack::kHymn;
    return track;
}

Task<bool> HymnPlaybackLauncher::play(
    Hymn hymn, HymnAudioPlaybackStore *store, QStringList traditions, std::optional<QString> preferredInstrument, HymnLaunchDeps deps)
{
    // The player may be destroyed while this coroutine is suspended; the guarded pointer then
    // turns null, where the raw one would dangle.
    QPointer<HymnAudioPlaybackStore> player(store);
    auto fromDownload = downloadedInstruments(hymn.id, deps);
    HymnInstruments instruments = co_await fromDownload;
    // One downloaded file is enough to skip the catalogue. A preferred instrument that exists only
    // there then gives way to the first downloaded one.
    if (instruments.isEmpty()) {
        auto fromCatalogue = catalogueInstruments(hymn.id, deps);
        instruments = co_await fromCatalogue;
    }
    // Checked after the awaits, as the player can vanish during them; a null store ends here too.
    // The check for empty instruments also makes it valid to dereference firstLabel below.
    if (instruments.isEmpty() || !player) {
        co_return false;
    }
    const QString instrument
        = preferredInstrument && instruments.contains(*preferredInstrument) ? *preferredInstrument : *instruments.firstLabel();
    RecentHymnsStore &recent = deps.recent ? *deps.recent : RecentHymnsStore::instance();
    // Not awaited, so playback does not wait for the history to be written.
    fireAndForget(recent.record(hymn.id), QStringLiteral("HymnPlaybackLauncher"));
    auto playing = player->playTrack(trackFor(hymn, instruments, instrument, traditions));
    co_await playing;
    // Reached once playTrack has completed; nothing it returns is examined.
    co_return true;
}

Task<bool> HymnPlaybackLauncher::playById(
    QString hymnId, std::optional<QString> preferredInstrument, HymnAudioPlaybackStore *store, HymnLaunchDeps deps)
{
    HymnDataService &service = deps.library ? *deps.library : HymnDataService::instance();
    HymnLibrary library;
    // Covers loading the library only: an exception from there becomes false, while play below
    // runs outside this block.
    try {
        auto loading = service.load();
        library = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnPlaybackLauncher] library failed: ") + errorMessage(error));
        co_return false;
    }
    for (const Hymn &hymn : library.hymns) {
        if (hymn.id == hymnId) {
            // No traditions are known here, so the picture is chosen with an empty list. The first
            // hymn with a matching id is the one played.
            auto playing = play(hymn, store, {}, preferredInstrument, deps);
            co_return co_await playing;
        }
    }
    co_return false;
}
