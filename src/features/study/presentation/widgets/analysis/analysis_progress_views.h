#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>

class AnimationController;
class Ticker;
class TickerProvider;

// The loading line of an analysis: a small spinner and the current stage text, the next
// stage every 2.8 s (wrapping), each new text cross-fading in over 350 ms. With the
// desktop's animations off the line stays on its stage; on again, it goes on from there.
class AnalysisStageTicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kStep{2800};
    static constexpr std::chrono::milliseconds kFade{350};

    explicit AnalysisStageTicker(const QStringList &stages, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnalysisStageTicker() override;

    int index() const { return m_index; }
    QString stageText() const;
    // Whether the stages move on (shown with animations allowed).
    bool isCycling() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void sync();
    void onTick(std::chrono::microseconds elapsed);
    void setIndex(int index);

    QStringList m_stages;
    int m_index = 0;
    int m_cycleStart = 0;
    QString m_previous;
    std::unique_ptr<Ticker> m_ticker;
    AnimationController *m_fade;
};

// One row of an analysis's evidence: an icon, a label and the views under it.
struct AnalysisEvidenceRow
{
    QString label;
    QString icon; // a Material icon name
    QList<QWidget *> body;
};

// The evidence of a result in one plain card: the heading in capitals, then each row with
// its icon in a soft accent circle, its label in capitals and its views, thin dividers
// between rows. No rows: nothing, and no room taken.
class AnalysisEvidencePanel : public QWidget
{
    Q_OBJECT

public:
    AnalysisEvidencePanel(const QList<AnalysisEvidenceRow> &rows, const QString &heading, QWidget *parent = nullptr);

    int rowCount() const { return m_rows; }
    int dividerCount() const { return m_dividers; }

private:
    int m_rows = 0;
    int m_dividers = 0;
};
