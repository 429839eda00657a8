#pragma once

#include "utils/task.h"

#include <QString>

// The device's local authentication (fingerprint, face, the session's PIN), as the
// journal's lock and account deletion ask it. One client is made on first use. On this
// desktop the app reaches no local authentication service, so both answer false; any
// failure answers false too.
class BiometricAuth
{
public:
    static Task<bool> isAvailable();
    static Task<bool> authenticate(QString reason);

private:
    class Client;
    static Client &client();
};
