#pragma once

#include "features/ai_chat/application/assistant_aura_plan.h"

#include <QImage>
#include <QWidget>

#include <memory>

class Ticker;
class TickerProvider;

// The aura of the assistant's listening view: a pale blue glow with three rippling rings
// whose depth follows the microphone level, drawn on the canvas (this stack has no shader
// path). Its ticker runs while it is shown and animations are on, advancing the time at
// most about 30 times a second; with animations off the time stands still while the level
// still shapes the rings. Each ring's blur is made from a quarter-size image of its stroke.
class AssistantVoiceVisualizer : public QWidget
{
    Q_OBJECT

public:
    explicit AssistantVoiceVisualizer(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AssistantVoiceVisualizer() override;

    // Clamped to 0..1; repaints only when the clamped level changed.
    void setLevel(double level);
    double level() const { return m_level; }
    double seconds() const { return m_clock.seconds(); }
    bool isTicking() const;
    // What the next frame draws.
    AssistantAuraPlan plan() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void sync();
    void onTick(std::chrono::microseconds elapsed);

    std::unique_ptr<Ticker> m_ticker;
    AssistantAuraClock m_clock;
    double m_level = 0;
    double m_paintedPhase = -1;
    double m_paintedLevel = -1;
};

// The panel's body while a spoken question is captured: the 220 × 220 aura, "Listening…"
// and the live transcript (or "Ask the study assistant out loud" while there is none).
class AiChatVoicePanel : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kPrompt = QStringLiteral("Ask the study assistant out loud");

    explicit AiChatVoicePanel(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setLevel(double level);
    void setTranscript(const QString &transcript);
    AssistantVoiceVisualizer *visualizer() const { return m_aura; }
    QString shownText() const;

private:
    AssistantVoiceVisualizer *m_aura;
    class QLabel *m_transcript;
};
