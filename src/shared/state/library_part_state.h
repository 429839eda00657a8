#pragma once

#include <QString>

// The install state of one part (text or narration) of a downloadable collection, as its
// chip shows it.
enum class LibraryPartState { available, busy, installed, unavailable };

// How a screen reader says the state: "available to download", "downloading",
// "downloaded", "not available".
QString libraryPartSpoken(LibraryPartState state);

// A part's chip takes taps only with a callback and while the part can be downloaded or
// opened; a busy or unavailable part cannot be tapped.
bool libraryPartTappable(LibraryPartState state, bool hasCallback);
