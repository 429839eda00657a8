#pragma once

#include "models/council.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class AssetSource;

// The councils of the built-in index "assets/councils/index.json" with the values the
// views derive from them. Hidden councils are kept (they count toward `allHidden`) but
// every other member leaves them out. Each member is worked out afresh on each call.
class CouncilIndex
{
public:
    static inline const QString kAssetPath = kCouncilIndexAssetPath;
    static inline const QString kDefaultTitle = QStringLiteral("The Seven Councils");
    static inline const QString kFallbackTitle = QStringLiteral("The Councils");

    CouncilIndex() = default;
    CouncilIndex(QString title, QString subtitle, QString source, QList<Council> all);

    // The index of the run: read on the first call and remembered, a failed read as the
    // fallback, for the rest of the process. Never throws.
    static Task<CouncilIndex> load();
    // One read of the asset from `assets`, nothing remembered: the fallback for a missing
    // file, text that is not JSON, a top level that is no object or any value of the wrong
    // kind.
    static CouncilIndex read(const AssetSource &assets);
    // Decodes the index object; throws `JsonDecodeError` on a value of the wrong kind.
    static CouncilIndex fromJson(const Json &json);
    // "The Councils", no subtitle, no source, no councils.
    static CouncilIndex fallback();

    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; }
    const QString &source() const { return m_source; }
    // Every council of the file, hidden ones too, sorted by ordinal (equal ones in file order).
    const QList<Council> &allCouncils() const { return m_all; }

    // The visible councils in index order.
    QList<Council> councils() const;
    // The first visible council of that id.
    std::optional<Council> byId(const QString &id) const;
    bool isEmpty() const;
    // No visible council, but the file holds some.
    bool allHidden() const;
    QSet<CouncilReceptionStance> stancesPresent() const;
    // "325 – 787" over the visible years; empty without a visible council.
    QString yearRangeLabel() const;
    // The title, or "The First Five Councils" while only some of at most seven are shown.
    QString displayTitle() const;

    // The visible councils whose documents hold the confession text (by its `documentId`),
    // in index order. A creed of the library's own that councils set forth (the Nicene
    // Creed of 325 as received in 381, the Definition of Chalcedon) finds them too when
    // the index has them.
    QList<Council> councilsOfDocument(const QString &documentId) const;
    // The visible councils whose documents hold the letter (by its `letterId`).
    QList<Council> councilsOfLetter(const QString &letterId) const;

private:
    QString m_title = kDefaultTitle;
    QString m_subtitle;
    QString m_source;
    QList<Council> m_all;
};

// The palette colour marking a stance: primary, text-secondary or warning.
Color councilStanceColor(CouncilReceptionStance stance);
