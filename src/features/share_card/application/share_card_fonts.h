#pragma once

#include <QList>
#include <QString>

// A reading font the card designer offers.
struct ShareCardFont
{
    // The family name handed to the reading-font service.
    QString id;
    QString label;
    QString sample;
};

// Garamond, Inter, Lora and the 1611 blackletter, in display order.
const QList<ShareCardFont> &shareCardFonts();
// The row of `id`, or the Garamond row.
const ShareCardFont &shareCardFont(const QString &id);
// Blackletter faces need more line height on the cards.
bool isBlackletter(const QString &fontId);
