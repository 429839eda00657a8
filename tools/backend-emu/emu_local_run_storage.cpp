#include "emu_local_run_storage.h"

#include "backend_emulator.h"

#include "utils/json.h"

void EmuLocalRunStorage::seed(BackendEmulator &emulator)
{
    // Build 0 is below every build, so no build is offered; the note says why it is there.
    const Json manifest{{"build", 0}, {"note", "The local backend publishes no desktop build."}};
    emulator.putObject(QString::fromLatin1(kDesktopBuildsBucket), QString::fromLatin1(kDesktopManifest), toJsonBytes(manifest),
        QByteArrayLiteral("application/json"));
}
