#pragma once

#include <QString>
#include <QWidget>

// Stand-in: the hymn step of the session, given the step's route.
// It keeps the route, fills the space it is given and shows nothing yet.
class DevotionalHymnView : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalHymnView(QString route, QWidget *parent = nullptr);

    QString route() const { return m_route; }

private:
    QString m_route;
};
