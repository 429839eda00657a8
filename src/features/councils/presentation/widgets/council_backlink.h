#pragma once

#include <QWidget>

// The link to the councils section that the letter reader places under its masthead and
// the confession reader holds in its backlinks column. It carries no data, and both
// places keep their own spacing around it, so it draws nothing and takes no room.
class CouncilBacklink : public QWidget
{
    Q_OBJECT

public:
    explicit CouncilBacklink(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(0, 0); }
};
