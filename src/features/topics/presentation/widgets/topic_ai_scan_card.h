#pragma once

#include "shared/widgets/press_bounce.h"

#include <functional>

class AnimationController;
class QLabel;
class TopicAiScanCardFace;

// "Scan with AI" at the top of the new-topic page: a card outlined in the primary colour
// (1.4 px) over a diagonal wash of it (16 % at the top left to 4 % at the bottom right), a
// 42 px primary disc with the sparkle, the title over "Scan the Bible, letters (with
// historical attestation), and hymns to build this topic automatically." and a chevron. A
// press spreads an ink ripple from the pointer, clipped to the rounded corners; a tap
// anywhere calls back.
class TopicAiScanCard : public InteractiveCard
{
    Q_OBJECT

public:
    static constexpr double kRadius = 16.0;

    explicit TopicAiScanCard(std::function<void()> onTap, QWidget *parent = nullptr);

    QString titleText() const;
    QString subtitleText() const;

protected:
    void tapDown() override;

private:
    TopicAiScanCardFace *m_face;
};
