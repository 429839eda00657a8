#pragma once

#include "utils/curves.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

class AnimationController;
class TickerProvider;

// Shows one view and cross-fades to a new one when its key changes: both stand from the
// top left at the box's width, each at its own height, while the incoming one fades in on
// `curveIn` and the outgoing one fades out on `curveOut` and is then deleted; with
// `slideFraction` they also move by that share of the width on the right. The same key
// changes nothing (the caller updates the shown view in place). The first view, and any
// while animations are off, shows at once. The box is as tall as the shown view.
class KeyedCrossFade : public QWidget
{
    Q_OBJECT

public:
    struct Motion
    {
        std::chrono::milliseconds duration{200};
        Curve curveIn = Curves::easeOutCubic();
        Curve curveOut = Curves::easeOutCubic();
        double slideFraction = 0;
        // Both views take the box's whole height (a panel column) instead of their own.
        bool fillHeight = false;
    };

    explicit KeyedCrossFade(Motion motion, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~KeyedCrossFade() override;

    // Views that leave (faded out, replaced or cleared) are hidden instead of deleted and
    // stay children of the box: the caller keeps them, deletes them when they are stale
    // and may give one back to setContent later. Off by default.
    void setKeepsViews(bool keeps) { m_keeps = keeps; }
    bool keepsViews() const { return m_keeps; }

    // Takes `content` over (null: nothing shown), which may be a view shown before while
    // views are kept. Returns false, deleting `content` unless views are kept, for the
    // key shown now.
    bool setContent(QWidget *content, const QString &key);
    // Puts `content` in the shown view's place under the same key, without a fade (what
    // it shows changed, not what it is).
    void replaceContent(QWidget *content);
    // Drops both views at once; the next content shows without a fade.
    void clear();
    QWidget *current() const { return m_current; }
    QWidget *outgoing() const { return m_outgoing; }
    const QString &key() const { return m_key; }
    bool isSwitching() const;
    // The incoming view's opacity and its offset on the right, now.
    double shownNow() const;
    double offsetNow() const;

    bool hasHeightForWidth() const override { return !m_motion.fillHeight; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int heightOf(const QWidget *view, int width) const;
    void place();
    void finish();
    // A view that leaves: hidden and kept, or deleted.
    void retire(QWidget *view, bool now);
    // Takes `content` in as the view on top, taking taps, at the full width.
    void showOnTop(QWidget *content);

    Motion m_motion;
    AnimationController *m_switch;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_outgoing;
    QString m_key;
    bool m_hasKey = false;
    bool m_keeps = false;
};
