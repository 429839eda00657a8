#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AnimationController;
class TickerProvider;

// The leave of a closed reader tab: `hold` freezes a snapshot of the reading page over it,
// so the reader keeps seeing the page as it was while the page beneath switches to the
// next tab; `fold` then shrinks the snapshot into the closed tab's rectangle over 420 ms,
// rounding and fading it; `drop` abandons it at once. With the desktop's animations off
// nothing is held, so closing a tab shows no fold.
//
// It is a transparent layer over the page (a sibling stacked above it) that never takes
// pointer input; views inside the page's parent find it with `maybeOf`.
class ReaderPageLeave : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFoldDuration{420};

    ReaderPageLeave(QWidget *page, QWidget *parent, TickerProvider *ticker = nullptr);
    ~ReaderPageLeave() override;

    // The leave layer of the nearest ancestor of `view` that has one, or null.
    static ReaderPageLeave *maybeOf(const QWidget *view);

    // True when the page is now frozen under a snapshot.
    bool hold();
    // `target` in global coordinates; without a held snapshot, the same as `drop`.
    void fold(const QRectF &target);
    void drop();

    bool holding() const { return !m_snapshot.isNull(); }
    bool folding() const { return holding() && m_target.has_value(); }
    const std::optional<QRectF> &target() const { return m_target; }
    AnimationController &animation() const { return *m_fold; }
    QWidget *page() const { return m_page; }
    // Covers the page again (its parent lays the page out).
    void followPage();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void release();

    QPointer<QWidget> m_page;
    std::unique_ptr<AnimationController> m_fold;
    QPixmap m_snapshot;
    std::optional<QRectF> m_target;
};
