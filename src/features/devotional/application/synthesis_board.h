#pragma once

#include "features/study/application/analysis/interpretive_weight.h"
#include "features/study/application/analysis/reference_weight.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The devotional's synthesis board: a few senses of the verse, each of its own colour and
// each keeping a stretch of the verse highlighted, and the partial boards shown while the
// interpretive-weight analysis streams in.

struct DevotionalSenseItem
{
    QString key;
    QString label;
    int weight = 0;

    bool operator==(const DevotionalSenseItem &) const = default;
};

struct SynthesisPreview
{
    QList<ReferenceHighlight> highlights;
    QString passageRef;
    QString passageText;
    QList<DevotionalSenseItem> senses;

    bool operator==(const SynthesisPreview &) const = default;
};

namespace SynthesisBoard {
constexpr int kMaxSenses = 3;
} // namespace SynthesisBoard

// At most three senses in the weight's order, no two of one colour, each with a stretch of
// the text that survives the carving of overlapping highlights. `tradition` weighs the
// senses only when the analysis holds it. The board may be empty.
QList<DevotionalSenseItem> selectSynthesisBoardSenses(
    const QString &passageText, const InterpretiveWeight &weight, const std::optional<QString> &tradition);

// The highlights, in order, of the senses on the board.
QList<ReferenceHighlight> synthesisBoardHighlights(const QList<DevotionalSenseItem> &items, const QList<PassageHighlight> &highlights);

// The board's sense keys that keep at least one stretch of the text once the highlights are
// located and overlapping ones carved apart.
QSet<QString> synthesisVisibleSenses(
    const QString &passageText, const QList<DevotionalSenseItem> &items, const QList<PassageHighlight> &highlights);

SynthesisPreview buildSynthesisPreview(
    const InterpretiveWeight &weight, const QString &passageRef, const QString &passageText, const std::optional<QString> &tradition);

// Hands the partial boards of one passage to every view waiting for it while its analysis
// streams. A listener stays until the full load it waits on ends (with a value or an error,
// which is not passed on); the latest partial board of a key is kept until it is settled,
// so a view that joins late starts from it.
class SynthesisPreviewFanout
{
public:
    using Callback = std::function<void(const SynthesisPreview &)>;

    SynthesisPreviewFanout();

    // Adds the callback and calls it at once with the key's latest preview, if any.
    template<typename T>
    void listen(const QString &key, Callback callback, SharedFuture<T> load);
    // Keeps the preview as the key's latest and calls the key's callbacks in the order they
    // came, over a copy of the list, so that one may go during the call. (`emit` is Qt's.)
    void emitPreview(const QString &key, const SynthesisPreview &preview);
    // Forgets the key's latest preview.
    void settle(const QString &key);

    int listenerCount(const QString &key) const;

private:
    struct Listener
    {
        quint64 id = 0;
        Callback callback;
    };
    struct Listeners
    {
        std::map<QString, std::vector<Listener>> byKey;
        QHash<QString, SynthesisPreview> latest;
        quint64 nextId = 0;

        void remove(const QString &key, quint64 id);
    };

    quint64 add(const QString &key, Callback callback);
    template<typename T>
    static Task<> releaseWhenLoaded(std::weak_ptr<Listeners> listeners, QString key, quint64 id, SharedFuture<T> load);

    std::shared_ptr<Listeners> m_listeners;
};

template<typename T>
void SynthesisPreviewFanout::listen(const QString &key, Callback callback, SharedFuture<T> load)
{
    const quint64 id = add(key, std::move(callback));
    fireAndForget(releaseWhenLoaded<T>(m_listeners, key, id, std::move(load)), QStringLiteral("SynthesisPreviewFanout"));
}

template<typename T>
Task<> SynthesisPreviewFanout::releaseWhenLoaded(std::weak_ptr<Listeners> listeners, QString key, quint64 id, SharedFuture<T> load)
{
    try {
        co_await load;
    } catch (...) {
        // The loader shows its own failure; the listener only goes.
    }
    if (const std::shared_ptr<Listeners> alive = listeners.lock()) {
        alive->remove(key, id);
    }
}
