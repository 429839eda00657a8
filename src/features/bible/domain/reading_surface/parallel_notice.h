#pragma once

#include <QString>

// The line a chapter shows under its heading when the text read beneath it has no such
// book: "WLC has no New Testament; showing the KJV alone." when the second text lacks the
// book's whole testament, else "WLC has no Tobit; showing the KJV alone.". `testament` is
// the book's ("OT" or "NT"); the labels are the translations' abbreviations.
QString parallelMissingBookNotice(
    const QString &secondLabel, const QString &mainLabel, const QString &bookName, const QString &testament, bool secondHasTestament);
