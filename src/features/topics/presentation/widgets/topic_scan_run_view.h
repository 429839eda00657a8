#pragma once

#include "features/topics/application/topic_scan_service.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QGraphicsOpacityEffect;
class QLabel;
class TopicScanSheetButton;

// The scan sheet while a scan runs: "Scanning…", the current part and "1 of 3", a progress
// bar (indeterminate before the first report or with no part) with its percentage, the
// matches found with chips for the verse, letter and hymn counts, the five newest finds,
// "Stop — keep matches found so far" and a note that finished parts are cached. Rebuilt
// from each progress snapshot; the matches line fades in anew when the count changes
// (240 ms) and the finds when their text does (280 ms), at once while animations are off.
// Texts from the AI and the catalogue are shown as plain text.
class TopicScanRunView : public QWidget
{
    Q_OBJECT

public:
    explicit TopicScanRunView(std::function<void()> onStop, QWidget *parent = nullptr);

    void setProgress(const std::optional<TopicScanProgress> &progress);

    QString statusText() const;
    // "" while the bar is indeterminate.
    QString percentText() const;
    // "" before the first report.
    QString tallyText() const;
    QStringList feed() const { return m_feed; }
    // The verse, letter and hymn chips' counts; empty before the first report.
    QStringList tallyChipTexts() const;
    // How far the matches line and the finds have faded in (1 when settled).
    double tallyOpacity() const;
    double feedOpacity() const;
    std::optional<double> fraction() const { return m_fraction; }
    TopicScanSheetButton *stopButton() const { return m_stop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF barRect() const;

    QLabel *m_status;
    QWidget *m_bar;
    QLabel *m_percent;
    QLabel *m_tally;
    QWidget *m_chipRow;
    QList<QLabel *> m_chipCounts;
    QGraphicsOpacityEffect *m_tallyEffect;
    AnimationController *m_tallyFade;
    QGraphicsOpacityEffect *m_feedEffect;
    AnimationController *m_feedFade;
    std::optional<int> m_shownMatches;
    QString m_shownFeed;
    QWidget *m_feedBox;
    QList<QWidget *> m_feedLines;
    TopicScanSheetButton *m_stop;
    std::optional<double> m_fraction;
    QStringList m_feed;
};
