#pragma once

// Hands heap memory that has been freed back to the system. The C library keeps what a
// large parse or a set of released views freed (much of it in the arenas of the workers
// that parsed) as resident memory of the process, although nothing uses it any more; one
// trim shortly after a burst of such work returns it.
namespace FreedMemory {

// Trims once, on a worker, a second after the last call of a burst. UI thread only.
void releaseSoon();

// Hands back the pages of the program's own relocation table, which the dynamic loader
// reads once as the program starts and never again (3 MB of the app's resident memory):
// only whole pages of it in a segment that is only read, so what they held comes back from
// the file if anything ever reads it. Answers the bytes handed back (0 where there is no
// such table, or off Linux).
long releaseStartupRelocations();

} // namespace FreedMemory
