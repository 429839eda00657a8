#pragma once

#include <QList>
#include <QString>

#include <functional>

// A data set the built-in confession documents are made from, as the Data Sources page
// credits it: its title, licence and address.
struct ConfessionDataCredit
{
    QString title;
    QString licence;
    QString url;

    bool operator==(const ConfessionDataCredit &) const = default;
};

// The sets whose documents this build ships, in the order the page lists them: each kept
// when `ships` holds for one of its documents' ids (the library's built-in texts when left
// out).
QList<ConfessionDataCredit> confessionDataCredits(std::function<bool(const QString &documentId)> ships = {});
