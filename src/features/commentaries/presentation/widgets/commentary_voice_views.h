#pragma once

#include "features/bible/application/commentary/commentary_voice.h"
#include "shared/widgets/press_bounce.h"

#include <QWidget>

#include <functional>
#include <optional>

// "Compare": opens the comparison of the commentators on a passage. While the voices are
// still gathered it is muted and only says so.
class CommentaryConsensusButton : public PressableBase
{
    Q_OBJECT

public:
    CommentaryConsensusButton(QString label, int voiceCount, std::function<void()> onOpen, bool gathering, QWidget *parent = nullptr);

    bool isGathering() const { return m_gathering; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tap();

    QString m_label;
    bool m_gathering;
    std::function<void()> m_onOpen;
};
