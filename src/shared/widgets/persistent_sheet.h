#pragma once

#include "utils/async.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class AnimationController;
class TickerProvider;

// A bottom sheet that leaves the view above it usable: an overlay child of its host,
// anchored to the host's bottom edge, rising over 250 ms and sinking again when closed.
// It is as tall as its content wants (heightForWidth when the content has one) up to
// `maxHeightFraction` of the host, no wider than 640 px and centred; the grab handle is
// drawn in the top `handleArea`, above the content. Content that takes a share of the
// height it may have asks `availableHeight`. The controller lives as long as the sheet;
// `closed` completes once the sheet has gone (closed, or its host destroyed).
class PersistentSheetController : public QObject
{
    Q_OBJECT

public:
    static constexpr double kMaxWidth = 640.0;
    static constexpr double kRadius = 20.0;
    static constexpr double kHandleArea = 20.0;
    static constexpr int kTransitionMs = 250;

    struct Options
    {
        double maxHeightFraction = 0.62;
        // Lifts the sheet this far above the host's bottom (negative: lower).
        double bottomInset = 0.0;
        // Kept free above the content for the grab handle; 0 when the content's own top
        // inset leaves room for it.
        double handleArea = kHandleArea;
    };

    // Shows `content` (taken over) on `host`.
    static PersistentSheetController *show(QWidget *host, QWidget *content, Options options, TickerProvider *ticker = nullptr);
    ~PersistentSheetController() override;

    SharedFuture<void> closed() const { return m_closed.future(); }
    // Sinks the sheet and removes it; calling again does nothing.
    void close();
    bool isClosing() const { return m_closing; }

    QWidget *panel() const { return m_panel; }
    QWidget *content() const { return m_content; }
    QWidget *host() const { return m_host; }
    // The sheet's rectangle when fully shown.
    QRect restingGeometry() const;
    // 0 (hidden below the edge) .. 1 (risen).
    double shown() const;
    // The sheet around `inside`, or null.
    static PersistentSheetController *enclosing(const QWidget *inside);
    // The height the sheet around `inside` may take (its host's), none outside a sheet.
    static std::optional<int> availableHeight(const QWidget *inside);

Q_SIGNALS:
    // The host's height changed; the sheet is placed again right after.
    void availableHeightChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PersistentSheetController(QWidget *host, QWidget *panel, QWidget *content, Options options, TickerProvider &ticker);
    void place();
    void finish();

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_content;
    Options m_options;
    AnimationController *m_rise;
    Promise<void> m_closed;
    bool m_closing = false;
};
