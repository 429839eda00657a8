#pragma once

#include "features/insights/data/book_readings.h"
#include "features/insights/data/dss_coverage.h"
#include "features/insights/data/versification_maps.h"
#include "features/insights/domain/edition_witness_rows.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class BibleTextSource;
class BsbTextBasis;
enum class NetworkType;

// What the comparison reads; every field left out is the process's own.
struct EditionWitnessesDeps
{
    BibleTextSource *text = nullptr;
    std::function<NetworkType()> networkType;
    std::function<Task<bool>(QString editionId)> isDownloaded;
    std::function<Task<BookReadings>(QString bookId)> readings;
    std::function<Task<OtVersification>()> hebrewMap;
    std::function<Task<LxxVersification>()> greekMap;
    std::function<Task<DssCoverage>()> coverage;
    // The translators' notes: the BSB's, then Rotherham's.
    std::function<Task<QList<BsbTextBasis>>()> textBasisNotes;
};

// Compares the printed Greek or Hebrew editions of a chapter's verses with the base edition
// of the reader's translation, and adds the Masoretic Qere and the Dead Sea Scrolls rows.
// Each comparison is made once per book, chapter, verses and base edition for the process,
// and never watches connectivity or downloads: one made offline keeps its unavailable rows.
class EditionWitnessesService
{
public:
    static EditionWitnessesService &instance();
    explicit EditionWitnessesService(EditionWitnessesDeps deps = {});

    Task<EditionWitnesses> compare(QString bookId, int chapter, QString translationId, QList<int> verses);

    // "wlc" for the Old Testament; "tr" for KJV, Geneva and NKJV readers of the New, else "sblgnt".
    static QString baseEditionFor(const QString &bookId, const QString &translationId);
    // Only the five Old Testament divisions; any other id, an unknown one too, is New.
    static bool isOldTestament(const QString &bookId);
    // Every id while online; offline, the ids downloaded to the device, in order.
    Task<QSet<QString>> reachableEditions(QList<QString> editionIds);

private:
    struct Fetched
    {
        QMap<int, QString> texts;
        QSet<int> unreadable;
    };

    Task<EditionWitnesses> run(QString bookId, int chapter, QList<int> verses, QString base);
    Task<Fetched> fetchVerses(QString editionId, QString bookId, int chapter, QList<int> verses, OtVersification map);
    Task<Fetched> fetchGreek(QString bookId, int chapter, QList<int> verses, LxxVersification map);
    // A chapter's verses by number; none when it cannot be read.
    Task<std::optional<QMap<int, QString>>> chapterText(QString bookId, int chapter, QString editionId);

    EditionWitnessesDeps m_deps;
    QHash<QString, SharedFuture<EditionWitnesses>> m_comparisons;
};
