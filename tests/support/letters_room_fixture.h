#pragma once

// A small letter library for the letters room's tests and the room over its real services;
// header-only, so that the room's core and widget test programs share it.

#include "features/letters/application/letters_room_controller.h"
#include "models/letters/letter_library.h"
#include "services/connectivity/connectivity_service.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_of_the_day_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/letters/recent_letters_store.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "utils/json.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

// A small letter library for the letters room's tests: three writers over a Patristic, a
// Reformed and a Catholic tradition (in that order of first appearance), letters with and
// without a year, a qualifier, a recipient and a description, topic ids from the built-in
// topics with one repeated and one unknown. "grace" is in four of them: a title, a
// description, a recipient and another description.
LetterLibrary lettersRoomFixtureLibrary();
// The fixture's letter ids whose title, author, recipient or description holds "grace".
QStringList lettersRoomFixtureGraceIds();
// `count` letters of one Patristic writer, "Letter 1" to "Letter <count>".
LetterLibrary lettersRoomPagingLibrary(int count);
// The same letters as collection documents, one per writer, as an installed collection holds
// them ({"letters": [...], "meta": {...}}).
QList<std::pair<QString, Json>> lettersRoomFixtureDocuments();

namespace LettersRoomFixtureDetail {

struct LettersFixtureRow
{
    const char *id;
    const char *title;
    const char *author;
    const char *tradition;
    const char *recipient;
    const char *description;
    int year; // 0: none
    const char *qualifier;
    QStringList topics;
};

inline QList<LettersFixtureRow> lettersFixtureRows()
{
    return {
        {"cyprian-1", "On the Grace of God", "Cyprian of Carthage", "Patristic", "Donatus", nullptr, 250, "c.", {"grace", "prayer"}},
        {"cyprian-2", "To the Clergy", "Cyprian of Carthage", "Patristic", "the presbyters and deacons", "Of grace in time of trial", 251,
            nullptr, {"church"}},
        {"cyprian-3", "Epistle LXIII", "Cyprian of Carthage", "Patristic", nullptr, nullptr, 0, nullptr, {}},
        {"calvin-1", "Letter to Farel", "John Calvin", "Reformed", "Guillaume Farel", nullptr, 1540, "c.",
            {"grace", "grace", "no-such-topic", "faith", "church"}},
        {"calvin-2", "On Prayer", "John Calvin", "Reformed", "Renée of France", nullptr, 1549, nullptr, {"prayer", "repentance"}},
        {"calvin-3", "Of Justification", "John Calvin", "Reformed", "Philip Melanchthon", "Sola gratia: on GRACE alone", 0, nullptr,
            {"justification"}},
        {"sales-1", "Letter on Devotion", "Francis de Sales", "Roman Catholic", "Jane de Chantal", "Counsel for a devout life", 1604,
            nullptr, {"prayer", "assurance"}},
        {"sales-2", "To a Lady at Court", "Francis de Sales", "Roman Catholic", "Mother Grace of the Visitation", nullptr, 1609, nullptr,
            {}},
        {"sales-3", "On Marriage", "Francis de Sales", "Roman Catholic", nullptr, nullptr, 1610, nullptr, {"marriage"}},
    };
}

inline Json lettersFixtureText(const char *text)
{
    return text ? Json(text) : Json(nullptr);
}

inline Json lettersFixtureLetterJson(const LettersFixtureRow &row)
{
    return Json{{"id", row.id}, {"title", row.title}, {"author", row.author}, {"recipient", lettersFixtureText(row.recipient)},
        {"year_written", row.year ? Json(row.year) : Json(nullptr)}, {"year_written_qualifier", lettersFixtureText(row.qualifier)},
        {"tradition", row.tradition}, {"description", lettersFixtureText(row.description)}, {"is_public_domain", true},
        {"full_text_url", ""}, {"topics", jsonStringList(row.topics)},
        {"body",
            Json{{"id", row.id}, {"title", row.title}, {"author", row.author},
                {"sections", Json::array({Json{{"id", "s1"}, {"label", nullptr}, {"paragraphs", Json::array({"A paragraph."})}}})}}}};
}

} // namespace LettersRoomFixtureDetail

inline LetterLibrary lettersRoomFixtureLibrary()
{
    LetterLibrary library;
    for (const auto &[id, document] : lettersRoomFixtureDocuments()) {
        Q_UNUSED(id);
        parseLetterPayloadInto(document, library, std::nullopt);
    }
    return library;
}

inline QStringList lettersRoomFixtureGraceIds()
{
    return {QStringLiteral("cyprian-1"), QStringLiteral("cyprian-2"), QStringLiteral("calvin-3"), QStringLiteral("sales-2")};
}

inline LetterLibrary lettersRoomPagingLibrary(int count)
{
    Json letters = Json::array();
    for (int i = 1; i <= count; ++i) {
        const std::string id = "paging-" + std::to_string(i);
        const std::string title = "Letter " + std::to_string(i);
        LettersRoomFixtureDetail::LettersFixtureRow row{
            id.c_str(), title.c_str(), "Paging Writer", "Patristic", nullptr, nullptr, 300 + i, nullptr, {}};
        letters.push_back(LettersRoomFixtureDetail::lettersFixtureLetterJson(row));
    }
    LetterLibrary library;
    parseLetterPayloadInto(Json{{"letters", letters}, {"meta", Json::object()}}, library, std::nullopt);
    return library;
}

inline QList<std::pair<QString, Json>> lettersRoomFixtureDocuments()
{
    QList<std::pair<QString, Json>> documents;
    for (const LettersRoomFixtureDetail::LettersFixtureRow &row : LettersRoomFixtureDetail::lettersFixtureRows()) {
        const QString collection = QString::fromUtf8(row.id).section(QLatin1Char('-'), 0, 0);
        if (documents.isEmpty() || documents.last().first != collection) {
            documents.append(
                {collection, Json{{"letters", Json::array()}, {"meta", Json{{"id", ss(collection)}, {"author", row.author}}}}});
        }
        documents.last().second["letters"].push_back(LettersRoomFixtureDetail::lettersFixtureLetterJson(row));
    }
    return documents;
}

// The letters room over its real services: the letter storage and the downloaded letters on
// a memory store, the catalogue and the full library over the emulator, a connectivity
// source the test sets, recent letters and the letter of the day on the test's clock.
class LettersRoomRig : public BackendTest
{
protected:
    LettersRoomRig();
    ~LettersRoomRig() override;

    LettersRoomDeps roomDeps();
    void setOffline(bool offline);
    // Installs a collection document below the documents folder through the letter storage.
    void installCollection(const QString &id, const QString &author, const Json &document, std::optional<QString> portrait = std::nullopt);
    void installFixture();
    // The fixture's collections as hosted documents and catalogue rows.
    void hostFixture();

    MemoryPreferenceStore prefs;
    DownloadedLettersStore downloads;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<LetterStorageService> storage;
    std::unique_ptr<LetterCollectionCatalogService> catalog;
    std::unique_ptr<LetterDataService> data;
    FakeConnectivitySource *connectivitySource;
    std::unique_ptr<ConnectivityService> connectivity;
    RecentLettersStore recent;
    LetterOfTheDayService letterOfTheDay;
};

inline LettersRoomRig::LettersRoomRig()
    : downloads(&prefs)
    , connectivitySource(new FakeConnectivitySource)
    , recent(&prefs)
    , letterOfTheDay(&clock)
{
    signInAsServiceClient();
    sync = std::make_unique<LibrarySyncService>(client.get());
    LetterStorageDeps storageDeps;
    storageDeps.prefs = &prefs;
    storageDeps.librarySync = sync.get();
    storage = std::make_unique<LetterStorageService>(storageDeps);
    LetterCollectionCatalogDeps catalogDeps;
    catalogDeps.backend = BackendReader{client.get(), &scheduler};
    catalogDeps.storage = storage.get();
    catalogDeps.clock = &clock;
    catalog = std::make_unique<LetterCollectionCatalogService>(catalogDeps);
    data = std::make_unique<LetterDataService>(LetterDataDeps{storage.get(), &downloads, catalog.get()});
    connectivity = std::make_unique<ConnectivityService>(connectivitySource);
}

inline LettersRoomRig::~LettersRoomRig() = default;

inline LettersRoomDeps LettersRoomRig::roomDeps()
{
    LettersRoomDeps deps;
    deps.data = data.get();
    deps.storage = storage.get();
    deps.connectivity = connectivity.get();
    deps.recent = &recent;
    deps.letterOfTheDay = &letterOfTheDay;
    deps.scheduler = &scheduler;
    deps.clock = &clock;
    return deps;
}

inline void LettersRoomRig::setOffline(bool offline)
{
    connectivitySource->setKinds(offline ? QList<ConnectionKind>{} : QList<ConnectionKind>{ConnectionKind::wifi});
}

inline void LettersRoomRig::installCollection(
    const QString &id, const QString &author, const Json &document, std::optional<QString> portrait)
{
    const QString folder = paths.root() + QStringLiteral("/documents/letters/") + id;
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/index.compact.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toJsonBytes(document));
    file.close();
    LetterCollectionManifestEntry entry;
    entry.id = id;
    entry.author = author;
    entry.dataPath = file.fileName();
    entry.portraitPath = portrait;
    TestSupport::runTask(storage->install(entry));
}

inline void LettersRoomRig::installFixture()
{
    for (const auto &[id, document] : lettersRoomFixtureDocuments()) {
        installCollection(id, JsonRead::requiredString(document["meta"], "author"), document);
    }
}

inline void LettersRoomRig::hostFixture()
{
    Json rows = Json::array();
    int sortOrder = 10;
    for (const auto &[id, document] : lettersRoomFixtureDocuments()) {
        const QString path = id + QStringLiteral(".json");
        emulator.putObject(QStringLiteral("letters"), path, toJsonBytes(document));
        rows.push_back(Json{{"id", ss(id)}, {"author", document["meta"]["author"]}, {"sort_order", sortOrder--},
            {"data_url", ss(emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/letters/") + path)}});
    }
    emulator.seed(QStringLiteral("letter_collection_catalog"), rows);
}
