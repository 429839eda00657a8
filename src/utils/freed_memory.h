#pragma once

// Hands heap memory that has been freed back to the system. The C library keeps what a
// large parse or a set of released views freed (much of it in the arenas of the workers
// that parsed) as resident memory of the process, although nothing uses it any more; one
// trim shortly after a burst of such work returns it.
namespace FreedMemory {

// Trims once, on a worker, a second after the last call of a burst. UI thread only.
void releaseSoon();

} // namespace FreedMemory
