#pragma once

#include <QString>
#include <QWidget>

// Stand-in: the letter step of the session, given the step's route.
// It keeps the route, fills the space it is given and shows nothing yet.
class DevotionalLetterView : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalLetterView(QString route, QWidget *parent = nullptr);

    QString route() const { return m_route; }

private:
    QString m_route;
};
