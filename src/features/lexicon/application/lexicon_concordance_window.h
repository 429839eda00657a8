#pragma once

#include "features/lexicon/application/lexicon_concordance.h"
#include "utils/task.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AssetPackChanges;

struct LexiconConcordanceWindowDeps
{
    // Default: LexiconConcordance::instance().load.
    std::function<Task<QList<LexemeOccurrence>>(LexiconConcordanceQuery)> loader;
    // Every install or removal drops the held rows. Default: AssetPackChanges::instance().
    AssetPackChanges *packChanges = nullptr;
};

// The concordance rows of one request (corpus, word, translation, books) loaded so far,
// so that a larger window loads only the missing tail: growing from 15 to 30 rows asks for
// 15 rows from offset 15. Holds one request at a time; another word, book list or
// translation starts again from offset 0. All calls run on the UI loop.
class LexiconConcordanceWindow
{
public:
    static LexiconConcordanceWindow &instance();
    LexiconConcordanceWindow();
    explicit LexiconConcordanceWindow(LexiconConcordanceWindowDeps deps);
    ~LexiconConcordanceWindow();
    LexiconConcordanceWindow(const LexiconConcordanceWindow &) = delete;
    LexiconConcordanceWindow &operator=(const LexiconConcordanceWindow &) = delete;

    // "source|strong|translation|book+book+...".
    static QString requestKeyFor(const QString &source, const QString &strongNumber, const QString &translationId, const QStringList &bookIds);

    // The first `limit` rows (all without a limit) of the word's concordance over the
    // books, in their order, with English text. A loader failure reaches the caller and
    // keeps what was held. A call overtaken by another request answers no rows: its
    // caller has been replaced.
    Task<QList<LexemeOccurrence>> window(
        QStringList bookIds, std::optional<int> limit, QString source, QString strongNumber, QString translationId);
    // Forgets the held request and its rows.
    void reset();

    const std::optional<QString> &requestKey() const { return m_requestKey; }
    const QList<LexemeOccurrence> &loadedRows() const { return m_loadedRows; }
    bool exhausted() const { return m_exhausted; }

private:
    LexiconConcordanceWindowDeps m_deps;
    QMetaObject::Connection m_packChanges;
    std::optional<QString> m_requestKey;
    QList<LexemeOccurrence> m_loadedRows;
    bool m_exhausted = false;
};
