#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// What a trivia round is asked to play, read from the query of "/paths/trivia/play".
// Stands in for the paths feature's request until that feature lands: it keeps the
// query parameters as they came, in order, for the round to read.
struct TriviaPlayRequest
{
    QList<QPair<QString, QString>> parameters;

    static TriviaPlayRequest fromQuery(const QList<QPair<QString, QString>> &query);
    // "key=value&…", for showing.
    QString describe() const;
};

Q_DECLARE_METATYPE(TriviaPlayRequest)
