#pragma once

#include <QString>
#include <QWidget>

// The link from a page to the entry of the library's history it belongs to.
class HistoryBacklink
{
public:
    // Stand-in: the library keeps no history yet, so the link to the history entry of a
    // commentary is an empty view, placed where the link will stand.
    static QWidget *commentary(const QString &authorId, QWidget *parent = nullptr);
};
