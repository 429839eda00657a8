/*
 * Translates a part's install state into its spoken text and into whether its chip reacts to taps.
 */
#include "shared/state/library_part_state.h"

QString libraryPartSpoken(LibraryPartState state)
{
    switch (state) {
    case LibraryPartState::available:
        return QStringLiteral("available to download");
    case LibraryPartState::busy:
        return QStringLiteral("downloading");
    case LibraryPartState::installed:
        return QStringLiteral("downloaded");
    case LibraryPartState::unavailable:
        return QStringLiteral("not available");
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about an unhandled new state.
    return {};
}

bool libraryPartTappable(LibraryPartState state, bool hasCallback)
{
    return hasCallback && (state == LibraryPartState::available || state == LibraryPartState::installed);
}
