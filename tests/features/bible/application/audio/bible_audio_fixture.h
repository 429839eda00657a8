#pragma once

// A backend of Bible audio for tests: the emulator with its "bible-audio" bucket and
// catalogue rows pointing at it, an anonymous client installed as the process's client,
// the audio storage over a memory preference store, and helpers that place downloaded
// files the way a finished download leaves them.

#include "backend_test_fixture.h"

#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/preferences/preference_store.h"

#include <QDir>
#include <QFile>

class BibleAudioTest : public BackendTest
{
protected:
    BibleAudioTest()
    {
        PreferenceStore::setInstance(&prefs);
        TestSupport::runTask(BibleAudioStorageService::instance().initialize());
        client = makeClient(secrets);
        SupabaseService::instance().setClientForTesting(client.get());
    }

    ~BibleAudioTest() override { PreferenceStore::setInstance(nullptr); }

    // The public bucket's address for a catalogue edition's files.
    QString bucketBase(const QString &edition) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/bible-audio/") + edition;
    }

    void seedEdition(const QString &id, const QString &translation, Json extra = Json::object())
    {
        Json row = {{"id", ss(id)}, {"translation", ss(translation)}, {"name", ss(id.toUpper())}, {"base_url", ss(bucketBase(id) + "/")}};
        for (const auto &[key, value] : extra.items()) {
            row[key] = value;
        }
        emulator.seed(QStringLiteral("bible_audio_catalog"), row);
    }

    void makeCatalogUnreachable()
    {
        emulator.injectFault(
            Json{{"match", {{"path_re", "^/rest/v1/bible_audio_catalog"}}}, {"action", {{"type", "status"}, {"status", 503}}}});
    }

    // Answers every request of the backend function that carries all of `match`'s fields
    // with `body`, for as long as the test runs.
    void answerFunction(const QString &function, const Json &match, const Json &body)
    {
        emulator.scriptFunction(function, Json{{"match", {{"body", match}}}, {"times", 0}, {"reply", {{"body", body}}}});
    }

    // The bodies of the requests to the backend function, in order.
    QList<Json> functionRequests(const QString &function) const
    {
        QList<Json> bodies;
        for (const EmuRequestRecord &record : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/") + function)) {
            bodies.append(record.bodyJson());
        }
        return bodies;
    }

    static QByteArray timingDocument(int verses, int spanMs = 1000)
    {
        Json list = Json::array();
        for (int v = 1; v <= verses; ++v) {
            list.push_back(Json{{"v", v}, {"startMs", (v - 1) * spanMs}, {"endMs", v * spanMs}});
        }
        return toJsonBytes(Json{{"format", "bible-verse-timing-v1"}, {"verses", list}});
    }

    // A file in a book's audio folder, as a download leaves it.
    QString placeFile(const QString &translation, const QString &book, const QString &name, const QByteArray &bytes = "mp3")
    {
        const QString dir = *BibleAudioStorageService::bookDir(translation, book);
        QDir().mkpath(dir);
        QFile file(dir + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << qPrintable(file.fileName());
        }
        file.write(bytes);
        return file.fileName();
    }

    void installBook(const QString &translation, const QString &book)
    {
        placeFile(translation, book, QStringLiteral("1.mp3"));
        BibleAudioManifestEntry entry;
        entry.id = BibleAudioStorageService::idFor(translation, book);
        entry.translation = translation;
        entry.bookId = book;
        entry.dataDir = *BibleAudioStorageService::bookDir(translation, book);
        entry.installedAt = 1;
        BibleAudioStorageService::instance().install(entry);
    }

    MemoryPreferenceStore prefs;
};
