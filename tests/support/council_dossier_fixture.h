#pragma once

#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/councils/application/council_index.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/letters/application/letter_download_service.h"
#include "services/assets/asset_source.h"
#include "services/commentary/commentator_directory.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "utils/async.h"
#include "utils/errors.h"

#include "council_index_fixture.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// The two stores behind a council's offline pack, answering from sets. A save of an id in
// `failing` throws; while `gate` is set, every save and removal waits for it first.
class CouncilDossierFakeConfessions final : public ConfessionOfflinePackService
{
public:
    QSet<QString> offline;
    QSet<QString> failing;
    std::shared_ptr<Promise<bool>> gate;

    bool isTextOffline(const QString &documentId) const override { return offline.contains(documentId); }

    Task<bool> ensureTextInstalled(QString documentId, std::optional<ConfessionCatalogEntry>) override
    {
        if (const auto held = gate) {
            co_await held->future();
        }
        if (failing.contains(documentId)) {
            throw StateError(QStringLiteral("no catalogue entry"));
        }
        offline.insert(documentId);
        co_return true;
    }

    Task<> removeText(QString documentId) override
    {
        if (const auto held = gate) {
            co_await held->future();
        }
        offline.remove(documentId);
    }
};

class CouncilDossierFakeLetters final : public LetterDownloadService
{
public:
    QSet<QString> downloaded;
    QSet<QString> failing;
    std::shared_ptr<Promise<bool>> gate;

    bool isTextDownloaded(const QString &letterId) const override { return downloaded.contains(letterId); }

    Task<std::optional<DownloadedLetter>> downloadText(QString letterId, qint64) override
    {
        if (const auto held = gate) {
            co_await held->future();
        }
        if (failing.contains(letterId)) {
            throw StateError(QStringLiteral("offline"));
        }
        downloaded.insert(letterId);
        co_return std::nullopt;
    }

    Task<> deleteText(QString letterId) override
    {
        if (const auto held = gate) {
            co_await held->future();
        }
        downloaded.remove(letterId);
    }
};

// The offline pack over the fakes, and a connection the test turns on and off.
struct CouncilDossierOffline
{
    CouncilDossierFakeConfessions confessions;
    CouncilDossierFakeLetters letters;
    CouncilOfflinePackService service{CouncilOfflinePackDeps{&confessions, &letters, nullptr}};
    FakeConnectivitySource *source = new FakeConnectivitySource;
    ConnectivityService connectivityService{source};
    ConnectivityStore connectivity{&connectivityService};

    // The creed and the synodal letter of nicaea-1 on the device.
    void saveTwo()
    {
        confessions.offline.insert(QStringLiteral("nicene-creed"));
        letters.downloaded.insert(QStringLiteral("nicaea-synodal-letter"));
    }

    void setOnline(bool online) { source->setKinds(online ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{}); }
};

// The councils fixture with nicaea-1 as the dossier's full council: five documents (the
// creed and the synodal letter saved by `CouncilDossierOffline::saveTwo`, one pending), a
// term without a Strong's number, a figure with only a letter slug (Alexander) and one
// with only an author id (Hosius, whom `councilDossierDirectory` knows). Ephesus has no
// terms, figures or documents.
inline CouncilIndex councilDossierIndex()
{
    Json json = councilIndexFixture();
    for (Json &council : json["councils"]) {
        if (council.is_object() && council["id"] == "nicaea-1") {
            council["convener"] = "Constantine";
            council["bishops"] = "318";
            Json &documents = council["documents"];
            documents[3]["documentId"] = "arius-sentence";
            documents[3]["source"] = "Socrates, Church History 1.8";
            documents[2]["source"] = "Theodoret, Church History 1.11";
            documents.push_back({{"kind", "canons"}, {"title", "The twenty canons"}, {"by", "The council"},
                {"source", "Hefele, History of the Councils"}, {"documentId", "nicaea-canons"}});
            council["figures"].push_back(
                {{"authorId", ""}, {"name", "Alexander of Alexandria"}, {"role", "Bishop of Alexandria"}, {"letterSlug", "alexander"}});
            council["figures"].push_back({{"authorId", "hosius"}, {"name", "Hosius of Corduba"}, {"role", "Presiding bishop"}});
        }
    }
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(json));
    return CouncilIndex::read(assets);
}

inline Council councilDossierNicaea()
{
    return *councilDossierIndex().byId(QStringLiteral("nicaea-1"));
}

// A commentator directory that knows Athanasius and Hosius.
inline std::shared_ptr<const CommentatorDirectory> councilDossierDirectory()
{
    Commentator athanasius;
    athanasius.id = QStringLiteral("athanasius");
    athanasius.name = QStringLiteral("Athanasius");
    Commentator hosius;
    hosius.id = QStringLiteral("hosius");
    hosius.name = QStringLiteral("Hosius of Corduba");
    return std::make_shared<const CommentatorDirectory>(QList<Commentator>{athanasius, hosius});
}
