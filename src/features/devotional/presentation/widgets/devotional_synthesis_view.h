#pragma once

#include "features/devotional/application/devotional_synthesis_game_rules.h"
#include "features/devotional/application/devotional_synthesis_loader.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnalysisReveal;
class DevotionalSynthesisGame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TickerProvider;

// A centred muted sentence over a "Retry" text button: how the synthesis view and page
// say a board could not be made.
class DevotionalSynthesisErrorRetry : public QWidget
{
    Q_OBJECT

public:
    DevotionalSynthesisErrorRetry(const QString &message, std::function<void()> retry, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    QPushButton *retryButton() const { return m_retry; }

private:
    QString m_message;
    QPushButton *m_retry;
};

// The board while its analysis streams: the stage line, the verse tinted with what has
// arrived and, once senses are known, one empty row per sense, each revealed 160 ms after
// the one before. Rows are kept by sense key, so rows already shown stay as more arrive.
class DevotionalSynthesisStreamingBoard : public QWidget
{
    Q_OBJECT

public:
    static inline const QStringList kStages
        = {QStringLiteral("Weighing the senses…"), QStringLiteral("Tinting the passage…"), QStringLiteral("Setting the board…")};
    static inline const QString kSensesCaption = QStringLiteral("SENSES IN THIS PASSAGE");
    static constexpr std::chrono::milliseconds kRowDelay{160};

    explicit DevotionalSynthesisStreamingBoard(
        const SynthesisPreview &preview, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setPreview(const SynthesisPreview &preview);
    const SynthesisPreview &preview() const { return m_preview; }
    QStringList rowKeys() const;
    AnalysisReveal *rowFor(const QString &senseKey) const { return m_rows.value(senseKey); }
    QWidget *stages() const { return m_stages; }

    class _PreviewRow;

private:
    SynthesisPreview m_preview;
    TickerProvider *m_ticker;
    QWidget *m_stages;
    QVBoxLayout *m_column;
    QWidget *m_card = nullptr;
    QLabel *m_caption;
    QHash<QString, AnalysisReveal *> m_rows;
    QStringList m_order;
};

struct DevotionalSynthesisViewDeps
{
    // Default: the process's loader.
    DevotionalSynthesisLoader *loader = nullptr;
    // The devotional translation; default: the app's devotional translation provider.
    std::function<QString()> translationId;
    TickerProvider *ticker = nullptr;
};

// The synthesis step of a devotional session (and of a study path's analysis question).
// Given the step's link ("/devotional/synthesis?book=…&chapter=…&verse=…"), it loads the
// verse's board, shows the growing preview while the analysis streams, then the game; a
// failure shows its sentence and "Retry". Solving calls `onSolved`; the host banks the
// step.
class DevotionalSynthesisView : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kUnresolved = QStringLiteral("Today's passage could not be resolved.");
    static inline const QString kFallbackError
        = QStringLiteral("The analysis could not be generated — check your connection and try again.");
    static inline const QString kWeighing = QStringLiteral("Weighing the senses…");

    enum class Phase { notStarted, waiting, previewing, ready, failed };

    DevotionalSynthesisView(
        QString route, std::function<void()> onSolved, QWidget *parent = nullptr, DevotionalSynthesisViewDeps deps = {});
    ~DevotionalSynthesisView() override;

    bool _hard() const { return m_link.hard; }
    Phase phase() const { return m_phase; }
    QWidget *body() const { return m_body; }
    DevotionalSynthesisGame *game() const;
    DevotionalSynthesisStreamingBoard *streamingBoard() const;
    DevotionalSynthesisErrorRetry *errorView() const;
    // The note that the analysis reads another translation, when shown.
    QWidget *translationNote() const { return m_note; }

    void _start();

private:
    void onPreview(const SynthesisPreview &preview);
    void rebuild();
    void setBody(QWidget *body);
    QString devotionalTranslation() const;
    QString analysisTranslation() const;

    QString m_route;
    DevotionalSynthesisLink m_link;
    std::function<void()> m_onSolved;
    DevotionalSynthesisViewDeps m_deps;
    std::optional<SharedFuture<DevotionalSynthesisData>> m_future;
    std::optional<SynthesisPreview> m_preview;
    quint64 m_run = 0;
    Phase m_phase = Phase::notStarted;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_note;
};
