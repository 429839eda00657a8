#pragma once

#include "features/study/application/passage_quote_controller.h"
#include "shared/widgets/open_hint_chip.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class AnimationController;
class CircularProgress;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TickerProvider;

// One option of a quote as a stadium chip: the portrait, the label and the word count,
// filled in the primary colour while chosen, struck through and muted while left out; the
// colours move over 200 ms. A tap calls back with the option's id.
class PassageQuoteOptionChip : public KitChip
{
    Q_OBJECT

public:
    PassageQuoteOptionChip(const PassageQuoteOption &option, std::function<void(const QString &id)> onToggle, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setOption(const PassageQuoteOption &option);
    const PassageQuoteOption &option() const { return m_option; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();

    PassageQuoteOption m_option;
    QImage m_portrait;
    AnimationController *m_chosen;
};

// A quote's options as a sideways strip of chips, 32 high and 6 apart. Options of the same
// ids keep their chips, so that a toggle animates.
class PassageQuoteOptions : public QWidget
{
    Q_OBJECT

public:
    PassageQuoteOptions(std::function<void(const QString &id)> onToggle, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setOptions(const QList<PassageQuoteOption> &options);
    QList<PassageQuoteOptionChip *> chips() const { return m_chips; }

private:
    std::function<void(const QString &id)> m_onToggle;
    TickerProvider *m_ticker;
    QHBoxLayout *m_strip;
    QList<PassageQuoteOptionChip *> m_chips;
};

// The quote controller's state as one line: "Sizing the selection…" while it asks, the
// failure with "Try again", nothing without a quote, else the option chips over the
// quote's detail. Follows every notification of the controller.
class PassageQuoteLine : public QWidget
{
    Q_OBJECT

public:
    enum class Shown { nothing, loading, error, quote };

    PassageQuoteLine(PassageQuoteController *controller, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    Shown shown() const { return m_shown; }
    // The line's text as shown: the loading line, the error, or the quote's detail.
    QString text() const;
    PassageQuoteOptions *options() const { return m_options; }
    QPushButton *retryButton() const { return m_retry; }

private:
    void refresh();

    QPointer<PassageQuoteController> m_controller;
    Shown m_shown = Shown::nothing;
    QWidget *m_loading;
    QWidget *m_error;
    QLabel *m_errorText;
    QPushButton *m_retry;
    QWidget *m_quote;
    PassageQuoteOptions *m_options;
    QLabel *m_detail;
};
