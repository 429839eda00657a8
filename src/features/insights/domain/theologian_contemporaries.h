#pragma once

#include "services/commentary/commentator_directory.h"

#include <QList>
#include <QString>

// The other commentators of the library shown beside one on their page.
struct TheologianContemporarySelection
{
    // All of them write within one century of the commentator.
    bool withinCentury = false;
    QList<Commentator> voices;
};

// Every other dated commentator within one century (nearest first, then by entries), or,
// when there is none, up to three earlier and three later by nearness, shown in century
// order. Nothing for an undated commentator.
TheologianContemporarySelection theologianContemporariesSelect(const Commentator &commentator, const CommentatorDirectory &directory);

// The note under the chips: the catena's, "Commentators in the library writing within a
// century of them.", or that the library has no other voice from their century.
QString theologianContemporariesCaption(const Commentator &commentator, bool withinCentury);

// A chip's label: the name, with " · " and the short century when it differs from theirs.
QString theologianContemporaryLabel(const Commentator &voice, const Commentator &commentator);
