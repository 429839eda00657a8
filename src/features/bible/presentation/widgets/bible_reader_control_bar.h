#pragma once

#include <QAbstractButton>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class BibleListenStore;
class BibleTelemetry;

// What the reader hands its control bar: the place read and the actions to offer. An
// action left out is not offered (its button is dimmed or absent); a label left out is
// not shown.
struct BibleReaderControls
{
    QString translationId;
    QString bookId;
    std::function<void()> previous;
    std::function<void()> next;
    std::optional<QString> previousLabel;
    std::optional<QString> nextLabel;
    std::function<void()> listen;
    // Given the button's rectangle in the window, for a page that grows from it.
    std::function<void(std::optional<QRectF>)> insights;
};

// A 44 × 44 round button on reader glass: a translucent wash with a faint edge, so it
// stays legible over the text scrolling beneath. Without an action it is dimmed.
class ReaderCircleButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSize = 44;

    ReaderCircleButton(const QString &icon, QWidget *parent = nullptr);
    void setIconName(const QString &icon);
    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_icon;
};

// Stand-in for the reader navigation subsystem's control bar: previous and next chapter at
// the two ends (their labels as tooltips) and, between them, the insights button when
// offered and the listen button when the translation offers narration. The full bar
// (lexicon and reading-mode pills, the listen pill, glass blur) comes with that subsystem.
// Only the buttons take the pointer; the rest of the row lets it through to the text.
class BibleReaderControlBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMargin = 12;

    BibleReaderControlBar(BibleListenStore *listen, BibleTelemetry *telemetry, QWidget *parent = nullptr);

    void setControls(BibleReaderControls controls);
    const BibleReaderControls &controls() const { return m_controls; }
    // Whether the translation has narration (unknown counts as none).
    void setListenOffered(bool offered);

    ReaderCircleButton *previousButton() const { return m_previous; }
    ReaderCircleButton *nextButton() const { return m_next; }
    ReaderCircleButton *insightsButton() const { return m_insights; }
    ReaderCircleButton *listenButton() const { return m_listen; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void updateMask();

    BibleListenStore *m_listenStore;
    BibleTelemetry *m_telemetry;
    BibleReaderControls m_controls;
    bool m_listenOffered = false;
    ReaderCircleButton *m_previous;
    ReaderCircleButton *m_next;
    ReaderCircleButton *m_insights;
    ReaderCircleButton *m_listen;
};
