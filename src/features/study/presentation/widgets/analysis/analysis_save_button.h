#pragma once

#include "shared/widgets/painted_pressable.h"

#include <functional>

// The "Save" pill of an analysis header: a bookmark and "Save", or the filled bookmark and
// "Saved" in the primary colour once saved. It holds no saving state of its own: the view
// passes the flag and the action, and a tap runs the action only while not saved.
class AnalysisSaveButton : public PaintedPressable
{
    Q_OBJECT

public:
    explicit AnalysisSaveButton(bool saved, std::function<void()> onSave, QWidget *parent = nullptr);

    bool saved() const { return m_saved; }
    void setSaved(bool saved);

    QSize sizeHint() const override;

protected:
    bool takesTaps() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_saved;
};
