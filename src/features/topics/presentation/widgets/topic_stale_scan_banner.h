#pragma once

#include "utils/color.h"

#include <QWidget>

#include <functional>

class KitTextButton;

// The amber strip under a topic's scan button when its last scan was run against another
// name or definition: a history icon, the warning and "Re-scan".
class TopicStaleScanBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr Color kAmber = Color::rgb(0xF5B642);
    inline static const QString kText = QStringLiteral("Definition changed since the last scan — matches may be out of date.");
    inline static const QString kRescan = QStringLiteral("Re-scan");

    explicit TopicStaleScanBanner(std::function<void()> onRescan, QWidget *parent = nullptr);

    KitTextButton *rescanButton() const { return m_rescan; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitTextButton *m_rescan;
};
