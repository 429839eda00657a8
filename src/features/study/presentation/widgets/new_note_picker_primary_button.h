#pragma once

#include "shared/widgets/press_bounce.h"

#include <QString>

#include <functional>

class AnimationController;
class CircularProgress;
class TickerProvider;

// The passage pickers' primary button: full width, 52 high, corners of 12. Enabled it is
// filled and bordered in the primary colour with its label in bold 15 of the background
// colour; otherwise on the surface colour with the border colour and a muted label. The
// look moves over 200 ms. Busy, an 18-pixel spinner stands in for the label. A tap runs
// the handler, whatever the look; without one it does nothing.
class NewNotePickerPrimaryButton : public PressableBase
{
    Q_OBJECT

public:
    static constexpr int kHeight = 52;

    explicit NewNotePickerPrimaryButton(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~NewNotePickerPrimaryButton() override;

    void set(const QString &label, bool enabled, bool busy, std::function<void()> onTap);
    QString label() const { return m_label; }
    bool isActive() const { return m_enabled; }
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override { return QSize(320, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_label;
    bool m_enabled = false;
    bool m_busy = false;
    AnimationController *m_look;
    CircularProgress *m_spinner;
};
