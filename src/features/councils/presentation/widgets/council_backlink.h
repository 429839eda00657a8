#pragma once

#include <QWidget>

// Stand-in: the link to the councils section that the confession reader places under its
// hero. Until the councils' dossier is there it draws nothing and takes no room.
class CouncilBacklink : public QWidget
{
    Q_OBJECT

public:
    explicit CouncilBacklink(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(0, 0); }
};
