#pragma once

#include <QString>
#include <QWidget>

// Stand-in: the chronology's two insights cards until the chronology ships. Which books
// they cover is final; while no chronology is loaded the cards take no room.

// The reigns and prophetic ministries chart.
class SynchronismCard : public QWidget
{
    Q_OBJECT

public:
    explicit SynchronismCard(QWidget *parent = nullptr);

    // The books of the kings and the prophets of their time.
    static bool coversBook(const QString &bookId);
};

// The patriarchs' life spans.
class PatriarchCard : public QWidget
{
    Q_OBJECT

public:
    explicit PatriarchCard(QWidget *parent = nullptr);

    // Genesis and 1 Chronicles.
    static bool coversBook(const QString &bookId);
};
