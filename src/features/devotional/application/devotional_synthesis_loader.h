#pragma once

#include "features/devotional/application/synthesis_board.h"
#include "features/study/application/analysis/interpretive_weight.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class BibleJsonService;

// What one synthesis board is made of.
struct DevotionalSynthesisData
{
    InterpretiveWeight weight;
    // "John 3:16".
    QString passageReference;
    // The verse cleaned of its markup.
    QString passageText;
    // Two or three senses of different colours, in the analysis's order.
    QList<DevotionalSenseItem> senses;
};

// The highlighted phrases of the board's senses.
QList<ReferenceHighlight> devotionalSynthesisHighlights(const DevotionalSynthesisData &data);

struct DevotionalSynthesisLoaderDeps
{
    // Default: the process's Bible text service.
    BibleJsonService *bible = nullptr;
    // Default: the interpretive-weight analysis over the app's client.
    std::function<Task<InterpretiveWeight>(
        std::function<void(const InterpretiveWeight &)> onPartial, QString reference, QString text, QString translationId, bool force)>
        generate;
};

// Prepares the synthesis board of one verse: its text, the interpretive-weight analysis of
// it and the senses that can be played. One load per key is shared by every caller for the
// rest of the run, so the session can start a board a step early and the step's view picks
// up the same load; a failed load is forgotten so that a retry starts afresh. While the
// analysis streams, each partial board reaches the key's preview listeners.
class DevotionalSynthesisLoader
{
public:
    static inline const QString kNoSensesTail = QStringLiteral(" — check your connection and try again.");
    static inline const QString kUnmatched
        = QStringLiteral("This passage's interpretive senses could not be matched to its words — try again in a moment.");
    static inline const QString kHardTradition = QStringLiteral("modern");

    using PreviewListener = std::function<void(const SynthesisPreview &)>;

    static DevotionalSynthesisLoader &instance();
    explicit DevotionalSynthesisLoader(DevotionalSynthesisLoaderDeps deps = {});

    // "kjv|john|3|16|false".
    static QString loadKey(const QString &translationId, const QString &bookId, int chapter, int verse, bool hard);

    // The verse's board; callers of one key share one future. `onPreview` hears each partial
    // board until the load ends, the latest one at once when it joins late. The translation
    // is the analysis translation already.
    SharedFuture<DevotionalSynthesisData> load(
        QString bookId, int chapter, bool hard, QString translationId, int verse, PreviewListener onPreview = {});
    // Starts the load and leaves it; its result and failure are not looked at.
    void warm(QString bookId, int chapter, bool hard, QString translationId, int verse);

    int cachedCount() const { return int(m_cache.size()); }
    const SynthesisPreviewFanout &previews() const { return m_previews; }

private:
    Task<DevotionalSynthesisData> _load(QString bookId, int chapter, bool hard, std::function<void(const SynthesisPreview &)> relay,
        QString translationId, int verse, bool retried = false);
    BibleJsonService &bible() const;

    DevotionalSynthesisLoaderDeps m_deps;
    QHash<QString, SharedFuture<DevotionalSynthesisData>> m_cache;
    SynthesisPreviewFanout m_previews;
};
