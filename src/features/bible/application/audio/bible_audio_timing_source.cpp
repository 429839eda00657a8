/*
 * Tries up to three sources for one chapter's timing text and keeps no state between calls. A
 * source that claims the chapter ends the search, even when its own answer is null. Failures on
 * disk or in the licensed service reach the caller, while those of the catalogue and its download
 * become null. Text read from disk or downloaded here passes the same strict UTF-8 check.
 */
#include "features/bible/application/audio/bible_audio_timing_source.h"

#include "services/bible_audio/bible_audio_catalog.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/licensed_bible/licensed_audio_timings.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "utils/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString strictUtf8(const QByteArray &bytes, const QString &what)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Decoding happens on the conversion to QString, so hasError() below means something only
    // after this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw FormatError(what + QStringLiteral(" is not UTF-8"));
    }
    return text;
}

QString readLocalFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StateError(QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString());
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got when a read breaks off, so only error() tells a cut file from
    // a whole one.
    if (file.error() != QFileDevice::NoError) {
        throw StateError(QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString());
    }
    return strictUtf8(bytes, path);
}

} // namespace

Task<std::optional<QString>> BibleAudioTimingSource::fetchRaw(QString translationId, QString bookId, int chapter)
{
    auto fetch = fetchRaw(std::move(translationId), std::move(bookId), chapter, Deps{});
    co_return co_await fetch;
}

Task<std::optional<QString>> BibleAudioTimingSource::fetchRaw(QString translationId, QString bookId, int chapter, Deps deps)
{
    const auto local = BibleAudioStorageService::localPathForTiming(translationId, bookId, chapter);
    if (!local) {
        co_return std::nullopt;
    }
    if (QFileInfo::exists(*local)) {
        co_return readLocalFile(*local);
    }
    LicensedBibleAudioService &licensed = deps.licensed ? *deps.licensed : LicensedBibleAudioService::instance();
    // Stands outside the try block below, so a failure here is not turned into null.
    if (licensed.hasRecording(translationId)) {
        LicensedAudioTimings &timings = deps.licensedTimings ? *deps.licensedTimings : LicensedAudioTimings::instance();
        auto raw = timings.chapterRaw(translationId, bookId, chapter);
        co_return co_await raw;
    }
    try {
        const BibleAudioCatalogService &catalog = deps.catalog ? *deps.catalog : BibleAudioCatalogService::instance();
        auto fetching = catalog.fetchCatalog();
        const QList<BibleAudioCatalogEntry> entries = co_await fetching;
        const auto entry = BibleAudioCatalogService::entryFor(entries, translationId);
        // A licensed entry has no file to fetch here, and the licensed service has already been
        // passed over above.
        if (!entry || entry->isLicensed) {
            co_return std::nullopt;
        }
        const auto url = entry->timingUrl(bookId, chapter);
        if (!url) {
            co_return std::nullopt;
        }
        auto reading = BinaryDownloadClient::readBytes(QUrl(*url));
        const QByteArray bytes = co_await reading;
        // The FormatError for a download that is not UTF-8 is swallowed just below, unlike the one
        // for a local file.
        co_return strictUtf8(bytes, *url);
    } catch (...) { }
    co_return std::nullopt;
}
