#pragma once

#include <QLatin1Char>
#include <QString>

// A label for a Qt button, shown as it is written: a button reads "&" as the mark before
// its keyboard mnemonic, so "Confirm with Google & delete" would lose its ampersand and
// underline the "d".
inline QString literalButtonText(QString label)
{
    return label.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
