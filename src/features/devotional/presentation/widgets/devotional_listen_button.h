#pragma once

#include "features/devotional/application/devotional_passage_rules.h"
#include "utils/task.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleAudioAvailability;
class BibleAudioCursorController;
class BibleListenStore;
class HymnAudioPlaybackStore;

// What the listen button is built on; defaults are the process's.
struct DevotionalListenButtonDeps
{
    HymnAudioPlaybackStore *audio = nullptr;
    BibleListenStore *listen = nullptr;
    BibleAudioCursorController *cursor = nullptr;
    // Whether the translation can be listened to, asked again whenever `availability`
    // changes; default: its translationHasAudio.
    BibleAudioAvailability *availability = nullptr;
    std::function<Task<bool>(QString translationId)> hasAudio;
    // The full player; default: the Bible now-playing sheet.
    std::function<void(QWidget *context)> openPlayer;
};

// The narration control of a devotional passage. Hidden (no size) until the translation is
// known to have audio; then a "Listen" pill that switches listening on (and runs the expand
// action when given), and once the player holds this chapter a round play/pause button with
// a label ("Listen" while paused, "Pause" while playing) that opens the full player. It
// never plays audio itself: the listen coordinator around the passage does.
class DevotionalListenButton : public QWidget
{
    Q_OBJECT

public:
    using Deps = DevotionalListenButtonDeps;
    static constexpr int kHeight = 34;
    static constexpr int kTrailingSpace = 10;

    DevotionalListenButton(
        QString translationId, QString bookId, int chapter, std::function<void()> onExpand = {}, QWidget *parent = nullptr, Deps deps = {});

    // Whether availability answered yes.
    bool isShown() const { return m_available.value_or(false); }
    DevotionalListenState state() const;
    // "Listen" / "Escuchar", or "Pause" / "Pausar" while playing.
    QString labelText() const;
    QString accessibleLabel() const;

    // The pill, or the round button and the label, in the button's coordinates.
    QRectF pillRect() const;
    QRectF roundRect() const;
    QRectF labelRect() const;
    // What a click there does.
    void tapPill();
    void tapRound();
    void tapLabel();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void checkAvailability();
    void refresh();
    QRectF cardRect() const;
    double labelWidth(const QString &text) const;

    QString m_translationId;
    QString m_bookId;
    int m_chapter;
    std::function<void()> m_onExpand;
    Deps m_deps;
    std::optional<bool> m_available;
    quint64 m_check = 0;
    bool m_spanish = false;
};
